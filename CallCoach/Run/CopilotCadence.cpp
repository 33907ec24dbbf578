/*
 * Works out from a few timestamps and counters whether an analysis call may go out now, and
 * otherwise names the reason to wait. update feeds in the amount of unsent speech; decide and
 * decideOnRequest read the state without changing it. callStarted must come before callSucceeded,
 * callFailed or callCancelled, which close the call and set up the next wait. The first test that
 * fails names the reason, so reordering the tests changes what the caller is told.
 */
#include "CallCoach/Run/CopilotCadence.h"

#include <algorithm>
#include <cmath>

namespace talvo::coach {

using Kind = CopilotCadence::WaitReason::Kind;

CopilotCadence::Configuration CopilotCadence::Configuration::make(std::optional<int> minNewCharacters,
                                                                  CopilotFrequency frequency, double pauseSeconds,
                                                                  double warmupSeconds, double backoffBaseSeconds,
                                                                  double backoffMaxSeconds)
{
    if (minNewCharacters)
        minNewCharacters = std::max(*minNewCharacters, 1);
    // The values fill Configuration in the order its fields are declared. Several are plain
    // doubles, so reordering the fields without changing this line would swap them silently.
    return {pauseSeconds, minNewCharacters,   warmupSeconds,    frequency,
            std::nullopt, backoffBaseSeconds, backoffMaxSeconds};
}

CopilotCadence::CopilotCadence(Configuration configuration, Date recordingStartedAt)
    : m_configuration(configuration), m_recordingStartedAt(recordingStartedAt)
{
}

void CopilotCadence::update(int pendingCharacters, std::optional<Date> lastSpeechAt)
{
    m_pendingCharacters = std::max(pendingCharacters, 0);
    // The last speech time only moves forward: an absent or older value leaves the stored one in
    // place.
    if (lastSpeechAt && (!m_lastSpeechAt || *lastSpeechAt > *m_lastSpeechAt))
        m_lastSpeechAt = lastSpeechAt;
}

CopilotCadence::Decision CopilotCadence::decide(Date now) const
{
    if (m_isCallInFlight)
        return Decision::waitFor(WaitReason::of(Kind::callInFlight));
    if (m_backoffUntil && now < *m_backoffUntil)
        return Decision::waitFor(WaitReason::of(Kind::backingOff, *m_backoffUntil));
    const auto interval = minimumInterval(m_configuration.frequency);
    const auto defaultNeed = defaultMinNewCharacters(m_configuration.frequency);
    if (!interval || !defaultNeed)
        return Decision::waitFor(WaitReason::of(Kind::onRequestOnly));
    if (m_pendingCharacters < 1)
        return Decision::waitFor(WaitReason::of(Kind::noNewSpeech));
    const Date warmupEnd = m_recordingStartedAt.addingSeconds(m_configuration.warmupSeconds);
    if (now < warmupEnd)
        return Decision::waitFor(WaitReason::of(Kind::warmingUp, warmupEnd));
    if (m_lastSuccessfulCallAt) {
        // The floor can lengthen the frequency's interval but not shorten it: an interval of 30
        // with a floor of 45 gives 45, an interval of 90 stays 90.
        const Date intervalEnd = m_lastSuccessfulCallAt->addingSeconds(
            std::max(*interval, m_configuration.minimumIntervalFloor.value_or(0)));
        if (now < intervalEnd)
            return Decision::waitFor(WaitReason::of(Kind::tooSoon, intervalEnd));
    }
    // The longest wait counts from the last successful call, or from the end of the warm-up before
    // there is one. With a 60 second warm-up and no call yet, the cap falls 120 seconds into the
    // recording; from then on neither little text nor ongoing speech holds the call back.
    const Date cap = m_lastSuccessfulCallAt.value_or(warmupEnd).addingSeconds(maximumWait);
    const int need = m_configuration.minNewCharacters.value_or(*defaultNeed);
    if (m_pendingCharacters < need && now < cap)
        return Decision::waitFor(WaitReason::notEnough(m_pendingCharacters, need));
    if (m_lastSpeechAt) {
        const Date pauseEnd = m_lastSpeechAt->addingSeconds(m_configuration.pauseSeconds);
        // The reported time is the earlier of the two, because the cap ends this wait even if
        // speech goes on.
        if (now < pauseEnd && now < cap)
            return Decision::waitFor(WaitReason::of(Kind::speechOngoing, std::min(pauseEnd, cap)));
    }
    return Decision::call();
}

// A request by hand skips the warm-up, interval, character threshold and pause tests, so a single
// pending character is enough.
CopilotCadence::Decision CopilotCadence::decideOnRequest(Date now) const
{
    if (m_isCallInFlight)
        return Decision::waitFor(WaitReason::of(Kind::callInFlight));
    if (m_backoffUntil && now < *m_backoffUntil)
        return Decision::waitFor(WaitReason::of(Kind::backingOff, *m_backoffUntil));
    if (m_pendingCharacters < 1)
        return Decision::waitFor(WaitReason::of(Kind::noNewSpeech));
    return Decision::call();
}

void CopilotCadence::callStarted(Date now)
{
    m_isCallInFlight = true;
    m_callStartedAt = now;
}

void CopilotCadence::callSucceeded(Date now)
{
    m_isCallInFlight = false;
    // Success is dated from when the call was sent, so a slow answer does not push the next
    // interval back. This must be read before the start time is reset.
    m_lastSuccessfulCallAt = m_callStartedAt.value_or(now);
    m_callStartedAt.reset();
    m_consecutiveFailures = 0;
    m_backoffUntil.reset();
    // Stays zero until the next update recounts the transcript.
    m_pendingCharacters = 0;
}

void CopilotCadence::callFailed(Date now)
{
    m_isCallInFlight = false;
    m_callStartedAt.reset();
    const int previous = m_consecutiveFailures;
    m_consecutiveFailures = previous + 1;
    // The delay doubles with each failure in a row: with a base of 30 and a maximum of 300 it runs
    // 30, 60, 120, 240, then 300. Limiting the exponent to 16 keeps the product bounded however
    // long the streak gets.
    const double delay = std::min(m_configuration.backoffBaseSeconds * std::ldexp(1.0, std::min(previous, 16)),
                                  m_configuration.backoffMaxSeconds);
    m_backoffUntil = now.addingSeconds(delay);
}

// A cancelled call counts as neither success nor failure: the failure count, backoff and pending
// characters stay as they were.
void CopilotCadence::callCancelled()
{
    m_isCallInFlight = false;
    m_callStartedAt.reset();
}

void CopilotCadence::extendBackoff(Date until)
{
    if (!m_backoffUntil || until > *m_backoffUntil)
        m_backoffUntil = until;
}

double CopilotCadence::backoffDelay(int afterFailures) const
{
    if (afterFailures <= 0)
        return 0;
    // Gives the delay callFailed sets for that failure. The count here includes the failure
    // itself, hence the minus one: 1 gives the base, 3 gives four times the base.
    return std::min(m_configuration.backoffMaxSeconds,
                    m_configuration.backoffBaseSeconds * std::ldexp(1.0, std::min(afterFailures, 17) - 1));
}

} // namespace talvo::coach
