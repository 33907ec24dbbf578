/*
 * Holds the rules the today page applies to the decoded answer. The verdict first clamps its gaps,
 * then offers its texts trimmed, with body and featured deal depending on a usable sentence. The
 * payload relates its items to the verdict and the objective, and counts or filters them without
 * changing itself.
 */
#include "Models/Today/TodayPayload.h"

#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::models {

namespace {

std::optional<QString> todayPayloadTrimmedOrNone(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

void TodayVerdict::afterDecode()
{
    gap = std::max<qint64>(gap, 0);
    // The negated comparison also catches NaN, for which every ordered comparison is false;
    // std::max would not do so reliably.
    if (objectiveGapValue && !(*objectiveGapValue >= 0.0))
        objectiveGapValue = 0.0;
}

std::optional<QString> TodayVerdict::displaySentence() const { return todayPayloadTrimmedOrNone(sentence); }

std::optional<QString> TodayVerdict::displayBody() const
{
    if (!displaySentence())
        return std::nullopt;
    return todayPayloadTrimmedOrNone(body);
}

std::optional<QString> TodayVerdict::displayFeaturedDealId() const
{
    if (!displaySentence())
        return std::nullopt;
    return todayPayloadTrimmedOrNone(featuredDealId);
}

bool TodayVerdict::showsGap() const
{
    return (state == TodayVerdictState::onTrack || state == TodayVerdictState::behind) && focusKind
        && *focusKind != KeyResultKind::unknown && gap > 0;
}

std::optional<QString> TodayPayload::leadItemTitle() const
{
    if (!verdict || !verdict->leadItemId)
        return std::nullopt;
    // The lead item may be outside the received list, since the total can exceed it; then there is
    // no title.
    for (const TodayItem& item : items)
        if (item.id == *verdict->leadItemId)
            return item.title;
    return std::nullopt;
}

bool TodayPayload::advancesObjective(const TodayItem& item) const
{
    // The item's own gap decides alone when present: an item with gap 0 does not advance the
    // objective, even if its kind matches the focus.
    if (item.objectiveGap)
        return *item.objectiveGap > 0;
    return objectiveGap && *objectiveGap > 0 && objectiveFocusKind && *objectiveFocusKind != KeyResultKind::unknown
        && item.keyResultKind == objectiveFocusKind;
}

bool TodayPayload::firstItemAdvancesObjective() const { return !items.isEmpty() && advancesObjective(items.first()); }

// With a total of 12 and 10 items this gives 2; with 3 and 5 the difference of -2 becomes 0.
qint64 TodayPayload::remainingCount() const
{
    // A total far below 0 must not wrap: the difference saturates first.
    return std::max<qint64>(goals::saturatingSubtract(total, static_cast<qint64>(items.size())), 0);
}

QList<TodayItem> TodayPayload::itemsExcludingDealIds(const QSet<QString>& dealIds) const
{
    if (dealIds.isEmpty())
        return items;
    QList<TodayItem> kept;
    kept.reserve(items.size());
    // A deal suggestion without a deal id cannot match, so it stays.
    for (const TodayItem& item : items)
        if (!(item.kind == TodayItemKind::dealNba && item.dealId && dealIds.contains(*item.dealId)))
            kept.append(item);
    return kept;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::TodayMoves)
TALVO_DEFINE_JSON_CODEC(talvo::models::TodayVerdict)
TALVO_DEFINE_JSON_CODEC(talvo::models::TodayPayload)
