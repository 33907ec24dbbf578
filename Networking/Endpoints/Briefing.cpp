/*
 * Reads the briefing with a single GET whose one input, the time zone, goes into the query as
 * given.
 */
#include "Networking/Endpoints/Briefing.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {
constexpr Route briefingRoute{Method::get, "api/briefing"};
} // namespace

QCoro::Task<models::ActionableBriefing> BriefingEndpoints::briefing(QString timeZone)
{
    return callRoute<models::ActionableBriefing>(client_, briefingRoute,
                                                 {.query = Query().text(QStringLiteral("tz"), timeZone)});
}

} // namespace talvo::net
