/*
 * Pins the arithmetic of the hero scene: the seeded generator, the curved ground line, the
 * placement of sphere, astro and rain, the parallax motion and the contrast of the scrim. The
 * pieces build on each other: HeroShoulder::surfaceY is the height against which sphere and astro
 * are placed, and Mulberry32 supplies the draws for the rain. Card rectangles are passed in as
 * obstacles, and a layout answers them by moving, shrinking, fading or returning nothing. NaN,
 * infinite and non-positive inputs have defined results too.
 */
#include "Models/Today/HeroScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo::models;

namespace {

constexpr double heroSceneNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(HeroSceneGenerator, Mulberry32ToTheLastDigit)
{
    Mulberry32 zero{0};
    // Exact equality is intended: one seed must give the same scene on every run, so even a change
    // in the last digit would alter the layouts built on these draws.
    EXPECT_EQ(zero.next(), 0.26642920868471265);
    EXPECT_EQ(zero.state, 0x6D2B79F5u);
    EXPECT_EQ(zero.next(), 0.0003297457005828619);
    EXPECT_EQ(zero.next(), 0.2232720274478197);
    Mulberry32 one{1};
    EXPECT_EQ(one.next(), 0.6270739405881613);
    // Each draw first adds 0x6D2B79F5 to the state modulo 2^32, so starting from 0xFFFFFFFF, which
    // acts as -1, leaves 0x6D2B79F4.
    Mulberry32 wrapping{0xFFFFFFFFu};
    const double value = wrapping.next();
    EXPECT_EQ(wrapping.state, 0x6D2B79F4u);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1);
}

TEST(HeroSceneShoulder, CurveSphereAndDepth)
{
    // The curve is flat at 28% of the width and falls 48 by the right edge, 720 further on. A
    // circle doing so has radius (720 * 720 + 48 * 48) / 96 = 5424.
    EXPECT_EQ(HeroShoulder::radius(1000), 5424);
    EXPECT_NEAR(HeroShoulder::drop(1000, 1000), 48, 1e-9);
    EXPECT_NEAR(HeroShoulder::surfaceY(1000, 1000, 300), 300, 1e-9);
    EXPECT_EQ(HeroShoulder::drop(280, 1000), 0);
    // The same formula would give 510 for a width of 300, so the lower bound of 1700 applies and
    // the edge falls only 13.78. Negative and NaN widths end at that bound as well.
    EXPECT_EQ(HeroShoulder::radius(300), 1700);
    EXPECT_NEAR(HeroShoulder::drop(300, 300), 1700 - std::sqrt(1700.0 * 1700 - 216.0 * 216), 1e-9);
    EXPECT_NEAR(HeroShoulder::drop(300, 300), 13.78, 0.01);
    EXPECT_EQ(HeroShoulder::radius(-5), 1700);
    EXPECT_EQ(HeroShoulder::radius(heroSceneNaN), 1700);

    EXPECT_EQ(HeroShoulder::depth({}, 1000, 0, 0), 48);
    // With 280 as the third argument the depth is measured at 1000 - 280 = 720 instead of at the
    // edge, and it is rounded up to a whole number.
    EXPECT_EQ(HeroShoulder::depth({}, 1000, 280, 0), std::ceil(HeroShoulder::drop(720, 1000)));
    EXPECT_EQ(HeroShoulder::depth({}, 0, 0, 0), 0);
    // A rectangle that starts at 500, well past the given 20, adds no depth.
    EXPECT_EQ(HeroShoulder::depth({HeroRect::fromFrame(0, 500, 100, 10)}, 1000, 0, 20), 0);
    EXPECT_EQ(HeroShoulder::depth({HeroRect::fromFrame(900, 0, 100, 10)}, 1000, 0, 30), 48);
    // The rectangle ends at 20, 5 past the given 15. Both of its sides, 270 and 290, lie 10 from
    // the flat point, where the curve has fallen about 0.009, so 5.009 is rounded up to 6.
    EXPECT_EQ(HeroShoulder::depth({HeroRect::fromFrame(270, 10, 20, 10)}, 1000, 0, 15),
              std::ceil(HeroShoulder::drop(270, 1000) + 5));

    const double width = 400;
    const double height = 200;
    // The fourth argument lowers the sphere: at 0 its centre is 0.2 of the radius above the
    // surface (9.2 for 46), at 1 it is 0.35 of the radius below.
    auto sphere = HeroSphereLayout::place({}, width, height, 0, 8);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->radius, 46);
    EXPECT_EQ(sphere->center.x, 0.84 * width);
    EXPECT_NEAR(sphere->center.y, HeroShoulder::surfaceY(0.84 * width, width, height) - 9.2, 1e-9);
    sphere = HeroSphereLayout::place({}, width, height, 1, 8);
    EXPECT_NEAR(sphere->center.y, HeroShoulder::surfaceY(0.84 * width, width, height) + 0.35 * 46, 1e-9);
    EXPECT_EQ(HeroSphereLayout::place({HeroRect::fromFrame(0, 0, width, height)}, width, height, 0, 0), std::nullopt);
    EXPECT_EQ(HeroSphereLayout::place({}, 0, height, 0, 0), std::nullopt);
    // An obstacle just above the largest sphere leaves room for a smaller one.
    const double surface = HeroShoulder::surfaceY(0.84 * width, width, height);
    // Its bottom lies 49.2 above the surface: a sphere of radius r centred 0.2 r
    // above the surface is clear when 49.2 - 0.2 r >= r, so from 40 down.
    sphere = HeroSphereLayout::place({HeroRect::fromFrame(0, 0, width, surface - 49.2)}, width, height, 0, 0);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->radius, 40);
}

TEST(HeroSceneAstro, ArcAndNudge)
{
    const double width = 400;
    const double height = 240;
    // At progress 0.5 the point is at the top of its arc, and the last argument scales the arc's
    // height: 62 gives the full 240 - 48 = 192, and -5 is held at the lowest factor, 0.62.
    auto apex = HeroAstroLayout::position(0.5, width, height, 0, 62);
    EXPECT_NEAR(apex.x, width / 2, 1e-9);
    EXPECT_NEAR(apex.y, HeroShoulder::surfaceY(width / 2, width, height) - (height - 48), 1e-9);
    apex = HeroAstroLayout::position(0.5, width, height, 0, -5);
    EXPECT_NEAR(apex.y, HeroShoulder::surfaceY(width / 2, width, height) - 0.62 * (height - 48), 1e-9);
    apex = HeroAstroLayout::position(0.5, width, height, 40, 31);
    // 31 is half of 62, so the factor lies halfway between 0.62 and 1, at 0.81. The fourth
    // argument of 40 takes a further 18 off the arc.
    EXPECT_NEAR(apex.y, HeroShoulder::surfaceY(width / 2, width, height) - (height - 48 - 18) * 0.81, 1e-9);
    const auto start = HeroAstroLayout::position(0, width, height, 0, 62);
    EXPECT_NEAR(start.x, 0.03 * width, 1e-9);
    EXPECT_NEAR(start.y, HeroShoulder::surfaceY(start.x, width, height), 1e-9);

    EXPECT_EQ(HeroAstroLayout::nudge(100, 50, 10, {}, width, height, 4), (HeroPoint{100, 50}));
    EXPECT_EQ(HeroAstroLayout::nudge(heroSceneNaN, 50, 10, {}, width, height, 4), std::nullopt);
    EXPECT_EQ(HeroAstroLayout::nudge(100, INFINITY, 10, {}, width, height, 4), std::nullopt);
    const QList<HeroRect> card{HeroRect::fromFrame(80, 30, 60, 40)};
    const auto moved = HeroAstroLayout::nudge(100, 50, 10, card, width, height, 4);
    ASSERT_TRUE(moved);
    // The point started inside the card, so it had to move. The test fixes only what the new place
    // must satisfy, which leaves the search order free: 14 is the radius 10 plus the margin 4,
    // whereas the sky limit uses the radius alone.
    EXPECT_TRUE(HeroAstroLayout::isClear(moved->x, moved->y, 14, card));
    EXPECT_TRUE(HeroAstroLayout::isInsideSky(moved->x, moved->y, 10, width, height));
    EXPECT_EQ(HeroAstroLayout::nudge(100, 50, 10, {HeroRect::fromFrame(-500, -500, 2000, 2000)}, width, height, 4),
              std::nullopt);

    // The nearest edge is 2 away from the centre, so a radius of 2 only touches, and touching does
    // not count as a hit. The margin of contains likewise excludes its own limit.
    EXPECT_TRUE(HeroRect::fromFrame(0, 0, 10, 10).intersectsCircle(12, 5, 2.5));
    EXPECT_FALSE(HeroRect::fromFrame(0, 0, 10, 10).intersectsCircle(12, 5, 2));
    EXPECT_TRUE(HeroRect::fromFrame(0, 0, 10, 10).contains(10.5, 5, 1));
    EXPECT_FALSE(HeroRect::fromFrame(0, 0, 10, 10).contains(11, 5, 1));
}

TEST(HeroSceneRain, SeededDropsAndCounts)
{
    const auto drops = HeroRainLayout::drops({}, 7, 430, 300, 0.5);
    ASSERT_EQ(drops.size(), 7 + 17 + 15);
    // The drops come in groups in a fixed order: 7 large ones, 17 more, then 15 with alpha 0.9
    // from index 24 on. The bound 292 is the height less 8.
    for (qsizetype i = 0; i < drops.size(); ++i) {
        const auto& drop = drops.at(i);
        if (i < 7) {
            EXPECT_GE(drop.radius, 6);
            EXPECT_LT(drop.radius, 12);
            EXPECT_EQ(drop.alpha, 1.0);
        } else if (i >= 24) {
            EXPECT_EQ(drop.alpha, 0.9);
        }
        EXPECT_GE(drop.x, 0);
        EXPECT_LT(drop.x, 430);
        EXPECT_LT(drop.y, 292);
    }
    // The first drop is the generator's first three draws.
    Mulberry32 generator{7};
    // The draws must happen in the order x, y, radius, so the first two are stored before the
    // third is taken below; swapping them would pair the values with the wrong fields.
    const double x = generator.next() * 430;
    const double y = generator.next() * 292;
    EXPECT_EQ(drops.front(), (HeroRainDrop{x, y, 6 + 6 * generator.next(), 1.0}));

    EXPECT_EQ(HeroRainLayout::drops({}, 7, 430, 300, 0.5), drops);
    const QList<HeroRect> card{HeroRect::fromFrame(0, 0, 430, 150)};
    const auto avoiding = HeroRainLayout::drops(card, 7, 430, 300, 0.5);
    EXPECT_NE(avoiding, drops);
    for (const auto& drop : avoiding) {
        if (drop.y - drop.radius < 150) {
            EXPECT_LT(drop.alpha, 0.9) << "a drop over the card is only kept faded";
        }
    }

    // 1e300 is finite, so a test for infinity alone would let it through, yet a count scaled from
    // it would not fit an integer. The cast on INFINITY is needed because the macro is a float and
    // a braced list in a range-for must have a single element type.
    for (double intensity : {0.0, -1.0, heroSceneNaN, double(INFINITY), 1e300}) {
        EXPECT_TRUE(HeroRainLayout::drops({}, 1, 430, 300, intensity).isEmpty()) << intensity;
        EXPECT_TRUE(HeroRainLayout::slidingDrops({}, 1, 2, 430, 300, intensity).isEmpty()) << intensity;
    }
    EXPECT_TRUE(HeroRainLayout::drops({}, 1, 0, 300, 1).isEmpty());

    const auto sliding = HeroRainLayout::slidingDrops({}, 11, 3.5, 430, 300, 0.5);
    ASSERT_EQ(sliding.size(), 3);
    for (const auto& drop : sliding) {
        EXPECT_GE(drop.radius, 5);
        EXPECT_LT(drop.radius, 8);
        EXPECT_GE(drop.x, 12);
        EXPECT_LE(drop.x, 418);
        EXPECT_GE(drop.y, -20);
        EXPECT_LT(drop.y, 320);
        EXPECT_LE(drop.trail, 120);
        // The trail reaches up towards the start at -20, less 8, and is held between 0 and 120: y
        // = 300 would give 312 and is cut to 120, y = -15 would give -3 and becomes 0.
        EXPECT_EQ(drop.trail, std::min(std::max(drop.y + 20 - 8, 0.0), 120.0));
    }
    EXPECT_EQ(HeroRainLayout::slidingDrops({}, 11, 3.5, 430, 300, 0.5), sliding);
    // The third argument moves the drops while the seed stays the same, so equal values repeat the
    // picture and different ones change it.
    EXPECT_NE(HeroRainLayout::slidingDrops({}, 11, 4.5, 430, 300, 0.5), sliding);
}

TEST(HeroSceneParallax, TiltOffsetsAndDecay)
{
    HeroParallax parallax;
    parallax.setTilt(0.5, 0);
    // Half a tilt gives half of each layer's reach, which is therefore 4, 8, 10 and 3 in this
    // order.
    const struct {
        HeroParallaxLayer layer;
        double x;
    } rows[] = {{HeroParallaxLayer::stars, 2},
                {HeroParallaxLayer::astro, 4},
                {HeroParallaxLayer::clouds, 5},
                {HeroParallaxLayer::drops, 1.5}};
    for (const auto& row : rows)
        EXPECT_EQ(parallax.offset(row.layer), (HeroParallaxOffset{row.x, 0}));
    // The length of the offset is limited, not each axis: a full tilt on both axes gives 10 /
    // sqrt(2) = 7.0711 each, not 10.
    parallax.setTilt(1, 1);
    const auto clouds = parallax.offset(HeroParallaxLayer::clouds);
    EXPECT_NEAR(clouds.x, 7.0711, 0.0001);
    EXPECT_NEAR(clouds.y, 7.0711, 0.0001);
    // NaN ends at the lower limit of -1 and 7 is clamped to 1, so the stored tilt remains a usable
    // number.
    parallax.setTilt(heroSceneNaN, 7);
    EXPECT_EQ(parallax.tilt, (HeroParallaxOffset{-1, 1}));
    EXPECT_EQ(heroParallaxLayerFromRaw(QStringLiteral("astro")), HeroParallaxLayer::astro);
    EXPECT_EQ(heroParallaxLayerFromRaw(QStringLiteral("sun")), std::nullopt);

    HeroParallax moving;
    moving.update(true, 0.2, 0, 1.0); // the step is capped at 0.2 s
    // The filtered reading approaches the input with a time constant of 0.16 s, and rest follows
    // the filtered value with 3.5 s. Tilt is their negated difference over 0.4: about 0.1427 -
    // 0.0079 gives -0.337. Rest must be updated after filtered, or the product a * b would not
    // appear.
    const double a = 1 - std::exp(-0.2 / 0.16);
    const double b = 1 - std::exp(-0.2 / 3.5);
    EXPECT_DOUBLE_EQ(moving.filtered.x, 0.2 * a);
    EXPECT_DOUBLE_EQ(moving.rest.x, 0.2 * a * b);
    EXPECT_DOUBLE_EQ(moving.tilt.x, -(0.2 * a - 0.2 * a * b) / 0.4);
    double previous = std::abs(moving.tilt.x);
    // 200 steps of 0.2 s make 40 s, more than eleven times the 3.5 s constant, so rest has caught
    // up with the held reading.
    for (int frame = 0; frame < 200; ++frame)
        moving.update(true, 0.2, 0, 0.2);
    EXPECT_LT(std::abs(moving.tilt.x), previous);
    EXPECT_LT(std::abs(moving.tilt.x), 0.01) << "a reading held still fades back to no tilt";
    // Switching off clears the filter state along with the tilt, so a later start carries nothing
    // over.
    moving.update(false, 0.2, 0, 0.2);
    EXPECT_EQ(moving, HeroParallax{});

    const QList<HeroRect> wall{HeroRect::fromFrame(113, 0, 50, 100)};
    EXPECT_EQ(HeroParallax::admissibleOffset({10, 0}, {100, 50}, 5, {}, 400, 240, 0), (HeroParallaxOffset{10, 0}));
    // The wall starts at 113, so a circle of radius 5 at 100 has 8 to spare. The wish of 10 is
    // shortened to 7 along its own direction.
    const auto shortened = HeroParallax::admissibleOffset({10, 0}, {100, 50}, 5, wall, 400, 240, 0);
    EXPECT_DOUBLE_EQ(shortened.x, 7);
    EXPECT_EQ(shortened.y, 0);
    EXPECT_EQ(HeroParallax::admissibleOffset({0, 0}, {100, 50}, 5, {}, 400, 240, 0), (HeroParallaxOffset{0, 0}));
    // This rectangle already overlaps the circle where it stands, so no shortened move is clear
    // and the offset is zero.
    EXPECT_EQ(
        HeroParallax::admissibleOffset({10, 0}, {100, 50}, 5, {HeroRect::fromFrame(100, 0, 50, 100)}, 400, 240, 0),
        (HeroParallaxOffset{0, 0}));
}

TEST(HeroSceneContrast, ScrimReachesTheContrastOfWhiteText)
{
    EXPECT_NEAR(HeroContrast::luminance(1, 1, 1), 1, 1e-12);
    EXPECT_NEAR(HeroContrast::contrastAgainstWhite(0, 0, 0), 21, 1e-12);
    // 0.03928 still belongs to the linear part of the sRGB curve, where the channel is divided by
    // 12.92.
    EXPECT_NEAR(HeroContrast::luminance(0.03928, 0, 0), 0.2126 * 0.03928 / 12.92, 1e-12);
    EXPECT_EQ(HeroContrast::mix({1, 1, 1}, heroSceneNaN, {0, 0.5, 0}), (HeroSkyColor{0, 0.5, 0}));
    EXPECT_EQ(HeroContrast::mix({1, 1, 1}, 2, {0, 0.5, 0}), (HeroSkyColor{1, 1, 1}));
    EXPECT_EQ(HeroContrast::scrim(), HeroSkyColor::fromHex(0x220C38));

    const HeroSkyGradient night = HeroSkyPalette::gradient(-30, true);
    EXPECT_EQ(HeroContrast::backdrop(night, 0, 0), HeroSkyColor::fromHex(0x10132A));
    // The night backdrop is dark enough for white text by itself, so the starting opacity comes
    // back unchanged, even at 0.95.
    EXPECT_EQ(HeroContrast::scrimOpacity(night, 0, 0, 0.2), 0.2);
    EXPECT_EQ(HeroContrast::scrimOpacity(night, 0, 0, 0.95), 0.95);
    const HeroSkyColor whitened = HeroContrast::backdrop(night, 1, 0);
    const HeroSkyColor warmed = HeroContrast::backdrop(night, 0, 1);
    const HeroSkyColor tone = HeroSkyColor::fromHex(0xFFE2AA);
    for (const auto& [actual, expected] : {std::pair{whitened.red, 1.0},
                                           {whitened.green, 1.0},
                                           {whitened.blue, 1.0},
                                           {warmed.red, tone.red},
                                           {warmed.green, tone.green},
                                           {warmed.blue, tone.blue}})
        EXPECT_NEAR(actual, expected, 1e-12);

    const HeroSkyGradient day{HeroSkyPalette::dayTop(), HeroSkyPalette::dayBottom()};
    for (double whiten : {0.0, 0.3, 0.8}) {
        // The result must be the smallest sufficient opacity to within 0.01: the scrim at this
        // value reaches 4.6 and at 0.01 less it does not. That also shows that the bare day
        // backdrop falls short for these three whiten values.
        const double opacity = HeroContrast::scrimOpacity(day, whiten, 0.2, 0);
        ASSERT_LT(opacity, 0.9) << whiten;
        const HeroSkyColor backdrop = HeroContrast::backdrop(day, whiten, 0.2);
        const HeroSkyColor covered = HeroContrast::mix(HeroContrast::scrim(), opacity, backdrop);
        EXPECT_GE(HeroContrast::contrastAgainstWhite(covered.red, covered.green, covered.blue), 4.6) << whiten;
        const HeroSkyColor less = HeroContrast::mix(HeroContrast::scrim(), opacity - 0.01, backdrop);
        EXPECT_LT(HeroContrast::contrastAgainstWhite(less.red, less.green, less.blue), 4.6) << whiten;
    }
    // A start far below 0 ends as one from 0 would.
    EXPECT_EQ(HeroContrast::scrimOpacity(day, 0.3, 0.2, -INFINITY), HeroContrast::scrimOpacity(day, 0.3, 0.2, 0));
    // The start is not raised to 0 when the backdrop already has enough contrast, so callers can
    // get a negative value back.
    EXPECT_EQ(HeroContrast::scrimOpacity(night, 0, 0, -1e300), -1e300);
}
