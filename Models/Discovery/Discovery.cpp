/*
 * Shapes what the discovery calls send and reads two answers that do not fit the field-by-field
 * codec. Follow-up edits are filtered in make(), which handoffDone() also goes through, and snooze
 * days are limited on construction. The hand-written codecs treat one answer as a bare map and
 * spread the other's outcome over the enclosing object.
 */
#include "Models/Discovery/Discovery.h"

#include "Support/Coding/Json.h"

#include <algorithm>

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryScanBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryApplyBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryFollowupSendBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoverySnoozeBody)

namespace talvo::models {

// With `send` the edits travel whole. With `handoffDone` an edited subject and body become
// overrides holding just the body, and an edited subject alone leaves no overrides at all.
DiscoveryFollowupSendBody DiscoveryFollowupSendBody::make(DiscoveryFollowupAction action,
                                                          std::optional<DiscoveryFollowupSendOverrides> overrides)
{
    DiscoveryFollowupSendBody body;
    body.action_ = action;
    if (!overrides || overrides->isEmpty())
        return body;
    if (action == DiscoveryFollowupAction::send) {
        body.overrides_ = std::move(overrides);
    } else if (overrides->body) {
        // Starting from a fresh record keeps out everything but the text, including fields added
        // to the overrides later.
        DiscoveryFollowupSendOverrides edited;
        edited.body = std::move(overrides->body);
        body.overrides_ = std::move(edited);
    }
    return body;
}

// Without an edited text the overrides hold nothing, and make() leaves them out.
DiscoveryFollowupSendBody DiscoveryFollowupSendBody::handoffDone(std::optional<QString> editedBody)
{
    DiscoveryFollowupSendOverrides overrides;
    overrides.body = std::move(editedBody);
    return make(DiscoveryFollowupAction::handoffDone, std::move(overrides));
}

// 0 becomes 1, 45 becomes 30, and 7 stays 7.
DiscoverySnoozeBody::DiscoverySnoozeBody(qint64 days) : days_(std::clamp<qint64>(days, 1, 30)) {}

} // namespace talvo::models

namespace talvo {

// Hand-written: the answer is the map itself, keyed by contact id, not a list of fields.
bool JsonCodec<models::DiscoveryPendingByContact>::decode(const json::value& v, models::DiscoveryPendingByContact& out,
                                                          const Options&, DecodeContext& ctx)
{
    // These options replace the caller's, so the reading of a count is the same wherever the map
    // is decoded: 3, 3.9 and "3" all count as 3.
    constexpr Options countPerContact = ListCoding::lossy | Field::integerText | IntegerCoding::truncated;
    return decodeValue(v, out.counts, countPerContact, ctx);
}

json::value JsonCodec<models::DiscoveryPendingByContact>::encode(const models::DiscoveryPendingByContact& value,
                                                                 const Options& o, EncodeContext& ctx)
{
    return encodeValue(value.counts, o, ctx);
}

// Hand-written: the outcome's members stand beside "success" in one object, and only "success" is written.
bool JsonCodec<models::DiscoveryDismissResponse>::decode(const json::value& v, models::DiscoveryDismissResponse& out,
                                                         const Options&, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::value* success = v.get_object().if_contains("success");
    // The text "false", the number 0 and null are not booleans, so they too read as true.
    out.success = (success && success->is_bool()) ? success->get_bool() : true;
    // Every member of the outcome is lenient: from an object it always reads.
    out.outcome = models::DiscoveryDecisionOutcome{};
    // The outcome is reset first so that nothing from an earlier answer stays in a reused `out`.
    detail::decodeRecord(v, out.outcome, ctx);
    return true;
}

// Since the outcome is not written, decoding this output again gives a default outcome.
json::value JsonCodec<models::DiscoveryDismissResponse>::encode(const models::DiscoveryDismissResponse& value,
                                                                const Options&, EncodeContext&)
{
    json::object object;
    object.emplace("success", value.success);
    return object;
}

} // namespace talvo
