#pragma once

// Contact operations beside the ordinary contact endpoints: one contact pushed
// to the connected Microsoft account, an owner given to many contacts at once,
// a contact's card shared through a link (create, list, revoke, and the
// arrival of a card someone shared with the user), and contacts imported from
// the device's address book. Contact and share ids are not checked: each is
// one encoded segment. Stateless; main thread, like the client.

#include "Models/Account/DeviceContactsImport.h"
#include "Models/Cards/ContactSharing.h"
#include "Models/ContactHygiene/BulkAssign.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// Body of the Microsoft push: {} without a connection, else only "connectionId".
struct ContactPushBody {
    std::optional<QString> connectionId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.connectionId, "connectionId");
    }
    friend bool operator==(const ContactPushBody&, const ContactPushBody&) = default;
};

// The family's paths below the service's root. Throw APIError invalidURL for
// an empty identifier, "." or "..".
namespace ContactShareRoutes {
// "/api/contacts/{contactId}/shares"
QByteArray shares(const QString& contactId);
// "/api/contact-shares/{shareId}/revoke"
QByteArray revoke(const QString& shareId);
inline constexpr char arrival[] = "/api/contact-shares/arrival";
inline constexpr char arrivalSeen[] = "/api/contact-shares/arrival/seen";
} // namespace ContactShareRoutes

class ContactSharingEndpoints {
public:
    explicit ContactSharingEndpoints(APIClient& client) : client_(client) {}

    // Any 2xx is success. A refusal stays an http error whose sync error
    // contactSyncError (ErrorReaders.h) reads.
    QCoro::Task<> pushContactToMicrosoft(QString contactId, std::optional<QString> connectionId);
    QCoro::Task<models::ContactBulkAssignResponse> bulkAssignContacts(models::ContactBulkAssignRequest request,
                                                                      QUuid idempotencyKey);
    QCoro::Task<models::CreateContactShareResult>
    createContactShare(QString contactId, models::CreateContactShareInput input, QUuid idempotencyKey);
    QCoro::Task<QList<models::ContactShareSummary>> contactShares(QString contactId);
    // Sends {}; the share of the answer.
    QCoro::Task<models::ContactShareSummary> revokeContactShare(QString shareId);
    // None when the service reports no arrival.
    QCoro::Task<std::optional<models::ContactShareArrival>> contactShareArrival();
    // Any 2xx is success.
    QCoro::Task<> markContactShareArrivalSeen();
    // 120 s.
    QCoro::Task<models::DeviceContactsImportResult> importDeviceContacts(models::DeviceContactsImportRequest request,
                                                                         QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ContactPushBody)
