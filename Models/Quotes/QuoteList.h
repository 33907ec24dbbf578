#pragma once

// One page of the quote list. The page reads leniently (a quote that cannot
// be read is left out, missing page fields take defaults) while each quote on
// it reads strictly: a quote with a missing or mistyped field is not shown
// half-filled.

#include "Models/Common/AnyCodable.h"
#include "Models/Deals/DealQuoteSummary.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace talvo::models {

// Amounts in cents; times in milliseconds since 1970, read from a number or from ISO 8601 text with its zone.
struct QuoteSummaryItem {
    QString id;
    QString dealId;
    QString number;
    qint64 version = 0;
    QString title;
    QString status; // the service's own wording: "draft", "sent", "accepted", ...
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
    std::optional<qint64> presentationAt;
    std::optional<QString> revisionOfId;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<QString> dealTitle;
    std::optional<QString> company;
    std::optional<QString> contactName;
    QuoteSignal signal = QuoteSignal::unknown;         // the key must be there; its value never fails
    QuoteMomentKind moment = QuoteMomentKind::unknown; // likewise
    std::optional<AnyCodable> invoicing;               // carried as received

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
        v(r.presentationAt, "presentationAt", DateCoding::epochMillis);
        v(r.revisionOfId, "revisionOfId");
        v(r.createdAt, "createdAt", DateCoding::epochMillis);
        v(r.updatedAt, "updatedAt", DateCoding::epochMillis);
        v(r.dealTitle, "dealTitle");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.signal, "signal");
        v(r.moment, "moment");
        v(r.invoicing, "invoicing");
    }
    friend bool operator==(const QuoteSummaryItem&, const QuoteSummaryItem&) = default;
};

struct QuoteSummaryPage {
    QList<QuoteSummaryItem> items;     // in the order sent
    qint64 total = 0;                  // the service's count; the number of items read when it sends none
    std::optional<QString> nextCursor; // absent on the last page
    QMap<QString, qint64> counts;      // one value that is not an integer empties the map

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | ListCoding::lossy);
        v(r.total, "total", Field::lenient);
        v(r.nextCursor, "nextCursor", Field::lenient);
        v(r.counts, "counts", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);

    friend bool operator==(const QuoteSummaryPage&, const QuoteSummaryPage&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteSummaryItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteSummaryPage)
