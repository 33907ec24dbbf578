/*
 * Computes the mark's animation values from a time in seconds, keeping no state between calls.
 * Periodic curves first reduce time to a fraction of their period, then shape it with a cosine
 * wave, a spring, keyframes or a cubic. The idle pose adds up the sphere and ring beats, picks the
 * squash phase in force and lays a breath with its own period on top. Ripple and sonar hold a
 * hidden starting state until their delay has passed.
 */
#include "Models/Account/TalvoMarkMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvo::models {

namespace {

// The fraction of `time` in `period`, in [0, 1), negative times included.
double markMotionFraction(double time, double period)
{
    // fmod keeps the sign of the time: -1 in a period of 4 gives -1, is raised to 3 and returns
    // 0.75.
    double remainder = std::fmod(time, period);
    if (remainder < 0)
        remainder += period;
    return remainder / period;
}

// A released spring: overshoots 1 and rings down.
double markMotionSettle(double v)
{
    if (v <= 0)
        return 0;
    if (v >= 1)
        return 1;
    // At v = 5/12 the cosine is -1 and the result about 1.036. The end is returned as exactly 1
    // above, because the formula leaves a tiny remainder there.
    return 1 - std::cos(2.4 * std::numbers::pi * v) * std::exp(-8 * v);
}

double markMotionWave(double time, double period)
{
    // Runs from 0 up to 1 at half the period and back to 0, so it repeats without a jump.
    return (1 - std::cos(2 * std::numbers::pi * markMotionFraction(time, period))) / 2;
}

double markMotionFactor(const TalvoMarkMotion::Beat& beat, double p)
{
    if (p < beat.start || p >= beat.end)
        return 0;
    // Rises as a cube to 1 at the peak, then falls back along the spring, dipping slightly below 0
    // before it rests. For the first sphere beat, p = 6.746 is halfway up and gives 0.125.
    if (p < beat.peak) {
        const double u = (p - beat.start) / (beat.peak - beat.start);
        return u * u * u;
    }
    return 1 - markMotionSettle((p - beat.peak) / (beat.end - beat.peak));
}

struct MarkMotionKeyframe {
    double percent;
    double value;
};

template <std::size_t N>
double markMotionKeyframes(const std::array<MarkMotionKeyframe, N>& frames, double time, double period, double pastEnd)
{
    // Frames must be in ascending percent, because the first one not below `current` closes the
    // segment. In heartbeat, 11 percent is halfway from 0 to 22, so the value is 1.025.
    const double current = markMotionFraction(time, period) * 100;
    for (std::size_t i = 1; i < N; ++i) {
        if (frames[i].percent < current)
            continue;
        const auto& from = frames[i - 1];
        const auto& to = frames[i];
        const double u = (current - from.percent) / (to.percent - from.percent);
        const double eased = u <= 0 ? 0 : (1 - std::cos(std::min(u, 1.0) * std::numbers::pi)) / 2;
        return from.value + (to.value - from.value) * eased;
    }
    return pastEnd;
}

} // namespace

double TalvoMarkMotion::bezier(double x1, double y1, double x2, double y2, double progress)
{
    if (!(progress > 0))
        return 0;
    const double x = std::min(progress, 1.0);
    double low = 0;
    double high = 1;
    double middle = 0.5;
    // Bisects for the curve parameter whose x equals the progress, then evaluates y there. This
    // needs x to rise steadily along the curve, which holds while x1 and x2 lie in 0 to 1.
    for (int step = 0; step < 40; ++step) {
        middle = (low + high) / 2;
        const double inverse = 1 - middle;
        const double xm =
            3 * inverse * inverse * middle * x1 + 3 * inverse * middle * middle * x2 + middle * middle * middle;
        if (x > xm)
            low = middle;
        else
            high = middle;
    }
    const double inverse = 1 - middle;
    return 3 * inverse * inverse * middle * y1 + 3 * inverse * middle * middle * y2 + middle * middle * middle;
}

TalvoMarkMotion::Pose TalvoMarkMotion::pose(double time)
{
    const double p = markMotionFraction(time, idleLoop) * 100;
    Pose pose;
    for (const Movement& movement : sphereBeats) {
        const double factor = markMotionFactor(movement.beat, p);
        pose.sphereDX += factor * movement.dx;
        pose.sphereDY += factor * movement.dy;
    }

    // Before the first squash the last one's direction carries over the loop's seam.
    pose.squashAngle = squashBeats.back().angle;
    // The latest beat already begun wins, so the table must stay in ascending order. The angle
    // stays after its beat ends: at p = 50 it is still 200.
    for (const SquashBeat& squash : squashBeats) {
        if (squash.start <= p)
            pose.squashAngle = squash.angle;
    }
    for (const SquashBeat& squash : squashBeats) {
        if (!(squash.start <= p && p < squash.end))
            continue;
        // Each phase starts at the scales the last one reached: 1 and 1, then 0.84 and 1.12, then
        // 1.07 and 0.95, then back to 1. Changing one constant alone makes the sphere jump.
        if (p < squash.squash) {
            const double m = (p - squash.start) / (squash.squash - squash.start);
            const double e = m < 0.5 ? 4 * m * m * m : 1 - std::pow(2 - 2 * m, 3) / 2;
            pose.squashX = 1 - 0.16 * e;
            pose.squashY = 1 + 0.12 * e;
        } else if (p < squash.stretch) {
            const double q = (p - squash.squash) / (squash.stretch - squash.squash);
            const double e = 1 - std::pow(1 - q, 3);
            pose.squashX = 0.84 + 0.23 * e;
            pose.squashY = 1.12 - 0.17 * e;
        } else {
            const double e = markMotionSettle((p - squash.stretch) / (squash.end - squash.stretch));
            pose.squashX = 1.07 - 0.07 * e;
            pose.squashY = 0.95 + 0.05 * e;
        }
    }

    double ringFactors = 0;
    for (const Movement& movement : ringBeats) {
        const double factor = markMotionFactor(movement.beat, p);
        pose.ringDX += factor * movement.dx;
        pose.ringDY += factor * movement.dy;
        ringFactors += factor;
    }
    pose.ringScale = 1 + 0.015 * ringFactors;
    // Swings between 1 and 1.045. It uses the raw time because breathPeriod does not divide
    // idleLoop evenly; taken from p, it would jump at the loop's seam.
    pose.breath = 1 + (1 - std::cos(2 * std::numbers::pi * markMotionFraction(time, breathPeriod))) * 0.045 * 0.5;
    return pose;
}

double TalvoMarkMotion::spinAngle(double time) { return markMotionFraction(time, spinPeriod) * 360; }

double TalvoMarkMotion::slowSpinAngle(double time) { return markMotionFraction(time, slowSpinPeriod) * 360; }

double TalvoMarkMotion::settleAngle(double angle)
{
    // The inner fmod can be negative, so adding 360 and reducing again gives 0 to below 360: -90
    // becomes 270. Under 1 degree settles at 0, anything else runs on to 360, even 10.
    const double r = std::fmod(std::fmod(angle, 360) + 360, 360);
    return r < 1 ? 0 : 360;
}

double TalvoMarkMotion::pulse(double time, double period) { return 1 + markMotionWave(time, period) * 0.06; }

double TalvoMarkMotion::quickPulse(double time) { return 1 + markMotionWave(time, quickPulsePeriod) * 0.18; }

double TalvoMarkMotion::heartbeat(double time)
{
    // First and last values are equal, so the beat loops without a jump.
    static constexpr std::array<MarkMotionKeyframe, 6> frames{
        {{0, 1.0}, {22, 1.05}, {40, 1.01}, {62, 1.07}, {80, 1.02}, {100, 1.0}}};
    return markMotionKeyframes(frames, time, heartbeatPeriod, 1.0);
}

double TalvoMarkMotion::wiggle(double time)
{
    static constexpr std::array<MarkMotionKeyframe, 5> frames{{{0, 0}, {20, -1}, {30, 1}, {40, 0}, {100, 0}}};
    return markMotionKeyframes(frames, time, wigglePeriod, 0);
}

double TalvoMarkMotion::levelScale(double level)
{
    if (!(level > 0))
        return 1;
    return 1 + 0.45 * std::min(level, 1.0);
}

std::pair<double, double> TalvoMarkMotion::ripple(double time)
{
    if (time < rippleDelay)
        return {0, 1};
    const double p = 100 * markMotionFraction(time - rippleDelay, ripplePeriod);
    if (p < 80) {
        // Opacity falls from 0.55 to 0 while the scale grows from 1 to 2.6, which equals
        // rippleFinalScale. The last fifth of each period stays invisible.
        const double a = std::pow(1 - p / 80, 3);
        return {0.55 * a, 1 + 1.6 * (1 - a)};
    }
    return {0, rippleFinalScale};
}

std::pair<double, double> TalvoMarkMotion::glow(double time, double period)
{
    const double a = markMotionWave(time, period);
    return {glowOpacityMin + 0.2 * a, 1 + 0.32 * a};
}

std::pair<double, double> TalvoMarkMotion::sonar(int ring, double time)
{
    // Ring 1 starts 0.8 s after ring 0, half a sonarPeriod, so the two alternate.
    const double x = time - double(ring) * sonarStagger;
    if (x < 0)
        return {0, 1};
    const double f = markMotionFraction(x, sonarPeriod);
    if (f >= 0.8)
        return {0, sonarFinalScale};
    const double a = std::clamp(f / 0.8, 0.0, 1.0);
    const double e = bezier(0.2, 0.6, 0.3, 1.0, a);
    return {(1 - e) * sonarStartOpacity, 1 + 4 * e};
}

double TalvoMarkMotion::hue(double progress)
{
    static constexpr std::array<double, 5> stops{244.8, 268, 291, 320, 360};
    const double p = progress > 0 ? std::min(progress, 1.0) * 4 : 0;
    // Capped at 3 so that progress 1, where p is 4, still has a following stop: it gives 320 + 1 *
    // 40 = 360, thus 1. Progress 0.5 lands on 291 / 360.
    const int i = std::min(int(p), 3);
    return (stops[i] + (p - i) * (stops[i + 1] - stops[i])) / 360;
}

} // namespace talvo::models
