#pragma once

// The lenient whole-number readings of the catalogue's hand-written codecs.
// Include only in .cpp files: it pulls in Boost.JSON.

#include "Support/Coding/Json.h"

#include <optional>
#include <string_view>

namespace talvo::models::api {

// A base-10 integer text: an optional "+" or "-", then one or more ASCII
// digits, nothing else, within the signed 64-bit range.
std::optional<qint64> integerText(std::string_view text);

// A JSON integer, or a whole JSON number (7.0), or an integer text. A number
// with a fraction, one outside the 64-bit range and every other value give
// nothing.
std::optional<qint64> integerOrIntegerText(const json::value& v);

// A JSON integer, a JSON number truncated toward zero, or an integer text. A
// number that is not finite or lies outside the 64-bit range, and every other
// value, give nothing.
std::optional<qint64> truncatedIntegerOrIntegerText(const json::value& v);

} // namespace talvo::models::api
