#include "Talvo_Desk/Copilot/CopilotObjectionLane.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

void CopilotObjectionLane::begin(Date startedAt)
{
    lane_.emplace(startedAt, sellerLabel, ObjectionFastLane::Configuration{20, 3, 15, 30, 6});
}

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

void CopilotObjectionLane::stop()
{
    owner_.cancelTask(task_);
    lane_.reset();
}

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
    const std::optional<CopilotRun>& run = owner_.run();
    if (!run)
        return turns;
    const double cutoff = at.secondsSince(run->recordingStartedAt()) - CopilotCoordinator::laneLookBackSeconds;
    const CopilotSpeakerAttribution& labels = run->attribution();
    auto labelOf = [&](const meeting::CapturedSegment& segment) {
        return segment.track == meeting::SpeakerTrack::system ? counterpartLabel : labels.microphoneLabel(sellerLabel);
    };
    const CopilotSession& session = owner_.session_;
    const auto& segments = session.segments();
    for (qsizetype i = std::max<qsizetype>(0, segments.size() - CopilotCoordinator::laneSegments); i < segments.size();
         ++i) {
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
    CopilotCoordinator& owner = owner_;
    const CopilotState& state = owner.state();
    if (!lane_ || !owner.run() || !owner.isRecording() || !owner.session_.isLiveTranscribing()
        || owner.isStoppedForAccountChange() || !owner.isCoachActive() || state.isSilencedForCall)
        return;
    const Date at = owner.now();
    const QList<CopilotUtterance> turns = recentTurns(at);
    const std::optional<ObjectionFastLane::Detection> detection =
        lane_->observe(turns, at, state.suppressedObjectionTypes(at));
    if (!detection) {
        if (const auto deferred = lane_->takeDeferred(at))
            startCheck(*deferred, turns, at);
        return;
    }
    const ShownObjectionCard shown =
        owner.objectionCards().makeObjection(detection->hit.type, detection->hit.quote, {});
    owner.send(CopilotState::Event::ObjectionSuspected{detection->hit.type, shown.card.question,
                                                       lane_->configuration().provisionalLifetime});
    if (lane_ && owner.state().provisionalObjection && owner.state().provisionalObjection->type == detection->hit.type)
        lane_->markProvisionalShown(detection->id, owner.now());
    if (detection->shouldCall)
        startCheck(*detection, turns, at);
}

void CopilotObjectionLane::startCheck(const ObjectionFastLane::Detection& detection,
                                      const QList<CopilotUtterance>& turns, Date at)
{
    CopilotCoordinator& owner = owner_;
    if (owner.isZefGateActive() || !lane_)
        return;
    const CopilotState& state = owner.state();
    const std::optional<CopilotObjectionType> open =
        state.objection ? std::optional(state.objection->type) : std::nullopt;
    const ObjectionDetectRequest request =
        lane_->makeRequest(detection, turns, at, owner.session_.linkedDealID(), owner.callLanguage(), open);
    if (task_)
        task_->cancel();
    lane_->markCallStarted(detection.id, at, open);
    TaskHandle handle;
    owner.setTask(task_, handle);
    checkCall(request, detection.id, owner.generation(), handle);
}

QCoro::Task<> CopilotObjectionLane::checkCall(ObjectionDetectRequest request, qint64 id, qint64 generation,
                                              TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(&owner_);
    const Outcome<ObjectionDetectResponse> outcome =
        co_await outcomeOf(owner_.service_.detectObjection(request, handle.token()));
    if (!self)
        co_return;
    ObjectionFastLane::Result result;
    if (const auto* answer = std::get_if<ObjectionDetectResponse>(&outcome))
        result = *answer;
    else
        result = std::get<CopilotServiceError>(outcome);
    handleCheck(id, result, generation);
}

void CopilotObjectionLane::handleCheck(qint64 id, const ObjectionFastLane::Result& result, qint64 generation)
{
    CopilotCoordinator& owner = owner_;
    if (generation != owner.generation() || !lane_)
        return;
    const Date at = owner.now();
    const auto completed = lane_->complete(id, result, at);
    if (!completed)
        return;
    owner.setTask(task_, std::nullopt);
    const auto& [outcome, resolved] = *completed;
    if (resolved) {
        if (const auto open = lane_->sentOpenObjection(id)) {
            owner.send(CopilotState::Event::ObjectionResolved{*open});
            const CopilotState& state = owner.state();
            if (state.lastResolvedAt && state.lastResolvedAt->secondsSince1970 >= at.secondsSince1970
                && state.lastResolvedObjection)
                showResolvedNotice(*state.lastResolvedObjection);
        }
    }
    const std::optional<ObjectionPrefilter::Hit> hit = lane_->hit(id);
    switch (outcome.kind) {
    case ObjectionFastLane::Outcome::Kind::discarded:
        if (hit)
            owner.send(CopilotState::Event::ObjectionNotConfirmed{hit->type});
        break;
    case ObjectionFastLane::Outcome::Kind::unconfirmed:
        break;
    case ObjectionFastLane::Outcome::Kind::confirmed: {
        const QString quote = hit ? hit->quote : QString();
        const ShownObjectionCard shown =
            owner.objectionCards().makeObjection(outcome.type, quote, lane_->finalStyle(id));
        const CopilotObjection objection = CopilotObjection::fromCard(outcome.type, shown.card, quote, shown.lineStyle);
        owner.send(CopilotState::Event::ObjectionConfirmed{objection});
        if (owner.state().objection == objection)
            lane_->markConfirmedShown(id, owner.now());
        else if (hit)
            owner.send(CopilotState::Event::ObjectionNotConfirmed{hit->type});
        break;
    }
    }
    if (const auto* error = std::get_if<CopilotServiceError>(&result))
        qCInfo(lcCopilot).noquote()
            << QStringLiteral("Corsia obiezioni: chiamata non riuscita (%1)").arg(describe(*error));
    if (const auto report = lane_->report(id))
        qCInfo(lcCopilot).noquote() << ObjectionFastLane::logLine(*report);
}

void CopilotObjectionLane::showResolvedNotice(CopilotObjectionType type)
{
    owner_.cancelTask(noticeTask_);
    owner_.setObserved(resolvedNotice_, std::optional(type), &CopilotCoordinator::inFlightChanged);
    TaskHandle handle;
    owner_.setTask(noticeTask_, handle);
    noticeTimer(handle);
}

void CopilotObjectionLane::clearNotice()
{
    owner_.cancelTask(noticeTask_);
    owner_.setObserved(resolvedNotice_, std::optional<CopilotObjectionType>(), &CopilotCoordinator::inFlightChanged);
}

QCoro::Task<> CopilotObjectionLane::noticeTimer(TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(&owner_);
    const CancellationToken token = handle.token();
    co_await owner_.clock_.sleep(seconds(CopilotCoordinator::resolvedNoticeSeconds), token);
    if (!self || token.isCancelled())
        co_return;
    owner_.setObserved(resolvedNotice_, std::optional<CopilotObjectionType>(), &CopilotCoordinator::inFlightChanged);
}

} // namespace talvo::desk
