#pragma once

// The enriched deal list: each deal list item with up to four extras
// (priority, progress, quote summary, last activity), and the page that
// carries the facts of the priority run. On the wire a row is one object: the
// item's own keys and the extras' keys beside them. A broken extra never costs
// the deal, and a broken row never costs the page.

#include "Models/Common/RecordHash.h"
#include "Models/Deals/DealList.h"
#include "Models/Deals/DealPriority.h"
#include "Models/Deals/DealProgress.h"
#include "Models/Deals/DealQuoteSummary.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Each extra that is missing, null or unreadable is absent.
struct DealListExtras {
    std::optional<DealPriority> priority;
    std::optional<DealProgress> progress;
    std::optional<DealQuoteSummary> quote;
    std::optional<DealLastDone> lastDone;

    bool isEmpty() const { return !priority && !progress && !quote && !lastDone; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.priority, "priority", Field::lenient);
        v(r.progress, "progress", Field::lenient);
        v(r.quote, "quote", Field::lenient);
        v(r.lastDone, "lastDone", Field::lenient);
    }
    friend bool operator==(const DealListExtras&, const DealListExtras&) = default;
};

struct DealListRow {
    DealListItem deal; // its keys are the row object's own
    std::optional<DealPriority> priority;
    std::optional<DealProgress> progress;
    std::optional<DealQuoteSummary> quote;
    std::optional<DealLastDone> lastDone;

    const QString& id() const { return deal.id; }
    DealListExtras extras() const { return {priority, progress, quote, lastDone}; }

    friend bool operator==(const DealListRow&, const DealListRow&) = default;
};

size_t qHash(const DealListRow& row, size_t seed = 0) noexcept;

struct DealListPriorityMeta {
    QString mode; // the service's own wording
    qint64 judged = 0;
    qint64 active = 0;
    qint64 computedAt = 0; // the service's timestamp, as sent
    bool truncated = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mode, "mode");
        v(r.judged, "judged");
        v(r.active, "active");
        v(r.computedAt, "computedAt");
        v(r.truncated, "truncated");
    }
    friend bool operator==(const DealListPriorityMeta&, const DealListPriorityMeta&) = default;
};

// Rows that fail are dropped; a missing or unreadable total is the number of rows kept.
struct DealListExtrasPage {
    QList<DealListRow> items;
    qint64 total = 0;
    std::optional<QString> nextCursor;
    std::optional<DealListPriorityMeta> priority;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | ListCoding::lossy);
        v(r.total, "total", Field::lenient);
        v(r.nextCursor, "nextCursor", Field::lenient);
        v(r.priority, "priority", Field::lenient);
    }
    // Without a readable total, the rows kept from this page.
    void afterDecode(const DecodedKeys& keys)
    {
        if (!keys.wasRead("total"))
            total = items.size();
    }

    friend bool operator==(const DealListExtrasPage&, const DealListExtrasPage&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealListExtras)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealListRow)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealListPriorityMeta)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealListExtrasPage)
