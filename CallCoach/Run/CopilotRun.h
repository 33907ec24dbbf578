/*
 * Holds the state that decides when the server is contacted, split between a cadence for general
 * timing, a delta for what was already sent, and extra pauses set by the outcomes. At most one
 * analysis request or ask is open at a time, and isBusy reports either. Each batch from
 * nextRequest must be answered with one apply or fail, and each successful beginAsk with
 * finishAsk, or the run stays busy and refuses further requests. The const queries can be called
 * at any point.
 */
#pragma once

// One recording's bookkeeping of the coach's server analysis: on every loop
// turn it is told the transcript and answers whether a sales-gaps request is
// due and with which utterances; answers and failures become pauses. It
// combines the cadence, the transcript delta and the pauses the service's
// answers ask for. A plain value: the coordinator passes "now", sends the
// requests and calls back with their outcomes.

#include "CallCoach/CallPrep/SpeakerAttribution.h"
#include "CallCoach/Protocol/CoachErrors.h"
#include "CallCoach/Protocol/SalesGaps.h"
#include "CallCoach/Run/CopilotCadence.h"
#include "CallCoach/Run/TranscriptDelta.h"

#include <optional>

namespace talvo::coach {

class CopilotRun {
public:
    // Least number of seconds between the starts of two calls made by hand, asks included.
    static constexpr double onRequestSpacing = 12;
    // Shortest block after a rate limit, also used when the service names no retry time.
    static constexpr double askBlockFloor = 120;
    static constexpr double gateBackoff = 60;
    // Upper limit of the pause after the margin is added, so a very long retry time cannot silence
    // the automatic analysis for more than five minutes.
    static constexpr double serverPauseCap = 300;
    // Seconds after sending, not after the answer, during which an evaluated request holds back
    // the next automatic one.
    static constexpr double generativePause = 45;
    static constexpr double retryAfterMargin = 2;
    // Number of unavailable answers in a row from which automatic requests also need new text.
    static constexpr int gateUnavailableStreak = 3;

    // automatic passes through all pauses and the full cadence; onRequest is checked against open
    // calls, the backoff and the spacing.
    enum class Trigger { automatic, onRequest };

    CopilotRun(Date recordingStartedAt, CopilotFrequency frequency, CopilotCadence::Configuration cadence,
               TranscriptDelta::Configuration delta);

    // Takes effect at the next decision; running pauses and counters are kept.
    void setFrequency(CopilotFrequency frequency) { m_cadence.setFrequency(frequency); }
    void applyIntervalFloor(bool gateOff);
    bool updateAttribution(qint64 microphoneCharacters, qint64 systemCharacters);
    void observe(const QList<CopilotUtterance>& transcript, std::optional<Date> lastSpeechAt);
    CopilotCadence::Decision decision(Trigger trigger, Date now) const;
    bool isBusy() const { return m_inFlight.has_value() || m_isAskInFlight; }
    // Gives the reason a call by hand is refused, or nothing when it may go. It does not look at
    // whether there is new text.
    std::optional<CopilotCadence::WaitReason> onRequestBlock(Date now) const;
    bool canRequestNow(Date now) const { return !onRequestBlock(now); }
    // Adds the block left by a rate-limited ask to the tests for any call by hand.
    bool canAskNow(Date now) const;
    std::optional<Date> nextOnRequestAt(Date now) const;
    // Not a plain query: a returned batch is already marked as sent, so the caller has to send it
    // or report a failure.
    std::optional<TranscriptDelta::Batch> nextRequest(Trigger trigger, const QList<CopilotUtterance>& transcript,
                                                      bool isActive, Date now);
    void apply(CopilotGate gate, bool consumed, std::optional<double> retryAfterSeconds, Date now);
    void fail(const CopilotServiceError& error, Date now);
    bool beginAsk(bool allowed, Date now);
    void finishAsk(const std::optional<CopilotServiceError>& error, Date now);
    // Lifts the cadence's backoff alone. The failure count stays, so the next failure continues
    // the doubling, and the ask block and other pauses remain.
    void clearBackoff() { m_cadence.clearBackoff(); }

    static SalesGapsRequest
    salesGapsRequest(const TranscriptDelta::Batch& batch, CopilotRequestMode mode, const std::optional<QString>& dealId,
                     CopilotLanguage language, const QList<CopilotItem>& previous,
                     std::optional<CopilotObjectionType> openObjectionType,
                     const QList<CopilotContextTurn>& contextTurns, std::optional<CopilotIntent> intent,
                     const std::optional<QString>& stageKey, const std::optional<QList<CallObjectiveInput>>& objectives,
                     const std::optional<QList<CallObjectiveOutcome>>& previousObjectives);

    Date recordingStartedAt() const { return m_recordingStartedAt; }
    const TranscriptDelta& delta() const { return m_delta; }
    const CopilotCadence& cadence() const { return m_cadence; }
    const std::optional<TranscriptDelta::Batch>& inFlight() const { return m_inFlight; }
    bool isAskInFlight() const { return m_isAskInFlight; }
    std::optional<Date> lastOnRequestAt() const { return m_lastOnRequestAt; }
    std::optional<Date> askBlockedUntil() const { return m_askBlockedUntil; }
    std::optional<Date> gateBackoffUntil() const { return m_gateBackoffUntil; }
    std::optional<Date> serverPauseUntil() const { return m_serverPauseUntil; }
    std::optional<Date> generativePauseUntil() const { return m_generativePauseUntil; }
    std::optional<int> attemptedPendingCharacters() const { return m_attemptedPendingCharacters; }
    int consecutiveGateUnavailable() const { return m_consecutiveGateUnavailable; }
    int inFlightPendingCharacters() const { return m_inFlightPendingCharacters; }
    const QList<CopilotContextTurn>& contextTurns() const { return m_contextTurns; }
    const CopilotSpeakerAttribution& attribution() const { return m_attribution; }

    friend bool operator==(const CopilotRun&, const CopilotRun&) = default;

private:
    Date m_recordingStartedAt;
    TranscriptDelta m_delta;
    CopilotCadence m_cadence;
    // Kept until the outcome because commit needs its start index and snapshot.
    std::optional<TranscriptDelta::Batch> m_inFlight;
    bool m_isAskInFlight = false;
    std::optional<Date> m_lastOnRequestAt;
    // Read by the ask checks alone; analysis requests ignore it.
    std::optional<Date> m_askBlockedUntil;
    // This and the two pauses below hold back automatic requests but not those made by hand.
    std::optional<Date> m_gateBackoffUntil;
    std::optional<Date> m_serverPauseUntil;
    std::optional<Date> m_generativePauseUntil;
    // Pending size at an attempt that left its text unsent; absent means no growth is demanded.
    std::optional<int> m_attemptedPendingCharacters;
    int m_consecutiveGateUnavailable = 0;
    int m_inFlightPendingCharacters = 0;
    // Turns of the last consumed batch that had any.
    QList<CopilotContextTurn> m_contextTurns;
    CopilotSpeakerAttribution m_attribution;
};

} // namespace talvo::coach
