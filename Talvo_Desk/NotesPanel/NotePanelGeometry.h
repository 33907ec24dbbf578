#pragma once

// Where the notes panel goes and how wide it gets, as pure rules over frames
// in screen coordinates (y grows downwards): its first frame (a remembered
// one, never smaller than the panel's minimum, or the default size centred),
// the widening when the live transcript opens beside the notes (a
// remembered width, else a default, at least the notes plus 380 pixels,
// kept on screen; the automatic placement goes beside from 640 pixels up,
// below otherwise), the below layout that grows the panel to 720 pixels with
// its top edge fixed, and the way back to the notes' own width and place.
// Any thread.

#include "Talvo_Desk/LiveTranscript/LiveTranscriptLayout.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace talvo::desk {

struct NotePanelGeometry {
    static constexpr double defaultWidth = 400;
    static constexpr double defaultHeight = 600;
    static constexpr double minimumWidth = 320;
    static constexpr double minimumHeight = 530;
    // The transcript column beside the notes is at least this wide.
    static constexpr double transcriptColumnLeast = 380;
    // The height the below layout grows a shorter panel to.
    static constexpr double belowHeight = 720;

    // The frame a new panel starts with.
    static QRectF initialFrame(const std::optional<QRectF>& saved, const std::optional<QRectF>& visible);
    // The whole panel's width with the transcript beside the notes.
    static double sideWidth(double currentWidth, std::optional<double> remembered);

    struct Opening {
        LiveTranscriptLayout layout = LiveTranscriptLayout::side;
        QRectF frame;
        // How far the left edge moved to keep the wider panel on screen.
        double shift = 0;
    };
    static Opening opening(const QRectF& frame, const QRectF& visible, LiveTranscriptPreferences::Placement placement,
                           std::optional<double> rememberedSideWidth);
    // Back from the side layout: the old left edge and the notes' width (at
    // least the minimum), kept on screen horizontally.
    static QRectF collapsed(const QRectF& frame, double shift, double notesWidth, const QRectF& visible);
};

} // namespace talvo::desk
