/*
 * Turns an objective's period end, stored as text, into an instant or a countdown of days, with
 * parseGoalsDay as the one gate, so a malformed end yields no value instead of a wrong date.
 */
#include "Models/Goals/Objective.h"

#include "Support/Coding/Json.h"

#include <QDateTime>

namespace talvo::models {

std::optional<QDate> parseGoalsDay(const QString& text)
{
    // QDate::fromString would take other digit counts; the form is fixed.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < u'0' || text[i] > u'9'))
            return std::nullopt;
    // Only digits are left at these positions, so toInt has nothing to reject; isValid then drops
    // days that are not on the calendar, such as 2025-02-30.
    const QDate day(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

std::optional<Date> Objective::periodEndDate(const QTimeZone& zone) const
{
    if (periodEnd.isEmpty())
        return std::nullopt;
    const std::optional<QDate> day = parseGoalsDay(periodEnd);
    if (!day)
        return std::nullopt;
    // startOfDay finds the first moment that exists, since a clock change can skip 00:00 in some
    // zones.
    const QDateTime start = day->startOfDay(zone);
    if (!start.isValid())
        return std::nullopt;
    return Date::fromQDateTime(start);
}

std::optional<qint64> Objective::daysLeft(Date from, const QTimeZone& zone) const
{
    const std::optional<QDate> end = periodEnd.isEmpty() ? std::nullopt : parseGoalsDay(periodEnd);
    if (!end)
        return std::nullopt;
    const QDate today = goals::dayIn(from, zone);
    if (!today.isValid())
        return qint64(0);
    // From the 10th to the 12th gives 2; from the 15th gives -3, raised to 0.
    return std::max<qint64>(today.daysTo(*end), 0);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Objective)
TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectiveKeyResult)
