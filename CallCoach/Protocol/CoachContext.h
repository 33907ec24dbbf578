#pragma once

// The warm-up of the coach's context for a call's deal: the request and its
// answer, read so that a partial or odd answer never fails the warm-up.

#include "CallCoach/Protocol/CoachEnums.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::coach {

struct CopilotContextRequest {
    std::optional<QString> dealId;
    CopilotLanguage language = CopilotLanguage::it;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.language, "language");
    }
    friend bool operator==(const CopilotContextRequest&, const CopilotContextRequest&) = default;
};

// Version labels of the data the context was built from, stored as they arrive.
struct CopilotContextVersions {
    std::optional<QString> context;
    std::optional<QString> workspace;
    std::optional<QString> deal;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.context, "context", Field::lenient);
        v(r.workspace, "workspace", Field::lenient);
        v(r.deal, "deal", Field::lenient);
    }
    friend bool operator==(const CopilotContextVersions&, const CopilotContextVersions&) = default;
};

struct CopilotContextResponse {
    bool ready = false;
    std::optional<CopilotContextVersions> versions;
    std::optional<double> ms; // the server's time, finite and not negative

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ready, "ready", Field::lenient);
        v(r.versions, "versions", Field::lenient);
        v(r.ms, "ms", Field::lenient | Field::nonNegative);
    }
    friend bool operator==(const CopilotContextResponse&, const CopilotContextResponse&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotContextRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotContextVersions)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotContextResponse)
