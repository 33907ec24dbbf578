#pragma once

// The root environment of the app: one main-thread object, built once by the
// entry after the meeting store opened, that builds, owns and wires every
// service and store for the life of the process and hands itself to the
// views through their constructors. The choice of backend goes through it.
// The trash (TrashKeeper), the account the meetings belong to
// (MeetingOwnership), the backend probe's schedule (BackendProber), the
// automatic delivery's countdown (AutoDeliveryCountdown), the start and stop
// of a recording (RecordingControl), the transcription on this machine
// (LocalTranscriber), the start-up sequence (StartupSequence), what follows
// a change of account (AccountSwitch), what launch recovery found and the
// user's decisions about it (LaunchRecovery), the store's alerts
// (StoreNotices), the global shortcuts (GlobalShortcuts) and the quit as the
// windows see it (QuitRequests) are objects of their own that it builds and
// hands out.
//
// Callbacks handed to services hold the environment weakly (QPointer); work
// that outlives a call runs in a task that does nothing once the environment
// is gone.
//
// The app's settings are the typed AppSettings given to it (or its own over
// the settings store), handed on to what reads them.

#include "BackendRouting/BackendKind.h"
#include "BackendRouting/BackendPair.h"
#include "CallCoach/CopilotFrequency.h"
#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Async/WorkCompletion.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Shell/EnvironmentTask.h"
#include "Talvo_Desk/Shell/MeetingBackends.h"
#include "Talvo_Desk/Shell/QuitRequests.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace talvo {
class SettingsStore;
}

namespace talvo::auth {
class DesktopAuthStore;
struct AuthUser;
} // namespace talvo::auth

namespace talvo::net {
class APIClient;
}

namespace talvo::platform {
class CalendarStore;
class LoginItem;
class PermissionCatalog;
class PermissionSource;
class GlobalHotKey;
class Keychain;
class RunningApplications;
class SpeechModelRegistry;
class SpeechRecognizing;
class UserNotificationCenter;
struct SpeechModelFiles;
} // namespace talvo::platform

namespace talvo::coach {
class CopilotService;
}

namespace talvo::capture {
class MeetingDetector;
class MeetingWatcher;
} // namespace talvo::capture

namespace talvo::library {
class MeetingStore;
class RecoverySources;
class StoreFileSystem;
} // namespace talvo::library

namespace talvo::desk {

class AccountSwitch;
class AlertPresenter;
class AppLibraryEnvironment;
class AppSettings;
class AutoDeliveryCountdown;
class BackendProber;
class BackendRefusalRelay;
class BackendSelectionStore;
class CopilotCoordinator;
class CrmDelivery;
class GlobalShortcuts;
class LaunchRecovery;
class LibraryNavigation;
class LocalTranscriber;
class MeetingOwnership;
class DealSheetStore;
class MeetingSession;
class MeetingSessionCopilotView;
class NoteTemplateStore;
class RecordingControl;
class SignInShell;
class SpeechModelSetup;
class StartupSequence;
class StoreNotices;
class TrashKeeper;
class UpdateChecker;
struct BackendClients;
struct DealSheetServices;

class AppEnvironment final : public QObject {
    Q_OBJECT

public:
    // What the environment is built from. The app's come from live(); tests
    // put scripted recorders, alerts and fake servers behind the same fields.
    struct Dependencies {
        // Out of line: the services are only declared here.
        Dependencies();
        ~Dependencies();
        Dependencies(Dependencies&&) noexcept;
        Dependencies& operator=(Dependencies&&) noexcept;

        std::unique_ptr<library::MeetingStore> store;
        std::unique_ptr<SignInShell> signIn;
        std::unique_ptr<MeetingSession> session;
        std::unique_ptr<platform::CalendarStore> calendar;
        std::unique_ptr<platform::RunningApplications> applications;
        // Must outlive the environment.
        QNetworkAccessManager* network = nullptr;
        platform::UserNotificationCenter* notifications = nullptr;
        AlertPresenter* alerts = nullptr;
        // None: no global hot keys on this desktop.
        platform::GlobalHotKey* hotKeys = nullptr;

        routing::BackendPair backendPair;
        QString recordingsDirectory;
        // The app's data folder (the note template cache); the recordings folder's parent when empty.
        QString dataDirectory;
        const Clock* clock = &Clock::system();
        // The user's settings, where the backend record lives too: the store
        // of `appSettings` when those are given, else `settings` (one of the
        // two must be). Must outlive the environment.
        SettingsStore* settings = nullptr;
        // The app's settings; none: the environment's own over `settings`.
        AppSettings* appSettings = nullptr;
        // The recogniser on this machine: whether live transcription can run,
        // and the transcription of stored meetings; none: neither.
        std::shared_ptr<platform::SpeechRecognizing> speech;
        // Where the recogniser finds its models, which the speech model setup
        // adds to; none: a registry of its own without folders.
        std::shared_ptr<platform::SpeechModelRegistry> speechModels;
        // The vendor's catalogue of speech models; empty: none is read.
        QUrl speechModelCatalogue;
        // The release manifests the update check reads (the build's own in the
        // app); empty: no check asks the network.
        QList<QUrl> updateManifests;
        // Loads a model once, as the recogniser would; none: the files alone are checked.
        std::function<void(const platform::SpeechModelFiles&)> speechModelCheck;
        // Where the setup keeps a download until it is complete; the data folder's when empty.
        QString speechModelDownloads;
        std::unique_ptr<library::RecoverySources> recoverySources;
        // The standard file system when absent.
        library::StoreFileSystem* files = nullptr;
        // Starts the relaunch of the app once this process has ended.
        std::function<void()> startRelaunch;
        // The app's start at login; none: not offered. Must outlive the environment.
        platform::LoginItem* loginItem = nullptr;
        // What the machine answers about the permissions; the desktop's when absent.
        std::function<std::unique_ptr<platform::PermissionSource>(AppEnvironment&)> makePermissions;
    };

    // What the app's dependencies are made of and must outlive the environment.
    struct LiveServices {
        QNetworkAccessManager* network = nullptr;
        platform::UserNotificationCenter* notifications = nullptr;
        AlertPresenter* alerts = nullptr;
        platform::GlobalHotKey* hotKeys = nullptr;
        // None: no keychain on this desktop; the sign-in lasts as long as the app.
        platform::Keychain* keychain = nullptr;
        platform::LoginItem* loginItem = nullptr;
        AppSettings* settings = nullptr;
    };
    // The app's: the store given, the sign-in of the build configuration, the
    // meeting session on the user's sound server, the desktop's calendars and
    // running apps, PocketSphinx with the configured models.
    static Dependencies live(std::unique_ptr<library::MeetingStore> store, const LiveServices& services);

    // Builds and wires every service and starts the start-up sequence on the
    // next turn of the event loop. Never fails.
    explicit AppEnvironment(Dependencies dependencies, QObject* parent = nullptr);
    ~AppEnvironment() override;

    // The label of the global shortcut that starts and stops a recording.
    static QString recordShortcutLabel();
    // The label of the global shortcut that shows or hides the notes panel.
    static QString notesShortcutLabel();

    // ---- what it owns
    AppSettings& settings() const { return *appSettings_; }
    SignInShell& signIn() const { return *signIn_; }
    auth::DesktopAuthStore& auth() const;
    net::APIClient& api() const { return *api_; }
    BackendSelectionStore& backend() const { return *backend_; }
    // The probe of the new backend and its schedule.
    BackendProber& backendProber() const { return *prober_; }
    const BackendClients& backendClients() const { return *backendClients_; }
    MeetingSession& session() const { return *session_; }
    capture::MeetingDetector& detector() const { return *detector_; }
    capture::MeetingWatcher& watcher() const { return *watcher_; }
    CrmDelivery& delivery() const { return *delivery_; }
    // The countdown to the automatic delivery after a meeting.
    AutoDeliveryCountdown& autoDelivery() const { return *autoDelivery_; }
    // The transcription of stored meetings on this machine, and whether it can run here.
    LocalTranscriber& localTranscriber() const { return *localTranscriber_; }
    // How the live locale's speech model is installed or chosen.
    SpeechModelSetup& speechModels() const { return *speechModels_; }
    // The start and stop of a recording, and the notes panel they bring forward.
    RecordingControl& recording() const { return *recording_; }
    // The note templates meetings can be given; built after the delivery.
    NoteTemplateStore& templates() const { return *templates_; }
    library::MeetingStore& library() const { return *library_; }
    // The signed-in account as the meetings see it: the other accounts' groups, the owner's e-mail.
    MeetingOwnership& ownership() const { return *ownership_; }
    // What may not be deleted now and why, and the purge of the expired trash.
    TrashKeeper& trash() const { return *trash_; }
    // The start, in its order, and whether it ran to its end.
    StartupSequence& startup() const { return *startup_; }
    // What launch recovery found (recovered, held) and the meetings claimed at sign-in.
    LaunchRecovery& launchRecovery() const { return *launchRecovery_; }
    // The alerts about the meeting store and the failed saves.
    StoreNotices& storeNotices() const { return *storeNotices_; }
    // The global shortcuts, applied as the setting says.
    GlobalShortcuts& shortcuts() const { return *shortcuts_; }
    CopilotCoordinator& copilot() const { return *copilot_; }
    // The one navigation of the library window, which the other windows steer too.
    LibraryNavigation& navigation() const { return *navigation_; }
    // What the library window is handed: the trash, the take-over and the
    // rest of what it asks of the app; the library window says where its
    // opening of the settings goes.
    AppLibraryEnvironment& libraryEnvironment() const { return *libraryEnvironment_; }
    // Whether a newer release is published; built first of all services.
    UpdateChecker& updates() const { return *updates_; }
    // The deal sheet of the call being recorded, and the one of the library's meetings.
    DealSheetStore& dealSheet() const { return *dealSheet_; }
    DealSheetStore& libraryDealSheet() const { return *libraryDealSheet_; }
    // What the sheets and the pickers of deals are made over.
    DealSheetServices dealSheetServices() const;
    platform::UserNotificationCenter& notifications() const { return notifications_; }
    platform::CalendarStore& calendar() const { return *calendar_; }
    // The app's start at login, for the settings; none when not offered.
    platform::LoginItem* loginItem() const { return loginItem_; }
    // Whether a quit is under way, whether a meeting is saved before it, and the user's quit, once the
    // delegate has the environment.
    QuitRequests& quitRequests() { return quitRequests_; }
    // What the app may use here, for the onboarding and the settings.
    platform::PermissionCatalog& permissions() const { return *permissions_; }
    const QString& recordingsDirectory() const { return recordingsDirectory_; }
    const Clock& clock() const { return clock_; }

    // The signed-in subject, when signed in with a non-empty one.
    std::optional<QString> currentOwnerSubject() const;
    // The signed-in account's e-mail, when signed in.
    std::optional<QString> currentEmail() const;
    // That e-mail only when the identity provider verified it: the only one
    // that may say two accounts are the same person, or stamp an owner.
    std::optional<QString> verifiedEmail() const;

    // ---- backend
    void backendDidChange();
    // Which backend each stored meeting belongs to, and its client.
    MeetingBackends meetingBackends() const;
    // The client of the meeting's backend; none when its origin is neither side.
    net::APIClient* apiClient(const library::StoredMeeting& meeting) const;
    bool isOnSelectedBackend(const library::StoredMeeting& meeting) const;

private:
    // The constructor's steps, in their order.
    void makeAccountAndBackends(const Dependencies& dependencies);
    void makeMeetingDetection(Dependencies& dependencies);
    void makeDelivery(const Dependencies& dependencies);
    void makeLocalTranscription(Dependencies& dependencies);
    void makeLibraryCare(Dependencies& dependencies);
    void makeShortcutsAndStart(const Dependencies& dependencies);
    void makeCoach();
    void makeRecording();
    void wire();
    void wireDealSheets();
    void makePermissions(const Dependencies& dependencies);
    // The app's data folder: the one given, else the recordings folder's parent.
    QString dataDirectory(const Dependencies& dependencies) const;
    // Empties the live sheet; with `both`, the library's too.
    void invalidateDealSheets(bool both);
    library::MeetingStore& store() const { return *library_; }
    library::StoreFileSystem& files() const;

    const Clock& clock_;
    QString recordingsDirectory_;
    AlertPresenter& alerts_;
    platform::UserNotificationCenter& notifications_;
    platform::LoginItem* loginItem_;
    SettingsStore* settings_;
    std::unique_ptr<AppSettings> ownSettings_;
    AppSettings* appSettings_;
    std::unique_ptr<library::RecoverySources> recoverySources_;
    library::StoreFileSystem* files_;
    QuitRequests quitRequests_;

    // Declaration order is construction order.
    std::unique_ptr<UpdateChecker> updates_;
    std::unique_ptr<LibraryNavigation> navigation_;
    std::unique_ptr<library::MeetingStore> library_;
    std::unique_ptr<platform::CalendarStore> calendar_;
    std::unique_ptr<platform::RunningApplications> applications_;
    std::unique_ptr<SignInShell> signIn_;
    std::unique_ptr<MeetingOwnership> ownership_;
    std::unique_ptr<BackendSelectionStore> backend_;
    std::unique_ptr<net::APIClient> api_;
    std::unique_ptr<net::APIClient> newClient_;
    std::unique_ptr<net::APIClient> legacyClient_;
    std::unique_ptr<BackendClients> backendClients_;
    std::unique_ptr<capture::MeetingDetector> detector_;
    std::unique_ptr<MeetingSession> session_;
    std::unique_ptr<capture::MeetingWatcher> watcher_;
    std::unique_ptr<BackendProber> prober_;
    std::shared_ptr<BackendRefusalRelay> relay_;
    std::unique_ptr<CrmDelivery> delivery_;
    std::unique_ptr<TrashKeeper> trash_;
    std::unique_ptr<AutoDeliveryCountdown> autoDelivery_;
    std::unique_ptr<SpeechModelSetup> speechModels_;
    std::unique_ptr<LocalTranscriber> localTranscriber_;
    std::unique_ptr<LaunchRecovery> launchRecovery_;
    std::unique_ptr<StoreNotices> storeNotices_;
    std::unique_ptr<NoteTemplateStore> templates_;
    std::unique_ptr<GlobalShortcuts> shortcuts_;
    std::unique_ptr<StartupSequence> startup_;
    std::unique_ptr<coach::CopilotService> copilotService_;
    std::unique_ptr<MeetingSessionCopilotView> copilotSession_;
    std::unique_ptr<CopilotCoordinator> copilot_;
    std::unique_ptr<RecordingControl> recording_;
    std::unique_ptr<AccountSwitch> accountSwitch_;
    std::unique_ptr<AppLibraryEnvironment> libraryEnvironment_;
    std::unique_ptr<DealSheetStore> dealSheet_;
    std::unique_ptr<DealSheetStore> libraryDealSheet_;
    std::unique_ptr<platform::PermissionSource> permissionSource_;
    std::unique_ptr<platform::PermissionCatalog> permissions_;
};

} // namespace talvo::desk
