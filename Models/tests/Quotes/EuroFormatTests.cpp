/*
 * Turns whole cents into euro text for a locale and compares it with the exact characters
 * expected, invisible spaces included. Two tests walk a table, making one call per row and naming
 * the row in a trace so that a failure can be found. The third looks only at the two ends of the
 * qint64 range and asks for some text, not a certain one. Grouping is also tested on plain
 * strings, apart from amounts and locales.
 */
#include "Models/Quotes/EuroFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace talvo::models;

// The texts below are what Qt's locale data gives, no-break spaces (U+00A0) included.
TEST(EuroFormat, FormatsCentsInTheLocalesPatternWithGroupingByThrees)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    // Rounding works on the integer: 1225 cents at one digit is exactly 12.25 and goes to the even
    // 12.2, while 1235 goes to 12.4. A double cannot hold 12.35 exactly, so a tie taken from one
    // could fall on either side. A negative digit count acts as zero, giving 1.235 for 123456
    // cents, and a third digit is filled with 0.
    const struct {
        const char* name;
        qint64 cents;
        int digits;
        QLocale locale;
        QString expected;
    } rows[] = {
        {"it grouped", 123456, 2, italian, QStringLiteral("1.234,56\u00A0\u20AC")},
        {"it short", 999, 2, italian, QStringLiteral("9,99\u00A0\u20AC")},
        {"it negative", -123456, 2, italian, QStringLiteral("-1.234,56\u00A0\u20AC")},
        {"it million", 100000000, 2, italian, QStringLiteral("1.000.000,00\u00A0\u20AC")},
        {"it four digits", 123400, 0, italian, QStringLiteral("1.234\u00A0\u20AC")},
        {"it zero", 0, 2, italian, QStringLiteral("0,00\u00A0\u20AC")},
        {"en grouped", 123456, 2, american, QStringLiteral("\u20AC1,234.56")},
        {"en short", 999, 2, american, QStringLiteral("\u20AC9.99")},
        {"en negative", -123456, 2, american, QStringLiteral("(\u20AC1,234.56)")},
        {"en million", 100000000, 2, american, QStringLiteral("\u20AC1,000,000.00")},
        // Fewer fraction digits round half to even, on the exact cents.
        {"half to even down", 250, 0, italian, QStringLiteral("2\u00A0\u20AC")},
        {"half to even up", 350, 0, italian, QStringLiteral("4\u00A0\u20AC")},
        {"negative half to even", -350, 0, italian, QStringLiteral("-4\u00A0\u20AC")},
        {"above half", 251, 0, italian, QStringLiteral("3\u00A0\u20AC")},
        {"one digit", 1225, 1, american, QStringLiteral("\u20AC12.2")},
        {"one digit up", 1235, 1, american, QStringLiteral("\u20AC12.4")},
        {"more digits than cents", 123456, 3, italian, QStringLiteral("1.234,560\u00A0\u20AC")},
        {"negative digit count", 123456, -2, italian, QStringLiteral("1.235\u00A0\u20AC")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EuroFormat::format(row.cents, row.digits, row.locale), row.expected);
    }
}

TEST(EuroFormat, FormatsTheExtremesWithoutFailing)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    EXPECT_FALSE(EuroFormat::format(std::numeric_limits<qint64>::max(), 0, italian).isEmpty());
    // The qint64 minimum has no positive counterpart in qint64, so code that drops the sign before
    // formatting needs an unsigned or wider type here.
    EXPECT_FALSE(EuroFormat::format(std::numeric_limits<qint64>::min(), 0, italian).isEmpty());
    EXPECT_FALSE(EuroFormat::format(std::numeric_limits<qint64>::min(), 1, italian).isEmpty());
}

TEST(EuroFormat, GroupsOnlyTheFirstRunOfFourOrMoreDigits)
{
    // Groups are counted from the right end of the first run of digits: in -123456,7890 the run
    // 123456 becomes 123.456 and the four digits after the comma stay. A first run that is too
    // short ends the matter, so 12 3456 comes back unchanged although its second run has four
    // digits.
    const struct {
        QString text;
        QString separator;
        QString expected;
    } rows[] = {
        {QStringLiteral("no digits"), QStringLiteral("."), QStringLiteral("no digits")},
        {QString(), QStringLiteral("."), QString()},
        {QStringLiteral("123,45"), QStringLiteral("."), QStringLiteral("123,45")},
        {QStringLiteral("x1y"), QStringLiteral("."), QStringLiteral("x1y")},
        {QStringLiteral("1234"), QStringLiteral("."), QStringLiteral("1.234")},
        {QStringLiteral("1234567"), QStringLiteral("."), QStringLiteral("1.234.567")},
        {QStringLiteral("-123456,7890"), QStringLiteral("."), QStringLiteral("-123.456,7890")},
        {QStringLiteral("\u20AC12345.6789"), QStringLiteral(","), QStringLiteral("\u20AC12,345.6789")},
        {QStringLiteral("1234567"), QStringLiteral("\u202F"), QStringLiteral("1\u202F234\u202F567")},
        {QStringLiteral("12 3456"), QStringLiteral("."), QStringLiteral("12 3456")},
        // Digits of other scripts count as digits: Arabic-Indic 1234.
        {QStringLiteral("\u0661\u0662\u0663\u0664"), QStringLiteral("."), QStringLiteral("\u0661.\u0662\u0663\u0664")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(EuroFormat::groupDigits(row.text, row.separator), row.expected);
    }
}
