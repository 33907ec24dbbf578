#pragma once

// Field options of the record coding. Light on purpose: record headers include
// this and nothing heavier.
//
// Each rule that recurs across records is an option here, so that a record
// states how a field is read and written in its `fields` list and never needs
// a hand-written decoder for it. Options combine with `|`:
//
//     v(r.confidence, "confidence", Field::lenient | IntegerCoding::rounded);

#include "Support/NumberConcepts.h"

#include <array>
#include <cstdint>

namespace talvo {

enum class Field : std::uint32_t {
    none = 0,
    // Missing or null is an error. The default for members that are not std::optional or Patch.
    required = 1u << 0,
    // Missing or null leaves the member as it is (its default value, or nothing for std::optional).
    optional = 1u << 1,
    // A value of the wrong type (or one that fails to decode) counts as missing.
    lenient = 1u << 2,
    // An empty std::optional is written as null; without this the key is left out.
    writeNull = 1u << 3,
    // Text is trimmed of white space and line breaks at both ends.
    trim = 1u << 4,
    // Empty or white-space-only text counts as missing.
    blankIsAbsent = 1u << 5,
    // Empty text counts as missing; white space is content. In a list, empty texts are left out.
    emptyIsAbsent = 1u << 6,
    // The number travels as text ("12.5"); a plain number is accepted too. Written in fixed
    // notation, never with an exponent: such a text is read as a decimal by the other side.
    numberAsText = 1u << 7,
    // A text that may arrive as a number: the number reads as the digits of its whole part
    // (the fraction dropped, 12.9 reads as "12"). Written as text.
    textOrNumber = 1u << 8,
    // A boolean that may arrive as a whole number: 0 reads as false, any other whole number
    // as true; a fraction is an invalid value. Written as a boolean.
    boolOrInteger = 1u << 9,
    // A negative number is an invalid value (with `lenient`, it counts as missing).
    nonNegative = 1u << 10,
    // Read but never written, or written but never read.
    decodeOnly = 1u << 11,
    encodeOnly = 1u << 12,
    // An enumeration with a fallback case reads only the texts of its table: any other text is
    // an unknown case, as for a strict enumeration.
    noFallback = 1u << 13,
    // A whole number that may also arrive as base-10 integer text: an optional "+" or "-", then
    // ASCII digits and nothing else ("7", "-3"); a text of any other shape ("7.0", " 7", "1e3")
    // is an invalid value. The one lenient integer reading of the service's counts. Written
    // as a number.
    integerText = 1u << 14,
    // Left out when writing while it holds its type's empty value: false, 0, an empty text,
    // list or map; an optional holding such a value is left out too. Reading is unchanged.
    omitEmpty = 1u << 15,
    // An enumeration's text is trimmed of white space and line breaks before it is looked up.
    trimmedWire = 1u << 16,
    // An enumeration's text matches its table whatever its letter case: it is lower-cased
    // before it is looked up, so the table's texts are lower case.
    anyCase = 1u << 17,
    // A number of zero or below counts as missing, for a number member and for the numeric
    // form of a date (a date as text keeps its own reading).
    positive = 1u << 18,
    // A date written as a number of milliseconds keeps its fraction: an integer when whole,
    // else a number with its fraction. Reading is unchanged.
    keepsFraction = 1u << 19,
};

enum class ListCoding : std::uint8_t {
    strict, // a bad element fails the whole record
    // The lenient list of the domain records. Each element is read on its own: one that
    // fails (null, a value of the wrong shape, a record missing a required field) is
    // dropped, the others kept in their order, and nothing is logged, so no dropped
    // element's contents reach a log. A value that is not a list fails the field; with
    // `Field::lenient` the owning record then keeps its default, as a rule the empty list.
    lossy,
    wholeOrEmpty, // a bad element empties the list
};

enum class DateCoding : std::uint8_t {
    millisOrIso,      // read: milliseconds since 1970 or ISO 8601 text; write: integer milliseconds
    millis,           // milliseconds since 1970, written as an integer
    millisFractional, // milliseconds since 1970, written with their fraction
    iso8601,          // ISO 8601 text, written without fraction
    iso8601Fraction,  // ISO 8601 text, written with milliseconds
    isoOrMillis,      // read like millisOrIso; write ISO 8601 without fraction
    secondsSince1970, // a number of seconds since 1970
    secondsSince2001, // a number of seconds since 2001-01-01 00:00:00 UTC
    // Whole milliseconds since 1970: a number with its fraction dropped, or ISO 8601 text that
    // names its zone ("Z" or an offset), the fraction of a millisecond dropped too; a text
    // without a zone or without a time is an invalid value. Written as integer milliseconds.
    // Also serves an integer member that holds such milliseconds.
    epochMillis,
    // The CRM service's dates: read a number as milliseconds since 1970 (a fraction kept) or
    // an ISO 8601 internet date-time text, which must name its zone ("Z" or "+hh:mm"), with
    // or without fraction; a text without a zone or without a time is an invalid value
    // ("Date non riconoscibile (atteso ms o ISO8601)"). Written as integer milliseconds.
    millisOrZonedIso,
    // Milliseconds since 1970 as a number or as a text that is wholly a decimal number (no
    // blank around it), or an internet date-time that names its zone ("Z" or "+hh:mm") and has
    // no fraction of a second; a number beyond what 64-bit milliseconds hold is an invalid
    // value. Written as integer milliseconds, an instant beyond that range at its nearest end.
    millisOrZonedIsoSeconds,
};

// How an integer member reads a number with a fraction.
enum class IntegerCoding : std::uint8_t {
    exact,     // only a whole number (7 or 7.0); 7.5 is an invalid value
    rounded,   // rounded half away from zero: 72.5 reads as 73, -0.5 as -1
    truncated, // the fraction dropped: 2.9 reads as 2, -2.9 as -2
};

// What a record makes of a JSON value that is not an object (null aside: that
// is a missing value, as for any type). A record that does not fail says so
// in one line beside its fields:
//
//     static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;
enum class NotAnObject : std::uint8_t {
    fails,        // the default
    readsAsEmpty, // the record with every member at its default value
};

// An alternative key, tried in order after the main key when that one is missing or null.
struct Alias {
    const char* key;
};
constexpr Alias alias(const char* key) { return Alias{key}; }

struct Options {
    std::uint32_t flags = 0;
    ListCoding list = ListCoding::strict;
    DateCoding date = DateCoding::millisOrIso;
    IntegerCoding integer = IntegerCoding::exact;
    std::array<const char*, 3> aliases{};
    std::uint8_t aliasCount = 0;
    bool listSet = false;
    bool dateSet = false;
    bool integerSet = false;

    constexpr Options() = default;
    constexpr Options(Field f) : flags(static_cast<std::uint32_t>(f)) {}
    constexpr Options(ListCoding l) : list(l), listSet(true) {}
    constexpr Options(DateCoding d) : date(d), dateSet(true) {}
    constexpr Options(IntegerCoding i) : integer(i), integerSet(true) {}
    constexpr Options(Alias a) : aliases{a.key, nullptr, nullptr}, aliasCount(1) {}

    constexpr bool has(Field f) const { return (flags & static_cast<std::uint32_t>(f)) != 0; }

    constexpr Options merged(Options other) const
    {
        Options out = *this;
        out.flags |= other.flags;
        if (other.listSet) {
            out.list = other.list;
            out.listSet = true;
        }
        if (other.dateSet) {
            out.date = other.date;
            out.dateSet = true;
        }
        if (other.integerSet) {
            out.integer = other.integer;
            out.integerSet = true;
        }
        for (std::uint8_t i = 0; i < other.aliasCount && out.aliasCount < out.aliases.size(); ++i)
            out.aliases[out.aliasCount++] = other.aliases[i];
        return out;
    }
};

template <class T>
concept OptionPart = isOneOf<T, Field, ListCoding, DateCoding, IntegerCoding, Alias, Options>;

template <OptionPart A, OptionPart B>
constexpr Options operator|(A a, B b)
{
    return Options(a).merged(Options(b));
}

} // namespace talvo
