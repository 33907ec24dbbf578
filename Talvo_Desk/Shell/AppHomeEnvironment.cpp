/*
 * Answers the library home's questions and carries out its commands by passing each one to the
 * service that owns the matter. It caches no answers: every getter reads the service again, so a
 * view that hears a change signal gets the current value by asking. The constructor turns the
 * signals of the session and of launch recovery into the home's own. Recording and delivery are
 * handed back as tasks the caller can await.
 */
#include "Talvo_Desk/Shell/AppHomeEnvironment.h"

#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AccountCommands.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SignInShell.h"

namespace talvo::desk {

// Services is a struct of references, so copying it copies no service; the base class gets the
// same sign-in shell that services_ keeps.
AppHomeEnvironment::AppHomeEnvironment(Services services, SceneHost* scenes, QObject* parent)
    : SignInAnswers(services.signIn, parent), services_(services), scenes_(scenes)
{
    connect(&services_.session, &MeetingSession::stateChanged, this, &HomeEnvironment::recordingChanged);
    const LaunchRecovery& recovery = services_.launchRecovery;
    // Three separate changes are merged into one signal that does not say which occurred, so a
    // listener has to read the recovered, held and claimed values again.
    connect(&recovery, &LaunchRecovery::recoveredMeetingIDsChanged, this, &HomeEnvironment::noticesChanged);
    connect(&recovery, &LaunchRecovery::heldNoticeCountChanged, this, &HomeEnvironment::noticesChanged);
    connect(&recovery, &LaunchRecovery::claimedMeetingIDsChanged, this, &HomeEnvironment::noticesChanged);
}

// Every state other than idle counts as not idle, including any that come before or after the
// recording itself.
bool AppHomeEnvironment::isRecordingIdle() const { return services_.session.state() == MeetingSession::State::idle; }

QString AppHomeEnvironment::recordShortcutLabel() const { return AppHotKeys::record.label(); }

std::optional<capture::DetectedMeeting> AppHomeEnvironment::suggestion() const { return services_.watcher.pending(); }

void AppHomeEnvironment::markSuggestionHandled(const capture::DetectedMeeting& meeting)
{
    services_.watcher.markSuggestionHandled(meeting);
}

QStringList AppHomeEnvironment::recoveredMeetingIDs() const { return services_.launchRecovery.recoveredMeetingIDs(); }

int AppHomeEnvironment::heldNoticeCount() const { return services_.launchRecovery.heldNoticeCount(); }

QStringList AppHomeEnvironment::claimedMeetingIDs() const { return services_.launchRecovery.claimedMeetingIDs(); }

void AppHomeEnvironment::setClaimedMeetingIDs(const QStringList& ids)
{
    // If recovery answers with claimedMeetingIDsChanged, the constructor's connection passes it on
    // as noticesChanged.
    services_.launchRecovery.setClaimedMeetingIDs(ids);
}

QSet<QString> AppHomeEnvironment::claimedMeetingsAwaitingExplicitSend() const
{
    // This set is kept by the settings, apart from the claimed ids that launch recovery holds, and
    // no signal connected here announces a change to it.
    return services_.settings.claimedMeetingsAwaitingExplicitSend();
}

void AppHomeEnvironment::saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids)
{
    services_.settings.saveClaimedMeetingsAwaitingExplicitSend(ids);
}

void AppHomeEnvironment::signIn() { startSignIn(services_.signIn.store()); }

void AppHomeEnvironment::signOut() { startSignOut(services_.signIn.store()); }

void AppHomeEnvironment::openSettings()
{
    if (scenes_)
        scenes_->open(SceneHost::settings);
}

void AppHomeEnvironment::openOnboarding()
{
    if (scenes_)
        scenes_->open(SceneHost::onboarding);
}

QCoro::Task<> AppHomeEnvironment::startRecording(std::optional<capture::DetectedMeeting> meeting)
{
    // Not a coroutine itself: it returns the recording's own task. The first two fields stay empty
    // and only the detected meeting, if there is one, is handed over.
    return services_.recording.startRecording({QString(), std::nullopt, std::move(meeting)});
}

// The id is taken by value because a coroutine's frame keeps its own copy, while a reference could
// dangle after a suspension.
QCoro::Task<> AppHomeEnvironment::deliver(QString meetingID)
{
    library::MeetingContext& context = services_.library.mainContext();
    const library::StoredMeetingPtr meeting = context.fetch(meetingID);
    // An id that finds no meeting ends the task quietly, with no delivery started.
    if (!meeting)
        co_return;
    // The task and the meeting are locals of this coroutine, so both stay alive until the awaited
    // delivery is over.
    auto delivering = services_.delivery.deliver(meeting, context);
    co_await delivering;
}

} // namespace talvo::desk

#include "moc_AppHomeEnvironment.cpp"
