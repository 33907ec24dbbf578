/*
 * Plain records that a JSON codec fills through their fields() templates. QuoteNlEditPreviewWire
 * is the root: it holds the changes and rejections as lists, and the resulting content and both
 * totals as optionals. Each fields() takes its record by auto&, so one listing can serve a const
 * record as well as a mutable one, and a member left out of it is not carried. The records only
 * hold what arrived: nothing here recomputes a total or checks the result against the changes.
 */
#pragma once

// The preview of a natural-language edit of a quote: the changes the
// instruction would make, what the service refused, the quote's editable
// content after the changes and its totals before and after. Read like the
// quote record: every field lenient, no field fails the preview; dates stay
// the text that arrived.

#include "Models/Common/AnyCodable.h"
#include "Models/Quotes/QuoteDetail.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// The amounts default to 0, so a missing amount looks the same as a sent 0. Whether totals came at
// all is told by the optional that holds this record in the preview. total is a field of its own,
// not derived from the other two.
struct MazzoQuoteTotalsWire {
    qint64 subtotal = 0;
    qint64 vatAmount = 0;
    qint64 total = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subtotal, "subtotal", quoteLenientWhole);
        v(r.vatAmount, "vatAmount", quoteLenientWhole);
        v(r.total, "total", quoteLenientWhole);
    }
    friend bool operator==(const MazzoQuoteTotalsWire&, const MazzoQuoteTotalsWire&) = default;
};

// One flat record serves the different kinds of change, so apart from kind every field is optional
// and must be tested before use. kind stays text rather than an enum: a word unknown to this code
// is kept as it came, and a missing one leaves it empty.
struct QuoteNlEditChangeWire {
    QString kind; // a word of the service
    std::optional<QString> lineId;
    std::optional<QString> description;
    // from and to are doubles and can hold a fraction, unlike unitPrice and days, which are whole
    // numbers.
    std::optional<double> from;
    std::optional<double> to;
    std::optional<double> quantity;
    std::optional<qint64> unitPrice;
    std::optional<QString> priceSource;
    std::optional<QString> productId;
    std::optional<qint64> days;
    std::optional<QString> validUntil; // text as received
    std::optional<QString> blockKind;
    std::optional<QString> title;
    // Three states: absent, false and true. Testing the optional itself only tells whether a value
    // came, so read the value too.
    std::optional<bool> created;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.lineId, "lineId", Field::lenient);
        v(r.description, "description", Field::lenient);
        v(r.from, "from", Field::lenient);
        v(r.to, "to", Field::lenient);
        v(r.quantity, "quantity", Field::lenient);
        // The integer fields of this record, this one and days, take the same option as the three
        // totals above; the rest take Field::lenient.
        v(r.unitPrice, "unitPrice", quoteLenientWhole);
        v(r.priceSource, "priceSource", Field::lenient);
        v(r.productId, "productId", Field::lenient);
        v(r.days, "days", quoteLenientWhole);
        v(r.validUntil, "validUntil", Field::lenient);
        v(r.blockKind, "blockKind", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.created, "created", Field::lenient);
    }
    friend bool operator==(const QuoteNlEditChangeWire&, const QuoteNlEditChangeWire&) = default;
};

// op and reason are plain strings, so a missing one reads as empty; only detail can be absent.
struct QuoteNlEditRejectionWire {
    QString op;
    QString reason;
    std::optional<QString> detail;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.op, "op", Field::lenient);
        v(r.reason, "reason", Field::lenient);
        v(r.detail, "detail", Field::lenient);
    }
    friend bool operator==(const QuoteNlEditRejectionWire&, const QuoteNlEditRejectionWire&) = default;
};

// This record and the preview below define no operator==, unlike the three records above, so
// comparing two previews means comparing their members.
struct QuoteNlEditResultWire {
    // An empty list stands both for no lines and for a missing key. The same holds for textBlocks.
    QList<QuoteLineItemWire> lineItems;
    std::optional<double> headerDiscountPct;
    std::optional<QString> validUntil; // text as received, unlike the quote's date
    QList<QuoteTextBlockWire> textBlocks;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.lineItems, "lineItems", quoteLossyList);
        v(r.headerDiscountPct, "headerDiscountPct", Field::lenient);
        v(r.validUntil, "validUntil", Field::lenient);
        v(r.textBlocks, "textBlocks", quoteLossyList);
    }
};

struct QuoteNlEditPreviewWire {
    std::optional<QString> quoteId;
    std::optional<QString> instruction;
    // Two independent lists: an entry's index in one says nothing about the other, and either can
    // be empty.
    QList<QuoteNlEditChangeWire> changes;
    QList<QuoteNlEditRejectionWire> rejected;
    std::optional<QString> unclear;
    // The result and the two totals are absent independently of each other. Showing a difference
    // needs both totalsBefore and totalsAfter to be tested first.
    std::optional<QuoteNlEditResultWire> result;
    std::optional<MazzoQuoteTotalsWire> totalsBefore;
    std::optional<MazzoQuoteTotalsWire> totalsAfter;
    std::optional<AnyCodable> marginWarning; // held as received

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.quoteId, "quoteId", Field::lenient);
        v(r.instruction, "instruction", Field::lenient);
        v(r.changes, "changes", quoteLossyList);
        v(r.rejected, "rejected", quoteLossyList);
        v(r.unclear, "unclear", Field::lenient);
        v(r.result, "result", Field::lenient);
        v(r.totalsBefore, "totalsBefore", Field::lenient);
        v(r.totalsAfter, "totalsAfter", Field::lenient);
        v(r.marginWarning, "marginWarning", Field::lenient);
    }
};

} // namespace talvo::models

// These stand outside the namespace and therefore name their types in full.
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoQuoteTotalsWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteNlEditChangeWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteNlEditRejectionWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteNlEditResultWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteNlEditPreviewWire)
