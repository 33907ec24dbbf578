#pragma once

// The data of the assistant chat's two quote widgets: the card of one quote
// ("quote_card") and the list of quotes ("quote_list"). All of them read
// strictly: a missing required key or a mistyped value fails the widget, and
// one bad row fails the whole list, so a widget is shown whole or not at all.

#include "Models/Quotes/QuoteFacts.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// The card of one quote: its facts, who accepted it and how the chat shows it.
struct QuoteCardData : QuoteFacts {
    std::optional<QString> acceptedByName;
    qint64 updatedAt = 0;
    std::optional<QString> widgetType; // carried as received
    std::optional<QString> fallbackText;

    template <class V>
    static void fields(V& v, auto& r)
    {
        factFields(v, r);
        v(r.acceptedByName, "acceptedByName");
        contextFields(v, r);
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
