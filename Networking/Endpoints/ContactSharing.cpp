/*
 * Sends the requests for pushing, bulk-assigning, sharing and importing contacts, and builds the
 * paths of the share requests as text. Both uses draw on the same Route constants, so a path from
 * ContactShareRoutes matches the request that is sent. Methods whose answer is wanted entire
 * return callRoute's task directly; those that want one member are coroutines that await the
 * answer and take the member out.
 */
#include "Networking/Endpoints/ContactSharing.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route contactPushRoute{Method::post, "api/contacts/{}/push-microsoft", AnswerRule::any2xx};
constexpr Route contactBulkAssignRoute{Method::post, "api/contacts/bulk-assign"};
constexpr Route contactSharesRoute{Method::get, "api/contacts/{}/shares"};
constexpr Route contactShareCreateRoute{Method::post, "api/contacts/{}/shares"};
constexpr Route contactShareRevokeRoute{Method::post, "api/contact-shares/{}/revoke"};
// ContactShareRoutes::arrival and arrivalSeen in the header repeat this path and the next as
// literals with a leading slash, so a change here must be made there too.
constexpr Route contactShareArrivalRoute{Method::get, "api/contact-shares/arrival"};
constexpr Route contactShareArrivalSeenRoute{Method::post, "api/contact-shares/arrival/seen", AnswerRule::any2xx};
constexpr Route deviceContactsImportRoute{Method::post, "api/import/contacts/device", AnswerRule::whole, nullptr, 120s};

} // namespace

namespace ContactShareRoutes {

QByteArray shares(const QString& contactId)
{
    // Only the path of the GET route is used, and creating a share posts to that same path. Route
    // templates have no leading slash, so it is added here: "c1" gives "/api/contacts/c1/shares".
    return '/' + routeRequest(contactSharesRoute, {contactId}).encodedPath();
}

// Takes the id of the share, not of the contact: "s7" gives "/api/contact-shares/s7/revoke".
QByteArray revoke(const QString& shareId)
{
    return '/' + routeRequest(contactShareRevokeRoute, {shareId}).encodedPath();
}

} // namespace ContactShareRoutes

QCoro::Task<> ContactSharingEndpoints::pushContactToMicrosoft(QString contactId, std::optional<QString> connectionId)
{
    const ContactPushBody body{std::move(connectionId)};
    return callRoute<void>(client_, contactPushRoute, {.holes = {contactId}, .body = encodeJson(body)});
}

QCoro::Task<models::ContactBulkAssignResponse>
ContactSharingEndpoints::bulkAssignContacts(models::ContactBulkAssignRequest request, QUuid idempotencyKey)
{
    // The key comes from the caller so that a retry can repeat it; a key generated here would
    // differ on every attempt and hide that the request is the same.
    return callRoute<models::ContactBulkAssignResponse>(
        client_, contactBulkAssignRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CreateContactShareResult>
ContactSharingEndpoints::createContactShare(QString contactId, models::CreateContactShareInput input,
                                            QUuid idempotencyKey)
{
    return callRoute<models::CreateContactShareResult>(
        client_, contactShareCreateRoute,
        {.holes = {contactId}, .body = encodeJson(input), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<models::ContactShareSummary>> ContactSharingEndpoints::contactShares(QString contactId)
{
    // The service wraps the list in an object, so that object is decoded first and its shares
    // returned. A failed request throws at the co_await, and is not turned into an empty list.
    QCoro::Task<models::ContactShareListResult> read =
        callRoute<models::ContactShareListResult>(client_, contactSharesRoute, {.holes = {contactId}});
    co_return (co_await read).shares;
}

QCoro::Task<models::ContactShareSummary> ContactSharingEndpoints::revokeContactShare(QString shareId)
{
    QCoro::Task<models::RevokeContactShareResult> read = callRoute<models::RevokeContactShareResult>(
        client_, contactShareRevokeRoute, {.holes = {shareId}, .body = emptyJsonObject()});
    co_return (co_await read).share;
}

QCoro::Task<std::optional<models::ContactShareArrival>> ContactSharingEndpoints::contactShareArrival()
{
    QCoro::Task<models::ContactShareArrivalResult> read =
        callRoute<models::ContactShareArrivalResult>(client_, contactShareArrivalRoute, {});
    // An absent arrival passes through as nullopt, which keeps it distinct from a failed request,
    // since that throws.
    co_return (co_await read).arrival;
}

QCoro::Task<> ContactSharingEndpoints::markContactShareArrivalSeen()
{
    // No id is sent, so the service alone decides which arrival is marked.
    return callRoute<void>(client_, contactShareArrivalSeenRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::DeviceContactsImportResult>
ContactSharingEndpoints::importDeviceContacts(models::DeviceContactsImportRequest request, QUuid idempotencyKey)
{
    return callRoute<models::DeviceContactsImportResult>(
        client_, deviceContactsImportRoute,
        {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ContactPushBody)
