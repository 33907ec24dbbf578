/*
 * Checks how the ProposalField readers turn an optional JSON value into text, an identifier, a
 * number, a flag or a list of lines. The tests feed literals straight to static readers, so they
 * share no state and need no order. Input of the wrong kind comes back as nullopt or an empty
 * list, not as a failure. Where two readers run on the same value, the rows show what the stricter
 * one refuses and the looser one accepts.
 */
#include "Models/Chat/Proposals/ProposalField.h"

#include <gtest/gtest.h>

using namespace talvo::models;

namespace {

CodableJSON proposalFieldText(const char* text) { return CodableJSON::string(QString::fromUtf8(text)); }

} // namespace

TEST(ProposalFieldReaders, TextAndIdentifiers)
{
    // Both readers trim, so "  deal_1 \n" gives "deal_1" twice, and text made only of whitespace,
    // U+2028 included, counts as absent. An identifier must also be free of inner spaces and
    // slashes, and 129 characters are already too many for it, though not for text.
    const struct {
        ProposalField::Value value;
        std::optional<QString> text;
        std::optional<QString> entityId;
    } rows[] = {
        {proposalFieldText("  deal_1 \n"), QStringLiteral("deal_1"), QStringLiteral("deal_1")},
        {proposalFieldText(" \n\t \u2028"), std::nullopt, std::nullopt},
        {proposalFieldText("deal 1"), QStringLiteral("deal 1"), std::nullopt},
        {proposalFieldText("a/b"), QStringLiteral("a/b"), std::nullopt},
        {CodableJSON::string(QString(129, QLatin1Char('a'))), QString(129, QLatin1Char('a')), std::nullopt},
        {CodableJSON::number(12), std::nullopt, std::nullopt},
        {CodableJSON::boolean(true), std::nullopt, std::nullopt},
        {CodableJSON::null(), std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ProposalField::text(row.value), row.text);
        EXPECT_EQ(ProposalField::entityId(row.value), row.entityId);
    }
}

TEST(ProposalFieldReaders, Numbers)
{
    // A comma works as the decimal separator but grouping is not understood, so "12,5" is 12.5 and
    // "1.234,5" is nothing. The two readers differ only on outer spaces and tabs; a trailing
    // newline defeats both. Hexadecimal floats pass (0x1p3 is 1 × 2³ = 8), while 1e400, beyond the
    // range of a double, is refused instead of becoming infinity.
    const struct {
        ProposalField::Value value;
        std::optional<double> number;
        std::optional<double> trimmed;
    } rows[] = {
        {CodableJSON::number(7.25), 7.25, 7.25},
        {proposalFieldText("12,5"), 12.5, 12.5},
        {proposalFieldText(" 12,5"), std::nullopt, 12.5},
        {proposalFieldText("12.5\t"), std::nullopt, 12.5},
        {proposalFieldText("12.5\n"), std::nullopt, std::nullopt},
        {proposalFieldText("1.234,5"), std::nullopt, std::nullopt},
        {proposalFieldText("1e3"), 1000.0, 1000.0},
        {proposalFieldText("0x1p3"), 8.0, 8.0},
        {proposalFieldText("-4"), -4.0, -4.0},
        {proposalFieldText("inf"), std::nullopt, std::nullopt},
        {proposalFieldText("nan"), std::nullopt, std::nullopt},
        {proposalFieldText("1e400"), std::nullopt, std::nullopt},
        {proposalFieldText("-1e400"), std::nullopt, std::nullopt},
        {proposalFieldText("12 euro"), std::nullopt, std::nullopt},
        {proposalFieldText(""), std::nullopt, std::nullopt},
        {CodableJSON::boolean(true), std::nullopt, std::nullopt},
        {CodableJSON::array({}), std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ProposalField::number(row.value), row.number);
        EXPECT_EQ(ProposalField::trimmedNumber(row.value), row.trimmed);
    }
}

TEST(ProposalFieldReaders, Flags)
{
    // Numbers count as flags only when they are exactly 0 or 1; 2 and 0.5 are not rounded to true,
    // and the word "true" is not a boolean.
    const struct {
        ProposalField::Value value;
        std::optional<bool> flag;
    } rows[] = {
        {CodableJSON::boolean(false), false},
        {CodableJSON::number(1), true},
        {CodableJSON::number(0), false},
        {CodableJSON::number(2), std::nullopt},
        {CodableJSON::number(0.5), std::nullopt},
        {proposalFieldText("true"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ProposalField::flag(row.value), row.flag);
}

TEST(ProposalFieldReaders, ListsAndLines)
{
    // Both readers skip the number 3. Only textList trims its entries and drops the blank " \n";
    // lines hands strings over untouched.
    const CodableJSON array = CodableJSON::array(
        {proposalFieldText(" a "), CodableJSON::number(3), proposalFieldText(" \n"), proposalFieldText("b")});
    EXPECT_EQ(ProposalField::textList(array), (QStringList{"a", "b"}));
    EXPECT_EQ(ProposalField::lines(array), (QStringList{" a ", " \n", "b"}));

    // A lone string is no list for textList, but lines splits it. Here \r and \n each end a line,
    // so "two\r\nthree" leaves an empty entry in between, which cleanedLines then removes.
    const CodableJSON single = proposalFieldText("one\n\ntwo\r\nthree");
    EXPECT_TRUE(ProposalField::textList(single).isEmpty());
    EXPECT_EQ(ProposalField::lines(single), (QStringList{"one", "", "two", "", "three"}));
    EXPECT_EQ(ProposalField::cleanedLines(ProposalField::lines(single)), (QStringList{"one", "two", "three"}));
    // Cleaning trims and drops blanks but does not remove duplicates: " x " and "x" both stay.
    EXPECT_EQ(ProposalField::cleanedLines({" x ", "", "x", "\t"}), (QStringList{"x", "x"}));

    EXPECT_TRUE(ProposalField::lines(CodableJSON::number(1)).isEmpty());
    EXPECT_TRUE(ProposalField::lines(std::nullopt).isEmpty());
}
