/*
 * Maps moments to calendar days in a zone and counts the days between; only dates are compared, so
 * 23:50 to 00:10 is 1 day.
 */
#include "Models/Goals/GoalsSupport.h"

#include <QDateTime>
#include <QTimeZone>

namespace talvo::models::goals {

QDate dayIn(Date moment, const QTimeZone& zone) { return moment.toQDateTime().toTimeZone(zone).date(); }

std::optional<qint64> calendarDaysBetween(Date from, Date to, const QTimeZone& zone)
{
    const QDate start = dayIn(from, zone);
    const QDate end = dayIn(to, zone);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return start.daysTo(end);
}

} // namespace talvo::models::goals
