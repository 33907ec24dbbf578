// The time limit: which end decides, what a late end still reports, and the
// continuous clock it counts on.

#include "Support/Async/TimeLimit.h"

#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;
using talvo::CancellationToken;
using talvo::Duration;
using talvo::TimeLimit;
using talvo::TimeLimitRun;
using talvo::WorkCompletion;
using talvo::testing::TestClock;
using talvo::testing::waitUntil;

namespace {

// Work that ends when the test says so.
template <class T>
QCoro::Task<T> valueWhen(WorkCompletion release, T value)
{
    // The handle is taken by value and so lives in the coroutine frame. A test that marks its own
    // copy finished still wakes this one, so copies share one state.
    co_await release.finished();
    co_return value;
}

QCoro::Task<int> failWhen(WorkCompletion release)
{
    // The throw comes after the await, so the error is kept in the task and reaches whoever awaits
    // it, not the code that called this function.
    co_await release.finished();
    throw std::runtime_error("disco pieno");
}

// Bridges a coroutine to a plain test body: the optional stays empty until the task ends, which
// makes has_value() the sign that it did. `out` is a reference, so it has to outlive the wait.
template <class T>
QCoro::Task<> into(QCoro::Task<T> task, std::optional<T>& out)
{
    out.emplace(co_await task);
}

void settle()
{
    // processEvents() returns once nothing is pending. Repeating it gives events posted by earlier
    // events their turn, and the fixed count ends even when there is no condition to wait for.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TimeLimitTest : public ::testing::Test {
protected:
    template <class T>
    void start(std::optional<TimeLimitRun<T>>& run, Duration limit, bool cancelOnTimeout,
               std::function<QCoro::Task<T>(CancellationToken)> work)
    {
        // Emptied first, so that a value seen later can only come from this start.
        run.reset();
        // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
        // without its Task object.
        into(TimeLimit::run<T>(clock_, limit, cancelOnTimeout, std::move(work)), run);
    }

    TestClock clock_;
};

TEST_F(TimeLimitTest, FinishedWorkLeavesNoTimerBehind)
{
    WorkCompletion release;
    std::optional<TimeLimitRun<int>> run;
    // The type is spelled out because T cannot be deduced from a lambda passed as a std::function.
    start<int>(run, 4s, false, [release](CancellationToken) { return valueWhen(release, 7); });
    clock_.advance(3s);
    EXPECT_FALSE(run);
    release.markFinished();
    ASSERT_TRUE(waitUntil([&] { return run.has_value(); }));
    ASSERT_TRUE(run->outcome.isFinished());
    EXPECT_EQ(run->outcome.value(), 7);
    EXPECT_TRUE(run->work.isFinished());
    settle();
    // Read only after settle(), so that a timer removed through the event loop has had time to go.
    EXPECT_EQ(clock_.pendingTimerCount(), 0);
}

TEST_F(TimeLimitTest, FailedWorkCarriesItsError)
{
    WorkCompletion release;
    // Released before the start, so the work fails without waiting and the clock never has to
    // move.
    release.markFinished();
    std::optional<TimeLimitRun<int>> run;
    start<int>(run, 4s, false, [release](CancellationToken) { return failWhen(release); });
    ASSERT_TRUE(waitUntil([&] { return run.has_value(); }));
    ASSERT_TRUE(run->outcome.isFailed());
    // Checked before the rethrow, since std::rethrow_exception must not be given a null pointer.
    ASSERT_TRUE(run->outcome.failure());
    try {
        std::rethrow_exception(run->outcome.failure());
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "disco pieno");
    }
}

// Abandoned work keeps running; its end is still known through `work`, and a
// late result changes nothing.
TEST_F(TimeLimitTest, TimedOutWorkKeepsRunningAndReportsItsEnd)
{
    for (const bool cancelOnTimeout : {false, true}) {
        SCOPED_TRACE(cancelOnTimeout ? "cancel on timeout" : "keep running");
        WorkCompletion release;
        bool cancelled = false;
        // Keeps the token the work received, so the test can ask it after the timeout.
        CancellationToken seen;
        std::optional<TimeLimitRun<int>> run;
        start<int>(run, 4s, cancelOnTimeout, [&, release](CancellationToken token) {
            seen = token;
            return valueWhen(release, 1);
        });
        clock_.advance(3999ms);
        EXPECT_FALSE(run);
        // 3999 ms + 1 ms is exactly the 4 s limit, so reaching the limit is enough to time out.
        clock_.advance(1ms);
        ASSERT_TRUE(waitUntil([&] { return run.has_value(); }));
        EXPECT_TRUE(run->outcome.isTimedOut());
        cancelled = seen.isCancelled();
        EXPECT_EQ(cancelled, cancelOnTimeout);
        EXPECT_FALSE(run->work.isFinished());

        release.markFinished();
        const WorkCompletion work = run->work;
        ASSERT_TRUE(waitUntil([&] { return work.isFinished(); }));
        EXPECT_TRUE(run->outcome.isTimedOut()) << "the first resumption wins";
    }
}

TEST_F(TimeLimitTest, LimitCountsTimeTheComputerSlept)
{
    WorkCompletion release;
    std::optional<TimeLimitRun<int>> run;
    start<int>(run, 4s, false, [release](CancellationToken) { return valueWhen(release, 1); });
    clock_.suspendSystem(10s); // continuous time moves, timers do not
    EXPECT_FALSE(run);
    // The timers have now moved 1 s while continuous time stands at 11 s. A plain 4 s timer would
    // still have 3 s to go; the limit must notice the sleep sooner.
    clock_.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return run.has_value(); }));
    EXPECT_TRUE(run->outcome.isTimedOut());
    release.markFinished();
    ASSERT_TRUE(waitUntil([&] { return run->work.isFinished(); }));
}

TEST_F(TimeLimitTest, ZeroLimitLetsTheTimerWinAgainstPendingWork)
{
    WorkCompletion release;
    std::optional<TimeLimitRun<int>> run;
    start<int>(run, 0s, false, [release](CancellationToken) { return valueWhen(release, 1); });
    // Moves no time, but lets a timer that is already due fire.
    clock_.advance(0s);
    ASSERT_TRUE(waitUntil([&] { return run.has_value(); }));
    EXPECT_TRUE(run->outcome.isTimedOut());
    release.markFinished();
    ASSERT_TRUE(waitUntil([&] { return run->work.isFinished(); }));

    WorkCompletion done;
    done.markFinished();
    std::optional<TimeLimitRun<int>> immediate;
    start<int>(immediate, 0s, false, [done](CancellationToken) { return valueWhen(done, 2); });
    clock_.advance(0s);
    ASSERT_TRUE(waitUntil([&] { return immediate.has_value(); }));
    EXPECT_TRUE(immediate->outcome.isFinished()) << "work that ended before the timer ran wins";
}
