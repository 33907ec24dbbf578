/*
 * Checks that the gamification and mission answers decode leniently: a damaged part falls back to
 * its default or is dropped, and the rest of the answer survives. The tests decode a JSON text,
 * inspect the parts, and in places encode and decode again to show that nothing more is lost.
 * Helpers on the decoded values, such as latestMilestone and replacingStreak, are checked as well.
 */
#include "Models/Today/GamificationAnswer.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Sound and damaged parts are mixed on purpose. Of the three milestones only streak_5 has both a
// text id and a readable date. Of the three consumed shields the plain date and the object are
// kept and the bare 7 is dropped, which leaves two.
const QByteArray kGamificationAnswer = R"({
    "streak": {"current": 4, "todayDone": true, "shields": 2},
    "score": {"value": 37, "weekStart": "2025-03-03"},
    "milestones": [{"id": "streak_5", "occurredAt": 1741000000000}, {"id": 5, "occurredAt": 1741000000000},
                   {"id": "first_win", "occurredAt": "non una data"}],
    "medals": {"this": "is not a medals summary", "gallery": 3},
    "objectiveContext": {"objectiveId": "o1", "title": "Marzo", "kind": "revenue", "targetValue": 50000},
    "today": {"moves": {"done": 2, "target": 5, "kind": "meetings"}},
    "shieldsConsumed": ["2025-03-08", {"day": "", "usedAt": 1741400000000}, 7]
})";

} // namespace

TEST(GamificationAnswer, EmptyAnswerHasDefaultsAndEncodesTheFourLists)
{
    const auto empty = decode<GamificationResponse>("{}");
    EXPECT_EQ(empty, GamificationResponse{});
    EXPECT_EQ(empty.streak.current, 0);
    EXPECT_TRUE(empty.score.weekStart.isEmpty());
    EXPECT_FALSE(empty.latestMilestone());
    // Streak and score are written even when they hold defaults, and both lists even when empty,
    // while the optional parts are left out.
    EXPECT_EQ(encodedKeys(empty), (QStringList{"streak", "score", "milestones", "shieldsConsumed"}));
    // Leniency stops at the top level: an answer that is not an object is an error, not a default
    // answer.
    EXPECT_THROW(decode<GamificationResponse>("[]"), DecodeError);

    const auto damaged = decode<GamificationResponse>(R"({"streak": "lunga", "score": {}})");
    EXPECT_EQ(damaged.streak, MomentumStreak{});
    EXPECT_EQ(damaged.score, MomentumScore{});
}

TEST(GamificationAnswer, FailedPartsBecomeDefaults)
{
    const auto answer = decode<GamificationResponse>(kGamificationAnswer);
    EXPECT_EQ(answer.streak.current, 4);
    EXPECT_EQ(answer.score.value, 37);
    ASSERT_EQ(answer.milestones.size(), 1) << "a milestone with a number id or no date is dropped alone";
    // The optional parts are asserted before they are dereferenced, so a failed decode ends the
    // test here instead of reading an empty optional.
    ASSERT_TRUE(answer.objectiveContext);
    ASSERT_TRUE(answer.today);
    ASSERT_TRUE(answer.today->moves);
    EXPECT_EQ(answer.today->moves->target, 5);
    ASSERT_EQ(answer.shieldsConsumed.size(), 2);
    EXPECT_EQ(answer.shieldsConsumed[1].day, "") << "an empty day is kept as decoded";
    // The round trip compares the answer after its damaged elements were dropped, so encoding must
    // write a form that decodes without further loss.
    EXPECT_EQ(decode<GamificationResponse>(encodeJson(answer)), answer);

    // An unfamiliar text id is kept as unknown, unlike the number id above, which costs the whole
    // milestone.
    const auto unknownMilestone =
        decode<GamificationResponse>(R"({"milestones": [{"id": "moon_landing", "occurredAt": 1741000000000}]})");
    ASSERT_EQ(unknownMilestone.milestones.size(), 1);
    EXPECT_EQ(unknownMilestone.milestones[0].id, MomentumMilestoneId::unknown);

    // Only the innermost damaged part is lost: today remains and just its moves are empty.
    const auto badToday = decode<GamificationResponse>(withKey(kGamificationAnswer, "today", R"({"moves": 3})"));
    ASSERT_TRUE(badToday.today);
    EXPECT_FALSE(badToday.today->moves);
}

TEST(GamificationAnswer, LatestMilestoneTieKeepsTheFirst)
{
    GamificationResponse answer;
    const auto at = [](double ms, MomentumMilestoneId id) { return MomentumMilestone{id, Date::fromMilliseconds(ms)}; };
    const MomentumMilestoneId ids[] = {MomentumMilestoneId::streak5, MomentumMilestoneId::dealWon,
                                       MomentumMilestoneId::level5};
    // Two milestones share 5000 and the earlier in the list wins, so a later one must be strictly
    // newer to replace it.
    answer.milestones = {at(1000, ids[0]), at(5000, ids[1]), at(5000, ids[2])};
    EXPECT_EQ(answer.latestMilestone(), answer.milestones[1]);
    // Here the newest comes first, which shows that the list need not be sorted by date.
    answer.milestones = {at(9000, ids[2]), at(5000, ids[1])};
    EXPECT_EQ(answer.latestMilestone(), answer.milestones[0]);
}

TEST(GamificationAnswer, ReplacingTheStreakKeepsEverythingElse)
{
    const auto answer = decode<GamificationResponse>(kGamificationAnswer);
    MomentumStreak streak;
    streak.current = 99;
    const GamificationResponse replaced = answer.replacingStreak(streak);
    EXPECT_EQ(replaced.streak.current, 99);
    GamificationResponse restored = replaced;
    // Putting the old streak back and comparing the whole answer covers the other compared members
    // without naming them.
    restored.streak = answer.streak;
    EXPECT_EQ(restored, answer);
}

TEST(GamificationAnswer, MissionProgress)
{
    // The lists differ in strictness: the 2 empties completed entirely, while the mission without
    // an id is dropped alone, leaving a, b and c. Of these a is optional, so the required counts
    // cover b and c, with b completed, which gives 1 of 2.
    const auto progress = decode<MissionProgressResponse>(R"({
        "completed": ["m1", 2], "attested": ["m3"], "xpAwarded": 40, "journeyCompleted": true,
        "missions": [{"id": "a", "optional": true, "status": "completed"}, {"id": "b", "status": "completed"},
                     {"id": "c", "status": "active"}, {"status": "completed"}]
    })");
    EXPECT_TRUE(progress.completed.isEmpty()) << "one element that is not a text empties the list";
    EXPECT_FALSE(progress.hasCompleted());
    EXPECT_EQ(progress.attested, QStringList{"m3"});
    EXPECT_EQ(progress.missions.size(), 3) << "a malformed mission costs only itself";
    EXPECT_EQ(progress.requiredMissionCounts(), (std::pair<qint64, qint64>{1, 2}));
    EXPECT_EQ(progress.goalsState().missions, progress.missions);
    EXPECT_EQ(decode<MissionProgressResponse>(encodeJson(progress)), progress);

    const auto empty = decode<MissionProgressResponse>("{}");
    EXPECT_EQ(encodedKeys(empty), (QStringList{"completed", "attested", "xpAwarded", "journeyCompleted", "missions"}));
}
