#pragma once

// The recorder's state and operations, all confined to the recorder's own
// thread (see DualTrackRecorder.h). Private to the recorder's files.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "MeetingCapture/Recorder/TrackInputQueue.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Async/Latch.h"
#include "Support/Async/TaskCount.h"
#include "Support/Log.h"

#include <QLocale>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <array>
#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <vector>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcDualTrackRecorder, "DualTrackRecorder")

namespace recorder {

inline std::size_t slot(meeting::SpeakerTrack track) { return track == meeting::SpeakerTrack::microphone ? 0 : 1; }

// A value per track.
template <class T>
class PerTrack {
public:
    bool has(meeting::SpeakerTrack t) const { return values_[slot(t)].has_value(); }
    T* find(meeting::SpeakerTrack t) { return values_[slot(t)] ? &*values_[slot(t)] : nullptr; }
    const T* find(meeting::SpeakerTrack t) const { return values_[slot(t)] ? &*values_[slot(t)] : nullptr; }
    T& operator[](meeting::SpeakerTrack t)
    {
        auto& v = values_[slot(t)];
        if (!v)
            v.emplace();
        return *v;
    }
    void set(meeting::SpeakerTrack t, T value) { values_[slot(t)] = std::move(value); }
    void erase(meeting::SpeakerTrack t) { values_[slot(t)].reset(); }
    void clear()
    {
        for (auto& v : values_)
            v.reset();
    }
    bool empty() const { return !values_[0] && !values_[1]; }

private:
    std::array<std::optional<T>, 2> values_;
};

// A set of tracks.
class TrackSet {
public:
    // True when the track was not in the set before.
    bool insert(meeting::SpeakerTrack t) { return !std::exchange(bits_[slot(t)], true); }
    // True when the track was in the set.
    bool remove(meeting::SpeakerTrack t) { return std::exchange(bits_[slot(t)], false); }
    bool contains(meeting::SpeakerTrack t) const { return bits_[slot(t)]; }
    void clear() { bits_ = {false, false}; }

private:
    std::array<bool, 2> bits_{false, false};
};

// The gap flag shared by a track's capture handler and the recorder: set
// when the handler loses a buffer or a restart begins, cleared when a buffer
// is queued; the next queued buffer carries it.
struct GapMarker {
    std::atomic<bool> pending{false};
};

// Everything the recorder keeps for one track of the running recording. A
// recording's end, or the roll-back of its start, resets every lane at once.
struct TrackLane {
    // The file.
    std::unique_ptr<TrackWriting> writer;    // none while the track is not recorded
    QString path;                            // the track file
    std::optional<Duration> startedAt;       // continuous clock: when its capture started
    std::optional<Duration> restartedAt;     // continuous clock: when a restart last gave it a new capturer
    bool writeFailing = false;               // writes fail; reported once until one succeeds
    std::optional<Duration> failureLoggedAt; // continuous clock: the last failure logged in this run
    qint64 failuresNotLogged = 0;            // failures of this run since then

    // The way from the device to the file.
    std::shared_ptr<TrackInputQueue> input; // the device's buffers, in arrival order
    std::shared_ptr<Latch> drained;         // set once the drain of `input` has ended
    std::shared_ptr<GapMarker> gapMarker;   // shared with the device's buffer handler
    bool gapCarry = false;                  // the next buffer written follows lost time
    bool reachingStart = false;             // from the start until its audio is in step with the clock
    std::optional<double> firstKeptAt;      // meanwhile: when its first buffer kept came in, after the start
    double droppedBeforeStart = 0;          // meanwhile: seconds of audio from before the start
    bool restartGap = false;                // the next gap is the one a restart left

    // Restarts.
    qint64 restartAttempts = 0;                    // watchdog restarts since the track was last live
    std::optional<Duration> nextRestartAt;         // no watchdog restart before this
    bool pendingRestart = false;                   // asked again while a restart ran: one more round
    bool restartFailed = false;                    // the last restart failed
    std::optional<CancellationSource> retryTask;   // the retries that follow a failed restart
    bool serverAway = false;                       // a restart failed and the sound server did not answer
    std::optional<CancellationSource> serverWatch; // watches for the server's return while it is away
    bool retriedOnAnswer = false;        // this stall's back-off was set aside once for a server that answered
    bool awaitingDevice = false;         // the server answers, the track's device is awaited: tried once a poll
    bool awaitedFailureReported = false; // a failed attempt of this wait was reported: the others are not

    // Gap filling.
    bool padding = false;                     // silence is being written
    std::shared_ptr<Latch> padTask;           // a long gap being filled off the drain path
    std::vector<TrackedBuffer> heldDuringPad; // buffers that arrived meanwhile
    double heldSeconds = 0;                   // their length
    bool heldGapPending = false;              // one was dropped: the next held one follows a gap
    bool paddedWithoutSource = false;         // silence stands in for a source that failed to restart
};

// The user-visible description of a failure, or its text in the language
// given (Italian for the log).
QString describe(const std::exception_ptr& error, std::optional<QLocale::Language> language = std::nullopt);
// Why the machine is kept awake, as logind shows it.
QString recordingActivityReason();

} // namespace recorder

class DualTrackRecorder::Core : public std::enable_shared_from_this<DualTrackRecorder::Core> {
public:
    Core(QString directory, RecordingBudget budget, std::shared_ptr<const DiskSpaceProbing> probe,
         Dependencies dependencies, Tuning tuning);
    ~Core();

    QObject* actor() const { return actor_; }
    void launchThread();
    // Ends whatever still runs and waits for the recorder's tasks (called
    // from the owner's thread during destruction).
    void shutdownFromOwner();

    // Reads.
    bool isRecording() const { return startedAt_.has_value(); }
    const CaptureHealth& healthState() const { return healthState_; }
    SystemAudioState systemAudioState() const { return {activeSystemSource_, systemFailure_}; }
    DroppedAudio liveDrops() const { return liveDrops_; }
    const std::optional<DiskPreflight>& diskPreflight() const { return diskPreflight_; }
    DiskPreflight preflight() const { return limits_->preflight(); }
    AsyncStream<RecordingGuardStatus> guardStatusUpdates();
    AsyncStream<CaptureHealthUpdate> healthUpdates();

    // Start and roll-back.
    QCoro::Task<AsyncStream<TrackedBuffer>> start(QString baseName);
    // The microphone track: its capturer (with a few attempts) and its
    // writer. On failure everything the start opened is rolled back and the
    // error is thrown.
    QCoro::Task<> startMicrophone(QString path, std::shared_ptr<TrackInputQueue> input);
    // The system track from the first source that works; none working is no
    // error (the recording goes on with the microphone alone).
    QCoro::Task<> startSystemAudio(QString path);
    QCoro::Task<> rollBackStart();
    static void removeFileIfPresent(const QString& path);

    // Capture handler and track inputs.
    BufferHandler makeBufferHandler(meeting::SpeakerTrack track, const std::shared_ptr<TrackInputQueue>& queue);
    InterruptionHandler makeInterruptionHandler(meeting::SpeakerTrack track);
    std::shared_ptr<TrackInputQueue> openTrackInput(meeting::SpeakerTrack track, qint64 capacity);
    QCoro::Task<> finishTrackInputs();

    // Drain, write and gap filling.
    // Writes the buffer, or holds it while a gap is filled; what must wait
    // (the silence of a gap before it) is the task given back, which the
    // drain awaits before the next buffer.
    std::optional<QCoro::Task<>> consume(TrackedBuffer buffer);
    // Leaves out of a buffer what it holds from before the recording's
    // start; false when nothing of it is left.
    bool keepFromStart(TrackedBuffer& buffer, Duration fallback);
    // `tolerance`: the longest lag left unfilled, in seconds.
    QCoro::Task<> write(TrackedBuffer buffer, bool fillGap, Duration now, double tolerance);
    // The buffer to its file and on towards the live stream, with no gap before it.
    void writeNow(TrackedBuffer buffer);
    QCoro::Task<> padGap(TrackedBuffer buffer);
    void holdDuringPad(TrackedBuffer buffer);
    QCoro::Task<> insertSilence(meeting::SpeakerTrack track, const TrackedBuffer& before, Duration now,
                                double tolerance);
    // Writes `gap` seconds of silence into the track in slices, yielding
    // between them; a long gap is left unwritten once a stop has begun.
    // Counts and publishes what it wrote and returns it, in seconds.
    QCoro::Task<double> writeSilence(meeting::SpeakerTrack track, double gap);
    // A track whose restart failed has no source, and its file would end at
    // the loss while the recording goes on: while it has none, its lag
    // behind the recording is written as silence, off the drain path, the
    // buffers of a source that comes back meanwhile held and written after
    // it. No-op while anything else writes the track or may still deliver.
    void padWithoutSource(meeting::SpeakerTrack track);
    // At the stop: each track that holds audio is brought to the recording's
    // length, `end` on the continuous clock.
    QCoro::Task<> padToTheEnd(Duration end);
    void finishPadding(meeting::SpeakerTrack track);
    // Hands the buffers written since the last time on to the live stream.
    void handOnLive();
    // A delivery of `track` is written: hands the batch on when the other
    // track's next delivery is not due or is in it already; otherwise it
    // waits for it, at most `Tuning::liveHoldSeconds`.
    void liveDeliveryWritten(meeting::SpeakerTrack track);
    // Whether the system audio's queue waits for the microphone's drain to
    // take its buffers (see TrackInputQueue::deferWakeups): while the
    // microphone flows and the recording is not stopping.
    void pairWakeups();
    // The microphone's delivery is written: the system audio's queue is taken.
    void microphoneDrained();
    // Wakes the system audio's drain for what its queue holds.
    void takeDeferredSystemAudio();
    void noteWriteFailure(meeting::SpeakerTrack track, const std::exception_ptr& error);
    void noteWriteSuccess(meeting::SpeakerTrack track);
    void publishHealth(const CaptureHealthEvent& event);

    // Watchdog, interruptions and restarts.
    QCoro::Task<> watchdogTick();
    QCoro::Task<> handleInterruption(meeting::SpeakerTrack track, QString reason);
    QCoro::Task<> restartTrack(meeting::SpeakerTrack track, bool retryOnFailure);
    // After a restart's start attempt: keeps the fresh capturer in `slot`, or
    // stops it when the start failed or the recording it was for is over.
    // False when the restart has nothing more to do.
    template <class Capturer>
    bool adoptRestarted(std::unique_ptr<Capturer>& fresh, const std::exception_ptr& failure, qint64 generation,
                        std::unique_ptr<Capturer>& slot)
    {
        if (failure) {
            if (fresh)
                fresh->stop();
            return true;
        }
        if (generation_ != generation || !startedAt_) {
            fresh->stop();
            return false;
        }
        slot = std::move(fresh);
        return true;
    }
    // A failed restart's track waits for the sound server to answer again.
    void noteServerAway(meeting::SpeakerTrack track);
    // After a failed restart: while the sound server does not answer, asks
    // again every `serverReturnPollSeconds` and restarts the track as soon as
    // it does. A server that answers may not have its devices yet: after its
    // return, and with `awaitDevice` (a restart an interruption or a wake
    // asked for) also when it answers at once, the track is tried again
    // every poll for up to `deviceReturnWaitSeconds`, the quick retries
    // then taking over. No-op without `soundServerAnswers` or while a watch
    // runs, which has the track to itself.
    void watchServerReturn(meeting::SpeakerTrack track, bool awaitDevice);
    void scheduleRetry(meeting::SpeakerTrack track);
    QCoro::Task<bool> retryRestart(meeting::SpeakerTrack track, qint64 generation);

    // Power, checkpoint and stop.
    void startPowerMonitoring();
    QCoro::Task<> handlePowerEvent(platform::PowerEvent event);
    void checkpoint();
    QCoro::Task<Result> stop();

private:
    Duration now() const { return deps_.clock->continuousNow(); }
    double writtenSeconds(meeting::SpeakerTrack track) const;
    double gapBefore(const TrackedBuffer& buffer, Duration fallback) const;
    TrackWriting* writer(meeting::SpeakerTrack track) const;
    bool isRecorded(meeting::SpeakerTrack track) const { return writer(track) != nullptr; }
    recorder::TrackLane& lane(meeting::SpeakerTrack track) { return lanes_[track]; }
    TaskCount taskCount() const { return TaskCount(liveTasks_); }
    // A sleep on the recorder's clock that ends early when `token` or the
    // recorder's shutdown is cancelled; true when the time elapsed.
    QCoro::Task<bool> sleep(double seconds, CancellationToken token = {});
    void startWatchdog();
    void endRecordingTasks();

    static QCoro::Task<> drainLoop(std::weak_ptr<Core> weak, std::shared_ptr<TrackInputQueue> queue,
                                   std::shared_ptr<Latch> done, TaskCount count);
    static QCoro::Task<> padTask(std::weak_ptr<Core> weak, TrackedBuffer buffer, std::shared_ptr<Latch> done,
                                 TaskCount count);
    static QCoro::Task<> sourcelessPadTask(std::weak_ptr<Core> weak, meeting::SpeakerTrack track,
                                           std::shared_ptr<Latch> done, TaskCount count);
    // Writes the buffers held while a fill ran, then clears the fill's state.
    QCoro::Task<> writeHeldDuringPad(meeting::SpeakerTrack track);
    static QCoro::Task<> watchdogLoop(std::weak_ptr<Core> weak, double interval, CancellationToken token,
                                      const Clock* clock, TaskCount count);
    static QCoro::Task<> retryLoop(std::weak_ptr<Core> weak, QList<double> delays, meeting::SpeakerTrack track,
                                   qint64 generation, CancellationToken token, TaskCount count);
    static QCoro::Task<> serverWatchLoop(std::weak_ptr<Core> weak, meeting::SpeakerTrack track, qint64 generation,
                                         bool awaitDevice, CancellationToken token, TaskCount count);
    static QCoro::Task<> interruptionTask(std::weak_ptr<Core> weak, meeting::SpeakerTrack track, QString reason,
                                          TaskCount count);
    static QCoro::Task<> powerLoop(std::weak_ptr<Core> weak, CancellationToken token, TaskCount count);

    friend class DualTrackRecorder;

    QThread thread_;
    QObject* actor_ = nullptr;
    std::shared_ptr<std::atomic<int>> liveTasks_ = std::make_shared<std::atomic<int>>(0);
    CancellationSource shutdown_;

    QString directory_;
    std::unique_ptr<RecordingGuardMonitor> limits_;
    Dependencies deps_;
    Tuning tuning_;
    std::shared_ptr<platform::PcmBufferPool> pool_ = std::make_shared<platform::PcmBufferPool>();

    std::unique_ptr<MicrophoneCapturing> micCapturer_;
    std::unique_ptr<SystemAudioCapturing> systemCapturer_;
    std::optional<SystemAudioSource> activeSystemSource_;
    recorder::PerTrack<recorder::TrackLane> lanes_;
    // Outside the lanes, so that ending a recording leaves it alone: a
    // restart still under way when its recording ended clears its own
    // track's flag when it returns.
    recorder::TrackSet restarting_;
    std::optional<Date> startedAtDate_; // wall clock, for the record
    std::optional<Duration> startedAt_; // continuous clock: gaps, stalls and the duration
    std::optional<QString> systemFailure_;
    qint64 generation_ = 0;
    std::optional<AsyncStreamProducer<TrackedBuffer>> bufferContinuation_;
    // The buffers written and not yet handed on to the live stream: a track's
    // buffers come a server's delivery at a time (eight of the system audio's
    // together), and handed on one by one each woke the stream's reader on
    // its thread for one buffer. A delivery of one track waits for the other
    // track's next one, which the server sends within a delivery's time, so
    // that the reader (the session, on the interface thread) wakes once for
    // both; a track whose other is not recorded or not flowing goes on alone.
    // They go once both are in, once the first has waited its longest, at a
    // stop or a gap's end, or once this many wait.
    std::vector<TrackedBuffer> liveBatch_;
    static constexpr std::size_t liveBatchLimit = 24;
    // Real time, whatever the recorder's clock: only how soon the reader
    // wakes depends on it. The actor's child, on its thread.
    QTimer* liveHold_ = nullptr;
    QTimer* systemWake_ = nullptr; // see pairWakeups
    std::shared_ptr<AudioDropCounter> drops_ = std::make_shared<AudioDropCounter>();
    DroppedAudio liveDrops_;
    CaptureHealth healthState_;
    std::optional<AsyncStreamProducer<CaptureHealthUpdate>> healthContinuation_;
    std::optional<CancellationSource> watchdogTask_;
    std::optional<CancellationSource> powerTask_;
    std::optional<AsyncStream<platform::PowerEvent>> powerEvents_;
    bool isStarting_ = false;
    bool isStopping_ = false;
    std::optional<DiskPreflight> diskPreflight_;
};

} // namespace talvo::capture
