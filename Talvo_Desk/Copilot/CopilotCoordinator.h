#pragma once

// The in-call coach of the live meeting: one main-thread object that the shell
// creates at start-up. While a meeting is recorded it owns one coaching run:
// it ticks once a second, sends the new transcript to the coach at the pace
// the run decides, follows and prepares the call's deal, keeps the deal's
// playbook, answers the seller's questions and keeps the coach state that the
// in-call interface shows. At the end of a meeting it hands the shell a
// summary with the call's stage record.
//
// Every request runs in a task that holds the coordinator weakly and captures
// the run generation (the status refresh: the account generation; deal
// answers: the linked deal), and applies its answer only while those are
// unchanged. Observed fields notify only when their value really changes;
// every event sent to the coach state and every objective sync notifies.

#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/CallPrep/DealLink.h"
#include "CallCoach/CopilotFrequency.h"
#include "CallCoach/Objections/ObjectionFastLane.h"
#include "CallCoach/Rules/CopilotRules.h"
#include "CallCoach/Run/CopilotRun.h"
#include "CallCoach/Service/CopilotService.h"
#include "CallCoach/State/CopilotState.h"
#include "MeetingCapture/Transcript/SpeechTallies.h"
#include "Models/Meeting/StoredMeetingValues.h"
#include "Support/Async/Latch.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

class CopilotCoordinator final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isUpdating READ isUpdating NOTIFY isUpdatingChanged)
    Q_PROPERTY(bool canRequestNow READ canRequestNow NOTIFY canRequestNowChanged)
    Q_PROPERTY(bool canAskNow READ canAskNow NOTIFY canAskNowChanged)
    Q_PROPERTY(bool isStoppedForAccountChange READ isStoppedForAccountChange NOTIFY isStoppedForAccountChangeChanged)
    Q_PROPERTY(bool isRegeneratingBrief READ isRegeneratingBrief NOTIFY isRegeneratingBriefChanged)
    Q_PROPERTY(bool briefRegenerationDeclined READ briefRegenerationDeclined NOTIFY briefRegenerationDeclinedChanged)
    Q_PROPERTY(bool startupSilence READ startupSilence NOTIFY startupSilenceChanged)
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY askChanged)
    Q_PROPERTY(bool askFailed READ askFailed NOTIFY askChanged)
    Q_PROPERTY(bool askRateLimited READ askRateLimited NOTIFY askChanged)
    Q_PROPERTY(bool askAnswerIsPreset READ askAnswerIsPreset NOTIFY askChanged)
    Q_PROPERTY(bool isEffectivelyEnabled READ isEffectivelyEnabled NOTIFY availabilityChanged)
    Q_PROPERTY(bool isZefGateActive READ isZefGateActive NOTIFY availabilityChanged)
    Q_PROPERTY(qint64 generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(qint64 accountGeneration READ accountGeneration NOTIFY accountGenerationChanged)
    Q_PROPERTY(bool hasRun READ hasRun NOTIFY runChanged)

public:
    // The summary of a finished meeting.
    struct MeetingSummary {
        std::optional<QList<coach::CopilotItem>> gaps; // absent when no answer was evaluated
        QList<coach::CopilotObjectionType> objections;
        std::optional<meeting::MeetingCallStage> callStage; // absent without a linked deal
        std::optional<coach::CopilotNotEvaluatedReason> notEvaluated;
        bool singleTrack = false;
    };

    struct Dependencies {
        coach::CopilotService* service = nullptr;
        CopilotSession* session = nullptr;
        const Clock* clock = nullptr; // the system's when absent
        std::function<bool()> isSignedIn;
        std::function<std::optional<QString>()> currentSubject;
        std::function<std::optional<QString>()> currentEmail;
        // Whether live transcription works in the meeting's language: the
        // coach runs on the live transcript and is unavailable without it.
        std::function<bool()> liveTranscriptionAvailable;
    };

    static constexpr double tickSeconds = 1;
    static constexpr double resolvedNoticeSeconds = 2;
    // The in-progress counterpart line is judged against this many recent lines.
    static constexpr qsizetype rulesVolatileWindow = 60;
    static constexpr double prepareWaitLimit = 5;
    static constexpr int askTailUtterances = 40;
    static constexpr int askTailCharacters = 4000;
    static constexpr int laneSegments = 60;
    static constexpr double laneLookBackSeconds = 30;

    explicit CopilotCoordinator(Dependencies dependencies, QObject* parent = nullptr);
    ~CopilotCoordinator() override;

    // ---- the shell
    void meetingDidStart();
    std::optional<MeetingSummary> meetingDidEnd();
    void recordSummary(const std::optional<MeetingSummary>& summary, const QString& meetingID);
    void resetState();
    void accountDidChange();
    QCoro::Task<> refreshAvailability();

    // ---- the in-call interface
    void setEnabled(bool enabled);
    void retry();
    void refreshSuggestions();
    void setStartupSilence(bool on);
    void silenceForCall(bool on);
    void setFrequency(coach::CopilotFrequency frequency);
    void markAsked(coach::CopilotKey key);
    void dismissSuggestion(coach::CopilotKey key);
    void objectionHandled(coach::CopilotObjectionType type);
    void dismissObjection(coach::CopilotObjectionType type);
    void ask(coach::AskTopic topic, const std::optional<QString>& question, bool deepen = false);
    void askObjectionQuestion(const coach::CopilotObjection& objection);
    std::optional<coach::AskResponse> presetAnswer(coach::AskTopic topic) const;
    void requestDealCandidates();
    void confirmDeal(const coach::CopilotDealCandidate& candidate);
    void declineDealProposal();
    void addObjective(const QString& text);
    void removeObjective(const QString& id);
    void chooseStage(const QString& key);
    void deferStageChoice();
    void regenerateBrief();

    // ---- observed values
    const coach::CopilotState& state() const { return state_; }
    const std::optional<coach::CopilotAvailability>& availability() const { return availability_; }
    coach::CopilotFrequency frequency() const { return frequency_; }
    bool startupSilence() const { return startupSilence_; }
    const std::optional<bool>& enabledChoice() const { return enabledChoice_; }
    bool isUpdating() const { return isUpdating_; }
    bool canRequestNow() const { return canRequestNow_; }
    bool canAskNow() const { return canAskNow_; }
    bool isStoppedForAccountChange() const { return isStoppedForAccountChange_; }
    const coach::CopilotDealLink& dealLink() const { return dealLink_; }
    bool isRegeneratingBrief() const { return isRegeneratingBrief_; }
    bool briefRegenerationDeclined() const { return briefRegenerationDeclined_; }
    const std::optional<QString>& calendarTitle() const { return calendarTitle_; }
    const std::optional<coach::AskTopic>& askTopic() const { return askTopic_; }
    const std::optional<coach::AskResponse>& askAnswer() const { return askAnswer_; }
    bool askAnswerIsPreset() const { return askAnswerIsPreset_; }
    bool isAsking() const { return isAsking_; }
    bool askFailed() const { return askFailed_; }
    bool askRateLimited() const { return askRateLimited_; }
    const std::optional<QString>& lastSummaryMeetingID() const { return lastSummaryMeetingID_; }
    const QList<coach::CopilotItem>& lastSummaryItems() const { return lastSummaryItems_; }
    const QList<coach::CopilotObjectionType>& lastSummaryObjections() const { return lastSummaryObjections_; }
    const std::optional<coach::CopilotNotEvaluatedReason>& lastSummaryNotEvaluated() const
    {
        return lastSummaryNotEvaluated_;
    }
    bool lastSummarySingleTrack() const { return lastSummarySingleTrack_; }
    const std::optional<coach::CopilotRun>& run() const { return run_; }
    bool hasRun() const { return run_.has_value(); }
    const std::optional<coach::CopilotUnavailableReason>& statusFailureReason() const { return statusFailureReason_; }
    const std::optional<coach::CopilotUnavailableReason>& runBlockedReason() const { return runBlockedReason_; }
    qint64 generation() const { return generation_; }
    qint64 accountGeneration() const { return accountGeneration_; }
    const coach::CallObjectiveProgress& objectiveProgress() const { return objectiveProgress_; }
    const coach::ObjectionCardSet& objectionCards() const { return objectionCards_; }
    const coach::CopilotRules& rules() const { return rules_; }
    bool hasLoopTask() const { return loopTask_.has_value(); }
    bool hasCallTask() const { return callTask_.has_value(); }
    bool hasPrepareTask() const { return prepareTask_.has_value(); }
    bool hasDealTask() const { return dealTask_.has_value(); }
    bool hasCardsTask() const { return cardsTask_.has_value(); }
    bool hasContextTask() const { return contextTask_.has_value(); }
    bool hasStatusTask() const { return statusTask_.has_value(); }
    bool hasObjectionTask() const { return objectionTask_.has_value(); }
    const std::optional<coach::ObjectionFastLane>& lane() const { return lane_; }
    const std::optional<coach::CopilotObjectionType>& resolvedNotice() const { return resolvedNotice_; }

    // ---- derived
    std::optional<coach::CopilotUnavailableReason> unavailableReason() const;
    bool isZefGateActive() const;
    bool isEffectivelyEnabled() const;
    std::optional<QList<coach::CopilotItem>> summaryItems(const QString& meetingID) const;
    // "<linked deal or none>:<stage in force or none>"
    QString objectiveScope() const;
    // The stage record of the call, with content, or none.
    std::optional<meeting::MeetingCallStage> meetingCallStage() const;

    // One step of the loop; the loop task calls it every second.
    void tick();

Q_SIGNALS:
    void stateChanged();
    void availabilityChanged();
    void frequencyChanged();
    void startupSilenceChanged();
    void enabledChoiceChanged();
    void isUpdatingChanged();
    void canRequestNowChanged();
    void canAskNowChanged();
    void isStoppedForAccountChangeChanged();
    void dealLinkChanged();
    void isRegeneratingBriefChanged();
    void briefRegenerationDeclinedChanged();
    void askChanged();
    void lastSummaryChanged();
    void runChanged();
    void statusFailureReasonChanged();
    void runBlockedReasonChanged();
    void generationChanged();
    void accountGenerationChanged();
    void objectiveProgressChanged();
    void objectionCardsChanged();
    void tasksChanged();
    void inFlightChanged();

private:
    template <class T>
    void setObserved(T& field, T value, void (CopilotCoordinator::*changed)());
    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);
    void send(const coach::CopilotState::Event& event);
    void applyDealLinkEvent(const coach::CopilotDealLink::Event& event);
    Date now() const { return clock_.now(); }
    coach::CopilotLanguage callLanguage() const;
    bool effectiveChoice() const;
    bool isCoachActive() const; // enabled and available
    bool isRecording() const;

    void stopRun();
    void applyEnablement();
    void publishAvailability();
    void updateRequestFlags();
    void clearAsk();
    void clearLastSummary();
    void syncObjectiveProgress();
    void transcriptDidChange();

    // loop and sales-gaps
    void updateLoop();
    QCoro::Task<> runLoop(TaskHandle handle);
    void requestSuggestionsIfDue(coach::CopilotRun::Trigger trigger, coach::CopilotRequestMode mode,
                                 std::optional<coach::CopilotIntent> intent);
    capture::SpeechActivityTally updateSpeechTally();
    void updateSpeakerAttribution(coach::CopilotRun& run);
    QList<coach::CopilotUtterance> transcriptUtterances(std::optional<coach::CopilotSpeakerAttribution> attribution,
                                                        std::optional<Date>* latestSpeech) const;
    void sendSalesGaps(const coach::TranscriptDelta::Batch& batch, coach::CopilotRequestMode mode,
                       std::optional<coach::CopilotIntent> intent);
    QCoro::Task<> salesGapsCall(coach::SalesGapsRequest request, qint64 generation, TaskHandle handle);
    void handleSalesGapsResult(const std::variant<coach::SalesGapsResponse, coach::CopilotServiceError>& outcome,
                               qint64 generation);

    // availability
    QCoro::Task<> loadStatus(TaskHandle handle);
    void handleContextResult(const std::variant<coach::CopilotContextResponse, coach::CopilotServiceError>& outcome,
                             const std::optional<QString>& dealID, qint64 generation);
    QCoro::Task<> afterRefreshRequestCandidates(bool refreshFirst);

    // ask
    QCoro::Task<> askCall(coach::AskRequest request, qint64 generation, TaskHandle handle);
    void handleAskResult(const std::variant<coach::AskResponse, coach::CopilotServiceError>& outcome,
                         qint64 generation);

    // deal
    QCoro::Task<> dealCandidatesCall(coach::DealCandidatesRequest request, qint64 generation, TaskHandle handle);
    void syncLinkedDeal();

    // prepare, context, cards
    void requestObjectionCardsIfNeeded();
    void warmUpContextIfNeeded(const std::optional<QString>& dealID);
    void prepareIfNeeded(const std::optional<QString>& dealID);
    void prepare(const QString& dealID, bool generateBrief, bool regenerating);
    QCoro::Task<> contextCall(std::optional<QString> dealID, coach::CopilotLanguage language, qint64 generation,
                              TaskHandle handle);
    QCoro::Task<> prepareCall(coach::CopilotPrepareRequest request, bool regenerating,
                              std::optional<Date> previousBriefDate, qint64 generation, TaskHandle handle);
    void handlePrepareResult(const std::variant<coach::CopilotPrepareResponse, coach::CopilotServiceError>& outcome,
                             const QString& dealID, bool regenerating, std::optional<Date> previousBriefDate,
                             qint64 generation);
    void applyProfileTemplate(const std::optional<coach::CallProfileView>& profile);
    QCoro::Task<> cardsCall(coach::ObjectionCardsRequest request, std::optional<QString> dealID,
                            std::optional<QString> stageKey, qint64 generation, TaskHandle handle);
    coach::CopilotRules::Context rulesContext(qsizetype from, qsizetype to, bool includeVolatile) const;
    void evaluateRulesIfNeeded(bool includeVolatile);
    void evaluateRules(coach::CopilotRules::Trigger trigger, const coach::CopilotRules::Context& context);
    void showResolvedNotice(coach::CopilotObjectionType type);

    // objection lane
    void runObjectionLane();
    QList<coach::CopilotUtterance> recentTurns(Date now) const;
    void startObjectionCheck(const coach::ObjectionFastLane::Detection& detection,
                             const QList<coach::CopilotUtterance>& turns, Date now);
    QCoro::Task<> objectionCall(coach::ObjectionDetectRequest request, qint64 id, qint64 generation, TaskHandle handle);
    void handleObjectionCheck(qint64 id, const coach::ObjectionFastLane::Result& result, qint64 generation);
    void stopLaneCalls();
    QCoro::Task<> resolvedNoticeTimer(TaskHandle handle);

    coach::CopilotService& service_;
    CopilotSession& session_;
    const Clock& clock_;
    std::function<bool()> isSignedIn_;
    std::function<std::optional<QString>()> currentSubject_;
    std::function<std::optional<QString>()> currentEmail_;
    std::function<bool()> liveTranscriptionAvailable_;

    coach::CopilotState state_;
    std::optional<coach::CopilotAvailability> availability_;
    coach::CopilotFrequency frequency_;
    bool startupSilence_;
    std::optional<bool> enabledChoice_;
    bool isUpdating_ = false;
    bool canRequestNow_ = false;
    bool canAskNow_ = false;
    bool isStoppedForAccountChange_ = false;
    coach::CopilotDealLink dealLink_;
    std::optional<TaskHandle> dealTask_;
    std::optional<TaskHandle> prepareTask_;
    bool isRegeneratingBrief_ = false;
    bool briefRegenerationDeclined_ = false;
    std::optional<QString> calendarTitle_;
    std::optional<QString> cardsStageKey_;
    std::optional<QString> briefPrepareInFlightFor_;
    std::optional<coach::CopilotObjectionType> resolvedNotice_;
    std::optional<TaskHandle> resolvedNoticeTask_;
    std::optional<coach::CopilotObjectionType> inFlightOpenObjection_;
    std::optional<coach::AskTopic> askTopic_;
    std::optional<coach::AskResponse> askAnswer_;
    bool askAnswerIsPreset_ = false;
    bool isAsking_ = false;
    bool askFailed_ = false;
    bool askRateLimited_ = false;
    std::optional<QString> lastSummaryMeetingID_;
    QList<coach::CopilotItem> lastSummaryItems_;
    QList<coach::CopilotObjectionType> lastSummaryObjections_;
    std::optional<coach::CopilotNotEvaluatedReason> lastSummaryNotEvaluated_;
    bool lastSummarySingleTrack_ = false;
    std::optional<coach::CopilotRun> run_;
    std::optional<coach::CopilotUnavailableReason> statusFailureReason_;
    std::optional<coach::CopilotUnavailableReason> runBlockedReason_;
    qint64 generation_ = 0;
    qint64 accountGeneration_ = 0;
    std::optional<TaskHandle> loopTask_;
    std::optional<TaskHandle> callTask_;
    coach::CallObjectiveProgress objectiveProgress_;
    QList<coach::CallObjectiveInput> inFlightObjectives_;
    std::optional<QString> inFlightObjectiveScope_;
    coach::ObjectionCardSet objectionCards_;
    std::optional<TaskHandle> cardsTask_;
    LinkedDealMarker cardsRequestedFor_;
    std::optional<TaskHandle> askTask_;
    std::optional<TaskHandle> statusTask_;
    std::shared_ptr<Latch> statusDone_;
    coach::CopilotRules rules_;
    qsizetype rulesSegmentCount_ = 0;
    LinkedDealMarker contextRequestedFor_;
    LinkedDealMarker prepareRequestedFor_;
    coach::CopilotPrepareGate prepareGate_{prepareWaitLimit};
    std::optional<TaskHandle> contextTask_;
    LinkedDealMarker dealSeen_;
    bool lastGateUnavailable_ = false;
    std::optional<coach::CopilotRequestMode> inFlightMode_;
    capture::SpeechActivityTally speechTally_;
    std::optional<coach::ObjectionFastLane> lane_;
    std::optional<TaskHandle> objectionTask_;
};

} // namespace talvo::desk
