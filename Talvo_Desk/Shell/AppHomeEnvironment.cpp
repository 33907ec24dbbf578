#include "Talvo_Desk/Shell/AppHomeEnvironment.h"

#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AccountCommands.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Shell/SignInStates.h"

namespace talvo::desk {

AppHomeEnvironment::AppHomeEnvironment(AppEnvironment& environment, SceneHost* scenes, QObject* parent)
    : HomeEnvironment(parent), environment_(environment), scenes_(scenes)
{
    auto& auth = environment_.auth();
    connect(&auth, &auth::DesktopAuthStore::stateChanged, this, &HomeEnvironment::signInChanged);
    connect(&auth, &auth::DesktopAuthStore::isBusyChanged, this, &HomeEnvironment::signInChanged);
    connect(&auth, &auth::DesktopAuthStore::lastErrorChanged, this, &HomeEnvironment::signInChanged);
    connect(&environment_.session(), &MeetingSession::stateChanged, this, &HomeEnvironment::recordingChanged);
    const LaunchRecovery& recovery = environment_.launchRecovery();
    connect(&recovery, &LaunchRecovery::recoveredMeetingIDsChanged, this, &HomeEnvironment::noticesChanged);
    connect(&recovery, &LaunchRecovery::heldNoticeCountChanged, this, &HomeEnvironment::noticesChanged);
    connect(&recovery, &LaunchRecovery::claimedMeetingIDsChanged, this, &HomeEnvironment::noticesChanged);
}

HomeEnvironment::SignIn AppHomeEnvironment::signInState() const
{
    return signInStateOf<SignIn>(environment_.auth().state());
}

std::optional<auth::AuthUser> AppHomeEnvironment::signedInUser() const
{
    return signedInUserOf(environment_.auth().state());
}

bool AppHomeEnvironment::isSignInBusy() const { return environment_.auth().isBusy(); }

std::optional<QString> AppHomeEnvironment::signInError() const { return environment_.auth().lastError(); }

std::optional<QString> AppHomeEnvironment::signInUnavailableReason() const
{
    return environment_.signIn().signInUnavailableReason();
}

bool AppHomeEnvironment::isRecordingIdle() const
{
    return environment_.session().state() == MeetingSession::State::idle;
}

QString AppHomeEnvironment::recordShortcutLabel() const { return AppEnvironment::recordShortcutLabel(); }

std::optional<capture::DetectedMeeting> AppHomeEnvironment::suggestion() const
{
    return environment_.watcher().pending();
}

void AppHomeEnvironment::markSuggestionHandled(const capture::DetectedMeeting& meeting)
{
    environment_.watcher().markSuggestionHandled(meeting);
}

QStringList AppHomeEnvironment::recoveredMeetingIDs() const
{
    return environment_.launchRecovery().recoveredMeetingIDs();
}

int AppHomeEnvironment::heldNoticeCount() const { return environment_.launchRecovery().heldNoticeCount(); }

QStringList AppHomeEnvironment::claimedMeetingIDs() const { return environment_.launchRecovery().claimedMeetingIDs(); }

void AppHomeEnvironment::setClaimedMeetingIDs(const QStringList& ids)
{
    environment_.launchRecovery().setClaimedMeetingIDs(ids);
}

QSet<QString> AppHomeEnvironment::claimedMeetingsAwaitingExplicitSend() const
{
    return environment_.settings().claimedMeetingsAwaitingExplicitSend();
}

void AppHomeEnvironment::saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids)
{
    environment_.settings().saveClaimedMeetingsAwaitingExplicitSend(ids);
}

void AppHomeEnvironment::signIn() { startSignIn(environment_.auth()); }

void AppHomeEnvironment::signOut() { startSignOut(environment_.auth()); }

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
    return environment_.recording().startRecording({QString(), std::nullopt, std::move(meeting)});
}

QCoro::Task<> AppHomeEnvironment::deliver(QString meetingID)
{
    library::MeetingContext& context = environment_.library().mainContext();
    const library::StoredMeetingPtr meeting = context.fetch(meetingID);
    if (!meeting)
        co_return;
    auto delivering = environment_.delivery().deliver(meeting, context);
    co_await delivering;
}

} // namespace talvo::desk
