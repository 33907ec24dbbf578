#pragma once

// A shared handle on the end of a piece of work that may outlive whoever
// started it: the recorder's stop that kept running after its time limit, a
// live transcriber still finishing. Whoever holds a copy can ask whether the
// work has ended, await its end, or be called back when it ends. Copies
// refer to the same work; two handles compare equal only when they do.

#include <QCoro/QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>

class QObject;

namespace talvo {

class WorkCompletion {
public:
    // A handle on work that has not ended yet.
    WorkCompletion();

    bool isFinished() const;

    // Marks the work as ended; the first call wins, later ones do nothing.
    // Callable from any thread.
    void markFinished() const;

    // Calls `callback` once the work has ended, on the thread of `context`
    // through its event loop (also when it has already ended). Dropped when
    // `context` is destroyed first.
    void whenFinished(QObject* context, std::function<void()> callback) const;

    // `co_await completion.finished();` continues on the awaiting thread once
    // the work has ended (at once when it already has).
    class Awaiter;
    Awaiter finished() const;

    friend bool operator==(const WorkCompletion& a, const WorkCompletion& b) { return a.state_ == b.state_; }

    struct State;

private:
    std::shared_ptr<State> state_;
};

class WorkCompletion::Awaiter {
public:
    explicit Awaiter(WorkCompletion completion) : completion_(std::move(completion)) {}
    bool await_ready() const noexcept { return completion_.isFinished(); }
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}

private:
    WorkCompletion completion_;
};

inline WorkCompletion::Awaiter WorkCompletion::finished() const { return Awaiter(*this); }

} // namespace talvo
