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

const QByteArray todayObjectives = R"({"keyResults":[],"weekly":[]})";

QCoro::Task<QString> todayDone(QCoro::Task<> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

QCoro::Task<QString> todayPage(QCoro::Task<models::TodayPayload> task)
{
    co_await task;
    co_return QStringLiteral("page");
}

QCoro::Task<QString> todayAttempt(QCoro::Task<OggiAttemptResponse> task)
{
    const OggiAttemptResponse answer = co_await task;
    co_return answer.ok ? (*answer.ok ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("absent");
}

QCoro::Task<QString> todayReviewText(QCoro::Task<OggiReviewPayload> task)
{
    const OggiReviewPayload review = co_await task;
    QStringList parts{review.weekKey};
    for (const OggiReviewPayload::Step& step : review.steps)
        parts.append(step.id.size() == 36 && step.id != step.id.toLower() ? QStringLiteral("<uuid>:") + step.text
                                                                          : step.id + QLatin1Char(':') + step.text);
    co_return parts.join(QLatin1Char('|'));
}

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
    co_return present.join(QLatin1Char(','));
}

models::ProposalKeyResult todayKeyResult(models::KeyResultKind kind, qint64 target, bool derived)
{
    models::ProposalKeyResult result;
    result.kind = kind;
    result.targetCount = target;
    result.derivedFromRate = derived;
    result.baselineCount = 9;
    return result;
}

class TodayEndpointsTable : public EndpointTableTest<TodayEndpoints> {
protected:
    void TearDown() override { OggiTodayOptions::setProvider({}); }

    TodayEndpoints today{client};
};

TEST_F(TodayEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<TodayRow> rows{
        {"today without options",
         [](TodayEndpoints& e) { return todayPage(e.today(QStringLiteral("Europe/Rome"), std::nullopt)); },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/today",
         {{"tz", "Europe/Rome"}, {"include", "orvel"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("page")},
        {"today with empty options",
         [](TodayEndpoints& e) { return todayPage(e.today(QStringLiteral("Europe/Rome"), OggiTodayOptions{})); },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/today",
         {{"tz", "Europe/Rome"}, {"include", "orvel,message"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("page")},
        {"today with every option; half a millisecond rounds away from zero",
         [](TodayEndpoints& e) {
             return todayPage(e.today(QStringLiteral("Europe/Rome"),
                                      OggiTodayOptions{Date::fromMilliseconds(1714557600000.5), true, true}));
         },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/today",
         {{"lastOpenAt", "1714557600001"},
          {"recording", "1"},
          {"driving", "1"},
          {"tz", "Europe/Rome"},
          {"include", "orvel,message"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("page")},
        {"seen with an empty 2xx; id with / space é % ?",
         [](TodayEndpoints& e) {
             return todayDone(e.oggiReleaseSeen(QStringLiteral("a/b c\u00e9%?"), todayFreshKey()));
         },
         FakeReply::empty(200),
         "POST",
         "/api/release/a%2Fb%20c%C3%A9%25%3F/seen",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"handled with any body",
         [](TodayEndpoints& e) {
             return todayDone(
                 e.oggiReleaseHandled(QStringLiteral("r1"), OggiHandledOutcome::dismissed, todayFreshKey()));
         },
         FakeReply::text(200, "grazie"),
         "POST",
         "/api/release/r1/handled",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"outcome":"dismissed"})"),
         QStringLiteral("ok")},
        {"pull without flags; a malformed message is dropped",
         [](TodayEndpoints& e) {
             return todayPull(e.oggiReleasePull(QStringLiteral("Europe/Rome"), OggiTodayOptions{}, todayFreshKey()));
         },
         FakeReply::json(200,
                         R"({"greeting":{"mode":"big"},"message":42,"more":{"available":true},"dayPhase":"evening"})"),
         "POST",
         "/api/release/pull",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"tz":"Europe/Rome"})"),
         QStringLiteral("greeting,more,dayPhase")},
        {"pull with recording and a date",
         [](TodayEndpoints& e) {
             return todayPull(e.oggiReleasePull(
                 QStringLiteral("UTC"), OggiTodayOptions{Date::fromMilliseconds(1000), true, false}, todayFreshKey()));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/release/pull",
         {},
         {},
         {},
         QByteArray(R"({"tz":"UTC","lastOpenAt":1000,"recording":true})"),
         QString()},
        {"pull answer that is not an object is decoding",
         [](TodayEndpoints& e) {
             return todayPull(e.oggiReleasePull(QStringLiteral("UTC"), OggiTodayOptions{}, todayFreshKey()));
         },
         FakeReply::json(200, "[]"),
         "POST",
         "/api/release/pull",
         {},
         {},
         {},
         QByteArray(R"({"tz":"UTC"})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"away with a deal",
         [](TodayEndpoints& e) {
             return todayDone(e.oggiReleaseAway(OggiAwayAction::call, std::nullopt, QStringLiteral("d1"), std::nullopt,
                                                Date::fromMilliseconds(1714557600000), QStringLiteral("Europe/Rome"),
                                                todayFreshKey()));
         },
         FakeReply::empty(204),
         "POST",
         "/api/release/away",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":"call","dealId":"d1","leftAt":1714557600000,"tz":"Europe/Rome"})"),
         QStringLiteral("ok")},
        {"review: missing text dropped, blank kept, missing id derived",
         [](TodayEndpoints& e) { return todayReviewText(e.oggiReview()); },
         FakeReply::json(200,
                         R"({"weekKey":"2026-W51","steps":[{"id":"s1","text":"Chiama Rossi"},{"id":"s2"},)"
                         R"({"id":"s3","text":""},{"id":"s4","text":"  "},{"text":"Senza id"}]})"),
         "GET",
         "/api/today/review",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("2026-W51|s1:Chiama Rossi|s4:  |<uuid>:Senza id")},
        {"review without steps",
         [](TodayEndpoints& e) { return todayReviewText(e.oggiReview()); },
         FakeReply::json(200, R"({"weekKey":7,"steps":"no"})"),
         "GET",
         "/api/today/review",
         {},
         {},
         {},
         std::nullopt,
         QString()},
        {"move attempt with a task type and a retry",
         [](TodayEndpoints& e) {
             return todayAttempt(
                 e.recordDealMoveAttempt(QStringLiteral("d/1"), MoveTaskType::linkedin, 48, todayFreshKey()));
         },
         FakeReply::json(200, R"({"ok":true})"),
         "POST",
         "/api/deals/d%2F1/move-attempt",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"taskType":"linkedin","retryInHours":48})"),
         QStringLiteral("true")},
        {"action-item attempt without a retry sends {}; {} gives ok absent",
         [](TodayEndpoints& e) {
             return todayAttempt(e.recordActionItemAttempt(QStringLiteral("t1"), std::nullopt, todayFreshKey()));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/action-items/t1/attempt",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("absent")},
        {"attempt with ok as text is decoding",
         [](TodayEndpoints& e) {
             return todayAttempt(e.recordActionItemAttempt(QStringLiteral("t1"), 2, todayFreshKey()));
         },
         FakeReply::json(200, R"({"ok":"ok"})"),
         "POST",
         "/api/action-items/t1/attempt",
         {},
         {},
         {},
         QByteArray(R"({"retryInHours":2})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"snooze in hours with an empty 2xx",
         [](TodayEndpoints& e) { return todayDone(e.snoozeDealFollowUp(QStringLiteral("d1"), 3, todayFreshKey())); },
         FakeReply::empty(200),
         "POST",
         "/api/deals/d1/snooze-action",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"hours":3})"),
         QStringLiteral("ok")},
        {"gamification",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.gamification(QStringLiteral("Europe/Rome"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/gamification",
         {{"tz", "Europe/Rome"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"mission progress with one text",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.recordMissionProgress(QStringLiteral("m1"), std::nullopt, std::nullopt, todayFreshKey());
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/missions/progress",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"missionId":"m1"})"),
         QStringLiteral("ok")},
        {"streak pause ended with null",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.pauseStreak(std::nullopt)).current);
         },
         FakeReply::json(200, R"({"streak":{"current":4}})"),
         "PATCH",
         "/api/gamification/streak",
         {},
         {},
         {},
         QByteArray(R"({"pausedUntil":null})"),
         QStringLiteral("4")},
        {"streak pause until a date",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.pauseStreak(Date::fromMilliseconds(1714557600000));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "PATCH",
         "/api/gamification/streak",
         {},
         {},
         {},
         QByteArray(R"({"pausedUntil":1714557600000})"),
         QStringLiteral("ok")},
        {"objectives",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.objectives(QStringLiteral("UTC"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, todayObjectives),
         "GET",
         "/api/objectives",
         {{"tz", "UTC"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"proposal: deals won, -3 raised to 1, month",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.objectiveProposal(models::ObjectiveKind::dealsWon, -3, models::ObjectivePeriod::month,
                                          QStringLiteral("UTC"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/objectives/proposal",
         {{"kind", "deals_won"}, {"target", "1"}, {"period", "month"}, {"tz", "UTC"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"create objective: unknown kind and period, target 0, key results normalised",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             const QList<models::ProposalKeyResult> results{todayKeyResult(models::KeyResultKind::contacts, 0, true),
                                                            todayKeyResult(models::KeyResultKind::unknown, 5, false),
                                                            todayKeyResult(models::KeyResultKind::proposals, 3, false)};
             co_await e.createObjective(models::ObjectiveKind::unknown, 0, models::ObjectivePeriod::unknown, results,
                                        QStringLiteral("UTC"), todayFreshKey());
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, todayObjectives),
         "POST",
         "/api/objectives",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"kind":"customers","targetValue":1,"period":"quarter","keyResults":[)"
                    R"({"kind":"contacts","targetCount":1,"derivedFromRate":true},)"
                    R"({"kind":"proposals","targetCount":3,"derivedFromRate":false}],"tz":"UTC"})"),
         QStringLiteral("ok")},
        {"create objective without key results; an empty list is kept",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             const QList<models::ProposalKeyResult> onlyUnknown{
                 todayKeyResult(models::KeyResultKind::unknown, 2, false)};
             co_await e.createObjective(models::ObjectiveKind::revenue, 5000, models::ObjectivePeriod::month,
                                        onlyUnknown, QStringLiteral("UTC"), todayFreshKey());
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, todayObjectives),
         "POST",
         "/api/objectives",
         {},
         {},
         {},
         QByteArray(R"({"kind":"revenue","targetValue":5000,"period":"month","keyResults":[],"tz":"UTC"})"),
         QStringLiteral("ok")},
        {"create objective with no list leaves the key out",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.createObjective(models::ObjectiveKind::dealsWon, 2, models::ObjectivePeriod::quarter,
                                        std::nullopt, QStringLiteral("UTC"), todayFreshKey());
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, todayObjectives),
         "POST",
         "/api/objectives",
         {},
         {},
         {},
         QByteArray(R"({"kind":"deals_won","targetValue":2,"period":"quarter","tz":"UTC"})"),
         QStringLiteral("ok")},
        {"archive objective: PATCH archive true, any body; id as one segment",
         [](TodayEndpoints& e) { return todayDone(e.archiveObjective(QStringLiteral("o/1"))); },
         FakeReply::text(200, "ok"),
         "PATCH",
         "/api/objectives/o%2F1",
         {},
         {},
         {},
         QByteArray(R"({"archive":true})"),
         QStringLiteral("ok")},
        {"medals",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.medals();
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/medals",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"current event",
         [](TodayEndpoints& e) -> QCoro::Task<QString> {
             co_await e.currentEvent();
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/events/current",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
    };
    for (const TodayRow& row : rows)
        runRow(today, row);
}

TEST_F(TodayEndpointsTable, PlainTodayReadsTheProviderOncePerCall)
{
    int asked = 0;
    OggiTodayOptions::setProvider([&asked]() -> std::optional<OggiTodayOptions> {
        ++asked;
        return OggiTodayOptions{std::nullopt, false, true};
    });
    crm.route("GET", "/api/today").reply(FakeReply::json(200, "{}")).reply(FakeReply::json(200, "{}"));
    run(today.today(QStringLiteral("Europe/Rome")));
    EXPECT_EQ(asked, 1);
    OggiTodayOptions::setProvider({});
    run(today.today(QStringLiteral("Europe/Rome")));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    using Item = std::pair<QString, QString>;
    const QList<Item> withDriving{{"driving", "1"}, {"tz", "Europe/Rome"}, {"include", "orvel,message"}};
    const QList<Item> plain{{"tz", "Europe/Rome"}, {"include", "orvel"}};
    EXPECT_EQ(QSet<Item>(requests[0].queryItems.begin(), requests[0].queryItems.end()),
              QSet<Item>(withDriving.begin(), withDriving.end()));
    EXPECT_EQ(QSet<Item>(requests[1].queryItems.begin(), requests[1].queryItems.end()),
              QSet<Item>(plain.begin(), plain.end()));
}

TEST(TodayOptionsProvider, SetAndReadFromTwoThreads)
{
    std::atomic<bool> stop{false};
    std::thread writer([&stop] {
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
        if (options) {
            EXPECT_TRUE(options->recording);
        }
    }
    stop = true;
    writer.join();
    OggiTodayOptions::setProvider({});
    EXPECT_EQ(OggiTodayOptions::fromProvider(), std::nullopt);
}

TEST(TodayReviewSteps, MissingIdsAreStableNamesOfWeekAndPosition)
{
    const QByteArray answer = R"({"weekKey":"2026-W51","steps":[{"text":"a"},{"text":"b"}]})";
    const OggiReviewPayload first = decodeJson<OggiReviewPayload>(answer);
    const OggiReviewPayload again = decodeJson<OggiReviewPayload>(answer);
    ASSERT_EQ(first.steps.size(), 2);
    EXPECT_EQ(first, again);
    EXPECT_NE(first.steps[0].id, first.steps[1].id);
    EXPECT_EQ(first.steps[0].id, oggiReviewStepId(QStringLiteral("2026-W51"), 0));
    EXPECT_NE(oggiReviewStepId(QStringLiteral("2026-W52"), 0), first.steps[0].id);
    EXPECT_FALSE(QUuid::fromString(first.steps[0].id).isNull());
}

TEST_F(TodayEndpointsTable, DatesTheWireCannotCarryAreRefusedBeforeSending)
{
    const std::vector<double> unsendable{std::numeric_limits<double>::quiet_NaN(),
                                         -std::numeric_limits<double>::infinity(), 1e300};
    for (const double ms : unsendable) {
        SCOPED_TRACE(ms);
        const Date date = Date::fromMilliseconds(ms);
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
    EXPECT_TRUE(crm.requests().isEmpty());
}

TEST_F(TodayEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<TodayEndpoints>> rows{
        {"empty release", [](TodayEndpoints& e) { return todayDone(e.oggiReleaseSeen(QString(), todayFreshKey())); }},
        {"dot dot deal",
         [](TodayEndpoints& e) { return todayDone(e.snoozeDealFollowUp(QStringLiteral(".."), 1, todayFreshKey())); }},
        {"dot objective", [](TodayEndpoints& e) { return todayDone(e.archiveObjective(QStringLiteral("."))); }},
    };
    for (const auto& row : rows)
        runRefused(today, row);
}

} // namespace
} // namespace talvo::net::testing
