#pragma once

// A meeting a guest booked through one of the workspace's booking links, or
// entered another way; it can stand in the agenda as a calendar event.

#include "Models/Calendar/CalendarEvent.h"
#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

class QUrl;

namespace talvo::models {

// Any other text reads as `confirmed`; a value that is not a text is an error.
enum class BookingStatus { confirmed, cancelled, completed, noShow, rescheduled };

inline const EnumTable<BookingStatus>& enumTable(BookingStatus)
{
    static const auto table = EnumTable<BookingStatus>::withFallback(
        BookingStatus::confirmed,
        {
            {BookingStatus::confirmed, "confirmed", QT_TRID_NOOP("models.booking.status.confirmed"),
             "checkmark.circle"},
            {BookingStatus::cancelled, "cancelled", QT_TRID_NOOP("models.booking.status.cancelled"), "xmark.circle"},
            {BookingStatus::completed, "completed", QT_TRID_NOOP("models.booking.status.completed"), "checkmark.seal"},
            {BookingStatus::noShow, "no_show", QT_TRID_NOOP("models.booking.status.noShow"), "person.fill.xmark"},
            {BookingStatus::rescheduled, "rescheduled", QT_TRID_NOOP("models.booking.status.rescheduled")},
        });
    return table;
}

// Name of the status's symbol image.
QString systemImage(BookingStatus status);

// Any other text reads as `public_`.
enum class BookingSource { public_, manual, chat, mcp };

inline const EnumTable<BookingSource>& enumTable(BookingSource)
{
    static const auto table = EnumTable<BookingSource>::withFallback(BookingSource::public_,
                                                                     {
                                                                         {BookingSource::public_, "public"},
                                                                         {BookingSource::manual, "manual"},
                                                                         {BookingSource::chat, "chat"},
                                                                         {BookingSource::mcp, "mcp"},
                                                                     });
    return table;
}

struct Booking {
    QString id;
    std::optional<QString> workspaceId;
    QString linkId; // the booking link it came through
    std::optional<QString> memberId;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> interactionId;
    BookingStatus status = BookingStatus::confirmed;
    BookingSource source = BookingSource::public_;
    Date startAt;
    Date endAt;
    std::optional<QString> guestTimezone;
    QString guestName;
    QString guestEmail;
    std::optional<QString> calendarEventUrl;
    std::optional<QString> meetUrl;
    std::optional<QString> rescheduledFromId; // the booking this one replaces
    std::optional<Date> cancelledAt;
    std::optional<QString> cancelReason;
    std::optional<Date> createdAt;
    std::optional<Date> updatedAt;

    // Confirmed and starting at `now` or later.
    bool isUpcoming(Date now) const;
    // The address of `meetUrl`: none when missing, empty or not an address.
    std::optional<QUrl> meetURL() const;
    // The booking as an agenda event, "booking:" + id; the title defaults to the guest's name.
    CalendarEvent calendarEvent(const std::optional<QString>& title = std::nullopt) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId", Field::lenient);
        v(r.linkId, "linkId", Field::optional | Field::lenient);
        v(r.memberId, "memberId", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.status, "status", Field::optional | Field::lenient);
        v(r.source, "source", Field::optional | Field::lenient);
        v(r.startAt, "startAt");
        v(r.endAt, "endAt");
        v(r.guestTimezone, "guestTimezone", Field::lenient);
        v(r.guestName, "guestName", Field::optional | Field::lenient);
        v(r.guestEmail, "guestEmail", Field::optional | Field::lenient);
        v(r.calendarEventUrl, "calendarEventUrl", Field::lenient);
        v(r.meetUrl, "meetUrl", Field::lenient);
        v(r.rescheduledFromId, "rescheduledFromId", Field::lenient);
        v(r.cancelledAt, "cancelledAt", Field::lenient);
        v(r.cancelReason, "cancelReason", Field::lenient);
        v(r.createdAt, "createdAt", Field::lenient);
        v(r.updatedAt, "updatedAt", Field::lenient);
    }
    friend bool operator==(const Booking&, const Booking&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::Booking)
