#pragma once

// The money of a quote, in whole cents. Each line's net and each line's VAT
// are rounded once, half away from zero; totals are plain sums. The steps run
// in double arithmetic in a fixed order because the service and the companion
// apps compute them that way: any other order or a decimal type would round a
// few lines a cent apart from them.

#include <QList>
#include <QtGlobal>

namespace talvo::models {

struct QuoteLineItemInput;

struct QuoteTotals {
    qint64 subtotal = 0;  // sum of the lines' nets
    qint64 vatAmount = 0; // sum of the lines' VAT
    qint64 total = 0;     // subtotal + vatAmount

    friend bool operator==(const QuoteTotals&, const QuoteTotals&) = default;
};

size_t qHash(const QuoteTotals& totals, size_t seed = 0) noexcept;

namespace QuoteMath {

// The line's net amount in cents. A line whose amount is not finite or does
// not fit 64 bits (a huge price times a quantity, a NaN quantity) counts 0.
qint64 lineNet(const QuoteLineItemInput& line);

// Sums held at the 64-bit limits; an empty list gives 0, 0, 0.
QuoteTotals totals(const QList<QuoteLineItemInput>& lines);

} // namespace QuoteMath

} // namespace talvo::models
