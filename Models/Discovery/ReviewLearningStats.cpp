/*
 * Derives the figures shown for review accuracy from the decoded statistics: a calendar day, a
 * weekly trend and one headline number. Each derivation gives nothing rather than a misleading
 * figure when its input is absent or rests on too few decisions.
 */
#include "Models/Discovery/ReviewLearningStats.h"

#include "Support/Coding/Json.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewDailyStat)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewPeriodTotals)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewLearningStats)

namespace talvo::models {

std::optional<Date> ReviewDailyStat::day() const
{
    // The text must be a real date in this form: "2024-02-30" gives nothing. Using UTC keeps the
    // result independent of the computer's time zone.
    const QDate parsed = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!parsed.isValid())
        return std::nullopt;
    return Date::fromQDateTime(parsed.startOfDay(QTimeZone::utc()));
}

bool ReviewLearningStats::hasDailyActivity() const
{
    return std::any_of(daily.cbegin(), daily.cend(), [](const ReviewDailyStat& d) { return d.decisions > 0; });
}

std::optional<qint64> ReviewLearningStats::weekTrend() const
{
    if (!weekTotals || !previousWeekTotals) {
        // A trend of 0 is also the field's default, so it counts as no trend here.
        if (trend != 0 && decisions >= 5)
            return trend;
        return std::nullopt;
    }
    // Once both weeks are present, the service's trend is no longer consulted, even if they are
    // too thin. Accuracy 82 over 9 decisions against 75 over 6 gives 7; with 4 decisions in either
    // week there is nothing.
    if (!weekTotals->accuracy || !previousWeekTotals->accuracy || weekTotals->decisions < 5
        || previousWeekTotals->decisions < 5)
        return std::nullopt;
    qint64 difference = 0;
    // Signed overflow is undefined in C++, so extreme decoded values are caught here instead of
    // being subtracted directly.
    if (__builtin_sub_overflow(*weekTotals->accuracy, *previousWeekTotals->accuracy, &difference))
        return std::nullopt;
    return difference;
}

std::optional<ReviewLearningStats::Headline> ReviewLearningStats::headline() const
{
    // A single decision today is enough to put today ahead of the week.
    if (today && today->decisions > 0 && today->accuracy)
        return Headline{*today->accuracy, today->decisions, HeadlineScope::today};
    if (!weekTotals) {
        // Without week totals the overall figures stand in under the week scope, but need five
        // decisions; real week totals need just one.
        if (decisions >= 5)
            return Headline{accuracy, decisions, HeadlineScope::week};
        return std::nullopt;
    }
    if (weekTotals->accuracy && weekTotals->decisions > 0)
        return Headline{*weekTotals->accuracy, weekTotals->decisions, HeadlineScope::week};
    return std::nullopt;
}

} // namespace talvo::models
