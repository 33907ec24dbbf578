/*
 * Decides when a contact's card snapshot should be checked again, what to offer for each field
 * after a check, and what became of each field after an apply. A decoded change records whether
 * its lock flag was reported; its expectation carries that on, and the apply input keys it by the
 * field's wire text. Due checks rest on the snapshot's source handle, contacts and timestamps.
 */
#include "Models/Cards/CardRefresh.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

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
    // `locked` is true by default, so sending it unreported would claim a lock the service never
    // mentioned.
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
        // The first proposal for the field wins if the list holds several. With none, the field
        // counts as aligned although the card as a whole changed.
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
        // Leaving out an overlong proposal does not remove its field from the accepted ones. If
        // every entry is left out, `expected` is an empty map, not an absent one.
        for (auto it = expected->cbegin(); it != expected->cend(); ++it)
            if (graphemeCount(it.value().proposed) <= maxExpectedProposedLength)
                byWire.insert(wireString(it.key()), it.value());
        input.expected = std::move(byWire);
    }
    return input;
}

CardRefreshApplyOutcome CardRefreshApplyResult::outcomeFor(CardRefreshField field) const
{
    // An overall outcome other than applied overrides the list: with `stale`, even a field named
    // in `applied` reports stale.
    if (outcome && *outcome != CardRefreshApplyOutcome::applied)
        return *outcome;
    if (applied.contains(field))
        return CardRefreshApplyOutcome::applied;
    if (outcome)
        return CardRefreshApplyOutcome::unchanged;
    // Without an overall outcome, a returned snapshot is the only sign that the card could be
    // reached for a field not listed as applied.
    return snapshot ? CardRefreshApplyOutcome::unchanged : CardRefreshApplyOutcome::unavailable;
}

bool ContactCardSnapshot::isCardRefreshable() const
{
    return kind == ContactCardSnapshotKind::full && sourceHandle && !sourceHandle->isEmpty();
}

bool ContactCardSnapshot::needsCardContactsBackfill() const
{
    // A refresh time of 0 or less counts as never refreshed. Once a positive one is set, missing
    // contacts no longer make the check due at once.
    return isCardRefreshable() && !contacts && (!refreshedAt || *refreshedAt <= 0);
}

bool ContactCardSnapshot::isCardRefreshDue(Date now, qint64 intervalMs) const
{
    if (!isCardRefreshable())
        return false;
    if (needsCardContactsBackfill())
        return true;
    // Falls back to the capture time when no usable refresh time exists; if that is below 1 too,
    // the age is unknown and the check is due.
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
    // The bound is inclusive: reference 1000, now 5000 and interval 4000 is due. A reference in
    // the future gives a negative age, not due for any positive interval.
    return elapsed >= intervalMs;
}

void CardRefreshChange::afterDecode(const DecodedKeys& keys)
{
    // The text was trimmed and a blank one ignored, so missing, mistyped and blank proposals all
    // arrive here empty.
    if (proposed.isEmpty())
        throw DecodeFailure(QStringLiteral("Un campo proposto vuoto non è una proposta"), "proposed");
    isLockReported = keys.wasRead("locked");
}

} // namespace models

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::CardRefreshChange)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardRefreshCheckResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardRefreshApplyResult)
