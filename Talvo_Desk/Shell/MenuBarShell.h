#pragma once

// The tray window's view of the app's services: the sign-in, the meeting
// session and its recording control, the watcher and detector, the coach,
// the note templates, the update checker and whether a meeting is saved
// before quitting, with the window's commands carried out through them, the
// app's windows and the library's navigation; and the window's view model
// over it, the store and the clock. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"
#include "Talvo_Desk/Shell/SignInAnswers.h"

#include <memory>

namespace talvo::capture {
class MeetingDetector;
class MeetingWatcher;
} // namespace talvo::capture

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class CopilotCoordinator;
class LibraryNavigation;
class MeetingOwnership;
class MeetingSession;
class MenuBarViewModel;
class NoteTemplateStore;
class QuitRequests;
class RecordingControl;
class SceneHost;
class TrayMenuModel;

class MenuBarShell final : public SignInAnswers<MenuBarEnvironment> {
    Q_OBJECT
public:
    struct Services {
        SignInShell& signIn;
        // The signed-in account as the meetings see it.
        const MeetingOwnership& ownership;
        MeetingSession& session;
        // The start and stop of a recording, and the template chosen for the next one.
        RecordingControl& recording;
        const CopilotCoordinator& copilot;
        capture::MeetingWatcher& watcher;
        capture::MeetingDetector& detector;
        NoteTemplateStore& templates;
        UpdateChecker& updates;
        library::MeetingStore& library;
        const Clock& clock;
        // Whether a meeting is being saved before the app quits.
        const QuitRequests& quit;
    };

    // `scenes` may be null: no window opens. The sign-in, the sign-out and
    // quit go through the tray menu's own commands. All must outlive the shell.
    MenuBarShell(Services services, SceneHost* scenes, LibraryNavigation& navigation, TrayMenuModel& tray,
                 QObject* parent = nullptr);
    ~MenuBarShell() override;

    MenuBarViewModel& viewModel() const { return *viewModel_; }

    std::optional<QString> currentOwnerSubject() const override;

    std::optional<QString> configurationError() const override;
    bool isSavingBeforeQuit() const override;
    std::optional<QString> pendingTemplateKey() const override;
    void setPendingTemplateKey(const std::optional<QString>& key) override;
    bool isCopilotReady() const override;
    NoteTemplateList* templates() const override;
    UpdateChecker& updates() const override;
    bool canOpenSettings() const override;
    QString recordShortcutLabel() const override;

    std::optional<capture::DetectedMeeting> suggestion() const override;
    std::optional<capture::DetectedMeeting> currentMeeting(Date at) const override;
    void markSuggestionHandled(const capture::DetectedMeeting& meeting) override;

    RecordingPhase recordingPhase() const override;
    QString recordingTitle() const override;
    std::optional<Date> recordingStartedAt() const override;
    std::optional<QString> sessionWarning() const override;
    std::optional<QString> sessionError() const override;
    std::optional<QString> sessionTemplateKey() const override;
    const meeting::SpeakerRoster& roster() const override;
    const QList<meeting::CapturedSegment>& segments() const override;
    const library::UnsavedMeetings& unsaved() const override;
    QCoro::Task<std::optional<capture::DiskPreflight>> diskPreflight() override;

    void signIn() override;
    void signOut() override;
    void chooseTemplate(const std::optional<QString>& key) override;
    void retryUnsavedMeetings() override;
    void showLibrary() override;
    void openLibrary(const std::optional<QString>& meetingID) override;
    void openAccount() override;
    void openSettings() override;
    void openAddress(const QUrl& address) override;
    void quit() override;
    QCoro::Task<> startRecording(QString title, std::optional<capture::DetectedMeeting> meeting) override;
    QCoro::Task<> stopRecording() override;

private:
    Services services_;
    SceneHost* scenes_;
    LibraryNavigation& navigation_;
    TrayMenuModel& tray_;
    std::unique_ptr<MenuBarViewModel> viewModel_;
};

} // namespace talvo::desk
