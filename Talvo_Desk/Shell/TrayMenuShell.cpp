/*
 * Answers the tray menu model's questions from the live services and passes its actions on to
 * them. It keeps no copy of their state: each getter asks the service again, and the services'
 * signals are passed on as three environment signals, for the sign-in, the recording and the
 * windows. The model is created last and works through this object.
 */
#include "Talvo_Desk/Shell/TrayMenuShell.h"

#include "Platform/SignIn/BrowserSignIn.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AccountCommands.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/QuitRequests.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"

#include <QPointer>

namespace talvo::desk {

// The base class is built before services_, so it takes the sign-in from the parameter and not
// from the member.
TrayMenuShell::TrayMenuShell(Services services, SceneHost* scenes, QObject* parent)
    : SignInAnswers(services.signIn, parent), services_(services), scenes_(scenes)
{
    connect(&services_.signIn.browser(), &platform::BrowserSignIn::pendingChanged, this,
            &TrayMenuEnvironment::signInChanged);
    // The session's state, its capture health and the live transcription all lead to the same
    // signal, so a listener has to read all of them again.
    connect(&services_.session, &MeetingSession::stateChanged, this, &TrayMenuEnvironment::recordingChanged);
    connect(&services_.session, &MeetingSession::captureHealthChanged, this, &TrayMenuEnvironment::recordingChanged);
    connect(&services_.localTranscriber, &LocalTranscriber::liveTranscriptionAvailableChanged, this,
            &TrayMenuEnvironment::recordingChanged);
    if (scenes_)
        connect(scenes_, &SceneHost::availableScenesChanged, this, &TrayMenuEnvironment::windowsChanged);
    // Last: the model asks the shell, now whole, from its constructor on.
    model_ = std::make_unique<TrayMenuModel>(*this, services_.speechModels);
}

TrayMenuShell::~TrayMenuShell() = default;

// ---- sign-in

bool TrayMenuShell::isSignInPending() const { return services_.signIn.browser().isPending(); }

QString TrayMenuShell::signInMenuText() const { return services_.signIn.signInMenuText(); }

void TrayMenuShell::signIn() { startSignIn(services_.signIn.store()); }

void TrayMenuShell::signOut() { startSignOut(services_.signIn.store()); }

void TrayMenuShell::cancelSignIn() { services_.signIn.browser().cancel(); }

// ---- the meeting session

RecordingPhase TrayMenuShell::recordingPhase() const { return services_.session.state(); }

QString TrayMenuShell::recordingTitle() const { return services_.session.title(); }

capture::CaptureHealthStatus TrayMenuShell::captureHealth() const { return services_.session.captureHealth(); }

bool TrayMenuShell::liveTranscriptionAvailable() const
{
    return services_.localTranscriber.liveTranscriptionAvailable();
}

// ---- the app's windows

QStringList TrayMenuShell::windows() const { return scenes_ ? scenes_->availableScenes() : QStringList(); }

void TrayMenuShell::openWindow(const QString& id)
{
    // The scene host may be null, in which case windows() is empty too.
    if (scenes_)
        scenes_->open(id);
}

// ---- what it does

void TrayMenuShell::toggleRecording()
{
    // The coroutine owns its QPointer as a parameter, because captures would not outlive the
    // lambda. If the control is destroyed before the body runs, it ends without doing anything.
    [](QPointer<RecordingControl> recording) -> QCoro::Task<> {
        if (!recording)
            co_return;
        auto toggling = recording->toggleRecording();
        co_await toggling;
    }(QPointer<RecordingControl>(&services_.recording));
}

// Asks for the quit; the decision lies with QuitRequests.
void TrayMenuShell::quit() { services_.quit.requestQuit(); }

} // namespace talvo::desk

#include "moc_TrayMenuShell.cpp"
