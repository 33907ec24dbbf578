/*
 * Computes the panel's frames from rectangles and widths alone, without touching a window or a
 * setting. The shift that opening() reports has to be handed back to collapsed() when the side
 * layout ends.
 */
#include "Talvo_Desk/NotesPanel/NotePanelGeometry.h"

#include <algorithm>

namespace talvo::desk {

QRectF NotePanelGeometry::initialFrame(const std::optional<QRectF>& saved, const std::optional<QRectF>& visible)
{
    if (!saved) {
        QRectF frame(0, 0, defaultWidth, defaultHeight);
        if (visible)
            frame.moveCenter(visible->center());
        return frame;
    }
    QRectF frame = *saved;
    // A saved size that is too small in either direction gets at least the default width but only
    // the minimum height.
    if (frame.width() < minimumWidth || frame.height() < minimumHeight)
        frame.setSize(QSizeF(std::max(defaultWidth, frame.width()), std::max(minimumHeight, frame.height())));
    return frame;
}

double NotePanelGeometry::sideWidth(double currentWidth, std::optional<double> remembered)
{
    const double wanted = remembered.value_or(LiveTranscriptLayoutPolicy::sideWidth(currentWidth));
    // A remembered width yields when the notes have grown since, so the transcript keeps its least
    // width.
    return std::max(wanted, currentWidth + transcriptColumnLeast);
}

NotePanelGeometry::Opening NotePanelGeometry::opening(const QRectF& frame, const QRectF& visible,
                                                      LiveTranscriptPreferences::Placement placement,
                                                      std::optional<double> rememberedSideWidth)
{
    QRectF wide = frame;
    wide.setWidth(sideWidth(frame.width(), rememberedSideWidth));
    const QRectF target = LiveTranscriptLayoutPolicy::clamp(wide, visible);
    Opening opening;
    // Chosen by the width left after clamping, so the screen's limits count in the choice.
    opening.layout = LiveTranscriptLayoutPolicy::layout(placement, target.width());
    if (opening.layout == LiveTranscriptLayout::side) {
        opening.frame = target;
        opening.shift = target.x() - frame.x();
        return opening;
    }
    opening.frame = frame;
    // Only grows: a panel already tall enough keeps its frame.
    if (frame.height() < belowHeight)
        opening.frame =
            LiveTranscriptLayoutPolicy::clamp(QRectF(frame.x(), frame.y(), frame.width(), belowHeight), visible);
    return opening;
}

QRectF NotePanelGeometry::collapsed(const QRectF& frame, double shift, double notesWidth, const QRectF& visible)
{
    // If opening moved x from 1000 to 700, the shift is -300 and 700 + 300 gives 1000 again;
    // dragged to 750 meanwhile, the notes land at 1050, before clamping.
    return LiveTranscriptLayoutPolicy::clampWidth(frame, frame.x() - shift, notesWidth, visible);
}

} // namespace talvo::desk
