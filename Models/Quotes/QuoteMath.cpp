/*
 * Computes line nets and quote totals. totals() takes each net from lineNet() and derives the VAT
 * from that rounded net, so the displayed cents add up.
 */
#include "Models/Quotes/QuoteMath.h"

#include "Models/Common/RecordHash.h"
#include "Models/Common/SaturatingMath.h"
#include "Models/Quotes/QuoteLineItem.h"
#include "Support/Coding/Checked.h"

namespace talvo::models {

size_t qHash(const QuoteTotals& totals, size_t seed) noexcept
{
    seed = hashing::hashValue(totals.subtotal, seed);
    seed = hashing::hashValue(totals.vatAmount, seed);
    return hashing::hashValue(totals.total, seed);
}

namespace QuoteMath {

qint64 lineNet(const QuoteLineItemInput& line)
{
    // For 1999 cents, quantity 3 and 10 percent off: gross 5997, factor 0.9, product 5397.3, net
    // 5397. At 22 percent VAT, totals() then gets 1187.34, rounded to 1187, and a total of 6584.
    const double gross = static_cast<double>(line.unitPrice) * line.quantity;
    const double factor = line.discountPct / -100.0 + 1.0;
    return roundedInteger<qint64>(factor * gross).value_or(0);
}

QuoteTotals totals(const QList<QuoteLineItemInput>& lines)
{
    QuoteTotals result;
    for (const QuoteLineItemInput& line : lines) {
        // The net and the VAT fall back to 0 separately: a NaN VAT rate drops the line's VAT but
        // keeps its net.
        const qint64 net = lineNet(line);
        // The multiplication before the division, as the service does it.
        const qint64 vat = roundedInteger<qint64>(static_cast<double>(net) * line.vatRate / 100.0).value_or(0);
        result.subtotal = saturatingAdd(result.subtotal, net);
        result.vatAmount = saturatingAdd(result.vatAmount, vat);
    }
    result.total = saturatingAdd(result.subtotal, result.vatAmount);
    return result;
}

} // namespace QuoteMath

} // namespace talvo::models
