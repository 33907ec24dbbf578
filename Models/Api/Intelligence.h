#pragma once

// Answers of the service's health check, of the intelligence refresh of every
// deal, and of the next-best-action change.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct HealthResponse {
    bool ok = false;
    std::optional<QString> version;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.version, "version");
    }
    friend bool operator==(const HealthResponse&, const HealthResponse&) = default;
};

struct BatchRefreshResponse {
    qint64 refreshed = 0;    // deals recomputed
    qint64 nbaGenerated = 0; // next best actions created
    qint64 errors = 0;       // deals that failed

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.refreshed, "refreshed");
        v(r.nbaGenerated, "nbaGenerated");
        v(r.errors, "errors");
    }
    friend bool operator==(const BatchRefreshResponse&, const BatchRefreshResponse&) = default;
};

// A proposal about the user's next-best-action policy. Every field that
// cannot be read is left out; only a value that is not an object fails.
struct NbaPolicyProposal {
    std::optional<QString> proposal;
    std::optional<QString> moveType;
    std::optional<QString> reason;
    std::optional<qint64> reasonCount;
    std::optional<QString> message;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposal, "proposal", Field::lenient);
        v(r.moveType, "moveType", Field::lenient);
        v(r.reason, "reason", Field::lenient);
        v(r.reasonCount, "reasonCount", Field::lenient);
        v(r.message, "message", Field::lenient);
    }
    friend bool operator==(const NbaPolicyProposal&, const NbaPolicyProposal&) = default;
};

// Any JSON object reads: the change succeeded once the service answered.
struct NbaPatchResponse {
    std::optional<bool> ok;
    std::optional<QString> status; // the action's status after the change, passed through
    std::optional<NbaPolicyProposal> policyProposal;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.policyProposal, "policyProposal", Field::lenient);
    }
    friend bool operator==(const NbaPatchResponse&, const NbaPatchResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::HealthResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::BatchRefreshResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::NbaPolicyProposal)
TALVO_DECLARE_JSON_CODEC(talvo::models::NbaPatchResponse)
