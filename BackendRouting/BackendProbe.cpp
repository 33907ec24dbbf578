#include "BackendRouting/BackendProbe.h"

#include "Networking/APIError.h"
#include "Support/Coding/Json.h"

namespace talvo::routing {

namespace {

struct ProbeStatus {
    std::optional<bool> available;
    std::optional<QString> reason;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.available, "available");
        v(r.reason, "reason");
    }
};

} // namespace

BackendProbeOutcome BackendProbe::outcome(const QByteArray& statusBody)
{
    ProbeStatus status;
    try {
        status = decodeJson<ProbeStatus>(statusBody);
    } catch (const DecodeError&) {
        return BackendProbeOutcome::inconclusive;
    }
    if (status.available == true)
        return BackendProbeOutcome::member;
    return status.reason == u"not_signed_in" ? BackendProbeOutcome::notMember : BackendProbeOutcome::member;
}

BackendProbeOutcome BackendProbe::outcome(const std::exception& error)
{
    const auto* apiError = dynamic_cast<const net::APIError*>(&error);
    if (!apiError)
        return BackendProbeOutcome::inconclusive;
    if (apiError->kind() == net::APIError::Kind::noMembership)
        return BackendProbeOutcome::notMember;
    return apiError->serverCode() == u"NO_MEMBERSHIP" ? BackendProbeOutcome::notMember
                                                      : BackendProbeOutcome::inconclusive;
}

BackendKind BackendSelection::backend(BackendProbeOutcome outcome, std::optional<BackendKind> stored)
{
    switch (outcome) {
    case BackendProbeOutcome::member:
        return BackendKind::newBackend;
    case BackendProbeOutcome::notMember:
        return BackendKind::legacy;
    case BackendProbeOutcome::inconclusive:
        break;
    }
    return stored.value_or(BackendKind::legacy);
}

Duration BackendProbeSchedule::nextInterval(BackendProbeOutcome outcome, int inconclusiveCount)
{
    if (outcome == BackendProbeOutcome::inconclusive && inconclusiveCount >= 1
        && inconclusiveCount <= int(inconclusiveRetryDelays.size()))
        return inconclusiveRetryDelays[std::size_t(inconclusiveCount - 1)];
    return conclusiveInterval;
}

bool BackendProbeSchedule::isDue(std::optional<Date> lastProbe, Date now)
{
    return !lastProbe || now.secondsSince(*lastProbe) >= toSeconds(minimumGap);
}

} // namespace talvo::routing
