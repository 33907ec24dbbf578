#pragma once

// Whether the computer has no usable network path right now, for the views
// that word a failed delivery as an offline one. It follows the app's one
// network monitor (which reports every path update, changed or not) and
// tells its observers only when the answer really changes. Until the first
// report the machine counts as online. Main thread only.

#include <QObject>

namespace talvo::net {
class NetworkMonitor;
}

namespace talvo::desk {

class ConnectivityMonitor final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY isOfflineChanged)
public:
    // The monitor must outlive this object.
    explicit ConnectivityMonitor(net::NetworkMonitor& monitor, QObject* parent = nullptr);

    bool isOffline() const { return isOffline_; }

Q_SIGNALS:
    void isOfflineChanged();

private:
    void update();

    net::NetworkMonitor& monitor_;
    bool isOffline_ = false;
};

} // namespace talvo::desk
