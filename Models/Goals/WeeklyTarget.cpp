/*
 * Derives two figures from decoded goal records, the progress towards a proposal and last week's
 * leading target, and defines the records' JSON codecs.
 */
#include "Models/Goals/WeeklyTarget.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

double ObjectiveReadiness::progress() const
{
    if (ready)
        return 1.0;
    // Extreme counts saturate rather than wrap; the quotient is then clamped like any other.
    const qint64 sum = goals::saturatingAdd(closedWon, missingClosed);
    if (sum <= 0)
        return 0.1;
    const double share = static_cast<double>(closedWon) / static_cast<double>(sum);
    // Counts of 3 won and 9 missing give 0.25, while 1 and 19 give 0.05, raised to 0.1.
    return share < 0.1 ? 0.1 : (share > 1.0 ? 1.0 : share);
}

std::optional<WeeklyTarget> LastWeekRecap::headlineTarget() const
{
    const WeeklyTarget* best = nullptr;
    for (const WeeklyTarget& t : targets)
        if (t.kind != KeyResultKind::unknown && t.target > 0 && (!best || t.target > best->target))
            best = &t;
    if (!best)
        return std::nullopt;
    // best points into this recap's own list, so the caller receives a copy.
    return *best;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyPace)
TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyTarget)
TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectiveReadiness)
TALVO_DEFINE_JSON_CODEC(talvo::models::LastWeekRecap)
