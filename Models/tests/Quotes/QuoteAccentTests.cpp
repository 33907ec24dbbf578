/*
 * Checks the path of an accent colour from typed text to six capital hex digits, on to red, green
 * and blue components, and from there to its contrast with white. Input that is no colour gives an
 * empty optional in the conversions, but a plain number in the contrast measure. The last test
 * joins the steps by darkening a colour until it can be read on white.
 */
#include "Models/Quotes/QuoteAccent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo::models;

TEST(QuoteAccent, Normalizes)
{
    // Outer blanks go, # is removed wherever it stands, and three digits are doubled: 3bc becomes
    // 33BBCC. An inner space is kept, so 12 345 has six characters but still fails, since a space
    // is no hex digit.
    struct Row {
        const char* input;
        std::optional<QString> expected;
    };
    const Row rows[] = {
        {"  #3b4cc8 \n", "3B4CC8"}, {"##1F2A5C", "1F2A5C"},    {"1F#2A5C", "1F2A5C"},    {"3bc", "33BBCC"},
        {"#abc", "AABBCC"},         {"", std::nullopt},        {"#", std::nullopt},      {"  ", std::nullopt},
        {"12345", std::nullopt},    {"1234567", std::nullopt}, {"GGHHII", std::nullopt}, {"12 345", std::nullopt},
        {"ab", std::nullopt},       {"0x1234", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(QuoteAccent::normalized(QString::fromUtf8(row.input)), row.expected);
    }
    EXPECT_EQ(QuoteAccent::normalized(QString::fromUtf8("ÄBC123")), std::nullopt);
}

TEST(QuoteAccent, ConvertsBetweenTextAndComponents)
{
    const auto orange = QuoteAccent::rgb("FF8000");
    ASSERT_TRUE(orange);
    EXPECT_EQ(*orange, (QuoteRgb{1, 128 / 255.0, 0}));
    EXPECT_EQ(QuoteAccent::hex(orange->red, orange->green, orange->blue), "FF8000");
    EXPECT_EQ(QuoteAccent::rgb("#fff"), (QuoteRgb{1, 1, 1}));
    EXPECT_FALSE(QuoteAccent::rgb("nope"));

    struct Row {
        double r, g, b;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Components are held to 0..1 before scaling, so -0.2 gives 00 and 1.7 gives FF. The middle
    // value 0.5 is 127.5 of 255 and rounds up to 80. NaN counts as 0.
    const Row rows[] = {
        {-0.2, 1.7, 0.5, "00FF80"}, {0, 0, 0, "000000"},       {1, 1, 1, "FFFFFF"},
        {0.2, 0.4, 0.6, "336699"},  {nan, nan, nan, "000000"}, {inf, -inf, nan, "FF0000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(QuoteAccent::hex(row.r, row.g, row.b), row.expected);
    }
}

TEST(QuoteAccent, MeasuresContrastOnWhite)
{
    EXPECT_DOUBLE_EQ(QuoteAccent::contrastOnWhite("FFFFFF"), 1.0);
    EXPECT_DOUBLE_EQ(QuoteAccent::contrastOnWhite("000000"), 21.0);
    // Unreadable text measures like white, the lowest ratio there is, so it never passes a minimum
    // above 1.
    EXPECT_DOUBLE_EQ(QuoteAccent::contrastOnWhite("not a colour"), 1.0);
    EXPECT_NEAR(QuoteAccent::contrastOnWhite("B85614"), 4.8, 0.05);
    EXPECT_DOUBLE_EQ(QuoteAccent::relativeLuminance(1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(QuoteAccent::relativeLuminance(0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(QuoteAccent::relativeLuminance(std::nan(""), 0, 0), 0.0);
}

TEST(QuoteAccent, MakesColoursReadableOnWhite)
{
    ASSERT_EQ(QuoteAccent::palette(), (QList<QString>{"3B4CC8", "1F2A5C", "0F6B48", "B85614", "8A1C3B", "2B2F3A"}));
    for (const QString& swatch : QuoteAccent::palette()) {
        SCOPED_TRACE(swatch.toStdString());
        EXPECT_EQ(QuoteAccent::readableOnWhite(swatch), swatch);
        EXPECT_GE(QuoteAccent::contrastOnWhite(swatch), 4.5);
    }
    EXPECT_EQ(QuoteAccent::readableOnWhite("000000"), "000000");
    // White ends at 6F6F6F because 787878 is still below 4.5. Yellow may stop at 787800: without
    // blue it is slightly darker than that grey.
    EXPECT_EQ(QuoteAccent::readableOnWhite("#fff"), "6F6F6F");
    EXPECT_LT(QuoteAccent::contrastOnWhite("787878"), 4.5);
    EXPECT_EQ(QuoteAccent::readableOnWhite("FFFF00"), "787800");
    EXPECT_EQ(QuoteAccent::readableOnWhite("xyz"), std::nullopt);
    EXPECT_EQ(QuoteAccent::readableOnWhite(QuoteAccent::defaultHex), QuoteAccent::defaultHex);
}
