/*
 * Answers questions about a closed objective from the lists it carries, and defines how the
 * closure records and the proposal preview pass to and from JSON. raisedStep sets the weakest
 * step's target in the closed period against the target of the same kind in the next proposal, and
 * both lookups use firstTargetOfKind, so duplicates resolve alike. The preview has its own decode
 * and encode because one of its members lies a level deeper in the JSON.
 */
#include "Models/Goals/ObjectiveClosure.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

QString keyResultKindWire(KeyResultKind kind)
{
    const std::string_view wire = wireText(kind);
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    return QString::fromLatin1(wire.data(), static_cast<qsizetype>(wire.size()));
}

// A template because closed and proposed key results are separate types that share `kind` and
// `targetCount`. The first match wins, and a target of 0 is still a value, distinct from none.
template <class KeyResult>
std::optional<qint64> firstTargetOfKind(const QList<KeyResult>& keyResults, KeyResultKind kind)
{
    for (const KeyResult& keyResult : keyResults)
        if (keyResult.kind == kind)
            return keyResult.targetCount;
    return std::nullopt;
}

} // namespace

// Built from the kind alone, so two key results of one kind in a list have the same id.
QString ClosureKeyResult::id() const { return keyResultKindWire(kind); }

QString ProposalKeyResult::id() const { return keyResultKindWire(kind); }

std::optional<qint64> NextProposal::targetCount(KeyResultKind kind) const
{
    return firstTargetOfKind(keyResults, kind);
}

QList<ClosureKeyResult> ObjectiveClosure::knownKeyResults() const
{
    QList<ClosureKeyResult> known;
    for (const ClosureKeyResult& keyResult : keyResults)
        if (keyResult.kind != KeyResultKind::unknown)
            known.append(keyResult);
    return known;
}

std::optional<KeyResultKind> ObjectiveClosure::knownWeakestStep() const
{
    if (!weakestStep || *weakestStep == KeyResultKind::unknown)
        return std::nullopt;
    return weakestStep;
}

std::optional<ObjectiveClosure::RaisedStep> ObjectiveClosure::raisedStep() const
{
    const std::optional<KeyResultKind> step = knownWeakestStep();
    if (!step || !nextProposal)
        return std::nullopt;
    const std::optional<qint64> next = nextProposal->targetCount(*step);
    const std::optional<qint64> previous = firstTargetOfKind(keyResults, *step);
    // Only a strict rise counts: 20 to 25 gives a RaisedStep with next 25 and previous 20, while
    // 20 to 20 or 20 to 18 gives none.
    if (!next || !previous || !(*previous < *next))
        return std::nullopt;
    return RaisedStep{*step, *next, *previous};
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ClosureEfficiency)
TALVO_DEFINE_JSON_CODEC(talvo::models::ClosureKeyResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::ProposalKeyResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::NextProposal)
TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectiveClosure)

namespace talvo {

// Hand-written around the fields: "derived" sits in a "rates" object of its own.
bool JsonCodec<models::ObjectiveProposalPreview>::decode(const json::value& v, models::ObjectiveProposalPreview& out,
                                                         const Options&, DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    // Cleared first, so an `out` that held true does not keep it when "rates" or "derived" is
    // missing or has another type.
    out.ratesDerived = false;
    if (const json::value* rates = v.get_object().if_contains("rates"); rates && rates->is_object())
        if (const json::value* derived = rates->get_object().if_contains("derived"); derived && derived->is_bool())
            out.ratesDerived = derived->get_bool();
    return true;
}

json::value JsonCodec<models::ObjectiveProposalPreview>::encode(const models::ObjectiveProposalPreview& value,
                                                                const Options&, EncodeContext& ctx)
{
    json::value result = detail::encodeRecord(value, ctx);
    json::object rates;
    rates.emplace("derived", value.ratesDerived);
    // emplace leaves an existing key untouched; this one takes effect because fields() writes no
    // "rates".
    result.get_object().emplace("rates", std::move(rates));
    return result;
}

} // namespace talvo
