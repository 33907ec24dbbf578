/*
 * Gathers the deal's flat qualification members into one value and normalises the lost competitor
 * after decoding.
 */
#include "Models/Deals/Deal.h"

#include "Models/Deals/LostClosure.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

DealAsk Deal::ask() const
{
    // Filled by position: this order must match what DealAsk expects.
    return {askObjectives,   askDecisionCriteria, askTimelineAt,     askUrgencyLevel,
            askBudgetStatus, askBudgetAmount,     askBudgetCurrency, askCompetitors};
}

void Deal::afterDecode() { lostCompetitor = LostClosureRules::normalizedCompetitor(lostCompetitor); }

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Deal)
