/*
 * Checks the weather call through the shared endpoint table: each row runs the call against a
 * canned reply and compares the request sent and the value decoded. The rows concentrate on how
 * coordinates are written in the query.
 */
#include "Networking/Endpoints/Weather.h"

#include "EndpointTable.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using WeatherRow = EndpointRow<WeatherEndpoints>;

class WeatherEndpointsTable : public EndpointTableTest<WeatherEndpoints> {
protected:
    WeatherEndpoints weather{client};
};

TEST_F(WeatherEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Coordinates are rounded to one decimal with a point: 45.4642 becomes 45.5 and 9.19 becomes
    // 9.2. The value -0.04 rounds to zero but keeps its minus sign, giving -0.0.
    const QList<WeatherRow> rows{
        {.name = "weather with one decimal in the C locale",
         .call = [](WeatherEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.weather(45.4642, 9.19)).available ? QStringLiteral("yes") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"available":true,"temperatureC":12})"),
         .method = "GET",
         .path = "/api/weather",
         .query = {{"lat", "45.5"}, {"lon", "9.2"}},
         .result = QStringLiteral("yes")},
        {.name = "weather -0.04 keeps its sign",
         .call = [](WeatherEndpoints& e) -> QCoro::Task<QString> {
             // The reply has no condition, which must decode as an absent value and not as an
             // error.
             co_return (co_await e.weather(-0.04, 0)).condition.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"available":false})"),
         .method = "GET",
         .path = "/api/weather",
         .query = {{"lat", "-0.0"}, {"lon", "0.0"}},
         .result = QStringLiteral("none")},
    };
    for (const WeatherRow& row : rows)
        runRow(weather, row);
}

} // namespace
} // namespace talvo::net::testing
