#pragma once

// The deal's playbook during the call: the objection cards, ready answers
// and rules for the linked deal and its stage (the built-in cards until the
// service sends them), and the rules evaluated as the transcript grows.

#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/Rules/CopilotRules.h"
#include "CallCoach/Service/CopilotService.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace talvo::desk {

class CopilotCoordinator;

class CopilotPlaybook {
public:
    explicit CopilotPlaybook(CopilotCoordinator& owner) : owner_(owner), cards_(coach::ObjectionCardSet::builtIn()) {}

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

private:
    QCoro::Task<> cardsCall(coach::ObjectionCardsRequest request, std::optional<QString> dealID,
                            std::optional<QString> stageKey, qint64 generation, TaskHandle handle);
    coach::CopilotRules::Context rulesContext(qsizetype from, qsizetype to, bool includeVolatile) const;
    void evaluateRules(coach::CopilotRules::Trigger trigger, const coach::CopilotRules::Context& context);

    CopilotCoordinator& owner_;
    coach::ObjectionCardSet cards_;
    std::optional<TaskHandle> task_;
    LinkedDealMarker requestedFor_;
    std::optional<QString> stageKey_;
    coach::CopilotRules rules_;
    qsizetype rulesSegmentCount_ = 0;
};

} // namespace talvo::desk
