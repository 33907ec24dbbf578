/*
 * Checks the curves of an animated mark against values worked out by hand. TalvoMarkMotion::pose
 * turns a time in seconds into one Pose, built from beats whose positions are percentages of the
 * idle loop, plus a breath with a period of its own; the other functions map a time, level, angle
 * or progress to a single value or a pair. Flat and stepped stretches are mostly compared exactly,
 * moving ones with a tolerance.
 */
#include "Models/Account/TalvoMarkMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace talvo::models;

namespace {

constexpr double markMotionTolerance = 1e-9;

// The time in seconds at `percent` of the idle loop.
double markMotionLoopTime(double percent) { return percent / 100 * TalvoMarkMotion::idleLoop; }

// Compares field by field because times shifted by whole loops are not exact in floating point. A
// field added to Pose has to be added here too, or the loop checks will not notice it.
void expectMarkPoseNear(const TalvoMarkMotion::Pose& actual, const TalvoMarkMotion::Pose& expected, double tolerance)
{
    EXPECT_NEAR(actual.sphereDX, expected.sphereDX, tolerance);
    EXPECT_NEAR(actual.sphereDY, expected.sphereDY, tolerance);
    EXPECT_NEAR(actual.squashAngle, expected.squashAngle, tolerance);
    EXPECT_NEAR(actual.squashX, expected.squashX, tolerance);
    EXPECT_NEAR(actual.squashY, expected.squashY, tolerance);
    EXPECT_NEAR(actual.breath, expected.breath, tolerance);
    EXPECT_NEAR(actual.ringDX, expected.ringDX, tolerance);
    EXPECT_NEAR(actual.ringDY, expected.ringDY, tolerance);
    EXPECT_NEAR(actual.ringScale, expected.ringScale, tolerance);
}

} // namespace

TEST(TalvoMarkMotionPose, IdleLoopAndBreathing)
{
    // The pose at zero differs from rest only in squashAngle, which already holds the 70 degrees
    // of the loop's first step.
    TalvoMarkMotion::Pose start = TalvoMarkMotion::Pose::rest();
    start.squashAngle = 70;
    EXPECT_EQ(TalvoMarkMotion::pose(0), start);

    // The loop repeats every 12.6 s, the breath every 3.2 s.
    TalvoMarkMotion::Pose loopAgain = start;
    // 12.6 / 3.2 = 3.9375, so the breath is 0.9375 through its cycle when the loop starts again.
    // The cosine term runs from 0 to 2, and 2 × 0.0225 gives the peak of 1.045 checked below at
    // 1.6 s.
    loopAgain.breath = 1 + (1 - std::cos(2 * std::numbers::pi * 0.9375)) * 0.0225;
    expectMarkPoseNear(TalvoMarkMotion::pose(12.6), loopAgain, markMotionTolerance);
    EXPECT_NEAR(TalvoMarkMotion::pose(3.2).breath, 1, markMotionTolerance);
    EXPECT_NEAR(TalvoMarkMotion::pose(1.6).breath, 1.045, markMotionTolerance);
    for (double t : {0.3, 1.1, 5.0, 9.39}) {
        TalvoMarkMotion::Pose later = TalvoMarkMotion::pose(t + 12.6);
        TalvoMarkMotion::Pose now = TalvoMarkMotion::pose(t);
        // The breath does not repeat with the loop, so it is blanked before two poses one loop
        // apart are compared.
        later.breath = now.breath = 0;
        expectMarkPoseNear(later, now, 1e-6);
        // 4 × 12.6 × 8 = 403.2 s is 32 whole loops and also 126 whole breaths, so here the breath
        // can be compared as well. All these times are negative, which shows that the phase wraps
        // below zero too.
        expectMarkPoseNear(TalvoMarkMotion::pose(t - 4 * 12.6 * 8), TalvoMarkMotion::pose(t), 1e-6);
    }

    // At each movement's peak the sphere sits at its shift; from its end on it is home.
    for (const auto& movement : TalvoMarkMotion::sphereBeats) {
        const auto peak = TalvoMarkMotion::pose(markMotionLoopTime(movement.beat.peak));
        EXPECT_NEAR(peak.sphereDX, movement.dx, 1e-6);
        EXPECT_NEAR(peak.sphereDY, movement.dy, 1e-6);
        // This checks the table and not the pose: each shift must be 6.5 long, whatever its
        // direction.
        EXPECT_NEAR(std::hypot(movement.dx, movement.dy), 6.5, 1e-3);
        // The nanosecond added keeps rounding in the percentage from landing just before the end,
        // where the shift would not yet be exactly zero.
        const auto after = TalvoMarkMotion::pose(markMotionLoopTime(movement.beat.end) + 1e-9);
        EXPECT_EQ(after.sphereDX, 0);
        EXPECT_EQ(after.sphereDY, 0);
    }
    // Halfway out of the first dart: u = 0.5, so an eighth of the shift.
    const auto& first = TalvoMarkMotion::sphereBeats[0];
    const auto half = TalvoMarkMotion::pose(markMotionLoopTime((first.beat.start + first.beat.peak) / 2));
    EXPECT_NEAR(half.sphereDX, first.dx / 8, 1e-9);

    // The ring's first peak: its shift and a ring 1.5 % larger.
    const auto ringPeak = TalvoMarkMotion::pose(markMotionLoopTime(TalvoMarkMotion::ringBeats[0].beat.peak));
    EXPECT_NEAR(ringPeak.ringDX, -0.287, 1e-6);
    EXPECT_NEAR(ringPeak.ringDY, 0.41, 1e-6);
    EXPECT_NEAR(ringPeak.ringScale, 1.015, 1e-6);
}

TEST(TalvoMarkMotionPose, SquashStepsAndShapes)
{
    // The samples lie 0.001 percent either side of each step, about 0.13 ms, so the angle must
    // jump and not blend. It is back at 70 well before the loop ends, so starting over causes no
    // further jump.
    const struct {
        double percent;
        double angle;
    } angles[] = {{0, 70},       {8.253, 70},   {8.255, 125}, {38.412, 125},
                  {38.414, 200}, {73.332, 200}, {73.334, 70}, {99.9, 70}};
    for (const auto& row : angles)
        EXPECT_EQ(TalvoMarkMotion::pose(markMotionLoopTime(row.percent)).squashAngle, row.angle) << row.percent;

    const auto& squash = TalvoMarkMotion::squashBeats[0];
    // The shape squashes to 0.84 by 1.12, overshoots to 1.07 by 0.95 and returns to 1 by 1.
    // Halfway to the squash it has covered half the change, x = 0.92 and y = 1.06, whereas the
    // sphere's dart has covered only an eighth at half time.
    const struct {
        double percent;
        double x;
        double y;
    } shapes[] = {
        {squash.squash, 0.84, 1.12},
        {squash.stretch, 1.07, 0.95},
        {(squash.start + squash.squash) / 2, 1 - 0.16 * 0.5, 1 + 0.12 * 0.5},
        {squash.end + 0.01, 1, 1},
        {squash.start - 0.01, 1, 1},
    };
    for (const auto& row : shapes) {
        const auto pose = TalvoMarkMotion::pose(markMotionLoopTime(row.percent));
        EXPECT_NEAR(pose.squashX, row.x, 1e-6) << row.percent;
        EXPECT_NEAR(pose.squashY, row.y, 1e-6) << row.percent;
    }
}

TEST(TalvoMarkMotionCurves, AnglesLevelsAndRamps)
{
    // The angle is first reduced to one turn: 720.4 leaves 0.4 and -0.5 becomes 359.5. A remainder
    // of half a degree settles at 0, while one degree already runs forward to 360, so a turn under
    // way is finished and not reversed.
    const struct {
        double angle;
        double settle;
    } settles[] = {{0.5, 0}, {1, 360}, {359.5, 360}, {-0.5, 360}, {720.4, 0}, {0, 0}, {-360, 0}};
    for (const auto& row : settles)
        EXPECT_EQ(TalvoMarkMotion::settleAngle(row.angle), row.settle) << row.angle;

    // Levels are clamped to 0 to 1 before scaling, so 3 gives the same as 1, and 0.5 gives 1 +
    // 0.45 × 0.5 = 1.225.
    const struct {
        double level;
        double scale;
    } levels[] = {{-1, 1}, {0, 1}, {0.5, 1.225}, {1, 1.45}, {3, 1.45}};
    for (const auto& row : levels)
        EXPECT_DOUBLE_EQ(TalvoMarkMotion::levelScale(row.level), row.scale) << row.level;

    // Hues are fractions of a full circle and end at 1.0, not 0, so they keep rising to the last
    // step. Progress outside 0 to 1 takes the nearest end. NaN needs its own row because it fails
    // every comparison and can slip through an ordinary clamp; it takes the first hue.
    const struct {
        double progress;
        double hue;
    } hues[] = {{0, 0.68},
                {-2, 0.68},
                {0.25, 268.0 / 360},
                {0.5, 291.0 / 360},
                {0.875, 340.0 / 360},
                {1, 1.0},
                {2, 1.0},
                {std::numeric_limits<double>::quiet_NaN(), 0.68}};
    for (const auto& row : hues)
        EXPECT_NEAR(TalvoMarkMotion::hue(row.progress), row.hue, 1e-12) << row.progress;

    // Half a turn in 1.1 s means 2.2 s a turn, so -0.55 s is -90 degrees, wrapped to 270. The slow
    // spin takes 25 s a turn.
    EXPECT_NEAR(TalvoMarkMotion::spinAngle(1.1), 180, 1e-9);
    EXPECT_NEAR(TalvoMarkMotion::spinAngle(-0.55), 270, 1e-9);
    EXPECT_NEAR(TalvoMarkMotion::slowSpinAngle(6.25), 90, 1e-9);
}

TEST(TalvoMarkMotionCurves, PulsesHeartbeatAndWiggle)
{
    EXPECT_DOUBLE_EQ(TalvoMarkMotion::pulse(0, 2), 1);
    EXPECT_NEAR(TalvoMarkMotion::pulse(1, 2), 1.06, 1e-12);
    EXPECT_NEAR(TalvoMarkMotion::quickPulse(0.45), 1.18, 1e-12);
    // The rows at 11 and 90 percent lie midway between neighbouring stops and give their mean:
    // 1.025 between 1.0 and 1.05, 1.01 between 1.02 and the 1.0 where the next beat starts.
    const struct {
        double percent;
        double heartbeat;
    } beats[] = {{0, 1.0}, {22, 1.05}, {40, 1.01}, {62, 1.07}, {80, 1.02}, {11, 1.025}, {90, 1.01}};
    for (const auto& row : beats)
        EXPECT_NEAR(TalvoMarkMotion::heartbeat(row.percent / 100 * 1.3), row.heartbeat, 1e-9) << row.percent;
    // The swing passes through 0 at 25 percent, midway between -1 and 1. It is over by 40 percent
    // and still at rest at 70.
    const struct {
        double percent;
        double value;
    } wiggles[] = {{0, 0}, {10, -0.5}, {20, -1}, {25, 0}, {30, 1}, {40, 0}, {70, 0}};
    for (const auto& row : wiggles)
        EXPECT_NEAR(TalvoMarkMotion::wiggle(row.percent / 100 * 2.4), row.value, 1e-9) << row.percent;
}

TEST(TalvoMarkMotionCurves, RipplesGlowAndSonar)
{
    // The first value fades from 0.55 to 0 while the second grows from 1 to 2.6. Before its start
    // at 0.6 s the ripple has no strength and its base size; 1.5 s after the start it is gone and
    // stays at full size.
    EXPECT_EQ(TalvoMarkMotion::ripple(0.3), std::make_pair(0.0, 1.0));
    auto ripple = TalvoMarkMotion::ripple(0.6);
    EXPECT_NEAR(ripple.first, 0.55, 1e-12);
    EXPECT_NEAR(ripple.second, 1, 1e-12);
    ripple = TalvoMarkMotion::ripple(0.6 + 0.72); // p = 40: a = 1/8
    EXPECT_NEAR(ripple.first, 0.55 / 8, 1e-9);
    EXPECT_NEAR(ripple.second, 1 + 1.6 * 7 / 8, 1e-9);
    EXPECT_EQ(TalvoMarkMotion::ripple(0.6 + 1.5), std::make_pair(0.0, 2.6));

    auto glow = TalvoMarkMotion::glow(1.3, 2.6);
    EXPECT_NEAR(glow.first, 1, 1e-12);
    EXPECT_NEAR(glow.second, 1.32, 1e-12);

    // The first argument is the ring, the second the time. Ring 1 is still waiting at 0.5 s and
    // has no strength, while ring 0 is finished by 1.4 s and keeps its full size of 5.
    EXPECT_EQ(TalvoMarkMotion::sonar(1, 0.5), std::make_pair(0.0, 1.0));
    EXPECT_EQ(TalvoMarkMotion::sonar(0, 1.4), std::make_pair(0.0, 5.0));
    auto sonar = TalvoMarkMotion::sonar(0, 0);
    EXPECT_NEAR(sonar.first, 0.7, 1e-12);
    EXPECT_NEAR(sonar.second, 1, 1e-12);
    sonar = TalvoMarkMotion::sonar(2, 1.6 + 0.64); // ring 2 halfway: a = 0.5
    // The expected values go through bezier itself, so this checks how sonar uses the curve; the
    // curve has its own checks below. Being above 0.5 at half time shows that the ring moves
    // fastest early on.
    const double eased = TalvoMarkMotion::bezier(0.2, 0.6, 0.3, 1.0, 0.5);
    EXPECT_GT(eased, 0.5);
    EXPECT_NEAR(sonar.first, (1 - eased) * 0.7, 1e-9);
    EXPECT_NEAR(sonar.second, 1 + 4 * eased, 1e-9);

    // Control points at (0,0) and (1,1) lie on the diagonal, so the result must equal the
    // progress. That tests the curve solving apart from any easing.
    for (double progress : {0.0, 0.1, 0.37, 0.5, 0.93, 1.0})
        EXPECT_NEAR(TalvoMarkMotion::bezier(0, 0, 1, 1, progress), progress, 1e-9) << progress;
    EXPECT_EQ(TalvoMarkMotion::bezier(0.2, 0.6, 0.3, 1, -1), 0);
    EXPECT_EQ(TalvoMarkMotion::bezier(0.2, 0.6, 0.3, 1, 1.5), TalvoMarkMotion::bezier(0.2, 0.6, 0.3, 1, 1));
    EXPECT_NEAR(TalvoMarkMotion::bezier(0.2, 0.6, 0.3, 1, 1), 1, 1e-9);
}
