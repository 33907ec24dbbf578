#include "Talvo_Desk/Copilot/CopilotPacing.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

void CopilotPacing::begin(Date startedAt, CopilotFrequency frequency, bool gateOff)
{
    CopilotCadence::Configuration cadence =
        CopilotCadence::Configuration::make(std::nullopt, frequency, 2.5, 60, 30, 300);
    CopilotRun run(startedAt, frequency, cadence, TranscriptDelta::Configuration::make(200, 11800, 20));
    run.applyIntervalFloor(gateOff);
    owner_.setObserved(run_, std::optional(std::move(run)), &CopilotCoordinator::runChanged);
}

void CopilotPacing::stopCalls()
{
    owner_.cancelTask(loopTask_);
    owner_.cancelTask(callTask_);
}

void CopilotPacing::dropRun()
{
    owner_.setObserved(run_, std::optional<CopilotRun>(), &CopilotCoordinator::runChanged);
}

void CopilotPacing::clearInFlight()
{
    lastGateUnavailable_ = false;
    inFlightMode_.reset();
    inFlightObjectives_.clear();
    owner_.setObserved(inFlightOpenObjection_, std::optional<CopilotObjectionType>(),
                       &CopilotCoordinator::inFlightChanged);
}

void CopilotPacing::stopWaiting() { owner_.setObserved(isUpdating_, false, &CopilotCoordinator::isUpdatingChanged); }

void CopilotPacing::disableRequests()
{
    owner_.setObserved(canRequestNow_, false, &CopilotCoordinator::canRequestNowChanged);
    owner_.setObserved(canAskNow_, false, &CopilotCoordinator::canAskNowChanged);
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
    if (!run_)
        return;
    run_->applyIntervalFloor(gateOff);
    Q_EMIT owner_.runChanged();
}

void CopilotPacing::setFrequency(CopilotFrequency frequency)
{
    if (!run_)
        return;
    run_->setFrequency(frequency);
    Q_EMIT owner_.runChanged();
}

void CopilotPacing::clearBackoff()
{
    if (!run_)
        return;
    run_->clearBackoff();
    Q_EMIT owner_.runChanged();
}

bool CopilotPacing::beginAsk()
{
    const Date at = owner_.now();
    CopilotRun run = *run_;
    const std::optional<Date> blockedUntil = run.askBlockedUntil();
    if (!owner_.isCoachActive() || (blockedUntil && blockedUntil->secondsSince1970 > at.secondsSince1970)
        || !run.canRequestNow(at)) {
        updateRequestFlags();
        return false;
    }
    run.beginAsk(true, at);
    run_ = std::move(run);
    Q_EMIT owner_.runChanged();
    return true;
}

void CopilotPacing::finishAsk(const std::optional<CopilotServiceError>& error)
{
    if (!run_)
        return;
    run_->finishAsk(error, owner_.now());
    Q_EMIT owner_.runChanged();
}

void CopilotPacing::updateRequestFlags()
{
    if (!run_ || owner_.isStoppedForAccountChange() || !owner_.isRecording()) {
        disableRequests();
        return;
    }
    const Date at = owner_.now();
    const bool allowed = owner_.isCoachActive() && run_->canRequestNow(at);
    const std::optional<Date> blockedUntil = run_->askBlockedUntil();
    owner_.setObserved(canRequestNow_, allowed, &CopilotCoordinator::canRequestNowChanged);
    owner_.setObserved(canAskNow_, allowed && (!blockedUntil || blockedUntil->secondsSince1970 <= at.secondsSince1970),
                       &CopilotCoordinator::canAskNowChanged);
}

void CopilotPacing::updateLoop()
{
    const bool shouldRun =
        run_ && owner_.effectiveChoice() && owner_.liveTranscriptionWorks() && !owner_.isStoppedForAccountChange();
    if (!shouldRun) {
        owner_.cancelTask(loopTask_);
        return;
    }
    if (loopTask_)
        return;
    TaskHandle handle;
    owner_.setTask(loopTask_, handle);
    runLoop(handle);
}

QCoro::Task<> CopilotPacing::runLoop(TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(&owner_);
    const Clock& clock = owner_.clock_;
    const CancellationToken token = handle.token();
    while (!token.isCancelled()) {
        co_await clock.sleep(seconds(CopilotCoordinator::tickSeconds), token);
        if (token.isCancelled() || !self)
            co_return;
        self->tick();
    }
}

capture::SpeechActivityTally CopilotPacing::updateSpeechTally()
{
    speechTally_.update(owner_.session_.segments(), owner_.session_.segmentArrivals());
    return speechTally_;
}

bool CopilotPacing::counterpartHoldsFloor(const CopilotState& state)
{
    const capture::SpeechActivityTally tally = updateSpeechTally();
    return state.pacing.counterpartHoldsFloor(tally.lastCounterpartArrival(), tally.lastSellerArrival(), owner_.now());
}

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

QList<CopilotUtterance> CopilotPacing::transcriptUtterances(std::optional<CopilotSpeakerAttribution> attribution,
                                                            std::optional<Date>* latestSpeech) const
{
    const CopilotSession& session = owner_.session_;
    const Date origin = run_ ? run_->recordingStartedAt() : session.startedAt().value_or(owner_.now());
    const CopilotSpeakerAttribution labels =
        attribution ? *attribution : (run_ ? run_->attribution() : CopilotSpeakerAttribution());
    const auto& segments = session.segments();
    const auto& arrivals = session.segmentArrivals();
    QList<CopilotUtterance> utterances;
    std::optional<Date> latest;
    const qsizetype count = std::min(segments.size(), arrivals.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString text = segments[i].text.trimmed();
        if (text.isEmpty())
            continue;
        const bool counterpart = segments[i].track == meeting::SpeakerTrack::system;
        const double offset = std::max(0.0, arrivals[i].secondsSince(origin));
        utterances.append(
            CopilotUtterance{counterpart ? counterpartLabel : labels.microphoneLabel(sellerLabel), text, offset});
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
    if (!run_ || owner_.isStoppedForAccountChange())
        return;
    const Date at = owner_.now();
    CopilotRun run = *run_;
    updateSpeakerAttribution(run);
    std::optional<Date> latestSpeech;
    const QList<CopilotUtterance> utterances = transcriptUtterances(run.attribution(), &latestSpeech);
    run.observe(utterances, latestSpeech);
    const std::optional<TranscriptDelta::Batch> batch =
        run.nextRequest(trigger, utterances, owner_.isCoachActive(), at);
    run_ = std::move(run);
    Q_EMIT owner_.runChanged();
    updateRequestFlags();
    if (batch)
        sendSalesGaps(*batch, mode, intent);
}

void CopilotPacing::sendSalesGaps(const TranscriptDelta::Batch& batch, CopilotRequestMode mode,
                                  std::optional<CopilotIntent> intent)
{
    CopilotCoordinator& owner = owner_;
    const CopilotState& state = owner.state();
    std::optional<CopilotObjectionType> openObjection;
    if (mode != CopilotRequestMode::refresh && state.objection)
        openObjection = state.objection->type;
    CopilotDealFollower& deal = owner.deal_;
    deal.syncObjectiveProgress();
    inFlightObjectives_ = deal.objectiveProgress().objectives;
    inFlightObjectiveScope_ = deal.objectiveScope();

    const CopilotDealLink& link = deal.link();
    const SalesGapsRequest request =
        CopilotRun::salesGapsRequest(batch, mode, owner.session_.linkedDealID(), owner.callLanguage(), state.items,
                                     openObjection, run_ ? run_->contextTurns() : QList<CopilotContextTurn>(), intent,
                                     link.stageKeyInForce(), link.objectiveInputs(), deal.objectiveProgress().outcomes);

    owner.setObserved(inFlightOpenObjection_, openObjection, &CopilotCoordinator::inFlightChanged);
    inFlightMode_ = mode;
    owner.setObserved(isUpdating_, true, &CopilotCoordinator::isUpdatingChanged);
    TaskHandle handle;
    owner.setTask(callTask_, handle);
    salesGapsCall(request, owner.generation(), handle);
}

QCoro::Task<> CopilotPacing::salesGapsCall(SalesGapsRequest request, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(&owner_);
    const Outcome<SalesGapsResponse> outcome = co_await outcomeOf(owner_.service_.salesGaps(request, handle.token()));
    if (self)
        handleSalesGaps(outcome, generation);
}

void CopilotPacing::handleSalesGaps(const Outcome<SalesGapsResponse>& outcome, qint64 generation)
{
    CopilotCoordinator& owner = owner_;
    if (generation != owner.generation() || !run_)
        return;
    const Date at = owner.now();
    owner.setObserved(isUpdating_, false, &CopilotCoordinator::isUpdatingChanged);
    owner.setTask(callTask_, std::nullopt);
    if (const auto* error = std::get_if<CopilotServiceError>(&outcome)) {
        run_->fail(*error, at);
        Q_EMIT owner.runChanged();
        if (blocksRun(*error))
            owner.setRunBlockedReason(error->reason);
        owner.send(CopilotState::Event::CallFailed{*error});
        qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: chiamata non riuscita (%1)").arg(describe(*error));
    } else {
        const auto& answer = std::get<SalesGapsResponse>(outcome);
        owner.deal_.syncObjectiveProgress();
        if (answer.gate == CopilotGate::evaluated)
            owner.deal_.applyObjectiveStatus(answer.objectivesStatus, inFlightObjectives_, inFlightObjectiveScope_);
        run_->apply(answer.gate, answer.consumed, answer.retryAfterSeconds, at);
        Q_EMIT owner.runChanged();
        if (inFlightMode_ == CopilotRequestMode::automatic)
            lastGateUnavailable_ = answer.gate == CopilotGate::unavailable;
        qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: controllo %1, consumato %2")
                                           .arg(wire(answer.gate))
                                           .arg(answer.consumed ? QStringLiteral("true") : QStringLiteral("false"));
        const bool counterpartSpeaking = counterpartHoldsFloor(owner.state());
        owner.send(CopilotState::Event::ResponseReceived{answer, counterpartSpeaking, inFlightOpenObjection_});
        const CopilotState& state = owner.state();
        if (state.lastResolvedAt && state.lastResolvedAt->secondsSince1970 >= at.secondsSince1970
            && state.lastResolvedObjection)
            owner.lane_.showResolvedNotice(*state.lastResolvedObjection);
    }
    owner.setObserved(inFlightOpenObjection_, std::optional<CopilotObjectionType>(),
                      &CopilotCoordinator::inFlightChanged);
    inFlightMode_.reset();
    updateRequestFlags();
}

} // namespace talvo::desk
