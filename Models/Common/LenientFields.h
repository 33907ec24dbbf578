#pragma once

// The lenient readings that the call-learning records share: a field read
// with one of these never fails its record; a value it cannot take counts as
// missing and leaves the member at its default.

#include "Support/Coding/Options.h"

namespace talvo::models::lenient {

// A text that says something: a missing key, a null, a value that is not a
// text or a text of white space only gives nothing; any other text is kept as
// sent, untrimmed.
inline constexpr Options nonBlankText = Field::lenient | Field::blankIsAbsent;

// Milliseconds since 1970, from a number (its fraction dropped) or from ISO
// 8601 text that names its zone; anything else, or an instant no 64-bit
// integer of milliseconds holds, gives nothing.
inline constexpr Options epochMillis = Field::lenient | DateCoding::epochMillis;

// How many times: a number with its fraction dropped; below 1, out of range,
// or not a number at all (a text of digits included), 0.
inline constexpr Options count = Field::lenient | Field::nonNegative | IntegerCoding::truncated;

// The texts of a list that have at least one character, in order: numbers,
// booleans, nulls, objects, lists and empty texts are left out; white space
// counts as a character. Anything but a list gives the empty list.
inline constexpr Options nonEmptyTexts = Field::lenient | Field::emptyIsAbsent | ListCoding::lossy;

} // namespace talvo::models::lenient
