/*
 * Readies the coach for the linked deal with two separate requests: a warm-up of the service's
 * context, and the preparation, whose answer is spread to the coach state, the deal link and the
 * note template. Both work alike: a marker stops repeats for the same deal, a handle is stored for
 * cancelling, a coroutine waits, and a handler drops the answer of an older run. The gate holds
 * the playbook's cards from the sending of a preparation until its answer or the time limit. The
 * deal whose brief is being generated is remembered, so that a restarted preparation can ask for
 * it again.
 */
#include "Talvo_Desk/Copilot/CopilotPreparation.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include "Support/Coding/Checked.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

CopilotPreparation::CopilotPreparation(const CopilotRunView& view, CopilotSession& session, CopilotService& service,
                                       Hooks hooks, QObject* parent)
    : QObject(parent), view_(view), session_(session), service_(service), hooks_(std::move(hooks))
{
}

void CopilotPreparation::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    copilotparts::setTask(*this, field, std::move(value), &CopilotPreparation::tasksChanged);
}

void CopilotPreparation::cancelTask(std::optional<TaskHandle>& field)
{
    copilotparts::cancelTask(*this, field, &CopilotPreparation::tasksChanged);
}

void CopilotPreparation::stopContext()
{
    cancelTask(contextTask_);
    // Without these resets the same deal would pass for done in the next run, and be neither
    // warmed up nor prepared.
    contextRequestedFor_ = LinkedDealMarker::notYetSeen();
    prepareRequestedFor_ = LinkedDealMarker::notYetSeen();
    gate_.clear();
}

void CopilotPreparation::stopPreparing()
{
    cancelTask(prepareTask_);
    // Lowered here because handlePrepared leaves at its generation check for an answer from an
    // ended run, before it reaches the flag.
    setObserved(*this, isRegeneratingBrief_, false, &CopilotPreparation::isRegeneratingBriefChanged);
    setObserved(*this, briefRegenerationDeclined_, false, &CopilotPreparation::briefRegenerationDeclinedChanged);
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
    return gate_.allows(dealID, view_.now());
}

void CopilotPreparation::warmUpContextIfNeeded(const std::optional<QString>& dealID)
{
    // "No deal" differs from "not yet seen": the first call without a deal goes out, the second
    // returns here. A failed warm-up keeps its marker, so it is not repeated until the deal
    // changes or stopContext runs.
    if (contextRequestedFor_.matches(dealID))
        return;
    contextRequestedFor_ = LinkedDealMarker::seen(dealID);
    if (contextTask_)
        contextTask_->cancel();
    // QCoro runs a coroutine as soon as it is called, so the handle is stored first: an answer
    // that came without suspending would clear the field, and storing afterwards would leave a
    // finished task in it.
    TaskHandle handle;
    setTask(contextTask_, handle);
    contextCall(dealID, view_.callLanguage(), view_.generation(), handle);
}

QCoro::Task<> CopilotPreparation::contextCall(std::optional<QString> dealID, CopilotLanguage language,
                                              qint64 generation, TaskHandle handle)
{
    // This object may be destroyed during the wait, so the guard is checked before any member is
    // used again.
    QPointer<CopilotPreparation> self(this);
    const Outcome<CopilotContextResponse> outcome =
        co_await outcomeOf(service_.context(dealID, language, handle.token()));
    if (self)
        handleContext(outcome, dealID, generation);
}

void CopilotPreparation::handleContext(const Outcome<CopilotContextResponse>& outcome,
                                       const std::optional<QString>& dealID, qint64 generation)
{
    // The link can change within one run: a late answer for deal A, once B is linked, must neither
    // clear B's task nor stop the run because A is excluded.
    if (generation != view_.generation() || session_.linkedDealID() != dealID)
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
    // Only these two refusals stop the run; after any other failure the coach goes on without the
    // warm-up.
    if (error.kind == CopilotServiceError::Kind::unavailable
        && (error.reason == CopilotUnavailableReason::dealExcluded
            || error.reason == CopilotUnavailableReason::dealForbidden)) {
        hooks_.stopForDeal(error);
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
    // The claim on the previous deal's brief ends here; prepare sets it again if the new request
    // asks for one.
    briefInFlightFor_.reset();
    if (!dealID)
        return;
    prepare(*dealID, view_.dealLink().canRequestBrief(), false);
}

void CopilotPreparation::prepareForChosenStage(const QString& dealID)
{
    // Read before prepare overwrites it. If deal A's brief is under way when a stage is chosen for
    // A, the cancelled request is replaced by one that asks for the brief again; with none under
    // way, or one for another deal, the new request leaves it out.
    const bool briefInFlight = briefInFlightFor_ == dealID;
    if (prepareTask_)
        prepareTask_->cancel();
    prepareRequestedFor_ = LinkedDealMarker::seen(dealID);
    prepare(dealID, briefInFlight, false);
}

void CopilotPreparation::prepare(const QString& dealID, bool generateBrief, bool regenerating)
{
    const CopilotDealLink& link = view_.dealLink();
    std::optional<QString> title = view_.calendarTitle();
    if (!title) {
        if (const auto meeting = session_.sourceMeeting())
            title = meeting->title;
    }
    const CopilotPrepareRequest request = CopilotPrepareRequest::make(dealID, view_.callLanguage(), generateBrief,
                                                                      link.chosenStageKey, title, std::nullopt, true);
    // The built request is consulted, not the argument, so that the deal link and the marker
    // follow what is really sent.
    if (request.generateBrief) {
        hooks_.applyDealEvent(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::briefRequested));
        briefInFlightFor_ = dealID;
    } else {
        briefInFlightFor_.reset();
    }
    if (regenerating) {
        setObserved(*this, isRegeneratingBrief_, true, &CopilotPreparation::isRegeneratingBriefChanged);
        setObserved(*this, briefRegenerationDeclined_, false, &CopilotPreparation::briefRegenerationDeclinedChanged);
    }
    const std::optional<Date> previousBriefDate = link.brief ? link.brief->generatedAt : std::nullopt;
    gate_.begin(dealID, view_.now());
    TaskHandle handle;
    setTask(prepareTask_, handle);
    prepareCall(request, regenerating, previousBriefDate, view_.generation(), handle);
}

QCoro::Task<> CopilotPreparation::prepareCall(CopilotPrepareRequest request, bool regenerating,
                                              std::optional<Date> previousBriefDate, qint64 generation,
                                              TaskHandle handle)
{
    QPointer<CopilotPreparation> self(this);
    const QString dealID = request.dealId;
    const Outcome<CopilotPrepareResponse> outcome = co_await outcomeOf(service_.prepare(request, handle.token()));
    if (!self)
        co_return;
    // A newer preparation may have taken over the field during the wait; its handle must then
    // stay, or it could no longer be cancelled.
    if (prepareTask_ == std::optional(handle))
        setTask(prepareTask_, std::nullopt);
    handlePrepared(outcome, dealID, regenerating, previousBriefDate, generation);
}

void CopilotPreparation::handlePrepared(const Outcome<CopilotPrepareResponse>& outcome, const QString& dealID,
                                        bool regenerating, std::optional<Date> previousBriefDate, qint64 generation)
{
    if (generation != view_.generation())
        return;
    if (regenerating)
        setObserved(*this, isRegeneratingBrief_, false, &CopilotPreparation::isRegeneratingBriefChanged);
    const auto* error = std::get_if<CopilotServiceError>(&outcome);
    // A cancelled request leaves the marker alone: the preparation that replaced it may have set
    // it for its own brief of the same deal.
    if (!(error && isCancelled(*error)) && briefInFlightFor_ == dealID)
        briefInFlightFor_.reset();
    // Ended before the cards are requested on either path below, since allowsCards consults this
    // gate. A failed preparation releases them too.
    gate_.end(dealID);
    if (error) {
        if (!isCancelled(*error))
            qCInfo(lcCopilot).noquote() << QStringLiteral("Contesto del deal non preparato (%1)").arg(describe(*error));
        hooks_.requestObjectionCards();
        return;
    }
    const auto& response = std::get<CopilotPrepareResponse>(outcome);
    // Another deal may have been linked meanwhile; nothing of the answer is then applied, but the
    // cards are still requested.
    if (session_.linkedDealID() == response.dealId) {
        hooks_.send(CopilotState::Event::SeedItems{response.items});
        hooks_.applyDealEvent(CopilotDealLink::Event::prepared(response));
        hooks_.syncObjectiveProgress();
        applyProfileTemplate(response.profile);
        if (regenerating) {
            // The service may return the brief it already had. With a previous brief of 10:00, an
            // answer dated 10:00 or without a brief counts as declined, one dated 10:05 does not.
            // If either date is missing, a returned brief counts as new.
            const bool declined = !response.brief
                || (previousBriefDate && response.brief->generatedAt
                    && *response.brief->generatedAt == *previousBriefDate);
            setObserved(*this, briefRegenerationDeclined_, declined,
                        &CopilotPreparation::briefRegenerationDeclinedChanged);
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
    hooks_.requestObjectionCards();
}

void CopilotPreparation::applyProfileTemplate(const std::optional<CallProfileView>& profile)
{
    CopilotSession& session = session_;
    // The seller's own choice of template wins over the profile's, and outside a recording the
    // template is left as it is.
    if (!profile || !profile->noteTemplateKey || !view_.isRecording() || session.templateChosenByHand()
        || session.templateKey() == profile->noteTemplateKey)
        return;
    // Only ever a lookup key for the session's own template list.
    session.setTemplateKey(*profile->noteTemplateKey);
}

void CopilotPreparation::regenerateBrief()
{
    const std::optional<QString> linked = session_.linkedDealID();
    if (!view_.run() || !view_.isRecording() || view_.isStoppedForAccountChange() || isRegeneratingBrief_ || !linked)
        return;
    const CopilotDealLink& link = view_.dealLink();
    // A brief that is still fresh is declined on the spot, without a request; a missing one goes
    // on to be generated.
    if (link.brief && !link.brief->isStale(view_.now())) {
        setObserved(*this, briefRegenerationDeclined_, true, &CopilotPreparation::briefRegenerationDeclinedChanged);
        return;
    }
    if (prepareTask_)
        prepareTask_->cancel();
    // Keeps a later prepareIfNeeded for this deal from cancelling the regeneration and starting an
    // ordinary preparation.
    prepareRequestedFor_ = LinkedDealMarker::seen(linked);
    prepare(*linked, true, true);
}

} // namespace talvo::desk

#include "moc_CopilotPreparation.cpp"
