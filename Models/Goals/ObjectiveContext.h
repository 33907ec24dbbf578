#pragma once

// Where the user stands against the active objective, as the today page and
// the gamification answer carry it, and the month's challenge. Every field is
// read on its own; only a value that is not an object fails. Period dates come
// as service dates or as "yyyy-MM-dd" days, read as 12:00 UTC of that day.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

struct ObjectiveContext {
    std::optional<QString> objectiveId;
    std::optional<QString> title;
    std::optional<ObjectiveKind> kind;
    std::optional<qint64> targetValue;
    std::optional<QString> currency;
    std::optional<qint64> currentValue;
    std::optional<ObjectivePeriod> period;
    std::optional<Date> periodEnd;
    // The first ten characters of "periodEnd" when the service sent it as text;
    // never read from a key of its own.
    std::optional<QString> periodEndDay;
    std::optional<KeyResultKind> focusKind;
    std::optional<qint64> weeklyGap;
    std::optional<qint64> monthlyTarget;

    // The title as stored, unless it is blank.
    std::optional<QString> displayTitle() const;
    std::optional<KeyResultKind> knownFocusKind() const;
    bool hasTarget() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.objectiveId, "objectiveId", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.targetValue, "targetValue", Field::lenient);
        v(r.currency, "currency", Field::lenient);
        v(r.currentValue, "currentValue", Field::lenient);
        v(r.period, "period", Field::lenient);
        v(r.periodEnd, "periodEnd", Field::encodeOnly | DateCoding::millisOrZonedIso);
        v(r.periodEndDay, "periodEndDay", Field::encodeOnly);
        v(r.focusKind, "focusKind", Field::lenient);
        v(r.weeklyGap, "weeklyGap", Field::lenient);
        v(r.monthlyTarget, "monthlyTarget", Field::lenient);
    }
    friend bool operator==(const ObjectiveContext&, const ObjectiveContext&) = default;
};

struct MonthlyChallengePace {
    std::optional<Date> projectedDate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.projectedDate, "projectedDate", goals::serviceDate);
    }
    friend bool operator==(const MonthlyChallengePace&, const MonthlyChallengePace&) = default;
};

struct MonthlyChallenge {
    KeyResultKind kind = KeyResultKind::unknown;
    qint64 current = 0;
    qint64 target = 0;
    std::optional<Date> periodStart;
    std::optional<Date> periodEnd;
    std::optional<MonthlyChallengePace> pace;

    double progress() const { return goals::clampedRatio(current, target); }
    bool isActive() const { return target > 0 && kind != KeyResultKind::unknown; }
    // Whole calendar days in `zone` from the day of `from` to the day of the
    // period's end; 0 when it has passed, none without an end.
    std::optional<qint64> daysLeft(Date from, const QTimeZone& zone) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.current, "current", Field::lenient);
        v(r.target, "target", Field::lenient);
        v(r.periodStart, "periodStart", Field::encodeOnly | DateCoding::millisOrZonedIso);
        v(r.periodEnd, "periodEnd", Field::encodeOnly | DateCoding::millisOrZonedIso);
        v(r.pace, "pace", Field::lenient);
    }
    friend bool operator==(const MonthlyChallenge&, const MonthlyChallenge&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectiveContext)
TALVO_DECLARE_JSON_CODEC(talvo::models::MonthlyChallengePace)
TALVO_DECLARE_JSON_CODEC(talvo::models::MonthlyChallenge)
