#pragma once

#include "Support/Async/CancellationToken.h"
#include "Support/Date.h"

#include <atomic>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

class QObject;

namespace talvo {

using Duration = std::chrono::nanoseconds;

// Seconds as a Duration, rounded to the nanosecond. Values beyond the range
// saturate; NaN gives zero.
Duration seconds(double s);
double toSeconds(Duration d);

// a + b without overflow: the sum saturates at Duration::max()/min().
Duration saturatingAdd(Duration a, Duration b);

// A one-shot timer registered with a Clock. Copies refer to the same timer;
// destroying a handle leaves the timer running.
class TimerHandle {
public:
    // Shared by the clock and the handles. A timer is active until its
    // callback starts, it is cancelled, or its context is destroyed.
    class State {
    public:
        virtual ~State() = default;
        virtual bool isActive() const { return status_.load(std::memory_order_acquire) == pending; }
        // Cancelling from the thread the callback runs on guarantees it will
        // not run; from another thread it may already have started.
        void cancel()
        {
            int expected = pending;
            if (status_.compare_exchange_strong(expected, cancelled, std::memory_order_acq_rel))
                onCancelled();
        }
        // The clock calls this right before running the callback: false when
        // the timer was cancelled meanwhile.
        bool beginFiring()
        {
            int expected = pending;
            return status_.compare_exchange_strong(expected, fired, std::memory_order_acq_rel);
        }

    protected:
        virtual void onCancelled() {}

    private:
        enum : int { pending, fired, cancelled };
        std::atomic<int> status_{pending};
    };

    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void cancel() const
    {
        if (state_)
            state_->cancel();
    }
    bool isActive() const { return state_ && state_->isActive(); }

private:
    std::shared_ptr<State> state_;
};

class Clock;

namespace detail {
struct SleepState;
}

// What Clock::sleep returns: `bool elapsed = co_await clock.sleep(20s, token);`
// true once the time has elapsed, false when the token was cancelled first.
// The coroutine resumes on the thread that awaited. A token that is already
// cancelled, or a delay that is not positive, completes without suspending.
class [[nodiscard]] SleepAwaitable {
public:
    SleepAwaitable(const Clock& clock, Duration delay, CancellationToken token);

    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> awaiting);
    bool await_resume() const noexcept;

private:
    const Clock* clock_;
    Duration delay_;
    CancellationToken token_;
    std::shared_ptr<detail::SleepState> state_;
};

// The one way to read the time and to wait. The app uses Clock::system();
// tests use testing::TestClock. All members are thread-safe.
class Clock {
public:
    virtual ~Clock() = default;

    // Wall time: what the user's calendar shows; it can jump.
    virtual Date now() const = 0;
    // Keeps counting while the system sleeps (CLOCK_BOOTTIME): align audio,
    // measure stalls.
    virtual Duration continuousNow() const = 0;
    // Stops while the system sleeps (CLOCK_MONOTONIC): the base of timers.
    virtual Duration monotonicNow() const = 0;

    // Calls `callback` once, `delay` of monotonic time from now, on the thread
    // of `context` (of the calling thread when null). If `context` is
    // destroyed first the callback is dropped. Callbacks must not throw.
    virtual TimerHandle after(Duration delay, QObject* context, std::function<void()> callback) const = 0;

    SleepAwaitable sleep(Duration delay, CancellationToken token = {}) const
    {
        return SleepAwaitable(*this, delay, std::move(token));
    }

    // The process-wide clock of the real system.
    static Clock& system();
};

// The real clocks, with timers on QTimer (precise). Delays longer than a
// QTimer can hold are split into successive intervals.
class SystemClock final : public Clock {
public:
    Date now() const override;
    Duration continuousNow() const override;
    Duration monotonicNow() const override;
    TimerHandle after(Duration delay, QObject* context, std::function<void()> callback) const override;

    // The interval for the next QTimer start towards a deadline `remaining`
    // away: whole milliseconds, rounded up so that it never fires early, at
    // least 1 ms, and at most what a QTimer accepts.
    static std::chrono::milliseconds nextInterval(Duration remaining);
};

} // namespace talvo
