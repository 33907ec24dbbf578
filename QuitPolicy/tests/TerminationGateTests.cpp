/*
 * Pins the time arithmetic and the settling rule of TerminationGate. The two static functions take
 * elapsed time and are checked on both sides of the 20 second limit. The gate itself holds an
 * optional outcome that starts empty, is settled by the first resolve() and becomes open again
 * when a fresh gate is assigned.
 */
#include "QuitPolicy/TerminationGate.h"

#include <gtest/gtest.h>

namespace talvo::quit {
namespace {

using namespace std::chrono_literals;
using Outcome = TerminationGate::Outcome;

TEST(TerminationGate, safetyLimitIsReachedAtExactlyTwentySeconds)
{
    EXPECT_EQ(TerminationGate::safetyLimit, 20s);
    EXPECT_TRUE(TerminationGate::hasReachedSafetyLimit(20s));
    EXPECT_TRUE(TerminationGate::hasReachedSafetyLimit(25s));
    EXPECT_FALSE(TerminationGate::hasReachedSafetyLimit(19999ms));
    // One nanosecond short still counts as not reached, so the comparison must not round elapsed
    // time up to a coarser unit.
    EXPECT_FALSE(TerminationGate::hasReachedSafetyLimit(20s - 1ns));
    EXPECT_FALSE(TerminationGate::hasReachedSafetyLimit(0s));
}

TEST(TerminationGate, remainingNeverGoesBelowZero)
{
    EXPECT_EQ(TerminationGate::remaining(5s), 15s);
    EXPECT_EQ(TerminationGate::remaining(0s), 20s);
    EXPECT_EQ(TerminationGate::remaining(19999ms), 1ms);
    EXPECT_EQ(TerminationGate::remaining(20s), 0s);
    EXPECT_EQ(TerminationGate::remaining(25s), 0s);
    // A plain 20s minus max() would be hugely negative; the result is clamped to zero instead.
    EXPECT_EQ(TerminationGate::remaining(TerminationGate::Duration::max()), 0s);
    // A nonsensical negative time must not overflow.
    EXPECT_EQ(TerminationGate::remaining(TerminationGate::Duration::min()), TerminationGate::Duration::max());
}

TEST(TerminationGate, firstResolutionWins)
{
    TerminationGate gate;
    EXPECT_FALSE(gate.outcome.has_value());
    EXPECT_EQ(gate, TerminationGate{});

    EXPECT_TRUE(gate.resolve(Outcome::saved));
    // The return value tells the caller whether it settled the gate; a late call gets false and
    // leaves the outcome as it was.
    EXPECT_FALSE(gate.resolve(Outcome::safetyLimitReached));
    EXPECT_EQ(gate.outcome, Outcome::saved);

    TerminationGate timedOut;
    EXPECT_TRUE(timedOut.resolve(Outcome::safetyLimitReached));
    EXPECT_FALSE(timedOut.resolve(Outcome::saved));
    EXPECT_EQ(timedOut.outcome, Outcome::safetyLimitReached);

    EXPECT_NE(gate, timedOut);
    EXPECT_NE(gate, TerminationGate{});
    EXPECT_EQ(gate, TerminationGate{Outcome::saved});

    // Clearing it for the next protected quit makes it resolvable again.
    gate = TerminationGate{};
    EXPECT_TRUE(gate.resolve(Outcome::safetyLimitReached));
}

} // namespace
} // namespace talvo::quit
