/*
 * Runs a recording from start to finish by driving the session and the services handed in, and
 * waits for the session's own start, stop and discard as coroutines. A start leaves its account
 * and backend in recordingOwnerSubject_ and recordingBackend_, and the stop reads these before it
 * falls back to what is current. This object can be destroyed during a wait, so code that touches
 * members afterwards first checks a QPointer to it. Observed fields change through setObserved
 * with their signal, and the rest of the app is told through reactions_.
 */
#include "Talvo_Desk/Shell/RecordingControl.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Observed.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/QuitRequests.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QWindow>

namespace talvo::desk {

namespace {

// The work area of the screen that shows the window with the keyboard.
std::optional<QRectF> keyWindowScreen()
{
    const QWindow* window = QGuiApplication::focusWindow();
    // Qt names a focus window only when it belongs to this app, so with the keyboard in another
    // program the answer is none.
    if (!window || !window->screen())
        return std::nullopt;
    return QRectF(window->screen()->availableGeometry());
}

} // namespace

// The pending template begins as the settings' default. services_ is declared before
// pendingTemplateKey_, so it is already built when its settings are read here.
RecordingControl::RecordingControl(Services services, Reactions reactions, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
    , reactions_(std::move(reactions))
    , pendingTemplateKey_(services_.settings.defaultNoteTemplate())
{
}

RecordingControl::~RecordingControl() = default;

void RecordingControl::react(const std::function<void()>& reaction)
{
    if (reaction)
        reaction();
}

std::optional<capture::DetectedMeeting>
RecordingControl::runningAppMeeting(const std::optional<capture::DetectedMeeting>& meeting)
{
    if (meeting && meeting->origin == capture::DetectedMeeting::Origin::runningApp)
        return meeting;
    return std::nullopt;
}

void RecordingControl::setPendingTemplateKey(const std::optional<QString>& key)
{
    setObserved(*this, pendingTemplateKey_, key, &RecordingControl::pendingTemplateKeyChanged);
}

QString RecordingControl::recordingBackendText() const
{
    // No kept backend reads as an empty string in the property.
    return recordingBackend_ ? routing::rawValue(*recordingBackend_) : QString();
}

// ---- start

QCoro::Task<> RecordingControl::startRecording(StartRequest request)
{
    MeetingSession& session = services_.session;
    switch (session.state()) {
    case MeetingSession::State::recording:
        // A second start only brings the running meeting's notes forward.
        showNotesPanel();
        co_return;
    case MeetingSession::State::starting:
    case MeetingSession::State::finishing:
        co_return;
    case MeetingSession::State::idle:
        break;
    }
    // Comes before the library check, so even a start that is then refused cancels the countdown.
    services_.autoDelivery.cancel();
    if (!services_.store.outcome().isPersistent()) {
        // No recording without a library that survives the app.
        react(reactions_.refusedInMemoryStore);
        co_return;
    }

    // The request's meeting wins, then the one the detector finds for the present time, then its
    // suggestion. The suggestion counts only when a running app gave it: with nothing current and
    // a calendar suggestion, the recording starts without a meeting.
    std::optional<capture::DetectedMeeting> meeting = request.meeting;
    if (!meeting)
        meeting = services_.detector.currentMeeting(services_.clock.now());
    if (!meeting)
        meeting = runningAppMeeting(services_.detector.suggestion());

    // Account and backend are read once, before the wait, and travel by value into onStarted. A
    // sign-in or a backend change while the session is starting does not alter what
    // recordingDidStart keeps.
    const std::optional<QString> owner = services_.ownership.currentOwnerSubject();
    const routing::BackendKind backend = services_.backend.selected();
    // Shared between this coroutine and onStarted, so that the code after the wait can tell
    // whether the recording began.
    const auto started = std::make_shared<bool>(false);

    MeetingSession::StartOptions options;
    options.requestedTitle = request.title.value_or(QString());
    options.meeting = meeting;
    // A template in the request applies to this start alone; the pending one is neither changed
    // nor cleared by it.
    options.templateKey = request.templateKey ? request.templateKey : pendingTemplateKey_;
    options.store = &services_.store;
    options.ownerSubject = owner;
    options.ownerEmail = services_.ownership.verifiedEmail();
    const auth::DesktopAuthStore& auth = services_.auth;
    // Signed in is not enough: the user record can still be absent, and options.user then stays
    // unset.
    if (auth.isSignedIn() && auth.state().user)
        options.user =
            meeting::SignedInUser(auth.state().user->email, auth.state().user->name, std::nullopt, std::nullopt);
    options.selfDisplayName = services_.settings.selfDisplayName();
    options.recordingOrigin = services_.backend.pair().originString(backend);
    // The session's callbacks hold a weak pointer: once this object is gone, onDeviceEngine
    // answers false and onStarted does nothing. The engine is given as a question the session can
    // ask later, while the stop hands over a plain value.
    QPointer<RecordingControl> self(this);
    options.onDeviceEngine = [self] { return self && self->services_.transcriber.transcribesOnDevice(); };
    options.onStarted = [self, started, owner, backend] {
        if (!self)
            return;
        *started = true;
        self->recordingDidStart(owner, backend);
    };

    auto starting = session.start(std::move(options));
    co_await starting;
    // Once onStarted has run, an error message in the session is not reported as a failed start. A
    // start that neither began nor left an error ends silently.
    if (!self || *started)
        co_return;
    if (const auto& error = session.errorMessage()) {
        Alert alert;
        alert.style = Alert::Style::warning;
        alert.message = text("mac.session.startFailed");
        alert.informativeText = *error;
        alert.buttons = {text("mac.common.done")};
        services_.alerts.run(alert);
    }
}

void RecordingControl::recordingDidStart(const std::optional<QString>& ownerSubject, routing::BackendKind backend)
{
    // Both fields are set before the copilot and the reaction are called, so whatever these read
    // from here already belongs to the new recording.
    setObserved(*this, recordingOwnerSubject_, ownerSubject, &RecordingControl::recordingOwnerSubjectChanged);
    setObserved(*this, recordingBackend_, std::optional<routing::BackendKind>(backend),
                &RecordingControl::recordingBackendChanged);
    services_.copilot.meetingDidStart();
    react(reactions_.callChanged);
}

// ---- stop

QCoro::Task<> RecordingControl::stopRecording(std::optional<Duration> timeLimit)
{
    QPointer<RecordingControl> self(this);
    MeetingSession& session = services_.session;
    // Settled before the wait, so the options and the e-mail stamp below use one and the same
    // account even if the sign-in changes meanwhile.
    const std::optional<QString> owner = stopOwnerSubject();
    std::optional<CopilotCoordinator::MeetingSummary> summary;
    // The summary is taken before the session stops, and only from a running recording. In other
    // states the stop still goes to the session, without a call stage.
    if (session.state() == MeetingSession::State::recording)
        summary = services_.copilot.meetingDidEnd();
    react(reactions_.callChanged);

    MeetingSession::StopOptions options;
    options.store = &services_.store;
    options.ownerSubject = owner;
    options.timeLimit = timeLimit;
    options.onDeviceEngine = services_.transcriber.transcribesOnDevice();
    options.stamps.ownerEmail = services_.ownership.ownerEmailFor(owner);
    // The backend kept at the start decides the origin. If the recording began on one backend and
    // another is selected by now, the stamp still names the first; the selected one serves only
    // when none was kept.
    options.stamps.remoteOrigin =
        services_.backend.pair().originString(recordingBackend_.value_or(services_.backend.selected()));
    if (summary)
        options.stamps.callStage = summary->callStage;
    auto stopping = session.stop(options);
    const library::StoredMeetingPtr meeting = co_await stopping;
    if (!self)
        co_return;
    // Without a meeting there is nothing to attach a summary to or to deliver, so only the backend
    // is settled.
    if (!meeting) {
        recordingDidEnd();
        co_return;
    }

    // Whether a quit is under way is asked here, not when the queued call runs.
    if (session.unsaved().lastError() && !services_.quit.isQuitting()) {
        // After the stop has done its part: the alerts are modal.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    react(self->reactions_.saveFailed);
            },
            Qt::QueuedConnection);
    }
    // The summary is filed under the meeting's id, which is known only now that the stop has
    // returned the meeting.
    services_.copilot.recordSummary(summary, meeting->id());
    setObserved(*this, recordingOwnerSubject_, std::optional<QString>(),
                &RecordingControl::recordingOwnerSubjectChanged);
    setObserved(*this, lastFinishedMeetingID_, std::optional<QString>(meeting->id()),
                &RecordingControl::lastFinishedMeetingIDChanged);
    // The library window selects the meeting of the current account once it is part of the app.

    // The countdown's one gate: the account that is signed in now, the
    // setting, the meeting's state and its audio. A meeting whose audio is
    // still closing is asked again once it closed.
    auto considering = services_.autoDelivery.consider(meeting);
    co_await considering;
    if (!self)
        co_return;
    // Comes last, so recordingBackend_ stays set while the automatic delivery is being considered.
    recordingDidEnd();
}

std::optional<QString> RecordingControl::stopOwnerSubject() const
{
    return recordingOwnerSubject_ ? recordingOwnerSubject_ : services_.ownership.currentOwnerSubject();
}

void RecordingControl::recordingDidEnd()
{
    setObserved(*this, recordingBackend_, std::optional<routing::BackendKind>(),
                &RecordingControl::recordingBackendChanged);
    // The idle test comes first, so a pending choice is not applied while the session is busy. The
    // reaction follows only when a choice was in fact applied.
    if (services_.session.state() == MeetingSession::State::idle && services_.backend.applyPendingSelection())
        react(reactions_.backendChanged);
}

QCoro::Task<> RecordingControl::toggleRecording(std::optional<QString> title)
{
    // Only a running recording is stopped. While the session is starting or finishing, the call
    // goes to startRecording, which returns at once, and the title is dropped.
    if (services_.session.state() == MeetingSession::State::recording) {
        auto stopping = stopRecording();
        co_await stopping;
        co_return;
    }
    auto starting = startRecording({std::move(title), std::nullopt, std::nullopt});
    co_await starting;
}

void RecordingControl::stopRecordingLater()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with this temporary lambda at the first suspension. The returned
    // task is dropped on purpose, as a QCoro task runs on without its handle.
    [](QPointer<RecordingControl> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto stopping = self->stopRecording();
        co_await stopping;
    }(QPointer<RecordingControl>(this));
}

// ---- discard

QCoro::Task<> RecordingControl::discardRecording()
{
    QPointer<RecordingControl> self(this);
    // The copilot is reset without asking it for a summary, and this happens before the session's
    // discard is awaited.
    services_.copilot.resetState();
    react(reactions_.callChanged);
    auto discarding = services_.session.discard();
    co_await discarding;
    if (!self)
        co_return;
    // A backend chosen during the discarded recording comes into force here, provided the session
    // is idle again.
    if (services_.session.state() == MeetingSession::State::idle && services_.backend.applyPendingSelection())
        react(reactions_.backendChanged);
}

// ---- the notes panel

void RecordingControl::setNotesPanel(NotePanelController* panel) { notesPanel_ = panel; }

NotePanelController* RecordingControl::notesPanel() const { return notesPanel_; }

void RecordingControl::showNotesPanel()
{
    if (notesPanel_)
        notesPanel_->show(keyWindowScreen());
}

void RecordingControl::toggleNotesPanel()
{
    const MeetingSession& session = services_.session;
    const bool recording = session.state() == MeetingSession::State::recording;
    // Outside a recording the panel has something to show only while the session still holds a
    // finished meeting.
    if (!notesPanel_ || (!recording && !session.finishedMeeting()))
        return;
    // The controller can be without a window; that counts as hidden, so the panel is shown.
    const NotePanelWindow* panel = notesPanel_->panel();
    if (panel && panel->isVisible())
        notesPanel_->close();
    else
        showNotesPanel();
}

} // namespace talvo::desk

#include "moc_RecordingControl.cpp"
