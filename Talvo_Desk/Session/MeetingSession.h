#pragma once

// Runs one recorded meeting on the main thread, from its start to a saved
// meeting: the recorder, the recording lock, the journal, the store row and
// its checkpoints, live transcription of both tracks, notes, the guard and
// health watches, the stop with its time limits, the save, and the rescue
// file when the store refuses the meeting.
//
// Every step that suspends re-checks, when it resumes, that the recording it
// belongs to is still the current one, so a start, a track end or a late
// result of an older recording never overwrites a newer state. All waits go
// through the Clock.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "MeetingCapture/Journal/MeetingJournal.h"
#include "MeetingCapture/Journal/RecordingLock.h"
#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "MeetingCapture/Stop/AudioClosingTracker.h"
#include "MeetingCapture/Summary/LiveSummarizer.h"
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "MeetingCapture/Transcription/LiveAnalyzerFeed.h"
#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"
#include "MeetingLibrary/LiveMeetingRecord.h"
#include "MeetingLibrary/MeetingRescueFile.h"
#include "MeetingLibrary/UnsavedMeetings.h"
#include "Platform/Power/PowerEvents.h"
#include "QuitPolicy/UnsavedQuitSummary.h"
#include "Talvo_Desk/Session/SessionRecorder.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

#include <QObject>
#include <QSet>

#include <atomic>
#include <map>

namespace talvo::desk {

class MeetingSession final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int state READ stateValue NOTIFY stateChanged)
    Q_PROPERTY(QString warning READ warningText NOTIFY warningChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isLiveTranscribing READ isLiveTranscribing NOTIFY liveTranscribingChanged)

public:
    enum class State : quint8 { idle, starting, recording, finishing };
    enum class LiveUnavailableReason { notSupported, modelUnavailable };

    // Seconds between two checkpoints of the store row.
    static constexpr double checkpointPeriod = 30;
    // A checkpoint that takes longer is logged.
    static constexpr double slowCheckpointThreshold = 0.05;
    // Partial results reach the live transcript at most this often.
    static constexpr double volatileFlushDelay = 0.25;
    // The live summary runs after this many new final segments, at most this often (seconds).
    static constexpr int digestSegmentGate = 6;
    static constexpr double digestMinimumInterval = 120;

    // The rolling summary shown beside the live transcript.
    struct LiveDigest {
        QString headline;
        QStringList points;
        friend bool operator==(const LiveDigest&, const LiveDigest&) = default;
    };

    struct Dependencies {
        std::shared_ptr<SessionRecorder> recorder;
        QString recordingsDirectory;
        const Clock* clock = &Clock::system();
        // Makes the transcription session of one recording; none: the
        // recording runs without a live transcript.
        std::function<std::unique_ptr<capture::LiveTranscriptionSession>()> makeLiveTranscription;
        QString liveLocale = QStringLiteral("it-IT");
        bool showPartials = true;
        // Sleep notices; none: no checkpoint before sleep.
        std::shared_ptr<platform::PowerEventSource> powerEvents;
        // The session's own part of the sleep delay that the recorder holds
        // for its tracks (platform::SharedSleepDelay): held while the store
        // row is checkpointed, ready once the journal and the row are on disk
        // before a sleep. None: a sleep waits for the tracks alone.
        std::shared_ptr<platform::RecordingActivityAsserting> sleepDelay;
        const capture::RecordingLock::SystemInfo* lockSystemInfo = &capture::RecordingLock::SystemInfo::live();
        // How rescue files reach the disk.
        library::MeetingRescueFile::Writer rescueWriter = atomicWrite;
        // The on-device language model for the live summary; none: only the remote digest.
        std::shared_ptr<platform::OnDeviceLanguageModel> languageModel;
        // Read once per recording, when live transcription starts.
        std::function<bool()> liveSummaryEnabled = [] { return AppEnvironment::liveSummaryEnabled(); };
        // The origin of the backend the meeting will be delivered to, kept with a deal link.
        std::optional<QString> recordingOrigin;

        // The app's: the dual-track recorder on the user's sound server in the
        // recordings folder, PocketSphinx with the configured models, logind's
        // sleep notices and locks (one delay shared by the recorder and the
        // session), the system clock and the user's live-transcript settings.
        static Dependencies live();
    };

    struct StartOptions {
        QString requestedTitle;
        std::optional<capture::DetectedMeeting> meeting;
        std::optional<QString> templateKey;
        library::MeetingStore* store = nullptr; // none: the journal is the only safeguard
        std::optional<QString> ownerSubject;
        std::optional<QString> ownerEmail;
        std::optional<meeting::SignedInUser> user;
        std::optional<QString> selfDisplayName;
        // The origin of the backend selected at the start; the dependencies' one when absent.
        std::optional<QString> recordingOrigin;
        std::function<void()> onStarted;
    };

    struct StopOptions {
        library::MeetingStore* store = nullptr;
        std::optional<QString> ownerSubject;
        std::optional<Duration> timeLimit; // the whole stop, counted from its start
    };

    explicit MeetingSession(Dependencies dependencies, QObject* parent = nullptr);
    ~MeetingSession() override;

    // The last state of the session, readable from any thread.
    static State currentState() { return currentState_.load(std::memory_order_relaxed); }

    QCoro::Task<> start(StartOptions options);
    // The finished meeting; none when nothing was recording. Never throws.
    QCoro::Task<library::StoredMeetingPtr> stop(StopOptions options);
    QCoro::Task<> discard();
    // At termination: rescue files for the unsaved meetings and the recording
    // in progress. The file of the last rescued meeting when every write
    // succeeded; none otherwise.
    std::optional<QString> writeEmergencyRescue(const std::optional<QString>& ownerSubject);
    // Puts every journal line written so far on disk (at termination).
    void flushJournal()
    {
        if (journal_)
            journal_->flush();
    }
    // True when no unsaved meeting is left.
    bool retryUnsavedMeetings(library::MeetingStore& store);
    // Nothing when no meeting waits.
    std::optional<quit::UnsavedQuitSummary> unsavedQuitSummary(const library::MeetingStore& store) const;

    // ---- notes, marks, template, deal, panel
    // Without an offset: the seconds since the recording started (0 before any).
    void addNote(const QString& text, std::optional<double> offset = std::nullopt);
    void addQuoteNote(const capture::LiveTurn& turn, const QString& speaker);
    void removeNote(const QUuid& id);
    void toggleMark(const QString& turnID);
    void setTemplateKey(const std::optional<QString>& key, bool byHand);
    // Only while recording.
    void linkDeal(const std::optional<QString>& dealID, const std::optional<QString>& label);
    void dismissFinishedMeeting();
    // The recording in progress, which recovery must leave alone.
    std::optional<QString> activeSessionID() const;

    // ---- checkpoints
    void checkpoint();
    void refreshJournalHeader();

    bool isCurrent(const QString& sessionID) const
    {
        return !sessionID.isEmpty() && sessionID == sessionID_ && state_ == State::recording;
    }

    State state() const { return state_; }
    const QString& sessionID() const { return sessionID_; }
    const QString& title() const { return title_; }
    const std::optional<QString>& templateKey() const { return templateKey_; }
    bool templateChosenByHand() const { return templateChosenByHand_; }
    const std::optional<QString>& warning() const { return warning_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    const std::optional<Date>& startedAt() const { return startedAt_; }
    const QList<meeting::CapturedSegment>& segments() const { return segments_; }
    const QList<Date>& segmentArrivals() const { return segmentArrivals_; }
    const QList<meeting::MeetingNote>& notes() const { return notes_; }
    const meeting::SpeakerRoster& roster() const { return roster_; }
    const capture::LiveTranscriptFeed& liveFeed() const { return liveFeed_; }
    const std::optional<meeting::CapturedSegment>& counterpartVolatile() const { return counterpartVolatile_; }
    const std::optional<capture::RecordingGuardStatus>& limitStatus() const { return limitStatus_; }
    const capture::CaptureHealthStatus& captureHealth() const { return captureHealth_; }
    bool archiveUnavailable() const { return archiveUnavailable_; }
    bool systemAudioMissing() const { return systemAudioMissing_; }
    bool isLiveTranscribing() const { return isLiveTranscribing_; }
    std::optional<LiveUnavailableReason> liveUnavailableReason() const { return liveUnavailableReason_; }
    bool liveTrackEndedEarly() const { return liveTrackEndedEarly_; }
    double transcriberInputLossSeconds() const { return transcriberInputLossSeconds_; }
    const std::optional<QString>& linkedDealID() const { return linkedDealID_; }
    const std::optional<capture::DetectedMeeting>& sourceMeeting() const { return sourceMeeting_; }
    const std::optional<QString>& linkedDealLabel() const { return linkedDealLabel_; }
    const QSet<QString>& markedTurnIDs() const { return markedTurnIDs_; }
    const std::optional<LiveDigest>& liveDigest() const { return liveDigest_; }
    bool hasSummarizer() const { return summarizer_ != nullptr; }
    const library::StoredMeetingPtr& finishedMeeting() const { return finishedMeeting_; }
    const library::UnsavedMeetings& unsaved() const { return unsaved_; }
    const capture::MeetingJournal* journal() const { return journal_.get(); }
    const library::LiveMeetingRecord* liveRecord() const { return liveRecord_.get(); }
    capture::AudioClosingTracker& audioClosing() { return audioClosing_; }
    capture::AudioLevelMeter& meter() { return meter_; }

    // Called once when the recording guard stopped the recording at its limit.
    std::function<void()> onLimitReached;
    // Called whenever new transcript content arrived.
    std::function<void()> onTranscriptChanged;
    // The CRM service's live digest, installed by the application shell.
    capture::LiveSummarizer::RemoteGenerator remoteDigest;

Q_SIGNALS:
    void stateChanged();
    void warningChanged();
    void errorMessageChanged();
    void liveTranscribingChanged();
    void transcriptChanged();
    void notesChanged();
    void limitStatusChanged();
    void captureHealthChanged();
    void liveDigestChanged();
    void marksChanged();
    // The linked deal or its label changed.
    void linkedDealChanged();
    // Why live transcription cannot run, or whether system audio is missing, changed.
    void liveStatusChanged();

private:
    // One long-running task of a recording: asked to stop through `cancel`,
    // awaited through `done`.
    struct TaskSlot {
        CancellationSource cancel;
        WorkCompletion done;
    };

    int stateValue() const { return static_cast<int>(state_); }
    QString warningText() const { return warning_.value_or(QString()); }
    QString errorMessageText() const { return errorMessage_.value_or(QString()); }

    void setState(State state);
    void setWarning(std::optional<QString> warning);
    void setErrorMessage(std::optional<QString> message);
    void setLiveTranscribing(bool on);
    void appendWarning(const QString& line);
    void markArchiveUnavailable();
    capture::MeetingJournal::Header makeJournalHeader(const std::optional<QString>& ownerSubject,
                                                      const std::optional<QString>& ownerEmail) const;
    QList<meeting::TranscriptSegment> transcriptTurns() const;
    double elapsedSeconds() const;
    static QString defaultTitle(Date at);

    void beginRecording(const StartOptions& options);
    void startCheckpointLoop();
    void installSleepObserver();
    void removeSleepObserver();
    // Why the machine is kept awake, as logind shows it.
    static QString sleepDelayReason();
    void cancelSlot(std::optional<TaskSlot>& slot);

    QCoro::Task<> watchRecordingGuard(CancellationToken token, WorkCompletion done);
    QCoro::Task<> watchCaptureHealth(CancellationToken token, WorkCompletion done);
    QCoro::Task<> runCheckpointLoop(CancellationToken token, WorkCompletion done);
    QCoro::Task<> runSleepObserver(AsyncStream<platform::PowerEvent> events, CancellationToken token);

    QCoro::Task<> startLiveTranscription(AsyncStream<capture::TrackedBuffer> buffers, QString sessionID);
    QCoro::Task<> pumpBuffers(AsyncStream<capture::TrackedBuffer> buffers,
                              std::shared_ptr<capture::LiveAnalyzerFeed> feed, CancellationToken token,
                              WorkCompletion done);
    QCoro::Task<> drainAnalyzerFeed(std::shared_ptr<capture::LiveAnalyzerFeed> feed,
                                    std::shared_ptr<capture::LiveTranscriptionSession> live, WorkCompletion done);
    QCoro::Task<> consumeFinalSegments(AsyncStream<meeting::CapturedSegment> finals, CancellationToken token,
                                       WorkCompletion done);
    void ingestFinalSegment(const meeting::CapturedSegment& segment);
    void handleLiveTrackEnd(meeting::SpeakerTrack track, const capture::LiveTranscriberTermination& termination,
                            const QString& sessionID);
    void handleLiveTranscriptionFailure(const capture::LiveTranscriberTermination& termination);
    void updateCounterpartVolatile(const meeting::CapturedSegment& segment);
    void queueLiveVolatile(const meeting::CapturedSegment& segment);
    void flushLiveVolatile();
    QCoro::Task<> closeLiveTranscription(std::optional<TaskSlot> pump, std::optional<TaskSlot> drain,
                                         std::optional<TaskSlot> finals,
                                         std::shared_ptr<capture::LiveTranscriptionSession> live);
    void recordTranscriberInputLoss(double seconds);
    void startSummarizer(const QString& sessionID);
    QCoro::Task<> prepareSummarizer(QString sessionID, CancellationToken token);
    void requestDigest(const std::shared_ptr<capture::LiveSummarizer>& summarizer);
    QCoro::Task<> runDigest(std::shared_ptr<capture::LiveSummarizer> summarizer, CancellationToken token,
                            WorkCompletion done);
    void tearDownLiveTranscription();
    QCoro::Task<> abandonLiveTranscription();

    library::StoredMeetingPtr
    completeMeeting(const capture::RecorderOutcome<capture::DualTrackRecorderResult>& recorder,
                    bool transcriptionTimedOut, const capture::TrackURLs& tracks,
                    const std::optional<QString>& ownerSubject);
    void saveFinished(library::MeetingStore* store, const library::StoredMeetingPtr& meeting);

    static std::atomic<State> currentState_;

    Dependencies deps_;
    const Clock& clock_;
    capture::AudioLevelMeter meter_;
    capture::AudioClosingTracker audioClosing_;

    State state_ = State::idle;
    QString sessionID_;
    QString title_;
    std::optional<QString> templateKey_;
    bool templateChosenByHand_ = false;
    std::optional<capture::DetectedMeeting> sourceMeeting_;
    meeting::SpeakerRoster roster_;
    capture::LiveTranscriptFeed liveFeed_;
    QList<meeting::CapturedSegment> segments_;
    QList<Date> segmentArrivals_;
    QList<meeting::MeetingNote> notes_;
    std::optional<QString> warning_;
    std::optional<QString> errorMessage_;
    std::optional<Date> startedAt_;
    std::optional<capture::RecordingGuardStatus> limitStatus_;
    capture::CaptureHealthStatus captureHealth_;
    bool archiveUnavailable_ = false;
    bool systemAudioMissing_ = false;
    std::optional<QString> linkedDealID_;
    std::optional<QString> linkedDealLabel_;
    std::optional<QString> recordingOrigin_;
    QSet<QString> markedTurnIDs_;
    library::StoredMeetingPtr finishedMeeting_;
    library::UnsavedMeetings unsaved_;

    std::unique_ptr<capture::MeetingJournal> journal_;
    std::unique_ptr<library::LiveMeetingRecord> liveRecord_;
    library::MeetingStore* recordingStore_ = nullptr;

    // Live transcription.
    std::shared_ptr<capture::LiveTranscriptionSession> liveSession_;
    std::shared_ptr<capture::LiveAnalyzerFeed> analyzerFeed_;
    std::shared_ptr<capture::AudioDropCounter> analyzerDrops_;
    bool isLiveTranscribing_ = false;
    std::optional<LiveUnavailableReason> liveUnavailableReason_;
    capture::LiveTrackEnds liveTrackEnds_;
    bool liveTrackEndedEarly_ = false;
    double transcriberInputLossSeconds_ = 0;
    std::optional<meeting::CapturedSegment> counterpartVolatile_;
    std::map<meeting::SpeakerTrack, meeting::CapturedSegment> pendingLiveVolatile_;
    std::optional<TimerHandle> liveVolatileFlush_;

    // Live summary.
    std::optional<LiveDigest> liveDigest_;
    std::shared_ptr<capture::LiveSummarizer> summarizer_;
    std::optional<TaskSlot> summarizerTask_;
    std::optional<TaskSlot> digestTask_;

    // Tasks of the running recording.
    std::optional<TaskSlot> limitTask_;
    std::optional<TaskSlot> healthTask_;
    std::optional<TaskSlot> checkpointTask_;
    std::optional<TaskSlot> sleepObserver_;
    std::optional<TaskSlot> pumpTask_;
    std::optional<TaskSlot> analyzerFeedTask_;
    std::optional<TaskSlot> segmentTask_;
};

} // namespace talvo::desk
