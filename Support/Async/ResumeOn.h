#pragma once

#include <coroutine>

class QObject;

namespace talvo {

// `co_await resumeOn(object);` continues the coroutine on the thread of
// `object`, through a queued call on its event loop. This is how work enters
// an actor (an object on its own QThread): everything up to the next
// co_await then runs on the actor's thread, one call at a time.
//
// Already on that thread, the coroutine continues at once without a trip
// through the event loop: the code that follows is already serialised with
// everything else on the thread, and callers never rely on being queued
// behind events posted earlier.
//
// A Task whose body hops threads finishes on the thread it hopped to, and so
// does the continuation of whoever awaits it: hop back with resumeOn of an
// object of your own after the await.
//
// `object` must outlive the hop; if it is destroyed first the coroutine is
// left suspended.
class [[nodiscard]] ResumeOnAwaitable {
public:
    explicit ResumeOnAwaitable(QObject* target) : target_(target) {}

    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}

private:
    QObject* target_;
};

inline ResumeOnAwaitable resumeOn(QObject* object) { return ResumeOnAwaitable(object); }

// `co_await MainThreadHop{};` continues on the main thread, through its event
// loop, or at once when already there (or when no application exists, as in
// a test without one).
struct MainThreadHop {
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

// `co_await YieldExecutor{};` lets whatever is already queued on this thread's
// event loop run first, then continues on the same thread.
struct YieldExecutor {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

} // namespace talvo
