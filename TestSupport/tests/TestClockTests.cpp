/*
 * Moves a test clock by hand and checks how its wall, continuous and monotonic times and its
 * timers respond. Timers are registered with after() against a context object and come due as
 * advance() carries monotonic time past them, so the tests register first, advance next and then
 * look at what the callbacks recorded. The later tests bring in threads: a context that lives on a
 * worker, and registration and reading from several threads at once.
 */
#include "TestSupport/TestClock.h"

#include "TestSupport/Coroutines.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace talvo::testing {
namespace {

TEST(TestClock, StartsAtItsDocumentedTimes)
{
    TestClock clock;
    EXPECT_EQ(clock.now().iso8601().toStdString(), "2024-05-01T10:00:00Z");
    EXPECT_EQ(clock.monotonicNow(), 1h);
    EXPECT_EQ(clock.continuousNow(), 1h);

    TestClock other(Date::fromSecondsSince1970(100));
    EXPECT_EQ(other.now(), Date::fromSecondsSince1970(100));
}

// Advancing moves all three times, a suspend leaves monotonic time behind, and stepping or setting
// the wall clock moves nothing else. The "set now" case counts from the default start, which is
// 1714557600 seconds since 1970, so adding 42 gives a move of 42 s.
TEST(TestClock, EachKindOfTimeMovesOnlyWhenItShould)
{
    struct Expected {
        double wall;
        Duration continuous;
        Duration monotonic;
    };
    struct Case {
        const char* name;
        std::function<void(TestClock&)> act;
        Expected moved;
    } cases[] = {
        {"advance", [](TestClock& c) { c.advance(90s); }, {90, 90s, 90s}},
        {"suspend", [](TestClock& c) { c.suspendSystem(2h); }, {7200, 2h, 0s}},
        {"wall step forward", [](TestClock& c) { c.stepWallClock(1h); }, {3600, 0s, 0s}},
        {"wall step back", [](TestClock& c) { c.stepWallClock(-30min); }, {-1800, 0s, 0s}},
        {"set now", [](TestClock& c) { c.setNow(Date::fromSecondsSince1970(1714557600 + 42)); }, {42, 0s, 0s}},
        {"sub-second advance", [](TestClock& c) { c.advance(1500us); }, {0.0015, 1500us, 1500us}},
    };
    for (const auto& c : cases) {
        // A fresh clock for each case, so the moves do not add up from one row to the next.
        TestClock clock;
        const Date wall = clock.now();
        const Duration continuous = clock.continuousNow();
        const Duration monotonic = clock.monotonicNow();
        c.act(clock);
        // A Date holds seconds since 1970 as a double: a few tenths of a
        // microsecond is all the precision it has today.
        EXPECT_NEAR(clock.now().secondsSince(wall), c.moved.wall, 1e-6) << c.name;
        EXPECT_EQ(clock.continuousNow() - continuous, c.moved.continuous) << c.name;
        EXPECT_EQ(clock.monotonicNow() - monotonic, c.moved.monotonic) << c.name;
    }
}

TEST(TestClock, SuspendingAndSteppingTheWallFireNoTimer)
{
    TestClock clock;
    QObject context;
    int fired = 0;
    (void)clock.after(10s, &context, [&] { ++fired; });
    clock.suspendSystem(1h);
    clock.stepWallClock(1h);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clock.pendingTimerCount(), 1);
    // Monotonic time did not move: the timer still needs its full 10 s.
    clock.advance(10s - 1ns);
    EXPECT_EQ(fired, 0);
    // The last nanosecond completes the 10 s: a timer is due at its exact time, not after it.
    clock.advance(1ns);
    EXPECT_EQ(fired, 1);
}

// One advance of 60 s passes a timer due at 7 s. The callback must read 7 s on the clock, not the
// 60 s where the advance ends.
TEST(TestClock, CallbacksSeeTheirDueTimeOnEveryClock)
{
    TestClock clock;
    QObject context;
    const Date wall = clock.now();
    const Duration continuous = clock.continuousNow();
    double seenWall = 0;
    Duration seenContinuous{};
    (void)clock.after(7s, &context, [&] {
        seenWall = clock.now().secondsSince(wall);
        seenContinuous = clock.continuousNow() - continuous;
    });
    clock.advance(1min);
    EXPECT_DOUBLE_EQ(seenWall, 7.0);
    EXPECT_EQ(seenContinuous, 7s);
}

// A timer whose context lives on a worker thread runs there, and what it posts
// to that thread is handled before advance() goes on.
TEST(TestClock, ContextOnAnotherThreadRunsThereBeforeTheNextTimer)
{
    TestClock clock;
    QThread worker;
    worker.start();
    QObject remote;
    remote.moveToThread(&worker);
    QObject local;

    // The log is appended to from both the worker and the main thread.
    std::mutex mutex;
    QStringList log;
    auto note = [&](const QString& what) {
        std::lock_guard lock(mutex);
        log << what + (QThread::currentThread() == &worker ? "@worker" : "@main");
    };
    (void)clock.after(1s, &remote, [&] {
        note("remote");
        QMetaObject::invokeMethod(
            &remote, [&] { note("remote-posted"); }, Qt::QueuedConnection);
    });
    (void)clock.after(1s, &local, [&] { note("local"); });
    clock.advance(1s);
    // Both timers are due at 1 s and run in the order they were registered. "remote-posted"
    // standing before "local" shows that the worker's queue was emptied in between.
    EXPECT_EQ(log.join(' ').toStdString(), "remote@worker remote-posted@worker local@main");

    // The thread has to end before the QThread is destroyed: destroying one that still runs aborts
    // the program.
    worker.quit();
    worker.wait();
}

TEST(TestClock, TimersMayBeRegisteredAndTimeReadFromOtherThreads)
{
    TestClock clock;
    QObject context;
    std::atomic<int> fired{0};
    std::atomic<bool> stop{false};
    // Reads while the other threads register and the main thread advances; monotonic time may
    // stand still between two reads but not go back.
    std::thread reader([&] {
        Duration last = clock.monotonicNow();
        while (!stop) {
            const Duration now = clock.monotonicNow();
            EXPECT_GE(now, last);
            last = now;
        }
    });
    std::vector<std::thread> registrars;
    for (int t = 0; t < 4; ++t) {
        registrars.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                (void)clock.after(std::chrono::milliseconds(i), &context, [&] { ++fired; });
        });
    }
    for (auto& thread : registrars)
        thread.join();
    // 4 threads with 50 timers each. Even those with a delay of 0 ms are still pending, since
    // nothing has advanced the clock.
    EXPECT_EQ(clock.pendingTimerCount(), 200);
    for (int i = 0; i < 50; ++i)
        clock.advance(1ms);
    // Must come before the join: the reader loops until it sees this flag.
    stop = true;
    reader.join();
    EXPECT_EQ(fired, 200);
}

} // namespace
} // namespace talvo::testing
