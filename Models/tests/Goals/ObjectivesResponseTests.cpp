/*
 * Checks how an ObjectivesResponse is read from JSON and written back, and which of its parts it
 * offers for display. The first test sends whole payloads through decode and encodeJson, so it
 * covers leniency, sorting and round trips. The two after it fill the struct by hand, which keeps
 * the rules on visibility and on the focus target apart from decoding.
 */
#include "Models/Goals/ObjectivesResponse.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Fields of WeeklyTarget that are not set here, such as the week start, keep their defaults. The
// focus flag is off unless a case asks for it, because it would override the other ways of
// choosing a focus.
WeeklyTarget weeklyOf(KeyResultKind kind, qint64 done, qint64 target, bool focus = false)
{
    WeeklyTarget t;
    t.kind = kind;
    t.done = done;
    t.target = target;
    t.suggestedFocus = focus;
    return t;
}

} // namespace

TEST(ObjectivesResponse, DecodesAFullAnswer)
{
    // The second key result has no id and the last weekly element is a bare string. Both are
    // dropped on their own, and their neighbours survive.
    const ObjectivesResponse answer = decode<ObjectivesResponse>(R"({
        "objective": {"id": "o1", "workspaceId": "w", "kind": "customers", "targetValue": 10, "period": "month",
                      "periodStart": "2026-12-01", "periodEnd": "2026-12-31", "status": "active", "currentValue": 4},
        "keyResults": [{"id": "a", "sortOrder": 2, "derivedFromRate": true}, {"sortOrder": 1},
                       {"id": "b", "sortOrder": 2, "derivedFromRate": true},
                       {"id": "c", "sortOrder": 0, "derivedFromRate": true}],
        "weekly": [{"kind": "contacts", "target": 10, "done": 3, "weekStart": "2026-12-14"}, "x"],
        "readiness": {"ready": true},
        "closure": {"objectiveId": "o0", "status": "expired"},
        "lastWeek": {"weekStart": "2026-12-07", "targets": [{"kind": "meetings", "target": 4}]},
        "monthlyChallenge": {"kind": "meetings", "current": 2, "target": 8}
    })");
    ASSERT_TRUE(answer.objective);
    QStringList sorted;
    for (const ObjectiveKeyResult& k : answer.sortedKeyResults())
        sorted.append(k.id);
    // c has sortOrder 0 and leads. a and b share 2, so they keep the order they had in the
    // payload.
    EXPECT_EQ(sorted, (QStringList{"c", "a", "b"}));
    EXPECT_EQ(answer.weekly.size(), 1);
    // The key result without an id has no derivedFromRate either, so a false here also shows that
    // it is gone.
    EXPECT_FALSE(answer.hasKeyResultNotFromRate());
    EXPECT_FALSE(answer.visibleClosure()) << "an expired closure is not shown";
    EXPECT_TRUE(answer.visibleLastWeek());
    EXPECT_TRUE(answer.visibleMonthlyChallenge());
    EXPECT_EQ(decode<ObjectivesResponse>(encodeJson(answer)), answer);

    const ObjectivesResponse empty = decode<ObjectivesResponse>("{}");
    EXPECT_EQ(empty, ObjectivesResponse{});
    // The two lists are written even when empty, while absent optional parts leave no key behind.
    EXPECT_EQ(encodeJson(empty), R"({"keyResults":[],"weekly":[]})");
    // The top level has to be an object. Below it, a bad part goes absent instead of failing the
    // answer.
    EXPECT_THROW(decode<ObjectivesResponse>("[]"), DecodeError);

    // Three parts are unusable in different ways: an objective with just a kind, a closure without
    // objectiveId and a number for readiness. The key result stays because it has an id, and its
    // missing derivedFromRate counts as not from the rate.
    const ObjectivesResponse broken = decode<ObjectivesResponse>(R"({"objective": {"kind": "revenue"},
        "closure": {"status": "reached"}, "readiness": 1, "keyResults": [{"id": "k"}]})");
    EXPECT_FALSE(broken.objective);
    EXPECT_FALSE(broken.closure);
    EXPECT_FALSE(broken.readiness);
    EXPECT_TRUE(broken.hasKeyResultNotFromRate());
}

TEST(ObjectivesResponse, WhatIsVisible)
{
    ObjectivesResponse answer;
    struct ClosureCase {
        ObjectiveStatus status;
        bool visible;
    };
    // An unknown status stays hidden, so a value this code does not recognise is not presented as
    // a closure.
    for (const ClosureCase& c : {ClosureCase{ObjectiveStatus::reached, true},
                                 {ObjectiveStatus::closedUnder, true},
                                 {ObjectiveStatus::active, false},
                                 {ObjectiveStatus::archived, false},
                                 {ObjectiveStatus::unknown, false}}) {
        ObjectiveClosure closure;
        closure.objectiveId = "o";
        closure.status = c.status;
        answer.closure = closure;
        EXPECT_EQ(answer.visibleClosure().has_value(), c.visible) << static_cast<int>(c.status);
    }

    LastWeekRecap recap;
    recap.targets = {weeklyOf(KeyResultKind::contacts, 0, 5)};
    answer.lastWeek = recap;
    EXPECT_FALSE(answer.visibleLastWeek()) << "no week start";
    answer.lastWeek->weekStart = " ";
    EXPECT_TRUE(answer.visibleLastWeek()) << "a week start is not trimmed";
    // Each target fails for its own reason, the first by its unknown kind and the second by its
    // target of 0. With no usable target left, the recap is hidden despite its week start.
    answer.lastWeek->targets = {weeklyOf(KeyResultKind::unknown, 0, 5), weeklyOf(KeyResultKind::meetings, 0, 0)};
    EXPECT_FALSE(answer.visibleLastWeek());

    // The target of 5 is fine, so the unknown kind alone hides the challenge.
    answer.monthlyChallenge = MonthlyChallenge{KeyResultKind::unknown, 1, 5};
    EXPECT_FALSE(answer.visibleMonthlyChallenge());
    answer.monthlyChallenge->kind = KeyResultKind::proposals;
    EXPECT_TRUE(answer.visibleMonthlyChallenge());
    answer.monthlyChallenge->target = 0;
    EXPECT_FALSE(answer.visibleMonthlyChallenge());
}

TEST(ObjectivesResponse, FocusTarget)
{
    // With no hint, meetings at 4 of 5 is picked over contacts at 3 of 10 and proposals at 0 of 2.
    const QList<WeeklyTarget> week{weeklyOf(KeyResultKind::contacts, 3, 10), weeklyOf(KeyResultKind::meetings, 4, 5),
                                   weeklyOf(KeyResultKind::proposals, 0, 2)};
    struct Case {
        QList<WeeklyTarget> weekly;
        std::optional<KeyResultKind> preferring;
        std::optional<KeyResultKind> focus;
    };
    QList<WeeklyTarget> suggested = week;
    suggested[0].suggestedFocus = true;
    // A suggested focus beats the preferred kind, and a preferred kind found in the week beats
    // progress. A preference that matches nothing falls back to progress. Targets of 0 cannot be
    // chosen, even with 5 done, so a week of them gives no focus. In the last case the distance
    // from done to target does not fit in qint64, and contacts at 1 of 3 must still win.
    const Case cases[] = {
        {week, std::nullopt, KeyResultKind::meetings},
        {week, KeyResultKind::proposals, KeyResultKind::proposals},
        {week, KeyResultKind::unknown, KeyResultKind::meetings},
        {suggested, KeyResultKind::proposals, KeyResultKind::contacts},
        {{weeklyOf(KeyResultKind::meetings, 6, 5), weeklyOf(KeyResultKind::contacts, 3, 3)},
         std::nullopt,
         KeyResultKind::contacts},
        {{weeklyOf(KeyResultKind::meetings, 0, 0), weeklyOf(KeyResultKind::contacts, 5, 0)},
         std::nullopt,
         std::nullopt},
        {{weeklyOf(KeyResultKind::unknown, 0, 4)}, KeyResultKind::meetings, KeyResultKind::unknown},
        {{weeklyOf(KeyResultKind::meetings, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()),
          weeklyOf(KeyResultKind::contacts, 1, 3)},
         std::nullopt,
         KeyResultKind::contacts},
    };
    for (const Case& c : cases) {
        ObjectivesResponse answer;
        answer.weekly = c.weekly;
        const std::optional<WeeklyTarget> focus = answer.focusTarget(c.preferring);
        // In the failure message -1 means that no preference was given.
        EXPECT_EQ(focus ? std::optional(focus->kind) : std::nullopt, c.focus)
            << c.weekly.size() << " " << (c.preferring ? static_cast<int>(*c.preferring) : -1);
    }
    ObjectivesResponse fallback;
    fallback.weekly = {weeklyOf(KeyResultKind::contacts, 0, 0), weeklyOf(KeyResultKind::unknown, 1, 4)};
    // The target of 4 identifies the second entry. The first is skipped for its target of 0, and
    // an unknown kind is accepted here, unlike in the monthly challenge.
    EXPECT_EQ(fallback.firstActiveWeeklyTarget()->target, 4);
}
