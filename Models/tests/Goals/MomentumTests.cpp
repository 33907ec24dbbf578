/*
 * Feeds small JSON texts through decode and checks what survives of a streak, its shields, a
 * score, a receipt and a milestone. Unreadable list elements are dropped while the record around
 * them stands, and unrecognised names turn into an unknown value instead of an error. Rules with
 * many inputs are kept as tables, looped over with the failing input streamed into the message.
 * Written output is checked by encoding and comparing the JSON or its keys. Most tests build fresh
 * values, but the ledger test depends on call order, since its first call changes what the second
 * returns.
 */
#include "Models/Goals/MomentumStreak.h"

#include "Models/tests/ModelTesting.h"

#include <QTimeZone>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The parse result is dereferenced unchecked, so iso must be a literal that parses; an empty
// result here would be undefined behaviour.
Date momentumUtc(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

} // namespace

// A list that holds nothing readable, or a value that is no list at all, gives an empty list and
// not a failed decode.
TEST(LossyList, DropsBadElementsAndKeepsTheRestInOrder)
{
    struct Case {
        const char* weekDays; // JSON text of the value under "weekDays", or null for a missing key
        QList<MomentumDayState> states;
    };
    // In the second row the 7 falls out and done stays ahead of today. A lone object or string is
    // not wrapped into a list of one, so those rows expect nothing.
    const Case cases[] = {
        {"[]", {}},
        {R"([{"state":"done"}, 7, {"state":"today"}])", {MomentumDayState::done, MomentumDayState::today}},
        {"[1, true, [], 2.5]", {}},
        {R"([null, {"state":"future"}])", {MomentumDayState::future}},
        {"null", {}},
        {R"({"state":"done"})", {}},
        {R"("done")", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        // The base text already has a "weekDays" key, so a row replaces its value, and a null row
        // takes the key away. "current" is set to 4, not the default 0, so that a record reset by
        // a bad list would show.
        const QByteArray json = withKey(R"({"current": 4, "weekDays": []})", "weekDays", c.weekDays);
        const MomentumStreak streak = decode<MomentumStreak>(json);
        QList<MomentumDayState> states;
        for (const MomentumStreakDay& day : streak.weekDays)
            states.append(day.state);
        EXPECT_EQ(states, c.states) << json.constData();
        EXPECT_EQ(streak.current, 4) << "the rest of the record stands: " << json.constData();
    }
    // Written again as a plain list of the kept elements.
    const MomentumStreak kept = decode<MomentumStreak>(R"({"weekDays": [{"day":"a","state":"done"}, 3]})");
    // The 3 is gone from the output. Keys the input lacked are written with their defaults (0,
    // false, an empty list), while an unset pause leaves no key.
    EXPECT_TRUE(sameJson(encodeJson(kept), R"({"current":0,"todayDone":false,
        "weekDays":[{"day":"a","state":"done"}],"shieldsUsed":[]})"));
}

// Reading accepts the short forms "shield" and "off", but writing gives "shielded" and "missed",
// so the text is not preserved over a round trip even though the state is.
TEST(MomentumStreak, BareDayStatesReadAndWriteTheirEncodedNames)
{
    const MomentumStreak streak =
        decode<MomentumStreak>(R"({"weekDays": ["done", "shield", "off", "today", "future", "unknown"]})");
    const QList<MomentumDayState> states{MomentumDayState::done,  MomentumDayState::shield, MomentumDayState::off,
                                         MomentumDayState::today, MomentumDayState::future, MomentumDayState::unknown};
    // This has to stop the test on a mismatch, because the loop below indexes weekDays up to
    // states.size().
    ASSERT_EQ(streak.weekDays.size(), states.size());
    for (qsizetype i = 0; i < states.size(); ++i) {
        EXPECT_EQ(streak.weekDays[i].state, states[i]);
        EXPECT_TRUE(streak.weekDays[i].day.isEmpty());
        EXPECT_FALSE(streak.weekDays[i].weekday);
    }
    const json::value written = parseJson(encodeJson(streak));
    // Same order as the states above. A day read from a bare string is written as an object, with
    // "day" present even when empty.
    const char* names[] = {"done", "shielded", "missed", "today", "future", "unknown"};
    const json::array& days = written.at("weekDays").as_array();
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].at("state").as_string(), names[i]);
        EXPECT_EQ(days[i].at("day").as_string(), "");
    }
}

TEST(MomentumStreak, DayObjectsAndTheirIds)
{
    // An object with a bad or missing state stays in the list as unknown, unlike an element that
    // is neither text nor object, so six entries go in and six come out.
    const MomentumStreak streak = decode<MomentumStreak>(R"({"weekDays": [
        {"date": "2026-12-14", "state": "done"},
        {"day": 5, "date": "2026-12-15", "state": "paused"},
        {"day": "2026-12-16", "state": 3},
        {"day": "2026-12-17"},
        {"weekday": 7, "state": "off"},
        {"state": "missed"}
    ]})");
    ASSERT_EQ(streak.weekDays.size(), 6);
    EXPECT_EQ(streak.weekDays[0].day, "2026-12-14");
    EXPECT_EQ(streak.weekDays[1].day, "2026-12-15") << "\"date\" stands in for an unreadable \"day\"";
    EXPECT_EQ(streak.weekDays[2].state, MomentumDayState::unknown);
    EXPECT_EQ(streak.weekDays[3].state, MomentumDayState::unknown);
    // The id is the day text if there is one, then "w" plus the weekday, then the state's name.
    // This entry has weekday 7 and no day, hence "w7"; the last entry has neither and falls back
    // to "missed".
    EXPECT_EQ(streak.weekDays[4].id(), "w7");
    EXPECT_TRUE(streak.weekDays[4].isWeekend());
    EXPECT_EQ(streak.weekDays[5].id(), "missed");
    EXPECT_EQ(streak.weekDays[0].id(), "2026-12-14");
    EXPECT_TRUE(streak.weekDays[0].isCovered());
    // "paused" is not a known state, so the day is not covered, while the done day above is.
    EXPECT_FALSE(streak.weekDays[1].isCovered());
    const json::value day = parseJson(encodeJson(streak.weekDays[0]));
    EXPECT_EQ(day, parseJson(std::string_view(R"({"day":"2026-12-14","state":"done"})")))
        << "\"date\" is never written";
    EXPECT_TRUE(streak.hasKnownDays());
    // One recognised state is enough for true; here "bogus" also decodes to unknown, which leaves
    // none.
    EXPECT_FALSE(decode<MomentumStreak>(R"({"weekDays": ["unknown", "bogus"]})").hasKnownDays());
}

// The two lookups differ in strictness. parseMomentumDayState takes the short forms and turns the
// rest into unknown, matching case and spaces exactly. momentumDayStateFromWire takes encoded
// names and returns nullopt for the short forms; "unknown" is itself an encoded name, so it yields
// a state.
TEST(MomentumStreak, DayStateLookups)
{
    EXPECT_EQ(parseMomentumDayState("shield"), MomentumDayState::shield);
    EXPECT_EQ(parseMomentumDayState("off"), MomentumDayState::off);
    EXPECT_EQ(parseMomentumDayState("Done"), MomentumDayState::unknown);
    EXPECT_EQ(parseMomentumDayState(" done"), MomentumDayState::unknown);
    EXPECT_EQ(momentumDayStateFromWire("shielded"), MomentumDayState::shield);
    EXPECT_EQ(momentumDayStateFromWire("shield"), std::nullopt);
    EXPECT_EQ(momentumDayStateFromWire("off"), std::nullopt);
    EXPECT_EQ(momentumDayStateFromWire("unknown"), MomentumDayState::unknown);
}

TEST(MomentumStreak, ShieldUsesInMixedForms)
{
    // Bare texts and objects both reduce to their day, and usedAt is not kept in this list. The
    // object without a day and the 12 are dropped, leaving two of four.
    const MomentumStreak streak = decode<MomentumStreak>(R"({"shieldsUsed": [
        "2026-12-01", {"day": "2026-12-03", "usedAt": 1796300000000}, {"usedAt": "2026-12-04T08:00:00Z"}, 12
    ]})");
    EXPECT_EQ(streak.shieldsUsed, (QStringList{"2026-12-01", "2026-12-03"}));
    EXPECT_TRUE(decode<MomentumStreak>(R"({"shieldsUsed": "2026-12-01"})").shieldsUsed.isEmpty());

    const MomentumShieldUse use = decode<MomentumShieldUse>(R"({"day": "d", "usedAt": "2026-12-04T08:00:00"})");
    EXPECT_EQ(use.day, "d");
    EXPECT_FALSE(use.usedAt) << "a date without zone is unreadable";
    EXPECT_EQ(decode<MomentumShieldUse>(R"("2026-12-09")").day, "2026-12-09");
    // Decoded on its own, a bad element throws; inside a list the same failure just drops it.
    EXPECT_THROW(decode<MomentumShieldUse>("3"), DecodeError);
}

TEST(MomentumStreak, PauseAndDaysLeft)
{
    const Date pause = momentumUtc("2026-12-20T10:00:00Z");
    MomentumStreak streak;
    EXPECT_FALSE(streak.isPaused(pause));
    streak.pausedUntil = pause;
    EXPECT_TRUE(streak.isPaused(pause)) << "a pause that ends at this instant still counts";
    EXPECT_FALSE(streak.isPaused(pause.addingSeconds(1)));

    // Rome is one hour ahead of UTC in December, so from is 09:00 on the 15th there.
    const QTimeZone rome("Europe/Rome");
    const Date from = momentumUtc("2026-12-15T08:00:00Z");
    struct Case {
        std::optional<Date> until;
        qint64 days;
    };
    // Local dates are subtracted, not hours: 23:00Z is already the 16th in Rome and counts 1,
    // though only 15 hours away. The 10th would give -5 and is held at 0, and a missing end also
    // gives 0.
    const Case cases[] = {
        {std::nullopt, 0},
        {momentumUtc("2026-12-15T22:00:00Z"), 0}, // 23:00 in Rome, later the same day
        {momentumUtc("2026-12-15T23:00:00Z"), 1}, // midnight in Rome
        {momentumUtc("2026-12-16T22:59:59Z"), 1},
        {momentumUtc("2026-12-18T12:00:00Z"), 3},
        {momentumUtc("2026-12-10T12:00:00Z"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MomentumStreak::daysLeft(c.until, from, rome), c.days)
            << (c.until ? c.until->iso8601().toStdString() : "none");
}

TEST(MomentumStreak, LedgerAnnouncesEachDayOnce)
{
    // "A" counts as announced from the start, so both of its uses are skipped. "B" is returned
    // once although it occurs twice, and the empty day is neither returned nor recorded.
    StreakShieldLedger ledger{{"A"}};
    const QList<MomentumShieldUse> uses{
        {"A", std::nullopt}, {"A", std::nullopt}, {"B", std::nullopt}, {"", std::nullopt}, {"B", std::nullopt}};
    EXPECT_EQ(ledger.takeUnannounced(uses), (QList<MomentumShieldUse>{{"B", std::nullopt}}));
    EXPECT_EQ(ledger.announcedDays, (QSet<QString>{"A", "B"}));
    // takeUnannounced adds what it returns to announcedDays, so the same uses give nothing the
    // second time.
    EXPECT_TRUE(ledger.takeUnannounced(uses).isEmpty());
}

TEST(MomentumScore, StrictLinesAndGauge)
{
    // An unrecognised category text is kept as unknown, but a line without "cap" or with a numeric
    // category is dropped, leaving two of four.
    const MomentumScore score = decode<MomentumScore>(R"({"value": 42, "weekStart": "2026-12-14", "breakdown": [
        {"category": "nba", "count": 2, "points": 10, "cap": 20},
        {"category": "brand_new", "count": 1, "points": 5, "cap": 10},
        {"category": "review", "count": 1, "points": 5},
        {"category": 4, "count": 1, "points": 5, "cap": 10}
    ]})");
    ASSERT_EQ(score.breakdown.size(), 2);
    EXPECT_EQ(score.breakdown[1].category, MomentumScoreCategory::unknown);
    EXPECT_EQ(score.value, 42);
    EXPECT_EQ(decode<MomentumScore>("{}"), MomentumScore{});
    EXPECT_EQ(encodedKeys(MomentumScore{}), (QStringList{"value", "weekStart", "breakdown"}));

    // The gauge pairs the number with its fraction of 100. Above 100 only the fraction is capped,
    // so 250 stays 250 with 1.0; below zero both become 0.
    EXPECT_EQ(MomentumScore::gauge(250), std::make_pair(qint64(250), 1.0));
    EXPECT_EQ(MomentumScore::gauge(-5), std::make_pair(qint64(0), 0.0));
    EXPECT_EQ(MomentumScore::gauge(40), std::make_pair(qint64(40), 0.4));
}

TEST(MomentumReceipt, LinesCumulativeAndTotal)
{
    // The "nba" line has no count and is dropped. "later" is an unknown kind but still counts
    // towards the total: 3 + 4 = 7.
    const MomentumReceipt receipt = decode<MomentumReceipt>(R"({"isoWeek": "2026-W51", "items": [
        {"kind": "brief", "count": 3}, {"kind": "nba"}, {"kind": "later", "count": 4}
    ], "hoursSavedTenths": 25, "cumulative": {"actions": 9}})");
    ASSERT_EQ(receipt.items.size(), 2);
    EXPECT_EQ(receipt.items[1].kind, MomentumReceiptKind::unknown);
    EXPECT_EQ(receipt.totalActions(), 7);
    EXPECT_FALSE(receipt.cumulative) << "a cumulative object that fails is none";
    EXPECT_EQ(decode<MomentumReceipt>(R"({"isoWeek": "w"})").totalActions(), 0);

    MomentumReceipt huge;
    huge.items = {{MomentumReceiptKind::brief, std::numeric_limits<qint64>::max()}, {MomentumReceiptKind::nba, 5}};
    // Adding 5 to the largest qint64 would overflow, which is undefined for signed integers; the
    // total stops at the maximum instead.
    EXPECT_EQ(huge.totalActions(), std::numeric_limits<qint64>::max());

    const MomentumMilestone milestone =
        decode<MomentumMilestone>(R"({"id": "level_5", "occurredAt": "2026-12-01T09:00:00+01:00"})");
    EXPECT_EQ(milestone.id, MomentumMilestoneId::level5);
    EXPECT_EQ(milestone.occurredAt, momentumUtc("2026-12-01T08:00:00Z"));
    // A milestone needs both an id and a readable time, so a time without zone fails the whole
    // decode, as does a missing id. An id text that is merely unrecognised is accepted as unknown.
    EXPECT_THROW(decode<MomentumMilestone>(R"({"id": "level_5", "occurredAt": "2026-12-01T09:00:00"})"), DecodeError);
    EXPECT_THROW(decode<MomentumMilestone>(R"({"occurredAt": 0})"), DecodeError);
    EXPECT_EQ(decode<MomentumMilestone>(R"({"id": "level_9", "occurredAt": 0})").id, MomentumMilestoneId::unknown);
}
