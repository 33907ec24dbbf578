/*
 * Works out, from a list of meetings and a time passed in, what is under way, what is next and
 * where the line for now goes. The constructor scans the whole list and accepts any order, but
 * nowMarkerIndex stops at its first hit, so its list should be in time order.
 */
#include "MeetingCapture/Detection/CalendarAgendaPosition.h"

#include <algorithm>
#include <cmath>

namespace talvo::capture {

CalendarAgendaPosition::CalendarAgendaPosition(const QList<DetectedMeeting>& meetings, Date now)
{
    std::optional<Date> nextStart;
    for (const DetectedMeeting& meeting : meetings) {
        if (meeting.startDate <= now) {
            // A meeting that has begun but has ended, or has no end, counts neither as active nor
            // as next.
            if (meeting.endDate && *meeting.endDate > now)
                activeIDs.insert(meeting.id);
        } else if (!nextStart || meeting.startDate < *nextStart) {
            nextStart = meeting.startDate;
            nextID = meeting.id;
        }
    }
}

std::optional<qsizetype> CalendarAgendaPosition::nowMarkerIndex(const QList<DetectedMeeting>& meetings, Date day,
                                                                Date now, const QTimeZone& zone)
{
    // Days are compared in the zone: 23:30 UTC is already tomorrow at UTC+2.
    if (day.toQDateTime().toTimeZone(zone).date() != now.toQDateTime().toTimeZone(zone).date())
        return std::nullopt;
    for (qsizetype index = 0; index < meetings.size(); ++index) {
        const DetectedMeeting& meeting = meetings[index];
        if (meeting.endDate.value_or(meeting.startDate) > now)
            return index;
    }
    return meetings.size();
}

std::optional<double> CalendarAgendaPosition::progress(const DetectedMeeting& meeting, Date at)
{
    if (!meeting.endDate || !(*meeting.endDate > meeting.startDate))
        return std::nullopt;
    // The check above keeps the divisor positive. From 10:00 to 11:00, 10:15 gives 900 / 3600 =
    // 0.25.
    const double ratio = at.secondsSince(meeting.startDate) / meeting.endDate->secondsSince(meeting.startDate);
    // std::clamp would let NaN through.
    if (std::isnan(ratio))
        return 0.0;
    return std::clamp(ratio, 0.0, 1.0);
}

} // namespace talvo::capture
