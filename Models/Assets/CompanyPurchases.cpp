/*
 * Removes money amounts from a purchase record and derives discount, sale order and next renewal
 * from what it holds. CompanyPurchases::strippingAmounts works on a copy and calls the method of
 * the same name on the figures, products and recurring lines, and each product does so for its
 * history. The amountsStripped mark it sets lets amountsWithheld tell a net figure removed here
 * from one that was absent before.
 */
#include "Models/Assets/CompanyPurchases.h"

#include "Support/Coding/Json.h"

#include <algorithm>
#include <cmath>

namespace talvo::models {

CompanyPurchases::Kpis CompanyPurchases::Kpis::strippingAmounts() const
{
    Kpis out = *this;
    out.net12m.reset();
    return out;
}

CompanyPurchases::HistoryEntry CompanyPurchases::HistoryEntry::strippingAmounts() const
{
    HistoryEntry out = *this;
    out.unitPrice.reset();
    out.listUnitPrice.reset();
    return out;
}

std::optional<double> CompanyPurchases::HistoryEntry::discountPercent() const
{
    // A positive list price keeps the division below from dividing by zero. With a list price of
    // 20000 cents and a unit price of 15000, the result is 5000 / 20000 * 100 = 25; with a unit
    // price of 25000 it is -25.
    if (!unitPrice || !listUnitPrice || *listUnitPrice <= 0 || *listUnitPrice == *unitPrice)
        return std::nullopt;
    qint64 difference = 0;
    // A very large list price less a negative unit price can exceed 64 bits, which is undefined
    // behaviour in a plain signed subtraction.
    if (__builtin_sub_overflow(*listUnitPrice, *unitPrice, &difference))
        return std::nullopt;
    const double percent = static_cast<double>(difference) / static_cast<double>(*listUnitPrice) * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

CompanyPurchases::Product CompanyPurchases::Product::strippingAmounts() const
{
    Product out = *this;
    out.lastUnitPrice.reset();
    out.lastListUnitPrice.reset();
    out.currentListPrice.reset();
    for (HistoryEntry& entry : out.history)
        entry = entry.strippingAmounts();
    return out;
}

QList<CompanyPurchases::HistoryEntry> CompanyPurchases::Product::sortedHistory() const
{
    QList<HistoryEntry> sorted = history;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) { return a.soldAt > b.soldAt; });
    return sorted;
}

CompanyPurchases::Recurring CompanyPurchases::Recurring::strippingAmounts() const
{
    Recurring out = *this;
    out.unitPrice.reset();
    return out;
}

CompanyPurchases CompanyPurchases::strippingAmounts() const
{
    CompanyPurchases out = *this;
    out.kpis = kpis.strippingAmounts();
    for (Product& product : out.products)
        product = product.strippingAmounts();
    for (Recurring& line : out.recurring)
        line = line.strippingAmounts();
    out.amountsStripped = true;
    return out;
}

bool CompanyPurchases::amountsUnavailable() const { return pricesHidden || !kpis.net12m; }

// After stripping, net12m is empty, so amountsUnavailable is true while this stays false unless
// pricesHidden is set.
bool CompanyPurchases::amountsWithheld() const { return pricesHidden || (!kpis.net12m && !amountsStripped); }

std::optional<CompanyPurchases::Recurring> CompanyPurchases::nextRenewal() const
{
    const Recurring* first = nullptr;
    for (const Recurring& line : recurring) {
        if (line.renewalDate && (!first || *line.renewalDate < *first->renewalDate))
            first = &line;
    }
    if (!first)
        return std::nullopt;
    return *first;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyPurchases::Kpis)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyPurchases::HistoryEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyPurchases::Product)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyPurchases::Recurring)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyPurchases)
