#pragma once

// One iCalendar file read with libical, and the occurrences of its events in
// a time window. Recurrences (RRULE, RDATE, EXDATE) are expanded in the
// event's own time zone, moved or cancelled occurrences (RECURRENCE-ID) take
// the place of the ones they replace. A zone the file defines holds within
// the transitions it lists; outside them the system's zone of the same name
// does, when there is one. libical stays inside the .cpp.
// One object is used by one thread at a time (see libraryLock()).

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

    // Part of an event the reading could not take as written: the event was
    // left out, or read without that part (an end read as its start, a rule
    // as none, a zone nobody defines as the floating one).
    struct Flaw {
        // The event's UID; empty when it has none.
        QString identifier;
        // What and how it was read, in the log's language.
        QString what;

        friend bool operator==(const Flaw&, const Flaw&) = default;
    };

    struct Reading {
        // The zone of times that name none (floating times and dates).
        QTimeZone floatingZone = QTimeZone::systemTimeZone();
        // Normalised addresses ("anna@x.it") of the user: the attendee with
        // one of them is the current user.
        QSet<QString> ownAddresses;
        QString calendarTitle;
        Bounds bounds;
        // Where the events' flaws go, in the order met, so that the caller
        // names them with its calendar; when null they are logged here.
        QList<Flaw>* flaws = nullptr;
    };

    // Appends every occurrence that overlaps [start, end). A read past its
    // bounds appends nothing and says which bound stopped it.
    Outcome occurrences(Date start, Date end, const Reading& reading, QList<CalendarEvent>& out) const;

    // Held by whoever parses or expands here, so that the file store's and the
    // calendar service's readers take turns. libical's own shared state does
    // not need it: Debian's libical 3.0.16 is built with pthreads (it links
    // pthread_mutex_lock, pthread_key_create and pthread_getspecific), locks
    // its list of built-in zones and each zone's table of changes with
    // mutexes of its own (icaltimezone.c, since 3.0.9's "Improve thread
    // safety"), and keeps icalerrno and its ring of temporary buffers per
    // thread. That is why libecal may parse with libical on the service's
    // thread outside this lock; the two readers here still take turns, which
    // costs the interface thread nothing (neither runs on it).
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
