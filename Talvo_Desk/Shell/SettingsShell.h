#pragma once

// The settings window as part of the app: the settings environment over the
// root environment (the sign-in store, the hot keys, the other windows, the
// library's recordings, this machine's speech and language models, the
// login item) and the settings scene showing the settings view with its view
// model. Made once, after the notes panel (whose live transcript preferences
// it edits), for the life of the process. Main thread only.

#include "Talvo_Desk/Settings/SettingsEnvironment.h"

#include <functional>
#include <memory>

namespace talvo::platform {
class LoginItemService;
}

namespace talvo::desk {

class AppEnvironment;
class LiveTranscriptPreferences;
class NoteTemplateList;
class SceneHost;
class SettingsWindowModel;
class SpeechModelOfferModel;

class SettingsShell final : public SettingsEnvironment {
    Q_OBJECT
public:
    // `scenes` may be null: the settings are not offered. `openOnboarding`
    // opens the onboarding window. `loginItems` is where the login item
    // lives; when null, the environment's login item, else this app's
    // autostart entry. All given must outlive the shell.
    SettingsShell(AppEnvironment& environment, SceneHost* scenes, LiveTranscriptPreferences& preferences,
                  std::function<void()> openOnboarding, platform::LoginItemService* loginItems = nullptr,
                  QObject* parent = nullptr);
    ~SettingsShell() override;

    SettingsWindowModel& viewModel() const { return *viewModel_; }

    std::optional<auth::AuthUser> signedInUser() const override;
    void signIn() override;
    void signOut() override;
    std::optional<QString> signInUnavailableReason() const override;
    void applyGlobalHotKeys() override;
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
    AppEnvironment& environment_;
    SceneHost* scenes_;
    std::function<void()> openOnboarding_;
    std::unique_ptr<platform::LoginItemService> ownLoginItems_;
    std::unique_ptr<platform::LoginItem> ownLoginItem_;
    platform::LoginItem* loginItem_ = nullptr;
    std::unique_ptr<SpeechModelOfferModel> speechModel_;
    std::unique_ptr<SettingsWindowModel> viewModel_;
};

} // namespace talvo::desk
