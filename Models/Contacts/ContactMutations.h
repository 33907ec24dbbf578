#pragma once

// The answer of the contact's create and change calls: the changed record under its own
// key and the service's audit record of the change. The calls hand on only the record.

#include "Models/Contacts/Contact.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct ContactMutationResponse {
    Contact contact;
    std::optional<QString> auditId;
    std::optional<QString> followUpId; // a follow-up the service created with the contact

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contact, "contact");
        v(r.auditId, "auditId");
        v(r.followUpId, "followUpId");
    }
    friend bool operator==(const ContactMutationResponse&, const ContactMutationResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ContactMutationResponse)
