#pragma once

// `T value = co_await onWorkerThread<T>(work);` runs `work` on the global
// thread pool (or on `pool`, a pool of the caller's own) and continues on the
// awaiting thread, through its event loop, with its value or its exception:
// heavy file work never blocks the interface.
//
// QtConcurrent runs the work and QCoro awaits its future. The exception
// travels beside the value rather than through the future, which would hand
// back anything but a QException as QUnhandledException: callers catch the
// work's own error types.

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <optional>

namespace talvo {

template <class T>
QCoro::Task<T> onWorkerThread(QThreadPool& pool, std::function<T()> work)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    // Named before it is awaited: GCC 12 mishandles temporaries that live
    // across a co_await.
    QFuture<Outcome> running = QtConcurrent::run(&pool, [work = std::move(work)] {
        Outcome outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    Outcome outcome = co_await running;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

template <class T>
QCoro::Task<T> onWorkerThread(std::function<T()> work)
{
    return onWorkerThread<T>(*QThreadPool::globalInstance(), std::move(work));
}

} // namespace talvo
