#include "Models/Cards/CardReading.h"

#include "Support/Coding/Checked.h"

namespace talvo::models::cardreading {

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

std::optional<qint64> integer(const json::object& object, std::string_view key)
{
    const json::value* value = valueAt(object, key);
    if (!value)
        return std::nullopt;
    switch (value->kind()) {
    case json::kind::int64:
        return value->get_int64();
    case json::kind::uint64:
        if (value->get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(value->get_uint64());
    case json::kind::double_:
        return exactInteger<qint64>(value->get_double());
    default:
        return std::nullopt;
    }
}

qint64 lenientTimestamp(const json::object& object, std::string_view key)
{
    if (auto whole = integer(object, key))
        return *whole;
    const json::value* value = valueAt(object, key);
    if (!value || !value->is_double())
        return 0;
    return checkedInteger<qint64>(value->get_double()).value_or(0);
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
