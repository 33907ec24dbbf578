#pragma once

// The pace of the coach during a recording: the run that decides when new
// transcript goes to the service, the one-second loop, the sales-gaps call
// in flight and the flags saying whether the seller may ask or refresh now.

#include "Talvo_Desk/Copilot/CopilotRunView.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/Run/CopilotRun.h"
#include "CallCoach/Service/CopilotService.h"
#include "CallCoach/State/CopilotState.h"
#include "MeetingCapture/Transcript/SpeechTallies.h"

#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>
#include <variant>

namespace talvo::desk {

class CopilotPacing final : public QObject {
    Q_OBJECT

public:
    static constexpr double tickSeconds = 1;

    // What the pacing does to the rest of the run.
    struct Hooks {
        // One step of the coach, once a second while the loop runs.
        std::function<void()> tick;
        std::function<void(const coach::CopilotState::Event&)> send;
        // The service refused the run for this account or deal.
        std::function<void(coach::CopilotUnavailableReason)> blockRun;
        std::function<void()> syncObjectiveProgress;
        std::function<void(const QList<coach::CallObjectiveOutcome>&, const QList<coach::CallObjectiveInput>&,
                           const std::optional<QString>&)>
            applyObjectiveStatus;
        std::function<void(coach::CopilotObjectionType)> showResolvedNotice;
    };

    CopilotPacing(const CopilotRunView& view, const CopilotSession& session, coach::CopilotService& service,
                  const Clock& clock, Hooks hooks, QObject* parent = nullptr);

    // A new run for a recording that started at `startedAt`.
    void begin(Date startedAt, coach::CopilotFrequency frequency, bool gateOff);
    // At the end of a run: the loop and the call are cancelled, then the run dropped.
    void stopCalls();
    void dropRun();
    // Forgets the call in flight and what it was sent with.
    void clearInFlight();
    void stopWaiting();
    void disableRequests();
    void cancelCall() const;
    void cancelTasks() const;

    // Starts or stops the loop as the run, the choice and the account allow.
    void updateLoop();
    void updateRequestFlags();
    void requestSuggestionsIfDue(coach::CopilotRun::Trigger trigger, coach::CopilotRequestMode mode,
                                 std::optional<coach::CopilotIntent> intent);

    // The run's answers to the outside.
    void applyIntervalFloor(bool gateOff);
    void setFrequency(coach::CopilotFrequency frequency);
    void clearBackoff();
    // Whether a question may go out now; when it may, the run counts it as asked.
    bool beginAsk();
    void finishAsk(const std::optional<coach::CopilotServiceError>& error);

    capture::SpeechActivityTally updateSpeechTally();
    bool counterpartHoldsFloor(const coach::CopilotState& state);
    // The finalised transcript as the coach's utterances, labelled by the run's attribution.
    QList<coach::CopilotUtterance> transcriptUtterances(std::optional<coach::CopilotSpeakerAttribution> attribution,
                                                        std::optional<Date>* latestSpeech) const;

    const std::optional<coach::CopilotRun>& run() const { return run_; }
    bool isUpdating() const { return isUpdating_; }
    bool canRequestNow() const { return canRequestNow_; }
    bool canAskNow() const { return canAskNow_; }
    bool lastGateUnavailable() const { return lastGateUnavailable_; }
    bool hasLoopTask() const { return loopTask_.has_value(); }
    bool hasCallTask() const { return callTask_.has_value(); }
    const std::optional<coach::CopilotObjectionType>& inFlightOpenObjection() const { return inFlightOpenObjection_; }

Q_SIGNALS:
    void runChanged();
    void isUpdatingChanged();
    void canRequestNowChanged();
    void canAskNowChanged();
    void inFlightChanged();
    void tasksChanged();

private:
    QCoro::Task<> runLoop(TaskHandle handle);
    void updateSpeakerAttribution(coach::CopilotRun& run);
    void sendSalesGaps(const coach::TranscriptDelta::Batch& batch, coach::CopilotRequestMode mode,
                       std::optional<coach::CopilotIntent> intent);
    QCoro::Task<> salesGapsCall(coach::SalesGapsRequest request, qint64 generation, TaskHandle handle);
    void handleSalesGaps(const std::variant<coach::SalesGapsResponse, coach::CopilotServiceError>& outcome,
                         qint64 generation);

    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);

    const CopilotRunView& view_;
    const CopilotSession& session_;
    coach::CopilotService& service_;
    const Clock& clock_;
    Hooks hooks_;
    std::optional<coach::CopilotRun> run_;
    std::optional<TaskHandle> loopTask_;
    std::optional<TaskHandle> callTask_;
    bool isUpdating_ = false;
    bool canRequestNow_ = false;
    bool canAskNow_ = false;
    std::optional<coach::CopilotObjectionType> inFlightOpenObjection_;
    std::optional<coach::CopilotRequestMode> inFlightMode_;
    QList<coach::CallObjectiveInput> inFlightObjectives_;
    std::optional<QString> inFlightObjectiveScope_;
    bool lastGateUnavailable_ = false;
    capture::SpeechActivityTally speechTally_;
};

} // namespace talvo::desk
