/*
 * Builds the three synchronisation requests and hands each to callRoute, which yields the decoded
 * answer type. Only the change feed takes arguments; the two posts send an empty JSON object.
 */
#include "Networking/Endpoints/Sync.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route syncChangesRoute{Method::get, "api/sync/changes"};
constexpr Route syncPassiveRefreshRoute{Method::post, "api/sync/passive-refresh"};
constexpr Route syncNowRoute{Method::post, "api/sync/now"};

} // namespace

QCoro::Task<SyncChangesResponse> SyncEndpoints::syncChanges(Date since, QStringList entities)
{
    // Built inside a coroutine, so an exception thrown here is stored in the task and surfaces at
    // the caller's co_await, not at the call.
    Query query;
    query.integer(QStringLiteral("since"), wireMilliseconds(since.milliseconds(), MillisecondRounding::truncated))
        .joined(QStringLiteral("entities"), entities);
    QCoro::Task<SyncChangesResponse> read = callRoute<SyncChangesResponse>(client_, syncChangesRoute, {.query = query});
    co_return co_await read;
}

QCoro::Task<PassiveRefreshResponse> SyncEndpoints::passiveRefresh()
{
    return callRoute<PassiveRefreshResponse>(client_, syncPassiveRefreshRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::SyncNowSummary> SyncEndpoints::syncNow()
{
    return callRoute<models::SyncNowSummary>(client_, syncNowRoute, {.body = emptyJsonObject()});
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::SyncTombstone)
TALVO_DEFINE_JSON_CODEC(talvo::net::SyncChangesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::PassiveRefreshResponse)
