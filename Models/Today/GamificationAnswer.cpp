/*
 * Derives values from decoded answers without changing them (newest milestone, copy with another
 * streak, mission tally) and defines the JSON codecs.
 */
#include "Models/Today/GamificationAnswer.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

std::optional<MomentumMilestone> GamificationResponse::latestMilestone() const
{
    if (milestones.isEmpty())
        return std::nullopt;
    const MomentumMilestone* best = &milestones.first();
    // The strict comparison keeps the earlier entry on a tie: dates 5, 9, 9 give the second
    // element. The pointer start relies on the empty list having returned above.
    for (const MomentumMilestone& milestone : milestones)
        if (best->occurredAt.secondsSince1970 < milestone.occurredAt.secondsSince1970)
            best = &milestone;
    return *best;
}

GamificationResponse GamificationResponse::replacingStreak(MomentumStreak replacement) const
{
    GamificationResponse copy = *this;
    copy.streak = std::move(replacement);
    return copy;
}

std::pair<qint64, qint64> MissionProgressResponse::requiredMissionCounts() const
{
    qint64 required = 0;
    qint64 completedRequired = 0;
    // Two required missions, one of them completed, plus a completed optional one give {1, 2}.
    for (const GoalMission& mission : missions) {
        if (mission.isOptional)
            continue;
        ++required;
        if (mission.status == MissionStatus::completed)
            ++completedRequired;
    }
    return {completedRequired, required};
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::GamificationToday)
TALVO_DEFINE_JSON_CODEC(talvo::models::GamificationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::MissionProgressResponse)
