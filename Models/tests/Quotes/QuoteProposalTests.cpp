/*
 * Checks a quote proposal: how it is read, what its lines add up to and which warnings it raises.
 * Decoding tidies the input by trimming texts, dropping lines without a description and rounding
 * prices. A price that can't be read stays absent instead of becoming 0, so the line can be listed
 * as still needing one. The totals then work on the decoded lines and skip those without an
 * amount.
 */
#include "Models/Quotes/QuoteProposal.h"

#include "Models/tests/ModelTesting.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

using QuoteProposalMessage = QuoteProposalWarnings::Message;

// Varies just the price and the quantity. The price is optional because a line without one is
// valid.
QuoteProposalLine quoteProposalPriced(std::optional<qint64> price, double quantity)
{
    return QuoteProposalLine(QStringLiteral("Voce"), quantity, price, 22.0, std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt);
}

} // namespace

TEST(QuoteProposal, AnEmptyObjectIsAnEmptyEuroProposal)
{
    const auto proposal = decode<QuoteProposal>("{}");
    EXPECT_EQ(proposal.title, "");
    EXPECT_EQ(proposal.currency, "EUR");
    EXPECT_EQ(proposal.dealId, std::nullopt);
    EXPECT_EQ(proposal.sourceLabel, std::nullopt);
    EXPECT_FALSE(proposal.hasLines());
    EXPECT_EQ(proposal.pricedTotal(), 0);
    EXPECT_TRUE(proposal.unpricedLines().isEmpty());
    EXPECT_TRUE(proposal.warnings.isEmpty());
    EXPECT_TRUE(proposal.warnings.messages().isEmpty());
    // Absent fields such as dealId are left out, while the empty list and the empty warnings
    // object are written.
    EXPECT_EQ(encodeJson(proposal), R"({"title":"","currency":"EUR","lines":[],"warnings":{}})");
    decodeFailure<QuoteProposal>("[]");
    // Null isn't read as an empty proposal. It fails just as an array does.
    decodeFailure<QuoteProposal>("null");
}

TEST(QuoteProposal, ReadsEveryFieldOnItsOwn)
{
    // The currency is trimmed and a blank one becomes EUR, but its case is kept: "  usd \n" gives
    // "usd", so comparing it with "USD" fails. The title keeps its spaces. Wrong types for lines
    // or warnings leave them empty.
    const struct {
        const char* name;
        QByteArray json;
        QString currency;
        QString title;
    } rows[] = {
        {"currency trimmed, case kept", R"({"currency":"  usd \n"})", "usd", ""},
        {"blank currency", R"({"currency":"   "})", "EUR", ""},
        {"null currency", R"({"currency":null})", "EUR", ""},
        {"numeric currency", R"({"currency":978,"title":"  Offerta "})", "EUR", "  Offerta "},
        {"wrong-typed title and lines", R"({"title":5,"lines":"none","warnings":"discount"})", "EUR", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto proposal = decode<QuoteProposal>(row.json);
        EXPECT_EQ(proposal.currency, row.currency);
        EXPECT_EQ(proposal.title, row.title);
        EXPECT_FALSE(proposal.hasLines());
        EXPECT_TRUE(proposal.warnings.isEmpty());
    }
}

TEST(QuoteProposal, KeepsOnlyLinesWithADescriptionAndRoundsTheirPrices)
{
    const auto proposal = decode<QuoteProposal>(R"({"dealId":"d1","lines":[
        {"description":"   ","unitPrice":100},
        7,
        null,
        {"description":"  Setup \n","unitPrice":12.5},
        {"description":"Licenza","quantity":2.5,"unitPrice":3,"vatRate":22,"unit":" pz ","section":"  ",
         "priceFrom":" listino ","evidence":"\t"},
        {"description":"Formazione","unitPrice":"12","quantity":"2"},
        {"description":"Consulenza","quantity":0.5,"unitPrice":-3},
        {"description":"Sconto","unitPrice":-12.5},
        {"description":"Enorme","unitPrice":1e30},
        {"description":"Vero","unitPrice":true}
    ]})");
    // Ten entries came in. The blank description, the 7 and the null are dropped, so the indexes
    // below count the remaining seven.
    ASSERT_EQ(proposal.lines.size(), 7);

    const QuoteProposalLine& setup = proposal.lines[0];
    // 12.5 rounds to 13. The missing quantity becomes 1, but the missing VAT rate becomes 0, not
    // the 22 that QuoteLineItemInput uses.
    EXPECT_EQ(setup,
              QuoteProposalLine(QStringLiteral("Setup"), 1.0, 13, 0.0, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt));
    EXPECT_EQ(setup.lineTotal(), 13);

    const QuoteProposalLine& licence = proposal.lines[1];
    EXPECT_EQ(licence.unit, "pz");
    // Optional texts are trimmed, and one that is blank after trimming is absent, not empty.
    EXPECT_EQ(licence.section, std::nullopt);
    EXPECT_EQ(licence.priceFrom, "listino");
    EXPECT_EQ(licence.evidence, std::nullopt);
    // 2.5 x 3 = 7.5.
    EXPECT_EQ(licence.lineTotal(), 8); // 7.5 rounds away from zero

    const QuoteProposalLine& training = proposal.lines[2];
    // The text "12" isn't taken as a price. Without a price there is no line total, which keeps an
    // unknown amount apart from a free line. The quantity, also sent as text, does have a
    // fallback.
    EXPECT_EQ(training.unitPrice, std::nullopt);
    EXPECT_EQ(training.quantity, 1.0);
    EXPECT_TRUE(training.needsPrice());
    EXPECT_EQ(training.lineTotal(), std::nullopt);

    EXPECT_EQ(proposal.lines[3].lineTotal(), -2); // -1.5
    EXPECT_EQ(proposal.lines[4].unitPrice, -13);
    // 1e30 doesn't fit in 64 bits and true isn't a number, so both lines stay but need a price.
    EXPECT_EQ(proposal.lines[5].unitPrice, std::nullopt);
    EXPECT_EQ(proposal.lines[6].unitPrice, std::nullopt);

    // Adds the rounded line totals, here 6. The three lines without a price add nothing, so the
    // sum is partial while unpricedLines isn't empty.
    EXPECT_EQ(proposal.pricedTotal(), 13 + 8 - 2 - 13);
    QStringList unpriced;
    for (const auto& line : proposal.unpricedLines())
        unpriced.append(line.description);
    EXPECT_EQ(unpriced, (QStringList{"Formazione", "Enorme", "Vero"}));

    // Written back and read again, the same proposal.
    EXPECT_EQ(decode<QuoteProposal>(encodeJson(proposal)), proposal);
    // Equal proposals have to hash alike, or lookups in hashed containers would miss them.
    EXPECT_EQ(qHash(decode<QuoteProposal>(encodeJson(proposal))), qHash(proposal));
    // The blank section and evidence were dropped on reading and don't come back on writing.
    EXPECT_EQ(encodedKeys(licence),
              (QStringList{"description", "quantity", "unitPrice", "vatRate", "unit", "priceFrom"}));
}

TEST(QuoteProposal, TotalsHoldAtTheLimits)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    // A total that overflows or isn't a number is absent here, whereas QuoteMath::lineNet gives 0
    // for such a line.
    EXPECT_EQ(quoteProposalPriced(max - 1, 3).lineTotal(), std::nullopt);
    EXPECT_EQ(quoteProposalPriced(1000, std::numeric_limits<double>::quiet_NaN()).lineTotal(), std::nullopt);

    QuoteProposal proposal;
    // The two halves nearly fill the range and the 5 goes past it, so the sum stays at the
    // maximum. The last line has a price but no total, and it doesn't disturb the result.
    proposal.lines = {quoteProposalPriced(max / 2, 1), quoteProposalPriced(max / 2, 1), quoteProposalPriced(5, 1),
                      quoteProposalPriced(max - 1, 3)};
    EXPECT_EQ(proposal.pricedTotal(), max);
    // The same in the other direction: the halves end just above the minimum and -5 would cross
    // it.
    proposal.lines = {quoteProposalPriced(-(max / 2), 1), quoteProposalPriced(-(max / 2), 1),
                      quoteProposalPriced(-5, 1)};
    EXPECT_EQ(proposal.pricedTotal(), std::numeric_limits<qint64>::min());
}

TEST(QuoteProposalWarnings, MessagesListTheDiscountFirstThenTheOpenQuote)
{
    // isEmpty and messages answer different questions. A discount of 0 or -5 was read, so the
    // warnings aren't empty, yet there is nothing to show. Evidence on its own counts as empty. A
    // blank open quote number is absent, while " Q-12 " keeps its spaces.
    const struct {
        const char* name;
        QByteArray json;
        bool empty;
        QList<QuoteProposalMessage> messages;
        std::optional<QString> openQuote;
    } rows[] = {
        {"both",
         R"({"discountRequestedPct":10,"openQuoteNumber":"Q-7"})",
         false,
         {QuoteProposalMessage::discount(10), QuoteProposalMessage::openQuote(QStringLiteral("Q-7"))},
         QStringLiteral("Q-7")},
        {"zero discount", R"({"discountRequestedPct":0})", false, {}, std::nullopt},
        {"negative discount", R"({"discountRequestedPct":-5})", false, {}, std::nullopt},
        {"open quote kept untrimmed",
         R"({"openQuoteNumber":" Q-12 "})",
         false,
         {QuoteProposalMessage::openQuote(QStringLiteral(" Q-12 "))},
         QStringLiteral(" Q-12 ")},
        {"blank open quote", R"({"openQuoteNumber":"  \n"})", true, {}, std::nullopt},
        {"evidence alone", R"({"discountEvidence":"  "})", true, {}, std::nullopt},
        {"wrong types", R"({"discountRequestedPct":"10","openQuoteNumber":12})", true, {}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto warnings = decode<QuoteProposalWarnings>(row.json);
        EXPECT_EQ(warnings.isEmpty(), row.empty);
        EXPECT_EQ(warnings.messages(), row.messages);
        EXPECT_EQ(warnings.openQuoteNumber, row.openQuote);
    }
    // The evidence is kept as it came, even when blank, although isEmpty ignores it.
    EXPECT_EQ(decode<QuoteProposalWarnings>(R"({"discountEvidence":"  "})").discountEvidence, "  ");

    EXPECT_EQ(QuoteProposalMessage::discount(10), QuoteProposalMessage::discount(10.0));
    EXPECT_NE(QuoteProposalMessage::discount(10), QuoteProposalMessage::discount(12));
    // The kind of message is part of equality, so a discount never equals an open quote.
    EXPECT_NE(QuoteProposalMessage::discount(0), QuoteProposalMessage::openQuote(QString()));
    EXPECT_NE(QuoteProposalMessage::openQuote("Q-1"), QuoteProposalMessage::openQuote("Q-2"));
}
