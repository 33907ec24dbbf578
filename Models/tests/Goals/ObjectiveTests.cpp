/*
 * Checks an objective and its key results: which fields decode leniently, and how progress,
 * display and days left follow from them. A missing or mistyped field takes its default, but the
 * id must be present as text. Both types are run through the same table of counts, which ties
 * their progress and display rules together. Days left are worked out from the period end's text
 * and a caller's time zone, so the same text can stand for different instants.
 */
#include "Models/Goals/Objective.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(Objective, DecodesLenientlyAndWritesWhatItHas)
{
    // The defaults differ: a missing kind or period is unknown, but a missing status is active.
    const Objective bare = decode<Objective>(R"({"id": "o1"})");
    EXPECT_EQ(bare.kind, ObjectiveKind::unknown);
    EXPECT_EQ(bare.period, ObjectivePeriod::unknown);
    EXPECT_EQ(bare.status, ObjectiveStatus::active);
    EXPECT_EQ(encodedKeys(bare),
              (QStringList{"id", "workspaceId", "kind", "targetValue", "period", "periodStart", "periodEnd", "status",
                           "currentValue"}));
    EXPECT_THROW(decode<Objective>(R"({"kind": "revenue"})"), DecodeError);
    EXPECT_THROW(decode<Objective>(R"({"id": 3})"), DecodeError);

    struct Case {
        const char* key;
        const char* raw;
        // Rows look at different fields, so each carries its own check instead of an expected
        // value.
        std::function<bool(const Objective&)> holds;
    };
    // For status, an unrecognised text is unknown, while a number or null counts as missing and
    // gives active. Names match by exact case. A target has to be a whole JSON number, so "10" and
    // 10.5 both leave 0. Times may be milliseconds or text with a zone; a bare day is not accepted
    // here, and the field is simply left unset.
    const Case cases[] = {
        {"status", R"("reached")", [](const Objective& o) { return o.status == ObjectiveStatus::reached; }},
        {"status", R"("closed_under")", [](const Objective& o) { return o.status == ObjectiveStatus::closedUnder; }},
        {"status", R"("paused")", [](const Objective& o) { return o.status == ObjectiveStatus::unknown; }},
        {"status", "2", [](const Objective& o) { return o.status == ObjectiveStatus::active; }},
        {"status", "null", [](const Objective& o) { return o.status == ObjectiveStatus::active; }},
        {"kind", R"("deals_won")", [](const Objective& o) { return o.kind == ObjectiveKind::dealsWon; }},
        {"kind", R"("DEALS_WON")", [](const Objective& o) { return o.kind == ObjectiveKind::unknown; }},
        {"period", R"("year")", [](const Objective& o) { return o.period == ObjectivePeriod::unknown; }},
        {"period", R"("quarter")", [](const Objective& o) { return o.period == ObjectivePeriod::quarter; }},
        {"targetValue", R"("10")", [](const Objective& o) { return o.targetValue == 0; }},
        {"targetValue", "10.5", [](const Objective& o) { return o.targetValue == 0; }},
        {"targetValue", "12", [](const Objective& o) { return o.targetValue == 12; }},
        {"reachedAt", "1796000000000", [](const Objective& o) { return o.reachedAt.has_value(); }},
        {"reachedAt", R"("2026-12-01T10:00:00Z")", [](const Objective& o) { return o.reachedAt.has_value(); }},
        {"reachedAt", R"("2026-12-01T10:00:00")", [](const Objective& o) { return !o.reachedAt; }},
        {"reachedAt", R"("2026-12-01")", [](const Objective& o) { return !o.reachedAt; }},
        {"ownerUid", "5", [](const Objective& o) { return !o.ownerUid; }},
        {"extra", R"({"a": 1})", [](const Objective& o) { return o.id == "o1"; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<Objective>(withKey(R"({"id": "o1"})", c.key, c.raw)))) << c.key << " " << c.raw;

    const Objective full = decode<Objective>(R"({"id": "o2", "workspaceId": "w", "ownerUid": "u", "kind": "revenue",
        "targetValue": 50000, "currency": "EUR", "period": "month", "periodStart": "2026-12-01",
        "periodEnd": "2026-12-31", "status": "active", "currentValue": 12000, "createdAt": 1796000000000})");
    // Equality of values is what is promised, not of text.
    EXPECT_EQ(decode<Objective>(encodeJson(full)), full);
}

TEST(Objective, ProgressAndCountDisplay)
{
    struct Case {
        qint64 target;
        qint64 current;
        double progress;
        bool reached;
        ObjectiveCountDisplay display;
    };
    // A target of 0 gives no progress and can't be reached, but 5 done still shows as a pair, done
    // first. With nothing done, or a negative count such as -3, progress is 0 and the display
    // gives the full 10 remaining. 15 of 10 is capped at 1.0 while the pair keeps the real 15.
    const Case cases[] = {
        {0, 5, 0.0, false, ObjectiveCountDisplay::pair(5, 0)},
        {10, 0, 0.0, false, ObjectiveCountDisplay::remaining(10)},
        {10, -3, 0.0, false, ObjectiveCountDisplay::remaining(10)},
        {10, 15, 1.0, true, ObjectiveCountDisplay::pair(15, 10)},
        {10, 4, 0.4, false, ObjectiveCountDisplay::pair(4, 10)},
        {10, 10, 1.0, true, ObjectiveCountDisplay::pair(10, 10)},
    };
    for (const Case& c : cases) {
        Objective o;
        o.targetValue = c.target;
        o.currentValue = c.current;
        o.status = ObjectiveStatus::expired; // plays no part
        EXPECT_DOUBLE_EQ(o.progress(), c.progress) << c.target << "/" << c.current;
        EXPECT_EQ(o.isReached(), c.reached) << c.target << "/" << c.current;
        EXPECT_EQ(o.countDisplay(), c.display) << c.target << "/" << c.current;
        // A key result has to agree with the objective for the same numbers, so a change to one
        // rule must be made in both.
        ObjectiveKeyResult k;
        k.targetCount = c.target;
        k.currentCount = c.current;
        EXPECT_DOUBLE_EQ(k.progress(), c.progress);
        EXPECT_EQ(k.countDisplay(), c.display);
    }
    // The total is the target, whether or not something has been done.
    EXPECT_EQ(ObjectiveCountDisplay::make(0, 7).total(), 7);
    EXPECT_EQ(ObjectiveCountDisplay::make(3, 7).total(), 7);
}

TEST(Objective, DaysLeftCountsCalendarDaysInTheCallersZone)
{
    const QTimeZone rome("Europe/Rome");
    struct Case {
        const char* periodEnd;
        const char* from;
        std::optional<qint64> days;
    };
    // The hour of the day makes no difference: the first and last second of the 15th both give 16.
    // A period already over gives 0. From noon on 29 March to midnight on the 31st is only 35
    // hours because of the clock change, yet it counts 2 days. The end must be a real, zero-padded
    // day with nothing after it; otherwise there is no count.
    const Case cases[] = {
        {"2026-12-31", "2026-12-15T00:00:00+01:00", 16},
        {"2026-12-31", "2026-12-15T23:59:59+01:00", 16},
        {"2026-12-31", "2026-12-30T12:00:00+01:00", 1},
        {"2026-12-31", "2026-12-31T00:00:00+01:00", 0},
        {"2026-12-31", "2027-01-05T00:00:00+01:00", 0},
        {"2025-03-31", "2025-03-29T12:00:00+01:00", 2}, // across the change to summer time
        {"", "2026-12-15T00:00:00+01:00", std::nullopt},
        {"31/12/2026", "2026-12-15T00:00:00+01:00", std::nullopt},
        {"2026-2-28", "2026-02-01T00:00:00+01:00", std::nullopt},
        {"2026-02-30", "2026-02-01T00:00:00+01:00", std::nullopt},
        {"2026-12-31T00:00:00", "2026-12-15T00:00:00+01:00", std::nullopt},
    };
    for (const Case& c : cases) {
        Objective o;
        o.periodEnd = c.periodEnd;
        EXPECT_EQ(o.daysLeft(*Date::fromIso8601(std::string_view(c.from)), rome), c.days)
            << c.periodEnd << " from " << c.from;
    }
    Objective o;
    o.periodEnd = "2026-12-31";
    // The end is the start of that day in the given zone. Midnight in Rome is 23:00 UTC on the day
    // before, whereas with UTC the date stays put.
    EXPECT_EQ(o.periodEndDate(rome), Date::fromIso8601(std::string_view("2026-12-30T23:00:00Z")));
    EXPECT_EQ(o.periodEndDate(QTimeZone::utc()), Date::fromIso8601(std::string_view("2026-12-31T00:00:00Z")));
}

TEST(ObjectiveKeyResult, SourceAndCompletion)
{
    const ObjectiveKeyResult bare = decode<ObjectiveKeyResult>(R"({"id": "k"})");
    // A missing source means derived, but one that is present and unrecognised is unknown.
    EXPECT_EQ(bare.source, KeyResultSource::derived);
    EXPECT_FALSE(bare.isCustom());
    EXPECT_EQ(decode<ObjectiveKeyResult>(R"({"id": "k", "source": "manual"})").source, KeyResultSource::unknown);

    struct Case {
        const char* json;
        bool differs;
    };
    // All three conditions are needed: a custom source, a suggestion, and a target that differs
    // from it. 8 against 10 counts for the custom entry but not for the derived one.
    const Case cases[] = {
        {R"({"id": "k", "source": "custom", "suggestedTarget": 8, "targetCount": 10})", true},
        {R"({"id": "k", "source": "custom", "suggestedTarget": 10, "targetCount": 10})", false},
        {R"({"id": "k", "source": "custom", "targetCount": 10})", false},
        {R"({"id": "k", "source": "derived", "suggestedTarget": 8, "targetCount": 10})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<ObjectiveKeyResult>(c.json).differsFromSuggestion(), c.differs) << c.json;

    // The completion time decides: the count is 0 and no target is given, yet the key result is
    // completed.
    const ObjectiveKeyResult done =
        decode<ObjectiveKeyResult>(R"({"id": "k", "completedAt": "2026-12-01T10:00:00Z", "currentCount": 0})");
    EXPECT_TRUE(done.isCompleted());
    EXPECT_EQ(decode<ObjectiveKeyResult>(encodeJson(done)), done);
}
