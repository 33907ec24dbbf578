#pragma once

// How the assistant's review proposals fare in the user's own decisions:
// accuracy and its trend, decisions by outcome, the queue-zero streak, and
// the figures per day and per week, with the headline figure and the
// week-over-week trend derived from them.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct ReviewDailyStat {
    // "yyyy-MM-dd".
    QString date;
    qint64 decisions = 0;
    qint64 accepted = 0;
    qint64 changed = 0;
    qint64 rejected = 0;
    std::optional<qint64> accuracy;

    // Midnight UTC of `date`; nothing when it is no such day.
    std::optional<Date> day() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.date, "date", Field::optional);
        v(r.decisions, "decisions", Field::optional);
        v(r.accepted, "accepted", Field::optional);
        v(r.changed, "changed", Field::optional);
        v(r.rejected, "rejected", Field::optional);
        v(r.accuracy, "accuracy");
    }
    friend bool operator==(const ReviewDailyStat&, const ReviewDailyStat&) = default;
};

struct ReviewPeriodTotals {
    qint64 decisions = 0;
    std::optional<qint64> accuracy;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.decisions, "decisions", Field::optional);
        v(r.accuracy, "accuracy");
    }
    friend bool operator==(const ReviewPeriodTotals&, const ReviewPeriodTotals&) = default;
};

struct ReviewLearningStats {
    enum class HeadlineScope { today, week };
    struct Headline {
        qint64 accuracy = 0;
        qint64 sample = 0;
        HeadlineScope scope = HeadlineScope::today;
        friend bool operator==(const Headline&, const Headline&) = default;
    };

    qint64 accuracy = 0;
    qint64 trend = 0;
    qint64 decisions = 0;
    qint64 accepted = 0;
    qint64 changed = 0;
    qint64 rejected = 0;
    qint64 zeroQueueStreak = 0;
    qint64 pending = 0;
    std::optional<ReviewDailyStat> today;
    QList<ReviewDailyStat> daily;
    std::optional<ReviewPeriodTotals> weekTotals;
    std::optional<ReviewPeriodTotals> previousWeekTotals;

    bool hasEnoughDecisions() const { return decisions >= 5; }
    bool hasDailyActivity() const;
    // This week's accuracy less last week's, or the service's own trend when a
    // week is missing; nothing when the figures are too thin or out of range.
    std::optional<qint64> weekTrend() const;
    // Today's accuracy when today has decisions, else the week's.
    std::optional<Headline> headline() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accuracy, "accuracy", Field::optional);
        v(r.trend, "trend", Field::optional);
        v(r.decisions, "decisions", Field::optional);
        v(r.accepted, "accepted", Field::optional);
        v(r.changed, "changed", Field::optional);
        v(r.rejected, "rejected", Field::optional);
        v(r.zeroQueueStreak, "zeroQueueStreak", Field::optional);
        v(r.pending, "pending", Field::optional);
        v(r.today, "today");
        v(r.daily, "daily", Field::optional);
        v(r.weekTotals, "weekTotals");
        v(r.previousWeekTotals, "previousWeekTotals");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewDailyStat)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewPeriodTotals)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewLearningStats)
