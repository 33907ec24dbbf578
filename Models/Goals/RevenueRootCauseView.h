#pragma once

// What the interface shows of a revenue root-cause report: too few closed
// deals to analyse, a full account of the change, or a stable revenue. Built
// from the report, never coded.

#include "Models/Goals/RevenueRootCause.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

enum class RootCauseMetricKey { wonValue, won, avgValue, opportunities, closed, winRate, avgDiscount };

struct RootCauseBranchView {
    RevenueBranchKey key = RevenueBranchKey::opportunities;
    double contribution = 0.0;
    double sharePct = 0.0; // the share as a percentage with one decimal
    bool opposite = false; // the branch did not add to the change
    double current = 0.0;
    double previous = 0.0;
    friend bool operator==(const RootCauseBranchView&, const RootCauseBranchView&) = default;
};

struct RootCauseRow {
    RootCauseMetricKey key = RootCauseMetricKey::wonValue;
    std::optional<double> current;
    std::optional<double> previous;
    std::optional<double> delta;
    RevenueValueFormat format = RevenueValueFormat::money;
    friend bool operator==(const RootCauseRow&, const RootCauseRow&) = default;
};

struct RootCauseOkView {
    QString currency;
    qint64 days = 0;
    RevenueDirection direction = RevenueDirection::unknown;
    double current = 0.0;
    double previous = 0.0;
    double delta = 0.0;
    std::optional<double> deltaPct;
    std::optional<RevenueBranchKey> dominant;
    std::optional<QString> verdict;
    QList<RootCauseBranchView> branches; // contributors first, larger changes first
    QList<RootCauseRow> rows;
    qint64 minClosed = 0;
    double minChangePct = 0.0;
    friend bool operator==(const RootCauseOkView&, const RootCauseOkView&) = default;
};

struct RootCauseView {
    enum class Kind { tooFew, ok, stable };
    Kind kind = Kind::stable;
    // For `tooFew`: the closed deals found and the least the analysis needs.
    qint64 closed = 0;
    qint64 minClosed = 0;
    std::optional<RootCauseOkView> ok; // present exactly for `ok`

    static std::optional<RootCauseView> make(const std::optional<RevenueRootCauseReport>& report);
    friend bool operator==(const RootCauseView&, const RootCauseView&) = default;
};

} // namespace talvo::models
