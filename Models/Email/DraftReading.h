#pragma once

// The lenient readers of the e-mail draft records, one key at a time; none of
// them throws. Include only in .cpp files: it pulls in Boost.JSON.

#include "Support/Coding/Json.h"

#include <QString>

#include <optional>
#include <string_view>

namespace talvo::models::draftreading {

// Milliseconds since 1970 from a JSON number, or from a text that is wholly a
// decimal number (no surrounding blanks), or an internet date-time with a zone
// designator and no fraction of a second. A number that is not finite, or an
// instant beyond what 64-bit milliseconds hold, is unreadable.
std::optional<Date> readDraftDate(const json::value* value);
// A JSON integer, or a number truncated toward zero; text is unreadable, and
// so is a number that is not finite or has no 64-bit form.
std::optional<qint64> readDraftInteger(const json::value* value);

// A text that is not blank, kept exactly as received (untrimmed); nothing
// when the key is missing, null, not a text or only blanks.
std::optional<QString> draftOptionalText(const json::object& object, std::string_view key);
// Writes the text under the key when there is one; leaves the key out otherwise.
void putDraftOptional(json::object& out, std::string_view key, const std::optional<QString>& value);

// Integer milliseconds since 1970, halves away from zero. An instant beyond
// the 64-bit range is written at the nearest end of it.
json::value draftMillis(Date date);

} // namespace talvo::models::draftreading
