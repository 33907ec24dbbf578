#pragma once

// A stand-in for NetworkManager's manager object on a private bus: the
// properties Qt's network information reads, and their change signal.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <atomic>

class FakeNetworkManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State READ state)
    Q_PROPERTY(uint Connectivity READ connectivity)
public:
    // NetworkManager's NMState values.
    enum : uint {
        asleep = 10,
        disconnected = 20,
        connecting = 40,
        connectedLocal = 50,
        connectedSite = 60,
        connectedGlobal = 70,
    };

    uint state() const { return state_; }
    uint connectivity() const { return state_ == connectedGlobal ? 4 : 1; }

    // Changes the state and announces it as NetworkManager does.
    void setState(QDBusConnection& connection, uint state)
    {
        state_ = state;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/NetworkManager"),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.freedesktop.NetworkManager")
               << QVariantMap{{QStringLiteral("State"), QVariant::fromValue(state)}} << QStringList();
        connection.send(signal);
    }

    std::atomic<uint> state_{disconnected};
};
