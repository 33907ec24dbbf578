#pragma once

// Records one meeting as two track files, the microphone and the system
// audio, kept on the same timeline: wherever a track loses audio (a stall, a
// restart, an interruption, dropped buffers, the machine asleep) the lost
// time is written as silence before its next buffer, so the two files can be
// mixed without drift. A track that lost its source (a sound server that
// never came back) grows with silence while the recording runs on, and each
// file that holds audio is as long as the recording at its stop. A stalled or
// interrupted track is restarted on its own while the other keeps recording.
//
// The recorder is an actor: it lives on its own thread and event loop, and
// every operation runs there, one at a time, interleaving with the others
// only where it awaits. Each public operation hops onto that thread and back
// to the caller's thread before it returns. Work that resumes after a later
// start or stop sees a changed generation and does nothing.

#include "MeetingCapture/Recorder/Policies/AudioDropCounter.h"
#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "MeetingCapture/Recorder/RecorderResult.h"
#include "MeetingCapture/Recorder/TrackedBuffer.h"
#include "MeetingCapture/Sources/CaptureInterfaces.h"
#include "MeetingCapture/Tracks/TrackWriter.h"
#include "Platform/Power/PowerEvents.h"
#include "Support/Async/AsyncStream.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::capture {

struct CaptureConnections;

class DualTrackRecorder {
public:
    // Timing constants; each name carries its unit.
    struct Tuning {
        double stallThresholdSeconds = 10;                     // a track without buffers this long is stalled
        double watchdogIntervalSeconds = 2;                    // period of the watchdog
        double maximumRestartBackoffSeconds = 300;             // longest wait between automatic restarts
        double alignmentToleranceSeconds = 1;                  // a lag up to this gets no silence
        double restartAlignmentToleranceSeconds = 0.1;         // the same right after a restart
        double interruptionSettleDelaySeconds = 0.5;           // wait after an interruption before the restart
        double wakeSettleDelaySeconds = 2;                     // wait after the system woke before the restarts
        QList<double> restartRetryDelaysSeconds{0.5, 1, 2, 4}; // microphone start attempts; quick restart retries
        double alignmentSliceSeconds = 5;                      // length of one piece of silence while a gap is filled
        double deferredPadThresholdSeconds = 60;               // a longer lag is filled while new buffers are held
        double heldDuringPadSeconds = 120;                     // most audio held per track during such a fill
        double writeFailureLogIntervalSeconds = 60;            // while writes keep failing, one log line this often
        double serverReturnPollSeconds = 0.25;                 // while the sound server is away, asked this often
        double deviceReturnWaitSeconds = 30;                   // the server back, its missing device polled this long
        // On the live stream a track's delivery waits for the other track's
        // next one, so that its reader wakes once for both: never longer
        // than this (real time), beyond either track's time between
        // deliveries (85 ms of the microphone's, 80 of the system audio's).
        // While the microphone flows, the system audio's queue likewise
        // wakes the recorder only once it holds this much audio, or this
        // long after the microphone's last delivery: the microphone's drain
        // takes its buffers on the way, a wake-up of the recorder's thread
        // fewer a delivery, and its delivery goes on live with the
        // microphone's all the same.
        double liveHoldSeconds = 0.12;

        static const Tuning& defaults();
    };

    // What the recorder is built from; every closure may be called from any thread.
    struct Dependencies {
        std::function<bool()> microphoneAuthorized;
        std::function<std::unique_ptr<MicrophoneCapturing>()> makeMicrophone;
        std::function<std::unique_ptr<SystemAudioCapturing>(SystemAudioSource)> makeSystemCapturer;
        std::function<QList<SystemAudioSource>()> systemSources;
        // Opens a track file for buffers of the given format; throws when it cannot.
        std::function<std::unique_ptr<TrackWriting>(const QString& path, platform::AudioFormat format)> makeWriter;
        // Whether the sound server answers now. While it does not, a track
        // whose restart failed is not restarted again on the watchdog's
        // growing back-off: after the failed restart it is asked every
        // `serverReturnPollSeconds` (off the recorder's thread, since a
        // frozen server keeps it waiting), and the track is restarted as
        // soon as the server is back. A server may answer before its
        // devices are there: once it is back, and after an interruption's
        // or a wake's failed restart while it answers, the track is tried
        // again every poll for up to `deviceReturnWaitSeconds`, its failures
        // reported once. The watchdog also asks right after a restart of
        // its own failed, and restarts the track at once (once a stall)
        // when the server answers by then. None: not known.
        std::function<bool()> soundServerAnswers;
        std::shared_ptr<platform::PowerEventSource> powerEvents;
        // Held while recording, ready to sleep once the tracks are on disk.
        std::shared_ptr<platform::RecordingActivityAsserting> activity;
        // The one source of time and of waits.
        const Clock* clock = &Clock::system();

        // The real devices on the user's sound server, FFmpeg track writers,
        // logind's sleep signals and inhibitor, the system clock. The sound
        // server has no per-app microphone permission on Linux, so access
        // counts as granted; a missing server shows at the start as the
        // microphone being unavailable.
        static Dependencies live();
        // The same on the servers that `connections` names.
        static Dependencies live(const CaptureConnections& connections);
    };

    struct SystemAudioState {
        std::optional<SystemAudioSource> source; // none while the system track is unavailable
        std::optional<QString> error;            // why the last system source failed to start

        friend bool operator==(const SystemAudioState&, const SystemAudioState&) = default;
    };

    using Result = DualTrackRecorderResult;

    // Capacity of the merged live stream: 10 s at the combined nominal rate.
    static constexpr qint64 liveStreamCapacity = 1120;
    // Capacity of the microphone's input queue: 40 s at 12 buffers a second.
    static constexpr qint64 microphoneQueueCapacity = 480;
    // Poll interval of the recording guard.
    static constexpr double guardPollIntervalSeconds = 20;

    DualTrackRecorder(QString directory, RecordingBudget budget, std::shared_ptr<const DiskSpaceProbing> probe,
                      Dependencies dependencies, Tuning tuning = Tuning::defaults());
    // The form the meeting session uses: live dependencies, default tuning.
    DualTrackRecorder(QString directory, RecordingBudget budget, std::shared_ptr<const DiskSpaceProbing> probe);
    // Ends a recording that still runs (its files are kept as they are) and
    // waits for the recorder's own tasks to end. No operation may be in
    // flight when the recorder is destroyed.
    ~DualTrackRecorder();
    DualTrackRecorder(const DualTrackRecorder&) = delete;
    DualTrackRecorder& operator=(const DualTrackRecorder&) = delete;

    // The two files of a recording: "<baseName>-mic.aac" and "<baseName>-system.aac".
    static TrackURLs trackURLs(const QString& directory, const QString& baseName)
    {
        return capture::trackURLs(directory, baseName);
    }

    // Whether the microphone may be recorded. The sound server grants every
    // local client its sources, so there is nothing to ask on Linux: true.
    static QCoro::Task<bool> requestMicrophoneAccess();

    // Starts a recording; returns the merged live stream of written buffers
    // (newest 1120 kept). `baseName` is the meeting's UUID. Throws
    // RecorderError (alreadyRecording, invalidIdentifier,
    // microphonePermissionDenied, insufficientDiskSpace), the folder's error,
    // or the microphone's or the writer's error when the microphone track
    // cannot be started.
    QCoro::Task<AsyncStream<TrackedBuffer>> start(QString baseName);
    // Ends the recording and tells which files were kept. Throws
    // RecorderError::notRecording when none runs.
    QCoro::Task<Result> stop();

    QCoro::Task<bool> isRecording() const;
    QCoro::Task<CaptureHealth> health() const;
    QCoro::Task<SystemAudioState> systemAudioState() const;
    QCoro::Task<DroppedAudio> liveDrops() const;
    QCoro::Task<std::optional<DiskPreflight>> diskPreflight() const;
    QCoro::Task<DiskPreflight> preflight() const;
    // Guard statuses of the running recording; a finished stream when none runs.
    QCoro::Task<AsyncStream<RecordingGuardStatus>> guardStatusUpdates() const;
    // Health updates of the running recording, starting with `started`; a
    // new request ends the previous stream; a finished stream when none runs.
    QCoro::Task<AsyncStream<CaptureHealthUpdate>> healthUpdates();

    class Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace talvo::capture
