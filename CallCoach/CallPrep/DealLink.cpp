/*
 * Finds which deal a call belongs to and keeps the state of that link. Attendees are filtered into
 * addresses, the candidates found come back as an event, and `reduce` turns them into a proposal;
 * later events confirm or decline it, link a deal and bring in its preparation. The const queries
 * derive what to send or ask from the state that `reduce` leaves. The gate is separate: `begin`
 * starts a wait for one deal, and `end`, `clear` or the passing of time lifts it.
 */
#include "CallCoach/CallPrep/DealLink.h"

#include "CallCoach/Text/CoachText.h"

#include <cmath>

namespace talvo::coach {

namespace CopilotDealMatching {

namespace {
QString normalizedAddress(const QString& email) { return email.trimmed().toLower(); }

// The text after the last "@"; empty when there is no "@" or nothing follows it.
QString domainOf(const QString& address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    if (at < 0)
        return QString();
    return address.mid(at + 1);
}
} // namespace

QStringList candidateEmails(const QList<CopilotAttendee>& attendees, const std::optional<QString>& userEmail)
{
    // Own addresses are gathered in a full pass before any filtering, because the seller's own
    // entry may stand after the colleagues it has to exclude.
    QStringList ownAddresses;
    auto addOwn = [&](const QString& email) {
        const QString address = normalizedAddress(email);
        if (!address.isEmpty())
            ownAddresses.append(address);
    };
    if (userEmail)
        addOwn(*userEmail);
    for (const CopilotAttendee& attendee : attendees) {
        if (attendee.isSelf && attendee.email)
            addOwn(*attendee.email);
    }
    QSet<QString> ownDomains;
    for (const QString& address : std::as_const(ownAddresses)) {
        const QString domain = domainOf(address);
        if (!domain.isEmpty())
            ownDomains.insert(domain);
    }

    QStringList kept;
    for (const CopilotAttendee& attendee : attendees) {
        if (attendee.isSelf || !attendee.email)
            continue;
        const QString address = normalizedAddress(*attendee.email);
        const QString domain = domainOf(address);
        // An address without a domain is dropped, since it can't be told apart from the seller's
        // own side.
        if (domain.isEmpty() || ownAddresses.contains(address) || ownDomains.contains(domain) || kept.contains(address))
            continue;
        kept.append(address);
    }
    // Cut only after filtering, so colleagues and duplicates take up none of the ten places.
    if (kept.size() > maxEmails)
        kept.resize(maxEmails);
    return kept;
}

bool shouldRequestCandidates(bool isEnabled, bool isAvailable, bool proposeFromCalendar, const QStringList& emails,
                             bool alreadyRequested)
{
    return isEnabled && isAvailable && proposeFromCalendar && !alreadyRequested && !emails.isEmpty();
}

CopilotDealProposal proposal(const QList<CopilotDealCandidate>& candidates)
{
    if (candidates.isEmpty())
        return CopilotDealProposal::none();
    // Points into `candidates` and is used only when the count is exactly one. With three
    // candidates of which one is eligible, that one is proposed; with none or two eligible, all
    // three are offered, the ineligible ones included.
    const CopilotDealCandidate* eligible = nullptr;
    int eligibleCount = 0;
    for (const CopilotDealCandidate& candidate : candidates) {
        if (candidate.copilotAllowed && candidate.matchedContacts > 0) {
            eligible = &candidate;
            ++eligibleCount;
        }
    }
    if (eligibleCount == 1)
        return CopilotDealProposal::propose(*eligible);
    return CopilotDealProposal::choose(candidates);
}

} // namespace CopilotDealMatching

// Drops what the preparation brought together with the seller's edits to it, since both belong to
// the deal being left. The candidates stay, so they can be offered again after an unlink.
void CopilotDealLink::clearDealContext()
{
    stage.reset();
    profile.reset();
    objectives.clear();
    chosenStageKey.reset();
    stageAsked = false;
    brief.reset();
    removedObjectiveIDs.clear();
}

void CopilotDealLink::reduce(const Event& event)
{
    using Kind = Event::Kind;
    using PhaseKind = Phase::Kind;
    switch (event.kind) {
    case Kind::candidatesLoaded: {
        // The list is stored in every phase, but only an idle or loading link turns it into a
        // proposal. A late answer therefore can't undo a decline or an accepted deal.
        candidates = event.candidates;
        if (phase.kind == PhaseKind::idle || phase.kind == PhaseKind::loadingCandidates) {
            CopilotDealProposal offer = CopilotDealMatching::proposal(candidates);
            phase = offer.kind == CopilotDealProposal::Kind::none ? Phase::of(PhaseKind::idle)
                                                                  : Phase::proposing(std::move(offer));
        }
        return;
    }
    case Kind::confirm:
        // Confirming only moves the phase; `linkedDealID` is set by `linkedDealChanged` alone.
        if (!event.candidates.isEmpty() && event.candidates.first().copilotAllowed)
            phase = Phase::of(PhaseKind::accepted);
        return;
    case Kind::linkedDealChanged:
        // Hearing the same id again must not wipe the stage, the objectives and the seller's
        // edits.
        if (event.text != linkedDealID) {
            linkedDealID = event.text;
            clearDealContext();
        }
        if (event.text) {
            phase = Phase::of(PhaseKind::accepted);
        } else if (phase.kind == PhaseKind::accepted) {
            // Once a deal is unlinked the seller gets the whole list to choose from, even if a
            // single candidate had been proposed before. A declined link stays declined.
            phase = candidates.isEmpty() ? Phase::of(PhaseKind::idle)
                                         : Phase::proposing(CopilotDealProposal::choose(candidates));
        }
        return;
    case Kind::prepared: {
        if (!event.prepare)
            return;
        const CopilotPrepareResponse& response = *event.prepare;
        // An answer for a deal that is no longer the linked one is dropped. With no deal linked
        // yet, the answer is taken.
        if (linkedDealID && *linkedDealID != response.dealId)
            return;
        stage = response.stage;
        profile = response.profile;
        if (response.stage) {
            // Only a stage the server marks as the user's replaces the chosen key; for other
            // sources an earlier choice stays in force.
            if (response.stage->source == CallStageSource::user)
                chosenStageKey = response.stage->chosen.key;
            objectives = CallObjectivesPolicy::merge(response.objectives, objectives, removedObjectiveIDs);
        } else if (!response.objectives.isEmpty()) {
            // Without a stage, an empty list leaves the current objectives untouched.
            objectives = CallObjectivesPolicy::merge(response.objectives, objectives, removedObjectiveIDs);
        }
        // A response without a brief keeps the one already held.
        if (response.brief)
            brief = response.brief;
        return;
    }
    case Kind::stageChosen: {
        const QString key = event.text.value_or(QString()).trimmed();
        if (key.isEmpty())
            return;
        chosenStageKey = key;
        // Counts as answered, so `needsStageChoice` stops asking; `stageDeferred` does the same
        // without choosing a key.
        stageAsked = true;
        return;
    }
    case Kind::objectiveAdded:
        objectives = CallObjectivesPolicy::adding(event.text.value_or(QString()), objectives);
        return;
    case Kind::objectiveRemoved: {
        const QString id = event.text.value_or(QString());
        // The id is remembered beyond this removal because each later `prepared` event hands the
        // set to the merge.
        removedObjectiveIDs.insert(id);
        objectives = CallObjectivesPolicy::removing(id, objectives);
        return;
    }
    case Kind::requestingCandidates:
        hasRequestedCandidates = true;
        // Only an idle link starts loading, and only a loading one falls back to idle on failure,
        // so a request made in another phase leaves that phase alone.
        if (phase.kind == PhaseKind::idle)
            phase = Phase::of(PhaseKind::loadingCandidates);
        return;
    case Kind::candidatesFailed:
        if (phase.kind == PhaseKind::loadingCandidates)
            phase = Phase::of(PhaseKind::idle);
        return;
    case Kind::decline:
        phase = Phase::of(PhaseKind::declined);
        return;
    case Kind::briefRequested:
        hasRequestedBrief = true;
        return;
    case Kind::stageDeferred:
        stageAsked = true;
        return;
    }
}

std::optional<QList<CallObjectiveInput>> CopilotDealLink::objectiveInputs() const
{
    if (objectives.isEmpty())
        return std::nullopt;
    QList<CallObjectiveInput> inputs;
    for (const CallObjective& objective : objectives)
        inputs.append(CallObjectiveInput{objective.id, collapsedWhitespace(objective.text, objectiveInputLength)});
    return inputs;
}

std::optional<CopilotDealProposal> CopilotDealLink::proposal() const
{
    if (phase.kind != Phase::Kind::proposing)
        return std::nullopt;
    return phase.proposal;
}

// The seller's choice comes before the stage the server resolved; there is no key only when both
// are absent.
std::optional<QString> CopilotDealLink::stageKeyInForce() const
{
    if (chosenStageKey)
        return chosenStageKey;
    if (stage)
        return stage->chosen.key;
    return std::nullopt;
}

std::optional<QString> CopilotDealLink::nextStageKey() const
{
    if (stage && stage->next)
        return stage->next->key;
    return std::nullopt;
}

bool CopilotDealLink::needsStageChoice() const { return stage && !stage->confident && !stageAsked; }

// A negative limit becomes 0, and so does NaN, which fails the comparison. With 0 the gate is open
// from the moment `begin` records.
CopilotPrepareGate::CopilotPrepareGate(double waitLimit) : waitLimit_(waitLimit >= 0 ? waitLimit : 0) {}

void CopilotPrepareGate::end(const QString& dealId)
{
    // A late answer for an earlier deal must not end the wait for the current one.
    if (pending_ && pending_->dealId == dealId)
        pending_.reset();
}

bool CopilotPrepareGate::allows(const std::optional<QString>& dealId, Date now) const
{
    // Only requests for the pending deal are held; those for another deal or for none pass.
    if (!dealId || !pending_ || pending_->dealId != *dealId)
        return true;
    // With a limit of 4 and a start at second 100, a request at 103 is held and one at 104 passes,
    // even if `end` was never called.
    return now.secondsSince1970 >= pending_->since.addingSeconds(waitLimit_).secondsSince1970;
}

} // namespace talvo::coach
