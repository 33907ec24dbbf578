#pragma once

// The seller's questions to the coach during the call: a ready answer from
// the deal's playbook where one fits, otherwise one question to the service
// at a time. The answer of a question asked in an older run is dropped.

#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/Service/CopilotService.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <variant>

namespace talvo::desk {

class CopilotCoordinator;

class CopilotQuestionPane {
public:
    explicit CopilotQuestionPane(CopilotCoordinator& owner) : owner_(owner) {}

    void ask(coach::AskTopic topic, const std::optional<QString>& question, bool deepen);
    void askObjection(const coach::CopilotObjection& objection);
    std::optional<coach::AskResponse> presetAnswer(coach::AskTopic topic) const;
    // Forgets the question and its answer.
    void clear();
    // Drops the question in flight; its answer never shows.
    void cancelRequest() const;
    // At the end of a run: the request is cancelled at once, the pane stops waiting afterwards.
    void stopRequest();
    void stopWaiting();

    const std::optional<coach::AskTopic>& topic() const { return topic_; }
    const std::optional<coach::AskResponse>& answer() const { return answer_; }
    bool answerIsPreset() const { return answerIsPreset_; }
    bool isAsking() const { return isAsking_; }
    bool failed() const { return failed_; }
    bool rateLimited() const { return rateLimited_; }

private:
    QCoro::Task<> askCall(coach::AskRequest request, qint64 generation, TaskHandle handle);
    void handleAnswer(const std::variant<coach::AskResponse, coach::CopilotServiceError>& outcome, qint64 generation);

    CopilotCoordinator& owner_;
    std::optional<coach::AskTopic> topic_;
    std::optional<coach::AskResponse> answer_;
    bool answerIsPreset_ = false;
    bool isAsking_ = false;
    bool failed_ = false;
    bool rateLimited_ = false;
    std::optional<TaskHandle> task_;
};

} // namespace talvo::desk
