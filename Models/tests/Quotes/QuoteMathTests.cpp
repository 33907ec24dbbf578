/*
 * Checks the money arithmetic of quote lines in whole units. Each line's net amount and VAT are
 * rounded per line, halves away from zero, and the rounded values are then added up. An amount
 * that doesn't fit in 64 bits counts as 0, while a sum that grows too large stops at the limit.
 */
#include "Models/Quotes/QuoteMath.h"

#include "Models/Quotes/QuoteLineItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo::models;

namespace {

// The parameters run price, quantity, discount, VAT, but the constructor takes quantity before
// price and VAT before discount. All four are numbers, so a swap would still compile.
QuoteLineItemInput quoteMathLine(qint64 unitPrice, double quantity, double discountPct, double vatRate)
{
    return QuoteLineItemInput(QUuid(), QString(), quantity, unitPrice, vatRate, discountPct);
}

// The expected values stand in the order subtotal, VAT, total.
struct QuoteMathRow {
    const char* name;
    QList<QuoteLineItemInput> lines;
    QuoteTotals expected;
};

} // namespace

TEST(QuoteMath, RoundsEachLineOnceAndSumsTheRoundedLines)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const double inf = std::numeric_limits<double>::infinity();
    // VAT per line matters: 125 at 22 % is 27.5, rounded to 28, and three such lines give 84,
    // whereas 22 % of 375 is 82.5 and would round to 83. A discount above 100 % isn't cut off:
    // 1000 less 110 % is -100, with -22 VAT. A NaN rate loses only the VAT, while a NaN quantity
    // drops the whole line. In the last row both parts are 2^62 and fit, but their sum 2^63 is one
    // past the maximum.
    const QuoteMathRow rows[] = {
        {"discount before VAT", {quoteMathLine(1000, 3, 10, 22)}, {2700, 594, 3294}},
        {"VAT 27.5 rounds up", {quoteMathLine(125, 1, 0, 22)}, {125, 28, 153}},
        {"negative VAT rounds away from zero", {quoteMathLine(-125, 1, 0, 22)}, {-125, -28, -153}},
        {"VAT per line, not on the sum",
         {quoteMathLine(125, 1, 0, 22), quoteMathLine(125, 1, 0, 22), quoteMathLine(125, 1, 0, 22)},
         {375, 84, 459}},
        {"half a unit", {quoteMathLine(1999, 0.5, 0, 22)}, {1000, 220, 1220}},
        {"12.5 % discount", {quoteMathLine(1000, 1, 12.5, 22)}, {875, 193, 1068}},
        {"7.5 % discount at 10 %", {quoteMathLine(4999, 3, 7.5, 10)}, {13872, 1387, 15259}},
        {"full discount", {quoteMathLine(1000, 2, 100, 22)}, {0, 0, 0}},
        {"discount above 100 %", {quoteMathLine(1000, 1, 110, 22)}, {-100, -22, -122}},
        {"empty list", {}, {0, 0, 0}},
        // The two rows that a decimal type would round a cent higher: the service computes in doubles.
        {"45 x 0.7 is 31 in doubles", {quoteMathLine(45, 0.7, 0, 0)}, {31, 0, 31}},
        {"50 x 3 at 33 % is 100 in doubles", {quoteMathLine(50, 3, 33, 0)}, {100, 0, 100}},
        // Amounts without a 64-bit form count 0; the sums hold at the limits.
        {"price near the limit times 3", {quoteMathLine(max - 1, 3, 0, 22)}, {0, 0, 0}},
        {"NaN quantity", {quoteMathLine(1000, std::nan(""), 0, 22), quoteMathLine(100, 1, 0, 22)}, {100, 22, 122}},
        {"infinite quantity", {quoteMathLine(1000, inf, 0, 22)}, {0, 0, 0}},
        {"NaN VAT rate", {quoteMathLine(1000, 1, 0, std::nan(""))}, {1000, 0, 1000}},
        {"sums saturate upwards",
         {quoteMathLine(max / 2, 1, 0, 0), quoteMathLine(max / 2, 1, 0, 0), quoteMathLine(max / 2, 1, 0, 0)},
         {max, 0, max}},
        {"sums saturate downwards",
         {quoteMathLine(min / 2, 1, 0, 0), quoteMathLine(min / 2, 1, 0, 0), quoteMathLine(min / 2, 1, 0, 0)},
         {min, 0, min}},
        {"total saturates", {quoteMathLine(qint64(1) << 62, 1, 0, 100)}, {qint64(1) << 62, qint64(1) << 62, max}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Comparing field by field shows which of the three amounts is off.
        const QuoteTotals totals = QuoteMath::totals(row.lines);
        EXPECT_EQ(totals.subtotal, row.expected.subtotal);
        EXPECT_EQ(totals.vatAmount, row.expected.vatAmount);
        EXPECT_EQ(totals.total, row.expected.total);
    }
}

TEST(QuoteMath, LineNetAppliesTheDiscountToTheGross)
{
    EXPECT_EQ(QuoteMath::lineNet(quoteMathLine(1000, 3, 10, 22)), 2700);
    EXPECT_EQ(QuoteMath::lineNet(quoteMathLine(1999, 0.5, 0, 22)), 1000);
    // 1999 x 0.5 = 999.5, so the negative price gives -1000, the mirror image of the row above.
    EXPECT_EQ(QuoteMath::lineNet(quoteMathLine(-1999, 0.5, 0, 22)), -1000);
    EXPECT_EQ(QuoteMath::lineNet(quoteMathLine(1000, 1, 110, 22)), -100);
    // As a double the largest qint64 becomes 2^63, which no longer fits, so the result is 0 and
    // not the limit. Clamping applies to sums, not to a single line.
    EXPECT_EQ(QuoteMath::lineNet(quoteMathLine(std::numeric_limits<qint64>::max(), 1, 0, 22)), 0);
}
