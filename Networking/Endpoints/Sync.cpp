#include "Networking/Endpoints/Sync.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route syncChangesRoute{Method::get, "api/sync/changes"};
constexpr Route syncPassiveRefreshRoute{Method::post, "api/sync/passive-refresh"};
constexpr Route syncNowRoute{Method::post, "api/sync/now"};

} // namespace

QCoro::Task<SyncChangesResponse> SyncEndpoints::syncChanges(Date since, QStringList entities)
{
    Query query;
    query.integer(QStringLiteral("since"), wireMilliseconds(since.milliseconds(), MillisecondRounding::truncated))
        .joined(QStringLiteral("entities"), entities);
    QCoro::Task<QByteArray> sent = sendRoute(client_, syncChangesRoute, {{}, query, {}, {}});
    co_return readAnswer<SyncChangesResponse>(syncChangesRoute, co_await sent);
}

QCoro::Task<PassiveRefreshResponse> SyncEndpoints::passiveRefresh()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, syncPassiveRefreshRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<PassiveRefreshResponse>(syncPassiveRefreshRoute, co_await sent);
}

QCoro::Task<models::SyncNowSummary> SyncEndpoints::syncNow()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, syncNowRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::SyncNowSummary>(syncNowRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::SyncTombstone)
TALVO_DEFINE_JSON_CODEC(talvo::net::SyncChangesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::PassiveRefreshResponse)
