/*
 * Fetches the health answer with a single GET that carries no query, body or extra headers.
 */
#include "Networking/Endpoints/Health.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {
constexpr Route healthRoute{Method::get, "api/_health"};
} // namespace

QCoro::Task<models::HealthResponse> HealthEndpoints::health()
{
    return callRoute<models::HealthResponse>(client_, healthRoute, {});
}

} // namespace talvo::net
