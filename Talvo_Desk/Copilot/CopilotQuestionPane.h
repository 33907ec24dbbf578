#pragma once

// The seller's questions to the coach during the call: a ready answer from
// the deal's playbook where one fits, otherwise one question to the service
// at a time. The answer of a question asked in an older run is dropped.

#include "Talvo_Desk/Copilot/CopilotRunView.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/Service/CopilotService.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>
#include <variant>

namespace talvo::desk {

class CopilotQuestionPane final : public QObject {
    Q_OBJECT

public:
    // The end of the call sent with a question: at most this many utterances and characters.
    static constexpr int tailUtterances = 40;
    static constexpr int tailCharacters = 4000;

    // What a question does to the pace of the run and to the run itself.
    struct Hooks {
        // Whether a question may go out now; when it may, the pace counts it as asked.
        std::function<bool()> beginAsk;
        std::function<void(const std::optional<coach::CopilotServiceError>&)> finishAsk;
        std::function<void()> updateRequestFlags;
        // The finalised transcript as the coach's utterances.
        std::function<QList<coach::CopilotUtterance>()> transcript;
        // The service refused the run for this account or deal.
        std::function<void(coach::CopilotUnavailableReason)> blockRun;
        std::function<void(const coach::CopilotState::Event&)> send;
    };

    CopilotQuestionPane(const CopilotRunView& view, const CopilotSession& session, coach::CopilotService& service,
                        Hooks hooks, QObject* parent = nullptr);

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
    bool hasTask() const { return task_.has_value(); }

Q_SIGNALS:
    void askChanged();
    void tasksChanged();

private:
    QCoro::Task<> askCall(coach::AskRequest request, qint64 generation, TaskHandle handle);
    void handleAnswer(const std::variant<coach::AskResponse, coach::CopilotServiceError>& outcome, qint64 generation);

    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);

    const CopilotRunView& view_;
    const CopilotSession& session_;
    coach::CopilotService& service_;
    Hooks hooks_;
    std::optional<coach::AskTopic> topic_;
    std::optional<coach::AskResponse> answer_;
    bool answerIsPreset_ = false;
    bool isAsking_ = false;
    bool failed_ = false;
    bool rateLimited_ = false;
    std::optional<TaskHandle> task_;
};

} // namespace talvo::desk
