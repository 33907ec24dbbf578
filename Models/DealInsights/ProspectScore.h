#pragma once

// A contact's score as a prospect, computed by the service on five
// dimensions and taken as sent; the client derives only the mean.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct PciDimensions {
    qint64 easyToMeet = 0;
    qint64 easyToInterest = 0;
    qint64 easyToConvince = 0;
    qint64 canAfford = 0;
    qint64 easyToAmaze = 0;

    // The sum of the five divided by 5, truncated toward zero; summed in
    // 128 bits, so scores near the 64-bit limits give the exact mean.
    qint64 average() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.easyToMeet, "easyToMeet");
        v(r.easyToInterest, "easyToInterest");
        v(r.easyToConvince, "easyToConvince");
        v(r.canAfford, "canAfford");
        v(r.easyToAmaze, "easyToAmaze");
    }
    friend bool operator==(const PciDimensions&, const PciDimensions&) = default;
};

struct PciResult {
    QString contactId;
    std::optional<QString> company;
    std::optional<QString> contactName;
    qint64 score = 0;
    PciDimensions dimensions;
    std::optional<QString> reasoning;
    std::optional<Date> computedAt;
    std::optional<bool> fromCache;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.score, "score");
        v(r.dimensions, "dimensions");
        v(r.reasoning, "reasoning");
        v(r.computedAt, "computedAt");
        v(r.fromCache, "fromCache");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::PciDimensions)
TALVO_DECLARE_JSON_CODEC(talvo::models::PciResult)
