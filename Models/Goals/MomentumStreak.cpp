/*
 * Interprets the momentum data for display and decodes the records that may arrive in more than
 * one shape. A day or a shield use is either a bare text or an object, and the streak's decoder
 * reads its used shields as such uses, then keeps just their days. Day state texts go through one
 * table, leniently or strictly. The ledger remembers what it has handed out, so a second call with
 * the same uses returns nothing.
 */
#include "Models/Goals/MomentumStreak.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

MomentumDayState parseMomentumDayState(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return enumTable(MomentumDayState{})
        .find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
        .value_or(MomentumDayState::unknown);
}

std::optional<MomentumDayState> momentumDayStateFromWire(const QString& text)
{
    const MomentumDayState state = parseMomentumDayState(text);
    // The older texts are read, never looked up.
    const std::string_view wire = wireText(state);
    // Comparing with the written text rejects older texts and strays alike: "shield" gives
    // `shield`, which is written "shielded", and a stray word gives `unknown`, which is written
    // "unknown". The text "unknown" itself passes.
    if (text != QLatin1String(wire.data(), static_cast<qsizetype>(wire.size())))
        return std::nullopt;
    return state;
}

QString MomentumStreakDay::id() const
{
    if (!day.isEmpty())
        return day;
    if (!weekday) {
        const std::string_view wire = wireText(state);
        return QString::fromLatin1(wire.data(), static_cast<qsizetype>(wire.size()));
    }
    return QStringLiteral("w") + QString::number(*weekday);
}

QList<MomentumShieldUse> StreakShieldLedger::takeUnannounced(const QList<MomentumShieldUse>& uses)
{
    QList<MomentumShieldUse> fresh;
    for (const MomentumShieldUse& use : uses) {
        if (use.day.isEmpty() || announcedDays.contains(use.day))
            continue;
        // Marking inside the loop also drops a second use of the same day within this list. The
        // mark is set before the caller announces anything, so a result that is thrown away does
        // not come back.
        announcedDays.insert(use.day);
        fresh.append(use);
    }
    return fresh;
}

bool MomentumStreak::hasKnownDays() const
{
    return std::any_of(weekDays.cbegin(), weekDays.cend(),
                       [](const MomentumStreakDay& d) { return d.state != MomentumDayState::unknown; });
}

qint64 MomentumStreak::daysLeft(std::optional<Date> until, Date from, const QTimeZone& zone)
{
    if (!until)
        return 0;
    const std::optional<qint64> days = goals::calendarDaysBetween(from, *until, zone);
    // A day count that cannot be worked out is treated like a past date.
    return days && *days >= 1 ? *days : 0;
}

std::pair<qint64, double> MomentumScore::gauge(qint64 score)
{
    // Only the fill is capped: 130 gives 130 and 1.0, 45 gives 45 and 0.45, and -5 gives 0 and
    // 0.0.
    const qint64 shown = std::max<qint64>(score, 0);
    return {shown, static_cast<double>(std::min<qint64>(shown, 100)) / 100.0};
}

qint64 MomentumReceipt::totalActions() const
{
    qint64 total = 0;
    for (const MomentumReceiptItem& item : items)
        total = goals::saturatingAdd(total, item.count);
    return total;
}

} // namespace talvo::models

namespace talvo {

// Hand-written: a day is its state's text alone or an object, where "date" stands in for an unreadable
// "day".
bool JsonCodec<models::MomentumStreakDay>::decode(const json::value& v, models::MomentumStreakDay& out, const Options&,
                                                  DecodeContext& ctx)
{
    out = models::MomentumStreakDay{};
    if (v.is_string()) {
        const std::string_view wire(v.get_string().data(), v.get_string().size());
        out.state = enumTable(models::MomentumDayState{}).decode(wire).value_or(models::MomentumDayState::unknown);
        return true;
    }
    // Must run before get_object, which requires an object; any other kind has to fail here.
    detail::decodeRecord(v, out, ctx);
    // "date" stands in for a "day" that cannot be read, not only for a missing one.
    const json::value* day = v.get_object().if_contains("day");
    const json::value* date = v.get_object().if_contains("date");
    // A "day" of 5 with a "date" of "2024-05-06" gives the date, while an empty text in "day" is
    // still a text and stays.
    if ((!day || !day->is_string()) && date && date->is_string())
        out.day = QString::fromUtf8(date->get_string().data(), static_cast<qsizetype>(date->get_string().size()));
    return true;
}

json::value JsonCodec<models::MomentumStreakDay>::encode(const models::MomentumStreakDay& value, const Options&,
                                                         EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

// Hand-written: a use is its day's text alone or an object.
bool JsonCodec<models::MomentumShieldUse>::decode(const json::value& v, models::MomentumShieldUse& out, const Options&,
                                                  DecodeContext& ctx)
{
    out = models::MomentumShieldUse{};
    if (v.is_string()) {
        out.day = QString::fromUtf8(v.get_string().data(), static_cast<qsizetype>(v.get_string().size()));
        return true;
    }
    return detail::decodeRecord(v, out, ctx);
}

json::value JsonCodec<models::MomentumShieldUse>::encode(const models::MomentumShieldUse& value, const Options&,
                                                         EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

// Hand-written around the fields: the shields used are read as uses and kept as their days.
bool JsonCodec<models::MomentumStreak>::decode(const json::value& v, models::MomentumStreak& out, const Options&,
                                               DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    // The field table marks this key as encode only, so the list is emptied and filled by hand;
    // otherwise days already in `out` could remain.
    out.shieldsUsed.clear();
    const json::value* used = v.get_object().if_contains("shieldsUsed");
    if (!used)
        return true;
    QList<models::MomentumShieldUse> uses;
    try {
        KeyGuard guard(ctx.path, std::string_view("shieldsUsed"));
        decodeValue(*used, uses, Options(ListCoding::lossy), ctx);
    } catch (const DecodeError&) {
        return true; // not a list: no shield used
    }
    // A use object without a readable day has an empty one and is dropped here; the time of use is
    // not kept for the others either.
    for (const models::MomentumShieldUse& use : uses)
        if (!use.day.isEmpty())
            out.shieldsUsed.append(use.day);
    return true;
}

// The used shields go out as plain day texts, even those that came in as objects.
json::value JsonCodec<models::MomentumStreak>::encode(const models::MomentumStreak& value, const Options&,
                                                      EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo

// The three types with hand-written codecs above are left out of this list.
TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumScoreBreakdown)
TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumScore)
TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumMilestone)
TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumReceiptItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumReceiptCumulative)
TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumReceipt)
