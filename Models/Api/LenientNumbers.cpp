/*
 * Reads whole numbers from JSON values of several kinds. Both public readers share the path for
 * integers and texts and differ only in how they treat a double.
 */
#include "Models/Api/LenientNumbers.h"

#include "Support/Coding/Checked.h"

#include <charconv>
#include <limits>

namespace talvo::models::api {

std::optional<qint64> integerText(std::string_view text)
{
    const bool signed_ = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = signed_ ? text.substr(1) : text;
    if (digits.empty())
        return std::nullopt;
    // Checked before the plus is dropped; otherwise "+-5" would pass as -5.
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // from_chars takes a "-" but no "+".
    if (text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still overflow: "9223372036854775808" is one too large and gives nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

namespace {

std::optional<qint64> fromIntegerKinds(const json::value& v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64()) {
        // The cast below would turn a larger value negative.
        if (v.get_uint64() > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(v.get_uint64());
    }
    if (v.is_string())
        return integerText(std::string_view(v.get_string().data(), v.get_string().size()));
    return std::nullopt;
}

} // namespace

std::optional<qint64> integerOrIntegerText(const json::value& v)
{
    // 7.0 gives 7 and 7.5 gives nothing.
    if (v.is_double())
        return exactInteger<qint64>(v.get_double());
    return fromIntegerKinds(v);
}

std::optional<qint64> truncatedIntegerOrIntegerText(const json::value& v)
{
    // 7.9 gives 7 and -7.9 gives -7, but the text "7.9" still gives nothing.
    if (v.is_double())
        return checkedInteger<qint64>(v.get_double());
    return fromIntegerKinds(v);
}

} // namespace talvo::models::api
