/*
 * Follows two recorder streams during a recording, the guard's status and the capture's health,
 * with one coroutine each, and passes on what they bring as signals. start() opens a task slot per
 * watch; stopping a watch cancels its slot, which the coroutine notices when it next checks its
 * token. A guard stream that ends with the limit reached leads to limitReached.
 */
#include "Talvo_Desk/Session/SessionCaptureWatch.h"

#include "Talvo_Desk/Session/SessionRecorder.h"

#include <QPointer>

namespace talvo::desk {

SessionCaptureWatch::SessionCaptureWatch(std::shared_ptr<SessionRecorder> recorder, const Clock& clock,
                                         SessionProgress progress, QObject* parent)
    : QObject(parent), recorder_(std::move(recorder)), clock_(clock), progress_(progress)
{
}

void SessionCaptureWatch::start()
{
    limitTask_.emplace();
    watchGuard(limitTask_->cancel.token(), limitTask_->done);
    cancelSlot(healthTask_);
    healthTask_.emplace();
    watchHealth(healthTask_->cancel.token(), healthTask_->done);
}

void SessionCaptureWatch::stopGuard() { cancelSlot(limitTask_); }

// The health goes back to its default with a signal, while the guard's last status stays until
// forgetLimit().
void SessionCaptureWatch::stopHealth()
{
    cancelSlot(healthTask_);
    captureHealth_ = capture::CaptureHealthStatus();
    Q_EMIT captureHealthChanged();
}

void SessionCaptureWatch::cancelTasks()
{
    cancelSlot(limitTask_);
    cancelSlot(healthTask_);
}

QCoro::Task<> SessionCaptureWatch::watchGuard(CancellationToken token, WorkCompletion done)
{
    QPointer<SessionCaptureWatch> self(this);
    auto opening = recorder_->guardStatusUpdates();
    SessionStreamReader<capture::RecordingGuardStatus> statuses(co_await opening, token);
    while (self && !token.isCancelled()) {
        auto next = statuses.next();
        auto status = co_await next;
        // This object may be gone after the wait, so self is checked before a member is touched.
        // An empty status means the stream has ended.
        if (!status || !self || token.isCancelled())
            break;
        if (limitStatus_ != status) {
            limitStatus_ = status;
            Q_EMIT limitStatusChanged();
        }
        if (status->hasReachedLimit && status->message)
            Q_EMIT warningRaised(*status->message);
    }
    done.markFinished();
    // A cancelled watch stays silent here, so a stop already under way is not asked for again.
    if (self && !token.isCancelled() && progress_.isRecording() && limitStatus_ && limitStatus_->hasReachedLimit)
        Q_EMIT limitReached();
}

QCoro::Task<> SessionCaptureWatch::watchHealth(CancellationToken token, WorkCompletion done)
{
    QPointer<SessionCaptureWatch> self(this);
    auto opening = recorder_->healthUpdates();
    SessionStreamReader<capture::CaptureHealthUpdate> updates(co_await opening, token);
    while (self && !token.isCancelled()) {
        auto next = updates.next();
        auto update = co_await next;
        if (!update || !self || token.isCancelled())
            break;
        captureHealth_.apply(*update, clock_.now());
        Q_EMIT captureHealthChanged();
    }
    done.markFinished();
}

} // namespace talvo::desk

#include "moc_SessionCaptureWatch.cpp"
