#pragma once

// The app's windows, made once after the root environment in the order they
// need each other: the QML engine with the app's views, the scene host, the
// tray icon (shown before anything else is made: it is all a user sees of the
// start), the recovery views, the library, the tray window, the onboarding,
// the notes panel, the recording cards and the settings; and what joins them
// to each other, to the delegate and to later starts of the app. At its end
// the windows go before the models they show. Main thread only.

#include <QElapsedTimer>

#include <functional>
#include <memory>

class QQmlEngine;

namespace talvo::designkit {
class Appearance;
}

namespace talvo::platform {
class GlobalHotKey;
class SingleInstance;
} // namespace talvo::platform

namespace talvo::desk {

class AlertPresenter;
class AppDelegate;
class AppEnvironment;
class ConnectivityMonitor;
class LibraryScene;
class MenuBarPopup;
class MenuBarShell;
class NotePanelShell;
class OnboardingShell;
class RecordingCardShell;
class RecoveryViewsShell;
class SceneHost;
class SettingsShell;
class TrayShell;

class DeskWindows {
public:
    // Everything given must outlive the windows.
    struct Dependencies {
        AppEnvironment* environment = nullptr;
        AppDelegate* delegate = nullptr;
        // The desktop's colour scheme, contrast and motion, for every view.
        designkit::Appearance* appearance = nullptr;
        // Where later starts of the app send their message; none: they are not heard.
        platform::SingleInstance* instance = nullptr;
        // None: no global shortcuts on this desktop.
        platform::GlobalHotKey* hotKeys = nullptr;
        ConnectivityMonitor* connectivity = nullptr;
        // The app's alerts, which the onboarding shows itself while it is in front; none: it never does.
        AlertPresenter* alerts = nullptr;
        // Runs once the tray host really has the icon.
        std::function<void()> trayShown;
    };

    explicit DeskWindows(Dependencies dependencies);
    ~DeskWindows();
    DeskWindows(const DeskWindows&) = delete;
    DeskWindows& operator=(const DeskWindows&) = delete;

    // Whether a window of the scene host is on screen (the tray window is none).
    bool hasVisibleWindows() const;
    // Once the app's start is at rest: what the first opening of a window needs, loaded ahead.
    void prepareAtRest();

private:
    // Brings the library window forward; one that could not be made leaves the tray window to the user.
    void raiseLibrary();
    // A settings window that could not be made leaves the tray's menu as the way on.
    void openSettings();
    void handleInstanceMessage(const QString& message);

    AppEnvironment& environment_;
    AppDelegate& delegate_;
    // While a later start's message is handled: when it came, for the window it opens.
    QElapsedTimer messageIn_;
    AlertPresenter* alerts_;
    // Made and destroyed in this order.
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<SceneHost> scenes_;
    std::unique_ptr<TrayShell> tray_;
    std::unique_ptr<RecoveryViewsShell> recoveryViews_;
    std::unique_ptr<LibraryScene> library_;
    std::unique_ptr<MenuBarShell> menuBarShell_;
    std::unique_ptr<MenuBarPopup> menuBarPopup_;
    std::unique_ptr<OnboardingShell> onboarding_;
    std::unique_ptr<NotePanelShell> notePanel_;
    std::unique_ptr<RecordingCardShell> recordingCards_;
    std::unique_ptr<SettingsShell> settings_;
};

} // namespace talvo::desk
