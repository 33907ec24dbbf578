#include "Support/Async/ResumeOn.h"

#include "Support/Async/ThreadAnchor.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

namespace talvo {

bool ResumeOnAwaitable::await_ready() const noexcept
{
    Q_ASSERT(target_);
    return !target_ || target_->thread() == QThread::currentThread();
}

void ResumeOnAwaitable::await_suspend(std::coroutine_handle<> awaiting) const
{
    // Nothing may touch this awaiter after the post: the coroutine may already
    // be running on the other thread.
    postResumption(target_, awaiting);
}

bool MainThreadHop::await_ready() const noexcept
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || app->thread() == QThread::currentThread();
}

void MainThreadHop::await_suspend(std::coroutine_handle<> awaiting) const
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
}

void YieldExecutor::await_suspend(std::coroutine_handle<> awaiting) const { postResumption(threadAnchor(), awaiting); }

} // namespace talvo
