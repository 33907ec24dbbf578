/*
 * Keeps three unrelated counters in plain fields, with no locking or storage of its own. Releasing
 * a hold and undoing a decision refuse to go below zero and answer false, while recording always
 * adds one. The tally's overloads all reach their field through count(), so the choice of outcome
 * is made in one place.
 */
#include "SharedKit/PulseCounters.h"

#include <algorithm>

namespace talvo::sharedkit {

bool PulseEdgeSwipeCounter::beginHold() { return ++holds == 1; }

bool PulseEdgeSwipeCounter::endHold()
{
    if (holds <= 0)
        return false;
    return --holds == 0;
}

void PulseFirstStepsState::retire()
{
    isRetired = true;
    hasBounced = true;
}

bool PulseFirstStepsState::markBounced()
{
    if (hasBounced || isRetired)
        return false;
    hasBounced = true;
    return true;
}

PulseFirstStepsState PulseFirstStepsState::merged(bool otherIsRetired, qint64 otherOpenings) const
{
    // Retirement elsewhere ignores the other count: 2 openings here and 5 there stay 2.
    if (otherIsRetired)
        return PulseFirstStepsState{openings, true, true};
    // The 0 lifts negative input: -1 and -4 give 0.
    return PulseFirstStepsState{std::max<qint64>({openings, otherOpenings, 0}), isRetired, hasBounced};
}

qint64& ReviewDecisionTally::count(Outcome outcome)
{
    switch (outcome) {
    case Outcome::confirmed:
        return confirmed;
    case Outcome::dismissed:
        return dismissed;
    case Outcome::routedToVorm:
        break;
    }
    return routedToVorm;
}

qint64 ReviewDecisionTally::record(Outcome outcome) { return ++count(outcome); }

qint64 ReviewDecisionTally::record(bool isConfirmed)
{
    return record(isConfirmed ? Outcome::confirmed : Outcome::dismissed);
}

bool ReviewDecisionTally::undo(Outcome outcome)
{
    qint64& value = count(outcome);
    if (value <= 0)
        return false;
    --value;
    return true;
}

bool ReviewDecisionTally::undo(bool isConfirmed) { return undo(isConfirmed ? Outcome::confirmed : Outcome::dismissed); }

} // namespace talvo::sharedkit
