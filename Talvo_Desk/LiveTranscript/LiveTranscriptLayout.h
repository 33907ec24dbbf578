#pragma once

// Geometry of the live transcript beside or below the notes: where the
// chosen placement puts it for the room there is, and the widths and frames
// that go with it. Frames are in screen coordinates; only the horizontal
// position, the width and the height are adjusted, so the direction of the
// vertical axis does not matter.

#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"

#include <QRectF>

#include <optional>

namespace talvo::desk {

// The placement resolved for the space available.
enum class LiveTranscriptLayout { side, bottom };

struct LiveTranscriptLayoutPolicy {
    using Placement = LiveTranscriptPreferences::Placement;

    // From this available width up, automatic placement puts the transcript
    // beside the notes; the notes keep at least this width meanwhile.
    static constexpr double sideLayoutMinimumWidth = 640;
    // Added to the notes panel when the transcript column opens beside it.
    static constexpr double transcriptColumnWidth = 440;
    // The widest default width of the panel with the column beside the notes.
    static constexpr double maximumSideWidth = 860;
    static constexpr double minimumWidth = 320;

    static LiveTranscriptLayout layout(Placement placement, double availableWidth);
    static double sideWidth(double currentWidth);
    // The frame made to fit the visible frame: no wider or taller than it, moved inside it.
    static QRectF clamp(const QRectF& frame, const QRectF& visible);
    // A new width (at least the minimum, at most the visible width) and left
    // edge, kept inside the visible frame horizontally; vertical position and
    // height stay.
    static QRectF clampWidth(const QRectF& frame, std::optional<double> originX, double wantedWidth,
                             const QRectF& visible);
};

} // namespace talvo::desk
