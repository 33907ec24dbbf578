/*
 * Checks the deal intelligence calls in three ways. Tables of rows run each call against a canned
 * reply and compare the request, then the text made from the answer or the kind of error. A second
 * fixture holds answers back and moves the client's clock to find how long two POST routes may
 * wait. A last table passes identifiers that cannot form a path segment and expects no request.
 * The JSON samples at the top serve several rows, so a changed value there changes the expected
 * texts below.
 */
#include "Networking/Endpoints/DealIntelligence.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Models/tests/Contacts/ContactTesting.h"
#include "Models/tests/Deals/DealTesting.h"

#include "Support/Coding/Json.h"

#include <chrono>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kContactJson;
using talvo::models::testing::kDealJson;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using DealIntelligenceRow = EndpointRow<DealIntelligenceEndpoints>;
using namespace std::chrono_literals;

// A stakeholder without its contact, used alone and as the base of the version with one. It must
// end in its closing brace, which the function below cuts off.
const QByteArray dealIntelligenceStakeholder =
    R"({"id":"dc-1","workspaceId":"ws-1","dealId":"d-1","contactId":"c-12","role":"champion",)"
    R"("sentiment":"positive","createdAt":1764000000000,"updatedAt":1764000000000})";
const QByteArray dealIntelligenceAsk =
    R"({"dealId":"d-1","dealTitle":"Rinnovo","completeness":40,"missingFields":["budget"],)"
    R"("ask":{"budgetStatus":"shared","budgetAmount":12000}})";

QByteArray dealIntelligenceStakeholderWithContact()
{
    QByteArray row = dealIntelligenceStakeholder;
    // Works on a copy: the last brace goes, the contact is appended as one more key and a new
    // brace closes the object.
    row.chop(1);
    return row + R"(,"contact":)" + kContactJson + "}";
}

models::DealContactInsert dealIntelligenceInsert()
{
    models::DealContactInsert insert;
    // Space, slash and accent are there on purpose: the id goes encoded into the path, as
    // d%201%2F%C3%A9, and unchanged into the body, so a mix-up of the two forms shows.
    insert.dealId = QStringLiteral("d 1/é");
    insert.contactId = QStringLiteral("c-12");
    insert.role = models::StakeholderRole::economicBuyer;
    return insert;
}

class DealIntelligenceEndpointsTable : public EndpointTableTest<DealIntelligenceEndpoints> {
protected:
    DealIntelligenceEndpoints intelligence{client};
};

TEST_F(DealIntelligenceEndpointsTable, CallsSendWhatTheServiceExpects)
{
    using E = DealIntelligenceEndpoints;
    // Where an answer has several fields worth checking, the lambda joins them into one text. In
    // the overdue row daysAhead is 0 and is still sent: zero is a value of its own, not a missing
    // one.
    const QList<DealIntelligenceRow> rows{
        {.name = "hot deals with their limit",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.hotDeals(5)).first().id; },
         .reply = FakeReply::json(200, "[" + kDealJson + "]"),
         .method = "GET",
         .path = "/api/deals/hot",
         .query = {{"limit", "5"}},
         .result = QStringLiteral("deal-7")},
        {.name = "overdue deals: one bad deal fails the list",
         .call = [](E& e) -> QCoro::Task<QString> { co_return QString::number((co_await e.overdueDeals(0)).size()); },
         .reply = FakeReply::json(200, "[" + kDealJson + R"(,{"id":"x"}])"),
         .method = "GET",
         .path = "/api/deals/overdue",
         .query = {{"daysAhead", "0"}},
         .error = APIError::Kind::decoding},
        {.name = "timeline summary, id with / space é % ?",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The answer has the deal and its counts but no events, and still decodes. The three
             // counts differ, 4, 2 and 9, so reading the wrong one would not give the expected
             // deal-7 2.
             const models::DealTimelineResponse answer =
                 co_await e.dealTimelineSummary(QStringLiteral("a/b c\u00e9%?"));
             co_return answer.deal.id + QStringLiteral(" ") + QString::number(answer.counts.transcripts);
         },
         .reply = FakeReply::json(
             200, R"({"deal":)" + kDealJson + R"(,"counts":{"interactions":4,"transcripts":2,"audits":9}})"),
         .method = "GET",
         .path = "/api/deals/a%2Fb%20c%C3%A9%25%3F/timeline",
         .result = QStringLiteral("deal-7 2")},
        {.name = "refresh one deal with its flag",
         .call = [](E& e) -> QCoro::Task<QString> {
             const models::RefreshIntelligenceResponse answer =
                 co_await e.refreshDealIntelligence(QStringLiteral("d-1"), true);
             co_return QString::number(answer.score) + QStringLiteral(" ") + answer.nba.value().action;
         },
         .reply = FakeReply::json(200,
                                  R"({"score":72,"label":"healthy","signals":{"stakeholderCount":2,)"
                                  R"("hasRecentTranscript":true,"hasNextActionDate":false,"isNextActionOverdue":false,)"
                                  R"("reasons":[]},"nba":{"action":"Chiama","reason":"silenzio"}})"),
         .method = "POST",
         .path = "/api/deals/d-1/refresh-intelligence",
         .body = QByteArray(R"({"generateNba":true})"),
         .result = QStringLiteral("72 Chiama")},
        {.name = "refresh all posts {}",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The call has no arguments, yet it posts an empty JSON object and not an empty body.
             const models::BatchRefreshResponse answer = co_await e.refreshAllDealIntelligence();
             co_return QStringLiteral("%1/%2/%3").arg(answer.refreshed).arg(answer.nbaGenerated).arg(answer.errors);
         },
         .reply = FakeReply::json(200, R"({"refreshed":12,"nbaGenerated":3,"errors":1})"),
         .method = "POST",
         .path = "/api/deals/refresh-intelligence",
         .absent = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("12/3/1")},
        {.name = "next best action with only its status",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Here nullopt leaves the key out, so the body has the status alone.
             // updateDealStakeholder does the opposite and writes null, so the two calls must not
             // share one way of encoding.
             const models::NbaPatchResponse answer =
                 co_await e.updateDealNba(QStringLiteral("d-1"), models::NbaStatus::done, std::nullopt, std::nullopt);
             co_return answer.status.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"ok":true,"status":"done"})"),
         .method = "PATCH",
         .path = "/api/deals/d-1/nba",
         .body = QByteArray(R"({"status":"done"})"),
         .result = QStringLiteral("done")},
        {.name = "next best action snoozed with a reason, date in milliseconds",
         .call = [](E& e) -> QCoro::Task<QString> {
             const models::NbaPatchResponse answer =
                 co_await e.updateDealNba(QStringLiteral("d-1"), models::NbaStatus::snoozed, QStringLiteral("in ferie"),
                                          Date::fromMilliseconds(1767225600000));
             // A missing ok counts as false and gives ko. This answer has no status either, unlike
             // the one above, so a caller cannot count on it.
             co_return answer.ok.value_or(false) ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "PATCH",
         .path = "/api/deals/d-1/nba",
         .body = QByteArray(R"({"status":"snoozed","reason":"in ferie","snoozeUntil":1767225600000})"),
         .result = QStringLiteral("ok")},
        {.name = "briefing",
         .call = [](E& e) -> QCoro::Task<QString> {
             // generatedAt is an ISO text in this answer, while the stakeholder's times are
             // numbers of milliseconds; both forms have to decode.
             co_return (co_await e.dealBriefing(QStringLiteral("d1"))).markdown;
         },
         .reply = FakeReply::json(200,
                                  R"({"dealId":"d1","dealTitle":"Rinnovo Rossi","generatedAt":"2024-05-02T08:00:00Z",)"
                                  R"("markdown":"# Rossi"})"),
         .method = "GET",
         .path = "/api/deals/d1/briefing",
         .result = QStringLiteral("# Rossi")},
        {.name = "stakeholders with their contacts",
         .call = [](E& e) -> QCoro::Task<QString> {
             const QList<models::StakeholderWithContact> rows = co_await e.dealStakeholders(QStringLiteral("d-1"));
             // The first row must have a contact, or value() throws; the second must have none.
             // Together they show that a contact is optional row by row.
             co_return rows.at(0).contact.value().id + QStringLiteral(" ")
                 + (rows.at(1).contact ? QStringLiteral("contact") : QStringLiteral("alone"));
         },
         .reply = FakeReply::json(
             200, "[" + dealIntelligenceStakeholderWithContact() + "," + dealIntelligenceStakeholder + "]"),
         .method = "GET",
         .path = "/api/deals/d-1/stakeholders",
         .result = QStringLiteral("c-12 alone")},
        {.name = "stakeholders: a row without its contact id fails the list",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The contact itself may be missing, but not its id: one such row fails the whole
             // list.
             co_return QString::number((co_await e.dealStakeholders(QStringLiteral("d-1"))).size());
         },
         .reply = FakeReply::json(200,
                                  R"([{"id":"dc-2","workspaceId":"ws-1","dealId":"d-1",)"
                                  R"("createdAt":1764000000000,"updatedAt":1764000000000}])"),
         .method = "GET",
         .path = "/api/deals/d-1/stakeholders",
         .error = APIError::Kind::decoding},
        {.name = "stakeholder add goes to the insert's deal",
         .call = [](E& e) -> QCoro::Task<QString> {
             // No deal id is passed beside the insert: the path is built from insert.dealId, which
             // also stays in the body.
             const models::AddStakeholderResponse answer = co_await e.addDealStakeholder(dealIntelligenceInsert());
             co_return answer.stakeholder.id + QStringLiteral(" ") + answer.auditId;
         },
         .reply = FakeReply::json(201, R"({"stakeholder":)" + dealIntelligenceStakeholder + R"(,"auditId":"au-1"})"),
         .method = "POST",
         .path = "/api/deals/d%201%2F%C3%A9/stakeholders",
         .body = QByteArray(R"({"dealId":"d 1/é","contactId":"c-12","role":"economic_buyer"})"),
         .result = QStringLiteral("dc-1 au-1")},
        {.name = "stakeholder patch of three nulls, answer not read",
         .call = [](E& e) -> QCoro::Task<QString> {
             // All three fields are written, each nullopt as null, so leaving an argument empty is
             // not the same as leaving the field alone. The stakeholder id s/1 becomes the single
             // segment s%2F1, and the plain text answer shows that the body is not decoded.
             co_await e.updateDealStakeholder(QStringLiteral("d-1"), QStringLiteral("s/1"), std::nullopt, std::nullopt,
                                              std::nullopt);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "aggiornato"),
         .method = "PATCH",
         .path = "/api/deals/d-1/stakeholders/s%2F1",
         .body = QByteArray(R"({"role":null,"sentiment":null,"notes":null})"),
         .result = QStringLiteral("ok")},
        {.name = "stakeholder patch with all three values",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The notes are an empty QString inside an optional that has a value, so they go out
             // as an empty text and not as the null of the row above.
             co_await e.updateDealStakeholder(QStringLiteral("d-1"), QStringLiteral("dc-1"),
                                              models::StakeholderRole::blocker, models::StakeholderSentiment::negative,
                                              QString());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "PATCH",
         .path = "/api/deals/d-1/stakeholders/dc-1",
         .body = QByteArray(R"({"role":"blocker","sentiment":"negative","notes":""})"),
         .result = QStringLiteral("ok")},
        {.name = "stakeholder removal reads no answer",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_await e.removeDealStakeholder(QStringLiteral("d-1"), QStringLiteral("dc-1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "rimosso"),
         .method = "DELETE",
         .path = "/api/deals/d-1/stakeholders/dc-1",
         .result = QStringLiteral("ok")},
        {.name = "stakeholder removal of a missing row is notFound",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The body of a good answer is not read, but the status still counts: a 404 ends in
             // notFound and the next line is not reached.
             co_await e.removeDealStakeholder(QStringLiteral("d-1"), QStringLiteral("dc-9"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "DELETE",
         .path = "/api/deals/d-1/stakeholders/dc-9",
         .error = APIError::Kind::notFound},
        {.name = "qualification",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.dealAsk(QStringLiteral("d-1"))).completeness);
         },
         .reply = FakeReply::json(200, dealIntelligenceAsk),
         .method = "GET",
         .path = "/api/deals/d-1/ask",
         .result = QStringLiteral("40")},
        {.name = "qualification change sends only what is set",
         .call = [](E& e) -> QCoro::Task<QString> {
             models::DealAskPatch patch;
             patch.budgetStatus = models::AskBudgetStatus::shared;
             // An empty list that is set goes out as [], while fields left unset do not appear.
             // The other patch field sent is the status above.
             patch.decisionCriteria = QStringList{};
             co_return (co_await e.updateDealAsk(QStringLiteral("d-1"), patch)).dealTitle;
         },
         .reply = FakeReply::json(200, dealIntelligenceAsk),
         .method = "PATCH",
         .path = "/api/deals/d-1/ask",
         .body = QByteArray(R"({"decisionCriteria":[],"budgetStatus":"shared"})"),
         .result = QStringLiteral("Rinnovo")},
        {.name = "409 with a body is http",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Unlike 404, a 409 has no kind of its own here and comes back as http.
             co_return (co_await e.addDealStakeholder(dealIntelligenceInsert())).auditId;
         },
         .reply = FakeReply::json(409, R"({"error":"già presente"})"),
         .method = "POST",
         .path = "/api/deals/d%201%2F%C3%A9/stakeholders",
         .body = encodeJson(dealIntelligenceInsert()),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.dealAsk(QStringLiteral("d-1"))).dealId; },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/deals/d-1/ask",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The reply is cut off after its first key but is still sent as JSON, so it fails as
             // decoding. The HTML page in the row above fails as unexpectedResponse instead.
             co_return QString::number((co_await e.refreshAllDealIntelligence()).refreshed);
         },
         .reply = FakeReply::json(200, R"({"refreshed":)"),
         .method = "POST",
         .path = "/api/deals/refresh-intelligence",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
    };
    for (const DealIntelligenceRow& row : rows)
        runRow(intelligence, row);
}

// The time-out of a route, seen through the client's clock: the request is
// still waiting one second before it and has failed at it.
class DealIntelligenceTimeouts : public ClientTest {
protected:
    // Takes a function that makes the task, not the task itself: a QCoro task starts running as
    // soon as it is created, so a ready one would have sent its request before the helper got
    // control of the wait.
    template <class MakeTask>
    void expectTimeout(MakeTask&& makeTask, const QString& path, std::chrono::seconds timeout)
    {
        // Both routes go through the same checks below, so the path in the trace tells which one
        // failed.
        SCOPED_TRACE(path.toStdString());
        expectAllowedSeconds(crm, network, clock, makeTask, static_cast<int>(timeout.count()));
        // Ties the measured time to its route: without these two checks a call to another path
        // with the same limit would pass.
        EXPECT_EQ(crm.requests().last().method, "POST");
        EXPECT_EQ(crm.requests().last().path, path);
    }

    DealIntelligenceEndpoints intelligence{client};
};

TEST_F(DealIntelligenceTimeouts, OnlyTheWorkspaceRefreshWaitsFiveMinutes)
{
    // 300 seconds are the five minutes of the test's name; the refresh of one deal below gets 60.
    // These lambdas may capture because they are not coroutines: they just return the task, and
    // intelligence lives in the fixture.
    expectTimeout([&] { return intelligence.refreshAllDealIntelligence(); },
                  QStringLiteral("/api/deals/refresh-intelligence"), 300s);
    expectTimeout([&] { return intelligence.refreshDealIntelligence(QStringLiteral("d-1"), false); },
                  QStringLiteral("/api/deals/d-1/refresh-intelligence"), 60s);
}

TEST_F(DealIntelligenceEndpointsTable, RefusedIdentifiersSendNothing)
{
    using E = DealIntelligenceEndpoints;
    const QList<RefusedRow<E>> rows{
        {.name = "empty deal",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.dealAsk(QString())).dealId; }},
        {.name = "insert without a deal",
         .call = [](E& e) -> QCoro::Task<QString> {
             models::DealContactInsert insert = dealIntelligenceInsert();
             // The rest of the insert stays valid, so the refusal can come from the empty deal id
             // alone, which would leave a gap in the path.
             insert.dealId.clear();
             co_return (co_await e.addDealStakeholder(insert)).auditId;
         }},
        {.name = "dot dot stakeholder",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The second id is checked as well as the first. Resolved,
             // /api/deals/d-1/stakeholders/.. is the path of the deal itself, and this call is a
             // DELETE.
             co_await e.removeDealStakeholder(QStringLiteral("d-1"), QStringLiteral(".."));
             co_return QString();
         }},
        {.name = "dot deal of a stakeholder change",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The mirror case: the deal id is bad and the stakeholder id is good.
             co_await e.updateDealStakeholder(QStringLiteral("."), QStringLiteral("dc-1"), std::nullopt, std::nullopt,
                                              std::nullopt);
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(intelligence, row);
}

} // namespace
} // namespace talvo::net::testing
