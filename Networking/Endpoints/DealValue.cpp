/*
 * Sends the requests for value maps, wow moments and sales references, one per call, and returns
 * the decoded answer as a task. Constant routes hold the verb, the path and the way the answer is
 * read; the methods fill in ids, query values, bodies and, for some creations, an idempotency
 * header. Some answers wrap the entity in a named member and others are decoded whole, so a
 * method's return type and its route's answer rule have to change together. Nothing is cached
 * here: a caller that wants fresh lists after a change asks for them again.
 */
#include "Networking/Endpoints/DealValue.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

namespace talvo::net {

namespace {

constexpr Route valueMapListRoute{Method::get, "api/value-maps"};
// With AnswerRule::member only the value under the given name is decoded. An answer of
// {"valueMap": {...}} plus other members therefore gives just the map, and the rest is dropped.
constexpr Route valueMapCreateRoute{Method::post, "api/value-maps", AnswerRule::member, "valueMap"};
constexpr Route valueMapPatchRoute{Method::patch, "api/value-maps/{}", AnswerRule::member, "valueMap"};
constexpr Route valueMapDeleteRoute{Method::delete_, "api/value-maps/{}", AnswerRule::any2xx};
// No member is named here, since the method returns the whole mutation answer rather than the map
// alone.
constexpr Route valueMapCopyIcpRoute{Method::post, "api/value-maps/copy-icp"};
constexpr Route wowMomentListRoute{Method::get, "api/wow-moments"};
constexpr Route wowMomentCreateRoute{Method::post, "api/wow-moments", AnswerRule::member, "wowMoment"};
// Unlike its neighbours for creation and execution, the change is read whole, which is why
// updateWowMoment returns a mutation response and not a WowMoment.
constexpr Route wowMomentPatchRoute{Method::patch, "api/wow-moments/{}"};
constexpr Route wowMomentExecuteRoute{Method::post, "api/wow-moments/{}/execute", AnswerRule::member, "wowMoment"};
constexpr Route wowMomentDeleteRoute{Method::delete_, "api/wow-moments/{}", AnswerRule::any2xx};
constexpr Route salesReferenceListRoute{Method::get, "api/sales-references"};
constexpr Route salesReferenceCreateRoute{Method::post, "api/sales-references", AnswerRule::member, "reference"};
// The four action routes read the reference straight from the top level of the answer, while
// creation finds it under "reference". Copying the member rule from the creation route to these
// would look for a wrapper they do not expect.
constexpr Route salesReferenceRequestRoute{Method::post, "api/sales-references/{}/request"};
constexpr Route salesReferenceReceiveRoute{Method::post, "api/sales-references/{}/receive"};
constexpr Route salesReferenceDeclineRoute{Method::post, "api/sales-references/{}/decline"};
constexpr Route salesReferenceUseRoute{Method::post, "api/sales-references/{}/use"};
constexpr Route salesReferenceDeleteRoute{Method::delete_, "api/sales-references/{}", AnswerRule::any2xx};

// Shared by the wow moment and sales reference lists, so both filter by deal under the same
// "dealId" name.
Query dealValueDealQuery(const QString& dealId)
{
    Query query;
    query.text(QStringLiteral("dealId"), dealId);
    return query;
}

} // namespace

QCoro::Task<models::ValueMapResponse> DealValueEndpoints::listValueMaps(models::ValueMapScope scope, QString scopeId)
{
    // The enum is turned into its wire text first, because the query takes strings.
    return callRoute<models::ValueMapResponse>(
        client_, valueMapListRoute,
        {.query = Query().text(QStringLiteral("scope"), wireString(scope)).text(QStringLiteral("scopeId"), scopeId)});
}

QCoro::Task<models::ValueMap> DealValueEndpoints::createValueMap(models::ValueMapInsert insert)
{
    return callRoute<models::ValueMap>(client_, valueMapCreateRoute, {.body = encodeJson(insert)});
}

// The key comes from the caller instead of being made here, so a repeated attempt at the same
// creation can carry the same key. The overload without a key sends no such header.
QCoro::Task<models::ValueMap> DealValueEndpoints::createValueMap(models::ValueMapInsert insert, QUuid idempotencyKey)
{
    return callRoute<models::ValueMap>(client_, valueMapCreateRoute,
                                       {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ValueMap> DealValueEndpoints::updateValueMap(QString id, models::ValueMapPatch patch)
{
    return callRoute<models::ValueMap>(client_, valueMapPatchRoute, {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<> DealValueEndpoints::deleteValueMap(QString id)
{
    return callRoute<void>(client_, valueMapDeleteRoute, {.holes = {id}});
}

QCoro::Task<models::ValueMapMutationResponse> DealValueEndpoints::copyIdealCustomerProfile(QString scope,
                                                                                           QString scopeId)
{
    // Both members are strings filled by position, so swapping scope and scopeId would compile and
    // send each under the other's name. The scope is plain text here, not the enum that
    // listValueMaps converts, and goes out as the caller wrote it.
    const CopyIcpBody body{std::move(scope), std::move(scopeId)};
    return callRoute<models::ValueMapMutationResponse>(client_, valueMapCopyIcpRoute, {.body = encodeJson(body)});
}

QCoro::Task<QList<models::WowMoment>> DealValueEndpoints::listWowMoments(QString dealId)
{
    return callRoute<QList<models::WowMoment>>(client_, wowMomentListRoute, {.query = dealValueDealQuery(dealId)});
}

QCoro::Task<models::WowMoment> DealValueEndpoints::createWowMoment(models::WowMomentInsert insert)
{
    return callRoute<models::WowMoment>(client_, wowMomentCreateRoute, {.body = encodeJson(insert)});
}

QCoro::Task<models::WowMoment> DealValueEndpoints::createWowMoment(models::WowMomentInsert insert, QUuid idempotencyKey)
{
    // Same route and body as the overload above; the idempotency header is the only difference, so
    // both read the moment from the "wowMoment" member.
    return callRoute<models::WowMoment>(client_, wowMomentCreateRoute,
                                        {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::WowMomentMutationResponse> DealValueEndpoints::updateWowMoment(QString id,
                                                                                   models::WowMomentPatch patch)
{
    return callRoute<models::WowMomentMutationResponse>(client_, wowMomentPatchRoute,
                                                        {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<models::WowMoment> DealValueEndpoints::executeWowMoment(QString id, std::optional<QString> clientReaction)
{
    // The id goes into the path and the reaction alone into the body. With no reaction the request
    // still has a JSON object as its body, just without that member.
    const models::ExecuteWowBody body{std::move(clientReaction)};
    return callRoute<models::WowMoment>(client_, wowMomentExecuteRoute, {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<> DealValueEndpoints::deleteWowMoment(QString id)
{
    return callRoute<void>(client_, wowMomentDeleteRoute, {.holes = {id}});
}

QCoro::Task<QList<models::SalesReference>> DealValueEndpoints::listSalesReferences(QString dealId)
{
    return callRoute<QList<models::SalesReference>>(client_, salesReferenceListRoute,
                                                    {.query = dealValueDealQuery(dealId)});
}

QCoro::Task<models::SalesReference> DealValueEndpoints::createSalesReference(models::SalesReferenceInsert insert)
{
    return callRoute<models::SalesReference>(client_, salesReferenceCreateRoute, {.body = encodeJson(insert)});
}

QCoro::Task<models::SalesReference> DealValueEndpoints::createSalesReference(models::SalesReferenceInsert insert,
                                                                             QUuid idempotencyKey)
{
    // The key is sent as a header and stays out of the body, so the encoded insert is identical
    // with and without it.
    return callRoute<models::SalesReference>(
        client_, salesReferenceCreateRoute,
        {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::SalesReference> DealValueEndpoints::requestSalesReference(QString id)
{
    // The path already names the reference and the action, so the body is an empty JSON object;
    // declining works the same way.
    return callRoute<models::SalesReference>(client_, salesReferenceRequestRoute,
                                             {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::SalesReference> DealValueEndpoints::receiveSalesReference(QString id, QString content)
{
    // The content is moved because this is its last use, while the id is still needed for the
    // path.
    const models::ReceiveReferenceBody body{std::move(content)};
    return callRoute<models::SalesReference>(client_, salesReferenceReceiveRoute,
                                             {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::SalesReference> DealValueEndpoints::declineSalesReference(QString id)
{
    return callRoute<models::SalesReference>(client_, salesReferenceDeclineRoute,
                                             {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::SalesReference> DealValueEndpoints::useSalesReference(QString id, QString dealId)
{
    // Two ids with different places: the reference's id fills the path and the deal's id goes into
    // the body. With "r1" and "d2" the request is a POST to api/sales-references/r1/use with d2 in
    // its body.
    const models::UseReferenceBody body{std::move(dealId)};
    return callRoute<models::SalesReference>(client_, salesReferenceUseRoute,
                                             {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<> DealValueEndpoints::deleteSalesReference(QString id)
{
    // The task carries no value, so success is simply its completion; removing the entry from a
    // list already loaded is up to the caller.
    return callRoute<void>(client_, salesReferenceDeleteRoute, {.holes = {id}});
}

} // namespace talvo::net

// Stands outside the namespace, hence the full name. The declaration in the header is what lets
// copyIdealCustomerProfile encode the body above this point; the definition belongs in one source
// file only.
TALVO_DEFINE_JSON_CODEC(talvo::net::CopyIcpBody)
