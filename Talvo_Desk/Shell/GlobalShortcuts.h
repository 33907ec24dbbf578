#pragma once

// The app's two global shortcuts (start or stop a recording, show or hide
// the notes panel) registered with the desktop while the setting allows
// them, and released when it does not. Applied at start-up, and again by
// itself whenever the setting changes, whoever changed it. Main thread only.

#include <QObject>

#include <functional>

namespace talvo::platform {
class GlobalHotKey;
}

namespace talvo::desk {

class AppSettings;

class GlobalShortcuts final : public QObject {
    Q_OBJECT

public:
    struct Services {
        // None: no global hot keys on this desktop. Must outlive the shortcuts.
        platform::GlobalHotKey* hotKeys = nullptr;
        const AppSettings& settings;
        std::function<void()> toggleRecording;
        std::function<void()> toggleNotesPanel;
    };

    explicit GlobalShortcuts(Services services, QObject* parent = nullptr);

    // Registers or releases the shortcuts as the setting says now.
    void apply();

Q_SIGNALS:
    // The setting was applied, the desktop's other shortcuts of the app
    // released with it: the notes panel registers its own again after it.
    void applied();

private:
    Services services_;
};

} // namespace talvo::desk
