/*
 * Builds the requests of the list family and names the type each answer is read as. A method fills
 * a query, a JSON body or the holes of a path, then hands them with one of the constant routes to
 * callRoute, which gives back the task. The small make functions and action builders settle what a
 * body contains before it is encoded, so rules such as dropping an empty member choice hold for
 * the methods that use them. Nothing is kept between calls except the reference to the client.
 */
#include "Networking/Endpoints/Lists.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

namespace talvo::net {

namespace {

// A bulk run works through many records in one request.
constexpr Duration listsBulkTimeout = std::chrono::seconds(120);

// Each "{}" in a path is filled from the holes of the call. A route that names no answer rule
// takes the default of Route.
constexpr Route listsListRoute{Method::get, "api/lists"};
constexpr Route listsOneRoute{Method::get, "api/lists/{}"};
constexpr Route listsMembersRoute{Method::get, "api/lists/{}/members"};
constexpr Route listsFieldsRoute{Method::get, "api/lists/fields"};
constexpr Route listsPreviewRoute{Method::post, "api/lists/preview"};
// With the member rule the record is read from the "list" member of the answer, not from the
// answer as a whole; creating and updating share this shape.
constexpr Route listsCreateRoute{Method::post, "api/lists", AnswerRule::member, "list"};
constexpr Route listsUpdateRoute{Method::patch, "api/lists/{}", AnswerRule::member, "list"};
// Goes with callRoute<void>: the status decides and no record is read. Archiving travels as
// DELETE.
constexpr Route listsArchiveRoute{Method::delete_, "api/lists/{}", AnswerRule::any2xx};
constexpr Route listsRemoveMembersRoute{Method::delete_, "api/lists/{}/members", AnswerRule::any2xx};
constexpr Route listsEnrollRoute{Method::post, "api/lists/{}/bulk"};
// The arguments are positional, so the whole rule and the null member name are spelled out to
// reach the timeout behind them.
constexpr Route listsBulkRoute{Method::post, "api/lists/bulk", AnswerRule::whole, nullptr, listsBulkTimeout};
constexpr Route listsAutoEnrollReadRoute{Method::get, "api/lists/{}/auto-enroll"};
constexpr Route listsAutoEnrollSetRoute{Method::put, "api/lists/{}/auto-enroll"};
// Same verb and path as listsEnrollRoute; the difference is the 120 s limit. The two kinds of
// enrolment are told apart by their bodies.
constexpr Route listsAutoEnrollBulkRoute{Method::post, "api/lists/{}/bulk", AnswerRule::whole, nullptr,
                                         listsBulkTimeout};

// A filter the client cannot name is no filter.
std::optional<QString> listsKnownWire(std::optional<models::CrmListEntityType> entityType)
{
    if (!entityType || *entityType == models::CrmListEntityType::unknown)
        return std::nullopt;
    return QString::fromLatin1(enumTable(*entityType).wire(*entityType));
}

// Same rule as for the entity type: none and unknown both give nullopt, and a known kind gives its
// wire text.
std::optional<QString> listsKnownWire(std::optional<models::CrmListKind> kind)
{
    if (!kind || *kind == models::CrmListKind::unknown)
        return std::nullopt;
    return QString::fromLatin1(enumTable(*kind).wire(*kind));
}

// Makes "no choice" have one form in the enrolment bodies: nullopt stays nullopt, [] becomes
// nullopt, and ["a", "b"] passes unchanged. As a missing key stands for the whole list, a caller
// whose selection is empty addresses the whole list, not nobody.
std::optional<QStringList> listsChosenMembers(std::optional<QStringList> memberIds)
{
    if (memberIds && memberIds->isEmpty())
        return std::nullopt;
    return memberIds;
}

} // namespace

ListEnrollBody ListEnrollBody::make(QString sequenceId, std::optional<QStringList> memberIds)
{
    // Filled by position, so the order of the struct's fields matters here and in the builders
    // below.
    return {ListEnrollAction{QStringLiteral("enroll"), std::move(sequenceId)},
            listsChosenMembers(std::move(memberIds))};
}

ListBulkActionBody ListBulkActionBody::enroll(QString sequenceId)
{
    // The positions are type, sequenceId, tag, reason. The last three are all optional texts, so
    // swapping two of them would still compile and send the value under the wrong key.
    return {QStringLiteral("enroll"), std::move(sequenceId), std::nullopt, std::nullopt};
}

ListBulkActionBody ListBulkActionBody::addTag(QString tag)
{
    return {QStringLiteral("add_tag"), std::nullopt, std::move(tag), std::nullopt};
}

ListBulkActionBody ListBulkActionBody::pauseOutreach(std::optional<QString> reason)
{
    return {QStringLiteral("pause_outreach"), std::nullopt, std::nullopt, std::move(reason)};
}

// A constant because this action takes no argument. Being a static object of this file, it may not
// be built yet when a static initialiser of another file runs.
const ListBulkActionBody ListBulkActionBody::resumeOutreach{QStringLiteral("resume_outreach"), std::nullopt,
                                                            std::nullopt, std::nullopt};

ListBulkActionBody ListBulkActionBody::unenroll(std::optional<QString> reason)
{
    return {QStringLiteral("unenroll"), std::nullopt, std::nullopt, std::move(reason)};
}

ListAutoEnrollBody ListAutoEnrollBody::make(bool enabled, std::optional<QString> sequenceId)
{
    // make(false, "s1") gives a body without a sequence, and make(true, "s1") keeps it. Switching
    // on without a sequence is passed on as given, not refused here.
    return {enabled, enabled ? std::move(sequenceId) : std::nullopt};
}

ListAutoEnrollBulkBody ListAutoEnrollBulkBody::make(QString sequenceId, std::optional<QStringList> memberIds)
{
    // The last value is skipEnrolled, which the plain enrolment body does not have.
    return {ListAutoEnrollAction{QStringLiteral("enroll"), std::move(sequenceId), true},
            listsChosenMembers(std::move(memberIds))};
}

// The limit is always sent. The search text goes only when it is not empty, and the archive flag
// only when set, so false leaves the key out instead of sending "0".
QCoro::Task<QList<models::CrmList>> ListEndpoints::listLists(std::optional<models::CrmListEntityType> entityType,
                                                             std::optional<models::CrmListKind> kind,
                                                             std::optional<QString> query, bool includeArchived,
                                                             qint64 limit)
{
    Query items;
    items.integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("entityType"), listsKnownWire(entityType))
        .text(QStringLiteral("kind"), listsKnownWire(kind))
        .nonEmpty(QStringLiteral("q"), query);
    if (includeArchived)
        items.text(QStringLiteral("includeArchived"), QStringLiteral("1"));
    return callRoute<QList<models::CrmList>>(client_, listsListRoute, {.query = items});
}

QCoro::Task<models::ListDetailResponse> ListEndpoints::getList(QString id, qint64 limit)
{
    Query items;
    items.integer(QStringLiteral("limit"), limit);
    return callRoute<models::ListDetailResponse>(client_, listsOneRoute, {.holes = {id}, .query = items});
}

// An absent cursor and an empty one both leave the parameter out, so a caller may start paging
// with either.
QCoro::Task<models::ListMembersPage> ListEndpoints::listMembers(QString listId, std::optional<QString> cursor,
                                                                qint64 limit)
{
    Query items;
    items.integer(QStringLiteral("limit"), limit).nonEmpty(QStringLiteral("cursor"), cursor);
    return callRoute<models::ListMembersPage>(client_, listsMembersRoute, {.holes = {listId}, .query = items});
}

QCoro::Task<models::ListFieldsCatalog> ListEndpoints::listFields(models::CrmListEntityType entityType)
{
    Query items;
    // Does not go through listsKnownWire, since the entity type is no optional filter here.
    items.text(QStringLiteral("entityType"), QString::fromLatin1(enumTable(entityType).wire(entityType)));
    return callRoute<models::ListFieldsCatalog>(client_, listsFieldsRoute, {.query = items});
}

// The short form of previewListResult: no source, and only the count of the answer is kept. It has
// to be a coroutine because it waits for the answer to take the count out.
QCoro::Task<qint64> ListEndpoints::previewList(models::CrmListEntityType entityType, models::ListDefinition definition)
{
    QCoro::Task<models::ListPreviewResult> preview = previewListResult(entityType, std::move(definition), std::nullopt);
    co_return (co_await preview).count;
}

QCoro::Task<models::ListPreviewResult> ListEndpoints::previewListResult(models::CrmListEntityType entityType,
                                                                        models::ListDefinition definition,
                                                                        std::optional<QString> source)
{
    const ListPreviewBody body{entityType, std::move(definition), std::move(source)};
    return callRoute<models::ListPreviewResult>(client_, listsPreviewRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::CrmList> ListEndpoints::createList(QString name, models::CrmListEntityType entityType,
                                                       models::CrmListKind kind,
                                                       std::optional<models::ListDefinition> definition,
                                                       std::optional<QString> source, QUuid idempotencyKey)
{
    // Kind and definition are sent as given; whether they fit together is not checked here. The
    // key comes from the caller, so a repeated attempt can carry the same one.
    const ListCreateBody body{std::move(name), entityType, kind, std::move(definition), std::move(source)};
    return callRoute<models::CrmList>(client_, listsCreateRoute,
                                      {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CrmList> ListEndpoints::updateListDefinition(QString id, models::ListDefinition definition,
                                                                 Date lastUpdatedAt, QUuid idempotencyKey)
{
    // The version guard needs whole milliseconds: 1000.5 becomes 1001, where rounding halves to
    // even would give 1000. This runs before the request is built, and because the method is a
    // coroutine, a failed conversion reaches the caller through the awaited task.
    const qint64 version = wireMilliseconds(lastUpdatedAt.milliseconds(), MillisecondRounding::halfAwayFromZero);
    const ListDefinitionBody body{std::move(definition)};
    QCoro::Task<models::CrmList> read = callRoute<models::CrmList>(
        client_, listsUpdateRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey).ifMatch(version)});
    co_return co_await read;
}

QCoro::Task<> ListEndpoints::archiveList(QString id)
{
    return callRoute<void>(client_, listsArchiveRoute, {.holes = {id}});
}

// The ids travel in the body of the DELETE, not in the query. An empty list still sends the
// request. Like archiving, this carries no idempotency key.
QCoro::Task<> ListEndpoints::removeListMembers(QString listId, QStringList memberIds)
{
    const ListMemberRemovalBody body{std::move(memberIds)};
    return callRoute<void>(client_, listsRemoveMembersRoute, {.holes = {listId}, .body = encodeJson(body)});
}

// Uses the route without the long limit and reads the answer as the model's ListBulkRunResult,
// unlike enrollCurrentListMembers, which posts to the same path.
QCoro::Task<models::ListBulkRunResult> ListEndpoints::enrollListInSequence(QString listId, QString sequenceId,
                                                                           std::optional<QStringList> memberIds,
                                                                           QUuid idempotencyKey)
{
    const ListEnrollBody body = ListEnrollBody::make(std::move(sequenceId), std::move(memberIds));
    return callRoute<models::ListBulkRunResult>(
        client_, listsEnrollRoute,
        {.holes = {listId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<ListBulkRunResponse> ListEndpoints::bulkListAction(QString entityType, QStringList ids,
                                                               ListBulkActionBody action, QUuid idempotencyKey)
{
    // Neither the entity type nor the ids are checked, so an empty id list is sent too.
    const ListBulkRequestBody body{std::move(entityType), std::move(ids), std::move(action)};
    return callRoute<ListBulkRunResponse>(client_, listsBulkRoute,
                                          {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<ListAutoEnrollState> ListEndpoints::getListAutoEnroll(QString listId)
{
    return callRoute<ListAutoEnrollState>(client_, listsAutoEnrollReadRoute, {.holes = {listId}});
}

QCoro::Task<ListAutoEnrollState>
ListEndpoints::setListAutoEnroll(QString listId, bool enabled, std::optional<QString> sequenceId, QUuid idempotencyKey)
{
    // Goes through make so that switching off drops the sequence the caller passed. The answer is
    // read as the same state type that getListAutoEnroll gives.
    const ListAutoEnrollBody body = ListAutoEnrollBody::make(enabled, std::move(sequenceId));
    return callRoute<ListAutoEnrollState>(
        client_, listsAutoEnrollSetRoute,
        {.holes = {listId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<ListAutoEnrollBulkResult> ListEndpoints::enrollCurrentListMembers(QString listId, QString sequenceId,
                                                                              std::optional<QStringList> memberIds,
                                                                              QUuid idempotencyKey)
{
    // The body asks to skip members already enrolled, and the answer is read leniently: a missing
    // count becomes 0 where ListBulkRunResponse would fail.
    const ListAutoEnrollBulkBody body = ListAutoEnrollBulkBody::make(std::move(sequenceId), std::move(memberIds));
    return callRoute<ListAutoEnrollBulkResult>(
        client_, listsAutoEnrollBulkRoute,
        {.holes = {listId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// Placed outside the namespace, hence the qualified names. Each record has a matching declaration
// at the end of the header, and the calls above rely on those declarations; a new record needs a
// line in both places.
TALVO_DEFINE_JSON_CODEC(talvo::net::ListCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListDefinitionBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListPreviewBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListMemberRemovalBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListEnrollAction)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListEnrollBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListBulkActionBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListBulkRequestBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListBulkItemResult)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListBulkRunResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::OutreachContactMutationResult)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListAutoEnrollState)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListAutoEnrollBulkResult)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListAutoEnrollBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListAutoEnrollAction)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListAutoEnrollBulkBody)
