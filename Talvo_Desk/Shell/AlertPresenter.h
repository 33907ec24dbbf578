#pragma once

// The shell's modal dialogs: a message, an informative text and buttons, the
// first of which is the default. The app shows them as message boxes; tests
// answer them from a script. Showing one runs a nested event loop, so timers,
// socket notifiers and the termination signal keep being served meanwhile.
// Main thread only.

#include <QString>
#include <QStringList>

namespace talvo::desk {

struct Alert {
    enum class Style { informational, warning, critical };

    Style style = Style::informational;
    QString message;
    QString informativeText;
    // None: the platform's single default button.
    QStringList buttons;
    // Bring the app to the front before showing it.
    bool activatesApp = true;

    friend bool operator==(const Alert&, const Alert&) = default;
};

// A window that shows the alerts in its own look while it is the one in
// front: the onboarding, always dark, over which the desktop's message box
// comes up light and small.
class AlertWindowHost {
public:
    virtual ~AlertWindowHost() = default;
    // Whether an alert shown now belongs to this window.
    virtual bool takesAlertsNow() const = 0;
    // As AlertPresenter::run, inside the window.
    virtual int run(const Alert& alert) = 0;
};

class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // Shows the alert until it is answered: the index of the chosen button
    // (0 for the first), or -1 when it was closed otherwise.
    virtual int run(const Alert& alert) = 0;

    // The window that shows the alerts while it is in front; null: none. It
    // must stay until it is taken away again.
    void setWindowHost(AlertWindowHost* host) { windowHost_ = host; }
    AlertWindowHost* windowHost() const { return windowHost_; }

private:
    AlertWindowHost* windowHost_ = nullptr;
};

// Message boxes over the app's windows (or none, for a tray-only app), or the
// window host's own alert while it takes them.
class MessageBoxAlerts final : public AlertPresenter {
public:
    int run(const Alert& alert) override;
};

} // namespace talvo::desk
