#pragma once

// Shared helpers of the inbox record tests.

#include "Support/Date.h"

#include <gtest/gtest.h>

#include <string_view>

namespace talvo::models::testing {

// The instant of an ISO 8601 literal that a test knows to be valid.
inline Date isoInstant(std::string_view text)
{
    const auto date = Date::fromIso8601(text);
    EXPECT_TRUE(date.has_value()) << text;
    return date.value_or(Date{});
}

} // namespace talvo::models::testing
