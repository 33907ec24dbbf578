/*
 * Works out on the client how complete a qualification is and which parts it lacks. Both functions
 * apply the same presence tests, so a change to one needs the same change in the other.
 */
#include "Models/Deals/DealAskRules.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

// An absent list and an empty one both count as nothing held.
template <class L>
bool holdsSome(const std::optional<L>& list)
{
    return list && !list->isEmpty();
}

} // namespace

qint64 completenessScore(const DealAsk& ask)
{
    // The weights add up to 100. Objectives, a timeline and a known budget status give 20 + 15 +
    // 25 = 60.
    qint64 score = 0;
    if (holdsSome(ask.objectives))
        score += 20;
    if (holdsSome(ask.decisionCriteria))
        score += 20;
    if (ask.timelineAt)
        score += 15;
    if (ask.urgencyLevel)
        score += 5;
    if (ask.budgetStatus != AskBudgetStatus::notAsked)
        score += 25;
    if (holdsSome(ask.competitors))
        score += 15;
    return score;
}

// With only the urgency absent, the score is 95 and this list is empty.
QStringList missingFieldLabels(const DealAsk& ask)
{
    QStringList missing;
    if (!holdsSome(ask.objectives))
        missing.append(QStringLiteral("Obiettivi"));
    if (!holdsSome(ask.decisionCriteria))
        missing.append(QStringLiteral("Criteri decisionali"));
    if (!ask.timelineAt)
        missing.append(QStringLiteral("Timeline"));
    if (ask.budgetStatus == AskBudgetStatus::notAsked)
        missing.append(QStringLiteral("Budget"));
    if (!holdsSome(ask.competitors))
        missing.append(QStringLiteral("Concorrenza"));
    return missing;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::DealAskResponse)
