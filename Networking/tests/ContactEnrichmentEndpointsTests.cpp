/*
 * Checks the contact enrichment calls against the fake CRM server: statistics, enriching, applying
 * or dismissing results, and pushing a contact to Google. A table pairs calls with canned replies
 * and the expected request, as in the other contact tests, with two wrappers that turn tasks
 * without a useful answer into the text "ok". A separate test moves a controllable clock to
 * measure how long enriching waits in different modes. The last one makes sure that unusable ids
 * are refused.
 */
#include "Networking/Endpoints/ContactEnrichment.h"

#include "EndpointTable.h"

#include "Models/tests/Contacts/ContactTesting.h"

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::models::testing::kContactJson;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using EnrichmentRow = EndpointRow<ContactEnrichmentEndpoints>;

// Gives a task without a value the QString a row needs. Awaiting rethrows a failure, so "ok" is
// reached only on success and errors still arrive at the row. The task is taken by value, so this
// frame owns it until it ends.
QCoro::Task<QString> enrichmentDone(QCoro::Task<> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

// Same idea for a task with a response, which is dropped: the rows using it check the request, and
// that the answer "{}" can be decoded.
QCoro::Task<QString> enrichmentCompleted(QCoro::Task<models::ContactEnrichmentResponse> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

class ContactEnrichmentEndpointsTable : public EndpointTableTest<ContactEnrichmentEndpoints> {
protected:
    ContactEnrichmentEndpoints enrichment{client};
};

TEST_F(ContactEnrichmentEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<EnrichmentRow> rows{
        {.name = "stats {} is an empty map",
         .call = [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactStats()).size());
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/contacts/stats",
         .result = QStringLiteral("0")},
        {.name = "stats without a date",
         .call = [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             // The reply leaves out the date of the last interaction. If one were made up, the
             // text would read "4+date" instead of "4", so the row checks the count and the
             // missing date together.
             const auto stats = co_await e.contactStats();
             const auto stat = stats.value(QStringLiteral("c-1"));
             co_return QString::number(stat.interactionCount) + (stat.lastInteractionAt ? "+date" : "");
         },
         .reply = FakeReply::json(200,
                                  R"({"c-1":{"interactionCount":4,"openDealCount":1,"openValue":10.5,)"
                                  R"("lifetimeValue":20,"totalDealCount":2}})"),
         .method = "GET",
         .path = "/api/contacts/stats",
         .result = QStringLiteral("4")},
        {.name = "tessor without a provider",
         .call =
             [](ContactEnrichmentEndpoints& e) {
                 // Without a provider the key is left out of the body; it is not sent as null.
                 return enrichmentCompleted(
                     e.enrichContact(QStringLiteral("c-1"), QStringLiteral("tessor"), std::nullopt));
             },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/contacts/c-1/enrich",
         .body = QByteArray(R"({"mode":"tessor"})"),
         .result = QStringLiteral("ok")},
        {.name = "tessor with a provider, id with / space é % ?",
         .call =
             [](ContactEnrichmentEndpoints& e) {
                 // The id is encoded as a single segment even in the middle of a path, so
                 // "/enrich" stays a separate segment after it.
                 return enrichmentCompleted(e.enrichContact(QStringLiteral("a/b c\u00e9%?"), QStringLiteral("tessor"),
                                                            QStringLiteral("kinde")));
             },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/contacts/a%2Fb%20c%C3%A9%25%3F/enrich",
         .body = QByteArray(R"({"mode":"tessor","provider":"kinde"})"),
         .result = QStringLiteral("ok")},
        {.name = "another mode drops the provider; Tessor is another mode",
         .call =
             [](ContactEnrichmentEndpoints& e) {
                 // The mode is compared with its case. "Tessor" is not "tessor", so the provider
                 // that was passed is left out, while the mode itself is sent exactly as written.
                 return enrichmentCompleted(
                     e.enrichContact(QStringLiteral("c-1"), QStringLiteral("Tessor"), QStringLiteral("kinde")));
             },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/contacts/c-1/enrich",
         .body = QByteArray(R"({"mode":"Tessor"})"),
         .result = QStringLiteral("ok")},
        {.name = "providers of one entity",
         .call = [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrichmentProviders(QStringLiteral("contact"))).providers.size());
         },
         .reply = FakeReply::json(200, R"({"entity":"contact","available":true,"providers":[{"id":"p1"}]})"),
         .method = "GET",
         .path = "/api/enrichment/providers",
         .query = {{"entity", "contact"}},
         .result = QStringLiteral("1")},
        {.name = "apply with no fields returns the contact",
         .call = [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             // With no choices the body still carries "fields" as an empty object.
             co_return (co_await e.applyContactEnrichment(QStringLiteral("c-12"), {}, QStringLiteral("tessor"))).id;
         },
         .reply = FakeReply::json(200, R"({"contact":)" + kContactJson + R"(,"auditId":"a-1"})"),
         .method = "POST",
         .path = "/api/contacts/c-12/apply-enrichment",
         .body = QByteArray(R"({"fields":{},"source":"tessor"})"),
         .result = QStringLiteral("c-12")},
        {.name = "apply with choices",
         .call = [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             // A choice of false is sent as well, so the service can tell a declined field from
             // one that was never mentioned. The reply has no audit id and still succeeds, so only
             // the contact is required.
             const QMap<QString, bool> choices{{QStringLiteral("phone"), true}, {QStringLiteral("role"), false}};
             co_return (co_await e.applyContactEnrichment(QStringLiteral("c-12"), choices, QStringLiteral("web"))).id;
         },
         .reply = FakeReply::json(200, R"({"contact":)" + kContactJson + "}"),
         .method = "POST",
         .path = "/api/contacts/c-12/apply-enrichment",
         .body = QByteArray(R"({"fields":{"phone":true,"role":false},"source":"web"})"),
         .result = QStringLiteral("c-12")},
        {.name = "apply answered without a contact is decoding",
         .call = [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             // The reverse of the row above: an audit id without a contact cannot be decoded.
             co_return (co_await e.applyContactEnrichment(QStringLiteral("c-12"), {}, QStringLiteral("web"))).id;
         },
         .reply = FakeReply::json(200, R"({"auditId":"a-1"})"),
         .method = "POST",
         .path = "/api/contacts/c-12/apply-enrichment",
         .body = QByteArray(R"({"fields":{},"source":"web"})"),
         .error = APIError::Kind::decoding},
        {.name = "dismiss to the same path",
         .call = [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             // Dismissing shares the path with applying, and only the body {"dismiss":true} sets
             // it apart. The audit id is optional, hence the fallback text, which would show up as
             // a mismatch here.
             co_return (co_await e.dismissContactEnrichment(QStringLiteral("c-12"))).auditId.value_or("none");
         },
         .reply = FakeReply::json(200, R"({"ok":true,"auditId":"a-2"})"),
         .method = "POST",
         .path = "/api/contacts/c-12/apply-enrichment",
         .body = QByteArray(R"({"dismiss":true})"),
         .result = QStringLiteral("a-2")},
        {.name = "push without a connection sends {}",
         .call =
             [](ContactEnrichmentEndpoints& e) {
                 // Without a connection the body is an empty object, not an empty body. A 204 with
                 // no content counts as success.
                 return enrichmentDone(e.pushContactToGoogle(QStringLiteral("c-12"), std::nullopt));
             },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/contacts/c-12/push-google",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "push with a connection",
         .call =
             [](ContactEnrichmentEndpoints& e) {
                 // The answer is plain text and the call still succeeds, so the content of a
                 // successful push answer is not decoded.
                 return enrichmentDone(e.pushContactToGoogle(QStringLiteral("c-12"), QStringLiteral("g-1")));
             },
         .reply = FakeReply::text(200, "fatto"),
         .method = "POST",
         .path = "/api/contacts/c-12/push-google",
         .body = QByteArray(R"({"connectionId":"g-1"})"),
         .result = QStringLiteral("ok")},
        {.name = "500 is http",
         .call =
             [](ContactEnrichmentEndpoints& e) {
                 // Ignoring the body does not mean ignoring the status: a 500 makes the awaited
                 // task throw, and "ok" is never returned.
                 return enrichmentDone(e.pushContactToGoogle(QStringLiteral("c-12"), std::nullopt));
             },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "POST",
         .path = "/api/contacts/c-12/push-google",
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
    };
    for (const EnrichmentRow& row : rows)
        runRow(enrichment, row);
}

// Pins the time limit of enrichContact per mode. The provider is the same in all cases, so only
// the mode can make the difference.
TEST_F(ContactEnrichmentEndpointsTable, TessorWaitsTwoHundredTwentySecondsOtherModesSixty)
{
    struct Case {
        const char* mode;
        std::chrono::seconds limit;
    };
    // "TESSOR" gets the 60 s limit, which shows that the longer wait depends on the exact
    // lower-case spelling, just like the provider in the body.
    for (const Case& c : {Case{"tessor", 220s}, Case{"web", 60s}, Case{"TESSOR", 60s}}) {
        SCOPED_TRACE(c.mode);
        ReplyGate gate;
        crm.route("POST", "/api/contacts/c-1/enrich").reply(FakeReply::json(200, "{}").heldBy(gate));
        // start, unlike run, hands back a running call, so the test can look at its state while
        // the answer is held.
        auto running = start(
            enrichment.enrichContact(QStringLiteral("c-1"), QString::fromLatin1(c.mode), QStringLiteral("kinde")));
        // The request must have reached the server before the clock moves; otherwise time could
        // pass before the wait being measured has begun. ASSERT ends the test if it never arrives.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
        // Checks both sides of the limit: for "tessor" the call is still open at 219 s and must
        // end at 220 s, for the others at 59 s and 60 s. No real time of that length passes.
        clock.advance(c.limit - 1s);
        EXPECT_FALSE(running->done);
        clock.advance(1s);
        // The end is polled for, because the call finishes through the event loop and not inside
        // advance().
        EXPECT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
        // The gate still holds the answer, so the call can only have ended by failing, not by a
        // late reply.
        EXPECT_TRUE(running->error);
        // The held answer is never let go (HeldAnswerTimeout.h says why): it ends with the server.
    }
}

TEST_F(ContactEnrichmentEndpointsTable, RefusedIdentifiersSendNothing)
{
    // In the first row the first {} is an empty id and the second means no connection; the id is
    // what gets refused.
    const QList<RefusedRow<ContactEnrichmentEndpoints>> rows{
        {.name = "empty",
         .call = [](ContactEnrichmentEndpoints& e) { return enrichmentDone(e.pushContactToGoogle({}, {})); }},
        {.name = "dot dot",
         .call =
             [](ContactEnrichmentEndpoints& e) {
                 // Refused for any mode-independent reason the id gives: ".." would step out of
                 // /api/contacts once the URL is normalised.
                 return enrichmentCompleted(e.enrichContact(QStringLiteral(".."), QStringLiteral("tessor"), {}));
             }},
    };
    for (const auto& row : rows)
        runRefused(enrichment, row);
}

} // namespace
} // namespace talvo::net::testing
