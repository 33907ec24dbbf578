// The offline flag of the views over the app's network monitor, fed by a
// scripted path source.

#include "Talvo_Desk/Delivery/ConnectivityMonitor.h"

#include "Networking/NetworkMonitor.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

class ScriptedNetworkPath final : public net::NetworkPathSource {
public:
    void start() override {}
    void report(bool satisfied) { Q_EMIT pathUpdated(satisfied); }
};

TEST(ConnectivityMonitor, TellsItsObserversOnlyWhenThePathChangesBetweenUsableAndNot)
{
    ScriptedNetworkPath path;
    net::NetworkMonitor monitor(path);
    ConnectivityMonitor connectivity(monitor);
    QList<bool> seen;
    QObject::connect(&connectivity, &ConnectivityMonitor::isOfflineChanged,
                     [&] { seen.append(connectivity.isOffline()); });
    EXPECT_FALSE(connectivity.isOffline()) << "online until the first report";

    int reports = 0;
    QObject::connect(&monitor, &net::NetworkMonitor::isOnlineChanged, [&] { ++reports; });
    // Every report of the monitor, in turn; only the changes reach the observers.
    for (const bool satisfied : {true, false, false, true, true, false}) {
        const int before = reports;
        path.report(satisfied);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return reports == before + 1; }));
    }
    EXPECT_EQ(seen, (QList<bool>{true, false, true}));
    EXPECT_TRUE(connectivity.isOffline());
}

} // namespace
} // namespace talvo::desk
