#pragma once

// The data of the assistant chat's two quote widgets: the card of one quote
// ("quote_card") and the list of quotes ("quote_list"). All of them read
// strictly: a missing required key or a mistyped value fails the widget, and
// one bad row fails the whole list, so a widget is shown whole or not at all.

#include "Models/Deals/DealQuoteSummary.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Amounts in cents; times in milliseconds since 1970, read from a number or from ISO 8601 text with its zone.
struct QuoteCardData {
    QString id;
    QString dealId;
    QString number;
    qint64 version = 0;
    QString title;
    QString status;
    qint64 subtotal = 0;
    qint64 vatAmount = 0;
    qint64 total = 0;
    QString currency;
    qint64 contractYears = 0;
    std::optional<qint64> contractTotal;
    std::optional<qint64> validUntil;
    std::optional<qint64> sentAt;
    std::optional<qint64> acceptedAt;
    std::optional<qint64> rejectedAt;
    qint64 viewCount = 0;
    std::optional<qint64> lastViewedAt;
    std::optional<QString> acceptedByName;
    std::optional<QString> dealTitle;
    std::optional<QString> company;
    std::optional<QString> contactName;
    QuoteSignal signal = QuoteSignal::unknown;         // the key must be there; its value never fails
    QuoteMomentKind moment = QuoteMomentKind::unknown; // likewise
    qint64 updatedAt = 0;
    std::optional<QString> widgetType; // carried as received
    std::optional<QString> fallbackText;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.dealId, "dealId");
        v(r.number, "number");
        v(r.version, "version");
        v(r.title, "title");
        v(r.status, "status");
        v(r.subtotal, "subtotal");
        v(r.vatAmount, "vatAmount");
        v(r.total, "total");
        v(r.currency, "currency");
        v(r.contractYears, "contractYears");
        v(r.contractTotal, "contractTotal");
        v(r.validUntil, "validUntil", DateCoding::epochMillis);
        v(r.sentAt, "sentAt", DateCoding::epochMillis);
        v(r.acceptedAt, "acceptedAt", DateCoding::epochMillis);
        v(r.rejectedAt, "rejectedAt", DateCoding::epochMillis);
        v(r.viewCount, "viewCount");
        v(r.lastViewedAt, "lastViewedAt", DateCoding::epochMillis);
        v(r.acceptedByName, "acceptedByName");
        v(r.dealTitle, "dealTitle");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.signal, "signal");
        v(r.moment, "moment");
        v(r.updatedAt, "updatedAt", DateCoding::epochMillis);
        v(r.widgetType, "widgetType");
        v(r.fallbackText, "fallbackText");
    }
    friend bool operator==(const QuoteCardData&, const QuoteCardData&) = default;
};

struct QuoteListRow {
    QString id;
    QString dealId;
    QString number;
    qint64 version = 0;
    QString title;
    QString status;
    qint64 total = 0; // VAT included
    QString currency;
    std::optional<qint64> validUntil;
    qint64 viewCount = 0;
    QuoteSignal signal = QuoteSignal::unknown;
    QuoteMomentKind moment = QuoteMomentKind::unknown;
    std::optional<QString> dealTitle;
    std::optional<QString> company;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.dealId, "dealId");
        v(r.number, "number");
        v(r.version, "version");
        v(r.title, "title");
        v(r.status, "status");
        v(r.total, "total");
        v(r.currency, "currency");
        v(r.validUntil, "validUntil", DateCoding::epochMillis);
        v(r.viewCount, "viewCount");
        v(r.signal, "signal");
        v(r.moment, "moment");
        v(r.dealTitle, "dealTitle");
        v(r.company, "company");
    }
    friend bool operator==(const QuoteListRow&, const QuoteListRow&) = default;
};

// The filter that produced a list; an empty object is a filter on nothing.
struct QuoteListFilter {
    std::optional<QString> status;
    std::optional<QString> dealId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status");
        v(r.dealId, "dealId");
    }
    friend bool operator==(const QuoteListFilter&, const QuoteListFilter&) = default;
};

struct QuoteListData {
    QList<QuoteListRow> items; // in the order sent
    qint64 count = 0;          // quotes the service counted
    bool hasMore = false;
    QuoteListFilter filter;
    std::optional<QString> widgetType; // carried as received
    std::optional<QString> fallbackText;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items");
        v(r.count, "count");
        v(r.hasMore, "hasMore");
        v(r.filter, "filter");
        v(r.widgetType, "widgetType");
        v(r.fallbackText, "fallbackText");
    }
    friend bool operator==(const QuoteListData&, const QuoteListData&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteCardData)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteListRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteListFilter)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteListData)
