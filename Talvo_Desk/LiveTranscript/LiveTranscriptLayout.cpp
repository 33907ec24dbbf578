/*
 * Works out which side the transcript takes, how wide the panel becomes and how a frame fits the
 * visible area, all from the arguments and fixed constants. Frames are fitted size first, then
 * position, because fittedOrigin can keep both edges inside only if the size is no larger than the
 * span.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptLayout.h"

#include <algorithm>

namespace talvo::desk {

LiveTranscriptLayout LiveTranscriptLayoutPolicy::layout(Placement placement, double availableWidth)
{
    switch (placement) {
    case LiveTranscriptPreferences::Automatic:
        // The bound is inclusive: 640 gives side, 639 gives bottom.
        return availableWidth >= sideLayoutMinimumWidth ? LiveTranscriptLayout::side : LiveTranscriptLayout::bottom;
    case LiveTranscriptPreferences::Side:
        return LiveTranscriptLayout::side;
    case LiveTranscriptPreferences::Below:
        return LiveTranscriptLayout::bottom;
    }
    return LiveTranscriptLayout::bottom;
}

double LiveTranscriptLayoutPolicy::sideWidth(double currentWidth)
{
    // A current width of 300 counts as 320 and gives 760; 400 gives 840; 500 would give 940 and is
    // held at 860.
    if (currentWidth <= minimumWidth)
        return minimumWidth + transcriptColumnWidth;
    return std::min(currentWidth + transcriptColumnWidth, maximumSideWidth);
}

namespace {

// Keeps [left, left + width) inside the visible span, the far edge first.
double fittedOrigin(double origin, double size, double visibleOrigin, double visibleSize)
{
    // In a span from 0 to 1000, a size of 400 at 700 moves to 600, and at -50 it moves to 0.
    if (origin + size > visibleOrigin + visibleSize)
        origin = visibleOrigin + visibleSize - size;
    if (origin < visibleOrigin)
        origin = visibleOrigin;
    return origin;
}

} // namespace

QRectF LiveTranscriptLayoutPolicy::clamp(const QRectF& frame, const QRectF& visible)
{
    const double width = std::min(frame.width(), visible.width());
    const double x = fittedOrigin(frame.x(), width, visible.x(), visible.width());
    const double height = std::min(frame.height(), visible.height());
    const double y = fittedOrigin(frame.y(), height, visible.y(), visible.height());
    return QRectF(x, y, width, height);
}

QRectF LiveTranscriptLayoutPolicy::clampWidth(const QRectF& frame, std::optional<double> originX, double wantedWidth,
                                              const QRectF& visible)
{
    // The visible width is applied last and wins over the minimum: in a span of 300 the result is
    // 300, not 320.
    const double width = std::min(std::max(wantedWidth, minimumWidth), visible.width());
    const double x = fittedOrigin(originX.value_or(frame.x()), width, visible.x(), visible.width());
    return QRectF(x, frame.y(), width, frame.height());
}

} // namespace talvo::desk
