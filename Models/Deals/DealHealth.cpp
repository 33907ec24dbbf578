/*
 * Derives the badge, the checklist count and the brief's emptiness from decoded values, and
 * defines the codecs.
 */
#include "Models/Deals/DealHealth.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

// All but the white circle lie outside the 16-bit range, so their QString has size 2.
QString badge(DealHealthLabel label) { return QString::fromUtf8(enumTable(label).icon(label)); }

int SaasChecklist::completedCount() const
{
    int count = 0;
    // A new checklist item must join this list, and the 5 in `isComplete` must grow with it.
    for (const bool item : {icpFit, payIn, decisionMaker, pricingDiscussed, timingCleared})
        count += item ? 1 : 0;
    return count;
}

bool DealBrief::isEmpty() const
{
    return company.isEmpty() && objective.isEmpty() && discussed.isEmpty() && watchOut.isEmpty() && people.isEmpty();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::SaasChecklist)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealHealthSignals)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealBrief)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealStatusSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::NbaStep)
