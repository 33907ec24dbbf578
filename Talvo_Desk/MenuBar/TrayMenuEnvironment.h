#pragma once

// What the tray menu needs of the root environment: the sign-in and the
// browser's wait for it, the meeting session as the tray icon tells it,
// whether live transcription can run on this machine, the app's windows that
// can be opened, and the operations it hands on (sign in and out or stop
// waiting for the browser, start or stop a recording, open a window, quit
// through the quit policy). The shell implements it over its services; the
// menu's model reaches no service another way but the speech models' setup it
// is handed. Changes of what it reports are announced by its signals. Main
// thread only.

#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "Talvo_Desk/Common/RecordingPhase.h"
#include "Talvo_Desk/Common/SignInEnvironment.h"

#include <QString>
#include <QStringList>

namespace talvo::desk {

class TrayMenuEnvironment : public SignInEnvironment {
    Q_OBJECT

public:
    using SignInEnvironment::SignInEnvironment;

    // ---- sign-in, beyond the common part (its changes are `signInChanged` too)
    // The browser was sent to the identity provider and its answer is awaited.
    virtual bool isSignInPending() const = 0;
    // "Sign in…", or what this installation lacks to sign in, in a menu's words.
    virtual QString signInMenuText() const = 0;
    // Stops waiting for the browser's answer.
    virtual void cancelSignIn() = 0;

    // ---- the meeting session
    virtual RecordingPhase recordingPhase() const = 0;
    virtual QString recordingTitle() const = 0;
    virtual capture::CaptureHealthStatus captureHealth() const = 0;
    // Live transcription can run on this machine.
    virtual bool liveTranscriptionAvailable() const = 0;

    // ---- the app's windows
    // The ids of the windows that can be opened, in menu order.
    virtual QStringList windows() const = 0;
    virtual void openWindow(const QString& id) = 0;

    // ---- what it does
    // These start their work and return at once; it runs to its end on the
    // main thread and reports through the state above.
    virtual void toggleRecording() = 0;
    // Asks the app to end, through the quit policy, as the user's own quit.
    virtual void quit() = 0;

Q_SIGNALS:
    // The phase, the title, the capture's health or the live transcription's availability changed.
    void recordingChanged();
    void windowsChanged();
};

} // namespace talvo::desk
