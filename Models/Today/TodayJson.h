#pragma once

// Readers of single members for the today page's hand-written codecs, whose
// fallbacks differ from member to member. Only for the .cpp files of
// Models/Today: it pulls in Boost.JSON.

#include "Support/Coding/Checked.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QString>

#include <cmath>
#include <optional>
#include <string_view>

namespace talvo::models::todayjson {

inline const json::value* member(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &it->value();
}

// A JSON text as received; nothing for any other value.
inline std::optional<QString> text(const json::value* value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    const json::string& s = value->get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::optional<QString> text(const json::object& object, std::string_view key)
{
    return text(member(object, key));
}

inline json::value textValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::value(json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// A finite JSON number of any form.
inline std::optional<double> number(const json::value* value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    const double d = value->to_number<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

inline std::optional<double> number(const json::object& object, std::string_view key)
{
    return number(member(object, key));
}

// A JSON number without fraction that a signed 64-bit integer holds.
inline std::optional<qint64> integer(const json::value* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64()) {
        const auto u = value->get_uint64();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
            ? std::optional<qint64>(static_cast<qint64>(u))
            : std::nullopt;
    }
    if (value->is_double()) {
        if (const auto exact = exactInteger<qint64>(value->get_double()))
            return exact;
    }
    return std::nullopt;
}

inline std::optional<qint64> integer(const json::object& object, std::string_view key)
{
    return integer(member(object, key));
}

inline std::optional<bool> boolean(const json::object& object, std::string_view key)
{
    const json::value* value = member(object, key);
    if (!value || !value->is_bool())
        return std::nullopt;
    return value->get_bool();
}

// A case of a table with an `unknown` case, from one JSON value: an exact
// wire text gives its case, anything else (another text, another type, null)
// gives `fallback`.
template <WireEnum E>
E wireCase(const json::value* value, E fallback)
{
    if (const auto wire = text(value))
        return caseFromWire<E>(*wire).value_or(fallback);
    return fallback;
}

inline json::value wireValue(WireEnum auto value) { return textValue(wireString(value)); }

// Milliseconds since 1970 as a JSON number: an integer when whole, so that
// 1700000000000 is written as such, else with its fraction.
inline json::value millisValue(Date date)
{
    const double ms = date.milliseconds();
    if (std::trunc(ms) == ms && std::fabs(ms) < 9.0e15)
        return json::value(static_cast<std::int64_t>(ms));
    return json::value(ms);
}

// An instant of the service that must name its zone: a number of
// milliseconds since 1970, or ISO 8601 internet date-time text with "Z" or an
// offset, with or without fraction. Anything else is nothing.
inline std::optional<Date> zonedInstant(const json::value* value, DecodeContext& ctx)
{
    if (!value || value->is_null())
        return std::nullopt;
    Date date;
    try {
        if (coding::decodeDate(*value, date, Options(DateCoding::millisOrZonedIso), ctx))
            return date;
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

// A member decoded by its own codec; nothing when it is missing, null or fails.
template <class T>
std::optional<T> lenientRecord(const json::object& object, std::string_view key, DecodeContext& ctx)
{
    const json::value* value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    KeyGuard guard(ctx.path, key);
    T out{};
    try {
        if (decodeValue(*value, out, Options(), ctx))
            return out;
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

// The elements of a list member that decode, in order; a member that is not a
// list gives the empty list. Dropped elements are not logged.
template <class T>
QList<T> lossyList(const json::object& object, std::string_view key, DecodeContext& ctx)
{
    QList<T> out;
    const json::value* value = member(object, key);
    if (!value || !value->is_array())
        return out;
    KeyGuard guard(ctx.path, key);
    const json::array& array = value->get_array();
    for (std::size_t i = 0; i < array.size(); ++i) {
        KeyGuard index(ctx.path, i);
        if (array[i].is_null())
            continue;
        T element{};
        try {
            if (decodeValue(array[i], element, Options(), ctx))
                out.append(std::move(element));
        } catch (const DecodeError&) {
        }
    }
    return out;
}

} // namespace talvo::models::todayjson
