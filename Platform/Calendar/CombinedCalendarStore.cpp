/*
 * Merges the two calendar stores into one: consent is asked of the files' store alone,
 * availability of the service alone, and events and sources are joined from both. The service's
 * availability also steers what the files' store reads, at construction and again after each
 * change of the service.
 */
#include "Platform/Calendar/CombinedCalendarStore.h"

#include "Platform/Calendar/EdsCalendarStore.h"
#include "Platform/Calendar/ICalendarFileStore.h"

#include <QSet>

namespace talvo::platform {

CombinedCalendarStore::CombinedCalendarStore(std::unique_ptr<ICalendarFileStore> files,
                                             std::unique_ptr<EdsCalendarStore> service, QObject* parent)
    : CalendarStore(parent), files_(std::move(files)), service_(std::move(service))
{
    files_->setDesktopCalendarsRead(!service_->isServiceAvailable());
    connect(files_.get(), &CalendarStore::changed, this, &CalendarStore::changed);
    // The files' store is switched before changed() goes out, so a listener that queries at once
    // gets files matching the service's new state.
    connect(service_.get(), &CalendarStore::changed, this, [this] {
        // The files' store says changed() itself when this moves.
        files_->setDesktopCalendarsRead(!service_->isServiceAvailable());
        Q_EMIT changed();
    });
}

CombinedCalendarStore::~CombinedCalendarStore() = default;

CalendarAuthorization CombinedCalendarStore::authorizationStatus() const { return files_->authorizationStatus(); }

QCoro::Task<bool> CombinedCalendarStore::requestFullAccess() { return files_->requestFullAccess(); }

QList<CalendarEvent> CombinedCalendarStore::events(Date start, Date end)
{
    QList<CalendarEvent> found = service_->events(start, end);
    const QList<CalendarEvent> fromFiles = files_->events(start, end);
    if (fromFiles.isEmpty())
        return found;
    QSet<QString> held;
    for (const CalendarEvent& event : std::as_const(found)) {
        if (event.identifier && !event.identifier->isEmpty())
            held.insert(*event.identifier);
    }
    // A file exported from an account, or subscribed to beside it, holds the
    // account's own meetings: the service's copy is the one kept up to date.
    for (const CalendarEvent& event : fromFiles) {
        // Matching is by identifier alone, not by date: one service occurrence of "a" in the
        // window hides both file occurrences of "a" there. File events with a missing or empty
        // identifier cannot be matched and are kept.
        if (!event.identifier || !held.contains(*event.identifier))
            found.append(event);
    }
    return found;
}

QList<CalendarSource> CombinedCalendarStore::sources() const { return service_->sources() + files_->sources(); }

bool CombinedCalendarStore::isServiceAvailable() const { return service_->isServiceAvailable(); }

} // namespace talvo::platform
