#pragma once

// Business metrics the service computes for a workspace, one record type for
// every kind of metric with the fields of its kind filled, and how much of
// the workspace's data each figure rests on.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct MetricCoverage {
    qint64 basedOn = 0;
    qint64 of = 0;
    double ratio = 0; // a fraction between 0 and 1
    bool trustworthy = false;
    std::optional<QString> note;

    // Reliable, but resting on less than 95 % of the data. An untrustworthy figure is never partial.
    bool isPartial() const { return trustworthy && ratio < 0.95; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.basedOn, "basedOn");
        v(r.of, "of");
        v(r.ratio, "ratio");
        v(r.trustworthy, "trustworthy");
        v(r.note, "note");
    }
    friend bool operator==(const MetricCoverage&, const MetricCoverage&) = default;
};

struct CostIndexRow {
    QString companyId;
    QString companyName;
    qint64 interactions = 0;
    qint64 estimatedMinutes = 0;
    double wonValue = 0;
    std::optional<double> minutesPerEuro;

    // Whole hours, halves away from zero: 29 minutes give 0, 30 give 1, 90 give 2.
    qint64 estimatedHours() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.companyId, "companyId");
        v(r.companyName, "companyName");
        v(r.interactions, "interactions");
        v(r.estimatedMinutes, "estimatedMinutes");
        v(r.wonValue, "wonValue");
        v(r.minutesPerEuro, "minutesPerEuro");
    }
    friend bool operator==(const CostIndexRow&, const CostIndexRow&) = default;
};

struct StalledDealRow {
    QString id;
    QString title;
    QString status; // the stage key as a plain string
    std::optional<qint64> daysSinceTouch;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
        v(r.status, "status");
        v(r.daysSinceTouch, "daysSinceTouch");
    }
    friend bool operator==(const StalledDealRow&, const StalledDealRow&) = default;
};

struct FunnelStage {
    QString status;
    qint64 count = 0;
    qint64 withValue = 0;
    double totalValue = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status");
        v(r.count, "count");
        v(r.withValue, "withValue");
        v(r.totalValue, "totalValue");
    }
    friend bool operator==(const FunnelStage&, const FunnelStage&) = default;
};

struct RecurringRow {
    QString contactId;
    qint64 meetings = 0;
    std::optional<QString> companyName;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.meetings, "meetings");
        v(r.companyName, "companyName");
    }
    friend bool operator==(const RecurringRow&, const RecurringRow&) = default;
};

// The wire has one key "rows" for two row types, chosen by the metric's id:
// cost index rows for "relationship.cost_index", recurring rows for
// "relationship.recurring", and ignored for every other metric. Every field is
// written back, so a decoded metric survives a copy or a cache.
struct BusinessMetric {
    static constexpr char costIndexId[] = "relationship.cost_index";
    static constexpr char recurringId[] = "relationship.recurring";

    QString metricId;
    MetricCoverage coverage;
    std::optional<qint64> won;
    std::optional<qint64> lost;
    std::optional<double> winRate;
    std::optional<qint64> medianDays;
    std::optional<qint64> sample;
    std::optional<QList<FunnelStage>> stages;
    std::optional<qint64> thresholdDays;
    std::optional<QList<StalledDealRow>> deals;
    std::optional<QList<CostIndexRow>> rows;
    std::optional<qint64> skippedCompanies;
    std::optional<qint64> minMeetings;
    std::optional<QList<RecurringRow>> recurringRows;
    std::optional<double> topShare;
    std::optional<qint64> topCount;
    std::optional<double> totalWonValue;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.metricId, "metricId");
        v(r.coverage, "coverage");
        v(r.won, "won");
        v(r.lost, "lost");
        v(r.winRate, "winRate");
        v(r.medianDays, "medianDays");
        v(r.sample, "sample");
        v(r.stages, "stages");
        v(r.thresholdDays, "thresholdDays");
        v(r.deals, "deals");
        // Both row lists travel under "rows"; the codec picks the one of the metric.
        v(r.rows, "rows", Field::encodeOnly);
        v(r.skippedCompanies, "skippedCompanies");
        v(r.minMeetings, "minMeetings");
        v(r.recurringRows, "rows", Field::encodeOnly);
        v(r.topShare, "topShare");
        v(r.topCount, "topCount");
        v(r.totalWonValue, "totalWonValue");
    }
    friend bool operator==(const BusinessMetric&, const BusinessMetric&) = default;
};

struct BusinessMetricsResponse {
    QList<BusinessMetric> metrics;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.metrics, "metrics");
    }
    friend bool operator==(const BusinessMetricsResponse&, const BusinessMetricsResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MetricCoverage)
TALVO_DECLARE_JSON_CODEC(talvo::models::CostIndexRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::StalledDealRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::FunnelStage)
TALVO_DECLARE_JSON_CODEC(talvo::models::RecurringRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::BusinessMetric)
TALVO_DECLARE_JSON_CODEC(talvo::models::BusinessMetricsResponse)
