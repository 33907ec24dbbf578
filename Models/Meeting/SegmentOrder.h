#pragma once

#include <cmath>

namespace talvo::meeting::detail {

// Order of segments by start. A start that is not a number sorts after every
// other, so the order stays a strict weak ordering whatever the input holds.
inline bool startsBefore(double a, double b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

} // namespace talvo::meeting::detail
