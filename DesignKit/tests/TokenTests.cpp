/*
 * Pins the design system's numbers: reading sizes, role fonts, motion curves, spacing, radii and
 * the fixed sizes of controls. Most tests compare a token with a literal, so a changed token shows
 * up here before it shifts a layout. The font tests also depend on the application font, which
 * sets the scale: one expects the design's body size of 13, and the other changes the font and
 * must put it back. The motion tests sample the easing curves and check their shape as well as
 * their duration.
 */
#include "DesignKit/DS.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <cmath>
#include <limits>
#include <utility>

using namespace talvo::designkit;

TEST(ReadingSize, SnapsToTheNearestReadingSizeTiesGoingDown)
{
    // Ties go down: 16 lies midway between 15 and 17 and gives 15, while 16.1 already gives 17.
    // Sizes outside the range end at 15 or 19. NaN is not nearest to anything, yet it must still
    // give a usable size, the smallest.
    const struct {
        double size;
        double expected;
    } cases[] = {
        {16, 15},
        {18, 17},
        {17, 17},
        {14, 15},
        {0, 15},
        {20, 19},
        {100, 19},
        {15.9, 15},
        {16.1, 17},
        {-40, 15},
        {19, 19},
        {15, 15},
        {std::numeric_limits<double>::quiet_NaN(), 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DS::Fonts::nearestReadingSize(c.size), c.expected) << "size " << c.size;
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(DS::Fonts::readingSizes(), (QList<double>{15, 17, 19}));
}

TEST(RoleFonts, TakeTheirSizeWeightAndFamilyFromTheDesktopFonts)
{
    // The families are read from the running desktop, so the test does not depend on which fonts
    // are installed.
    const QString interfaceFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    const struct {
        const char* name;
        QFont font;
        int pixelSize;
        QFont::Weight weight;
        bool monospaced;
    } cases[] = {
        {"largeTitle", DS::Fonts::largeTitle(), 23, QFont::Bold, false},
        {"title", DS::Fonts::title(), 19, QFont::Bold, false},
        {"smallTitle", DS::Fonts::smallTitle(), 16, QFont::Bold, false},
        {"headline", DS::Fonts::headline(), 15, QFont::DemiBold, false},
        {"lead", DS::Fonts::lead(), 16, QFont::Normal, false},
        {"callout", DS::Fonts::callout(), 14, QFont::Normal, false},
        {"badge", DS::Fonts::badge(), 14, QFont::DemiBold, false},
        {"body", DS::Fonts::body(), 13, QFont::Normal, false},
        {"caption", DS::Fonts::caption(), 12, QFont::Normal, false},
        {"calloutStrong", DS::Fonts::calloutStrong(), 14, QFont::DemiBold, false},
        {"bodyStrong", DS::Fonts::bodyStrong(), 13, QFont::DemiBold, false},
        {"monoCaption", DS::Fonts::monoCaption(), 12, QFont::DemiBold, true},
        {"captionStrong", DS::Fonts::captionStrong(), 12, QFont::Bold, false},
        {"smallLabel", DS::Fonts::smallLabel(), 12, QFont::DemiBold, false},
        {"mono", DS::Fonts::mono(), 13, QFont::Normal, true},
        {"monoDisplay", DS::Fonts::monoDisplay(), 28, QFont::Bold, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QFont reports -1 here when its size was set in points, so this also checks that the
        // roles are sized in pixels.
        EXPECT_EQ(c.font.pixelSize(), c.pixelSize);
        EXPECT_EQ(c.font.weight(), c.weight);
        EXPECT_EQ(c.font.family(), c.monospaced ? fixedFamily : interfaceFamily);
    }
    // The monospaced roles really draw every character at one width.
    EXPECT_TRUE(QFontInfo(DS::Fonts::mono()).fixedPitch());
}

// A desktop with a larger interface font gets larger role fonts, in the
// design's proportions; the design's sizes at its own body size of 13.
TEST(RoleFonts, FollowTheDesktopsFontSizeKeepingTheirProportions)
{
    // The application font is shared by the whole process, so it is kept here and restored after
    // the loop. The checks in between are EXPECTs, which do not leave the function, so the restore
    // is reached even when one fails.
    const QFont saved = QGuiApplication::font();
    EXPECT_DOUBLE_EQ(DS::fontScale(), 1.0) << "the tests run at the design's body size";
    const struct {
        const char* name;
        double pointSize; // the application font, as a desktop sets it
        // Points become pixels at 96 per inch, and the result is divided by the body size of 13.
        // For 19.5 pt that is 19.5 × 96 / 72 = 26 px, and 26 / 13 = 2.
        double scale;
    } cases[] = {
        {"10 pt (13.3 px)", 10, 96.0 / 72 * 10 / 13}, {"19.5 pt (26 px)", 19.5, 2.0}, {"7.3125 pt", 7.3125, 0.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = saved;
        font.setPointSizeF(c.pointSize);
        QGuiApplication::setFont(font);
        EXPECT_NEAR(DS::fontScale(), c.scale, 1e-9);
        // The roles are built inside the loop, after setFont, so they see the new scale. Sizes
        // round to the nearest pixel: at 0.75 the body's 13 becomes 9.75 and then 10, and the
        // large title's 23 becomes 17.25 and then 17.
        for (const auto& [role, size] :
             {std::pair{DS::Fonts::body(), 13}, std::pair{DS::Fonts::captionStrong(), 12},
              std::pair{DS::Fonts::largeTitle(), 23}, std::pair{DS::Fonts::monoDisplay(), 28}})
            EXPECT_EQ(role.pixelSize(), std::lround(size * c.scale)) << size;
    }
    QGuiApplication::setFont(saved);
    // The scale has to follow the font back down as well, not stay at the last size seen.
    EXPECT_EQ(DS::Fonts::body().pixelSize(), 13);
}

TEST(Motion, EaseOutCurvesLastTheirDurations)
{
    EXPECT_EQ(DS::Motion::fast().durationMs, 160);
    EXPECT_EQ(DS::Motion::standard().durationMs, 180);
    EXPECT_EQ(DS::Motion::slow().durationMs, 220);
    EXPECT_EQ(DS::Motion::settle().durationMs, 600);
    for (const MotionCurve* curve :
         {&DS::Motion::fast(), &DS::Motion::standard(), &DS::Motion::slow(), &DS::Motion::settle()}) {
        EXPECT_NEAR(curve->easing.valueForProgress(0), 0, 1e-9);
        EXPECT_NEAR(curve->easing.valueForProgress(1), 1, 1e-9);
        // Ease-out: most of the way is done in the first half.
        EXPECT_GT(curve->easing.valueForProgress(0.5), 0.6);
    }
}

TEST(Motion, SpringSettlesWithASmallOvershoot)
{
    // The figures below follow from the damped spring formula. A 0.3 s response is about 20.9
    // radians per second, and times 0.75 that gives a decay rate near 15.7. The envelope starts at
    // about 1.51 and falls to 0.001 after ln(1512) / 15.7, roughly 0.47 s.
    const MotionCurve& spring = DS::Motion::spring();
    // Damping 0.75 and a 0.3 s response settle within a thousandth in about
    // 0.47 s.
    EXPECT_GT(spring.durationMs, 400);
    EXPECT_LT(spring.durationMs, 520);
    // The ends are compared exactly: an animation must start at its origin and finish on its
    // target, although the spring itself only comes close to it.
    EXPECT_EQ(spring.easing.valueForProgress(0), 0);
    EXPECT_EQ(spring.easing.valueForProgress(1), 1);
    double peak = 0;
    double previous = 0;
    bool risingAtStart = true;
    for (int step = 1; step <= 1000; ++step) {
        const double value = spring.easing.valueForProgress(step / 1000.0);
        peak = std::max(peak, value);
        // Only the first tenth of the curve has to rise steadily. Later on the value must fall
        // again, from the overshoot back to the target.
        if (step < 100 && value < previous)
            risingAtStart = false;
        previous = value;
    }
    EXPECT_TRUE(risingAtStart);
    // Under-damped at 0.75: it overshoots by under 3 %, and ends within a
    // thousandth of the target before the final snap.
    EXPECT_GT(peak, 1.0);
    // With damping 0.75 the formula gives an overshoot of about 2.8 %, just inside this limit.
    EXPECT_LT(peak, 1.03);
    EXPECT_NEAR(spring.easing.valueForProgress(0.999), 1, 1e-3);
}

// The argument says whether motion is reduced. In that case fromScale is 1.0 as well, so a caller
// that applies it without looking at scales still draws at full size.
TEST(Motion, AppearTransitionScalesOnlyWithMotion)
{
    const AppearTransition withMotion = DS::Motion::appearTransition(false);
    EXPECT_TRUE(withMotion.scales);
    EXPECT_EQ(withMotion.fromScale, 0.98);
    const AppearTransition reduced = DS::Motion::appearTransition(true);
    EXPECT_FALSE(reduced.scales);
    EXPECT_EQ(reduced.fromScale, 1.0);
}

TEST(Tokens, SpacingRadiiAndTimecodeColumn)
{
    // std::array deduces its element type from the tokens, so they must share one type, double, to
    // compare with the list on the right.
    EXPECT_EQ((std::array{Spacing::xxs, Spacing::xs, Spacing::sm, Spacing::md, Spacing::lg, Spacing::xl}),
              (std::array<double, 6>{4, 8, 12, 16, 24, 32}));
    EXPECT_EQ((std::array{CornerRadius::sm, CornerRadius::md, CornerRadius::lg, CornerRadius::xl, CornerRadius::xxl}),
              (std::array<double, 5>{8, 12, 16, 20, 24}));
    EXPECT_EQ(DS::timecodeColumnWidth, 58);
    EXPECT_EQ(DS::speakerColumnWidth, 140);
}

// The steps the views lay out with beside the scale: each sits between the
// scale's steps it is named against, so a view that moves from a literal to
// a token keeps its pixels, and none duplicates a step of the scale.
TEST(Tokens, InBetweenStepsSymbolSizesAndButtonHeights)
{
    // Merged with the scale, the steps run 2, 4, 6, 8, 10, 12. The comparisons below keep that
    // order even if the values are changed together with this list.
    EXPECT_EQ((std::array{Spacing::tightGap, Spacing::inlineGap, Spacing::blockGap}),
              (std::array<double, 3>{2, 6, 10}));
    EXPECT_LT(Spacing::tightGap, Spacing::xxs);
    EXPECT_GT(Spacing::inlineGap, Spacing::xxs);
    EXPECT_LT(Spacing::inlineGap, Spacing::xs);
    EXPECT_GT(Spacing::blockGap, Spacing::xs);
    EXPECT_LT(Spacing::blockGap, Spacing::sm);
    EXPECT_EQ(CornerRadius::xs, 6);
    EXPECT_LT(CornerRadius::xs, CornerRadius::sm);
    EXPECT_EQ((std::array{SymbolSize::xxs, SymbolSize::xs, SymbolSize::sm, SymbolSize::md, SymbolSize::lg,
                          SymbolSize::xl, SymbolSize::xxl, SymbolSize::display}),
              (std::array<double, 8>{11, 12, 13, 14, 15, 16, 20, 28}));
    // The last two are not in rising order: field is 32, between regular and large, and hitArea is
    // 44, the largest.
    EXPECT_EQ((std::array{ButtonHeight::compact, ButtonHeight::regular, ButtonHeight::large, ButtonHeight::prominent,
                          ButtonHeight::field, ButtonHeight::hitArea}),
              (std::array<double, 6>{28, 30, 34, 36, 32, 44}));
    EXPECT_EQ((std::array{AvatarSize::small, AvatarSize::regular, AvatarSize::large}),
              (std::array<double, 3>{26, 28, 34}));
    // After the card's height, the values come in pairs of width and height: 72 by 20 for the
    // panel, 34 by 14 for the status and 26 by 12 for the chip.
    EXPECT_EQ((std::array{WaveformFrame::cardHeight, WaveformFrame::panelWidth, WaveformFrame::panelHeight,
                          WaveformFrame::statusWidth, WaveformFrame::statusHeight, WaveformFrame::chipWidth,
                          WaveformFrame::chipHeight}),
              (std::array<double, 7>{28, 72, 20, 34, 14, 26, 12}));
}
