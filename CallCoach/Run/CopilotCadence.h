#pragma once

// When the next automatic sales-gaps analysis is due: not in the warm-up,
// not while one is out or backed off, not sooner than the interval after the
// last success, not before enough new speech, preferably in a pause, but never
// later than the maximum wait once new speech is there. A plain value owned by
// the run; every operation is given "now" and every "before" is strict.

#include "CallCoach/CopilotFrequency.h"
#include "Support/Date.h"

#include <optional>

namespace talvo::coach {

class CopilotCadence {
public:
    static constexpr double gateOffIntervalFloor = 45;
    static constexpr double maximumWait = 60;

    struct Configuration {
        double pauseSeconds = 2.5;
        std::optional<int> minNewCharacters; // the frequency's default when absent
        double warmupSeconds = 60;
        CopilotFrequency frequency = CopilotFrequency::everyTwoMinutes;
        std::optional<double> minimumIntervalFloor; // absent counts as 0
        double backoffBaseSeconds = 30;
        double backoffMaxSeconds = 300;

        // A threshold below 1 becomes 1; the floor starts absent.
        static Configuration make(std::optional<int> minNewCharacters, CopilotFrequency frequency, double pauseSeconds,
                                  double warmupSeconds, double backoffBaseSeconds, double backoffMaxSeconds);
        friend bool operator==(const Configuration&, const Configuration&) = default;
    };

    struct WaitReason {
        enum class Kind {
            backingOff,
            warmingUp,
            tooSoon,
            notEnoughSpeech,
            speechOngoing,
            callInFlight,
            onRequestOnly,
            noNewSpeech
        };
        Kind kind = Kind::noNewSpeech;
        Date until;   // backingOff, warmingUp, tooSoon, speechOngoing
        int have = 0; // notEnoughSpeech
        int need = 0; // notEnoughSpeech

        static WaitReason of(Kind kind, Date until = {}) { return {kind, until, 0, 0}; }
        static WaitReason notEnough(int have, int need) { return {Kind::notEnoughSpeech, {}, have, need}; }
        friend bool operator==(const WaitReason&, const WaitReason&) = default;
    };

    // Either call now, or wait for the reason given.
    struct Decision {
        std::optional<WaitReason> wait; // absent: call
        bool isCall() const { return !wait; }
        static Decision call() { return {}; }
        static Decision waitFor(WaitReason reason) { return {reason}; }
        friend bool operator==(const Decision&, const Decision&) = default;
    };

    CopilotCadence(Configuration configuration, Date recordingStartedAt);

    void update(int pendingCharacters, std::optional<Date> lastSpeechAt);
    Decision decide(Date now) const;
    Decision decideOnRequest(Date now) const;
    void callStarted(Date now);
    void callSucceeded(Date now);
    void callFailed(Date now);
    void callCancelled();
    void extendBackoff(Date until);
    void clearBackoff() { m_backoffUntil.reset(); }
    double backoffDelay(int afterFailures) const;
    std::optional<Date> inFlightSince() const { return m_isCallInFlight ? m_callStartedAt : std::nullopt; }

    const Configuration& configuration() const { return m_configuration; }
    void setFrequency(CopilotFrequency frequency) { m_configuration.frequency = frequency; }
    void setMinimumIntervalFloor(std::optional<double> floor) { m_configuration.minimumIntervalFloor = floor; }
    Date recordingStartedAt() const { return m_recordingStartedAt; }
    int pendingCharacters() const { return m_pendingCharacters; }
    std::optional<Date> lastSpeechAt() const { return m_lastSpeechAt; }
    bool isCallInFlight() const { return m_isCallInFlight; }
    std::optional<Date> lastSuccessfulCallAt() const { return m_lastSuccessfulCallAt; }
    int consecutiveFailures() const { return m_consecutiveFailures; }
    std::optional<Date> backoffUntil() const { return m_backoffUntil; }
    std::optional<Date> callStartedAt() const { return m_callStartedAt; }

    friend bool operator==(const CopilotCadence&, const CopilotCadence&) = default;

private:
    Configuration m_configuration;
    Date m_recordingStartedAt;
    int m_pendingCharacters = 0;
    std::optional<Date> m_lastSpeechAt;
    bool m_isCallInFlight = false;
    std::optional<Date> m_lastSuccessfulCallAt;
    int m_consecutiveFailures = 0;
    std::optional<Date> m_backoffUntil;
    std::optional<Date> m_callStartedAt;
};

} // namespace talvo::coach
