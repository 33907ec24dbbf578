/*
 * Checks the editable quote line: how it is read from JSON, written back and built from a proposed
 * line. Each line gets an id of its own when it is decoded or converted. That id takes part in
 * equality and is never in the JSON, so a round trip has to copy the id over before it can compare
 * lines. One test replaces the id source through a scope in order to predict the ids; the others
 * only check that ids exist or differ.
 */
#include "Models/Quotes/QuoteLineItem.h"

#include "Models/Inbox/ConversationMessage.h"
#include "Models/tests/ModelTesting.h"
#include "Support/Coding/DecodeSources.h"
#include "TestSupport/TestClock.h"

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Ids 1, 2, 3, ... so a test can tell which decoding made a line.
std::function<QUuid()> quoteLineNumberedUuids()
{
    // The counter sits behind a shared pointer because a std::function may be copied. All copies
    // then advance the same counter, whereas a captured plain number would restart in each copy.
    auto next = std::make_shared<uint>(0);
    // Incremented before use, so the first id is 1. Starting at 0 would give the null QUuid.
    return [next] { return QUuid(++*next, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
}

// One JSON input and the line expected from it. The id isn't listed, since it differs with each
// decoding.
struct QuoteLineDecodeRow {
    const char* name;
    QByteArray json;
    QString description;
    double quantity;
    qint64 unitPrice;
    double vatRate;
    double discountPct;
};

} // namespace

TEST(QuoteLineItemInput, DecodesEachFieldOnItsOwnWithItsDefault)
{
    // One bad field doesn't affect the others. The price has to be a whole number within 64 bits:
    // 12.0 is read as 12, while 12.5 and 1e30 give 0 and aren't rounded or clamped. Quantity falls
    // back to 1 and the VAT rate to 22, so "{}" is one unit at price 0.
    const QuoteLineDecodeRow rows[] = {
        {"empty object", "{}", "", 1.0, 0, 22.0, 0.0},
        {"all nulls", R"({"description":null,"quantity":null,"unitPrice":null,"vatRate":null,"discountPct":null})", "",
         1.0, 0, 22.0, 0.0},
        {"every field", R"({"description":" Setup ","quantity":2.5,"unitPrice":1999,"vatRate":10,"discountPct":5})",
         " Setup ", 2.5, 1999, 10.0, 5.0},
        {"quantity as text", R"({"quantity":"3"})", "", 1.0, 0, 22.0, 0.0},
        {"fractional price", R"({"unitPrice":12.5})", "", 1.0, 0, 22.0, 0.0},
        {"whole price with a zero fraction", R"({"unitPrice":12.0})", "", 1.0, 12, 22.0, 0.0},
        {"price beyond 64 bits", R"({"unitPrice":1e30})", "", 1.0, 0, 22.0, 0.0},
        {"wrong types", R"({"description":5,"vatRate":"22","discountPct":true})", "", 1.0, 0, 22.0, 0.0},
        {"extra keys", R"({"description":"A","id":"x","total":9})", "A", 1.0, 0, 22.0, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto line = decode<QuoteLineItemInput>(row.json);
        EXPECT_EQ(line.description, row.description);
        EXPECT_EQ(line.quantity, row.quantity);
        EXPECT_EQ(line.unitPrice, row.unitPrice);
        EXPECT_EQ(line.vatRate, row.vatRate);
        EXPECT_EQ(line.discountPct, row.discountPct);
        EXPECT_FALSE(line.id.isNull());
    }
    // Field leniency ends at the outer shape: an array or a bare text is an error, and that error
    // carries a message.
    EXPECT_FALSE(decodeFailure<QuoteLineItemInput>("[]").message().isEmpty());
    EXPECT_FALSE(decodeFailure<QuoteLineItemInput>(R"("line")").message().isEmpty());
}

TEST(QuoteLineItemInput, EveryDecodingIsANewLine)
{
    talvo::testing::TestClock clock;
    // Has to stand before the decodes, which draw their ids from this source while the scope
    // lives. The ids 1 and 2 below also show that each decode draws exactly one.
    coding::DecodeSourcesScope scope(clock, quoteLineNumberedUuids());
    const auto first = decode<QuoteLineItemInput>("{}");
    const auto second = decode<QuoteLineItemInput>("{}");
    EXPECT_EQ(first.id, QUuid(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(second.id, QUuid(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_NE(first, second);
    EXPECT_NE(qHash(first), qHash(second));

    // Two lines with equal contents differ by id alone, and once the ids match both equality and
    // hash agree. Lines used as keys depend on that agreement.
    QuoteLineItemInput same = second;
    same.id = first.id;
    EXPECT_EQ(first, same);
    EXPECT_EQ(qHash(first), qHash(same));
}

TEST(QuoteLineItemInput, WritesTheDiscountOnlyWhenThereIsOne)
{
    const QUuid id = QUuid::createUuid();
    // The discount is written only when it is above zero. A missing key reads back as 0, so
    // leaving out 0 loses nothing, but a line with -5 would come back with 0. NaN has no JSON
    // number and is left out as well.
    const struct {
        double discount;
        QByteArray expected;
    } rows[] = {
        {0.0, R"({"description":"Canone","quantity":2,"unitPrice":1000,"vatRate":22})"},
        {-5.0, R"({"description":"Canone","quantity":2,"unitPrice":1000,"vatRate":22})"},
        {std::nan(""), R"({"description":"Canone","quantity":2,"unitPrice":1000,"vatRate":22})"},
        {5.0, R"({"description":"Canone","quantity":2,"unitPrice":1000,"vatRate":22,"discountPct":5})"},
        {12.5, R"({"description":"Canone","quantity":2,"unitPrice":1000,"vatRate":22,"discountPct":12.5})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.discount);
        const QuoteLineItemInput line(id, QStringLiteral("Canone"), 2.0, 1000, 22.0, row.discount);
        EXPECT_EQ(encodeJson(line), row.expected);
    }

    // What is written reads back as the same line, but for the id.
    const QuoteLineItemInput line(id, QStringLiteral("Canone"), 0.5, -250, 4.0, 7.5);
    // A negative price and a fractional quantity survive the trip.
    QuoteLineItemInput back = decode<QuoteLineItemInput>(encodeJson(line));
    EXPECT_NE(back.id, id);
    back.id = id;
    EXPECT_EQ(back, line);
}

TEST(QuoteLineItemInput, TakesTheProposedLineWithTheDecodingDefaults)
{
    ProposedQuoteLineItem full;
    full.description = QStringLiteral("Licenza");
    full.quantity = 3.0;
    full.unitPrice = 4999;
    full.vatRate = 10.0;
    full.discountPct = 7.5;
    const QuoteLineItemInput fromFull = full.lineInput();
    EXPECT_EQ(fromFull.description, "Licenza");
    EXPECT_EQ(fromFull.quantity, 3.0);
    EXPECT_EQ(fromFull.unitPrice, 4999);
    EXPECT_EQ(fromFull.vatRate, 10.0);
    EXPECT_EQ(fromFull.discountPct, 7.5);
    EXPECT_FALSE(fromFull.id.isNull());

    // An empty proposal gives the same values as decoding "{}": quantity 1, price 0, VAT 22, no
    // discount. Keep both sets of defaults in step.
    const QuoteLineItemInput fromEmpty = ProposedQuoteLineItem{}.lineInput();
    EXPECT_EQ(fromEmpty.description, "");
    EXPECT_EQ(fromEmpty.quantity, 1.0);
    EXPECT_EQ(fromEmpty.unitPrice, 0);
    EXPECT_EQ(fromEmpty.vatRate, 22.0);
    EXPECT_EQ(fromEmpty.discountPct, 0.0);
    // Converting twice gives two different lines, so the result should be kept if its id matters
    // later.
    EXPECT_NE(ProposedQuoteLineItem{}.lineInput().id, fromEmpty.id);
}
