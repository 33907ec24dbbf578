#include "Models/Discovery/DiscoveryResponses.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryScanResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryStats)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryListResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryDismissedResponse)

namespace talvo::models {

namespace {

// The apply answer's own keys. "dealId" is written back too, so that an
// encoded result keeps the deal it names.
struct DiscoveryApplyResultWire {
    QString entityType;
    QString entityId;
    QString auditId;
    std::optional<QString> dealId;
    std::optional<QString> mergeId;
    std::optional<bool> alreadyResolved;
    std::optional<QString> message;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options trimmed = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.entityType, "entityType", Field::lenient);
        v(r.entityId, "entityId", Field::lenient);
        v(r.auditId, "auditId", Field::lenient);
        v(r.dealId, "dealId", Field::lenient | Field::emptyIsAbsent);
        v(r.mergeId, "mergeId", trimmed);
        v(r.alreadyResolved, "alreadyResolved", Field::lenient);
        v(r.message, "message", trimmed);
    }
};

} // namespace

} // namespace talvo::models

namespace talvo {

// Hand-written: the outcome's members and the follow-up send stand beside the result's own in one object.
bool JsonCodec<models::DiscoveryApplyResult>::decode(const json::value& v, models::DiscoveryApplyResult& out,
                                                     const Options&, DecodeContext& ctx)
{
    models::DiscoveryApplyResultWire wire;
    detail::decodeRecord(v, wire, ctx);
    out.entityType = wire.entityType;
    out.entityId = wire.entityId;
    out.auditId = wire.auditId;
    out.dealId = wire.dealId;
    // Every field of the outcome is lenient: from an object it always reads.
    out.outcome = models::DiscoveryDecisionOutcome{};
    detail::decodeRecord(v, out.outcome, ctx);
    out.followupSend = models::DiscoveryFollowupSendResult::read(v);
    out.mergeId = wire.mergeId;
    out.alreadyResolved = wire.alreadyResolved.value_or(false);
    out.message = wire.message;
    return true;
}

json::value JsonCodec<models::DiscoveryApplyResult>::encode(const models::DiscoveryApplyResult& value, const Options&,
                                                            EncodeContext& ctx)
{
    models::DiscoveryApplyResultWire wire;
    wire.entityType = value.entityType;
    wire.entityId = value.entityId;
    wire.auditId = value.auditId;
    wire.dealId = value.dealId;
    wire.mergeId = value.mergeId;
    if (value.alreadyResolved)
        wire.alreadyResolved = true;
    wire.message = value.message;
    return detail::encodeRecord(wire, ctx);
}

} // namespace talvo
