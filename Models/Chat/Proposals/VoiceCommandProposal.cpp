/*
 * Converts the service's reading of a spoken command between JSON and a three-way variant, and a
 * kept dictation to and from a settings dictionary. Decoding goes over the same JSON twice: first
 * for "kind" alone, then for the record that kind selects. Encoding merges the tag and the
 * record's members back into one flat object. The dictation's two methods must agree on key names
 * and formats, or a stored command reads back as nothing.
 */
#include "Models/Chat/Proposals/VoiceCommandProposal.h"

#include "Support/Coding/Json.h"

// VoiceCommandProposal itself is absent from this list because its codec is written out below.
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceProposalCall::Field)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceProposalCall)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandProposal::Proposal)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandProposal::Answer)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandProposal::None)

namespace {

struct VoiceCommandKind {
    QString kind;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind");
    }
};

// The type argument alone picks the variant's alternative. Answer and None have identical members,
// so their data could not tell them apart. The caller's context is passed on, so errors inside the
// case are reported through it.
template <class Case>
talvo::models::VoiceCommandProposal voiceCommandCase(const boost::json::value& v, const talvo::Options& o,
                                                     talvo::DecodeContext& ctx)
{
    Case value;
    talvo::decodeValue(v, value, o, ctx);
    return {std::move(value)};
}

} // namespace

// Hand-written: one answer of three kinds chosen by "kind".
bool talvo::JsonCodec<talvo::models::VoiceCommandProposal>::decode(const boost::json::value& v,
                                                                   talvo::models::VoiceCommandProposal& out,
                                                                   const talvo::Options& o, talvo::DecodeContext& ctx)
{
    using P = models::VoiceCommandProposal;
    VoiceCommandKind kind;
    decodeValue(v, kind, o, ctx);
    // The comparison is exact: "Proposal" with a capital lands in the failing branch.
    if (kind.kind == QLatin1String("proposal"))
        out = voiceCommandCase<P::Proposal>(v, o, ctx);
    else if (kind.kind == QLatin1String("answer"))
        out = voiceCommandCase<P::Answer>(v, o, ctx);
    else if (kind.kind == QLatin1String("none"))
        out = voiceCommandCase<P::None>(v, o, ctx);
    else {
        // Puts "kind" on the error path, and has to be alive when fail() runs.
        KeyGuard guard(ctx.path, std::string_view("kind"));
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("kind sconosciuto in /api/voice-command (propose)"));
    }
    return true;
}

boost::json::value
talvo::JsonCodec<talvo::models::VoiceCommandProposal>::encode(const talvo::models::VoiceCommandProposal& value,
                                                              const talvo::Options& o, talvo::EncodeContext& ctx)
{
    using P = models::VoiceCommandProposal;
    // The same shape that decoding reads, "kind" first.
    boost::json::object object;
    boost::json::value payload;
    if (const auto* proposal = std::get_if<P::Proposal>(&value.value)) {
        object["kind"] = "proposal";
        payload = encodeValue(*proposal, o, ctx);
    } else if (const auto* answer = std::get_if<P::Answer>(&value.value)) {
        object["kind"] = "answer";
        payload = encodeValue(*answer, o, ctx);
    } else {
        // Reached for None only. An alternative added to the variant needs its own branch above,
        // since std::get would throw for it here.
        object["kind"] = "none";
        payload = encodeValue(std::get<P::None>(value.value), o, ctx);
    }
    // boost::json objects keep insertion order, so "kind" stays first. A record member named
    // "kind" would overwrite the tag, so no case may declare one.
    for (const auto& member : payload.get_object())
        object.insert_or_assign(member.key(), member.value());
    return object;
}

namespace talvo::models {

SettingValue::Dictionary PendingDictation::dictionary() const
{
    // QUuid writes lower-case hexadecimal digits, hence the conversion to upper case.
    return {{QStringLiteral("text"), text},
            {QStringLiteral("key"), key.toString(QUuid::WithoutBraces).toUpper()},
            {QStringLiteral("timestamp"), timestamp}};
}

std::optional<PendingDictation>
PendingDictation::fromDictionary(const std::optional<SettingValue::Dictionary>& dictionary)
{
    if (!dictionary || dictionary->isEmpty())
        return std::nullopt;
    // The false default stands for a missing key. Being neither text nor number, it is refused by
    // the same test as a value of the wrong type.
    const auto text = dictionary->value(QStringLiteral("text"), SettingValue(false)).asString();
    if (!text)
        return std::nullopt;
    const auto keyText = dictionary->value(QStringLiteral("key"), SettingValue(false)).asString();
    // The canonical form only: 36 characters with hyphens, any letter case, no braces.
    if (!keyText || keyText->size() != 36)
        return std::nullopt;
    const QUuid key = QUuid::fromString(*keyText);
    // fromString() gives the null UUID for unreadable text, but also for the null UUID's own text.
    // Comparing the text separates the two, so only the unreadable one is refused.
    if (key.isNull() && *keyText != QUuid().toString(QUuid::WithoutBraces))
        return std::nullopt;
    const auto timestamp = dictionary->value(QStringLiteral("timestamp"), SettingValue(false)).asDouble();
    if (!timestamp)
        return std::nullopt;
    return PendingDictation{*text, key, *timestamp};
}

} // namespace talvo::models
