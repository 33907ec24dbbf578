#pragma once

// The keychain of a Linux desktop: the Secret Service on the session bus
// (GNOME Keyring, KeePassXC, KWallet's bridge), reached through QtKeychain.
// Items never fall back to a plain file: without a Secret Service every
// operation answers serviceUnavailable. Main thread (QtKeychain runs its jobs
// on the event loop of the thread that starts them, one after another).

#include "Platform/Keychain/Keychain.h"

namespace talvo::platform {

class SecretServiceKeychain final : public Keychain {
public:
    // Whether the session bus has a Secret Service running or able to start
    // on demand. Asks the bus; call it once at start-up.
    static bool isAvailable();

    QCoro::Task<KeychainResult> read(QString service, QString account) override;
    QCoro::Task<KeychainResult> write(QString service, QString account, QByteArray data) override;
    QCoro::Task<KeychainResult> remove(QString service, QString account) override;
};

} // namespace talvo::platform
