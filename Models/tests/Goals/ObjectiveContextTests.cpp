/*
 * Checks the objective summary and the monthly challenge, mainly how their period ends are read
 * and counted. For the summary, one JSON value gives both an instant and a day text, and either
 * can be missing without the other. A challenge reads its dates as instants and counts the days
 * left in a time zone passed in by the caller. Both accept an empty object but throw when the JSON
 * is not an object.
 */
#include "Models/Goals/ObjectiveContext.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Dereferences the parse result directly, so it must be given a date that parses.
Date contextUtc(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

} // namespace

TEST(ObjectiveContext, PeriodEndAsDateOrDay)
{
    struct Case {
        const char* periodEnd;
        std::optional<Date> end;
        std::optional<QString> day;
    };
    // A bare day becomes noon UTC. A time with a zone gives the exact instant, but the day stays
    // as written: 23:30 at -02:00 is 1 April in UTC and still yields 31 March. Without a zone the
    // time is discarded and the day's noon is used. Milliseconds carry no day text, and text that
    // is no real date is kept as the day with no end.
    const Case cases[] = {
        {R"("2025-03-31")", contextUtc("2025-03-31T12:00:00Z"), QString("2025-03-31")},
        {R"("2025-03-31T21:30:00Z")", contextUtc("2025-03-31T21:30:00Z"), QString("2025-03-31")},
        {R"("2025-03-31T23:30:00-02:00")", contextUtc("2025-04-01T01:30:00Z"), QString("2025-03-31")},
        {R"("2025-03-31T21:30:00")", contextUtc("2025-03-31T12:00:00Z"), QString("2025-03-31")},
        {"1743453000000", contextUtc("2025-03-31T20:30:00Z"), std::nullopt},
        {R"("")", std::nullopt, QString("")},
        {R"("2025-02-30")", std::nullopt, QString("2025-02-30")},
        {R"("fine mese")", std::nullopt, QString("fine mese")},
        {"true", std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The base has a "periodEndDay" from 2000 that must not show up in a result; the day comes
        // from "periodEnd" alone, even when that is missing.
        const QByteArray json =
            withKey(R"({"objectiveId": "o", "periodEndDay": "2000-01-01"})", "periodEnd", c.periodEnd);
        const ObjectiveContext context = decode<ObjectiveContext>(json);
        EXPECT_EQ(context.periodEnd, c.end) << json.constData();
        EXPECT_EQ(context.periodEndDay, c.day) << json.constData();
        EXPECT_EQ(context.objectiveId, "o");
    }
}

TEST(ObjectiveContext, FieldsAndRules)
{
    const ObjectiveContext context = decode<ObjectiveContext>(R"({"objectiveId": "o1", "title": "  Q4 ",
        "kind": "revenue", "targetValue": 5, "currency": "EUR", "currentValue": 2, "period": "quarter",
        "periodEnd": "2026-12-31", "focusKind": "unknown", "weeklyGap": 3, "monthlyTarget": 9})");
    // Surrounding spaces are kept. The title is withheld only when it is blank throughout, as in
    // the check with spaces and a line break below.
    EXPECT_EQ(context.displayTitle(), "  Q4 ");
    EXPECT_TRUE(context.hasTarget());
    EXPECT_FALSE(context.knownFocusKind());
    // Written back, the end travels as milliseconds and its day under a key that is never read.
    EXPECT_EQ(parseJson(encodeJson(context)).at("periodEndDay"), json::value("2026-12-31"));
    // The day is lost on the way back, since milliseconds have no day text, so the comparison uses
    // a copy without it.
    ObjectiveContext withoutDay = context;
    withoutDay.periodEndDay.reset();
    EXPECT_EQ(decode<ObjectiveContext>(encodeJson(context)), withoutDay);

    EXPECT_FALSE(decode<ObjectiveContext>(R"({"title": " \n "})").displayTitle());
    EXPECT_FALSE(decode<ObjectiveContext>(R"({"kind": "revenue", "targetValue": 0})").hasTarget());
    const ObjectiveContext unknownKind = decode<ObjectiveContext>(R"({"kind": "pipeline", "targetValue": 5})");
    EXPECT_EQ(unknownKind.kind, ObjectiveKind::unknown);
    // A positive target isn't enough: the kind has to be recognised too.
    EXPECT_FALSE(unknownKind.hasTarget());
    // An unrecognised text gives unknown, but a value that isn't text gives no kind at all.
    EXPECT_EQ(decode<ObjectiveContext>(R"({"kind": 3, "title": "t"})").kind, std::nullopt);
    EXPECT_EQ(decode<ObjectiveContext>(R"({"focusKind": "meetings"})").knownFocusKind(), KeyResultKind::meetings);
    EXPECT_EQ(encodeJson(ObjectiveContext{}), "{}");
    EXPECT_THROW(decode<ObjectiveContext>("[]"), DecodeError);
}

TEST(MonthlyChallenge, DecodesAndCounts)
{
    const MonthlyChallenge empty = decode<MonthlyChallenge>("{}");
    EXPECT_EQ(empty, MonthlyChallenge{});
    // Neither count is set, so progress is 0 and not the result of dividing by zero.
    EXPECT_DOUBLE_EQ(empty.progress(), 0.0);
    EXPECT_FALSE(empty.isActive());

    // 15 of 10 is capped at 1.0, and passing the target doesn't make the challenge inactive.
    const MonthlyChallenge challenge = decode<MonthlyChallenge>(R"({"kind": "meetings", "current": 15, "target": 10,
        "periodStart": "2026-12-01", "periodEnd": 1798675200000, "pace": {"projectedDate": "2026-12-20"}})");
    EXPECT_DOUBLE_EQ(challenge.progress(), 1.0);
    EXPECT_TRUE(challenge.isActive());
    // A bare day is read as noon UTC here, while the pace's date below needs a full time.
    EXPECT_EQ(challenge.periodStart, contextUtc("2026-12-01T12:00:00Z"));
    ASSERT_TRUE(challenge.pace);
    EXPECT_FALSE(challenge.pace->projectedDate) << "a pace has no day fallback";
    EXPECT_EQ(decode<MonthlyChallenge>(encodeJson(challenge)), challenge);

    EXPECT_EQ(decode<MonthlyChallenge>(R"({"kind": 4, "current": -3, "target": 10})").progress(), 0.0);
    EXPECT_EQ(decode<MonthlyChallenge>(R"({"kind": "calls"})").kind, KeyResultKind::unknown);
    EXPECT_FALSE(decode<MonthlyChallenge>(R"({"pace": "fast"})").pace);
    // An empty object is a pace with default values, which is not the same as having none.
    EXPECT_EQ(decode<MonthlyChallenge>(R"({"pace": {}})").pace, MonthlyChallengePace{});
    EXPECT_THROW(decode<MonthlyChallenge>(R"("meetings")"), DecodeError);
}

TEST(MonthlyChallenge, DaysLeftInTheCallersZone)
{
    const QTimeZone rome("Europe/Rome");
    const Date now = contextUtc("2026-12-15T10:00:00Z");
    struct Case {
        std::optional<Date> end;
        std::optional<qint64> days;
    };
    // Now is 11:00 on the 15th in Rome. 22:30Z is 23:30 that same day and gives 0; 23:05Z is past
    // midnight and gives 1. An end in the past gives 0, while no end gives no number.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {contextUtc("2026-12-14T10:00:00Z"), 0},
        {contextUtc("2026-12-15T22:30:00Z"), 0},
        {contextUtc("2026-12-15T23:05:00Z"), 1},
        {contextUtc("2026-12-31T12:00:00Z"), 16},
    };
    for (const Case& c : cases) {
        MonthlyChallenge challenge;
        challenge.periodEnd = c.end;
        EXPECT_EQ(challenge.daysLeft(now, rome), c.days) << (c.end ? c.end->iso8601().toStdString() : "none");
    }
}
