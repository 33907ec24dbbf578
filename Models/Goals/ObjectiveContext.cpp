/*
 * Reads period dates that arrive in two forms, and answers small questions about the objective
 * context and the monthly challenge. Each decode runs the record's fields first and then fills the
 * dates from the raw object, because fields() marks them as encode-only. serviceDateOrDay tries a
 * full service date before a plain day. Encoding uses the fields alone, so a date that came as a
 * day leaves in the field's date coding.
 */
#include "Models/Goals/ObjectiveContext.h"

#include "Support/Coding/Json.h"

#include <QDateTime>

namespace talvo::models {

std::optional<QString> ObjectiveContext::displayTitle() const
{
    if (!title || title->trimmed().isEmpty())
        return std::nullopt;
    return title;
}

std::optional<KeyResultKind> ObjectiveContext::knownFocusKind() const
{
    if (!focusKind || *focusKind == KeyResultKind::unknown)
        return std::nullopt;
    return focusKind;
}

bool ObjectiveContext::hasTarget() const
{
    // Each presence test stands before the dereference it protects. A target of 0 or less counts
    // as no target, whatever the kind.
    return kind && *kind != ObjectiveKind::unknown && targetValue && *targetValue > 0;
}

std::optional<qint64> MonthlyChallenge::daysLeft(Date from, const QTimeZone& zone) const
{
    if (!periodEnd)
        return std::nullopt;
    const std::optional<qint64> days = goals::calendarDaysBetween(from, *periodEnd, zone);
    if (!days)
        return std::nullopt;
    // A challenge that ended yesterday gives -1, raised to 0; a count that could not be worked out
    // has already returned none.
    return std::max<qint64>(*days, 0);
}

} // namespace talvo::models

namespace talvo {

namespace {

QString objectiveContextText(const json::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A service date, else 12:00 UTC of the "yyyy-MM-dd" day that a text begins with.
std::optional<Date> serviceDateOrDay(const json::object& object, std::string_view key, DecodeContext& ctx)
{
    const json::value* value = object.if_contains(json::string_view(key.data(), key.size()));
    if (!value || value->is_null())
        return std::nullopt;
    // A false result and a DecodeError both lead on to the day form; other exceptions pass through
    // to the caller.
    try {
        Date date;
        if (decodeValue(*value, date, Options(DateCoding::millisOrZonedIso), ctx))
            return date;
    } catch (const DecodeError&) {
        // Not a service date: perhaps a day.
    }
    if (!value->is_string())
        return std::nullopt;
    // Text after the day is ignored, but the ten characters must fit exactly: "2025-3-31" gives
    // none.
    const std::optional<QDate> day = models::parseGoalsDay(objectiveContextText(value->get_string()).left(10));
    if (!day)
        return std::nullopt;
    // Noon keeps the calendar day the same in zones from UTC-12 up to just short of UTC+12.
    // Midnight UTC would already fall on the previous day anywhere west of Greenwich.
    return Date::fromQDateTime(QDateTime(*day, QTime(12, 0), QTimeZone::utc()));
}

} // namespace

// Hand-written around the fields: a period end is a service date or a "yyyy-MM-dd" day, kept as
// its day text too.
bool JsonCodec<models::ObjectiveContext>::decode(const json::value& v, models::ObjectiveContext& out, const Options&,
                                                 DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    const json::object& object = v.get_object();
    // Cleared so that a reused `out` does not keep an earlier day when "periodEnd" is missing or
    // is a number.
    out.periodEndDay.reset();
    // The text is not checked here, so the day text can be present while `periodEnd` is none.
    if (const json::value* end = object.if_contains("periodEnd"); end && end->is_string())
        out.periodEndDay = objectiveContextText(end->get_string()).left(10);
    out.periodEnd = serviceDateOrDay(object, "periodEnd", ctx);
    return true;
}

json::value JsonCodec<models::ObjectiveContext>::encode(const models::ObjectiveContext& value, const Options&,
                                                        EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

// Hand-written around the fields: the period's ends are service dates or "yyyy-MM-dd" days.
bool JsonCodec<models::MonthlyChallenge>::decode(const json::value& v, models::MonthlyChallenge& out, const Options&,
                                                 DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    // Both ends are assigned even when none results, which also clears values left in `out`.
    out.periodStart = serviceDateOrDay(v.get_object(), "periodStart", ctx);
    out.periodEnd = serviceDateOrDay(v.get_object(), "periodEnd", ctx);
    return true;
}

json::value JsonCodec<models::MonthlyChallenge>::encode(const models::MonthlyChallenge& value, const Options&,
                                                        EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::MonthlyChallengePace)
