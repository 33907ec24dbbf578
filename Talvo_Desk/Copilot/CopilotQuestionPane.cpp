/*
 * Answers the seller's questions, either at once from the playbook's ready answers or through a
 * request to the service. The request path is a pair: beginAsk admits the question and finishAsk
 * reports how it ended, while the fields in between tell the view what to show. Each change of
 * those fields is followed by one askChanged, sent when they are consistent. An answer is matched
 * to its run by generation.
 */
#include "Talvo_Desk/Copilot/CopilotQuestionPane.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include "Support/Texts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

CopilotQuestionPane::CopilotQuestionPane(const CopilotRunView& view, const CopilotSession& session,
                                         CopilotService& service, Hooks hooks, QObject* parent)
    : QObject(parent), view_(view), session_(session), service_(service), hooks_(std::move(hooks))
{
}

void CopilotQuestionPane::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    copilotparts::setTask(*this, field, std::move(value), &CopilotQuestionPane::tasksChanged);
}

void CopilotQuestionPane::cancelTask(std::optional<TaskHandle>& field)
{
    copilotparts::cancelTask(*this, field, &CopilotQuestionPane::tasksChanged);
}

std::optional<AskResponse> CopilotQuestionPane::presetAnswer(AskTopic topic) const
{
    // A free question has its own wording, so no ready answer can fit it.
    if (topic == AskTopic::free)
        return std::nullopt;
    const ObjectionCardSet& cards = view_.objectionCards();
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
        // Other objections have no topic of their own here, so the counterpart's quote is worked
        // into a free question.
        ask(AskTopic::free, text("mac.copilot.objection.askQuestion %@", objection.quote), false);
        return;
    }
}

void CopilotQuestionPane::ask(AskTopic topic, const std::optional<QString>& question, bool deepen)
{
    if (!view_.run() || view_.isStoppedForAccountChange() || !view_.isRecording())
        return;
    // A ready answer skips beginAsk and so does not count against the pace. It is passed over when
    // the seller wants more depth, or while a request is out, whose answer would later replace it.
    if (!deepen && !isAsking_ && view_.isCoachActive()) {
        if (const auto preset = presetAnswer(topic)) {
            topic_ = topic;
            answer_ = preset;
            answerIsPreset_ = true;
            failed_ = false;
            rateLimited_ = false;
            Q_EMIT askChanged();
            return;
        }
    }
    // The last check that can refuse, because a yes already counts the question as asked.
    if (!hooks_.beginAsk())
        return;
    topic_ = topic;
    answer_.reset();
    answerIsPreset_ = false;
    failed_ = false;
    rateLimited_ = false;
    isAsking_ = true;
    Q_EMIT askChanged();
    hooks_.updateRequestFlags();

    // The limits of 40 utterances and 4000 characters apply before turns are merged, so the
    // request may hold fewer, longer entries.
    const QList<CopilotUtterance> tail = TranscriptDelta::mergedTurns(
        TranscriptDelta::tailUtterances(hooks_.transcript(), tailUtterances, tailCharacters));
    const AskRequest request = AskRequest::make(session_.linkedDealID(), view_.callLanguage(), topic, question, tail,
                                                view_.dealLink().stageKeyInForce(), view_.dealLink().objectiveInputs());
    TaskHandle handle;
    setTask(task_, handle);
    askCall(request, view_.generation(), handle);
}

QCoro::Task<> CopilotQuestionPane::askCall(AskRequest request, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotQuestionPane> self(this);
    const Outcome<AskResponse> outcome = co_await outcomeOf(service_.ask(request, handle.token()));
    if (self)
        handleAnswer(outcome, generation);
}

void CopilotQuestionPane::handleAnswer(const Outcome<AskResponse>& outcome, qint64 generation)
{
    if (generation != view_.generation())
        return;
    isAsking_ = false;
    setTask(task_, std::nullopt);
    if (const auto* answer = std::get_if<AskResponse>(&outcome)) {
        hooks_.finishAsk(std::nullopt);
        answer_ = *answer;
        answerIsPreset_ = false;
    } else {
        const auto& error = std::get<CopilotServiceError>(outcome);
        hooks_.finishAsk(error);
        // A cancelled question is forgotten rather than shown as failed: no error flag is raised
        // and nothing is logged.
        if (isCancelled(error)) {
            topic_.reset();
        } else {
            failed_ = true;
            // A refinement of failed_, which is set as well, so the view can tell a rate limit
            // from other failures.
            rateLimited_ = error.kind == CopilotServiceError::Kind::rateLimited;
            if (blocksRun(error)) {
                hooks_.blockRun(error.reason);
                hooks_.send(CopilotState::Event::CallFailed{error});
            }
            qCInfo(lcCopilot).noquote() << QStringLiteral("Chiedi a Talvo AI non riuscito (%1)").arg(describe(error));
        }
    }
    Q_EMIT askChanged();
    hooks_.updateRequestFlags();
}

void CopilotQuestionPane::clear()
{
    // Worked out before the resets, which would erase the evidence; clearing an empty pane then
    // emits nothing.
    const bool changed = topic_ || answer_ || answerIsPreset_ || failed_ || rateLimited_ || isAsking_;
    topic_.reset();
    answer_.reset();
    answerIsPreset_ = false;
    failed_ = false;
    rateLimited_ = false;
    isAsking_ = false;
    if (changed)
        Q_EMIT askChanged();
}

void CopilotQuestionPane::cancelRequest() const
{
    // The handle stays in place, and the pane keeps waiting until handleAnswer receives the
    // outcome.
    if (task_)
        task_->cancel();
}

void CopilotQuestionPane::stopRequest() { cancelTask(task_); }

void CopilotQuestionPane::stopWaiting()
{
    // Lowers only the waiting flag; the topic and any answer stay readable after the run.
    if (isAsking_) {
        isAsking_ = false;
        Q_EMIT askChanged();
    }
}

} // namespace talvo::desk

#include "moc_CopilotQuestionPane.cpp"
