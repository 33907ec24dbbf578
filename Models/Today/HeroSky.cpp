/*
 * Works out where the scene is, how the sun and moon stand there and which colours the sky takes.
 * A coordinate, date and time zone are condensed into a SolarDay, which then answers elevation and
 * phase for any hour without needing them again. Its hours are local clock hours as decimals, its
 * elevations degrees above the horizon, the same unit the palette interpolates over. The city,
 * zone and colour tables are built once on first use and shared by reference.
 */
#include "Models/Today/HeroSky.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvo::models {

namespace {

constexpr double heroDegree = 0.017453292519943295; // pi / 180

// Case and accents folded, blanks and line breaks trimmed: "  Milàno\n" reads as "milano".
QString heroFoldedCity(const QString& city)
{
    // Decomposition splits an accented letter into its base and a combining mark, which the loop
    // then drops.
    const QString decomposed = city.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.toCaseFolded().trimmed().toLower();
}

// Colours at one sun elevation in degrees. The lists of these must ascend by elevation, as the
// search for neighbours relies on it.
struct HeroSkyStop {
    double elevation;
    HeroSkyColor top;
    HeroSkyColor bottom;
};

} // namespace

std::optional<HeroDayPhase> heroDayPhaseFromRaw(const QString& raw)
{
    // Compares against heroDayPhaseRaw, so both directions share one set of spellings. The match
    // is exact, including case.
    for (HeroDayPhase phase :
         {HeroDayPhase::morning, HeroDayPhase::afternoon, HeroDayPhase::evening, HeroDayPhase::night}) {
        if (heroDayPhaseRaw(phase) == raw)
            return phase;
    }
    return std::nullopt;
}

QString heroDayPhaseRaw(HeroDayPhase phase)
{
    switch (phase) {
    case HeroDayPhase::morning:
        return QStringLiteral("morning");
    case HeroDayPhase::afternoon:
        return QStringLiteral("afternoon");
    case HeroDayPhase::evening:
        return QStringLiteral("evening");
    case HeroDayPhase::night:
        break;
    }
    return QStringLiteral("night");
}

const QList<HeroLocationResolver::Entry>& HeroLocationResolver::cityCoordinates()
{
    // Keys must be in the folded form, lower case without accents, or no city matches them. The
    // order matters too: the fixed fallback takes the second entry.
    static const QList<Entry> cities{
        {"milano", {45.4642, 9.19}},     {"roma", {41.9028, 12.4964}},    {"torino", {45.0703, 7.6869}},
        {"bologna", {44.4949, 11.3426}}, {"firenze", {43.7696, 11.2558}}, {"napoli", {40.8518, 14.2681}},
        {"palermo", {38.1157, 13.3615}},
    };
    return cities;
}

const QList<HeroLocationResolver::Entry>& HeroLocationResolver::timeZoneCoordinates()
{
    static const QList<Entry> zones{
        {"Europe/Rome", {41.9028, 12.4964}},      {"Europe/Paris", {48.8566, 2.3522}},
        {"Europe/London", {51.5072, -0.1276}},    {"Europe/Berlin", {52.52, 13.405}},
        {"America/New_York", {40.7128, -74.006}}, {"America/Los_Angeles", {34.0522, -118.2437}},
        {"Asia/Tokyo", {35.6762, 139.6503}},
    };
    return zones;
}

// Tries the sources from most to least specific: coordinate, profile city, time zone, then a fixed
// place. A city that is not in the table falls through to the zone.
HeroLocation HeroLocationResolver::resolve(const std::optional<HeroCoordinate>& coordinate,
                                           const std::optional<QString>& profileCity, const QString& timeZoneIdentifier)
{
    if (coordinate)
        return HeroLocation{*coordinate, HeroLocationSource::approximate(), true};
    if (profileCity) {
        const QString key = heroFoldedCity(*profileCity);
        for (const Entry& city : cityCoordinates()) {
            // The source keeps the city as the profile spelled it, not the folded key.
            if (key == QLatin1String(city.key))
                return HeroLocation{city.coordinate, HeroLocationSource::profileCity(*profileCity), true};
        }
    }
    for (const Entry& zone : timeZoneCoordinates()) {
        if (timeZoneIdentifier == QLatin1String(zone.key))
            return HeroLocation{zone.coordinate, HeroLocationSource::timeZone(timeZoneIdentifier), false};
    }
    return HeroLocation{cityCoordinates().at(1).coordinate, HeroLocationSource::fixed(), false};
}

SolarDay SolarCalculator::solarDay(Date date, const QTimeZone& zone, HeroCoordinate coordinate)
{
    // The day of the year is read in the given zone, since the same instant can fall on two dates;
    // an invalid zone counts as UTC.
    const QDateTime local = date.toQDateTime().toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
    const int ordinal = local.date().dayOfYear();
    // An invalid date has day 0 and is treated as the first day of the year.
    const int n = ordinal > 0 ? ordinal : 1;
    // The day's place in the year as an angle, with 2 pi / 365 per day. The series below give the
    // equation of time in minutes and the declination in radians.
    const double gamma = double(n - 1) * 0.01721420632103996;
    const double equationOfTime = 229.18
        * (0.000075 + 0.001868 * std::cos(gamma) - 0.032077 * std::sin(gamma) - 0.014615 * std::cos(2 * gamma)
           - 0.040849 * std::sin(2 * gamma));
    const double declination = 0.006918 - 0.399912 * std::cos(gamma) + 0.070257 * std::sin(gamma)
        - 0.006758 * std::cos(2 * gamma) + 0.000907 * std::sin(2 * gamma) - 0.002697 * std::cos(3 * gamma)
        + 0.00148 * std::sin(3 * gamma);
    // The offset at the given instant, daylight saving included, serves for the whole day.
    const double timeZoneHours = double(local.offsetFromUtc()) / 3600;
    // Noon is minute 720, and each degree east brings it 4 minutes forward. Longitude 12.4964 at
    // offset 1 with a zero equation of time gives about 12.17, or 12:10.
    const double solarNoonHour = timeZoneHours + (720 - 4 * coordinate.longitude - equationOfTime) / 60;
    const double phi = coordinate.latitude * heroDegree;
    // The constant is the sine of about -0.833 degrees, the elevation at which the day starts and
    // ends here. Near the poles the quotient leaves -1 to 1; clamping then gives a half day of 12
    // hours or 0 instead of NaN.
    const double cosine = std::clamp((-0.014538080502496963 - std::sin(declination) * std::sin(phi))
                                         / (std::cos(declination) * std::cos(phi)),
                                     -1.0, 1.0);
    const double halfDay = std::acos(cosine) / heroDegree / 15;
    SolarDay day;
    day.sunriseHour = solarNoonHour - halfDay;
    day.sunsetHour = solarNoonHour + halfDay;
    day.solarNoonHour = solarNoonHour;
    day.declination = declination;
    day.equationOfTime = equationOfTime;
    // Latitude 41.9 with a declination of 23.44 degrees gives 90 - 18.46, about 71.5.
    day.maximumElevation = 90 - std::abs(coordinate.latitude - declination / heroDegree);
    day.latitudeRadians = phi;
    day.longitude = coordinate.longitude;
    day.timeZoneHours = timeZoneHours;
    return day;
}

double SolarDay::elevation(double hour) const
{
    // True solar time in minutes. At solarNoonHour it is 720, which makes the hour angle 0 and the
    // elevation highest.
    double t = std::fmod(hour * 60 + equationOfTime + 4 * longitude - 60 * timeZoneHours, 1440.0);
    if (t < 0)
        t += 1440;
    const double hourAngle = (t / 4 - 180) * heroDegree;
    return std::asin(std::sin(latitudeRadians) * std::sin(declination)
                     + std::cos(latitudeRadians) * std::cos(declination) * std::cos(hourAngle))
        / heroDegree;
}

// Splits the day at solar noon, because the same elevation occurs before and after it. Before
// noon, 1 a.m. included, anything from -12 degrees up is morning. After it, afternoon lasts while
// the sun keeps a quarter of its peak, at least 4 degrees: with a peak of 60, down to 15. Evening
// then runs until ten hours past noon, however dark it is.
HeroDayPhase SolarDay::phase(double hour) const
{
    double h = std::fmod(hour, 24.0);
    if (h < 0)
        h += 24;
    const double e = elevation(h);
    if (h < solarNoonHour)
        return e < -12 ? HeroDayPhase::night : HeroDayPhase::morning;
    if (e >= std::max(maximumElevation / 4, 4.0))
        return HeroDayPhase::afternoon;
    return h < solarNoonHour + 10 ? HeroDayPhase::evening : HeroDayPhase::night;
}

bool SolarDay::hasDayNightCycle() const
{
    const double length = sunsetHour - sunriseHour;
    // Leaves out the lengths of 0 and 24 hours that the clamp in solarDay produces when the sun
    // does not rise or set.
    return 0.05 < length && length < 23.95;
}

MoonPhase MoonCalculator::phase(Date at)
{
    // Julian centuries since the epoch J2000; 2440587.5 is the Julian day of the Unix epoch.
    const double t = (at.secondsSince1970 / 86400 + 2440587.5 - 2451545) / 36525;
    const double d = 297.8501921 + 445267.1114034 * t;
    const double m = 357.5291092 + 35999.0502909 * t;
    const double mPrime = 134.9633964 + 477198.8675055 * t;
    const auto sine = [](double degrees) { return std::sin(degrees * heroDegree); };
    // The mean elongation of moon and sun, corrected by the largest periodic terms, in degrees.
    double a = d + 6.289 * sine(mPrime) - 2.1 * sine(m) + 1.274 * sine(2 * d - mPrime) + 0.658 * sine(2 * d)
        + 0.214 * sine(2 * mPrime) + 0.11 * sine(d);
    a = std::fmod(a, 360.0);
    if (a < 0)
        a += 360;
    const double fraction = a / 360;
    // Fraction 0 is new moon and 0.5 full moon; the lit share is 0 and 1 there, and 0.5 at a
    // quarter.
    return MoonPhase{fraction, (1 - std::cos(2 * std::numbers::pi * fraction)) / 2};
}

HeroSkyColor HeroSkyColor::fromHex(quint32 hex)
{
    // Reads 0xRRGGBB into channels from 0 to 1 and ignores the top byte: 0xFF8000 gives 1, about
    // 0.502 and 0.
    return HeroSkyColor{double((hex >> 16) & 0xFF) / 255, double((hex >> 8) & 0xFF) / 255, double(hex & 0xFF) / 255};
}

const HeroSkyColor& HeroSkyPalette::dayTop()
{
    // As a local static it is ready whenever the stop tables below first ask for it.
    static const HeroSkyColor colour = HeroSkyColor::fromHex(0x1F5AA6);
    return colour;
}

const HeroSkyColor& HeroSkyPalette::dayBottom()
{
    static const HeroSkyColor colour = HeroSkyColor::fromHex(0x3B8EDB);
    return colour;
}

HeroSkyGradient HeroSkyPalette::gradient(double elevation, bool shortTransition)
{
    using C = HeroSkyColor;
    // Reaches the full day colours at 18 degrees, the longer list at 26. The equal stops after
    // that keep the sky constant.
    static const QList<HeroSkyStop> nineStops{
        {-18, C::fromHex(0x0A0C1C), C::fromHex(0x10132A)},
        {-12, C::fromHex(0x10132A), C::fromHex(0x232A63)},
        {-6, C::fromHex(0x3A2068), C::fromHex(0x9C5550)},
        {-2, C::fromHex(0x9C5550), C::fromHex(0xE07A30)},
        {1, C::fromHex(0xB9491B), C::fromHex(0xE07A30)},
        {8, C::fromHex(0x3B8EDB), C::fromHex(0xE9A03F)},
        {18, dayTop(), dayBottom()},
        {45, dayTop(), dayBottom()},
        {90, dayTop(), dayBottom()},
    };
    static const QList<HeroSkyStop> tenStops{
        {-18, C::fromHex(0x0A0C1C), C::fromHex(0x10132A)},
        {-12, C::fromHex(0x10132A), C::fromHex(0x232A63)},
        {-6, C::fromHex(0x232A63), C::fromHex(0x3A2068)},
        {-2, C::fromHex(0x3A2068), C::fromHex(0x9C5550)},
        {2, C::fromHex(0x4B2A80), C::fromHex(0xB35A4A)},
        {9, C::fromHex(0x4A55A8), C::fromHex(0xD98A3F)},
        {16, C::fromHex(0x2A62B0), C::fromHex(0x8A9AC8)},
        {26, dayTop(), dayBottom()},
        {45, dayTop(), dayBottom()},
        {90, dayTop(), dayBottom()},
    };
    const QList<HeroSkyStop>& stops = shortTransition ? nineStops : tenStops;
    // Catches NaN as well as low elevations. Past this point the first stop is below the
    // elevation, so the index found is at least 1 and its predecessor exists.
    if (!(elevation > stops.front().elevation))
        return HeroSkyGradient{stops.front().top, stops.front().bottom};
    // Stays at the last stop when none is higher, as at 90 degrees; the clamp then gives that
    // stop's colours.
    qsizetype upperIndex = stops.size() - 1;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (stops.at(i).elevation > elevation) {
            upperIndex = i;
            break;
        }
    }
    const HeroSkyStop& lower = stops.at(upperIndex - 1);
    const HeroSkyStop& upper = stops.at(upperIndex);
    const double span = upper.elevation - lower.elevation;
    double t = (elevation - lower.elevation) / (span < 0.001 ? 0.001 : span);
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0, 1.0);
    // Blends each channel linearly. In the short list, 13 degrees lies halfway between the stops
    // at 8 and 18, so t is 0.5.
    const auto blend = [t](const HeroSkyColor& a, const HeroSkyColor& b) {
        return HeroSkyColor{a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
                            a.blue + (b.blue - a.blue) * t};
    };
    return HeroSkyGradient{blend(lower.top, upper.top), blend(lower.bottom, upper.bottom)};
}

} // namespace talvo::models
