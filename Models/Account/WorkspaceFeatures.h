#pragma once

// The optional modules switched on for the workspace. A flag that cannot be
// read is off; only a value that is not an object fails.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

namespace talvo::models {

struct WorkspaceFeatures {
    bool priceLists = false;
    bool billora = false; // invoicing through the billora module
    bool assets = false;  // customer assets

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.priceLists, "priceLists", Field::optional | Field::lenient);
        v(r.billora, "billora", Field::optional | Field::lenient);
        v(r.assets, "assets", Field::optional | Field::lenient);
    }
    friend bool operator==(const WorkspaceFeatures&, const WorkspaceFeatures&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::WorkspaceFeatures)
