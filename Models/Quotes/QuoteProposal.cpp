/*
 * Builds proposals, cleans them after decoding and derives what is shown beside them: line totals,
 * the priced sum, the lines still lacking a price and the warnings. Decoding fills the fields
 * first, then afterDecode() drops lines without a description. The sums and lists are computed
 * afresh on each call from the current lines, so they follow later edits.
 */
#include "Models/Quotes/QuoteProposal.h"

#include "Models/Common/SaturatingMath.h"
#include "Support/Coding/Checked.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

// Takes the values as given: the trimming and blank handling listed in fields() belong to
// decoding, so a caller building a line directly must do its own.
QuoteProposalLine::QuoteProposalLine(QString description, double quantity, std::optional<qint64> unitPrice,
                                     double vatRate, std::optional<QString> unit, std::optional<QString> section,
                                     std::optional<QString> priceFrom, std::optional<QString> evidence)
    : description(std::move(description))
    , quantity(quantity)
    , unitPrice(unitPrice)
    , vatRate(vatRate)
    , unit(std::move(unit))
    , section(std::move(section))
    , priceFrom(std::move(priceFrom))
    , evidence(std::move(evidence))
{
}

std::optional<qint64> QuoteProposalLine::lineTotal() const
{
    if (!unitPrice)
        return std::nullopt;
    // A price of 1999 and a quantity of 1.5 give 2998.5, rounded to 2999. The VAT rate plays no
    // part.
    return roundedInteger<qint64>(static_cast<double>(*unitPrice) * quantity);
}

QuoteProposalWarnings::QuoteProposalWarnings(std::optional<double> discountRequestedPct,
                                             std::optional<QString> discountEvidence,
                                             std::optional<QString> openQuoteNumber)
    : discountRequestedPct(discountRequestedPct)
    , discountEvidence(std::move(discountEvidence))
    , openQuoteNumber(std::move(openQuoteNumber))
{
}

// Can be empty although isEmpty() is false: a requested discount of 0 counts as present there but
// yields no message here.
QList<QuoteProposalWarnings::Message> QuoteProposalWarnings::messages() const
{
    QList<Message> result;
    // The comparison also leaves out NaN, which is not greater than 0.
    if (discountRequestedPct && *discountRequestedPct > 0)
        result.append(Message::discount(*discountRequestedPct));
    if (openQuoteNumber)
        result.append(Message::openQuote(*openQuoteNumber));
    return result;
}

// Does not filter the lines: those with an empty description are removed only by afterDecode().
QuoteProposal::QuoteProposal(QString title, QString currency, std::optional<QString> dealId,
                             std::optional<QString> contactId, QList<QuoteProposalLine> lines,
                             std::optional<QString> notes, std::optional<QString> evidence,
                             QuoteProposalWarnings warnings, std::optional<QString> sourceLabel)
    : title(std::move(title))
    , currency(std::move(currency))
    , dealId(std::move(dealId))
    , contactId(std::move(contactId))
    , lines(std::move(lines))
    , notes(std::move(notes))
    , evidence(std::move(evidence))
    , warnings(std::move(warnings))
    , sourceLabel(std::move(sourceLabel))
{
}

// Net of nothing and without VAT: with lines of 2999, no price and 500, the sum is 3499. The
// unpriced line is left to unpricedLines(), so a sum of 0 does not prove that prices are missing.
qint64 QuoteProposal::pricedTotal() const
{
    qint64 sum = 0;
    for (const QuoteProposalLine& line : lines)
        if (line.unitPrice)
            sum = saturatingAdd(sum, line.lineTotal().value_or(0));
    return sum;
}

// Returns copies in proposal order; setting a price on one does not change the proposal.
QList<QuoteProposalLine> QuoteProposal::unpricedLines() const
{
    QList<QuoteProposalLine> result;
    for (const QuoteProposalLine& line : lines)
        if (line.needsPrice())
            result.append(line);
    return result;
}

void QuoteProposal::afterDecode()
{
    // isEmpty() is enough for descriptions of blanks only, because decoding has already trimmed
    // them. Removal keeps the order of the remaining lines but shifts their indexes.
    lines.removeIf([](const QuoteProposalLine& line) { return line.description.isEmpty(); });
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteProposalLine)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteProposalWarnings)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteProposal)
