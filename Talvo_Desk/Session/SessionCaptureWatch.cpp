#include "Talvo_Desk/Session/SessionCaptureWatch.h"

#include "Talvo_Desk/Session/MeetingSession.h"

#include <QPointer>

namespace talvo::desk {

void SessionCaptureWatch::start()
{
    limitTask_.emplace();
    watchGuard(limitTask_->cancel.token(), limitTask_->done);
    cancelSlot(healthTask_);
    healthTask_.emplace();
    watchHealth(healthTask_->cancel.token(), healthTask_->done);
}

void SessionCaptureWatch::stopGuard() { cancelSlot(limitTask_); }

void SessionCaptureWatch::stopHealth()
{
    cancelSlot(healthTask_);
    captureHealth_ = capture::CaptureHealthStatus();
    Q_EMIT owner_.captureHealthChanged();
}

void SessionCaptureWatch::cancelTasks()
{
    cancelSlot(limitTask_);
    cancelSlot(healthTask_);
}

QCoro::Task<> SessionCaptureWatch::watchGuard(CancellationToken token, WorkCompletion done)
{
    QPointer<MeetingSession> self(&owner_);
    auto opening = owner_.deps_.recorder->guardStatusUpdates();
    SessionStreamReader<capture::RecordingGuardStatus> statuses(co_await opening, token);
    while (self && !token.isCancelled()) {
        auto next = statuses.next();
        auto status = co_await next;
        if (!status || !self || token.isCancelled())
            break;
        if (limitStatus_ != status) {
            limitStatus_ = status;
            Q_EMIT owner_.limitStatusChanged();
        }
        if (status->hasReachedLimit && status->message)
            owner_.appendWarning(*status->message);
    }
    done.markFinished();
    if (self && !token.isCancelled() && owner_.state() == MeetingSession::State::recording && limitStatus_
        && limitStatus_->hasReachedLimit && owner_.onLimitReached)
        owner_.onLimitReached();
}

QCoro::Task<> SessionCaptureWatch::watchHealth(CancellationToken token, WorkCompletion done)
{
    QPointer<MeetingSession> self(&owner_);
    auto opening = owner_.deps_.recorder->healthUpdates();
    SessionStreamReader<capture::CaptureHealthUpdate> updates(co_await opening, token);
    while (self && !token.isCancelled()) {
        auto next = updates.next();
        auto update = co_await next;
        if (!update || !self || token.isCancelled())
            break;
        captureHealth_.apply(*update, owner_.clock_.now());
        Q_EMIT owner_.captureHealthChanged();
    }
    done.markFinished();
}

} // namespace talvo::desk
