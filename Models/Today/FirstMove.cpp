/*
 * Ranks the today items, builds a proposal from the best one and tells the caller whether to show
 * it, wait or give up. The elapsed time matters only while no item fits. Nothing is remembered
 * between calls, so the caller passes the current list and time at each one.
 */
#include "Models/Today/FirstMove.h"

namespace talvo::models::TalvoFirstMove {

namespace {

std::optional<int> firstMovePriority(TodayItemKind kind)
{
    switch (kind) {
    case TodayItemKind::draftReady:
        return 0;
    case TodayItemKind::dealNba:
        return 1;
    case TodayItemKind::actionItem:
        return 2;
    default:
        return std::nullopt;
    }
}

std::optional<QString> firstMoveTrimmed(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

std::optional<Proposal> propose(const QList<TodayItem>& items)
{
    const TodayItem* chosen = nullptr;
    int chosenPriority = 0;
    for (const TodayItem& item : items) {
        // The item's own display rule covers the kind, the title and the fields each kind needs.
        if (!item.isDisplayable() || item.snoozeUntil)
            continue;
        const std::optional<int> priority = firstMovePriority(item.kind);
        // The strict comparison keeps the earlier item among equals: for an action item followed
        // by two deal suggestions, the first deal suggestion wins.
        if (priority && (!chosen || *priority < chosenPriority)) {
            chosen = &item;
            chosenPriority = *priority;
        }
    }
    if (!chosen)
        return std::nullopt;
    Proposal proposal;
    proposal.id = chosen->id;
    proposal.title = chosen->title;
    // A blank contact name counts as missing, so the deal's title can stand in for it.
    proposal.person = firstMoveTrimmed(chosen->contactName);
    if (!proposal.person)
        proposal.person = firstMoveTrimmed(chosen->dealTitle);
    if (auto reason = firstMoveTrimmed(chosen->reason))
        proposal.reasons.append(*reason);
    if (chosen->draft)
        proposal.draft = firstMoveTrimmed(chosen->draft->body);
    return proposal;
}

std::optional<Outcome> outcome(const std::optional<QList<TodayItem>>& items, double elapsed)
{
    // Checked before the time, so a fitting item is still offered when it arrives after the limit.
    if (items)
        if (auto proposal = propose(*items))
            return Outcome::found(std::move(*proposal));
    if (elapsed >= waitLimit) // false for NaN
        return Outcome::suspended();
    return std::nullopt;
}

} // namespace talvo::models::TalvoFirstMove
