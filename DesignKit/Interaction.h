#pragma once

// The feedback of the app's views: the shimmer over loading placeholders,
// the press effect and the hover highlight. Pure functions; any thread.

#include "DesignKit/DS.h"
#include "DesignKit/Surfaces.h"

#include <QtQmlIntegration>

namespace talvo::designkit {

// The shimmer band sweeps from wholly beyond the leading edge (phase −1) to
// wholly beyond the trailing one (phase 1), linearly, and starts again.
struct Shimmer {
    static constexpr double startPhase = -1;
    static constexpr double endPhase = 1;
    static constexpr int sweepMs = 1400;
    static constexpr double bandWidthFactor = 0.6;
    static constexpr double travelFactor = 1.6;
    // White at this opacity in the middle of the band, clear at its edges.
    static constexpr double peakOpacity = 0.3;
    static PaletteColor bandPeak() { return DS::onRecordingInk().withOpacity(peakOpacity); }
    static PaletteColor bandEdge() { return DS::onRecordingInk().withOpacity(0); }

    // Whether the band is drawn: only while active, and never with reduce
    // motion (then nothing is drawn and nothing is animated).
    static bool shows(bool active, bool reduceMotion) { return active && !reduceMotion; }
    static double bandWidth(double width) { return width * bandWidthFactor; }
    // The band's leading edge, from the leading edge of the content: the
    // band is centred, then moved by width × phase × 1.6.
    static double bandX(double width, double phase)
    {
        return (width - bandWidth(width)) / 2 + width * phase * travelFactor;
    }
};

struct Press {
    static constexpr double pressedScale = 0.97;
    static double scale(bool pressed) { return pressed ? pressedScale : 1.0; }
    static const MotionCurve& motion() { return DS::Motion::fast(); }
};

struct Hover {
    // While hovered, the tint at 0.10 behind the content and a one-point
    // inner border in the tint at 0.22 over it.
    static BorderedFill look(const PaletteColor& tint) { return {tint.withOpacity(0.10), tint.withOpacity(0.22), 1}; }
    // With reduce motion the highlight comes and goes at once; otherwise it
    // fades with the standard motion.
    static int fadeMs(bool reduceMotion) { return reduceMotion ? 0 : DS::Motion::standard().durationMs; }
};

} // namespace talvo::designkit
