/*
 * Picks out of the objectives answer what is fit to show, handing back copies or none and leaving
 * the response itself unchanged.
 */
#include "Models/Goals/ObjectivesResponse.h"

#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::models {

std::optional<ObjectiveClosure> ObjectivesResponse::visibleClosure() const
{
    // Closures that are active, expired, archived or `unknown` are withheld.
    if (closure && (closure->status == ObjectiveStatus::reached || closure->status == ObjectiveStatus::closedUnder))
        return closure;
    return std::nullopt;
}

std::optional<LastWeekRecap> ObjectivesResponse::visibleLastWeek() const
{
    if (lastWeek && lastWeek->hasHeadlineTarget() && !lastWeek->weekStart.isEmpty())
        return lastWeek;
    return std::nullopt;
}

std::optional<MonthlyChallenge> ObjectivesResponse::visibleMonthlyChallenge() const
{
    if (monthlyChallenge && monthlyChallenge->isActive())
        return monthlyChallenge;
    return std::nullopt;
}

QList<ObjectiveKeyResult> ObjectivesResponse::sortedKeyResults() const
{
    QList<ObjectiveKeyResult> sorted = keyResults;
    // A stable sort keeps equal entries in the order they came: a, b and c with orders 2, 1 and 1
    // become b, c, a.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ObjectiveKeyResult& a, const ObjectiveKeyResult& b) {
        return a.sortOrder < b.sortOrder;
    });
    return sorted;
}

std::optional<WeeklyTarget> ObjectivesResponse::firstActiveWeeklyTarget() const
{
    // Accepts a target of `unknown` kind, which focusTarget does only as its last resort.
    for (const WeeklyTarget& target : weekly)
        if (target.target > 0)
            return target;
    return std::nullopt;
}

std::optional<WeeklyTarget> ObjectivesResponse::focusTarget(std::optional<KeyResultKind> preferring) const
{
    // Points into `weekly`, which this const method does not change; a copy is returned, so no
    // pointer outlives the call.
    QList<const WeeklyTarget*> candidates;
    for (const WeeklyTarget& target : weekly)
        if (target.target > 0 && target.kind != KeyResultKind::unknown)
            candidates.append(&target);
    if (candidates.isEmpty())
        return firstActiveWeeklyTarget();
    // The order of the choices is the rule: a suggested focus beats the caller's preference, and
    // that beats the smallest remainder. Within the first two, the earliest entry wins.
    for (const WeeklyTarget* candidate : candidates)
        if (candidate->suggestedFocus)
            return *candidate;
    if (preferring && *preferring != KeyResultKind::unknown)
        for (const WeeklyTarget* candidate : candidates)
            if (candidate->kind == *preferring)
                return *candidate;
    // The difference saturates, so extreme counts still order sensibly.
    const auto remaining = [](const WeeklyTarget* t) {
        return std::max<qint64>(goals::saturatingSubtract(t->target, t->done), 0);
    };
    const WeeklyTarget* best = candidates.first();
    // With 8 of 10 and 3 of 5 both have 2 left, so the smaller target, 5, is chosen. On a full tie
    // the earlier entry stays, since both comparisons are strict.
    for (const WeeklyTarget* candidate : candidates)
        if (remaining(candidate) < remaining(best)
            || (remaining(candidate) == remaining(best) && candidate->target < best->target))
            best = candidate;
    return *best;
}

bool ObjectivesResponse::hasKeyResultNotFromRate() const
{
    // False for an empty list.
    return std::any_of(keyResults.cbegin(), keyResults.cend(),
                       [](const ObjectiveKeyResult& k) { return !k.derivedFromRate; });
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectivesResponse)
