/*
 * Implements the contact requests: listing, reading, writing, scoring, scanning, duplicates and
 * merging. A method moves its arguments into a body struct or a Query, pairs that with a Route and
 * lets callRoute send and decode it. The Route also says which part of the answer counts, so
 * overloads and variants that share a Route differ only in body and headers. Retry keys and
 * version guards travel as headers, never in the JSON body.
 */
#include "Networking/Endpoints/Contacts.h"

#include "Models/Api/Bodies.h"
#include "Models/Api/Mutations.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

namespace talvo::net {

namespace {

constexpr Route contactListRoute{Method::get, "api/contacts"};
constexpr Route contactRoute{Method::get, "api/contacts/{}"};
// Shared by the plain, keyed and chat creations, so a change to the path or to the "contact"
// member affects all three.
constexpr Route contactCreateRoute{Method::post, "api/contacts", AnswerRule::member, "contact"};
constexpr Route contactPatchRoute{Method::patch, "api/contacts/{}", AnswerRule::member, "contact"};
constexpr Route contactPciRoute{Method::get, "api/contacts/{}/pci"};
constexpr Route contactPciRecomputeRoute{Method::post, "api/contacts/{}/pci"};
// Takes pictures as well as pasted text; the body's key, "images" or "text", tells the service
// which it got.
constexpr Route contactScanCardRoute{Method::post, "api/contacts/scan-card", AnswerRule::member, "draft"};
constexpr Route contactScanChatRoute{Method::post, "api/interactions/scan-chat"};
constexpr Route contactDuplicatesRoute{Method::get, "api/contacts/duplicates"};
constexpr Route contactMergeRoute{Method::post, "api/contacts/merge"};
constexpr Route identityReorganizeRoute{Method::post, "api/identity/reorganize"};

// An absent date stays nullopt, which makes Query::integer leave the parameter out. Truncation
// drops the fraction on both sides of zero: 1500.9 ms becomes 1500, and -1500.9 ms becomes -1500,
// not -1501.
std::optional<qint64> contactListMilliseconds(const std::optional<Date>& date)
{
    if (!date)
        return std::nullopt;
    return wireMilliseconds(date->milliseconds(), MillisecondRounding::truncated);
}

} // namespace

// This is a coroutine, unlike the other methods here, so an exception from converting a date is
// stored in the task and reaches the caller at co_await, as a network failure does. In a plain
// function it would be thrown out of the call itself.
QCoro::Task<QList<models::Contact>> ContactEndpoints::listContacts(qint64 limit, ContactListFilter filter, QString sort)
{
    Query query;
    // The result of the chain is discarded, so these calls must change query in place.
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("sort"), sort);
    // The enum has to be turned into its wire text first, which needs a value, hence the check;
    // the optional filters below are handed over as they are.
    if (filter.acquisitionChannel)
        query.text(QStringLiteral("acquisitionChannel"), wireString(*filter.acquisitionChannel));
    // With metEvent "", acquiredFrom at 1500.9 ms and the other filters absent, only
    // acquiredFrom=1500 joins limit and sort.
    query.nonEmpty(QStringLiteral("metEvent"), filter.metEvent)
        .integer(QStringLiteral("acquiredFrom"), contactListMilliseconds(filter.acquiredFrom))
        .integer(QStringLiteral("acquiredTo"), contactListMilliseconds(filter.acquiredTo))
        .nonEmpty(QStringLiteral("query"), filter.query);
    QCoro::Task<QList<models::Contact>> read =
        callRoute<QList<models::Contact>>(client_, contactListRoute, {.query = query});
    co_return co_await read;
}

QCoro::Task<models::Contact> ContactEndpoints::contact(QString id)
{
    return callRoute<models::Contact>(client_, contactRoute, {.holes = {id}});
}

QCoro::Task<models::Contact> ContactEndpoints::createContact(models::ContactInsert insert)
{
    // Nothing in this request marks a repeat, so a caller that may retry should use the keyed
    // overload.
    return callRoute<models::Contact>(client_, contactCreateRoute, {.body = encodeJson(insert)});
}

QCoro::Task<models::Contact> ContactEndpoints::createContact(models::ContactInsert insert, QUuid idempotencyKey)
{
    return callRoute<models::Contact>(client_, contactCreateRoute,
                                      {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Contact> ContactEndpoints::createContactFromChat(models::ContactInsert insert)
{
    // The wrapper marks the insert as coming from the chat; route and answer are those of an
    // ordinary creation.
    const models::ChatSourcedBody<models::ContactInsert> body(std::move(insert));
    return callRoute<models::Contact>(client_, contactCreateRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::Contact> ContactEndpoints::updateContact(QString id, models::ContactPatch patch)
{
    return callRoute<models::Contact>(client_, contactPatchRoute, {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<models::Contact> ContactEndpoints::updateContact(QString id, models::ContactPatch patch,
                                                             QUuid idempotencyKey,
                                                             std::optional<qint64> expectedUpdatedAt)
{
    // The key and the version guard are built in one chain. The overload above sends neither, so
    // the service gets no version to compare with.
    return callRoute<models::Contact>(client_, contactPatchRoute,
                                      {.holes = {id},
                                       .body = encodeJson(patch),
                                       .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(expectedUpdatedAt)});
}

QCoro::Task<models::PciResult> ContactEndpoints::contactPci(QString id)
{
    return callRoute<models::PciResult>(client_, contactPciRoute, {.holes = {id}});
}

QCoro::Task<models::PciResult> ContactEndpoints::recomputeContactPci(QString id)
{
    // Same path as contactPci; the POST method is what asks for a new computation.
    return callRoute<models::PciResult>(client_, contactPciRecomputeRoute, {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::ContactCardDraft> ContactEndpoints::scanCard(QString imageBase64, QString mediaType)
{
    // The explicit QStringList selects the list overload; passing the bare QString would call this
    // method again without end. A single picture is thus sent as an "images" array of one entry.
    return scanCard(QStringList{std::move(imageBase64)}, std::move(mediaType));
}

QCoro::Task<models::ContactCardDraft> ContactEndpoints::scanCard(QStringList imagesBase64, QString mediaType)
{
    ScanCardImagesBody body;
    body.images.reserve(imagesBase64.size());
    // Each picture is moved because Base64 text can be large, and the list is a by-value
    // parameter, so the caller's own list is unaffected. mediaType must be copied, since every
    // entry needs it: pictures "A" and "B" with "image/png" give two entries that both say
    // "image/png".
    for (QString& image : imagesBase64)
        body.images.append({std::move(image), mediaType});
    return callRoute<models::ContactCardDraft>(client_, contactScanCardRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::ContactCardDraft> ContactEndpoints::scanCardText(QString text)
{
    const ScanCardTextBody body{std::move(text)};
    return callRoute<models::ContactCardDraft>(client_, contactScanCardRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::ChatScanResult> ContactEndpoints::scanChat(QString imageBase64, QString mediaType)
{
    // Here the picture is the whole body, not an entry of "images", so exactly one screenshot can
    // be sent per request.
    const ScanImage body{std::move(imageBase64), std::move(mediaType)};
    return callRoute<models::ChatScanResult>(client_, contactScanChatRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::ContactDuplicatesResponse> ContactEndpoints::contactDuplicates(qint64 limit)
{
    return callRoute<models::ContactDuplicatesResponse>(client_, contactDuplicatesRoute,
                                                        {.query = Query().integer(QStringLiteral("limit"), limit)});
}

QCoro::Task<models::ContactMergeResult> ContactEndpoints::mergeContacts(QString sourceId, QString targetId,
                                                                        QUuid idempotencyKey)
{
    // Both ids are plain strings filled in by position, so swapping them compiles and reverses the
    // merge. Equal ids are not rejected here.
    const ContactMergeBody body{std::move(sourceId), std::move(targetId)};
    return callRoute<models::ContactMergeResult>(
        client_, contactMergeRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::IdentityReorganizeResult>
ContactEndpoints::reorganizeIdentity(bool dryRun, bool includeContacts, bool includeCompanies, QUuid idempotencyKey)
{
    // Three bools in declaration order, so a swap compiles unnoticed and could turn a dry run into
    // a real one. The values true, true, false mean a dry run over contacts only. A dry run
    // carries an idempotency key as well.
    const IdentityReorganizeBody body{dryRun, includeContacts, includeCompanies};
    return callRoute<models::IdentityReorganizeResult>(
        client_, identityReorganizeRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// ScanImage needs its codec twice over: as the body of scanChat and as the element type inside
// ScanCardImagesBody.
TALVO_DEFINE_JSON_CODEC(talvo::net::ScanImage)
TALVO_DEFINE_JSON_CODEC(talvo::net::ScanCardImagesBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ScanCardTextBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactMergeBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::IdentityReorganizeBody)
