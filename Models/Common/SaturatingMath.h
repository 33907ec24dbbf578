#pragma once

// Sums and products of 64-bit counts and scores that hold at the nearest limit
// instead of overflowing (which a plain + or * would do as undefined behaviour).

#include <limits>

namespace talvo::models {

inline long long saturatingAdd(long long a, long long b)
{
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return sum;
}

inline long long saturatingMultiply(long long a, long long b)
{
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return product;
}

} // namespace talvo::models
