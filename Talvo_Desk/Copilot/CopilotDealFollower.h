#pragma once

// The call's deal as the coach follows it: the deal proposed from the
// calendar's attendees, the one the seller links or confirms, its stage and
// objectives, and how far the call has come on each objective.

#include "Talvo_Desk/Copilot/CopilotRunView.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/CallPrep/DealLink.h"
#include "CallCoach/Service/CopilotService.h"
#include "Models/Meeting/StoredMeetingValues.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

namespace talvo::desk {

class CopilotDealFollower final : public QObject {
    Q_OBJECT

public:
    // The session is where a confirmed deal is linked.
    CopilotDealFollower(const CopilotRunView& view, CopilotSession& session, coach::CopilotService& service,
                        QObject* parent = nullptr);

    void apply(const coach::CopilotDealLink::Event& event);
    void requestCandidates();
    void confirm(const coach::CopilotDealCandidate& candidate);
    // Follows the session's linked deal; true when it changed while the call was already running.
    bool syncLinkedDeal();
    void addObjective(const QString& text);
    void removeObjective(const QString& id);
    void syncObjectiveProgress();
    void applyObjectiveStatus(const QList<coach::CallObjectiveOutcome>& statuses,
                              const QList<coach::CallObjectiveInput>& sent, const std::optional<QString>& scope);
    // At the end of a run.
    void stop();
    void forgetProgress();
    void cancelTasks() const;

    // "<linked deal or none>:<stage in force or none>"
    QString objectiveScope() const;
    // The stage record of the call, with content, or none.
    std::optional<meeting::MeetingCallStage> meetingCallStage() const;

    const coach::CopilotDealLink& link() const { return link_; }
    const coach::CallObjectiveProgress& objectiveProgress() const { return objectiveProgress_; }
    const std::optional<QString>& calendarTitle() const { return calendarTitle_; }
    bool hasTask() const { return task_.has_value(); }

Q_SIGNALS:
    void dealLinkChanged();
    void objectiveProgressChanged();
    void tasksChanged();

private:
    QCoro::Task<> candidatesCall(coach::DealCandidatesRequest request, qint64 generation, TaskHandle handle);

    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);

    const CopilotRunView& view_;
    CopilotSession& session_;
    coach::CopilotService& service_;
    coach::CopilotDealLink link_;
    std::optional<TaskHandle> task_;
    std::optional<QString> calendarTitle_;
    LinkedDealMarker seen_;
    coach::CallObjectiveProgress objectiveProgress_;
};

} // namespace talvo::desk
