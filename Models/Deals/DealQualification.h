#pragma once

// The qualification answers gathered about a deal's customer (objectives,
// decision criteria, timeline, urgency, budget, competitors) and the urgency
// of the next best action.

#include "Models/Common/RecordHash.h"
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
enum class AskUrgencyLevel { low, med, high };

inline const EnumTable<AskUrgencyLevel>& enumTable(AskUrgencyLevel)
{
    static const auto table = EnumTable<AskUrgencyLevel>::withFallback(AskUrgencyLevel::low,
                                                                       {
                                                                           {AskUrgencyLevel::low, "low"},
                                                                           {AskUrgencyLevel::med, "med"},
                                                                           {AskUrgencyLevel::high, "high"},
                                                                       });
    return table;
}

// An unknown text reads as `notAsked`.
enum class AskBudgetStatus { notAsked, shared, declined, negotiating };

inline const EnumTable<AskBudgetStatus>& enumTable(AskBudgetStatus)
{
    static const auto table =
        EnumTable<AskBudgetStatus>::withFallback(AskBudgetStatus::notAsked,
                                                 {
                                                     {AskBudgetStatus::notAsked, "not_asked"},
                                                     {AskBudgetStatus::shared, "shared"},
                                                     {AskBudgetStatus::declined, "declined"},
                                                     {AskBudgetStatus::negotiating, "negotiating"},
                                                 });
    return table;
}

struct AskObjective {
    QString statement;
    bool quantified = false;
    std::optional<double> value;
    std::optional<QString> unit;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.statement, "statement");
        v(r.quantified, "quantified");
        v(r.value, "value");
        v(r.unit, "unit");
    }
    friend bool operator==(const AskObjective&, const AskObjective&) = default;
};

struct AskCompetitor {
    QString name;
    std::optional<QString> liked;
    std::optional<QString> improvable;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.liked, "liked");
        v(r.improvable, "improvable");
    }
    friend bool operator==(const AskCompetitor&, const AskCompetitor&) = default;
};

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

    friend bool operator==(const DealAsk&, const DealAsk&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::AskObjective)
TALVO_DECLARE_JSON_CODEC(talvo::models::AskCompetitor)
