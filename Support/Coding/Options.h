#pragma once

// Field options of the record coding. Light on purpose: record headers include
// this and nothing heavier.

#include <array>
#include <cstdint>
#include <type_traits>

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
    // The number travels as text ("12.5"); a plain number is accepted too.
    numberAsText = 1u << 6,
    // Read but never written, or written but never read.
    decodeOnly = 1u << 7,
    encodeOnly = 1u << 8,
};

enum class ListCoding : std::uint8_t {
    strict,       // a bad element fails the whole record
    lossy,        // bad elements are skipped, the rest kept
    wholeOrEmpty, // a bad element empties the list
};

enum class DateCoding : std::uint8_t {
    millisOrIso,      // read: milliseconds since 1970 or ISO 8601 text; write: integer milliseconds
    millis,           // milliseconds since 1970, written as an integer
    millisFractional, // milliseconds since 1970, written with their fraction (never with an exponent)
    iso8601,          // ISO 8601 text, written without fraction
    iso8601Fraction,  // ISO 8601 text, written with milliseconds
    isoOrMillis,      // read like millisOrIso; write ISO 8601 without fraction
    secondsSince1970, // a number of seconds since 1970
    secondsSince2001, // a number of seconds since 2001-01-01 00:00:00 UTC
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
    std::array<const char*, 3> aliases{};
    std::uint8_t aliasCount = 0;
    bool listSet = false;
    bool dateSet = false;

    constexpr Options() = default;
    constexpr Options(Field f) : flags(static_cast<std::uint32_t>(f)) {}
    constexpr Options(ListCoding l) : list(l), listSet(true) {}
    constexpr Options(DateCoding d) : date(d), dateSet(true) {}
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
        for (std::uint8_t i = 0; i < other.aliasCount && out.aliasCount < out.aliases.size(); ++i)
            out.aliases[out.aliasCount++] = other.aliases[i];
        return out;
    }
};

template <class T>
concept OptionPart = std::is_same_v<T, Field> || std::is_same_v<T, ListCoding> || std::is_same_v<
    T, DateCoding> || std::is_same_v<T, Alias> || std::is_same_v<T, Options>;

template <OptionPart A, OptionPart B>
constexpr Options operator|(A a, B b)
{
    return Options(a).merged(Options(b));
}

} // namespace talvo
