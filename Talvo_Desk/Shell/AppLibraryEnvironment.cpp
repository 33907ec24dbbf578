/*
 * Connects the library window to the app's services: state is read from them at each call, and
 * their change signals are passed on under the window's own signal names. Changes to the trash and
 * take-overs go through one LibraryStoreActions object, which gets its busy test, its clock and
 * its hooks in the constructor. Recording, delivery and transcription are started and left to run,
 * so their outcome reaches the window through signals and later reads, not through return values.
 */
#include "Talvo_Desk/Shell/AppLibraryEnvironment.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/TrashKeeper.h"

namespace talvo::desk {

namespace {

// The hooks capture both arguments by reference and are kept by the store actions, so the settings
// and the countdown must outlive them.
LibraryStoreActions::Hooks shellStoreActionHooks(AppSettings& settings, AutoDeliveryCountdown& autoDelivery)
{
    LibraryStoreActions::Hooks hooks;
    hooks.cancelAutoDelivery = [&autoDelivery](const library::StoredMeetingPtr& meeting) {
        autoDelivery.cancel(meeting);
    };
    // Reads the settings whenever it is called, so the actions see the set as it is then and not
    // as it was at construction.
    hooks.claimedMeetings = [&settings] { return settings.claimedMeetingsAwaitingExplicitSend(); };
    hooks.saveClaimedMeetings = [&settings](const QSet<QString>& ids) {
        settings.saveClaimedMeetingsAwaitingExplicitSend(ids);
    };
    return hooks;
}

} // namespace

AppLibraryEnvironment::AppLibraryEnvironment(Services services)
    : services_(services)
    , actions_(
          services.store, services.trash.files(), services.clock,
          [&trash = services.trash](const library::StoredMeeting& meeting) { return trash.busyReason(meeting); },
          shellStoreActionHooks(services.settings, services.autoDelivery))
{
    // Having this object as the receiver ends each connection when either side is destroyed.
    // Listeners get the bare news of a change and read the new value through the getters below.
    connect(&services_.auth, &auth::DesktopAuthStore::stateChanged, this, &LibraryEnvironment::signInChanged);
    connect(&services_.session, &MeetingSession::stateChanged, this, &LibraryEnvironment::recordingPhaseChanged);
    connect(&services_.transcriber, &LocalTranscriber::locallyTranscribingMeetingIDChanged, this,
            &LibraryEnvironment::locallyTranscribingMeetingIDChanged);
    connect(&services_.recovery, &LaunchRecovery::heldRecordingsChanged, this,
            &LibraryEnvironment::heldRecordingsChanged);
    connect(&services_.recovery, &LaunchRecovery::readBackChanged, this, &LibraryEnvironment::libraryReadBackChanged);
}

AppLibraryEnvironment::~AppLibraryEnvironment() = default;

// Passes on only the kind of sign-in state; the rest of the store's state is not shown to the
// window.
SignIn AppLibraryEnvironment::signInState() const { return services_.auth.state().kind; }

std::optional<QString> AppLibraryEnvironment::currentOwnerSubject() const
{
    return services_.ownership.currentOwnerSubject();
}

std::optional<QString> AppLibraryEnvironment::verifiedEmail() const { return services_.ownership.verifiedEmail(); }

RecordingPhase AppLibraryEnvironment::recordingPhase() const { return services_.session.state(); }

std::optional<QString> AppLibraryEnvironment::locallyTranscribingMeetingID() const
{
    return services_.transcriber.locallyTranscribingMeetingID();
}

bool AppLibraryEnvironment::canTranscribeLocally() const { return services_.transcriber.canTranscribeLocally(); }

int AppLibraryEnvironment::heldRecordingCount() const { return services_.recovery.heldRecordingCount(); }

std::optional<LibraryEnvironment::ReadBack> AppLibraryEnvironment::libraryReadBack() const
{
    const LaunchRecovery::ReadBack& progress = services_.recovery.readBack();
    // The counts matter only while a read-back is active. Active with 3 done of 10 gives {3, 10};
    // inactive gives an empty result, even if the counts still hold numbers.
    if (!progress.active)
        return std::nullopt;
    return ReadBack{progress.done, progress.total};
}

QString AppLibraryEnvironment::recordShortcutLabel() const { return AppHotKeys::record.label(); }

QSet<QString> AppLibraryEnvironment::claimedMeetingsAwaitingExplicitSend() const
{
    return services_.settings.claimedMeetingsAwaitingExplicitSend();
}

QList<library::DeletionCandidate>
AppLibraryEnvironment::deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const
{
    // Uses the same actions object as the calls below that change the trash, so the candidates and
    // the changes share one busy test and one clock.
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
    // The subject and address are read at the moment of the call, so meetings are taken over for
    // the account current then, not the one present when the window's environment was built.
    return actions_.takeOverMeetings(account, services_.ownership.currentOwnerSubject(),
                                     services_.ownership.verifiedEmail());
}

void AppLibraryEnvironment::cancelAutoDelivery(const library::StoredMeetingPtr& meeting)
{
    // The same countdown call that the store actions make through their hook.
    services_.autoDelivery.cancel(meeting);
}

// The task is not kept or awaited, so this returns without waiting for the recording to finish
// starting.
void AppLibraryEnvironment::startRecording() { services_.recording.startRecording(); }

void AppLibraryEnvironment::toggleRecording() { services_.recording.toggleRecording(); }

void AppLibraryEnvironment::deliver(const library::StoredMeetingPtr& meeting)
{
    // Unlike the home environment's deliver(), this does not await the task: the caller regains
    // control while the delivery may still be running. The meeting is delivered on the store's
    // main context, as it is there.
    services_.delivery.deliver(meeting, services_.store.mainContext());
}

void AppLibraryEnvironment::resumeInterruptedDeliveries(const QList<library::StoredMeetingPtr>& meetings,
                                                        const QSet<QString>& excluding)
{
    // The excluded ids are passed on untouched; leaving those meetings out is up to the delivery.
    services_.delivery.resumeInterruptedDeliveries(meetings, excluding, services_.store.mainContext());
}

void AppLibraryEnvironment::transcribeLocally(const library::StoredMeetingPtr& meeting)
{
    // A failure is kept by the transcriber for the views.
    services_.transcriber.transcribeLocally(meeting);
}

// Only ever asks for the held recordings to be shown; this class has no call that hides them
// again.
void AppLibraryEnvironment::showHeldRecordings() { services_.recovery.setHeldRecordingsShown(true); }

void AppLibraryEnvironment::openSettings()
{
    // Calling an empty std::function throws, so until setOpenSettings() has supplied one the
    // request does nothing.
    if (openSettings_)
        openSettings_();
}

} // namespace talvo::desk

#include "moc_AppLibraryEnvironment.cpp"
