#pragma once

// Where the present stands in a list of meetings: which are under way, which
// comes next, where a line marking now falls in a day's list, and how far a
// meeting has gone. A plain value; the time is always passed in.

#include "MeetingCapture/Detection/DetectedMeeting.h"

#include <QSet>
#include <QTimeZone>

namespace talvo::capture {

struct CalendarAgendaPosition {
    // Meetings under way: started at or before now and ending after it; a
    // meeting without an end is never under way.
    QSet<QString> activeIDs;
    // The meeting that starts soonest after now; the first in the list among
    // equal starts.
    std::optional<QString> nextID;

    CalendarAgendaPosition() = default;
    CalendarAgendaPosition(const QList<DetectedMeeting>& meetings, Date now);

    // Nothing when `day` is not the day of `now` in `zone`; otherwise the
    // index of the first meeting whose end (its start when it has none) is
    // after now, or the count of meetings when none is.
    static std::optional<qsizetype> nowMarkerIndex(const QList<DetectedMeeting>& meetings, Date day, Date now,
                                                   const QTimeZone& zone);
    // The part of the meeting gone at `at`, from 0 to 1; nothing without an
    // end after the start.
    static std::optional<double> progress(const DetectedMeeting& meeting, Date at);

    friend bool operator==(const CalendarAgendaPosition&, const CalendarAgendaPosition&) = default;
};

} // namespace talvo::capture
