#pragma once

// A Secret Service of the test's own: gnome-keyring-daemon on a private
// session bus, its keyrings in a temporary home, the default collection
// created and unlocked at start. start() points this process's session bus
// at it (DBUS_SESSION_BUS_ADDRESS), so call it before anything in the test
// process has used the session bus. A daemon that cannot start records a
// test failure naming what is missing.

#include "TestSupport/Audio/SoundServers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace talvo::testing {

class PrivateSecretService {
public:
    PrivateSecretService() = default;
    ~PrivateSecretService();
    PrivateSecretService(const PrivateSecretService&) = delete;
    PrivateSecretService& operator=(const PrivateSecretService&) = delete;

    bool start();
    QString busAddress() const { return bus_.address(); }

private:
    QTemporaryDir home_;
    PrivateBus bus_;
    std::unique_ptr<QProcess> daemon_;
};

} // namespace talvo::testing
