#pragma once

// The preparation of the call's deal with the coach: the context warmed up
// once per linked deal, the deal prepared (seed items, stage, objectives,
// brief, note template), and the brief regenerated on the seller's request.
// The cards of the playbook wait for a preparation in flight, within a limit.

#include "Talvo_Desk/Copilot/CopilotRunView.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/CallPrep/DealLink.h"
#include "CallCoach/Service/CopilotService.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>
#include <variant>

namespace talvo::desk {

class CopilotPreparation final : public QObject {
    Q_OBJECT

public:
    static constexpr double waitLimit = 5;

    // What a preparation does to the rest of the run.
    struct Hooks {
        std::function<void(const coach::CopilotState::Event&)> send;
        std::function<void(const coach::CopilotDealLink::Event&)> applyDealEvent;
        std::function<void()> syncObjectiveProgress;
        // The deal is excluded from the coach or not the seller's: the run stops for it.
        std::function<void(const coach::CopilotServiceError&)> stopForDeal;
        // After a preparation ends: the cards that waited for it may go out.
        std::function<void()> requestObjectionCards;
    };

    // The session is where a prepared deal's note template is set.
    CopilotPreparation(const CopilotRunView& view, CopilotSession& session, coach::CopilotService& service, Hooks hooks,
                       QObject* parent = nullptr);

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

Q_SIGNALS:
    void isRegeneratingBriefChanged();
    void briefRegenerationDeclinedChanged();
    void tasksChanged();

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

    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);

    const CopilotRunView& view_;
    CopilotSession& session_;
    coach::CopilotService& service_;
    Hooks hooks_;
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
