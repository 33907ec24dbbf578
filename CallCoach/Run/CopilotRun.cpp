/*
 * Runs one request at a time through its life: observe refreshes the pending text, nextRequest
 * picks a batch and marks it in flight, and apply or fail closes it and sets the pauses that the
 * next decision reads. Asks take a parallel path through beginAsk and finishAsk, but share the
 * busy state, the spacing and the cadence's backoff with the analysis requests. A batch enters the
 * delta's sent record when its answer was consumed; otherwise its text stays pending and can be
 * offered again.
 */
#include "CallCoach/Run/CopilotRun.h"

#include <algorithm>

namespace talvo::coach {

namespace {

using RunWait = CopilotCadence::WaitReason;
using RunDecision = CopilotCadence::Decision;

// The separately given frequency replaces whatever the configuration carried.
CopilotCadence::Configuration runCadenceConfiguration(CopilotCadence::Configuration configuration,
                                                      CopilotFrequency frequency)
{
    configuration.frequency = frequency;
    return configuration;
}

// An absent time holds nothing, and a hold is over at exactly its end time.
bool runHolds(const std::optional<Date>& until, Date now) { return until && now < *until; }

} // namespace

CopilotRun::CopilotRun(Date recordingStartedAt, CopilotFrequency frequency, CopilotCadence::Configuration cadence,
                       TranscriptDelta::Configuration delta)
    : m_recordingStartedAt(recordingStartedAt)
    , m_delta(delta)
    , m_cadence(runCadenceConfiguration(cadence, frequency), recordingStartedAt)
{
}

void CopilotRun::applyIntervalFloor(bool gateOff)
{
    m_cadence.setMinimumIntervalFloor(gateOff ? std::optional(CopilotCadence::gateOffIntervalFloor) : std::nullopt);
}

bool CopilotRun::updateAttribution(qint64 microphoneCharacters, qint64 systemCharacters)
{
    return m_attribution.update(microphoneCharacters, systemCharacters);
}

// Call this before asking for a decision: the cadence judges by the count stored here, and apply
// sets that count to zero.
void CopilotRun::observe(const QList<CopilotUtterance>& transcript, std::optional<Date> lastSpeechAt)
{
    m_cadence.update(m_delta.pendingCharacters(transcript), lastSpeechAt);
}

std::optional<RunWait> CopilotRun::onRequestBlock(Date now) const
{
    if (m_inFlight || m_isAskInFlight)
        return RunWait::of(RunWait::Kind::callInFlight);
    if (runHolds(m_cadence.backoffUntil(), now))
        return RunWait::of(RunWait::Kind::backingOff, *m_cadence.backoffUntil());
    // Analysis requests by hand and asks both stamp this time. After one at second 100, the next
    // is held until second 112.
    if (m_lastOnRequestAt) {
        const Date spacingEnd = m_lastOnRequestAt->addingSeconds(onRequestSpacing);
        if (now < spacingEnd)
            return RunWait::of(RunWait::Kind::tooSoon, spacingEnd);
    }
    return std::nullopt;
}

bool CopilotRun::canAskNow(Date now) const { return !runHolds(m_askBlockedUntil, now) && canRequestNow(now); }

std::optional<Date> CopilotRun::nextOnRequestAt(Date now) const
{
    const auto block = onRequestBlock(now);
    // A call in flight has no known end, so that block yields no time.
    if (block && (block->kind == RunWait::Kind::backingOff || block->kind == RunWait::Kind::tooSoon))
        return block->until;
    return std::nullopt;
}

RunDecision CopilotRun::decision(Trigger trigger, Date now) const
{
    if (trigger == Trigger::onRequest) {
        if (const auto block = onRequestBlock(now))
            return RunDecision::waitFor(*block);
        return m_cadence.decideOnRequest(now);
    }
    if (m_isAskInFlight)
        return RunDecision::waitFor(RunWait::of(RunWait::Kind::callInFlight));
    // While a cadence call is out, the pauses below are skipped so that decide reports the call in
    // flight as the reason.
    const bool idle = !m_cadence.isCallInFlight();
    if (m_attemptedPendingCharacters && idle) {
        // Measures text added since an attempt that was not taken up. With 200 characters
        // attempted and 80 needed, 250 pending gives a growth of 50 and waits, while 280 passes.
        // The pending count can be below the attempted one, since apply zeroes it, hence the lower
        // bound of 0.
        const int growth = std::max(0, m_cadence.pendingCharacters() - *m_attemptedPendingCharacters);
        const int need = m_cadence.configuration().minNewCharacters.value_or(
            defaultMinNewCharacters(m_cadence.configuration().frequency).value_or(1));
        if (growth < need)
            return RunDecision::waitFor(RunWait::notEnough(growth, need));
    }
    if (idle && runHolds(m_gateBackoffUntil, now))
        return RunDecision::waitFor(RunWait::of(RunWait::Kind::backingOff, *m_gateBackoffUntil));
    if (idle && runHolds(m_serverPauseUntil, now))
        return RunDecision::waitFor(RunWait::of(RunWait::Kind::tooSoon, *m_serverPauseUntil));
    if (idle && runHolds(m_generativePauseUntil, now))
        return RunDecision::waitFor(RunWait::of(RunWait::Kind::tooSoon, *m_generativePauseUntil));
    return m_cadence.decide(now);
}

std::optional<TranscriptDelta::Batch>
CopilotRun::nextRequest(Trigger trigger, const QList<CopilotUtterance>& transcript, bool isActive, Date now)
{
    if (!isActive || isBusy())
        return std::nullopt;
    const auto decided = decision(trigger, now);
    // A request by hand with nothing new still gets a batch, taken from the end of the whole
    // transcript, provided some utterance has visible text.
    const bool isTail = trigger == Trigger::onRequest && decided.wait
        && decided.wait->kind == RunWait::Kind::noNewSpeech && canRequestNow(now)
        && std::any_of(transcript.begin(), transcript.end(),
                       [](const CopilotUtterance& u) { return !u.text.trimmed().isEmpty(); });
    std::optional<TranscriptDelta::Batch> batch;
    if (decided.isCall())
        batch = m_delta.nextBatch(transcript);
    else if (isTail)
        batch = m_delta.tailBatch(transcript);
    // Blank utterances count as pending characters but are dropped from the batch, so a due call
    // can still come out empty. Leaving here changes no state.
    if (!batch || batch->isEmpty())
        return std::nullopt;
    // Kept aside because callSucceeded zeroes the cadence's count before apply needs it.
    m_inFlightPendingCharacters = m_cadence.pendingCharacters();
    m_cadence.callStarted(now);
    m_inFlight = batch;
    if (trigger == Trigger::onRequest)
        m_lastOnRequestAt = now;
    return batch;
}

void CopilotRun::apply(CopilotGate gate, bool consumed, std::optional<double> retryAfterSeconds, Date now)
{
    // An answer that arrives with no request open is ignored, so it cannot close or commit
    // anything twice.
    if (!m_inFlight)
        return;
    // Without this commit the same utterances count as new again at the next observe.
    if (gate != CopilotGate::unavailable && consumed) {
        m_delta.commit(m_inFlight->startIndex, m_inFlight->snapshot, now.secondsSince(m_recordingStartedAt));
        auto turns = CopilotContextTurn::turns(TranscriptDelta::mergedTurns(m_inFlight->utterances));
        // A batch that yields no turns leaves the earlier context in place.
        if (!turns.isEmpty())
            m_contextTurns = std::move(turns);
    }
    // Must be read before callSucceeded, which clears the start time.
    const Date sentAt = m_cadence.isCallInFlight() ? m_cadence.callStartedAt().value_or(now) : now;
    // Any answer, even an unavailable gate, ends the cadence's failure streak and starts its
    // interval. The gate's own pauses are kept separately below.
    m_cadence.callSucceeded(now);
    m_inFlight.reset();
    switch (gate) {
    case CopilotGate::evaluated:
        // Counted from sending, unlike the gate backoff, which counts from the answer. Sent at
        // second 100 and answered at 110, an evaluated gate pauses until 145 and an unavailable
        // one until 170.
        m_generativePauseUntil = sentAt.addingSeconds(generativePause);
        m_gateBackoffUntil.reset();
        break;
    case CopilotGate::unavailable:
        m_gateBackoffUntil = now.addingSeconds(gateBackoff);
        break;
    case CopilotGate::skipped:
        m_gateBackoffUntil.reset();
        break;
    }
    if (consumed || !retryAfterSeconds)
        m_serverPauseUntil.reset();
    else
        m_serverPauseUntil = now.addingSeconds(std::min(*retryAfterSeconds + retryAfterMargin, serverPauseCap));
    if (gate == CopilotGate::unavailable) {
        // The first two unavailable answers in a row let the same text be tried again after the
        // pause. From the third on, the attempted size is remembered and decision also demands new
        // text.
        m_consecutiveGateUnavailable += 1;
        m_attemptedPendingCharacters = m_consecutiveGateUnavailable >= gateUnavailableStreak
            ? std::optional(m_inFlightPendingCharacters)
            : std::nullopt;
    } else {
        m_consecutiveGateUnavailable = 0;
        // An answer not consumed and without a retry time would repeat for the same text, so the
        // next automatic try waits for growth. With a retry time the server pause does the waiting
        // instead.
        m_attemptedPendingCharacters =
            consumed || retryAfterSeconds ? std::nullopt : std::optional(m_inFlightPendingCharacters);
    }
}

void CopilotRun::fail(const CopilotServiceError& error, Date now)
{
    if (!m_inFlight)
        return;
    m_inFlight.reset();
    switch (error.kind) {
    case CopilotServiceError::Kind::rateLimited:
        m_cadence.callFailed(now);
        // Has to follow callFailed, which overwrites the backoff. A first failure sets 30 seconds
        // by default, and this raises it to at least 120, or to a longer time the service gave.
        m_cadence.extendBackoff(now.addingSeconds(std::max(error.retryAfterSeconds.value_or(0), askBlockFloor)));
        break;
    case CopilotServiceError::Kind::callInFlight:
    case CopilotServiceError::Kind::cancelled:
        // Neither case counts as a failure, so no backoff is added.
        m_cadence.callCancelled();
        break;
    default:
        m_cadence.callFailed(now);
        break;
    }
}

bool CopilotRun::beginAsk(bool allowed, Date now)
{
    if (!allowed || runHolds(m_askBlockedUntil, now) || !canRequestNow(now))
        return false;
    m_isAskInFlight = true;
    // Stamping the shared time also spaces the next analysis request by hand.
    m_lastOnRequestAt = now;
    return true;
}

void CopilotRun::finishAsk(const std::optional<CopilotServiceError>& error, Date now)
{
    if (!m_isAskInFlight)
        return;
    m_isAskInFlight = false;
    if (!error)
        return;
    switch (error->kind) {
    case CopilotServiceError::Kind::rateLimited:
        // A rate-limited ask blocks further asks alone; the cadence is untouched, so analysis
        // requests can go on.
        m_askBlockedUntil = now.addingSeconds(std::max(error->retryAfterSeconds.value_or(0), askBlockFloor));
        break;
    case CopilotServiceError::Kind::callInFlight:
    case CopilotServiceError::Kind::cancelled:
        break;
    default:
        // Other failures count in the shared cadence and hold back analysis requests as well.
        m_cadence.callFailed(now);
        break;
    }
}

SalesGapsRequest CopilotRun::salesGapsRequest(
    const TranscriptDelta::Batch& batch, CopilotRequestMode mode, const std::optional<QString>& dealId,
    CopilotLanguage language, const QList<CopilotItem>& previous, std::optional<CopilotObjectionType> openObjectionType,
    const QList<CopilotContextTurn>& contextTurns, std::optional<CopilotIntent> intent,
    const std::optional<QString>& stageKey, const std::optional<QList<CallObjectiveInput>>& objectives,
    const std::optional<QList<CallObjectiveOutcome>>& previousObjectives)
{
    return SalesGapsRequest::make(dealId, language, previous, TranscriptDelta::mergedTurns(batch.utterances), mode,
                                  mode == CopilotRequestMode::automatic ? openObjectionType : std::nullopt,
                                  contextTurns, intent, stageKey, objectives, previousObjectives);
}

} // namespace talvo::coach
