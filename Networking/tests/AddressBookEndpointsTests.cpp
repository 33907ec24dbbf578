/*
 * Runs the address book review endpoints against a fake server, first as a table of requests and
 * answers, then against a clock the test moves by hand. The table rows name the fields they set,
 * and the ones left out keep their defaults. The timing test holds the server's reply back so that
 * only the deadline can end the call, and checks that apply and restore each stop at their own
 * limit. Both tests use the same endpoints object type, built on the client from the base fixture,
 * and the same fixed key for the calls that change data.
 */
#include "Networking/Endpoints/AddressBook.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

#include <chrono>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using AddressBookRow = EndpointRow<AddressBookReviewEndpoints>;

// A fixed key keeps runs repeatable. The table rows check that the header is present, not what it
// contains.
const QUuid addressBookKey = QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));

class AddressBookReviewEndpointsTable : public EndpointTableTest<AddressBookReviewEndpoints> {
protected:
    AddressBookReviewEndpoints review{client};
};

TEST_F(AddressBookReviewEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // A row sets either result or error: the first is the text its call must return, the second
    // the kind of failure it must end with.
    const QList<AddressBookRow> rows{
        {.name = "summary: only the counts of the page",
         .call = [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // The summary shares its path with the page calls and differs by summary=1. Joining
             // two counts into 40/8 checks in one text that total and personal are read from the
             // right members.
             const models::AddressBookReviewCounts counts = co_await e.addressBookReviewSummary();
             co_return QString::number(counts.total) + QStringLiteral("/") + QString::number(counts.personal);
         },
         .reply = FakeReply::json(200, R"({"counts":{"total":40,"work":30,"personal":8,"unsure":2}})"),
         .method = "GET",
         .path = "/api/contacts/address-book-review",
         .query = {{"summary", "1"}},
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("40/8")},
        {.name = "page: limit only",
         .call = [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // std::nullopt means no cursor parameter at all, so a first page asks with the limit
             // alone.
             co_return (co_await e.addressBookReview(50, std::nullopt, false))
                 .nextCursor.value_or(QStringLiteral("end"));
         },
         .reply = FakeReply::json(200, R"({"items":[],"nextCursor":"c-2"})"),
         .method = "GET",
         .path = "/api/contacts/address-book-review",
         .query = {{"limit", "50"}},
         .result = QStringLiteral("c-2")},
        {.name = "page: an empty cursor is sent, kept contacts asked for",
         .call = [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // QString() makes an optional that holds an empty string, which is not the same as
             // std::nullopt: the cursor parameter is sent with no value. The true flag becomes
             // include=kept, and a reply without nextCursor leaves the optional empty, giving end.
             co_return (co_await e.addressBookReview(0, QString(), true)).nextCursor.value_or(QStringLiteral("end"));
         },
         .reply = FakeReply::json(200, R"({"items":[]})"),
         .method = "GET",
         .path = "/api/contacts/address-book-review",
         .query = {{"limit", "0"}, {"cursor", ""}, {"include", "kept"}},
         .result = QStringLiteral("end")},
        {.name = "page: a server failure is not an empty page",
         .call = [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // The ampersand has to be escaped in the query, or the server would read c 1 as the
             // cursor and x as another parameter. The 500 must surface as an http error; a size of
             // 0 would look like the end of the list.
             co_return QString::number((co_await e.addressBookReview(20, QStringLiteral("c 1&x"), false)).items.size());
         },
         .reply = FakeReply::json(500, R"({"message":"boom"})"),
         .method = "GET",
         .path = "/api/contacts/address-book-review",
         .query = {{"limit", "20"}, {"cursor", "c 1&x"}},
         .error = APIError::Kind::http},
        {.name = "apply with the key",
         .call = [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // Three different ids, one for each list, so that lists swapped on the way out would
             // change the body.
             const models::AddressBookReviewApplyRequest request{
                 {QStringLiteral("c-1")}, {QStringLiteral("c-2")}, {QStringLiteral("c-3")}};
             co_return QString::number((co_await e.applyAddressBookReview(request, addressBookKey)).removed);
         },
         .reply = FakeReply::json(200, R"({"kept":1,"personal":1,"removed":1})"),
         .method = "POST",
         .path = "/api/contacts/address-book-review/apply",
         .present = {"Idempotency-Key"},
         .body = encodeJson(models::AddressBookReviewApplyRequest{
             {QStringLiteral("c-1")}, {QStringLiteral("c-2")}, {QStringLiteral("c-3")}}),
         .result = QStringLiteral("1")},
        {.name = "removed list without a query",
         .call = [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.removedAddressBookContacts()).items.size());
         },
         .reply = FakeReply::json(200, R"({"items":[{"auditId":"au-1","label":"Ada"}]})"),
         .method = "GET",
         .path = "/api/contacts/address-book-review/removed",
         .result = QStringLiteral("1")},
        {.name = "restore with the key",
         .call = [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // A restore is addressed by the auditId of the removal, not by the contact; the
             // contact's id comes back in the answer.
             co_return (co_await e.restoreAddressBookContact({QStringLiteral("au-1")}, addressBookKey))
                 .contactId.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"contactId":"c-3"})"),
         .method = "POST",
         .path = "/api/contacts/address-book-review/restore",
         .present = {"Idempotency-Key"},
         .body = R"({"auditId":"au-1"})",
         .result = QStringLiteral("c-3")},
    };
    for (const AddressBookRow& row : rows)
        runRow(review, row);
}

// The apply waits up to 120 s, the restore up to 60 s.
TEST_F(AddressBookReviewEndpointsTable, ApplyWaitsLongerThanRestore)
{
    using namespace std::chrono_literals;
    // Pairs a call with the longest time it may wait. The QString result exists only to give both
    // calls one type, since neither is expected to finish with an answer.
    struct Case {
        const char* name;
        const char* path;
        std::function<QCoro::Task<QString>(AddressBookReviewEndpoints&)> call;
        talvo::Duration limit;
    };
    const Case cases[] = {
        {"apply", "/api/contacts/address-book-review/apply",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.applyAddressBookReview({}, addressBookKey)).kept);
         },
         120s},
        {"restore", "/api/contacts/address-book-review/restore",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.restoreAddressBookContact({QStringLiteral("au-1")}, addressBookKey))
                 .contactId.value_or(QString());
         },
         60s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate for each case starts with no waiting replies, so the count of 1 below belongs
        // to this case's request.
        talvo::testing::ReplyGate gate;
        crm.route("POST", QString::fromLatin1(c.path)).reply(FakeReply::json(200, "{}").heldBy(gate));
        // The call is started without waiting for its end, because the test has to move the clock
        // while it is still running.
        auto running = start(c.call(review));
        // Only once the server holds the request is the call known to be in flight; moving the
        // clock earlier would not test the wait for an answer.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
        // For apply this moves 119 s, where the call must still be waiting, and the next second
        // reaches 120 s. For restore the steps are 59 s and 60 s. A limit that is too short fails
        // the first check, one that is too long the second.
        clock.advance(c.limit - 1s);
        EXPECT_FALSE(running->done);
        clock.advance(1s);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
        // Being done is not enough: the call must have ended with an error, as no reply was
        // delivered.
        EXPECT_TRUE(running->error);
        // The held answer is never let go (HeldAnswerTimeout.h says why): it ends with the server.
    }
}

} // namespace
} // namespace talvo::net::testing
