#pragma once

// Test doubles of the meeting session's recorder and recogniser: a recorder
// that writes real (tiny) track files and hands out the buffers a test
// pushes, and a recogniser that turns every buffer it receives into one final
// segment. Both can be held at their suspension points to race a start
// against a stop.

#include "Talvo_Desk/Session/SessionRecorder.h"

#include "MeetingCapture/Transcription/LiveTranscriber.h"
#include "Support/Async/WorkCompletion.h"

#include <QFile>

#include <mutex>

namespace talvo::desk::testing {

// One tenth of a second of a track, at `start` on its timeline.
inline capture::TrackedBuffer tenthOfASecond(meeting::SpeakerTrack track, double start)
{
    capture::TrackedBuffer buffer;
    buffer.track = track;
    buffer.buffer = platform::PcmBuffer::fromSamples({16000, 1}, std::vector<float>(1600, 0.25f));
    buffer.timelineStart = start;
    return buffer;
}

class ScriptedRecorder final : public SessionRecorder {
public:
    enum class StopMode { normal, throws, hangs };

    explicit ScriptedRecorder(QString folder) : folder_(std::move(folder)) {}

    bool microphoneGranted = true;
    bool startThrows = false;
    capture::DualTrackRecorder::SystemAudioState systemState{capture::SystemAudioSource::processTap, std::nullopt};
    std::optional<capture::DiskPreflight> preflight;
    StopMode stopMode = StopMode::normal;
    // Set before the call to hold it until the test marks the completion.
    std::optional<WorkCompletion> holdStart;
    std::optional<WorkCompletion> holdSystemState;
    std::optional<WorkCompletion> holdPreflight;
    WorkCompletion releaseStop; // for StopMode::hangs
    qint64 droppedBuffers = 0;
    double droppedAudio = 0;
    // What each track file holds: a few bytes that no decoder reads, unless
    // a test that sends the audio on hands in a real track.
    QByteArray trackBytes = QByteArrayLiteral("ADTS");

    QString baseName;
    int stopCalls = 0;

    QCoro::Task<bool> requestMicrophoneAccess() override { co_return microphoneGranted; }

    QCoro::Task<AsyncStream<capture::TrackedBuffer>> start(QString name) override
    {
        if (holdStart) {
            auto held = holdStart->finished();
            co_await held;
        }
        if (startThrows)
            throw capture::RecorderError(capture::RecorderError::Kind::microphoneUnavailable);
        baseName = name;
        const auto tracks = capture::trackURLs(folder_, name);
        for (const QString& path : {tracks.microphone, tracks.system}) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(trackBytes);
        }
        auto [stream, producer] = AsyncStream<capture::TrackedBuffer>::create(StreamBuffering::unbounded());
        buffers_.emplace(producer);
        auto [guardStream, guardProducer] =
            AsyncStream<capture::RecordingGuardStatus>::create(StreamBuffering::unbounded());
        guard_.emplace(guardProducer);
        pendingGuard_.emplace(std::move(guardStream));
        recording_ = true;
        co_return std::move(stream);
    }

    QCoro::Task<capture::DualTrackRecorderResult> stop() override
    {
        ++stopCalls;
        if (buffers_)
            buffers_->finish();
        if (guard_)
            guard_->finish();
        if (health_)
            health_->finish();
        recording_ = false;
        if (stopMode == StopMode::hangs) {
            auto released = releaseStop.finished();
            co_await released;
        }
        if (stopMode == StopMode::throws)
            throw capture::RecorderError(capture::RecorderError::Kind::notRecording);
        const auto tracks = capture::trackURLs(folder_, baseName);
        capture::DualTrackRecorderResult result;
        result.microphoneURL = tracks.microphone;
        result.systemURL = tracks.system;
        result.duration = seconds;
        result.droppedBuffers = droppedBuffers;
        result.droppedAudio = droppedAudio;
        co_return result;
    }

    QCoro::Task<capture::DualTrackRecorder::SystemAudioState> systemAudioState() override
    {
        if (holdSystemState) {
            auto held = holdSystemState->finished();
            co_await held;
        }
        co_return systemState;
    }

    QCoro::Task<std::optional<capture::DiskPreflight>> diskPreflight() override
    {
        if (holdPreflight) {
            auto held = holdPreflight->finished();
            co_await held;
        }
        co_return preflight;
    }

    QCoro::Task<AsyncStream<capture::RecordingGuardStatus>> guardStatusUpdates() override
    {
        if (pendingGuard_) {
            auto stream = std::move(*pendingGuard_);
            pendingGuard_.reset();
            co_return std::move(stream);
        }
        auto [stream, producer] = AsyncStream<capture::RecordingGuardStatus>::create(StreamBuffering::unbounded());
        producer.finish();
        co_return std::move(stream);
    }

    QCoro::Task<AsyncStream<capture::CaptureHealthUpdate>> healthUpdates() override
    {
        auto [stream, producer] = AsyncStream<capture::CaptureHealthUpdate>::create(StreamBuffering::unbounded());
        health_.emplace(producer);
        if (!recording_)
            producer.finish();
        co_return std::move(stream);
    }

    // One tenth of a second of a track, at `start` on its timeline.
    void push(meeting::SpeakerTrack track, double start)
    {
        if (buffers_)
            (void)buffers_->yield(tenthOfASecond(track, start));
    }

    void postGuardStatus(const capture::RecordingGuardStatus& status)
    {
        if (guard_)
            (void)guard_->yield(status);
        if (status.hasReachedLimit && guard_)
            guard_->finish();
    }

    double seconds = 12;

private:
    QString folder_;
    bool recording_ = false;
    std::optional<AsyncStreamProducer<capture::TrackedBuffer>> buffers_;
    std::optional<AsyncStreamProducer<capture::RecordingGuardStatus>> guard_;
    std::optional<AsyncStream<capture::RecordingGuardStatus>> pendingGuard_;
    std::optional<AsyncStreamProducer<capture::CaptureHealthUpdate>> health_;
};

// Turns every buffer into one final segment "<track> <n>" spanning the
// buffer on its track's timeline; can refuse to start, end early or fail.
class EchoTranscriber final : public capture::LiveTrackTranscribing {
public:
    struct Script {
        bool failStart = false;
        bool endEarlyOnFirstBuffer = false;
        // The run stops on an error with this text after the first buffer's segment.
        std::optional<QString> failOnFirstBuffer;
        bool partialsOnly = false; // every buffer gives a partial "<track> <n>" and no final
        // Every buffer is an utterance, dated as PocketSphinx dates it: first
        // its partial, from the utterance's start to all the audio heard
        // (the buffer and the pause after it that ended the utterance), then
        // its final text, from the first word to the last.
        bool partialThenFinal = false;
    };

    // The pause heard after an utterance before the recogniser ends it, and
    // where its first word starts, in seconds.
    static constexpr double pauseHeard = 0.4;
    static constexpr double firstWordAfter = 0.05;

    EchoTranscriber(meeting::SpeakerTrack track, Script script) : track_(track), script_(script) {}

    QCoro::Task<AsyncStream<meeting::CapturedSegment>> start(QString, capture::VolatileSegmentHandler onVolatile,
                                                             capture::TerminationHandler onEnd) override
    {
        if (script_.failStart)
            throw capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelUnavailable);
        auto [stream, producer] = AsyncStream<meeting::CapturedSegment>::create(StreamBuffering::unbounded());
        std::lock_guard lock(mutex_);
        producer_.emplace(producer);
        onEnd_ = std::move(onEnd);
        onVolatile_ = std::move(onVolatile);
        co_return std::move(stream);
    }

    QCoro::Task<> append(platform::PcmBuffer buffer, std::optional<double> timelineStart) override
    {
        std::unique_lock lock(mutex_);
        if (ended_ || !producer_)
            co_return;
        const double start = timelineStart.value_or(0);
        ++count_;
        const QString words = QStringLiteral("%1 %2").arg(meeting::speakerTrackName(track_)).arg(count_);
        if (script_.partialsOnly) {
            if (onVolatile_)
                onVolatile_(meeting::CapturedSegment(track_, start, start + buffer.duration(), words));
            co_return;
        }
        if (script_.partialThenFinal) {
            if (onVolatile_)
                onVolatile_(meeting::CapturedSegment(track_, start, start + buffer.duration() + pauseHeard, words));
            (void)producer_->yield(
                meeting::CapturedSegment(track_, start + firstWordAfter, start + buffer.duration(), words));
            co_return;
        }
        (void)producer_->yield(meeting::CapturedSegment(track_, start, start + buffer.duration(), words));
        if (script_.endEarlyOnFirstBuffer)
            endLocked(capture::LiveTranscriberTermination::endedEarly());
        else if (script_.failOnFirstBuffer)
            endLocked(capture::LiveTranscriberTermination::failed(*script_.failOnFirstBuffer));
    }

    QCoro::Task<> finish() override
    {
        std::lock_guard lock(mutex_);
        endLocked(capture::LiveTranscriberTermination::finished());
        co_return;
    }

    QCoro::Task<capture::LiveTrackInputLoss> inputLoss() override { co_return capture::LiveTrackInputLoss{}; }

private:
    void endLocked(const capture::LiveTranscriberTermination& termination)
    {
        if (ended_)
            return;
        ended_ = true;
        if (producer_)
            producer_->finish();
        if (onEnd_)
            onEnd_(termination);
    }

    meeting::SpeakerTrack track_;
    Script script_;
    std::mutex mutex_;
    std::optional<AsyncStreamProducer<meeting::CapturedSegment>> producer_;
    capture::TerminationHandler onEnd_;
    capture::VolatileSegmentHandler onVolatile_;
    int count_ = 0;
    bool ended_ = false;
};

} // namespace talvo::desk::testing
