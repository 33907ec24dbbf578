/*
 * Checks Date both ways, from text to seconds since 1970 and back, and its shifts to other epochs
 * and to QDateTime. Parsing runs from one table, writing and conversion from single values.
 */
#include "Support/Date.h"

#include <gtest/gtest.h>

using talvo::Date;

TEST(Date, ParsesIso8601Forms)
{
    struct Case {
        const char* text;
        // Seconds since 1970 in UTC, or nullopt when the text must be refused.
        std::optional<double> seconds;
    };
    // 12:00 at +02:00 and 08:00 at -02:00 are both 10:00 UTC, 1714557600; a text with no zone
    // counts as UTC.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0.0},
        {"2001-01-01T00:00:00Z", 978307200.0},
        {"2024-02-29T23:59:59Z", 1709251199.0},
        {"2024-05-01T10:00:00.123Z", 1714557600.123},
        {"2024-05-01T10:00:00.123456789Z", 1714557600.123456789},
        {"2024-05-01T12:00:00+02:00", 1714557600.0},
        {"2024-05-01T12:00:00+0200", 1714557600.0},
        {"2024-05-01T12:00:00+02", 1714557600.0},
        {"2024-05-01T08:00:00-02:00", 1714557600.0},
        {"2024-05-01T10:00:00", 1714557600.0},
        {"1969-12-31T23:59:59Z", -1.0},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-05-01 10:00:00Z", std::nullopt},
        {"2024-05-01T10:00:00.Z", std::nullopt},
        {"2024-05-01T10:00:00+2", std::nullopt},
        {"2024-05-01T10:00:00Zjunk", std::nullopt},
        {"2024-05-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto date = Date::fromIso8601(std::string_view(c.text));
        // Stops the test on a mismatch, so c.seconds is dereferenced below only when it is set.
        ASSERT_EQ(date.has_value(), c.seconds.has_value()) << c.text;
        if (date) {
            EXPECT_NEAR(date->secondsSince1970, *c.seconds, 1e-6) << c.text;
        }
    }
}

TEST(Date, WritesIso8601AndConvertsEpochs)
{
    const Date d = Date::fromMilliseconds(1714557600123.0);
    EXPECT_EQ(d.iso8601(), "2024-05-01T10:00:00Z");
    EXPECT_EQ(d.iso8601(true), "2024-05-01T10:00:00.123Z");
    // -0.5 floors to -1; cutting toward zero would give 1970-01-01T00:00:00Z.
    EXPECT_EQ(Date{-0.5}.iso8601(), "1969-12-31T23:59:59Z") << "cut toward the past, never rounded up";
    EXPECT_DOUBLE_EQ(Date::fromSecondsSince2001(0).secondsSince1970, 978307200.0);
    EXPECT_DOUBLE_EQ(Date{978307260.0}.secondsSince2001(), 60.0);
    // Exact equality holds because d is a whole number of milliseconds, the resolution of
    // QDateTime.
    EXPECT_EQ(Date::fromQDateTime(d.toQDateTime()), d);
    EXPECT_LT(Date{1}, Date{2});
}
