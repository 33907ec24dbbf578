#pragma once

// `T value = co_await onWorkerThread<T>(work);` runs `work` on the global
// thread pool and continues on the awaiting thread with its value (or its
// exception): heavy file work never blocks the interface.

#include "Support/Async/ThreadAnchor.h"

#include <QObject>
#include <QRunnable>
#include <QThreadPool>

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>

namespace talvo::capture {

template <class T>
class OnWorkerThread {
public:
    explicit OnWorkerThread(std::function<T()> work) : work_(std::move(work)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        QObject* anchor = threadAnchor();
        QThreadPool::globalInstance()->start(QRunnable::create([this, awaiting, anchor] {
            try {
                value_.emplace(work_());
            } catch (...) {
                error_ = std::current_exception();
            }
            postResumption(anchor, awaiting);
        }));
    }

    T await_resume()
    {
        if (error_)
            std::rethrow_exception(error_);
        return std::move(*value_);
    }

private:
    std::function<T()> work_;
    std::optional<T> value_;
    std::exception_ptr error_;
};

} // namespace talvo::capture
