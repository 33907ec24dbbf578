/*
 * Drives the call outcome endpoints against a scripted server and checks both what goes out on the
 * wire and what comes back. In the table test, each row pairs a call with a canned reply, the
 * expected request, and either a result string or an error kind; runRow carries it out. The second
 * test scripts crm by hand, because it has to compare two requests with each other and to show
 * that refused calls add none. Both tests use the fixture's one endpoints object, built over the
 * client it inherits.
 */
#include "Networking/Endpoints/CallOutcome.h"

#include "EndpointTable.h"

#include "Models/tests/Api/ApiTesting.h"

#include <QUuid>

#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiInteraction;
using talvo::testing::FakeReply;
using CallOutcomeRow = EndpointRow<CallOutcomeEndpoints>;

// Fixed, so that the header text can be compared literally. It holds digits only, so upper or
// lower case plays no part in that comparison.
const QUuid callOutcomeKey = QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));

// Each row its own key: the service answers a repeated key with its first answer.
QUuid callOutcomeFreshKey() { return QUuid::createUuid(); }

// A function, so kApiInteraction is read when a row is built and not while namespace constants are
// being initialised.
QByteArray callOutcomeAnswer() { return R"({"interaction":)" + kApiInteraction + R"(,"taskCompleted":true})"; }

// A complete objection that decodes. The failing search row sets it beside an entry that has only
// an id.
const QByteArray callOutcomeObjection = R"({"id":"o1","title":"Costa troppo","category":"prezzo",)"
                                        R"("response":"Vediamo il valore","technique":"reframe","whenNotToUse":"mai"})";

// Folds an answer into one comparable string: interaction id, then "+" if the task was completed
// or "-" if not, so id int-1 with true gives "int-1+". The task is taken by value and therefore
// lives in this coroutine's frame until it is awaited. A failure inside it passes through the
// co_await and no string is produced.
QCoro::Task<QString> callOutcomeLogged(QCoro::Task<models::CallOutcomeResponse> task)
{
    const models::CallOutcomeResponse answer = co_await task;
    co_return answer.interaction.id + (answer.taskCompleted ? QStringLiteral("+") : QStringLiteral("-"));
}

class CallOutcomeEndpointsTable : public EndpointTableTest<CallOutcomeEndpoints> {
protected:
    // Built from the inherited client, which exists by then because base classes are constructed
    // before members.
    CallOutcomeEndpoints calls{client};
};

TEST_F(CallOutcomeEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<CallOutcomeRow> rows{
        {.name = "only contact and outcome",
         .call =
             [](CallOutcomeEndpoints& e) {
                 // Every nullopt must be left out of the body, not sent as null: only contactId
                 // and outcome remain. The enum value notInterested travels as "not_interested".
                 // The key is random here, so the row checks that the header is present and not
                 // its value.
                 return callOutcomeLogged(e.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                           models::CallOutcome::notInterested, std::nullopt,
                                                           std::nullopt, std::nullopt, callOutcomeFreshKey()));
             },
         .reply = FakeReply::json(200, callOutcomeAnswer()),
         .method = "POST",
         .path = "/api/calls/outcome",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-1","outcome":"not_interested"})"),
         .result = QStringLiteral("int-1+")},
        {.name = "every field; 1.5 s after 1970 is 1500",
         .call =
             [](CallOutcomeEndpoints& e) {
                 // Contact, deal and task ids are neighbouring strings, so swapped arguments would
                 // still compile; the distinct values c-1, d-1 and t-1 make a swap show up in the
                 // body. The half second has to survive the conversion to milliseconds.
                 return callOutcomeLogged(e.logCallOutcome(
                     QStringLiteral("c-1"), QStringLiteral("d-1"), QStringLiteral("t-1"), models::CallOutcome::noAnswer,
                     90, QStringLiteral("richiamare"), Date::fromSecondsSince1970(1.5), callOutcomeFreshKey()));
             },
         .reply = FakeReply::json(200, callOutcomeAnswer()),
         .method = "POST",
         .path = "/api/calls/outcome",
         .present = {"Idempotency-Key"},
         .body =
             QByteArray(R"({"contactId":"c-1","dealId":"d-1","taskId":"t-1","outcome":"no_answer","durationSec":90,)"
                        R"("notes":"richiamare","occurredAt":1500})"),
         .result = QStringLiteral("int-1+")},
        {.name = "a date before 1970 is negative, truncated toward zero",
         .call =
             [](CallOutcomeEndpoints& e) {
                 // -2.0009 s is -2000.9 ms. Truncation gives -2000, whereas rounding down or to
                 // the nearest would give -2001.
                 return callOutcomeLogged(e.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                           models::CallOutcome::busy, std::nullopt, std::nullopt,
                                                           Date::fromSecondsSince1970(-2.0009), callOutcomeFreshKey()));
             },
         .reply = FakeReply::json(200, callOutcomeAnswer()),
         .method = "POST",
         .path = "/api/calls/outcome",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-1","outcome":"busy","occurredAt":-2000})"),
         .result = QStringLiteral("int-1+")},
        {.name = "an answer without its interaction is decoding",
         .call =
             [](CallOutcomeEndpoints& e) {
                 // The reply has a valid taskCompleted, yet the call as a whole must fail: no
                 // partly filled answer is returned. The outcome "unknown" is sent like the
                 // others.
                 return callOutcomeLogged(e.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                           models::CallOutcome::unknown, std::nullopt, std::nullopt,
                                                           std::nullopt, callOutcomeFreshKey()));
             },
         .reply = FakeReply::json(200, R"({"taskCompleted":true})"),
         .method = "POST",
         .path = "/api/calls/outcome",
         .body = QByteArray(R"({"contactId":"c-1","outcome":"unknown"})"),
         .error = APIError::Kind::decoding},
        {.name = "objections without a category send no query",
         .call = [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.objections(std::nullopt)).size());
         },
         .reply = FakeReply::json(200, "[" + callOutcomeObjection + "]"),
         .method = "GET",
         .path = "/api/objections",
         .result = QStringLiteral("1")},
        {.name = "objections of one category",
         .call = [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             // The accented letter shows that a non-ASCII category survives being put into the
             // query.
             co_return QString::number((co_await e.objections(QStringLiteral("credibilit\u00e0"))).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/objections",
         .query = {{"category", "credibilit\u00e0"}},
         .result = QStringLiteral("0")},
        {.name = "search: q and limit only",
         .call = [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.searchObjections(QStringLiteral("caro"), 20, std::nullopt)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/objections/search",
         .query = {{"q", "caro"}, {"limit", "20"}},
         .result = QStringLiteral("0")},
        {.name = "search: one bad objection fails the read",
         .call = [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             // The first objection is complete and the second has only an id. The list decodes as
             // a whole or not at all, so the good entry is not returned alone.
             co_return QString::number(
                 (co_await e.searchObjections(QStringLiteral("caro"), 5, QStringLiteral("prezzo"))).size());
         },
         .reply = FakeReply::json(200, "[" + callOutcomeObjection + R"(,{"id":"o2"}])"),
         .method = "GET",
         .path = "/api/objections/search",
         .query = {{"q", "caro"}, {"limit", "5"}, {"category", "prezzo"}},
         .error = APIError::Kind::decoding},
        {.name = "next actions",
         .call = [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             // first() must not be called on an empty list. With the check, an empty answer gives
             // an empty string and the row fails on its result.
             const auto actions = co_await e.dealNextActions();
             co_return actions.isEmpty() ? QString() : actions.first().nextAction;
         },
         .reply = FakeReply::json(200, R"([{"dealId":"d1","dealTitle":"Rinnovo","nextAction":"Chiamare"}])"),
         .method = "GET",
         .path = "/api/deals/next-actions",
         .result = QStringLiteral("Chiamare")},
        {.name = "next actions: 500 is http",
         .call = [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             // The size is not reached in this row: the 500 ends the co_await with an http error.
             co_return QString::number((co_await e.dealNextActions()).size());
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "GET",
         .path = "/api/deals/next-actions",
         .error = APIError::Kind::http},
    };
    for (const CallOutcomeRow& row : rows)
        runRow(calls, row);
}

TEST_F(CallOutcomeEndpointsTable, SameRequestIdSameKeyAndDatesTheWireCannotCarryAreRefused)
{
    crm.route("POST", "/api/calls/outcome").reply(FakeReply::json(200, callOutcomeAnswer()));
    // Two separate calls with one key must produce two requests. The key comes from the caller, so
    // a retry can repeat it; a key generated inside the call would differ each time.
    for (int i = 0; i < 2; ++i)
        run(calls.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt, models::CallOutcome::busy,
                                 std::nullopt, std::nullopt, std::nullopt, callOutcomeKey));
    // A copy of the requests so far; the refused calls below are counted through a new call to
    // crm.requests().
    const auto requests = crm.requests();
    // ASSERT, not EXPECT: the next lines index both entries, so the test has to stop here if there
    // are fewer.
    ASSERT_EQ(requests.size(), 2);
    // The header carries the UUID without the braces used to parse it.
    EXPECT_EQ(requests[0].header("Idempotency-Key"), "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(requests[1].header("Idempotency-Key"), requests[0].header("Idempotency-Key"));

    // NaN and infinity have no integer value. 1e300 is finite, but as milliseconds it is 1e303,
    // far above the 64-bit limit of about 9.2e18, and converting such a double to an integer is
    // undefined behaviour in C++. The range therefore has to be checked before the conversion.
    const std::vector<double> unsendable{std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(), 1e300};
    for (const double seconds : unsendable) {
        // Names the value in a failure message, since the three passes share the same assertion.
        SCOPED_TRACE(seconds);
        // The date belongs to the body, but the refusal is still reported as invalidURL. A fresh
        // key keeps these calls apart from the two above.
        EXPECT_EQ(failureOf(calls.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                 models::CallOutcome::busy, std::nullopt, std::nullopt,
                                                 Date::fromSecondsSince1970(seconds), callOutcomeFreshKey()))
                      .kind(),
                  APIError::Kind::invalidURL);
    }
    // Still the two requests from the first half: the refused calls failed before anything reached
    // the server.
    EXPECT_EQ(crm.requests().size(), 2);
}

} // namespace
} // namespace talvo::net::testing
