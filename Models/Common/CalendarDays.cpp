#include "Models/Common/CalendarDays.h"

#include <QDateTime>

namespace talvo::models::calendardays {

QDate localDate(Date instant, const QTimeZone& zone) { return instant.toQDateTime().toTimeZone(zone).date(); }

std::optional<Date> atTime(QDate day, int hour, int minute, const QTimeZone& zone)
{
    if (!day.isValid())
        return std::nullopt;
    const QTime wanted(hour, minute);
    // The first local minute from the wanted one on that the zone shows: a
    // time skipped by a change of clocks gives the first minute after the gap.
    for (int step = 0; step < 24 * 60 && wanted.addSecs(step * 60) >= wanted; ++step) {
        const QTime time = wanted.addSecs(step * 60);
        QDateTime local(day, time, zone);
        if (!local.isValid() || local.toTimeZone(zone).time() != time || local.toTimeZone(zone).date() != day)
            continue;
        // A repeated hour: the earlier of the two instants that show this time.
        const QDateTime hourBefore = local.addSecs(-3600).toTimeZone(zone);
        if (hourBefore.time() == time && hourBefore.date() == day)
            local = hourBefore;
        return Date::fromQDateTime(local);
    }
    return std::nullopt;
}

std::optional<Date> addingDays(Date instant, int days, const QTimeZone& zone)
{
    const QDateTime moved = instant.toQDateTime().toTimeZone(zone).addDays(days);
    if (!moved.isValid())
        return std::nullopt;
    return Date::fromQDateTime(moved);
}

int weekdayNumber(QDate day) { return day.dayOfWeek() % 7 + 1; }

Window schedulingWindow(Date now, const QTimeZone& zone)
{
    const Date lower = now.addingSeconds(minimumLeadSeconds);
    const Date upper = addingDays(now, windowDays, zone).value_or(now.addingSeconds(2'592'000));
    if (upper < lower)
        return {lower, lower};
    return {lower, upper};
}

} // namespace talvo::models::calendardays
