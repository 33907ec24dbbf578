#pragma once

// What one company has bought: headline figures, one row per product with the
// history of its sales, and the recurring lines with their renewal dates.
// Read leniently; a product, sale or recurring line without its identifying
// fields is dropped from its list. Money is in cents.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// The state of a sold quote line; also the state of the line an asset came from.
enum class SoldLineStatus { accepted, invoiced, partiallyInvoiced, cancelled, unknown };

inline const EnumTable<SoldLineStatus>& enumTable(SoldLineStatus)
{
    using S = SoldLineStatus;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::accepted, "accepted"},
                                                         {S::invoiced, "invoiced"},
                                                         {S::partiallyInvoiced, "partially_invoiced"},
                                                         {S::cancelled, "cancelled"},
                                                         {S::unknown, "unknown"}});
    return table;
}

enum class SoldLineSource { quote, invoice, import, manual, unknown };

inline const EnumTable<SoldLineSource>& enumTable(SoldLineSource)
{
    using S = SoldLineSource;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::quote, "quote"},
                                                         {S::invoice, "invoice"},
                                                         {S::import, "import"},
                                                         {S::manual, "manual"},
                                                         {S::unknown, "unknown"}});
    return table;
}

enum class PurchaseRecurrence { annual, monthly, unknown };

inline const EnumTable<PurchaseRecurrence>& enumTable(PurchaseRecurrence)
{
    using R = PurchaseRecurrence;
    static const auto table = EnumTable<R>::withUnknown(
        R::unknown, {{R::annual, "annual"}, {R::monthly, "monthly"}, {R::unknown, "unknown"}});
    return table;
}

struct CompanyPurchases {
    // Headline figures. An answer without them carries a net figure of 0; a
    // figures object without `net12m` carries none, which tells the panel
    // that amounts are unavailable.
    struct Kpis {
        std::optional<qint64> net12m;
        std::optional<Date> lastPurchaseAt;
        std::optional<QString> lastQuoteId;
        std::optional<QString> lastQuoteNumber;
        qint64 recurringCount = 0;
        std::optional<Date> nextRenewalAt;

        static Kpis emptyFigures()
        {
            Kpis figures;
            figures.net12m = 0;
            return figures;
        }
        Kpis strippingAmounts() const;

        template <class V>
        static void fields(V& v, auto& r)
        {
            constexpr Options lax = Field::optional | Field::lenient;
            v(r.net12m, "net12m", lax);
            v(r.lastPurchaseAt, "lastPurchaseAt", lax);
            v(r.lastQuoteId, "lastQuoteId", lax);
            v(r.lastQuoteNumber, "lastQuoteNumber", lax);
            v(r.recurringCount, "recurringCount", lax);
            v(r.nextRenewalAt, "nextRenewalAt", lax);
        }
        friend bool operator==(const Kpis&, const Kpis&) = default;
    };

    // One sale of a product.
    struct HistoryEntry {
        Date soldAt;
        double quantity = 0;
        std::optional<qint64> unitPrice;
        std::optional<qint64> listUnitPrice;
        std::optional<QString> quoteNumber;
        SoldLineSource source = SoldLineSource::unknown;

        HistoryEntry strippingAmounts() const;
        // The discount against the list price in percent (negative above it);
        // nothing without both prices, with a list price of 0 or less, at the
        // list price itself, or when the two prices are too far apart for a
        // 64-bit difference.
        std::optional<double> discountPercent() const;

        template <class V>
        static void fields(V& v, auto& r)
        {
            constexpr Options lax = Field::optional | Field::lenient;
            v(r.soldAt, "soldAt");
            v(r.quantity, "quantity", lax);
            v(r.unitPrice, "unitPrice", lax);
            v(r.listUnitPrice, "listUnitPrice", lax);
            v(r.quoteNumber, "quoteNumber", lax);
            v(r.source, "source", lax);
        }
        friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
    };

    struct Product {
        QString key;
        std::optional<QString> productId;
        QString name;
        std::optional<QString> sku;
        double totalQuantity = 0;
        std::optional<QString> unit;
        std::optional<qint64> lastUnitPrice;
        std::optional<qint64> lastListUnitPrice;
        std::optional<qint64> currentListPrice;
        Date lastSoldAt;
        SoldLineStatus status = SoldLineStatus::unknown;
        QList<HistoryEntry> history;

        Product strippingAmounts() const;
        // The sales newest first; sales of one date keep the service's order.
        QList<HistoryEntry> sortedHistory() const;

        template <class V>
        static void fields(V& v, auto& r)
        {
            constexpr Options lax = Field::optional | Field::lenient;
            v(r.key, "key");
            v(r.productId, "productId", lax);
            v(r.name, "name", lax);
            v(r.sku, "sku", lax);
            v(r.totalQuantity, "totalQuantity", lax);
            v(r.unit, "unit", lax);
            v(r.lastUnitPrice, "lastUnitPrice", lax);
            v(r.lastListUnitPrice, "lastListUnitPrice", lax);
            v(r.currentListPrice, "currentListPrice", lax);
            v(r.lastSoldAt, "lastSoldAt");
            v(r.status, "status", lax);
            v(r.history, "history", lax | ListCoding::lossy);
        }
        friend bool operator==(const Product&, const Product&) = default;
    };

    struct Recurring {
        QString soldLineId;
        std::optional<QString> dealId;
        QString description;
        std::optional<qint64> unitPrice;
        PurchaseRecurrence recurrence = PurchaseRecurrence::unknown;
        std::optional<Date> periodStart;
        std::optional<Date> renewalDate;
        std::optional<QString> renewalDealId;

        Recurring strippingAmounts() const;

        template <class V>
        static void fields(V& v, auto& r)
        {
            constexpr Options lax = Field::optional | Field::lenient;
            v(r.soldLineId, "soldLineId");
            v(r.dealId, "dealId", lax);
            v(r.description, "description", lax);
            v(r.unitPrice, "unitPrice", lax);
            v(r.recurrence, "recurrence", lax);
            v(r.periodStart, "periodStart", lax);
            v(r.renewalDate, "renewalDate", lax);
            v(r.renewalDealId, "renewalDealId", lax);
        }
        friend bool operator==(const Recurring&, const Recurring&) = default;
    };

    Kpis kpis = Kpis::emptyFigures();
    QList<Product> products;
    QList<Recurring> recurring;
    bool pricesHidden = false;
    bool amountsStripped = false; // every money amount has been removed

    // A copy without any money amount, marked as stripped.
    CompanyPurchases strippingAmounts() const;
    bool amountsUnavailable() const;
    bool amountsWithheld() const;
    bool isEmpty() const { return products.isEmpty() && recurring.isEmpty(); }
    // The line with the earliest renewal date (past dates included); the first of equal ones.
    std::optional<Recurring> nextRenewal() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lax = Field::optional | Field::lenient;
        // Figures that are there but are not an object fail the answer.
        v(r.kpis, "kpis", Field::optional);
        v(r.products, "products", lax | ListCoding::lossy);
        v(r.recurring, "recurring", lax | ListCoding::lossy);
        v(r.pricesHidden, "pricesHidden", lax);
        v(r.amountsStripped, "amountsStripped", lax);
    }
    friend bool operator==(const CompanyPurchases&, const CompanyPurchases&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyPurchases::Kpis)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyPurchases::HistoryEntry)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyPurchases::Product)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyPurchases::Recurring)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyPurchases)
