#include "Talvo_Desk/Copilot/CopilotQuestionPane.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include "Support/Texts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

std::optional<AskResponse> CopilotQuestionPane::presetAnswer(AskTopic topic) const
{
    if (topic == AskTopic::free)
        return std::nullopt;
    const ObjectionCardSet& cards = owner_.objectionCards();
    const auto found = cards.askAnswers.constFind(topic);
    if (found == cards.askAnswers.cend())
        return std::nullopt;
    return found.value();
}

void CopilotQuestionPane::askObjection(const CopilotObjection& objection)
{
    switch (objection.type) {
    case CopilotObjectionType::trust:
        ask(AskTopic::whoGuaranteesResults, std::nullopt, false);
        return;
    case CopilotObjectionType::price:
        ask(AskTopic::priceObjection, std::nullopt, false);
        return;
    default:
        ask(AskTopic::free, text("mac.copilot.objection.askQuestion %@", objection.quote), false);
        return;
    }
}

void CopilotQuestionPane::ask(AskTopic topic, const std::optional<QString>& question, bool deepen)
{
    CopilotCoordinator& owner = owner_;
    if (!owner.run() || owner.isStoppedForAccountChange() || !owner.isRecording())
        return;
    if (!deepen && !isAsking_ && owner.isCoachActive()) {
        if (const auto preset = presetAnswer(topic)) {
            topic_ = topic;
            answer_ = preset;
            answerIsPreset_ = true;
            failed_ = false;
            rateLimited_ = false;
            Q_EMIT owner.askChanged();
            return;
        }
    }
    if (!owner.pacing_.beginAsk())
        return;
    topic_ = topic;
    answer_.reset();
    answerIsPreset_ = false;
    failed_ = false;
    rateLimited_ = false;
    isAsking_ = true;
    Q_EMIT owner.askChanged();
    owner.pacing_.updateRequestFlags();

    const QList<CopilotUtterance> tail = TranscriptDelta::mergedTurns(
        TranscriptDelta::tailUtterances(owner.pacing_.transcriptUtterances(std::nullopt, nullptr),
                                        CopilotCoordinator::askTailUtterances, CopilotCoordinator::askTailCharacters));
    const AskRequest request =
        AskRequest::make(owner.session_.linkedDealID(), owner.callLanguage(), topic, question, tail,
                         owner.dealLink().stageKeyInForce(), owner.dealLink().objectiveInputs());
    TaskHandle handle;
    owner.setTask(task_, handle);
    askCall(request, owner.generation(), handle);
}

QCoro::Task<> CopilotQuestionPane::askCall(AskRequest request, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotCoordinator> self(&owner_);
    const Outcome<AskResponse> outcome = co_await outcomeOf(owner_.service_.ask(request, handle.token()));
    if (self)
        handleAnswer(outcome, generation);
}

void CopilotQuestionPane::handleAnswer(const Outcome<AskResponse>& outcome, qint64 generation)
{
    CopilotCoordinator& owner = owner_;
    if (generation != owner.generation())
        return;
    isAsking_ = false;
    owner.setTask(task_, std::nullopt);
    if (const auto* answer = std::get_if<AskResponse>(&outcome)) {
        owner.pacing_.finishAsk(std::nullopt);
        answer_ = *answer;
        answerIsPreset_ = false;
    } else {
        const auto& error = std::get<CopilotServiceError>(outcome);
        owner.pacing_.finishAsk(error);
        if (isCancelled(error)) {
            topic_.reset();
        } else {
            failed_ = true;
            rateLimited_ = error.kind == CopilotServiceError::Kind::rateLimited;
            if (blocksRun(error)) {
                owner.setRunBlockedReason(error.reason);
                owner.send(CopilotState::Event::CallFailed{error});
            }
            qCInfo(lcCopilot).noquote() << QStringLiteral("Chiedi a Talvo AI non riuscito (%1)").arg(describe(error));
        }
    }
    Q_EMIT owner.askChanged();
    owner.pacing_.updateRequestFlags();
}

void CopilotQuestionPane::clear()
{
    const bool changed = topic_ || answer_ || answerIsPreset_ || failed_ || rateLimited_ || isAsking_;
    topic_.reset();
    answer_.reset();
    answerIsPreset_ = false;
    failed_ = false;
    rateLimited_ = false;
    isAsking_ = false;
    if (changed)
        Q_EMIT owner_.askChanged();
}

void CopilotQuestionPane::cancelRequest() const
{
    if (task_)
        task_->cancel();
}

void CopilotQuestionPane::stopRequest() { owner_.cancelTask(task_); }

void CopilotQuestionPane::stopWaiting()
{
    if (isAsking_) {
        isAsking_ = false;
        Q_EMIT owner_.askChanged();
    }
}

} // namespace talvo::desk
