/*
 * Checks the assistant's calls, from the chat opening and action items to quotes, lost deals and
 * the evening recap, against a fake server. Table rows pair one call with its reply, the request
 * expected and a result or an error kind; calls without an answer return a fixed word to show that
 * they finished. Loops over small cases cover the rules with many inputs: which weeks are sent,
 * how dates become milliseconds, and how the recap settings fall back. The last table holds calls
 * whose arguments must stop them before a request is made.
 */
#include "Networking/Endpoints/Assistant.h"

#include "EndpointTable.h"

#include <QUuid>

#include <cmath>
#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using AssistantRow = EndpointRow<AssistantEndpoints>;
using AssistantTask = QCoro::Task<QString>;

// A fixed key is enough for the refused calls, as nothing is sent with it.
const QUuid assistantKey = QUuid::fromString(QStringLiteral("{c0ffee00-1234-4abc-9def-0123456789ab}"));
// A complete member. The list rows place it in an array, one of them beside an incomplete member.
const QByteArray assistantMember = R"({"id":"m1","email":"ai@example.com","role":"ai","status":"active"})";

// The result for calls that return nothing. A lambda reaches it only if its co_await did not
// throw, so seeing it means that the call succeeded.
QString assistantDone() { return QStringLiteral("done"); }

class AssistantEndpointsTable : public EndpointTableTest<AssistantEndpoints> {
protected:
    // Uses the client of the base fixture, which is constructed first.
    AssistantEndpoints assistant{client};
};

TEST_F(AssistantEndpointsTable, PersonaCallsSendWhatTheServiceExpects)
{
    const QList<AssistantRow> rows{
        {.name = "chat opening",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The spaces around the text in the reply are missing from the expected result: the
             // opening is trimmed on the way in.
             co_return (co_await e.chatOpening(QStringLiteral("Europe/Rome"))).text;
         },
         .reply = FakeReply::json(200, R"({"text":" Buongiorno ","quickReplies":[]})"),
         .method = "GET",
         .path = "/api/chat/opening",
         .query = {{"tz", "Europe/Rome"}},
         .result = QStringLiteral("Buongiorno")},
        {.name = "away summary without a date: no query",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             co_return QString::number((co_await e.awaySummary(std::nullopt)).total);
         },
         .reply = FakeReply::json(200, R"({"total":4})"),
         .method = "GET",
         .path = "/api/activity/away",
         .result = QStringLiteral("4")},
        {.name = "away summary since a date, half a millisecond rounded away from zero",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // In milliseconds the value ends in 12.5 and is sent ending in 13. Cutting the
             // fraction off, or rounding halves to the even number, would give 12.
             co_return QString::number((co_await e.awaySummary(Date::fromSecondsSince1970(1714557600.0125))).total);
         },
         .reply = FakeReply::json(200, R"({"total":0})"),
         .method = "GET",
         .path = "/api/activity/away",
         .query = {{"since", "1714557600013"}},
         .result = QStringLiteral("0")},
        {.name = "members with the assistant",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The role is read to show that the assistant itself is in the list. An empty list
             // gives an empty string and never calls first().
             const auto members = co_await e.listAssignableMembersIncludingAi();
             co_return members.isEmpty() ? QString() : members.first().role;
         },
         .reply = FakeReply::json(200, "[" + assistantMember + "]"),
         .method = "GET",
         .path = "/api/workspace-members",
         .query = {{"include", "ai"}},
         .result = QStringLiteral("ai")},
        {.name = "members: one bad member fails the list",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The second member has only an id. The whole call fails, and the complete first
             // member is not returned on its own.
             co_return QString::number((co_await e.listAssignableMembersIncludingAi()).size());
         },
         .reply = FakeReply::json(200, "[" + assistantMember + R"(,{"id":"m2"}])"),
         .method = "GET",
         .path = "/api/workspace-members",
         .query = {{"include", "ai"}},
         .error = APIError::Kind::decoding},
        {.name = "assign to nobody sends null; id with / space é % ?",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Nobody is written as an explicit null, unlike the optional subject and transcript
             // in other rows, whose keys are left out. The key must stay in the body for the
             // service to see that nobody is meant.
             co_await e.assignActionItem(QStringLiteral("a/b c\u00e9%?"), std::nullopt, QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/action-items/a%2Fb%20c%C3%A9%25%3F/assign",
         .present = {"Idempotency-Key"},
         .body = R"({"assigneeId":null})",
         .result = assistantDone()},
        {.name = "assign answered with an empty 2xx body",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // An empty body counts as success here, so a 204 does not run into the JSON check
             // that the next row shows.
             co_await e.assignActionItem(QStringLiteral("ai-1"), QStringLiteral("m1"), QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/action-items/ai-1/assign",
         .body = R"({"assigneeId":"m1"})",
         .result = assistantDone()},
        {.name = "assign answered with text that is no JSON",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // A body that is not empty has to be JSON, even though the call returns nothing: "ok"
             // without quotes fails although the status is 200.
             co_await e.assignActionItem(QStringLiteral("ai-1"), QStringLiteral("m1"), QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::text(200, "ok"),
         .method = "POST",
         .path = "/api/action-items/ai-1/assign",
         .body = R"({"assigneeId":"m1"})",
         .error = APIError::Kind::decoding},
        {.name = "retry with the empty object, any JSON answer",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The answer's shape does not matter: an array passes just as an object would, and so
             // does status 202.
             co_await e.retryAiRun(QStringLiteral("ai-1"), QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::json(202, "[1,2]"),
         .method = "POST",
         .path = "/api/action-items/ai-1/ai-run/retry",
         .present = {"Idempotency-Key"},
         .body = "{}",
         .result = assistantDone()},
        {.name = "retry refused",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // A 409 falls under the general http kind; among the statuses tried in these tables,
             // 404 has its own kind.
             co_await e.retryAiRun(QStringLiteral("ai-1"), QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::json(409, R"({"error":"running"})"),
         .method = "POST",
         .path = "/api/action-items/ai-1/ai-run/retry",
         .body = "{}",
         .error = APIError::Kind::http},
        {.name = "sequence draft",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The space in the id is encoded in the path as %20, while the id inside the reply
             // keeps it.
             co_return (co_await e.sequenceDraft(QStringLiteral("ai 1"))).bodyText;
         },
         .reply = FakeReply::json(200, R"({"actionItemId":"ai 1","bodyText":"Ciao"})"),
         .method = "GET",
         .path = "/api/action-items/ai%201/sequence-draft",
         .result = QStringLiteral("Ciao")},
        {.name = "quote validity with three fraction digits",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             const Date date = Date::fromSecondsSince1970(1743413400.0); // 2025-03-31 09:30 UTC
             // The time is a whole second, yet ".000" must still be written, and the zone goes as
             // Z.
             co_await e.extendQuote(QStringLiteral("q/1"), date, QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::empty(200),
         .method = "PATCH",
         .path = "/api/quotes/q%2F1",
         .present = {"Idempotency-Key"},
         .body = R"({"validUntil":"2025-03-31T09:30:00.000Z"})",
         .result = assistantDone()},
        {.name = "discovery send without a subject",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Without a subject the overrides hold the body alone; there is no null and no empty
             // subject.
             co_await e.sendDiscoveryDraft(QStringLiteral("s1"), std::nullopt, QStringLiteral("Testo"),
                                           QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::empty(200),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .present = {"Idempotency-Key"},
         .body = R"({"action":"send","overrides":{"body":"Testo"}})",
         .result = assistantDone()},
        {.name = "discovery send with a subject",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Here the body is empty and is still written as "". An empty text is sent, while
             // only a missing optional is dropped.
             co_await e.sendDiscoveryDraft(QStringLiteral("s1"), QStringLiteral("Oggetto"), QString(),
                                           QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/discovery/s1/apply",
         .body = R"({"action":"send","overrides":{"subject":"Oggetto","body":""}})",
         .result = assistantDone()},
        {.name = "bulk lost: a, b, a goes as a, b",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Three ids go in and two go out: the second "a" is dropped, and the rest keep the
             // order in which they first appeared.
             const QStringList ids{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")};
             co_return QString::number(
                 (co_await e.closeDealsAsLost(ids, QStringLiteral("altro: budget"), QUuid::createUuid())).updated);
         },
         .reply = FakeReply::json(200, R"({"updated":2,"failed":0,"results":[]})"),
         .method = "POST",
         .path = "/api/deals/bulk-lost",
         .present = {"Idempotency-Key"},
         .body = R"({"ids":["a","b"],"lostReason":"altro: budget"})",
         .result = QStringLiteral("2")},
        {.name = "bulk lost with a reason choice",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // This form takes a listed reason instead of free text and sends it under its service
             // name, "no_response". The reply has no results list and still decodes, and one
             // failed deal is reported in the answer, not thrown.
             const QStringList ids{QStringLiteral("d1")};
             const auto answer =
                 co_await e.closeDealsAsLost(ids, models::LostReasonChoice::noResponse, QUuid::createUuid());
             co_return QString::number(answer.failed);
         },
         .reply = FakeReply::json(200, R"({"updated":0,"failed":1})"),
         .method = "POST",
         .path = "/api/deals/bulk-lost",
         .body = R"({"ids":["d1"],"lostReason":"no_response"})",
         .result = QStringLiteral("1")},
        {.name = "lost reason catalogue",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             co_return QString::number((co_await e.lostReasonCatalog()).primary.size());
         },
         .reply = FakeReply::json(200, R"({"primary":[{"key":"prezzo","label":"Prezzo"}],"suggestions":[]})"),
         .method = "GET",
         .path = "/api/settings/lost-reasons",
         .result = QStringLiteral("1")},
    };
    for (const auto& row : rows)
        runRow(assistant, row);
}

// A week in the wrong form is left out and the report is still asked for; nothing is refused.
TEST_F(AssistantEndpointsTable, WeeklyReportSendsOnlyAPlainDateAsWeek)
{
    // Only the form counts: four, two and two ASCII digits with hyphens, and nothing around them.
    // So month 13 passes, while digits of another script do not. The trailing line break has its
    // own case because a pattern that ends in $ can match just before one.
    const struct {
        const char* name;
        std::optional<QString> week;
        bool sent;
    } cases[] = {
        {"no week", std::nullopt, false},
        {"a date", QStringLiteral("2025-03-31"), true},
        {"an impossible date is still a date's form", QStringLiteral("2025-13-45"), true},
        {"an ISO week name", QStringLiteral("2025-W14"), false},
        {"slashes", QStringLiteral("2025/03/31"), false},
        {"text around", QStringLiteral("week 2025-03-31"), false},
        {"a trailing line break", QStringLiteral("2025-03-31\n"), false},
        {"other digits", QStringLiteral("\u0662\u0660\u0662\u0665-03-31"), false},
        {"empty", QString(), false},
    };
    // Set up once, since the cases differ only in what they send.
    crm.route("GET", "/api/report/weekly").reply(FakeReply::json(200, R"({"weekStart":"2025-03-31"})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(assistant.weeklyReport(c.week, QStringLiteral("Europe/Rome")));
        // The time zone is expected in each case and comes first; the comparison covers the order
        // of the items too.
        QList<std::pair<QString, QString>> expected{{QStringLiteral("tz"), QStringLiteral("Europe/Rome")}};
        if (c.sent)
            expected.append({QStringLiteral("week"), *c.week});
        EXPECT_EQ(crm.requests().last().queryItems, expected);
    }
}

TEST(AssistantRouteQueries, TodayAndAwayQueries)
{
    using Items = APIRequest::QueryItems;
    // The include item is fixed by the route and is not an argument of the caller.
    EXPECT_EQ(OrvelRoutes::todayQuery(QStringLiteral("Europe/Rome")).items(),
              (Items{{QStringLiteral("tz"), QStringLiteral("Europe/Rome")},
                     {QStringLiteral("include"), QStringLiteral("orvel")}}));
    // No date means no item at all, not a since with an empty value.
    EXPECT_TRUE(OrvelRoutes::awayQuery(std::nullopt).items().isEmpty());
    // A sixteenth of a second is exact in binary, so 62.5 milliseconds is a true half and tests
    // the rounding itself. It goes to 63, and the negative one goes to -63, away from zero, where
    // adding a half and rounding down would give -62. The last value is 62.4 milliseconds past the
    // second and goes down to 62.
    const struct {
        double seconds;
        const char* milliseconds;
    } dates[] = {{0.0, "0"},
                 {0.0625, "63"},
                 {-0.0625, "-63"},
                 {1714557600.0625, "1714557600063"},
                 {1714557600.0624, "1714557600062"}};
    for (const auto& date : dates) {
        SCOPED_TRACE(date.milliseconds);
        EXPECT_EQ(OrvelRoutes::awayQuery(Date::fromSecondsSince1970(date.seconds)).items(),
                  (Items{{QStringLiteral("since"), QString::fromLatin1(date.milliseconds)}}));
    }
    // NaN has no millisecond value, so the query builder throws and puts no number in the query.
    EXPECT_THROW(OrvelRoutes::awayQuery(Date::fromSecondsSince1970(std::numeric_limits<double>::quiet_NaN())),
                 APIError);
}

TEST_F(AssistantEndpointsTable, RecapCallsSendWhatTheServiceExpects)
{
    const QList<AssistantRow> rows{
        {.name = "recap, day with a slash before the suffix",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The slashes in the day are encoded, which keeps it in one segment. The result comes
             // from the reply, which writes the same day with hyphens.
             co_return (co_await e.recap(QStringLiteral("2025/03/31"))).day;
         },
         .reply = FakeReply::json(200, R"({"day":"2025-03-31"})"),
         .method = "GET",
         .path = "/api/recap/2025%2F03%2F31",
         .result = QStringLiteral("2025-03-31")},
        {.name = "answer went well without a transcript",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The reply is not JSON and the call still succeeds: the body of this answer is not
             // read, unlike that of an assignment. The missing transcript leaves no key behind.
             co_await e.answerRecap(QStringLiteral("d1"), models::OggiRecapAnswerChip::wentWell, std::nullopt,
                                    QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::text(200, "not json"),
         .method = "POST",
         .path = "/api/recap/d1/answer",
         .present = {"Idempotency-Key"},
         .body = R"({"chip":"went_well"})",
         .result = assistantDone()},
        {.name = "answer by voice with its transcript",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // With a transcript given, its key follows the chip in the body.
             co_await e.answerRecap(QStringLiteral("d1"), models::OggiRecapAnswerChip::voice, QStringLiteral("Bene"),
                                    QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/recap/d1/answer",
         .body = R"({"chip":"voice","transcript":"Bene"})",
         .result = assistantDone()},
        {.name = "lesson saved with the empty object",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Saving needs no data beyond the day in the path, so the empty object is sent. The
             // flag in the answer is turned into a word for the row to compare.
             co_return (co_await e.saveRecapLesson(QStringLiteral("d1"), QUuid::createUuid())).reinforced
                 ? QStringLiteral("reinforced")
                 : QStringLiteral("new");
         },
         .reply = FakeReply::json(200, R"({"reinforced":true})"),
         .method = "POST",
         .path = "/api/recap/d1/lesson",
         .present = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("reinforced")},
        {.name = "correction",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The corrected text is optional in the answer; if it were missing, the empty
             // fallback would not match.
             co_return (co_await e.correctRecap(QStringLiteral("d1"), QStringLiteral("Era Marta"), QUuid::createUuid()))
                 .text.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"text":"Corretto"})"),
         .method = "POST",
         .path = "/api/recap/d1/correct",
         .present = {"Idempotency-Key"},
         .body = R"({"text":"Era Marta"})",
         .result = QStringLiteral("Corretto")},
        {.name = "dismissed for today, empty answer",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The reason goes out as a fixed word, "enough" here and "tomorrow" in the next row.
             // An empty 200 counts as success.
             co_await e.dismissRecap(QStringLiteral("d1"), models::OggiRecapDismissReason::enough, QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::empty(200),
         .method = "POST",
         .path = "/api/recap/d1/dismiss",
         .present = {"Idempotency-Key"},
         .body = R"({"reason":"enough"})",
         .result = assistantDone()},
        {.name = "dismissed until tomorrow, refused",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // An empty JSON object in a 404 does not soften it: the status decides, and the call
             // fails as notFound.
             co_await e.dismissRecap(QStringLiteral("d1"), models::OggiRecapDismissReason::tomorrow,
                                     QUuid::createUuid());
             co_return assistantDone();
         },
         .reply = FakeReply::json(404, "{}"),
         .method = "POST",
         .path = "/api/recap/d1/dismiss",
         .body = R"({"reason":"tomorrow"})",
         .error = APIError::Kind::notFound},
        {.name = "member setting switched off",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Only the member's own level is changed, so the two levels in the reply may differ
             // afterwards.
             const auto settings = co_await e.setOrvelEveningRecap(false);
             // Each flag prints as 0 or 1, the effective one first: false and true give "0/1".
             co_return QStringLiteral("%1/%2").arg(settings.effective).arg(settings.workspace);
         },
         .reply = FakeReply::json(200, R"({"effective":{"eveningRecap":false},"workspace":{"eveningRecap":true}})"),
         .method = "PATCH",
         .path = "/api/settings/orvel",
         .absent = {"Idempotency-Key"},
         .body = R"({"scope":"member","settings":{"eveningRecap":false}})",
         .result = QStringLiteral("0/1")},
    };
    for (const auto& row : rows)
        runRow(assistant, row);
}

// Two levels are read from one answer. The workspace value is its own flag, or true if there is
// none; the effective value is its own flag, or else the resolved workspace value.
TEST_F(AssistantEndpointsTable, EveningRecapSettingsResolveTheirLevels)
{
    // With "no" as the effective flag and false for the workspace, the text is ignored and the
    // workspace value is used, so both are false. If neither level is an object, both are true.
    // Wrong types inside the object are tolerated, but an answer that is not an object at all
    // fails.
    const struct {
        const char* answer;
        std::optional<OrvelEveningRecapSettings> expected; // none: decoding fails
    } cases[] = {
        {"{}", OrvelEveningRecapSettings{true, true}},
        {R"({"workspace":{"eveningRecap":false}})", OrvelEveningRecapSettings{false, false}},
        {R"({"workspace":{"eveningRecap":false},"effective":{"eveningRecap":true}})",
         OrvelEveningRecapSettings{true, false}},
        {R"({"effective":{"eveningRecap":null}})", OrvelEveningRecapSettings{true, true}},
        {R"({"effective":{"eveningRecap":"no"},"workspace":{"eveningRecap":false}})",
         OrvelEveningRecapSettings{false, false}},
        {R"({"effective":false,"workspace":[1]})", OrvelEveningRecapSettings{true, true}},
        {R"({"effective":{"eveningRecap":false},"workspace":null})", OrvelEveningRecapSettings{false, true}},
        {"[]", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The route is given a new reply in each turn, so the same call meets this case's answer.
        crm.route("GET", "/api/settings/orvel").reply(FakeReply::json(200, c.answer));
        // The expected pair holds the effective value first and the workspace value second.
        if (c.expected) {
            EXPECT_EQ(run(assistant.orvelEveningRecapSettings()), *c.expected);
        } else {
            EXPECT_EQ(failureOf(assistant.orvelEveningRecapSettings()).kind(), APIError::Kind::decoding);
        }
    }
}

// In these rows one argument is wrong and the others are acceptable, so a refusal can only come
// from the one named.
TEST_F(AssistantEndpointsTable, RefusedBeforeSending)
{
    const QList<RefusedRow<AssistantEndpoints>> rows{
        {.name = "empty action item",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             co_await e.retryAiRun(QString(), assistantKey);
             co_return assistantDone();
         }},
        {.name = "dot dot quote",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Second 0 is a valid date, which leaves the id as the only reason to refuse.
             co_await e.extendQuote(QStringLiteral(".."), Date::fromSecondsSince1970(0), assistantKey);
             co_return assistantDone();
         }},
        {.name = "dot suggestion",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // A lone dot would vanish when the path is resolved, turning /api/discovery/./apply
             // into /api/discovery/apply.
             co_await e.sendDiscoveryDraft(QStringLiteral("."), std::nullopt, QString(), assistantKey);
             co_return assistantDone();
         }},
        {.name = "empty recap day",
         .call = [](AssistantEndpoints& e) -> AssistantTask { co_return (co_await e.recap(QString())).day; }},
        {.name = "away since a date that is not finite",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // Infinity cannot be turned into a whole number of milliseconds.
             co_return QString::number(
                 (co_await e.awaySummary(Date::fromSecondsSince1970(std::numeric_limits<double>::infinity()))).total);
         }},
        {.name = "away since a date beyond 64 bits of milliseconds",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // This date is finite, but 1e17 seconds are 1e20 milliseconds, and a signed 64-bit
             // number ends near 9.2e18. The range has to be checked before the conversion, because
             // converting a double that does not fit is undefined in C++.
             co_return QString::number((co_await e.awaySummary(Date::fromSecondsSince1970(1e17))).total);
         }},
        {.name = "quote valid until a date that is not a number",
         .call = [](AssistantEndpoints& e) -> AssistantTask {
             // The id is in order; the date cannot be written as a timestamp, so the body is never
             // built.
             co_await e.extendQuote(QStringLiteral("q1"),
                                    Date::fromSecondsSince1970(std::numeric_limits<double>::quiet_NaN()), assistantKey);
             co_return assistantDone();
         }},
    };
    for (const auto& row : rows)
        runRefused(assistant, row);
}

} // namespace
} // namespace talvo::net::testing
