#pragma once

// One calendar of the desktop's calendar service, opened for the window the
// store reads: its client (opened again when its backend's process dies, and
// later and later while it cannot be opened), the live view over the window,
// the entries the view holds as iCalendar text with every saved occurrence of
// a series in the window, the zones they name, whether it has answered, why
// it is not read, and the events last read of it (EdsEventReading.h).
//
// Made and used on the store's own thread. Part of EdsCalendarStore.cpp;
// include only from it and its other parts.

#include "Platform/Calendar/EdsEventReading.h"
#include "Platform/Calendar/EdsGlib.h"
#include "Platform/Calendar/EdsLibrary.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>

#include <map>

namespace talvo::platform {

class EdsCalendarView;

// Why a calendar is not read.
enum class EdsCalendarProblem { none, authentication, unreachable, overLimits };

// What a calendar's view asks of the store's thread.
class EdsCalendarHost {
public:
    // The thread's context, for the view's own timers.
    virtual GMainContext* context() = 0;
    virtual eds::CallsInFlight& calls() = 0;
    // The window read and what a calendar may cost.
    virtual const EdsReadWindow& window() const = 0;
    // The view an answer was asked for, when it is still the one open.
    virtual EdsCalendarView* find(const QString& uid, quint64 serial) = 0;
    // What the view holds or why it is not read changed.
    virtual void viewChanged() = 0;
    // The view asked for its calendar again: it holds back the store's
    // settling until it answers or its deadline passes.
    virtual void viewStarted() = 0;

protected:
    ~EdsCalendarHost() = default;
};

class EdsCalendarView {
public:
    // A calendar whose view has not answered by then no longer holds back
    // the others.
    static constexpr int settleMs = 10'000;

    // `serial` tells the answers to this view from those to an earlier one of
    // the same calendar.
    EdsCalendarView(EdsCalendarHost& host, QString uid, quint64 serial, eds::GRef<ESource> source);
    ~EdsCalendarView();
    EdsCalendarView(const EdsCalendarView&) = delete;
    EdsCalendarView& operator=(const EdsCalendarView&) = delete;

    // Connects the calendar's client, then opens its view.
    void open();
    // The window moved: a connected calendar's view is opened over the new one.
    void windowMoved();
    // The registry changed: the calendar is read again, and one refused for
    // its sign-in is opened again (the password may have come).
    void sourceChanged();
    // The service asked for the calendar's credentials.
    void credentialsRequired(ESourceCredentialsReason reason, const GError* error);
    // The sign-in that speaks for the calendar: its parent's UID.
    QString parentUid() const;

    // What the view holds changed since it was last read.
    bool hasChanged() const { return dirty_; }
    // It is read again at the next reading.
    void markChanged() { dirty_ = true; }
    // Reads what the view holds into events(); the events left out or read
    // in part are named in the log, once each.
    void read(const QString& title, const QSet<QString>& ownAddresses);

    const QString& uid() const { return uid_; }
    quint64 serial() const { return serial_; }
    EdsCalendarProblem problem() const { return problem_; }
    const QList<CalendarEvent>& events() const { return events_; }
    // Still being read and within its deadline, with nothing known to keep
    // it from answering: the store is not settled while it is.
    bool holdsBack() const;
    // Milliseconds left before the view no longer holds back the others.
    qint64 remainingToSettle() const { return settleBy_.remainingTime(); }

private:
    // What an asynchronous call started for the view needs to find it again.
    struct Ticket {
        EdsCalendarHost* host;
        QString uid;
        quint64 serial;

        EdsCalendarView* find() const { return host->find(uid, serial); }
    };
    Ticket ticket() const { return {&host_, uid_, serial_}; }

    void opened(ECalClient* client, const GError* error);
    void backendDied();
    void scheduleReopen(int delayMs);
    void cancelReopen();
    void closeView();
    void closeClient();
    void openView();
    void viewOpened(ECalClientView* view);
    void connectionStatusChanged();
    void entriesChanged(const GSList* objects);
    void entriesRemoved(const GSList* ids);
    void viewComplete(const GError* error);
    void keep(ICalComponent* component);
    void fetchSeries(const QByteArray& uid);
    void fetchZones();
    void name(const QString& uid, const QString& what);
    void forgetNamed(const char* uid);

    EdsCalendarHost& host_;
    const QString uid_;
    const quint64 serial_;
    eds::GRef<ESource> source_;
    ECalClient* client_ = nullptr;
    ECalClientView* view_ = nullptr;
    GCancellable* cancellable_ = nullptr;
    // The service's entries as iCalendar text, by entryKey().
    std::map<QByteArray, QByteArray> entries_;
    // Series whose every saved occurrence was asked for.
    QSet<QByteArray> seriesFetched_;
    // Series asked for and not yet answered.
    int fetching_ = 0;
    bool overCount_ = false;
    // VTIMEZONE texts by TZID, and the zones asked for or still to ask.
    QHash<QByteArray, QByteArray> zones_;
    QSet<QByteArray> zonesAsked_;
    QSet<QByteArray> zonesMissing_;
    bool complete_ = false;
    bool connecting_ = false;
    // The service said it cannot reach the calendar's server; what it
    // holds of it is what it kept from earlier.
    bool serverDown_ = false;
    EdsCalendarProblem problem_ = EdsCalendarProblem::none;
    bool dirty_ = true;
    QList<CalendarEvent> events_;
    QDeadlineTimer settleBy_;
    // A calendar whose backend's process died is opened again after this
    // long; one that could not be opened, after as long and then twice as
    // long each time, up to the longest.
    static constexpr int reopenDelayMs = 1000;
    static constexpr int longestReopenDelayMs = 60'000;

    // The next opening, and how long the one after a refusal waits.
    guint reopen_ = 0;
    int reopenDelay_ = reopenDelayMs;
    // Why the last opening was refused, as logged.
    QString refusal_;
    // What the log already says of this view's events, by UID and flaw; a
    // change of an event names it again.
    QSet<QString> named_;
    int unnamed_ = 0;
};

} // namespace talvo::platform
