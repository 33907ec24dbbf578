/*
 * Converts a booking into the forms used around it: a status symbol, an agenda event and a parsed
 * meeting address. The address is read through the agenda event, so a change in calendarEvent()
 * also reaches meetURL().
 */
#include "Models/Calendar/Booking.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QUrl>

namespace talvo::models {

QString systemImage(BookingStatus status)
{
    const char* icon = enumTable(status).icon(status);
    // `rescheduled` is the one status whose table row names no icon, so it takes this fallback.
    return icon ? QString::fromUtf8(icon) : QStringLiteral("arrow.triangle.2.circlepath");
}

bool Booking::isUpcoming(Date now) const { return status == BookingStatus::confirmed && startAt >= now; }

std::optional<QUrl> Booking::meetURL() const
{
    // The same reading as an event's address, so a booking and its event agree.
    return calendarEvent().meetURL();
}

CalendarEvent Booking::calendarEvent(const std::optional<QString>& title) const
{
    CalendarEvent event;
    // Booking 42 becomes "booking:42" here, while bookingId below keeps the plain 42.
    event.id = QStringLiteral("booking:") + id;
    event.source = CalendarSource::booking;
    // An empty title that was passed in is kept; only an absent one gives way to the guest's name.
    event.title = title ? *title : guestName;
    event.startAt = startAt;
    event.endAt = endAt;
    event.allDay = false;
    event.url = calendarEventUrl;
    event.meetUrl = meetUrl;
    if (!guestEmail.isEmpty())
        event.attendees = {guestEmail};
    if (!guestName.isEmpty())
        event.contactName = guestName;
    event.contactId = contactId;
    event.dealId = dealId;
    event.interactionId = interactionId;
    event.bookingId = id;
    event.status = wireString(status);
    event.memberId = memberId;
    return event;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Booking)
