#pragma once

// The service's answer for the objective section of the goals page, and the
// rules that choose what the page shows of it. Only a body that is not an
// object fails; a defective part is dropped to none or left out of its list.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Models/Goals/ObjectiveClosure.h"
#include "Models/Goals/ObjectiveContext.h"
#include "Models/Goals/WeeklyTarget.h"
#include "Support/Coding/Record.h"

#include <QList>

#include <optional>

namespace talvo::models {

struct ObjectivesResponse {
    std::optional<Objective> objective;
    QList<ObjectiveKeyResult> keyResults;
    QList<WeeklyTarget> weekly;
    std::optional<ObjectiveReadiness> readiness;
    std::optional<ObjectiveClosure> closure;
    std::optional<LastWeekRecap> lastWeek;
    std::optional<MonthlyChallenge> monthlyChallenge;

    // A closure that reached or closed under its target.
    std::optional<ObjectiveClosure> visibleClosure() const;
    // A recap with a headline target and a week start.
    std::optional<LastWeekRecap> visibleLastWeek() const;
    std::optional<MonthlyChallenge> visibleMonthlyChallenge() const;
    // By ascending sort order; equal orders keep the answer's order.
    QList<ObjectiveKeyResult> sortedKeyResults() const;
    std::optional<WeeklyTarget> firstActiveWeeklyTarget() const;
    // The service's focus, else the preferred kind, else the target closest to done.
    std::optional<WeeklyTarget> focusTarget(std::optional<KeyResultKind> preferring) const;
    bool hasKeyResultNotFromRate() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.objective, "objective", Field::lenient);
        v(r.keyResults, "keyResults", goals::lossyArray);
        v(r.weekly, "weekly", goals::lossyArray);
        v(r.readiness, "readiness", Field::lenient);
        v(r.closure, "closure", Field::lenient);
        v(r.lastWeek, "lastWeek", Field::lenient);
        v(r.monthlyChallenge, "monthlyChallenge", Field::lenient);
    }
    friend bool operator==(const ObjectivesResponse&, const ObjectivesResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectivesResponse)
