#pragma once

// Where the bars of the two-track level display go: the microphone grows
// upward from just above the midline in full colour, the system audio
// downward from just below it in a lighter tone, a 1-point gap between the
// halves. With the system track missing, a dashed line stands in for its
// half. Pure function of the levels and the size; any thread.

#include <QLineF>
#include <QList>
#include <QRectF>

#include <optional>

namespace talvo::desk {

struct WaveformBar {
    QRectF rect;
    double cornerRadius = 0;

    friend bool operator==(const WaveformBar&, const WaveformBar&) = default;
};

struct WaveformGeometry {
    // Opacity of the system half (bars and dashed line); the microphone is opaque.
    static constexpr double systemOpacity = 0.45;
    static constexpr double dashLength = 3; // on, then off, in pixels
    static constexpr double minimumBarHeight = 2;

    QList<WaveformBar> microphone;
    QList<WaveformBar> system;
    // From the left to the right edge, when the system track is missing.
    std::optional<QLineF> missingSystemLine;

    bool isEmpty() const { return microphone.isEmpty() && system.isEmpty() && !missingSystemLine; }

    // The bars for the last levels of each list (nominally 0...1, clamped)
    // in a width × height canvas. One bar per 3 pixels of width, at least 4,
    // never more than the microphone has levels; no microphone level draws
    // nothing at all. With `reduceMotion` every level of a list is that
    // list's mean, so the bars stand still.
    static WaveformGeometry layout(const QList<float>& microphone, const QList<float>& system, bool systemMissing,
                                   double width, double height, bool reduceMotion);
};

} // namespace talvo::desk
