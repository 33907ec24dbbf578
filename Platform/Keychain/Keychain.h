#pragma once

// Secrets kept by the desktop's keychain, one item per (service, account),
// each holding bytes. Operations run asynchronously on the caller's thread;
// a failure comes back as a status, never as an exception. A write creates
// the item or replaces its bytes.

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

namespace talvo::platform {

enum class KeychainStatus {
    ok,
    itemNotFound,
    // The item exists but this process may not change or read it (a locked
    // collection whose unlock was refused, for example).
    accessDenied,
    // No keychain answers on this desktop.
    serviceUnavailable,
    failed,
};

struct KeychainResult {
    KeychainStatus status = KeychainStatus::ok;
    // The keychain's own code and message, for the log ("5 No keychain service available").
    int code = 0;
    QString message;
    // What a read found.
    QByteArray data;

    bool succeeded() const { return status == KeychainStatus::ok; }
    // The code in decimal, one space, the message (nothing after the blank when there is none).
    QString describe() const { return QString::number(code) + QLatin1Char(' ') + message; }
};

class Keychain {
public:
    virtual ~Keychain() = default;

    virtual QCoro::Task<KeychainResult> read(QString service, QString account) = 0;
    virtual QCoro::Task<KeychainResult> write(QString service, QString account, QByteArray data) = 0;
    virtual QCoro::Task<KeychainResult> remove(QString service, QString account) = 0;
};

} // namespace talvo::platform
