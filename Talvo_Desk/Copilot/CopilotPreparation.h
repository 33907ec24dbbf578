#pragma once

// The preparation of the call's deal with the coach: the context warmed up
// once per linked deal, the deal prepared (seed items, stage, objectives,
// brief, note template), and the brief regenerated on the seller's request.
// The cards of the playbook wait for a preparation in flight, within a limit.

#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/CallPrep/DealLink.h"
#include "CallCoach/Service/CopilotService.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <variant>

namespace talvo::desk {

class CopilotCoordinator;

class CopilotPreparation {
public:
    static constexpr double waitLimit = 5;

    explicit CopilotPreparation(CopilotCoordinator& owner) : owner_(owner) {}

    // Once per linked deal (and once without one).
    void warmUpContextIfNeeded(const std::optional<QString>& dealID);
    void prepareIfNeeded(const std::optional<QString>& dealID);
    void regenerateBrief();
    // A stage chosen by hand: the deal is prepared again for it, with the brief
    // when one was being generated.
    void prepareForChosenStage(const QString& dealID);
    // Whether the playbook's cards may be asked for now.
    bool allowsCards(const std::optional<QString>& dealID) const;
    // At the end of a run: the context is cancelled first, then the preparation.
    void stopContext();
    void stopPreparing();
    void cancelTasks() const;

    bool isRegeneratingBrief() const { return isRegeneratingBrief_; }
    bool briefRegenerationDeclined() const { return briefRegenerationDeclined_; }
    bool hasPrepareTask() const { return prepareTask_.has_value(); }
    bool hasContextTask() const { return contextTask_.has_value(); }

private:
    void prepare(const QString& dealID, bool generateBrief, bool regenerating);
    QCoro::Task<> contextCall(std::optional<QString> dealID, coach::CopilotLanguage language, qint64 generation,
                              TaskHandle handle);
    void handleContext(const std::variant<coach::CopilotContextResponse, coach::CopilotServiceError>& outcome,
                       const std::optional<QString>& dealID, qint64 generation);
    QCoro::Task<> prepareCall(coach::CopilotPrepareRequest request, bool regenerating,
                              std::optional<Date> previousBriefDate, qint64 generation, TaskHandle handle);
    void handlePrepared(const std::variant<coach::CopilotPrepareResponse, coach::CopilotServiceError>& outcome,
                        const QString& dealID, bool regenerating, std::optional<Date> previousBriefDate,
                        qint64 generation);
    void applyProfileTemplate(const std::optional<coach::CallProfileView>& profile);

    CopilotCoordinator& owner_;
    std::optional<TaskHandle> contextTask_;
    LinkedDealMarker contextRequestedFor_;
    std::optional<TaskHandle> prepareTask_;
    LinkedDealMarker prepareRequestedFor_;
    coach::CopilotPrepareGate gate_{waitLimit};
    std::optional<QString> briefInFlightFor_;
    bool isRegeneratingBrief_ = false;
    bool briefRegenerationDeclined_ = false;
};

} // namespace talvo::desk
