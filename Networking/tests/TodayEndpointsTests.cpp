/*
 * Runs the TodayEndpoints calls against a fake service and compares the requests that go out, and
 * the answers read back, with expected values. A row's call turns the endpoint's answer into a
 * short text, often through the small coroutines at the top, so that rows with different answer
 * types fit in one list. The options provider is static state that outlives a single test, so the
 * tests that install one also clear it, and the fixture clears it again in its teardown. Further
 * tests cover that provider, also under two threads, the ids derived for review steps, and dates
 * and identifiers that are refused before a request leaves.
 */
#include "Networking/Endpoints/Today.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

#include <atomic>
#include <limits>
#include <thread>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using TodayRow = EndpointRow<TodayEndpoints>;

// Each row its own key: the service answers a repeated key with its first answer.
QUuid todayFreshKey() { return QUuid::createUuid(); }

// Smallest answer the objectives rows use: both lists are there and empty. The reading row and the
// three creating rows share it, so a change here touches four rows.
const QByteArray todayObjectives = R"({"keyResults":[],"weekly":[]})";

// Takes the task by value, so it is moved into the coroutine frame and lives as long as the wait.
// With a reference, the temporary returned by the endpoint could be gone before the coroutine
// finishes.
QCoro::Task<QString> todayDone(QCoro::Task<> task)
{
    co_await task;
    // Reached only when the awaited call did not throw, so the text stands for success itself; the
    // call has no value to show.
    co_return QStringLiteral("ok");
}

// The payload is awaited but not looked at: the rows that use this are about the query string, and
// "page" shows that the reply {} still decoded into a payload.
QCoro::Task<QString> todayPage(QCoro::Task<models::TodayPayload> task)
{
    co_await task;
    co_return QStringLiteral("page");
}

QCoro::Task<QString> todayAttempt(QCoro::Task<OggiAttemptResponse> task)
{
    const OggiAttemptResponse answer = co_await task;
    // An optional bool has three states, and a plain bool test would merge a missing "ok" with a
    // false one. {"ok":true} gives "true", {"ok":false} gives "false" and {} gives "absent".
    co_return answer.ok ? (*answer.ok ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("absent");
}

QCoro::Task<QString> todayReviewText(QCoro::Task<OggiReviewPayload> task)
{
    // With {"weekKey":7,"steps":"no"} the decoded week is empty and there are no steps, so the
    // join over one empty part gives an empty text. Wrong types in these two members are therefore
    // expected to read as empty, not to fail.
    const OggiReviewPayload review = co_await task;
    QStringList parts{review.weekKey};
    // A derived id is recognised by its form: 36 characters, which is 32 hex digits and 4 hyphens,
    // with at least one upper-case letter. It is replaced by a fixed marker so the row need not
    // spell out the value; MissingIdsAreStableNamesOfWeekAndPosition checks the value itself.
    // Short ids such as "s1" are printed as they came, and the blank text of "s4" keeps its two
    // spaces.
    for (const OggiReviewPayload::Step& step : review.steps)
        parts.append(step.id.size() == 36 && step.id != step.id.toLower() ? QStringLiteral("<uuid>:") + step.text
                                                                          : step.id + QLatin1Char(':') + step.text);
    co_return parts.join(QLatin1Char('|'));
}

// Lists which optional members were decoded, in the order of the tests below and not in that of
// the reply. A reply with greeting, a message of 42, more and dayPhase gives
// "greeting,more,dayPhase": the member of the wrong type is dropped and the others survive.
QCoro::Task<QString> todayPull(QCoro::Task<OggiExtensionResponse> task)
{
    const OggiExtensionResponse answer = co_await task;
    QStringList present;
    if (answer.greeting)
        present.append(QStringLiteral("greeting"));
    if (answer.message)
        present.append(QStringLiteral("message"));
    if (answer.more)
        present.append(QStringLiteral("more"));
    if (answer.release)
        present.append(QStringLiteral("release"));
    if (answer.dayPhase)
        present.append(QStringLiteral("dayPhase"));
    // An answer of {} leaves the list empty, which joins to an empty text; that is what the row
    // with recording and a date expects.
    co_return present.join(QLatin1Char(','));
}

models::ProposalKeyResult todayKeyResult(models::KeyResultKind kind, qint64 target, bool derived)
{
    models::ProposalKeyResult result;
    result.kind = kind;
    result.targetCount = target;
    result.derivedFromRate = derived;
    // Set on every key result and absent from every expected body, so a request that began to send
    // the baseline would no longer match.
    result.baselineCount = 9;
    return result;
}

// Fixture for the table and for the tests that need the fake service. The client comes from the
// base class, which is constructed before the members here, so it is ready when the endpoint is
// built from it.
class TodayEndpointsTable : public EndpointTableTest<TodayEndpoints> {
protected:
    // An empty function removes the provider. GoogleTest runs this after a failed assertion too,
    // so options installed by one test do not reach the query strings of the next.
    void TearDown() override { OggiTodayOptions::setProvider({}); }

    TodayEndpoints today{client};
};

TEST_F(TodayEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // A row gives either the text its call should produce or the kind of error it should end in,
    // next to the expected method and path, and a query, headers or body where they matter.
    // Designated initialisers have to follow the order in which the row type declares its fields,
    // so a new row must keep the order used here.
    const QList<TodayRow> rows{
        {.name = "today without options",
         .call = [](TodayEndpoints& e) { return todayPage(e.today(QStringLiteral("Europe/Rome"), std::nullopt)); },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/today",
         .query = {{"tz", "Europe/Rome"}, {"include", "orvel"}},
         .result = QStringLiteral("page")},
        {.name = "today with empty options",
         .call =
             [](TodayEndpoints& e) { return todayPage(e.today(QStringLiteral("Europe/Rome"), OggiTodayOptions{})); },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/today",
         .query = {{"tz", "Europe/Rome"}, {"include", "orvel,message"}},
         .result = QStringLiteral("page")},
        {.name = "today with every option; half a millisecond rounds away from zero",
         .call =
             [](TodayEndpoints& e) {
                 // The odd half is exact in a double and tells the rounding modes apart:
                 // 1714557600000.5 must go out as 1714557600001, while truncating or rounding to
                 // the even neighbour would give 1714557600000. The two flags go out as "1". The
                 // rows above show the difference between no options and empty ones: the latter
                 // already add "message" to include.
                 return todayPage(e.today(QStringLiteral("Europe/Rome"),
                                          OggiTodayOptions{Date::fromMilliseconds(1714557600000.5), true, true}));
             },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/today",
         .query = {{"lastOpenAt", "1714557600001"},
                   {"recording", "1"},
                   {"driving", "1"},
                   {"tz", "Europe/Rome"},
                   {"include", "orvel,message"}},
         .result = QStringLiteral("page")},
        {.name = "seen with an empty 2xx; id with / space é % ?",
         .call =
             [](TodayEndpoints& e) {
                 // The id must stay one path segment, so its reserved characters are escaped: the
                 // slash becomes %2F, the space %20, the percent sign %25 and the question mark
                 // %3F. The accented letter is escaped as its two UTF-8 bytes, C3 and A9.
                 return todayDone(e.oggiReleaseSeen(QStringLiteral("a/b c\u00e9%?"), todayFreshKey()));
             },
         .reply = FakeReply::empty(200),
         .method = "POST",
         .path = "/api/release/a%2Fb%20c%C3%A9%25%3F/seen",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "handled with any body",
         .call =
             [](TodayEndpoints& e) {
                 // The reply is plain text where JSON might be expected, and the call still has to
                 // succeed: the body of a 2xx answer is of no interest here.
                 return todayDone(
                     e.oggiReleaseHandled(QStringLiteral("r1"), OggiHandledOutcome::dismissed, todayFreshKey()));
             },
         .reply = FakeReply::text(200, "grazie"),
         .method = "POST",
         .path = "/api/release/r1/handled",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"outcome":"dismissed"})"),
         .result = QStringLiteral("ok")},
        {.name = "pull without flags; a malformed message is dropped",
         .call =
             [](TodayEndpoints& e) {
                 // Flags that are false and a date that is not set leave no trace in the body,
                 // which holds just the time zone.
                 return todayPull(
                     e.oggiReleasePull(QStringLiteral("Europe/Rome"), OggiTodayOptions{}, todayFreshKey()));
             },
         .reply = FakeReply::json(
             200, R"({"greeting":{"mode":"big"},"message":42,"more":{"available":true},"dayPhase":"evening"})"),
         .method = "POST",
         .path = "/api/release/pull",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"tz":"Europe/Rome"})"),
         .result = QStringLiteral("greeting,more,dayPhase")},
        {.name = "pull with recording and a date",
         .call =
             [](TodayEndpoints& e) {
                 // Unlike the query of today, where the values are text, the body carries the date
                 // as the number 1000 and the flag as the JSON value true. The false driving flag
                 // is left out.
                 return todayPull(e.oggiReleasePull(QStringLiteral("UTC"),
                                                    OggiTodayOptions{Date::fromMilliseconds(1000), true, false},
                                                    todayFreshKey()));
             },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/release/pull",
         .body = QByteArray(R"({"tz":"UTC","lastOpenAt":1000,"recording":true})"),
         .result = QString()},
        {.name = "pull answer that is not an object is decoding",
         .call =
             [](TodayEndpoints& e) {
                 // An empty object is a valid answer with nothing in it, but an array is not an
                 // answer at all, so [] has to fail as decoding instead of reading as empty.
                 return todayPull(e.oggiReleasePull(QStringLiteral("UTC"), OggiTodayOptions{}, todayFreshKey()));
             },
         .reply = FakeReply::json(200, "[]"),
         .method = "POST",
         .path = "/api/release/pull",
         .body = QByteArray(R"({"tz":"UTC"})"),
         .error = APIError::Kind::decoding},
        {.name = "away with a deal",
         .call =
             [](TodayEndpoints& e) {
                 // The two arguments passed as nullopt must vanish from the body, not turn into
                 // null; the deal, the time of leaving and the time zone remain beside the action.
                 return todayDone(e.oggiReleaseAway(OggiAwayAction::call, std::nullopt, QStringLiteral("d1"),
                                                    std::nullopt, Date::fromMilliseconds(1714557600000),
                                                    QStringLiteral("Europe/Rome"), todayFreshKey()));
             },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/release/away",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":"call","dealId":"d1","leftAt":1714557600000,"tz":"Europe/Rome"})"),
         .result = QStringLiteral("ok")},
        {.name = "review: missing text dropped, blank kept, missing id derived",
         .call = [](TodayEndpoints& e) { return todayReviewText(e.oggiReview()); },
         .reply = FakeReply::json(200,
                                  R"({"weekKey":"2026-W51","steps":[{"id":"s1","text":"Chiama Rossi"},{"id":"s2"},)"
                                  R"({"id":"s3","text":""},{"id":"s4","text":"  "},{"text":"Senza id"}]})"),
         .method = "GET",
         .path = "/api/today/review",
         .result = QStringLiteral("2026-W51|s1:Chiama Rossi|s4:  |<uuid>:Senza id")},
        {.name = "review without steps",
         .call = [](TodayEndpoints& e) { return todayReviewText(e.oggiReview()); },
         .reply = FakeReply::json(200, R"({"weekKey":7,"steps":"no"})"),
         .method = "GET",
         .path = "/api/today/review",
         .result = QString()},
        {.name = "move attempt with a task type and a retry",
         .call =
             [](TodayEndpoints& e) {
                 // Both optional values are given here, so both keys appear, with the hours as a
                 // number. The slash in the id is escaped to d%2F1; left as it is, it would add a
                 // segment to the path.
                 return todayAttempt(
                     e.recordDealMoveAttempt(QStringLiteral("d/1"), MoveTaskType::linkedin, 48, todayFreshKey()));
             },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/deals/d%2F1/move-attempt",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"taskType":"linkedin","retryInHours":48})"),
         .result = QStringLiteral("true")},
        {.name = "action-item attempt without a retry sends {}; {} gives ok absent",
         .call =
             [](TodayEndpoints& e) {
                 // Without a retry the request still has a body, the empty object. The reply {}
                 // shows the other side: a missing "ok" is accepted and stays distinct from false.
                 return todayAttempt(e.recordActionItemAttempt(QStringLiteral("t1"), std::nullopt, todayFreshKey()));
             },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/action-items/t1/attempt",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("absent")},
        {.name = "attempt with ok as text is decoding",
         .call =
             [](TodayEndpoints& e) {
                 // A missing "ok" is tolerated, one of the wrong type is not: the text "ok" must
                 // not be read as true or as absent.
                 return todayAttempt(e.recordActionItemAttempt(QStringLiteral("t1"), 2, todayFreshKey()));
             },
         .reply = FakeReply::json(200, R"({"ok":"ok"})"),
         .method = "POST",
         .path = "/api/action-items/t1/attempt",
         .body = QByteArray(R"({"retryInHours":2})"),
         .error = APIError::Kind::decoding},
        {.name = "snooze in hours with an empty 2xx",
         .call =
             [](TodayEndpoints& e) {
                 return todayDone(e.snoozeDealFollowUp(QStringLiteral("d1"), 3, todayFreshKey()));
             },
         .reply = FakeReply::empty(200),
         .method = "POST",
         .path = "/api/deals/d1/snooze-action",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"hours":3})"),
         .result = QStringLiteral("ok")},
        {.name = "gamification",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.gamification(QStringLiteral("Europe/Rome"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/gamification",
         .query = {{"tz", "Europe/Rome"}},
         .result = QStringLiteral("ok")},
        {.name = "mission progress with one text",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             // Leaving out both optional arguments has to leave a body with the mission id alone,
             // without null members.
             co_await e.recordMissionProgress(QStringLiteral("m1"), std::nullopt, std::nullopt, todayFreshKey());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/missions/progress",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"missionId":"m1"})"),
         .result = QStringLiteral("ok")},
        {.name = "streak pause ended with null",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             // Here nullopt has a meaning of its own: it ends the pause, so the key must be sent
             // with null. Dropping it, as other calls do with unset values, would send {} and no
             // longer say what to change. The result is read from the nested streak, so
             // {"streak":{"current":4}} gives "4".
             co_return QString::number((co_await e.pauseStreak(std::nullopt)).current);
         },
         .reply = FakeReply::json(200, R"({"streak":{"current":4}})"),
         .method = "PATCH",
         .path = "/api/gamification/streak",
         .body = QByteArray(R"({"pausedUntil":null})"),
         .result = QStringLiteral("4")},
        {.name = "streak pause until a date",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             // The date goes out as a number of milliseconds. The reply has no streak and the call
             // must still succeed.
             co_await e.pauseStreak(Date::fromMilliseconds(1714557600000));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "PATCH",
         .path = "/api/gamification/streak",
         .body = QByteArray(R"({"pausedUntil":1714557600000})"),
         .result = QStringLiteral("ok")},
        {.name = "objectives",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.objectives(QStringLiteral("UTC"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, todayObjectives),
         .method = "GET",
         .path = "/api/objectives",
         .query = {{"tz", "UTC"}},
         .result = QStringLiteral("ok")},
        {.name = "proposal: deals won, -3 raised to 1, month",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             // A target below 1 is raised before sending, so -3 becomes "1" in the query. The kind
             // is written in its wire form, deals_won.
             co_await e.objectiveProposal(models::ObjectiveKind::dealsWon, -3, models::ObjectivePeriod::month,
                                          QStringLiteral("UTC"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/objectives/proposal",
         .query = {{"kind", "deals_won"}, {"target", "1"}, {"period", "month"}, {"tz", "UTC"}},
         .result = QStringLiteral("ok")},
        {.name = "create objective: unknown kind and period, target 0, key results normalised",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             // Three cases in one list: a count of 0 is raised to 1, the entry of unknown kind is
             // dropped, and the count of 3 passes through unchanged. Two of the three reach the
             // body, in their original order.
             const QList<models::ProposalKeyResult> results{todayKeyResult(models::KeyResultKind::contacts, 0, true),
                                                            todayKeyResult(models::KeyResultKind::unknown, 5, false),
                                                            todayKeyResult(models::KeyResultKind::proposals, 3, false)};
             // Unknown values are replaced by defaults and not sent as such: the kind becomes
             // "customers", the period "quarter", and the target rises from 0 to 1.
             co_await e.createObjective(models::ObjectiveKind::unknown, 0, models::ObjectivePeriod::unknown, results,
                                        QStringLiteral("UTC"), todayFreshKey());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, todayObjectives),
         .method = "POST",
         .path = "/api/objectives",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"kind":"customers","targetValue":1,"period":"quarter","keyResults":[)"
                            R"({"kind":"contacts","targetCount":1,"derivedFromRate":true},)"
                            R"({"kind":"proposals","targetCount":3,"derivedFromRate":false}],"tz":"UTC"})"),
         .result = QStringLiteral("ok")},
        {.name = "create objective without key results; an empty list is kept",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             // Filtering out the one unknown entry leaves an empty list, and the body must still
             // say "keyResults":[]. The next row passes no list at all and expects the key to be
             // missing, so the two cases must not be merged.
             const QList<models::ProposalKeyResult> onlyUnknown{
                 todayKeyResult(models::KeyResultKind::unknown, 2, false)};
             co_await e.createObjective(models::ObjectiveKind::revenue, 5000, models::ObjectivePeriod::month,
                                        onlyUnknown, QStringLiteral("UTC"), todayFreshKey());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, todayObjectives),
         .method = "POST",
         .path = "/api/objectives",
         .body = QByteArray(R"({"kind":"revenue","targetValue":5000,"period":"month","keyResults":[],"tz":"UTC"})"),
         .result = QStringLiteral("ok")},
        {.name = "create objective with no list leaves the key out",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.createObjective(models::ObjectiveKind::dealsWon, 2, models::ObjectivePeriod::quarter,
                                        std::nullopt, QStringLiteral("UTC"), todayFreshKey());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, todayObjectives),
         .method = "POST",
         .path = "/api/objectives",
         .body = QByteArray(R"({"kind":"deals_won","targetValue":2,"period":"quarter","tz":"UTC"})"),
         .result = QStringLiteral("ok")},
        {.name = "archive objective: PATCH archive true, any body; id as one segment",
         .call = [](TodayEndpoints& e) { return todayDone(e.archiveObjective(QStringLiteral("o/1"))); },
         .reply = FakeReply::text(200, "ok"),
         .method = "PATCH",
         .path = "/api/objectives/o%2F1",
         .body = QByteArray(R"({"archive":true})"),
         .result = QStringLiteral("ok")},
        {.name = "medals",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.medals();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/medals",
         .result = QStringLiteral("ok")},
        {.name = "current event",
         .call = [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.currentEvent();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/events/current",
         .result = QStringLiteral("ok")},
    };
    // The rows share one fixture and one endpoint object and run in order inside a single test.
    for (const TodayRow& row : rows)
        runRow(today, row);
}

TEST_F(TodayEndpointsTable, PlainTodayReadsTheProviderOncePerCall)
{
    // The provider captures this counter by reference, so it has to be removed before the test
    // body ends; the second setProvider call below does that.
    int asked = 0;
    OggiTodayOptions::setProvider([&asked]() -> std::optional<OggiTodayOptions> {
        ++asked;
        return OggiTodayOptions{std::nullopt, false, true};
    });
    crm.route("GET", "/api/today").reply(FakeReply::json(200, "{}")).reply(FakeReply::json(200, "{}"));
    run(today.today(QStringLiteral("Europe/Rome")));
    // Checked before the provider is removed. A call that asked twice could combine two different
    // answers in one request.
    EXPECT_EQ(asked, 1);
    OggiTodayOptions::setProvider({});
    run(today.today(QStringLiteral("Europe/Rome")));
    const auto requests = crm.requests();
    // Stops the test here on a mismatch, since the lines below index both requests.
    ASSERT_EQ(requests.size(), 2);
    using Item = std::pair<QString, QString>;
    const QList<Item> withDriving{{"driving", "1"}, {"tz", "Europe/Rome"}, {"include", "orvel,message"}};
    const QList<Item> plain{{"tz", "Europe/Rome"}, {"include", "orvel"}};
    // Compared as sets because the order of query items does not matter. The first request shows
    // the provider's driving flag and "message" in include; the second, sent without a provider,
    // falls back to the plain form.
    EXPECT_EQ(QSet<Item>(requests[0].queryItems.begin(), requests[0].queryItems.end()),
              QSet<Item>(withDriving.begin(), withDriving.end()));
    EXPECT_EQ(QSet<Item>(requests[1].queryItems.begin(), requests[1].queryItems.end()),
              QSet<Item>(plain.begin(), plain.end()));
}

// Uses no fixture, so nothing clears the provider afterwards except the test itself.
TEST(TodayOptionsProvider, SetAndReadFromTwoThreads)
{
    std::atomic<bool> stop{false};
    std::thread writer([&stop] {
        // Even turns remove the provider, odd ones install one, so the reader meets both states
        // and the changes between them. On turn 1 driving is true, on turn 3 it is false, while
        // recording stays true throughout.
        for (int i = 0; !stop.load(); ++i) {
            if (i % 2)
                OggiTodayOptions::setProvider([i] {
                    return std::optional(OggiTodayOptions{std::nullopt, true, i % 4 == 1});
                });
            else
                OggiTodayOptions::setProvider({});
        }
    });
    for (int i = 0; i < 20000; ++i) {
        const std::optional<OggiTodayOptions> options = OggiTodayOptions::fromProvider();
        // Both outcomes are valid at any moment, because the writer may just have removed the
        // provider. What must hold is that options, once returned, are those of an installed
        // provider, which all have recording set.
        if (options) {
            EXPECT_TRUE(options->recording);
        }
    }
    stop = true;
    // The join has to come before the clearing below, or a last turn of the writer could install a
    // provider again. A std::thread destroyed while still joinable would also end the program.
    writer.join();
    OggiTodayOptions::setProvider({});
    EXPECT_EQ(OggiTodayOptions::fromProvider(), std::nullopt);
}

TEST(TodayReviewSteps, MissingIdsAreStableNamesOfWeekAndPosition)
{
    const QByteArray answer = R"({"weekKey":"2026-W51","steps":[{"text":"a"},{"text":"b"}]})";
    // The same bytes are decoded twice because a random id would pass every check on a single
    // decode and differ between the two.
    const OggiReviewPayload first = decodeJson<OggiReviewPayload>(answer);
    const OggiReviewPayload again = decodeJson<OggiReviewPayload>(answer);
    ASSERT_EQ(first.steps.size(), 2);
    EXPECT_EQ(first, again);
    EXPECT_NE(first.steps[0].id, first.steps[1].id);
    // The position counts from 0, so the first step of 2026-W51 must equal oggiReviewStepId with
    // 0. The check after it changes just the week and expects another id.
    EXPECT_EQ(first.steps[0].id, oggiReviewStepId(QStringLiteral("2026-W51"), 0));
    EXPECT_NE(oggiReviewStepId(QStringLiteral("2026-W52"), 0), first.steps[0].id);
    // A text that does not parse gives a null QUuid, so this confirms that the derived id is a
    // well-formed UUID.
    EXPECT_FALSE(QUuid::fromString(first.steps[0].id).isNull());
}

TEST_F(TodayEndpointsTable, DatesTheWireCannotCarryAreRefusedBeforeSending)
{
    // Three different reasons for not fitting: no number, no finite number, and a finite one far
    // above the largest 64-bit integer, about 9.2e18.
    const std::vector<double> unsendable{std::numeric_limits<double>::quiet_NaN(),
                                         -std::numeric_limits<double>::infinity(), 1e300};
    for (const double ms : unsendable) {
        SCOPED_TRACE(ms);
        const Date date = Date::fromMilliseconds(ms);
        // The same date is tried through each call that takes one. The kind is invalidURL even
        // where the date would travel in the body and not in the address.
        EXPECT_EQ(failureOf(today.today(QStringLiteral("UTC"), OggiTodayOptions{date, false, false})).kind(),
                  APIError::Kind::invalidURL);
        EXPECT_EQ(failureOf(today.oggiReleasePull(QStringLiteral("UTC"), OggiTodayOptions{date, false, false},
                                                  todayFreshKey()))
                      .kind(),
                  APIError::Kind::invalidURL);
        EXPECT_EQ(failureOf(today.oggiReleaseAway(OggiAwayAction::other, {}, {}, {}, date, QStringLiteral("UTC"),
                                                  todayFreshKey()))
                      .kind(),
                  APIError::Kind::invalidURL);
        EXPECT_EQ(failureOf(today.pauseStreak(date)).kind(), APIError::Kind::invalidURL);
    }
    // Holds for all calls of all three values together: the refusal has to come before anything
    // reaches the service.
    EXPECT_TRUE(crm.requests().isEmpty());
}

TEST_F(TodayEndpointsTable, RefusedIdentifiersSendNothing)
{
    // An empty id would leave an empty segment, as in /api/release//seen, and no longer name a
    // release.
    const QList<RefusedRow<TodayEndpoints>> rows{
        {.name = "empty release",
         .call = [](TodayEndpoints& e) { return todayDone(e.oggiReleaseSeen(QString(), todayFreshKey())); }},
        {.name = "dot dot deal",
         .call =
             [](TodayEndpoints& e) {
                 // Percent-encoding leaves dots as they are, so escaping does not help here. Under
                 // the usual path rules /api/deals/../snooze-action resolves to
                 // /api/snooze-action, a different route, and the call has to stop first.
                 return todayDone(e.snoozeDealFollowUp(QStringLiteral(".."), 1, todayFreshKey()));
             }},
        {.name = "dot objective",
         .call = [](TodayEndpoints& e) { return todayDone(e.archiveObjective(QStringLiteral("."))); }},
    };
    for (const auto& row : rows)
        runRefused(today, row);
}

} // namespace
} // namespace talvo::net::testing
