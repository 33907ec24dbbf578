#pragma once

// The tray icon and its menu, laid out from the tray menu model. A click on
// the icon runs the click action (the tray window) with the icon's place on
// the screen, when the host tells it; without an action it opens the same
// menu as the context click, for tray hosts that only report clicks. Sign-in problems and a sign-in that lasts only for
// this session are told as notices of the icon. Main thread only.

#include "Talvo_Desk/Shell/TrayMenuShell.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::desk {

class TrayShell final : public QObject {
    Q_OBJECT
public:
    // Makes the menu's adapter, and with it the model, over the services; `scenes` may be null: no window is listed.
    TrayShell(TrayMenuShell::Services services, SceneHost* scenes, auth::DesktopAuthStore& auth,
              QObject* parent = nullptr);
    ~TrayShell() override;

    // What the menu shows, whose commands the tray window uses too.
    TrayMenuModel& model() const;

    void show();
    // Whether the tray host has the icon: under X11's XEmbed trays (Qt's
    // fallback where no StatusNotifierItem host is on the session bus), once
    // the host has embedded the icon's window and it has been drawn there,
    // which takes turns of the event loop; otherwise as soon as show() has
    // registered it (over D-Bus), or where there is no tray to register with.
    bool isRegistered() const;

    // Opens the menu where the pointer is (a later start of the app with no window to show).
    void popUpMenu();
    // What a click on the icon does: the icon's rectangle (none when the
    // host keeps it to itself) and where the pointer was.
    using ClickAction = std::function<void(const std::optional<QRect>& icon, QPoint pointer)>;
    void setClickAction(ClickAction action);

signals:
    // The tray host has the icon (isRegistered()), once.
    void registered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void watchEmbedding();

    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::desk
