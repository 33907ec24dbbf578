#pragma once

// One running app per user session. The first instance listens on a local
// socket in a folder of the user's runtime directory (created 0700 and
// checked to be the user's own); a later start hands its message (the
// address it was started with, or a plain "reopen") to the running one and
// exits. Both ends check that the peer runs as the same user, so no other
// account can feed the app a sign-in callback or receive one. Main thread.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace talvo::platform {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role {
        // This process listens now; messages of later starts arrive as signals.
        primary,
        // A running instance took the message: this process should exit.
        forwarded,
        // Neither: the folder is unsafe or the socket could not be opened.
        // The app runs alone, without hearing of later starts.
        unavailable,
    };

    static constexpr const char* reopenMessage = "reopen";
    static constexpr const char* openPrefix = "open ";
    // Longer messages are dropped; a sign-in callback is far shorter.
    static constexpr qsizetype maximumMessageBytes = 16 * 1024;

    // `folder` holds the socket; defaultFolder() in the app.
    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // "$XDG_RUNTIME_DIR/<app identifier>".
    static QString defaultFolder();
    // The message a start with these arguments (without the program) hands on:
    // "open <address>" for the first argument that is an absolute URL, else "reopen".
    static QString messageForArguments(const QStringList& arguments);

    // Hands `message` to a running instance or becomes the running one.
    Role start(const QString& message);

signals:
    // A later start's message, on the main thread.
    void messageReceived(const QString& message);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString folder_;
    QLocalServer* server_ = nullptr;
};

} // namespace talvo::platform
