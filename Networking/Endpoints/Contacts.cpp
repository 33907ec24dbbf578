#include "Networking/Endpoints/Contacts.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route contactListRoute{Method::get, "api/contacts"};
constexpr Route contactRoute{Method::get, "api/contacts/{}"};
constexpr Route contactCreateRoute{Method::post, "api/contacts", AnswerRule::member, "contact"};
constexpr Route contactPatchRoute{Method::patch, "api/contacts/{}", AnswerRule::member, "contact"};
constexpr Route contactPciRoute{Method::get, "api/contacts/{}/pci"};
constexpr Route contactPciRecomputeRoute{Method::post, "api/contacts/{}/pci"};
constexpr Route contactScanCardRoute{Method::post, "api/contacts/scan-card", AnswerRule::member, "draft"};
constexpr Route contactScanChatRoute{Method::post, "api/interactions/scan-chat"};
constexpr Route contactDuplicatesRoute{Method::get, "api/contacts/duplicates"};
constexpr Route contactMergeRoute{Method::post, "api/contacts/merge"};
constexpr Route identityReorganizeRoute{Method::post, "api/identity/reorganize"};

APIRequest::Headers contactKeyHeaders(const QUuid& key, std::optional<qint64> expectedUpdatedAt = std::nullopt)
{
    APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(key).toUtf8()}};
    if (expectedUpdatedAt)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*expectedUpdatedAt)});
    return headers;
}

std::optional<qint64> contactListMilliseconds(const std::optional<Date>& date)
{
    if (!date)
        return std::nullopt;
    return wireMilliseconds(date->milliseconds(), MillisecondRounding::truncated);
}

} // namespace

QCoro::Task<QList<models::Contact>> ContactEndpoints::listContacts(qint64 limit, ContactListFilter filter, QString sort)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("sort"), sort);
    if (filter.acquisitionChannel)
        query.text(QStringLiteral("acquisitionChannel"), wireString(*filter.acquisitionChannel));
    query.nonEmpty(QStringLiteral("metEvent"), filter.metEvent)
        .integer(QStringLiteral("acquiredFrom"), contactListMilliseconds(filter.acquiredFrom))
        .integer(QStringLiteral("acquiredTo"), contactListMilliseconds(filter.acquiredTo))
        .nonEmpty(QStringLiteral("query"), filter.query);
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Contact>>(contactListRoute, co_await sent);
}

QCoro::Task<models::Contact> ContactEndpoints::contact(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::Contact>(contactRoute, co_await sent);
}

QCoro::Task<models::Contact> ContactEndpoints::createContact(models::ContactInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::Contact>(contactCreateRoute, co_await sent);
}

QCoro::Task<models::Contact> ContactEndpoints::createContact(models::ContactInsert insert, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, contactCreateRoute, {{}, {}, encodeJson(insert), contactKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::Contact>(contactCreateRoute, co_await sent);
}

QCoro::Task<models::Contact> ContactEndpoints::createContactFromChat(models::ContactInsert insert)
{
    const models::ChatSourcedBody<models::ContactInsert> body(std::move(insert));
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactCreateRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::Contact>(contactCreateRoute, co_await sent);
}

QCoro::Task<models::Contact> ContactEndpoints::updateContact(QString id, models::ContactPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::Contact>(contactPatchRoute, co_await sent);
}

QCoro::Task<models::Contact> ContactEndpoints::updateContact(QString id, models::ContactPatch patch,
                                                             QUuid idempotencyKey,
                                                             std::optional<qint64> expectedUpdatedAt)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, contactPatchRoute,
                  {{id}, {}, encodeJson(patch), contactKeyHeaders(idempotencyKey, expectedUpdatedAt)});
    co_return readAnswer<models::Contact>(contactPatchRoute, co_await sent);
}

QCoro::Task<models::PciResult> ContactEndpoints::contactPci(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactPciRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::PciResult>(contactPciRoute, co_await sent);
}

QCoro::Task<models::PciResult> ContactEndpoints::recomputeContactPci(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactPciRecomputeRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::PciResult>(contactPciRecomputeRoute, co_await sent);
}

QCoro::Task<models::ContactCardDraft> ContactEndpoints::scanCard(QString imageBase64, QString mediaType)
{
    QCoro::Task<models::ContactCardDraft> scanned = scanCard(QStringList{std::move(imageBase64)}, std::move(mediaType));
    co_return co_await scanned;
}

QCoro::Task<models::ContactCardDraft> ContactEndpoints::scanCard(QStringList imagesBase64, QString mediaType)
{
    ScanCardImagesBody body;
    body.images.reserve(imagesBase64.size());
    for (QString& image : imagesBase64)
        body.images.append({std::move(image), mediaType});
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactScanCardRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ContactCardDraft>(contactScanCardRoute, co_await sent);
}

QCoro::Task<models::ContactCardDraft> ContactEndpoints::scanCardText(QString text)
{
    const ScanCardTextBody body{std::move(text)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactScanCardRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ContactCardDraft>(contactScanCardRoute, co_await sent);
}

QCoro::Task<models::ChatScanResult> ContactEndpoints::scanChat(QString imageBase64, QString mediaType)
{
    const ScanImage body{std::move(imageBase64), std::move(mediaType)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactScanChatRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ChatScanResult>(contactScanChatRoute, co_await sent);
}

QCoro::Task<models::ContactDuplicatesResponse> ContactEndpoints::contactDuplicates(qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactDuplicatesRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ContactDuplicatesResponse>(contactDuplicatesRoute, co_await sent);
}

QCoro::Task<models::ContactMergeResult> ContactEndpoints::mergeContacts(QString sourceId, QString targetId,
                                                                        QUuid idempotencyKey)
{
    const ContactMergeBody body{std::move(sourceId), std::move(targetId)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, contactMergeRoute, {{}, {}, encodeJson(body), contactKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ContactMergeResult>(contactMergeRoute, co_await sent);
}

QCoro::Task<models::IdentityReorganizeResult>
ContactEndpoints::reorganizeIdentity(bool dryRun, bool includeContacts, bool includeCompanies, QUuid idempotencyKey)
{
    const IdentityReorganizeBody body{dryRun, includeContacts, includeCompanies};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, identityReorganizeRoute, {{}, {}, encodeJson(body), contactKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::IdentityReorganizeResult>(identityReorganizeRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ScanImage)
TALVO_DEFINE_JSON_CODEC(talvo::net::ScanCardImagesBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ScanCardTextBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactMergeBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::IdentityReorganizeBody)
