#pragma once

// One value that an enrichment proposes, with the service's confidence in it.
// A value proposed as null and no value are the same record.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <optional>

namespace talvo::models {

struct CompanyEnrichmentField {
    std::optional<AnyCodable> value;
    double confidence = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.value, "value");
        v(r.confidence, "confidence");
    }
    friend bool operator==(const CompanyEnrichmentField&, const CompanyEnrichmentField&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyEnrichmentField)
