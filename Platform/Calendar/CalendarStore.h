#pragma once

// The user's calendars as the meeting detector reads them: whether the app
// may read them, and the events of a time window with every occurrence of a
// recurring event on its own. The Linux backend reads iCalendar files
// (ICalendarFileStore.h); tests use Platform/Testing/FakeCalendarStore.h.
// Main thread only.

#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::platform {

// Whether the app may read the user's events. Only fullAccess lets it read;
// only notDetermined leads to a request.
enum class CalendarAuthorization { notDetermined, restricted, denied, fullAccess, writeOnly };

// The user's answer to the app's question (CalendarSettings::access) as the
// stores report it: none is notDetermined.
inline CalendarAuthorization calendarAuthorization(std::optional<bool> granted)
{
    if (!granted)
        return CalendarAuthorization::notDetermined;
    return *granted ? CalendarAuthorization::fullAccess : CalendarAuthorization::denied;
}

enum class CalendarEventStatus { none, confirmed, tentative, cancelled };

// One person the event lists (an iCalendar ATTENDEE).
struct CalendarParticipant {
    // The calendar address as written, usually "mailto:...".
    std::optional<QString> url;
    // The display name (CN), as written.
    std::optional<QString> name;
    // The address is one of the user's own.
    bool isCurrentUser = false;

    friend bool operator==(const CalendarParticipant&, const CalendarParticipant&) = default;
};

// One occurrence of an event. The occurrences of a recurring event share
// `identifier` and differ in their dates; a moved occurrence carries the
// fields of its own entry.
struct CalendarEvent {
    std::optional<QString> identifier;
    std::optional<QString> title;
    Date startDate;
    std::optional<Date> endDate;
    bool isAllDay = false;
    CalendarEventStatus status = CalendarEventStatus::none;
    std::optional<QUrl> url;
    std::optional<QString> location;
    std::optional<QString> notes;
    // Absent when the event lists nobody.
    std::optional<QList<CalendarParticipant>> participants;
    // The organiser's calendar address, as written.
    std::optional<QString> organizerUrl;
    // The title of the calendar that holds the event.
    QString calendarTitle;

    friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

// Where a calendar comes from.
enum class CalendarOrigin {
    // A source of the desktop's calendar service (an account's calendar,
    // a subscription, a local calendar).
    service,
    // An iCalendar file the user named, or found in a folder the user named.
    file,
};

// One calendar the app reads or could read, as the settings list it.
struct CalendarSource {
    // Stable across launches: the service's source UID, or the file's path.
    QString identifier;
    QString title;
    // Whose it is: the account's name and address for a service source,
    // the file's path for a file.
    QString account;
    // "#rrggbb" as the desktop gives it; empty when it has none.
    QString color;
    CalendarOrigin origin = CalendarOrigin::file;
    // The user left it out: its events are not read.
    bool excluded = false;
    // Why it is not read now (a password the service cannot give, a server
    // that does not answer, a file past the reading's limits), in the
    // interface's language; empty when it is read.
    QString problem;

    friend bool operator==(const CalendarSource&, const CalendarSource&) = default;
};

class CalendarStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CalendarStore() override = default;

    virtual CalendarAuthorization authorizationStatus() const = 0;

    // Asks the user for full access to the events and answers whether it was
    // granted. May throw when the question could not be asked.
    virtual QCoro::Task<bool> requestFullAccess() = 0;

    // Every event occurrence that overlaps [start, end), in no set order;
    // all-day and cancelled ones included. Empty without full access. Never
    // waits for the calendars to be read: until they are, the answer is what
    // an earlier reading holds of the window, and changed() follows.
    virtual QList<CalendarEvent> events(Date start, Date end) = 0;

    // Every calendar known to the store, the left-out ones included, as of
    // the last reading; changed() follows a change. Empty without full access.
    virtual QList<CalendarSource> sources() const { return {}; }

    // Whether the desktop's calendar service answers; without it only files
    // are read.
    virtual bool isServiceAvailable() const { return false; }

Q_SIGNALS:
    // The calendars, the access to them or what has been read of them
    // changed: earlier answers may be stale.
    void changed();
};

} // namespace talvo::platform
