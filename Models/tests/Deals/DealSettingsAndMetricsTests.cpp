/*
 * Checks how lifecycle settings, business metrics and deal analytics are read from JSON and
 * written back, plus two small calculations on metric data. The decoding tests start from valid
 * JSON, and several then swap in a bad value to see whether decoding fails, drops the field or
 * falls back to a default. That reaction differs by type: settings replace a bad value, while
 * metrics and analytics refuse a wrong required one. The tests share nothing but the constants and
 * metricJson, so their order does not matter.
 */
#include "Models/Deals/BusinessMetrics.h"
#include "Models/Deals/DealAnalytics.h"
#include "Models/Deals/SalesLifecycle.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kCoverage =
    R"({"basedOn": 40, "of": 50, "ratio": 0.8, "trustworthy": true, "note": "ultimi 90 giorni"})";
const QByteArray kCostRows = R"([{"companyId": "co-1", "companyName": "Ferretti", "interactions": 12,
  "estimatedMinutes": 90, "wonValue": 12000.5, "minutesPerEuro": 0.0075}])";
const QByteArray kRecurringRows = R"([{"contactId": "c-1", "meetings": 5, "companyName": "Ferretti"},
  {"contactId": "c-2", "meetings": 3}])";

// Pastes rest verbatim after the coverage object, so it has to be a bare list of members such as
// "won": 4, without braces or a leading comma. Coverage is put in each time because a metric
// without it does not decode.
QByteArray metricJson(const char* id, const QByteArray& rest = {})
{
    return QByteArray(R"({"metricId": ")") + id + R"(", "coverage": )" + kCoverage + (rest.isEmpty() ? "" : ", " + rest)
        + "}";
}

} // namespace

TEST(SalesLifecycleSettingsCoding, OutOfRangeGivesTheDefaultNotTheBound)
{
    EXPECT_EQ(decode<SalesLifecycleSettings>("{}"), SalesLifecycleSettings::defaults());
    struct Case {
        const char* key;
        const char* raw;
        qint64 expected;
    };
    // The table sits on the edges of the ranges. For reopenAfterDays, 7 and 365 are kept, while 6
    // and 366 give the default 60; 400 also gives 60, not the nearer bound 365. A string, null,
    // 7.5 or 1e30 takes the same path and is not rounded or converted.
    const Case cases[] = {
        {"reopenAfterDays", "6", 60},      {"reopenAfterDays", "7", 7},         {"reopenAfterDays", "365", 365},
        {"reopenAfterDays", "366", 60},    {"reopenAfterDays", "400", 60},      {"reopenAfterDays", "null", 60},
        {"renewalLeadDays", "0", 0},       {"renewalLeadDays", "-1", 60},       {"renewalLeadDays", "365", 365},
        {"inboundFreshMinutes", "0", 5},   {"inboundFreshMinutes", "240", 240}, {"inboundFreshMinutes", "241", 5},
        {"inboundMaxAttempts", "20", 20},  {"inboundMaxAttempts", "21", 6},     {"inboundMaxAttempts", R"("9")", 6},
        {"inboundMaxAttempts", "1e30", 6}, {"inboundMaxAttempts", "7.5", 6},    {"inboundMaxAttempts", "1", 1},
    };
    // Each value differs from its default (30 against 60, 45 against 60, 10 against 5, 3 against
    // 6, true against false), so a field that fell back can be told from one that was kept.
    const QByteArray valid = R"({"kickoffOnWon": true, "reopenAfterDays": 30, "renewalLeadDays": 45,
        "inboundFreshMinutes": 10, "inboundMaxAttempts": 3})";
    for (const Case& c : cases) {
        const auto settings = decode<SalesLifecycleSettings>(withKey(valid, c.key, c.raw));
        const auto field = caseFromWire<SalesLifecycleSettings::Field>(QString::fromUtf8(c.key));
        ASSERT_TRUE(field) << c.key;
        EXPECT_EQ(settings.value(*field), c.expected) << c.key << " " << c.raw;
        EXPECT_TRUE(settings.kickoffOnWon) << "one bad value leaves the others: " << c.key;
    }
    // A switch sent as a string is not converted: it falls back to the default false although the
    // text says true, and the number beside it keeps its 30.
    const auto stringSwitch = decode<SalesLifecycleSettings>(withKey(valid, "kickoffOnWon", R"("true")"));
    EXPECT_FALSE(stringSwitch.kickoffOnWon);
    EXPECT_EQ(stringSwitch.reopenAfterDays, 30);
    decodeFailure<SalesLifecycleSettings>("[]");

    EXPECT_EQ(SalesLifecycleSettings::range(SalesLifecycleSettings::Field::renewalLeadDays),
              (SalesLifecycleSettings::Range{0, 365}));
    EXPECT_EQ(encodeJson(SalesLifecycleSettings::defaults()),
              QByteArray(R"({"kickoffOnWon":false,"reopenAfterDays":60,"renewalLeadDays":60,)")
                  + R"("inboundFreshMinutes":5,"inboundMaxAttempts":6})");
}

TEST(SalesLifecycleSettingsCoding, PatchesSendOnlyWhatChanges)
{
    EXPECT_EQ(encodeJson(SalesLifecyclePatch::changing(SalesLifecycleSettings::Field::inboundFreshMinutes, 10)),
              R"({"inboundFreshMinutes":10})");
    EXPECT_EQ(encodeJson(SalesLifecyclePatch{}), "{}");
    SalesLifecyclePatch both;
    both.inboundMaxAttempts = 99; // unchecked: the caller checks the range
    // Being set is what counts, not being true: false is written because the field holds a value,
    // while fields left unset do not appear.
    both.kickoffOnWon = false;
    EXPECT_EQ(encodeJson(both), R"({"kickoffOnWon":false,"inboundMaxAttempts":99})");
}

TEST(BusinessMetricCoding, RowsAreReadByMetricId)
{
    // The wire key rows fills either rows or recurringRows depending on metricId, and the other
    // member stays empty.
    const auto cost = decode<BusinessMetric>(metricJson(BusinessMetric::costIndexId, "\"rows\": " + kCostRows));
    ASSERT_TRUE(cost.rows);
    EXPECT_EQ(cost.rows->first().companyName, "Ferretti");
    EXPECT_FALSE(cost.recurringRows);

    const auto recurring =
        decode<BusinessMetric>(metricJson(BusinessMetric::recurringId, "\"rows\": " + kRecurringRows));
    ASSERT_TRUE(recurring.recurringRows);
    EXPECT_EQ(recurring.recurringRows->size(), 2);
    EXPECT_FALSE(recurring.rows);
    // Cost rows carry neither contactId nor meetings, so under the recurring id they fail the
    // whole metric instead of being skipped.
    decodeFailure<BusinessMetric>(metricJson(BusinessMetric::recurringId, "\"rows\": " + kCostRows));
    decodeFailure<BusinessMetric>(metricJson(BusinessMetric::costIndexId, R"("rows": 3)"));

    // This id matches neither special case, so rows is ignored even though it is a string, while
    // stages is still read.
    const auto other = decode<BusinessMetric>(metricJson("pipeline.funnel", R"("rows": "qualsiasi",
        "stages": [{"status": "lead", "count": 4, "withValue": 2, "totalValue": 3000}])"));
    EXPECT_FALSE(other.rows || other.recurringRows);
    EXPECT_EQ(other.stages->first().count, 4);

    decodeFailure<BusinessMetric>(R"({"metricId": "x"})");
    decodeFailure<BusinessMetricsResponse>("{\"metrics\": [" + metricJson("a") + R"(, {"metricId": "b"}]})");
    decodeFailure<BusinessMetric>(metricJson("a", R"("won": "3")"));
    // For an optional number null counts as absent, unlike the string "3" above, which is an
    // error.
    const auto nullWon = decode<BusinessMetric>(metricJson("a", R"("won": null, "winRate": 0.5)"));
    EXPECT_FALSE(nullWon.won);
}

TEST(BusinessMetricCoding, EveryFieldSurvivesARoundTrip)
{
    const QByteArray stalled = R"("thresholdDays": 14, "deals": [{"id": "d-1", "title": "Rinnovo",
        "status": "negotiation", "daysSinceTouch": 20}], "won": 4, "lost": 2, "winRate": 0.66, "medianDays": 31,
        "sample": 6, "skippedCompanies": 1, "minMeetings": 3, "topShare": 0.4, "topCount": 2, "totalWonValue": 5e4)";
    for (const QByteArray& json : {metricJson(BusinessMetric::costIndexId, "\"rows\": " + kCostRows + ", " + stalled),
                                   metricJson(BusinessMetric::recurringId, "\"rows\": " + kRecurringRows),
                                   metricJson("deals.stalled", stalled)}) {
        const auto metric = decode<BusinessMetric>(json);
        const auto again = decode<BusinessMetric>(encodeJson(metric));
        EXPECT_EQ(again, metric) << json.constData();
        EXPECT_EQ(qHash(again), qHash(metric));
    }
    const auto response = decode<BusinessMetricsResponse>(
        "{\"metrics\": [" + metricJson(BusinessMetric::recurringId, "\"rows\": " + kRecurringRows) + "]}");
    EXPECT_EQ(decode<BusinessMetricsResponse>(encodeJson(response)), response);
}

TEST(BusinessMetricDerived, PartialCoverageAndEstimatedHours)
{
    struct Coverage {
        double ratio;
        bool trustworthy;
        bool partial;
    };
    // Partial means trustworthy with a ratio below 0.95: 0.95 itself is not partial, 0.949 is, and
    // an untrustworthy 0.1 is not. The counts are 1 of 1 in each case, so the answer comes from
    // the ratio field and not from dividing them.
    for (const Coverage& c : {Coverage{0.95, true, false}, Coverage{0.949, true, true}, Coverage{0.1, false, false},
                              Coverage{1.0, true, false}})
        EXPECT_EQ((MetricCoverage{1, 1, c.ratio, c.trustworthy, std::nullopt}).isPartial(), c.partial)
            << c.ratio << " " << c.trustworthy;

    struct Hours {
        qint64 minutes;
        qint64 hours;
    };
    // Minutes round to the nearest hour, with halves going away from zero: 29 gives 0, 30 gives 1,
    // 90 gives 2 and -30 gives -1. With the largest qint64, adding 30 before dividing by 60 would
    // overflow.
    for (const Hours& h : {Hours{29, 0}, Hours{30, 1}, Hours{89, 1}, Hours{90, 2}, Hours{150, 3}, Hours{-30, -1},
                           Hours{0, 0}, Hours{std::numeric_limits<qint64>::max(), 153722867280912930}}) {
        CostIndexRow row;
        row.estimatedMinutes = h.minutes;
        EXPECT_EQ(row.estimatedHours(), h.hours) << h.minutes;
    }
}

TEST(DealAnalyticsCoding, StrictRecordsWithOneLenientList)
{
    const QByteArray analytics = R"({"healthDistribution": [{"label": "healthy", "count": 3}], "winRate": 40,
        "wonCount": 4, "wonValue": 12000, "lostCount": 6, "lostValue": 8000.5, "avgCycleDays": 31,
        "monthlyTrend": [{"month": "2026-11", "count": 2, "total": 3000}],
        "monthlyOpportunities": [{"month": "2026-11", "generatedValue": 5000, "generatedCount": 3, "wonValue": 2000,
                                  "wonCount": 1}]})";
    const auto full = decode<AnalyticsResponse>(analytics);
    EXPECT_EQ(full.monthlyOpportunities->size(), 1);
    EXPECT_EQ(decode<AnalyticsResponse>(encodeJson(full)), full);

    // The second month lacks wonCount. That drops the whole list, including the complete first
    // month, yet the rest of the response survives, as the wonCount of 4 shows.
    const auto brokenMonth = decode<AnalyticsResponse>(
        withKey(analytics, "monthlyOpportunities",
                R"([{"month": "2026-10", "generatedValue": 1, "generatedCount": 1, "wonValue": 1, "wonCount": 1},
            {"month": "2026-11", "generatedValue": 1, "generatedCount": 1, "wonValue": 1}])"));
    EXPECT_FALSE(brokenMonth.monthlyOpportunities);
    EXPECT_EQ(brokenMonth.wonCount, 4);
    EXPECT_FALSE(decode<AnalyticsResponse>(withKey(analytics, "monthlyOpportunities", R"("x")")).monthlyOpportunities);
    EXPECT_FALSE(decode<AnalyticsResponse>(withKey(analytics, "winRate", nullptr)).winRate);
    decodeFailure<AnalyticsResponse>(withKey(analytics, "wonCount", nullptr));
    const auto noCycle = decode<AnalyticsResponse>(withKey(analytics, "avgCycleDays", nullptr));
    EXPECT_FALSE(encodedKeys(noCycle).contains("avgCycleDays"));

    const QByteArray summary = R"({"summary": [{"status": "lead", "count": 3, "total": 100, "weighted": 10}],
        "years": [2025, 2026]})";
    EXPECT_EQ(decode<PipelineSummaryResponse>(summary).years, (QList<qint64>{2025, 2026}));
    decodeFailure<PipelineSummaryResponse>(withKey(summary, "years", nullptr));
}
