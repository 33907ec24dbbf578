#include "Networking/Endpoints/Lists.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

// A bulk run works through many records in one request.
constexpr Duration listsBulkTimeout = std::chrono::seconds(120);

constexpr Route listsListRoute{Method::get, "api/lists"};
constexpr Route listsOneRoute{Method::get, "api/lists/{}"};
constexpr Route listsMembersRoute{Method::get, "api/lists/{}/members"};
constexpr Route listsFieldsRoute{Method::get, "api/lists/fields"};
constexpr Route listsPreviewRoute{Method::post, "api/lists/preview"};
constexpr Route listsCreateRoute{Method::post, "api/lists", AnswerRule::member, "list"};
constexpr Route listsUpdateRoute{Method::patch, "api/lists/{}", AnswerRule::member, "list"};
constexpr Route listsArchiveRoute{Method::delete_, "api/lists/{}", AnswerRule::any2xx};
constexpr Route listsRemoveMembersRoute{Method::delete_, "api/lists/{}/members", AnswerRule::any2xx};
constexpr Route listsEnrollRoute{Method::post, "api/lists/{}/bulk"};
constexpr Route listsBulkRoute{Method::post, "api/lists/bulk", AnswerRule::whole, nullptr, listsBulkTimeout};
constexpr Route listsAutoEnrollReadRoute{Method::get, "api/lists/{}/auto-enroll"};
constexpr Route listsAutoEnrollSetRoute{Method::put, "api/lists/{}/auto-enroll"};
constexpr Route listsAutoEnrollBulkRoute{Method::post, "api/lists/{}/bulk", AnswerRule::whole, nullptr,
                                         listsBulkTimeout};

// A filter the client cannot name is no filter.
std::optional<QString> listsKnownWire(std::optional<models::CrmListEntityType> entityType)
{
    if (!entityType || *entityType == models::CrmListEntityType::unknown)
        return std::nullopt;
    return QString::fromLatin1(enumTable(*entityType).wire(*entityType));
}

std::optional<QString> listsKnownWire(std::optional<models::CrmListKind> kind)
{
    if (!kind || *kind == models::CrmListKind::unknown)
        return std::nullopt;
    return QString::fromLatin1(enumTable(*kind).wire(*kind));
}

std::optional<QStringList> listsChosenMembers(std::optional<QStringList> memberIds)
{
    if (memberIds && memberIds->isEmpty())
        return std::nullopt;
    return memberIds;
}

} // namespace

ListEnrollBody ListEnrollBody::make(QString sequenceId, std::optional<QStringList> memberIds)
{
    return {ListEnrollAction{QStringLiteral("enroll"), std::move(sequenceId)},
            listsChosenMembers(std::move(memberIds))};
}

ListBulkActionBody ListBulkActionBody::enroll(QString sequenceId)
{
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

const ListBulkActionBody ListBulkActionBody::resumeOutreach{QStringLiteral("resume_outreach"), std::nullopt,
                                                            std::nullopt, std::nullopt};

ListBulkActionBody ListBulkActionBody::unenroll(std::optional<QString> reason)
{
    return {QStringLiteral("unenroll"), std::nullopt, std::nullopt, std::move(reason)};
}

ListAutoEnrollBody ListAutoEnrollBody::make(bool enabled, std::optional<QString> sequenceId)
{
    return {enabled, enabled ? std::move(sequenceId) : std::nullopt};
}

ListAutoEnrollBulkBody ListAutoEnrollBulkBody::make(QString sequenceId, std::optional<QStringList> memberIds)
{
    return {ListAutoEnrollAction{QStringLiteral("enroll"), std::move(sequenceId), true},
            listsChosenMembers(std::move(memberIds))};
}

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
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsListRoute, {{}, items, {}, {}});
    co_return readAnswer<QList<models::CrmList>>(listsListRoute, co_await sent);
}

QCoro::Task<models::ListDetailResponse> ListEndpoints::getList(QString id, qint64 limit)
{
    Query items;
    items.integer(QStringLiteral("limit"), limit);
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsOneRoute, {{id}, items, {}, {}});
    co_return readAnswer<models::ListDetailResponse>(listsOneRoute, co_await sent);
}

QCoro::Task<models::ListMembersPage> ListEndpoints::listMembers(QString listId, std::optional<QString> cursor,
                                                                qint64 limit)
{
    Query items;
    items.integer(QStringLiteral("limit"), limit).nonEmpty(QStringLiteral("cursor"), cursor);
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsMembersRoute, {{listId}, items, {}, {}});
    co_return readAnswer<models::ListMembersPage>(listsMembersRoute, co_await sent);
}

QCoro::Task<models::ListFieldsCatalog> ListEndpoints::listFields(models::CrmListEntityType entityType)
{
    Query items;
    items.text(QStringLiteral("entityType"), QString::fromLatin1(enumTable(entityType).wire(entityType)));
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsFieldsRoute, {{}, items, {}, {}});
    co_return readAnswer<models::ListFieldsCatalog>(listsFieldsRoute, co_await sent);
}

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
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsPreviewRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ListPreviewResult>(listsPreviewRoute, co_await sent);
}

QCoro::Task<models::CrmList> ListEndpoints::createList(QString name, models::CrmListEntityType entityType,
                                                       models::CrmListKind kind,
                                                       std::optional<models::ListDefinition> definition,
                                                       std::optional<QString> source, QUuid idempotencyKey)
{
    const ListCreateBody body{std::move(name), entityType, kind, std::move(definition), std::move(source)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, listsCreateRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CrmList>(listsCreateRoute, co_await sent);
}

QCoro::Task<models::CrmList> ListEndpoints::updateListDefinition(QString id, models::ListDefinition definition,
                                                                 Date lastUpdatedAt, QUuid idempotencyKey)
{
    APIRequest::Headers headers = idempotencyHeaders(idempotencyKey).items();
    headers.append(
        {QByteArrayLiteral("If-Match"),
         QByteArray::number(wireMilliseconds(lastUpdatedAt.milliseconds(), MillisecondRounding::halfAwayFromZero))});
    const ListDefinitionBody body{std::move(definition)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsUpdateRoute, {{id}, {}, encodeJson(body), headers});
    co_return readAnswer<models::CrmList>(listsUpdateRoute, co_await sent);
}

QCoro::Task<> ListEndpoints::archiveList(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsArchiveRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(listsArchiveRoute, co_await sent);
}

QCoro::Task<> ListEndpoints::removeListMembers(QString listId, QStringList memberIds)
{
    const ListMemberRemovalBody body{std::move(memberIds)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsRemoveMembersRoute, {{listId}, {}, encodeJson(body), {}});
    readAnswer<EmptyResponse>(listsRemoveMembersRoute, co_await sent);
}

QCoro::Task<models::ListBulkRunResult> ListEndpoints::enrollListInSequence(QString listId, QString sequenceId,
                                                                           std::optional<QStringList> memberIds,
                                                                           QUuid idempotencyKey)
{
    const ListEnrollBody body = ListEnrollBody::make(std::move(sequenceId), std::move(memberIds));
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, listsEnrollRoute, {{listId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::ListBulkRunResult>(listsEnrollRoute, co_await sent);
}

QCoro::Task<ListBulkRunResponse> ListEndpoints::bulkListAction(QString entityType, QStringList ids,
                                                               ListBulkActionBody action, QUuid idempotencyKey)
{
    const ListBulkRequestBody body{std::move(entityType), std::move(ids), std::move(action)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, listsBulkRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<ListBulkRunResponse>(listsBulkRoute, co_await sent);
}

QCoro::Task<ListAutoEnrollState> ListEndpoints::getListAutoEnroll(QString listId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsAutoEnrollReadRoute, {{listId}, {}, {}, {}});
    co_return readAnswer<ListAutoEnrollState>(listsAutoEnrollReadRoute, co_await sent);
}

QCoro::Task<ListAutoEnrollState>
ListEndpoints::setListAutoEnroll(QString listId, bool enabled, std::optional<QString> sequenceId, QUuid idempotencyKey)
{
    const ListAutoEnrollBody body = ListAutoEnrollBody::make(enabled, std::move(sequenceId));
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsAutoEnrollSetRoute,
                                             {{listId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<ListAutoEnrollState>(listsAutoEnrollSetRoute, co_await sent);
}

QCoro::Task<ListAutoEnrollBulkResult> ListEndpoints::enrollCurrentListMembers(QString listId, QString sequenceId,
                                                                              std::optional<QStringList> memberIds,
                                                                              QUuid idempotencyKey)
{
    const ListAutoEnrollBulkBody body = ListAutoEnrollBulkBody::make(std::move(sequenceId), std::move(memberIds));
    QCoro::Task<QByteArray> sent = sendRoute(client_, listsAutoEnrollBulkRoute,
                                             {{listId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<ListAutoEnrollBulkResult>(listsAutoEnrollBulkRoute, co_await sent);
}

} // namespace talvo::net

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
