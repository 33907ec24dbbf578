/*
 * Supplies objection cards, bank questions and rules for the linked deal, and runs those rules
 * against the call. Built-in cards are in place until requestCardsIfNeeded gets a set from the
 * service; that set replaces the cards and updates the rules. evaluateRulesIfNeeded then builds a
 * context from the session's segments and hands the state to the rules engine, and a rule that
 * fires replaces the state through a hook. The recorded deal marker and stage key tie the two
 * halves together: they prevent repeated requests and reject answers that no longer fit.
 */
#include "Talvo_Desk/Copilot/CopilotPlaybook.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

CopilotPlaybook::CopilotPlaybook(const CopilotRunView& view, const CopilotSession& session, CopilotService& service,
                                 Hooks hooks, QObject* parent)
    : QObject(parent)
    , view_(view)
    , session_(session)
    , service_(service)
    , hooks_(std::move(hooks))
    , cards_(ObjectionCardSet::builtIn())
{
}

void CopilotPlaybook::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    copilotparts::setTask(*this, field, std::move(value), &CopilotPlaybook::tasksChanged);
}

void CopilotPlaybook::cancelTask(std::optional<TaskHandle>& field)
{
    copilotparts::cancelTask(*this, field, &CopilotPlaybook::tasksChanged);
}

// Resetting the marker also makes a late answer fail the comparison in cardsCall. The rules stay
// until forgetRules is called.
void CopilotPlaybook::stopCards()
{
    cancelTask(task_);
    setObserved(*this, cards_, ObjectionCardSet::builtIn(), &CopilotPlaybook::objectionCardsChanged);
    requestedFor_ = LinkedDealMarker::notYetSeen();
}

void CopilotPlaybook::forgetRules()
{
    rules_ = CopilotRules();
    // Back to zero, so that the next rules are not measured against the segment count of an
    // earlier call.
    rulesSegmentCount_ = 0;
    stageKey_.reset();
}

void CopilotPlaybook::cancelTasks() const
{
    if (task_)
        task_->cancel();
}

// Empty when the current card set has no question bank. The questions already shown are passed
// along so the bank can choose with them in view.
std::optional<CopilotBankQuestion> CopilotPlaybook::bankQuestion(CopilotKey key) const
{
    if (!cards_.questionBank)
        return std::nullopt;
    return cards_.questionBank->nextQuestion(key, view_.state().shownQuestions);
}

// The bank is tried first and needs no service call; only when it has no question for this key
// does a discovery request go out.
void CopilotPlaybook::askBankQuestion(CopilotKey key)
{
    if (!view_.run() || !view_.isRecording() || view_.isStoppedForAccountChange() || !view_.isCoachActive())
        return;
    if (const std::optional<CopilotBankQuestion> next = bankQuestion(key)) {
        CopilotSuggestion suggestion;
        suggestion.key = key;
        suggestion.question = next->question;
        suggestion.reason = next->hint.value_or(QString());
        suggestion.source = CopilotSuggestionSource::bank();
        hooks_.send(CopilotState::Event::ManualSuggestion{suggestion});
        return;
    }
    hooks_.requestSuggestions(CopilotRun::Trigger::onRequest, CopilotRequestMode::refresh,
                              CopilotIntent::discoveryQuestion);
}

// The hold is lifted before the request, so the state no longer has it when new suggestions are
// asked for.
void CopilotPlaybook::releaseRuleHold(const CopilotSuggestion& suggestion)
{
    if (!view_.isRecording())
        return;
    hooks_.send(CopilotState::Event::ReleaseRuleHold{suggestion.key});
    hooks_.requestSuggestions(CopilotRun::Trigger::onRequest, CopilotRequestMode::refresh, suggestion.source.intent());
}

// Does nothing while the deal and its stage match the last request. If the same deal moves from
// stage "a" to "b", the old request is cancelled and a new one sent. Without a deal the stage is
// empty.
void CopilotPlaybook::requestCardsIfNeeded(const std::optional<QString>& dealID)
{
    const std::optional<QString> stageKey = dealID ? view_.dealLink().stageKeyInForce() : std::nullopt;
    if (requestedFor_.matches(dealID) && stageKey_ == stageKey)
        return;
    cancelTask(task_);
    // A refusal leaves the marker unchanged, so the next call for this deal asks the hook again.
    if (!hooks_.allowsCards(dealID))
        return;
    // Recorded before the call starts, because cardsCall compares its own deal and stage with
    // these when the answer arrives.
    requestedFor_ = LinkedDealMarker::seen(dealID);
    stageKey_ = stageKey;
    const ObjectionCardsRequest request = ObjectionCardsRequest::make(dealID, view_.callLanguage(), stageKey);
    TaskHandle handle;
    setTask(task_, handle);
    cardsCall(request, dealID, stageKey, view_.generation(), handle);
}

QCoro::Task<> CopilotPlaybook::cardsCall(ObjectionCardsRequest request, std::optional<QString> dealID,
                                         std::optional<QString> stageKey, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotPlaybook> self(this);
    const Outcome<ObjectionCardSet> outcome = co_await outcomeOf(service_.objectionCards(request, handle.token()));
    // self is tested first, as the other checks read its members. An outdated answer leaves
    // without touching the task slot, which may by now belong to a newer request.
    if (!self || self->view_.generation() != generation || !requestedFor_.matches(dealID) || stageKey_ != stageKey)
        co_return;
    setTask(task_, std::nullopt);
    if (const auto* error = std::get_if<CopilotServiceError>(&outcome)) {
        // The cards in use stay as they are. The marker also stays, so a failed request is not
        // repeated while the deal and stage still match.
        if (!isCancelled(*error))
            qCInfo(lcCopilot).noquote()
                << QStringLiteral("Schede obiezioni non arrivate, restano quelle incluse (%1)").arg(describe(*error));
        co_return;
    }
    const ObjectionCardSet& set = std::get<ObjectionCardSet>(outcome);
    setObserved(*this, cards_, set, &CopilotPlaybook::objectionCardsChanged);
    // Read before the update, since only the first arrival of rules needs the catch-up below.
    const bool hadNoRules = rules_.rules().isEmpty();
    rules_ = rules_.updated(set);
    if (hadNoRules && !rules_.rules().isEmpty()) {
        // Talk already heard must not fire rules that arrive mid-call.
        const qsizetype count = session_.segments().size();
        // With 40 segments already in the session, the count becomes 40 and the next pass over
        // finalised text waits until that number changes.
        rules_.markSeen(rulesContext(0, count, false).segments);
        rulesSegmentCount_ = count;
    }
    qCInfo(lcCopilot).noquote()
        << QStringLiteral("Schede obiezioni: %1 dal server, personalizzate %2, stili %3, risposte pronte %4, banca %5, "
                          "regole %6 (%7), fase %8")
               .arg(set.cards.size())
               .arg(set.personalized ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(set.styles.size())
               .arg(set.askAnswers.size())
               .arg(set.questionBank ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(rules_.rules().size())
               .arg(set.rulesMode ? wire(*set.rulesMode) : QStringLiteral("-"))
               .arg(set.callStage ? set.callStage->key : QStringLiteral("-"));
}

// Covers the segments from `from` up to but not including `to`, cut to the range that exists, and
// drops blank ones. The system track is the client and any other track the seller.
CopilotRules::Context CopilotPlaybook::rulesContext(qsizetype from, qsizetype to, bool includeVolatile) const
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
    const CopilotSession& session = session_;
    CopilotRules::Context context;
    const auto& segments = session.segments();
    for (qsizetype i = std::max<qsizetype>(0, from); i < std::min(to, segments.size()); ++i) {
        if (auto segment = convert(segments[i]))
            context.segments.append(*segment);
    }
    if (includeVolatile) {
        if (const auto volatileSegment = session.counterpartVolatile())
            context.volatileClient = convert(*volatileSegment);
    }
    // Elapsed time counts from the recording start of the run, or from the session start if there
    // is no run; with neither, the field keeps its default.
    const Date at = view_.now();
    if (const auto& run = view_.run())
        context.elapsed = at.secondsSince(run->recordingStartedAt());
    else if (const auto started = session.startedAt())
        context.elapsed = at.secondsSince(*started);
    if (cards_.questionBank) {
        context.phase = cards_.questionBank->phase;
        context.dealStatus = cards_.questionBank->dealStatus;
    }
    // Set only when the meeting has an end. It turns negative once that has passed: 900 with
    // fifteen minutes left, -120 two minutes over.
    if (const auto meeting = session.sourceMeeting(); meeting && meeting->endDate)
        context.remainingSeconds = meeting->endDate->secondsSince(at);
    const std::optional<CopilotAvailability>& availability = view_.availability();
    // Once availability is known, only an explicit false or a gate that is off counts; an unset
    // zefAvailable does not. Before that, the last gate result decides.
    context.zefUnavailable = availability ? ((availability->zefAvailable && !*availability->zefAvailable)
                                             || availability->gateMode == CopilotGateMode::off)
                                          : view_.lastGateUnavailable();
    return context;
}

// Makes up to two passes: one when the number of final segments has changed, one over the
// counterpart's unfinished text when objection rules exist. The guards return before the count is
// recorded, so lines that arrive while the coach is inactive are still evaluated once it is active
// again.
void CopilotPlaybook::evaluateRulesIfNeeded(bool includeVolatile)
{
    const CopilotSession& session = session_;
    if (!view_.run() || rules_.rules().isEmpty() || view_.isStoppedForAccountChange() || !view_.isRecording()
        || !session.isLiveTranscribing() || !view_.isCoachActive())
        return;
    const qsizetype count = session.segments().size();
    if (count != rulesSegmentCount_) {
        rulesSegmentCount_ = count;
        // The whole call, not only the new lines: monologue and talk-ratio conditions look back in time,
        // and the engine itself skips lines it has already heard.
        evaluateRules(CopilotRules::Trigger::finalized, rulesContext(0, count, false));
    }
    // Unfinished text is judged with only the last volatileWindow segments around it; early in a
    // call the start is held at zero.
    if (includeVolatile && rules_.hasObjectionRules() && session.counterpartVolatile())
        evaluateRules(CopilotRules::Trigger::volatileText,
                      rulesContext(std::max<qsizetype>(0, count - volatileWindow), count, true));
}

// The engine works on a copy of the state, which replaces the shared one only if a rule fired;
// otherwise the copy is thrown away. The floor is judged before the engine can change that copy.
void CopilotPlaybook::evaluateRules(CopilotRules::Trigger trigger, const CopilotRules::Context& context)
{
    CopilotState state = view_.state();
    const bool counterpartHoldsFloor = hooks_.counterpartHoldsFloor(state);
    const Date at = view_.now();
    const auto firing = rules_.evaluate(context, trigger, state, counterpartHoldsFloor, at);
    if (!firing)
        return;
    hooks_.replaceState(std::move(state));
    qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: regola %1 (%2, %3) scattata (%4 in questa call)")
                                       .arg(firing->ruleID, wire(firing->kind), wire(firing->key))
                                       .arg(rules_.fireCount(firing->ruleID));
}

} // namespace talvo::desk

#include "moc_CopilotPlaybook.cpp"
