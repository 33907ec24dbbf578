/*
 * Keeps a finished flag and a list of waiters behind one mutex, in a State that copies of a handle
 * share. Marking the end and registering a callback both decide under that lock, so a callback is
 * either stored for the end or posted at once, never missed in between.
 */
#include "Support/Async/WorkCompletion.h"

#include "Support/Async/ThreadAnchor.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <mutex>

namespace talvo {

struct WorkCompletion::State {
    struct Waiter {
        // Turns null when the context is destroyed, which is how deliver() knows to drop the
        // callback.
        QPointer<QObject> context;
        std::function<void()> callback;
    };

    std::mutex mutex;
    bool finished = false;
    QList<Waiter> waiters;
};

namespace {

void deliver(const QPointer<QObject>& context, std::function<void()> callback)
{
    // Always queued: the callback never runs inside whoever marked the end.
    if (QObject* target = context.data())
        QMetaObject::invokeMethod(target, std::move(callback), Qt::QueuedConnection);
}

} // namespace

WorkCompletion::WorkCompletion() : state_(std::make_shared<State>()) {}

bool WorkCompletion::isFinished() const
{
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

void WorkCompletion::markFinished() const
{
    QList<State::Waiter> waiters;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->finished)
            return;
        state_->finished = true;
        waiters.swap(state_->waiters);
    }
    for (State::Waiter& waiter : waiters)
        deliver(waiter.context, std::move(waiter.callback));
}

void WorkCompletion::whenFinished(QObject* context, std::function<void()> callback) const
{
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->finished) {
            state_->waiters.append({QPointer<QObject>(context), std::move(callback)});
            return;
        }
    }
    // The list was already emptied when the work ended, so the callback is posted directly.
    deliver(QPointer<QObject>(context), std::move(callback));
}

void WorkCompletion::Awaiter::await_suspend(std::coroutine_handle<> awaiting) const
{
    // Runs on the awaiting thread, so the anchor brings the coroutine back there whichever thread
    // marks the end.
    completion_.whenFinished(threadAnchor(), [awaiting] { awaiting.resume(); });
}

} // namespace talvo
