#include "Networking/Endpoints/Calendar.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <QStringList>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route calendarEventsRoute{Method::get, "api/calendar/events"};
constexpr Route calendarCreateMeetingRoute{Method::post, "api/interactions/create-meeting"};
constexpr Route calendarBookingsRoute{Method::get, "api/bookings", AnswerRule::lenientList};
constexpr Route calendarBookingRoute{Method::get, "api/bookings/{}"};
constexpr Route calendarCancelRoute{Method::post, "api/bookings/{}/cancel"};
constexpr Route calendarNoShowRoute{Method::post, "api/bookings/{}/no-show"};
constexpr Route calendarRescheduleRoute{Method::post, "api/bookings/{}/reschedule"};
constexpr Route calendarDealBookingsRoute{Method::get, "api/deals/{}/bookings", AnswerRule::lenientList};
constexpr Route calendarContactBookingsRoute{Method::get, "api/contacts/{}/bookings", AnswerRule::lenientList};
constexpr Route calendarDealUpcomingRoute{Method::get, "api/deals/{}/upcoming-meetings", AnswerRule::lenientList};
constexpr Route calendarContactUpcomingRoute{Method::get, "api/contacts/{}/upcoming-meetings", AnswerRule::lenientList};
constexpr Route calendarLinksRoute{Method::get, "api/booking-links", AnswerRule::lenientList};
constexpr Route calendarDealLinkRoute{Method::get, "api/deals/{}/booking-link"};
constexpr Route calendarSendLinkRoute{Method::post, "api/deals/{}/send-booking-link"};
constexpr Route calendarSendLinkToContactRoute{Method::post, "api/contacts/{}/send-booking-link"};

std::optional<QString> calendarDateText(const std::optional<Date>& date)
{
    if (!date)
        return std::nullopt;
    return models::CreateMeetingRequest::isoTimestamp(*date);
}

} // namespace

QCoro::Task<QList<models::CalendarEvent>> CalendarEndpoints::calendarEvents(Date from, Date to,
                                                                            std::optional<QString> memberId)
{
    Query query;
    query.text(QStringLiteral("from"), models::CreateMeetingRequest::isoTimestamp(from))
        .text(QStringLiteral("to"), models::CreateMeetingRequest::isoTimestamp(to))
        .nonEmpty(QStringLiteral("memberId"), memberId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarEventsRoute, {{}, query, {}, {}});
    co_return readAnswer<models::CalendarEventsResponse>(calendarEventsRoute, co_await sent).events;
}

QCoro::Task<models::CreateMeetingResponse> CalendarEndpoints::createMeeting(models::CreateMeetingRequest request,
                                                                            QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarCreateMeetingRoute,
                                             {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CreateMeetingResponse>(calendarCreateMeetingRoute, co_await sent);
}

QCoro::Task<QList<models::Booking>>
CalendarEndpoints::bookings(std::optional<QString> dealId, std::optional<QString> contactId, std::optional<Date> from,
                            std::optional<Date> to, std::optional<QList<models::BookingStatus>> status, qint64 limit)
{
    std::optional<QStringList> statusTexts;
    if (status) {
        statusTexts.emplace();
        for (const models::BookingStatus one : *status)
            statusTexts->append(QString::fromLatin1(enumTable(one).wire(one)));
    }
    Query query;
    query.integer(QStringLiteral("limit"), limit)
        .nonEmpty(QStringLiteral("dealId"), dealId)
        .nonEmpty(QStringLiteral("contactId"), contactId)
        .text(QStringLiteral("from"), calendarDateText(from))
        .text(QStringLiteral("to"), calendarDateText(to))
        .joinedNonEmpty(QStringLiteral("status"), statusTexts);
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarBookingsRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Booking>>(calendarBookingsRoute, co_await sent);
}

QCoro::Task<models::Booking> CalendarEndpoints::booking(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarBookingRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::Booking>(calendarBookingRoute, co_await sent);
}

QCoro::Task<models::Booking> CalendarEndpoints::cancelBooking(QString id, std::optional<QString> reason,
                                                              QUuid idempotencyKey)
{
    const CancelBookingBody body{std::move(reason)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, calendarCancelRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::Booking>(calendarCancelRoute, co_await sent);
}

QCoro::Task<models::Booking> CalendarEndpoints::markBookingNoShow(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, calendarNoShowRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::Booking>(calendarNoShowRoute, co_await sent);
}

QCoro::Task<models::Booking> CalendarEndpoints::rescheduleBooking(QString id, Date start, QUuid idempotencyKey)
{
    const RescheduleBookingBody body{models::CreateMeetingRequest::isoTimestamp(start)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, calendarRescheduleRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::Booking>(calendarRescheduleRoute, co_await sent);
}

QCoro::Task<QList<models::Booking>> CalendarEndpoints::dealBookings(QString dealId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarDealBookingsRoute, {{dealId}, {}, {}, {}});
    co_return readAnswer<QList<models::Booking>>(calendarDealBookingsRoute, co_await sent);
}

QCoro::Task<QList<models::Booking>> CalendarEndpoints::contactBookings(QString contactId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarContactBookingsRoute, {{contactId}, {}, {}, {}});
    co_return readAnswer<QList<models::Booking>>(calendarContactBookingsRoute, co_await sent);
}

QCoro::Task<QList<models::UpcomingCalendarMeeting>> CalendarEndpoints::dealUpcomingMeetings(QString dealId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarDealUpcomingRoute, {{dealId}, {}, {}, {}});
    co_return readAnswer<QList<models::UpcomingCalendarMeeting>>(calendarDealUpcomingRoute, co_await sent);
}

QCoro::Task<QList<models::UpcomingCalendarMeeting>> CalendarEndpoints::contactUpcomingMeetings(QString contactId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarContactUpcomingRoute, {{contactId}, {}, {}, {}});
    co_return readAnswer<QList<models::UpcomingCalendarMeeting>>(calendarContactUpcomingRoute, co_await sent);
}

QCoro::Task<QList<models::BookingLink>> CalendarEndpoints::bookingLinks(std::optional<QString> memberId,
                                                                        bool includeInactive)
{
    Query query;
    query.nonEmpty(QStringLiteral("memberId"), memberId).flag(QStringLiteral("includeInactive"), includeInactive);
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarLinksRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::BookingLink>>(calendarLinksRoute, co_await sent);
}

QCoro::Task<models::BookingLinkResolution> CalendarEndpoints::dealBookingLink(QString dealId,
                                                                              std::optional<QString> contactId)
{
    Query query;
    query.nonEmpty(QStringLiteral("contactId"), contactId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarDealLinkRoute, {{dealId}, query, {}, {}});
    co_return readAnswer<models::BookingLinkResolution>(calendarDealLinkRoute, co_await sent);
}

QCoro::Task<models::SendBookingLinkResult> CalendarEndpoints::sendBookingLink(QString dealId, QString contactId,
                                                                              std::optional<QString> linkId,
                                                                              std::optional<QString> templateId,
                                                                              QUuid idempotencyKey)
{
    const SendBookingLinkBody body{std::move(contactId), std::move(linkId), std::move(templateId)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, calendarSendLinkRoute, {{dealId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::SendBookingLinkResult>(calendarSendLinkRoute, co_await sent);
}

QCoro::Task<models::SendBookingLinkResult>
CalendarEndpoints::sendBookingLinkToContact(QString contactId, std::optional<QString> linkId,
                                            std::optional<QString> templateId, std::optional<QString> dealId,
                                            QUuid idempotencyKey)
{
    const SendBookingLinkToContactBody body{std::move(linkId), std::move(templateId), std::move(dealId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, calendarSendLinkToContactRoute,
                                             {{contactId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::SendBookingLinkResult>(calendarSendLinkToContactRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::CancelBookingBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::RescheduleBookingBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SendBookingLinkBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SendBookingLinkToContactBody)
