#pragma once

// The reading of one calendar of the desktop's calendar service into the
// events of a window: its entries as the service holds them (iCalendar text)
// with the zones they name, parsed and expanded by ICalendarFile within the
// bounds of work and time, as the calendar files are. When the calendar as a
// whole goes past them, each series is read on its own, so that one series
// past its share does not cost the calendar its other events. No GLib and no
// client library: plain text in, events out, on the store's thread.

#include "Platform/Calendar/CalendarStore.h"
#include "Platform/Calendar/EdsCalendarStore.h"
#include "Platform/Calendar/ICalendarFile.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <map>

namespace talvo::platform {

// What the store reads of each calendar of the service: the window last
// asked (padded), the zone of times written without one, and what a
// calendar may cost.
struct EdsReadWindow {
    Date from;
    Date to;
    QTimeZone floatingZone;
    EdsCalendarStore::ReadLimits limits;
};

// The key of one saved entry: its series and, for a moved or cancelled
// occurrence, which one it replaces ("UID\nRECURRENCE-ID"). The entries of
// one series sort side by side.
QByteArray entryKey(const char* uid, const char* rid);

// What the reading of one calendar came to.
struct EdsCalendarReading {
    enum class Bounds {
        // Read whole within its bounds.
        kept,
        // Past them as a whole, and read series by series: those past their
        // share were left out (named among the flaws).
        bySeries,
        // Every series went past its share: nothing was read.
        allLeftOut,
    };

    QList<CalendarEvent> events;
    // What was left out or read in part, by event, for the log.
    QList<ICalendarFile::Flaw> flaws;
    Bounds bounds = Bounds::kept;
};

// Reads `entries` (each entry's iCalendar text by its entryKey()) with the VTIMEZONE texts of
// `zones` into the occurrences of the window, the calendar's events titled
// `calendarTitle` and the user found by `ownAddresses`. Takes libical's lock
// (ICalendarFile::libraryLock()) while it parses.
EdsCalendarReading readCalendar(const std::map<QByteArray, QByteArray>& entries,
                                const QHash<QByteArray, QByteArray>& zones, const EdsReadWindow& window,
                                const QSet<QString>& ownAddresses, const QString& calendarTitle);

} // namespace talvo::platform
