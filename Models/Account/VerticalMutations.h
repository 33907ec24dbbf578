#pragma once

// The answer of the vertical's create and change calls: the changed record under its own
// key and the service's audit record of the change. The calls hand on only the record.

#include "Models/Account/Verticals.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct VerticalMutationResponse {
    Vertical vertical;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.vertical, "vertical");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const VerticalMutationResponse&, const VerticalMutationResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::VerticalMutationResponse)
