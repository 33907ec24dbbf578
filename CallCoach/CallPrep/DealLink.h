#pragma once

// The call's link to a CRM deal: the candidates, the proposal in front of the
// seller, the linked deal and what the preparation brought for it (stage,
// profile, objectives, brief) together with the seller's own edits. Also the
// pure rules of proposing a deal from the calendar attendees and the gate that
// holds requests until the deal's preparation is in. Plain values, used on the
// main thread.

#include "CallCoach/CallPrep/CallObjectives.h"
#include "CallCoach/CallPrep/CallStages.h"
#include "CallCoach/CallPrep/DealPreparation.h"
#include "Support/Date.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::coach {

struct CopilotDealProposal {
    enum class Kind { propose, choose, none };

    Kind kind = Kind::none;
    QList<CopilotDealCandidate> candidates; // propose: exactly one; choose: the list; none: empty

    static CopilotDealProposal propose(CopilotDealCandidate candidate) { return {Kind::propose, {candidate}}; }
    static CopilotDealProposal choose(QList<CopilotDealCandidate> list) { return {Kind::choose, std::move(list)}; }
    static CopilotDealProposal none() { return {}; }

    friend bool operator==(const CopilotDealProposal&, const CopilotDealProposal&) = default;
};

// One attendee of the calendar event, as the matching sees it.
struct CopilotAttendee {
    std::optional<QString> email;
    bool isSelf = false;

    friend bool operator==(const CopilotAttendee&, const CopilotAttendee&) = default;
};

namespace CopilotDealMatching {
inline constexpr int maxEmails = 10;

// The external attendees' addresses, trimmed, lower-cased, distinct, in
// attendee order, at most ten: the seller's own addresses and everyone at the
// seller's own domains are left out.
QStringList candidateEmails(const QList<CopilotAttendee>& attendees, const std::optional<QString>& userEmail);
bool shouldRequestCandidates(bool isEnabled, bool isAvailable, bool proposeFromCalendar, const QStringList& emails,
                             bool alreadyRequested);
// One eligible deal (coaching allowed, at least one matched contact) is
// proposed; otherwise the whole list is offered to choose from.
CopilotDealProposal proposal(const QList<CopilotDealCandidate>& candidates);
} // namespace CopilotDealMatching

class CopilotDealLink {
public:
    struct Phase {
        enum class Kind { proposing, idle, loadingCandidates, declined, accepted };
        Kind kind = Kind::idle;
        CopilotDealProposal proposal; // only while proposing

        static Phase of(Kind kind) { return {kind, {}}; }
        static Phase proposing(CopilotDealProposal proposal) { return {Kind::proposing, std::move(proposal)}; }
        friend bool operator==(const Phase&, const Phase&) = default;
    };

    struct Event {
        enum class Kind {
            candidatesLoaded,
            confirm,
            linkedDealChanged,
            prepared,
            stageChosen,
            objectiveAdded,
            objectiveRemoved,
            requestingCandidates,
            candidatesFailed,
            decline,
            briefRequested,
            stageDeferred,
        };
        Kind kind = Kind::decline;
        QList<CopilotDealCandidate> candidates;        // candidatesLoaded; confirm: the one confirmed
        std::optional<QString> text;                   // linkedDealChanged, stageChosen, objective events
        std::optional<CopilotPrepareResponse> prepare; // prepared

        static Event candidatesLoaded(QList<CopilotDealCandidate> list)
        {
            return {Kind::candidatesLoaded, list, {}, {}};
        }
        static Event confirm(CopilotDealCandidate candidate) { return {Kind::confirm, {candidate}, {}, {}}; }
        static Event linkedDealChanged(std::optional<QString> id) { return {Kind::linkedDealChanged, {}, id, {}}; }
        static Event prepared(CopilotPrepareResponse response) { return {Kind::prepared, {}, {}, response}; }
        static Event stageChosen(QString key) { return {Kind::stageChosen, {}, key, {}}; }
        static Event objectiveAdded(QString text) { return {Kind::objectiveAdded, {}, text, {}}; }
        static Event objectiveRemoved(QString id) { return {Kind::objectiveRemoved, {}, id, {}}; }
        static Event of(Kind kind) { return {kind, {}, {}, {}}; }
        friend bool operator==(const Event&, const Event&) = default;
    };

    static constexpr int objectiveInputLength = 140;

    Phase phase;
    QList<CopilotDealCandidate> candidates;
    bool hasRequestedCandidates = false;
    bool hasRequestedBrief = false;
    std::optional<QString> linkedDealID;
    std::optional<CallStageResolution> stage;
    std::optional<CallProfileView> profile;
    QList<CallObjective> objectives;
    std::optional<QString> chosenStageKey;
    bool stageAsked = false;
    std::optional<CopilotBrief> brief;
    QSet<QString> removedObjectiveIDs;

    void reduce(const Event& event);

    // None for no objectives; each text collapsed to one line of at most 140 characters.
    std::optional<QList<CallObjectiveInput>> objectiveInputs() const;
    std::optional<CopilotDealProposal> proposal() const;
    std::optional<QString> stageKeyInForce() const;
    std::optional<QString> nextStageKey() const;
    bool needsStageChoice() const;
    bool canRequestBrief() const { return !hasRequestedBrief; }

    friend bool operator==(const CopilotDealLink&, const CopilotDealLink&) = default;

private:
    void clearDealContext();
};

// Holds requests that depend on a deal's preparation until its answer is in,
// for at most `waitLimit` seconds after the prepare request went out.
class CopilotPrepareGate {
public:
    struct Pending {
        QString dealId;
        Date since;
        friend bool operator==(const Pending&, const Pending&) = default;
    };

    explicit CopilotPrepareGate(double waitLimit);

    void begin(const QString& dealId, Date at) { pending_ = Pending{dealId, at}; }
    void end(const QString& dealId);
    void clear() { pending_.reset(); }
    bool allows(const std::optional<QString>& dealId, Date now) const;

    double waitLimit() const { return waitLimit_; }
    const std::optional<Pending>& pending() const { return pending_; }

    friend bool operator==(const CopilotPrepareGate&, const CopilotPrepareGate&) = default;

private:
    double waitLimit_ = 0;
    std::optional<Pending> pending_;
};

} // namespace talvo::coach
