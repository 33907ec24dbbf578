#pragma once

// The whole client-side state of the in-call coach for one meeting: the
// checklist, the cards on screen and waiting, the suppression and hold
// windows, the seeds from call preparation and the tally of server checks.
// A plain value owned by the coordinator on the main thread; it changes only
// through reduce() and the presentation and checklist operations, each given
// the current time. Every window test is strict: a window ending at t no
// longer holds at t.

#include "CallCoach/Protocol/CoachErrors.h"
#include "CallCoach/Protocol/CoachVocabulary.h"
#include "CallCoach/Protocol/SalesGaps.h"
#include "CallCoach/State/CopilotPacing.h"
#include "Support/Date.h"

#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <variant>

namespace talvo::coach {

// The tally of one meeting's sales-gaps answers and failures.
struct CopilotCheckTally {
    int evaluated = 0;
    int skipped = 0;
    int unavailable = 0;
    int failed = 0; // cancelled calls and calls refused as already in flight are not counted
    std::optional<CopilotServiceError> lastFailure;

    friend bool operator==(const CopilotCheckTally&, const CopilotCheckTally&) = default;
};

// Why the coach never judged a meeting.
struct CopilotNotEvaluatedReason {
    enum class Kind { blocked, noChecks, serverFailed, gateUnavailable, nothingRelevant };

    Kind kind = Kind::noChecks;
    CopilotUnavailableReason blockedBy = CopilotUnavailableReason::serverUnavailable; // for blocked only

    static CopilotNotEvaluatedReason blocked(CopilotUnavailableReason reason) { return {Kind::blocked, reason}; }
    static CopilotNotEvaluatedReason of(Kind kind) { return {kind, CopilotUnavailableReason::serverUnavailable}; }

    friend bool operator==(const CopilotNotEvaluatedReason& a, const CopilotNotEvaluatedReason& b)
    {
        return a.kind == b.kind && (a.kind != Kind::blocked || a.blockedBy == b.blockedBy);
    }
};

// The coach's outcome at the end of a meeting.
struct CopilotMeetingVerdict {
    // Set when the server judged the call at least once: the items still open.
    std::optional<QList<CopilotItem>> gaps;
    CopilotNotEvaluatedReason notEvaluated; // read only without gaps

    static CopilotMeetingVerdict evaluated(QList<CopilotItem> gaps) { return {std::move(gaps), {}}; }
    static CopilotMeetingVerdict notEvaluatedBecause(CopilotNotEvaluatedReason reason) { return {{}, reason}; }
    bool isEvaluated() const { return gaps.has_value(); }

    friend bool operator==(const CopilotMeetingVerdict& a, const CopilotMeetingVerdict& b)
    {
        return a.gaps == b.gaps && (a.gaps || a.notEvaluated == b.notEvaluated);
    }
};

// Whether an unavailability reason means the coach was kept out of the call
// (as opposed to a server that could not be reached or a method not enabled).
bool countsAsBlocked(CopilotUnavailableReason reason);

// The weight of a status when two checklist items compete: covered 2, partial 1, missing 0.
int statusWeight(CopilotStatus status);

class CopilotState {
public:
    // How long a dismissed, asked, handled or resolved topic stays away.
    static constexpr double suppressionWindow = 300;
    static double suppressionWindowSeconds() { return suppressionWindow; }

    struct Phase {
        enum class Kind { unavailable, ready, pausedByError, off, listening };
        Kind kind = Kind::listening;
        CopilotUnavailableReason reason = CopilotUnavailableReason::serverUnavailable; // unavailable
        QList<CopilotItem> items;                                                      // ready
        std::optional<CopilotSuggestion> suggestion;                                   // ready
        CopilotServiceError error;                                                     // pausedByError
    };

    // A card waiting to be shown: an objection or a suggestion.
    using Candidate = std::variant<CopilotObjection, CopilotSuggestion>;

    enum class PresentDecision { present, hold, drop };

    struct ProvisionalObjection {
        CopilotObjectionType type = CopilotObjectionType::other;
        QString question;
        Date since;
        Date expiresAt;
        friend bool operator==(const ProvisionalObjection&, const ProvisionalObjection&) = default;
    };

    struct SeedOrigin {
        CopilotItem seeded;
        CopilotItem previous;
        friend bool operator==(const SeedOrigin&, const SeedOrigin&) = default;
    };

    // The inputs of the reducer.
    struct Event {
        struct SetEnabled {
            bool on;
        };
        struct AvailabilityChanged {
            std::optional<CopilotUnavailableReason> reason;
        };
        struct ResponseReceived {
            SalesGapsResponse response;
            bool counterpartSpeaking = false;
            std::optional<CopilotObjectionType> sentOpenObjection;
        };
        struct MeetingStarted {
            Date at;
            bool startupSilence;
        };
        struct SetStartupSilence {
            bool on;
        };
        struct SilenceForCall {
            bool on;
        };
        struct CallFailed {
            CopilotServiceError error;
        };
        struct DismissSuggestion {
            CopilotKey key;
        };
        struct MarkAsked {
            CopilotKey key;
        };
        struct ObjectionHandled {
            CopilotObjectionType type;
        };
        struct DismissObjection {
            CopilotObjectionType type;
        };
        struct ObjectionSuspected {
            CopilotObjectionType type;
            QString question;
            double lifetime;
        };
        struct ObjectionConfirmed {
            CopilotObjection objection;
        };
        struct ObjectionNotConfirmed {
            CopilotObjectionType type;
        };
        struct ObjectionResolved {
            CopilotObjectionType sentOpenObjection;
        };
        struct ManualSuggestion {
            CopilotSuggestion suggestion;
        };
        struct ReleaseRuleHold {
            CopilotKey key;
        };
        struct SeedItems {
            QList<CopilotItem> items;
        };
        struct PresentQueued {};
        struct Retry {};
        struct ExpireProvisional {};
        struct ClearSeededItems {};
        struct Reset {};

        using Value = std::variant<SetEnabled, AvailabilityChanged, ResponseReceived, MeetingStarted, SetStartupSilence,
                                   SilenceForCall, CallFailed, DismissSuggestion, MarkAsked, ObjectionHandled,
                                   DismissObjection, ObjectionSuspected, ObjectionConfirmed, ObjectionNotConfirmed,
                                   ObjectionResolved, ManualSuggestion, ReleaseRuleHold, SeedItems, PresentQueued,
                                   Retry, ExpireProvisional, ClearSeededItems, Reset>;
        Value value;

        template <class T>
        Event(T payload) : value(std::move(payload))
        {
        }
    };

    CopilotState(bool isEnabled = false, CopilotPacing pacing = CopilotPacing::defaultPacing());

    // The fields, in the order equality compares them.
    bool isEnabled = false;
    std::optional<CopilotUnavailableReason> unavailableReason;
    std::optional<CopilotServiceError> error;
    QList<CopilotItem> items;
    std::optional<CopilotSuggestion> suggestion;
    std::optional<CopilotObjection> objection;
    QList<CopilotObjectionType> objectionTypesRaised;
    std::set<CopilotObjectionType> shownObjectionTypes;
    std::map<CopilotObjectionType, Date> suppressedObjectionsUntil;
    bool hasResponse = false;
    std::map<CopilotKey, Date> suppressedUntil;
    std::map<CopilotKey, Date> lastSuggestedAt;
    std::map<CopilotKey, Date> ruleHoldUntil;
    QSet<QString> shownQuestions; // folded for matching
    CopilotPacing pacing;
    int shownCount = 0;
    std::optional<Date> lastShownAt;
    std::optional<Candidate> queued;
    bool isSilencedForCall = false;
    std::optional<Date> startupSilenceUntil;
    std::optional<Date> meetingStartedAt;
    std::optional<CopilotObjectionType> lastResolvedObjection;
    std::optional<Date> lastResolvedAt;
    std::optional<ProvisionalObjection> provisionalObjection;
    std::map<CopilotKey, QString> seededEvidence;
    std::map<CopilotKey, SeedOrigin> seedOrigins;
    bool hasEvaluatedResponse = false;
    CopilotCheckTally checks;
    std::map<CopilotKey, CopilotItem> retiredSeeds;

    friend bool operator==(const CopilotState&, const CopilotState&) = default;

    // ---- derived values
    Phase phase() const;
    // Keys not covered: the suggestion's key first, then missing before partial, then key order.
    QList<CopilotKey> openKeys() const;
    int openCount() const { return int(openKeys().size()); }
    bool isAvailable() const { return isEnabled && !unavailableReason; }
    bool isActive() const { return isAvailable() && !isSilencedForCall; }
    bool isAtSuggestionLimit() const { return shownCount >= pacing.maxSuggestionsPerMeeting; }
    bool allowsCoaching(bool suspended) const { return !suspended && !isSilencedForCall; }
    bool isSilenced(Date at) const;
    bool isKeySuppressed(CopilotKey key, Date at) const;
    bool isKeyOnRuleHold(CopilotKey key, Date at) const;
    bool isObjectionSuppressed(CopilotObjectionType type, Date at) const;
    bool isRecentlySuggested(CopilotKey key, Date at, double within) const;
    // The checklist still shows, for the key, exactly the non-empty evidence seeded from the prepare answer.
    bool isSeeded(CopilotKey key) const;
    std::set<CopilotObjectionType> suppressedObjectionTypes(Date at) const;
    const CopilotItem* item(CopilotKey key) const;

    // ---- reducer
    void reduce(const Event& event, Date now);
    CopilotState reduced(const Event& event, Date now) const;

    // ---- presentation
    std::optional<Candidate> candidate(const SalesGapsResponse& response, Date now) const;
    bool isStillValid(const Candidate& candidate, Date now) const;
    PresentDecision presentationDecision(const Candidate& candidate, Date now) const;
    void present(const Candidate& candidate, Date now);
    void recordSuggestionShown(const CopilotSuggestion& suggestion, Date now);
    void applyEvaluatedResponse(const SalesGapsResponse& response, bool counterpartSpeaking, Date now);
    void confirmObjection(const CopilotObjection& objection, Date now);
    void resolveObjection(CopilotObjectionType type, Date now);
    bool offerRuleSuggestion(const CopilotSuggestion& suggestion, bool counterpartSpeaking, Date now, double hold);
    bool offerRuleObjection(const CopilotObjection& objection, CopilotKey key, Date now, double hold);

    // ---- checklist
    static QList<CopilotItem> mergedChecklist(const QList<CopilotItem>& current, const QList<CopilotItem>& incoming);
    CopilotItem checklistItem(const CopilotItem& serverItem) const;
    void applySeeds(const QList<CopilotItem>& seeds);
    void clearSeeds();

    // ---- end of meeting
    std::optional<QList<CopilotItem>> evaluatedGaps() const;
    CopilotMeetingVerdict meetingVerdict() const;

private:
    void resetMeeting();
    void failCall(const CopilotServiceError& error);
    void receive(const Event::ResponseReceived& received, Date now);
    bool isCovered(CopilotKey key) const;
    void dropSuggestionsNowCovered();
};

} // namespace talvo::coach
