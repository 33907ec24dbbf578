/*
 * Checks the astronomy and lookups behind the hero sky: sunrise, sunset and day phase for a place,
 * the phase of the moon, the gradient for a sun elevation, and the choice of the place itself.
 * Hours are local clock hours as decimals, elevations are in degrees and colour channels run from
 * 0 to 1. The expected numbers are reference values with tolerances, while lookups that should
 * return a stored entry are compared exactly.
 */
#include "Models/Today/HeroSky.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::models;

namespace {

// The result is dereferenced unconditionally, so the text must be a valid ISO 8601 instant.
Date heroSkyInstant(const char* iso) { return *Date::fromIso8601(QString::fromLatin1(iso)); }

void expectHeroColourNear(const HeroSkyColor& actual, double red, double green, double blue)
{
    // Scaling to 0..255 lets the expected values be read as ordinary colour bytes, and the
    // tolerance of 0.01 leaves room for fractions from blending such as 175.3333.
    EXPECT_NEAR(actual.red * 255, red, 0.01);
    EXPECT_NEAR(actual.green * 255, green, 0.01);
    EXPECT_NEAR(actual.blue * 255, blue, 0.01);
}

} // namespace

TEST(HeroSkySun, SolarDaysAtTheListedPlaces)
{
    // The highest elevation is 90 less the latitude plus the declination, so 80 degrees north at
    // midsummer gives about 10 + 23.46 = 33.46. There the sun never sets: sunset is sunrise plus
    // 24 hours, which is how a day without a cycle looks in summer.
    const struct {
        const char* instant;
        const char* zone;
        HeroCoordinate coordinate;
        double sunrise;
        double sunset;
        double maximumElevation;
        bool cycle;
    } rows[] = {
        {"2024-06-21T10:00:00Z", "Europe/Rome", {45.4642, 9.19}, 5.5719, 21.2543, 67.99, true},
        {"2024-12-21T11:00:00Z", "Europe/Rome", {41.9028, 12.4964}, 7.576, 16.701, 24.67, true},
        {"2024-06-21T12:00:00Z", "UTC", {80, 0}, 0.026, 24.026, 33.46, false},
    };
    for (const auto& row : rows) {
        const SolarDay day =
            SolarCalculator::solarDay(heroSkyInstant(row.instant), QTimeZone(row.zone), row.coordinate);
        EXPECT_NEAR(day.sunriseHour, row.sunrise, 0.001) << row.instant;
        EXPECT_NEAR(day.sunsetHour, row.sunset, 0.001) << row.instant;
        EXPECT_NEAR(day.maximumElevation, row.maximumElevation, 0.01) << row.instant;
        EXPECT_EQ(day.hasDayNightCycle(), row.cycle) << row.instant;
    }

    const SolarDay milan =
        SolarCalculator::solarDay(heroSkyInstant("2024-06-21T10:00:00Z"), QTimeZone("Europe/Rome"), {45.4642, 9.19});
    // Solar noon is midway between sunrise and sunset, (5.5719 + 21.2543) / 2 = 13.4131. The
    // declination is in radians, unlike the elevations, the equation of time is in minutes, and
    // the zone offset of 2 includes summer time.
    EXPECT_NEAR(milan.solarNoonHour, 13.4131, 0.0001);
    EXPECT_NEAR(milan.declination, 0.409377, 0.000001);
    EXPECT_NEAR(milan.equationOfTime, -1.5474, 0.0001);
    EXPECT_EQ(milan.timeZoneHours, 2);
    // Phases do not switch exactly at sunrise and sunset: 5 is before the sunrise at 5.57 and
    // already morning, and 22 is after the sunset at 21.25 and still evening. Hours outside one
    // day wrap round, so 26 is treated as 2 and -4 as 20.
    const struct {
        double hour;
        HeroDayPhase phase;
    } phases[] = {{5, HeroDayPhase::morning},  {13.5, HeroDayPhase::afternoon}, {20, HeroDayPhase::evening},
                  {22, HeroDayPhase::evening}, {23.5, HeroDayPhase::night},     {2, HeroDayPhase::night},
                  {26, HeroDayPhase::night},   {-4, HeroDayPhase::evening}};
    for (const auto& row : phases)
        EXPECT_EQ(milan.phase(row.hour), row.phase) << row.hour;
    EXPECT_NEAR(milan.elevation(5), -5.5, 0.1);
    EXPECT_NEAR(milan.elevation(20), 10.7, 0.1);
    EXPECT_NEAR(milan.elevation(22), -6.9, 0.1);
    EXPECT_NEAR(milan.elevation(2), -20.6, 0.1);
    EXPECT_NEAR(milan.elevation(7.25), milan.elevation(31.25), 1e-9);

    const SolarDay polarNight =
        SolarCalculator::solarDay(heroSkyInstant("2024-12-21T12:00:00Z"), QTimeZone::utc(), {80, 0});
    // Polar night is the opposite case to the midnight sun above: sunrise and sunset coincide, and
    // again there is no cycle.
    EXPECT_EQ(polarNight.sunriseHour, polarNight.sunsetHour);
    EXPECT_FALSE(polarNight.hasDayNightCycle());
}

TEST(HeroSkyMoon, PhasesAtKnownInstants)
{
    // The fraction runs from new moon through full at 0.5 and back, so the first row sits just
    // before the wrap at 1 with no light. Illumination is (1 - cos(2 * pi * fraction)) / 2, which
    // gives 0.4962 for 0.7512. The 1970 row checks that a much earlier instant still yields a
    // fraction within 0 to 1.
    const struct {
        const char* instant;
        double fraction;
        double illumination;
    } rows[] = {
        {"2000-01-06T18:14:00Z", 0.99995, 0.0},
        {"2024-01-25T17:54:00Z", 0.4996, 1.0},
        {"1970-01-01T00:00:00Z", 0.7512, 0.4962},
    };
    for (const auto& row : rows) {
        const MoonPhase phase = MoonCalculator::phase(heroSkyInstant(row.instant));
        EXPECT_NEAR(phase.fraction, row.fraction, 0.0001) << row.instant;
        EXPECT_NEAR(phase.illumination, row.illumination, 0.001) << row.instant;
        EXPECT_GE(phase.fraction, 0);
        EXPECT_LT(phase.fraction, 1);
    }
}

TEST(HeroSkyPaletteLookup, BlendsBetweenStops)
{
    auto gradient = HeroSkyPalette::gradient(0, true);
    expectHeroColourNear(gradient.top, 175.3333, 77, 44.6667);
    expectHeroColourNear(gradient.bottom, 224, 122, 48);
    // From -18 downwards the night colours hold for both transitions, and NaN is treated as night
    // as well, so a failed elevation still gives a valid gradient.
    for (double below : {-30.0, -18.0, std::numeric_limits<double>::quiet_NaN()}) {
        for (bool shortTransition : {true, false}) {
            gradient = HeroSkyPalette::gradient(below, shortTransition);
            expectHeroColourNear(gradient.top, 10, 12, 28);
            expectHeroColourNear(gradient.bottom, 16, 19, 42);
        }
    }
    EXPECT_EQ(HeroSkyPalette::gradient(120, true),
              (HeroSkyGradient{HeroSkyPalette::dayTop(), HeroSkyPalette::dayBottom()}));
    EXPECT_EQ(HeroSkyPalette::gradient(120, false),
              (HeroSkyGradient{HeroSkyPalette::dayTop(), HeroSkyPalette::dayBottom()}));
    expectHeroColourNear(HeroSkyPalette::gradient(9, false).top, 74, 85, 168);
    expectHeroColourNear(HeroSkyPalette::gradient(9, false).bottom, 217, 138, 63);
    expectHeroColourNear(HeroSkyPalette::gradient(18, true).top, 31, 90, 166);
    // The short transition has the day top colour (31, 90, 166) at 18, while the long one at 21 is
    // still halfway between (42, 98, 176) and that colour.
    expectHeroColourNear(HeroSkyPalette::gradient(21, false).top, (42 + 31) / 2.0, (98 + 90) / 2.0, (176 + 166) / 2.0);
    EXPECT_EQ(HeroSkyColor::fromHex(0x3B8EDB), HeroSkyPalette::dayBottom());
    expectHeroColourNear(HeroSkyColor::fromHex(0xFF0080), 255, 0, 128);
}

TEST(HeroSkyLocation, ResolvesCoordinateCityZoneOrFallback)
{
    const HeroCoordinate rome{41.9028, 12.4964};
    // Sources are tried in the order coordinate, city, time zone, fixed place. The coordinate 0, 0
    // is a real position and not a missing one. City names match after trimming and without regard
    // to case or accents, but the source keeps the text as entered. Genova is not matched, so the
    // zone decides.
    const struct {
        std::optional<HeroCoordinate> coordinate;
        std::optional<QString> city;
        const char* zone;
        HeroLocation location;
    } rows[] = {
        {HeroCoordinate{0, 0},
         QStringLiteral("Roma"),
         "Europe/Rome",
         {{0, 0}, HeroLocationSource::approximate(), true}},
        {std::nullopt,
         QStringLiteral("  Torino \n"),
         "Asia/Tokyo",
         {{45.0703, 7.6869}, HeroLocationSource::profileCity(QStringLiteral("  Torino \n")), true}},
        {std::nullopt,
         QStringLiteral("MILANO"),
         "",
         {{45.4642, 9.19}, HeroLocationSource::profileCity("MILANO"), true}},
        {std::nullopt,
         QStringLiteral("Mil\u00E0no"),
         "",
         {{45.4642, 9.19}, HeroLocationSource::profileCity(QStringLiteral("Mil\u00E0no")), true}},
        {std::nullopt,
         QStringLiteral("Genova"),
         "Europe/Paris",
         {{48.8566, 2.3522}, HeroLocationSource::timeZone(QStringLiteral("Europe/Paris")), false}},
        {std::nullopt, std::nullopt, "europe/rome", {rome, HeroLocationSource::fixed(), false}},
        {std::nullopt, std::nullopt, "Europe/Rome", {rome, HeroLocationSource::timeZone("Europe/Rome"), false}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HeroLocationResolver::resolve(row.coordinate, row.city, QString::fromLatin1(row.zone)), row.location)
            << row.zone;
    // Raw phase names must match exactly, so a capital letter gives no phase instead of a default.
    EXPECT_EQ(heroDayPhaseFromRaw(QStringLiteral("evening")), HeroDayPhase::evening);
    EXPECT_EQ(heroDayPhaseFromRaw(QStringLiteral("Evening")), std::nullopt);
    EXPECT_EQ(heroDayPhaseRaw(HeroDayPhase::night), QStringLiteral("night"));
}
