#include "Networking/Endpoints/Deals.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route healthRoute{Method::get, "api/_health"};
constexpr Route weatherRoute{Method::get, "api/weather"};
constexpr Route briefingRoute{Method::get, "api/briefing"};
constexpr Route businessMetricsRoute{Method::get, "api/metrics/business"};
constexpr Route dealListRoute{Method::get, "api/deals"};
constexpr Route dealListPageRoute{Method::get, "api/deals/list"};
constexpr Route dealRoute{Method::get, "api/deals/{}"};
constexpr Route aiAdditionsRoute{Method::get, "api/{}s/{}/ai-additions"};
constexpr Route aiAdditionUndoRoute{Method::post, "api/ai-additions/{}/undo"};
constexpr Route aiAdditionsSeenRoute{Method::post, "api/ai-additions/seen", AnswerRule::any2xx};
constexpr Route dealCreateRoute{Method::post, "api/deals", AnswerRule::member, "deal"};
constexpr Route dealPatchRoute{Method::patch, "api/deals/{}", AnswerRule::member, "deal"};
constexpr Route dealDeleteRoute{Method::delete_, "api/deals/{}", AnswerRule::any2xx};
constexpr Route contactDeleteRoute{Method::delete_, "api/contacts/{}", AnswerRule::any2xx};
constexpr Route contactAssignRoute{Method::post, "api/contacts/{}/assign"};
constexpr Route dealAssignRoute{Method::post, "api/deals/{}/assign"};

// "%.1f" without the locale: QString::number always writes a "." point.
QString weatherCoordinate(double value) { return QString::number(value, 'f', 1); }

} // namespace

QCoro::Task<models::HealthResponse> DealEndpoints::health()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, healthRoute, {});
    co_return readAnswer<models::HealthResponse>(healthRoute, co_await sent);
}

QCoro::Task<HeroWeatherResponse> DealEndpoints::weather(double latitude, double longitude)
{
    Query query;
    query.text(QStringLiteral("lat"), weatherCoordinate(latitude))
        .text(QStringLiteral("lon"), weatherCoordinate(longitude));
    QCoro::Task<QByteArray> sent = sendRoute(client_, weatherRoute, {{}, query, {}, {}});
    co_return readAnswer<HeroWeatherResponse>(weatherRoute, co_await sent);
}

QCoro::Task<models::ActionableBriefing> DealEndpoints::briefing(QString timeZone)
{
    Query query;
    query.text(QStringLiteral("tz"), timeZone);
    QCoro::Task<QByteArray> sent = sendRoute(client_, briefingRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ActionableBriefing>(briefingRoute, co_await sent);
}

QCoro::Task<models::BusinessMetricsResponse> DealEndpoints::businessMetrics(QStringList ids, QString scope)
{
    Query query;
    query.joined(QStringLiteral("ids"), ids).text(QStringLiteral("scope"), scope);
    QCoro::Task<QByteArray> sent = sendRoute(client_, businessMetricsRoute, {{}, query, {}, {}});
    co_return readAnswer<models::BusinessMetricsResponse>(businessMetricsRoute, co_await sent);
}

QCoro::Task<QList<models::Deal>> DealEndpoints::listDeals(qint64 limit, std::optional<models::DealStatus> status)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    if (status)
        query.text(QStringLiteral("status"), status->rawValue());
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Deal>>(dealListRoute, co_await sent);
}

QCoro::Task<models::DealListPage> DealEndpoints::dealListPage(qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealListPageRoute, {{}, query, {}, {}});
    co_return readAnswer<models::DealListPage>(dealListPageRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::deal(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::Deal>(dealRoute, co_await sent);
}

QCoro::Task<AiAdditionsPage> DealEndpoints::aiAdditions(QString entityType, QString entityId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, aiAdditionsRoute, {{entityType, entityId}, {}, {}, {}});
    co_return readAnswer<AiAdditionsPage>(aiAdditionsRoute, co_await sent);
}

QCoro::Task<AiAdditionUndoResult> DealEndpoints::undoAiAddition(QString id, QString note)
{
    const AiAdditionUndoBody body{std::move(note)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, aiAdditionUndoRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(QUuid::createUuid())});
    co_return readAnswer<AiAdditionUndoResult>(aiAdditionUndoRoute, co_await sent);
}

QCoro::Task<> DealEndpoints::markAiAdditionsSeen(AiAdditionSeenBody body)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, aiAdditionsSeenRoute, {{}, {}, encodeJson(body), idempotencyHeaders(QUuid::createUuid())});
    readAnswer<EmptyResponse>(aiAdditionsSeenRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::createDeal(models::DealInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::Deal>(dealCreateRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::createDealFromChat(models::DealInsert insert)
{
    const models::ChatSourcedBody<models::DealInsert> body(std::move(insert));
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealCreateRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::Deal>(dealCreateRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::createDeal(models::DealInsert insert, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealCreateRoute, {{}, {}, encodeJson(insert), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::Deal>(dealCreateRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::updateDeal(QString id, models::DealPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::Deal>(dealPatchRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::updateDeal(QString id, models::DealPatch patch, QUuid idempotencyKey,
                                                    std::optional<qint64> expectedUpdatedAt)
{
    APIRequest::Headers headers = idempotencyHeaders(idempotencyKey);
    if (expectedUpdatedAt)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*expectedUpdatedAt)});
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealPatchRoute, {{id}, {}, encodeJson(patch), headers});
    co_return readAnswer<models::Deal>(dealPatchRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::clearDealCompany(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(
        client_, dealPatchRoute, {{id}, {}, encodeJson(ClearCompanyBody{}), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::Deal>(dealPatchRoute, co_await sent);
}

QCoro::Task<> DealEndpoints::deleteDeal(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(dealDeleteRoute, co_await sent);
}

QCoro::Task<> DealEndpoints::deleteContact(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(contactDeleteRoute, co_await sent);
}

QCoro::Task<models::Contact> DealEndpoints::assignContactOwner(QString contactId, std::optional<QString> ownerId)
{
    const AssignOwnerBody body{std::move(ownerId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactAssignRoute, {{contactId}, {}, encodeJson(body), {}});
    co_return readAnswer<models::Contact>(contactAssignRoute, co_await sent);
}

QCoro::Task<models::Deal> DealEndpoints::assignDealOwner(QString dealId, std::optional<QString> ownerId)
{
    const AssignOwnerBody body{std::move(ownerId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealAssignRoute, {{dealId}, {}, encodeJson(body), {}});
    co_return readAnswer<models::Deal>(dealAssignRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionItem)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionsPage)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionUndoResult)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionUndoBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionSeenBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::AssignOwnerBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ClearCompanyBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::HeroWeatherResponse)
