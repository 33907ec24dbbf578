/*
 * Sends the calendar, booking and booking-link requests, each through callRoute with one route
 * from the table below. Reads put their filters in the query; writes encode a small body and add
 * the caller's idempotency key, so that a repeated write can present the same key. Identifiers
 * that name the target go into the path, while related ones go into the query or the body. Times
 * pass through CreateMeetingRequest::isoTimestamp, which keeps one text form for filters and for a
 * new start.
 */
#include "Networking/Endpoints/Calendar.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <QStringList>

namespace talvo::net {

namespace {

// No list rule here, although the caller gets a list: the answer is an object,
// CalendarEventsResponse, and calendarEvents takes the list out of it.
constexpr Route calendarEventsRoute{Method::get, "api/calendar/events"};
constexpr Route calendarCreateMeetingRoute{Method::post, "api/interactions/create-meeting"};
// The routes whose answer is itself a list are marked lenientList; a new one read as a QList
// belongs with them.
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

// Keeps none as none, so that an open end of the range is not turned into some timestamp. The
// optional result goes straight into Query::text.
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
    // Both ends of the range are required and are written as text; the member is an optional
    // filter and goes through nonEmpty.
    query.text(QStringLiteral("from"), models::CreateMeetingRequest::isoTimestamp(from))
        .text(QStringLiteral("to"), models::CreateMeetingRequest::isoTimestamp(to))
        .nonEmpty(QStringLiteral("memberId"), memberId);
    QCoro::Task<models::CalendarEventsResponse> read =
        callRoute<models::CalendarEventsResponse>(client_, calendarEventsRoute, {.query = query});
    // Unwrapping the list needs the finished answer, which is why this read is a coroutine while
    // the other methods here return callRoute's task directly.
    co_return (co_await read).events;
}

QCoro::Task<models::CreateMeetingResponse> CalendarEndpoints::createMeeting(models::CreateMeetingRequest request,
                                                                            QUuid idempotencyKey)
{
    // The request is encoded as the caller filled it; nothing is checked or completed here. To
    // repeat the same meeting after a lost answer, pass the same key again, since a new key marks
    // a new write.
    return callRoute<models::CreateMeetingResponse>(
        client_, calendarCreateMeetingRoute,
        {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<models::Booking>>
CalendarEndpoints::bookings(std::optional<QString> dealId, std::optional<QString> contactId, std::optional<Date> from,
                            std::optional<Date> to, std::optional<QList<models::BookingStatus>> status, qint64 limit)
{
    // No filter and an empty filter stay apart up to the query: none leaves this empty, while an
    // empty list gives a list without entries. joinedNonEmpty receives either.
    std::optional<QStringList> statusTexts;
    if (status) {
        // The list must exist before the loop appends through the optional; it also keeps an empty
        // filter distinct from none.
        statusTexts.emplace();
        // Each status is sent as its wire text from the enum's table, not as its number, and the
        // caller's order is kept.
        for (const models::BookingStatus one : *status)
            statusTexts->append(QString::fromLatin1(enumTable(one).wire(one)));
    }
    // The limit is passed on in every call, with no range test here. The two identifiers go
    // through nonEmpty and the dates through text, so an optional of either kind can be handed
    // over without a branch.
    return callRoute<QList<models::Booking>>(client_, calendarBookingsRoute,
                                             {.query = Query()
                                                           .integer(QStringLiteral("limit"), limit)
                                                           .nonEmpty(QStringLiteral("dealId"), dealId)
                                                           .nonEmpty(QStringLiteral("contactId"), contactId)
                                                           .text(QStringLiteral("from"), calendarDateText(from))
                                                           .text(QStringLiteral("to"), calendarDateText(to))
                                                           .joinedNonEmpty(QStringLiteral("status"), statusTexts)});
}

QCoro::Task<models::Booking> CalendarEndpoints::booking(QString id)
{
    return callRoute<models::Booking>(client_, calendarBookingRoute, {.holes = {id}});
}

QCoro::Task<models::Booking> CalendarEndpoints::cancelBooking(QString id, std::optional<QString> reason,
                                                              QUuid idempotencyKey)
{
    // The reason is optional and the body is sent either way, so a cancellation without one still
    // goes out as JSON.
    const CancelBookingBody body{std::move(reason)};
    return callRoute<models::Booking>(
        client_, calendarCancelRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Booking> CalendarEndpoints::markBookingNoShow(QString id, QUuid idempotencyKey)
{
    // The path says everything, so the body is just an empty object. The answer is the booking,
    // which lets the caller replace its copy without a second read.
    return callRoute<models::Booking>(
        client_, calendarNoShowRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Booking> CalendarEndpoints::rescheduleBooking(QString id, Date start, QUuid idempotencyKey)
{
    // Only the new start is sent. No end or duration goes with it, so the caller has to take the
    // resulting times from the returned booking.
    const RescheduleBookingBody body{models::CreateMeetingRequest::isoTimestamp(start)};
    return callRoute<models::Booking>(
        client_, calendarRescheduleRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<models::Booking>> CalendarEndpoints::dealBookings(QString dealId)
{
    return callRoute<QList<models::Booking>>(client_, calendarDealBookingsRoute, {.holes = {dealId}});
}

QCoro::Task<QList<models::Booking>> CalendarEndpoints::contactBookings(QString contactId)
{
    return callRoute<QList<models::Booking>>(client_, calendarContactBookingsRoute, {.holes = {contactId}});
}

QCoro::Task<QList<models::UpcomingCalendarMeeting>> CalendarEndpoints::dealUpcomingMeetings(QString dealId)
{
    return callRoute<QList<models::UpcomingCalendarMeeting>>(client_, calendarDealUpcomingRoute, {.holes = {dealId}});
}

QCoro::Task<QList<models::UpcomingCalendarMeeting>> CalendarEndpoints::contactUpcomingMeetings(QString contactId)
{
    // Same answer type as dealUpcomingMeetings, so the two lists can be handled alike; only the
    // route and the identifier in its path differ.
    return callRoute<QList<models::UpcomingCalendarMeeting>>(client_, calendarContactUpcomingRoute,
                                                             {.holes = {contactId}});
}

QCoro::Task<QList<models::BookingLink>> CalendarEndpoints::bookingLinks(std::optional<QString> memberId,
                                                                        bool includeInactive)
{
    // The member filter and the flag are independent. The flag is handed to the query for true and
    // for false alike.
    return callRoute<QList<models::BookingLink>>(
        client_, calendarLinksRoute,
        {.query = Query()
                      .nonEmpty(QStringLiteral("memberId"), memberId)
                      .flag(QStringLiteral("includeInactive"), includeInactive)});
}

QCoro::Task<models::BookingLinkResolution> CalendarEndpoints::dealBookingLink(QString dealId,
                                                                              std::optional<QString> contactId)
{
    // The deal is the target and fills the path; the contact only narrows the question and stays
    // in the query, where it may be missing.
    return callRoute<models::BookingLinkResolution>(
        client_, calendarDealLinkRoute,
        {.holes = {dealId}, .query = Query().nonEmpty(QStringLiteral("contactId"), contactId)});
}

QCoro::Task<models::SendBookingLinkResult> CalendarEndpoints::sendBookingLink(QString dealId, QString contactId,
                                                                              std::optional<QString> linkId,
                                                                              std::optional<QString> templateId,
                                                                              QUuid idempotencyKey)
{
    // The values fill the body by position. linkId and templateId have the same type, so swapping
    // them would still compile and send each under the other's name. The deal is not in the body
    // because the path names it.
    const SendBookingLinkBody body{std::move(contactId), std::move(linkId), std::move(templateId)};
    return callRoute<models::SendBookingLinkResult>(
        client_, calendarSendLinkRoute,
        {.holes = {dealId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::SendBookingLinkResult>
CalendarEndpoints::sendBookingLinkToContact(QString contactId, std::optional<QString> linkId,
                                            std::optional<QString> templateId, std::optional<QString> dealId,
                                            QUuid idempotencyKey)
{
    // The mirror of sendBookingLink: here the contact fills the path and the deal is an optional
    // part of the body. All three values have the same type and go by position, so their order
    // must match the fields of SendBookingLinkToContactBody.
    const SendBookingLinkToContactBody body{std::move(linkId), std::move(templateId), std::move(dealId)};
    return callRoute<models::SendBookingLinkResult>(
        client_, calendarSendLinkToContactRoute,
        {.holes = {contactId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// Codecs for the four bodies built in this file. CreateMeetingRequest is encoded here too, but it
// is a models type and is not in this list. The lines stand outside the namespace and use full
// names.
TALVO_DEFINE_JSON_CODEC(talvo::net::CancelBookingBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::RescheduleBookingBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SendBookingLinkBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SendBookingLinkToContactBody)
