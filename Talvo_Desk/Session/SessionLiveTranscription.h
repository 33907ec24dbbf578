#pragma once

// Live transcription of one recording: the recorder's buffers pumped to the
// meter and the analyser feed, the recognised final segments taken into the
// session's transcript, the partial words shown at a calm pace, the tracks
// that end early, and the close at the stop with what the recognisers lost.

#include "Talvo_Desk/Session/SessionTasks.h"

#include "MeetingCapture/Transcription/LiveAnalyzerFeed.h"
#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"
#include "Support/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace talvo::desk {

class MeetingSession;

class SessionLiveTranscription {
public:
    enum class UnavailableReason { notSupported, modelUnavailable };

    // What the stop waits for: the pump, the drain, the final segments and the recognisers.
    struct Closing {
        std::optional<SessionTaskSlot> pump;
        std::optional<SessionTaskSlot> drain;
        std::optional<SessionTaskSlot> finals;
        std::shared_ptr<capture::LiveTranscriptionSession> live;
    };

    explicit SessionLiveTranscription(MeetingSession& owner);

    // A new recording: nothing ended early, nothing lost, no reason left.
    // `onDeviceEngine` says, whenever live transcription fails, whether the
    // transcription engine setting is the on-device one.
    void reset(std::function<bool()> onDeviceEngine);
    // True when a reason was shown.
    bool clearUnavailableReason();
    QCoro::Task<> start(AsyncStream<capture::TrackedBuffer> buffers, QString sessionID);

    Closing closing() const;
    // The stop's time limit ran out: every task of the close is asked to stop.
    static void cancel(const Closing& closing);
    QCoro::Task<> close(Closing closing);
    // The pump and the final segments stop; then the summary may stop before the feed goes.
    void stopReading();
    void stopFeed();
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

    MeetingSession& owner_;
    std::function<bool()> onDeviceEngine_;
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
