#pragma once

// One iCalendar file read with libical, and the occurrences of its events in
// a time window. Recurrences (RRULE, RDATE, EXDATE) are expanded in the
// event's own time zone, moved or cancelled occurrences (RECURRENCE-ID) take
// the place of the ones they replace. A zone the file defines holds within
// the transitions it lists; outside them the system's zone of the same name
// does, when there is one. libical stays inside the .cpp.
// One thread at a time: libical's time-zone tables are not thread-safe.

#include "Platform/Calendar/CalendarStore.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <memory>

namespace talvo::platform {

class ICalendarFile {
public:
    // Nothing when the text holds no calendar component libical can read.
    static std::unique_ptr<ICalendarFile> parse(const QByteArray& text);
    ~ICalendarFile();
    ICalendarFile(const ICalendarFile&) = delete;
    ICalendarFile& operator=(const ICalendarFile&) = delete;

    // The calendar's own name (X-WR-CALNAME), when it gives one.
    std::optional<QString> calendarName() const;

    struct Reading {
        // The zone of times that name none (floating times and dates).
        QTimeZone floatingZone = QTimeZone::systemTimeZone();
        // Normalised addresses ("anna@x.it") of the user: the attendee with
        // one of them is the current user.
        QSet<QString> ownAddresses;
        QString calendarTitle;
    };

    // Appends every occurrence that overlaps [start, end).
    void occurrences(Date start, Date end, const Reading& reading, QList<CalendarEvent>& out) const;

    // "MAILTO:Anna@X.it " gives "anna@x.it"; nothing without an at sign.
    static std::optional<QString> normalizedAddress(const QString& calendarAddress);

private:
    struct Private;
    explicit ICalendarFile(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
