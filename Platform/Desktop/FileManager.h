#pragma once

// Shows files in the desktop's file manager, selected in their folder,
// through org.freedesktop.FileManager1.ShowItems on the session bus. Where
// no file manager offers that service (or it fails to answer within a few
// seconds), the fallback folder opens with whatever the desktop opens
// folders with. Main thread only.

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace talvo::platform {

class FileManager {
public:
    // Opens a folder's address with the desktop's handler.
    using OpenFolder = std::function<bool(const QUrl&)>;

    static constexpr int callTimeoutMs = 3000;

    // `openFolder` defaults to QDesktopServices::openUrl.
    explicit FileManager(QDBusConnection bus = QDBusConnection::sessionBus(), OpenFolder openFolder = {});

    // True when the file manager took the request; false when the fallback
    // folder was handed on instead (or nothing could show it).
    QCoro::Task<bool> showItems(QStringList paths, QString fallbackFolder) const;

private:
    QDBusConnection bus_;
    OpenFolder openFolder_;
};

} // namespace talvo::platform
