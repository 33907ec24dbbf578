#include "Talvo_Desk/Shell/AppLibraryEnvironment.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SignInStates.h"
#include "Talvo_Desk/Shell/TrashKeeper.h"

namespace talvo::desk {

namespace {

LibraryStoreActions::Hooks shellStoreActionHooks(AppEnvironment& environment, AutoDeliveryCountdown& autoDelivery)
{
    LibraryStoreActions::Hooks hooks;
    hooks.cancelAutoDelivery = [&autoDelivery](const library::StoredMeetingPtr& meeting) {
        autoDelivery.cancel(meeting);
    };
    hooks.claimedMeetings = [&environment] { return environment.settings().claimedMeetingsAwaitingExplicitSend(); };
    hooks.saveClaimedMeetings = [&environment](const QSet<QString>& ids) {
        environment.settings().saveClaimedMeetingsAwaitingExplicitSend(ids);
    };
    return hooks;
}

} // namespace

AppLibraryEnvironment::AppLibraryEnvironment(AppEnvironment& environment, TrashKeeper& trash,
                                             AutoDeliveryCountdown& autoDelivery, LaunchRecovery& recovery,
                                             RecordingControl& recording, LocalTranscriber& transcriber)
    : environment_(environment)
    , recovery_(recovery)
    , autoDelivery_(autoDelivery)
    , recording_(recording)
    , transcriber_(transcriber)
    , actions_(
          environment.library(), trash.files(), environment.clock(),
          [&trash](const library::StoredMeeting& meeting) { return trash.busyReason(meeting); },
          shellStoreActionHooks(environment, autoDelivery))
{
    connect(&environment.auth(), &auth::DesktopAuthStore::stateChanged, this, &LibraryEnvironment::signInChanged);
    connect(&environment.session(), &MeetingSession::stateChanged, this, &LibraryEnvironment::recordingPhaseChanged);
    connect(&transcriber, &LocalTranscriber::locallyTranscribingMeetingIDChanged, this,
            &LibraryEnvironment::locallyTranscribingMeetingIDChanged);
    connect(&recovery, &LaunchRecovery::heldRecordingsChanged, this, &LibraryEnvironment::heldRecordingsChanged);
}

AppLibraryEnvironment::~AppLibraryEnvironment() = default;

LibraryEnvironment::SignIn AppLibraryEnvironment::signInState() const
{
    return signInStateOf<SignIn>(environment_.auth().state());
}

std::optional<QString> AppLibraryEnvironment::currentOwnerSubject() const { return environment_.currentOwnerSubject(); }

std::optional<QString> AppLibraryEnvironment::verifiedEmail() const { return environment_.verifiedEmail(); }

RecordingPhase AppLibraryEnvironment::recordingPhase() const { return environment_.session().state(); }

std::optional<QString> AppLibraryEnvironment::locallyTranscribingMeetingID() const
{
    return transcriber_.locallyTranscribingMeetingID();
}

bool AppLibraryEnvironment::canTranscribeLocally() const { return transcriber_.canTranscribeLocally(); }

int AppLibraryEnvironment::heldRecordingCount() const { return recovery_.heldRecordingCount(); }

QString AppLibraryEnvironment::recordShortcutLabel() const { return AppEnvironment::recordShortcutLabel(); }

QSet<QString> AppLibraryEnvironment::claimedMeetingsAwaitingExplicitSend() const
{
    return environment_.settings().claimedMeetingsAwaitingExplicitSend();
}

QList<library::DeletionCandidate>
AppLibraryEnvironment::deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const
{
    return actions_.deletionCandidates(meetings);
}

TrashActionResult AppLibraryEnvironment::moveToTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    return actions_.moveToTrash(meetings);
}

TrashActionResult AppLibraryEnvironment::restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    return actions_.restoreFromTrash(meetings);
}

TrashActionResult AppLibraryEnvironment::purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    return actions_.purgeFromTrash(meetings);
}

TrashActionResult AppLibraryEnvironment::takeOverMeetings(const library::ForeignAccount& account)
{
    return actions_.takeOverMeetings(account, environment_.currentOwnerSubject(), environment_.verifiedEmail());
}

void AppLibraryEnvironment::cancelAutoDelivery(const library::StoredMeetingPtr& meeting)
{
    autoDelivery_.cancel(meeting);
}

void AppLibraryEnvironment::startRecording() { recording_.startRecording(); }

void AppLibraryEnvironment::toggleRecording() { recording_.toggleRecording(); }

void AppLibraryEnvironment::deliver(const library::StoredMeetingPtr& meeting)
{
    environment_.delivery().deliver(meeting, environment_.library().mainContext());
}

void AppLibraryEnvironment::resumeInterruptedDeliveries(const QList<library::StoredMeetingPtr>& meetings,
                                                        const QSet<QString>& excluding)
{
    environment_.delivery().resumeInterruptedDeliveries(meetings, excluding, environment_.library().mainContext());
}

void AppLibraryEnvironment::transcribeLocally(const library::StoredMeetingPtr& meeting)
{
    // A failure is kept by the transcriber for the views.
    transcriber_.transcribeLocally(meeting);
}

void AppLibraryEnvironment::showHeldRecordings() { recovery_.setHeldRecordingsShown(true); }

void AppLibraryEnvironment::openSettings()
{
    if (openSettings_)
        openSettings_();
}

} // namespace talvo::desk
