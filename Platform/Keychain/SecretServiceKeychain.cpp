/*
 * Runs each keychain operation as a QtKeychain job awaited in a coroutine. read, write and remove
 * only prepare a job and hand it to run, which owns it, waits for its finished signal and turns
 * its outcome into a KeychainResult. The calling thread needs a running event loop for that signal
 * to arrive. isAvailable uses no job: it asks the bus daemon directly and blocks meanwhile.
 */
#include "Platform/Keychain/SecretServiceKeychain.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <qt6keychain/keychain.h>

#include <memory>

namespace talvo::platform {

namespace {

constexpr auto secretsBusName = "org.freedesktop.secrets";

// Several library errors share one status; the result's code keeps them apart. A value not listed
// ends as failed.
KeychainStatus statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return KeychainStatus::ok;
    case QKeychain::EntryNotFound:
        return KeychainStatus::itemNotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return KeychainStatus::accessDenied;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return KeychainStatus::serviceUnavailable;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return KeychainStatus::failed;
}

// Runs a prepared job to its end. The job is owned here, never auto-deleted,
// so its result can be read after the signal.
QCoro::Task<KeychainResult> run(std::unique_ptr<QKeychain::Job> job)
{
    job->setAutoDelete(false);
    // Never store a secret in a plain settings file when no keychain answers.
    job->setInsecureFallback(false);
    job->start();
    // The job lives in the coroutine's frame, so it survives the suspension.
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    KeychainResult result;
    result.status = statusOf(job->error());
    result.code = static_cast<int>(job->error());
    if (job->error() != QKeychain::NoError)
        result.message = job->errorString();
    // The cast gives null for write and delete jobs, whose data therefore stays empty.
    if (auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(job.get()); reading && result.succeeded())
        result.data = reading->binaryData();
    co_return std::move(result);
}

} // namespace

bool SecretServiceKeychain::isAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon)
        return false;
    if (daemon->isServiceRegistered(QString::fromLatin1(secretsBusName)))
        return true;
    // A service that is not running still counts if the bus can start it on demand. A failed query
    // counts as unavailable.
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(QString::fromLatin1(secretsBusName));
}

QCoro::Task<KeychainResult> SecretServiceKeychain::read(QString service, QString account)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service);
    job->setKey(account);
    co_return co_await run(std::move(job));
}

QCoro::Task<KeychainResult> SecretServiceKeychain::write(QString service, QString account, QByteArray data)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service);
    job->setKey(account);
    // Stored as binary, so bytes that are not valid text are kept as they are.
    job->setBinaryData(data);
    co_return co_await run(std::move(job));
}

QCoro::Task<KeychainResult> SecretServiceKeychain::remove(QString service, QString account)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(service);
    job->setKey(account);
    co_return co_await run(std::move(job));
}

} // namespace talvo::platform
