// When a card is shown, held or dropped, and the two doors through which the
// playbook rules offer cards of their own.

#include "CallCoach/State/CopilotState.h"
#include "CallCoach/Text/CoachText.h"

#include <algorithm>

namespace talvo::coach {

// Picks at most one card from an answer, objection first. An objection with an empty response or a
// suppressed type is passed over, and the suggestion may still be offered.
std::optional<CopilotState::Candidate> CopilotState::candidate(const SalesGapsResponse& response, Date now) const
{
    if (response.objection && !response.objection->response.isEmpty()
        && !isObjectionSuppressed(response.objection->type, now))
        return Candidate(*response.objection);
    // A shown objection is not displaced by a suggestion.
    if (objection)
        return std::nullopt;
    if (response.suggestion) {
        const auto& offered = *response.suggestion;
        // A shown suggestion lets through only an offer for its own key, which
        // applyEvaluatedResponse() then treats as an update.
        if (!isKeySuppressed(offered.key, now) && !isKeyOnRuleHold(offered.key, now) && !isCovered(offered.key)
            && !(suggestion && suggestion->key != offered.key))
            return Candidate(offered);
    }
    return std::nullopt;
}

// Checks a waiting card again. The rule hold is left out on purpose here: offerRuleSuggestion()
// sets that hold for the very card it queues, which would otherwise invalidate itself.
bool CopilotState::isStillValid(const Candidate& card, Date now) const
{
    if (const auto* offered = std::get_if<CopilotObjection>(&card))
        return !isObjectionSuppressed(offered->type, now);
    const auto& offered = std::get<CopilotSuggestion>(card);
    if (objection || isKeySuppressed(offered.key, now))
        return false;
    // Nudges stay valid for a covered key; other suggestions do not.
    if (!offered.source.isNudge() && isCovered(offered.key))
        return false;
    return !(suggestion && suggestion->key != offered.key);
}

// The order matters: the three drop tests come first, so even a new objection type cannot pass the
// silence or the meeting's limit.
CopilotState::PresentDecision CopilotState::presentationDecision(const Candidate& card, Date now) const
{
    if (isSilencedForCall)
        return PresentDecision::drop;
    if (startupSilenceUntil && *startupSilenceUntil > now)
        return PresentDecision::drop;
    if (shownCount >= pacing.maxSuggestionsPerMeeting)
        return PresentDecision::drop;
    // The first objection of a type skips the minimum gap.
    if (const auto* offered = std::get_if<CopilotObjection>(&card);
        offered && !shownObjectionTypes.count(offered->type))
        return PresentDecision::present;
    if (!lastShownAt)
        return PresentDecision::present;
    // With a gap of 75 seconds, an offer 74 seconds after the last card is held and one at 75 is
    // presented.
    if (now < lastShownAt->addingSeconds(pacing.minimumGap))
        return PresentDecision::hold;
    return PresentDecision::present;
}

void CopilotState::present(const Candidate& card, Date now)
{
    if (const auto* offered = std::get_if<CopilotSuggestion>(&card)) {
        suggestion = *offered;
        recordSuggestionShown(*offered, now);
    } else {
        const auto& shown = std::get<CopilotObjection>(card);
        objection = shown;
        // An objection takes the place of the suggestion, which is not put back later.
        suggestion.reset();
        shownObjectionTypes.insert(shown.type);
    }
    shownCount += 1;
    lastShownAt = now;
    queued.reset();
}

void CopilotState::recordSuggestionShown(const CopilotSuggestion& shown, Date now)
{
    lastSuggestedAt[shown.key] = now;
    const QString folded = foldedForMatching(shown.question);
    // A question that folds to nothing is not stored, as it would match any other such question.
    if (!folded.isEmpty())
        shownQuestions.insert(folded);
}

void CopilotState::applyEvaluatedResponse(const SalesGapsResponse& response, bool counterpartSpeaking, Date now)
{
    if (response.objection && !response.objection->response.isEmpty()
        && !objectionTypesRaised.contains(response.objection->type))
        objectionTypesRaised.append(response.objection->type);
    // Must happen before candidate() is asked, because a covered suggestion left standing would
    // block offers for other keys.
    if (suggestion && !suggestion->source.isNudge() && isCovered(suggestion->key))
        suggestion.reset();
    if (queued && !isStillValid(*queued, now))
        queued.reset();
    const auto offered = candidate(response, now);
    if (!offered)
        return;
    if (const auto* fresh = std::get_if<CopilotSuggestion>(&*offered);
        fresh && suggestion && suggestion->key == fresh->key) {
        // Refreshes the shown card in place: neither shownCount nor lastShownAt moves, so an
        // update costs nothing of the limit or the gap.
        suggestion = *fresh;
        recordSuggestionShown(*fresh, now);
        return;
    }
    if (const auto* fresh = std::get_if<CopilotObjection>(&*offered);
        fresh && objection && objection->type == fresh->type) {
        // The same objection type replaces the shown one only while that has no card.
        if (!objection->card)
            objection = *fresh;
        return;
    }
    if (counterpartSpeaking) {
        // Waits for the floor without a pacing test and replaces whatever was queued.
        queued = *offered;
        return;
    }
    switch (presentationDecision(*offered, now)) {
    case PresentDecision::present:
        present(*offered, now);
        break;
    case PresentDecision::hold:
        // A held offer replaces a card already waiting; with an empty queue it is not kept.
        if (queued)
            queued = *offered;
        break;
    case PresentDecision::drop:
        break;
    }
}

// Shows an objection without asking presentationDecision(): neither gap nor limit applies and
// shownCount stays as it is. Setting lastShownAt still makes later suggestions wait for the gap.
void CopilotState::confirmObjection(const CopilotObjection& confirmed, Date now)
{
    if (!isEnabled || unavailableReason || isSilencedForCall || isObjectionSuppressed(confirmed.type, now))
        return;
    if (!objectionTypesRaised.contains(confirmed.type))
        objectionTypesRaised.append(confirmed.type);
    objection = confirmed;
    suggestion.reset();
    provisionalObjection.reset();
    shownObjectionTypes.insert(confirmed.type);
    lastShownAt = now;
    // A queued suggestion survives.
    if (queued && std::holds_alternative<CopilotObjection>(*queued))
        queued.reset();
}

void CopilotState::resolveObjection(CopilotObjectionType type, Date now)
{
    // A late call for another type must not close the objection now shown.
    if (!objection || objection->type != type)
        return;
    suppressedObjectionsUntil[type] = now.addingSeconds(suppressionWindow);
    lastResolvedObjection = type;
    lastResolvedAt = now;
    objection.reset();
}

bool CopilotState::offerRuleSuggestion(const CopilotSuggestion& offered, bool counterpartSpeaking, Date now,
                                       double hold)
{
    if (!isEnabled || unavailableReason || error || objection || suggestion || isKeySuppressed(offered.key, now))
        return false;
    // A queued objection keeps its place ahead of a rule's suggestion.
    if (queued && !std::holds_alternative<CopilotSuggestion>(*queued))
        return false;
    if (isSilencedForCall || (startupSilenceUntil && *startupSilenceUntil > now))
        return false;
    if (shownCount >= pacing.maxSuggestionsPerMeeting)
        return false;
    if (counterpartSpeaking) {
        // Queuing does not touch shownCount or lastShownAt, as nothing has been shown yet.
        queued = Candidate(offered);
    } else {
        if (lastShownAt && now < lastShownAt->addingSeconds(pacing.minimumGap))
            return false;
        suggestion = offered;
        recordSuggestionShown(offered, now);
        shownCount += 1;
        lastShownAt = now;
        queued.reset();
    }
    // Set for queued and shown cards alike, so candidate() passes over server suggestions for this
    // key meanwhile. A negative hold counts as 0.
    ruleHoldUntil[offered.key] = now.addingSeconds(std::max(hold, 0.0));
    return true;
}

bool CopilotState::offerRuleObjection(const CopilotObjection& offered, CopilotKey key, Date now, double hold)
{
    // Needed because confirmObjection() would replace the shown objection, and an equal one
    // already on screen would look like success below.
    if (objection)
        return false;
    confirmObjection(offered, now);
    // confirmObjection() returns nothing, so the state is read to learn whether it accepted the
    // offer; a refused one puts no hold on the key.
    if (!(objection && *objection == offered))
        return false;
    ruleHoldUntil[key] = now.addingSeconds(std::max(hold, 0.0));
    lastSuggestedAt[key] = now;
    return true;
}

} // namespace talvo::coach
