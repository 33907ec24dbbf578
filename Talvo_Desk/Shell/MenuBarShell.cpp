#include "Talvo_Desk/Shell/MenuBarShell.h"

#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Shell/SignInStates.h"
#include "Talvo_Desk/Shell/TrayMenuModel.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

#include <QDesktopServices>

namespace talvo::desk {

MenuBarShell::MenuBarShell(AppEnvironment& environment, SceneHost* scenes, LibraryNavigation& navigation,
                           TrayMenuModel& tray, QObject* parent)
    : MenuBarEnvironment(parent), environment_(environment), scenes_(scenes), navigation_(navigation), tray_(tray)
{
    auth::DesktopAuthStore& auth = environment_.auth();
    connect(&auth, &auth::DesktopAuthStore::stateChanged, this, &MenuBarEnvironment::signInChanged);
    connect(&auth, &auth::DesktopAuthStore::isBusyChanged, this, &MenuBarEnvironment::signInChanged);
    connect(&auth, &auth::DesktopAuthStore::lastErrorChanged, this, &MenuBarEnvironment::signInChanged);

    connect(&environment_, &AppEnvironment::isSavingBeforeQuitChanged, this, &MenuBarEnvironment::appStateChanged);
    connect(&environment_.recording(), &RecordingControl::pendingTemplateKeyChanged, this,
            &MenuBarEnvironment::appStateChanged);
    connect(&environment_.copilot(), &CopilotCoordinator::availabilityChanged, this,
            &MenuBarEnvironment::appStateChanged);
    if (scenes_)
        connect(scenes_, &SceneHost::availableScenesChanged, this, &MenuBarEnvironment::appStateChanged);

    connect(&environment_.watcher(), &capture::MeetingWatcher::pendingChanged, this,
            &MenuBarEnvironment::suggestionChanged);

    MeetingSession& session = environment_.session();
    connect(&session, &MeetingSession::stateChanged, this, &MenuBarEnvironment::recordingChanged);
    connect(&session, &MeetingSession::warningChanged, this, &MenuBarEnvironment::recordingChanged);
    connect(&session, &MeetingSession::errorMessageChanged, this, &MenuBarEnvironment::recordingChanged);
    connect(&session, &MeetingSession::liveStatusChanged, this, &MenuBarEnvironment::recordingChanged);
    // New speech can name the speakers too.
    connect(&session, &MeetingSession::transcriptChanged, this, [this] {
        emit transcriptChanged();
        emit recordingChanged();
    });
    connect(&session.meter(), &capture::AudioLevelMeter::microphoneChanged, this, &MenuBarEnvironment::levelsChanged);
    connect(&session.meter(), &capture::AudioLevelMeter::systemChanged, this, &MenuBarEnvironment::levelsChanged);
    connect(&session.unsaved(), &library::UnsavedMeetings::entriesChanged, this, &MenuBarEnvironment::unsavedChanged);
    // Last: the model asks the shell, now whole, from its constructor on.
    viewModel_ = std::make_unique<MenuBarViewModel>(*this, environment_.library(), environment_.clock());
}

MenuBarShell::~MenuBarShell() = default;

// ---- sign-in

MenuBarEnvironment::SignIn MenuBarShell::signInState() const
{
    return signInStateOf<SignIn>(environment_.auth().state());
}

std::optional<auth::AuthUser> MenuBarShell::signedInUser() const { return signedInUserOf(environment_.auth().state()); }

bool MenuBarShell::isSignInBusy() const { return environment_.auth().isBusy(); }

std::optional<QString> MenuBarShell::signInError() const { return environment_.auth().lastError(); }

std::optional<QString> MenuBarShell::currentOwnerSubject() const { return environment_.currentOwnerSubject(); }

std::optional<QString> MenuBarShell::signInUnavailableReason() const
{
    return environment_.signIn().signInUnavailableReason();
}

// ---- the app

std::optional<QString> MenuBarShell::configurationError() const { return environment_.signIn().configurationError(); }

bool MenuBarShell::isSavingBeforeQuit() const { return environment_.isSavingBeforeQuit(); }

std::optional<QString> MenuBarShell::pendingTemplateKey() const
{
    return environment_.recording().pendingTemplateKey();
}

void MenuBarShell::setPendingTemplateKey(const std::optional<QString>& key)
{
    environment_.recording().setPendingTemplateKey(key);
}

bool MenuBarShell::isCopilotReady() const { return environment_.copilot().isEffectivelyEnabled(); }

NoteTemplateList* MenuBarShell::templates() const { return &environment_.templates(); }

UpdateChecker& MenuBarShell::updates() const { return environment_.updates(); }

bool MenuBarShell::canOpenSettings() const
{
    return scenes_ && scenes_->availableScenes().contains(SceneHost::settings);
}

QString MenuBarShell::recordShortcutLabel() const { return AppEnvironment::recordShortcutLabel(); }

// ---- meetings found

std::optional<capture::DetectedMeeting> MenuBarShell::suggestion() const { return environment_.watcher().pending(); }

std::optional<capture::DetectedMeeting> MenuBarShell::currentMeeting(Date at) const
{
    return environment_.detector().currentMeeting(at);
}

void MenuBarShell::markSuggestionHandled(const capture::DetectedMeeting& meeting)
{
    environment_.watcher().markSuggestionHandled(meeting);
}

// ---- the meeting session

RecordingPhase MenuBarShell::recordingPhase() const { return environment_.session().state(); }

QString MenuBarShell::recordingTitle() const { return environment_.session().title(); }

std::optional<Date> MenuBarShell::recordingStartedAt() const { return environment_.session().startedAt(); }

std::optional<QString> MenuBarShell::sessionWarning() const { return environment_.session().warning(); }

std::optional<QString> MenuBarShell::sessionError() const { return environment_.session().errorMessage(); }

std::optional<QString> MenuBarShell::sessionTemplateKey() const { return environment_.session().templateKey(); }

const meeting::SpeakerRoster& MenuBarShell::roster() const { return environment_.session().roster(); }

const QList<meeting::CapturedSegment>& MenuBarShell::segments() const { return environment_.session().segments(); }

bool MenuBarShell::systemAudioMissing() const { return environment_.session().systemAudioMissing(); }

QList<float> MenuBarShell::microphoneLevels() const { return environment_.session().meter().microphone(); }

QList<float> MenuBarShell::systemLevels() const { return environment_.session().meter().system(); }

const library::UnsavedMeetings& MenuBarShell::unsaved() const { return environment_.session().unsaved(); }

QCoro::Task<std::optional<capture::DiskPreflight>> MenuBarShell::diskPreflight()
{
    return environment_.session().recorder().diskPreflight();
}

// ---- what it does

void MenuBarShell::signIn() { tray_.signIn(); }

void MenuBarShell::signOut() { tray_.signOut(); }

void MenuBarShell::chooseTemplate(const std::optional<QString>& key)
{
    environment_.session().setTemplateKey(key, true);
}

void MenuBarShell::retryUnsavedMeetings() { environment_.session().retryUnsavedMeetings(environment_.library()); }

void MenuBarShell::showLibrary()
{
    if (scenes_)
        scenes_->open(SceneHost::library);
}

void MenuBarShell::openLibrary(const std::optional<QString>& meetingID)
{
    navigation_.setSelectedMeetingID(meetingID);
    showLibrary();
}

void MenuBarShell::openAccount()
{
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

QCoro::Task<> MenuBarShell::startRecording(QString title, std::optional<capture::DetectedMeeting> meeting)
{
    return environment_.recording().startRecording({std::move(title), std::nullopt, std::move(meeting)});
}

QCoro::Task<> MenuBarShell::stopRecording() { return environment_.recording().stopRecording(); }

} // namespace talvo::desk
