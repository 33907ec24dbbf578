/*
 * Builds the time limit from a chain of short sleeps: start() fixes a deadline on the continuous
 * clock, arm() sleeps for one step, and the timer's callback either reports expiry or arms again.
 * cancel() breaks the chain through a flag that arm() and the callback check under the mutex.
 */
#include "Support/Async/TimeLimit.h"

#include "Support/Async/ThreadAnchor.h"

#include <QObject>

#include <algorithm>
#include <chrono>

namespace talvo {

namespace detail {

namespace {
// How long a timer may sleep before the continuous clock is looked at again.
constexpr Duration wakeStep = std::chrono::seconds(1);
} // namespace

QObject* callerAnchor() { return threadAnchor(); }

void postToAnchor(QObject* anchor, std::coroutine_handle<> waiter) { postResumption(anchor, waiter); }

ContinuousDeadline::ContinuousDeadline(const Clock& clock, Duration deadline, QObject* anchor,
                                       std::function<void()> onExpired)
    : clock_(clock), deadline_(deadline), anchor_(anchor), onExpired_(std::move(onExpired))
{
}

std::shared_ptr<ContinuousDeadline> ContinuousDeadline::start(const Clock& clock, Duration limit, QObject* anchor,
                                                              std::function<void()> onExpired)
{
    // A negative limit counts as zero, and a huge one saturates instead of overflowing.
    const Duration deadline = saturatingAdd(clock.continuousNow(), std::max(limit, Duration::zero()));
    std::shared_ptr<ContinuousDeadline> timer(new ContinuousDeadline(clock, deadline, anchor, std::move(onExpired)));
    // Not possible in the constructor: weak_from_this() is empty until a shared_ptr owns the
    // object.
    timer->arm();
    return timer;
}

void ContinuousDeadline::arm()
{
    std::lock_guard lock(mutex_);
    if (cancelled_)
        return;
    // With 2.5 s left and no sleep of the computer, the steps are about 1 s, 1 s and 0.5 s.
    const Duration remaining = std::max(deadline_ - clock_.continuousNow(), Duration::zero());
    std::weak_ptr<ContinuousDeadline> weak = weak_from_this();
    timer_ = clock_.after(std::min(remaining, wakeStep), anchor_, [weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        // Copied under the lock but called after it is released, since arm() and cancel() lock the
        // same non-recursive mutex.
        std::function<void()> onExpired;
        {
            std::lock_guard lock(self->mutex_);
            if (self->cancelled_)
                return;
            if (self->clock_.continuousNow() >= self->deadline_)
                onExpired = self->onExpired_;
        }
        if (onExpired)
            onExpired();
        else
            self->arm();
    });
}

void ContinuousDeadline::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    timer_.cancel();
    onExpired_ = nullptr; // lets go of the run's state at once
}

} // namespace detail

} // namespace talvo
