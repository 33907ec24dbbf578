#pragma once

// The one way to turn a double into an integer. A bare cast of NaN or of a value
// out of the target's range is undefined behaviour; these give nothing instead.

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace talvo {

namespace detail {
template <std::integral I>
constexpr bool fitsAfterTruncation(double truncated)
{
    // 2^digits is exact in a double for every integer type up to 64 bits.
    const double upper = std::ldexp(1.0, std::numeric_limits<I>::digits); // exclusive
    if constexpr (std::is_signed_v<I>)
        return truncated >= -upper && truncated < upper;
    else
        return truncated >= 0.0 && truncated < upper;
}
} // namespace detail

// Truncates toward zero.
template <std::integral I>
std::optional<I> checkedInteger(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double truncated = std::trunc(value);
    if (!detail::fitsAfterTruncation<I>(truncated))
        return std::nullopt;
    return static_cast<I>(truncated);
}

// Rounds half away from zero.
template <std::integral I>
std::optional<I> roundedInteger(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return checkedInteger<I>(std::round(value));
}

// Only a value without fraction.
template <std::integral I>
std::optional<I> exactInteger(double value)
{
    if (!std::isfinite(value) || std::trunc(value) != value)
        return std::nullopt;
    return checkedInteger<I>(value);
}

} // namespace talvo
