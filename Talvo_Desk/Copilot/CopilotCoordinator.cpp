/*
 * Runs the in-call coach for one recording at a time: it owns the reduced state, the availability
 * and the user's choice, and joins the parts that do the work. The parts read the coordinator
 * through a read-only view and act on it through hooks, so state changes pass through send() or
 * replaceState(). A meeting start begins a run; ticks and transcript changes then drive the parts;
 * a meeting end, an idle session or an account change stops it. Two counters, one for runs and one
 * for accounts, mark late answers as stale. After a change of choice or availability,
 * applyEnablement() comes before publishAvailability().
 */
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Copilot/CopilotParts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

namespace {

const SystemClock& copilotSystemClock()
{
    // A function-local static is built on first use and outlives the coordinators that fall back
    // on it.
    static const SystemClock clock;
    return clock;
}

// Gives the verdict a stable short name for the log line in meetingDidEnd(); only a blocked
// verdict also carries its cause.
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

} // namespace

// ---------------------------------------------------------------- construction

class CopilotCoordinator::RunView final : public CopilotRunView {
public:
    // Nothing is cached: each getter reads the owner at the moment of the call, so a part sees a
    // change as soon as it is made. Getters that go through deal_, pacing_ or playbook_ need that
    // part to be constructed already, so a part's constructor must not call them.
    explicit RunView(const CopilotCoordinator& owner) : owner_(owner) {}

    Date now() const override { return owner_.now(); }
    const CopilotState& state() const override { return owner_.state_; }
    const std::optional<CopilotRun>& run() const override { return owner_.pacing_.run(); }
    qint64 generation() const override { return owner_.generation_; }
    bool isRecording() const override { return owner_.isRecording(); }
    bool isStoppedForAccountChange() const override { return owner_.isStoppedForAccountChange_; }
    bool effectiveChoice() const override { return owner_.effectiveChoice(); }
    bool isCoachActive() const override { return owner_.isCoachActive(); }
    bool liveTranscriptionWorks() const override { return owner_.liveTranscriptionWorks(); }
    bool isZefGateActive() const override { return owner_.isZefGateActive(); }
    std::optional<CopilotUnavailableReason> unavailableReason() const override { return owner_.unavailableReason(); }
    const std::optional<CopilotAvailability>& availability() const override { return owner_.availability_; }
    CopilotLanguage callLanguage() const override { return owner_.callLanguage(); }
    std::optional<QString> currentEmail() const override { return owner_.currentEmail(); }
    bool proposeDealFromCalendar() const override { return owner_.settings_.copilotProposeDealFromCalendar(); }
    const ObjectionCardSet& objectionCards() const override { return owner_.playbook_.cards(); }
    const CopilotDealLink& dealLink() const override { return owner_.deal_.link(); }
    const std::optional<QString>& calendarTitle() const override { return owner_.deal_.calendarTitle(); }
    const CallObjectiveProgress& objectiveProgress() const override { return owner_.deal_.objectiveProgress(); }
    QString objectiveScope() const override { return owner_.deal_.objectiveScope(); }
    bool lastGateUnavailable() const override { return owner_.pacing_.lastGateUnavailable(); }

private:
    const CopilotCoordinator& owner_;
};

// The service, session and settings pointers are dereferenced unchecked and must not be null; the
// clock may be null. Members are initialised in the order of their declaration, so view_ has to be
// declared before the parts that receive it.
CopilotCoordinator::CopilotCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , service_(*dependencies.service)
    , session_(*dependencies.session)
    , clock_(dependencies.clock ? *dependencies.clock : copilotSystemClock())
    , settings_(*dependencies.settings)
    , isSignedIn_(std::move(dependencies.isSignedIn))
    , currentSubject_(std::move(dependencies.currentSubject))
    , currentEmail_(std::move(dependencies.currentEmail))
    , liveTranscriptionAvailable_(std::move(dependencies.liveTranscriptionAvailable))
    , frequency_(settings_.copilotFrequency())
    , startupSilence_(settings_.copilotStartupSilence())
    , view_(std::make_unique<RunView>(*this))
    , pacing_(*view_, session_, service_, clock_, pacingHooks())
    , deal_(*view_, session_, service_)
    , preparation_(*view_, session_, service_, preparationHooks())
    , playbook_(*view_, session_, service_, playbookHooks())
    , lane_(*view_, session_, service_, clock_, laneHooks())
    , questions_(*view_, session_, service_, questionHooks())
{
    wireParts();
    connect(&settings_, &AppSettings::copilotEnabledChanged, this, &CopilotCoordinator::choiceWrittenElsewhere);
    // The session keeps this callback, so it holds a guarded pointer rather than a bare this.
    QPointer<CopilotCoordinator> self(this);
    session_.setOnTranscriptChanged([self] {
        if (self)
            self->transcriptDidChange();
    });
}

CopilotCoordinator::~CopilotCoordinator()
{
    // The callback is removed before the parts are cancelled, so a transcript change can't start
    // work during the teardown.
    session_.setOnTranscriptChanged({});
    pacing_.cancelTasks();
    questions_.cancelRequest();
    deal_.cancelTasks();
    preparation_.cancelTasks();
    playbook_.cancelTasks();
    if (statusTask_)
        statusTask_->cancel();
    lane_.cancelTasks();
}

// This and the other hook builders run while the members are still being initialised. That works
// because the lambdas only capture this: deal_ or lane_ is touched when a hook is called, not when
// it is built, so no part may call its hooks from its constructor.
CopilotPacing::Hooks CopilotCoordinator::pacingHooks()
{
    CopilotPacing::Hooks hooks;
    hooks.tick = [this] { tick(); };
    hooks.send = [this](const CopilotState::Event& event) { send(event); };
    hooks.blockRun = [this](CopilotUnavailableReason reason) { setRunBlockedReason(reason); };
    hooks.syncObjectiveProgress = [this] { deal_.syncObjectiveProgress(); };
    hooks.applyObjectiveStatus = [this](const QList<CallObjectiveOutcome>& statuses,
                                        const QList<CallObjectiveInput>& sent, const std::optional<QString>& scope) {
        deal_.applyObjectiveStatus(statuses, sent, scope);
    };
    hooks.showResolvedNotice = [this](CopilotObjectionType type) { lane_.showResolvedNotice(type); };
    return hooks;
}

CopilotObjectionLane::Hooks CopilotCoordinator::laneHooks()
{
    CopilotObjectionLane::Hooks hooks;
    hooks.send = [this](const CopilotState::Event& event) { send(event); };
    return hooks;
}

// Questions share the pacing of the suggestions: an ask opens and closes through beginAsk and
// finishAsk, and its transcript comes from pacing_ too.
CopilotQuestionPane::Hooks CopilotCoordinator::questionHooks()
{
    CopilotQuestionPane::Hooks hooks;
    hooks.beginAsk = [this] { return pacing_.beginAsk(); };
    hooks.finishAsk = [this](const std::optional<CopilotServiceError>& error) { pacing_.finishAsk(error); };
    hooks.updateRequestFlags = [this] { pacing_.updateRequestFlags(); };
    hooks.transcript = [this] { return pacing_.transcriptUtterances(std::nullopt, nullptr); };
    hooks.blockRun = [this](CopilotUnavailableReason reason) { setRunBlockedReason(reason); };
    hooks.send = [this](const CopilotState::Event& event) { send(event); };
    return hooks;
}

CopilotPlaybook::Hooks CopilotCoordinator::playbookHooks()
{
    CopilotPlaybook::Hooks hooks;
    hooks.send = [this](const CopilotState::Event& event) { send(event); };
    // The playbook may hand back a whole state instead of an event; replaceState() stays silent
    // when that state equals the current one.
    hooks.replaceState = [this](CopilotState state) { replaceState(std::move(state)); };
    hooks.requestSuggestions = [this](CopilotRun::Trigger trigger, CopilotRequestMode mode,
                                      std::optional<CopilotIntent> intent) {
        pacing_.requestSuggestionsIfDue(trigger, mode, intent);
    };
    hooks.counterpartHoldsFloor = [this](const CopilotState& state) { return pacing_.counterpartHoldsFloor(state); };
    // Whether cards may be requested is the preparation's decision, so the playbook asks it here
    // instead of knowing about it.
    hooks.allowsCards = [this](const std::optional<QString>& dealID) { return preparation_.allowsCards(dealID); };
    return hooks;
}

CopilotPreparation::Hooks CopilotCoordinator::preparationHooks()
{
    CopilotPreparation::Hooks hooks;
    hooks.send = [this](const CopilotState::Event& event) { send(event); };
    hooks.applyDealEvent = [this](const CopilotDealLink::Event& event) { deal_.apply(event); };
    hooks.syncObjectiveProgress = [this] { deal_.syncObjectiveProgress(); };
    hooks.stopForDeal = [this](const CopilotServiceError& error) { stopForDeal(error); };
    hooks.requestObjectionCards = [this] { requestObjectionCardsIfNeeded(); };
    return hooks;
}

// Signals are connected to signals, so listeners need only the coordinator. Parts that report the
// same kind of change share one outgoing signal: inFlightChanged, for example, can come from
// pacing_ or from lane_, and listeners can't tell which.
void CopilotCoordinator::wireParts()
{
    using C = CopilotCoordinator;
    connect(&pacing_, &CopilotPacing::runChanged, this, &C::runChanged);
    connect(&pacing_, &CopilotPacing::isUpdatingChanged, this, &C::isUpdatingChanged);
    connect(&pacing_, &CopilotPacing::canRequestNowChanged, this, &C::canRequestNowChanged);
    connect(&pacing_, &CopilotPacing::canAskNowChanged, this, &C::canAskNowChanged);
    connect(&pacing_, &CopilotPacing::inFlightChanged, this, &C::inFlightChanged);
    connect(&pacing_, &CopilotPacing::tasksChanged, this, &C::tasksChanged);
    connect(&deal_, &CopilotDealFollower::dealLinkChanged, this, &C::dealLinkChanged);
    connect(&deal_, &CopilotDealFollower::objectiveProgressChanged, this, &C::objectiveProgressChanged);
    connect(&deal_, &CopilotDealFollower::tasksChanged, this, &C::tasksChanged);
    connect(&preparation_, &CopilotPreparation::isRegeneratingBriefChanged, this, &C::isRegeneratingBriefChanged);
    connect(&preparation_, &CopilotPreparation::briefRegenerationDeclinedChanged, this,
            &C::briefRegenerationDeclinedChanged);
    connect(&preparation_, &CopilotPreparation::tasksChanged, this, &C::tasksChanged);
    connect(&playbook_, &CopilotPlaybook::objectionCardsChanged, this, &C::objectionCardsChanged);
    connect(&playbook_, &CopilotPlaybook::tasksChanged, this, &C::tasksChanged);
    connect(&lane_, &CopilotObjectionLane::inFlightChanged, this, &C::inFlightChanged);
    connect(&lane_, &CopilotObjectionLane::tasksChanged, this, &C::tasksChanged);
    connect(&questions_, &CopilotQuestionPane::askChanged, this, &C::askChanged);
    connect(&questions_, &CopilotQuestionPane::tasksChanged, this, &C::tasksChanged);
}

void CopilotCoordinator::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    copilotparts::setTask(*this, field, std::move(value), &CopilotCoordinator::tasksChanged);
}

void CopilotCoordinator::cancelTask(std::optional<TaskHandle>& field)
{
    copilotparts::cancelTask(*this, field, &CopilotCoordinator::tasksChanged);
}

// Events are stamped with the coordinator's clock. The signal goes out after each event, even when
// the reducer changed nothing, so listeners must tolerate repeats.
void CopilotCoordinator::send(const CopilotState::Event& event)
{
    state_.reduce(event, now());
    Q_EMIT stateChanged();
}

void CopilotCoordinator::replaceState(CopilotState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

CopilotLanguage CopilotCoordinator::callLanguage() const
{
    // Only the prefix counts: "en" and "en-US" give English, while "it-IT", "fr" or an empty
    // setting give Italian.
    return settings_.meetingLanguage().startsWith(u"en") ? CopilotLanguage::en : CopilotLanguage::it;
}

// An explicit choice wins in both directions: a stored false keeps the coach off even when the
// account has the sales method. Without a choice the account decides, and until its availability
// is known the answer is off.
bool CopilotCoordinator::effectiveChoice() const
{
    if (enabledChoice_)
        return *enabledChoice_;
    return availability_ && availability_->salesMethodEnabled;
}

// Reads the state as last reduced, not effectiveChoice() and unavailableReason() directly. A
// change to either takes effect here only after applyEnablement() or publishAvailability() has
// sent its event.
bool CopilotCoordinator::isCoachActive() const { return state_.isEnabled && !state_.unavailableReason; }

bool CopilotCoordinator::isRecording() const { return session_.state() == RecordingPhase::recording; }

bool CopilotCoordinator::liveTranscriptionWorks() const
{
    // With no callback set, transcription counts as working; a missing sign-in callback, by
    // contrast, counts as signed out.
    return !liveTranscriptionAvailable_ || liveTranscriptionAvailable_();
}

std::optional<QString> CopilotCoordinator::currentEmail() const
{
    return currentEmail_ ? currentEmail_() : std::nullopt;
}

void CopilotCoordinator::setRunBlockedReason(std::optional<CopilotUnavailableReason> reason)
{
    setObserved(*this, runBlockedReason_, std::move(reason), &CopilotCoordinator::runBlockedReasonChanged);
}

// Halts the coach because of the linked deal while the run itself stays. The reason is stored
// first because publishAvailability() works it out again from runBlockedReason_. For dealExcluded
// and dealForbidden, syncLinkedDeal() undoes this once the link changes.
void CopilotCoordinator::stopForDeal(const CopilotServiceError& error)
{
    setRunBlockedReason(error.reason);
    send(CopilotState::Event::CallFailed{error});
    pacing_.cancelCall();
    lane_.stopCalls();
    publishAvailability();
}

// ---------------------------------------------------------------- lifecycle

void CopilotCoordinator::meetingDidStart()
{
    // Whatever a previous meeting left behind goes first, including its summary, so this runs in
    // full even when no run is active.
    stopRun();
    send(CopilotState::Event::Reset{});
    questions_.clear();
    setObserved(*this, isStoppedForAccountChange_, false, &CopilotCoordinator::isStoppedForAccountChangeChanged);
    clearLastSummary();

    const std::optional<Date> startedAt = session_.startedAt();
    // Without a start time no run begins, yet the clearing above has already taken place.
    if (!startedAt)
        return;

    // The last argument is true only when the gate is known to be off; an availability not yet
    // read counts as not off.
    pacing_.begin(*startedAt, frequency_, availability_ && availability_->gateMode == CopilotGateMode::off);
    lane_.begin(*startedAt);

    send(CopilotState::Event::MeetingStarted{*startedAt, startupSilence_});
    // Follows the two begin() calls because the card and preparation requests inside it return at
    // once when there is no run.
    applyEnablement();
    publishAvailability();

    // Not awaited: the meeting starts with the availability already known, and the fresh status
    // and the deal candidates arrive later.
    afterRefreshRequestCandidates(true);
}

QCoro::Task<> CopilotCoordinator::afterRefreshRequestCandidates(bool refreshFirst)
{
    // The coordinator may be destroyed during the await, so the candidates are requested through
    // the guarded pointer. When refreshFirst is false nothing is awaited and the request goes out
    // at once.
    QPointer<CopilotCoordinator> self(this);
    if (refreshFirst)
        co_await refreshAvailability();
    if (self)
        self->requestDealCandidates();
}

// Builds the summary from the live run, then tears the run down. The order matters because
// stopRun() drops the run and Reset clears the state that the verdict, gaps and objections are
// read from. With no run, or with the coach disabled, the teardown still happens and the result is
// empty.
std::optional<CopilotCoordinator::MeetingSummary> CopilotCoordinator::meetingDidEnd()
{
    std::optional<MeetingSummary> summary;
    if (run() && state_.isEnabled) {
        const CopilotMeetingVerdict verdict = state_.meetingVerdict();
        MeetingSummary built;
        if (!verdict.isEvaluated())
            built.notEvaluated = verdict.notEvaluated;
        built.gaps = state_.evaluatedGaps();
        built.objections = state_.objectionTypesRaised;
        // A call stage is given only when a deal is linked; otherwise the field keeps its default.
        if (session_.linkedDealID())
            built.callStage = meetingCallStage();
        built.singleTrack = run()->attribution().isSingleTrack();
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
    questions_.clear();
    return summary;
}

// A missing summary still records the meeting's ID, with empty lists. Missing gaps and an empty
// list of gaps are stored alike, so summaryItems() returns nothing for either.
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
    // Worked out before the fields are cleared, so the signal goes out only if there was something
    // to clear.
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

// Unlike accountDidChange(), this leaves the last summary and the account's availability in place.
void CopilotCoordinator::resetState()
{
    stopRun();
    send(CopilotState::Event::Reset{});
    questions_.clear();
}

// Stops the parts and drops the run, and may be called when there is none. It doesn't reset the
// reduced state or clear the questions: each caller follows it with Event::Reset and
// questions_.clear(), and a new caller must do the same.
void CopilotCoordinator::stopRun()
{
    // The generation goes first: an answer that a cancellation delivers at once is already stale.
    setObserved(*this, generation_, generation_ + 1, &CopilotCoordinator::generationChanged);
    pacing_.stopCalls();
    questions_.stopRequest();
    pacing_.dropRun();
    lane_.stop();
    playbook_.stopCards();
    preparation_.stopContext();
    playbook_.forgetRules();
    pacing_.clearInFlight();
    deal_.forgetProgress();
    deal_.stop();
    preparation_.stopPreparing();
    // A block belongs to the run and ends with it; statusFailureReason_ belongs to the account and
    // survives.
    setRunBlockedReason(std::nullopt);
    lane_.clearNotice();
    pacing_.stopWaiting();
    questions_.stopWaiting();
    pacing_.disableRequests();
}

// SetEnabled goes first because the card requests at the end check isCoachActive(), which reads
// the flag that event carries. It can be called outside a meeting: the card step then finds no run
// and returns.
void CopilotCoordinator::applyEnablement()
{
    send(CopilotState::Event::SetEnabled{effectiveChoice()});
    pacing_.updateLoop();
    syncLinkedDeal();
    deal_.syncObjectiveProgress();
    requestObjectionCardsIfNeeded();
}

// The event is reduced before the signal goes out, so a listener that reads the state on
// availabilityChanged finds the new reason in it.
void CopilotCoordinator::publishAvailability()
{
    send(CopilotState::Event::AvailabilityChanged{unavailableReason()});
    Q_EMIT availabilityChanged();
    pacing_.updateRequestFlags();
}

QString CopilotCoordinator::objectiveScope() const { return deal_.objectiveScope(); }

std::optional<meeting::MeetingCallStage> CopilotCoordinator::meetingCallStage() const
{
    return deal_.meetingCallStage();
}

void CopilotCoordinator::transcriptDidChange()
{
    // Work set off by lane_.run() may reach listeners outside this class, so the pointer is
    // checked again before the rules are evaluated.
    QPointer<CopilotCoordinator> self(this);
    lane_.run();
    if (self)
        playbook_.evaluateRulesIfNeeded(true);
}

// The periodic step of a run, called by pacing_. It catches changes that have no notification
// here, such as a newly linked deal, then lets the lane, the rules and the suggestions move on.
void CopilotCoordinator::tick()
{
    if (!run())
        return;
    if (!isRecording()) {
        // Only an idle session ends the run from here. In any other phase, such as finishing, the
        // run is kept so that meetingDidEnd() can still build its summary.
        if (session_.state() == RecordingPhase::idle)
            resetState();
        return;
    }
    pacing_.updateRequestFlags();
    send(CopilotState::Event::ExpireProvisional{});
    syncLinkedDeal();
    deal_.syncObjectiveProgress();
    requestObjectionCardsIfNeeded();
    lane_.run();
    playbook_.evaluateRulesIfNeeded(false);
    // A queued suggestion waits while the counterpart holds the floor; it is tried again on the
    // next tick.
    if (state_.queued && !pacing_.counterpartHoldsFloor(state_))
        send(CopilotState::Event::PresentQueued{});
    // Silence for the call and a closed gate stop the automatic requests only:
    // refreshSuggestions() and retry() don't test them before asking pacing_.
    if (isCoachActive() && session_.isLiveTranscribing() && !isZefGateActive() && !state_.isSilencedForCall)
        pacing_.requestSuggestionsIfDue(CopilotRun::Trigger::automatic, CopilotRequestMode::automatic, std::nullopt);
}

// ---------------------------------------------------------------- availability

std::optional<CopilotUnavailableReason> CopilotCoordinator::unavailableReason() const
{
    // Without live transcription the coach has nothing to work on.
    if (!liveTranscriptionWorks())
        return CopilotUnavailableReason::needsMacOS26;
    if (!isSignedIn_ || !isSignedIn_())
        return CopilotUnavailableReason::notSignedIn;
    // The first reason found wins: the run's block, then the failed status read, then what the
    // availability itself says.
    std::optional<CopilotUnavailableReason> reason = runBlockedReason_;
    if (!reason)
        reason = statusFailureReason_;
    if (!reason && availability_)
        reason = coach::unavailableReason(*availability_);
    // A sales method that is not enabled doesn't count as unavailable, because effectiveChoice()
    // lets the user turn the coach on regardless. Returning it here would block that choice.
    if (reason == CopilotUnavailableReason::salesMethodNotEnabled)
        return std::nullopt;
    return reason;
}

// Active only when the gate is enforced and Zef is known to be absent; an unknown zefAvailable
// leaves it inactive.
bool CopilotCoordinator::isZefGateActive() const
{
    return availability_ && availability_->gateMode == CopilotGateMode::enforce && availability_->zefAvailable
        && !*availability_->zefAvailable;
}

// Stricter than effectiveChoice(): the availability must have been read and nothing may block. For
// example, with an explicit true, available false and the reason salesMethodNotEnabled,
// unavailableReason() is empty and the last line returns true.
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
    // An empty list gives no value, so callers can't tell "no gaps" from "another meeting" by this
    // result.
    if (!lastSummaryMeetingID_ || *lastSummaryMeetingID_ != meetingID || lastSummaryItems_.isEmpty())
        return std::nullopt;
    return lastSummaryItems_;
}

QCoro::Task<> CopilotCoordinator::refreshAvailability()
{
    QPointer<CopilotCoordinator> self(this);
    // One status read at a time: a second caller waits on the latch of the first instead of
    // sending its own request. The latch is copied to a local because the member may be reset
    // during the wait.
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
    // Set before the check on self, so waiting callers are released even when the coordinator has
    // gone.
    done->set();
    if (!self)
        co_return;
    // Clears the field only if it still holds this read's handle. If the account changed
    // meanwhile, accountDidChange() has already started another read, and clearing here would make
    // that one look finished.
    if (statusTask_ == std::optional(handle)) {
        setTask(statusTask_, std::nullopt);
        statusDone_.reset();
    }
}

QCoro::Task<> CopilotCoordinator::loadStatus(TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(this);
    // With nothing to ask the server, the local state is still applied and published, so the
    // interface shows the reason at once.
    if (!liveTranscriptionWorks() || !isSignedIn_ || !isSignedIn_()) {
        applyEnablement();
        publishAvailability();
        co_return;
    }
    const qint64 accountGeneration = accountGeneration_;
    const Outcome<CopilotAvailability> outcome = co_await outcomeOf(service_.status(handle.token()));
    // An answer asked for under a previous account is dropped whole, before any member is touched.
    // self is tested first because this may be gone after the await.
    if (!self || self->accountGeneration_ != accountGeneration)
        co_return;
    if (const auto* answer = std::get_if<CopilotAvailability>(&outcome)) {
        setObserved(*this, availability_, std::optional(*answer), &CopilotCoordinator::availabilityChanged);
        setObserved(*this, statusFailureReason_, std::optional<CopilotUnavailableReason>(),
                    &CopilotCoordinator::statusFailureReasonChanged);
        pacing_.applyIntervalFloor(answer->gateMode == CopilotGateMode::off);
    } else {
        const auto& error = std::get<CopilotServiceError>(outcome);
        // Only an error that blocks runs becomes a reason. Any other is just logged, and the
        // availability read earlier stays in force.
        if (blocksRun(error))
            setObserved(*this, statusFailureReason_, std::optional(error.reason),
                        &CopilotCoordinator::statusFailureReasonChanged);
        qCInfo(lcCopilot).noquote() << QStringLiteral("Stato del copilota non letto: %1").arg(describe(error));
    }
    applyEnablement();
    publishAvailability();
}

void CopilotCoordinator::setEnabled(bool enabled)
{
    // The write comes back as the setting's change (choiceWrittenElsewhere), which finds it chosen already.
    const std::optional<bool> before = enabledChoice_;
    settings_.setCopilotEnabled(currentSubject_ ? currentSubject_() : std::nullopt, enabled);
    // Tells whether the signal already did the work. Going from true to false, the handler calls
    // choose(false), the choice differs from before, and nothing is left to do. With no current
    // subject the handler returns early, the choice is unchanged, and choose() has to run here.
    if (enabledChoice_ == before)
        choose(enabled);
}

void CopilotCoordinator::choiceWrittenElsewhere(const QString& subject)
{
    const std::optional<QString> current = currentSubject_ ? currentSubject_() : std::nullopt;
    // Settings of other accounts raise the same signal, so only the current subject's change is
    // taken.
    if (!current || *current != subject)
        return;
    const std::optional<bool> stored = settings_.copilotEnabled(subject);
    // An equal value means the choice is already applied; choosing it again would repeat the
    // cancellations or requests.
    if (stored != enabledChoice_)
        choose(stored);
}

void CopilotCoordinator::choose(std::optional<bool> choice)
{
    setObserved(*this, enabledChoice_, choice, &CopilotCoordinator::enabledChoiceChanged);
    // Tests the effective choice, not the argument: an empty choice falls back on the account's
    // default and can still turn the coach on.
    if (effectiveChoice()) {
        applyEnablement();
        publishAvailability();
        // Reads the status first only when no availability is known; otherwise the deal candidates
        // are requested straight away.
        afterRefreshRequestCandidates(!availability_);
        return;
    }
    // Work in flight is cancelled before SetEnabled is sent. The run itself is kept, so turning
    // the coach on again during the same meeting can go on with it.
    pacing_.cancelCall();
    questions_.cancelRequest();
    lane_.stopCalls();
    questions_.clear();
    applyEnablement();
    publishAvailability();
}

void CopilotCoordinator::accountDidChange()
{
    // Must be read before stopRun(), which drops the run. A recording that was running or
    // finishing keeps the coach stopped until the next meetingDidStart() clears the flag.
    const bool wasRunning =
        run() && (session_.state() == RecordingPhase::recording || session_.state() == RecordingPhase::finishing);
    stopRun();
    send(CopilotState::Event::Reset{});
    questions_.clear();
    setObserved(*this, isStoppedForAccountChange_, wasRunning, &CopilotCoordinator::isStoppedForAccountChangeChanged);
    clearLastSummary();
    setObserved(*this, availability_, std::optional<CopilotAvailability>(), &CopilotCoordinator::availabilityChanged);
    setObserved(*this, statusFailureReason_, std::optional<CopilotUnavailableReason>(),
                &CopilotCoordinator::statusFailureReasonChanged);
    // The subject callback is expected to name the new account by now, since its stored choice is
    // loaded here.
    setObserved(*this, enabledChoice_, settings_.copilotEnabled(currentSubject_ ? currentSubject_() : std::nullopt),
                &CopilotCoordinator::enabledChoiceChanged);
    // Raised before the cancellation, so a status answer delivered while cancelling already fails
    // the generation check in loadStatus().
    setObserved(*this, accountGeneration_, accountGeneration_ + 1, &CopilotCoordinator::accountGenerationChanged);
    cancelTask(statusTask_);
    // Without a latch refreshAvailability() can't join the old account's read, so the call at the
    // end starts a new one.
    statusDone_.reset();
    applyEnablement();
    publishAvailability();
    refreshAvailability();
}

void CopilotCoordinator::retry()
{
    // Clears the status failure but not runBlockedReason_: a block tied to the deal lasts until
    // the link changes or the run stops.
    setObserved(*this, statusFailureReason_, std::optional<CopilotUnavailableReason>(),
                &CopilotCoordinator::statusFailureReasonChanged);
    send(CopilotState::Event::Retry{});
    pacing_.clearBackoff();
    publishAvailability();
    // The pointer is a parameter, not a capture: a coroutine's frame keeps copies of its
    // parameters, whereas captures live in the lambda object, which is destroyed at the end of
    // this statement, before the coroutine may resume.
    [](QPointer<CopilotCoordinator> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        co_await self->refreshAvailability();
        // Recording is tested after the refresh, since the meeting may have ended during the wait.
        if (self && self->isRecording())
            self->pacing_.requestSuggestionsIfDue(CopilotRun::Trigger::onRequest, CopilotRequestMode::automatic,
                                                  std::nullopt);
    }(QPointer<CopilotCoordinator>(this));
}

void CopilotCoordinator::askBankQuestion(CopilotKey key) { playbook_.askBankQuestion(key); }

bool CopilotCoordinator::bankQuestion(CopilotKey key) const { return playbook_.bankQuestion(key).has_value(); }

void CopilotCoordinator::releaseRuleHold(const CopilotSuggestion& suggestion) { playbook_.releaseRuleHold(suggestion); }

void CopilotCoordinator::refreshSuggestions()
{
    if (isRecording())
        pacing_.requestSuggestionsIfDue(CopilotRun::Trigger::onRequest, CopilotRequestMode::refresh, std::nullopt);
}

// ---------------------------------------------------------------- the in-call interface

void CopilotCoordinator::setStartupSilence(bool on)
{
    // Saved for later meetings and sent to the current state as well; meetingDidStart() passes the
    // stored field on with MeetingStarted.
    settings_.setCopilotStartupSilence(on);
    setObserved(*this, startupSilence_, on, &CopilotCoordinator::startupSilenceChanged);
    send(CopilotState::Event::SetStartupSilence{on});
}

// Unlike the startup silence this is not written to the settings, so it has no effect beyond the
// state it is sent to.
void CopilotCoordinator::silenceForCall(bool on) { send(CopilotState::Event::SilenceForCall{on}); }

void CopilotCoordinator::setFrequency(CopilotFrequency frequency)
{
    settings_.setCopilotFrequency(frequency);
    setObserved(*this, frequency_, frequency, &CopilotCoordinator::frequencyChanged);
    // A run under way gets the new frequency here; the next one receives frequency_ through
    // pacing_.begin().
    pacing_.setFrequency(frequency);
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

std::optional<AskResponse> CopilotCoordinator::presetAnswer(AskTopic topic) const
{
    return questions_.presetAnswer(topic);
}

void CopilotCoordinator::askObjectionQuestion(const CopilotObjection& objection) { questions_.askObjection(objection); }

void CopilotCoordinator::ask(AskTopic topic, const std::optional<QString>& question, bool deepen)
{
    questions_.ask(topic, question, deepen);
}

void CopilotCoordinator::requestDealCandidates() { deal_.requestCandidates(); }

void CopilotCoordinator::confirmDeal(const CopilotDealCandidate& candidate) { deal_.confirm(candidate); }

void CopilotCoordinator::declineDealProposal()
{
    deal_.apply(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::decline));
}

void CopilotCoordinator::deferStageChoice()
{
    deal_.apply(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::stageDeferred));
}

void CopilotCoordinator::addObjective(const QString& text) { deal_.addObjective(text); }

void CopilotCoordinator::removeObjective(const QString& id) { deal_.removeObjective(id); }

// Needs a run, an active recording and a linked deal; otherwise the choice is ignored without a
// notice.
void CopilotCoordinator::chooseStage(const QString& key)
{
    const std::optional<QString> linked = session_.linkedDealID();
    if (!run() || !isRecording() || isStoppedForAccountChange_ || !linked)
        return;
    const QString trimmed = key.trimmed();
    // A blank key or the stage already in force counts as putting the choice off. For example, "
    // demo " is trimmed to "demo"; if that stage is in force, nothing is prepared again.
    if (trimmed.isEmpty() || dealLink().stageKeyInForce() == trimmed) {
        deferStageChoice();
        return;
    }
    // The link takes the new stage before the preparation starts, because the parts read the link
    // through the view.
    deal_.apply(CopilotDealLink::Event::stageChosen(trimmed));
    preparation_.prepareForChosenStage(*linked);
    requestObjectionCardsIfNeeded();
}

void CopilotCoordinator::regenerateBrief() { preparation_.regenerateBrief(); }

// ---------------------------------------------------------------- wiring of the parts

void CopilotCoordinator::syncLinkedDeal()
{
    // Called on each tick while recording, so the usual case is no change and an immediate return.
    if (!deal_.syncLinkedDeal())
        return;
    send(CopilotState::Event::ClearSeededItems{});
    // These two reasons concerned the deal that was linked before, so a new link lifts them. Other
    // blocks are not about the deal and stay.
    if (runBlockedReason_ == CopilotUnavailableReason::dealExcluded
        || runBlockedReason_ == CopilotUnavailableReason::dealForbidden) {
        setRunBlockedReason(std::nullopt);
        // Undoes the lane_.stopCalls() of stopForDeal(). The reason is cleared before
        // publishAvailability(), which would otherwise publish the old block again.
        lane_.resume();
        send(CopilotState::Event::Retry{});
        publishAvailability();
    }
}

void CopilotCoordinator::requestObjectionCardsIfNeeded()
{
    // Runs on ticks, on enablement and after a stage choice, so it must be cheap to repeat: the
    // three calls below decide for themselves whether anything is due.
    if (!run() || isStoppedForAccountChange_ || !isCoachActive())
        return;
    const std::optional<QString> dealID = session_.linkedDealID();
    preparation_.warmUpContextIfNeeded(dealID);
    preparation_.prepareIfNeeded(dealID);
    // Comes last because the playbook's allowsCards hook asks preparation_, which should have seen
    // this deal first.
    playbook_.requestCardsIfNeeded(dealID);
}

} // namespace talvo::desk

#include "moc_CopilotCoordinator.cpp"
