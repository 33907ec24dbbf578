#pragma once

// The answer of the deal's create and change calls: the changed record under its own
// key and the service's audit record of the change. The calls hand on only the record.
// With them, the body that recomputes one deal's health.

#include "Models/Deals/Deal.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct DealMutationResponse {
    Deal deal;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.deal, "deal");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const DealMutationResponse&, const DealMutationResponse&) = default;
};

// Recomputes one deal's health and, when asked, its next best action.
struct RefreshIntelligenceBody {
    bool generateNba = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.generateNba, "generateNba");
    }
    friend bool operator==(const RefreshIntelligenceBody&, const RefreshIntelligenceBody&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::RefreshIntelligenceBody)
