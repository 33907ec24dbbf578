/*
 * Applies one update to a tip's state and cleans the decoded list of states. An absent flag counts
 * as false throughout, so only true flags change anything. TipState::applying works on a copy and
 * leaves the original as it was.
 */
#include "Models/Goals/TipState.h"

#include "Support/Coding/Json.h"

#include <limits>

namespace talvo::models {

namespace {

bool tipFlag(const std::optional<bool>& flag) { return flag.value_or(false); }

// Keeps the first moment: a tip dismissed again later still carries the date of its first
// dismissal.
void setOnce(std::optional<Date>& date, Date moment)
{
    if (!date)
        date = moment;
}

} // namespace

bool TipStateUpdate::isEmpty() const
{
    return tipId.isEmpty() || !(tipFlag(seen) || tipFlag(dismissed) || tipFlag(completed) || tipFlag(ctaClicked));
}

TipState TipState::applying(const TipStateUpdate& update, Date moment) const
{
    TipState next = *this;
    if (tipFlag(update.seen)) {
        // At the 64-bit limit the count stays where it is.
        if (next.seenCount < std::numeric_limits<qint64>::max())
            ++next.seenCount;
        setOnce(next.firstSeenAt, moment);
    }
    if (tipFlag(update.dismissed))
        setOnce(next.dismissedAt, moment);
    if (tipFlag(update.completed))
        setOnce(next.completedAt, moment);
    if (tipFlag(update.ctaClicked))
        setOnce(next.ctaClickedAt, moment);
    // Dismissal is settled before completion. An active tip with both flags becomes dismissed and
    // so fails the next test, yet its completedAt is already set.
    if (tipFlag(update.dismissed) && (next.status == TipStatus::active || next.status == TipStatus::dismissed))
        next.status = TipStatus::dismissed;
    if (tipFlag(update.completed) && next.status == TipStatus::active)
        next.status = TipStatus::completed;
    return next;
}

void TipStatesResponse::afterDecode()
{
    states.removeIf([](const TipState& state) { return state.tipId.isEmpty(); });
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::TipStateUpdate)
TALVO_DEFINE_JSON_CODEC(talvo::models::TipState)
TALVO_DEFINE_JSON_CODEC(talvo::models::TipStateReset)
TALVO_DEFINE_JSON_CODEC(talvo::models::TipStatePatch)
TALVO_DEFINE_JSON_CODEC(talvo::models::TipStatesResponse)
