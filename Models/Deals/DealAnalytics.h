/*
 * Describes two service answers, each built from small row records that repeat per month, health
 * label or pipeline stage. The figures are plain data: nothing here sums, sorts or checks them
 * against each other. Each record lists its members once in `fields`, and the two response types
 * nest the rows, so a row's strictness decides whether its whole list can be read.
 */
#pragma once

// Sales analytics over the workspace's deals and the pipeline summary, as the
// service reports them. Strict, except for the monthly opportunities of the
// analytics, which read as none whenever that list cannot be read whole.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct AnalyticsHealthRow {
    // Kept as text rather than as a DealHealthLabel, so a label the client does not know keeps its
    // own wording.
    QString label;
    qint64 count = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.count, "count");
    }
    friend bool operator==(const AnalyticsHealthRow&, const AnalyticsHealthRow&) = default;
};

struct AnalyticsMonthlyRow {
    // Text as sent; the row neither parses it nor implies an order among months.
    QString month;
    qint64 count = 0;
    double total = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.month, "month");
        v(r.count, "count");
        v(r.total, "total");
    }
    friend bool operator==(const AnalyticsMonthlyRow&, const AnalyticsMonthlyRow&) = default;
};

// Sets what was generated in a month beside what was won. It has no lenient key of its own, so one
// malformed month makes the whole list unreadable.
struct MonthlyOpportunity {
    QString month;
    double generatedValue = 0;
    qint64 generatedCount = 0;
    double wonValue = 0;
    qint64 wonCount = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.month, "month");
        v(r.generatedValue, "generatedValue");
        v(r.generatedCount, "generatedCount");
        v(r.wonValue, "wonValue");
        v(r.wonCount, "wonCount");
    }
    friend bool operator==(const MonthlyOpportunity&, const MonthlyOpportunity&) = default;
};

struct AnalyticsResponse {
    QList<AnalyticsHealthRow> healthDistribution;
    // A whole number here, while BusinessMetric holds its `winRate` as a double; the two are not
    // interchangeable. None is distinct from a rate of 0.
    std::optional<qint64> winRate;
    qint64 wonCount = 0;
    double wonValue = 0;
    qint64 lostCount = 0;
    double lostValue = 0;
    std::optional<qint64> avgCycleDays;
    QList<AnalyticsMonthlyRow> monthlyTrend;
    // An empty list is a readable answer with no months, and so differs from none.
    std::optional<QList<MonthlyOpportunity>> monthlyOpportunities; // none when unreadable

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.healthDistribution, "healthDistribution");
        v(r.winRate, "winRate");
        v(r.wonCount, "wonCount");
        v(r.wonValue, "wonValue");
        v(r.lostCount, "lostCount");
        v(r.lostValue, "lostValue");
        v(r.avgCycleDays, "avgCycleDays");
        v(r.monthlyTrend, "monthlyTrend");
        // Lenient, so that a bad list costs only itself: if one of twelve months is malformed, the
        // result is none, not eleven months, and the totals above still arrive.
        v(r.monthlyOpportunities, "monthlyOpportunities", Field::lenient);
    }
    friend bool operator==(const AnalyticsResponse&, const AnalyticsResponse&) = default;
};

struct PipelineRow {
    // The stage key as plain text, where Deal holds a typed DealStatus.
    QString status;
    qint64 count = 0;
    double total = 0;
    double weighted = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status");
        v(r.count, "count");
        v(r.total, "total");
        v(r.weighted, "weighted");
    }
    friend bool operator==(const PipelineRow&, const PipelineRow&) = default;
};

struct PipelineSummaryResponse {
    QList<PipelineRow> summary;
    QList<qint64> years;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.summary, "summary");
        v(r.years, "years");
    }
    friend bool operator==(const PipelineSummaryResponse&, const PipelineSummaryResponse&) = default;
};

} // namespace talvo::models

// Each record here is paired with a definition in DealAnalytics.cpp; a new one needs a line in
// both places.
TALVO_DECLARE_JSON_CODEC(talvo::models::AnalyticsHealthRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::AnalyticsMonthlyRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::MonthlyOpportunity)
TALVO_DECLARE_JSON_CODEC(talvo::models::AnalyticsResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::PipelineRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::PipelineSummaryResponse)
