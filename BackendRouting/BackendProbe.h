#pragma once

// Whether the signed-in user belongs on the new backend, learnt by probing it,
// and when to probe again. Pure rules: the application shell sends the probe
// (the coach's status route on the new backend) and keeps the counters.

#include "BackendRouting/BackendKind.h"
#include "Support/Clock.h"
#include "Support/Date.h"

#include <QByteArray>

#include <array>
#include <chrono>
#include <exception>
#include <optional>

namespace talvo::routing {

enum class BackendProbeOutcome { member, notMember, inconclusive };

struct BackendProbe {
    // From the status answer {"available": Bool?, "reason": String?}:
    // available gives member; otherwise the reason "not_signed_in" gives
    // notMember and any other reason, or none, member. A body that does not
    // decode is inconclusive.
    static BackendProbeOutcome outcome(const QByteArray& statusBody);
    // From the failure of the status request: the service's "NO_MEMBERSHIP"
    // gives notMember; anything else (another code, a transport failure, an
    // error of another kind) is inconclusive.
    static BackendProbeOutcome outcome(const std::exception& error);
};

struct BackendSelection {
    // member: new; notMember: legacy; inconclusive: the stored choice, else legacy.
    static BackendKind backend(BackendProbeOutcome outcome, std::optional<BackendKind> stored);
};

struct BackendProbeSchedule {
    static constexpr Duration conclusiveInterval = std::chrono::hours(24);
    static constexpr std::array<Duration, 2> inconclusiveRetryDelays{std::chrono::minutes(5), std::chrono::minutes(30)};
    static constexpr Duration minimumGap = std::chrono::minutes(5);

    // After the first and second inconclusive probe in a row (`inconclusiveCount`
    // counts this one), 5 and 30 minutes; in every other case a day.
    static Duration nextInterval(BackendProbeOutcome outcome, int inconclusiveCount);
    // An unforced probe runs when there was none, or the last is at least minimumGap old.
    static bool isDue(std::optional<Date> lastProbe, Date now);
};

} // namespace talvo::routing
