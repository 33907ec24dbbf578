#pragma once

// The service's whole answer for the goals and momentum page, and its answer
// to a report of mission progress. Only a value that is not an object fails;
// every part that does not decode takes its default, so the page always has a
// streak, a score and lists to show.

#include "Models/Goals/GoalMission.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Medal.h"
#include "Models/Goals/MomentumStreak.h"
#include "Models/Goals/ObjectiveContext.h"
#include "Models/Today/TodayPayload.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

namespace talvo::models {

struct GamificationToday {
    std::optional<TodayMoves> moves;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.moves, "moves", Field::lenient);
    }
    friend bool operator==(const GamificationToday&, const GamificationToday&) = default;
};

struct GamificationResponse {
    MomentumStreak streak;
    MomentumScore score;
    QList<MomentumMilestone> milestones;
    std::optional<MomentumReceipt> receipt;
    std::optional<MomentumEndowment> endowment;
    std::optional<MomentumProfile> profile;
    std::optional<GoalsState> goals;
    std::optional<MedalsSummary> medals;
    std::optional<ObjectiveContext> objectiveContext;
    std::optional<GamificationToday> today;
    std::optional<MonthlyChallenge> monthlyChallenge;
    QList<MomentumShieldUse> shieldsConsumed; // as decoded, empty days included

    // The latest milestone; among equal dates the first in the list.
    std::optional<MomentumMilestone> latestMilestone() const;
    GamificationResponse replacingStreak(MomentumStreak replacement) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.streak, "streak", Field::optional | Field::lenient);
        v(r.score, "score", Field::optional | Field::lenient);
        v(r.milestones, "milestones", goals::lossyArray);
        v(r.receipt, "receipt", Field::lenient);
        v(r.endowment, "endowment", Field::lenient);
        v(r.profile, "profile", Field::lenient);
        v(r.goals, "goals", Field::lenient);
        v(r.medals, "medals", Field::lenient);
        v(r.objectiveContext, "objectiveContext", Field::lenient);
        v(r.today, "today", Field::lenient);
        v(r.monthlyChallenge, "monthlyChallenge", Field::lenient);
        v(r.shieldsConsumed, "shieldsConsumed", goals::lossyArray);
    }
    friend bool operator==(const GamificationResponse&, const GamificationResponse&) = default;
};

struct MissionProgressResponse {
    QStringList completed; // a single non-text element empties the list
    QStringList attested;
    qint64 xpAwarded = 0;
    bool journeyCompleted = false;
    std::optional<GoalJourney> journey;
    QList<GoalMission> missions;
    std::optional<MomentumProfile> profile;

    GoalsState goalsState() const { return GoalsState{journey, missions}; }
    bool hasCompleted() const { return !completed.isEmpty(); }
    // (completed required missions, required missions); optional ones count in neither.
    std::pair<qint64, qint64> requiredMissionCounts() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.completed, "completed", Field::optional | Field::lenient);
        v(r.attested, "attested", Field::optional | Field::lenient);
        v(r.xpAwarded, "xpAwarded", Field::optional | Field::lenient);
        v(r.journeyCompleted, "journeyCompleted", Field::optional | Field::lenient);
        v(r.journey, "journey", Field::lenient);
        v(r.missions, "missions", goals::lossyArray);
        v(r.profile, "profile", Field::lenient);
    }
    friend bool operator==(const MissionProgressResponse&, const MissionProgressResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::GamificationToday)
TALVO_DECLARE_JSON_CODEC(talvo::models::GamificationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::MissionProgressResponse)
