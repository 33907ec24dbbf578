#pragma once

// Live transcription of one recorded track: the captured buffers are
// converted to the recogniser's format, placed on the track's timeline and
// queued for the recogniser (a bounded queue whose losses are counted); its
// results become captured segments, final ones on the output stream and
// partial ones through a handler; how the run ended is reported once.
//
// A LiveTranscriber is an actor: its state lives on a thread of its own and
// every operation but append hops there and back to the caller's thread.
// append, fifty times a second on each track, converts and queues its buffer
// on the caller's thread under a lock instead, and is done when it returns.
// The recogniser itself works on the speech layer's worker thread.

#include "MeetingCapture/Recorder/Policies/DroppedAudio.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Platform/Speech/SpeechRecognition.h"
#include "Support/Async/AsyncStream.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace talvo::media {
class PcmConverter;
}

namespace talvo {
class ActorThread;
}

namespace talvo::capture {

// How one track's run ended. `finished` is the one normal end.
struct LiveTranscriberTermination {
    enum class Kind {
        failed,     // stopped on an error; `text` is its description, `logText` the same in Italian
        finished,   // ended after finish was asked
        endedEarly, // ended without an error before finish was asked
    };
    Kind kind = Kind::finished;
    QString text;
    QString logText;

    // Without a text for the log, the log says `text`.
    static LiveTranscriberTermination failed(QString text, QString logText = {})
    {
        return {Kind::failed, std::move(text), std::move(logText)};
    }
    static LiveTranscriberTermination finished() { return {Kind::finished, {}, {}}; }
    static LiveTranscriberTermination endedEarly() { return {Kind::endedEarly, {}, {}}; }
    bool isNormal() const { return kind == Kind::finished; }
    // The failure as the log says it.
    const QString& loggedText() const { return logText.isEmpty() ? text : logText; }
    friend bool operator==(const LiveTranscriberTermination&, const LiveTranscriberTermination&) = default;
};

// Audio of one track that never reached the recogniser.
struct LiveTrackInputLoss {
    DroppedAudio droppedInput;       // pushed out of the recogniser's full queue
    DroppedAudio conversionFailures; // could not be converted to its format

    double seconds() const { return droppedInput.seconds + conversionFailures.seconds; }
    friend bool operator==(const LiveTrackInputLoss&, const LiveTrackInputLoss&) = default;
};

// Why a live transcriber could not start.
class LiveTranscriberError : public std::runtime_error {
public:
    enum class Kind {
        unsupportedLocale,   // no model for the language; `argument` is the requested locale
        modelDownloadFailed, // the model is not installed and installing it failed; `argument` says why
        permissionDenied,    // speech recognition is not authorised
        modelUnavailable,    // recognition is not available here, or the model cannot be used
    };

    LiveTranscriberError(Kind kind, QString argument = {});
    // With the argument in Italian too, for the log, where `argument` is in the interface's language.
    LiveTranscriberError(Kind kind, QString argument, QString argumentInItalian);
    Kind kind() const { return kind_; }
    const QString& argument() const { return argument_; }
    // "capture.error.speech.unsupportedLocale %@" (with the locale),
    // "capture.error.speech.downloadFailed %@" (with the reason),
    // "capture.error.speech.permissionDenied", "capture.error.speech.modelUnavailable";
    // in the interface's language or in the one given (Italian for the log).
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;

private:
    Kind kind_;
    QString argument_;
    std::optional<QString> argumentInItalian_;
};

// The user-facing description of any error a start or a run may end with, or
// its text in the language given (Italian for the log).
QString describeSpeechError(const std::exception_ptr& error, std::optional<QLocale::Language> language = std::nullopt);

using VolatileSegmentHandler = std::function<void(const meeting::CapturedSegment&)>;
using TerminationHandler = std::function<void(const LiveTranscriberTermination&)>;

// How the live transcription session drives one track's transcriber. Every
// implementation keeps its state on its own serial executor; the tasks
// resume on the caller's thread.
class LiveTrackTranscribing {
public:
    virtual ~LiveTrackTranscribing() = default;
    // Starts a run; returns the stream of final segments. Without a partial
    // handler no partial results are asked for. `onEnd` is called once, on
    // the transcriber's executor, when the run ends. Throws
    // LiveTranscriberError or the recogniser's SpeechError.
    virtual QCoro::Task<AsyncStream<meeting::CapturedSegment>> start(QString locale, VolatileSegmentHandler onVolatile,
                                                                     TerminationHandler onEnd) = 0;
    // Offers one captured buffer with its start on the track's timeline, when
    // known, from any thread. Never fails; a buffer that cannot be used is
    // dropped (and counted where it is a loss).
    virtual QCoro::Task<> append(platform::PcmBuffer buffer, std::optional<double> timelineStart) = 0;
    // Ends the input, lets the recogniser finalise what it has and releases it.
    virtual QCoro::Task<> finish() = 0;
    virtual QCoro::Task<LiveTrackInputLoss> inputLoss() = 0;
};

// Converts captured buffers into the recogniser's format, rebuilding its
// resampler only when the source format changes. Used on one thread.
class LiveAudioConverter {
public:
    explicit LiveAudioConverter(platform::AudioFormat target);
    ~LiveAudioConverter();

    // The buffer itself when it is already in the target format; nothing when
    // it cannot be converted (counted) or the resampler gave nothing yet.
    std::optional<platform::PcmBuffer> convert(const platform::PcmBuffer& buffer);

    const platform::AudioFormat& targetFormat() const { return target_; }
    qint64 formatChanges() const { return formatChanges_; }
    qint64 failures() const { return failures_; }
    const DroppedAudio& failedAudio() const { return failedAudio_; }

private:
    void recordFailure(const platform::PcmBuffer& buffer);

    platform::AudioFormat target_;
    std::optional<platform::AudioFormat> source_;
    std::unique_ptr<media::PcmConverter> converter_;
    qint64 formatChanges_ = 0;
    qint64 failures_ = 0;
    DroppedAudio failedAudio_;
};

// The producing end of a recogniser run's input queue, with loss accounting.
class BoundedAnalyzerInput {
public:
    explicit BoundedAnalyzerInput(platform::SpeechStreamRun& run) : run_(&run) {}

    // True when the chunk was accepted (perhaps pushing out the oldest one,
    // which is counted); false when the input is closed.
    bool yield(platform::SpeechChunk chunk);
    // No more chunks are accepted; the recogniser sees the end of its input.
    void close();

    bool isClosed() const { return isClosed_; }
    const DroppedAudio& dropped() const { return dropped_; }

private:
    platform::SpeechStreamRun* run_;
    DroppedAudio dropped_;
    bool isClosed_ = false;
};

class LiveTranscriber final : public LiveTrackTranscribing {
public:
    // How many chunks wait for the recogniser: about 30 s of each track at
    // the rates its buffers arrive.
    static constexpr qint64 microphoneInputCapacity = 360;
    static constexpr qint64 systemInputCapacity = 3000;
    // A timeline start further ahead than this of where the previous buffer
    // ended re-anchors the track's timeline; smaller differences, and every
    // backward one, are absorbed.
    static constexpr double reanchorThreshold = 0.5;

    LiveTranscriber(meeting::SpeakerTrack track, std::shared_ptr<platform::SpeechRecognizing> speech);
    ~LiveTranscriber() override;

    meeting::SpeakerTrack track() const { return track_; }

    QCoro::Task<AsyncStream<meeting::CapturedSegment>> start(QString locale, VolatileSegmentHandler onVolatile,
                                                             TerminationHandler onEnd) override;
    QCoro::Task<> append(platform::PcmBuffer buffer, std::optional<double> timelineStart) override;
    QCoro::Task<> finish() override;
    QCoro::Task<LiveTrackInputLoss> inputLoss() override;

    QCoro::Task<std::optional<LiveTranscriberTermination>> termination();
    QCoro::Task<qint64> conversionFailureCount();

    struct State;

private:
    meeting::SpeakerTrack track_;
    std::unique_ptr<ActorThread> thread_;
    std::shared_ptr<State> state_;
};

} // namespace talvo::capture
