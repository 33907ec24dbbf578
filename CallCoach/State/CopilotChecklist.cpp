// The checklist merge that never loses ground, the seeds from call
// preparation that can be taken back, and the verdict at the end of a meeting.

#include "CallCoach/State/CopilotState.h"

#include <algorithm>

namespace talvo::coach {

namespace {
// Stands in for a key that has no item in the state: missing, without evidence.
CopilotItem checklistPlaceholder(CopilotKey key) { return CopilotItem{key, CopilotStatus::missing, QString()}; }
} // namespace

// Decides key by key and returns the list without touching the state. Both inputs are normalized
// first, which is what makes comparing them by index valid.
QList<CopilotItem> CopilotState::mergedChecklist(const QList<CopilotItem>& current, const QList<CopilotItem>& incoming)
{
    const auto now = CopilotItem::normalizedChecklist(current);
    const auto next = CopilotItem::normalizedChecklist(incoming);
    QList<CopilotItem> result;
    for (qsizetype i = 0; i < next.size(); ++i) {
        const auto& n = next[i];
        const auto& p = now[i]; // both lists hold one item per key, in key order
        // The incoming item wins on equal or higher weight. It also wins with a lower weight if it
        // brings evidence that is neither empty nor the text already held.
        const bool wins =
            statusWeight(n.status) >= statusWeight(p.status) || (!n.evidence.isEmpty() && n.evidence != p.evidence);
        if (!wins) {
            result.append(p);
            continue;
        }
        CopilotItem taken = n;
        // A winner without evidence inherits the present text, so a repeated status does not wipe
        // the quote behind it.
        if (taken.evidence.isEmpty())
            taken.evidence = p.evidence;
        result.append(taken);
    }
    return result;
}

// Keeps a seed that was taken back from returning through the server. The whole item is compared:
// the same key with another status or other evidence is accepted as the server's own finding.
CopilotItem CopilotState::checklistItem(const CopilotItem& serverItem) const
{
    const auto retired = retiredSeeds.find(serverItem.key);
    if (retired == retiredSeeds.end() || !(retired->second == serverItem))
        return serverItem;
    const auto* shown = item(serverItem.key);
    return shown ? *shown : checklistPlaceholder(serverItem.key);
}

void CopilotState::applySeeds(const QList<CopilotItem>& seeds)
{
    const auto normalized = CopilotItem::normalizedChecklist(seeds);
    QList<CopilotItem> result;
    for (const auto& s : normalized) {
        const auto* shown = item(s.key);
        const CopilotItem c = shown ? *shown : checklistPlaceholder(s.key);
        const int seedWeight = statusWeight(s.status);
        const int currentWeight = statusWeight(c.status);
        // Stricter than the merge above: on equal weight a seed wins only by filling in evidence
        // where the shown item has none.
        const bool wins = seedWeight > currentWeight
            || (seedWeight == currentWeight && c.evidence.isEmpty() && !s.evidence.isEmpty());
        if (!wins) {
            result.append(c);
            continue;
        }
        CopilotItem replaced = c;
        // If the shown item is itself an earlier seed, its origin's previous item is kept.
        // Missing, then seed A, then seed B still leads back to missing, not to A.
        if (const auto origin = seedOrigins.find(s.key); origin != seedOrigins.end() && origin->second.seeded == c)
            replaced = origin->second.previous;
        seedOrigins[s.key] = SeedOrigin{s, replaced};
        result.append(s);
    }
    items = result;
    // Also covers items that already equalled their seed and so did not win above; isSeeded()
    // later compares against this text.
    for (const auto& it : items)
        if (!it.evidence.isEmpty() && normalized.contains(it))
            seededEvidence[it.key] = it.evidence;
}

void CopilotState::clearSeeds()
{
    for (auto& it : items) {
        const auto origin = seedOrigins.find(it.key);
        // Goes back only where the item is still exactly the seed; one that has changed since
        // stays.
        if (origin != seedOrigins.end() && origin->second.seeded == it)
            it = origin->second.previous;
    }
    // Retires every seed, also those whose item has moved on, so checklistItem() can recognise
    // them. This must come before the origins are cleared.
    for (const auto& [key, origin] : seedOrigins)
        retiredSeeds[key] = origin.seeded;
    seedOrigins.clear();
    seededEvidence.clear();
}

// ---------------------------------------------------------------- verdict

bool countsAsBlocked(CopilotUnavailableReason reason)
{
    switch (reason) {
    case CopilotUnavailableReason::needsMacOS26:
    case CopilotUnavailableReason::dealExcluded:
    case CopilotUnavailableReason::dealForbidden:
    case CopilotUnavailableReason::notSignedIn:
    case CopilotUnavailableReason::aiConsentMissing:
        return true;
    // As the last failure, these two do not make a meeting blocked; meetingVerdict() then decides
    // by its counts.
    case CopilotUnavailableReason::salesMethodNotEnabled:
    case CopilotUnavailableReason::serverUnavailable:
        break;
    }
    return false;
}

// No value means nothing was evaluated; an empty list means it was evaluated and no gap was found.
std::optional<QList<CopilotItem>> CopilotState::evaluatedGaps() const
{
    if (!hasEvaluatedResponse)
        return std::nullopt;
    QList<CopilotItem> gaps;
    for (const auto key : openKeys())
        if (const auto* found = item(key))
            gaps.append(*found);
    return gaps;
}

CopilotMeetingVerdict CopilotState::meetingVerdict() const
{
    using Reason = CopilotNotEvaluatedReason;
    if (auto gaps = evaluatedGaps())
        return CopilotMeetingVerdict::evaluated(std::move(*gaps));
    // A standing reason blocks whatever it is, whereas the last failure below must first pass
    // countsAsBlocked().
    if (unavailableReason)
        return CopilotMeetingVerdict::notEvaluatedBecause(Reason::blocked(*unavailableReason));
    if (checks.lastFailure && checks.lastFailure->kind == CopilotServiceError::Kind::unavailable
        && countsAsBlocked(checks.lastFailure->reason))
        return CopilotMeetingVerdict::notEvaluatedBecause(Reason::blocked(checks.lastFailure->reason));
    const int f = checks.failed;
    const int u = checks.unavailable;
    const int s = checks.skipped;
    if (f < 1 && u < 1 && s < 1)
        return CopilotMeetingVerdict::notEvaluatedBecause(Reason::of(Reason::Kind::noChecks));
    // Skipped checks must outnumber both other counts to give nothingRelevant. Failed 2,
    // unavailable 1, skipped 2 gives serverFailed; 1, 2, 2 gives gateUnavailable; 1, 1, 3 gives
    // nothingRelevant.
    if (std::max(f, u) >= s)
        return CopilotMeetingVerdict::notEvaluatedBecause(
            Reason::of(f >= u ? Reason::Kind::serverFailed : Reason::Kind::gateUnavailable));
    return CopilotMeetingVerdict::notEvaluatedBecause(Reason::of(Reason::Kind::nothingRelevant));
}

bool CopilotState::isSeeded(CopilotKey key) const
{
    const auto seeded = seededEvidence.find(key);
    if (seeded == seededEvidence.end() || seeded->second.isEmpty())
        return false;
    for (const CopilotItem& item : items) {
        // Compares evidence alone, so a changed status with the same text still counts as seeded.
        if (item.key == key)
            return item.evidence == seeded->second;
    }
    return false;
}

} // namespace talvo::coach
