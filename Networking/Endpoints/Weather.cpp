/*
 * Asks the service for the weather at a pair of coordinates, rounding them to text before they
 * enter the query of a single GET.
 */
#include "Networking/Endpoints/Weather.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route weatherRoute{Method::get, "api/weather"};

// "%.1f" without the locale: QString::number always writes a "." point.
QString weatherCoordinate(double value) { return QString::number(value, 'f', 1); }

} // namespace

QCoro::Task<HeroWeatherResponse> WeatherEndpoints::weather(double latitude, double longitude)
{
    // Coordinates 45.4642 and 9.19 become lat=45.5 and lon=9.2, so nearby positions can send the
    // same request.
    return callRoute<HeroWeatherResponse>(client_, weatherRoute,
                                          {.query = Query()
                                                        .text(QStringLiteral("lat"), weatherCoordinate(latitude))
                                                        .text(QStringLiteral("lon"), weatherCoordinate(longitude))});
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::HeroWeatherResponse)
