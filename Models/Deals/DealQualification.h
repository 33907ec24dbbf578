#pragma once

// The qualification answers gathered about a deal's customer (objectives,
// decision criteria, timeline, urgency, budget, competitors) and the urgency
// of the next best action.

#include "Models/Common/RecordHash.h"
#include "Models/DealInsights/DealInsights.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// How soon a next best action should be done. An unknown text reads as `unknown`.
enum class NbaUrgency { today, thisWeek, low, unknown };

inline const EnumTable<NbaUrgency>& enumTable(NbaUrgency)
{
    static const auto table = EnumTable<NbaUrgency>::withUnknown(NbaUrgency::unknown,
                                                                 {
                                                                     {NbaUrgency::today, "today"},
                                                                     {NbaUrgency::thisWeek, "this_week"},
                                                                     {NbaUrgency::low, "low"},
                                                                     {NbaUrgency::unknown, "unknown"},
                                                                 });
    return table;
}

// An unknown text reads as `low`.
// The qualification of a deal as one value.
struct DealAsk {
    std::optional<QList<AskObjective>> objectives;
    std::optional<QStringList> decisionCriteria;
    std::optional<Date> timelineAt;
    std::optional<AskUrgencyLevel> urgencyLevel;
    AskBudgetStatus budgetStatus = AskBudgetStatus::notAsked;
    std::optional<double> budgetAmount;
    std::optional<QString> budgetCurrency;
    std::optional<QList<AskCompetitor>> competitors;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.objectives, "objectives");
        v(r.decisionCriteria, "decisionCriteria");
        v(r.timelineAt, "timelineAt");
        v(r.urgencyLevel, "urgencyLevel");
        v(r.budgetStatus, "budgetStatus");
        v(r.budgetAmount, "budgetAmount");
        v(r.budgetCurrency, "budgetCurrency");
        v(r.competitors, "competitors");
    }
    friend bool operator==(const DealAsk&, const DealAsk&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealAsk)
