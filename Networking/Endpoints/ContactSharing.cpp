#include "Networking/Endpoints/ContactSharing.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route contactPushRoute{Method::post, "api/contacts/{}/push-microsoft", AnswerRule::any2xx};
constexpr Route contactBulkAssignRoute{Method::post, "api/contacts/bulk-assign"};
constexpr Route contactSharesRoute{Method::get, "api/contacts/{}/shares"};
constexpr Route contactShareCreateRoute{Method::post, "api/contacts/{}/shares"};
constexpr Route contactShareRevokeRoute{Method::post, "api/contact-shares/{}/revoke"};
constexpr Route contactShareArrivalRoute{Method::get, "api/contact-shares/arrival"};
constexpr Route contactShareArrivalSeenRoute{Method::post, "api/contact-shares/arrival/seen", AnswerRule::any2xx};
constexpr Route deviceContactsImportRoute{Method::post, "api/import/contacts/device", AnswerRule::whole, nullptr, 120s};

} // namespace

namespace ContactShareRoutes {

QByteArray shares(const QString& contactId)
{
    return '/' + routeRequest(contactSharesRoute, {contactId}).encodedPath();
}

QByteArray revoke(const QString& shareId)
{
    return '/' + routeRequest(contactShareRevokeRoute, {shareId}).encodedPath();
}

} // namespace ContactShareRoutes

QCoro::Task<> ContactSharingEndpoints::pushContactToMicrosoft(QString contactId, std::optional<QString> connectionId)
{
    const ContactPushBody body{std::move(connectionId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactPushRoute, {{contactId}, {}, encodeJson(body), {}});
    readAnswer<EmptyResponse>(contactPushRoute, co_await sent);
}

QCoro::Task<models::ContactBulkAssignResponse>
ContactSharingEndpoints::bulkAssignContacts(models::ContactBulkAssignRequest request, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, contactBulkAssignRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::ContactBulkAssignResponse>(contactBulkAssignRoute, co_await sent);
}

QCoro::Task<models::CreateContactShareResult>
ContactSharingEndpoints::createContactShare(QString contactId, models::CreateContactShareInput input,
                                            QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactShareCreateRoute,
                                             {{contactId}, {}, encodeJson(input), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CreateContactShareResult>(contactShareCreateRoute, co_await sent);
}

QCoro::Task<QList<models::ContactShareSummary>> ContactSharingEndpoints::contactShares(QString contactId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSharesRoute, {{contactId}, {}, {}, {}});
    co_return readAnswer<models::ContactShareListResult>(contactSharesRoute, co_await sent).shares;
}

QCoro::Task<models::ContactShareSummary> ContactSharingEndpoints::revokeContactShare(QString shareId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactShareRevokeRoute, {{shareId}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::RevokeContactShareResult>(contactShareRevokeRoute, co_await sent).share;
}

QCoro::Task<std::optional<models::ContactShareArrival>> ContactSharingEndpoints::contactShareArrival()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactShareArrivalRoute, {});
    co_return readAnswer<models::ContactShareArrivalResult>(contactShareArrivalRoute, co_await sent).arrival;
}

QCoro::Task<> ContactSharingEndpoints::markContactShareArrivalSeen()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactShareArrivalSeenRoute, {{}, {}, emptyJsonObject(), {}});
    readAnswer<EmptyResponse>(contactShareArrivalSeenRoute, co_await sent);
}

QCoro::Task<models::DeviceContactsImportResult>
ContactSharingEndpoints::importDeviceContacts(models::DeviceContactsImportRequest request, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, deviceContactsImportRoute,
                                             {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::DeviceContactsImportResult>(deviceContactsImportRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ContactPushBody)
