#pragma once

// Runs one piece of asynchronous work against a time limit measured on the
// continuous clock (it keeps counting while the computer sleeps) and says
// whether the work finished, failed or ran out of time, without losing track
// of work that keeps running past its limit: the run hands back a
// WorkCompletion that ends when the work really returns or throws.
//
//     auto run = co_await TimeLimit::run<Result>(clock, 4s, false,
//         [&](CancellationToken) { return recorder.stop(); });
//     if (run.outcome.isTimedOut()) tracker.track(id, run.work);
//
// The work and the limit's timer run as coroutines of their own, not as
// parts of the caller: whichever ends first decides, later ends change
// nothing. The caller continues on its own thread, through its event loop.

#include "Support/Async/CancellationToken.h"
#include "Support/Async/WorkCompletion.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class QObject;

namespace talvo {

// The value of work that returns nothing (a coroutine task cannot carry
// std::monostate).
struct NoResult {};

// How a limited run ended.
template <class Value>
class TimeLimitOutcome {
public:
    enum class Kind { finished, failed, timedOut };

    static TimeLimitOutcome finished(Value value) { return TimeLimitOutcome(Kind::finished, std::move(value), {}); }
    static TimeLimitOutcome failed(std::exception_ptr error) { return TimeLimitOutcome(Kind::failed, {}, error); }
    static TimeLimitOutcome timedOut() { return TimeLimitOutcome(Kind::timedOut, {}, {}); }

    Kind kind() const { return kind_; }
    bool isFinished() const { return kind_ == Kind::finished; }
    bool isFailed() const { return kind_ == Kind::failed; }
    bool isTimedOut() const { return kind_ == Kind::timedOut; }
    // The work's result, for `finished`.
    const Value& value() const { return *value_; }
    Value& value() { return *value_; }
    // The error the work threw, for `failed`; the caller knows how to
    // describe its own errors.
    const std::exception_ptr& failure() const { return failure_; }

private:
    TimeLimitOutcome(Kind kind, std::optional<Value> value, std::exception_ptr failure)
        : kind_(kind), value_(std::move(value)), failure_(std::move(failure))
    {
    }

    Kind kind_;
    std::optional<Value> value_;
    std::exception_ptr failure_;
};

// The result of one limited run: its outcome, and the end of the work,
// which comes later than the outcome when the limit passed first.
template <class Value>
struct TimeLimitRun {
    TimeLimitOutcome<Value> outcome;
    WorkCompletion work;
};

namespace detail {

// The limit's timer: fires on the thread of `anchor` once `limit` of
// continuous time has passed. Timers count monotonic time, which stops while
// the computer sleeps, so it wakes at least every second to compare with
// the continuous clock.
class ContinuousDeadline : public std::enable_shared_from_this<ContinuousDeadline> {
public:
    static std::shared_ptr<ContinuousDeadline> start(const Clock& clock, Duration limit, QObject* anchor,
                                                     std::function<void()> onExpired);
    // From the thread of the anchor: the callback will not run afterwards.
    void cancel();

private:
    ContinuousDeadline(const Clock& clock, Duration deadline, QObject* anchor, std::function<void()> onExpired);
    void arm();

    const Clock& clock_;
    Duration deadline_;
    QObject* anchor_;
    std::function<void()> onExpired_;
    std::mutex mutex_;
    bool cancelled_ = false;
    TimerHandle timer_;
};

// Resumes the waiting caller once, with the first outcome; later outcomes
// are dropped. The caller always continues through its thread's event loop.
template <class Value>
class ResumeOnce {
public:
    explicit ResumeOnce(QObject* anchor) : anchor_(anchor) {}

    void resume(TimeLimitOutcome<Value> outcome)
    {
        std::coroutine_handle<> waiter;
        {
            std::lock_guard lock(mutex_);
            if (outcome_)
                return;
            outcome_.emplace(std::move(outcome));
            waiter = std::exchange(waiter_, {});
        }
        if (waiter)
            post(waiter);
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<ResumeOnce> once) : once_(std::move(once)) {}
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> awaiting)
        {
            std::lock_guard lock(once_->mutex_);
            if (once_->outcome_)
                return false;
            once_->waiter_ = awaiting;
            return true;
        }
        TimeLimitOutcome<Value> await_resume()
        {
            std::lock_guard lock(once_->mutex_);
            return std::move(*once_->outcome_);
        }

    private:
        std::shared_ptr<ResumeOnce> once_;
    };

private:
    void post(std::coroutine_handle<> waiter);

    QObject* anchor_;
    std::mutex mutex_;
    std::optional<TimeLimitOutcome<Value>> outcome_;
    std::coroutine_handle<> waiter_;
};

void postToAnchor(QObject* anchor, std::coroutine_handle<> waiter);
QObject* callerAnchor();

template <class Value>
void ResumeOnce<Value>::post(std::coroutine_handle<> waiter)
{
    postToAnchor(anchor_, waiter);
}

template <class Value>
QCoro::Task<> runLimitedWork(std::function<QCoro::Task<Value>(CancellationToken)> work, CancellationToken token,
                             std::shared_ptr<ResumeOnce<Value>> once, WorkCompletion completion)
{
    try {
        auto running = work(token);
        Value value = co_await running;
        once->resume(TimeLimitOutcome<Value>::finished(std::move(value)));
    } catch (...) {
        once->resume(TimeLimitOutcome<Value>::failed(std::current_exception()));
    }
    completion.markFinished();
}

} // namespace detail

struct TimeLimit {
    // Runs `work` against `limit`. With `cancelOnTimeout` the work's token
    // is cancelled when the limit passes first (the work is asked to stop,
    // not awaited); without it the work keeps running untouched and its late
    // result is dropped. Never throws.
    template <class Value>
    static QCoro::Task<TimeLimitRun<Value>> run(const Clock& clock, Duration limit, bool cancelOnTimeout,
                                                std::function<QCoro::Task<Value>(CancellationToken)> work)
    {
        QObject* anchor = detail::callerAnchor();
        auto once = std::make_shared<detail::ResumeOnce<Value>>(anchor);
        CancellationSource cancellation;
        WorkCompletion completion;

        detail::runLimitedWork<Value>(std::move(work), cancellation.token(), once, completion); // runs on its own
        auto deadline = detail::ContinuousDeadline::start(
            clock, limit, anchor, [once] { once->resume(TimeLimitOutcome<Value>::timedOut()); });

        typename detail::ResumeOnce<Value>::Awaiter waiting(once); // named: no temporaries across co_await
        TimeLimitOutcome<Value> outcome = co_await waiting;
        deadline->cancel();
        if (outcome.isTimedOut() && cancelOnTimeout)
            cancellation.cancel();
        co_return TimeLimitRun<Value>{std::move(outcome), completion};
    }
};

} // namespace talvo
