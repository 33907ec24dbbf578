/*
 * Puts the app's services behind the two interfaces the notes panel reads: one for the meeting
 * while it is recorded, one for its review after the stop. The getters hold no copies and ask the
 * owning service on each call. The constructors tie the services' signals to the interfaces'
 * change signals, so a view hears a change and then reads the new value through a getter. Commands
 * go the other way, to the service that does the work, and their outcome comes back through those
 * same signals.
 */
#include "Talvo_Desk/Shell/NotePanelMeetingShell.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/LiveMeetingRecord.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Delivery/ConnectivityMonitor.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/ReviewSectionsShell.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QDesktopServices>

namespace talvo::desk {

// ---- the notes panel's meeting

AppNotePanelSession::AppNotePanelSession(Services services, QObject* parent)
    : NotePanelSession(parent), services_(services)
{
    // Signals are connected straight to signals, with this object as the receiver, so Qt drops the
    // connections when it is destroyed.
    MeetingSession& session = services_.session;
    connect(&session, &MeetingSession::stateChanged, this, &NotePanelSession::phaseChanged);
    connect(&session, &MeetingSession::notesChanged, this, &NotePanelSession::notesChanged);
    connect(&session, &MeetingSession::finishedMeetingChanged, this, &NotePanelSession::finishedMeetingChanged);
    connect(&services_.watcher, &capture::MeetingWatcher::endNoticeChanged, this, &NotePanelSession::endNoticeChanged);
    // afterStop() is worked out from the sign-in, the owner the stop will give and the automatic
    // delivery, so changes in these are all reported as afterStopChanged. A new input to
    // afterStop() needs its own connection here, or the panel goes on showing the old answer.
    connect(&services_.auth, &auth::DesktopAuthStore::stateChanged, this, &NotePanelSession::afterStopChanged);
    connect(&services_.recording, &RecordingControl::recordingOwnerSubjectChanged, this,
            &NotePanelSession::afterStopChanged);
    connect(&services_.settings, &AppSettings::autoDeliverAfterMeetingChanged, this,
            &NotePanelSession::afterStopChanged);
}

RecordingPhase AppNotePanelSession::phase() const { return services_.session.state(); }

QString AppNotePanelSession::title() const { return services_.session.title(); }

std::optional<Date> AppNotePanelSession::startedAt() const { return services_.session.startedAt(); }

QList<meeting::MeetingNote> AppNotePanelSession::notes() const { return services_.session.notes(); }

std::optional<NotePanelSession::EndNotice> AppNotePanelSession::endNotice() const
{
    // Only the stop time crosses to the panel's own notice type, which keeps the watcher's type
    // out of the panel's interface.
    const auto& notice = services_.watcher.endNotice();
    if (!notice)
        return std::nullopt;
    return EndNotice{notice->stopAt};
}

NotePanelSession::AfterStop AppNotePanelSession::afterStop() const
{
    // Comes before the ownership question: while sign-in is refused the answer is staysHere,
    // whoever would own the meeting.
    if (!canSignIn())
        return AfterStop::staysHere;
    // The account the stop will give the meeting, judged by the rule the delivery keeps.
    const std::optional<QString> owner = services_.recording.stopOwnerSubject();
    // Compares the owner the stop will set with the account signed in now. For example, an answer
    // of otherAccount returns ownerSignsIn at once and the countdown is not asked; only mine
    // leaves the switch and goes on to it.
    switch (library::OwnershipPolicy::ownership(owner, services_.ownership.currentOwnerSubject())) {
    case library::MeetingOwnership::unowned:
        return AfterStop::signInFirst;
    case library::MeetingOwnership::otherAccount:
        return AfterStop::ownerSignsIn;
    case library::MeetingOwnership::mine:
        break;
    }
    // Reached for the user's own meeting. The countdown service is asked about this owner instead
    // of reading the setting here, so the panel's promise follows the service that does the
    // counting.
    return services_.autoDelivery.countsDownMeetingsOf(owner) ? AfterStop::sentByItself : AfterStop::sentByHand;
}

std::optional<QString> AppNotePanelSession::ownerEmail() const
{
    // The live record can be null, and then there is no email to show. The pointer is fetched anew
    // on each call and not kept.
    const library::LiveMeetingRecord* record = services_.session.liveRecord();
    return record ? record->meeting()->ownerEmail() : std::nullopt;
}

// A refusal is an optional text, and its presence alone decides: even an empty text would count as
// refused.
bool AppNotePanelSession::canSignIn() const { return !services_.auth.signInRefusal().has_value(); }

QString AppNotePanelSession::recordShortcutLabel() const { return AppHotKeys::record.label(); }

library::StoredMeetingPtr AppNotePanelSession::finishedMeeting() const { return services_.session.finishedMeeting(); }

std::optional<capture::SpeakingShare> AppNotePanelSession::speakingShare() const
{
    // The feed is told whether the system audio is missing, since it can't tell a silent other
    // side from an unrecorded one by this call's other input.
    const MeetingSession& session = services_.session;
    return session.liveFeed().speakingShare(session.systemAudioMissing());
}

QString AppNotePanelSession::counterpartLabel() const
{
    return services_.session.liveFeed().roster().speakerLabel(meeting::SpeakerTrack::system);
}

void AppNotePanelSession::addNote(const QString& text) { services_.session.addNote(text); }

void AppNotePanelSession::removeNote(const QUuid& id) { services_.session.removeNote(id); }

void AppNotePanelSession::keepRecording() { services_.watcher.keepRecording(); }

// Returning from here does not mean the recording has ended; phaseChanged tells the panel when the
// session moves on.
void AppNotePanelSession::finish()
{
    // The stop reports its own failures; the panel follows the session.
    services_.recording.stopRecording();
}

void AppNotePanelSession::discard() { services_.recording.discardRecording(); }

// ---- the finished meeting's review

AppFinishedMeetingEnvironment::AppFinishedMeetingEnvironment(Services services, Dependencies deps, QObject* parent)
    : FinishedMeetingEnvironment(parent)
    , services_(services)
    , connectivity_(deps.connectivity)
    , openUrl_(std::move(deps.openUrl))
    , raiseLibrary_(std::move(deps.raiseLibrary))
    , closePanel_(std::move(deps.closePanel))
{
    // Both signals matter because the countdown is asked per meeting: the answer for one meeting
    // changes when the number changes and also when the countdown passes to another meeting. A
    // braced list like this works only for signals with the same signature; one with other
    // arguments needs its own connect.
    for (auto signal : {&AutoDeliveryCountdown::countdownChanged, &AutoDeliveryCountdown::meetingIDChanged})
        connect(&services_.autoDelivery, signal, this, &FinishedMeetingEnvironment::countdownChanged);
    for (auto signal :
         {&LocalTranscriber::locallyTranscribingMeetingIDChanged, &LocalTranscriber::localTranscriptionFailureChanged,
          &LocalTranscriber::liveTranscriptionAvailableChanged})
        connect(&services_.localTranscriber, signal, this, &FinishedMeetingEnvironment::localTranscriptionChanged);
    // The store is reached through the sign-in shell, the same one isSignInBusy() and signIn()
    // use, so the signal and the values read after it agree.
    for (auto signal : {&auth::DesktopAuthStore::stateChanged, &auth::DesktopAuthStore::isBusyChanged})
        connect(&services_.signIn.store(), signal, this, &FinishedMeetingEnvironment::signInChanged);
    connect(&services_.copilot, &CopilotCoordinator::lastSummaryChanged, this,
            &FinishedMeetingEnvironment::coachSummaryChanged);
    connect(&services_.delivery, &CrmDelivery::busyChanged, this, &FinishedMeetingEnvironment::deliveryWorkChanged);
    // The monitor is optional. Without one nothing is connected and isOffline() stays false.
    if (connectivity_)
        connect(connectivity_, &ConnectivityMonitor::isOfflineChanged, this,
                &FinishedMeetingEnvironment::connectivityChanged);
}

std::optional<int> AppFinishedMeetingEnvironment::autoDeliverCountdown(const library::StoredMeeting& meeting) const
{
    return services_.autoDelivery.countdownFor(meeting);
}

bool AppFinishedMeetingEnvironment::autoDeliverAfterMeeting() const
{
    return services_.settings.autoDeliverAfterMeeting();
}

bool AppFinishedMeetingEnvironment::isOffline() const { return connectivity_ && connectivity_->isOffline(); }

bool AppFinishedMeetingEnvironment::isSignInBusy() const { return services_.signIn.store().isBusy(); }

std::optional<QString> AppFinishedMeetingEnvironment::currentOwnerSubject() const
{
    return services_.ownership.currentOwnerSubject();
}

std::optional<QString> AppFinishedMeetingEnvironment::signInUnavailableReason() const
{
    return services_.signIn.signInUnavailableReason();
}

// Returns a reference, so the pair has to live in an object that outlasts this call.
const routing::BackendPair& AppFinishedMeetingEnvironment::backendPair() const
{
    return services_.backends.selection().pair();
}

bool AppFinishedMeetingEnvironment::canTranscribeLocally() const
{
    return services_.localTranscriber.canTranscribeLocally();
}

std::optional<QString> AppFinishedMeetingEnvironment::locallyTranscribingMeetingID() const
{
    return services_.localTranscriber.locallyTranscribingMeetingID();
}

std::optional<QString>
AppFinishedMeetingEnvironment::localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const
{
    return services_.localTranscriber.localTranscriptionFailureMessage(meeting);
}

bool AppFinishedMeetingEnvironment::isOnSelectedBackend(const library::StoredMeeting& meeting) const
{
    return services_.backends.isOnSelected(meeting);
}

bool AppFinishedMeetingEnvironment::isDeliveryWorking(const library::StoredMeeting& meeting) const
{
    // The meeting can be busy for other reasons too, and those give false. For example,
    // aiExtraction counts as delivery work here, so the review shows it as working during
    // fetchNote() as well as deliver().
    const auto reason = services_.delivery.busyReason(meeting.id());
    return reason == MeetingBusyReason::delivering || reason == MeetingBusyReason::aiExtraction;
}

std::unique_ptr<CallOutcomeModel>
AppFinishedMeetingEnvironment::makeCallOutcome(const library::StoredMeetingPtr& meeting, bool proposesMove)
{
    // The caller owns the returned model. It is given the library and the backends directly and no
    // pointer to this environment.
    return makeMeetingCallOutcome(services_.library, services_.backends, meeting, proposesMove);
}

std::optional<CoachCallSummary> AppFinishedMeetingEnvironment::coachSummary() const
{
    const CopilotCoordinator& copilot = services_.copilot;
    // The meeting's id decides whether there is a summary at all, and it must be checked before it
    // is dereferenced below.
    if (!copilot.lastSummaryMeetingID())
        return std::nullopt;
    CoachCallSummary summary;
    summary.meetingID = *copilot.lastSummaryMeetingID();
    // Items are looked up by the id just read, so they belong to the same meeting as the rest. No
    // items becomes an empty list, and the summary is still returned with its objections and
    // flags.
    summary.missedItems = copilot.summaryItems(summary.meetingID).value_or(QList<coach::CopilotItem>());
    summary.objections = copilot.lastSummaryObjections();
    summary.notEvaluated = copilot.lastSummaryNotEvaluated();
    summary.singleTrack = copilot.lastSummarySingleTrack();
    return summary;
}

void AppFinishedMeetingEnvironment::cancelAutoDelivery(const library::StoredMeetingPtr& meeting)
{
    services_.autoDelivery.cancel(meeting);
}

void AppFinishedMeetingEnvironment::deliver(const library::StoredMeetingPtr& meeting)
{
    // The outcome is stored on the meeting; closing the panel does not stop it.
    services_.delivery.deliver(meeting, services_.library.mainContext());
}

void AppFinishedMeetingEnvironment::fetchNote(const library::StoredMeetingPtr& meeting)
{
    // Stored on the meeting as after a delivery; closing the panel does not stop it.
    services_.delivery.extractAI(meeting, services_.library.mainContext(), CrmDelivery::defaultExtractionAttempts);
}

// Progress and result come back through the store's two signals connected in the constructor, as
// signInChanged.
void AppFinishedMeetingEnvironment::signIn() { services_.signIn.store().signIn(); }

void AppFinishedMeetingEnvironment::transcribeLocally(const library::StoredMeetingPtr& meeting)
{
    // A failure is kept by the transcriber for the views.
    services_.localTranscriber.transcribeLocally(meeting);
}

bool AppFinishedMeetingEnvironment::openUrl(const QUrl& url)
{
    // A given opener replaces the desktop's handler completely: if it returns false, that false
    // goes to the caller and the desktop is not tried.
    return openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url);
}

void AppFinishedMeetingEnvironment::raiseLibrary()
{
    // Calling an empty std::function throws, so a missing callback makes this do nothing.
    if (raiseLibrary_)
        raiseLibrary_();
}

void AppFinishedMeetingEnvironment::closeFinishedMeeting()
{
    // The meeting is dismissed before the panel closes, so the panel does not close with the
    // review still set. The notes panel's shell also closes the panel when the session is idle
    // with no finished meeting, so closePanel_ may find it already closed.
    services_.session.dismissFinishedMeeting();
    if (closePanel_)
        closePanel_();
}

} // namespace talvo::desk

#include "moc_NotePanelMeetingShell.cpp"
