#include "Platform/Power/LogindPower.h"

#include "Platform/Power/SleepSignalReceiver.h"
#include "Support/AppIdentity.h"
#include "Support/Log.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QObject>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcPowerEvents, "PowerEvents")

namespace {

const QString loginService = QStringLiteral("org.freedesktop.login1");
const QString loginPath = QStringLiteral("/org/freedesktop/login1");
const QString loginManager = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

WorkspacePowerEventSource::WorkspacePowerEventSource(QDBusConnection bus) : bus_(std::move(bus)) {}

AsyncStream<PowerEvent> WorkspacePowerEventSource::events()
{
    auto [stream, producer] = AsyncStream<PowerEvent>::create(StreamBuffering::unbounded());
    // Lives on the thread that asked for the stream, whose event loop delivers the signal.
    auto* receiver = new SleepSignalReceiver(
        [producer](bool sleeping) { producer.yield(sleeping ? PowerEvent::willSleep : PowerEvent::didWake); });
    if (!bus_.connect(loginService, loginPath, loginManager, QStringLiteral("PrepareForSleep"), receiver,
                      SLOT(prepareForSleep(bool))))
        qCWarning(lcPowerEvents) << "Impossibile ascoltare sospensione e risveglio:" << bus_.lastError().message();
    // Deleting the receiver disconnects it. The stream ends once, on any
    // thread, and nothing else deletes the receiver.
    producer.onTermination([receiver] { receiver->deleteLater(); });
    return std::move(stream);
}

ProcessActivityAssertion::ProcessActivityAssertion(QDBusConnection bus) : bus_(std::move(bus)) {}

ProcessActivityAssertion::~ProcessActivityAssertion() = default;

void ProcessActivityAssertion::begin(const QString& reason)
{
    std::lock_guard lock(mutex_);
    if (lock_.isValid())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(loginService, loginPath, loginManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << QString::fromUtf8(applicationName) << reason << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = bus_.call(call);
    if (!reply.isValid() || !reply.value().isValid()) {
        qCWarning(lcPowerEvents) << "Blocco della sospensione non ottenuto:" << reply.error().message();
        return;
    }
    lock_ = reply.value();
}

void ProcessActivityAssertion::end()
{
    std::lock_guard lock(mutex_);
    // Our copy of the descriptor is the lock: closing it releases it.
    lock_ = QDBusUnixFileDescriptor();
}

bool ProcessActivityAssertion::isHeld() const
{
    std::lock_guard lock(mutex_);
    return lock_.isValid();
}

} // namespace talvo::platform
