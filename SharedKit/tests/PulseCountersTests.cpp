/*
 * Drives three small counting value types through short sequences and checks both what each call
 * returns and what is left in the fields. The swipe counter reports the moments when holding
 * starts and stops, the first-steps state decides whether its card still shows, and the tally
 * counts review outcomes. Taking back something that was never counted returns false and leaves
 * the value as it was, even when it starts below zero.
 */
#include "SharedKit/PulseCounters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace talvo::sharedkit {
namespace {

TEST(PulseEdgeSwipeCounterTest, HoldsAndReleases)
{
    enum Op { begin, end };
    // A call returns true only when it crosses between no hold and one hold. Nested holds
    // therefore give true, false, false, true: the second begin and the first end change the count
    // but not whether anything is held.
    const struct {
        const char* name;
        std::vector<Op> ops;
        std::vector<bool> results;
        qint64 holds;
    } cases[] = {
        {"two holds, two releases", {begin, begin, end, end}, {true, false, false, true}, 0},
        {"a release too many", {begin, end, end}, {true, true, false}, 0},
        {"release before any hold", {end, begin}, {false, true}, 1},
        {"hold again after release", {begin, end, begin}, {true, true, true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PulseEdgeSwipeCounter counter;
        std::vector<bool> results;
        for (const Op op : c.ops)
            results.push_back(op == begin ? counter.beginHold() : counter.endHold());
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(counter.holds, c.holds);
    }
    PulseEdgeSwipeCounter negative{-2};
    EXPECT_FALSE(negative.endHold());
    EXPECT_EQ(negative.holds, -2) << "nothing to release changes nothing";
}

TEST(PulseFirstStepsStateTest, VisibilityAndBounce)
{
    // The card shows for the first three openings and disappears with the fourth, unless it was
    // retired earlier.
    PulseFirstStepsState state;
    EXPECT_TRUE(state.isVisible());
    for (qint64 expected = 1; expected <= 3; ++expected)
        EXPECT_EQ(state.recordOpening(), expected);
    EXPECT_TRUE(state.isVisible()) << "three openings still show the card";
    EXPECT_EQ(state.recordOpening(), 4);
    EXPECT_FALSE(state.isVisible());

    PulseFirstStepsState bouncing;
    // Only the first call returns true, so the bounce can run once. It has no effect on
    // visibility.
    EXPECT_TRUE(bouncing.markBounced());
    EXPECT_FALSE(bouncing.markBounced());
    EXPECT_TRUE(bouncing.isVisible());

    PulseFirstStepsState retired;
    // Retiring also marks the bounce as done.
    retired.retire();
    EXPECT_FALSE(retired.isVisible());
    EXPECT_TRUE(retired.hasBounced);
    EXPECT_FALSE(retired.markBounced()) << "a retired card never bounces";

    // The fields are openings, retired and bounced, in that order. Setting them directly gives a
    // retired state that has not bounced, which shows that markBounced checks retirement itself
    // and then leaves hasBounced false.
    PulseFirstStepsState retiredUnbounced{0, true, false};
    EXPECT_FALSE(retiredUnbounced.markBounced());
    EXPECT_FALSE(retiredUnbounced.hasBounced);
}

TEST(PulseFirstStepsStateTest, MergingWhatAnotherSourceKnows)
{
    // Normally the larger count wins, with zero as the floor: 2 with 7 gives 7, and -3 with -1
    // gives 0. When the other source is retired, the result is retired and bounced but keeps its
    // own count, so 2 with a retired 7 stays 2. Retirement here is not undone by a source that
    // does not know of it.
    const struct {
        const char* name;
        PulseFirstStepsState state;
        bool otherRetired;
        qint64 otherOpenings;
        PulseFirstStepsState expected;
    } cases[] = {
        {"fresh with negative openings", {}, false, -5, {0, false, false}},
        {"2 with 7", {2, false, false}, false, 7, {7, false, false}},
        {"5 with 1 keeps 5", {5, false, true}, false, 1, {5, false, true}},
        {"2 with retired 7", {2, false, false}, true, 7, {2, true, true}},
        {"retired here, not there", {2, true, true}, false, 1, {2, true, true}},
        {"negative here", {-3, false, false}, false, -1, {0, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.merged(c.otherRetired, c.otherOpenings), c.expected);
    }
}

TEST(ReviewDecisionTallyTest, RecordAndUndo)
{
    using O = ReviewDecisionTally::Outcome;
    ReviewDecisionTally tally;
    EXPECT_EQ(tally.record(O::routedToVorm), 1);
    EXPECT_EQ(tally.record(O::routedToVorm), 2);
    EXPECT_TRUE(tally.undo(O::routedToVorm));
    EXPECT_TRUE(tally.undo(O::routedToVorm));
    EXPECT_FALSE(tally.undo(O::routedToVorm));
    EXPECT_EQ(tally, ReviewDecisionTally{});

    // Each entry calls one form of record; true stands for confirmed and false for dismissed. The
    // expected value holds only the increment, not the final tally.
    const struct {
        std::function<qint64(ReviewDecisionTally&)> record;
        ReviewDecisionTally expected;
    } cases[] = {
        {[](ReviewDecisionTally& t) { return t.record(true); }, {1, 0, 0}},
        {[](ReviewDecisionTally& t) { return t.record(false); }, {0, 1, 0}},
        {[](ReviewDecisionTally& t) { return t.record(O::confirmed); }, {1, 0, 0}},
        {[](ReviewDecisionTally& t) { return t.record(O::dismissed); }, {0, 1, 0}},
        {[](ReviewDecisionTally& t) { return t.record(O::routedToVorm); }, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        // Three different starting counts make a mix-up of fields visible. They add up to 15, so
        // one more record gives a total of 16 whichever outcome it was.
        ReviewDecisionTally t{4, 5, 6};
        ReviewDecisionTally expected{4 + c.expected.confirmed, 5 + c.expected.dismissed, 6 + c.expected.routedToVorm};
        c.record(t);
        EXPECT_EQ(t, expected);
        EXPECT_EQ(t.total(), 16);
    }

    // The Boolean form of undo reaches the same fields: the second undo(true) finds confirmed at
    // 0, undo(false) finds dismissed at 0, and the 3 routed ones are not touched.
    ReviewDecisionTally bools{1, 0, 3};
    EXPECT_TRUE(bools.undo(true));
    EXPECT_FALSE(bools.undo(true));
    EXPECT_FALSE(bools.undo(false));
    EXPECT_EQ(bools, (ReviewDecisionTally{0, 0, 3}));
    EXPECT_EQ(bools.total(), 3);

    ReviewDecisionTally negative{-1, 0, 0};
    EXPECT_FALSE(negative.undo(O::confirmed));
    EXPECT_EQ(negative.confirmed, -1);
}

} // namespace
} // namespace talvo::sharedkit
