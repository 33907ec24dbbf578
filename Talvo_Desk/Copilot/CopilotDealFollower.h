#pragma once

// The call's deal as the coach follows it: the deal proposed from the
// calendar's attendees, the one the seller links or confirms, its stage and
// objectives, and how far the call has come on each objective.

#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/CallPrep/DealLink.h"
#include "CallCoach/Service/CopilotService.h"
#include "Models/Meeting/StoredMeetingValues.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace talvo::desk {

class CopilotCoordinator;

class CopilotDealFollower {
public:
    explicit CopilotDealFollower(CopilotCoordinator& owner) : owner_(owner) {}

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

private:
    QCoro::Task<> candidatesCall(coach::DealCandidatesRequest request, qint64 generation, TaskHandle handle);

    CopilotCoordinator& owner_;
    coach::CopilotDealLink link_;
    std::optional<TaskHandle> task_;
    std::optional<QString> calendarTitle_;
    LinkedDealMarker seen_;
    coach::CallObjectiveProgress objectiveProgress_;
};

} // namespace talvo::desk
