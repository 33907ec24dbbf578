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

class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // Shows the alert until it is answered: the index of the chosen button
    // (0 for the first), or -1 when it was closed otherwise.
    virtual int run(const Alert& alert) = 0;
};

// Message boxes over the app's windows (or none, for a tray-only app).
class MessageBoxAlerts final : public AlertPresenter {
public:
    int run(const Alert& alert) override;
};

} // namespace talvo::desk
