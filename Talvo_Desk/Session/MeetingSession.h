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
//
// The capture watches, live transcription (with the transcript it
// recognises), the checkpoints of the store row, the live summary and the
// finish are parts that own their state and tasks and signal their changes;
// the session keeps the recording, its notes, marks and deal, starts and
// stops the parts with it, passes each what it may read, and repeats their
// signals as its own.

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
#include "Talvo_Desk/Session/SessionCaptureWatch.h"
#include "Talvo_Desk/Session/SessionCheckpoints.h"
#include "Talvo_Desk/Session/SessionFinish.h"
#include "Talvo_Desk/Session/SessionLiveSummary.h"
#include "Talvo_Desk/Session/SessionLiveTranscription.h"
#include "Talvo_Desk/Session/SessionRecorder.h"
#include "Talvo_Desk/Session/SessionTasks.h"

#include <QObject>
#include <QSet>

namespace talvo::desk {

class AppSettings;

class MeetingSession final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int state READ stateValue NOTIFY stateChanged)
    Q_PROPERTY(QString warning READ warningText NOTIFY warningChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isLiveTranscribing READ isLiveTranscribing NOTIFY liveTranscribingChanged)

public:
    using State = RecordingPhase;
    using LiveUnavailableReason = SessionLiveTranscription::UnavailableReason;

    // Seconds between two checkpoints of the store row.
    static constexpr double checkpointPeriod = SessionCheckpoints::period;
    // A checkpoint that takes longer is logged.
    static constexpr double slowCheckpointThreshold = SessionCheckpoints::slowThreshold;
    // Partial results reach the live transcript at most this often.
    static constexpr double volatileFlushDelay = SessionLiveTranscription::volatileFlushDelay;
    // The live summary runs after this many new final segments, at most this often (seconds).
    static constexpr int digestSegmentGate = SessionLiveSummary::segmentGate;
    static constexpr double digestMinimumInterval = SessionLiveSummary::minimumInterval;

    // The rolling summary shown beside the live transcript.
    using LiveDigest = SessionLiveSummary::Digest;

    struct Dependencies {
        std::shared_ptr<SessionRecorder> recorder;
        QString recordingsDirectory;
        const Clock* clock = &Clock::system();
        // Makes the transcription session of one recording; none: the
        // recording runs without a live transcript.
        std::function<std::unique_ptr<capture::LiveTranscriptionSession>()> makeLiveTranscription;
        QString liveLocale = QStringLiteral("it-IT");
        // The live transcript's setting, read once per recording when live
        // transcription starts; none: partials are shown.
        std::function<bool()> showPartials;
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
        // Read once per recording, when live transcription starts; none: no live summary.
        std::function<bool()> liveSummaryEnabled;
        // The origin of the backend the meeting will be delivered to, kept with a deal link.
        std::optional<QString> recordingOrigin;

        // The app's: the dual-track recorder on the user's sound server in the
        // recordings folder, live transcription with `speech` (the recogniser
        // the app shares; none: no live transcript), logind's sleep notices and
        // locks (one delay shared by the recorder and the session), the system
        // clock, the user's live-transcript settings and the live summary switch
        // of `settings`, which must outlive the session.
        static Dependencies live(const AppSettings& settings, std::shared_ptr<platform::SpeechRecognizing> speech);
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
        // Whether the transcription engine setting is the on-device one, asked
        // when live transcription fails during the recording: only then is the
        // live transcript the meeting's, and its gaps worth a warning. None
        // counts as another engine.
        std::function<bool()> onDeviceEngine;
    };

    struct StopOptions {
        library::MeetingStore* store = nullptr;
        std::optional<QString> ownerSubject;
        std::optional<Duration> timeLimit; // the whole stop, counted from its start
        // The transcription engine setting is the on-device one. Only then
        // can the live transcript stand for the meeting (delivered as text,
        // or marked partial); any other engine transcribes the meeting's
        // audio after it, whatever the live transcript holds.
        bool onDeviceEngine = false;
        // Written with the finished meeting, in the stop's one save.
        SessionFinish::Stamps stamps;
    };

    explicit MeetingSession(Dependencies dependencies, QObject* parent = nullptr);
    ~MeetingSession() override;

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

    bool isCurrent(const QString& sessionID) const { return progress().isCurrent(sessionID); }

    State state() const { return state_; }
    // The locale every recording is transcribed in live.
    const QString& liveLocale() const { return live_.locale(); }
    const QString& sessionID() const { return sessionID_; }
    const QString& title() const { return title_; }
    const std::optional<QString>& templateKey() const { return templateKey_; }
    bool templateChosenByHand() const { return templateChosenByHand_; }
    const std::optional<QString>& warning() const { return warning_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    const std::optional<Date>& startedAt() const { return startedAt_; }
    const QList<meeting::CapturedSegment>& segments() const { return live_.segments(); }
    const QList<Date>& segmentArrivals() const { return live_.segmentArrivals(); }
    const QList<meeting::MeetingNote>& notes() const { return notes_; }
    const meeting::SpeakerRoster& roster() const { return roster_; }
    const capture::LiveTranscriptFeed& liveFeed() const { return live_.liveFeed(); }
    const std::optional<meeting::CapturedSegment>& counterpartVolatile() const { return live_.counterpartVolatile(); }
    const std::optional<capture::RecordingGuardStatus>& limitStatus() const { return watch_.limitStatus(); }
    const capture::CaptureHealthStatus& captureHealth() const { return watch_.captureHealth(); }
    bool archiveUnavailable() const { return archiveUnavailable_; }
    bool systemAudioMissing() const { return systemAudioMissing_; }
    bool isLiveTranscribing() const { return live_.isTranscribing(); }
    std::optional<LiveUnavailableReason> liveUnavailableReason() const { return live_.unavailableReason(); }
    bool liveTrackEndedEarly() const { return live_.trackEndedEarly(); }
    double transcriberInputLossSeconds() const { return live_.transcriberInputLossSeconds(); }
    const std::optional<QString>& linkedDealID() const { return linkedDealID_; }
    const std::optional<capture::DetectedMeeting>& sourceMeeting() const { return sourceMeeting_; }
    const std::optional<QString>& linkedDealLabel() const { return linkedDealLabel_; }
    const QSet<QString>& markedTurnIDs() const { return markedTurnIDs_; }
    const std::optional<LiveDigest>& liveDigest() const { return summary_.digest(); }
    bool hasSummarizer() const { return summary_.hasSummarizer(); }
    const library::StoredMeetingPtr& finishedMeeting() const { return finishedMeeting_; }
    const library::UnsavedMeetings& unsaved() const { return finish_.unsaved(); }
    const capture::MeetingJournal* journal() const { return journal_.get(); }
    const library::LiveMeetingRecord* liveRecord() const { return liveRecord_.get(); }
    capture::AudioClosingTracker& audioClosing() { return audioClosing_; }
    capture::AudioLevelMeter& meter() { return meter_; }
    // The recorder's verdict on the free disk space for a new recording.
    SessionRecorder& recorder() const { return *deps_.recorder; }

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
    // The meeting the last stop saved was set or forgotten.
    void finishedMeetingChanged();

private:
    int stateValue() const { return static_cast<int>(state_); }
    QString warningText() const { return warning_.value_or(QString()); }
    QString errorMessageText() const { return errorMessage_.value_or(QString()); }

    void setState(State state);
    void setWarning(std::optional<QString> warning);
    void setErrorMessage(std::optional<QString> message);
    void appendWarning(const QString& line);
    void markArchiveUnavailable();
    capture::MeetingJournal::Header makeJournalHeader(const std::optional<QString>& ownerSubject,
                                                      const std::optional<QString>& ownerEmail) const;
    QList<meeting::TranscriptSegment> transcriptTurns() const;
    double elapsedSeconds() const;
    SessionProgress progress() const { return {state_, sessionID_}; }
    // What the finish makes the meeting of.
    SessionFinish::Recorded recorded() const;
    library::LiveMeetingRecord::Checkpoint checkpointValues() const;
    void wireParts();
    static QString defaultTitle(Date at);

    void beginRecording(const StartOptions& options);

    void tearDownLiveTranscription();
    QCoro::Task<> abandonLiveTranscription();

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
    QList<meeting::MeetingNote> notes_;
    std::optional<QString> warning_;
    std::optional<QString> errorMessage_;
    std::optional<Date> startedAt_;
    bool archiveUnavailable_ = false;
    bool systemAudioMissing_ = false;
    std::optional<QString> linkedDealID_;
    std::optional<QString> linkedDealLabel_;
    std::optional<QString> recordingOrigin_;
    QSet<QString> markedTurnIDs_;
    library::StoredMeetingPtr finishedMeeting_;

    std::unique_ptr<capture::MeetingJournal> journal_;
    std::unique_ptr<library::LiveMeetingRecord> liveRecord_;
    library::MeetingStore* recordingStore_ = nullptr;

    // The parts of a recording, made after the fields they are handed.
    SessionCaptureWatch watch_;
    SessionLiveTranscription live_;
    SessionCheckpoints checkpoints_;
    SessionLiveSummary summary_;
    SessionFinish finish_;
};

} // namespace talvo::desk
