#pragma once

// The tray icon and its menu, laid out from the tray menu model. A click on
// the icon opens the same menu as the context click, for tray hosts that
// only report clicks. Sign-in problems and a sign-in that lasts only for
// this session are told as notices of the icon. Main thread only.

#include <QObject>

#include <memory>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::desk {

class TrayMenuModel;

class TrayShell final : public QObject {
    Q_OBJECT
public:
    TrayShell(TrayMenuModel& model, auth::DesktopAuthStore& auth, QObject* parent = nullptr);
    ~TrayShell() override;

    void show();
    // Opens the menu where the pointer is (a later start of the app with no window to show).
    void popUpMenu();

private:
    void refresh();

    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::desk
