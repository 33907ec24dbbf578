#pragma once

// The clock-driven motion of the brand mark, a sphere inside a ring: where the
// sphere and the ring are at a time, how the sphere squashes and stretches,
// how the mark breathes, and the standalone curves of its other states. Every
// function is pure: the view samples it each frame with its own time in
// seconds and draws the result.

#include <array>
#include <utility>

namespace talvo::models {

struct TalvoMarkMotion {
    struct Spring {
        double response = 0; // seconds
        double damping = 0;  // fraction of critical damping
        friend bool operator==(const Spring&, const Spring&) = default;
    };
    struct Shift {
        double dx = 0;
        double dy = 0;
        friend bool operator==(const Shift&, const Shift&) = default;
    };
    struct Pose {
        double sphereDX = 0;
        double sphereDY = 0;
        double squashAngle = 0; // degrees
        double squashX = 1;
        double squashY = 1;
        double breath = 1;
        double ringDX = 0;
        double ringDY = 0;
        double ringScale = 1;

        static constexpr Pose rest() { return Pose{}; }
        friend bool operator==(const Pose&, const Pose&) = default;
    };

    // A movement within the idle loop, in percent of the loop (0 to 100).
    struct Beat {
        double start;
        double peak;
        double end;
    };
    struct Movement {
        Beat beat;
        double dx;
        double dy;
    };
    struct SquashBeat {
        double start;
        double squash;
        double stretch;
        double end;
        double angle; // degrees
    };
    struct HaloStop {
        double location;
        double opacity;
    };

    // The sphere darts three times a loop, towards 125, 200 and 70 degrees,
    // squashes along that direction, and the ring follows a little later and less.
    static constexpr std::array<Movement, 3> sphereBeats{{
        {{4.762, 8.73, 18.571}, -3.728, 5.324},
        {{34.921, 38.889, 48.73}, -6.108, -2.223},
        {{69.841, 73.81, 83.651}, 2.223, 6.108},
    }};
    static constexpr std::array<SquashBeat, 3> squashBeats{{
        {8.254, 9.444, 10.635, 15.556, 125},
        {38.413, 39.603, 40.794, 45.714, 200},
        {73.333, 74.524, 75.714, 80.635, 70},
    }};
    static constexpr std::array<Movement, 3> ringBeats{{
        {{9.365, 10.159, 17.778}, -0.287, 0.41},
        {{39.524, 40.317, 47.937}, -0.47, -0.171},
        {{74.444, 75.238, 82.857}, 0.171, 0.47},
    }};

    // The springs, sizes and periods the mark's views draw with.
    static constexpr Spring appearSpring{0.9, 0.72};
    static constexpr Spring pressSpring{0.6, 0.62};
    static constexpr Spring stateSpring{0.5, 0.8};
    static constexpr Spring settleSpring{0.6, 1.0};
    static constexpr Spring tapSpring{0.42, 0.7};
    static constexpr double idleLoop = 12.6;
    static constexpr double breathPeriod = 3.2;
    static constexpr double spinPeriod = 2.2;
    static constexpr double rampStartHue = 0.68; // 244.8 / 360
    static constexpr double tiltDegrees = 22.5;
    static constexpr double heartbeatPeriod = 1.3;
    static constexpr double quickPulsePeriod = 0.9;
    static constexpr double slowSpinPeriod = 5.0;
    static constexpr double rippleFinalScale = 2.6;
    static constexpr double listeningPeriod = 3.2;
    static constexpr double thinkingPeriod = 6.4;
    static constexpr double ripplePeriod = 1.8;
    static constexpr double rippleDelay = 0.6;
    static constexpr double wigglePeriod = 2.4;
    static constexpr Spring wiggleSpring{0.5, 0.7};
    static constexpr Shift launchShift{11.47, -8.03}; // 14 units towards -35 degrees
    static constexpr Shift flightShift{17.2, -12.05}; // 21 units towards -35 degrees
    static constexpr Shift restingShift{0, 2};
    static constexpr double dimOpacity = 0.78;
    static constexpr double faintOpacity = 0.32;
    static constexpr double calmHue = 0.5694444444444444; // 205 degrees
    static constexpr double glowPeriod = 2.6;
    static constexpr double glowSpread = 1.2;
    static constexpr double glowScaleMax = 1.32;
    static constexpr double glowOpacityMin = 0.8;
    static constexpr std::array<HaloStop, 3> haloStops{{{0, 0.6}, {0.55, 0.16}, {1, 0}}};
    static constexpr double haloBlur = 22.0;
    static constexpr double sonarPeriod = 1.6;
    static constexpr double sonarStagger = 0.8;
    static constexpr double sonarFinalScale = 5.0;
    static constexpr double sonarStartOpacity = 0.7;
    static constexpr double sonarLineOpacity = 0.9;

    static Pose pose(double time);
    static double spinAngle(double time);
    static double slowSpinAngle(double time);
    // 0 or 360: the nearer full turn to settle on.
    static double settleAngle(double angle);
    static double pulse(double time, double period);
    static double quickPulse(double time);
    static double heartbeat(double time);
    static double wiggle(double time);
    static double levelScale(double level);
    // (opacity, scale)
    static std::pair<double, double> ripple(double time);
    static std::pair<double, double> glow(double time, double period);
    // (opacity, scale) of ring number `ring`, 0 first.
    static std::pair<double, double> sonar(int ring, double time);
    // A fraction of the colour circle; a progress that is not a number gives the value at 0.
    static double hue(double progress);
    static double bezier(double x1, double y1, double x2, double y2, double progress);
};

} // namespace talvo::models
