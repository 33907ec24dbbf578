#pragma once

// Why coaching cannot run, and the one error of every coach request. Values
// only: the coach service that maps transport failures to them comes with the
// coordinator.

#include "CallCoach/Protocol/CoachEnums.h"

#include <optional>

namespace talvo::coach {

// Raw values equal the case names; they travel in no body.
enum class CopilotUnavailableReason {
    needsMacOS26,
    dealExcluded,
    dealForbidden,
    notSignedIn,
    salesMethodNotEnabled,
    aiConsentMissing,
    serverUnavailable,
};

inline const EnumTable<CopilotUnavailableReason>& enumTable(CopilotUnavailableReason)
{
    static const auto table = EnumTable<CopilotUnavailableReason>::strict({
        {CopilotUnavailableReason::needsMacOS26, "needsMacOS26"},
        {CopilotUnavailableReason::dealExcluded, "dealExcluded"},
        {CopilotUnavailableReason::dealForbidden, "dealForbidden"},
        {CopilotUnavailableReason::notSignedIn, "notSignedIn"},
        {CopilotUnavailableReason::salesMethodNotEnabled, "salesMethodNotEnabled"},
        {CopilotUnavailableReason::aiConsentMissing, "aiConsentMissing"},
        {CopilotUnavailableReason::serverUnavailable, "serverUnavailable"},
    });
    return table;
}

struct CopilotServiceError {
    enum class Kind {
        unavailable,     // with `reason`
        rateLimited,     // with `retryAfterSeconds`, when the server gave one
        rejected,        // with `status`
        payloadTooLarge, // even after the one retry with half the transcript
        invalidResponse,
        callInFlight, // a sales-gaps call is already under way
        cancelled,
    };

    Kind kind = Kind::invalidResponse;
    CopilotUnavailableReason reason = CopilotUnavailableReason::serverUnavailable;
    std::optional<double> retryAfterSeconds;
    int status = 0;

    static CopilotServiceError unavailable(CopilotUnavailableReason reason)
    {
        return {Kind::unavailable, reason, std::nullopt, 0};
    }
    static CopilotServiceError rateLimited(std::optional<double> retryAfterSeconds)
    {
        return {Kind::rateLimited, CopilotUnavailableReason::serverUnavailable, retryAfterSeconds, 0};
    }
    static CopilotServiceError rejected(int status)
    {
        return {Kind::rejected, CopilotUnavailableReason::serverUnavailable, std::nullopt, status};
    }
    static CopilotServiceError of(Kind kind) { return {kind, CopilotUnavailableReason::serverUnavailable, {}, 0}; }

    // Same case and equal payload; the payload of other cases plays no part.
    friend bool operator==(const CopilotServiceError& a, const CopilotServiceError& b)
    {
        if (a.kind != b.kind)
            return false;
        switch (a.kind) {
        case Kind::unavailable:
            return a.reason == b.reason;
        case Kind::rateLimited:
            return a.retryAfterSeconds == b.retryAfterSeconds;
        case Kind::rejected:
            return a.status == b.status;
        default:
            return true;
        }
    }
};

} // namespace talvo::coach
