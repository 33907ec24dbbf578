/*
 * Picks the display format of a revenue branch, lists the branch keys from their enum table and
 * defines the JSON codecs the header declares.
 */
#include "Models/Goals/RevenueRootCause.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

RevenueValueFormat revenueBranchFormat(RevenueBranchKey key)
{
    switch (key) {
    case RevenueBranchKey::opportunities:
    case RevenueBranchKey::closed:
        return RevenueValueFormat::count;
    case RevenueBranchKey::closeRate:
        return RevenueValueFormat::factor;
    case RevenueBranchKey::avgValue:
        return RevenueValueFormat::money;
    // These two leave the switch and share the ratio at the end with a key that has no case.
    case RevenueBranchKey::winRate:
    case RevenueBranchKey::discount:
        break;
    }
    return RevenueValueFormat::ratio;
}

QList<RevenueBranchKey> allRevenueBranchKeys()
{
    QList<RevenueBranchKey> keys;
    // The argument only selects the overload; its value is ignored.
    for (const auto& c : enumTable(RevenueBranchKey{}).cases())
        keys.append(c.value);
    return keys;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::RevenueWindowMetrics)
TALVO_DEFINE_JSON_CODEC(talvo::models::RevenueBranch)
TALVO_DEFINE_JSON_CODEC(talvo::models::RevenueRootCauseReport::Thresholds)
TALVO_DEFINE_JSON_CODEC(talvo::models::RevenueRootCauseReport)
TALVO_DEFINE_JSON_CODEC(talvo::models::FirstResponseStats)
