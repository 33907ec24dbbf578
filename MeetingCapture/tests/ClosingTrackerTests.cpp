/*
 * Checks that a tracker lists an ID as closing until its registered work ends, then drops it and
 * calls onFinalized. Tests finish the work by hand and run the Qt event loop, through waitUntil()
 * or settle(), before they look at the outcome. Time limits of waitUntilClosed() run on the test
 * clock, so a test moves them on with advance().
 */
#include "MeetingCapture/Stop/AudioClosingTracker.h"

#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using talvo::WorkCompletion;
using talvo::capture::AudioClosingTracker;
using talvo::testing::TestClock;
using talvo::testing::waitUntil;

namespace {

// Runs a wait in the background and stores its answer. An empty `out` means still waiting, which
// differs from an answer of false. `out` is held by reference, so it must outlive the wait.
QCoro::Task<> collect(QCoro::Task<bool> task, std::optional<bool>& out) { out = co_await task; }

// Several passes, because handling one event may post another. Tests also call this after the
// expected result, to give an unwanted second callback the chance to show up.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class ClosingTrackerTest : public ::testing::Test {
protected:
    ClosingTrackerTest()
    {
        tracker_->onFinalized = [this](const QString& id) { finalized_.append(id); };
    }

    // Finishes whatever a test left pending, so that watchers can end while the fixture still
    // exists. Some work is already finished by then, so markFinished() is called on it a second
    // time.
    void TearDown() override
    {
        for (const WorkCompletion& work : works_)
            work.markFinished();
        settle();
    }

    // Keeps a copy for TearDown(), which relies on copies sharing one completion state.
    WorkCompletion work()
    {
        works_.append(WorkCompletion());
        return works_.last();
    }

    TestClock clock_;
    // Declared after clock_, which it is built on, so that it is destroyed before the clock. The
    // pointer lets a test release the tracker early.
    std::unique_ptr<AudioClosingTracker> tracker_ = std::make_unique<AudioClosingTracker>(clock_);
    QStringList finalized_;
    QList<WorkCompletion> works_;
};

} // namespace

TEST_F(ClosingTrackerTest, WatchedWorkLeavesWithOneCallback)
{
    EXPECT_TRUE(tracker_->isIdle());
    EXPECT_FALSE(tracker_->isClosing(QStringLiteral("m1")));
    int changes = 0;
    QObject::connect(tracker_.get(), &AudioClosingTracker::closingChanged, [&] { ++changes; });

    const WorkCompletion audio = work();
    tracker_->track(QStringLiteral("m1"), audio);
    EXPECT_TRUE(tracker_->isClosing(QStringLiteral("m1")));
    EXPECT_FALSE(tracker_->isIdle());
    EXPECT_EQ(tracker_->closingIDs(), QSet<QString>{QStringLiteral("m1")});
    EXPECT_EQ(changes, 1);

    audio.markFinished();
    ASSERT_TRUE(waitUntil([&] { return tracker_->isIdle(); }));
    settle();
    EXPECT_EQ(finalized_, QStringList{QStringLiteral("m1")});
    // One change for the registration and one for the removal.
    EXPECT_EQ(changes, 2);
}

TEST_F(ClosingTrackerTest, ALaterRegistrationReplacesTheEarlierOne)
{
    const WorkCompletion first = work();
    const WorkCompletion second = work();
    tracker_->track(QStringLiteral("m1"), first);
    tracker_->track(QStringLiteral("m1"), second);
    // The end of replaced work must neither clear the entry nor call back, as the ID now belongs
    // to the second registration.
    first.markFinished();
    settle();
    EXPECT_TRUE(tracker_->isClosing(QStringLiteral("m1")));
    EXPECT_TRUE(finalized_.isEmpty());
    second.markFinished();
    ASSERT_TRUE(waitUntil([&] { return tracker_->isIdle(); }));
    settle();
    EXPECT_EQ(finalized_, QStringList{QStringLiteral("m1")});
}

TEST_F(ClosingTrackerTest, WaitWithNothingOrNoTime)
{
    std::optional<bool> nothing;
    // With nothing registered the answer is true, even with no time to wait.
    collect(tracker_->waitUntilClosed(0s), nothing);
    ASSERT_TRUE(waitUntil([&] { return nothing.has_value(); }));
    EXPECT_TRUE(*nothing);

    tracker_->track(QStringLiteral("m1"), work());
    std::optional<bool> noTime;
    // With work pending, a zero limit gives false without the clock moving.
    collect(tracker_->waitUntilClosed(0s), noTime);
    ASSERT_TRUE(waitUntil([&] { return noTime.has_value(); }));
    EXPECT_FALSE(*noTime);
}

TEST_F(ClosingTrackerTest, WaitSeesWorkEndWithinTheLimit)
{
    const WorkCompletion audio = work();
    tracker_->track(QStringLiteral("m1"), audio);
    std::optional<bool> closed;
    collect(tracker_->waitUntilClosed(20s), closed);
    clock_.advance(5s);
    // Tests that no answer has arrived yet, 5 s into the 20 s limit.
    EXPECT_FALSE(closed);
    audio.markFinished();
    ASSERT_TRUE(waitUntil([&] { return closed.has_value(); }));
    EXPECT_TRUE(*closed);
    EXPECT_TRUE(tracker_->isIdle());
    settle();
    // The callback may not have come by now, so zero calls and one call both pass, but a second
    // call fails.
    EXPECT_TRUE(finalized_.isEmpty() || finalized_ == QStringList{QStringLiteral("m1")})
        << "called at most once, and only by the watcher";
}

// The quit waits at most its window; the work is not cancelled and its later
// end still clears the entry, with the callback.
TEST_F(ClosingTrackerTest, WaitGivesUpAfterTheLimitAndTheWatcherStillClears)
{
    const WorkCompletion slow = work();
    const WorkCompletion other = work();
    tracker_->track(QStringLiteral("m1"), slow);
    tracker_->track(QStringLiteral("m2"), other);
    std::optional<bool> closed;
    collect(tracker_->waitUntilClosed(3s), closed);
    // Stops 1 ms short of the 3 s limit, so the next step shows that the wait ends exactly there.
    clock_.advance(2999ms);
    EXPECT_FALSE(closed);
    clock_.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return closed.has_value(); }));
    EXPECT_FALSE(*closed);
    EXPECT_FALSE(slow.isFinished());
    EXPECT_EQ(tracker_->closingIDs(), (QSet<QString>{QStringLiteral("m1"), QStringLiteral("m2")}));

    slow.markFinished();
    other.markFinished();
    ASSERT_TRUE(waitUntil([&] { return tracker_->isIdle(); }));
    settle();
    // The two callbacks may come in either order, so the IDs are sorted before comparing.
    finalized_.sort();
    EXPECT_EQ(finalized_, (QStringList{QStringLiteral("m1"), QStringLiteral("m2")}));
}

TEST_F(ClosingTrackerTest, WatcherOfAReleasedTrackerDoesNothing)
{
    const WorkCompletion audio = work();
    bool called = false;
    tracker_->onFinalized = [&](const QString&) { called = true; };
    tracker_->track(QStringLiteral("m1"), audio);
    // The tracker goes while its work is still pending. The watcher then wakes with no tracker
    // left and must not call onFinalized.
    tracker_.reset();
    audio.markFinished();
    settle();
    EXPECT_FALSE(called);
}
