#include "Networking/Endpoints/CallOutcome.h"

#include "EndpointTable.h"

#include "Models/tests/KeyEdits.h"

#include <QUuid>

#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiInteraction;
using talvo::testing::FakeReply;
using CallOutcomeRow = EndpointRow<CallOutcomeEndpoints>;

const QUuid callOutcomeKey = QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));

// Each row its own key: the service answers a repeated key with its first answer.
QUuid callOutcomeFreshKey() { return QUuid::createUuid(); }

QByteArray callOutcomeAnswer() { return R"({"interaction":)" + kApiInteraction + R"(,"taskCompleted":true})"; }

const QByteArray callOutcomeObjection = R"({"id":"o1","title":"Costa troppo","category":"prezzo",)"
                                        R"("response":"Vediamo il valore","technique":"reframe","whenNotToUse":"mai"})";

QCoro::Task<QString> callOutcomeLogged(QCoro::Task<models::CallOutcomeResponse> task)
{
    const models::CallOutcomeResponse answer = co_await task;
    co_return answer.interaction.id + (answer.taskCompleted ? QStringLiteral("+") : QStringLiteral("-"));
}

class CallOutcomeEndpointsTable : public EndpointTableTest<CallOutcomeEndpoints> {
protected:
    CallOutcomeEndpoints calls{client};
};

TEST_F(CallOutcomeEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<CallOutcomeRow> rows{
        {"only contact and outcome",
         [](CallOutcomeEndpoints& e) {
             return callOutcomeLogged(e.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                       models::CallOutcome::notInterested, std::nullopt, std::nullopt,
                                                       std::nullopt, callOutcomeFreshKey()));
         },
         FakeReply::json(200, callOutcomeAnswer()),
         "POST",
         "/api/calls/outcome",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-1","outcome":"not_interested"})"),
         QStringLiteral("int-1+")},
        {"every field; 1.5 s after 1970 is 1500",
         [](CallOutcomeEndpoints& e) {
             return callOutcomeLogged(e.logCallOutcome(
                 QStringLiteral("c-1"), QStringLiteral("d-1"), QStringLiteral("t-1"), models::CallOutcome::noAnswer, 90,
                 QStringLiteral("richiamare"), Date::fromSecondsSince1970(1.5), callOutcomeFreshKey()));
         },
         FakeReply::json(200, callOutcomeAnswer()),
         "POST",
         "/api/calls/outcome",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-1","dealId":"d-1","taskId":"t-1","outcome":"no_answer","durationSec":90,)"
                    R"("notes":"richiamare","occurredAt":1500})"),
         QStringLiteral("int-1+")},
        {"a date before 1970 is negative, truncated toward zero",
         [](CallOutcomeEndpoints& e) {
             return callOutcomeLogged(e.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                       models::CallOutcome::busy, std::nullopt, std::nullopt,
                                                       Date::fromSecondsSince1970(-2.0009), callOutcomeFreshKey()));
         },
         FakeReply::json(200, callOutcomeAnswer()),
         "POST",
         "/api/calls/outcome",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-1","outcome":"busy","occurredAt":-2000})"),
         QStringLiteral("int-1+")},
        {"an answer without its interaction is decoding",
         [](CallOutcomeEndpoints& e) {
             return callOutcomeLogged(e.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                       models::CallOutcome::unknown, std::nullopt, std::nullopt,
                                                       std::nullopt, callOutcomeFreshKey()));
         },
         FakeReply::json(200, R"({"taskCompleted":true})"),
         "POST",
         "/api/calls/outcome",
         {},
         {},
         {},
         QByteArray(R"({"contactId":"c-1","outcome":"unknown"})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"objections without a category send no query",
         [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.objections(std::nullopt)).size());
         },
         FakeReply::json(200, "[" + callOutcomeObjection + "]"),
         "GET",
         "/api/objections",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"objections of one category",
         [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.objections(QStringLiteral("credibilit\u00e0"))).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/objections",
         {{"category", "credibilit\u00e0"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"search: q and limit only",
         [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.searchObjections(QStringLiteral("caro"), 20, std::nullopt)).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/objections/search",
         {{"q", "caro"}, {"limit", "20"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"search: one bad objection fails the read",
         [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.searchObjections(QStringLiteral("caro"), 5, QStringLiteral("prezzo"))).size());
         },
         FakeReply::json(200, "[" + callOutcomeObjection + R"(,{"id":"o2"}])"),
         "GET",
         "/api/objections/search",
         {{"q", "caro"}, {"limit", "5"}, {"category", "prezzo"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"next actions",
         [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             const auto actions = co_await e.dealNextActions();
             co_return actions.isEmpty() ? QString() : actions.first().nextAction;
         },
         FakeReply::json(200, R"([{"dealId":"d1","dealTitle":"Rinnovo","nextAction":"Chiamare"}])"),
         "GET",
         "/api/deals/next-actions",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Chiamare")},
        {"next actions: 500 is http",
         [](CallOutcomeEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.dealNextActions()).size());
         },
         FakeReply::json(500, R"({"error":"boom"})"),
         "GET",
         "/api/deals/next-actions",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::http},
    };
    for (const CallOutcomeRow& row : rows)
        runRow(calls, row);
}

TEST_F(CallOutcomeEndpointsTable, SameRequestIdSameKeyAndDatesTheWireCannotCarryAreRefused)
{
    crm.route("POST", "/api/calls/outcome").reply(FakeReply::json(200, callOutcomeAnswer()));
    for (int i = 0; i < 2; ++i)
        run(calls.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt, models::CallOutcome::busy,
                                 std::nullopt, std::nullopt, std::nullopt, callOutcomeKey));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(requests[1].header("Idempotency-Key"), requests[0].header("Idempotency-Key"));

    const std::vector<double> unsendable{std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(), 1e300};
    for (const double seconds : unsendable) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(failureOf(calls.logCallOutcome(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                 models::CallOutcome::busy, std::nullopt, std::nullopt,
                                                 Date::fromSecondsSince1970(seconds), callOutcomeFreshKey()))
                      .kind(),
                  APIError::Kind::invalidURL);
    }
    EXPECT_EQ(crm.requests().size(), 2);
}

} // namespace
} // namespace talvo::net::testing
