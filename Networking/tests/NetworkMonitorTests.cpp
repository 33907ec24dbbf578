/*
 * Checks that NetworkMonitor turns the reports of a path source into one online flag, first with a
 * source driven by hand, then with SystemNetworkPath reading a fake NetworkManager on a private
 * D-Bus bus. A report travels from the source through the event loop to isOnline and
 * isOnlineChanged, so the tests wait before they read a new value. The second test changes
 * process-wide state, the bus address and Qt's loaded backend, and needs a process where nothing
 * has loaded that backend yet.
 */
#include "Networking/APIError.h"
#include "Networking/NetworkMonitor.h"

#include "FakeNetworkManager.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QThread>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::net;

namespace {

// A source without a system behind it: start() only counts its calls, so no report arrives until
// the test sends one.
class ScriptedPath final : public NetworkPathSource {
public:
    void start() override { ++starts; }
    void report(bool satisfied) { Q_EMIT pathUpdated(satisfied); }
    int starts = 0;
};

TEST(NetworkMonitorFlag, StartsOnlineAndFollowsEveryReport)
{
    ScriptedPath path;
    NetworkMonitor monitor(path);
    int changes = 0;
    QObject::connect(&monitor, &NetworkMonitor::isOnlineChanged, [&] { ++changes; });
    EXPECT_EQ(path.starts, 1);
    EXPECT_TRUE(monitor.isOnline()) << "optimistic until the first report";

    path.report(false);
    EXPECT_TRUE(monitor.isOnline()) << "the flag changes through the event loop, not inside the report";
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !monitor.isOnline(); }));
    // The flag is already off and cannot show that this report arrived; the counter can, by going
    // from 1 to 2.
    path.report(false);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return changes == 2; }))
        << "a report that changes nothing is still announced";
    path.report(true);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return monitor.isOnline(); }));
    EXPECT_EQ(changes, 3);

    path.report(false);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !monitor.isOnline(); }));
    const APIError lost = APIError::transport(TransportError::network(TransportError::Code::networkConnectionLost));
    EXPECT_EQ(lost.failureKind(monitor), APIFailureKind::offline);
}

// A fake NetworkManager on a private bus, served from its own thread: Qt
// reads its properties with blocking calls from the test's thread.
class FakeNetworkManagerTest : public ::testing::Test {
protected:
    // The object is registered before the service name, so a client that sees the name also finds
    // the object. The move to the service thread comes last because a QObject can only be pushed
    // from the thread it lives in.
    void SetUp() override
    {
        ASSERT_TRUE(bus.start());
        serviceThread.start();
        manager = new FakeNetworkManager;
        service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-networkmanager"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/NetworkManager"), manager,
                                           QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.NetworkManager")));
        manager->moveToThread(&serviceThread);
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-networkmanager"));
        // The object lives on the service thread, so it is deleted there; the blocking call ends
        // before quit() stops the event loop that runs it.
        if (manager)
            QMetaObject::invokeMethod(
                manager, [this] { delete manager; }, Qt::BlockingQueuedConnection);
        serviceThread.quit();
        serviceThread.wait();
    }

    talvo::testing::PrivateBus bus;
    QThread serviceThread;
    FakeNetworkManager* manager = nullptr;
    QDBusConnection service{QString()};
};

// Qt loads its network information backend once per process, on the system
// bus it finds then: the whole story is one test.
TEST_F(FakeNetworkManagerTest, SystemPathFollowsNetworkManager)
{
    ASSERT_EQ(QNetworkInformation::instance(), nullptr) << "another test loaded the network information first";
    // Must come before the path and the monitor are built, since the backend is loaded by the time
    // both exist.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().toUtf8());

    SystemNetworkPath path;
    NetworkMonitor monitor(path);
    EXPECT_TRUE(monitor.isOnline());
    ASSERT_NE(QNetworkInformation::instance(), nullptr);
    EXPECT_EQ(QNetworkInformation::instance()->backendName(), QStringLiteral("networkmanager"));
    const auto seen = [&] {
        return QStringLiteral("in linea: %1; raggiungibilità per Qt: %2")
            .arg(monitor.isOnline())
            .arg(int(QNetworkInformation::instance()->reachability()));
    };
    // The flag starts on without any report, so this wait proves that a real state came through.
    // It also keeps that first report out of the counter below.
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return !monitor.isOnline(); }, talvo::testing::kEventLoopCeiling, seen))
        << "the first report of a disconnected machine turns the flag off";

    struct Step {
        uint state;
        bool online;
    };
    // Starting from offline, each state flips the flag, so each step has a visible effect. A
    // merely local connection counts as offline, a site-wide one as online.
    const Step steps[] = {
        {FakeNetworkManager::connectedGlobal, true}, {FakeNetworkManager::connecting, false},
        {FakeNetworkManager::connectedSite, true},   {FakeNetworkManager::connectedLocal, false},
        {FakeNetworkManager::connectedGlobal, true}, {FakeNetworkManager::asleep, false},
    };
    int changes = 0;
    QObject::connect(&monitor, &NetworkMonitor::isOnlineChanged, [&] { ++changes; });
    for (const Step& step : steps) {
        const int before = changes;
        manager->setState(service, step.state);
        EXPECT_TRUE(
            talvo::testing::waitUntil([&] { return changes > before; }, talvo::testing::kEventLoopCeiling, seen))
            << step.state;
        EXPECT_EQ(monitor.isOnline(), step.online) << step.state;
    }
}

} // namespace
