#pragma once

// Small counters that the phone app's screens keep and that every member of
// the app family counts the same way: the holds on the Pulse screen's
// edge-swipe gesture, the life of its first-steps card, and the decisions
// taken while working through a review queue. None of them persists itself.
// Plain values; all counts are 64-bit.

#include <QtGlobal>

namespace talvo::sharedkit {

// The gesture is held while the count is above 0.
struct PulseEdgeSwipeCounter {
    qint64 holds = 0;

    // True when this is the first hold (the count went from 0 to 1).
    bool beginHold();
    // True when this released the last hold (1 to 0); false, changing
    // nothing, when there was nothing to release.
    bool endHold();

    friend bool operator==(const PulseEdgeSwipeCounter&, const PulseEdgeSwipeCounter&) = default;
};

struct PulseFirstStepsState {
    static constexpr qint64 maxOpenings = 3;

    qint64 openings = 0;
    bool isRetired = false; // the card is gone for good
    bool hasBounced = false;

    // At most maxOpenings openings and not retired.
    bool isVisible() const { return openings <= maxOpenings && !isRetired; }
    // The new count.
    qint64 recordOpening() { return ++openings; }
    // Retired, and so never to bounce either.
    void retire();
    // True the first time only; false, changing nothing, once bounced or retired.
    bool markBounced();
    // What another source knows combined with this state: retired there
    // retires this one (keeping its openings); otherwise the larger opening
    // count, never below 0, with this state's flags.
    PulseFirstStepsState merged(bool otherIsRetired, qint64 otherOpenings) const;

    friend bool operator==(const PulseFirstStepsState&, const PulseFirstStepsState&) = default;
};

struct ReviewDecisionTally {
    // Vorm is the sister product that can take over review items.
    enum class Outcome { confirmed, dismissed, routedToVorm };

    qint64 confirmed = 0;
    qint64 dismissed = 0;
    qint64 routedToVorm = 0;

    qint64 total() const { return confirmed + dismissed + routedToVorm; }

    // Adds 1 to the outcome's count; returns the new count.
    qint64 record(Outcome outcome);
    // true counts as confirmed, false as dismissed.
    qint64 record(bool isConfirmed);
    // Takes 1 back; false, changing nothing, when the count is 0 or less.
    bool undo(Outcome outcome);
    bool undo(bool isConfirmed);

    friend bool operator==(const ReviewDecisionTally&, const ReviewDecisionTally&) = default;

private:
    qint64& count(Outcome outcome);
};

} // namespace talvo::sharedkit
