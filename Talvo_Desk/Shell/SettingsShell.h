#pragma once

// The settings window as part of the app: the settings environment over the
// services it reads (the sign-in, the hot keys, the other windows, the
// library's recordings, this machine's speech and language models, the
// login item) and the settings scene showing the settings view with its view
// model. Made once, after the notes panel (whose live transcript preferences
// it edits), for the life of the process. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/Settings/SettingsEnvironment.h"

#include <QString>

#include <functional>
#include <memory>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::platform {
class LoginItemService;
}

namespace talvo::desk {

class AppSettings;
class BackendSelectionStore;
class CopilotCoordinator;
class LiveTranscriptPreferences;
class LocalTranscriber;
class MeetingOwnership;
class NoteTemplateList;
class RecordingControl;
class SceneHost;
class SettingsWindowModel;
class SignInShell;
class SpeechModelOfferModel;
class SpeechModelSetup;

class SettingsShell final : public SettingsEnvironment {
    Q_OBJECT
public:
    // What the settings read and change; each must outlive the shell.
    struct Services {
        SignInShell& signIn;
        // Where the template chosen in the settings goes, for the next recording.
        RecordingControl& recording;
        NoteTemplateList& templates;
        const BackendSelectionStore& backend;
        LocalTranscriber& localTranscriber;
        SpeechModelSetup& speechModels;
        AppSettings& settings;
        CopilotCoordinator& copilot;
        // The recordings whose audio the settings count and prune, for the signed-in account.
        library::MeetingStore& library;
        const MeetingOwnership& ownership;
        platform::PermissionCatalog& permissions;
        platform::CalendarStore& calendar;
        // The app's start at login; none when not offered.
        platform::LoginItem* loginItem;
        QString recordingsDirectory;
        const Clock& clock;
    };

    // `scenes` may be null: the settings are not offered. `openOnboarding`
    // opens the onboarding window. `loginItems` is where the login item
    // lives; when null, the services' login item, else this app's
    // autostart entry. All given must outlive the shell.
    SettingsShell(Services services, SceneHost* scenes, LiveTranscriptPreferences& preferences,
                  std::function<void()> openOnboarding, platform::LoginItemService* loginItems = nullptr,
                  QObject* parent = nullptr);
    ~SettingsShell() override;

    SettingsWindowModel& viewModel() const { return *viewModel_; }

    std::optional<auth::AuthUser> signedInUser() const override;
    void signIn() override;
    void signOut() override;
    std::optional<QString> signInUnavailableReason() const override;
    void openOnboarding() override;
    void revealRecordingsFolder() override;
    void setPendingTemplateKey(const std::optional<QString>& key) override;
    NoteTemplateList* templates() const override;
    QString backendHost() const override;
    bool onDeviceTranscriptionAvailable() const override;
    SpeechModelOfferModel* speechModel() const override { return speechModel_.get(); }
    QCoro::Task<std::optional<QString>> onDeviceSummaryUnavailableReason() override;
    library::RecordingArchive::Footprint recordingsUsage() override;
    library::PrunePlan prunePlan(library::AudioRetention retention) override;
    qint64 prune(const library::PrunePlan& plan, library::AudioRetention retention) override;
    platform::LoginItem& loginItem() override { return *loginItem_; }
    platform::PermissionCatalog& permissions() override;
    platform::CalendarStore& calendar() override;
    QStringList chooseCalendarLocations(CalendarChoice choice) override;

private:
    Services services_;
    SceneHost* scenes_;
    std::function<void()> openOnboarding_;
    std::unique_ptr<platform::LoginItemService> ownLoginItems_;
    std::unique_ptr<platform::LoginItem> ownLoginItem_;
    platform::LoginItem* loginItem_ = nullptr;
    std::unique_ptr<SpeechModelOfferModel> speechModel_;
    std::unique_ptr<SettingsWindowModel> viewModel_;
};

} // namespace talvo::desk
