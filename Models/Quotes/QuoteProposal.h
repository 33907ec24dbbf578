#pragma once

// A quote the assistant proposes for a deal or a contact. It reads leniently
// throughout, so that a partly malformed proposal still shows: every field
// falls back to its default on its own, a line that cannot be read is left
// out, and only a proposal that is not an object at all fails. Prices are
// whole units of the currency the service sends them in.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct QuoteProposalLine {
    QString description; // trimmed; a line without one is dropped from its proposal
    double quantity = 1.0;
    std::optional<qint64> unitPrice; // a fraction rounds half away from zero; text or no 64-bit form is absent
    double vatRate = 0.0;
    std::optional<QString> unit; // trimmed, blank is absent, as the three below
    std::optional<QString> section;
    std::optional<QString> priceFrom;
    std::optional<QString> evidence;

    QuoteProposalLine() = default;
    QuoteProposalLine(QString description, double quantity, std::optional<qint64> unitPrice, double vatRate,
                      std::optional<QString> unit, std::optional<QString> section, std::optional<QString> priceFrom,
                      std::optional<QString> evidence);

    bool needsPrice() const { return !unitPrice; }
    // unitPrice x quantity rounded half away from zero; absent without a price or without a 64-bit result.
    std::optional<qint64> lineTotal() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.description, "description", Field::lenient | Field::trim);
        v(r.quantity, "quantity", Field::lenient);
        v(r.unitPrice, "unitPrice", Field::lenient | IntegerCoding::rounded);
        v(r.vatRate, "vatRate", Field::lenient);
        v(r.unit, "unit", Field::lenient | Field::blankIsAbsent | Field::trim);
        v(r.section, "section", Field::lenient | Field::blankIsAbsent | Field::trim);
        v(r.priceFrom, "priceFrom", Field::lenient | Field::blankIsAbsent | Field::trim);
        v(r.evidence, "evidence", Field::lenient | Field::blankIsAbsent | Field::trim);
    }
    friend bool operator==(const QuoteProposalLine&, const QuoteProposalLine&) = default;
};

struct QuoteProposalWarnings {
    // One note for the seller; shown, never sent.
    class Message {
    public:
        enum class Kind { discount, openQuote };

        static Message discount(double requestedPct) { return Message(Kind::discount, requestedPct, QString()); }
        static Message openQuote(QString number) { return Message(Kind::openQuote, 0.0, std::move(number)); }

        Kind kind() const { return kind_; }
        double discountPct() const { return discountPct_; }        // of `discount`
        const QString& openQuoteNumber() const { return number_; } // of `openQuote`

        friend bool operator==(const Message& a, const Message& b)
        {
            if (a.kind_ != b.kind_)
                return false;
            return a.kind_ == Kind::discount ? a.discountPct_ == b.discountPct_ : a.number_ == b.number_;
        }

    private:
        Message(Kind kind, double discountPct, QString number)
            : kind_(kind), discountPct_(discountPct), number_(std::move(number))
        {
        }
        Kind kind_;
        double discountPct_;
        QString number_;
    };

    std::optional<double> discountRequestedPct; // what the customer asked for, in percent
    std::optional<QString> discountEvidence;    // as sent, blank kept
    std::optional<QString> openQuoteNumber;     // as sent, untrimmed; blank is absent

    QuoteProposalWarnings() = default;
    QuoteProposalWarnings(std::optional<double> discountRequestedPct, std::optional<QString> discountEvidence,
                          std::optional<QString> openQuoteNumber);

    // The evidence alone is no warning.
    bool isEmpty() const { return !discountRequestedPct && !openQuoteNumber; }
    // The discount (only above 0) first, then the open quote.
    QList<Message> messages() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.discountRequestedPct, "discountRequestedPct", Field::lenient);
        v(r.discountEvidence, "discountEvidence", Field::lenient);
        v(r.openQuoteNumber, "openQuoteNumber", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const QuoteProposalWarnings&, const QuoteProposalWarnings&) = default;
};

struct QuoteProposal {
    QString title;                            // as sent
    QString currency = QStringLiteral("EUR"); // trimmed, case kept; blank is "EUR"
    std::optional<QString> dealId;
    std::optional<QString> contactId;
    QList<QuoteProposalLine> lines; // only lines with a description, in the order sent
    std::optional<QString> notes;
    std::optional<QString> evidence;
    QuoteProposalWarnings warnings;
    std::optional<QString> sourceLabel;

    QuoteProposal() = default;
    QuoteProposal(QString title, QString currency, std::optional<QString> dealId, std::optional<QString> contactId,
                  QList<QuoteProposalLine> lines, std::optional<QString> notes, std::optional<QString> evidence,
                  QuoteProposalWarnings warnings, std::optional<QString> sourceLabel);

    bool hasLines() const { return !lines.isEmpty(); }
    // The sum of the priced lines' totals, held at the 64-bit limits; a line without a 64-bit total adds 0.
    qint64 pricedTotal() const;
    QList<QuoteProposalLine> unpricedLines() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title", Field::lenient);
        v(r.currency, "currency", Field::lenient | Field::blankIsAbsent | Field::trim);
        v(r.dealId, "dealId", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.lines, "lines", Field::lenient | ListCoding::lossy);
        v(r.notes, "notes", Field::lenient);
        v(r.evidence, "evidence", Field::lenient);
        v(r.warnings, "warnings", Field::lenient);
        v(r.sourceLabel, "sourceLabel", Field::lenient);
    }
    // Lines without a description say nothing a seller can quote.
    void afterDecode();

    friend bool operator==(const QuoteProposal&, const QuoteProposal&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteProposalLine)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteProposalWarnings)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteProposal)
