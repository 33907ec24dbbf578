/*
 * Walks the messages once and derives each bubble's place and spacing from its neighbours and the
 * breaks.
 */
#include "Models/Chat/ChatBubbleGrouping.h"

namespace talvo::models::ChatBubbleGrouping {

QList<Position> positions(const QList<bool>& isUser, const QList<bool>& breakAfter)
{
    const qsizetype count = isUser.size();
    const auto breaksAfter = [&](qsizetype index) { return index < breakAfter.size() && breakAfter.at(index); };
    const auto sideChangesAt = [&](qsizetype index) {
        return index > 0 && index < count && isUser.at(index) != isUser.at(index - 1);
    };

    QList<Position> result;
    result.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        Position position;
        // Sides user, user, assistant without breaks give isLast false, true, true and spacings 0,
        // 3, 16.
        position.isLast = index == count - 1 || sideChangesAt(index + 1) || breaksAfter(index);
        // The first bubble is handled apart because breaksAfter(index - 1) would read position -1.
        if (index == 0) {
            position.isFirst = true;
            position.spacingBefore = 0;
        } else {
            position.isFirst = sideChangesAt(index);
            position.spacingBefore = sideChangesAt(index) || breaksAfter(index - 1) ? groupSpacing : tightSpacing;
        }
        result.append(position);
    }
    return result;
}

} // namespace talvo::models::ChatBubbleGrouping
