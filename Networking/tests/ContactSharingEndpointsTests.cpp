/*
 * Checks the requests ContactSharingEndpoints sends and what it makes of the answers. A table
 * pairs a coroutine, which makes one call and boils its answer down to a QString, with a canned
 * FakeReply and the expected request; runRow plays the rows one after another on the fixture's
 * single endpoint object. Outside the table, one test follows a 409 body from the thrown APIError
 * into contactSyncError, and another calls the static route builders with no client involved.
 */
#include "Networking/Endpoints/ContactSharing.h"
#include "Networking/Endpoints/ErrorReaders.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ContactSharingRow = EndpointRow<ContactSharingEndpoints>;

// Rows that pass this key list Idempotency-Key under present, which names the header without
// spelling out the value.
const QUuid contactSharingKey = QUuid::fromString(QStringLiteral("{99999999-8888-4777-8666-555555555555}"));

// One share reused in three replies, either as a share object or as an element of a shares array.
// Rows recognise it by id sh-1 or token tok-9. The line breaks fall between members, where JSON
// allows whitespace.
const QByteArray contactSharingShare = R"({"id":"sh-1","token":"tok-9","url":"https://quenta.example/s/tok-9",
  "contactId":"c-12","includesNotes":false,"hasMessage":false,"createdAt":1760000000000,
  "expiresAt":1767776000000,"viewCount":3})";

class ContactSharingEndpointsTable : public EndpointTableTest<ContactSharingEndpoints> {
protected:
    // The base class is constructed before this member, so client already exists when the
    // endpoints are built from it.
    ContactSharingEndpoints sharing{client};
};

// Designated initialisers must follow the declaration order of EndpointRow's fields, so a new row
// has to keep the order used here; a field left out takes its default. The lambdas capture
// nothing, so a suspended coroutine never depends on a closure that is already gone.
TEST_F(ContactSharingEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ContactSharingRow> rows{
        {.name = "push without a connection: {} and no key",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             // No connection means the member is left out of the body, giving {} and not a null.
             // The call yields no value, so the fixed word returned after it shows only that the
             // await ended without throwing, although the 200 body is not JSON.
             co_await e.pushContactToMicrosoft(QStringLiteral("c-1"), std::nullopt);
             co_return QStringLiteral("pushed");
         },
         .reply = FakeReply::text(200, "not json"),
         .method = "POST",
         .path = "/api/contacts/c-1/push-microsoft",
         .absent = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("pushed")},
        {.name = "push with a connection, contact id with / space é % ?",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             // The whole id must stay one path segment: / becomes %2F, the space %20, é its two
             // UTF-8 bytes %C3%A9, % becomes %25 and ? becomes %3F.
             co_await e.pushContactToMicrosoft(QStringLiteral("a/b c\u00e9%?"), QStringLiteral("conn-1"));
             co_return QStringLiteral("pushed");
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/contacts/a%2Fb%20c%C3%A9%25%3F/push-microsoft",
         .absent = {"Idempotency-Key"},
         .body = R"({"connectionId":"conn-1"})",
         .result = QStringLiteral("pushed")},
        {.name = "bulk assign with the key",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             models::ContactBulkAssignRequest request;
             request.contactIds = {QStringLiteral("c-1"), QStringLiteral("c-2")};
             request.ownerId = QStringLiteral("u-7");
             co_return QString::number((co_await e.bulkAssignContacts(request, contactSharingKey)).assigned);
         },
         .reply = FakeReply::json(200, R"({"assigned":2,"skipped":[]})"),
         .method = "POST",
         .path = "/api/contacts/bulk-assign",
         .present = {"Idempotency-Key"},
         .body = R"({"contactIds":["c-1","c-2"],"ownerId":"u-7"})",
         .result = QStringLiteral("2")},
        {.name = "share created with the key",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             models::CreateContactShareInput input;
             input.email = QStringLiteral("ada@ostrel.it");
             co_return (co_await e.createContactShare(QStringLiteral("c/12"), input, contactSharingKey)).share.id;
         },
         .reply =
             FakeReply::json(201, R"({"share":)" + contactSharingShare + R"(,"url":"https://quenta.example/s/tok-9"})"),
         .method = "POST",
         .path = "/api/contacts/c%2F12/shares",
         .present = {"Idempotency-Key"},
         .body =
             [] {
                 // The expected body is encoded from an equal input when the table is built, so
                 // this row pins that the endpoint sends the input as encodeJson writes it, not
                 // how the members are spelled.
                 models::CreateContactShareInput input;
                 input.email = QStringLiteral("ada@ostrel.it");
                 return encodeJson(input);
             }(),
         .result = QStringLiteral("sh-1")},
        {.name = "shares of a contact",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             const QList<models::ContactShareSummary> shares = co_await e.contactShares(QStringLiteral("c-12"));
             // first() needs a non-empty list; with "none" an empty answer shows up as a mismatch
             // with tok-9.
             co_return shares.isEmpty() ? QStringLiteral("none") : shares.first().token;
         },
         .reply = FakeReply::json(200, R"({"shares":[)" + contactSharingShare + "]}"),
         .method = "GET",
         .path = "/api/contacts/c-12/shares",
         .result = QStringLiteral("tok-9")},
        {.name = "revoke sends {} and gives the share",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.revokeContactShare(QStringLiteral("sh 1"))).id;
         },
         .reply = FakeReply::json(200, R"({"share":)" + contactSharingShare + "}"),
         .method = "POST",
         .path = "/api/contact-shares/sh%201/revoke",
         .absent = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("sh-1")},
        {.name = "no arrival",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             // A null arrival is a normal answer and reads as an empty optional, not as a decoding
             // error.
             const std::optional<models::ContactShareArrival> arrival = co_await e.contactShareArrival();
             co_return arrival ? arrival->contactName : QStringLiteral("none");
         },
         .reply = FakeReply::json(200, R"({"arrival":null})"),
         .method = "GET",
         .path = "/api/contact-shares/arrival",
         .result = QStringLiteral("none")},
        {.name = "an arrival",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             const std::optional<models::ContactShareArrival> arrival = co_await e.contactShareArrival();
             co_return arrival ? arrival->contactName : QStringLiteral("none");
         },
         .reply =
             FakeReply::json(200, R"({"arrival":{"contactId":"c-4","contactName":"Ada Bruni","sharerName":"Luca"}})"),
         .method = "GET",
         .path = "/api/contact-shares/arrival",
         .result = QStringLiteral("Ada Bruni")},
        {.name = "arrival seen: {} and any 2xx",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             co_await e.markContactShareArrivalSeen();
             co_return QStringLiteral("seen");
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/contact-shares/arrival/seen",
         .body = "{}",
         .result = QStringLiteral("seen")},
        {.name = "device import with the key",
         .call = [](ContactSharingEndpoints& e) -> QCoro::Task<QString> {
             // The contacts are left unset on purpose of the row's body: an empty list is still
             // written as "contacts":[].
             models::DeviceContactsImportRequest request;
             request.listName = QStringLiteral("Fiera");
             co_return QString::number((co_await e.importDeviceContacts(request, contactSharingKey)).created);
         },
         .reply = FakeReply::json(200, R"({"created":3,"updated":0,"skipped":1,"failed":0})"),
         .method = "POST",
         .path = "/api/import/contacts/device",
         .present = {"Idempotency-Key"},
         .body = R"({"contacts":[],"listName":"Fiera"})",
         .result = QStringLiteral("3")},
    };
    for (const ContactSharingRow& row : rows)
        runRow(sharing, row);
}

TEST_F(ContactSharingEndpointsTable, ARefusedPushCarriesItsSyncError)
{
    // The route has to be in place before the push is called, since a QCoro::Task starts running
    // at the call, not at the await.
    crm.route("POST", "/api/contacts/c-1/push-microsoft")
        .reply(FakeReply::json(
            409,
            R"({"data":{"syncError":{"code":"scope_missing","message":"Manca un permesso","at":1714642200000}}})"));
    const APIError error = failureOf(sharing.pushContactToMicrosoft(QStringLiteral("c-1"), std::nullopt));
    EXPECT_EQ(httpStatusCode(error), 409);
    const std::optional<models::ContactSyncError> syncError = contactSyncError(error);
    // Stops the test here if no sync error was read, because the next line dereferences the
    // optional.
    ASSERT_TRUE(syncError);
    EXPECT_EQ(syncError->message, QStringLiteral("Manca un permesso"));
}

TEST(ContactShareRoutes, EachIdentifierIsOneSegment)
{
    // Underscore, hyphen, dot and colon pass through unescaped, while the slash and question mark
    // below are encoded; a bare ? would start the query and cut off /revoke.
    EXPECT_EQ(ContactShareRoutes::shares(QStringLiteral("c_1-a.b:c")), "/api/contacts/c_1-a.b:c/shares");
    EXPECT_EQ(ContactShareRoutes::shares(QStringLiteral("c/1")), "/api/contacts/c%2F1/shares");
    EXPECT_EQ(ContactShareRoutes::revoke(QStringLiteral("sh?1")), "/api/contact-shares/sh%3F1/revoke");
    // These constants are C strings, so STREQ compares their characters where EXPECT_EQ would
    // compare addresses.
    EXPECT_STREQ(ContactShareRoutes::arrival, "/api/contact-shares/arrival");
    EXPECT_STREQ(ContactShareRoutes::arrivalSeen, "/api/contact-shares/arrival/seen");
    // An empty id throws while the path is being built; otherwise the result would be
    // /api/contact-shares//revoke, with an empty segment.
    EXPECT_THROW(ContactShareRoutes::revoke(QString()), APIError);
}

} // namespace
} // namespace talvo::net::testing
