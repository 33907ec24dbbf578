/*
 * Runs DealActionEndpoints against a fake service, checking method, path, query, headers and body
 * on the way out and the decoded value or error kind on the way back. Each table row holds a
 * coroutine that makes one call and reduces its answer to a string, which runRow compares.
 * Separate tests cover exact header text, competitor names derived from document paths, the reason
 * read out of an APIError, and identifiers refused before anything is sent. Rows differ mainly in
 * how absent, null and empty inputs are written, since those three mean different things here.
 */
#include "Networking/Endpoints/DealActions.h"

#include "EndpointTable.h"

#include "Models/tests/Deals/DealTesting.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kDealJson;
using talvo::testing::FakeReply;
using DealActionRow = EndpointRow<DealActionEndpoints>;
using DealActionTask = QCoro::Task<QString>;

// Written in lower case with braces, while the header test expects upper case without them, so the
// formatting is checked and not merely copied. The table rows create their own keys.
const QUuid dealActionKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

// Being a function, it reads kDealJson only when a test runs, after static initialisation is over.
// The deal's id is "deal-7", which no request here uses, so a row that returns it has read the
// answer.
QByteArray dealActionMutation() { return R"({"deal":)" + kDealJson + R"(,"auditId":"a-9"})"; }

// Shared by the win-back and qualifier rows, which return only the body text.
const QByteArray dealActionDraft = R"({"channel":"whatsapp","body":"Ciao Marta","canSend":true})";
const QByteArray dealActionQuestion = R"({"id":"q1","dealId":"d1","text":"Chi firma?","status":"open"})";
// The read row picks 60 from this and the change row picks 6; altering either number here means
// altering the expected results too.
const QByteArray dealActionLifecycle = R"({"kickoffOnWon":false,"reopenAfterDays":60,"renewalLeadDays":60,)"
                                       R"("inboundFreshMinutes":5,"inboundMaxAttempts":6})";

class DealActionEndpointsTable : public EndpointTableTest<DealActionEndpoints> {
protected:
    // Takes client from the base, which is fully constructed before this member.
    DealActionEndpoints actions{client};
};

TEST_F(DealActionEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // These lambdas are coroutines themselves and capture nothing: a capture would live in the
    // lambda object, not in the coroutine frame. The reference e points to the fixture's actions,
    // which outlives the loop.
    const QList<DealActionRow> rows{
        {.name = "lost closure without a version: no If-Match, the deal of the answer",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // never() is written as "reopenAt":null, while the nullopt in the middle leaves no
             // trace in the body.
             const auto patch = models::DealLostClosurePatch::make(QStringLiteral("prezzo"), std::nullopt,
                                                                   models::ReopenChoice::never());
             // The nullopt version means no X-CRM-If-Match header at all, not an empty one.
             co_return (co_await e.closeDealLost(QStringLiteral("d1"), patch, std::nullopt, QUuid::createUuid())).id;
         },
         .reply = FakeReply::json(200, dealActionMutation()),
         .method = "PATCH",
         .path = "/api/deals/d1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = R"({"status":"closed_lost","lostReason":"prezzo","reopenAt":null})",
         .result = QStringLiteral("deal-7")},
        {.name = "lost closure with If-Match 42, id with / space é % ?",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // serverDefault() leaves reopenAt out, unlike never(), which writes null. Merging the
             // two would turn "use the default" into "do not reopen".
             const auto patch = models::DealLostClosurePatch::make(QStringLiteral("prezzo"), std::nullopt,
                                                                   models::ReopenChoice::serverDefault());
             // The version travels in a header and not in the body. The id must stay one path
             // segment, hence %2F for its slash and %3F for its question mark.
             co_return (co_await e.closeDealLost(QStringLiteral("a/b c\u00e9%?"), patch, 42, QUuid::createUuid())).id;
         },
         .reply = FakeReply::json(200, dealActionMutation()),
         .method = "PATCH",
         .path = "/api/deals/a%2Fb%20c%C3%A9%25%3F",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = R"({"status":"closed_lost","lostReason":"prezzo"})",
         .result = QStringLiteral("deal-7")},
        {.name = "reopen date cleared is written as null",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // Here nullopt means clear the date, so null is written; omitting the field would
             // leave an empty patch. A negative version still counts as a version, and the header
             // is present.
             co_return (co_await e.setDealReopenAt(QStringLiteral("d1"), std::nullopt, -3, QUuid::createUuid())).id;
         },
         .reply = FakeReply::json(200, dealActionMutation()),
         .method = "PATCH",
         .path = "/api/deals/d1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = R"({"reopenAt":null})",
         .result = QStringLiteral("deal-7")},
        {.name = "reopen date in milliseconds",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // Seconds become whole milliseconds with the fraction kept: 1714557600.5 is sent as
             // 1714557600500.
             co_return (co_await e.setDealReopenAt(QStringLiteral("d1"), Date::fromSecondsSince1970(1714557600.5),
                                                   std::nullopt, QUuid::createUuid()))
                 .id;
         },
         .reply = FakeReply::json(200, dealActionMutation()),
         .method = "PATCH",
         .path = "/api/deals/d1",
         .absent = {"X-CRM-If-Match"},
         .body = R"({"reopenAt":1714557600500})",
         .result = QStringLiteral("deal-7")},
        {.name = "reopen as snooze",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // A null newDeal is a valid answer and leaves the optional empty, so it must be
             // tested before its id is read.
             const auto result =
                 co_await e.reopenDeal(QStringLiteral("d1"), models::DealReopenAction::snooze, QUuid::createUuid());
             co_return result.newDeal ? result.newDeal->id : QStringLiteral("none");
         },
         .reply = FakeReply::json(200, R"({"newDeal":null})"),
         .method = "POST",
         .path = "/api/deals/d1/reopen",
         .present = {"Idempotency-Key"},
         .body = R"({"action":"snooze"})",
         .result = QStringLiteral("none")},
        {.name = "kickoff sends the empty object",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // The call has no data to send, yet the body is {} and not empty.
             co_return (co_await e.requestDealKickoff(QStringLiteral("d1"), QUuid::createUuid()))
                 .actionItemId.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"created":true,"actionItemId":"ai-4"})"),
         .method = "POST",
         .path = "/api/deals/d1/kickoff",
         .present = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("ai-4")},
        {.name = "win-back draft on the unknown channel sends regenerate only",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // An unknown channel is left out of the body, exactly as if none had been given, so
             // the placeholder value never reaches the service.
             co_return (co_await e.lostDealReachoutDraft(QStringLiteral("d1"), models::FollowUpChannel::unknown, true,
                                                         QUuid::createUuid()))
                 .body;
         },
         .reply = FakeReply::json(200, dealActionDraft),
         .method = "POST",
         .path = "/api/deals/d1/lost-reachout",
         .present = {"Idempotency-Key"},
         .body = R"({"regenerate":true})",
         .result = QStringLiteral("Ciao Marta")},
        {.name = "win-back draft without a channel",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // regenerate is written even when false, in contrast to the reuse flag of contact
             // drafts, which is dropped when false.
             co_return (
                 co_await e.lostDealReachoutDraft(QStringLiteral("d1"), std::nullopt, false, QUuid::createUuid()))
                 .body;
         },
         .reply = FakeReply::json(200, dealActionDraft),
         .method = "POST",
         .path = "/api/deals/d1/lost-reachout",
         .body = R"({"regenerate":false})",
         .result = QStringLiteral("Ciao Marta")},
        {.name = "qualifier draft on whatsapp, lead id with a slash",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // With a known channel both fields are written, channel first. The slash of the lead
             // id becomes %2F.
             co_return (co_await e.inboundQualifierDraft(QStringLiteral("l/1"), models::FollowUpChannel::whatsapp,
                                                         false, QUuid::createUuid()))
                 .body;
         },
         .reply = FakeReply::json(200, dealActionDraft),
         .method = "POST",
         .path = "/api/inbound-leads/l%2F1/qualifier-draft",
         .present = {"Idempotency-Key"},
         .body = R"({"channel":"whatsapp","regenerate":false})",
         .result = QStringLiteral("Ciao Marta")},
        {.name = "unanswered inbound leads: a bad one is left out",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // The entry 7 is not an object; it is skipped and the call still succeeds with an
             // empty list.
             co_return QString::number((co_await e.unansweredInboundLeads()).size());
         },
         .reply = FakeReply::json(200, R"({"items":[7]})"),
         .method = "GET",
         .path = "/api/inbound-leads/unanswered",
         .result = QStringLiteral("0")},
        {.name = "root cause with an empty time zone",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // An empty time zone is sent as an empty tz parameter, not dropped. The answer {}
             // still decodes, with EUR as the currency it falls back to.
             co_return (co_await e.revenueRootCause(30, QString())).currency;
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/analytics/revenue-root-cause",
         .query = {{"days", "30"}, {"tz", ""}},
         .result = QStringLiteral("EUR")},
        {.name = "discovery questions without a status",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             const auto items = co_await e.discoveryQuestions(QStringLiteral("d1"), std::nullopt);
             // The check for an empty list matters because first() on an empty QList is not
             // allowed; an empty text simply fails the comparison.
             co_return items.isEmpty() ? QString() : items.first().text;
         },
         .reply = FakeReply::json(200, R"({"items":[)" + dealActionQuestion + R"(,{"id":""}]})"),
         .method = "GET",
         .path = "/api/deals/d1/discovery-questions",
         .result = QStringLiteral("Chi firma?")},
        {.name = "discovery questions resolved",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // The status goes out as its wire text in the query, where the row above, given none,
             // lists no query.
             co_return QString::number(
                 (co_await e.discoveryQuestions(QStringLiteral("d1"), models::DiscoveryQuestionStatus::resolved))
                     .size());
         },
         .reply = FakeReply::json(200, R"({"items":[]})"),
         .method = "GET",
         .path = "/api/deals/d1/discovery-questions",
         .query = {{"status", "resolved"}},
         .result = QStringLiteral("0")},
        {.name = "question added",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // Status 201 is accepted like 200. The question is optional in the answer, so a
             // missing one yields an empty text and a failed comparison instead of a read of
             // nothing.
             const auto mutation = co_await e.addDiscoveryQuestion(QStringLiteral("d1"), QStringLiteral("Chi firma?"),
                                                                   QUuid::createUuid());
             co_return mutation.question ? mutation.question->id : QString();
         },
         .reply = FakeReply::json(201, R"({"question":)" + dealActionQuestion + R"(,"created":true})"),
         .method = "POST",
         .path = "/api/deals/d1/discovery-questions",
         .present = {"Idempotency-Key"},
         .body = R"({"text":"Chi firma?"})",
         .result = QStringLiteral("q1")},
        {.name = "question patched under a version, both ids encoded",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             models::DiscoveryQuestionPatch patch;
             patch.status = models::DiscoveryQuestionStatus::resolved;
             // set(std::nullopt) asks for the answer to be cleared and is written as null. A patch
             // field that was never set is not written, so the two must be kept apart.
             patch.answer = models::DiscoveryQuestionPatch::Answer::set(std::nullopt);
             // Each id is encoded separately: "d 1" becomes d%201 and "q?1" becomes q%3F1. Left as
             // it is, the question mark would end the path and start a query.
             const auto mutation = co_await e.patchDiscoveryQuestion(QStringLiteral("d 1"), QStringLiteral("q?1"),
                                                                     patch, 42, QUuid::createUuid());
             co_return mutation.question ? mutation.question->id : QString();
         },
         .reply = FakeReply::json(200, R"({"question":)" + dealActionQuestion + "}"),
         .method = "PATCH",
         .path = "/api/deals/d%201/discovery-questions/q%3F1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = R"({"status":"resolved","answer":null})",
         .result = QStringLiteral("q1")},
        {.name = "objection log without a deal: a bad entry is left out",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // Without a deal the query has only days and limit. The entry lacking an id is
             // dropped, while the one lacking a type is kept, giving "o1,o3".
             const auto items = co_await e.objectionLog(std::nullopt, 90, 20);
             QStringList ids;
             // Joining the ids shows which entries survived and in what order, which a bare count
             // would not.
             for (const auto& item : items)
                 ids.append(item.id);
             co_return ids.join(QLatin1Char(','));
         },
         .reply = FakeReply::json(200, R"({"items":[{"id":"o1","type":"price"},{"type":"price"},{"id":"o3"}]})"),
         .method = "GET",
         .path = "/api/objections/log",
         .query = {{"days", "90"}, {"limit", "20"}},
         .result = QStringLiteral("o1,o3")},
        {.name = "objection log with an empty deal id sends it empty",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // QString() fills the optional, so dealId is sent empty, unlike nullopt in the row
             // above. An answer without "items" counts as an empty list, not as a decoding error.
             co_return QString::number((co_await e.objectionLog(QString(), 7, 5)).size());
         },
         .reply = FakeReply::json(200, R"({"other":[]})"),
         .method = "GET",
         .path = "/api/objections/log",
         .query = {{"days", "7"}, {"limit", "5"}, {"dealId", ""}},
         .result = QStringLiteral("0")},
        {.name = "objection logged: the answer is not read",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // Only the two fields set here appear in the body; the others are left out, not
             // written as null.
             models::ObjectionLogCreateBody body;
             body.type = models::ObjectionType::price;
             body.responseUsed = QStringLiteral("Valore");
             // The reply is not JSON, so any attempt to decode it would throw; reaching "done"
             // shows that the status alone decides.
             co_await e.logObjection(body, QUuid::createUuid());
             co_return QStringLiteral("done");
         },
         .reply = FakeReply::text(200, "not json"),
         .method = "POST",
         .path = "/api/objections/log",
         .present = {"Idempotency-Key"},
         .body = R"({"type":"price","responseUsed":"Valore"})",
         .result = QStringLiteral("done")},
        {.name = "manual debrief closed on 204",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // The two lists are written as [] even though nothing was put in them.
             models::ManualDebriefBody body;
             body.callKey = QStringLiteral("k1");
             // A 204 has no body to read, and the call completes normally on it.
             co_await e.closeManualDebrief(QStringLiteral("d/1"), body, QUuid::createUuid());
             co_return QStringLiteral("done");
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/deals/d%2F1/call-debrief",
         .present = {"Idempotency-Key"},
         .body = R"({"callKey":"k1","resolved":[],"objections":[]})",
         .result = QStringLiteral("done")},
        {.name = "manual debrief refused",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // A default body still writes callKey, as "". The refusal is thrown out of the await,
             // so "done" is not reached and the row expects an error kind instead of a result.
             co_await e.closeManualDebrief(QStringLiteral("d1"), models::ManualDebriefBody{}, QUuid::createUuid());
             co_return QStringLiteral("done");
         },
         .reply = FakeReply::json(409, R"({"data":{"reason":"closed"}})"),
         .method = "POST",
         .path = "/api/deals/d1/call-debrief",
         .body = R"({"callKey":"","resolved":[],"objections":[]})",
         .error = APIError::Kind::http},
        {.name = "proposals quietly",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // The good case comes first: it proves that proposals are read, so the zeros in the
             // next two rows come from the failures and not from a reader that finds nothing.
             co_return QString::number((co_await e.objectionProposalsQuietly(QStringLiteral("d1"))).size());
         },
         .reply = FakeReply::json(
             200, R"({"items":[{"path":"objections/price","type":"price","occurrences":3,"dealIds":["d1"]}]})"),
         .method = "GET",
         .path = "/api/objections/proposals",
         .query = {{"dealId", "d1"}},
         .result = QStringLiteral("1")},
        {.name = "proposals quietly on 500",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // The quiet call turns an error status into an empty list, so callers cannot tell a
             // failure from having no proposals.
             co_return QString::number((co_await e.objectionProposalsQuietly(QStringLiteral("d1"))).size());
         },
         .reply = FakeReply::json(500, "{}"),
         .method = "GET",
         .path = "/api/objections/proposals",
         .query = {{"dealId", "d1"}},
         .result = QStringLiteral("0")},
        {.name = "proposals quietly on an answer that is no object",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // An answer of the wrong shape is swallowed as well, not only error statuses. The
             // empty deal id is still sent as a parameter.
             co_return QString::number((co_await e.objectionProposalsQuietly(QString())).size());
         },
         .reply = FakeReply::json(200, "[1,2]"),
         .method = "GET",
         .path = "/api/objections/proposals",
         .query = {{"dealId", ""}},
         .result = QStringLiteral("0")},
        {.name = "sales lifecycle read",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // Two fields of the canned answer hold 60, reopenAfterDays and renewalLeadDays, so
             // this value alone does not tell them apart.
             co_return QString::number((co_await e.salesLifecycleSettings()).reopenAfterDays);
         },
         .reply = FakeReply::json(200, dealActionLifecycle),
         .method = "GET",
         .path = "/api/settings/sales-lifecycle",
         .result = QStringLiteral("60")},
        {.name = "sales lifecycle changed without a key",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             models::SalesLifecyclePatch patch;
             patch.reopenAfterDays = 90;
             // The field returned is one the patch does not touch, so 6 must come from the answer.
             // This call takes neither key nor version, and the row expects both headers to be
             // absent.
             co_return QString::number((co_await e.updateSalesLifecycle(patch)).inboundMaxAttempts);
         },
         .reply = FakeReply::json(200, dealActionLifecycle),
         .method = "PATCH",
         .path = "/api/settings/sales-lifecycle",
         .absent = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = R"({"reopenAfterDays":90})",
         .result = QStringLiteral("6")},
    };
    for (const auto& row : rows)
        runRow(actions, row);
}

// The table rows name headers only as present or absent; here their exact text is compared.
TEST_F(DealActionEndpointsTable, HeadersCarryTheKeyAndTheVersionAsText)
{
    // One catch-all answer serves both calls, since only the requests are examined.
    crm.routeMatching("", QRegularExpression(QStringLiteral(".*"))).reply(FakeReply::json(200, dealActionMutation()));
    const auto patch = models::DealLostClosurePatch::make(QStringLiteral("timing"), std::nullopt,
                                                          models::ReopenChoice::serverDefault());
    // Each run finishes before the next starts, which fixes the order of the recorded requests:
    // the closure is 0 and the reopen date 1.
    run(actions.closeDealLost(QStringLiteral("d1"), patch, 42, dealActionKey));
    run(actions.setDealReopenAt(QStringLiteral("d1"), std::nullopt, -12, dealActionKey));
    const auto requests = crm.requests();
    // Stops the test here if a request is missing, because at() below must not go past the end.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).header("X-CRM-If-Match"), "42");
    // The service's form of the key is upper case without braces.
    EXPECT_EQ(requests.at(0).header("Idempotency-Key"), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // The sign is kept, so versions are sent as plain signed decimal text.
    EXPECT_EQ(requests.at(1).header("X-CRM-If-Match"), "-12");
}

// A name is the file name without folder and ".md", with dashes and underscores turned into spaces
// and words capitalised: "competitors/acme-cloud_srl.md" gives "Acme Cloud Srl".
TEST_F(DealActionEndpointsTable, CompetitorNamesComeFromTheCompetitorDocuments)
{
    crm.route("GET", "/api/memory")
        .reply(FakeReply::json(200,
                               R"([{"path":"competitors/acme-cloud_srl.md","scope":"competitors"},)"
                               R"({"path":"competitors/.md","scope":"competitors"},)"
                               R"({"path":"competitors/beta.md","scope":"competitors"},)"
                               R"({"path":"competitors/acme-cloud_srl.md","scope":"competitors"}])"));
    // Four documents give three names: "competitors/.md" has nothing left once stripped and is
    // skipped. The repeated document stays twice and the order is that of the answer, so a caller
    // wanting unique names must remove repeats itself.
    EXPECT_EQ(
        run(actions.knownCompetitorNames()),
        (QStringList{QStringLiteral("Acme Cloud Srl"), QStringLiteral("Beta"), QStringLiteral("Acme Cloud Srl")}));
    const auto request = crm.requests().last();
    using Item = std::pair<QString, QString>;
    // Compared as sets, because the order of the query parameters is not part of the contract.
    EXPECT_EQ(QSet<Item>(request.queryItems.begin(), request.queryItems.end()),
              (QSet<Item>{{"scope", "competitors"}, {"includeProposed", "false"}}));
}

// Error statuses, undecodable entries and a wrong outer shape all end as an empty list instead of
// an error.
TEST_F(DealActionEndpointsTable, CompetitorNamesAreEmptyOnAnyFailure)
{
    // One undecodable document empties the whole result, even though the entry before it has a
    // usable path. The objection log behaves differently and drops just the bad entry.
    const QList<std::pair<const char*, FakeReply>> failures{
        {"error status", FakeReply::json(500, R"({"error":"boom"})")},
        {"not found", FakeReply::json(404, "{}")},
        {"one bad document fails the list", FakeReply::json(200, R"([{"path":"competitors/a.md"},{"x":1}])")},
        {"not a list", FakeReply::json(200, "{}")},
    };
    for (const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        crm.route("GET", "/api/memory").reply(reply);
        EXPECT_TRUE(run(actions.knownCompetitorNames()).isEmpty());
    }
}

// dataReason yields a text only for an http error whose JSON body has an object "data" with a text
// "reason"; everything else gives nullopt, without throwing.
TEST(DealActionDataReason, ReadsOnlyTheReasonUnderData)
{
    // An empty reason is still a reason and does not fall back to the one at the top level. The
    // notFound and decoding rows carry a well-formed body yet give none, so the kind of error
    // counts and not just its text.
    const QList<std::tuple<const char*, APIError, std::optional<QString>>> cases{
        {"reason under data", APIError::http(409, R"({"data":{"reason":"stale_version"}})"),
         QStringLiteral("stale_version")},
        {"empty reason", APIError::http(422, R"({"data":{"reason":""},"reason":"top"})"), QString()},
        {"reason at the top only", APIError::http(409, R"({"reason":"top"})"), std::nullopt},
        {"reason not text", APIError::http(409, R"({"data":{"reason":3}})"), std::nullopt},
        {"data not an object", APIError::http(409, R"({"data":"reason"})"), std::nullopt},
        {"body not JSON", APIError::http(500, "<html>reason</html>"), std::nullopt},
        {"empty body", APIError::http(500, QString()), std::nullopt},
        {"not found", APIError::notFound(R"({"data":{"reason":"gone"}})"), std::nullopt},
        {"decoding", APIError::decoding(R"({"data":{"reason":"x"}})"), std::nullopt},
        {"transport", APIError::transport(TransportError{}), std::nullopt},
    };
    for (const auto& [name, error, reason] : cases) {
        SCOPED_TRACE(name);
        // Both sides are optionals, so an empty text and no text differ. A null and an empty
        // QString compare equal, which lets QString() stand for "".
        EXPECT_EQ(dataReason(error), reason);
    }
}

// Empty, "." and ".." are refused because encoding cannot help them: dots are not escaped, and a
// URL such as /api/inbound-leads/../qualifier-draft may be collapsed to another path.
TEST_F(DealActionEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<DealActionEndpoints>> rows{
        {.name = "empty deal id",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             // An empty id would leave /api/deals//kickoff, a path that names no deal.
             co_return (co_await e.requestDealKickoff(QString(), dealActionKey)).actionItemId.value_or(QString());
         }},
        {.name = "dot dot lead id",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             co_return (co_await e.inboundQualifierDraft(QStringLiteral(".."), std::nullopt, false, dealActionKey))
                 .body;
         }},
        {.name = "dot question id",
         .call = [](DealActionEndpoints& e) -> DealActionTask {
             const auto mutation =
                 co_await e.patchDiscoveryQuestion(QStringLiteral("d1"), QStringLiteral("."),
                                                   models::DiscoveryQuestionPatch{}, std::nullopt, dealActionKey);
             co_return mutation.question ? mutation.question->id : QString();
         }},
    };
    // These rows carry no reply, method or path, since no request is expected to leave.
    for (const auto& row : rows)
        runRefused(actions, row);
}

} // namespace
} // namespace talvo::net::testing
