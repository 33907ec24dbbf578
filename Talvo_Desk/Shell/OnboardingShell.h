#pragma once

// The onboarding as the app offers it: its environment over the sign-in,
// the speech models, the note templates, the permissions, the settings, the
// recording control and the windows, its view model, the scene "onboarding" showing
// the onboarding view, and the presenter asked when the library window or the
// tray window appears. Its window follows the app's state: the permission
// cards are read again whenever the app becomes active. While its window is
// in front it shows the app's alerts itself, over its page in its own look
// (the calendar's consent, asked from its permission card). Everything given
// must outlive it. Main thread only.

#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Onboarding/OnboardingEnvironment.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"

#include <functional>
#include <memory>

class QQuickWindow;

namespace talvo::desk {

class AppSettings;
class OnboardingViewModel;
class RecordingControl;
class SceneHost;
class SignInShell;
class SpeechModelSetup;

class OnboardingShell final : public OnboardingEnvironment, public AlertWindowHost {
    Q_OBJECT
public:
    struct Services {
        SignInShell& signIn;
        SpeechModelSetup& speechModels;
        NoteTemplateList& templates;
        platform::PermissionCatalog& permissions;
        AppSettings& settings;
        // Where the template chosen on the last page goes, for the next recording.
        RecordingControl& recording;
    };

    // `scenes` may be null: no window opens. `hasTray` says whether the app
    // lives in a system tray here.
    OnboardingShell(Services services, SceneHost* scenes, std::function<bool()> hasTray, QObject* parent = nullptr);
    ~OnboardingShell() override;

    OnboardingViewModel& viewModel() const { return *viewModel_; }

    // Opens the window, or brings it forward; a window that was closed starts afresh.
    bool open();
    // The presenter's turn: opens the window once per process unless done.
    void presentIfNeeded();
    // Asks the presenter whenever the window becomes visible.
    void presentWhenShown(QQuickWindow* window);

    auth::DesktopAuthStore& auth() const override;
    std::optional<QString> configurationError() const override;
    NoteTemplateList& templates() const override;
    platform::PermissionCatalog& permissions() const override;
    bool systemAudioThroughScreenCapture() const override;
    bool hasTray() const override;
    SpeechModelOfferModel* speechModel() const override { return speechModel_.get(); }
    std::optional<QString> defaultNoteTemplate() const override;
    void setDefaultNoteTemplate(const std::optional<QString>& key) override;
    void setPendingTemplateKey(const std::optional<QString>& key) override;
    bool hasCompletedOnboarding() const override;
    void markOnboardingCompleted() override;
    void openLibrary() override;
    void closeOnboarding() override;

    // The onboarding's window is on screen and active, asking nothing yet.
    bool takesAlertsNow() const override;
    int run(const Alert& alert) override;

private:
    Services services_;
    SceneHost* scenes_;
    std::function<bool()> hasTray_;
    std::unique_ptr<SpeechModelOfferModel> speechModel_;
    std::unique_ptr<OnboardingViewModel> viewModel_;
};

} // namespace talvo::desk
