#pragma once

// The online flag of the app: whether the machine currently has a usable
// network path. The HTTP client's failure kinds read it to tell an offline
// failure from a failing connection. It starts optimistic (online) until the
// path source's first report.
//
// Lives on the main thread, where the flag is written; isOnline() may be read
// from any thread.

#include "Networking/NetworkPath.h"

#include <QObject>

#include <atomic>

namespace talvo::net {

class NetworkMonitor final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
public:
    // Starts the source; its reports reach the flag through this object's
    // event loop. The source must outlive the monitor.
    explicit NetworkMonitor(NetworkPathSource& source, QObject* parent = nullptr);

    bool isOnline() const { return online_.load(std::memory_order_acquire); }

Q_SIGNALS:
    // On every report of the path, whether or not the flag changed.
    void isOnlineChanged();

private:
    void update(bool satisfied);

    std::atomic<bool> online_{true};
};

} // namespace talvo::net
