#include "Support/Clock.h"

#include "Support/Async/ThreadAnchor.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

namespace talvo {

Duration seconds(double s)
{
    const double ns = s * 1e9;
    if (std::isnan(ns))
        return Duration::zero();
    // 2^63 is the first double above Duration::max(); anything at or beyond
    // it would be undefined behaviour to convert.
    constexpr double limit = 9223372036854775808.0;
    if (ns >= limit)
        return Duration::max();
    if (ns <= -limit)
        return Duration::min();
    return Duration(std::llround(ns));
}

double toSeconds(Duration d) { return static_cast<double>(d.count()) / 1e9; }

Duration saturatingAdd(Duration a, Duration b)
{
    Duration::rep sum = 0;
    if (__builtin_add_overflow(a.count(), b.count(), &sum))
        return b.count() > 0 ? Duration::max() : Duration::min();
    return Duration(sum);
}

// ---------------------------------------------------------------------------
// Sleep

namespace detail {

struct SleepState {
    std::atomic<bool> settled{false};
    bool elapsed = false;
    std::coroutine_handle<> awaiting;
    QObject* anchor = nullptr;
    TimerHandle timer;
    CancellationRegistration registration;
};

} // namespace detail

SleepAwaitable::SleepAwaitable(const Clock& clock, Duration delay, CancellationToken token)
    : clock_(&clock), delay_(delay), token_(std::move(token))
{
}

bool SleepAwaitable::await_ready() const noexcept { return token_.isCancelled() || delay_ <= Duration::zero(); }

void SleepAwaitable::await_suspend(std::coroutine_handle<> awaiting)
{
    auto state = std::make_shared<detail::SleepState>();
    state_ = state;
    state->awaiting = awaiting;
    state->anchor = threadAnchor();

    // The timer runs on this thread (the anchor lives here), so it can resume
    // the coroutine directly. Everything it touches is set up before this
    // function returns to the event loop.
    state->timer = clock_->after(delay_, state->anchor, [state] {
        if (state->settled.exchange(true, std::memory_order_acq_rel))
            return;
        state->elapsed = true;
        state->registration.remove();
        state->awaiting.resume();
    });

    if (token_.canBeCancelled()) {
        // Cancellation may come from any thread, and even on this one it must
        // not run the sleeper inside the canceller's call: always post.
        state->registration = token_.onCancel([state] {
            if (state->settled.exchange(true, std::memory_order_acq_rel))
                return;
            state->timer.cancel();
            postResumption(state->anchor, state->awaiting);
        });
    }
}

bool SleepAwaitable::await_resume() const noexcept
{
    if (!state_)
        return !token_.isCancelled();
    return state_->elapsed;
}

// ---------------------------------------------------------------------------
// System clock

namespace {

Duration readClock(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

class SystemTimer;

class SystemTimerState final : public TimerHandle::State {
public:
    std::mutex mutex;
    SystemTimer* timer = nullptr; // guarded by mutex; cleared by ~SystemTimer

    // The context went away before the due time.
    void drop() { cancel(); }

protected:
    void onCancelled() override;
};

// Lives on the callback's thread as a child of the context, so that it dies
// with it. Re-arms its QTimer until the deadline is really reached: a QTimer
// holds at most ~24.8 days and counts whole milliseconds.
class SystemTimer final : public QObject {
public:
    SystemTimer(QObject* parent, std::shared_ptr<SystemTimerState> state, Duration deadline,
                std::function<void()> callback)
        : QObject(parent), state_(std::move(state)), deadline_(deadline), callback_(std::move(callback))
    {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { onTimeout(); });
        std::lock_guard lock(state_->mutex);
        state_->timer = this;
    }

    ~SystemTimer() override
    {
        {
            std::lock_guard lock(state_->mutex);
            state_->timer = nullptr;
        }
        state_->drop();
    }

    void arm() { timer_.start(SystemClock::nextInterval(deadline_ - readClock(CLOCK_MONOTONIC))); }

private:
    void onTimeout()
    {
        if (!state_->isActive()) {
            deleteLater();
            return;
        }
        if (readClock(CLOCK_MONOTONIC) < deadline_) {
            arm();
            return;
        }
        // The callback may destroy the context and with it this object: take
        // what it needs out of the object first.
        auto callback = std::move(callback_);
        deleteLater();
        if (state_->beginFiring())
            callback();
    }

    std::shared_ptr<SystemTimerState> state_;
    Duration deadline_;
    std::function<void()> callback_;
    QTimer timer_;
};

// Creates the SystemTimer on the context's thread. If the queued call is
// dropped because the context went away, the timer is dropped with it.
class TimerStart {
public:
    TimerStart(QObject* target, std::shared_ptr<SystemTimerState> state, Duration deadline,
               std::function<void()> callback)
        : target_(target), state_(std::move(state)), deadline_(deadline), callback_(std::move(callback))
    {
    }
    TimerStart(TimerStart&&) noexcept = default;
    TimerStart& operator=(TimerStart&&) = delete;
    TimerStart(const TimerStart&) = delete;
    ~TimerStart()
    {
        if (state_)
            state_->drop();
    }

    void operator()()
    {
        auto state = std::move(state_);
        if (!state || !state->isActive())
            return;
        auto* timer = new SystemTimer(target_, std::move(state), deadline_, std::move(callback_));
        timer->arm();
    }

private:
    QObject* target_;
    std::shared_ptr<SystemTimerState> state_;
    Duration deadline_;
    std::function<void()> callback_;
};

void SystemTimerState::onCancelled()
{
    std::lock_guard lock(mutex);
    if (timer)
        timer->deleteLater();
}

} // namespace

std::chrono::milliseconds SystemClock::nextInterval(Duration remaining)
{
    using std::chrono::milliseconds;
    constexpr milliseconds longest(std::numeric_limits<int>::max());
    if (remaining <= Duration::zero())
        return milliseconds(0);
    if (remaining >= longest)
        return longest;
    auto ms = std::chrono::ceil<milliseconds>(remaining);
    return std::max(ms, milliseconds(1));
}

Date SystemClock::now() const
{
    const Duration wall = readClock(CLOCK_REALTIME);
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(wall);
    return Date::fromSecondsSince1970(static_cast<double>(whole.count()) + toSeconds(wall - whole));
}

Duration SystemClock::continuousNow() const { return readClock(CLOCK_BOOTTIME); }

Duration SystemClock::monotonicNow() const { return readClock(CLOCK_MONOTONIC); }

TimerHandle SystemClock::after(Duration delay, QObject* context, std::function<void()> callback) const
{
    auto state = std::make_shared<SystemTimerState>();
    const Duration deadline = saturatingAdd(monotonicNow(), std::max(delay, Duration::zero()));
    QObject* target = context ? context : threadAnchor();

    TimerStart start(target, state, deadline, std::move(callback));
    if (target->thread() == QThread::currentThread())
        start();
    else // created on the context's thread; dropped with it if it goes first
        QMetaObject::invokeMethod(target, std::move(start), Qt::QueuedConnection);
    return TimerHandle(std::move(state));
}

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

} // namespace talvo
