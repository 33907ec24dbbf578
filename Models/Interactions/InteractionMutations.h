#pragma once

// The answer of the interaction's create and change calls: the changed record under its own
// key and the service's audit record of the change. The calls hand on only the record.

#include "Models/Interactions/Interaction.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct InteractionMutationResponse {
    Interaction interaction;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.interaction, "interaction");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const InteractionMutationResponse&, const InteractionMutationResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::InteractionMutationResponse)
