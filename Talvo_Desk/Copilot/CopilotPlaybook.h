#pragma once

// The deal's playbook during the call: the objection cards, ready answers
// and rules for the linked deal and its stage (the built-in cards until the
// service sends them), and the rules evaluated as the transcript grows.

#include "Talvo_Desk/Copilot/CopilotRunView.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/Rules/CopilotRules.h"
#include "CallCoach/Service/CopilotService.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace talvo::desk {

class CopilotPlaybook final : public QObject {
    Q_OBJECT

public:
    // The in-progress counterpart line is judged against this many recent lines.
    static constexpr qsizetype volatileWindow = 60;

    // What the playbook does to the coach state and the pace of the run.
    struct Hooks {
        std::function<void(const coach::CopilotState::Event&)> send;
        // A state the rules engine already reduced.
        std::function<void(coach::CopilotState)> replaceState;
        std::function<void(coach::CopilotRun::Trigger, coach::CopilotRequestMode, std::optional<coach::CopilotIntent>)>
            requestSuggestions;
        std::function<bool(const coach::CopilotState&)> counterpartHoldsFloor;
        // Whether the deal's preparation lets the cards be asked for now.
        std::function<bool(const std::optional<QString>&)> allowsCards;
    };

    CopilotPlaybook(const CopilotRunView& view, const CopilotSession& session, coach::CopilotService& service,
                    Hooks hooks, QObject* parent = nullptr);

    // Asks for the cards of this deal and stage, once per pair.
    void requestCardsIfNeeded(const std::optional<QString>& dealID);
    // With the counterpart's words still being transcribed only when `includeVolatile`.
    void evaluateRulesIfNeeded(bool includeVolatile);
    // At the end of a run: the request is cancelled, the built-in cards come back, the rules go.
    void stopCards();
    void forgetRules();
    void cancelTasks() const;

    // The seller's ask-a-question action on a checklist topic.
    void askBankQuestion(coach::CopilotKey key);
    std::optional<coach::CopilotBankQuestion> bankQuestion(coach::CopilotKey key) const;
    void releaseRuleHold(const coach::CopilotSuggestion& suggestion);

    const coach::ObjectionCardSet& cards() const { return cards_; }
    const coach::CopilotRules& rules() const { return rules_; }
    bool hasTask() const { return task_.has_value(); }

Q_SIGNALS:
    void objectionCardsChanged();
    void tasksChanged();

private:
    QCoro::Task<> cardsCall(coach::ObjectionCardsRequest request, std::optional<QString> dealID,
                            std::optional<QString> stageKey, qint64 generation, TaskHandle handle);
    coach::CopilotRules::Context rulesContext(qsizetype from, qsizetype to, bool includeVolatile) const;
    void evaluateRules(coach::CopilotRules::Trigger trigger, const coach::CopilotRules::Context& context);

    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);

    const CopilotRunView& view_;
    const CopilotSession& session_;
    coach::CopilotService& service_;
    Hooks hooks_;
    coach::ObjectionCardSet cards_;
    std::optional<TaskHandle> task_;
    LinkedDealMarker requestedFor_;
    std::optional<QString> stageKey_;
    coach::CopilotRules rules_;
    qsizetype rulesSegmentCount_ = 0;
};

} // namespace talvo::desk
