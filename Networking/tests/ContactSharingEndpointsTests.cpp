#include "Networking/Endpoints/ContactSharing.h"
#include "Networking/Endpoints/ErrorReaders.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ContactSharingRow = EndpointRow<ContactSharingEndpoints>;

const QUuid contactSharingKey = QUuid::fromString(QStringLiteral("{99999999-8888-4777-8666-555555555555}"));

const QByteArray contactSharingShare = R"({"id":"sh-1","token":"tok-9","url":"https://quenta.example/s/tok-9",
  "contactId":"c-12","includesNotes":false,"hasMessage":false,"createdAt":1760000000000,
  "expiresAt":1767776000000,"viewCount":3})";

class ContactSharingEndpointsTable : public EndpointTableTest<ContactSharingEndpoints> {
protected:
    ContactSharingEndpoints sharing{client};
};

TEST_F(ContactSharingEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ContactSharingRow> rows{
        {"push without a connection: {} and no key",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             co_await e.pushContactToMicrosoft(QStringLiteral("c-1"), std::nullopt);
             co_return QStringLiteral("pushed");
         },
         FakeReply::text(200, "not json"),
         "POST",
         "/api/contacts/c-1/push-microsoft",
         {},
         {},
         {"Idempotency-Key"},
         "{}",
         QStringLiteral("pushed")},
        {"push with a connection, contact id with / space é % ?",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             co_await e.pushContactToMicrosoft(QStringLiteral("a/b c\u00e9%?"), QStringLiteral("conn-1"));
             co_return QStringLiteral("pushed");
         },
         FakeReply::empty(204),
         "POST",
         "/api/contacts/a%2Fb%20c%C3%A9%25%3F/push-microsoft",
         {},
         {},
         {"Idempotency-Key"},
         R"({"connectionId":"conn-1"})",
         QStringLiteral("pushed")},
        {"bulk assign with the key",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             models::ContactBulkAssignRequest request;
             request.contactIds = {QStringLiteral("c-1"), QStringLiteral("c-2")};
             request.ownerId = QStringLiteral("u-7");
             co_return QString::number((co_await e.bulkAssignContacts(request, contactSharingKey)).assigned);
         },
         FakeReply::json(200, R"({"assigned":2,"skipped":[]})"),
         "POST",
         "/api/contacts/bulk-assign",
         {},
         {"Idempotency-Key"},
         {},
         R"({"contactIds":["c-1","c-2"],"ownerId":"u-7"})",
         QStringLiteral("2")},
        {"share created with the key",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             models::CreateContactShareInput input;
             input.email = QStringLiteral("ada@ostrel.it");
             co_return (co_await e.createContactShare(QStringLiteral("c/12"), input, contactSharingKey)).share.id;
         },
         FakeReply::json(201, R"({"share":)" + contactSharingShare + R"(,"url":"https://quenta.example/s/tok-9"})"),
         "POST",
         "/api/contacts/c%2F12/shares",
         {},
         {"Idempotency-Key"},
         {},
         [] {
             models::CreateContactShareInput input;
             input.email = QStringLiteral("ada@ostrel.it");
             return encodeJson(input);
         }(),
         QStringLiteral("sh-1")},
        {"shares of a contact",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             const QList<models::ContactShareSummary> shares = co_await e.contactShares(QStringLiteral("c-12"));
             co_return shares.isEmpty() ? QStringLiteral("none") : shares.first().token;
         },
         FakeReply::json(200, R"({"shares":[)" + contactSharingShare + "]}"),
         "GET",
         "/api/contacts/c-12/shares",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("tok-9")},
        {"revoke sends {} and gives the share",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.revokeContactShare(QStringLiteral("sh 1"))).id;
         },
         FakeReply::json(200, R"({"share":)" + contactSharingShare + "}"),
         "POST",
         "/api/contact-shares/sh%201/revoke",
         {},
         {},
         {"Idempotency-Key"},
         "{}",
         QStringLiteral("sh-1")},
        {"no arrival",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             const std::optional<models::ContactShareArrival> arrival = co_await e.contactShareArrival();
             co_return arrival ? arrival->contactName : QStringLiteral("none");
         },
         FakeReply::json(200, R"({"arrival":null})"),
         "GET",
         "/api/contact-shares/arrival",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"an arrival",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             const std::optional<models::ContactShareArrival> arrival = co_await e.contactShareArrival();
             co_return arrival ? arrival->contactName : QStringLiteral("none");
         },
         FakeReply::json(200, R"({"arrival":{"contactId":"c-4","contactName":"Ada Bruni","sharerName":"Luca"}})"),
         "GET",
         "/api/contact-shares/arrival",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Ada Bruni")},
        {"arrival seen: {} and any 2xx",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             co_await e.markContactShareArrivalSeen();
             co_return QStringLiteral("seen");
         },
         FakeReply::empty(204),
         "POST",
         "/api/contact-shares/arrival/seen",
         {},
         {},
         {},
         "{}",
         QStringLiteral("seen")},
        {"device import with the key",
         [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             models::DeviceContactsImportRequest request;
             request.listName = QStringLiteral("Fiera");
             co_return QString::number((co_await e.importDeviceContacts(request, contactSharingKey)).created);
         },
         FakeReply::json(200, R"({"created":3,"updated":0,"skipped":1,"failed":0})"),
         "POST",
         "/api/import/contacts/device",
         {},
         {"Idempotency-Key"},
         {},
         R"({"contacts":[],"listName":"Fiera"})",
         QStringLiteral("3")},
    };
    for (const ContactSharingRow& row : rows)
        runRow(sharing, row);
}

TEST_F(ContactSharingEndpointsTable, ARefusedPushCarriesItsSyncError)
{
    crm.route("POST", "/api/contacts/c-1/push-microsoft")
        .reply(FakeReply::json(
            409,
            R"({"data":{"syncError":{"code":"scope_missing","message":"Manca un permesso","at":1714642200000}}})"));
    const APIError error = failureOf(sharing.pushContactToMicrosoft(QStringLiteral("c-1"), std::nullopt));
    EXPECT_EQ(httpStatusCode(error), 409);
    const std::optional<models::ContactSyncError> syncError = contactSyncError(error);
    ASSERT_TRUE(syncError);
    EXPECT_EQ(syncError->message, QStringLiteral("Manca un permesso"));
}

TEST(ContactShareRoutes, EachIdentifierIsOneSegment)
{
    EXPECT_EQ(ContactShareRoutes::shares(QStringLiteral("c_1-a.b:c")), "/api/contacts/c_1-a.b%3Ac/shares");
    EXPECT_EQ(ContactShareRoutes::shares(QStringLiteral("c/1")), "/api/contacts/c%2F1/shares");
    EXPECT_EQ(ContactShareRoutes::revoke(QStringLiteral("sh?1")), "/api/contact-shares/sh%3F1/revoke");
    EXPECT_STREQ(ContactShareRoutes::arrival, "/api/contact-shares/arrival");
    EXPECT_STREQ(ContactShareRoutes::arrivalSeen, "/api/contact-shares/arrival/seen");
    EXPECT_THROW(ContactShareRoutes::revoke(QString()), APIError);
}

} // namespace
} // namespace talvo::net::testing
