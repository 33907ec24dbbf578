/*
 * Turns calls about deals, contacts, AI additions and business metrics into HTTP requests. A
 * method picks a row of the route table, fills the row's "{}" places through holes, adds query,
 * JSON body and headers where needed, and hands them to callRoute with the type the answer is read
 * into. No method awaits anything itself: each returns callRoute's task, so a local body is
 * already encoded when the method returns. The only state is the reference to the client, which
 * must outlive this object.
 */
#include "Networking/Endpoints/Deals.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

// Route table: verb, path template and, where given, the rule for judging the answer. The "{}"
// places are filled in order from the holes of the call, so a path and its callers must change
// together.
constexpr Route businessMetricsRoute{Method::get, "api/metrics/business"};
constexpr Route dealListRoute{Method::get, "api/deals"};
constexpr Route dealListPageRoute{Method::get, "api/deals/list"};
constexpr Route dealRoute{Method::get, "api/deals/{}"};
constexpr Route dealOverviewRoute{Method::get, "api/deals/{}/overview"};
constexpr Route dealTimelineRoute{Method::get, "api/deals/{}/timeline"};
// The plural "s" belongs to the path, so callers pass the singular type: "deal" and "42" give
// "api/deals/42/ai-additions".
constexpr Route aiAdditionsRoute{Method::get, "api/{}s/{}/ai-additions"};
constexpr Route aiAdditionUndoRoute{Method::post, "api/ai-additions/{}/undo"};
constexpr Route aiAdditionsSeenRoute{Method::post, "api/ai-additions/seen", AnswerRule::any2xx};
// Create and patch answers wrap the record, so it is taken from their "deal" member. All three
// createDeal and createDealFromChat variants share this row.
constexpr Route dealCreateRoute{Method::post, "api/deals", AnswerRule::member, "deal"};
constexpr Route dealPatchRoute{Method::patch, "api/deals/{}", AnswerRule::member, "deal"};
constexpr Route dealDeleteRoute{Method::delete_, "api/deals/{}", AnswerRule::any2xx};
constexpr Route contactDeleteRoute{Method::delete_, "api/contacts/{}", AnswerRule::any2xx};
// Unlike the create and patch rows, the two assign rows name no member to unwrap.
constexpr Route contactAssignRoute{Method::post, "api/contacts/{}/assign"};
constexpr Route dealAssignRoute{Method::post, "api/deals/{}/assign"};

// The service's "on" value of a switch in the deal list's query.
Query& dealsSwitch(Query& query, const char* name, bool set)
{
    // A switch that is off adds nothing, not even "0". The same query comes back either way. The
    // name is a run-time pointer, hence fromLatin1 and not QStringLiteral, which takes only
    // literals.
    return set ? query.text(QString::fromLatin1(name), QStringLiteral("1")) : query;
}

} // namespace

QCoro::Task<models::BusinessMetricsResponse> DealEndpoints::businessMetrics(QStringList ids, QString scope)
{
    return callRoute<models::BusinessMetricsResponse>(
        client_, businessMetricsRoute,
        {.query = Query().joined(QStringLiteral("ids"), ids).text(QStringLiteral("scope"), scope)});
}

QCoro::Task<QList<models::Deal>> DealEndpoints::listDeals(qint64 limit, std::optional<models::DealStatus> status)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    // Without a status the query holds "limit" alone, so the request does not narrow the list by
    // status.
    if (status)
        query.text(QStringLiteral("status"), status->rawValue());
    return callRoute<QList<models::Deal>>(client_, dealListRoute, {.query = query});
}

QCoro::Task<models::DealListPage> DealEndpoints::dealListPage(qint64 limit)
{
    // Same address as dealList and dealCount; only the query and the record read from the answer
    // differ. A change to dealListPageRoute therefore touches all three.
    return callRoute<models::DealListPage>(client_, dealListPageRoute,
                                           {.query = Query().integer(QStringLiteral("limit"), limit)});
}

QCoro::Task<models::Deal> DealEndpoints::deal(QString id)
{
    return callRoute<models::Deal>(client_, dealRoute, {.holes = {id}});
}

QCoro::Task<models::DealListExtrasPage> DealEndpoints::dealList(std::optional<QString> pipeline, bool mine, bool active,
                                                                QString sort, qint64 limit,
                                                                std::optional<QString> cursor)
{
    Query query;
    // These extras are fixed, as DealListExtrasPage is the record meant to carry them;
    // dealListPage asks for none.
    query.integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("priority"), QStringLiteral("1"))
        .text(QStringLiteral("quotes"), QStringLiteral("1"))
        .text(QStringLiteral("progress"), QStringLiteral("1"))
        .text(QStringLiteral("sort"), sort);
    // With active true and mine false the query gains "active=1" and no "mine" at all.
    dealsSwitch(query, "active", active);
    dealsSwitch(query, "mine", mine);
    // An absent and an empty text are treated alike, so the first page can be asked for with
    // either.
    query.nonEmpty(QStringLiteral("pipeline"), pipeline).nonEmpty(QStringLiteral("cursor"), cursor);
    return callRoute<models::DealListExtrasPage>(client_, dealListPageRoute, {.query = query});
}

QCoro::Task<models::MazzoDealCountResponse> DealEndpoints::dealCount(std::optional<QString> pipeline, bool mine)
{
    Query query;
    // "active" is fixed here, while dealList takes it as an argument. The count therefore belongs
    // to a dealList call with active true and the same pipeline and mine.
    query.text(QStringLiteral("limit"), QStringLiteral("1")).text(QStringLiteral("active"), QStringLiteral("1"));
    dealsSwitch(query, "mine", mine);
    query.nonEmpty(QStringLiteral("pipeline"), pipeline);
    return callRoute<models::MazzoDealCountResponse>(client_, dealListPageRoute, {.query = query});
}

QCoro::Task<models::DealOverviewMazzo> DealEndpoints::dealOverview(QString id)
{
    // Asks for the same three extras as dealList, but for one deal.
    return callRoute<models::DealOverviewMazzo>(client_, dealOverviewRoute,
                                                {.holes = {id},
                                                 .query = Query()
                                                              .text(QStringLiteral("quotes"), QStringLiteral("1"))
                                                              .text(QStringLiteral("progress"), QStringLiteral("1"))
                                                              .text(QStringLiteral("priority"), QStringLiteral("1"))});
}

QCoro::Task<models::MazzoDealTimelineResponse> DealEndpoints::dealTimeline(QString id, qint64 limit)
{
    // Asks for quotes, where dealTimelineForSheet asks for compact events. Both read the same
    // record type, so code using the timeline has to cope with either form.
    return callRoute<models::MazzoDealTimelineResponse>(
        client_, dealTimelineRoute,
        {.holes = {id},
         .query = Query()
                      .integer(QStringLiteral("limit"), limit)
                      .text(QStringLiteral("lightweight"), QStringLiteral("true"))
                      .text(QStringLiteral("quotes"), QStringLiteral("1"))});
}

QCoro::Task<models::MazzoDealTimelineResponse> DealEndpoints::dealTimelineForSheet(QString id, qint64 limit)
{
    return callRoute<models::MazzoDealTimelineResponse>(
        client_, dealTimelineRoute,
        {.holes = {id},
         .query = Query()
                      .integer(QStringLiteral("limit"), limit)
                      .text(QStringLiteral("lightweight"), QStringLiteral("1"))
                      .text(QStringLiteral("compact"), QStringLiteral("1"))});
}

QCoro::Task<AiAdditionsPage> DealEndpoints::aiAdditions(QString entityType, QString entityId)
{
    // The order of the holes matters: type first, then identifier. Both are QString, so a swap
    // would compile and ask for the wrong path.
    return callRoute<AiAdditionsPage>(client_, aiAdditionsRoute, {.holes = {entityType, entityId}});
}

QCoro::Task<AiAdditionUndoResult> DealEndpoints::undoAiAddition(QString id, QString note)
{
    const AiAdditionUndoBody body{std::move(note)};
    // The key is made inside the call, so undoing twice sends two different keys and the service
    // cannot tell a repeat from a new request by them.
    return callRoute<AiAdditionUndoResult>(
        client_, aiAdditionUndoRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(QUuid::createUuid())});
}

QCoro::Task<> DealEndpoints::markAiAdditionsSeen(AiAdditionSeenBody body)
{
    // The record goes out as the caller filled it. An empty list of ids is not filtered out and
    // still makes a request.
    return callRoute<void>(client_, aiAdditionsSeenRoute,
                           {.body = encodeJson(body), .headers = idempotencyHeaders(QUuid::createUuid())});
}

QCoro::Task<models::Deal> DealEndpoints::createDeal(models::DealInsert insert)
{
    // Carries no idempotency key, so nothing in the request ties a second call to the first. Use
    // the overload with a key where a create may be repeated.
    return callRoute<models::Deal>(client_, dealCreateRoute, {.body = encodeJson(insert)});
}

QCoro::Task<models::Deal> DealEndpoints::createDealFromChat(models::DealInsert insert)
{
    // Only the body differs from createDeal: the insert is wrapped in ChatSourcedBody. No key is
    // sent here either.
    const models::ChatSourcedBody<models::DealInsert> body(std::move(insert));
    return callRoute<models::Deal>(client_, dealCreateRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::Deal> DealEndpoints::createDeal(models::DealInsert insert, QUuid idempotencyKey)
{
    // The key comes from the caller, who must pass the same one again when repeating the same
    // create.
    return callRoute<models::Deal>(client_, dealCreateRoute,
                                   {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Deal> DealEndpoints::updateDeal(QString id, models::DealPatch patch)
{
    // Sends neither key nor version, so the request does not tell the service which state of the
    // deal the patch was based on.
    return callRoute<models::Deal>(client_, dealPatchRoute, {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<models::Deal> DealEndpoints::updateDeal(QString id, models::DealPatch patch, QUuid idempotencyKey,
                                                    std::optional<qint64> expectedUpdatedAt)
{
    // The version is handed on as an optional, and crmIfMatch adds its header to the same set that
    // holds the key.
    return callRoute<models::Deal>(client_, dealPatchRoute,
                                   {.holes = {id},
                                    .body = encodeJson(patch),
                                    .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(expectedUpdatedAt)});
}

QCoro::Task<models::Deal> DealEndpoints::clearDealCompany(QString id, QUuid idempotencyKey)
{
    // A fresh ClearCompanyBody holds no company, and Field::writeNull keeps the member in the JSON
    // as null. Without that flag the absent member would be left out and the patch would not
    // mention the company.
    return callRoute<models::Deal>(
        client_, dealPatchRoute,
        {.holes = {id}, .body = encodeJson(ClearCompanyBody{}), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<> DealEndpoints::deleteDeal(QString id)
{
    // The void result goes with the any2xx rule of the row: no record is read from the answer.
    return callRoute<void>(client_, dealDeleteRoute, {.holes = {id}});
}

QCoro::Task<> DealEndpoints::deleteContact(QString id)
{
    return callRoute<void>(client_, contactDeleteRoute, {.holes = {id}});
}

QCoro::Task<models::Contact> DealEndpoints::assignContactOwner(QString contactId, std::optional<QString> ownerId)
{
    // No owner means unassign, and the request is still sent. An empty text is a present value,
    // not the same as no owner.
    const AssignOwnerBody body{std::move(ownerId)};
    return callRoute<models::Contact>(client_, contactAssignRoute, {.holes = {contactId}, .body = encodeJson(body)});
}

QCoro::Task<models::Deal> DealEndpoints::assignDealOwner(QString dealId, std::optional<QString> ownerId)
{
    const AssignOwnerBody body{std::move(ownerId)};
    return callRoute<models::Deal>(client_, dealAssignRoute, {.holes = {dealId}, .body = encodeJson(body)});
}

} // namespace talvo::net

// The codecs stand outside the namespace under full names, one for each declaration at the end of
// Deals.h. A new record needs both lines.
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionItem)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionsPage)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionUndoResult)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionUndoBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionSeenBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::AssignOwnerBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ClearCompanyBody)
