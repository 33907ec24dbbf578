#pragma once

// Whether the machine has a usable network path, as the system sees it. The
// Linux backend (SystemNetworkPath) follows QNetworkInformation, which asks
// NetworkManager (or GLib's network monitor where NetworkManager is absent);
// tests script their own source.

#include <QObject>

namespace talvo::net {

class NetworkPathSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~NetworkPathSource() override = default;

    // Starts watching. The current path is reported shortly afterwards, then
    // every change; each report arrives through the event loop of the thread
    // the source lives on.
    virtual void start() = 0;

Q_SIGNALS:
    // `satisfied`: connections can be made and data sent.
    void pathUpdated(bool satisfied);
};

// The system's network information. Online and site-wide reachability (a
// network with a default route, possibly behind a captive portal) count as a
// usable path; disconnected, local-only and a connection still being set up do
// not. When the system offers no network information at all, nothing is ever
// reported (logged once).
class SystemNetworkPath final : public NetworkPathSource {
    Q_OBJECT
public:
    using NetworkPathSource::NetworkPathSource;
    void start() override;
};

} // namespace talvo::net
