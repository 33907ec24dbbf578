#pragma once

// An objective broken down into weekly targets per activity, whether the
// service has seen enough history to propose an objective, and the recap of
// last week. No field is required.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct WeeklyPace {
    qint64 median = 0;
    bool feasible = true;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.median, "median", Field::lenient);
        v(r.feasible, "feasible", Field::lenient);
    }
    friend bool operator==(const WeeklyPace&, const WeeklyPace&) = default;
};

struct WeeklyTarget {
    KeyResultKind kind = KeyResultKind::unknown;
    qint64 target = 0;
    qint64 done = 0;
    QString weekStart;
    std::optional<qint64> cap;
    std::optional<WeeklyPace> pace;
    bool suggestedFocus = false;

    bool isMet() const { return target > 0 && done >= target; }
    bool isExceeded() const { return target > 0 && done > target; }
    bool isPaceAtRisk() const { return pace && !pace->feasible && target > 0; }
    ObjectiveCountDisplay countDisplay() const { return ObjectiveCountDisplay::make(done, target); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.target, "target", Field::lenient);
        v(r.done, "done", Field::lenient);
        v(r.weekStart, "weekStart", Field::lenient);
        v(r.cap, "cap", Field::lenient);
        v(r.pace, "pace", Field::lenient);
        v(r.suggestedFocus, "suggestedFocus", Field::lenient);
    }
    friend bool operator==(const WeeklyTarget&, const WeeklyTarget&) = default;
};

struct ObjectiveReadiness {
    bool ready = false;
    qint64 closedWon = 0;
    qint64 weeksObserved = 0;
    qint64 missingClosed = 0;

    // The share of the way to a proposal, 0.1 to 1: a readiness that has seen
    // nothing still shows a tenth.
    double progress() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ready, "ready", Field::lenient);
        v(r.closedWon, "closedWon", Field::lenient);
        v(r.weeksObserved, "weeksObserved", Field::lenient);
        v(r.missingClosed, "missingClosed", Field::lenient);
    }
    friend bool operator==(const ObjectiveReadiness&, const ObjectiveReadiness&) = default;
};

struct LastWeekRecap {
    QString weekStart;
    QList<WeeklyTarget> targets;
    bool met = false;
    std::optional<qint64> bestOfWeeks;

    // The known target with the largest count; the earliest among equals.
    std::optional<WeeklyTarget> headlineTarget() const;
    bool hasHeadlineTarget() const { return headlineTarget().has_value(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.weekStart, "weekStart", Field::lenient);
        v(r.targets, "targets", goals::lossyArray);
        v(r.met, "met", Field::lenient);
        v(r.bestOfWeeks, "bestOfWeeks", Field::lenient);
    }
    friend bool operator==(const LastWeekRecap&, const LastWeekRecap&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyPace)
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyTarget)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectiveReadiness)
TALVO_DECLARE_JSON_CODEC(talvo::models::LastWeekRecap)
