/*
 * Checks how a finished objective, the proposal for the next one, a weekly target and last week's
 * recap are decoded, and which answers they derive from their fields. Only the closure's id is
 * shown to be required; other missing or malformed parts fall back to defaults or to none. Tables
 * start from a small valid text and swap one key through withKey, so a failure points at a single
 * cause. Round trips compare the decoded value with the one that was encoded, because the text
 * itself may change.
 */
#include "Models/Goals/ObjectiveClosure.h"
#include "Models/Goals/WeeklyTarget.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(ObjectiveClosure, DecodesWithItsOwnDefaults)
{
    const ObjectiveClosure bare = decode<ObjectiveClosure>(R"({"objectiveId": "o1"})");
    EXPECT_EQ(bare.status, ObjectiveStatus::unknown) << "a missing status is unknown here, unlike an objective";
    EXPECT_FALSE(bare.efficiency.isComparable());
    EXPECT_FALSE(bare.nextProposal);
    // Unset optional parts such as "closedAt" and "nextProposal" leave no key, whereas
    // "efficiency" is written even when it holds nothing, as an empty object.
    EXPECT_EQ(encodedKeys(bare),
              (QStringList{"objectiveId", "status", "kind", "targetValue", "currentValue", "period", "periodStart",
                           "periodEnd", "keyResults", "efficiency"}));
    EXPECT_EQ(parseJson(encodeJson(bare)).at("efficiency"), json::value(json::object_kind));
    EXPECT_THROW(decode<ObjectiveClosure>(R"({"status": "reached"})"), DecodeError);
    // A malformed efficiency costs only its own values; the closure still decodes.
    EXPECT_FALSE(decode<ObjectiveClosure>(R"({"objectiveId": "o1", "efficiency": 3})").efficiency.current);

    // The values are deliberately at odds with the status: 8 of 10 is short of the target, yet the
    // status says reached. Among the key results, the bare "contacts" is dropped, while "calls" is
    // an object with an unrecognised kind and stays as unknown.
    const ObjectiveClosure full = decode<ObjectiveClosure>(R"({"objectiveId": "o1", "status": "reached",
        "kind": "customers", "targetValue": 10, "currentValue": 8, "period": "month", "periodStart": "2026-11-01",
        "periodEnd": "2026-11-30", "closedAt": "2026-11-28T18:00:00Z", "daysEarly": 2,
        "keyResults": [{"kind": "contacts", "targetCount": 10, "currentCount": 12, "completed": true}, "contacts",
                       {"kind": "calls", "targetCount": 4}],
        "weakestStep": "meetings", "efficiency": {"current": 0.42, "previous": 0.3},
        "nextProposal": {"kind": "customers", "targetValue": 12, "period": "month",
                         "keyResults": [{"kind": "meetings", "targetCount": 8, "derivedFromRate": true}]}})");
    EXPECT_TRUE(full.isReached()) << "the status decides, not the values";
    ASSERT_EQ(full.keyResults.size(), 2);
    EXPECT_EQ(full.keyResults[1].kind, KeyResultKind::unknown);
    // Filters out the unknown kind that keyResults itself retains.
    EXPECT_EQ(full.knownKeyResults().size(), 1);
    EXPECT_EQ(full.keyResults[0].id(), "contacts");
    // 12 of 10 is capped at 1.0.
    EXPECT_DOUBLE_EQ(full.keyResults[0].progress(), 1.0);
    EXPECT_DOUBLE_EQ(full.progress(), 0.8);
    EXPECT_TRUE(full.efficiency.hasImproved());
    EXPECT_EQ(decode<ObjectiveClosure>(encodeJson(full)), full);

    // The reverse of the case above: 9 against a target of 5, but closed under, so it is not
    // reached.
    ObjectiveClosure under = bare;
    under.status = ObjectiveStatus::closedUnder;
    under.targetValue = 5;
    under.currentValue = 9;
    EXPECT_FALSE(under.isReached());
}

TEST(ObjectiveClosure, EfficiencyAndDaysEarly)
{
    struct Case {
        const char* efficiency;
        bool comparable;
        bool improved;
    };
    // A comparison needs both numbers, so a current value alone can't count as improved.
    // Improvement means strictly greater: 0.3 after 0.3 is comparable but not improved.
    const Case cases[] = {
        {R"({"current": 0.42, "previous": 0.3})", true, true},
        {R"({"current": 0.3, "previous": 0.3})", true, false},
        {R"({"current": 0.5})", false, false},
        {R"({"current": 1, "previous": 2})", true, false},
    };
    for (const Case& c : cases) {
        const ClosureEfficiency e = decode<ClosureEfficiency>(c.efficiency);
        EXPECT_EQ(e.isComparable(), c.comparable) << c.efficiency;
        EXPECT_EQ(e.hasImproved(), c.improved) << c.efficiency;
    }
    // Only the first pair spells out its type; the braced ones after it take theirs from it. Zero,
    // negative and quoted numbers give no days early, and 3 is returned as it is.
    for (const auto& [raw, days] : {std::pair<const char*, std::optional<qint64>>{"0", std::nullopt},
                                    {"-2", std::nullopt},
                                    {"3", 3},
                                    {"\"3\"", std::nullopt}})
        EXPECT_EQ(decode<ObjectiveClosure>(withKey(R"({"objectiveId": "o"})", "daysEarly", raw)).positiveDaysEarly(),
                  days)
            << raw;
}

TEST(ObjectiveClosure, RaisedStep)
{
    // The weakest step is meetings, which goes from a target of 6 to a proposed 8. The result
    // holds the kind, then the new count, then the old one.
    const QByteArray base = R"({"objectiveId": "o", "weakestStep": "meetings",
        "keyResults": [{"kind": "contacts", "targetCount": 20}, {"kind": "meetings", "targetCount": 6}],
        "nextProposal": {"keyResults": [{"kind": "meetings", "targetCount": 8}]}})";
    EXPECT_EQ(decode<ObjectiveClosure>(base).raisedStep(),
              (ObjectiveClosure::RaisedStep{KeyResultKind::meetings, 8, 6}));

    struct Case {
        const char* key;
        const char* raw;
    };
    // Each row changes one key of the base and is enough to remove the raised step. An equal 6 or
    // a lower 5 is no raise, and contacts going to 50 doesn't matter because it isn't the weakest
    // step. In the last row meetings has no former target to compare with.
    const Case none[] = {
        {"nextProposal", R"({"keyResults": [{"kind": "meetings", "targetCount": 6}]})"},
        {"nextProposal", R"({"keyResults": [{"kind": "meetings", "targetCount": 5}]})"},
        {"nextProposal", R"({"keyResults": [{"kind": "contacts", "targetCount": 50}]})"},
        {"nextProposal", nullptr},
        {"weakestStep", R"("unknown")"},
        {"weakestStep", nullptr},
        {"keyResults", R"([{"kind": "contacts", "targetCount": 1}])"},
    };
    for (const Case& c : none)
        EXPECT_FALSE(decode<ObjectiveClosure>(withKey(base, c.key, c.raw)).raisedStep())
            << c.key << " " << (c.raw ? c.raw : "missing");

    NextProposal proposal = decode<NextProposal>(R"({"keyResults": [{"kind": "x", "targetCount": 3},
        {"kind": "contacts", "targetCount": 4}, {"kind": "contacts", "targetCount": 9}]})");
    // With a kind listed twice the first entry wins, so 4 and not 9.
    EXPECT_EQ(proposal.targetCount(KeyResultKind::contacts), 4);
    // "x" decodes to unknown, and asking for unknown finds that entry like another kind.
    EXPECT_EQ(proposal.targetCount(KeyResultKind::unknown), 3);
    EXPECT_EQ(proposal.targetCount(KeyResultKind::proposals), std::nullopt);
}

TEST(ObjectiveProposalPreview, RatesTravelAsANestedObject)
{
    struct Case {
        const char* rates;
        bool derived;
    };
    // Only a real boolean true inside an object counts as derived; "yes" and a bare true do not.
    // Other keys in the object are ignored.
    const Case cases[] = {
        {R"({"derived": true, "other": 1})", true}, {"{}", false}, {"true", false}, {nullptr, false},
        {R"({"derived": "yes"})", false},
    };
    for (const Case& c : cases) {
        const ObjectiveProposalPreview preview =
            decode<ObjectiveProposalPreview>(withKey(R"({"kind": "revenue", "targetValue": 9000})", "rates", c.rates));
        EXPECT_EQ(preview.ratesDerived, c.derived) << (c.rates ? c.rates : "missing");
        const json::value written = parseJson(encodeJson(preview));
        // Whatever form was read, the output has a "rates" object with a boolean in it, even if
        // the input had no such key.
        EXPECT_EQ(written.at("rates").at("derived"), json::value(c.derived));
        EXPECT_EQ(decode<ObjectiveProposalPreview>(encodeJson(preview)), preview);
    }
    EXPECT_EQ(encodedKeys(ObjectiveProposalPreview{}),
              (QStringList{"kind", "targetValue", "period", "periodStart", "periodEnd", "keyResults", "rates"}));
}

TEST(WeeklyTarget, DecodesAndReadsItsRules)
{
    const WeeklyTarget bare = decode<WeeklyTarget>("{}");
    EXPECT_EQ(bare, WeeklyTarget{});
    EXPECT_EQ(encodedKeys(bare), (QStringList{"kind", "target", "done", "weekStart", "suggestedFocus"}));
    // A partly filled pace is completed with a median of 0 and feasible true. A pace that is not
    // an object gives none.
    EXPECT_EQ(decode<WeeklyTarget>(R"({"pace": {"median": 4}})").pace, (WeeklyPace{4, true}));
    EXPECT_EQ(decode<WeeklyTarget>(R"({"pace": {"feasible": false}})").pace, (WeeklyPace{0, false}));
    EXPECT_FALSE(decode<WeeklyTarget>(R"({"pace": "slow"})").pace);

    struct Case {
        qint64 target;
        qint64 done;
        bool met;
        bool exceeded;
        ObjectiveCountDisplay display;
    };
    // A target of 0 can't be met, even with 3 done. The pair shows done first and target second,
    // and with nothing done the display gives what remains instead.
    const Case cases[] = {
        {5, 5, true, false, ObjectiveCountDisplay::pair(5, 5)},
        {5, 7, true, true, ObjectiveCountDisplay::pair(7, 5)},
        {0, 3, false, false, ObjectiveCountDisplay::pair(3, 0)},
        {5, 0, false, false, ObjectiveCountDisplay::remaining(5)},
    };
    for (const Case& c : cases) {
        WeeklyTarget t;
        t.target = c.target;
        t.done = c.done;
        EXPECT_EQ(t.isMet(), c.met) << c.target << "/" << c.done;
        EXPECT_EQ(t.isExceeded(), c.exceeded) << c.target << "/" << c.done;
        EXPECT_EQ(t.countDisplay(), c.display) << c.target << "/" << c.done;
    }
    WeeklyTarget risky;
    risky.target = 5;
    // Risk needs a pace marked as not feasible and a target above zero. Without a pace there is no
    // risk, and setting the target to 0 below removes it again.
    EXPECT_FALSE(risky.isPaceAtRisk());
    risky.pace = WeeklyPace{2, false};
    EXPECT_TRUE(risky.isPaceAtRisk());
    risky.target = 0;
    EXPECT_FALSE(risky.isPaceAtRisk());
}

TEST(ObjectiveReadiness, ProgressHasAFloorOfATenth)
{
    struct Case {
        const char* json;
        double progress;
    };
    // Ready means 1.0 regardless of the counts. Otherwise it is the won share: 3 / (3 + 7) = 0.3.
    // A share of 0 is lifted to 0.1, as is 0 of 0, where there is nothing to divide by. The sum in
    // the last row doesn't fit in a qint64, and the expected result is 1.0, not the half that
    // exact arithmetic would give.
    const Case cases[] = {
        {R"({"ready": true, "closedWon": 0})", 1.0},
        {R"({"closedWon": 3, "missingClosed": 7})", 0.3},
        {R"({"closedWon": 0, "missingClosed": 5})", 0.1},
        {R"({"closedWon": 0, "missingClosed": 0})", 0.1},
        {R"({"closedWon": 12, "missingClosed": -2})", 1.0},
        {R"({"closedWon": 9223372036854775807, "missingClosed": 9223372036854775807})", 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(decode<ObjectiveReadiness>(c.json).progress(), c.progress) << c.json;
}

TEST(LastWeekRecap, HeadlineTarget)
{
    // The headline is the largest target of a known kind. "calls" has 50 but decodes to unknown,
    // and proposals ties with contacts at 10, where the earlier entry wins.
    const LastWeekRecap recap = decode<LastWeekRecap>(R"({"weekStart": "2026-12-07", "met": true, "targets": [
        {"kind": "contacts", "target": 10}, {"kind": "meetings", "target": 4}, {"kind": "calls", "target": 50},
        {"kind": "proposals", "target": 10}]})");
    ASSERT_TRUE(recap.headlineTarget());
    EXPECT_EQ(recap.headlineTarget()->kind, KeyResultKind::contacts);
    // A target of 0 doesn't qualify, so a recap can have targets and still no headline.
    EXPECT_FALSE(decode<LastWeekRecap>(R"({"targets": [{"kind": "contacts", "target": 0}]})").hasHeadlineTarget());
    const LastWeekRecap lossy = decode<LastWeekRecap>(R"({"targets": [1, {"kind": "meetings", "target": 3}]})");
    ASSERT_EQ(lossy.targets.size(), 1);
    EXPECT_EQ(lossy.targets[0].kind, KeyResultKind::meetings);
    EXPECT_EQ(decode<LastWeekRecap>(encodeJson(recap)), recap);
}
