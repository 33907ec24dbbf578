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

#include <functional>
#include <memory>
#include <mutex>

namespace talvo::platform {

class ICalendarFile {
public:
    // Nothing when the text holds no calendar component libical can read, or
    // when it defines a time zone whose rules libical could not expand in
    // bounded work (a transition every hour, thousands of them): `refusal`
    // then says which.
    static std::unique_ptr<ICalendarFile> parse(const QByteArray& text, QString* refusal = nullptr);
    ~ICalendarFile();
    ICalendarFile(const ICalendarFile&) = delete;
    ICalendarFile& operator=(const ICalendarFile&) = delete;

    // The calendar's own name (X-WR-CALNAME), when it gives one.
    std::optional<QString> calendarName() const;

    // What one read of the file may spend.
    struct Bounds {
        // Times the recurrence rules may try over the whole read, matching or
        // not: a rule that never matches costs as much as one that always does.
        qint64 maximumSteps = 3'000'000;
        // Asked between steps: true when the read must stop now (its time ran
        // out, or nobody waits for it any more).
        std::function<bool()> stop;
    };

    enum class Outcome { complete, overWork, stopped };

    struct Reading {
        // The zone of times that name none (floating times and dates).
        QTimeZone floatingZone = QTimeZone::systemTimeZone();
        // Normalised addresses ("anna@x.it") of the user: the attendee with
        // one of them is the current user.
        QSet<QString> ownAddresses;
        QString calendarTitle;
        Bounds bounds;
    };

    // Appends every occurrence that overlaps [start, end). A read past its
    // bounds appends nothing and says which bound stopped it.
    Outcome occurrences(Date start, Date end, const Reading& reading, QList<CalendarEvent>& out) const;

    // libical keeps its time-zone tables in process-wide state that is not
    // safe across threads: whoever parses or expands holds this.
    static std::mutex& libraryLock();

    // "MAILTO:Anna@X.it " gives "anna@x.it"; nothing without an at sign.
    static std::optional<QString> normalizedAddress(const QString& calendarAddress);

private:
    void expand(Date start, Date end, const Reading& reading, QList<CalendarEvent>& out) const;

    struct Private;
    explicit ICalendarFile(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
