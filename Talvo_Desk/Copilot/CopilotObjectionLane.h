#pragma once

// The fast lane for the counterpart's objections: every new piece of
// transcript is screened on the device, a suspected objection shows at once
// as provisional, and the service confirms or discards it. A resolved
// objection is announced for a moment.

#include "Talvo_Desk/Copilot/CopilotRunView.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/Objections/ObjectionFastLane.h"

#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace talvo::desk {

class CopilotObjectionLane final : public QObject {
    Q_OBJECT

public:
    static constexpr double resolvedNoticeSeconds = 2;
    // The recent transcript screened: at most this many final segments, none older than this (seconds).
    static constexpr int segmentWindow = 60;
    static constexpr double lookBackSeconds = 30;

    struct Hooks {
        std::function<void(const coach::CopilotState::Event&)> send;
    };

    CopilotObjectionLane(const CopilotRunView& view, const CopilotSession& session, coach::CopilotService& service,
                         const Clock& clock, Hooks hooks, QObject* parent = nullptr);

    // A new lane for a run that started at `startedAt`.
    void begin(Date startedAt);
    // Screens the recent transcript; starts a check with the service when one is due.
    void run();
    // Cancels the check in flight and forgets the pending detections.
    void stopCalls();
    // After a deal block is lifted.
    void resume();
    // At the end of a run: the check is cancelled and the lane dropped.
    void stop();
    void clearNotice();
    void showResolvedNotice(coach::CopilotObjectionType type);
    void cancelTasks() const;

    const std::optional<coach::ObjectionFastLane>& lane() const { return lane_; }
    const std::optional<coach::CopilotObjectionType>& resolvedNotice() const { return resolvedNotice_; }
    bool hasTask() const { return task_.has_value(); }

Q_SIGNALS:
    // The resolved notice came or went.
    void inFlightChanged();
    void tasksChanged();

private:
    QList<coach::CopilotUtterance> recentTurns(Date now) const;
    void startCheck(const coach::ObjectionFastLane::Detection& detection, const QList<coach::CopilotUtterance>& turns,
                    Date now);
    QCoro::Task<> checkCall(coach::ObjectionDetectRequest request, qint64 id, qint64 generation, TaskHandle handle);
    void handleCheck(qint64 id, const coach::ObjectionFastLane::Result& result, qint64 generation);
    QCoro::Task<> noticeTimer(TaskHandle handle);

    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);

    const CopilotRunView& view_;
    const CopilotSession& session_;
    coach::CopilotService& service_;
    const Clock& clock_;
    Hooks hooks_;
    std::optional<coach::ObjectionFastLane> lane_;
    std::optional<TaskHandle> task_;
    std::optional<coach::CopilotObjectionType> resolvedNotice_;
    std::optional<TaskHandle> noticeTask_;
};

} // namespace talvo::desk
