/*
 * Maps quote JSON to plain records, each listing its members, keys and reading options in a static
 * fields function that the codec visits. The initialiser beside a member doubles as its fallback,
 * so changing a default also changes how incomplete data reads. Optional members keep "not sent"
 * apart from zero or empty text. The action answers wrap the same QuoteDetail record, so its rules
 * apply wherever a quote arrives.
 */
#pragma once

// The full quote record and the answers of the quote actions. Lenient
// throughout: once the value is an object, a quote always reads, each field
// that is missing or unreadable taking a fixed fallback; a line or text block
// that is not an object leaves its list. Only the answers that carry a
// "quote" fail, when that quote is missing or not an object.
//
// Amounts are whole units of the smallest currency unit (cents for "EUR");
// rates and discounts are percentages (22 means 22 %).

#include "Models/Common/AnyCodable.h"
#include "Models/Deals/DealQuoteSummary.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Used for every qint64 field in these records, so that whole amounts and counts share one
// rounding rule; percentages and quantities stay doubles and use plain lenient reading.
inline constexpr Options quoteLenientWhole = Field::lenient | IntegerCoding::rounded;
// Drops single bad entries instead of the whole list: of three entries where the second is a bare
// text, the first and third remain. Positions in the list may therefore differ from those sent.
inline constexpr Options quoteLossyList = Field::lenient | ListCoding::lossy;

// One line of a quote.
struct QuoteLineItemWire {
    // Stays absent when not sent; unlike a text block, a line gets no substitute id.
    std::optional<QString> id;
    QString description;
    // A double, so 1.5 units can be held. With the defaults around it, an empty object reads as
    // one unit at price 0 with 22 % VAT.
    double quantity = 1;
    qint64 unitPrice = 0;
    double vatRate = 22;
    // Absent means no discount was given, which a value of 0 would not show.
    std::optional<double> discountPct;
    std::optional<QString> productId;
    std::optional<QString> sku;
    std::optional<QString> unit;
    std::optional<qint64> listUnitPrice;
    std::optional<QString> priceSource;
    // Absent means the cost is not known; treating it as 0 would make the whole price look like
    // margin.
    std::optional<qint64> unitCost;
    std::optional<QString> recurrence;
    std::optional<QString> section;
    std::optional<QString> vatNature;
    std::optional<QString> vatNatureRef;
    std::optional<QString> periodStart; // text as received
    std::optional<QString> periodEnd;   // text as received

    // The record type is deduced, so the same list accepts a const or a mutable record. The quoted
    // keys are the wire contract: a member can be renamed freely, its key cannot.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.description, "description", Field::lenient);
        v(r.quantity, "quantity", Field::lenient);
        v(r.unitPrice, "unitPrice", quoteLenientWhole);
        v(r.vatRate, "vatRate", Field::lenient);
        v(r.discountPct, "discountPct", Field::lenient);
        v(r.productId, "productId", Field::lenient);
        v(r.sku, "sku", Field::lenient);
        v(r.unit, "unit", Field::lenient);
        v(r.listUnitPrice, "listUnitPrice", quoteLenientWhole);
        v(r.priceSource, "priceSource", Field::lenient);
        v(r.unitCost, "unitCost", quoteLenientWhole);
        v(r.recurrence, "recurrence", Field::lenient);
        v(r.section, "section", Field::lenient);
        v(r.vatNature, "vatNature", Field::lenient);
        v(r.vatNatureRef, "vatNatureRef", Field::lenient);
        v(r.periodStart, "periodStart", Field::lenient);
        v(r.periodEnd, "periodEnd", Field::lenient);
    }
    friend bool operator==(const QuoteLineItemWire&, const QuoteLineItemWire&) = default;
};

// One text block of a quote. A block without a readable "id" gets a fresh
// upper-case UUID at every decoding.
struct QuoteTextBlockWire {
    QString id;
    // Kept as text, so a kind this client does not know is preserved rather than replaced.
    QString kind = QStringLiteral("custom");
    std::optional<QString> title;
    QString md; // Markdown
    // Three states: true, false and not stated.
    std::optional<bool> onerous;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.md, "md", Field::lenient);
        v(r.onerous, "onerous", Field::lenient);
    }
    // Takes the set of keys that were read because the id member alone cannot tell a missing id
    // from an empty one.
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const QuoteTextBlockWire&, const QuoteTextBlockWire&) = default;
};

// The quote as the service reports it. Subtotal, VAT, total and margins are read as separate
// values, and nothing here recomputes them from the lines; if a bad line is dropped, the total
// still includes whatever the service counted.
struct QuoteDetail {
    QString id;
    std::optional<QString> workspaceId;
    // Not optional, unlike the workspace, company and contact ids: a missing deal id reads as
    // empty text.
    QString dealId;
    std::optional<QString> companyId;
    std::optional<QString> contactId;
    QString number;
    qint64 version = 1;
    QString title;
    // Plain text, so a status unknown to the client is kept; only a missing or unreadable one
    // becomes "draft".
    QString status = QStringLiteral("draft");
    QList<QuoteLineItemWire> lineItems;
    qint64 subtotal = 0;
    qint64 vatAmount = 0;
    qint64 total = 0;
    // The fallback also decides how amounts are understood: without a currency, a total of 12550
    // reads as 125.50 euros.
    QString currency = QStringLiteral("EUR");
    qint64 contractYears = 1;
    std::optional<qint64> contractTotal;
    std::optional<Date> validUntil;
    std::optional<Date> sentAt;
    std::optional<Date> acceptedAt;
    std::optional<Date> rejectedAt;
    Date createdAt; // 1970-01-01 when missing, never the current time
    // Falls back to the same fixed date as createdAt, so a missing time sorts as very old, not as
    // just changed.
    Date updatedAt;
    std::optional<QString> notes;
    // A percentage for the whole quote, separate from the discountPct of each line.
    std::optional<double> headerDiscountPct;
    QList<QuoteTextBlockWire> textBlocks;
    // Cost, margin and commission stay absent when not sent, so a missing margin cannot be
    // mistaken for a margin of zero.
    std::optional<qint64> totalCost;
    std::optional<qint64> marginAmount;
    std::optional<double> commissionPct;
    std::optional<qint64> commissionAmount;
    std::optional<qint64> contractMargin;
    std::optional<QString> revisionOfId;
    // A missing count reads as 0, the same as a quote nobody has opened.
    qint64 viewCount = 0;
    std::optional<Date> lastViewedAt;
    std::optional<Date> presentationAt;
    std::optional<QString> documentSha256;
    std::optional<Date> publicTokenExpiresAt;
    std::optional<AnyCodable> issuer;    // held as received
    std::optional<AnyCodable> invoicing; // held as received
    std::optional<QString> dealTitle;
    std::optional<QString> company;
    std::optional<QString> contactName;
    std::optional<QuoteSignal> signal;
    std::optional<QuoteMomentKind> moment;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.workspaceId, "workspaceId", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.companyId, "companyId", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.number, "number", Field::lenient);
        v(r.version, "version", quoteLenientWhole);
        v(r.title, "title", Field::lenient);
        v(r.status, "status", Field::lenient);
        // Lossy here and for the text blocks, so one malformed entry does not cost the quote its
        // other content.
        v(r.lineItems, "lineItems", quoteLossyList);
        v(r.subtotal, "subtotal", quoteLenientWhole);
        v(r.vatAmount, "vatAmount", quoteLenientWhole);
        v(r.total, "total", quoteLenientWhole);
        v(r.currency, "currency", Field::lenient);
        v(r.contractYears, "contractYears", quoteLenientWhole);
        v(r.contractTotal, "contractTotal", quoteLenientWhole);
        v(r.validUntil, "validUntil", Field::lenient);
        v(r.sentAt, "sentAt", Field::lenient);
        v(r.acceptedAt, "acceptedAt", Field::lenient);
        v(r.rejectedAt, "rejectedAt", Field::lenient);
        v(r.createdAt, "createdAt", Field::lenient);
        v(r.updatedAt, "updatedAt", Field::lenient);
        v(r.notes, "notes", Field::lenient);
        v(r.headerDiscountPct, "headerDiscountPct", Field::lenient);
        v(r.textBlocks, "textBlocks", quoteLossyList);
        v(r.totalCost, "totalCost", quoteLenientWhole);
        v(r.marginAmount, "marginAmount", quoteLenientWhole);
        v(r.commissionPct, "commissionPct", Field::lenient);
        v(r.commissionAmount, "commissionAmount", quoteLenientWhole);
        v(r.contractMargin, "contractMargin", quoteLenientWhole);
        v(r.revisionOfId, "revisionOfId", Field::lenient);
        v(r.viewCount, "viewCount", quoteLenientWhole);
        v(r.lastViewedAt, "lastViewedAt", Field::lenient);
        v(r.presentationAt, "presentationAt", Field::lenient);
        v(r.documentSha256, "documentSha256", Field::lenient);
        v(r.publicTokenExpiresAt, "publicTokenExpiresAt", Field::lenient);
        v(r.issuer, "issuer", Field::lenient);
        v(r.invoicing, "invoicing", Field::lenient);
        v(r.dealTitle, "dealTitle", Field::lenient);
        v(r.company, "company", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.signal, "signal", Field::lenient);
        v(r.moment, "moment", Field::lenient);
    }
};

// Answer of the status transition.
struct QuoteTransitionResponse {
    QuoteDetail quote;
    std::optional<AnyCodable> before;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Required, as no lenient option is given. An empty object still satisfies it and reads as
        // a draft at version 1 with an empty id, so a successful decode does not prove that the id
        // is filled.
        v(r.quote, "quote");
        v(r.before, "before", Field::lenient);
        v(r.auditId, "auditId", Field::lenient);
    }
};

// Answer of the share action: the quote's public link.
struct QuoteShareResponse {
    // Token and url fall back to empty text, so an answer without a link still decodes; callers
    // have to check for empty text before using it.
    QString token;
    QString url;
    std::optional<Date> expiresAt;
    std::optional<QString> documentSha256;
    std::optional<QString> status;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.token, "token", Field::lenient);
        v(r.url, "url", Field::lenient);
        v(r.expiresAt, "expiresAt", Field::lenient);
        v(r.documentSha256, "documentSha256", Field::lenient);
        v(r.status, "status", Field::lenient);
    }
};

// Answer of the revise action: the new revision.
struct QuoteReviseResponse {
    QuoteDetail quote;
    // Lenient, so its absence does not fail the answer, while a missing quote does.
    std::optional<QString> supersededId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.quote, "quote");
        v(r.supersededId, "supersededId", Field::lenient);
    }
};

// Answer of the duplicate, field patch and design patch.
struct QuoteMutationEnvelope {
    QuoteDetail quote;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The quote comes back whole, so a caller can replace its copy instead of merging the
        // patch.
        v(r.quote, "quote");
        v(r.auditId, "auditId", Field::lenient);
    }
};

// A contact who can receive the quote.
struct QuoteRecipientWire {
    QString contactId;
    QString name;
    std::optional<QString> company;
    std::optional<QString> role;
    QString email;
    // False when missing, so a list may contain no main recipient, and nothing here prevents
    // several.
    bool primary = false; // the main recipient

    // Returns a reference into the record, valid only while the record lives and contactId is not
    // changed.
    const QString& id() const { return contactId; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId", Field::lenient);
        v(r.name, "name", Field::lenient);
        v(r.company, "company", Field::lenient);
        v(r.role, "role", Field::lenient);
        v(r.email, "email", Field::lenient);
        v(r.primary, "primary", Field::lenient);
    }
    friend bool operator==(const QuoteRecipientWire&, const QuoteRecipientWire&) = default;
};

struct QuoteRecipientsResponse {
    QList<QuoteRecipientWire> recipients;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // A missing or unreadable list reads as empty, which looks the same as a quote with no
        // possible recipients.
        v(r.recipients, "recipients", quoteLossyList);
    }
};

} // namespace talvo::models

// Each declaration has its matching definition in QuoteDetail.cpp; a new record needs both. They
// stand outside the namespace and so use full type names.
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteLineItemWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteTextBlockWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDetail)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteTransitionResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteShareResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteReviseResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteMutationEnvelope)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteRecipientWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteRecipientsResponse)
