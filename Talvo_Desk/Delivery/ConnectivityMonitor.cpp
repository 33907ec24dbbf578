/*
 * Keeps a cached negation of the network monitor's online flag, read at construction and again at
 * each report, and signals only when the new value differs from the cached one.
 */
#include "Talvo_Desk/Delivery/ConnectivityMonitor.h"

#include "Networking/NetworkMonitor.h"

namespace talvo::desk {

ConnectivityMonitor::ConnectivityMonitor(net::NetworkMonitor& monitor, QObject* parent)
    : QObject(parent), monitor_(monitor), isOffline_(!monitor.isOnline())
{
    connect(&monitor_, &net::NetworkMonitor::isOnlineChanged, this, &ConnectivityMonitor::update);
}

void ConnectivityMonitor::update()
{
    const bool offline = !monitor_.isOnline();
    if (offline == isOffline_)
        return;
    isOffline_ = offline;
    Q_EMIT isOfflineChanged();
}

} // namespace talvo::desk

#include "moc_ConnectivityMonitor.cpp"
