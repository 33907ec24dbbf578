#pragma once

// The written form of the files the app keeps for itself (the meeting
// journal, the rescue files): object keys sorted by their bytes at every
// level, so that a file reads the same whatever order the records list their
// fields in.

#include <QByteArray>

namespace boost::json {
class value;
}

namespace talvo {

// A copy of `value` whose objects, nested ones included, list their keys in
// ascending byte order.
boost::json::value withSortedKeys(const boost::json::value& value);

// Compact text; refuses non-finite numbers with EncodeError.
QByteArray writeSortedJson(const boost::json::value& value);

// Indented text (two blanks a level, one key or element a line) with the
// same number and string forms as the compact writer.
QByteArray writeSortedPrettyJson(const boost::json::value& value);

} // namespace talvo
