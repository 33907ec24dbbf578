#pragma once

// The answer of the custom field's create and change calls: the changed record under its own
// key and the service's audit record of the change. The calls hand on only the record.

#include "Models/CustomFields/CustomFieldDefinition.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct CustomFieldMutationResponse {
    CustomFieldDefinition definition;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.definition, "definition");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const CustomFieldMutationResponse&, const CustomFieldMutationResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CustomFieldMutationResponse)
