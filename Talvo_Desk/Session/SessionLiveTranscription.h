#pragma once

// Live transcription of one recording: the recorder's buffers pumped to the
// meter and the analyser feed, the recognised final segments kept as the
// recording's transcript, the partial words shown at a calm pace, the tracks
// that end early, and the close at the stop with what the recognisers lost.
// Main thread only.

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "MeetingCapture/Transcription/LiveAnalyzerFeed.h"
#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Session/SessionTasks.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace talvo::desk {

class SessionLiveTranscription final : public QObject {
    Q_OBJECT

public:
    enum class UnavailableReason { notSupported, modelUnavailable };

    // Partial results reach the live transcript at most this often (seconds).
    static constexpr double volatileFlushDelay = 0.25;

    struct Setup {
        // Makes the transcription session of one recording; none: levels only, no live transcript.
        std::function<std::unique_ptr<capture::LiveTranscriptionSession>()> makeSession;
        QString locale = QStringLiteral("it-IT");
        // Read as live transcription starts; none: partials are shown.
        std::function<bool()> showPartials;
    };

    // What the stop waits for: the pump, the drain, the final segments and the recognisers.
    struct Closing {
        std::optional<SessionTaskSlot> pump;
        std::optional<SessionTaskSlot> drain;
        std::optional<SessionTaskSlot> finals;
        std::shared_ptr<capture::LiveTranscriptionSession> live;
    };

    // The buffers' levels go to `meter`, which the session owns.
    SessionLiveTranscription(const Clock& clock, SessionProgress progress, capture::AudioLevelMeter& meter, Setup setup,
                             QObject* parent = nullptr);

    // A new recording: nothing ended early, nothing lost, no reason left.
    // `onDeviceEngine` says, whenever live transcription fails, whether the
    // transcription engine setting is the on-device one.
    void reset(std::function<bool()> onDeviceEngine);
    // True when a reason was shown.
    bool clearUnavailableReason();
    // A new recording's empty transcript, its turns named after `roster`.
    void beginTranscript(const meeting::SpeakerRoster& roster);
    // A dismissed or discarded recording: its transcript goes.
    void clearTranscript();
    QCoro::Task<> start(AsyncStream<capture::TrackedBuffer> buffers, QString sessionID);

    Closing closing() const;
    // The stop's time limit ran out: every task of the close is asked to stop.
    static void cancel(const Closing& closing);
    QCoro::Task<> close(Closing closing);
    // The pump and the final segments stop; then the summary may stop before the feed goes.
    void stopReading();
    void stopFeed();
    // The recognisers go; nothing is shown as being recognised any more.
    void release();
    QCoro::Task<> finishRecognisers();
    // At the session's end: every task is asked to stop and the feed finished.
    void cancelTasks();

    bool isTranscribing() const { return isTranscribing_; }
    std::optional<UnavailableReason> unavailableReason() const { return unavailableReason_; }
    bool trackEndedEarly() const { return trackEndedEarly_; }
    double transcriberInputLossSeconds() const { return transcriberInputLossSeconds_; }
    const std::optional<meeting::CapturedSegment>& counterpartVolatile() const { return counterpartVolatile_; }
    bool hasSession() const { return session_ != nullptr; }
    capture::DroppedAudio drops() const { return drops_->snapshot(); }
    const QString& locale() const { return setup_.locale; }

    // The recording's transcript: every final segment and when it arrived, and the live feed of its turns.
    const QList<meeting::CapturedSegment>& segments() const { return segments_; }
    const QList<Date>& segmentArrivals() const { return segmentArrivals_; }
    const capture::LiveTranscriptFeed& liveFeed() const { return liveFeed_; }

Q_SIGNALS:
    void transcribingChanged();
    // Why live transcription cannot run changed.
    void unavailableReasonChanged();
    // The transcript or its partial words changed.
    void transcriptChanged();
    // New words arrived: a final segment or the counterpart's running text.
    void contentArrived();
    // A final segment joined the transcript, in every state: the stop waits for the last ones.
    void finalSegmentTaken(const meeting::CapturedSegment& segment);
    // The recording's audio is on its way to the recognisers.
    void feedOpened(const QString& sessionID);
    // A line for the session's warning.
    void warningRaised(const QString& line);

private:
    void setTranscribing(bool on);
    QCoro::Task<> pumpBuffers(AsyncStream<capture::TrackedBuffer> buffers,
                              std::shared_ptr<capture::LiveAnalyzerFeed> feed, CancellationToken token,
                              WorkCompletion done);
    QCoro::Task<> drainAnalyzerFeed(std::shared_ptr<capture::LiveAnalyzerFeed> feed,
                                    std::shared_ptr<capture::LiveTranscriptionSession> live, WorkCompletion done);
    QCoro::Task<> consumeFinalSegments(AsyncStream<meeting::CapturedSegment> finals, CancellationToken token,
                                       WorkCompletion done);
    void ingestFinalSegment(const meeting::CapturedSegment& segment);
    void handleTrackEnd(meeting::SpeakerTrack track, const capture::LiveTranscriberTermination& termination,
                        const QString& sessionID);
    void handleFailure(const capture::LiveTranscriberTermination& termination);
    void updateCounterpartVolatile(const meeting::CapturedSegment& segment);
    void queueVolatile(const meeting::CapturedSegment& segment);
    void flushVolatile();
    void recordTranscriberInputLoss(double seconds);
    // Only with the on-device engine is the live transcript the meeting's
    // transcript; with any other the meeting's audio is transcribed after it.
    bool onDeviceEngine() const { return onDeviceEngine_ && onDeviceEngine_(); }

    const Clock& clock_;
    SessionProgress progress_;
    capture::AudioLevelMeter& meter_;
    Setup setup_;
    std::function<bool()> onDeviceEngine_;
    QList<meeting::CapturedSegment> segments_;
    QList<Date> segmentArrivals_;
    capture::LiveTranscriptFeed liveFeed_;
    std::shared_ptr<capture::LiveTranscriptionSession> session_;
    std::shared_ptr<capture::LiveAnalyzerFeed> analyzerFeed_;
    std::shared_ptr<capture::AudioDropCounter> drops_;
    bool isTranscribing_ = false;
    std::optional<UnavailableReason> unavailableReason_;
    capture::LiveTrackEnds trackEnds_;
    bool trackEndedEarly_ = false;
    double transcriberInputLossSeconds_ = 0;
    std::optional<meeting::CapturedSegment> counterpartVolatile_;
    std::map<meeting::SpeakerTrack, meeting::CapturedSegment> pendingVolatile_;
    std::optional<TimerHandle> volatileFlush_;
    std::optional<SessionTaskSlot> pumpTask_;
    std::optional<SessionTaskSlot> analyzerFeedTask_;
    std::optional<SessionTaskSlot> segmentTask_;
};

} // namespace talvo::desk
