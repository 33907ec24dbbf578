/*
 * Turns a revenue report into one of three views: too few deals, a full account, or stable
 * revenue. RootCauseView::make chooses by status and direction, and okViewOf builds the account:
 * it copies the headline figures, converts and ranks the branches, then lays out the metric rows.
 * The helpers above it keep missing figures missing and integer differences within range. Nothing
 * here changes the report.
 */
#include "Models/Goals/RevenueRootCauseView.h"

#include <algorithm>
#include <cmath>

namespace talvo::models {

namespace {

RootCauseBranchView branchViewOf(const RevenueBranch& branch)
{
    // Starts as an opposite branch with a share of 0; only a share above 0 changes that. A
    // missing, zero, negative or NaN share therefore keeps this form.
    RootCauseBranchView view{branch.key, branch.contribution, 0.0, true, branch.current, branch.previous};
    if (branch.share && *branch.share > 0) {
        // One decimal of a percentage, halves away from zero.
        view.sharePct = std::round(std::min(*branch.share, 1.0) * 1000.0) / 10.0;
        view.opposite = false;
    }
    return view;
}

// A contribution that is not a number ranks below every other, so the order stays strict.
double contributionSize(double contribution) { return std::isnan(contribution) ? -1.0 : std::fabs(contribution); }

// Counts in code may be negative: their difference is held at the 64-bit limits.
std::optional<double> countDelta(qint64 current, qint64 previous)
{
    // Subtracted as integers before the conversion, so large counts do not lose their difference
    // to the rounding of double.
    return static_cast<double>(goals::saturatingSubtract(current, previous));
}

std::optional<double> optionalDelta(std::optional<double> current, std::optional<double> previous)
{
    // One missing side gives no difference; counting it as 0 would show the other window's whole
    // value as a change.
    if (!current || !previous)
        return std::nullopt;
    return *current - *previous;
}

RootCauseRow countRow(RootCauseMetricKey key, qint64 current, qint64 previous)
{
    return {key, static_cast<double>(current), static_cast<double>(previous), countDelta(current, previous),
            RevenueValueFormat::count};
}

RootCauseRow optionalRow(RootCauseMetricKey key, std::optional<double> current, std::optional<double> previous,
                         RevenueValueFormat format)
{
    return {key, current, previous, optionalDelta(current, previous), format};
}

RootCauseOkView okViewOf(const RevenueRootCauseReport& report)
{
    RootCauseOkView view;
    view.currency = report.currency;
    view.days = report.windowDays;
    view.direction = report.direction;
    view.current = report.current.wonValue;
    view.previous = report.previous.wonValue;
    view.delta = report.delta;
    view.deltaPct = report.deltaPct;
    view.dominant = report.dominant;
    view.verdict = report.verdict;
    view.minClosed = report.thresholds.minClosed;
    view.minChangePct = report.thresholds.minChangePct;

    for (const RevenueBranch& branch : report.branches)
        view.branches.append(branchViewOf(branch));
    // Contributors come first, then larger contributions by size, whatever their sign: among
    // contributors, -300 goes before 100. Being stable, the sort leaves equal branches in the
    // report's order.
    std::stable_sort(view.branches.begin(), view.branches.end(),
                     [](const RootCauseBranchView& a, const RootCauseBranchView& b) {
                         if (a.opposite != b.opposite)
                             return !a.opposite;
                         return contributionSize(a.contribution) > contributionSize(b.contribution);
                     });

    const RevenueWindowMetrics& now = report.current;
    const RevenueWindowMetrics& before = report.previous;
    // The row order is fixed here. The won value takes the report's own delta, the same figure as
    // in the headline, instead of a new subtraction.
    view.rows = {
        {RootCauseMetricKey::wonValue, now.wonValue, before.wonValue, report.delta, RevenueValueFormat::money},
        countRow(RootCauseMetricKey::won, now.won, before.won),
        optionalRow(RootCauseMetricKey::avgValue, now.avgValue, before.avgValue, RevenueValueFormat::money),
        countRow(RootCauseMetricKey::opportunities, now.opportunities, before.opportunities),
        countRow(RootCauseMetricKey::closed, now.closed, before.closed),
        optionalRow(RootCauseMetricKey::winRate, now.winRate, before.winRate, RevenueValueFormat::ratio),
    };
    // The discount row appears when at least one window has a figure. With only one, the row
    // stands without a difference.
    if (now.avgDiscount || before.avgDiscount)
        view.rows.append(optionalRow(RootCauseMetricKey::avgDiscount, now.avgDiscount, before.avgDiscount,
                                     RevenueValueFormat::ratio));
    return view;
}

} // namespace

std::optional<RootCauseView> RootCauseView::make(const std::optional<RevenueRootCauseReport>& report)
{
    if (!report)
        return std::nullopt;
    RootCauseView view;
    if (report->status == RevenueRootCauseStatus::insufficientData) {
        view.kind = Kind::tooFew;
        // The larger count of the two windows: 3 now and 4 before give 4.
        view.closed = std::max(report->current.closed, report->previous.closed);
        view.minClosed = report->thresholds.minClosed;
        return view;
    }
    // An ok status is not enough: without a clear up or down there is no change to explain, and
    // the default kind, stable, is returned below.
    if (report->status == RevenueRootCauseStatus::ok
        && (report->direction == RevenueDirection::up || report->direction == RevenueDirection::down)) {
        view.kind = Kind::ok;
        view.ok = okViewOf(*report);
        return view;
    }
    return view;
}

} // namespace talvo::models
