/*
 * Decides whether this process becomes the listening instance or hands its message to one that
 * already listens. start() checks the folder, takes a lock, tries to connect, and listens only
 * when nobody answers the connection. On the listening side accept() takes connections and
 * readFrom() gathers one newline-terminated message from each, acknowledges it and emits it. The
 * sender counts the message as delivered only after reading that acknowledgement.
 */
#include "Platform/SignIn/SingleInstance.h"

#include "Support/AppIdentity.h"
#include "Support/Log.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcInstance, "AppLifecycle")

namespace {

constexpr int connectWaitMs = 2000;
constexpr int answerWaitMs = 5000;
constexpr int idleConnectionMs = 5000;
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");

// The folder must be a real directory of this user that nobody else may enter.
bool ensurePrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // An existing folder is accepted here because the checks below apply to old and new folders
    // alike.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcInstance, "Cartella dell'istanza non creata: %s (errno %d)", path.constData(), errno);
        return false;
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place is refused. Any group
    // or other permission bit is refused too: 0700 & 0077 is 0, while 0750 & 0077 leaves 0050.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & 0077) != 0) {
        qCWarning(lcInstance, "Cartella dell'istanza non sicura: %s", path.constData());
        return false;
    }
    return true;
}

// Asks the kernel for the peer's user id instead of relying on anything the peer sends. A closed
// socket or a failed query counts as another user.
bool peerIsSameUser(const QLocalSocket& socket)
{
    struct ucred credentials {};
    socklen_t size = sizeof(credentials);
    const auto fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder()
{
    // Qt creates a private fallback under /tmp when XDG_RUNTIME_DIR is unset.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime).filePath(QString::fromLatin1(bundleIdentifier));
}

QString SingleInstance::messageForArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        // A plain file name such as notes.txt parses as a relative URL without a scheme, so the
        // search goes on to the next argument.
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            return QString::fromLatin1(openPrefix) + argument;
    }
    return QString::fromLatin1(reopenMessage);
}

SingleInstance::Role SingleInstance::start(const QString& message)
{
    if (!ensurePrivateFolder(folder_))
        return Role::unavailable;
    const QDir dir(folder_);
    const QString socketPath = dir.filePath(QStringLiteral("instance.socket"));

    // Two starts at once must not both decide that nobody runs.
    QLockFile lock(dir.filePath(QStringLiteral("instance.lock")));
    // The lock is held until start() returns, which covers both the connection attempt and the
    // listen. A second start waits up to five seconds for it and then finds the socket of the
    // first.
    if (!lock.tryLock(answerWaitMs)) {
        qCWarning(lcInstance, "Blocco dell'istanza non ottenuto");
        return Role::unavailable;
    }

    QLocalSocket client;
    client.connectToServer(socketPath);
    if (client.waitForConnected(connectWaitMs)) {
        if (!peerIsSameUser(client)) {
            qCWarning(lcInstance, "L'istanza in ascolto appartiene a un altro utente: messaggio non inviato");
            return Role::unavailable;
        }
        client.write(message.toUtf8() + '\n');
        client.waitForBytesWritten(answerWaitMs);
        QByteArray answer;
        // The three bytes may come in pieces, for example "o" and then "k\n", so reading continues
        // until enough are there. A timeout or a closed connection ends the loop and leaves the
        // answer short.
        while (answer.size() < acknowledgement.size() && client.waitForReadyRead(answerWaitMs))
            answer += client.readAll();
        if (answer.startsWith(acknowledgement)) {
            qCInfo(lcInstance, "Messaggio consegnato all'istanza già in esecuzione");
            return Role::forwarded;
        }
        qCWarning(lcInstance, "L'istanza in esecuzione non ha risposto");
        return Role::unavailable;
    }

    // Nobody listens: a socket file left by a crashed instance is removed.
    QLocalServer::removeServer(socketPath);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath)) {
        qCWarning(lcInstance) << "Ascolto dell'istanza non avviato:" << server_->errorString();
        delete server_;
        server_ = nullptr;
        return Role::unavailable;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return Role::primary;
}

void SingleInstance::accept()
{
    // One newConnection signal can stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(*socket)) {
            qCWarning(lcInstance, "Connessione all'istanza rifiutata: altro utente");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that never finishes its line does not hold the connection.
        QTimer::singleShot(idleConnectionMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Bytes that arrived before readyRead was connected would raise no new signal, so they are
        // read now.
        readFrom(socket);
    }
}

// Keeps a partial line in a property of the socket, so each connection has its own buffer and it
// goes away with the socket. The size limit applies both to an unfinished line and to a complete
// one, not counting the newline. Whatever follows the first newline is dropped.
void SingleInstance::readFrom(QLocalSocket* socket)
{
    QByteArray buffer = socket->property("talvoBuffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() > maximumMessageBytes) {
            qCWarning(lcInstance, "Messaggio all'istanza troppo lungo: scartato");
            socket->abort();
            return;
        }
        socket->setProperty("talvoBuffer", buffer);
        return;
    }
    socket->setProperty("talvoBuffer", QByteArray());
    if (end > maximumMessageBytes) {
        socket->abort();
        return;
    }
    const QString message = QString::fromUtf8(buffer.left(end));
    // The acknowledgement goes out before the signal, so the sending process need not wait for the
    // slots to finish.
    socket->write(acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(message);
}

} // namespace talvo::platform
