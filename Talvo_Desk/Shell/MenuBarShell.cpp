/*
 * Answers the menu bar panel's questions by passing them to the app's services, and carries out
 * its actions through them. Changes come the other way: the constructor folds the services' many
 * signals into a few environment signals, after which the view model can read the values again
 * through these methods. Nearly nothing is kept here, so the services remain the one source of
 * truth. Opening a window goes through the scene host, which may be absent.
 */
#include "Talvo_Desk/Shell/MenuBarShell.h"

#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/QuitRequests.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

#include <QDesktopServices>

namespace talvo::desk {

// The base class takes its sign-in reference before the services are moved into the member. From
// then on the body must use services_, as the argument has been moved from.
MenuBarShell::MenuBarShell(Services services, SceneHost* scenes, LibraryNavigation& navigation, TrayMenuModel& tray,
                           QObject* parent)
    : SignInAnswers(services.signIn, parent)
    , services_(std::move(services))
    , scenes_(scenes)
    , navigation_(navigation)
    , tray_(tray)
{
    // The template, the copilot, the quit and the scenes all report through one signal, which does
    // not say what changed, so a listener has to read again whatever it shows of the app's state.
    connect(&services_.recording, &RecordingControl::pendingTemplateKeyChanged, this,
            &MenuBarEnvironment::appStateChanged);
    connect(&services_.copilot, &CopilotCoordinator::availabilityChanged, this, &MenuBarEnvironment::appStateChanged);
    connect(&services_.quit, &QuitRequests::isSavingBeforeQuitChanged, this, &MenuBarEnvironment::appStateChanged);
    // Without a host there is nothing to connect; the methods below make the same test, so the
    // settings count as not openable and requests to open a window do nothing.
    if (scenes_)
        connect(scenes_, &SceneHost::availableScenesChanged, this, &MenuBarEnvironment::appStateChanged);

    connect(&services_.watcher, &capture::MeetingWatcher::pendingChanged, this, &MenuBarEnvironment::suggestionChanged);

    MeetingSession& session = services_.session;
    // State, warning, error and live status share one signal too. A new session value shown by the
    // panel needs its own connection here, or the panel is not told when it changes.
    connect(&session, &MeetingSession::stateChanged, this, &MenuBarEnvironment::recordingChanged);
    connect(&session, &MeetingSession::warningChanged, this, &MenuBarEnvironment::recordingChanged);
    connect(&session, &MeetingSession::errorMessageChanged, this, &MenuBarEnvironment::recordingChanged);
    connect(&session, &MeetingSession::liveStatusChanged, this, &MenuBarEnvironment::recordingChanged);
    // New speech can name the speakers too.
    connect(&session, &MeetingSession::transcriptChanged, this, [this] {
        emit transcriptChanged();
        emit recordingChanged();
    });
    // The list of unsaved meetings is the session's own object, so its signal is taken from there
    // and not from the session.
    connect(&session.unsaved(), &library::UnsavedMeetings::entriesChanged, this, &MenuBarEnvironment::unsavedChanged);
    // Last: the model asks the shell, now whole, from its constructor on.
    viewModel_ = std::make_unique<MenuBarViewModel>(*this, services_.library, services_.clock);
}

// The view model holds a reference to this shell. It is destroyed with the members, before the
// base class that carries the signals.
MenuBarShell::~MenuBarShell() = default;

// ---- sign-in

std::optional<QString> MenuBarShell::currentOwnerSubject() const { return services_.ownership.currentOwnerSubject(); }

// ---- the app

std::optional<QString> MenuBarShell::configurationError() const { return services_.signIn.configurationError(); }

bool MenuBarShell::isSavingBeforeQuit() const { return services_.quit.isSavingBeforeQuit(); }

std::optional<QString> MenuBarShell::pendingTemplateKey() const { return services_.recording.pendingTemplateKey(); }

// This is the choice held by the recording control; chooseTemplate() below sets the session's
// instead.
void MenuBarShell::setPendingTemplateKey(const std::optional<QString>& key)
{
    services_.recording.setPendingTemplateKey(key);
}

bool MenuBarShell::isCopilotReady() const { return services_.copilot.isEffectivelyEnabled(); }

NoteTemplateList* MenuBarShell::templates() const { return &services_.templates; }

UpdateChecker& MenuBarShell::updates() const { return services_.updates; }

// True only while the host lists the settings scene. The list can change, which is why its signal
// is connected above.
bool MenuBarShell::canOpenSettings() const
{
    return scenes_ && scenes_->availableScenes().contains(SceneHost::settings);
}

QString MenuBarShell::recordShortcutLabel() const { return AppHotKeys::record.label(); }

// ---- meetings found

std::optional<capture::DetectedMeeting> MenuBarShell::suggestion() const { return services_.watcher.pending(); }

// Asks the detector about the given moment, whereas suggestion() reads what the watcher has
// pending; the two can differ.
std::optional<capture::DetectedMeeting> MenuBarShell::currentMeeting(Date at) const
{
    return services_.detector.currentMeeting(at);
}

// Goes to the watcher, which holds the pending suggestion; its pendingChanged signal is what tells
// the panel of a change.
void MenuBarShell::markSuggestionHandled(const capture::DetectedMeeting& meeting)
{
    services_.watcher.markSuggestionHandled(meeting);
}

// ---- the meeting session

RecordingPhase MenuBarShell::recordingPhase() const { return services_.session.state(); }

QString MenuBarShell::recordingTitle() const { return services_.session.title(); }

std::optional<Date> MenuBarShell::recordingStartedAt() const { return services_.session.startedAt(); }

std::optional<QString> MenuBarShell::sessionWarning() const { return services_.session.warning(); }

std::optional<QString> MenuBarShell::sessionError() const { return services_.session.errorMessage(); }

std::optional<QString> MenuBarShell::sessionTemplateKey() const { return services_.session.templateKey(); }

const meeting::SpeakerRoster& MenuBarShell::roster() const { return services_.session.roster(); }

const QList<meeting::CapturedSegment>& MenuBarShell::segments() const { return services_.session.segments(); }

const library::UnsavedMeetings& MenuBarShell::unsaved() const { return services_.session.unsaved(); }

// Hands back the recorder's own task without awaiting it, so the caller's await runs directly on
// that task.
QCoro::Task<std::optional<capture::DiskPreflight>> MenuBarShell::diskPreflight()
{
    return services_.session.recorder().diskPreflight();
}

// ---- what it does

void MenuBarShell::signIn() { tray_.signIn(); }

// Signing in, signing out and quitting go through the tray's model, so the panel and the tray menu
// act in the same way.
void MenuBarShell::signOut() { tray_.signOut(); }

void MenuBarShell::chooseTemplate(const std::optional<QString>& key) { services_.session.setTemplateKey(key, true); }

// The session holds the unsaved meetings but is handed the store to retry them with.
void MenuBarShell::retryUnsavedMeetings() { services_.session.retryUnsavedMeetings(services_.library); }

void MenuBarShell::showLibrary()
{
    if (scenes_)
        scenes_->open(SceneHost::library);
}

// The selection is set before the window opens, so the library comes up on the right meeting. An
// empty id is passed on as it is, and the selection is set even when there is no host to open the
// window.
void MenuBarShell::openLibrary(const std::optional<QString>& meetingID)
{
    navigation_.setSelectedMeetingID(meetingID);
    showLibrary();
}

void MenuBarShell::openAccount()
{
    // Same order as above: the account is marked as presented first, so the library window finds
    // it when it opens.
    navigation_.setAccountPresented(true);
    showLibrary();
}

void MenuBarShell::openSettings()
{
    if (scenes_)
        scenes_->open(SceneHost::settings);
}

void MenuBarShell::openAddress(const QUrl& address) { QDesktopServices::openUrl(address); }

void MenuBarShell::quit() { tray_.quit(); }

// The middle field of the request stays empty. The title and the meeting are taken by value, so
// they can be moved into the request without touching the caller's own.
QCoro::Task<> MenuBarShell::startRecording(QString title, std::optional<capture::DetectedMeeting> meeting)
{
    return services_.recording.startRecording({std::move(title), std::nullopt, std::move(meeting)});
}

QCoro::Task<> MenuBarShell::stopRecording() { return services_.recording.stopRecording(); }

} // namespace talvo::desk

#include "moc_MenuBarShell.cpp"
