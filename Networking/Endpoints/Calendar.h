#pragma once

// The calendar family: calendar events of a period, meetings created in the
// user's calendar, bookings (list, read, cancel, no-show, reschedule, those
// of a deal or a contact), upcoming meetings of a deal or a contact, booking
// links, the link to offer for a deal and sending a link. Every date sent is
// ISO 8601 in UTC without fraction. Stateless: every call is one request.
// Main thread, like the client.

#include "Models/Calendar/Booking.h"
#include "Models/Calendar/BookingLink.h"
#include "Models/Calendar/CalendarEvent.h"
#include "Models/Calendar/CreateMeeting.h"
#include "Models/Today/UpcomingMeeting.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// Body of POST "/api/bookings/<id>/cancel": {} without a reason.
struct CancelBookingBody {
    std::optional<QString> reason;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.reason, "reason");
    }
};

// Body of POST "/api/bookings/<id>/reschedule".
struct RescheduleBookingBody {
    QString start; // CreateMeetingRequest::isoTimestamp text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.start, "start");
    }
};

// Body of sending a booking link for a deal.
struct SendBookingLinkBody {
    QString contactId;
    std::optional<QString> linkId;
    std::optional<QString> templateId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.linkId, "linkId");
        v(r.templateId, "templateId");
    }
};

// Body of sending a booking link to a contact: {} when nothing is chosen.
struct SendBookingLinkToContactBody {
    std::optional<QString> linkId;
    std::optional<QString> templateId;
    std::optional<QString> dealId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.linkId, "linkId");
        v(r.templateId, "templateId");
        v(r.dealId, "dealId");
    }
};

class CalendarEndpoints {
public:
    explicit CalendarEndpoints(APIClient& client) : client_(client) {}

    // memberId only when not empty.
    QCoro::Task<QList<models::CalendarEvent>> calendarEvents(Date from, Date to, std::optional<QString> memberId);
    QCoro::Task<models::CreateMeetingResponse> createMeeting(models::CreateMeetingRequest request,
                                                             QUuid idempotencyKey);

    // The lists of bookings, upcoming meetings and links are lenient: an
    // element that does not read is left out (and counted in the log); an
    // answer that is not an array throws the decoder's own error.
    // "status": the wire values in the caller's order, joined with ",".
    QCoro::Task<QList<models::Booking>> bookings(std::optional<QString> dealId, std::optional<QString> contactId,
                                                 std::optional<Date> from, std::optional<Date> to,
                                                 std::optional<QList<models::BookingStatus>> status, qint64 limit);
    QCoro::Task<models::Booking> booking(QString id);
    QCoro::Task<models::Booking> cancelBooking(QString id, std::optional<QString> reason, QUuid idempotencyKey);
    QCoro::Task<models::Booking> markBookingNoShow(QString id, QUuid idempotencyKey);
    QCoro::Task<models::Booking> rescheduleBooking(QString id, Date start, QUuid idempotencyKey);
    QCoro::Task<QList<models::Booking>> dealBookings(QString dealId);
    QCoro::Task<QList<models::Booking>> contactBookings(QString contactId);
    QCoro::Task<QList<models::UpcomingCalendarMeeting>> dealUpcomingMeetings(QString dealId);
    QCoro::Task<QList<models::UpcomingCalendarMeeting>> contactUpcomingMeetings(QString contactId);
    // "includeInactive" is "true" when set.
    QCoro::Task<QList<models::BookingLink>> bookingLinks(std::optional<QString> memberId, bool includeInactive);
    QCoro::Task<models::BookingLinkResolution> dealBookingLink(QString dealId, std::optional<QString> contactId);
    QCoro::Task<models::SendBookingLinkResult> sendBookingLink(QString dealId, QString contactId,
                                                               std::optional<QString> linkId,
                                                               std::optional<QString> templateId, QUuid idempotencyKey);
    QCoro::Task<models::SendBookingLinkResult>
    sendBookingLinkToContact(QString contactId, std::optional<QString> linkId, std::optional<QString> templateId,
                             std::optional<QString> dealId, QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::CancelBookingBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::RescheduleBookingBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::SendBookingLinkBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::SendBookingLinkToContactBody)
