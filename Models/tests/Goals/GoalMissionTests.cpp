/*
 * Checks how a goals answer is read and what is chosen from its missions: the daily mission to
 * show, the open journey missions, the next one, and whether the journey is complete. Progress,
 * display texts and expiry are tested on single missions. Small builders make missions and reduce
 * lists to their ids, so an expectation covers order as well as content. The current time and the
 * time zone are passed in, which keeps the day-boundary cases the same on every machine.
 */
#include "Models/Goals/GoalMission.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The parse result is dereferenced unchecked, so pass well-formed ISO times only: a malformed one
// is undefined behaviour, not a failed expectation.
Date missionUtc(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

// Fields not passed keep their defaults. The choice tests below rely on that: such a mission has
// no expiry and isn't optional.
GoalMission missionWith(QString id, MissionJourneyKind journey, qint64 priority,
                        MissionStatus status = MissionStatus::active)
{
    GoalMission m;
    m.id = std::move(id);
    m.journey = journey;
    m.priority = priority;
    m.status = status;
    return m;
}

QStringList missionIds(const QList<GoalMission>& missions)
{
    QStringList ids;
    for (const GoalMission& m : missions)
        ids.append(m.id);
    return ids;
}

} // namespace

TEST(GoalsState, DecodesAJourneyWithMissions)
{
    // An entry needs a text id to be kept: one has none and one has the number 7. Five entries
    // therefore give three missions, with m2 and m3 at positions 1 and 2.
    const GoalsState state = decode<GoalsState>(R"({
        "journey": {"key": "evt-2026", "kind": "event", "slug": "expo", "eventName": "Expo",
                    "eventDate": "2026-12-20T09:00:00+01:00"},
        "missions": [
            {"id": "m1", "journey": "event", "phase": "pre", "title": "Prepara la fiera", "target": 5,
             "xpReward": 50, "priority": 2, "description": "Cinque contatti", "objectiveKind": "contacts",
             "optional": true, "isOptional": false, "status": "completed", "progress": 5,
             "completedAt": 1796000000000},
            {"title": "senza id"},
            {"id": 7},
            {"id": "m2", "status": 3, "phase": "someday"},
            {"id": "m3", "status": "archived", "journey": "weekly", "target": "10"}
        ]})");
    ASSERT_TRUE(state.journey);
    EXPECT_EQ(state.journey->kind, MissionJourneyKind::event);
    // 09:00 at offset +01:00 is 08:00 UTC.
    EXPECT_EQ(state.journey->eventDate, missionUtc("2026-12-20T08:00:00Z"));
    EXPECT_EQ(missionIds(state.missions), (QStringList{"m1", "m2", "m3"}));
    const GoalMission& m1 = state.missions[0];
    EXPECT_TRUE(m1.isOptional) << "\"optional\" is the key; \"isOptional\" is ignored";
    EXPECT_EQ(m1.missionDescription, "Cinque contatti");
    EXPECT_EQ(m1.objectiveKind, KeyResultKind::contacts);
    EXPECT_EQ(m1.phase, MissionPhase::pre);
    EXPECT_TRUE(m1.isCompleted());
    // A status that isn't text falls back to active, but unrecognised text such as "archived"
    // becomes unknown, so it isn't mistaken for an open mission.
    EXPECT_EQ(state.missions[1].status, MissionStatus::active);
    EXPECT_EQ(state.missions[1].phase, MissionPhase::unknown);
    EXPECT_EQ(state.missions[2].status, MissionStatus::unknown);
    EXPECT_EQ(state.missions[2].journey, MissionJourneyKind::unknown);
    // The target "10" is text and isn't converted, which leaves the mission without a target.
    EXPECT_FALSE(state.missions[2].target);
    EXPECT_EQ(m1.journeyKey(), "event");

    // Keys are compared in the order they are written. The flag is written under "optional", the
    // same key it is read from, or the round trip below would lose it.
    EXPECT_EQ(encodedKeys(m1),
              (QStringList{"id", "journey", "phase", "title", "target", "xpReward", "priority", "description",
                           "objectiveKind", "optional", "status", "progress", "completedAt"}));
    EXPECT_EQ(decode<GoalMission>(encodeJson(m1)), m1);

    // A missions value of the wrong shape gives an empty list and leaves the journey intact, so
    // one bad field doesn't cost the whole answer.
    for (const char* missions : {"{}", "null", "\"x\""}) {
        const GoalsState other = decode<GoalsState>(withKey(R"({"journey": {"key": "k"}})", "missions", missions));
        EXPECT_TRUE(other.missions.isEmpty()) << missions;
        EXPECT_EQ(other.journey->key, "k") << missions;
    }
    EXPECT_FALSE(decode<GoalsState>(R"({"journey": 4})").journey);
}

TEST(GoalsState, ProfileAndEndowment)
{
    // 950 points are already past the next level at 900, so 0 remain and not -50. The absent level
    // defaults to 1.
    const MomentumProfile profile = decode<MomentumProfile>(R"({"xp": 950, "nextLevelAt": 900, "levelProgress": 1.7})");
    EXPECT_EQ(profile.level, 1);
    EXPECT_EQ(profile.xpToNextLevel(), 0);
    EXPECT_DOUBLE_EQ(profile.clampedLevelProgress(), 1.0);
    // The largest qint64 minus the smallest doesn't fit in a qint64, and signed overflow is
    // undefined, so the limit must be applied before a plain subtraction is made.
    MomentumProfile low;
    low.levelProgress = -0.2;
    low.xp = std::numeric_limits<qint64>::min();
    low.nextLevelAt = std::numeric_limits<qint64>::max();
    EXPECT_DOUBLE_EQ(low.clampedLevelProgress(), 0.0);
    EXPECT_EQ(low.xpToNextLevel(), std::numeric_limits<qint64>::max()) << "saturates instead of wrapping";
    // Wrong fields fall back to defaults, but an array in place of the object is an error.
    EXPECT_THROW(decode<MomentumProfile>("[]"), DecodeError);

    // The days since signup don't count as activity, nor does a negative number of deals. A single
    // positive count is enough to make the endowment non-empty.
    EXPECT_TRUE(decode<MomentumEndowment>(R"({"daysSinceSignup": 30, "deals": -1})").isEmpty());
    EXPECT_FALSE(decode<MomentumEndowment>(R"({"aiActions": 1})").isEmpty());
}

TEST(GoalMission, DisplayTextsAndProgress)
{
    struct Case {
        std::optional<QString> title;
        std::optional<QString> shown;
    };
    // Text is trimmed, and blank text counts as none. Text that looks like an unfilled template is
    // withheld: a {count} placeholder, but also a plain percent sign in ordinary prose.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QString(" \n Chiama tre clienti \n"), QString("Chiama tre clienti")},
        {QString("   "), std::nullopt},
        {QString("Chiama {count} clienti"), std::nullopt},
        {QString("Al 50% del traguardo"), std::nullopt},
    };
    for (const Case& c : cases) {
        GoalMission m;
        m.title = c.title;
        m.missionDescription = c.title;
        EXPECT_EQ(m.displayTitle(), c.shown) << c.title.value_or("none").toStdString();
        EXPECT_EQ(m.displayDescription(), c.shown);
    }

    struct Fraction {
        std::optional<qint64> target;
        qint64 progress;
        std::optional<double> fraction;
    };
    // A target of 0 gives no fraction, which avoids a division by zero. Otherwise the result stays
    // between 0 and 1: 7 of 5 gives 1.0, -3 of 5 gives 0.0 and 2 of 8 gives 0.25.
    const Fraction fractions[] = {
        {std::nullopt, 3, std::nullopt}, {0, 3, std::nullopt}, {5, 7, 1.0}, {5, -3, 0.0}, {8, 2, 0.25},
    };
    for (const Fraction& f : fractions) {
        GoalMission m;
        m.target = f.target;
        m.progress = f.progress;
        EXPECT_EQ(m.progressFraction(), f.fraction) << f.progress;
    }

    // A missing kind and an unknown kind are treated alike: neither counts as known.
    GoalMission kinds;
    EXPECT_FALSE(kinds.hasKnownObjectiveKind());
    kinds.objectiveKind = KeyResultKind::unknown;
    EXPECT_FALSE(kinds.knownObjectiveKind());
    kinds.objectiveKind = KeyResultKind::proposals;
    EXPECT_TRUE(kinds.hasKnownObjectiveKind());
}

TEST(GoalMission, DailyTemplateKey)
{
    struct Case {
        const char* id;
        std::optional<QString> key;
    };
    // The key is what lies between the padded date and a last part made of t and digits. It may
    // contain dots itself: in daily.2026-12-15.follow.up.t10, removing the date and .t10 leaves
    // follow.up. An empty key gives no value.
    const Case cases[] = {
        {"daily.2026-12-15.call_three_leads.t2", QString("call_three_leads")},
        {"daily.2026-12-15.follow.up.t10", QString("follow.up")},
        {"daily.2026-1-5.call.t2", std::nullopt},
        {"daily.2026-12-15.call.t", std::nullopt},
        {"daily.2026-12-15..t2", std::nullopt},
        {"daily.2026-12-15.t2", std::nullopt},
        {"weekly.2026-12-15.call.t2", std::nullopt},
        {"daily.2026-12-15.call.x2", std::nullopt},
        {"daily.2026-12-15.call.t2a", std::nullopt},
        {"daily.\u0662\u0660\u0662\u0666-12-15.call.t\u0663", QString("call")},
        {"daily.", std::nullopt},
    };
    // The ids are read as UTF-8 because one of them has Arabic-Indic digits, which this rule
    // accepts in both the date and the final number.
    for (const Case& c : cases)
        EXPECT_EQ(GoalMission::dailyTemplateKey(QString::fromUtf8(c.id)), c.key) << c.id;
    EXPECT_EQ(missionWith("daily.2026-12-15.a.t1", MissionJourneyKind::daily, 0).dailyTemplateKey(), "a");
}

TEST(GoalMission, ExpiresTodayFollowsTheCallersCalendar)
{
    const QTimeZone rome("Europe/Rome");
    struct Case {
        const char* now;
        const char* expiresAt;
        bool today;
    };
    // The window opens just after now and closes at the next midnight in the given zone, which is
    // included. Rome is one hour ahead of UTC in December, so that midnight is 23:00 UTC. Using
    // UTC midnight or adding 24 hours would break the 23:00:01 row.
    const Case cases[] = {
        {"2026-12-15T10:00:00Z", "2026-12-15T10:00:00Z", false}, // at now
        {"2026-12-15T10:00:00Z", "2026-12-15T10:00:01Z", true},
        {"2026-12-15T10:00:00Z", "2026-12-15T23:00:00Z", true}, // the coming midnight in Rome
        {"2026-12-15T10:00:00Z", "2026-12-15T23:00:01Z", false},
        // The night the clocks go forward: the day has 23 hours, midnight is 22:00 UTC.
        {"2025-03-30T10:00:00Z", "2025-03-30T22:00:00Z", true},
        {"2025-03-30T10:00:00Z", "2025-03-30T22:00:01Z", false},
        {"2025-03-29T23:30:00Z", "2025-03-30T21:59:59Z", true}, // 00:30 on the 30th in Rome
        {"2026-12-15T10:00:00Z", "2026-12-15T09:00:00Z", false},
    };
    for (const Case& c : cases) {
        GoalMission m;
        m.expiresAt = missionUtc(c.expiresAt);
        EXPECT_EQ(m.expiresToday(missionUtc(c.now), rome), c.today) << c.now << " " << c.expiresAt;
    }
    // A mission without an expiry doesn't expire today.
    EXPECT_FALSE(GoalMission{}.expiresToday(missionUtc("2026-12-15T10:00:00Z"), rome));
}

TEST(GoalsState, MissionChoices)
{
    const Date now = missionUtc("2026-12-15T10:00:00Z");
    // The list holds a completed mission, one that expired a second ago, an open one with priority
    // 2 and one that expires exactly now with priority 1.
    GoalMission expired = missionWith("d1", MissionJourneyKind::daily, 1);
    expired.expiresAt = now.addingSeconds(-1);
    GoalMission atNow = missionWith("d3", MissionJourneyKind::daily, 1);
    atNow.expiresAt = now;
    GoalsState daily;
    daily.missions = {missionWith("d0", MissionJourneyKind::daily, 0, MissionStatus::completed), expired,
                      missionWith("d2", MissionJourneyKind::daily, 2), atNow};
    // An expiry equal to now is still offered here, although expiresToday is false for it. The
    // lower priority number wins, so d3 comes before d2.
    EXPECT_EQ(daily.dailyMission(now)->id, "d3");
    // Removing entries from the end takes away d3 and then d2. Only the completed and the expired
    // mission remain, so nothing is offered.
    daily.missions.removeLast();
    EXPECT_EQ(daily.dailyMission(now)->id, "d2");
    daily.missions.removeLast();
    EXPECT_FALSE(daily.dailyMission(now));

    GoalsState journey;
    GoalMission bonus = missionWith("bonus", MissionJourneyKind::firstSteps, 0);
    bonus.isOptional = true;
    journey.missions = {
        missionWith("p3", MissionJourneyKind::firstSteps, 3), missionWith("p1a", MissionJourneyKind::event, 1),
        missionWith("p1b", MissionJourneyKind::firstSteps, 1), missionWith("dd", MissionJourneyKind::daily, 0)};
    // Missions are sorted by priority, and equal priorities keep their list order, so p1a precedes
    // p1b. The daily mission has priority 0 but isn't part of the journey.
    EXPECT_EQ(missionIds(journey.activeMissions(2)), (QStringList{"p1a", "p1b"}));
    EXPECT_TRUE(journey.activeMissions(0).isEmpty());
    EXPECT_EQ(journey.activeMissions(10).size(), 3);
    journey.missions.append(bonus);
    EXPECT_EQ(missionIds(journey.activeMissions(1)), (QStringList{"bonus"})) << "optional missions count here";

    QStringList asked;
    // The callback is asked in list order, not priority order, and isn't asked about the optional
    // or the daily mission. With p1a refused, p1b at priority 1 beats p3 at priority 3.
    const auto next = journey.nextMission([&](const QString& id) {
        asked.append(id);
        return id != "p1a";
    });
    EXPECT_EQ(next->id, "p1b");
    EXPECT_EQ(asked, (QStringList{"p3", "p1a", "p1b"})) << "the test sees only open journey missions";

    EXPECT_EQ(journey.completedCoreCount(), 0);
    EXPECT_FALSE(journey.isJourneyComplete());
    // All five missions are now completed, yet three count: the optional and the daily one aren't
    // core.
    for (GoalMission& m : journey.missions)
        m.status = MissionStatus::completed;
    EXPECT_EQ(journey.completedCoreCount(), 3);
    EXPECT_TRUE(journey.isJourneyComplete());

    // With no core mission at all the journey isn't complete, so zero out of zero must not pass as
    // done.
    GoalsState onlyExtras;
    onlyExtras.missions = {bonus, missionWith("dd", MissionJourneyKind::daily, 0, MissionStatus::completed)};
    onlyExtras.missions[0].status = MissionStatus::completed;
    EXPECT_FALSE(onlyExtras.isJourneyComplete());
}
