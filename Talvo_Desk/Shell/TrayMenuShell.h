#pragma once

// The tray menu's view of the app's services: the sign-in and its browser,
// the meeting session and its recording control, the local transcriber, the
// app's windows and the quit policy, with the menu's commands carried out
// through them; and the menu's view model over it and the speech models'
// setup. Main thread only.

#include "Talvo_Desk/MenuBar/TrayMenuEnvironment.h"
#include "Talvo_Desk/Shell/SignInAnswers.h"

#include <memory>

namespace talvo::desk {

class LocalTranscriber;
class MeetingSession;
class QuitRequests;
class RecordingControl;
class SceneHost;
class SpeechModelSetup;
class TrayMenuModel;

class TrayMenuShell final : public SignInAnswers<TrayMenuEnvironment> {
    Q_OBJECT
public:
    struct Services {
        SignInShell& signIn;
        MeetingSession& session;
        const LocalTranscriber& localTranscriber;
        SpeechModelSetup& speechModels;
        RecordingControl& recording;
        const QuitRequests& quit;
    };

    // `scenes` may be null: no window is listed. All must outlive the shell.
    TrayMenuShell(Services services, SceneHost* scenes, QObject* parent = nullptr);
    ~TrayMenuShell() override;

    TrayMenuModel& model() const { return *model_; }

    bool isSignInPending() const override;
    QString signInMenuText() const override;
    void signIn() override;
    void signOut() override;
    void cancelSignIn() override;

    RecordingPhase recordingPhase() const override;
    QString recordingTitle() const override;
    capture::CaptureHealthStatus captureHealth() const override;
    bool liveTranscriptionAvailable() const override;

    QStringList windows() const override;
    void openWindow(const QString& id) override;

    void toggleRecording() override;
    void quit() override;

private:
    Services services_;
    SceneHost* scenes_;
    std::unique_ptr<TrayMenuModel> model_;
};

} // namespace talvo::desk
