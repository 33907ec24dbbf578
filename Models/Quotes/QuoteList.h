#pragma once

// One page of the quote list. The page reads leniently (a quote that cannot
// be read is left out, missing page fields take defaults) while each quote on
// it reads strictly: a quote with a missing or mistyped field is not shown
// half-filled.

#include "Models/Common/AnyCodable.h"
#include "Models/Quotes/QuoteFacts.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace talvo::models {

// One quote of a page: its facts, and when it was presented, revised, made and changed.
struct QuoteSummaryItem : QuoteFacts {
    std::optional<qint64> presentationAt;
    std::optional<QString> revisionOfId;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<AnyCodable> invoicing; // carried as received

    template <class V>
    static void fields(V& v, auto& r)
    {
        factFields(v, r);
        v(r.presentationAt, "presentationAt", DateCoding::epochMillis);
        v(r.revisionOfId, "revisionOfId");
        v(r.createdAt, "createdAt", DateCoding::epochMillis);
        v(r.updatedAt, "updatedAt", DateCoding::epochMillis);
        contextFields(v, r);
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
