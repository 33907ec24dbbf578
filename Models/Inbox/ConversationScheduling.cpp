/*
 * Turns a follow-up choice into a concrete day and codes the request and answer of scheduling a
 * meeting. The due day is worked out as a calendar date in the caller's zone and only then turned
 * into a moment; the text form goes through that same result, so both name the same day. The
 * answer is flat in memory but nested in JSON, so its codec copies it through private wire structs
 * in both directions.
 */
#include "Models/Inbox/ConversationScheduling.h"

#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QTimeZone>

namespace talvo::models {

namespace {

// The answer as it travels: the confirmation's outcome nested in an object of its own.
struct MeetingConfirmationWire {
    bool sent = false;
    std::optional<QString> error;

    // A confirmation of another JSON type reads as one with the defaults: not sent, no error.
    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sent, "sent", Field::lenient);
        v(r.error, "error", Field::lenient | Field::emptyIsAbsent);
    }
};

struct MeetingResponseWire {
    // Starts true, so an answer without a readable "ok" counts as a success.
    bool ok = true;
    std::optional<QString> meetUrl;
    std::optional<QString> calendarUrl;
    std::optional<MeetingConfirmationWire> confirmation;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient);
        v(r.meetUrl, "meetUrl", Field::lenient);
        v(r.calendarUrl, "calendarUrl", Field::lenient);
        v(r.confirmation, "confirmation", Field::lenient);
    }
};

} // namespace

Date ConversationFollowUpDue::resolvedDate(Date now, const QTimeZone& zone) const
{
    // The zone decides which day it is: 23:30 UTC on 4 March is already 5 March in a zone one hour
    // ahead.
    const QDate today = now.toQDateTime().toTimeZone(zone).date();
    QDate day = today;
    switch (kind_) {
    case Kind::today:
        break;
    case Kind::tomorrow:
        day = today.addDays(1);
        break;
    case Kind::nextWeek:
        // Strictly after today: a Monday gives the Monday a week later, a Sunday the next day.
        day = today.addDays(8 - today.dayOfWeek());
        break;
    case Kind::date:
        // Only the day of the stored date counts; its time of day is dropped.
        day = date_.toQDateTime().toTimeZone(zone).date();
        break;
    }
    const QDateTime start = day.startOfDay(zone);
    // An invalid day has no start, so the result falls back to the start of today.
    if (!start.isValid())
        return Date::fromQDateTime(today.startOfDay(zone));
    return Date::fromQDateTime(start);
}

QString ConversationFollowUpDue::dueDateText(Date now, const QTimeZone& zone) const
{
    // Must convert back to the same zone: midnight of 5 March one hour ahead of UTC is still 4
    // March in UTC.
    const QDate day = resolvedDate(now, zone).toQDateTime().toTimeZone(zone).date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

size_t qHash(const ConversationFollowUpDue& due, size_t seed) noexcept
{
    seed = hashing::combine(seed, static_cast<size_t>(due.kind()));
    // The date is present only for Kind::date, which matches equality: the other kinds compare and
    // hash by kind alone.
    if (const auto date = due.date())
        seed = hashing::hashValue(*date, seed);
    return seed;
}

ScheduleConversationMeetingRequest::ScheduleConversationMeetingRequest(
    Date start, std::optional<qint64> durationMinutes, std::optional<QString> title, std::optional<QString> description,
    std::optional<bool> sendConfirmation, std::optional<QString> confirmationBody)
    : startTime(start.iso8601(false))
    , durationMinutes(durationMinutes)
    , title(std::move(title))
    , description(std::move(description))
    , sendConfirmation(sendConfirmation)
    , confirmationBody(std::move(confirmationBody))
{
}

size_t qHash(const ScheduleConversationMeetingResponse& r, size_t seed) noexcept
{
    seed = hashing::hashValue(r.ok, seed);
    seed = hashing::hashValue(r.meetUrl, seed);
    seed = hashing::hashValue(r.calendarUrl, seed);
    seed = hashing::hashValue(r.confirmationSent, seed);
    return hashing::hashValue(r.confirmationError, seed);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ScheduleConversationMeetingRequest)

// Hand-written: the confirmation's members sit in an object of their own.
bool talvo::JsonCodec<talvo::models::ScheduleConversationMeetingResponse>::decode(
    const boost::json::value& v, models::ScheduleConversationMeetingResponse& out, const Options&, DecodeContext& ctx)
{
    models::MeetingResponseWire wire;
    detail::decodeRecord(v, wire, ctx);
    out.ok = wire.ok;
    out.meetUrl = wire.meetUrl;
    out.calendarUrl = wire.calendarUrl;
    // Without a confirmation object the answer reads as not sent and without an error.
    out.confirmationSent = wire.confirmation ? wire.confirmation->sent : false;
    out.confirmationError = wire.confirmation ? wire.confirmation->error : std::nullopt;
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::ScheduleConversationMeetingResponse>::encode(
    const models::ScheduleConversationMeetingResponse& value, const Options&, EncodeContext& ctx)
{
    models::MeetingResponseWire wire;
    wire.ok = value.ok;
    wire.meetUrl = value.meetUrl;
    wire.calendarUrl = value.calendarUrl;
    // Always filled, even when nothing was sent, so an answer that came without a confirmation is
    // encoded with one. The values follow the member order of the wire struct.
    wire.confirmation = models::MeetingConfirmationWire{value.confirmationSent, value.confirmationError};
    return detail::encodeRecord(wire, ctx);
}
