#pragma once

// Bodies and answers of the user's own calls: the terms of service and the
// profile.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct AcceptTermsBody {
    QString version;
    bool acceptSpecificClauses = true; // the acceptance call always sends true

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.version, "version");
        v(r.acceptSpecificClauses, "acceptSpecificClauses");
    }
    friend bool operator==(const AcceptTermsBody&, const AcceptTermsBody&) = default;
};

// Answer of the terms acceptance and of the AI disclosure.
struct AcceptTermsResponse {
    bool ok = false;
    std::optional<QString> termsAcceptedVersion;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.termsAcceptedVersion, "termsAcceptedVersion");
    }
    friend bool operator==(const AcceptTermsResponse&, const AcceptTermsResponse&) = default;
};

// The profile update. The current context is given or not: not given leaves
// "currentContext" out; given without a text sends the empty text, which
// clears it on the service.
class UpdateUserProfileBody {
public:
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<QString> company;
    std::optional<QString> styleNotes;

    UpdateUserProfileBody() = default;
    UpdateUserProfileBody(std::optional<QString> name, std::optional<QString> role, std::optional<QString> company,
                          std::optional<QString> styleNotes,
                          std::optional<std::optional<QString>> currentContext = std::nullopt);

    bool includesCurrentContext() const { return currentContext_.has_value(); }
    // The text sent under "currentContext", when it is sent.
    std::optional<QString> sentCurrentContext() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.role, "role");
        v(r.company, "company");
        v(r.styleNotes, "styleNotes");
    }
    friend bool operator==(const UpdateUserProfileBody&, const UpdateUserProfileBody&) = default;

private:
    std::optional<std::optional<QString>> currentContext_;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::AcceptTermsBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::AcceptTermsResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::UpdateUserProfileBody)
