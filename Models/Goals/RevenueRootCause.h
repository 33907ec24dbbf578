/*
 * Holds the decoded form of the revenue analysis and of the first-response figures. Each record
 * names its members in fields(), which the codec runs with a visitor, and afterDecode() then
 * corrects numbers the field options leave out of range. Enum texts go through the enumTable
 * overloads, which decide whether an unknown text becomes a value or a failure.
 * RootCauseView::make later turns the finished report into what is shown.
 */
#pragma once

// Why won revenue went up or down between two windows, as the service
// explains it, and how quickly new leads got a first response. Both travel in
// the weekly report. Read leniently; only a branch of the revenue tree is
// strict, and the report's list drops a branch that cannot be read.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

enum class RevenueRootCauseStatus { ok, stable, insufficientData, unknown };

// The unnamed parameter only selects the overload by type. The table is a function-local static,
// built on the first call and shared afterwards, so the returned reference stays valid.
inline const EnumTable<RevenueRootCauseStatus>& enumTable(RevenueRootCauseStatus)
{
    using S = RevenueRootCauseStatus;
    // A text outside the table reads as unknown, so a new status from the service does not cost
    // the report. The view then treats it as stable.
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::ok, "ok"}, {S::stable, "stable"}, {S::insufficientData, "insufficient_data"}, {S::unknown, "unknown"}});
    return table;
}

enum class RevenueDirection { up, down, flat, unknown };

inline const EnumTable<RevenueDirection>& enumTable(RevenueDirection)
{
    using D = RevenueDirection;
    static const auto table = EnumTable<D>::withUnknown(
        D::unknown, {{D::up, "up"}, {D::down, "down"}, {D::flat, "flat"}, {D::unknown, "unknown"}});
    return table;
}

// The branches of the revenue tree; a text the client does not know fails.
enum class RevenueBranchKey { opportunities, closeRate, closed, winRate, avgValue, discount };

inline const EnumTable<RevenueBranchKey>& enumTable(RevenueBranchKey)
{
    using K = RevenueBranchKey;
    // Strict, with no unknown entry: a branch whose key cannot be named has no format or label to
    // show, so it fails instead of passing as another branch.
    static const auto table = EnumTable<K>::strict({{K::opportunities, "opportunities"},
                                                    {K::closeRate, "closeRate"},
                                                    {K::closed, "closed"},
                                                    {K::winRate, "winRate"},
                                                    {K::avgValue, "avgValue"},
                                                    {K::discount, "discount"}});
    return table;
}

// How a value is shown; never on the wire.
enum class RevenueValueFormat { money, count, ratio, factor };

RevenueValueFormat revenueBranchFormat(RevenueBranchKey key);
QList<RevenueBranchKey> allRevenueBranchKeys();

namespace goals {
// A count of the service: a number rounded half away from zero; below 0, beyond
// 64 bits or not a number at all, 0.
inline constexpr Options roundedCount = Field::lenient | Field::nonNegative | IntegerCoding::rounded;
} // namespace goals

struct RevenueWindowMetrics {
    qint64 opportunities = 0;
    qint64 closed = 0;
    qint64 won = 0;
    qint64 lost = 0;
    double wonValue = 0.0;
    // None means the window has no such figure, which is not the same as 0. The view gives a
    // difference only when both windows have one.
    std::optional<double> avgValue;
    std::optional<double> winRate;
    std::optional<double> avgDiscount;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.opportunities, "opportunities", goals::roundedCount);
        v(r.closed, "closed", goals::roundedCount);
        v(r.won, "won", goals::roundedCount);
        v(r.lost, "lost", goals::roundedCount);
        v(r.wonValue, "wonValue", Field::lenient);
        v(r.avgValue, "avgValue", Field::lenient);
        v(r.winRate, "winRate", Field::lenient);
        v(r.avgDiscount, "avgDiscount", Field::lenient);
    }
    friend bool operator==(const RevenueWindowMetrics&, const RevenueWindowMetrics&) = default;
};

// No member is read leniently, so one unreadable number costs the whole branch. Lenient reading
// would put a 0 into the ranking as if the service had sent it.
struct RevenueBranch {
    RevenueBranchKey key = RevenueBranchKey::opportunities;
    double contribution = 0.0;
    // A fraction of the change, where 0.25 stands for 25 %. The view caps it at 1 and takes none,
    // 0 or a negative share as a branch that did not add to the change.
    std::optional<double> share;
    double current = 0.0;
    double previous = 0.0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.contribution, "contribution");
        v(r.share, "share");
        v(r.current, "current");
        v(r.previous, "previous");
    }
    friend bool operator==(const RevenueBranch&, const RevenueBranch&) = default;
};

struct RevenueRootCauseReport {
    // The limits the service worked with. RootCauseView::make copies them but does not compare
    // anything with them; it goes by the status alone.
    struct Thresholds {
        qint64 minClosed = 5;
        double minChangePct = 0.2;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.minClosed, "minClosed", Field::lenient);
            v(r.minChangePct, "minChangePct", Field::lenient);
        }
        friend bool operator==(const Thresholds&, const Thresholds&) = default;
    };

    RevenueRootCauseStatus status = RevenueRootCauseStatus::unknown;
    QString currency = QStringLiteral("EUR");
    qint64 windowDays = 30;
    RevenueWindowMetrics current;
    RevenueWindowMetrics previous;
    double delta = 0.0;
    std::optional<double> deltaPct;
    // Matters beyond display: a report with status ok but a flat or unknown direction is shown as
    // stable, without branches or rows.
    RevenueDirection direction = RevenueDirection::unknown;
    QList<RevenueBranch> branches;
    std::optional<RevenueBranchKey> dominant;
    std::optional<QString> verdict; // trimmed, never blank
    Thresholds thresholds;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status", Field::lenient);
        // A blank text counts as absent, so "  " leaves the default "EUR" in place.
        v(r.currency, "currency", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.windowDays, "windowDays", Field::lenient);
        v(r.current, "current", Field::lenient);
        v(r.previous, "previous", Field::lenient);
        v(r.delta, "delta", Field::lenient);
        v(r.deltaPct, "deltaPct", Field::lenient);
        v(r.direction, "direction", Field::lenient);
        v(r.branches, "branches", goals::lossyArray);
        // The key table is strict, but this field is lenient: an unknown key leaves no dominant
        // branch and the report survives.
        v(r.dominant, "dominant", Field::lenient);
        v(r.verdict, "verdict", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.thresholds, "thresholds", Field::lenient);
    }
    // Keeps the window at one day or more after decoding: -7, 0 and 1 give 1, while 30 stays 30. A
    // report built in code does not pass through here.
    void afterDecode() { windowDays = windowDays < 2 ? 1 : windowDays; }
    friend bool operator==(const RevenueRootCauseReport&, const RevenueRootCauseReport&) = default;
};

struct FirstResponseStats {
    qint64 leads = 0;
    qint64 responded = 0;
    qint64 withoutVisibleResponse = 0;
    std::optional<double> medianMinutes; // never below 0

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.leads, "leads", Field::lenient | Field::nonNegative);
        v(r.responded, "responded", Field::lenient | Field::nonNegative);
        v(r.withoutVisibleResponse, "withoutVisibleResponse", Field::lenient | Field::nonNegative);
        v(r.medianMinutes, "medianMinutes", Field::lenient);
    }
    void afterDecode()
    {
        // The counts get their floor from the nonNegative option, the median gets it here: -3
        // becomes 0. A missing median stays missing, so "no data" is not shown as an instant
        // response.
        if (medianMinutes && *medianMinutes < 0)
            medianMinutes = 0.0;
    }
    friend bool operator==(const FirstResponseStats&, const FirstResponseStats&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::RevenueWindowMetrics)
TALVO_DECLARE_JSON_CODEC(talvo::models::RevenueBranch)
TALVO_DECLARE_JSON_CODEC(talvo::models::RevenueRootCauseReport::Thresholds)
TALVO_DECLARE_JSON_CODEC(talvo::models::RevenueRootCauseReport)
TALVO_DECLARE_JSON_CODEC(talvo::models::FirstResponseStats)
