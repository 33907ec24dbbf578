/*
 * Tests what the app asks of logind and hears from it, against a fake logind on a private bus, and
 * once on a bus without any. The fixture gives the fake its own thread and connection, and the
 * code under test a second connection. Requests for locks show up in lists read under
 * logind->mutex, with the read end that tells when each lock is let go. Signals go the other way,
 * and roundTrip() has to come between subscribing and emitting them.
 */
#include "Platform/Power/LogindPower.h"

#include "FakeLogind.h"
#include "Platform/Power/ShutdownNotices.h"
#include "Support/Log.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"

#include <QDBusConnectionInterface>
#include <QThread>

#include <gtest/gtest.h>

#include <poll.h>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;

namespace {

// A private bus with a fake logind served from its own thread (the code under
// test makes blocking calls from the test's thread).
class LogindTest : public ::testing::Test {
protected:
    // The service name is registered before the client connects, so a test's first call finds
    // logind already on the bus.
    void SetUp() override
    {
        ASSERT_TRUE(bus.start());
        serviceThread.start();
        logind = new FakeLogind;
        service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-logind"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/login1"), logind,
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.login1")));
        // Registered first: the helper objects D-Bus attaches to it move along.
        logind->moveToThread(&serviceThread);
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("client"));
        ASSERT_TRUE(client.isConnected());
    }

    void TearDown() override
    {
        // connectToBus() returns the existing connection when a name is already in use, so both
        // names are given up here; otherwise the next test would be handed this test's bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
        // Deleted on the thread it lives in, and waited for, since nothing would run there after
        // quit(). It is still null if the bus did not start, as TearDown runs after a failed SetUp
        // too.
        if (logind)
            QMetaObject::invokeMethod(
                logind, [this] { delete logind; }, Qt::BlockingQueuedConnection);
        serviceThread.quit();
        serviceThread.wait();
    }

    // Messages of one connection reach the bus in order: once this answer is
    // back, the match rules asked for before it are in place.
    void roundTrip() { client.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")); }

    void announceSleep(bool start)
    {
        // Queued to the fake's thread: this returns without waiting for the signal, and signals
        // asked for in turn go out in that turn.
        QMetaObject::invokeMethod(logind, [this, start] { Q_EMIT logind->PrepareForSleep(start); });
    }

    // A stream that ends before count events gives a shorter list, which then fails the caller's
    // comparison. The stream is held by reference and must outlive the task.
    static QCoro::Task<std::vector<PowerEvent>> take(AsyncStream<PowerEvent>& stream, int count)
    {
        std::vector<PowerEvent> events;
        while (int(events.size()) < count) {
            auto event = co_await stream.next();
            if (!event)
                break;
            events.push_back(*event);
        }
        co_return events;
    }

    static bool released(int readEnd)
    {
        // Looks without waiting (timeout 0): nothing to read means a writer still holds the lock.
        // poll() reports a closed writer as a hang-up even though only POLLIN is asked for.
        pollfd descriptor{readEnd, POLLIN, 0};
        if (::poll(&descriptor, 1, 0) != 1)
            return false;
        char byte;
        return ::read(readEnd, &byte, 1) == 0; // end of file: no writer left
    }

    tt::PrivateBus bus;
    QThread serviceThread;
    FakeLogind* logind = nullptr;
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
};

} // namespace

TEST_F(LogindTest, DeliversSleepAndWakeInOrderToEveryStream)
{
    WorkspacePowerEventSource source(client);
    auto first = source.events();
    auto second = source.events();
    roundTrip();

    announceSleep(true);
    announceSleep(false);
    EXPECT_EQ(tt::runToCompletion(take(first, 2)),
              (std::vector<PowerEvent>{PowerEvent::willSleep, PowerEvent::didWake}));
    // Read only after the first stream is done, so the second must have kept both events in the
    // meantime.
    EXPECT_EQ(tt::runToCompletion(take(second, 2)),
              (std::vector<PowerEvent>{PowerEvent::willSleep, PowerEvent::didWake}));
}

TEST_F(LogindTest, EndingOneStreamLeavesTheOtherListening)
{
    WorkspacePowerEventSource source(client);
    auto kept = source.events();
    {
        // Ended before roundTrip(), so the sleep is announced with one stream left on the shared
        // source.
        auto dropped = source.events();
    }
    roundTrip();
    announceSleep(true);
    EXPECT_EQ(tt::runToCompletion(take(kept, 1)), (std::vector<PowerEvent>{PowerEvent::willSleep}));
}

// Idle sleep is blocked; a sleep the user asks for is only delayed, until
// the recording says its files are on disk, and delayed again once it woke.
TEST_F(LogindTest, BlocksIdleSleepAndDelaysASleepUntilReady)
{
    ProcessActivityAssertion assertion(client);
    assertion.end(); // nothing held: nothing happens
    assertion.begin(QStringLiteral("Registrazione di una riunione"));
    // The repeat takes no further lock: logind is asked twice in all, once for idle and once for
    // sleep, not four times.
    assertion.begin(QStringLiteral("Registrazione di una riunione"));
    EXPECT_TRUE(assertion.isHeld());
    EXPECT_TRUE(assertion.isDelayingSleep());

    int idleEnd = -1;
    int delayEnd = -1;
    {
        // The fake works on another thread, hence the lock; the scope gives the mutex back before
        // the assertion calls logind again.
        std::lock_guard lock(logind->mutex);
        ASSERT_EQ(logind->inhibitCalls.size(), 2);
        const QString who = QStringLiteral("Talvo Desk");
        const QString why = QStringLiteral("Registrazione di una riunione");
        // Each entry holds the arguments in the order what, who, why, mode.
        EXPECT_EQ(logind->inhibitCalls[0], (QStringList{QStringLiteral("idle"), who, why, QStringLiteral("block")}));
        EXPECT_EQ(logind->inhibitCalls[1], (QStringList{QStringLiteral("sleep"), who, why, QStringLiteral("delay")}));
        idleEnd = logind->readEnds[0];
        delayEnd = logind->readEnds[1];
    }
    EXPECT_FALSE(released(idleEnd));
    EXPECT_FALSE(released(delayEnd));

    // The D-Bus library's own copies of a descriptor (in the reply messages
    // of both connections) are let go on its connection thread, a moment after
    // the call returned; a lock is released once the last copy is closed.
    assertion.readyToSleep();
    EXPECT_FALSE(assertion.isDelayingSleep());
    EXPECT_TRUE(tt::waitUntil([&] { return released(delayEnd); }, tt::kEventLoopCeiling,
                              [&] { return QStringLiteral("il ritardo della sospensione è ancora aperto"); }));
    EXPECT_FALSE(released(idleEnd));
    EXPECT_TRUE(assertion.isHeld());

    // After the wake: the delay again, and only the delay.
    assertion.begin(QStringLiteral("Registrazione di una riunione"));
    int secondDelayEnd = -1;
    {
        std::lock_guard lock(logind->mutex);
        // Two calls from the start and one more: the idle lock was kept, so just the delay is
        // asked for again.
        ASSERT_EQ(logind->inhibitCalls.size(), 3);
        EXPECT_EQ(logind->inhibitCalls[2][0], QStringLiteral("sleep"));
        EXPECT_EQ(logind->inhibitCalls[2][3], QStringLiteral("delay"));
        secondDelayEnd = logind->readEnds[2];
    }

    assertion.end();
    EXPECT_FALSE(assertion.isHeld());
    EXPECT_FALSE(assertion.isDelayingSleep());
    EXPECT_TRUE(tt::waitUntil([&] { return released(idleEnd) && released(secondDelayEnd); }, tt::kEventLoopCeiling,
                              [&] {
                                  return QStringLiteral("dopo end() aperti: blocco %1, ritardo %2")
                                      .arg(!released(idleEnd))
                                      .arg(!released(secondDelayEnd));
                              }));

    // After end() both locks are gone, so begin() asks for both again: 3 + 2 = 5 calls.
    assertion.begin(QStringLiteral("ancora"));
    // Taken after begin() has returned and destroyed before the assertion, whose destructor thus
    // runs without the mutex held.
    std::lock_guard lock(logind->mutex);
    EXPECT_EQ(logind->inhibitCalls.size(), 5);
}

// A shutdown waits for the app while it holds the delay lock, and is announced to it.
TEST_F(LogindTest, AnnouncesAShutdownAndDelaysItWhileTheAppWantsTo)
{
    LogindShutdownNotices notices(client);
    int announced = 0;
    QObject::connect(&notices, &ShutdownNotices::shutdownRequested, [&] { ++announced; });
    roundTrip();

    notices.setDelaying(true, QStringLiteral("Riunione da salvare"));
    notices.setDelaying(true, QStringLiteral("Riunione da salvare"));
    // Text for a wait that runs out. It takes the mutex itself, so it must not be called with the
    // lock held.
    const auto calls = [&] {
        std::lock_guard lock(logind->mutex);
        QStringList asked;
        for (const QStringList& call : logind->inhibitCalls)
            asked.append(call.join(u'/'));
        return QStringLiteral("inibizioni chieste a logind [%1], annunci %2").arg(asked.join(u',')).arg(announced);
    };
    // The delay is waited for rather than expected at once; the single call counted below shows
    // that the repeated request added no lock.
    ASSERT_TRUE(tt::waitUntil([&] { return notices.isDelaying(); }, tt::kEventLoopCeiling, calls));
    int delayEnd = -1;
    {
        std::lock_guard lock(logind->mutex);
        ASSERT_EQ(logind->inhibitCalls.size(), 1);
        EXPECT_EQ(logind->inhibitCalls[0],
                  (QStringList{QStringLiteral("shutdown"), QStringLiteral("Talvo Desk"),
                               QStringLiteral("Riunione da salvare"), QStringLiteral("delay")}));
        delayEnd = logind->readEnds[0];
    }
    EXPECT_FALSE(released(delayEnd));

    QMetaObject::invokeMethod(logind, [this] { Q_EMIT logind->PrepareForShutdown(false); });
    QMetaObject::invokeMethod(logind, [this] { Q_EMIT logind->PrepareForShutdown(true); });
    ASSERT_TRUE(tt::waitUntil([&] { return announced == 1; }, tt::kEventLoopCeiling, calls));

    notices.setDelaying(false, {});
    EXPECT_FALSE(notices.isDelaying());
    EXPECT_TRUE(tt::waitUntil([&] { return released(delayEnd); }, tt::kEventLoopCeiling,
                              [&] { return QStringLiteral("il ritardo dello spegnimento è ancora aperto"); }));
}

// The bus runs but nobody owns logind's name, so the request for a lock fails. begin() must return
// all the same, with nothing held and a warning logged, and end() must accept that there is
// nothing to release.
TEST(LogindUnreachable, RecordingGoesOnWithoutTheLockAndSaysSo)
{
    tt::PrivateBus bus;
    ASSERT_TRUE(bus.start());
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("lonely"));
    {
        LogCapture log;
        ProcessActivityAssertion assertion(client);
        assertion.begin(QStringLiteral("Registrazione di una riunione"));
        EXPECT_FALSE(assertion.isHeld());
        EXPECT_TRUE(log.contains(u"PowerEvents", QtWarningMsg, u"Blocco della sospensione non ottenuto"));
        assertion.end();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
}
