#pragma once

// The weather of the home header at the user's coordinates. Stateless:
// every call is one request. Main thread, like the client.

#include "Networking/APIClient.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace talvo::net {

struct HeroWeatherResponse {
    bool available = false;
    std::optional<QString> condition;
    std::optional<double> temperatureC; // an integer is accepted
    std::optional<qint64> code;
    std::optional<QString> observedAt; // the text received, not read as a date

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.available, "available");
        v(r.condition, "condition");
        v(r.temperatureC, "temperatureC");
        v(r.code, "code");
        v(r.observedAt, "observedAt");
    }
    friend bool operator==(const HeroWeatherResponse&, const HeroWeatherResponse&) = default;
};

class WeatherEndpoints {
public:
    explicit WeatherEndpoints(APIClient& client) : client_(client) {}

    // Each coordinate with one decimal ("%.1f", "." whatever the locale).
    QCoro::Task<HeroWeatherResponse> weather(double latitude, double longitude);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::HeroWeatherResponse)
