/*
 * Checks the figures drawn from review statistics: the headline accuracy, the week-over-week trend
 * and the daily activity. Newer nested totals and flat fields can both supply a figure, and the
 * rows fix which one wins and how many decisions it needs. Where the data is too thin, the result
 * is nullopt and not zero.
 */
#include "Models/Discovery/ReviewLearningStats.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

using LearningScope = ReviewLearningStats::HeadlineScope;

TEST(ReviewLearningStats, AnEmptyObjectHasNoHeadlineOrTrend)
{
    // Counters default to zero and are still written, while the optional totals for today and the
    // weeks are left out.
    const auto stats = decode<ReviewLearningStats>("{}");
    EXPECT_EQ(stats.decisions, 0);
    EXPECT_TRUE(stats.daily.isEmpty());
    EXPECT_EQ(stats.headline(), std::nullopt);
    EXPECT_EQ(stats.weekTrend(), std::nullopt);
    EXPECT_FALSE(stats.hasDailyActivity());
    EXPECT_EQ(encodedKeys(stats),
              (QStringList{"accuracy", "trend", "decisions", "accepted", "changed", "rejected", "zeroQueueStreak",
                           "pending", "daily"}));
    // A wrongly typed count fails the whole decode, even deep inside a day or a total.
    decodeFailure<ReviewLearningStats>(R"({"daily": [{"date": "2026-03-01", "decisions": "4"}]})");
    decodeFailure<ReviewLearningStats>(R"({"weekTotals": {"decisions": true}})");
    EXPECT_TRUE(decode<ReviewLearningStats>(R"({"daily": [{"decisions": 0}, {"decisions": 2}]})").hasDailyActivity());
}

TEST(ReviewLearningStats, HeadlineRows)
{
    using H = ReviewLearningStats::Headline;
    // Today wins if it has decisions and an accuracy. Flat fields need five decisions, so 4 gives
    // nothing and 5 gives 70. Week totals, once present, replace the flat fields even without an
    // accuracy, and three decisions are enough for them.
    const std::pair<const char*, std::optional<H>> rows[] = {
        {R"({"today": {"decisions": 3, "accuracy": 80}, "weekTotals": {"decisions": 9, "accuracy": 60}})",
         H{80, 3, LearningScope::today}},
        {R"({"today": {"decisions": 0, "accuracy": 80}, "decisions": 5, "accuracy": 70})",
         H{70, 5, LearningScope::week}},
        {R"({"today": {"decisions": 2}, "decisions": 4, "accuracy": 70})", std::nullopt},
        {R"({"decisions": 5, "accuracy": 70})", H{70, 5, LearningScope::week}},
        {R"({"weekTotals": {"decisions": 3}, "decisions": 20, "accuracy": 70})", std::nullopt},
        {R"({"weekTotals": {"decisions": 3, "accuracy": 90}, "decisions": 20, "accuracy": 70})",
         H{90, 3, LearningScope::week}},
    };
    for (const auto& [json, headline] : rows)
        EXPECT_EQ(decode<ReviewLearningStats>(json).headline(), headline) << json;
}

TEST(ReviewLearningStats, WeekTrendRows)
{
    // Both weeks need five decisions and an accuracy: 80 minus 72 gives 8, but four earlier
    // decisions give nothing. Without week totals the flat trend is used under the same minimum,
    // and a trend of 0 counts as none. The last row's difference would overflow qint64, so it
    // yields nullopt.
    const std::pair<const char*, std::optional<qint64>> rows[] = {
        {R"({"weekTotals": {"decisions": 5, "accuracy": 80}, "previousWeekTotals": {"decisions": 5, "accuracy": 72}})",
         8},
        {R"({"weekTotals": {"decisions": 5, "accuracy": 80}, "previousWeekTotals": {"decisions": 4, "accuracy": 72}})",
         std::nullopt},
        {R"({"weekTotals": {"decisions": 5}, "previousWeekTotals": {"decisions": 5, "accuracy": 72}})", std::nullopt},
        {R"({"trend": -3, "decisions": 12})", -3},
        {R"({"trend": 0, "decisions": 12})", std::nullopt},
        {R"({"trend": 4, "decisions": 4})", std::nullopt},
        {R"({"weekTotals": {"decisions": 5, "accuracy": 9223372036854775807},
             "previousWeekTotals": {"decisions": 5, "accuracy": -9}})",
         std::nullopt},
    };
    for (const auto& [json, trend] : rows)
        EXPECT_EQ(decode<ReviewLearningStats>(json).weekTrend(), trend) << json;
}

TEST(ReviewDailyStat, DayIsMidnightUtc)
{
    // The date is read as a UTC day, independent of the machine's time zone. A missing date or one
    // in another layout gives nullopt.
    EXPECT_EQ(decode<ReviewDailyStat>(R"({"date": "2026-03-01"})").day(),
              Date::fromIso8601(QStringLiteral("2026-03-01T00:00:00Z")));
    EXPECT_EQ(ReviewDailyStat{}.day(), std::nullopt);
    EXPECT_EQ(decode<ReviewDailyStat>(R"({"date": "01/03/2026"})").day(), std::nullopt);
}
