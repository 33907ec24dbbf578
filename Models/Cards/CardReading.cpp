/*
 * Reads single keys of a JSON object and turns a missing, null or mistyped value into nothing, or
 * into 0 for timestamps. Each reader starts from valueAt; the number and date readers then hand
 * the value to the shared coding functions and absorb their decode errors. The caller therefore
 * learns that a value was unusable, but not why.
 */
#include "Models/Cards/CardReading.h"

namespace talvo::models::cardreading {

// The pointer leads into `object`, so it must not outlive it or be kept across a change to it.
const json::value* valueAt(const json::object& object, std::string_view key)
{
    const json::value* value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

std::optional<QString> text(const json::object& object, std::string_view key)
{
    const json::value* value = valueAt(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    const json::string& s = value->get_string();
    // The size is passed along, so a NUL character inside the text does not cut it short.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::optional<QString> trimmedText(const json::object& object, std::string_view key)
{
    auto read = text(object, key);
    if (!read)
        return std::nullopt;
    QString value = read->trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<bool> boolean(const json::object& object, std::string_view key)
{
    const json::value* value = valueAt(object, key);
    if (!value || !value->is_bool())
        return std::nullopt;
    return value->get_bool();
}

namespace {

// The coding's own integer reading, by `options`; nothing where it fails.
std::optional<qint64> cardInteger(const json::object& object, std::string_view key, const Options& options)
{
    const json::value* value = valueAt(object, key);
    if (!value)
        return std::nullopt;
    DecodeContext ctx;
    long long whole = 0;
    try {
        // The decoder can refuse by returning false or by throwing; both end in the same empty
        // result.
        if (coding::decodeInt64(*value, whole, options, ctx))
            return whole;
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> integer(const json::object& object, std::string_view key)
{
    return cardInteger(object, key, Options());
}

qint64 lenientTimestamp(const json::object& object, std::string_view key)
{
    // 12.9 reads as 12 and -12.9 as -12. A missing key and a real 0 look the same to the caller.
    return cardInteger(object, key, IntegerCoding::truncated).value_or(0);
}

std::optional<Date> systemDate(const json::object& object, std::string_view key)
{
    const json::value* value = valueAt(object, key);
    if (!value)
        return std::nullopt;
    DecodeContext ctx;
    Date date;
    try {
        if (coding::decodeDate(*value, date, Options(DateCoding::millisOrIso), ctx))
            return date;
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

std::optional<Date> lenientDate(const json::object& object, std::string_view key)
{
    const json::value* value = valueAt(object, key);
    if (value && value->is_number()) {
        // The double serves only the sign test; the date is decoded from the original value, so a
        // large integer loses no digits here. A text date skips this test, so one before 1970 is
        // not turned away for its sign.
        const double number = value->to_number<double>();
        if (std::isfinite(number)) {
            if (number <= 0)
                return std::nullopt;
            return systemDate(object, key);
        }
    }
    return systemDate(object, key);
}

} // namespace talvo::models::cardreading
