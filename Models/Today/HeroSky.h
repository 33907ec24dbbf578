#pragma once

// The sky of the today page's header: where the user roughly is, the sun's
// course over the day, the part of the day it gives, the moon's phase, and the
// two-colour gradient chosen by the sun's elevation. Value computations on
// doubles only; the shared model keeps them for the companion apps.

#include "Support/Date.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

struct HeroCoordinate {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    friend bool operator==(const HeroCoordinate&, const HeroCoordinate&) = default;
};

struct HeroLocationSource {
    enum class Kind { profileCity, timeZone, approximate, fixed };
    Kind kind = Kind::fixed;
    QString text; // the city or the zone exactly as passed; empty for the other kinds

    static HeroLocationSource profileCity(QString city) { return {Kind::profileCity, std::move(city)}; }
    static HeroLocationSource timeZone(QString identifier) { return {Kind::timeZone, std::move(identifier)}; }
    static HeroLocationSource approximate() { return {Kind::approximate, {}}; }
    static HeroLocationSource fixed() { return {Kind::fixed, {}}; }
    friend bool operator==(const HeroLocationSource&, const HeroLocationSource&) = default;
};

struct HeroLocation {
    HeroCoordinate coordinate;
    HeroLocationSource source;
    bool supportsWeather = false;
    friend bool operator==(const HeroLocation&, const HeroLocation&) = default;
};

enum class HeroDayPhase { morning, afternoon, evening, night };
std::optional<HeroDayPhase> heroDayPhaseFromRaw(const QString& raw);
QString heroDayPhaseRaw(HeroDayPhase phase);

struct SolarDay {
    double sunriseHour = 0; // local decimal hours, not wrapped
    double sunsetHour = 0;
    double solarNoonHour = 0;
    double declination = 0;      // radians
    double equationOfTime = 0;   // minutes
    double maximumElevation = 0; // degrees
    double latitudeRadians = 0;
    double longitude = 0; // degrees
    double timeZoneHours = 0;

    double elevation(double hour) const;
    HeroDayPhase phase(double hour) const;
    // False in polar day and polar night.
    bool hasDayNightCycle() const;
    friend bool operator==(const SolarDay&, const SolarDay&) = default;
};

struct MoonPhase {
    double fraction = 0;     // 0 new, 0.25 first quarter, 0.5 full, 0.75 last quarter
    double illumination = 0; // lit share of the disc
    friend bool operator==(const MoonPhase&, const MoonPhase&) = default;
};

struct HeroSkyColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    static HeroSkyColor fromHex(quint32 hex);
    friend bool operator==(const HeroSkyColor&, const HeroSkyColor&) = default;
};

struct HeroSkyGradient {
    HeroSkyColor top;
    HeroSkyColor bottom;
    friend bool operator==(const HeroSkyGradient&, const HeroSkyGradient&) = default;
};

struct HeroLocationResolver {
    struct Entry {
        const char* key;
        HeroCoordinate coordinate;
    };
    static const QList<Entry>& cityCoordinates();     // keys lower-case
    static const QList<Entry>& timeZoneCoordinates(); // exact zone identifiers

    static HeroLocation resolve(const std::optional<HeroCoordinate>& coordinate,
                                const std::optional<QString>& profileCity, const QString& timeZoneIdentifier);
};

struct SolarCalculator {
    static SolarDay solarDay(Date date, const QTimeZone& zone, HeroCoordinate coordinate);
};

struct MoonCalculator {
    static MoonPhase phase(Date at);
};

struct HeroSkyPalette {
    static const HeroSkyColor& dayTop();
    static const HeroSkyColor& dayBottom();
    // shortTransition: day colours from 18 degrees instead of 26.
    static HeroSkyGradient gradient(double elevation, bool shortTransition);
};

} // namespace talvo::models
