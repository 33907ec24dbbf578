#pragma once

// The in-call coach of the live meeting: one main-thread object that the shell
// creates at start-up. While a meeting is recorded it owns one coaching run:
// it ticks once a second, sends the new transcript to the coach at the pace
// the run decides, follows and prepares the call's deal, keeps the deal's
// playbook, answers the seller's questions and keeps the coach state that the
// in-call interface shows. At the end of a meeting it hands the shell a
// summary with the call's stage record.
//
// Each concern is a part that owns its state and signals its own changes:
// the pacing of the run, the call's deal, its preparation, the playbook, the
// objection lane and the question pane. A part reads the run through a
// read-only view and acts on the rest through the callbacks it is given. The
// coordinator keeps the run's life, the availability and the coach state,
// builds the parts, wires them together and re-emits their signals.
//
// Every request runs in a task that holds the coordinator weakly and captures
// the run generation (the status refresh: the account generation; deal
// answers: the linked deal), and applies its answer only while those are
// unchanged. Observed fields notify only when their value really changes;
// every event sent to the coach state and every objective sync notifies.

#include "Talvo_Desk/Copilot/CopilotDealFollower.h"
#include "Talvo_Desk/Copilot/CopilotObjectionLane.h"
#include "Talvo_Desk/Copilot/CopilotPacing.h"
#include "Talvo_Desk/Copilot/CopilotPlaybook.h"
#include "Talvo_Desk/Copilot/CopilotPreparation.h"
#include "Talvo_Desk/Copilot/CopilotQuestionPane.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/CopilotFrequency.h"
#include "CallCoach/Service/CopilotService.h"
#include "CallCoach/State/CopilotState.h"
#include "Models/Meeting/StoredMeetingValues.h"
#include "Support/Async/Latch.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

class AppSettings;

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
        // The frequency, the start-up silence, the deal proposal, the meeting's
        // language and each account's choice. Must outlive the coordinator.
        AppSettings* settings = nullptr;
        std::function<bool()> isSignedIn;
        std::function<std::optional<QString>()> currentSubject;
        std::function<std::optional<QString>()> currentEmail;
        // Whether live transcription can run on this machine: the coach runs
        // on the live transcript and is unavailable without it.
        std::function<bool()> liveTranscriptionAvailable;
    };

    static constexpr double tickSeconds = CopilotPacing::tickSeconds;
    static constexpr double resolvedNoticeSeconds = CopilotObjectionLane::resolvedNoticeSeconds;
    static constexpr qsizetype rulesVolatileWindow = CopilotPlaybook::volatileWindow;
    static constexpr double prepareWaitLimit = CopilotPreparation::waitLimit;
    static constexpr int askTailUtterances = CopilotQuestionPane::tailUtterances;
    static constexpr int askTailCharacters = CopilotQuestionPane::tailCharacters;
    static constexpr int laneSegments = CopilotObjectionLane::segmentWindow;
    static constexpr double laneLookBackSeconds = CopilotObjectionLane::lookBackSeconds;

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
    // The next unasked question of the playbook's bank for the topic, or a
    // request to the service for one.
    void askBankQuestion(coach::CopilotKey key);
    // Whether the bank still holds a question for the topic not yet shown in this call.
    bool bankQuestion(coach::CopilotKey key) const;
    // Lifts the rule's hold on the suggestion's topic and asks the service for a fresh line at once.
    void releaseRuleHold(const coach::CopilotSuggestion& suggestion);

    // ---- observed values
    const coach::CopilotState& state() const { return state_; }
    const std::optional<coach::CopilotAvailability>& availability() const { return availability_; }
    coach::CopilotFrequency frequency() const { return frequency_; }
    bool startupSilence() const { return startupSilence_; }
    const std::optional<bool>& enabledChoice() const { return enabledChoice_; }
    bool isUpdating() const { return pacing_.isUpdating(); }
    bool canRequestNow() const { return pacing_.canRequestNow(); }
    bool canAskNow() const { return pacing_.canAskNow(); }
    bool isStoppedForAccountChange() const { return isStoppedForAccountChange_; }
    const coach::CopilotDealLink& dealLink() const { return deal_.link(); }
    bool isRegeneratingBrief() const { return preparation_.isRegeneratingBrief(); }
    bool briefRegenerationDeclined() const { return preparation_.briefRegenerationDeclined(); }
    const std::optional<QString>& calendarTitle() const { return deal_.calendarTitle(); }
    const std::optional<coach::AskTopic>& askTopic() const { return questions_.topic(); }
    const std::optional<coach::AskResponse>& askAnswer() const { return questions_.answer(); }
    bool askAnswerIsPreset() const { return questions_.answerIsPreset(); }
    bool isAsking() const { return questions_.isAsking(); }
    bool askFailed() const { return questions_.failed(); }
    bool askRateLimited() const { return questions_.rateLimited(); }
    const std::optional<QString>& lastSummaryMeetingID() const { return lastSummaryMeetingID_; }
    const QList<coach::CopilotItem>& lastSummaryItems() const { return lastSummaryItems_; }
    const QList<coach::CopilotObjectionType>& lastSummaryObjections() const { return lastSummaryObjections_; }
    const std::optional<coach::CopilotNotEvaluatedReason>& lastSummaryNotEvaluated() const
    {
        return lastSummaryNotEvaluated_;
    }
    bool lastSummarySingleTrack() const { return lastSummarySingleTrack_; }
    const std::optional<coach::CopilotRun>& run() const { return pacing_.run(); }
    bool hasRun() const { return run().has_value(); }
    const std::optional<coach::CopilotUnavailableReason>& statusFailureReason() const { return statusFailureReason_; }
    const std::optional<coach::CopilotUnavailableReason>& runBlockedReason() const { return runBlockedReason_; }
    qint64 generation() const { return generation_; }
    qint64 accountGeneration() const { return accountGeneration_; }
    const coach::CallObjectiveProgress& objectiveProgress() const { return deal_.objectiveProgress(); }
    const coach::ObjectionCardSet& objectionCards() const { return playbook_.cards(); }
    const coach::CopilotRules& rules() const { return playbook_.rules(); }
    bool hasLoopTask() const { return pacing_.hasLoopTask(); }
    bool hasCallTask() const { return pacing_.hasCallTask(); }
    bool hasPrepareTask() const { return preparation_.hasPrepareTask(); }
    bool hasDealTask() const { return deal_.hasTask(); }
    bool hasCardsTask() const { return playbook_.hasTask(); }
    bool hasContextTask() const { return preparation_.hasContextTask(); }
    bool hasStatusTask() const { return statusTask_.has_value(); }
    bool hasObjectionTask() const { return lane_.hasTask(); }
    const std::optional<coach::ObjectionFastLane>& lane() const { return lane_.lane(); }
    const std::optional<coach::CopilotObjectionType>& resolvedNotice() const { return lane_.resolvedNotice(); }

    // ---- derived
    std::optional<coach::CopilotUnavailableReason> unavailableReason() const;
    bool isZefGateActive() const;
    bool isEffectivelyEnabled() const;
    // Whether live transcription can run on this machine (the app's one check).
    bool liveTranscriptionWorks() const;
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
    // The seller's choice as stored for `subject` changed, by this coach or elsewhere.
    void choiceWrittenElsewhere(const QString& subject);
    // Takes the choice and starts or stops what it allows.
    void choose(std::optional<bool> choice);
    // What the parts read of the run: the coordinator's state and the other parts'.
    class RunView;

    CopilotPacing::Hooks pacingHooks();
    CopilotObjectionLane::Hooks laneHooks();
    CopilotQuestionPane::Hooks questionHooks();
    CopilotPlaybook::Hooks playbookHooks();
    CopilotPreparation::Hooks preparationHooks();
    void wireParts();

    void setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value);
    void cancelTask(std::optional<TaskHandle>& field);
    void send(const coach::CopilotState::Event& event);
    // A state the rules engine already reduced.
    void replaceState(coach::CopilotState state);
    Date now() const { return clock_.now(); }
    coach::CopilotLanguage callLanguage() const;
    bool effectiveChoice() const;
    bool isCoachActive() const; // enabled and available
    bool isRecording() const;
    std::optional<QString> currentEmail() const;
    void setRunBlockedReason(std::optional<coach::CopilotUnavailableReason> reason);
    // The linked deal is excluded from the coach or not the seller's: the run stops for it.
    void stopForDeal(const coach::CopilotServiceError& error);

    void stopRun();
    void applyEnablement();
    void publishAvailability();
    void clearLastSummary();
    void transcriptDidChange();
    void syncLinkedDeal();
    void requestObjectionCardsIfNeeded();

    QCoro::Task<> loadStatus(TaskHandle handle);
    QCoro::Task<> afterRefreshRequestCandidates(bool refreshFirst);

    coach::CopilotService& service_;
    CopilotSession& session_;
    const Clock& clock_;
    AppSettings& settings_;
    std::function<bool()> isSignedIn_;
    std::function<std::optional<QString>()> currentSubject_;
    std::function<std::optional<QString>()> currentEmail_;
    std::function<bool()> liveTranscriptionAvailable_;

    coach::CopilotState state_;
    std::optional<coach::CopilotAvailability> availability_;
    coach::CopilotFrequency frequency_;
    bool startupSilence_;
    std::optional<bool> enabledChoice_;
    bool isStoppedForAccountChange_ = false;
    std::optional<QString> lastSummaryMeetingID_;
    QList<coach::CopilotItem> lastSummaryItems_;
    QList<coach::CopilotObjectionType> lastSummaryObjections_;
    std::optional<coach::CopilotNotEvaluatedReason> lastSummaryNotEvaluated_;
    bool lastSummarySingleTrack_ = false;
    std::optional<coach::CopilotUnavailableReason> statusFailureReason_;
    std::optional<coach::CopilotUnavailableReason> runBlockedReason_;
    qint64 generation_ = 0;
    qint64 accountGeneration_ = 0;
    std::optional<TaskHandle> statusTask_;
    std::shared_ptr<Latch> statusDone_;

    std::unique_ptr<const RunView> view_;
    CopilotPacing pacing_;
    CopilotDealFollower deal_;
    CopilotPreparation preparation_;
    CopilotPlaybook playbook_;
    CopilotObjectionLane lane_;
    CopilotQuestionPane questions_;
};

} // namespace talvo::desk
