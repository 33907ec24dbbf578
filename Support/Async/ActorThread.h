#pragma once

// The serial executor of an actor: a thread of its own with an event loop.
// Work enters with `co_await resumeOn(thread.context())` and then runs there,
// one piece at a time, interleaving only where it awaits.

#include "Support/Async/ResumeOn.h"
#include "Support/Async/ThreadAnchor.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QThread>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace talvo {

class ActorThread {
public:
    explicit ActorThread(const QString& name);
    // Runs what is already posted to the thread (coroutines woken by work
    // that has ended), then ends it. Whoever owns the actor makes sure
    // nothing else will wake a coroutine there first.
    ~ActorThread();
    ActorThread(const ActorThread&) = delete;
    ActorThread& operator=(const ActorThread&) = delete;

    QObject* context() const { return context_; }
    // Runs `work` on the thread and waits for it; from the thread itself it
    // runs at once.
    void runAndWait(const std::function<void()>& work) const;

private:
    QThread thread_;
    QObject* context_ = nullptr;
};

// Runs `body` on the executor and continues on the caller's thread with its
// value or its exception.
template <class T>
QCoro::Task<T> onExecutor(QObject* executor, std::function<QCoro::Task<T>()> body)
{
    QObject* back = threadAnchor();
    co_await resumeOn(executor);
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    try {
        if constexpr (std::is_void_v<T>)
            co_await body();
        else
            value.emplace(co_await body());
    } catch (...) {
        error = std::current_exception();
    }
    co_await resumeOn(back);
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*value);
}

} // namespace talvo
