// Start, stop and toggle of a recording, the discard and the transcription
// of a stored meeting on this machine.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingCapture/Transcription/FileTranscriber.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppDelegate.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/ShellLog.h"
#include "Talvo_Desk/Shell/StoreNotices.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QWindow>

namespace talvo::desk {

namespace {

constexpr double localTranscriptionJoinGap = 1.5;

// The tracks a local transcription could not read, and their distinct reasons.
struct FailedTracks {
    // Counts each failed track, while the reasons are kept once each: two tracks failing for the
    // same reason give a count of 2 and one reason.
    qsizetype count = 0;
    QStringList reasons;
};

// For saves whose failure must not stop the steps after them. The caller gets no sign of a failure
// and carries on as if the save had worked.
void saveQuietly(library::MeetingStore& store, const char* operation)
{
    try {
        store.save(QString::fromLatin1(operation));
    } catch (const std::exception&) {
        // Logged and recorded by the store.
    }
}

} // namespace

// Lets a meeting through if it was detected from a running app and turns anything else, an empty
// value included, into no meeting.
std::optional<capture::DetectedMeeting>
AppEnvironment::runningAppMeeting(const std::optional<capture::DetectedMeeting>& meeting)
{
    if (meeting && meeting->origin == capture::DetectedMeeting::Origin::runningApp)
        return meeting;
    return std::nullopt;
}

// ---- start

QCoro::Task<> AppEnvironment::startRecording(StartRequest request)
{
    // Only an idle session gets past this switch. A start during starting or finishing is dropped
    // without a word, so two quick starts can't run into each other.
    switch (session_->state()) {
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
    // Comes after the state check, so a repeated start during a recording leaves the countdown
    // alone.
    autoDelivery_->cancel();
    if (!storeIsOnDisk()) {
        // No recording without a library that survives the app.
        storeNotices_->showInMemoryStoreAlert();
        co_return;
    }

    // The meeting is looked for in three steps: the one the request names, then the one the
    // detector holds for this moment, then its suggestion if that comes from a running app. If
    // none fits, the recording starts without a meeting.
    std::optional<capture::DetectedMeeting> meeting = request.meeting;
    if (!meeting)
        meeting = detector_->currentMeeting(clock_.now());
    if (!meeting)
        meeting = runningAppMeeting(detector_->suggestion());

    // Owner and backend are read before the session starts and handed to recordingDidStart
    // unchanged. A change of account or backend while the start is awaited therefore doesn't alter
    // whom the recording is noted for.
    const std::optional<QString> owner = currentOwnerSubject();
    const routing::BackendKind backend = backend_->selected();
    // Shared with the onStarted callback, which may be kept beyond this coroutine's own frame. It
    // tells the code after the await whether the recording really began.
    const auto started = std::make_shared<bool>(false);

    MeetingSession::StartOptions options;
    options.requestedTitle = request.title.value_or(QString());
    options.meeting = meeting;
    // A template named in the request wins over the pending one.
    options.templateKey = request.templateKey ? request.templateKey : pendingTemplateKey_;
    options.store = library_.get();
    options.ownerSubject = owner;
    options.ownerEmail = verifiedEmail();
    if (auth().isSignedIn() && auth().state().user)
        options.user =
            meeting::SignedInUser(auth().state().user->email, auth().state().user->name, std::nullopt, std::nullopt);
    options.selfDisplayName = appSettings_->selfDisplayName();
    options.recordingOrigin = backend_->pair().originString(backend);
    QPointer<AppEnvironment> self(this);
    // A function rather than a value, so the engine is worked out when the session asks. Without
    // an environment the answer is false.
    options.onDeviceEngine = [self] { return self && self->transcribesOnDevice(); };
    options.onStarted = [self, started, owner, backend] {
        if (!self)
            return;
        *started = true;
        self->recordingDidStart(owner, backend);
    };

    auto starting = session_->start(std::move(options));
    co_await starting;
    // Once onStarted has run, no start failure is shown, even if the session holds an error
    // message by now. The alert is for a start that never reached that point.
    if (!self || *started)
        co_return;
    if (const auto& error = session_->errorMessage()) {
        Alert alert;
        alert.style = Alert::Style::warning;
        alert.message = text("mac.session.startFailed");
        alert.informativeText = *error;
        alert.buttons = {text("mac.common.done")};
        alerts_.run(alert);
    }
}

// Notes whom and which backend the running recording belongs to. stopRecording reads the owner
// back from here.
void AppEnvironment::recordingDidStart(const std::optional<QString>& ownerSubject, routing::BackendKind backend)
{
    setObserved(recordingOwnerSubject_, ownerSubject, &AppEnvironment::recordingOwnerSubjectChanged);
    setObserved(recordingBackend_, std::optional<routing::BackendKind>(backend),
                &AppEnvironment::recordingBackendChanged);
    copilot_->meetingDidStart();
    // False drops the call's deal sheet and leaves the library's as it is.
    invalidateDealSheets(false);
}

// ---- stop

QCoro::Task<> AppEnvironment::stopRecording(std::optional<Duration> timeLimit)
{
    QPointer<AppEnvironment> self(this);
    // The owner noted at the start comes first, so a recording that began under one account isn't
    // given to another that signed in during the call. The current account is used if none was
    // noted.
    const std::optional<QString> owner = recordingOwnerSubject_ ? recordingOwnerSubject_ : currentOwnerSubject();
    std::optional<CopilotCoordinator::MeetingSummary> summary;
    // Must be asked before the session stops, while the state still says recording. From any other
    // state the summary stays empty.
    if (session_->state() == MeetingSession::State::recording)
        summary = copilot_->meetingDidEnd();
    invalidateDealSheets(false);

    MeetingSession::StopOptions options;
    options.store = library_.get();
    options.ownerSubject = owner;
    options.timeLimit = timeLimit;
    options.onDeviceEngine = transcribesOnDevice();
    auto stopping = session_->stop(options);
    const library::StoredMeetingPtr meeting = co_await stopping;
    if (!self)
        co_return;
    // The session may give back no meeting. The end of the recording still has to be announced,
    // but there is nothing to stamp, save or deliver.
    if (!meeting) {
        recordingDidEnd();
        co_return;
    }

    ownership_->fillOwnerEmail(meeting);
    stampBackendOrigin(meeting);
    // The stage is written if the copilot gave one and the meeting is still attached to the
    // library, since it could have been removed while the stop was awaited.
    if (summary && summary->callStage && meeting->isAttachedToContext()) {
        meeting->setCallStage(summary->callStage);
        saveQuietly(*library_, "call-stage");
    }
    const AppDelegate* delegate = AppDelegate::current();
    // While the app is quitting no alert is queued, as a modal one would hold up the exit.
    if (session_->unsaved().lastError() && !(delegate && delegate->isQuitting())) {
        // After the stop has done its part: the alerts are modal.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->storeNotices_->presentSaveFailureAlerts();
            },
            Qt::QueuedConnection);
    }
    copilot_->recordSummary(summary, meeting->id());
    setObserved(recordingOwnerSubject_, std::optional<QString>(), &AppEnvironment::recordingOwnerSubjectChanged);
    setObserved(lastFinishedMeetingID_, std::optional<QString>(meeting->id()),
                &AppEnvironment::lastFinishedMeetingIDChanged);
    // The library window selects the meeting of the current account once it is part of the app.

    if (appSettings_->autoDeliverAfterMeeting() && meeting->ownerSubject() && !meeting->ownerSubject()->isEmpty()
        && !session_->audioClosing().isClosing(meeting->id())) {
        // Whether the audio allows an automatic delivery is asked asynchronously, so the
        // environment and the meeting are both checked again afterwards.
        auto checking = delivery_->audioGateVerdict(meeting, false);
        const auto verdict = co_await checking;
        if (!self)
            co_return;
        // An empty verdict means no objection. The meeting may have been deleted during the wait,
        // and the countdown must not start for one that has left the library.
        if (!verdict && !meeting->isDeletedFromContext() && meeting->isAttachedToContext())
            autoDelivery_->start(meeting);
    }
    // Comes after the delivery check, so the end is announced once the countdown has been started
    // or ruled out.
    recordingDidEnd();
}

QCoro::Task<> AppEnvironment::toggleRecording(std::optional<QString> title)
{
    // Anything but a running recording goes to startRecording, which itself ignores the call while
    // the session is starting or finishing. A toggle at such a moment therefore does nothing.
    if (session_->state() == MeetingSession::State::recording) {
        auto stopping = stopRecording();
        co_await stopping;
        co_return;
    }
    auto starting = startRecording({std::move(title), std::nullopt, std::nullopt});
    co_await starting;
}

// ---- the notes panel

namespace {

// The work area of the screen that shows the window with the keyboard.
std::optional<QRectF> keyWindowScreen()
{
    // Qt gives no focus window while another app has the keyboard. The panel is then shown without
    // a screen to go by.
    const QWindow* window = QGuiApplication::focusWindow();
    if (!window || !window->screen())
        return std::nullopt;
    return QRectF(window->screen()->availableGeometry());
}

} // namespace

void AppEnvironment::showNotesPanel()
{
    if (notesPanel_)
        notesPanel_->show(keyWindowScreen());
}

void AppEnvironment::toggleNotesPanel()
{
    // The panel has something to show during a recording or while a finished meeting is at hand.
    // In any other case the toggle does nothing, even if the panel is open.
    const bool recording = session_->state() == MeetingSession::State::recording;
    if (!notesPanel_ || (!recording && !session_->finishedMeeting()))
        return;
    // May be null, which counts as hidden and leads to showing it.
    const NotePanelWindow* panel = notesPanel_->panel();
    if (panel && panel->isVisible())
        notesPanel_->close();
    else
        showNotesPanel();
}

// ---- discard

QCoro::Task<> AppEnvironment::discardRecording()
{
    QPointer<AppEnvironment> self(this);
    // The copilot and the call's deal sheet are cleared before the wait, so neither shows the
    // discarded call while the session is still working on it.
    copilot_->resetState();
    invalidateDealSheets(false);
    auto discarding = session_->discard();
    co_await discarding;
    if (!self)
        co_return;
    // A backend chosen earlier can be waiting to be applied. It is applied once the session is
    // idle, and the follow-up work runs if the selection really took effect.
    if (session_->state() == MeetingSession::State::idle && backend_->applyPendingSelection())
        backendDidChange();
}

// ---- local transcription

QCoro::Task<std::optional<QString>> AppEnvironment::transcribeLocally(library::StoredMeetingPtr meeting)
{
    // The id doubles as a lock: one meeting is transcribed at a time, and a second request is
    // turned away. A refusal returns the same empty value as a success, so the result alone
    // doesn't tell the two apart.
    if (!canTranscribeLocally() || locallyTranscribingMeetingID_)
        co_return std::nullopt;
    QPointer<AppEnvironment> self(this);
    // A countdown running for this meeting would otherwise deliver it while its transcript is
    // being replaced.
    autoDelivery_->cancel(meeting);
    setLocallyTranscribingMeetingID(meeting->id());
    setLocalTranscriptionFailure(std::nullopt);

    // Holds the microphone track, the system track, both or neither, depending on which audio
    // paths the meeting has.
    QList<capture::FileTranscriber::TrackFile> files;
    if (const auto path = meeting->microphoneAudioPath())
        files.append({*path, meeting::SpeakerTrack::microphone});
    if (const auto path = meeting->systemAudioPath())
        files.append({*path, meeting::SpeakerTrack::system});

    const QString id = meeting->id();
    const QString locale = session_->liveLocale();
    qCInfo(lcLocalTranscription, "Trascrizione locale di %s avviata: %lld tracce, lingua %s", qUtf8Printable(id),
           qlonglong(files.size()), qUtf8Printable(locale));
    // Why each track gave nothing, for the user and the log: without it a failure only says nothing was heard.
    const auto failedTracks = std::make_shared<FailedTracks>();
    // Captures the shared list and the id but not the environment, so it can still be called after
    // the environment has gone.
    const auto onFileFailure = [failedTracks, id](const capture::FileTranscriber::TrackFile& file,
                                                  const QString& reason) {
        qCWarning(lcLocalTranscription, "Trascrizione locale di %s: traccia %s non trascritta (%s): %s",
                  qUtf8Printable(id), qUtf8Printable(meeting::speakerTrackName(file.second)),
                  qUtf8Printable(file.first), qUtf8Printable(reason));
        ++failedTracks->count;
        if (!failedTracks->reasons.contains(reason))
            failedTracks->reasons.append(reason);
    };
    QList<meeting::CapturedSegment> captured;
    std::optional<QString> failure;
    // An error inside the transcription surfaces at the await, so the await has to be within the
    // try block.
    try {
        auto transcribing = capture::FileTranscriber::transcribe(files, locale, speech_, onFileFailure);
        captured = co_await transcribing;
    } catch (const capture::FileTranscriberError& error) {
        failure = error.description();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure && failedTracks->count > 0) {
        // Every track failed: their reasons are the whole story; otherwise the rest held no words.
        const QString reasons = failedTracks->reasons.join(u' ');
        // With two files and both failing for one reason, 2 >= 2 holds and the message is that
        // reason, once. With one of the two failing, the general error comes first, then a full
        // stop and the track's reason. If the transcription succeeds despite a failed track, that
        // track is only logged.
        failure = failedTracks->count >= files.size() ? reasons : *failure + QStringLiteral(". ") + reasons;
    }
    if (failure)
        qCWarning(lcLocalTranscription, "Trascrizione locale di %s non riuscita: %s", qUtf8Printable(id),
                  qUtf8Printable(*failure));
    else
        qCInfo(lcLocalTranscription, "Trascrizione locale di %s completata: %lld segmenti", qUtf8Printable(id),
               qlonglong(captured.size()));
    // The outcome is logged before this check because the log needs nothing from the environment.
    // From here on members are used.
    if (!self)
        co_return failure;
    if (failure) {
        // The failure is set before the lock is released, so whoever reacts to the released id
        // already finds the message.
        setLocalTranscriptionFailure(LocalTranscriptionFailure{id, *failure});
        setLocallyTranscribingMeetingID(std::nullopt);
        co_return failure;
    }
    const meeting::SpeakerRoster roster(meeting->attendees());
    // Merges the captured segments of the tracks into turns, using the attendees for the speakers.
    // Segments and raw text are then written from the same turns, so the two agree.
    const auto turns = capture::TranscriptAssembler::segments(captured, roster, localTranscriptionJoinGap);
    meeting->setSegments(turns);
    meeting->setRawText(capture::TranscriptAssembler::text(turns, meeting->notes()));
    // The live transcript was marked as partial, and the full one now replaces it. The mark is
    // cleared and the meeting is set to be delivered as text. The delivery error goes only if it
    // is the one about the partial transcript; any other error stays.
    if (meeting->liveTranscriptPartial().value_or(false)) {
        meeting->setLiveTranscriptPartial(std::nullopt);
        meeting->setDeliverAsText(true);
        if (meeting->deliveryError() == text("mac.session.livePartial"))
            meeting->setDeliveryError(std::nullopt);
    }
    saveQuietly(*library_, "local-transcription");
    // Released last, after the save, so no other transcription can begin while this one is still
    // being written.
    setLocallyTranscribingMeetingID(std::nullopt);
    co_return std::nullopt;
}

// One failure is remembered at a time, so the message is given for the meeting it belongs to and
// for no other.
std::optional<QString> AppEnvironment::localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const
{
    if (localTranscriptionFailure_ && localTranscriptionFailure_->meetingID == meeting.id())
        return localTranscriptionFailure_->message;
    return std::nullopt;
}

} // namespace talvo::desk
