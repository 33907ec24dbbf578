/*
 * Pins the traffic of DiscoveryEndpoints, which covers suggestions, the review queue and merges.
 * Tables of calls run against fake replies and check method, path, query or body, and then the
 * decoded result or the error kind. The apply route has a table of its own because several
 * decisions share it and differ just in body and key. Separate tests handle snooze limits,
 * time-outs, the public route builders and refused identifiers. The last two tests need no
 * fixture: they encode and decode the body types directly.
 */
#include "Networking/Endpoints/Discovery.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Support/Coding/Json.h"

#include <QTimeZone>
#include <QUuid>

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using DiscoveryRow = EndpointRow<DiscoveryEndpoints>;

// Calls that take a key are given this one value throughout, except where a test needs a second,
// different key.
const QUuid discoveryKey = QUuid::fromString(QStringLiteral("{7a6b5c4d-3e2f-4a1b-8c9d-0e1f2a3b4c5d}"));
// The header spelling of the key above: capitals and no braces. The snooze test compares it byte
// for byte, so lower case here would fail.
const QByteArray discoveryKeyText = "7A6B5C4D-3E2F-4A1B-8C9D-0E1F2A3B4C5D";

// Served to nearly all apply rows. The entity id d1 differs from the suggestion ids in the paths,
// so a result of "d1" must come from the answer and not from the argument.
const QByteArray discoveryApplied = R"({"entityType":"deal","entityId":"d1","auditId":"a1"})";
// An empty queue that still sets vormAvailable, which lets the review queue row check the flag
// without describing an item.
const QByteArray discoveryQueue = R"({"items":[],"total":0,"vormAvailable":true})";
// The answer to undoing a merge suggestion has a nested undo object. A plain decision is answered
// with restored alone, so that object has to be optional in the decoded type.
const QByteArray discoveryUndone =
    R"({"restored":true,"undo":{"outcome":"undone","mergeId":"mg1","entity":"contact"}})";

// A call of the apply route whose result is shown as the entity it touched.
QCoro::Task<QString> discoveryEntity(QCoro::Task<models::DiscoveryApplyResult> call)
{
    // The task is a by-value parameter and so lives in this coroutine's frame until it is done.
    // Callers pass a temporary; with a reference parameter it would be gone by the time a
    // suspended call resumed. An error from the call leaves through this co_await unchanged.
    const models::DiscoveryApplyResult result = co_await call;
    co_return result.entityId;
}

// Adds the endpoints under test to the base fixture, whose client, crm, network and clock the
// tests use. The client is part of the base and therefore exists before this member is
// initialised.
class DiscoveryEndpointsTable : public EndpointTableTest<DiscoveryEndpoints> {
protected:
    DiscoveryEndpoints discovery{client};
};

// Covers the scan and the calls that fetch something. The scan is a POST with a body; the others
// are GET requests whose parameters sit in the query.
TEST_F(DiscoveryEndpointsTable, ReadsSendWhatTheServiceExpects)
{
    const QList<DiscoveryRow> rows{
        {.name = "scan with the caller's figures",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // Both arguments are plain numbers, so swapping them would still compile; the
             // different values 14 and 200 expose that in the body. The four counts in the reply
             // also differ, so "5" can come from suggestionsCreated alone.
             co_return QString::number((co_await e.scanDiscovery(14, 200)).suggestionsCreated);
         },
         .reply = FakeReply::json(
             200, R"({"emailsScanned":40,"transcriptsScanned":3,"suggestionsCreated":5,"suggestionsSkipped":1})"),
         .method = "POST",
         .path = "/api/discovery/scan",
         .body = QByteArray(R"({"daysBack":14,"maxItems":200})"),
         .result = QStringLiteral("5")},
        {.name = "list without filters: limit, accept and include only",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The three filters after the limit are absent and must not show up as empty
             // parameters. What remains is the limit and the fixed pair accept=prepare_quote and
             // include=merge, which the caller does not supply.
             const auto list = co_await e.listDiscoverySuggestions(25, std::nullopt, std::nullopt, std::nullopt);
             co_return QString::number(list.stats.pending);
         },
         .reply = FakeReply::json(200, R"({"suggestions":[],"stats":{"pending":2,"applied":0,"dismissed":0}})"),
         .method = "GET",
         .path = "/api/discovery",
         .query = {{"limit", "25"}, {"accept", "prepare_quote"}, {"include", "merge"}},
         .result = QStringLiteral("2")},
        {.name = "list with every filter, an empty one sent empty",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The id c&1 contains the character that separates query parameters. Unescaped it
             // would be cut to c, followed by a stray parameter 1. The last filter is present but
             // empty, so it is sent as sourceId with no value, unlike an absent one.
             const auto list =
                 co_await e.listDiscoverySuggestions(5, QStringLiteral("c&1"), QStringLiteral("email"), QString());
             co_return QString::number(list.suggestions.size());
         },
         .reply = FakeReply::json(200, R"({"suggestions":[],"stats":{"pending":0,"applied":0,"dismissed":0}})"),
         .method = "GET",
         .path = "/api/discovery",
         .query = {{"limit", "5"},
                   {"accept", "prepare_quote"},
                   {"include", "merge"},
                   {"contactId", "c&1"},
                   {"sourceType", "email"},
                   {"sourceId", ""}},
         .result = QStringLiteral("0")},
        {.name = "pending by contact with include",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The answer is an object whose member names are contact ids, not fixed fields.
             // value() gives 0 for a contact that is not listed, so a failed lookup would show as
             // "0" against the expected "3".
             co_return QString::number((co_await e.pendingDiscoveryByContact()).counts.value(QStringLiteral("c1")));
         },
         .reply = FakeReply::json(200, R"({"c1":3,"c2":1})"),
         .method = "GET",
         .path = "/api/discovery/pending-by-contact",
         .query = {{"include", "merge"}},
         .result = QStringLiteral("3")},
        {.name = "source of an id with / space é % ?",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The id is encoded as one segment in front of the fixed /source: / becomes %2F, the
             // space %20, é %C3%A9, % %25 and ? %3F.
             co_return (co_await e.discoverySource(QStringLiteral("a/b c\u00e9%?"))).body;
         },
         .reply = FakeReply::json(200, R"({"kind":"email","body":"Ciao Anna"})"),
         .method = "GET",
         .path = "/api/discovery/a%2Fb%20c%C3%A9%25%3F/source",
         .result = QStringLiteral("Ciao Anna")},
        {.name = "dismissed with days and include",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // total() is computed from the decoded answer, which has two lists and no total of
             // its own; both are empty here.
             co_return QString::number((co_await e.listDismissedDiscovery(7)).total());
         },
         .reply = FakeReply::json(200, R"({"dismissed":[],"expired":[]})"),
         .method = "GET",
         .path = "/api/discovery/dismissed",
         .query = {{"days", "7"}, {"include", "merge"}},
         .result = QStringLiteral("0")},
        {.name = "review queue with limit and include",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The limit is the caller's and include=merge is added by the call, as in the
             // suggestion list, but there is no accept parameter on this route.
             co_return (co_await e.reviewQueue(50)).vormAvailable ? QStringLiteral("vorm") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, discoveryQueue),
         .method = "GET",
         .path = "/api/review-queue",
         .query = {{"limit", "50"}, {"include", "merge"}},
         .result = QStringLiteral("vorm")},
        {.name = "learning stats by the zone's identifier",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The zone goes out by its identifier, Europe/Rome, not as an offset or abbreviation.
             // The row relies on the machine's time zone data, since a QTimeZone built from an
             // identifier unknown to the system is invalid.
             const auto stats = co_await e.reviewLearningStats(QTimeZone("Europe/Rome"));
             co_return QString::number(stats.accuracy);
         },
         .reply = FakeReply::json(200, R"({"accuracy":82,"decisions":12})"),
         .method = "GET",
         .path = "/api/review-queue/stats",
         .query = {{"tz", "Europe/Rome"}},
         .result = QStringLiteral("82")},
        {.name = "a missing suggestion is notFound",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The suggestion id is well formed, so the request does go out and the error stems
             // from the 404 of the service. Compare RefusedIdentifiersSendNothing, where nothing
             // is sent.
             co_return (co_await e.discoverySource(QStringLiteral("s9"))).body;
         },
         .reply = FakeReply::json(404, R"({"error":"not found"})"),
         .method = "GET",
         .path = "/api/discovery/s9/source",
         .error = APIError::Kind::notFound},
        {.name = "a queue with an unreadable item is decoding",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The single item is the number 7 where an object belongs. The whole answer fails
             // with it; skipping the bad item would give a queue shorter than its total of 1.
             co_return QString::number((co_await e.reviewQueue(5)).total);
         },
         .reply = FakeReply::json(200, R"({"items":[7],"total":1})"),
         .method = "GET",
         .path = "/api/review-queue",
         .query = {{"limit", "5"}, {"include", "merge"}},
         .error = APIError::Kind::decoding},
    };
    // All rows share the fixture's one endpoints object and run in the order written.
    for (const DiscoveryRow& row : rows)
        runRow(discovery, row);
}

// Applying, sending a follow-up, marking a hand-off, confirming a review item and applying a merge
// all POST to /api/discovery/{id}/apply. The service can tell them apart just by the action and
// overrides in the body, so an extra or missing member would ask for another decision.
TEST_F(DiscoveryEndpointsTable, ApplyRouteBodiesTellTheDecisionsApart)
{
    // These values are prepared up front and captured by copy in the rows below. Members not
    // assigned here stay absent, which is the state the expected bodies depend on.
    models::DiscoveryApplyOverrides linkOnly;
    linkOnly.linkDealId = QStringLiteral("d7");
    models::DiscoveryFollowupSendOverrides allAbsent;
    models::DiscoveryFollowupSendOverrides varsOnly;
    // The second value is empty on purpose. It must be sent as "" and keep its place, because
    // dropping it would change the number and the positions of the template values.
    varsOnly.templateVars = QStringList{QStringLiteral("Anna"), QString()};
    models::DiscoveryFollowupSendOverrides edited;
    // A null string assigned to an optional member counts as present, so the subject is sent as
    // "". This is not the same as varsOnly, where subject was not assigned and is left out.
    edited.subject = QString();
    edited.body = QStringLiteral("Ciao");
    edited.templateVars = QStringList{QStringLiteral("x")};

    const QList<DiscoveryRow> rows{
        {.name = "apply as proposed",
         .call =
             [](DiscoveryEndpoints& e) { return discoveryEntity(e.applyDiscoverySuggestion(QStringLiteral("s/1"))); },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s%2F1/apply",
         .absent = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("d1")},
        {.name = "apply with nil overrides sends {}",
         .call =
             [](DiscoveryEndpoints& e) {
                 // Passing nullopt explicitly must give the same {} as leaving the argument out in
                 // the row above.
                 return discoveryEntity(e.applyDiscoverySuggestion(QStringLiteral("s1"), std::nullopt));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .body = QByteArray("{}"),
         .result = QStringLiteral("d1")},
        {.name = "apply with all-absent overrides sends {}",
         .call =
             [](DiscoveryEndpoints& e) {
                 // The overrides object exists here but has nothing in it. It has to collapse to
                 // {} as well; {"overrides":{}} would differ from a suggestion applied as
                 // proposed.
                 return discoveryEntity(
                     e.applyDiscoverySuggestion(QStringLiteral("s1"), models::DiscoveryApplyOverrides{}));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .body = QByteArray("{}"),
         .result = QStringLiteral("d1")},
        {.name = "apply with only a deal to link",
         .call =
             [linkOnly](DiscoveryEndpoints& e) {
                 // The lambda captures a value but is not itself a coroutine: it starts the call
                 // and returns the task of discoveryEntity. Writing co_await inside it would tie
                 // the coroutine to a closure that it does not keep alive.
                 return discoveryEntity(e.applyDiscoverySuggestion(QStringLiteral("s1"), linkOnly));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .body = QByteArray(R"({"overrides":{"linkDealId":"d7"}})"),
         .result = QStringLiteral("d1")},
        {.name = "follow-up send with all-absent overrides: no overrides",
         .call =
             [allAbsent](DiscoveryEndpoints& e) {
                 // The same collapse as for a plain apply, but the action must survive: the body
                 // is {"action":"send"}. Without it the request would be an ordinary apply. The
                 // key is required here, since this call sends something to a person.
                 return discoveryEntity(e.sendDiscoveryFollowup(QStringLiteral("s1"), allAbsent, discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":"send"})"),
         .result = QStringLiteral("d1")},
        {.name = "follow-up send with only template values",
         .call =
             [varsOnly](DiscoveryEndpoints& e) {
                 // One assigned member is enough for the overrides object to appear, and it holds
                 // that member alone, both values included: ["Anna",""].
                 return discoveryEntity(e.sendDiscoveryFollowup(QStringLiteral("s1"), varsOnly, discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":"send","overrides":{"templateVars":["Anna",""]}})"),
         .result = QStringLiteral("d1")},
        {.name = "follow-up send with an empty subject sends it whole",
         .call =
             [edited](DiscoveryEndpoints& e) {
                 // All three members are present, so all three are sent, the empty subject too. An
                 // empty edit is passed on as the caller's choice and not swapped for the proposed
                 // text.
                 return discoveryEntity(e.sendDiscoveryFollowup(QStringLiteral("s1"), edited, discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":"send","overrides":{"subject":"","body":"Ciao","templateVars":["x"]}})"),
         .result = QStringLiteral("d1")},
        {.name = "hand-off without a body",
         .call =
             [](DiscoveryEndpoints& e) {
                 // A hand-off has its own action word, handoff_done, and with no text given there
                 // is no overrides member.
                 return discoveryEntity(
                     e.markDiscoveryFollowupHandedOff(QStringLiteral("s1"), std::nullopt, discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":"handoff_done"})"),
         .result = QStringLiteral("d1")},
        {.name = "hand-off with the body sent",
         .call =
             [](DiscoveryEndpoints& e) {
                 // The text is nested as overrides.body and not placed next to the action, the
                 // same layout as a follow-up send.
                 return discoveryEntity(
                     e.markDiscoveryFollowupHandedOff(QStringLiteral("s1"), QStringLiteral("Ciao Anna"), discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":"handoff_done","overrides":{"body":"Ciao Anna"}})"),
         .result = QStringLiteral("d1")},
        {.name = "confirm with nil overrides sends {}",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // confirmReviewItem uses the apply route with no key and hands nothing back, so the
             // row returns a fixed "ok" to show that the call completed.
             co_await e.confirmReviewItem(QStringLiteral("r1"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/r1/apply",
         .absent = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "confirm linking another deal",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // ReviewOverrides is a different type from DiscoveryApplyOverrides, yet its JSON has
             // to match: the deal appears as overrides.linkDealId in both.
             co_await e.confirmReviewItem(QStringLiteral("r1"), ReviewOverrides{QStringLiteral("d9")});
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/r1/apply",
         .body = QByteArray(R"({"overrides":{"linkDealId":"d9"}})"),
         .result = QStringLiteral("ok")},
        {.name = "confirm whose answer does not read is decoding",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The reply is valid JSON but an array where an object is expected. Although the
             // caller gets no value, the answer is still decoded, and a shape that does not fit is
             // an error.
             co_await e.confirmReviewItem(QStringLiteral("r1"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, R"([1,2])"),
         .method = "POST",
         .path = "/api/discovery/r1/apply",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "confirm on an empty 2xx completes",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // An empty success is accepted where an unreadable one is not. Together with the row
             // above this fixes the rule: no body is fine, a body of the wrong shape is a decoding
             // error.
             co_await e.confirmReviewItem(QStringLiteral("r1"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/discovery/r1/apply",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "merge apply with an empty target sends {}",
         .call =
             [](DiscoveryEndpoints& e) {
                 // An empty merge target is treated as no target and gives {}. That differs from
                 // an empty subject, which is sent as it is, because an empty id cannot name a
                 // record to merge into. The path also shows the space in m 1 as %20.
                 return discoveryEntity(e.applyMergeSuggestion(QStringLiteral("m 1"), QString(), discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/m%201/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("d1")},
        {.name = "merge apply with no target sends {}",
         .call =
             [](DiscoveryEndpoints& e) {
                 // No target at all gives the same body as the empty one above, so the two cases
                 // cannot be told apart on the wire.
                 return discoveryEntity(e.applyMergeSuggestion(QStringLiteral("m1"), std::nullopt, discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/m1/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("d1")},
        {.name = "merge apply with a target, untrimmed",
         .call =
             [](DiscoveryEndpoints& e) {
                 // The target " c2" keeps its leading space. Only a fully empty string counts as
                 // missing; any other text is passed through without trimming.
                 return discoveryEntity(
                     e.applyMergeSuggestion(QStringLiteral("m1"), QStringLiteral(" c2"), discoveryKey));
             },
         .reply = FakeReply::json(200, discoveryApplied),
         .method = "POST",
         .path = "/api/discovery/m1/apply",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"overrides":{"mergeTargetId":" c2"}})"),
         .result = QStringLiteral("d1")},
    };
    // The loop runs while the prepared values captured by the rows are still in scope, and the
    // closures hold their own copies in any case.
    for (const DiscoveryRow& row : rows)
        runRow(discovery, row);
}

// Dismissing, restoring, routing to Vorm and undoing each have a route of their own. The rows
// mainly set apart which calls read the answer, which tolerate an empty one, and which carry a
// key.
TEST_F(DiscoveryEndpointsTable, OtherDecisionsSendWhatTheServiceExpects)
{
    const QList<DiscoveryRow> rows{
        {.name = "plain dismissal posts {}",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // With the id alone, the plain form of the dismissal is used. It gives back no
             // answer, and the reply's success member is not shown to the caller.
             co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, R"({"success":true})"),
         .method = "POST",
         .path = "/api/discovery/s1/dismiss",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "plain dismissal whose answer does not read throws",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // As with confirming, the unused answer is still decoded, so [1,2] ends in a decoding
             // error and not in "ok".
             co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, R"([1,2])"),
         .method = "POST",
         .path = "/api/discovery/s1/dismiss",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "plain dismissal on an empty 2xx completes",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The body is empty although the status is 200 and not 204. What counts is the
             // missing content, not the particular success code.
             co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(200),
         .method = "POST",
         .path = "/api/discovery/s1/dismiss",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "dismissal with a note and an empty code list",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The form with a note and codes returns the answer, and success:false comes back as
             // a value, not as an exception. The empty list is present and is sent as [], which is
             // distinct from giving no codes.
             const auto answer =
                 co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"), QStringLiteral("doppione"), QStringList{});
             co_return answer.success ? QStringLiteral("yes") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"success":false})"),
         .method = "POST",
         .path = "/api/discovery/s1/dismiss",
         .body = QByteArray(R"({"note":"doppione","reasonCodes":[]})"),
         .result = QStringLiteral("no")},
        {.name = "dismissal with codes only",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The list is filled by append, which leaves no doubt that it holds one string. With
             // the note absent, the body has reasonCodes and no note member.
             QStringList codes;
             codes.append(QStringLiteral("wrong_deal"));
             const auto answer = co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"), std::nullopt, codes);
             co_return answer.success ? QStringLiteral("yes") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"success":true})"),
         .method = "POST",
         .path = "/api/discovery/s1/dismiss",
         .body = QByteArray(R"({"reasonCodes":["wrong_deal"]})"),
         .result = QStringLiteral("yes")},
        {.name = "restore on a non-JSON 2xx with the key",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The reply is the text "restored" with type text/plain, which other calls would
             // reject. Restoring depends on the status alone, so this succeeds. The id s/1 appears
             // as s%2F1.
             co_await e.restoreDiscoverySuggestion(QStringLiteral("s/1"), discoveryKey);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::bytes(200, "restored", "text/plain"),
         .method = "POST",
         .path = "/api/discovery/s%2F1/restore",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "route to Vorm answering false",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The call returns a bare bool taken from success, and false is a normal answer.
             // Without a note the body is {}.
             co_return (co_await e.routeDiscoveryToVorm(QStringLiteral("s1"), std::nullopt)) ? QStringLiteral("yes")
                                                                                             : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"success":false})"),
         .method = "POST",
         .path = "/api/discovery/s1/route-to-vorm",
         .body = QByteArray("{}"),
         .result = QStringLiteral("no")},
        {.name = "route to Vorm answering {} fails",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // Here success is missing, and the call must fail and not return false. Otherwise a
             // broken answer would look like a refusal by the service.
             co_return (co_await e.routeDiscoveryToVorm(QStringLiteral("s1"), QStringLiteral("per Vorm")))
                 ? QStringLiteral("yes")
                 : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/discovery/s1/route-to-vorm",
         .body = QByteArray(R"({"note":"per Vorm"})"),
         .error = APIError::Kind::decoding},
        {.name = "undo a decision posts {} without a key",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // Undoing an ordinary decision sends no key, and its answer has no undo object, just
             // the restored flag.
             co_return (co_await e.undoDiscoveryDecision(QStringLiteral("s1"))).restored ? QStringLiteral("restored")
                                                                                         : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"restored":true})"),
         .method = "POST",
         .path = "/api/discovery/s1/undo",
         .absent = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("restored")},
        {.name = "undo a merge suggestion with the key",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // The path has the same form as in the row above, and so does the body; the key is
             // what sets this request apart.
             const auto answer = co_await e.undoMergeSuggestion(QStringLiteral("s/1"), discoveryKey);
             // undo is optional, so it is tested before it is dereferenced. Had the object been
             // lost in decoding, the row would show "-" against "mg1".
             co_return answer.undo ? answer.undo->mergeId : QStringLiteral("-");
         },
         .reply = FakeReply::json(200, discoveryUndone),
         .method = "POST",
         .path = "/api/discovery/s%2F1/undo",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("mg1")},
        {.name = "undo a merge with the key, the id one segment",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // Dots are not escaped but the slash is, so ../admin becomes ..%2Fadmin and stays a
             // single segment under /api/merges. It is accepted because it is more than two bare
             // dots. The outcome already_undone is decoded as a normal answer, not raised as an
             // error.
             co_return (co_await e.undoMerge(QStringLiteral("../admin"), discoveryKey)).mergeId;
         },
         .reply = FakeReply::json(200, R"({"outcome":"already_undone","mergeId":"mg2","entity":"company"})"),
         .method = "POST",
         .path = "/api/merges/..%2Fadmin/undo",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("mg2")},
    };
    // Dismissal rows repeat one route with different replies, so each row depends on getting its
    // own reply and not that of the row before.
    for (const DiscoveryRow& row : rows)
        runRow(discovery, row);
}

// The limit is applied on the client before sending: out-of-range days are moved to the nearest
// bound and not refused.
TEST_F(DiscoveryEndpointsTable, SnoozeDaysAreBroughtIntoOneToThirty)
{
    // Pairs of days asked and days sent. 0 and -5 rise to 1, 45 falls to 30, and the bounds 1 and
    // 30 pass unchanged, which catches a comparison that is off by one.
    const QList<std::pair<qint64, qint64>> cases{{0, 1}, {-5, 1}, {1, 1}, {30, 30}, {45, 30}};
    for (const auto& [asked, sent] : cases) {
        // Adds the days asked to any failure message, since the five passes share the same checks.
        SCOPED_TRACE(asked);
        crm.route("POST", "/api/discovery/s1/snooze").reply(FakeReply::json(200, R"({"snoozedUntil":1767225600000})"));
        const models::DiscoverySnoozeResult result =
            run(discovery.snoozeDiscoverySuggestion(QStringLiteral("s1"), asked, discoveryKey));
        EXPECT_TRUE(result.snoozedUntil.has_value());
        // Requests pile up on the same fake over the passes, so last() picks the one just sent;
        // first() would compare each pass with the request for 0 days.
        const talvo::testing::RecordedRequest request = crm.requests().last();
        // Both bodies go through endpointJson before they are compared. For 45 asked, the expected
        // body is {"days":30}, with the figure as a number and not as text.
        EXPECT_EQ(endpointJson(request.body), endpointJson("{\"days\":" + QByteArray::number(sent) + "}"));
        EXPECT_EQ(request.header("Idempotency-Key"), discoveryKeyText);
    }
}

// Sending a follow-up and reporting a hand-off use the same route but allow different waits, so
// the limit belongs to the call and not to the path.
TEST_F(DiscoveryEndpointsTable, FollowupSendWaitsFortyFiveSeconds)
{
    // The call is handed over as a lambda and so starts inside the helper, under the fixture's
    // network and clock. Starting it here would begin the wait before the helper was ready.
    expectTimeOutAt(
        crm, network, clock,
        [this] {
            return discoveryEntity(discovery.sendDiscoveryFollowup(QStringLiteral("s1"), std::nullopt, discoveryKey));
        },
        45s);
    // Another key: the service answers a repeated one without running it again.
    expectTimeOutAt(
        crm, network, clock,
        [this] {
            // With 60 seconds here against 45 above, a single limit shared by both calls would
            // fail one of the two checks.
            return discoveryEntity(
                discovery.markDiscoveryFollowupHandedOff(QStringLiteral("s1"), std::nullopt, QUuid::createUuid()));
        },
        60s);
}

// The builders are public so that other code can name a route without making the call. They must
// therefore encode and refuse ids in the same way as the endpoints do.
TEST_F(DiscoveryEndpointsTable, RouteBuildersGiveThePathsTheCallsUse)
{
    // built is computed while the table is being filled, so an exception from a builder would end
    // the test there and not in the comparison loop.
    struct Case {
        const char* name;
        QString built;
        const char* expected;
    };
    // The first id shows what stays as it is: letters, digits, underscore, hyphen and a dot inside
    // a longer name. In m/../x the slashes become %2F, giving m%2F..%2Fx, so the dots in the
    // middle cannot climb out of /api/merges.
    const QList<Case> cases{
        {"apply", DiscoveryFollowupRoutes::apply(QStringLiteral("sug_42-ab.c")), "/api/discovery/sug_42-ab.c/apply"},
        {"snooze", DiscoveryFollowupRoutes::snooze(QStringLiteral("sug_42")), "/api/discovery/sug_42/snooze"},
        {"apply, an id with / space é % ?", DiscoveryFollowupRoutes::apply(QStringLiteral("a/b c\u00e9%?")),
         "/api/discovery/a%2Fb%20c%C3%A9%25%3F/apply"},
        {"discovery undo", MergeRoutes::discoveryUndo(QStringLiteral("s1")), "/api/discovery/s1/undo"},
        {"merge undo, a slash stays in its segment", MergeRoutes::mergeUndo(QStringLiteral("m/../x")),
         "/api/merges/m%2F..%2Fx/undo"},
    };
    // The expected paths are pure ASCII, since é is already written as %C3%A9, so QLatin1String
    // compares them correctly.
    for (const Case& c : cases)
        EXPECT_EQ(c.built, QLatin1String(c.expected)) << c.name;

    // The literals above do not prove that the endpoints use these builders. This part sends a
    // real call with the awkward id and compares the recorded path with the builder's output.
    crm.route("POST", "/api/discovery/a%2Fb%20c%C3%A9%25%3F/apply").reply(FakeReply::json(200, discoveryApplied));
    run(discovery.applyDiscoverySuggestion(QStringLiteral("a/b c\u00e9%?")));
    EXPECT_EQ(crm.requests().last().path, DiscoveryFollowupRoutes::apply(QStringLiteral("a/b c\u00e9%?")));

    // The three ids that cannot form a segment of their own. The builders are plain functions, so
    // the exception comes straight from the call with no task to run. One builder from each group
    // is tried.
    for (const QString& refused : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        EXPECT_THROW(DiscoveryFollowupRoutes::snooze(refused), APIError);
        EXPECT_THROW(MergeRoutes::mergeUndo(refused), APIError);
    }
}

// The same three kinds of id, now through the calls themselves. One call is taken from each
// family: applying, merging, undoing a merge and confirming.
TEST_F(DiscoveryEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<DiscoveryEndpoints>> rows{
        {.name = "empty suggestion to apply",
         .call = [](DiscoveryEndpoints& e) { return discoveryEntity(e.applyDiscoverySuggestion(QString())); }},
        {.name = "dot suggestion to merge",
         .call =
             [](DiscoveryEndpoints& e) {
                 // The id is refused even though the key and the absent target are both
                 // acceptable. A single dot would vanish in normalisation and leave
                 // /api/discovery/apply.
                 return discoveryEntity(e.applyMergeSuggestion(QStringLiteral("."), std::nullopt, discoveryKey));
             }},
        {.name = "dot dot merge to undo",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // Unlike ../admin above, two dots alone are refused: /api/merges/../undo would
             // normalise to /api/undo.
             co_return (co_await e.undoMerge(QStringLiteral(".."), discoveryKey)).mergeId;
         }},
        {.name = "empty review item to confirm",
         .call = [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             // Without the refusal, the empty id would give /api/discovery//apply. The co_return
             // after it exists for the return type and is not reached when the id is refused.
             co_await e.confirmReviewItem(QString(), std::nullopt);
             co_return QString();
         }},
    };
    // The rows state neither path nor reply, because no request is expected to leave.
    for (const auto& row : rows)
        runRefused(discovery, row);
}

// Pairs the bytes an encoder produced with the JSON they should equal. The encoding is done when
// the table is filled, so the loop has nothing left to do but compare.
struct DiscoveryBodyCase {
    const char* name;
    QByteArray encoded;
    QByteArray expected;
};

// Encodes the body types without a client, so a failure here points to the encoding, while a
// failure in the tables alone points to how a call fills the body.
TEST(DiscoveryReviewBodies, EncodeOnlyWhatIsPresent)
{
    // Absent and empty part ways by type. An empty code list gives [] and an empty Vorm note gives
    // "", since both were supplied. An empty merge target is dropped like an absent one, though "c
    // 2 " keeps its trailing space.
    const QList<DiscoveryBodyCase> cases{
        {"confirm without overrides", encodeJson(ReviewConfirmBody{}), "{}"},
        {"confirm with a deal", encodeJson(ReviewConfirmBody{ReviewOverrides{QStringLiteral("d1")}}),
         R"({"overrides":{"linkDealId":"d1"}})"},
        {"dismiss with nothing", encodeJson(ReviewDismissBody{}), "{}"},
        {"dismiss with an empty code list", encodeJson(ReviewDismissBody{std::nullopt, QStringList{}}),
         R"({"reasonCodes":[]})"},
        {"route to Vorm without a note", encodeJson(ReviewRouteVormBody{}), "{}"},
        {"route to Vorm with an empty note", encodeJson(ReviewRouteVormBody{QString()}), R"({"note":""})"},
        {"merge apply, no target", encodeJson(MergeApplyBody()), "{}"},
        {"merge apply, empty target", encodeJson(MergeApplyBody(QString())), "{}"},
        {"merge apply, a target", encodeJson(MergeApplyBody(QStringLiteral("c 2 "))),
         R"({"overrides":{"mergeTargetId":"c 2 "}})"},
    };
    // Comparing through endpointJson avoids depending on the exact bytes. The message adds the raw
    // encoding, which shows what was really produced.
    for (const DiscoveryBodyCase& c : cases)
        EXPECT_EQ(endpointJson(c.encoded), endpointJson(c.expected)) << c.name << ": " << c.encoded.constData();
}

// Checks the decoder on its own. Here the error is DecodeError; in the table above the endpoint
// reports the same fault to its caller as an APIError of kind decoding.
TEST(DiscoveryReviewBodies, RouteToVormAnswerNeedsABooleanSuccess)
{
    EXPECT_FALSE(decodeJson<ReviewRouteVormResponse>(QByteArray(R"({"success":false})")).success);
    // An unknown member such as extra is ignored, so the service can add fields without breaking
    // the client.
    EXPECT_TRUE(decodeJson<ReviewRouteVormResponse>(QByteArray(R"({"success":true,"extra":1})")).success);
    // Missing, null, text and number are all refused. In particular 1 is not converted to true,
    // and null does not fall back to false, so a value in success is one the service really sent
    // as a boolean.
    for (const QByteArray& bad : {QByteArray("{}"), QByteArray(R"({"success":null})"),
                                  QByteArray(R"({"success":"yes"})"), QByteArray(R"({"success":1})")})
        EXPECT_THROW(decodeJson<ReviewRouteVormResponse>(bad), DecodeError) << bad.constData();
}

} // namespace
} // namespace talvo::net::testing
