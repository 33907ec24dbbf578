/*
 * Brings up gnome-keyring-daemon in a throwaway home and holds start() back until the Secret
 * Service name is owned on the private bus. Control runs in one line: folder and bus, daemon,
 * password on its standard input, a polling probe, and last the switch of this process's bus
 * address. The object owns folder, bus and daemon, so it must outlive the code that uses the
 * service.
 */
#include "TestSupport/Identity/PrivateSecretService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <gtest/gtest.h>

namespace talvo::testing {

PrivateSecretService::~PrivateSecretService()
{
    // Null when start() gave up before creating the daemon. The bus stops last because the daemon
    // is a client of it.
    if (daemon_)
        endProcess(*daemon_);
    bus_.stop();
}

bool PrivateSecretService::start()
{
    // Tested in this order, so the bus starts only when the folder and the program are there.
    // These cases return false without a failure being added here.
    if (!home_.isValid() || !programExists(QStringLiteral("gnome-keyring-daemon")) || !bus_.start())
        return false;
    const QDir home(home_.path());
    home.mkpath(QStringLiteral("data"));
    home.mkpath(QStringLiteral("run"));
    // The XDG rules want a runtime directory that its owner alone can enter.
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    daemon_ = std::make_unique<QProcess>();
    dieWithTest(*daemon_);
    daemon_->setProcessEnvironment(environment);
    daemon_->setStandardOutputFile(QProcess::nullDevice());
    daemon_->setStandardErrorFile(home.filePath(QStringLiteral("gnome-keyring.log")));
    // The password on standard input creates the login keyring, unlocked, as the default collection.
    daemon_->start(
        QStringLiteral("gnome-keyring-daemon"),
        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!daemon_->waitForStarted(5000)) {
        ADD_FAILURE() << "gnome-keyring-daemon non si avvia";
        return false;
    }
    daemon_->write("talvo-test");
    daemon_->waitForBytesWritten(5000);
    // End of input marks the end of the password, so the daemon goes on only after this.
    daemon_->closeWriteChannel();

    bool registered = false;
    {
        // The inner scope releases this connection object before the connection is closed by name
        // below.
        auto probe = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("talvo-secret-service-probe"));
        QDeadlineTimer deadline(10'000);
        while (!(registered = probe.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
               && !deadline.hasExpired() && daemon_->state() == QProcess::Running)
            QThread::msleep(20);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("talvo-secret-service-probe"));
    if (!registered) {
        QFile log(home.filePath(QStringLiteral("gnome-keyring.log")));
        log.open(QIODevice::ReadOnly);
        ADD_FAILURE() << "gnome-keyring-daemon non offre il Secret Service sul bus privato: "
                      << log.readAll().toStdString();
        return false;
    }
    // Set only on success: a failed start leaves the process's environment as it was.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_.address().toUtf8());
    return true;
}

} // namespace talvo::testing
