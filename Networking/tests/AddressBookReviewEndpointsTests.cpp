/*
 * Tests the review endpoints declared in their own header: which request goes out for a call, what
 * is read from the reply, and how long a call waits. The table test walks through summary, paging,
 * apply, the removed list and restore, turning each answer into a short text to compare. The
 * timing test keeps the reply behind a gate and advances the fixture's clock to just before and
 * then exactly to the limit. The gate is opened only after the call has failed, so the late reply
 * cannot influence the outcome.
 */
#include "Networking/Endpoints/AddressBookReview.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

#include <chrono>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using AddressBookRow = EndpointRow<AddressBookReviewEndpoints>;

// Passed to apply and restore, the two calls here that change data; the reading calls take no key.
const QUuid addressBookKey = QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));

class AddressBookReviewEndpointsTable : public EndpointTableTest<AddressBookReviewEndpoints> {
protected:
    // Holds the endpoints under test, built on the base fixture's client. The calls receive it by
    // reference, so it has to outlive their tasks, which it does as a fixture member.
    AddressBookReviewEndpoints review{client};
};

TEST_F(AddressBookReviewEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Values are matched to fields by position, so unused ones in the middle need {} or
    // std::nullopt. The two header lists are neighbours: names that must be present come first,
    // names that must be absent second.
    const QList<AddressBookRow> rows{
        {"summary: only the counts of the page",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // Only total and personal enter the result text, so 40 and 8 are compared while work
             // and unsure just have to be accepted in the reply.
             const models::AddressBookReviewCounts counts = co_await e.addressBookReviewSummary();
             co_return QString::number(counts.total) + QStringLiteral("/") + QString::number(counts.personal);
         },
         FakeReply::json(200, R"({"counts":{"total":40,"work":30,"personal":8,"unsure":2}})"),
         "GET",
         "/api/contacts/address-book-review",
         {{"summary", "1"}},
         {},
         {"Idempotency-Key"},
         std::nullopt,
         QStringLiteral("40/8")},
        {"page: limit only",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // The fallback end appears only if nextCursor is missing; getting c-2 shows that the
             // cursor was read from a page with no items in it.
             co_return (co_await e.addressBookReview(50, std::nullopt, false))
                 .nextCursor.value_or(QStringLiteral("end"));
         },
         FakeReply::json(200, R"({"items":[],"nextCursor":"c-2"})"),
         "GET",
         "/api/contacts/address-book-review",
         {{"limit", "50"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("c-2")},
        {"page: an empty cursor is sent, kept contacts asked for",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // A cursor that is given but empty still goes into the query, and so does a limit of
             // 0. Only an absent cursor is left out, as in the row above.
             co_return (co_await e.addressBookReview(0, QString(), true)).nextCursor.value_or(QStringLiteral("end"));
         },
         FakeReply::json(200, R"({"items":[]})"),
         "GET",
         "/api/contacts/address-book-review",
         {{"limit", "0"}, {"cursor", ""}, {"include", "kept"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("end")},
        {"page: a server failure is not an empty page",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // The expected query holds the plain text c 1&x, so the space and the ampersand must
             // survive encoding as part of one value. The failed call has no result, just the
             // error kind.
             co_return QString::number((co_await e.addressBookReview(20, QStringLiteral("c 1&x"), false)).items.size());
         },
         FakeReply::json(500, R"({"message":"boom"})"),
         "GET",
         "/api/contacts/address-book-review",
         {{"limit", "20"}, {"cursor", "c 1&x"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::http},
        {"apply with the key",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // The same three lists are built again for the expected body and passed through
             // encodeJson, so both places must be edited together.
             const models::AddressBookReviewApplyRequest request{
                 {QStringLiteral("c-1")}, {QStringLiteral("c-2")}, {QStringLiteral("c-3")}};
             co_return QString::number((co_await e.applyAddressBookReview(request, addressBookKey)).removed);
         },
         FakeReply::json(200, R"({"kept":1,"personal":1,"removed":1})"),
         "POST",
         "/api/contacts/address-book-review/apply",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(models::AddressBookReviewApplyRequest{
             {QStringLiteral("c-1")}, {QStringLiteral("c-2")}, {QStringLiteral("c-3")}}),
         QStringLiteral("1")},
        {"removed list without a query",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // The reply has one entry, so the size gives 1; the expected query is empty, as this
             // list takes neither limit nor cursor.
             co_return QString::number((co_await e.removedAddressBookContacts()).items.size());
         },
         FakeReply::json(200, R"({"items":[{"auditId":"au-1","label":"Ada"}]})"),
         "GET",
         "/api/contacts/address-book-review/removed",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"restore with the key",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // The id sent is au-1, the audit entry as listed by the removed call, and c-3 is the
             // contact that comes back. A reply without contactId would give none and fail the
             // row.
             co_return (co_await e.restoreAddressBookContact({QStringLiteral("au-1")}, addressBookKey))
                 .contactId.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"contactId":"c-3"})"),
         "POST",
         "/api/contacts/address-book-review/restore",
         {},
         {"Idempotency-Key"},
         {},
         R"({"auditId":"au-1"})",
         QStringLiteral("c-3")},
    };
    // A reference avoids copying the row, which carries a std::function-like call, a reply and
    // several lists.
    for (const AddressBookRow& row : rows)
        runRow(review, row);
}

// The apply waits up to 120 s, the restore up to 60 s.
TEST_F(AddressBookReviewEndpointsTable, ApplyWaitsLongerThanRestore)
{
    using namespace std::chrono_literals;
    // One entry for each call under test; limit is both the amount the clock is moved and the
    // deadline the call is expected to keep.
    struct Case {
        const char* name;
        const char* path;
        std::function<QCoro::Task<QString>(AddressBookReviewEndpoints&)> call;
        talvo::Duration limit;
    };
    const Case cases[] = {
        {"apply", "/api/contacts/address-book-review/apply",
         [](AddressBookReviewEndpoints& e) -> QCoro::Task<QString> {
             // An empty request is enough, since the deadline and not the content is being tested.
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
        talvo::testing::ReplyGate gate;
        // The reply is a normal 200, but the gate keeps it from being delivered, so the call can
        // end only by running out of time.
        crm.route("POST", QString::fromLatin1(c.path)).reply(FakeReply::json(200, "{}").heldBy(gate));
        auto running = start(c.call(review));
        // Guards against moving the clock before the request has reached the server. ASSERT ends
        // the test if it never arrives, as the later checks would then mean nothing.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
        // One second short of the limit, 119 s for apply and 59 s for restore, the call must still
        // be open. The last second then brings it exactly to the limit.
        clock.advance(c.limit - 1s);
        EXPECT_FALSE(running->done);
        clock.advance(1s);
        // The clock jumps at once, but the task finishes through the event loop, so the end has to
        // be waited for rather than read directly.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
        EXPECT_TRUE(running->error);
        // Lets the held reply go once the outcome has been checked and while the gate still
        // exists; it is destroyed at the end of this pass.
        gate.release();
    }
}

} // namespace
} // namespace talvo::net::testing
