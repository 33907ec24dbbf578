/*
 * Turns two lists of levels and a canvas size into bar rectangles on either side of a midline. The
 * microphone's level count and the width fix the slots, and the system half reuses them, so both
 * halves share one horizontal grid. The levels are averaged first when motion is reduced, then
 * clamped one by one as bars are made.
 */
#include "Talvo_Desk/Common/WaveformGeometry.h"

#include "Support/Coding/Checked.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace talvo::desk {
namespace {

// Every element replaced by the list's mean; an empty list stays empty.
QList<float> waveformSteadyLevels(const QList<float>& levels)
{
    // Also keeps the mean below from dividing by zero.
    if (levels.isEmpty())
        return levels;
    const double sum = std::accumulate(levels.cbegin(), levels.cend(), 0.0);
    return QList<float>(levels.size(), static_cast<float>(sum / levels.size()));
}

double waveformClampedLevel(float level)
{
    // NaN reads as silence: a broken buffer must not draw a full bar.
    if (!(level > 0))
        return 0;
    return std::min(1.0, static_cast<double>(level));
}

} // namespace

WaveformGeometry WaveformGeometry::layout(const QList<float>& microphoneLevels, const QList<float>& systemLevels,
                                          bool systemMissing, double width, double height, bool reduceMotion)
{
    WaveformGeometry geometry;
    const QList<float> microphone = reduceMotion ? waveformSteadyLevels(microphoneLevels) : microphoneLevels;
    const QList<float> system = reduceMotion ? waveformSteadyLevels(systemLevels) : systemLevels;

    // A width of 90 gives 30 slots; a quotient that does not convert counts as 0 and so gives 4.
    const qint64 slotsForWidth = std::max<qint64>(4, checkedInteger<qint64>(width / 3).value_or(0));
    const qint64 count = std::min<qint64>(microphone.size(), slotsForWidth);
    // Written as negated comparisons so that a NaN size is refused too; a count of 0 would divide
    // by zero below.
    if (count < 1 || !(width > 0) || !(height > 0))
        return geometry;

    const double slot = width / count;
    const double barWidth = std::max(1.0, 0.62 * slot);
    const double midline = std::round(height / 2);
    // The 2 taken off here comes back as minimumBarHeight on each bar. At height 40 the midline is
    // 20 and reach 17.5, so a full microphone bar is 19.5 high with its top at 0.
    const double reach = std::max(midline - 0.5, 2.0) - 2;
    const auto barAt = [&](qsizetype index, double top, double barHeight) {
        const double x = index * slot + (slot - barWidth) / 2;
        return WaveformBar{QRectF(x, top, barWidth, barHeight), std::min(barHeight, barWidth) / 2};
    };

    // Skips the oldest levels when there are more than slots, so the last one lands in the
    // rightmost slot.
    const qsizetype firstMicrophone = microphone.size() - count;
    for (qsizetype i = 0; i < count; ++i) {
        const double barHeight = waveformClampedLevel(microphone[firstMicrophone + i]) * reach + minimumBarHeight;
        geometry.microphone.append(barAt(i, midline - 0.5 - barHeight, barHeight));
    }

    if (systemMissing) {
        geometry.missingSystemLine = QLineF(0, midline + 2, width, midline + 2);
        return geometry;
    }
    // Bounded by the microphone's count, not by its own list alone, so no system bar falls beyond
    // the last slot.
    const qsizetype shown = std::min<qsizetype>(system.size(), count);
    const qsizetype firstSystem = system.size() - shown;
    for (qsizetype i = 0; i < shown; ++i) {
        const double barHeight = waveformClampedLevel(system[firstSystem + i]) * reach + minimumBarHeight;
        geometry.system.append(barAt(i, midline + 0.5, barHeight));
    }
    return geometry;
}

} // namespace talvo::desk
