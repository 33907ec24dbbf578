// The menu bar's pure pieces: the one clock text of the app, the tray
// symbol and where the live waveform puts its bars.

#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/WaveformGeometry.h"
#include "Talvo_Desk/MenuBar/MenuBarIcon.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

// Fractions are cut off, not rounded, so 59.9 stays at 00:59. Minutes never carry into hours: 7325
// is 122 * 60 + 5 and reads 122:05. Anything negative or not finite reads as zero.
TEST(ClockText, MinutesAndSecondsWithoutHours)
{
    struct Case {
        double seconds;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The 1e300 row pins the saturation. The largest signed 64-bit value, 9223372036854775807, is
    // 153722867280912930 minutes and 7 seconds. Infinity takes the other path and gives zero, so
    // the test for a finite number has to come before the clamp to the range.
    const Case cases[] = {
        {0, "00:00"},
        {59.9, "00:59"},
        {61, "01:01"},
        {3599, "59:59"},
        {3600, "60:00"},
        {7325, "122:05"},
        {-1, "00:00"},
        {-0.4, "00:00"},
        {nan, "00:00"},
        {-infinity, "00:00"},
        // Beyond the 64-bit range: the largest whole number, never a bare cast.
        {1e300, "153722867280912930:07"},
        {infinity, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatClock(c.seconds), QString::fromLatin1(c.expected)) << c.seconds;
}

TEST(MenuBarIcon, FirstMatchingRowDecidesTheSymbol)
{
    struct Case {
        MenuBarIcon icon;
        const char* symbol;
    };
    // The eight rows are every combination of the three flags, given in the order recording,
    // trouble, live transcription. They fix the precedence: without a recording the plain waveform
    // stands, then trouble beats live transcription, and live transcription beats the plain record
    // symbol.
    const Case cases[] = {
        {{true, true, true}, "exclamationmark.triangle.fill"},
        {{true, true, false}, "exclamationmark.triangle.fill"},
        {{true, false, true}, "waveform.badge.mic"},
        {{true, false, false}, "record.circle.fill"},
        // Trouble without a recording changes nothing.
        {{false, true, true}, "waveform"},
        {{false, true, false}, "waveform"},
        {{false, false, true}, "waveform"},
        {{false, false, false}, "waveform"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.icon.symbol(), QString::fromLatin1(c.symbol))
            << c.icon.isRecording << c.icon.captureTrouble << c.icon.liveTranscription;
}

// Builds a ramp in which each level differs from its neighbours, so a test can tell from a bar's
// height which level it was drawn from. Each value is computed from its index, not added to the
// one before, which keeps float error from piling up.
QList<float> waveformLevels(qsizetype count, float from = 0.0f, float step = 0.01f)
{
    QList<float> levels;
    for (qsizetype i = 0; i < count; ++i)
        levels.append(from + step * float(i));
    return levels;
}

TEST(WaveformGeometry, BarCountFollowsWidthAndLevels)
{
    struct Case {
        const char* name;
        qsizetype microphoneLevels;
        double width;
        qsizetype bars;
    };
    // The count is the width divided by 3 and rounded down, raised to at least 4, then capped by
    // the number of levels. The cap comes last: 3 levels in 10 pixels give 3 bars, not 4. 125
    // pixels hold 41 whole slots.
    const Case cases[] = {
        {"a bar per 3 pixels", 100, 120, 40},
        {"at least 4 bars when narrow", 100, 10, 4},
        {"never more bars than levels", 3, 120, 3},
        {"never more bars than levels, narrow", 3, 10, 3},
        {"one level", 1, 300, 1},
        {"a width that is not a multiple of 3", 100, 125, 41},
    };
    for (const Case& c : cases) {
        const WaveformGeometry geometry = WaveformGeometry::layout(
            waveformLevels(c.microphoneLevels), waveformLevels(c.microphoneLevels), false, c.width, 20, false);
        EXPECT_EQ(geometry.microphone.size(), c.bars) << c.name;
        EXPECT_EQ(geometry.system.size(), c.bars) << c.name;
    }
}

TEST(WaveformGeometry, DrawsTheLastLevelsInOrderAroundTheMidline)
{
    // 100 levels 0.00 ... 0.99 in 120 pixels: the last 40 (0.60 ... 0.99).
    const WaveformGeometry geometry =
        WaveformGeometry::layout(waveformLevels(100), waveformLevels(100, 1.0f, -0.01f), false, 120, 20, false);
    ASSERT_EQ(geometry.microphone.size(), 40);
    const double slot = 3;
    const double barWidth = 0.62 * slot;
    // The half pixel is each side's share of the gap at the midline, and the 2 is the height of a
    // silent bar. That leaves a reach of 7.5, so level 0.6 draws 0.6 * 7.5 + 2 = 6.5 and level 1
    // fills the 9.5 up to the top edge.
    const double reach = (10 - 0.5) - 2; // midline 10
    for (qsizetype i = 0; i < 40; ++i) {
        const QRectF bar = geometry.microphone[i].rect;
        const double level = 0.6 + 0.01 * double(i);
        EXPECT_NEAR(bar.left(), i * slot + (slot - barWidth) / 2, 1e-9) << i;
        EXPECT_NEAR(bar.width(), barWidth, 1e-9);
        EXPECT_NEAR(bar.bottom(), 9.5, 1e-9) << "microphone bars sit on the midline";
        // The levels are floats, so heights get a wider tolerance than positions, which come from
        // doubles alone.
        EXPECT_NEAR(bar.height(), level * reach + 2, 1e-5) << i;
        EXPECT_NEAR(geometry.microphone[i].cornerRadius, std::min(bar.height(), barWidth) / 2, 1e-9);
        const QRectF system = geometry.system[i].rect;
        EXPECT_NEAR(system.top(), 10.5, 1e-9) << "system bars hang under the midline";
        EXPECT_NEAR(system.height(), (0.4 - 0.01 * double(i)) * reach + 2, 1e-5) << i;
    }
    EXPECT_FALSE(geometry.missingSystemLine);
}

TEST(WaveformGeometry, LevelsOutsideTheRangeAreClamped)
{
    // The two ends and the values beyond them must draw alike: -0.5 as 0, and 3.0 as 1.0. NaN
    // needs its own care because it fails every comparison, so an ordinary clamp may let it
    // through into the rectangle.
    const QList<float> levels{-0.5f, 0.0f, 1.0f, 3.0f, std::numeric_limits<float>::quiet_NaN()};
    const WaveformGeometry geometry = WaveformGeometry::layout(levels, levels, false, 300, 21, false);
    ASSERT_EQ(geometry.microphone.size(), 5);
    // H 21: the midline rounds half away from zero to 11, the reach is 8.5.
    EXPECT_DOUBLE_EQ(geometry.microphone[0].rect.height(), 2);
    EXPECT_DOUBLE_EQ(geometry.microphone[1].rect.height(), 2);
    EXPECT_DOUBLE_EQ(geometry.microphone[2].rect.height(), 10.5);
    EXPECT_DOUBLE_EQ(geometry.microphone[3].rect.height(), 10.5);
    EXPECT_DOUBLE_EQ(geometry.microphone[4].rect.height(), 2) << "a broken level draws the quiet bar";
    EXPECT_DOUBLE_EQ(geometry.microphone[2].rect.bottom(), 10.5);
    // A canvas too low to reach anything still draws 2-point bars.
    const WaveformGeometry flat = WaveformGeometry::layout(levels, levels, false, 300, 3, false);
    for (const WaveformBar& bar : flat.microphone)
        EXPECT_DOUBLE_EQ(bar.rect.height(), 2);
}

TEST(WaveformGeometry, MissingSystemAudioDrawsADashedLineInstead)
{
    // System levels are passed here on purpose: the missing flag wins over them. The line runs the
    // full width, 2 below the midline at 10.
    const WaveformGeometry geometry =
        WaveformGeometry::layout(waveformLevels(10), waveformLevels(10), true, 90, 20, false);
    EXPECT_EQ(geometry.microphone.size(), 10);
    EXPECT_TRUE(geometry.system.isEmpty());
    ASSERT_TRUE(geometry.missingSystemLine);
    EXPECT_EQ(*geometry.missingSystemLine, QLineF(0, 12, 90, 12));
}

TEST(WaveformGeometry, ASystemListShorterThanTheBarsIsDrawnFromTheLeft)
{
    // Both rows share the slots laid out for the microphone, so two system levels take the first
    // two slots and the other 38 stay empty. They are neither stretched nor pushed to the right.
    const WaveformGeometry geometry =
        WaveformGeometry::layout(waveformLevels(40), QList<float>{1.0f, 0.0f}, false, 120, 20, false);
    ASSERT_EQ(geometry.microphone.size(), 40);
    ASSERT_EQ(geometry.system.size(), 2);
    EXPECT_DOUBLE_EQ(geometry.system[0].rect.left(), geometry.microphone[0].rect.left());
    EXPECT_GT(geometry.system[0].rect.height(), geometry.system[1].rect.height());
}

TEST(WaveformGeometry, NoMicrophoneLevelDrawsNothingAtAll)
{
    // The microphone list alone decides whether there is a drawing. Without it neither system
    // levels nor the missing flag bring anything up, and the last call also takes the mean of an
    // empty list without drawing a bar.
    EXPECT_TRUE(WaveformGeometry::layout({}, waveformLevels(50), false, 120, 20, false).isEmpty());
    EXPECT_TRUE(WaveformGeometry::layout({}, waveformLevels(50), true, 120, 20, false).isEmpty());
    EXPECT_TRUE(WaveformGeometry::layout({}, {}, false, 120, 20, true).isEmpty());
}

TEST(WaveformGeometry, ReduceMotionDrawsEveryBarAtItsListsMean)
{
    // Each list has its own mean: 3.0 / 6 = 0.5 for the microphone and 0.9 / 3 = 0.3 for the
    // system, which gives heights of 5.75 and 4.25. The number of bars still follows the lists.
    const QList<float> microphone{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const QList<float> system{0.1f, 0.1f, 0.7f};
    const WaveformGeometry geometry = WaveformGeometry::layout(microphone, system, false, 300, 20, true);
    ASSERT_EQ(geometry.microphone.size(), 6);
    ASSERT_EQ(geometry.system.size(), 3);
    const double reach = 7.5;
    for (const WaveformBar& bar : geometry.microphone)
        EXPECT_NEAR(bar.rect.height(), 0.5 * reach + 2, 1e-5);
    for (const WaveformBar& bar : geometry.system)
        EXPECT_NEAR(bar.rect.height(), 0.3 * reach + 2, 1e-5);
}

} // namespace
} // namespace talvo::desk
