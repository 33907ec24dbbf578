// Which backend the signed-in account talks to: the probe and its schedule,
// the choice that waits for the end of a recording, and the routing of a
// stored meeting to the backend it was recorded against.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "BackendRouting/MeetingBackend.h"
#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/NotesPanel/NoteTemplateStore.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/ShellLog.h"

namespace talvo::desk {

namespace {

QString outcomeName(routing::BackendProbeOutcome outcome)
{
    switch (outcome) {
    case routing::BackendProbeOutcome::member:
        return QStringLiteral("member");
    case routing::BackendProbeOutcome::notMember:
        return QStringLiteral("notMember");
    case routing::BackendProbeOutcome::inconclusive:
        return QStringLiteral("inconclusive");
    }
    return {};
}

} // namespace

void AppEnvironment::probeBackendIfStale()
{
    const auto subject = currentOwnerSubject();
    if (!subject)
        return;
    if (routing::BackendProbeSchedule::isDue(lastBackendProbeAt_, clock_.now()))
        startBackendProbe(*subject, /*cancelExisting=*/false);
}

EnvironmentTask AppEnvironment::startBackendProbe(const QString& subject, bool cancelExisting)
{
    if (cancelExisting)
        cancelBackendProbes();
    if (backendProbeTask_)
        return *backendProbeTask_;
    const EnvironmentTask task;
    backendProbeTask_ = task;
    runBackendProbe(task, subject);
    return task;
}

QCoro::Task<> AppEnvironment::runBackendProbe(EnvironmentTask task, QString subject)
{
    QPointer<AppEnvironment> self(this);
    lastBackendProbeAt_ = clock_.now();
    auto probing = BackendClients::probe(*backendClients_->newBackend, clock_);
    const routing::BackendProbeOutcome outcome = co_await probing;
    if (task.isCancelled() || !self) {
        task.done().markFinished();
        co_return;
    }
    if (currentOwnerSubject() == subject) {
        const routing::BackendKind decided =
            routing::BackendSelection::backend(outcome, backend_->state().storedBackend(subject));
        qCInfo(lcBackend, "Prova del backend: %s → %s", qUtf8Printable(outcomeName(outcome)),
               qUtf8Printable(routing::rawValue(decided)));
        if (outcome == routing::BackendProbeOutcome::inconclusive) {
            ++inconclusiveBackendProbes_;
        } else {
            inconclusiveBackendProbes_ = 0;
            const bool idle = session_->state() == MeetingSession::State::idle;
            if (backend_->publish(backend_->state().record(decided, subject, clock_.now(), idle)))
                backendDidChange();
        }
        scheduleNextBackendProbe(subject,
                                 routing::BackendProbeSchedule::nextInterval(outcome, inconclusiveBackendProbes_));
    }
    if (backendProbeTask_ == task)
        backendProbeTask_.reset();
    task.done().markFinished();
}

void AppEnvironment::cancelBackendProbes()
{
    if (backendProbeTask_) {
        backendProbeTask_->cancel();
        backendProbeTask_->done().markFinished();
    }
    backendProbeTask_.reset();
    if (nextBackendProbe_)
        nextBackendProbe_->cancel();
    nextBackendProbe_.reset();
    inconclusiveBackendProbes_ = 0;
}

void AppEnvironment::scheduleNextBackendProbe(const QString& subject, Duration after)
{
    if (nextBackendProbe_)
        nextBackendProbe_->cancel();
    // A timer of the environment: it goes with it, and a cancelled one never fires.
    nextBackendProbe_ = clock_.after(after, this, [this, subject] {
        nextBackendProbe_.reset();
        if (currentOwnerSubject() == subject)
            startBackendProbe(subject, /*cancelExisting=*/false);
    });
}

void AppEnvironment::backendDidChange()
{
    const QString host = backend_->pair().url(backend_->selected()).host();
    qCInfo(lcBackend, "Backend scelto: %s", qUtf8Printable(host.isEmpty() ? QStringLiteral("?") : host));
    // A sheet of the other backend's deal must not stay on screen.
    invalidateDealSheets(true);
    if (session_->finishedMeeting()) {
        [](QPointer<AppEnvironment> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            auto refreshing = self->copilot_->refreshAvailability();
            co_await refreshing;
        }(QPointer<AppEnvironment>(this));
    } else {
        copilot_->accountDidChange();
    }
    // The note templates are the backend's own. The list needs the account:
    // after a sign-out the last list stays until the next sign-in brings one.
    if (auth().isSignedIn()) {
        [](QPointer<AppEnvironment> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            auto refreshing = self->templates_->refresh();
            co_await refreshing;
        }(QPointer<AppEnvironment>(this));
    }
}

net::APIClient* AppEnvironment::apiClient(const library::StoredMeeting& meeting) const
{
    const auto resolved =
        routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), backend_->pair());
    const auto kind = resolved.effectiveBackend(backend_->selected());
    return kind ? &backendClients_->client(*kind) : nullptr;
}

bool AppEnvironment::isOnSelectedBackend(const library::StoredMeeting& meeting) const
{
    return routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), backend_->pair())
        .isOn(backend_->selected());
}

void AppEnvironment::recordingDidEnd()
{
    setObserved(recordingBackend_, std::optional<routing::BackendKind>(), &AppEnvironment::recordingBackendChanged);
    if (session_->state() == MeetingSession::State::idle && backend_->applyPendingSelection())
        backendDidChange();
}

void AppEnvironment::stampBackendOrigin(const library::StoredMeetingPtr& meeting)
{
    if (meeting->remoteOrigin())
        return;
    if (!meeting->isLinkedToCrm() || meeting->remoteTranscriptID())
        return;
    const routing::BackendKind kind = recordingBackend_.value_or(backend_->selected());
    meeting->setRemoteOrigin(backend_->pair().originString(kind));
    try {
        library_->save(QStringLiteral("backend-origin"));
    } catch (const std::exception&) {
        // Logged and recorded by the store.
    }
}

} // namespace talvo::desk
