#pragma once

// Where each chat bubble sits in its run of same-side messages, and the space
// above it: close inside a run, wider between runs or where something else is
// shown between two messages.

#include <QList>

namespace talvo::models::ChatBubbleGrouping {

inline constexpr double tightSpacing = 3;
inline constexpr double groupSpacing = 16;

struct Position {
    bool isFirst = false;
    bool isLast = false;
    double spacingBefore = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// `isUser` gives every message's side in display order; `breakAfter` may be
// shorter, a missing entry counting as no break. A break closes the run of the
// bubble before it and widens the gap, but only a side change opens a run.
QList<Position> positions(const QList<bool>& isUser, const QList<bool>& breakAfter);

} // namespace talvo::models::ChatBubbleGrouping
