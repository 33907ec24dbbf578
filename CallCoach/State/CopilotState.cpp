/*
 * Applies one event at a time to the coach's state and answers questions about the result.
 * reduce() dispatches on the event's type; failures, resets and server answers go through their
 * own helpers, while the other cases change fields directly or call the presentation and checklist
 * operations. The queries read the same fields against a time passed in, so expired windows need
 * no clean-up to stop counting. Whether coaching runs rests on isEnabled, unavailableReason and
 * error, which phase() ranks in that order.
 */
#include "CallCoach/State/CopilotState.h"

#include <algorithm>

namespace talvo::coach {

namespace {

// A key without an entry holds nothing. Expired entries stay in the map and simply fail the
// comparison, so the time passed in decides the answer, not the map's size.
template <class Map, class Key>
bool stateWindowHolds(const Map& map, const Key& key, Date at)
{
    const auto it = map.find(key);
    return it != map.end() && it->second > at;
}

// The kinds of server failure that do not pause coaching: the call never
// reached a verdict of its own.
bool stateFailureIsIgnored(const CopilotServiceError& error)
{
    return error.kind == CopilotServiceError::Kind::callInFlight || error.kind == CopilotServiceError::Kind::cancelled;
}

// Picks out the failures that failCall() stores as unavailableReason. The two excluded reasons,
// like the other counted failures, become an error instead, which Retry clears.
bool stateReasonBlocks(const CopilotServiceError& error)
{
    return error.kind == CopilotServiceError::Kind::unavailable
        && error.reason != CopilotUnavailableReason::serverUnavailable
        && error.reason != CopilotUnavailableReason::salesMethodNotEnabled;
}

// Null both for an empty queue and for a card of the other type, so one test covers both. The
// pointer leads into the optional itself and must not be used once queued is reset or assigned.
template <class T>
const T* stateQueuedAs(const std::optional<CopilotState::Candidate>& queued)
{
    return queued ? std::get_if<T>(&*queued) : nullptr;
}

} // namespace

int statusWeight(CopilotStatus status)
{
    switch (status) {
    case CopilotStatus::covered:
        return 2;
    case CopilotStatus::partial:
        return 1;
    case CopilotStatus::missing:
        break;
    }
    return 0;
}

CopilotState::CopilotState(bool isEnabled, CopilotPacing pacing)
    : isEnabled(isEnabled), items(CopilotItem::initialChecklist()), pacing(pacing)
{
}

// ---------------------------------------------------------------- derived values

CopilotState::Phase CopilotState::phase() const
{
    // The order of the tests is the precedence. An error stored beneath an unavailableReason stays
    // hidden and shows again if only the reason is cleared. Items and the suggestion are filled in
    // for ready alone.
    Phase result;
    if (!isEnabled) {
        result.kind = Phase::Kind::off;
    } else if (unavailableReason) {
        result.kind = Phase::Kind::unavailable;
        result.reason = *unavailableReason;
    } else if (error) {
        result.kind = Phase::Kind::pausedByError;
        result.error = *error;
    } else if (hasResponse) {
        result.kind = Phase::Kind::ready;
        result.items = items;
        result.suggestion = suggestion;
    } else {
        result.kind = Phase::Kind::listening;
    }
    return result;
}

QList<CopilotKey> CopilotState::openKeys() const
{
    QList<CopilotItem> open;
    // Covered items leave before the sort, so a suggestion whose key is covered does not bring
    // that key back to the front.
    for (const auto& it : items)
        if (it.status != CopilotStatus::covered)
            open.append(it);
    const std::optional<CopilotKey> front = suggestion ? std::optional(suggestion->key) : std::nullopt;
    // Three tests in turn, each deciding only when the earlier ones tie. With B partial, C and D
    // missing and the suggestion on B, the result is B, C, D; without a suggestion it is C, D, B.
    std::stable_sort(open.begin(), open.end(), [&](const CopilotItem& a, const CopilotItem& b) {
        const bool aFront = front && a.key == *front;
        const bool bFront = front && b.key == *front;
        if (aFront != bFront)
            return aFront;
        const bool aMissing = a.status == CopilotStatus::missing;
        const bool bMissing = b.status == CopilotStatus::missing;
        if (aMissing != bMissing)
            return aMissing;
        return a.key < b.key;
    });
    QList<CopilotKey> keys;
    for (const auto& it : open)
        keys.append(it.key);
    return keys;
}

bool CopilotState::isSilenced(Date at) const
{
    // Silence for the call has no end time and lasts until an event lifts it; startup silence runs
    // out by itself.
    return isSilencedForCall || (startupSilenceUntil && *startupSilenceUntil > at);
}

bool CopilotState::isKeySuppressed(CopilotKey key, Date at) const { return stateWindowHolds(suppressedUntil, key, at); }

bool CopilotState::isKeyOnRuleHold(CopilotKey key, Date at) const { return stateWindowHolds(ruleHoldUntil, key, at); }

bool CopilotState::isObjectionSuppressed(CopilotObjectionType type, Date at) const
{
    return stateWindowHolds(suppressedObjectionsUntil, type, at);
}

// A card on screen or waiting counts whatever its age. Otherwise the last showing decides: shown
// at 100 with `within` 60, the answer is true at 159 and false at 160. A negative `within` is
// treated as zero.
bool CopilotState::isRecentlySuggested(CopilotKey key, Date at, double within) const
{
    if (suggestion && suggestion->key == key)
        return true;
    if (const auto* waiting = stateQueuedAs<CopilotSuggestion>(queued); waiting && waiting->key == key)
        return true;
    const auto it = lastSuggestedAt.find(key);
    return it != lastSuggestedAt.end() && at < it->second.addingSeconds(std::max(within, 0.0));
}

// Wider than isObjectionSuppressed(), which looks at the windows alone: the objection on screen
// and an unexpired provisional one count here too.
std::set<CopilotObjectionType> CopilotState::suppressedObjectionTypes(Date at) const
{
    std::set<CopilotObjectionType> types;
    for (const auto& [type, until] : suppressedObjectionsUntil)
        if (until > at)
            types.insert(type);
    if (objection)
        types.insert(objection->type);
    if (provisionalObjection && provisionalObjection->expiresAt > at)
        types.insert(provisionalObjection->type);
    return types;
}

// The pointer leads into items, so it is good only until the list changes. Null when no item has
// the key.
const CopilotItem* CopilotState::item(CopilotKey key) const
{
    for (const auto& it : items)
        if (it.key == key)
            return &it;
    return nullptr;
}

bool CopilotState::isCovered(CopilotKey key) const
{
    const auto* found = item(key);
    return found && found->status == CopilotStatus::covered;
}

// ---------------------------------------------------------------- reducer

CopilotState CopilotState::reduced(const Event& event, Date now) const
{
    CopilotState copy = *this;
    copy.reduce(event, now);
    return copy;
}

void CopilotState::resetMeeting()
{
    // Built in full before the assignment, because the kept values are read from the state being
    // replaced. The switch, the pacing and the unavailability outlive a meeting; a pausing error,
    // the tally, seeds and windows do not.
    CopilotState fresh(isEnabled, pacing);
    fresh.unavailableReason = unavailableReason;
    *this = std::move(fresh);
}

void CopilotState::failCall(const CopilotServiceError& failure)
{
    // Returns before anything changes, so a cancelled call neither drops the waiting card nor
    // replaces an earlier error.
    if (stateFailureIsIgnored(failure))
        return;
    checks.failed += 1;
    checks.lastFailure = failure;
    // The waiting card goes on either branch, but a provisional objection is dropped only when the
    // failure blocks coaching.
    queued.reset();
    if (stateReasonBlocks(failure)) {
        unavailableReason = failure.reason;
        provisionalObjection.reset();
    } else {
        error = failure;
    }
}

void CopilotState::receive(const Event::ResponseReceived& received, Date now)
{
    if (!isEnabled)
        return;
    // An answer of whatever gate shows the server was reached, which disproves this reason only.
    // The other reasons stay until an AvailabilityChanged event clears or replaces them.
    if (unavailableReason == CopilotUnavailableReason::serverUnavailable)
        unavailableReason.reset();
    error.reset();
    const auto& response = received.response;
    // Handled ahead of the gate, so a resolution counts even when the checklist was skipped. It
    // applies to the objection sent with the request, which may no longer be the one on screen.
    if (response.objectionResolved && received.sentOpenObjection)
        resolveObjection(*received.sentOpenObjection, now);
    switch (response.gate) {
    case CopilotGate::evaluated: {
        checks.evaluated += 1;
        hasResponse = true;
        hasEvaluatedResponse = true;
        QList<CopilotItem> incoming = response.items;
        // Incoming items pass through checklistItem() before the merge, so the merge compares the
        // adjusted items and not the raw ones.
        if (!retiredSeeds.empty())
            for (auto& it : incoming)
                it = checklistItem(it);
        items = mergedChecklist(items, incoming);
        applyEvaluatedResponse(response, received.counterpartSpeaking, now);
        break;
    }
    case CopilotGate::skipped:
        checks.skipped += 1;
        break;
    case CopilotGate::unavailable:
        checks.unavailable += 1;
        break;
    }
}

// Reads the checklist, so it must run after the items have changed. A waiting objection is left
// alone.
void CopilotState::dropSuggestionsNowCovered()
{
    if (suggestion && isCovered(suggestion->key))
        suggestion.reset();
    if (const auto* waiting = stateQueuedAs<CopilotSuggestion>(queued); waiting && isCovered(waiting->key))
        queued.reset();
}

void CopilotState::reduce(const Event& event, Date now)
{
    // With now at 1000 the window ends at 1300: a topic put away then is still held at 1299 and
    // free at 1300.
    const Date windowEnd = now.addingSeconds(suppressionWindow);
    // A return inside the lambda ends only the visit; nothing follows it in reduce(), so it also
    // ends the event.
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, Event::SetEnabled>) {
                isEnabled = e.on;
                // Switching off clears the cards and the error but keeps the checklist, the
                // windows and the tally, which are there again when the coach is switched back on.
                if (!e.on) {
                    suggestion.reset();
                    objection.reset();
                    provisionalObjection.reset();
                    queued.reset();
                    error.reset();
                }
            } else if constexpr (std::is_same_v<E, Event::AvailabilityChanged>) {
                // A method that is not enabled counts as available here, so it clears an earlier
                // reason just as no reason does.
                if (!e.reason || *e.reason == CopilotUnavailableReason::salesMethodNotEnabled) {
                    unavailableReason.reset();
                    error.reset();
                } else {
                    unavailableReason = e.reason;
                    queued.reset();
                    provisionalObjection.reset();
                }
            } else if constexpr (std::is_same_v<E, Event::Retry>) {
                error.reset();
                if (unavailableReason == CopilotUnavailableReason::serverUnavailable)
                    unavailableReason.reset();
            } else if constexpr (std::is_same_v<E, Event::CallFailed>) {
                failCall(e.error);
            } else if constexpr (std::is_same_v<E, Event::Reset>) {
                resetMeeting();
            } else if constexpr (std::is_same_v<E, Event::MeetingStarted>) {
                meetingStartedAt = e.at;
                if (e.startupSilence)
                    startupSilenceUntil = e.at.addingSeconds(pacing.startupSilence);
                else
                    startupSilenceUntil.reset();
            } else if constexpr (std::is_same_v<E, Event::SetStartupSilence>) {
                // Counted from the start of the meeting, not from now. With a startup silence of
                // 60 seconds, switching it on 40 seconds in leaves 20, and after 60 it has no
                // effect. Before a meeting has started there is nothing to count from.
                if (e.on && meetingStartedAt)
                    startupSilenceUntil = meetingStartedAt->addingSeconds(pacing.startupSilence);
                else
                    startupSilenceUntil.reset();
            } else if constexpr (std::is_same_v<E, Event::SilenceForCall>) {
                isSilencedForCall = e.on;
                // Cards already on screen stay; only what has yet to be shown is dropped, and
                // lifting the silence does not bring it back.
                if (e.on) {
                    queued.reset();
                    provisionalObjection.reset();
                }
            } else if constexpr (std::is_same_v<E, Event::ResponseReceived>) {
                receive(e, now);
            } else if constexpr (std::is_same_v<E, Event::DismissSuggestion> || std::is_same_v<E, Event::MarkAsked>) {
                // The window is set even when no card has this key, so a topic can be put away
                // before it is suggested.
                suppressedUntil[e.key] = windowEnd;
                if (suggestion && suggestion->key == e.key)
                    suggestion.reset();
                if (const auto* waiting = stateQueuedAs<CopilotSuggestion>(queued); waiting && waiting->key == e.key)
                    queued.reset();
            } else if constexpr (std::is_same_v<E, Event::ManualSuggestion>) {
                // Startup silence and a pausing error do not stop a manual suggestion, but an open
                // objection does.
                if (!isEnabled || unavailableReason || isSilencedForCall || objection)
                    return;
                // Asking by hand overrides an earlier dismissal; left in place, the window would
                // still report the key as suppressed while its card is shown.
                suppressedUntil.erase(e.suggestion.key);
                suggestion = e.suggestion;
                if (const auto* waiting = stateQueuedAs<CopilotSuggestion>(queued);
                    waiting && waiting->key == e.suggestion.key)
                    queued.reset();
                recordSuggestionShown(e.suggestion, now);
            } else if constexpr (std::is_same_v<E, Event::ReleaseRuleHold>) {
                ruleHoldUntil.erase(e.key);
            } else if constexpr (std::is_same_v<E, Event::PresentQueued>) {
                if (!isEnabled || unavailableReason || error || !queued)
                    return;
                // A copy, because a reference into queued would dangle as soon as the card is
                // cleared from it.
                const Candidate waiting = *queued;
                if (!isStillValid(waiting, now)) {
                    queued.reset();
                    return;
                }
                switch (presentationDecision(waiting, now)) {
                case PresentDecision::present:
                    present(waiting, now);
                    break;
                // The card stays in queued, so a later PresentQueued event tries it again.
                case PresentDecision::hold:
                    break;
                case PresentDecision::drop:
                    queued.reset();
                    break;
                }
            } else if constexpr (std::is_same_v<
                                     E, Event::ObjectionHandled> || std::is_same_v<E, Event::DismissObjection>) {
                suppressedObjectionsUntil[e.type] = windowEnd;
                if (objection && objection->type == e.type)
                    objection.reset();
                if (provisionalObjection && provisionalObjection->type == e.type)
                    provisionalObjection.reset();
                if (const auto* waiting = stateQueuedAs<CopilotObjection>(queued); waiting && waiting->type == e.type)
                    queued.reset();
            } else if constexpr (std::is_same_v<E, Event::ObjectionSuspected>) {
                if (!isEnabled || unavailableReason || isSilencedForCall || isObjectionSuppressed(e.type, now))
                    return;
                // Needed besides the window test above, which does not look at the objection on
                // screen.
                if (objection && objection->type == e.type)
                    return;
                // Replaces an earlier provisional objection of whatever type. A negative lifetime
                // becomes zero, giving one that has already expired at now.
                provisionalObjection =
                    ProvisionalObjection{e.type, e.question, now, now.addingSeconds(std::max(e.lifetime, 0.0))};
            } else if constexpr (std::is_same_v<E, Event::ObjectionConfirmed>) {
                confirmObjection(e.objection, now);
            } else if constexpr (std::is_same_v<E, Event::ObjectionNotConfirmed>) {
                // The type must match, so a late answer about one objection cannot remove a newer
                // one of another type.
                if (provisionalObjection && provisionalObjection->type == e.type)
                    provisionalObjection.reset();
            } else if constexpr (std::is_same_v<E, Event::ObjectionResolved>) {
                if (isEnabled)
                    resolveObjection(e.sentOpenObjection, now);
            } else if constexpr (std::is_same_v<E, Event::ExpireProvisional>) {
                // Expires at the exact end time too, in step with suppressedObjectionTypes(),
                // which stops counting it at that moment.
                if (provisionalObjection && !(now < provisionalObjection->expiresAt))
                    provisionalObjection.reset();
            } else if constexpr (std::is_same_v<E, Event::SeedItems>) {
                applySeeds(e.items);
                // Seeds alone make the phase ready. hasEvaluatedResponse is left as it was, so
                // that clearing the seeds can tell whether the server has also judged the call.
                hasResponse = true;
                dropSuggestionsNowCovered();
            } else if constexpr (std::is_same_v<E, Event::ClearSeededItems>) {
                clearSeeds();
                // Without an evaluated answer the phase falls back from ready to listening; with
                // one it stays ready.
                hasResponse = hasEvaluatedResponse;
            }
        },
        event.value);
}

} // namespace talvo::coach
