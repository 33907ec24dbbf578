#include "Support/Async/ResumeOn.h"

#include "Support/Async/ThreadAnchor.h"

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

} // namespace talvo
