/*
 * Checks the duration arithmetic, the timers of the system clock, and sleeps and timer order on a
 * clock that is moved by hand. The system clock tests wait for real milliseconds, so they bound a
 * delay only from below and use a later witness timer to show that something did not fire. On the
 * TestClock, advance() fires what falls due and handles events posted on the way, so results can
 * be checked as soon as it returns. sleepAndReport and the ClockOrder fixture record how, where
 * and when the coroutines and callbacks woke.
 */
#include "Support/Clock.h"

#include "Support/Async/CancellationToken.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace talvo {
namespace {

using testing::TestClock;

// --- Durations ------------------------------------------------------------

TEST(ClockDuration, SecondsConvertsRoundsAndSaturates)
{
    // The rows with 0.4e-9 and 0.6e-9 show rounding to the nearest nanosecond instead of
    // truncation. Converting an out-of-range double to an integer is undefined, so large values
    // must be clamped first: 9.3e9 s is 9.3e18 ns, while 64 bits end near 9.22e18. NaN compares
    // false with everything and needs an answer of its own, zero.
    struct Case {
        double seconds;
        Duration expected;
    } cases[] = {
        {1.5, 1500ms},
        {-2.25, -2250ms},
        {1e-9, 1ns},
        {0.4e-9, 0ns},
        {0.6e-9, 1ns},
        {1e300, Duration::max()},
        {-1e300, Duration::min()},
        {9.3e9, Duration::max()}, // just beyond what nanoseconds in 64 bits hold
        {std::numeric_limits<double>::infinity(), Duration::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0ns},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seconds(c.seconds), c.expected) << c.seconds;
    EXPECT_DOUBLE_EQ(toSeconds(1500ms), 1.5);
    EXPECT_DOUBLE_EQ(toSeconds(seconds(20)), 20.0);
}

TEST(ClockDuration, SaturatingAddNeverOverflows)
{
    // Signed overflow is undefined, so the limit has to be detected before adding. The huge
    // operand appears on the left and on the right to cover both positions.
    EXPECT_EQ(saturatingAdd(Duration::max(), 1ns), Duration::max());
    EXPECT_EQ(saturatingAdd(Duration::min(), -1ns), Duration::min());
    EXPECT_EQ(saturatingAdd(1h, Duration::max()), Duration::max());
    EXPECT_EQ(saturatingAdd(2s, -3s), -1s);
}

// --- System clock ---------------------------------------------------------

TEST(SystemClock, NextIntervalRoundsUpAndFitsAQTimer)
{
    using std::chrono::milliseconds;
    // QTimer counts its interval in an int of milliseconds. A 30-day wait therefore begins with
    // about 24.8 days and leaves a little over 5 for a later interval.
    const milliseconds longest(std::numeric_limits<int>::max());
    struct Case {
        Duration remaining;
        milliseconds expected;
    } cases[] = {
        {-5ms, 0ms},
        {0ns, 0ms},
        {1ns, 1ms}, // never early: a 0 ms timer would fire before the deadline
        {1ms, 1ms},
        {1ms + 1ns, 2ms},
        {std::chrono::hours(24 * 30), longest}, // beyond ~24.8 days: chained
        {Duration::max(), longest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemClock::nextInterval(c.remaining), c.expected) << c.remaining.count();
}

TEST(SystemClock, ReadsTheRealClocks)
{
    const Clock& clock = Clock::system();
    const double wall = clock.now().secondsSince1970;
    EXPECT_NEAR(wall, QDateTime::currentMSecsSinceEpoch() / 1000.0, 2.0);
    // Boot time counts everything monotonic time counts, and the time spent
    // suspended on top.
    const Duration monotonic = clock.monotonicNow();
    // monotonic was read earlier, so the order of the reads alone cannot make either comparison
    // fail.
    EXPECT_GE(clock.continuousNow(), monotonic);
    EXPECT_GE(clock.monotonicNow(), monotonic);
}

TEST(SystemClock, TimerFiresOnceNotBeforeItsDelayAndOnTheCallerThread)
{
    const Clock& clock = Clock::system();
    // Taken before the timer exists, so firedAt - start covers the whole delay. There is no upper
    // bound because a busy machine may fire late.
    const Duration start = clock.monotonicNow();
    int calls = 0;
    Duration firedAt{};
    QThread* firedOn = nullptr;
    // With no context object the callback comes back to the thread that called after(), once
    // waitUntil turns its event loop.
    TimerHandle timer = clock.after(15ms, nullptr, [&] {
        ++calls;
        firedAt = clock.monotonicNow();
        firedOn = QThread::currentThread();
    });
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(testing::waitUntil([&] { return calls > 0; }));
    EXPECT_GE(firedAt - start, 15ms);
    EXPECT_EQ(firedOn, QThread::currentThread());
    EXPECT_FALSE(timer.isActive());
    // A later timer firing proves the first one had every chance to repeat.
    bool later = false;
    (void)clock.after(10ms, nullptr, [&] { later = true; });
    ASSERT_TRUE(testing::waitUntil([&] { return later; }));
    EXPECT_EQ(calls, 1);
}

TEST(SystemClock, CancelledTimerAndTimerOfADestroyedContextNeverFire)
{
    const Clock& clock = Clock::system();
    bool cancelledFired = false;
    bool orphanFired = false;
    bool witness = false;
    TimerHandle cancelled = clock.after(5ms, nullptr, [&] { cancelledFired = true; });
    auto context = std::make_unique<QObject>();
    TimerHandle orphan = clock.after(5ms, context.get(), [&] { orphanFired = true; });
    TimerHandle copy = cancelled; // copies share the timer
    copy.cancel();
    // Destroying the context ends its timer as well, so orphan turns inactive without a cancel().
    context.reset();
    EXPECT_FALSE(cancelled.isActive());
    EXPECT_FALSE(orphan.isActive());
    (void)clock.after(30ms, nullptr, [&] { witness = true; });
    // The witness is due 25 ms after the other two, so either of them would have had time to fire
    // before it.
    ASSERT_TRUE(testing::waitUntil([&] { return witness; }));
    EXPECT_FALSE(cancelledFired);
    EXPECT_FALSE(orphanFired);
}

TEST(SystemClock, DroppingTheHandleKeepsTheTimer)
{
    bool fired = false;
    {
        // The handle is only a means to cancel. Its destruction leaves the timer running, unlike
        // that of a CancellationRegistration, which unregisters its callback.
        TimerHandle dropped = Clock::system().after(1ms, nullptr, [&] { fired = true; });
    }
    EXPECT_TRUE(testing::waitUntil([&] { return fired; }));
}

TEST(SystemClock, DelayBeyondWhatAQTimerHoldsWaitsAndCanBeCancelled)
{
    const Clock& clock = Clock::system();
    bool fired = false;
    bool witness = false;
    // 40 days do not fit into one QTimer interval, and Duration::max() would overflow if simply
    // added to the current time. A deadline wrapped into the past would fire at once and set
    // fired.
    TimerHandle month = clock.after(std::chrono::hours(24 * 40), nullptr, [&] { fired = true; });
    TimerHandle endless = clock.after(Duration::max(), nullptr, [&] { fired = true; });
    (void)clock.after(30ms, nullptr, [&] { witness = true; });
    ASSERT_TRUE(testing::waitUntil([&] { return witness; }));
    EXPECT_FALSE(fired);
    EXPECT_TRUE(month.isActive());
    EXPECT_TRUE(endless.isActive());
    // Both callbacks refer to the local fired, so the timers are cancelled before it goes out of
    // scope.
    month.cancel();
    endless.cancel();
    EXPECT_FALSE(month.isActive());
}

TEST(SystemClock, CallbackRunsOnTheThreadOfItsContext)
{
    QThread worker;
    worker.start();
    QObject context;
    context.moveToThread(&worker);

    // Atomic because the worker writes it while this thread polls it.
    std::atomic<QThread*> firedOn{nullptr};
    (void)Clock::system().after(2ms, &context, [&] { firedOn = QThread::currentThread(); });
    EXPECT_TRUE(testing::waitUntil([&] { return firedOn.load() != nullptr; }));
    EXPECT_EQ(firedOn.load(), &worker);
    // context is destroyed before worker and still lives on that thread, so the thread is ended
    // first. A QThread must not be destroyed while running either.
    worker.quit();
    worker.wait();
}

// Returns what sleep() reports, true for an elapsed delay and false for a cancelled one, and notes
// the thread it woke on. delay and token are copied into the coroutine, but clock and resumedOn
// must outlive it.
QCoro::Task<bool> sleepAndReport(const Clock& clock, Duration delay, CancellationToken token, QThread** resumedOn)
{
    const bool elapsed = co_await clock.sleep(delay, std::move(token));
    *resumedOn = QThread::currentThread();
    co_return elapsed;
}

TEST(SystemClock, SleepElapsesOnTheAwaitingThread)
{
    QThread* resumedOn = nullptr;
    const Duration start = Clock::system().monotonicNow();
    EXPECT_TRUE(testing::runToCompletion(sleepAndReport(Clock::system(), 10ms, {}, &resumedOn)));
    EXPECT_GE(Clock::system().monotonicNow() - start, 10ms);
    EXPECT_EQ(resumedOn, QThread::currentThread());
}

// --- Sleeping on the test clock ---------------------------------------------

TEST(ClockSleep, TwentySecondsEndOnlyAfterTwentySeconds)
{
    TestClock clock;
    QThread* resumedOn = nullptr;
    auto sleeping = sleepAndReport(clock, 20s, {}, &resumedOn);
    // The three steps add up to exactly 20 s: up to 19.999 s, then to one nanosecond short, then
    // the last nanosecond.
    clock.advance(20s - 1ms);
    EXPECT_FALSE(sleeping.isReady()) << "woke at 19.999 s";
    clock.advance(1ms - 1ns);
    EXPECT_FALSE(sleeping.isReady()) << "woke a nanosecond early";
    clock.advance(1ns);
    ASSERT_TRUE(sleeping.isReady());
    EXPECT_TRUE(testing::runToCompletion(std::move(sleeping)));
    EXPECT_EQ(resumedOn, QThread::currentThread());
}

TEST(ClockSleep, CancelledTokenEndsTheSleepEarlyWithFalse)
{
    TestClock clock;
    CancellationSource source;
    QThread* resumedOn = nullptr;
    auto sleeping = sleepAndReport(clock, 20s, source.token(), &resumedOn);
    clock.advance(5s);
    EXPECT_FALSE(sleeping.isReady());

    source.cancel();
    // Never inside the canceller's call: the sleeper resumes from the event loop.
    EXPECT_FALSE(sleeping.isReady());
    // The clock still stands at 5 s, so only the cancellation can have ended this sleep.
    EXPECT_FALSE(testing::runToCompletion(std::move(sleeping)));
    EXPECT_EQ(resumedOn, QThread::currentThread());
    EXPECT_EQ(clock.pendingTimerCount(), 0) << "the sleep's timer outlived the sleep";
}

TEST(ClockSleep, TokenCancelledFromAnotherThreadResumesOnTheAwaitingThread)
{
    TestClock clock;
    CancellationSource source;
    QThread* resumedOn = nullptr;
    auto sleeping = sleepAndReport(clock, 20s, source.token(), &resumedOn);
    // The thread works on a copy of source, which shares its state with the token the sleeper
    // holds. mutable makes that copy non-const for cancel().
    std::thread canceller([source]() mutable { source.cancel(); });
    canceller.join();
    EXPECT_FALSE(testing::runToCompletion(std::move(sleeping)));
    EXPECT_EQ(resumedOn, QThread::currentThread());
}

TEST(ClockSleep, CompletesAtOnceWhenAlreadyCancelledOrNotPositive)
{
    TestClock clock;
    CancellationSource cancelled;
    cancelled.cancel();
    QThread* resumedOn = nullptr;

    // The second row settles the precedence: with a cancelled token and nothing to wait for,
    // cancellation wins and the result is false.
    struct Case {
        const char* name;
        Duration delay;
        CancellationToken token;
        bool expected;
    } cases[] = {
        {"cancelled token", 20s, cancelled.token(), false},
        {"cancelled token, no delay", 0s, cancelled.token(), false},
        {"zero delay", 0s, {}, true},
        {"negative delay", -3s, {}, true},
    };
    for (auto& c : cases) {
        auto sleeping = sleepAndReport(clock, c.delay, c.token, &resumedOn);
        // Nothing advances the clock here, so a sleep that did suspend could not elapse; the
        // ASSERT stops before waiting for it.
        ASSERT_TRUE(sleeping.isReady()) << c.name;
        EXPECT_EQ(testing::runToCompletion(std::move(sleeping)), c.expected) << c.name;
    }
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(ClockSleep, TokenThatIsNeverCancelledLetsTheSleepElapse)
{
    TestClock clock;
    CancellationSource source;
    QThread* resumedOn = nullptr;
    auto sleeping = sleepAndReport(clock, 3s, source.token(), &resumedOn);
    clock.advance(3s);
    ASSERT_TRUE(sleeping.isReady());
    EXPECT_TRUE(testing::runToCompletion(std::move(sleeping)));
    source.cancel(); // after the fact: nothing left to wake
    // Gives a stray wake-up the chance to run, so that resuming the finished coroutine would show
    // up within this test.
    QCoreApplication::processEvents();
}

// --- Timers and sleepers on the test clock ----------------------------------

class ClockOrder : public ::testing::Test {
public:
    // name is taken by value because the coroutine outlives the call. It also uses the fixture
    // after the sleep, so the fixture has to live until then.
    QCoro::Task<> sleeper(QString name, Duration delay)
    {
        co_await clock.sleep(delay);
        record(name);
    }

    // Stamps each entry with the time since the fixture was built, so one string checks order and
    // time together: a timer set for 1 s reads a@1000.
    void record(const QString& what) { log << QStringLiteral("%1@%2").arg(what).arg(elapsedMs()); }
    std::string logText() const { return log.join(' ').toStdString(); }
    qint64 elapsedMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.monotonicNow() - start).count();
    }

    TestClock clock;
    // Initialised from clock and so has to stay declared after it, as members are built in
    // declaration order.
    Duration start = clock.monotonicNow();
    QObject context;
    QStringList log;
};

TEST_F(ClockOrder, TimersAndSleepersRunInDueOrderWithPostedEventsBetween)
{
    // Each timer posts an event; it must be handled before the next timer
    // fires, at the same clock time.
    auto timer = [&](const QString& name) {
        // name is copied into the callback, because the parameter of the outer lambda is gone by
        // the time a timer fires.
        return [this, name] {
            record(name);
            QMetaObject::invokeMethod(
                &context, [this, name] { record(name + "-posted"); }, Qt::QueuedConnection);
        };
    };
    (void)clock.after(3s, &context, timer("c"));
    // Registered after c but before b-tie. Due time decides first, so c still comes last in this
    // advance; for the tie at 2 s the earlier registration goes first, whether sleeper or timer.
    auto s1 = sleeper("sleeper", 2s);
    (void)clock.after(1s, &context, timer("a"));
    (void)clock.after(2s, &context, timer("b-tie")); // same due time: after the sleeper
    (void)clock.after(5s, &context, timer("late"));  // beyond the advance

    clock.advance(4s);
    EXPECT_EQ(logText(), "a@1000 a-posted@1000 sleeper@2000 b-tie@2000 b-tie-posted@2000 c@3000 c-posted@3000");
    EXPECT_TRUE(s1.isReady());
    // The clock ends at the full 4 s asked for, not at 3 s where the last due timer fired.
    EXPECT_EQ(elapsedMs(), 4000);
    EXPECT_EQ(clock.pendingTimerCount(), 1);
    clock.advance(1s);
    // The last entry is the posted event, not the timer, so advance() also handles what its final
    // timer posts before returning.
    EXPECT_EQ(log.last().toStdString(), "late-posted@5000");
}

TEST_F(ClockOrder, CancelledTimersAndTimersOfDestroyedContextsNeverFire)
{
    auto doomed = std::make_unique<QObject>();
    TimerHandle cancelled = clock.after(1s, &context, [this] { record("cancelled"); });
    TimerHandle orphaned = clock.after(1s, doomed.get(), [this] { record("orphaned"); });
    TimerHandle cancelledInside = clock.after(3s, &context, [this] { record("cancelled-inside"); });
    (void)clock.after(2s, &context, [&] {
        record("kept");
        cancelledInside.cancel(); // by an earlier timer, during the same advance
    });
    EXPECT_EQ(clock.pendingTimerCount(), 4);

    cancelled.cancel();
    cancelled.cancel(); // twice is harmless
    doomed.reset();
    EXPECT_FALSE(cancelled.isActive());
    EXPECT_FALSE(orphaned.isActive());
    // Of the four timers, one was cancelled and one lost its context, which leaves cancelledInside
    // and the one that records "kept".
    EXPECT_EQ(clock.pendingTimerCount(), 2);

    // At 2 s the callback cancels the timer due at 3 s, so the advance has to respect changes made
    // while it is under way and cannot settle beforehand what will fire.
    clock.advance(10s);
    EXPECT_EQ(logText(), "kept@2000");
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    EXPECT_FALSE(cancelledInside.isActive());
}

TEST_F(ClockOrder, TimersAddedDuringAnAdvanceFireInItWhenDue)
{
    // A chain of sleeps, each registered by the previous wake-up.
    auto chain = [](ClockOrder* self) -> QCoro::Task<> {
        // The fixture comes in as the parameter self because captures would live in the temporary
        // lambda object, gone after this statement, while parameters are copied into the
        // coroutine's frame.
        for (int i = 0; i < 3; ++i) {
            co_await self->clock.sleep(1s);
            self->record(QStringLiteral("step%1").arg(i));
        }
    }(this);
    (void)clock.after(2500ms, &context, [this] {
        // Runs at 2500 ms, which makes the zero-delay timer due at 2500, inside this advance, and
        // the other due at 3500, past its end at 3000.
        record("timer");
        (void)clock.after(0s, &context, [this] { record("zero-delay"); });
        (void)clock.after(1s, &context, [this] { record("beyond"); });
    });
    // Each sleep counts from the previous wake-up, so the clock must stand at 1000 and 2000 while
    // those run. If it jumped straight to 3000, the second sleep would only end at 4000. A sleep
    // due exactly at the end of the advance still completes in it.
    clock.advance(3s);
    EXPECT_EQ(logText(), "step0@1000 step1@2000 timer@2500 zero-delay@2500 step2@3000");
    EXPECT_TRUE(chain.isReady());
    clock.advance(500ms);
    EXPECT_EQ(log.last().toStdString(), "beyond@3500");
}

} // namespace
} // namespace talvo
