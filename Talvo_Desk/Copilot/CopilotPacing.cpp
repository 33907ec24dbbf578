/*
 * Decides when new transcript goes to the service and folds the answer back into the run and the
 * shared state. The loop calls the tick hook at a fixed pace; requestSuggestionsIfDue feeds the
 * transcript to a copy of the run, stores that copy and sends a request if it yields a batch.
 * sendSalesGaps keeps a snapshot of what the request was based on, and handleSalesGaps reads it
 * when the answer arrives, provided the generation is still the same. The run exists between begin
 * and dropRun, and code that changes it in place emits runChanged itself.
 */
#include "Talvo_Desk/Copilot/CopilotPacing.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

CopilotPacing::CopilotPacing(const CopilotRunView& view, const CopilotSession& session, CopilotService& service,
                             const Clock& clock, Hooks hooks, QObject* parent)
    : QObject(parent), view_(view), session_(session), service_(service), clock_(clock), hooks_(std::move(hooks))
{
}

void CopilotPacing::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    copilotparts::setTask(*this, field, std::move(value), &CopilotPacing::tasksChanged);
}

void CopilotPacing::cancelTask(std::optional<TaskHandle>& field)
{
    copilotparts::cancelTask(*this, field, &CopilotPacing::tasksChanged);
}

void CopilotPacing::begin(Date startedAt, CopilotFrequency frequency, bool gateOff)
{
    CopilotCadence::Configuration cadence =
        CopilotCadence::Configuration::make(std::nullopt, frequency, 2.5, 60, 30, 300);
    CopilotRun run(startedAt, frequency, cadence, TranscriptDelta::Configuration::make(200, 11800, 20));
    // The floor is applied before the run is stored, so listeners to runChanged see a run that
    // already has it.
    run.applyIntervalFloor(gateOff);
    setObserved(*this, run_, std::optional(std::move(run)), &CopilotPacing::runChanged);
}

// Cancels both tasks and also empties their slots, so hasLoopTask and hasCallTask turn false.
// cancelCall and cancelTasks below only signal the cancellation and leave the slots filled.
void CopilotPacing::stopCalls()
{
    cancelTask(loopTask_);
    cancelTask(callTask_);
}

void CopilotPacing::dropRun() { setObserved(*this, run_, std::optional<CopilotRun>(), &CopilotPacing::runChanged); }

void CopilotPacing::clearInFlight()
{
    lastGateUnavailable_ = false;
    inFlightMode_.reset();
    inFlightObjectives_.clear();
    setObserved(*this, inFlightOpenObjection_, std::optional<CopilotObjectionType>(), &CopilotPacing::inFlightChanged);
}

void CopilotPacing::stopWaiting() { setObserved(*this, isUpdating_, false, &CopilotPacing::isUpdatingChanged); }

void CopilotPacing::disableRequests()
{
    setObserved(*this, canRequestNow_, false, &CopilotPacing::canRequestNowChanged);
    setObserved(*this, canAskNow_, false, &CopilotPacing::canAskNowChanged);
}

void CopilotPacing::cancelCall() const
{
    if (callTask_)
        callTask_->cancel();
}

void CopilotPacing::cancelTasks() const
{
    for (const auto* task : {&loopTask_, &callTask_}) {
        if (*task)
            (*task)->cancel();
    }
}

void CopilotPacing::applyIntervalFloor(bool gateOff)
{
    // Without a run there is nothing to adjust and no signal goes out; setFrequency, clearBackoff
    // and finishAsk follow the same rule.
    if (!run_)
        return;
    run_->applyIntervalFloor(gateOff);
    Q_EMIT runChanged();
}

void CopilotPacing::setFrequency(CopilotFrequency frequency)
{
    if (!run_)
        return;
    run_->setFrequency(frequency);
    Q_EMIT runChanged();
}

void CopilotPacing::clearBackoff()
{
    if (!run_)
        return;
    run_->clearBackoff();
    Q_EMIT runChanged();
}

// Needs a run to be in place. The checks and the change happen on a copy, so a refusal leaves run_
// as it was and only refreshes the flags that let the caller ask. The block ends at its exact
// time: blocked until 100, a question at 99.5 is refused and one at 100 passes this test, as in
// updateRequestFlags.
bool CopilotPacing::beginAsk()
{
    const Date at = view_.now();
    CopilotRun run = *run_;
    const std::optional<Date> blockedUntil = run.askBlockedUntil();
    if (!view_.isCoachActive() || (blockedUntil && blockedUntil->secondsSince1970 > at.secondsSince1970)
        || !run.canRequestNow(at)) {
        updateRequestFlags();
        return false;
    }
    run.beginAsk(true, at);
    run_ = std::move(run);
    Q_EMIT runChanged();
    return true;
}

void CopilotPacing::finishAsk(const std::optional<CopilotServiceError>& error)
{
    // The run may have been dropped while the question was out; its result then has nowhere to go.
    if (!run_)
        return;
    run_->finishAsk(error, view_.now());
    Q_EMIT runChanged();
}

// Asking is the narrower permission: it needs everything a refresh needs, plus an expired ask
// block. With a block until 100 and the coach otherwise ready, at 99 canRequestNow is true and
// canAskNow false; at 100 both are true.
void CopilotPacing::updateRequestFlags()
{
    if (!run_ || view_.isStoppedForAccountChange() || !view_.isRecording()) {
        disableRequests();
        return;
    }
    const Date at = view_.now();
    const bool allowed = view_.isCoachActive() && run_->canRequestNow(at);
    const std::optional<Date> blockedUntil = run_->askBlockedUntil();
    setObserved(*this, canRequestNow_, allowed, &CopilotPacing::canRequestNowChanged);
    setObserved(*this, canAskNow_, allowed && (!blockedUntil || blockedUntil->secondsSince1970 <= at.secondsSince1970),
                &CopilotPacing::canAskNowChanged);
}

// Can be called repeatedly: a loop already in its slot is left running, so there are never two,
// and a condition that no longer holds cancels it.
void CopilotPacing::updateLoop()
{
    const bool shouldRun =
        run_ && view_.effectiveChoice() && view_.liveTranscriptionWorks() && !view_.isStoppedForAccountChange();
    if (!shouldRun) {
        cancelTask(loopTask_);
        return;
    }
    if (loopTask_)
        return;
    TaskHandle handle;
    // The slot is filled first because a QCoro task starts running at once, inside the call below.
    setTask(loopTask_, handle);
    runLoop(handle);
}

QCoro::Task<> CopilotPacing::runLoop(TaskHandle handle)
{
    // The object may be destroyed during the sleep, so the clock and the token are taken out
    // beforehand and the members are reached only after self has been checked. The wait comes
    // before the tick, so the first tick is one interval after the start.
    QPointer<CopilotPacing> self(this);
    const Clock& clock = clock_;
    const CancellationToken token = handle.token();
    while (!token.isCancelled()) {
        co_await clock.sleep(seconds(tickSeconds), token);
        if (token.isCancelled() || !self)
            co_return;
        self->hooks_.tick();
    }
}

capture::SpeechActivityTally CopilotPacing::updateSpeechTally()
{
    speechTally_.update(session_.segments(), session_.segmentArrivals());
    return speechTally_;
}

// Refreshes the tally first, so the judgement rests on the latest arrivals on both tracks.
bool CopilotPacing::counterpartHoldsFloor(const CopilotState& state)
{
    const capture::SpeechActivityTally tally = updateSpeechTally();
    return state.pacing.counterpartHoldsFloor(tally.lastCounterpartArrival(), tally.lastSellerArrival(), view_.now());
}

// Works on the caller's copy of the run, which becomes visible only when the caller stores it.
// Logs only when the character counts of the two tracks change the attribution.
void CopilotPacing::updateSpeakerAttribution(CopilotRun& run)
{
    const capture::SpeechActivityTally tally = updateSpeechTally();
    const qint64 microphone = tally.microphoneCharacters();
    const qint64 system = tally.systemCharacters();
    if (!run.updateAttribution(microphone, system))
        return;
    qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: traccia di sistema %1 (%2/%3 caratteri)")
                                       .arg(run.attribution().isSingleTrack()
                                                ? QStringLiteral("muta, microfono come Partecipanti")
                                                : QStringLiteral("di nuovo attiva"))
                                       .arg(microphone)
                                       .arg(system);
}

// The attribution passed in wins over the one in run_, because requestSuggestionsIfDue may have
// just changed it on a copy not yet stored. Offsets count from the start of the recording, else of
// the session, else from now.
QList<CopilotUtterance> CopilotPacing::transcriptUtterances(std::optional<CopilotSpeakerAttribution> attribution,
                                                            std::optional<Date>* latestSpeech) const
{
    const Date origin = run_ ? run_->recordingStartedAt() : session_.startedAt().value_or(view_.now());
    const CopilotSpeakerAttribution labels =
        attribution ? *attribution : (run_ ? run_->attribution() : CopilotSpeakerAttribution());
    const auto& segments = session_.segments();
    const auto& arrivals = session_.segmentArrivals();
    QList<CopilotUtterance> utterances;
    std::optional<Date> latest;
    // Segments and arrivals are paired by index, so a segment without an arrival time is left out.
    const qsizetype count = std::min(segments.size(), arrivals.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString text = segments[i].text.trimmed();
        if (text.isEmpty())
            continue;
        const bool counterpart = segments[i].track == meeting::SpeakerTrack::system;
        // An arrival before the origin counts as zero: with the origin at 1000, an arrival at
        // 1012.5 gives 12.5 and one at 998 gives 0.
        const double offset = std::max(0.0, arrivals[i].secondsSince(origin));
        utterances.append(
            CopilotUtterance{counterpart ? counterpartLabel : labels.microphoneLabel(sellerLabel), text, offset});
        // Takes the greatest arrival time rather than the last in the list. Blank segments were
        // skipped above and do not count as speech; with no text at all, latestSpeech becomes
        // empty.
        if (!latest || arrivals[i].secondsSince1970 > latest->secondsSince1970)
            latest = arrivals[i];
    }
    if (latestSpeech)
        *latestSpeech = latest;
    return utterances;
}

void CopilotPacing::requestSuggestionsIfDue(CopilotRun::Trigger trigger, CopilotRequestMode mode,
                                            std::optional<CopilotIntent> intent)
{
    if (!run_ || view_.isStoppedForAccountChange())
        return;
    const Date at = view_.now();
    // The order matters: attribution decides the labels, the labelled utterances are observed, and
    // only then does the run choose a batch. The copy is stored before sending because
    // sendSalesGaps reads the context turns from run_.
    CopilotRun run = *run_;
    updateSpeakerAttribution(run);
    std::optional<Date> latestSpeech;
    const QList<CopilotUtterance> utterances = transcriptUtterances(run.attribution(), &latestSpeech);
    run.observe(utterances, latestSpeech);
    const std::optional<TranscriptDelta::Batch> batch = run.nextRequest(trigger, utterances, view_.isCoachActive(), at);
    run_ = std::move(run);
    Q_EMIT runChanged();
    updateRequestFlags();
    if (batch)
        sendSalesGaps(*batch, mode, intent);
}

void CopilotPacing::sendSalesGaps(const TranscriptDelta::Batch& batch, CopilotRequestMode mode,
                                  std::optional<CopilotIntent> intent)
{
    const CopilotState& state = view_.state();
    std::optional<CopilotObjectionType> openObjection;
    // A refresh is sent without the open objection; the other modes name it, and the same value
    // goes back to the state with the answer.
    if (mode != CopilotRequestMode::refresh && state.objection)
        openObjection = state.objection->type;
    // Progress is synced before the snapshot. The answer's statuses are later applied to these
    // objectives and this scope, even if the deal's own have changed in the meantime.
    hooks_.syncObjectiveProgress();
    inFlightObjectives_ = view_.objectiveProgress().objectives;
    inFlightObjectiveScope_ = view_.objectiveScope();

    const CopilotDealLink& link = view_.dealLink();
    const SalesGapsRequest request = CopilotRun::salesGapsRequest(
        batch, mode, session_.linkedDealID(), view_.callLanguage(), state.items, openObjection,
        run_ ? run_->contextTurns() : QList<CopilotContextTurn>(), intent, link.stageKeyInForce(),
        link.objectiveInputs(), view_.objectiveProgress().outcomes);

    setObserved(*this, inFlightOpenObjection_, openObjection, &CopilotPacing::inFlightChanged);
    inFlightMode_ = mode;
    setObserved(*this, isUpdating_, true, &CopilotPacing::isUpdatingChanged);
    TaskHandle handle;
    // The slot and the in-flight fields are set before the call starts, since it could finish
    // without suspending and handleSalesGaps would then clear them too early.
    setTask(callTask_, handle);
    salesGapsCall(request, view_.generation(), handle);
}

// The request and handle are held by value, so they outlive the caller while the call is
// suspended. Only a CopilotServiceError becomes an outcome; other exceptions pass through
// outcomeOf.
QCoro::Task<> CopilotPacing::salesGapsCall(SalesGapsRequest request, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotPacing> self(this);
    const Outcome<SalesGapsResponse> outcome = co_await outcomeOf(service_.salesGaps(request, handle.token()));
    if (self)
        handleSalesGaps(outcome, generation);
}

void CopilotPacing::handleSalesGaps(const Outcome<SalesGapsResponse>& outcome, qint64 generation)
{
    // An answer from an earlier generation, or one arriving after the run was dropped, changes
    // nothing.
    if (generation != view_.generation() || !run_)
        return;
    const Date at = view_.now();
    setObserved(*this, isUpdating_, false, &CopilotPacing::isUpdatingChanged);
    setTask(callTask_, std::nullopt);
    if (const auto* error = std::get_if<CopilotServiceError>(&outcome)) {
        run_->fail(*error, at);
        Q_EMIT runChanged();
        if (blocksRun(*error))
            hooks_.blockRun(error->reason);
        hooks_.send(CopilotState::Event::CallFailed{*error});
        qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: chiamata non riuscita (%1)").arg(describe(*error));
    } else {
        const auto& answer = std::get<SalesGapsResponse>(outcome);
        hooks_.syncObjectiveProgress();
        // Objective statuses are taken over only when the gate really evaluated the transcript.
        if (answer.gate == CopilotGate::evaluated)
            hooks_.applyObjectiveStatus(answer.objectivesStatus, inFlightObjectives_, inFlightObjectiveScope_);
        run_->apply(answer.gate, answer.consumed, answer.retryAfterSeconds, at);
        Q_EMIT runChanged();
        // A refresh says nothing about the automatic gate, so its result leaves the flag alone.
        if (inFlightMode_ == CopilotRequestMode::automatic)
            lastGateUnavailable_ = answer.gate == CopilotGate::unavailable;
        qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: controllo %1, consumato %2")
                                           .arg(wire(answer.gate))
                                           .arg(answer.consumed ? QStringLiteral("true") : QStringLiteral("false"));
        // Who holds the floor is judged on the state as it was before this answer is applied to
        // it.
        const bool counterpartSpeaking = counterpartHoldsFloor(view_.state());
        hooks_.send(CopilotState::Event::ResponseReceived{answer, counterpartSpeaking, inFlightOpenObjection_});
        const CopilotState& state = view_.state();
        // Since at was read before the event was sent, an older resolution is not announced again:
        // with at 500, one stamped 480 is passed over and one stamped 500 is shown.
        if (state.lastResolvedAt && state.lastResolvedAt->secondsSince1970 >= at.secondsSince1970
            && state.lastResolvedObjection)
            hooks_.showResolvedNotice(*state.lastResolvedObjection);
    }
    // Cleared only now, because the event above still needed the objection the request was sent
    // with.
    setObserved(*this, inFlightOpenObjection_, std::optional<CopilotObjectionType>(), &CopilotPacing::inFlightChanged);
    inFlightMode_.reset();
    updateRequestFlags();
}

} // namespace talvo::desk

#include "moc_CopilotPacing.cpp"
