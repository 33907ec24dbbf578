#include "Models/Cards/CardRefresh.h"

#include "Models/Cards/CardReading.h"
#include "Models/Common/Graphemes.h"
#include "Models/Common/WireEnum.h"

#include "Support/Coding/Checked.h"

#include <cmath>

TALVO_DEFINE_JSON_CODEC(talvo::models::CardRefreshExpectation)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardRefreshCheckInput)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardRefreshApplyInput)

namespace talvo {

namespace models {

CardRefreshStatus cardRefreshStatus(const QString& text)
{
    return caseFromWire<CardRefreshStatus>(text).value_or(CardRefreshStatus::unknown);
}

CardRefreshExpectation CardRefreshChange::expectation() const
{
    return CardRefreshExpectation{proposed, isLockReported ? std::optional<bool>(locked) : std::nullopt};
}

CardFieldRefreshPlan CardRefreshCheckResult::plan(CardRefreshField field) const
{
    using Kind = CardFieldRefreshPlan::Kind;
    switch (status) {
    case CardRefreshStatus::fresh:
    case CardRefreshStatus::unchanged:
        return CardFieldRefreshPlan::of(Kind::alreadyAligned);
    case CardRefreshStatus::changed:
        for (const auto& change : changes)
            if (change.field == field)
                return CardFieldRefreshPlan::propose(change);
        return CardFieldRefreshPlan::of(Kind::alreadyAligned);
    case CardRefreshStatus::unavailable:
        return CardFieldRefreshPlan::of(Kind::unavailable);
    case CardRefreshStatus::notApplicable:
    case CardRefreshStatus::unknown:
        break;
    }
    return CardFieldRefreshPlan::of(Kind::notApplicable);
}

CardRefreshApplyInput
CardRefreshApplyInput::make(std::optional<QList<CardRefreshField>> fields,
                            const std::optional<QMap<CardRefreshField, CardRefreshExpectation>>& expected)
{
    CardRefreshApplyInput input;
    input.acceptedFields = std::move(fields);
    if (expected) {
        QMap<QString, CardRefreshExpectation> byWire;
        for (auto it = expected->cbegin(); it != expected->cend(); ++it)
            if (graphemeCount(it.value().proposed) <= maxExpectedProposedLength)
                byWire.insert(wireString(it.key()), it.value());
        input.expected = std::move(byWire);
    }
    return input;
}

CardRefreshApplyOutcome CardRefreshApplyResult::outcomeFor(CardRefreshField field) const
{
    if (outcome && *outcome != CardRefreshApplyOutcome::applied)
        return *outcome;
    if (applied.contains(field))
        return CardRefreshApplyOutcome::applied;
    if (outcome)
        return CardRefreshApplyOutcome::unchanged;
    return snapshot ? CardRefreshApplyOutcome::unchanged : CardRefreshApplyOutcome::unavailable;
}

bool ContactCardSnapshot::isCardRefreshable() const
{
    return kind == ContactCardSnapshotKind::full && sourceHandle && !sourceHandle->isEmpty();
}

bool ContactCardSnapshot::needsCardContactsBackfill() const
{
    return isCardRefreshable() && !contacts && (!refreshedAt || *refreshedAt <= 0);
}

bool ContactCardSnapshot::isCardRefreshDue(Date now, qint64 intervalMs) const
{
    if (!isCardRefreshable())
        return false;
    if (needsCardContactsBackfill())
        return true;
    const qint64 reference = refreshedAt && *refreshedAt >= 1 ? *refreshedAt : capturedAt;
    if (reference < 1)
        return true;
    // Dates beyond the 64-bit range of milliseconds are outside the model: they
    // read as never due rather than overflowing.
    const auto nowMs = checkedInteger<qint64>(now.milliseconds());
    if (!nowMs)
        return false;
    qint64 elapsed = 0;
    if (__builtin_sub_overflow(*nowMs, reference, &elapsed))
        return false;
    return elapsed >= intervalMs;
}

} // namespace models

using namespace models::cardreading;

bool JsonCodec<models::CardRefreshChange>::decode(const json::value& v, models::CardRefreshChange& out, const Options&,
                                                  DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    models::CardRefreshChange change;
    {
        KeyGuard guard(ctx.path, std::string_view("field"));
        const json::value* field = valueAt(object, "field");
        if (!field)
            ctx.missing();
        decodeValue(*field, change.field, Options{}, ctx);
    }
    const QString proposed = text(object, "proposed").value_or(QString()).trimmed();
    if (proposed.isEmpty()) {
        KeyGuard guard(ctx.path, std::string_view("proposed"));
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("Un campo proposto vuoto non è una proposta"));
    }
    change.proposed = proposed;
    change.current = trimmedText(object, "current");
    const auto locked = boolean(object, "locked");
    change.locked = locked.value_or(true);
    change.isLockReported = locked.has_value();
    out = std::move(change);
    return true;
}

json::value JsonCodec<models::CardRefreshChange>::encode(const models::CardRefreshChange& value, const Options&,
                                                         EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::CardRefreshCheckResult>::decode(const json::value& v, models::CardRefreshCheckResult& out,
                                                       const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out.status = models::cardRefreshStatus(text(object, "status").value_or(QString()));
    out.ownerName = trimmedText(object, "ownerName");
    out.snapshot = lenientRecord<models::ContactCardSnapshot>(object, "snapshot", ctx);
    out.changes = lossyList<models::CardRefreshChange>(object, "changes", ctx);
    return true;
}

json::value JsonCodec<models::CardRefreshCheckResult>::encode(const models::CardRefreshCheckResult& value,
                                                              const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::CardRefreshApplyResult>::decode(const json::value& v, models::CardRefreshApplyResult& out,
                                                       const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out.ok = boolean(object, "ok").value_or(true);
    out.applied.clear();
    if (const json::value* applied = valueAt(object, "applied"); applied && applied->is_array())
        for (const json::value& element : applied->get_array())
            if (element.is_string())
                if (auto field = models::caseFromWire<models::CardRefreshField>(QString::fromUtf8(
                        element.get_string().data(), static_cast<qsizetype>(element.get_string().size()))))
                    out.applied.append(*field);
    out.snapshot = lenientRecord<models::ContactCardSnapshot>(object, "snapshot", ctx);
    out.outcome.reset();
    if (auto outcome = text(object, "outcome"))
        out.outcome = models::caseFromWire<models::CardRefreshApplyOutcome>(*outcome).value_or(
            models::CardRefreshApplyOutcome::unchanged);
    out.changes = lossyList<models::CardRefreshChange>(object, "changes", ctx);
    return true;
}

json::value JsonCodec<models::CardRefreshApplyResult>::encode(const models::CardRefreshApplyResult& value,
                                                              const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
