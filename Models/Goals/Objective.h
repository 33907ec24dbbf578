/*
 * Models an objective and the key results beneath it, and gives each enumeration its JSON texts.
 * An enumTable overload pairs enumerators with texts, each record's fields() pairs members with
 * keys, and the codecs declared at the end connect the records to JSON. Period days stay as text
 * and are parsed when a method asks for them, so a malformed day shows up there and not while
 * reading. Progress and the reached state are worked out from the stored counts on each call.
 */
#pragma once

// A sales objective for one period and its key results, with the enumerations
// that the today page, the missions and the weekly report share. Read
// leniently: only `id` is required; every other field takes its default.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

enum class ObjectiveKind { customers, revenue, dealsWon, unknown };

// The parameter has no name because its type alone selects the overload. The table is a
// function-local static: built on the first call, shared by later ones, and initialised once even
// when threads race for it.
inline const EnumTable<ObjectiveKind>& enumTable(ObjectiveKind)
{
    using K = ObjectiveKind;
    // The texts belong to the data format and need not match the enumerator names: dealsWon
    // travels as "deals_won". Renaming an enumerator leaves the format alone; changing a text does
    // not.
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown,
        {{K::customers, "customers"}, {K::revenue, "revenue"}, {K::dealsWon, "deals_won"}, {K::unknown, "unknown"}});
    return table;
}

enum class ObjectivePeriod { month, quarter, unknown };

inline const EnumTable<ObjectivePeriod>& enumTable(ObjectivePeriod)
{
    using P = ObjectivePeriod;
    static const auto table =
        EnumTable<P>::withUnknown(P::unknown, {{P::month, "month"}, {P::quarter, "quarter"}, {P::unknown, "unknown"}});
    return table;
}

enum class ObjectiveStatus { active, reached, closedUnder, expired, archived, unknown };

inline const EnumTable<ObjectiveStatus>& enumTable(ObjectiveStatus)
{
    using S = ObjectiveStatus;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::active, "active"},
                                                         {S::reached, "reached"},
                                                         {S::closedUnder, "closed_under"},
                                                         {S::expired, "expired"},
                                                         {S::archived, "archived"},
                                                         {S::unknown, "unknown"}});
    return table;
}

enum class KeyResultKind { contacts, meetings, proposals, unknown };

inline const EnumTable<KeyResultKind>& enumTable(KeyResultKind)
{
    using K = KeyResultKind;
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown,
        {{K::contacts, "contacts"}, {K::meetings, "meetings"}, {K::proposals, "proposals"}, {K::unknown, "unknown"}});
    return table;
}

// The key result methods test for `custom` alone, so `unknown` is treated like `derived` there.
enum class KeyResultSource { derived, custom, unknown };

inline const EnumTable<KeyResultSource>& enumTable(KeyResultSource)
{
    using S = KeyResultSource;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown, {{S::derived, "derived"}, {S::custom, "custom"}, {S::unknown, "unknown"}});
    return table;
}

// How a count towards a target is shown: done out of total, or, before
// anything is done, the total still to do.
struct ObjectiveCountDisplay {
    enum class Kind { pair, remaining };
    Kind kind = Kind::remaining;
    qint64 done = 0; // 0 for `remaining`
    qint64 totalValue = 0;

    // Chooses the form from `done`: 3 of 10 gives a pair, while 0 of 10 gives 10 remaining. A
    // negative `done` is stored as 0. Nothing caps the other end, so 12 of 10 stays a pair of 12
    // and 10.
    static ObjectiveCountDisplay make(qint64 done, qint64 total)
    {
        if (done <= 0)
            return {Kind::remaining, 0, total};
        return {Kind::pair, done, total};
    }
    static ObjectiveCountDisplay remaining(qint64 total) { return {Kind::remaining, 0, total}; }
    // Does not look at `done`, unlike make: pair(0, 10) keeps the kind `pair` and so compares
    // unequal to make(0, 10).
    static ObjectiveCountDisplay pair(qint64 done, qint64 total) { return {Kind::pair, done, total}; }
    qint64 total() const { return totalValue; }
    friend bool operator==(const ObjectiveCountDisplay&, const ObjectiveCountDisplay&) = default;
};

struct Objective {
    QString id;
    QString workspaceId;
    std::optional<QString> ownerUid;
    ObjectiveKind kind = ObjectiveKind::unknown;
    qint64 targetValue = 0;
    std::optional<QString> currency;
    ObjectivePeriod period = ObjectivePeriod::unknown;
    // Kept exactly as read; no method of this struct parses the start, whereas the end goes
    // through parseGoalsDay.
    QString periodStart;
    QString periodEnd; // "yyyy-MM-dd"
    // Starts as active, not `unknown` like the other enumerations here, so an objective that comes
    // without a status counts as running.
    ObjectiveStatus status = ObjectiveStatus::active;
    qint64 currentValue = 0;
    std::optional<Date> reachedAt;
    std::optional<Date> closedAt;
    std::optional<Date> createdAt;
    std::optional<Date> updatedAt;

    double progress() const { return goals::clampedRatio(currentValue, targetValue); }
    // Goes by the counts and reads neither `status` nor `reachedAt`. The check on the target
    // matters because both values default to 0, and 0 >= 0 would make an objective without a
    // target count as reached.
    bool isReached() const { return targetValue > 0 && currentValue >= targetValue; }
    ObjectiveCountDisplay countDisplay() const { return ObjectiveCountDisplay::make(currentValue, targetValue); }
    // The start, in `zone`, of the period's last day; none for an empty or malformed day.
    std::optional<Date> periodEndDate(const QTimeZone& zone) const;
    // Whole days from the day of `from` to the period's last day; 0 on that day or later.
    std::optional<qint64> daysLeft(Date from, const QTimeZone& zone) const;

    // The type of `r` is deduced, so the same list can serve a const record as well as one being
    // filled. A new member must be added here to be visited; the defaulted comparison picks it up
    // without help.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId", Field::lenient);
        v(r.ownerUid, "ownerUid", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.targetValue, "targetValue", Field::lenient);
        v(r.currency, "currency", Field::lenient);
        v(r.period, "period", Field::lenient);
        v(r.periodStart, "periodStart", Field::lenient);
        v(r.periodEnd, "periodEnd", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.currentValue, "currentValue", Field::lenient);
        v(r.reachedAt, "reachedAt", goals::serviceDate);
        v(r.closedAt, "closedAt", goals::serviceDate);
        v(r.createdAt, "createdAt", goals::serviceDate);
        v(r.updatedAt, "updatedAt", goals::serviceDate);
    }
    friend bool operator==(const Objective&, const Objective&) = default;
};

struct ObjectiveKeyResult {
    QString id;
    QString objectiveId;
    KeyResultKind kind = KeyResultKind::unknown;
    qint64 targetCount = 0;
    bool derivedFromRate = false;
    qint64 baselineCount = 0;
    qint64 currentCount = 0;
    std::optional<Date> completedAt;
    // ObjectivesResponse::sortedKeyResults orders by this, smallest first; equal values are
    // allowed.
    qint64 sortOrder = 0;
    std::optional<qint64> suggestedTarget;
    // A key result that comes without a source counts as derived, and so isCustom is false for it.
    KeyResultSource source = KeyResultSource::derived;

    bool isCustom() const { return source == KeyResultSource::custom; }
    // Asks whether a custom target departs from the suggested one. With a suggestion of 8 and a
    // target of 12 it is true for a custom key result and false for a derived one. Without a
    // suggestion it is false, and the test for one must come before the dereference.
    bool differsFromSuggestion() const
    {
        return source == KeyResultSource::custom && suggestedTarget && *suggestedTarget != targetCount;
    }
    // The date decides, not the counts: 10 of 10 without `completedAt` is not completed, although
    // progress() is worked out from those counts.
    bool isCompleted() const { return completedAt.has_value(); }
    double progress() const { return goals::clampedRatio(currentCount, targetCount); }
    ObjectiveCountDisplay countDisplay() const { return ObjectiveCountDisplay::make(currentCount, targetCount); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.objectiveId, "objectiveId", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.targetCount, "targetCount", Field::lenient);
        v(r.derivedFromRate, "derivedFromRate", Field::lenient);
        v(r.baselineCount, "baselineCount", Field::lenient);
        v(r.currentCount, "currentCount", Field::lenient);
        v(r.completedAt, "completedAt", goals::serviceDate);
        v(r.sortOrder, "sortOrder", Field::lenient);
        v(r.suggestedTarget, "suggestedTarget", Field::lenient);
        v(r.source, "source", Field::lenient);
    }
    friend bool operator==(const ObjectiveKeyResult&, const ObjectiveKeyResult&) = default;
};

// A fixed "yyyy-MM-dd" day: four-digit year, two-digit month and day, a day
// that exists; anything else gives none.
std::optional<QDate> parseGoalsDay(const QString& text);

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::Objective)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectiveKeyResult)
