#include "Talvo_Desk/Copilot/CopilotCoordinator.h"

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "Support/Coding/Checked.h"
#include "Support/Coding/Enum.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"

#include <QPointer>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcCopilot, "Copilot")

using namespace coach;

namespace {

const SystemClock& copilotSystemClock()
{
    static const SystemClock clock;
    return clock;
}

const QString sellerLabel = QStringLiteral("Io");
const QString counterpartLabel = QStringLiteral("Interlocutore");

// A reason that concerns this run, account or deal: everything but a method
// not enabled and a server that could not be reached.
bool blocksRun(const CopilotServiceError& error)
{
    return error.kind == CopilotServiceError::Kind::unavailable
        && error.reason != CopilotUnavailableReason::salesMethodNotEnabled
        && error.reason != CopilotUnavailableReason::serverUnavailable;
}

bool isCancelled(const CopilotServiceError& error) { return error.kind == CopilotServiceError::Kind::cancelled; }

QString wire(auto value) { return QString::fromUtf8(wireText(value)); }

QString describeVerdict(const CopilotNotEvaluatedReason& reason)
{
    using Kind = CopilotNotEvaluatedReason::Kind;
    switch (reason.kind) {
    case Kind::blocked:
        return QStringLiteral("blocked(%1)").arg(wire(reason.blockedBy));
    case Kind::noChecks:
        return QStringLiteral("noChecks");
    case Kind::serverFailed:
        return QStringLiteral("serverFailed");
    case Kind::gateUnavailable:
        return QStringLiteral("gateUnavailable");
    case Kind::nothingRelevant:
        return QStringLiteral("nothingRelevant");
    }
    return QString();
}

template <class T>
using Outcome = std::variant<T, CopilotServiceError>;

// Runs a service call and turns its failure into the outcome.
template <class T>
QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> call)
{
    try {
        co_return Outcome<T>(co_await std::move(call));
    } catch (const CopilotServiceError& error) {
        co_return Outcome<T>(error);
    }
}

} // namespace

// ---------------------------------------------------------------- construction

CopilotCoordinator::CopilotCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , service_(*dependencies.service)
    , session_(*dependencies.session)
    , clock_(dependencies.clock ? *dependencies.clock : copilotSystemClock())
    , isSignedIn_(std::move(dependencies.isSignedIn))
    , currentSubject_(std::move(dependencies.currentSubject))
    , currentEmail_(std::move(dependencies.currentEmail))
    , liveTranscriptionAvailable_(std::move(dependencies.liveTranscriptionAvailable))
    , frequency_(AppEnvironment::copilotFrequency())
    , startupSilence_(AppEnvironment::copilotStartupSilence())
    , objectionCards_(ObjectionCardSet::builtIn())
{
    QPointer<CopilotCoordinator> self(this);
    session_.setOnTranscriptChanged([self] {
        if (self)
            self->transcriptDidChange();
    });
}

CopilotCoordinator::~CopilotCoordinator()
{
    session_.setOnTranscriptChanged({});
    for (auto* task : {&loopTask_, &callTask_, &askTask_, &dealTask_, &prepareTask_, &contextTask_, &cardsTask_,
                       &statusTask_, &resolvedNoticeTask_, &objectionTask_}) {
        if (*task)
            (*task)->cancel();
    }
}

template <class T>
void CopilotCoordinator::setObserved(T& field, T value, void (CopilotCoordinator::*changed)())
{
    if (field == value) {
        field = std::move(value);
        return;
    }
    field = std::move(value);
    Q_EMIT(this->*changed)();
}

void CopilotCoordinator::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    setObserved(field, std::move(value), &CopilotCoordinator::tasksChanged);
}

void CopilotCoordinator::cancelTask(std::optional<TaskHandle>& field)
{
    if (field)
        field->cancel();
    setTask(field, std::nullopt);
}

void CopilotCoordinator::send(const CopilotState::Event& event)
{
    state_.reduce(event, now());
    Q_EMIT stateChanged();
}

void CopilotCoordinator::applyDealLinkEvent(const CopilotDealLink::Event& event)
{
    dealLink_.reduce(event);
    Q_EMIT dealLinkChanged();
}

CopilotLanguage CopilotCoordinator::callLanguage() const
{
    return AppEnvironment::meetingLanguage().startsWith(u"en") ? CopilotLanguage::en : CopilotLanguage::it;
}

bool CopilotCoordinator::effectiveChoice() const
{
    if (enabledChoice_)
        return *enabledChoice_;
    return availability_ && availability_->salesMethodEnabled;
}

bool CopilotCoordinator::isCoachActive() const { return state_.isEnabled && !state_.unavailableReason; }

bool CopilotCoordinator::isRecording() const { return session_.state() == CopilotSessionState::recording; }

// ---------------------------------------------------------------- lifecycle

void CopilotCoordinator::meetingDidStart()
{
    stopRun();
    send(CopilotState::Event::Reset{});
    clearAsk();
    setObserved(isStoppedForAccountChange_, false, &CopilotCoordinator::isStoppedForAccountChangeChanged);
    clearLastSummary();

    const std::optional<Date> startedAt = session_.startedAt();
    if (!startedAt)
        return;

    CopilotCadence::Configuration cadence =
        CopilotCadence::Configuration::make(std::nullopt, frequency_, 2.5, 60, 30, 300);
    CopilotRun run(*startedAt, frequency_, cadence, TranscriptDelta::Configuration::make(200, 11800, 20));
    run.applyIntervalFloor(availability_ && availability_->gateMode == CopilotGateMode::off);
    setObserved(run_, std::optional(std::move(run)), &CopilotCoordinator::runChanged);
    lane_.emplace(*startedAt, sellerLabel, ObjectionFastLane::Configuration{20, 3, 15, 30, 6});

    send(CopilotState::Event::MeetingStarted{*startedAt, startupSilence_});
    applyEnablement();
    publishAvailability();

    afterRefreshRequestCandidates(true);
}

QCoro::Task<> CopilotCoordinator::afterRefreshRequestCandidates(bool refreshFirst)
{
    QPointer<CopilotCoordinator> self(this);
    if (refreshFirst)
        co_await refreshAvailability();
    if (self)
        self->requestDealCandidates();
}

std::optional<CopilotCoordinator::MeetingSummary> CopilotCoordinator::meetingDidEnd()
{
    std::optional<MeetingSummary> summary;
    if (run_ && state_.isEnabled) {
        const CopilotMeetingVerdict verdict = state_.meetingVerdict();
        MeetingSummary built;
        if (!verdict.isEvaluated())
            built.notEvaluated = verdict.notEvaluated;
        built.gaps = state_.evaluatedGaps();
        built.objections = state_.objectionTypesRaised;
        if (session_.linkedDealID())
            built.callStage = meetingCallStage();
        built.singleTrack = run_->attribution().isSingleTrack();
        const CopilotCheckTally& checks = state_.checks;
        qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota a fine riunione: valutati %1, saltati %2, Zef assente "
                                                      "%3, falliti %4, traccia unica %5, esito %6")
                                           .arg(checks.evaluated)
                                           .arg(checks.skipped)
                                           .arg(checks.unavailable)
                                           .arg(checks.failed)
                                           .arg(built.singleTrack ? QStringLiteral("true") : QStringLiteral("false"))
                                           .arg(built.notEvaluated ? describeVerdict(*built.notEvaluated)
                                                                   : QStringLiteral("nil"));
        summary = std::move(built);
    }
    stopRun();
    send(CopilotState::Event::Reset{});
    clearAsk();
    return summary;
}

void CopilotCoordinator::recordSummary(const std::optional<MeetingSummary>& summary, const QString& meetingID)
{
    lastSummaryMeetingID_ = meetingID;
    lastSummaryItems_ = summary && summary->gaps ? *summary->gaps : QList<CopilotItem>();
    lastSummaryObjections_ = summary ? summary->objections : QList<CopilotObjectionType>();
    lastSummaryNotEvaluated_ = summary ? summary->notEvaluated : std::nullopt;
    lastSummarySingleTrack_ = summary && summary->singleTrack;
    Q_EMIT lastSummaryChanged();
}

void CopilotCoordinator::clearLastSummary()
{
    const bool changed = lastSummaryMeetingID_ || !lastSummaryItems_.isEmpty() || !lastSummaryObjections_.isEmpty()
        || lastSummaryNotEvaluated_ || lastSummarySingleTrack_;
    lastSummaryMeetingID_.reset();
    lastSummaryItems_.clear();
    lastSummaryObjections_.clear();
    lastSummaryNotEvaluated_.reset();
    lastSummarySingleTrack_ = false;
    if (changed)
        Q_EMIT lastSummaryChanged();
}

void CopilotCoordinator::resetState()
{
    stopRun();
    send(CopilotState::Event::Reset{});
    clearAsk();
}

void CopilotCoordinator::stopRun()
{
    setObserved(generation_, generation_ + 1, &CopilotCoordinator::generationChanged);
    cancelTask(loopTask_);
    cancelTask(callTask_);
    cancelTask(askTask_);
    setObserved(run_, std::optional<CopilotRun>(), &CopilotCoordinator::runChanged);
    cancelTask(objectionTask_);
    cancelTask(cardsTask_);
    lane_.reset();
    setObserved(objectionCards_, ObjectionCardSet::builtIn(), &CopilotCoordinator::objectionCardsChanged);
    cardsRequestedFor_ = LinkedDealMarker::notYetSeen();
    cancelTask(contextTask_);
    contextRequestedFor_ = LinkedDealMarker::notYetSeen();
    prepareRequestedFor_ = LinkedDealMarker::notYetSeen();
    prepareGate_.clear();
    rules_ = CopilotRules();
    rulesSegmentCount_ = 0;
    dealSeen_ = LinkedDealMarker::notYetSeen();
    lastGateUnavailable_ = false;
    inFlightMode_.reset();
    setObserved(objectiveProgress_, CallObjectiveProgress(), &CopilotCoordinator::objectiveProgressChanged);
    inFlightObjectives_.clear();
    cancelTask(dealTask_);
    cancelTask(prepareTask_);
    setObserved(dealLink_, CopilotDealLink(), &CopilotCoordinator::dealLinkChanged);
    setObserved(isRegeneratingBrief_, false, &CopilotCoordinator::isRegeneratingBriefChanged);
    setObserved(briefRegenerationDeclined_, false, &CopilotCoordinator::briefRegenerationDeclinedChanged);
    calendarTitle_.reset();
    cardsStageKey_.reset();
    briefPrepareInFlightFor_.reset();
    setObserved(runBlockedReason_, std::optional<CopilotUnavailableReason>(),
                &CopilotCoordinator::runBlockedReasonChanged);
    setObserved(inFlightOpenObjection_, std::optional<CopilotObjectionType>(), &CopilotCoordinator::inFlightChanged);
    cancelTask(resolvedNoticeTask_);
    setObserved(resolvedNotice_, std::optional<CopilotObjectionType>(), &CopilotCoordinator::inFlightChanged);
    setObserved(isUpdating_, false, &CopilotCoordinator::isUpdatingChanged);
    if (isAsking_) {
        isAsking_ = false;
        Q_EMIT askChanged();
    }
    setObserved(canRequestNow_, false, &CopilotCoordinator::canRequestNowChanged);
    setObserved(canAskNow_, false, &CopilotCoordinator::canAskNowChanged);
}

void CopilotCoordinator::applyEnablement()
{
    send(CopilotState::Event::SetEnabled{effectiveChoice()});
    updateLoop();
    syncLinkedDeal();
    syncObjectiveProgress();
    requestObjectionCardsIfNeeded();
}

void CopilotCoordinator::publishAvailability()
{
    send(CopilotState::Event::AvailabilityChanged{unavailableReason()});
    Q_EMIT availabilityChanged();
    updateRequestFlags();
}

void CopilotCoordinator::updateRequestFlags()
{
    if (!run_ || isStoppedForAccountChange_ || !isRecording()) {
        setObserved(canRequestNow_, false, &CopilotCoordinator::canRequestNowChanged);
        setObserved(canAskNow_, false, &CopilotCoordinator::canAskNowChanged);
        return;
    }
    const Date at = now();
    const bool allowed = isCoachActive() && run_->canRequestNow(at);
    const std::optional<Date> blockedUntil = run_->askBlockedUntil();
    setObserved(canRequestNow_, allowed, &CopilotCoordinator::canRequestNowChanged);
    setObserved(canAskNow_, allowed && (!blockedUntil || blockedUntil->secondsSince1970 <= at.secondsSince1970),
                &CopilotCoordinator::canAskNowChanged);
}

void CopilotCoordinator::clearAsk()
{
    const bool changed = askTopic_ || askAnswer_ || askAnswerIsPreset_ || askFailed_ || askRateLimited_ || isAsking_;
    askTopic_.reset();
    askAnswer_.reset();
    askAnswerIsPreset_ = false;
    askFailed_ = false;
    askRateLimited_ = false;
    isAsking_ = false;
    if (changed)
        Q_EMIT askChanged();
}

QString CopilotCoordinator::objectiveScope() const
{
    const std::optional<QString> deal = session_.linkedDealID();
    const std::optional<QString> stage = dealLink_.stageKeyInForce();
    return deal.value_or(QStringLiteral("none")) + u':' + stage.value_or(QStringLiteral("none"));
}

void CopilotCoordinator::syncObjectiveProgress()
{
    objectiveProgress_.sync(dealLink_.objectiveInputs().value_or(QList<CallObjectiveInput>()), objectiveScope());
    Q_EMIT objectiveProgressChanged();
}

void CopilotCoordinator::transcriptDidChange()
{
    QPointer<CopilotCoordinator> self(this);
    runObjectionLane();
    if (self)
        evaluateRulesIfNeeded(true);
}

// ---------------------------------------------------------------- availability

std::optional<CopilotUnavailableReason> CopilotCoordinator::unavailableReason() const
{
    // Without live transcription in the meeting's language the coach has nothing to work on.
    if (liveTranscriptionAvailable_ && !liveTranscriptionAvailable_())
        return CopilotUnavailableReason::needsMacOS26;
    if (!isSignedIn_ || !isSignedIn_())
        return CopilotUnavailableReason::notSignedIn;
    std::optional<CopilotUnavailableReason> reason = runBlockedReason_;
    if (!reason)
        reason = statusFailureReason_;
    if (!reason && availability_)
        reason = coach::unavailableReason(*availability_);
    if (reason == CopilotUnavailableReason::salesMethodNotEnabled)
        return std::nullopt;
    return reason;
}

bool CopilotCoordinator::isZefGateActive() const
{
    return availability_ && availability_->gateMode == CopilotGateMode::enforce && availability_->zefAvailable
        && !*availability_->zefAvailable;
}

bool CopilotCoordinator::isEffectivelyEnabled() const
{
    if (!effectiveChoice() || unavailableReason() || !availability_)
        return false;
    if (availability_->available)
        return true;
    return coach::unavailableReason(*availability_) == CopilotUnavailableReason::salesMethodNotEnabled;
}

std::optional<QList<CopilotItem>> CopilotCoordinator::summaryItems(const QString& meetingID) const
{
    if (!lastSummaryMeetingID_ || *lastSummaryMeetingID_ != meetingID || lastSummaryItems_.isEmpty())
        return std::nullopt;
    return lastSummaryItems_;
}

QCoro::Task<> CopilotCoordinator::refreshAvailability()
{
    QPointer<CopilotCoordinator> self(this);
    if (statusTask_ && statusDone_) {
        auto done = statusDone_;
        co_await done->wait();
        co_return;
    }
    TaskHandle handle;
    auto done = std::make_shared<Latch>();
    statusDone_ = done;
    setTask(statusTask_, handle);
    co_await loadStatus(handle);
    done->set();
    if (!self)
        co_return;
    if (statusTask_ == std::optional(handle)) {
        setTask(statusTask_, std::nullopt);
        statusDone_.reset();
    }
}

QCoro::Task<> CopilotCoordinator::loadStatus(TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    if ((liveTranscriptionAvailable_ && !liveTranscriptionAvailable_()) || !isSignedIn_ || !isSignedIn_()) {
        applyEnablement();
        publishAvailability();
        co_return;
    }
    const qint64 accountGeneration = accountGeneration_;
    const Outcome<CopilotAvailability> outcome = co_await outcomeOf(service_.status(handle.token()));
    if (!self || self->accountGeneration_ != accountGeneration)
        co_return;
    if (const auto* answer = std::get_if<CopilotAvailability>(&outcome)) {
        setObserved(availability_, std::optional(*answer), &CopilotCoordinator::availabilityChanged);
        setObserved(statusFailureReason_, std::optional<CopilotUnavailableReason>(),
                    &CopilotCoordinator::statusFailureReasonChanged);
        if (run_) {
            run_->applyIntervalFloor(answer->gateMode == CopilotGateMode::off);
            Q_EMIT runChanged();
        }
    } else {
        const auto& error = std::get<CopilotServiceError>(outcome);
        if (blocksRun(error))
            setObserved(statusFailureReason_, std::optional(error.reason),
                        &CopilotCoordinator::statusFailureReasonChanged);
        qCInfo(lcCopilot).noquote() << QStringLiteral("Stato del copilota non letto: %1").arg(describe(error));
    }
    applyEnablement();
    publishAvailability();
}

void CopilotCoordinator::setEnabled(bool enabled)
{
    AppEnvironment::setCopilotEnabled(enabled, currentSubject_ ? currentSubject_() : std::nullopt);
    setObserved(enabledChoice_, std::optional(enabled), &CopilotCoordinator::enabledChoiceChanged);
    if (enabled) {
        applyEnablement();
        publishAvailability();
        afterRefreshRequestCandidates(!availability_);
        return;
    }
    for (auto* task : {&callTask_, &askTask_}) {
        if (*task)
            (*task)->cancel();
    }
    stopLaneCalls();
    clearAsk();
    applyEnablement();
    publishAvailability();
}

void CopilotCoordinator::accountDidChange()
{
    const bool wasRunning = run_
        && (session_.state() == CopilotSessionState::recording || session_.state() == CopilotSessionState::finishing);
    stopRun();
    send(CopilotState::Event::Reset{});
    clearAsk();
    setObserved(isStoppedForAccountChange_, wasRunning, &CopilotCoordinator::isStoppedForAccountChangeChanged);
    clearLastSummary();
    setObserved(availability_, std::optional<CopilotAvailability>(), &CopilotCoordinator::availabilityChanged);
    setObserved(statusFailureReason_, std::optional<CopilotUnavailableReason>(),
                &CopilotCoordinator::statusFailureReasonChanged);
    setObserved(enabledChoice_, AppEnvironment::copilotEnabled(currentSubject_ ? currentSubject_() : std::nullopt),
                &CopilotCoordinator::enabledChoiceChanged);
    setObserved(accountGeneration_, accountGeneration_ + 1, &CopilotCoordinator::accountGenerationChanged);
    cancelTask(statusTask_);
    statusDone_.reset();
    applyEnablement();
    publishAvailability();
    refreshAvailability();
}

void CopilotCoordinator::handleContextResult(const Outcome<CopilotContextResponse>& outcome,
                                             const std::optional<QString>& dealID, qint64 generation)
{
    if (generation != generation_ || session_.linkedDealID() != dealID)
        return;
    setTask(contextTask_, std::nullopt);
    if (const auto* answer = std::get_if<CopilotContextResponse>(&outcome)) {
        const std::optional<qint64> ms = answer->ms ? checkedInteger<qint64>(*answer->ms) : std::nullopt;
        qCInfo(lcCopilot).noquote() << QStringLiteral("Contesto del copilota: pronto %1 in %2 ms, con deal %3")
                                           .arg(answer->ready ? QStringLiteral("true") : QStringLiteral("false"))
                                           .arg(ms ? QString::number(*ms) : QStringLiteral("-"))
                                           .arg(dealID ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    }
    const auto& error = std::get<CopilotServiceError>(outcome);
    if (error.kind == CopilotServiceError::Kind::unavailable
        && (error.reason == CopilotUnavailableReason::dealExcluded
            || error.reason == CopilotUnavailableReason::dealForbidden)) {
        setObserved(runBlockedReason_, std::optional(error.reason), &CopilotCoordinator::runBlockedReasonChanged);
        send(CopilotState::Event::CallFailed{error});
        if (callTask_)
            callTask_->cancel();
        stopLaneCalls();
        publishAvailability();
        qCInfo(lcCopilot).noquote()
            << QStringLiteral("Copilota fermo per questa trattativa (%1)").arg(wire(error.reason));
        return;
    }
    if (isCancelled(error))
        return;
    qCInfo(lcCopilot).noquote()
        << QStringLiteral("Warm-up del contesto non riuscito, il copilota va avanti (%1)").arg(describe(error));
}

// ---------------------------------------------------------------- loop and sales-gaps

void CopilotCoordinator::updateLoop()
{
    const bool shouldRun = run_ && effectiveChoice() && (!liveTranscriptionAvailable_ || liveTranscriptionAvailable_())
        && !isStoppedForAccountChange_;
    if (!shouldRun) {
        cancelTask(loopTask_);
        return;
    }
    if (loopTask_)
        return;
    TaskHandle handle;
    setTask(loopTask_, handle);
    runLoop(handle);
}

QCoro::Task<> CopilotCoordinator::runLoop(TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const Clock& clock = clock_;
    const CancellationToken token = handle.token();
    while (!token.isCancelled()) {
        co_await clock.sleep(seconds(tickSeconds), token);
        if (token.isCancelled() || !self)
            co_return;
        self->tick();
    }
}

void CopilotCoordinator::tick()
{
    if (!run_)
        return;
    if (!isRecording()) {
        if (session_.state() == CopilotSessionState::idle)
            resetState();
        return;
    }
    updateRequestFlags();
    send(CopilotState::Event::ExpireProvisional{});
    syncLinkedDeal();
    syncObjectiveProgress();
    requestObjectionCardsIfNeeded();
    runObjectionLane();
    evaluateRulesIfNeeded(false);
    if (state_.queued) {
        const capture::SpeechActivityTally tally = updateSpeechTally();
        if (!state_.pacing.counterpartHoldsFloor(tally.lastCounterpartArrival(), tally.lastSellerArrival(), now()))
            send(CopilotState::Event::PresentQueued{});
    }
    if (isCoachActive() && session_.isLiveTranscribing() && !isZefGateActive() && !state_.isSilencedForCall)
        requestSuggestionsIfDue(CopilotRun::Trigger::automatic, CopilotRequestMode::automatic, std::nullopt);
}

capture::SpeechActivityTally CopilotCoordinator::updateSpeechTally()
{
    speechTally_.update(session_.segments(), session_.segmentArrivals());
    return speechTally_;
}

void CopilotCoordinator::updateSpeakerAttribution(CopilotRun& run)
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

QList<CopilotUtterance> CopilotCoordinator::transcriptUtterances(std::optional<CopilotSpeakerAttribution> attribution,
                                                                 std::optional<Date>* latestSpeech) const
{
    const Date origin = run_ ? run_->recordingStartedAt() : session_.startedAt().value_or(now());
    const CopilotSpeakerAttribution labels =
        attribution ? *attribution : (run_ ? run_->attribution() : CopilotSpeakerAttribution());
    const auto& segments = session_.segments();
    const auto& arrivals = session_.segmentArrivals();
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

void CopilotCoordinator::requestSuggestionsIfDue(CopilotRun::Trigger trigger, CopilotRequestMode mode,
                                                 std::optional<CopilotIntent> intent)
{
    if (!run_ || isStoppedForAccountChange_)
        return;
    const Date at = now();
    CopilotRun run = *run_;
    updateSpeakerAttribution(run);
    std::optional<Date> latestSpeech;
    const QList<CopilotUtterance> utterances = transcriptUtterances(run.attribution(), &latestSpeech);
    run.observe(utterances, latestSpeech);
    const std::optional<TranscriptDelta::Batch> batch = run.nextRequest(trigger, utterances, isCoachActive(), at);
    run_ = std::move(run);
    Q_EMIT runChanged();
    updateRequestFlags();
    if (batch)
        sendSalesGaps(*batch, mode, intent);
}

void CopilotCoordinator::sendSalesGaps(const TranscriptDelta::Batch& batch, CopilotRequestMode mode,
                                       std::optional<CopilotIntent> intent)
{
    std::optional<CopilotObjectionType> openObjection;
    if (mode != CopilotRequestMode::refresh && state_.objection)
        openObjection = state_.objection->type;
    syncObjectiveProgress();
    inFlightObjectives_ = objectiveProgress_.objectives;
    inFlightObjectiveScope_ = objectiveScope();

    const SalesGapsRequest request = CopilotRun::salesGapsRequest(
        batch, mode, session_.linkedDealID(), callLanguage(), state_.items, openObjection,
        run_ ? run_->contextTurns() : QList<CopilotContextTurn>(), intent, dealLink_.stageKeyInForce(),
        dealLink_.objectiveInputs(), objectiveProgress_.outcomes);

    setObserved(inFlightOpenObjection_, openObjection, &CopilotCoordinator::inFlightChanged);
    inFlightMode_ = mode;
    setObserved(isUpdating_, true, &CopilotCoordinator::isUpdatingChanged);
    TaskHandle handle;
    setTask(callTask_, handle);
    salesGapsCall(request, generation_, handle);
}

QCoro::Task<> CopilotCoordinator::salesGapsCall(SalesGapsRequest request, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const Outcome<SalesGapsResponse> outcome = co_await outcomeOf(service_.salesGaps(request, handle.token()));
    if (self)
        self->handleSalesGapsResult(outcome, generation);
}

void CopilotCoordinator::handleSalesGapsResult(const Outcome<SalesGapsResponse>& outcome, qint64 generation)
{
    if (generation != generation_ || !run_)
        return;
    const Date at = now();
    setObserved(isUpdating_, false, &CopilotCoordinator::isUpdatingChanged);
    setTask(callTask_, std::nullopt);
    if (const auto* error = std::get_if<CopilotServiceError>(&outcome)) {
        run_->fail(*error, at);
        Q_EMIT runChanged();
        if (blocksRun(*error))
            setObserved(runBlockedReason_, std::optional(error->reason), &CopilotCoordinator::runBlockedReasonChanged);
        send(CopilotState::Event::CallFailed{*error});
        qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: chiamata non riuscita (%1)").arg(describe(*error));
    } else {
        const auto& answer = std::get<SalesGapsResponse>(outcome);
        syncObjectiveProgress();
        if (answer.gate == CopilotGate::evaluated) {
            objectiveProgress_.apply(answer.objectivesStatus, inFlightObjectives_, inFlightObjectiveScope_);
            Q_EMIT objectiveProgressChanged();
        }
        run_->apply(answer.gate, answer.consumed, answer.retryAfterSeconds, at);
        Q_EMIT runChanged();
        if (inFlightMode_ == CopilotRequestMode::automatic)
            lastGateUnavailable_ = answer.gate == CopilotGate::unavailable;
        qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: controllo %1, consumato %2")
                                           .arg(wire(answer.gate))
                                           .arg(answer.consumed ? QStringLiteral("true") : QStringLiteral("false"));
        const capture::SpeechActivityTally tally = updateSpeechTally();
        const bool counterpartSpeaking =
            state_.pacing.counterpartHoldsFloor(tally.lastCounterpartArrival(), tally.lastSellerArrival(), now());
        send(CopilotState::Event::ResponseReceived{answer, counterpartSpeaking, inFlightOpenObjection_});
        if (state_.lastResolvedAt && state_.lastResolvedAt->secondsSince1970 >= at.secondsSince1970
            && state_.lastResolvedObjection)
            showResolvedNotice(*state_.lastResolvedObjection);
    }
    setObserved(inFlightOpenObjection_, std::optional<CopilotObjectionType>(), &CopilotCoordinator::inFlightChanged);
    inFlightMode_.reset();
    updateRequestFlags();
}

void CopilotCoordinator::retry()
{
    setObserved(statusFailureReason_, std::optional<CopilotUnavailableReason>(),
                &CopilotCoordinator::statusFailureReasonChanged);
    send(CopilotState::Event::Retry{});
    if (run_) {
        run_->clearBackoff();
        Q_EMIT runChanged();
    }
    publishAvailability();
    [](QPointer<CopilotCoordinator> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        co_await self->refreshAvailability();
        if (self && self->isRecording())
            self->requestSuggestionsIfDue(CopilotRun::Trigger::onRequest, CopilotRequestMode::automatic, std::nullopt);
    }(QPointer<CopilotCoordinator>(this));
}

void CopilotCoordinator::refreshSuggestions()
{
    if (isRecording())
        requestSuggestionsIfDue(CopilotRun::Trigger::onRequest, CopilotRequestMode::refresh, std::nullopt);
}

void CopilotCoordinator::setStartupSilence(bool on)
{
    SettingsStore::standard().set(QStringLiteral("copilotStartupSilence"), on);
    setObserved(startupSilence_, on, &CopilotCoordinator::startupSilenceChanged);
    send(CopilotState::Event::SetStartupSilence{on});
}

void CopilotCoordinator::silenceForCall(bool on) { send(CopilotState::Event::SilenceForCall{on}); }

void CopilotCoordinator::setFrequency(CopilotFrequency frequency)
{
    AppEnvironment::setCopilotFrequency(frequency);
    setObserved(frequency_, frequency, &CopilotCoordinator::frequencyChanged);
    if (run_) {
        run_->setFrequency(frequency);
        Q_EMIT runChanged();
    }
}

void CopilotCoordinator::markAsked(CopilotKey key) { send(CopilotState::Event::MarkAsked{key}); }

void CopilotCoordinator::dismissSuggestion(CopilotKey key) { send(CopilotState::Event::DismissSuggestion{key}); }

void CopilotCoordinator::objectionHandled(CopilotObjectionType type)
{
    send(CopilotState::Event::ObjectionHandled{type});
}

void CopilotCoordinator::dismissObjection(CopilotObjectionType type)
{
    send(CopilotState::Event::DismissObjection{type});
}

void CopilotCoordinator::showResolvedNotice(CopilotObjectionType type)
{
    cancelTask(resolvedNoticeTask_);
    setObserved(resolvedNotice_, std::optional(type), &CopilotCoordinator::inFlightChanged);
    TaskHandle handle;
    setTask(resolvedNoticeTask_, handle);
    resolvedNoticeTimer(handle);
}

QCoro::Task<> CopilotCoordinator::resolvedNoticeTimer(TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const CancellationToken token = handle.token();
    co_await clock_.sleep(seconds(resolvedNoticeSeconds), token);
    if (!self || token.isCancelled())
        co_return;
    self->setObserved(self->resolvedNotice_, std::optional<CopilotObjectionType>(),
                      &CopilotCoordinator::inFlightChanged);
}

// ---------------------------------------------------------------- ask

std::optional<AskResponse> CopilotCoordinator::presetAnswer(AskTopic topic) const
{
    if (topic == AskTopic::free)
        return std::nullopt;
    const auto found = objectionCards_.askAnswers.constFind(topic);
    if (found == objectionCards_.askAnswers.cend())
        return std::nullopt;
    return found.value();
}

void CopilotCoordinator::askObjectionQuestion(const CopilotObjection& objection)
{
    switch (objection.type) {
    case CopilotObjectionType::trust:
        ask(AskTopic::whoGuaranteesResults, std::nullopt);
        return;
    case CopilotObjectionType::price:
        ask(AskTopic::priceObjection, std::nullopt);
        return;
    default:
        ask(AskTopic::free, text("mac.copilot.objection.askQuestion %@", objection.quote));
        return;
    }
}

void CopilotCoordinator::ask(AskTopic topic, const std::optional<QString>& question, bool deepen)
{
    if (!run_ || isStoppedForAccountChange_ || !isRecording())
        return;
    if (!deepen && !isAsking_ && isCoachActive()) {
        if (const auto preset = presetAnswer(topic)) {
            askTopic_ = topic;
            askAnswer_ = preset;
            askAnswerIsPreset_ = true;
            askFailed_ = false;
            askRateLimited_ = false;
            Q_EMIT askChanged();
            return;
        }
    }
    const Date at = now();
    CopilotRun run = *run_;
    const std::optional<Date> blockedUntil = run.askBlockedUntil();
    if (!isCoachActive() || (blockedUntil && blockedUntil->secondsSince1970 > at.secondsSince1970)
        || !run.canRequestNow(at)) {
        updateRequestFlags();
        return;
    }
    run.beginAsk(true, at);
    run_ = std::move(run);
    Q_EMIT runChanged();
    askTopic_ = topic;
    askAnswer_.reset();
    askAnswerIsPreset_ = false;
    askFailed_ = false;
    askRateLimited_ = false;
    isAsking_ = true;
    Q_EMIT askChanged();
    updateRequestFlags();

    const QList<CopilotUtterance> tail = TranscriptDelta::mergedTurns(TranscriptDelta::tailUtterances(
        transcriptUtterances(std::nullopt, nullptr), askTailUtterances, askTailCharacters));
    const AskRequest request = AskRequest::make(session_.linkedDealID(), callLanguage(), topic, question, tail,
                                                dealLink_.stageKeyInForce(), dealLink_.objectiveInputs());
    TaskHandle handle;
    setTask(askTask_, handle);
    askCall(request, generation_, handle);
}

QCoro::Task<> CopilotCoordinator::askCall(AskRequest request, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const Outcome<AskResponse> outcome = co_await outcomeOf(service_.ask(request, handle.token()));
    if (self)
        self->handleAskResult(outcome, generation);
}

void CopilotCoordinator::handleAskResult(const Outcome<AskResponse>& outcome, qint64 generation)
{
    if (generation != generation_)
        return;
    isAsking_ = false;
    setTask(askTask_, std::nullopt);
    const Date at = now();
    if (const auto* answer = std::get_if<AskResponse>(&outcome)) {
        if (run_) {
            run_->finishAsk(std::nullopt, at);
            Q_EMIT runChanged();
        }
        askAnswer_ = *answer;
        askAnswerIsPreset_ = false;
    } else {
        const auto& error = std::get<CopilotServiceError>(outcome);
        if (run_) {
            run_->finishAsk(error, at);
            Q_EMIT runChanged();
        }
        if (isCancelled(error)) {
            askTopic_.reset();
        } else {
            askFailed_ = true;
            askRateLimited_ = error.kind == CopilotServiceError::Kind::rateLimited;
            if (blocksRun(error)) {
                setObserved(runBlockedReason_, std::optional(error.reason),
                            &CopilotCoordinator::runBlockedReasonChanged);
                send(CopilotState::Event::CallFailed{error});
            }
            qCInfo(lcCopilot).noquote() << QStringLiteral("Chiedi a Talvo AI non riuscito (%1)").arg(describe(error));
        }
    }
    Q_EMIT askChanged();
    updateRequestFlags();
}

// ---------------------------------------------------------------- deal

void CopilotCoordinator::requestDealCandidates()
{
    if (!run_ || !isRecording() || isStoppedForAccountChange_)
        return;
    const std::optional<capture::DetectedMeeting> meeting = session_.sourceMeeting();
    if (!meeting)
        return;
    QList<CopilotAttendee> attendees;
    for (const meeting::MeetingAttendee& attendee : meeting->attendees)
        attendees.append(CopilotAttendee{attendee.email, attendee.isSelf});
    const QStringList emails =
        CopilotDealMatching::candidateEmails(attendees, currentEmail_ ? currentEmail_() : std::nullopt);
    if (!CopilotDealMatching::shouldRequestCandidates(effectiveChoice(), !unavailableReason(),
                                                      AppEnvironment::copilotProposeDealFromCalendar(), emails,
                                                      dealLink_.hasRequestedCandidates))
        return;
    applyDealLinkEvent(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::requestingCandidates));
    const DealCandidatesRequest request = DealCandidatesRequest::make(emails, meeting->title);
    calendarTitle_ = request.title;
    TaskHandle handle;
    setTask(dealTask_, handle);
    dealCandidatesCall(request, generation_, handle);
}

QCoro::Task<> CopilotCoordinator::dealCandidatesCall(DealCandidatesRequest request, qint64 generation,
                                                     TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const Outcome<DealCandidatesResponse> outcome =
        co_await outcomeOf(service_.dealCandidates(request, handle.token()));
    if (!self || self->generation_ != generation)
        co_return;
    if (self->dealTask_ == std::optional(handle))
        self->setTask(self->dealTask_, std::nullopt);
    if (const auto* error = std::get_if<CopilotServiceError>(&outcome)) {
        self->applyDealLinkEvent(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::candidatesFailed));
        qCInfo(lcCopilot).noquote() << QStringLiteral("Candidati deal non letti (%1)").arg(describe(*error));
        co_return;
    }
    self->applyDealLinkEvent(
        CopilotDealLink::Event::candidatesLoaded(std::get<DealCandidatesResponse>(outcome).candidates));
}

void CopilotCoordinator::confirmDeal(const CopilotDealCandidate& candidate)
{
    if (!run_ || !isRecording() || isStoppedForAccountChange_ || !candidate.copilotAllowed)
        return;
    applyDealLinkEvent(CopilotDealLink::Event::confirm(candidate));
    session_.linkDeal(candidate.dealId, candidate.title);
}

void CopilotCoordinator::declineDealProposal()
{
    applyDealLinkEvent(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::decline));
}

void CopilotCoordinator::deferStageChoice()
{
    applyDealLinkEvent(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::stageDeferred));
}

void CopilotCoordinator::syncLinkedDeal()
{
    if (!run_)
        return;
    const std::optional<QString> linked = session_.linkedDealID();
    if (dealSeen_.matches(linked))
        return;
    const bool firstPass = !dealSeen_.isSeen();
    dealSeen_ = LinkedDealMarker::seen(linked);
    applyDealLinkEvent(CopilotDealLink::Event::linkedDealChanged(linked));
    syncObjectiveProgress();
    if (firstPass)
        return;
    qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: deal %1 a call in corso")
                                       .arg(linked ? QStringLiteral("collegato") : QStringLiteral("scollegato"));
    send(CopilotState::Event::ClearSeededItems{});
    if (runBlockedReason_ == CopilotUnavailableReason::dealExcluded
        || runBlockedReason_ == CopilotUnavailableReason::dealForbidden) {
        setObserved(runBlockedReason_, std::optional<CopilotUnavailableReason>(),
                    &CopilotCoordinator::runBlockedReasonChanged);
        if (lane_)
            lane_->resume();
        send(CopilotState::Event::Retry{});
        publishAvailability();
    }
}

void CopilotCoordinator::addObjective(const QString& text)
{
    if (!run_ || !isRecording())
        return;
    applyDealLinkEvent(CopilotDealLink::Event::objectiveAdded(text));
    syncObjectiveProgress();
}

void CopilotCoordinator::removeObjective(const QString& id)
{
    applyDealLinkEvent(CopilotDealLink::Event::objectiveRemoved(id));
    syncObjectiveProgress();
}

void CopilotCoordinator::chooseStage(const QString& key)
{
    const std::optional<QString> linked = session_.linkedDealID();
    if (!run_ || !isRecording() || isStoppedForAccountChange_ || !linked)
        return;
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty() || dealLink_.stageKeyInForce() == trimmed) {
        deferStageChoice();
        return;
    }
    applyDealLinkEvent(CopilotDealLink::Event::stageChosen(trimmed));
    const bool briefInFlight = briefPrepareInFlightFor_ == linked;
    if (prepareTask_)
        prepareTask_->cancel();
    prepareRequestedFor_ = LinkedDealMarker::seen(linked);
    prepare(*linked, briefInFlight, false);
    requestObjectionCardsIfNeeded();
}

// ---------------------------------------------------------------- prepare, context, cards

void CopilotCoordinator::requestObjectionCardsIfNeeded()
{
    if (!run_ || isStoppedForAccountChange_ || !isCoachActive())
        return;
    const std::optional<QString> dealID = session_.linkedDealID();
    warmUpContextIfNeeded(dealID);
    prepareIfNeeded(dealID);
    const std::optional<QString> stageKey = dealID ? dealLink_.stageKeyInForce() : std::nullopt;
    if (cardsRequestedFor_.matches(dealID) && cardsStageKey_ == stageKey)
        return;
    cancelTask(cardsTask_);
    if (!prepareGate_.allows(dealID, now()))
        return;
    cardsRequestedFor_ = LinkedDealMarker::seen(dealID);
    cardsStageKey_ = stageKey;
    const ObjectionCardsRequest request = ObjectionCardsRequest::make(dealID, callLanguage(), stageKey);
    TaskHandle handle;
    setTask(cardsTask_, handle);
    cardsCall(request, dealID, stageKey, generation_, handle);
}

QCoro::Task<> CopilotCoordinator::cardsCall(ObjectionCardsRequest request, std::optional<QString> dealID,
                                            std::optional<QString> stageKey, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const Outcome<ObjectionCardSet> outcome = co_await outcomeOf(service_.objectionCards(request, handle.token()));
    if (!self || self->generation_ != generation || !self->cardsRequestedFor_.matches(dealID)
        || self->cardsStageKey_ != stageKey)
        co_return;
    self->setTask(self->cardsTask_, std::nullopt);
    if (const auto* error = std::get_if<CopilotServiceError>(&outcome)) {
        if (!isCancelled(*error))
            qCInfo(lcCopilot).noquote()
                << QStringLiteral("Schede obiezioni non arrivate, restano quelle incluse (%1)").arg(describe(*error));
        co_return;
    }
    const ObjectionCardSet& set = std::get<ObjectionCardSet>(outcome);
    self->setObserved(self->objectionCards_, set, &CopilotCoordinator::objectionCardsChanged);
    const bool hadNoRules = self->rules_.rules().isEmpty();
    self->rules_ = self->rules_.updated(set);
    if (hadNoRules && !self->rules_.rules().isEmpty()) {
        // Talk already heard must not fire rules that arrive mid-call.
        const qsizetype count = self->session_.segments().size();
        self->rules_.markSeen(self->rulesContext(0, count, false).segments);
        self->rulesSegmentCount_ = count;
    }
    qCInfo(lcCopilot).noquote()
        << QStringLiteral("Schede obiezioni: %1 dal server, personalizzate %2, stili %3, risposte pronte %4, banca %5, "
                          "regole %6 (%7), fase %8")
               .arg(set.cards.size())
               .arg(set.personalized ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(set.styles.size())
               .arg(set.askAnswers.size())
               .arg(set.questionBank ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(self->rules_.rules().size())
               .arg(set.rulesMode ? wire(*set.rulesMode) : QStringLiteral("-"))
               .arg(set.callStage ? set.callStage->key : QStringLiteral("-"));
}

CopilotRules::Context CopilotCoordinator::rulesContext(qsizetype from, qsizetype to, bool includeVolatile) const
{
    auto convert = [](const meeting::CapturedSegment& segment) -> std::optional<CopilotRules::Segment> {
        const QString text = segment.text.trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return CopilotRules::Segment::make(segment.track == meeting::SpeakerTrack::system
                                               ? CopilotRules::Speaker::client
                                               : CopilotRules::Speaker::seller,
                                           text, segment.start, segment.end);
    };
    CopilotRules::Context context;
    const auto& segments = session_.segments();
    for (qsizetype i = std::max<qsizetype>(0, from); i < std::min(to, segments.size()); ++i) {
        if (auto segment = convert(segments[i]))
            context.segments.append(*segment);
    }
    if (includeVolatile) {
        if (const auto volatileSegment = session_.counterpartVolatile())
            context.volatileClient = convert(*volatileSegment);
    }
    const Date at = now();
    if (run_)
        context.elapsed = at.secondsSince(run_->recordingStartedAt());
    else if (const auto started = session_.startedAt())
        context.elapsed = at.secondsSince(*started);
    if (objectionCards_.questionBank) {
        context.phase = objectionCards_.questionBank->phase;
        context.dealStatus = objectionCards_.questionBank->dealStatus;
    }
    if (const auto meeting = session_.sourceMeeting(); meeting && meeting->endDate)
        context.remainingSeconds = meeting->endDate->secondsSince(at);
    context.zefUnavailable = availability_ ? ((availability_->zefAvailable && !*availability_->zefAvailable)
                                              || availability_->gateMode == CopilotGateMode::off)
                                           : lastGateUnavailable_;
    return context;
}

void CopilotCoordinator::evaluateRulesIfNeeded(bool includeVolatile)
{
    if (!run_ || rules_.rules().isEmpty() || isStoppedForAccountChange_ || !isRecording()
        || !session_.isLiveTranscribing() || !isCoachActive())
        return;
    const qsizetype count = session_.segments().size();
    if (count != rulesSegmentCount_) {
        rulesSegmentCount_ = count;
        // The whole call, not only the new lines: monologue and talk-ratio conditions look back in time,
        // and the engine itself skips lines it has already heard.
        evaluateRules(CopilotRules::Trigger::finalized, rulesContext(0, count, false));
    }
    if (includeVolatile && rules_.hasObjectionRules() && session_.counterpartVolatile())
        evaluateRules(CopilotRules::Trigger::volatileText,
                      rulesContext(std::max<qsizetype>(0, count - rulesVolatileWindow), count, true));
}

void CopilotCoordinator::evaluateRules(CopilotRules::Trigger trigger, const CopilotRules::Context& context)
{
    CopilotState state = state_;
    const capture::SpeechActivityTally tally = updateSpeechTally();
    const Date at = now();
    const bool counterpartHoldsFloor =
        state.pacing.counterpartHoldsFloor(tally.lastCounterpartArrival(), tally.lastSellerArrival(), at);
    const auto firing = rules_.evaluate(context, trigger, state, counterpartHoldsFloor, at);
    if (!firing)
        return;
    if (!(state == state_)) {
        state_ = std::move(state);
        Q_EMIT stateChanged();
    }
    qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: regola %1 (%2, %3) scattata (%4 in questa call)")
                                       .arg(firing->ruleID, wire(firing->kind), wire(firing->key))
                                       .arg(rules_.fireCount(firing->ruleID));
}

void CopilotCoordinator::warmUpContextIfNeeded(const std::optional<QString>& dealID)
{
    if (contextRequestedFor_.matches(dealID))
        return;
    contextRequestedFor_ = LinkedDealMarker::seen(dealID);
    if (contextTask_)
        contextTask_->cancel();
    TaskHandle handle;
    setTask(contextTask_, handle);
    contextCall(dealID, callLanguage(), generation_, handle);
}

QCoro::Task<> CopilotCoordinator::contextCall(std::optional<QString> dealID, CopilotLanguage language,
                                              qint64 generation, TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const Outcome<CopilotContextResponse> outcome =
        co_await outcomeOf(service_.context(dealID, language, handle.token()));
    if (self)
        self->handleContextResult(outcome, dealID, generation);
}

void CopilotCoordinator::prepareIfNeeded(const std::optional<QString>& dealID)
{
    if (prepareRequestedFor_.matches(dealID))
        return;
    prepareRequestedFor_ = LinkedDealMarker::seen(dealID);
    if (prepareTask_)
        prepareTask_->cancel();
    briefPrepareInFlightFor_.reset();
    if (!dealID)
        return;
    prepare(*dealID, dealLink_.canRequestBrief(), false);
}

void CopilotCoordinator::prepare(const QString& dealID, bool generateBrief, bool regenerating)
{
    std::optional<QString> title = calendarTitle_;
    if (!title) {
        if (const auto meeting = session_.sourceMeeting())
            title = meeting->title;
    }
    const CopilotPrepareRequest request = CopilotPrepareRequest::make(
        dealID, callLanguage(), generateBrief, dealLink_.chosenStageKey, title, std::nullopt, true);
    if (request.generateBrief) {
        applyDealLinkEvent(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::briefRequested));
        briefPrepareInFlightFor_ = dealID;
    } else {
        briefPrepareInFlightFor_.reset();
    }
    if (regenerating) {
        setObserved(isRegeneratingBrief_, true, &CopilotCoordinator::isRegeneratingBriefChanged);
        setObserved(briefRegenerationDeclined_, false, &CopilotCoordinator::briefRegenerationDeclinedChanged);
    }
    const std::optional<Date> previousBriefDate = dealLink_.brief ? dealLink_.brief->generatedAt : std::nullopt;
    prepareGate_.begin(dealID, now());
    TaskHandle handle;
    setTask(prepareTask_, handle);
    prepareCall(request, regenerating, previousBriefDate, generation_, handle);
}

QCoro::Task<> CopilotCoordinator::prepareCall(CopilotPrepareRequest request, bool regenerating,
                                              std::optional<Date> previousBriefDate, qint64 generation,
                                              TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const QString dealID = request.dealId;
    const Outcome<CopilotPrepareResponse> outcome = co_await outcomeOf(service_.prepare(request, handle.token()));
    if (!self)
        co_return;
    if (self->prepareTask_ == std::optional(handle))
        self->setTask(self->prepareTask_, std::nullopt);
    self->handlePrepareResult(outcome, dealID, regenerating, previousBriefDate, generation);
}

void CopilotCoordinator::handlePrepareResult(const Outcome<CopilotPrepareResponse>& outcome, const QString& dealID,
                                             bool regenerating, std::optional<Date> previousBriefDate,
                                             qint64 generation)
{
    if (generation != generation_)
        return;
    if (regenerating)
        setObserved(isRegeneratingBrief_, false, &CopilotCoordinator::isRegeneratingBriefChanged);
    const auto* error = std::get_if<CopilotServiceError>(&outcome);
    if (!(error && isCancelled(*error)) && briefPrepareInFlightFor_ == dealID)
        briefPrepareInFlightFor_.reset();
    prepareGate_.end(dealID);
    if (error) {
        if (!isCancelled(*error))
            qCInfo(lcCopilot).noquote() << QStringLiteral("Contesto del deal non preparato (%1)").arg(describe(*error));
        requestObjectionCardsIfNeeded();
        return;
    }
    const auto& response = std::get<CopilotPrepareResponse>(outcome);
    if (session_.linkedDealID() == response.dealId) {
        send(CopilotState::Event::SeedItems{response.items});
        applyDealLinkEvent(CopilotDealLink::Event::prepared(response));
        syncObjectiveProgress();
        applyProfileTemplate(response.profile);
        if (regenerating) {
            const bool declined = !response.brief
                || (previousBriefDate && response.brief->generatedAt
                    && *response.brief->generatedAt == *previousBriefDate);
            setObserved(briefRegenerationDeclined_, declined, &CopilotCoordinator::briefRegenerationDeclinedChanged);
        }
        if (response.stage) {
            qCInfo(lcCopilot).noquote() << QStringLiteral("Fase della call: %1 (%2, sicura %3), obiettivi %4, brief %5")
                                               .arg(response.stage->chosen.key, wire(response.stage->source),
                                                    response.stage->confident ? QStringLiteral("true")
                                                                              : QStringLiteral("false"))
                                               .arg(response.objectives.size())
                                               .arg(response.brief ? QStringLiteral("true") : QStringLiteral("false"));
        }
    }
    requestObjectionCardsIfNeeded();
}

void CopilotCoordinator::applyProfileTemplate(const std::optional<CallProfileView>& profile)
{
    if (!profile || !profile->noteTemplateKey || !isRecording() || session_.templateChosenByHand()
        || session_.templateKey() == profile->noteTemplateKey)
        return;
    // Only ever a lookup key for the session's own template list.
    session_.setTemplateKey(*profile->noteTemplateKey);
}

void CopilotCoordinator::regenerateBrief()
{
    const std::optional<QString> linked = session_.linkedDealID();
    if (!run_ || !isRecording() || isStoppedForAccountChange_ || isRegeneratingBrief_ || !linked)
        return;
    if (dealLink_.brief && !dealLink_.brief->isStale(now())) {
        setObserved(briefRegenerationDeclined_, true, &CopilotCoordinator::briefRegenerationDeclinedChanged);
        return;
    }
    if (prepareTask_)
        prepareTask_->cancel();
    prepareRequestedFor_ = LinkedDealMarker::seen(linked);
    prepare(*linked, true, true);
}

std::optional<meeting::MeetingCallStage> CopilotCoordinator::meetingCallStage() const
{
    if (!dealLink_.stage)
        return std::nullopt;
    const CallStageResolution& stage = *dealLink_.stage;
    const QString key = dealLink_.chosenStageKey.value_or(stage.chosen.key);
    const QList<CallStageOpenRef> selectable = stage.selectableStages();
    meeting::MeetingCallStage record;
    record.callStageKey = key;
    record.callStageLabel = stage.chosen.label;
    for (qsizetype i = 0; i < selectable.size(); ++i) {
        if (selectable[i].key != key)
            continue;
        record.callStageLabel = selectable[i].label;
        if (i > 0)
            record.previousStageKey = selectable[i - 1].key;
        break;
    }
    if (stage.next) {
        record.suggestedStageKey = stage.next->key;
        record.suggestedStageLabel = stage.next->label;
    }
    for (const CallObjective& objective : dealLink_.objectives)
        record.objectives.append(meeting::MeetingCallStage::Objective{objective.id, objective.text});
    if (!record.hasContent())
        return std::nullopt;
    return record;
}

// ---------------------------------------------------------------- objection lane

void CopilotCoordinator::stopLaneCalls()
{
    if (objectionTask_)
        objectionTask_->cancel();
    if (lane_)
        lane_->clearPending();
}

QList<CopilotUtterance> CopilotCoordinator::recentTurns(Date at) const
{
    QList<CopilotUtterance> turns;
    if (!run_)
        return turns;
    const double cutoff = at.secondsSince(run_->recordingStartedAt()) - laneLookBackSeconds;
    const CopilotSpeakerAttribution& labels = run_->attribution();
    auto labelOf = [&](const meeting::CapturedSegment& segment) {
        return segment.track == meeting::SpeakerTrack::system ? counterpartLabel : labels.microphoneLabel(sellerLabel);
    };
    const auto& segments = session_.segments();
    for (qsizetype i = std::max<qsizetype>(0, segments.size() - laneSegments); i < segments.size(); ++i) {
        if (segments[i].end < cutoff)
            continue;
        const QString text = segments[i].text.trimmed();
        if (text.isEmpty())
            continue;
        turns.append(CopilotUtterance{labelOf(segments[i]), text, segments[i].start});
    }
    // The counterpart's words still being transcribed go last, as they are: the request normalises them.
    if (const auto volatileSegment = session_.counterpartVolatile())
        turns.append(CopilotUtterance{labelOf(*volatileSegment), volatileSegment->text, volatileSegment->start});
    return turns;
}

void CopilotCoordinator::runObjectionLane()
{
    if (!lane_ || !run_ || !isRecording() || !session_.isLiveTranscribing() || isStoppedForAccountChange_
        || !isCoachActive() || state_.isSilencedForCall)
        return;
    const Date at = now();
    const QList<CopilotUtterance> turns = recentTurns(at);
    const std::optional<ObjectionFastLane::Detection> detection =
        lane_->observe(turns, at, state_.suppressedObjectionTypes(at));
    if (!detection) {
        if (const auto deferred = lane_->takeDeferred(at))
            startObjectionCheck(*deferred, turns, at);
        return;
    }
    const ShownObjectionCard shown = objectionCards_.makeObjection(detection->hit.type, detection->hit.quote, {});
    send(CopilotState::Event::ObjectionSuspected{detection->hit.type, shown.card.question,
                                                 lane_->configuration().provisionalLifetime});
    if (lane_ && state_.provisionalObjection && state_.provisionalObjection->type == detection->hit.type)
        lane_->markProvisionalShown(detection->id, now());
    if (detection->shouldCall)
        startObjectionCheck(*detection, turns, at);
}

void CopilotCoordinator::startObjectionCheck(const ObjectionFastLane::Detection& detection,
                                             const QList<CopilotUtterance>& turns, Date at)
{
    if (isZefGateActive() || !lane_)
        return;
    const std::optional<CopilotObjectionType> open =
        state_.objection ? std::optional(state_.objection->type) : std::nullopt;
    const ObjectionDetectRequest request =
        lane_->makeRequest(detection, turns, at, session_.linkedDealID(), callLanguage(), open);
    if (objectionTask_)
        objectionTask_->cancel();
    lane_->markCallStarted(detection.id, at, open);
    TaskHandle handle;
    setTask(objectionTask_, handle);
    objectionCall(request, detection.id, generation_, handle);
}

QCoro::Task<> CopilotCoordinator::objectionCall(ObjectionDetectRequest request, qint64 id, qint64 generation,
                                                TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    const Outcome<ObjectionDetectResponse> outcome =
        co_await outcomeOf(service_.detectObjection(request, handle.token()));
    if (!self)
        co_return;
    ObjectionFastLane::Result result;
    if (const auto* answer = std::get_if<ObjectionDetectResponse>(&outcome))
        result = *answer;
    else
        result = std::get<CopilotServiceError>(outcome);
    self->handleObjectionCheck(id, result, generation);
}

void CopilotCoordinator::handleObjectionCheck(qint64 id, const ObjectionFastLane::Result& result, qint64 generation)
{
    if (generation != generation_ || !lane_)
        return;
    const Date at = now();
    const auto completed = lane_->complete(id, result, at);
    if (!completed)
        return;
    setTask(objectionTask_, std::nullopt);
    const auto& [outcome, resolved] = *completed;
    if (resolved) {
        if (const auto open = lane_->sentOpenObjection(id)) {
            send(CopilotState::Event::ObjectionResolved{*open});
            if (state_.lastResolvedAt && state_.lastResolvedAt->secondsSince1970 >= at.secondsSince1970
                && state_.lastResolvedObjection)
                showResolvedNotice(*state_.lastResolvedObjection);
        }
    }
    const std::optional<ObjectionPrefilter::Hit> hit = lane_->hit(id);
    switch (outcome.kind) {
    case ObjectionFastLane::Outcome::Kind::discarded:
        if (hit)
            send(CopilotState::Event::ObjectionNotConfirmed{hit->type});
        break;
    case ObjectionFastLane::Outcome::Kind::unconfirmed:
        break;
    case ObjectionFastLane::Outcome::Kind::confirmed: {
        const QString quote = hit ? hit->quote : QString();
        const ShownObjectionCard shown = objectionCards_.makeObjection(outcome.type, quote, lane_->finalStyle(id));
        const CopilotObjection objection = CopilotObjection::fromCard(outcome.type, shown.card, quote, shown.lineStyle);
        send(CopilotState::Event::ObjectionConfirmed{objection});
        if (state_.objection == objection)
            lane_->markConfirmedShown(id, now());
        else if (hit)
            send(CopilotState::Event::ObjectionNotConfirmed{hit->type});
        break;
    }
    }
    if (const auto* error = std::get_if<CopilotServiceError>(&result))
        qCInfo(lcCopilot).noquote()
            << QStringLiteral("Corsia obiezioni: chiamata non riuscita (%1)").arg(describe(*error));
    if (const auto report = lane_->report(id))
        qCInfo(lcCopilot).noquote() << ObjectionFastLane::logLine(*report);
}

} // namespace talvo::desk
