#include "Networking/Endpoints/DealValue.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route valueMapListRoute{Method::get, "api/value-maps"};
constexpr Route valueMapCreateRoute{Method::post, "api/value-maps", AnswerRule::member, "valueMap"};
constexpr Route valueMapPatchRoute{Method::patch, "api/value-maps/{}", AnswerRule::member, "valueMap"};
constexpr Route valueMapDeleteRoute{Method::delete_, "api/value-maps/{}", AnswerRule::any2xx};
constexpr Route valueMapCopyIcpRoute{Method::post, "api/value-maps/copy-icp"};
constexpr Route wowMomentListRoute{Method::get, "api/wow-moments"};
constexpr Route wowMomentCreateRoute{Method::post, "api/wow-moments", AnswerRule::member, "wowMoment"};
constexpr Route wowMomentPatchRoute{Method::patch, "api/wow-moments/{}"};
constexpr Route wowMomentExecuteRoute{Method::post, "api/wow-moments/{}/execute", AnswerRule::member, "wowMoment"};
constexpr Route wowMomentDeleteRoute{Method::delete_, "api/wow-moments/{}", AnswerRule::any2xx};
constexpr Route salesReferenceListRoute{Method::get, "api/sales-references"};
constexpr Route salesReferenceCreateRoute{Method::post, "api/sales-references", AnswerRule::member, "reference"};
constexpr Route salesReferenceRequestRoute{Method::post, "api/sales-references/{}/request"};
constexpr Route salesReferenceReceiveRoute{Method::post, "api/sales-references/{}/receive"};
constexpr Route salesReferenceDeclineRoute{Method::post, "api/sales-references/{}/decline"};
constexpr Route salesReferenceUseRoute{Method::post, "api/sales-references/{}/use"};
constexpr Route salesReferenceDeleteRoute{Method::delete_, "api/sales-references/{}", AnswerRule::any2xx};

Query dealValueDealQuery(const QString& dealId)
{
    Query query;
    query.text(QStringLiteral("dealId"), dealId);
    return query;
}

} // namespace

QCoro::Task<models::ValueMapResponse> DealValueEndpoints::listValueMaps(models::ValueMapScope scope, QString scopeId)
{
    Query query;
    query.text(QStringLiteral("scope"), wireString(scope)).text(QStringLiteral("scopeId"), scopeId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, valueMapListRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ValueMapResponse>(valueMapListRoute, co_await sent);
}

QCoro::Task<models::ValueMap> DealValueEndpoints::createValueMap(models::ValueMapInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, valueMapCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::ValueMap>(valueMapCreateRoute, co_await sent);
}

QCoro::Task<models::ValueMap> DealValueEndpoints::createValueMap(models::ValueMapInsert insert, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, valueMapCreateRoute, {{}, {}, encodeJson(insert), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::ValueMap>(valueMapCreateRoute, co_await sent);
}

QCoro::Task<models::ValueMap> DealValueEndpoints::updateValueMap(QString id, models::ValueMapPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, valueMapPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::ValueMap>(valueMapPatchRoute, co_await sent);
}

QCoro::Task<> DealValueEndpoints::deleteValueMap(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, valueMapDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(valueMapDeleteRoute, co_await sent);
}

QCoro::Task<models::ValueMapMutationResponse> DealValueEndpoints::copyIdealCustomerProfile(QString scope,
                                                                                           QString scopeId)
{
    const CopyIcpBody body{std::move(scope), std::move(scopeId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, valueMapCopyIcpRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ValueMapMutationResponse>(valueMapCopyIcpRoute, co_await sent);
}

QCoro::Task<QList<models::WowMoment>> DealValueEndpoints::listWowMoments(QString dealId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, wowMomentListRoute, {{}, dealValueDealQuery(dealId), {}, {}});
    co_return readAnswer<QList<models::WowMoment>>(wowMomentListRoute, co_await sent);
}

QCoro::Task<models::WowMoment> DealValueEndpoints::createWowMoment(models::WowMomentInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, wowMomentCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::WowMoment>(wowMomentCreateRoute, co_await sent);
}

QCoro::Task<models::WowMoment> DealValueEndpoints::createWowMoment(models::WowMomentInsert insert, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, wowMomentCreateRoute, {{}, {}, encodeJson(insert), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::WowMoment>(wowMomentCreateRoute, co_await sent);
}

QCoro::Task<models::WowMomentMutationResponse> DealValueEndpoints::updateWowMoment(QString id,
                                                                                   models::WowMomentPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, wowMomentPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::WowMomentMutationResponse>(wowMomentPatchRoute, co_await sent);
}

QCoro::Task<models::WowMoment> DealValueEndpoints::executeWowMoment(QString id, std::optional<QString> clientReaction)
{
    const models::ExecuteWowBody body{std::move(clientReaction)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, wowMomentExecuteRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::WowMoment>(wowMomentExecuteRoute, co_await sent);
}

QCoro::Task<> DealValueEndpoints::deleteWowMoment(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, wowMomentDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(wowMomentDeleteRoute, co_await sent);
}

QCoro::Task<QList<models::SalesReference>> DealValueEndpoints::listSalesReferences(QString dealId)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, salesReferenceListRoute, {{}, dealValueDealQuery(dealId), {}, {}});
    co_return readAnswer<QList<models::SalesReference>>(salesReferenceListRoute, co_await sent);
}

QCoro::Task<models::SalesReference> DealValueEndpoints::createSalesReference(models::SalesReferenceInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, salesReferenceCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::SalesReference>(salesReferenceCreateRoute, co_await sent);
}

QCoro::Task<models::SalesReference> DealValueEndpoints::createSalesReference(models::SalesReferenceInsert insert,
                                                                             QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, salesReferenceCreateRoute, {{}, {}, encodeJson(insert), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::SalesReference>(salesReferenceCreateRoute, co_await sent);
}

QCoro::Task<models::SalesReference> DealValueEndpoints::requestSalesReference(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, salesReferenceRequestRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::SalesReference>(salesReferenceRequestRoute, co_await sent);
}

QCoro::Task<models::SalesReference> DealValueEndpoints::receiveSalesReference(QString id, QString content)
{
    const models::ReceiveReferenceBody body{std::move(content)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, salesReferenceReceiveRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::SalesReference>(salesReferenceReceiveRoute, co_await sent);
}

QCoro::Task<models::SalesReference> DealValueEndpoints::declineSalesReference(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, salesReferenceDeclineRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::SalesReference>(salesReferenceDeclineRoute, co_await sent);
}

QCoro::Task<models::SalesReference> DealValueEndpoints::useSalesReference(QString id, QString dealId)
{
    const models::UseReferenceBody body{std::move(dealId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, salesReferenceUseRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::SalesReference>(salesReferenceUseRoute, co_await sent);
}

QCoro::Task<> DealValueEndpoints::deleteSalesReference(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, salesReferenceDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(salesReferenceDeleteRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::CopyIcpBody)
