/*
 * Reads single members of a JSON object without ever reporting an error: a missing key, a null or
 * an unfit value gives 0 or an empty list. Both readers go through presentValue, which treats null
 * as missing.
 */
#include "Models/Common/LenientFields.h"

#include "Support/Coding/Json.h"

namespace talvo::models::lenient {

const json::value* presentValue(const json::object& object, std::string_view key)
{
    const json::value* value = object.if_contains(json::string_view(key.data(), key.size()));
    return value && !value->is_null() ? value : nullptr;
}

qint64 count(const json::object& object, std::string_view key)
{
    const json::value* value = presentValue(object, key);
    if (!value)
        return 0;
    // Signed integers return here without a detour through double, which would round large ones;
    // -3 gives 0.
    if (value->is_int64())
        return std::max<std::int64_t>(value->get_int64(), 0);
    if (!value->is_number())
        return 0;
    // Beyond the signed range, a count has no meaningful value: 0 like any unreadable one.
    const auto truncated = checkedInteger<qint64>(value->to_number<double>());
    // Unsigned and fractional numbers end here: 2.9 gives 2, and 0.9 gives 0.
    return truncated && *truncated >= 1 ? *truncated : 0;
}

QStringList nonEmptyTexts(const json::object& object, std::string_view key)
{
    QStringList texts;
    const json::value* value = presentValue(object, key);
    if (!value || !value->is_array())
        return texts;
    for (const json::value& element : value->get_array()) {
        if (element.is_string() && !element.get_string().empty()) {
            const json::string& s = element.get_string();
            texts.append(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
        }
    }
    return texts;
}

} // namespace talvo::models::lenient
