#pragma once

// The tolerant readers of the card records' hand-written decoders: each takes
// one key of an object and never throws. Include only in .cpp files: it pulls
// in Boost.JSON.

#include "Support/Coding/Json.h"

#include <QString>

#include <optional>
#include <string_view>

namespace talvo::models::cardreading {

// The value of `key`, or nothing when it is missing or null.
const json::value* valueAt(const json::object& object, std::string_view key);

// A text as it stands; nothing for any other value.
std::optional<QString> text(const json::object& object, std::string_view key);
// A text trimmed of white space and line breaks; nothing for any other value or a blank text.
std::optional<QString> trimmedText(const json::object& object, std::string_view key);
// A JSON Boolean; nothing for any other value.
std::optional<bool> boolean(const json::object& object, std::string_view key);
// A JSON integer within the 64-bit range (7 or 7.0); nothing for any other value.
std::optional<qint64> integer(const json::object& object, std::string_view key);

// Milliseconds: an integer, else a finite number truncated toward zero within
// the 64-bit range, else 0.
qint64 lenientTimestamp(const json::object& object, std::string_view key);
// A count: the same reading as lenientTimestamp.
inline qint64 lenientCount(const json::object& object, std::string_view key) { return lenientTimestamp(object, key); }
// A date in milliseconds or ISO 8601 text; nothing when it reads as neither.
std::optional<Date> systemDate(const json::object& object, std::string_view key);
// A positive number of milliseconds; 0 or less gives nothing; any other value
// is read as a system date.
std::optional<Date> lenientDate(const json::object& object, std::string_view key);

// The record of `value` (an object or whatever its codec accepts), or nothing
// when it fails; the failure is swallowed.
template <class T>
std::optional<T> lenientRecord(const json::value* value, DecodeContext& ctx)
{
    if (!value)
        return std::nullopt;
    try {
        T out{};
        if (decodeValue(*value, out, Options{}, ctx))
            return out;
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

template <class T>
std::optional<T> lenientRecord(const json::object& object, std::string_view key, DecodeContext& ctx)
{
    KeyGuard guard(ctx.path, key);
    return lenientRecord<T>(valueAt(object, key), ctx);
}

// The elements of a list that decode, in order; nothing readable gives an empty list.
template <class T>
QList<T> lossyList(const json::object& object, std::string_view key, DecodeContext& ctx)
{
    QList<T> out;
    const json::value* value = valueAt(object, key);
    if (!value || !value->is_array())
        return out;
    KeyGuard guard(ctx.path, key);
    const json::array& array = value->get_array();
    for (std::size_t i = 0; i < array.size(); ++i) {
        KeyGuard element(ctx.path, i);
        if (auto decoded = lenientRecord<T>(&array[i], ctx))
            out.append(std::move(*decoded));
    }
    return out;
}

// The object of a record's decoder; anything else fails with the decoder's type error.
inline const json::object& objectOf(const json::value& value, const DecodeContext& ctx)
{
    if (!value.is_object())
        ctx.wrongType("un oggetto", value);
    return value.get_object();
}

} // namespace talvo::models::cardreading
