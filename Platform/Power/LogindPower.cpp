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
        [events = producer](bool sleeping) { events.yield(sleeping ? PowerEvent::willSleep : PowerEvent::didWake); });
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

QDBusUnixFileDescriptor ProcessActivityAssertion::inhibit(const QString& what, const QString& reason,
                                                          const QString& mode)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(loginService, loginPath, loginManager, QStringLiteral("Inhibit"));
    call << what << QString::fromUtf8(applicationName) << reason << mode;
    const QDBusReply<QDBusUnixFileDescriptor> reply = bus_.call(call);
    if (!reply.isValid() || !reply.value().isValid()) {
        qCWarning(lcPowerEvents).noquote()
            << QStringLiteral("Blocco della sospensione non ottenuto (%1): %2").arg(what, reply.error().message());
        return {};
    }
    return reply.value();
}

void ProcessActivityAssertion::begin(const QString& reason)
{
    std::lock_guard lock(mutex_);
    // Idle only: a sleep the user asks for is theirs to take. It waits for
    // the delay lock, so the recording's files are on disk before it.
    if (!idleLock_.isValid())
        idleLock_ = inhibit(QStringLiteral("idle"), reason, QStringLiteral("block"));
    if (!sleepDelay_.isValid())
        sleepDelay_ = inhibit(QStringLiteral("sleep"), reason, QStringLiteral("delay"));
}

void ProcessActivityAssertion::readyToSleep()
{
    std::lock_guard lock(mutex_);
    sleepDelay_ = QDBusUnixFileDescriptor();
}

void ProcessActivityAssertion::end()
{
    std::lock_guard lock(mutex_);
    // Our copies of the descriptors are the locks: closing them releases them.
    idleLock_ = QDBusUnixFileDescriptor();
    sleepDelay_ = QDBusUnixFileDescriptor();
}

bool ProcessActivityAssertion::isHeld() const
{
    std::lock_guard lock(mutex_);
    return idleLock_.isValid();
}

bool ProcessActivityAssertion::isDelayingSleep() const
{
    std::lock_guard lock(mutex_);
    return sleepDelay_.isValid();
}

} // namespace talvo::platform
