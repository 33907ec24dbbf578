/*
 * Checks the reading of a company's purchase history and the rules computed from it. Decoding
 * drops unusable products, sales and recurring lines one by one and replaces odd values with
 * defaults, while a wrong overall shape fails. Stripping then removes the amounts from a decoded
 * answer and marks it, so missing figures can be told apart from withheld ones. The remaining
 * tests cover the next renewal, the discount and the order of sales.
 */
#include "Models/Assets/CompanyPurchases.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The date defaults to the epoch because the discount cases do not depend on it.
CompanyPurchases::HistoryEntry sale(std::optional<qint64> unit, std::optional<qint64> list, double ms = 0)
{
    CompanyPurchases::HistoryEntry entry;
    entry.soldAt = Date::fromMilliseconds(ms);
    entry.unitPrice = unit;
    entry.listUnitPrice = list;
    return entry;
}

} // namespace

TEST(CompanyPurchasesCoding, AnswerFiguresAndFlags)
{
    // Without kpis, or with null, net12m is 0. An empty kpis object further down gives nullopt
    // instead, and that is what marks the amounts as unavailable.
    const auto empty = decode<CompanyPurchases>("{}");
    EXPECT_EQ(empty.kpis.net12m, 0);
    EXPECT_TRUE(empty.products.isEmpty() && empty.recurring.isEmpty());
    EXPECT_FALSE(empty.amountsUnavailable() || empty.amountsWithheld());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(decode<CompanyPurchases>(R"({"kpis": null})").kpis.net12m, 0);

    const auto noNet = decode<CompanyPurchases>(R"({"kpis": {}})");
    EXPECT_EQ(noNet.kpis.net12m, std::nullopt);
    EXPECT_TRUE(noNet.amountsUnavailable() && noNet.amountsWithheld());
    // Stripping sets amountsStripped, so the figures are unavailable but no longer reported as
    // withheld: their absence is now explained by the stripping.
    const auto stripped = noNet.strippingAmounts();
    EXPECT_TRUE(stripped.amountsStripped);
    EXPECT_TRUE(stripped.amountsUnavailable());
    EXPECT_FALSE(stripped.amountsWithheld());
    // The pricesHidden flag is enough for withheld, even though net12m is 0 here and not missing.
    EXPECT_TRUE(decode<CompanyPurchases>(R"({"pricesHidden": true})").amountsWithheld());

    decodeFailure<CompanyPurchases>(R"({"kpis": "none"})");
    decodeFailure<CompanyPurchases>("[]");

    const auto figures =
        decode<CompanyPurchases>(
            R"({"kpis": {"net12m": 1.5, "recurringCount": "2", "lastQuoteNumber": "2026/7", "nextRenewalAt": 1000}})")
            .kpis;
    // A fractional amount is not rounded: 1.5 becomes nullopt. The count sent as text falls back
    // to 0, and a numeric date is read as milliseconds.
    EXPECT_EQ(figures.net12m, std::nullopt);
    EXPECT_EQ(figures.recurringCount, 0);
    EXPECT_EQ(figures.lastQuoteNumber, QStringLiteral("2026/7"));
    EXPECT_EQ(figures.nextRenewalAt, Date::fromMilliseconds(1000));
}

TEST(CompanyPurchasesCoding, ProductsHistoryAndRecurringLines)
{
    const auto answer = decode<CompanyPurchases>(R"({"kpis": {"net12m": 120000, "recurringCount": 1},
      "products": [
        {"key": "p1", "name": "Licenza", "totalQuantity": 2, "lastUnitPrice": 800, "lastListUnitPrice": 1000,
         "currentListPrice": 1100, "lastSoldAt": "2026-03-03T00:00:00Z", "status": "partially_invoiced", "sku": null,
         "history": [{"soldAt": 1000, "quantity": "3", "unitPrice": 80, "listUnitPrice": 100, "source": "Quote"},
                     {"quantity": 1},
                     {"soldAt": "2026-03-01T00:00:00Z", "source": 4}]},
        {"key": "p2", "lastSoldAt": "ieri"},
        {"key": "p3", "lastSoldAt": 2000, "status": 7},
        {"key": "p4"}],
      "recurring": [{"soldLineId": "r1", "recurrence": "Annual", "unitPrice": 500, "renewalDate": 9000},
                    {"description": "senza id"},
                    {"soldLineId": "r2", "recurrence": "monthly"}],
      "pricesHidden": "yes", "amountsStripped": 1})");
    // p2 has an unreadable lastSoldAt and p4 has none, so both are dropped. p3 stays, because its
    // odd status just becomes unknown.
    ASSERT_EQ(answer.products.size(), 2);
    const auto& licence = answer.products[0];
    EXPECT_EQ(licence.totalQuantity, 2.0);
    EXPECT_EQ(licence.status, SoldLineStatus::partiallyInvoiced);
    EXPECT_EQ(licence.sku, std::nullopt);
    // The middle sale has no soldAt and is dropped; the other two stay, although the quantity "3"
    // reads as 0.
    ASSERT_EQ(licence.history.size(), 2);
    EXPECT_EQ(licence.history[0].quantity, 0.0);
    EXPECT_EQ(licence.history[0].source, SoldLineSource::unknown);
    EXPECT_EQ(licence.history[1].source, SoldLineSource::unknown);
    EXPECT_EQ(answer.products[1].key, "p3");
    EXPECT_EQ(answer.products[1].status, SoldLineStatus::unknown);
    // The line without a soldLineId is dropped. "Annual" is kept as unknown, since the match is
    // case sensitive.
    ASSERT_EQ(answer.recurring.size(), 2);
    EXPECT_EQ(answer.recurring[0].recurrence, PurchaseRecurrence::unknown);
    EXPECT_EQ(answer.recurring[1].recurrence, PurchaseRecurrence::monthly);
    // Flags need a real boolean: "yes" and 1 both read as false.
    EXPECT_FALSE(answer.pricesHidden || answer.amountsStripped);
    EXPECT_FALSE(encodedKeys(licence).contains("sku"));
    // The unknown values must survive encoding as well, or the round trip would not give an equal
    // answer.
    EXPECT_EQ(decode<CompanyPurchases>(encodeJson(answer)), answer);

    const auto stripped = answer.strippingAmounts();
    EXPECT_EQ(stripped.kpis.net12m, std::nullopt);
    EXPECT_EQ(stripped.kpis.recurringCount, 1);
    // The optionals are tested for presence, so a price left at 0 would fail here too.
    EXPECT_FALSE(stripped.products[0].lastUnitPrice || stripped.products[0].lastListUnitPrice
                 || stripped.products[0].currentListPrice);
    EXPECT_FALSE(stripped.products[0].history[0].unitPrice || stripped.products[0].history[0].listUnitPrice);
    // Dates and counts remain after stripping; just the amounts go.
    EXPECT_EQ(stripped.products[0].history[0].soldAt, licence.history[0].soldAt);
    EXPECT_EQ(stripped.recurring[0].unitPrice, std::nullopt);
    EXPECT_EQ(stripped.recurring[0].renewalDate, Date::fromMilliseconds(9000));

    EXPECT_EQ(caseFromWire<SoldLineSource>("unknown"), SoldLineSource::unknown);
    // A direct lookup gives nullopt for an unmatched word, while the decoded sale above turns the
    // same "Quote" into unknown.
    EXPECT_EQ(caseFromWire<SoldLineSource>("Quote"), std::nullopt);
    // A status decoded by itself must be a string. The fallback to unknown for p3's status 7
    // happens when the product is read.
    decodeFailure<SoldLineStatus>("3");
}

TEST(CompanyPurchasesRules, NextRenewalTakesTheFirstEarliest)
{
    CompanyPurchases purchases;
    const auto line = [](const char* id, std::optional<double> ms) {
        CompanyPurchases::Recurring recurring;
        recurring.soldLineId = id;
        if (ms)
            recurring.renewalDate = Date::fromMilliseconds(*ms);
        return recurring;
    };
    // Lines without a renewal date don't take part, so this gives no result at all.
    purchases.recurring = {line("none", std::nullopt)};
    EXPECT_EQ(purchases.nextRenewal(), std::nullopt);
    // "first" and "second" tie at 100, and the one listed earlier must win.
    purchases.recurring = {line("none", std::nullopt), line("late", 9000), line("first", 100), line("second", 100)};
    EXPECT_EQ(purchases.nextRenewal()->soldLineId, "first");
}

TEST(CompanyPurchasesRules, DiscountAgainstListPrice)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    struct Case {
        std::optional<qint64> unit;
        std::optional<qint64> list;
        std::optional<double> percent;
    };
    // The percentage is the saving over the list price: 80 against 100 gives 20, and 120 gives
    // -20, a surcharge. Equal prices give no discount instead of 0, and a list price of zero or
    // less gives none, as does a missing price.
    const Case cases[] = {
        {80, 100, 20.0},
        {120, 100, -20.0},
        {100, 100, std::nullopt},
        {50, 0, std::nullopt},
        {50, -10, std::nullopt},
        {std::nullopt, 100, std::nullopt},
        {80, std::nullopt, std::nullopt},
        {1, 3, 200.0 / 3.0},
        // The difference has no 64-bit form.
        {-most, most, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto percent = sale(c.unit, c.list).discountPercent();
        // Presence is compared first, and the values are read just when both exist.
        EXPECT_EQ(percent.has_value(), c.percent.has_value());
        if (percent && c.percent) {
            EXPECT_DOUBLE_EQ(*percent, *c.percent);
        }
    }
}

TEST(CompanyPurchasesRules, HistoryNewestFirstStable)
{
    const double march1 = 1772323200000.0;
    // Two days of 86,400,000 ms later.
    const double march3 = march1 + 2 * 86400000.0;
    CompanyPurchases::Product product;
    // The unit prices 1, 2 and 3 serve as labels for the sales; the first and third share a date.
    product.history = {sale(1, 10, march1), sale(2, 10, march3), sale(3, 10, march1)};
    const auto sorted = product.sortedHistory();
    ASSERT_EQ(sorted.size(), 3);
    // The newest sale, 2, moves to the front, while 1 and 3 tie and keep their order.
    EXPECT_EQ(sorted[0].unitPrice, 2);
    EXPECT_EQ(sorted[1].unitPrice, 1);
    EXPECT_EQ(sorted[2].unitPrice, 3);
    // Sorting works on a copy: the product's own history still begins with sale 1.
    EXPECT_EQ(product.history[0].unitPrice, 1);
}
