/*
 * Checks and normalises the playbook's client-side rules as they are read. Each part validates
 * itself: the output and the rule in afterDecode(), the conditions in a hand-written decoder that
 * also refuses unknown keys. A failure in a rule's own checks is thrown with the JSON key it
 * belongs to. CopilotRule::make() takes the other road for rules built in code and corrects two
 * numbers instead of refusing them.
 */
#include "CallCoach/Playbook/PlaybookRule.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Text/CoachText.h"

#include <array>
#include <cmath>

namespace talvo::coach {

namespace {
bool withinSeconds(double seconds)
{
    // Both ends are included: 0 and 14400 pass, while -1, 14401, infinity and not-a-number do not.
    return std::isfinite(seconds) && seconds >= 0 && seconds <= CopilotRule::maxSeconds;
}
} // namespace

void CopilotRuleOutput::afterDecode()
{
    question = collapsedWhitespace(question, CopilotRule::maxTextLength);
    // Collapsing comes first, so a text of blanks alone counts as missing.
    if (question.isEmpty())
        throw coding::MemberFailure{"question", QStringLiteral("Regola senza testo")};
    if (answer) {
        answer = collapsedWhitespace(*answer, CopilotRule::maxTextLength);
        // A blank answer becomes an absent one, so readers need only test the optional.
        if (answer->isEmpty())
            answer.reset();
    }
}

CopilotRule CopilotRule::make(QString id, QString source, CopilotRuleKind kind, CopilotKey key, CopilotRuleWhen when,
                              double cooldownSeconds, qint64 maxPerCall, std::optional<CopilotIntent> intent,
                              CopilotRuleOutput output)
{
    // Not-a-number needs its own test because it compares false with everything, `< 0` included.
    // There is no upper limit here: 20000 stays 20000, though a decoded rule with that value is
    // refused.
    if (std::isnan(cooldownSeconds) || cooldownSeconds < 0)
        cooldownSeconds = 0;
    return {
        std::move(id), std::move(source), kind, key, std::move(when), cooldownSeconds, std::max<qint64>(maxPerCall, 0),
        intent,        std::move(output)};
}

void CopilotRule::afterDecode()
{
    // The id field is read with Field::trim, so an id of spaces alone is already empty here.
    if (id.isEmpty())
        throw coding::MemberFailure{"id", QStringLiteral("Regola senza id")};
    if (!withinSeconds(cooldownSeconds))
        throw coding::MemberFailure{"cooldown_seconds", QStringLiteral("Cooldown fuori misura")};
    // Minus zero passes the range check above, because it compares equal to 0.
    cooldownSeconds = std::abs(cooldownSeconds); // minus zero is zero
    if (maxPerCall < 0)
        throw coding::MemberFailure{"max_per_call", QStringLiteral("Tetto negativo")};
}

} // namespace talvo::coach

TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotRuleSay)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotRuleTalkRatio)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CopilotRuleOutput)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CopilotRule)

// The conditions list their keys before any value is read: an unknown one
// rejects the rule at that key, whatever else the object holds.
bool talvo::JsonCodec<talvo::coach::CopilotRuleWhen>::decode(const boost::json::value& v,
                                                             talvo::coach::CopilotRuleWhen& out, const talvo::Options&,
                                                             talvo::DecodeContext& ctx)
{
    using talvo::coach::coding::failAtKey;
    // Must match the keys in CopilotRuleWhen::fields(). A condition added only there would be
    // refused as unknown; one added only here would be accepted but never read, and the rule would
    // fire without it. The array size has to grow with the list.
    static constexpr std::array<std::string_view, 9> known = {"say",
                                                              "phase",
                                                              "missing",
                                                              "after_seconds",
                                                              "seller_monologue_seconds",
                                                              "seller_talk_ratio",
                                                              "remaining_seconds",
                                                              "no_open_objection",
                                                              "only_without_zef"};
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    for (const auto& entry : v.get_object()) {
        const std::string_view key(entry.key().data(), entry.key().size());
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            talvo::KeyGuard guard(ctx.path, key);
            ctx.fail(talvo::DecodeError::Kind::custom, QStringLiteral("Condizione sconosciuta"));
        }
    }
    // Values are read only once all keys are known; the range checks follow because they need the
    // typed values.
    talvo::detail::decodeRecord(v, out, ctx);
    const auto checkSeconds = [&](const std::optional<double>& seconds, const char* key) {
        // A condition that was not given passes; only a present value is measured.
        if (seconds && !talvo::coach::withinSeconds(*seconds))
            failAtKey(ctx, key, QStringLiteral("Secondi fuori misura"));
    };
    checkSeconds(out.afterSeconds, "after_seconds");
    checkSeconds(out.sellerMonologueSeconds, "seller_monologue_seconds");
    checkSeconds(out.remainingSeconds, "remaining_seconds");
    if (const auto& ratio = out.sellerTalkRatio) {
        const bool minOk = std::isfinite(ratio->min) && ratio->min >= 0 && ratio->min <= 1;
        // Unlike the other durations, the window may not be 0, as a share of speech needs a span
        // to be measured over. A min of 0.6 over 120 seconds passes; the same min over 0 seconds
        // fails.
        const bool windowOk = std::isfinite(ratio->windowSeconds) && ratio->windowSeconds > 0
            && ratio->windowSeconds <= talvo::coach::CopilotRule::maxSeconds;
        if (!minOk || !windowOk)
            failAtKey(ctx, "seller_talk_ratio", QStringLiteral("Quota fuori misura"));
    }
    return true;
}

boost::json::value talvo::JsonCodec<talvo::coach::CopilotRuleWhen>::encode(const talvo::coach::CopilotRuleWhen& value,
                                                                           const talvo::Options&,
                                                                           talvo::EncodeContext& ctx)
{
    // Writing needs no key check, so the ordinary record encoder is enough.
    return talvo::detail::encodeRecord(value, ctx);
}
