/*
 * Checks the conversion between a calendar day as text and a Date at midnight UTC. Parsing looks
 * at the first ten characters and formatting writes the UTC day, so a day survives being written
 * and read again. The last test starts several threads that ask for the formatter and expects them
 * to get the same object.
 */
#include "Models/Quotes/QuoteDate.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <optional>
#include <thread>
#include <vector>

using namespace talvo;
using namespace talvo::models;

namespace {

// The result is dereferenced unchecked, so pass only text that surely parses.
Date quoteDateUtc(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

} // namespace

TEST(QuoteDate, ParsesTheFirstTenCharactersAsAUtcDay)
{
    // What follows the tenth character is ignored, a time zone offset included. The ten themselves
    // must be a padded, existing day: 2025-3-15T has the right length but fails, and 30 February
    // does not roll over into March.
    const struct {
        const char* name;
        std::optional<QString> text;
        std::optional<Date> expected;
    } rows[] = {
        {"plain day", QStringLiteral("2025-03-15"), quoteDateUtc("2025-03-15T00:00:00Z")},
        {"offset ignored", QStringLiteral("2025-03-15T23:30:00+01:00"), quoteDateUtc("2025-03-15T00:00:00Z")},
        {"anything after the day", QStringLiteral("2025-03-15 and more"), quoteDateUtc("2025-03-15T00:00:00Z")},
        {"leap day", QStringLiteral("2024-02-29"), quoteDateUtc("2024-02-29T00:00:00Z")},
        {"nine characters", QStringLiteral("2025-03-1"), std::nullopt},
        {"absent", std::nullopt, std::nullopt},
        {"empty", QString(), std::nullopt},
        {"no such day", QStringLiteral("2025-02-30"), std::nullopt},
        {"single-digit month", QStringLiteral("2025-3-15T"), std::nullopt},
        {"other pattern", QStringLiteral("15/03/2025"), std::nullopt},
        {"words", QStringLiteral("yesterday!"), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QuoteDate::parse(row.text), row.expected);
    }
}

TEST(QuoteDate, FormatsTheUtcDayOfAnyInstant)
{
    // Rome is one hour ahead of UTC on this date, so 00:30 on the 16th is 23:30 UTC on the 15th.
    const QDateTime romeAfterMidnight(QDate(2025, 3, 16), QTime(0, 30), QTimeZone("Europe/Rome"));
    ASSERT_TRUE(romeAfterMidnight.isValid());
    EXPECT_EQ(QuoteDate::format(Date::fromQDateTime(romeAfterMidnight)), "2025-03-15");
    EXPECT_EQ(QuoteDate::format(quoteDateUtc("2025-03-15T00:00:00Z")), "2025-03-15");
    EXPECT_EQ(QuoteDate::format(quoteDateUtc("2025-03-15T23:59:59.999Z")), "2025-03-15");
    // An hour before the epoch must count as the day before; cutting toward zero would give
    // 1970-01-01.
    EXPECT_EQ(QuoteDate::format(quoteDateUtc("1969-12-31T23:00:00Z")), "1969-12-31");

    // A day written and read back is the same day.
    const Date day = *QuoteDate::parse(QStringLiteral("2031-11-05"));
    EXPECT_EQ(QuoteDate::format(day), "2031-11-05");
}

TEST(QuoteDate, SharesOneFormatterInUtc)
{
    // The vector has its full size before the threads start, so each one writes to its own slot
    // and nothing moves. The slots are read only after the joins.
    std::vector<const QuoteDayFormatter*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &QuoteDate::formatter(); });
    for (auto& thread : threads)
        thread.join();
    for (const auto* formatter : seen)
        EXPECT_EQ(formatter, &QuoteDate::formatter());
    EXPECT_EQ(QuoteDate::formatter().timeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), 0);
    EXPECT_EQ(QuoteDayFormatter::pattern(), "yyyy-MM-dd");
}
