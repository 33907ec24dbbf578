/*
 * Spots objections in the latest turns, shows them provisionally and lets the service confirm or
 * discard them. run feeds the turns to the lane, startCheck sends the check, and handleCheck turns
 * the answer into events for the coach state. The state may refuse an event, so the code reads it
 * back through the view before it marks a card as shown. The lane exists only between begin and
 * stop. The notice of a resolved objection has its own task and is ended separately.
 */
#include "Talvo_Desk/Copilot/CopilotObjectionLane.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

CopilotObjectionLane::CopilotObjectionLane(const CopilotRunView& view, const CopilotSession& session,
                                           CopilotService& service, const Clock& clock, Hooks hooks, QObject* parent)
    : QObject(parent), view_(view), session_(session), service_(service), clock_(clock), hooks_(std::move(hooks))
{
}

void CopilotObjectionLane::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    copilotparts::setTask(*this, field, std::move(value), &CopilotObjectionLane::tasksChanged);
}

void CopilotObjectionLane::cancelTask(std::optional<TaskHandle>& field)
{
    copilotparts::cancelTask(*this, field, &CopilotObjectionLane::tasksChanged);
}

void CopilotObjectionLane::begin(Date startedAt)
{
    lane_.emplace(startedAt, sellerLabel, ObjectionFastLane::Configuration{20, 3, 15, 30, 6});
}

// The lane itself stays, so resume can carry on with it; stop is what discards it.
void CopilotObjectionLane::stopCalls()
{
    if (task_)
        task_->cancel();
    if (lane_)
        lane_->clearPending();
}

void CopilotObjectionLane::resume()
{
    if (lane_)
        lane_->resume();
}

// The resolved notice is not touched and runs on until its timer ends or clearNotice is called.
void CopilotObjectionLane::stop()
{
    cancelTask(task_);
    lane_.reset();
}

// Reaches both tasks, the check and the notice timer, without clearing their fields or emitting a
// signal.
void CopilotObjectionLane::cancelTasks() const
{
    for (const auto* task : {&task_, &noticeTask_}) {
        if (*task)
            (*task)->cancel();
    }
}

QList<CopilotUtterance> CopilotObjectionLane::recentTurns(Date at) const
{
    QList<CopilotUtterance> turns;
    const std::optional<CopilotRun>& run = view_.run();
    if (!run)
        return turns;
    // The cutoff is in seconds from the start of the recording, like the segment times. At 300 s
    // with a look-back of, say, 60 s it is 240 s: a segment from 230 to 245 s stays whole, one
    // that ended at 239 s is left out.
    const double cutoff = at.secondsSince(run->recordingStartedAt()) - lookBackSeconds;
    const CopilotSpeakerAttribution& labels = run->attribution();
    auto labelOf = [&](const meeting::CapturedSegment& segment) {
        return segment.track == meeting::SpeakerTrack::system ? counterpartLabel : labels.microphoneLabel(sellerLabel);
    };
    const CopilotSession& session = session_;
    const auto& segments = session.segments();
    // The index type is signed, so with fewer segments than the window the difference goes below
    // zero and max starts the loop at 0.
    for (qsizetype i = std::max<qsizetype>(0, segments.size() - segmentWindow); i < segments.size(); ++i) {
        if (segments[i].end < cutoff)
            continue;
        const QString text = segments[i].text.trimmed();
        if (text.isEmpty())
            continue;
        turns.append(CopilotUtterance{labelOf(segments[i]), text, segments[i].start});
    }
    // The counterpart's words still being transcribed go last, as they are: the request normalises them.
    if (const auto volatileSegment = session.counterpartVolatile())
        turns.append(CopilotUtterance{labelOf(*volatileSegment), volatileSegment->text, volatileSegment->start});
    return turns;
}

void CopilotObjectionLane::run()
{
    const CopilotState& state = view_.state();
    if (!lane_ || !view_.run() || !view_.isRecording() || !session_.isLiveTranscribing()
        || view_.isStoppedForAccountChange() || !view_.isCoachActive() || state.isSilencedForCall)
        return;
    const Date at = view_.now();
    const QList<CopilotUtterance> turns = recentTurns(at);
    // Objection types the state currently suppresses are passed in with the turns, so the lane can
    // take them into account while it looks for a hit.
    const std::optional<ObjectionFastLane::Detection> detection =
        lane_->observe(turns, at, state.suppressedObjectionTypes(at));
    // A check put off earlier gets its turn only in a pass without a new detection.
    if (!detection) {
        if (const auto deferred = lane_->takeDeferred(at))
            startCheck(*deferred, turns, at);
        return;
    }
    const ShownObjectionCard shown =
        view_.objectionCards().makeObjection(detection->hit.type, detection->hit.quote, {});
    hooks_.send(CopilotState::Event::ObjectionSuspected{detection->hit.type, shown.card.question,
                                                        lane_->configuration().provisionalLifetime});
    // Sending the event can run other code, so the lane is tested again. The card counts as shown
    // only if the state now holds a provisional objection of this type.
    if (lane_ && view_.state().provisionalObjection && view_.state().provisionalObjection->type == detection->hit.type)
        lane_->markProvisionalShown(detection->id, view_.now());
    if (detection->shouldCall)
        startCheck(*detection, turns, at);
}

void CopilotObjectionLane::startCheck(const ObjectionFastLane::Detection& detection,
                                      const QList<CopilotUtterance>& turns, Date at)
{
    if (view_.isZefGateActive() || !lane_)
        return;
    // The objection open at sending is stored with the check. An answer that reports it resolved
    // then closes that one, even if another has opened in the meantime.
    const CopilotState& state = view_.state();
    const std::optional<CopilotObjectionType> open =
        state.objection ? std::optional(state.objection->type) : std::nullopt;
    const ObjectionDetectRequest request =
        lane_->makeRequest(detection, turns, at, session_.linkedDealID(), view_.callLanguage(), open);
    // One check runs at a time: a newer one cancels the one before it. The start is marked and the
    // handle stored before the coroutine begins, because it runs at once and its answer has to
    // find both in place.
    if (task_)
        task_->cancel();
    lane_->markCallStarted(detection.id, at, open);
    TaskHandle handle;
    setTask(task_, handle);
    checkCall(request, detection.id, view_.generation(), handle);
}

QCoro::Task<> CopilotObjectionLane::checkCall(ObjectionDetectRequest request, qint64 id, qint64 generation,
                                              TaskHandle handle)
{
    QPointer<CopilotObjectionLane> self(this);
    const Outcome<ObjectionDetectResponse> outcome =
        co_await outcomeOf(service_.detectObjection(request, handle.token()));
    if (!self)
        co_return;
    // A service error is passed on as a result too, so the lane can complete the check instead of
    // leaving it pending.
    ObjectionFastLane::Result result;
    if (const auto* answer = std::get_if<ObjectionDetectResponse>(&outcome))
        result = *answer;
    else
        result = std::get<CopilotServiceError>(outcome);
    handleCheck(id, result, generation);
}

void CopilotObjectionLane::handleCheck(qint64 id, const ObjectionFastLane::Result& result, qint64 generation)
{
    if (generation != view_.generation() || !lane_)
        return;
    const Date at = view_.now();
    const auto completed = lane_->complete(id, result, at);
    // An answer the lane does not complete ends here, before task_ is cleared or an event is sent.
    if (!completed)
        return;
    setTask(task_, std::nullopt);
    const auto& [outcome, resolved] = *completed;
    // The resolved objection is closed before the outcome is handled, so a newly confirmed one
    // meets a state without it.
    if (resolved) {
        if (const auto open = lane_->sentOpenObjection(id)) {
            hooks_.send(CopilotState::Event::ObjectionResolved{*open});
            const CopilotState& state = view_.state();
            // The time was taken before the event was sent, which shows whether the state accepted
            // it. With a time of 500 s, a last resolution at 500 s or later brings the notice,
            // while one at 480 s belongs to an earlier objection and does not.
            if (state.lastResolvedAt && state.lastResolvedAt->secondsSince1970 >= at.secondsSince1970
                && state.lastResolvedObjection)
                showResolvedNotice(*state.lastResolvedObjection);
        }
    }
    const std::optional<ObjectionPrefilter::Hit> hit = lane_->hit(id);
    switch (outcome.kind) {
    case ObjectionFastLane::Outcome::Kind::discarded:
        if (hit)
            hooks_.send(CopilotState::Event::ObjectionNotConfirmed{hit->type});
        break;
    // Nothing is sent, so the provisional card is left to the lifetime it was given.
    case ObjectionFastLane::Outcome::Kind::unconfirmed:
        break;
    case ObjectionFastLane::Outcome::Kind::confirmed: {
        const QString quote = hit ? hit->quote : QString();
        const ShownObjectionCard shown =
            view_.objectionCards().makeObjection(outcome.type, quote, lane_->finalStyle(id));
        const CopilotObjection objection = CopilotObjection::fromCard(outcome.type, shown.card, quote, shown.lineStyle);
        hooks_.send(CopilotState::Event::ObjectionConfirmed{objection});
        // The confirmed type can differ from the suspected one. If the state did not take the
        // confirmed objection, the suspicion is withdrawn under the type of the original hit.
        if (view_.state().objection == objection)
            lane_->markConfirmedShown(id, view_.now());
        else if (hit)
            hooks_.send(CopilotState::Event::ObjectionNotConfirmed{hit->type});
        break;
    }
    }
    if (const auto* error = std::get_if<CopilotServiceError>(&result))
        qCInfo(lcCopilot).noquote()
            << QStringLiteral("Corsia obiezioni: chiamata non riuscita (%1)").arg(describe(*error));
    // The report is read last, after the card may have been marked as shown above.
    if (const auto report = lane_->report(id))
        qCInfo(lcCopilot).noquote() << ObjectionFastLane::logLine(*report);
}

// The earlier timer is cancelled first, or it would end the new notice too soon. The same type
// resolved twice in a row emits no second change, but the notice starts its full time again.
void CopilotObjectionLane::showResolvedNotice(CopilotObjectionType type)
{
    cancelTask(noticeTask_);
    setObserved(*this, resolvedNotice_, std::optional(type), &CopilotObjectionLane::inFlightChanged);
    TaskHandle handle;
    setTask(noticeTask_, handle);
    noticeTimer(handle);
}

void CopilotObjectionLane::clearNotice()
{
    cancelTask(noticeTask_);
    setObserved(*this, resolvedNotice_, std::optional<CopilotObjectionType>(), &CopilotObjectionLane::inFlightChanged);
}

QCoro::Task<> CopilotObjectionLane::noticeTimer(TaskHandle handle)
{
    QPointer<CopilotObjectionLane> self(this);
    const CancellationToken token = handle.token();
    co_await clock_.sleep(seconds(resolvedNoticeSeconds), token);
    // A cancelled sleep must not clear anything, as the field may already hold the next notice.
    // The token is a local copy and can be read whatever has become of the lane object.
    if (!self || token.isCancelled())
        co_return;
    setObserved(*this, resolvedNotice_, std::optional<CopilotObjectionType>(), &CopilotObjectionLane::inFlightChanged);
}

} // namespace talvo::desk

#include "moc_CopilotObjectionLane.cpp"
