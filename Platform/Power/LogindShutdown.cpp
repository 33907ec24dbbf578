/*
 * Holds logind's "shutdown" delay lock on request and passes on its announcement that the machine
 * is going down. The lock is asked for without blocking, so what the caller wants can change
 * before the answer comes; the reply handler checks the latest wish before it keeps the
 * descriptor. Announcing and locking are independent: the signal does not let go of the lock, only
 * a call to setDelaying(false) or destruction does.
 */
#include "Platform/Power/ShutdownNotices.h"

#include "Support/AppIdentity.h"
#include "Support/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcShutdown, "AppLifecycle")

namespace {

const QString shutdownLoginService = QStringLiteral("org.freedesktop.login1");
const QString shutdownLoginPath = QStringLiteral("/org/freedesktop/login1");
const QString shutdownLoginManager = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

struct LogindShutdownNotices::Private {
    explicit Private(const QDBusConnection& connection) : bus(connection) {}

    QDBusConnection bus;
    bool wanted = false;
    // An Inhibit call is on its way. It stops a second request from being sent before the first is
    // answered.
    bool asking = false;
    QString reason;
    // Our copy of the descriptor is the lock: closing it lets the shutdown go on.
    QDBusUnixFileDescriptor lock;
};

LogindShutdownNotices::LogindShutdownNotices(const QDBusConnection& bus) : d_(std::make_unique<Private>(bus))
{
    if (!d_->bus.connect(shutdownLoginService, shutdownLoginPath, shutdownLoginManager,
                         QStringLiteral("PrepareForShutdown"), this, SLOT(onPrepareForShutdown(bool))))
        qCWarning(lcShutdown) << "Impossibile ascoltare lo spegnimento del computer:" << d_->bus.lastError().message();
}

LogindShutdownNotices::~LogindShutdownNotices() = default;

// Still false while the request is pending, since only a descriptor that has arrived counts.
bool LogindShutdownNotices::isDelaying() const { return d_->lock.isValid(); }

void LogindShutdownNotices::setDelaying(bool delaying, const QString& reason)
{
    d_->wanted = delaying;
    d_->reason = reason;
    if (!delaying) {
        d_->lock = QDBusUnixFileDescriptor();
        return;
    }
    // Taking, letting go and taking again before the reply sends one call: its answer finds
    // `wanted` true and is kept.
    if (d_->lock.isValid() || d_->asking)
        return;
    d_->asking = true;
    QDBusMessage call = QDBusMessage::createMethodCall(shutdownLoginService, shutdownLoginPath, shutdownLoginManager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("shutdown") << QString::fromUtf8(applicationName) << reason << QStringLiteral("delay");
    auto* watcher = new QDBusPendingCallWatcher(d_->bus.asyncCall(call), this);
    // With `this` as parent and as context, neither the watcher nor the callback outlives the
    // object whose state it uses.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        // Cleared before the reply is examined, so after a failure the next setDelaying(true) can
        // ask again; nothing retries by itself.
        d_->asking = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
        if (reply.isError() || !reply.value().isValid()) {
            qCWarning(lcShutdown).noquote()
                << QStringLiteral("Ritardo dello spegnimento non ottenuto: %1").arg(reply.error().message());
            return;
        }
        // Let go meanwhile: the lock that just came is closed at once.
        if (d_->wanted)
            d_->lock = reply.value();
    });
}

void LogindShutdownNotices::onPrepareForShutdown(bool start)
{
    if (start)
        Q_EMIT shutdownRequested();
}

} // namespace talvo::platform
