#include "Talvo_Desk/Copilot/CopilotPreparation.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include "Support/Coding/Checked.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

void CopilotPreparation::stopContext()
{
    owner_.cancelTask(contextTask_);
    contextRequestedFor_ = LinkedDealMarker::notYetSeen();
    prepareRequestedFor_ = LinkedDealMarker::notYetSeen();
    gate_.clear();
}

void CopilotPreparation::stopPreparing()
{
    owner_.cancelTask(prepareTask_);
    owner_.setObserved(isRegeneratingBrief_, false, &CopilotCoordinator::isRegeneratingBriefChanged);
    owner_.setObserved(briefRegenerationDeclined_, false, &CopilotCoordinator::briefRegenerationDeclinedChanged);
    briefInFlightFor_.reset();
}

void CopilotPreparation::cancelTasks() const
{
    for (const auto* task : {&prepareTask_, &contextTask_}) {
        if (*task)
            (*task)->cancel();
    }
}

bool CopilotPreparation::allowsCards(const std::optional<QString>& dealID) const
{
    return gate_.allows(dealID, owner_.now());
}

void CopilotPreparation::warmUpContextIfNeeded(const std::optional<QString>& dealID)
{
    if (contextRequestedFor_.matches(dealID))
        return;
    contextRequestedFor_ = LinkedDealMarker::seen(dealID);
    if (contextTask_)
        contextTask_->cancel();
    TaskHandle handle;
    owner_.setTask(contextTask_, handle);
    contextCall(dealID, owner_.callLanguage(), owner_.generation(), handle);
}

QCoro::Task<> CopilotPreparation::contextCall(std::optional<QString> dealID, CopilotLanguage language,
                                              qint64 generation, TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(&owner_);
    const Outcome<CopilotContextResponse> outcome =
        co_await outcomeOf(owner_.service_.context(dealID, language, handle.token()));
    if (self)
        handleContext(outcome, dealID, generation);
}

void CopilotPreparation::handleContext(const Outcome<CopilotContextResponse>& outcome,
                                       const std::optional<QString>& dealID, qint64 generation)
{
    CopilotCoordinator& owner = owner_;
    if (generation != owner.generation() || owner.session_.linkedDealID() != dealID)
        return;
    owner.setTask(contextTask_, std::nullopt);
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
        owner.stopForDeal(error);
        qCInfo(lcCopilot).noquote()
            << QStringLiteral("Copilota fermo per questa trattativa (%1)").arg(wire(error.reason));
        return;
    }
    if (isCancelled(error))
        return;
    qCInfo(lcCopilot).noquote()
        << QStringLiteral("Warm-up del contesto non riuscito, il copilota va avanti (%1)").arg(describe(error));
}

void CopilotPreparation::prepareIfNeeded(const std::optional<QString>& dealID)
{
    if (prepareRequestedFor_.matches(dealID))
        return;
    prepareRequestedFor_ = LinkedDealMarker::seen(dealID);
    if (prepareTask_)
        prepareTask_->cancel();
    briefInFlightFor_.reset();
    if (!dealID)
        return;
    prepare(*dealID, owner_.dealLink().canRequestBrief(), false);
}

void CopilotPreparation::prepareForChosenStage(const QString& dealID)
{
    const bool briefInFlight = briefInFlightFor_ == dealID;
    if (prepareTask_)
        prepareTask_->cancel();
    prepareRequestedFor_ = LinkedDealMarker::seen(dealID);
    prepare(dealID, briefInFlight, false);
}

void CopilotPreparation::prepare(const QString& dealID, bool generateBrief, bool regenerating)
{
    CopilotCoordinator& owner = owner_;
    const CopilotDealLink& link = owner.dealLink();
    std::optional<QString> title = owner.calendarTitle();
    if (!title) {
        if (const auto meeting = owner.session_.sourceMeeting())
            title = meeting->title;
    }
    const CopilotPrepareRequest request = CopilotPrepareRequest::make(dealID, owner.callLanguage(), generateBrief,
                                                                      link.chosenStageKey, title, std::nullopt, true);
    if (request.generateBrief) {
        owner.deal_.apply(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::briefRequested));
        briefInFlightFor_ = dealID;
    } else {
        briefInFlightFor_.reset();
    }
    if (regenerating) {
        owner.setObserved(isRegeneratingBrief_, true, &CopilotCoordinator::isRegeneratingBriefChanged);
        owner.setObserved(briefRegenerationDeclined_, false, &CopilotCoordinator::briefRegenerationDeclinedChanged);
    }
    const std::optional<Date> previousBriefDate = link.brief ? link.brief->generatedAt : std::nullopt;
    gate_.begin(dealID, owner.now());
    TaskHandle handle;
    owner.setTask(prepareTask_, handle);
    prepareCall(request, regenerating, previousBriefDate, owner.generation(), handle);
}

QCoro::Task<> CopilotPreparation::prepareCall(CopilotPrepareRequest request, bool regenerating,
                                              std::optional<Date> previousBriefDate, qint64 generation,
                                              TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(&owner_);
    const QString dealID = request.dealId;
    const Outcome<CopilotPrepareResponse> outcome =
        co_await outcomeOf(owner_.service_.prepare(request, handle.token()));
    if (!self)
        co_return;
    if (prepareTask_ == std::optional(handle))
        owner_.setTask(prepareTask_, std::nullopt);
    handlePrepared(outcome, dealID, regenerating, previousBriefDate, generation);
}

void CopilotPreparation::handlePrepared(const Outcome<CopilotPrepareResponse>& outcome, const QString& dealID,
                                        bool regenerating, std::optional<Date> previousBriefDate, qint64 generation)
{
    CopilotCoordinator& owner = owner_;
    if (generation != owner.generation())
        return;
    if (regenerating)
        owner.setObserved(isRegeneratingBrief_, false, &CopilotCoordinator::isRegeneratingBriefChanged);
    const auto* error = std::get_if<CopilotServiceError>(&outcome);
    if (!(error && isCancelled(*error)) && briefInFlightFor_ == dealID)
        briefInFlightFor_.reset();
    gate_.end(dealID);
    if (error) {
        if (!isCancelled(*error))
            qCInfo(lcCopilot).noquote() << QStringLiteral("Contesto del deal non preparato (%1)").arg(describe(*error));
        owner.requestObjectionCardsIfNeeded();
        return;
    }
    const auto& response = std::get<CopilotPrepareResponse>(outcome);
    if (owner.session_.linkedDealID() == response.dealId) {
        owner.send(CopilotState::Event::SeedItems{response.items});
        owner.deal_.apply(CopilotDealLink::Event::prepared(response));
        owner.deal_.syncObjectiveProgress();
        applyProfileTemplate(response.profile);
        if (regenerating) {
            const bool declined = !response.brief
                || (previousBriefDate && response.brief->generatedAt
                    && *response.brief->generatedAt == *previousBriefDate);
            owner.setObserved(briefRegenerationDeclined_, declined,
                              &CopilotCoordinator::briefRegenerationDeclinedChanged);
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
    owner.requestObjectionCardsIfNeeded();
}

void CopilotPreparation::applyProfileTemplate(const std::optional<CallProfileView>& profile)
{
    CopilotSession& session = owner_.session_;
    if (!profile || !profile->noteTemplateKey || !owner_.isRecording() || session.templateChosenByHand()
        || session.templateKey() == profile->noteTemplateKey)
        return;
    // Only ever a lookup key for the session's own template list.
    session.setTemplateKey(*profile->noteTemplateKey);
}

void CopilotPreparation::regenerateBrief()
{
    CopilotCoordinator& owner = owner_;
    const std::optional<QString> linked = owner.session_.linkedDealID();
    if (!owner.run() || !owner.isRecording() || owner.isStoppedForAccountChange() || isRegeneratingBrief_ || !linked)
        return;
    const CopilotDealLink& link = owner.dealLink();
    if (link.brief && !link.brief->isStale(owner.now())) {
        owner.setObserved(briefRegenerationDeclined_, true, &CopilotCoordinator::briefRegenerationDeclinedChanged);
        return;
    }
    if (prepareTask_)
        prepareTask_->cancel();
    prepareRequestedFor_ = LinkedDealMarker::seen(linked);
    prepare(*linked, true, true);
}

} // namespace talvo::desk
