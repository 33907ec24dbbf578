#pragma once

// Integer kinds that stand for numbers. bool and the character types are
// integral too, but a flag or a character must never turn into a number by
// accident when a value is built from it.

#include <QtGlobal>

#include <concepts>
#include <type_traits>

namespace talvo {

template <class T, class... Candidates>
inline constexpr bool isOneOf = (std::is_same_v<T, Candidates> || ...);

template <class T>
inline constexpr bool isFlagOrCharacter = isOneOf<T, bool, char, char8_t, char16_t, char32_t, wchar_t>;

template <class T>
inline constexpr bool fitsInt64 = std::is_signed_v<T> || sizeof(T) < sizeof(qint64);

template <class T>
concept CountingInteger = std::integral<T> && !isFlagOrCharacter<T>;

// A counting integer whose every value fits a qint64.
template <class T>
concept Int64Compatible = CountingInteger<T> && fitsInt64<T>;

} // namespace talvo
