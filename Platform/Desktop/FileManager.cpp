/*
 * Makes one D-Bus attempt and falls through to the folder opener when there are no paths, no bus
 * connection or no proper reply. The constructor settles the opener, so showItems calls it
 * unchecked. Once suspended, showItems uses only its parameters and local copies.
 */
#include "Platform/Desktop/FileManager.h"

#include "Support/Log.h"

#include <QCoro/QCoroDBus>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDesktopServices>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcFileManager, "FileManager")

FileManager::FileManager(QDBusConnection bus, OpenFolder openFolder)
    : bus_(std::move(bus)), openFolder_(std::move(openFolder))
{
    if (!openFolder_)
        openFolder_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QCoro::Task<bool> FileManager::showItems(QStringList paths, QString fallbackFolder) const
{
    // Copies: the caller may be gone when the answer comes.
    QDBusConnection bus = bus_;
    const OpenFolder openFolder = openFolder_;
    if (!paths.isEmpty() && bus.isConnected()) {
        QStringList uris;
        for (const QString& path : paths)
            uris.append(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << uris << QString();
        // A timeout or missing service arrives as an error message, not an exception, so the type
        // check below covers both.
        const QDBusMessage reply = co_await bus.asyncCall(call, callTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            co_return true;
        qCInfo(lcFileManager).noquote()
            << QStringLiteral("Nessun gestore di file ha mostrato i file: %1").arg(reply.errorName());
    }
    // An empty folder short-circuits to the warning, without calling the opener.
    if (fallbackFolder.isEmpty() || !openFolder(QUrl::fromLocalFile(fallbackFolder)))
        qCWarning(lcFileManager).noquote() << QStringLiteral("Cartella non mostrata: %1").arg(fallbackFolder);
    // False even when the folder opened.
    co_return false;
}

} // namespace talvo::platform
