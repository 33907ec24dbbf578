#pragma once

// Readers for the fields whose rule the record coding has no option for. A
// record lists such a field with Field::encodeOnly in `fields` (so it is still
// written, in its place) and its codec reads it with one of these after the
// other fields. None of them fails.

#include <QStringList>

#include <optional>
#include <string_view>

namespace boost::json {
class object;
class value;
} // namespace boost::json

namespace talvo::models::lenient {

// The value under the key; nothing when the key is missing or null.
const boost::json::value* presentValue(const boost::json::object& object, std::string_view key);

// Any number, truncated toward zero; a result below 1, or anything that is not
// a number, gives 0.
qint64 count(const boost::json::object& object, std::string_view key);

// The elements that are texts of at least one character, in order (white space
// counts as a character); anything else is dropped. Not a list: an empty list.
QStringList nonEmptyTexts(const boost::json::object& object, std::string_view key);

} // namespace talvo::models::lenient
