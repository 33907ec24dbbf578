/*
 * Reduces the system's reachability reports to one atomic flag. SystemNetworkPath turns each
 * reachability value into usable or not and emits it; NetworkMonitor receives that through its
 * event loop, swaps the flag, then signals.
 */
#include "Networking/NetworkMonitor.h"

#include "Support/Log.h"

#include <QNetworkInformation>

namespace talvo::net {

TALVO_LOG_CATEGORY(lcNetworkMonitor, "NetworkMonitor")

NetworkMonitor::NetworkMonitor(NetworkPathSource& source, QObject* parent) : QObject(parent)
{
    // Queued even when the source reports on this thread: a report never
    // changes the flag inside the code that caused it.
    connect(&source, &NetworkPathSource::pathUpdated, this, &NetworkMonitor::update, Qt::QueuedConnection);
    // Started after the connection is made, so a report emitted from within start() is not lost.
    source.start();
}

void NetworkMonitor::update(bool satisfied)
{
    // The exchange returns the previous value in the same step as the store. A first report of
    // true therefore logs nothing, since the flag already starts true.
    const bool was = online_.exchange(satisfied, std::memory_order_acq_rel);
    if (was != satisfied)
        qCInfo(lcNetworkMonitor) << (satisfied ? "Rete disponibile" : "Rete non disponibile");
    // Emitted after the store, so a slot that reads isOnline() sees at least this report's effect.
    Q_EMIT isOnlineChanged();
}

namespace {

bool usable(QNetworkInformation::Reachability reachability)
{
    // Reachability::Unknown also yields false.
    return reachability == QNetworkInformation::Reachability::Online
        || reachability == QNetworkInformation::Reachability::Site;
}

} // namespace

void SystemNetworkPath::start()
{
    // One process-wide instance: NetworkManager's backend by preference, any
    // backend that knows reachability otherwise.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!information || !information->supports(QNetworkInformation::Feature::Reachability)) {
        qCWarning(lcNetworkMonitor) << "Nessuna informazione di rete dal sistema: la rete si considera disponibile";
        return;
    }
    qCInfo(lcNetworkMonitor) << "Stato della rete da" << information->backendName();
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) { Q_EMIT pathUpdated(usable(reachability)); });
    // reachabilityChanged announces only later changes, so the present state is sent once here. It
    // is read when the queued call runs, not when it is queued.
    QMetaObject::invokeMethod(
        this, [this, information] { Q_EMIT pathUpdated(usable(information->reachability())); }, Qt::QueuedConnection);
}

} // namespace talvo::net
