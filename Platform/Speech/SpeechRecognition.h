#pragma once

// The on-device speech recogniser as the transcribers see it: whether it may
// and can run, which languages it has a model for, the audio format it
// wants, a streaming run per recorded track, and the analysis of a whole
// recording. The Linux backend is PocketSphinx (PocketSphinxSpeech.h); the
// tests use a scripted double.
//
// Times are seconds on the caller's timeline: every chunk of audio carries
// where it starts, so results keep their true place even when the caller
// dropped audio before handing it over.

#include "Platform/Audio/PcmBuffer.h"
#include "Support/Async/AsyncStream.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QLocale>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

namespace talvo::platform {

// Whether the user lets the app recognise speech. Recognition runs on the
// device with the user's own models, so on Linux there is nobody to ask and
// the answer is always `authorized`; the other cases keep the seam for
// systems that ask.
enum class SpeechAuthorization { notDetermined, denied, restricted, authorized };

// Whether a language's model can be used: installed in a folder; not
// installed but offered by the vendor's catalogue (supported), or being
// downloaded; or neither (unsupported).
enum class SpeechAssetStatus { unsupported, supported, downloading, installed };

// A piece of audio for a streaming run: samples in the run's format and where
// they start on the caller's timeline.
struct SpeechChunk {
    PcmBuffer buffer;
    double start = 0;
};

// Recognised text. A partial (volatile) result is the running guess of the
// utterance in progress and is replaced by later ones; a final result is the
// recogniser's last word on one utterance.
struct SpeechResult {
    QString text; // words separated by single spaces
    double start = 0;
    double end = 0;
    bool isFinal = false;

    friend bool operator==(const SpeechResult&, const SpeechResult&) = default;
};

// How a run that stopped on an error ended: the user-facing description.
struct SpeechFailure {
    QString description;
    QString logText; // the same in Italian, for the log; empty: the description

    friend bool operator==(const SpeechFailure&, const SpeechFailure&) = default;
};

// What a streaming run reports: results in order and, when it fails, one
// failure as its last element.
using SpeechEvent = std::variant<SpeechResult, SpeechFailure>;

// A run or an analysis that could not start, or input the recogniser cannot
// take. The description is user-facing.
class SpeechError : public std::runtime_error {
public:
    enum class Kind {
        noModel,      // the language has no usable model
        modelFailed,  // the model is there but the recogniser could not load it
        decodeFailed, // the recogniser refused the audio
        wrongFormat,  // audio in another format than the run's
    };

    SpeechError(Kind kind, QString detail);
    // With the detail in Italian too, for the log, where `detail` is in the interface's language.
    SpeechError(Kind kind, QString detail, QString detailInItalian);

    Kind kind() const { return kind_; }
    const QString& detail() const { return detail_; }
    // "capture.error.speech.recognizerFailed %@" with the detail, in the
    // interface's language or in the one given (Italian for the log).
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;

private:
    Kind kind_;
    QString detail_;
    std::optional<QString> detailInItalian_;
};

// What became of a chunk offered to a run's input queue.
struct SpeechInputOutcome {
    enum class Kind {
        enqueued,  // waiting to be recognised
        pushedOut, // enqueued, and the oldest waiting chunk was dropped for it
        closed,    // the run takes no more input; the chunk was discarded
    };
    Kind kind = Kind::enqueued;
    std::optional<SpeechChunk> dropped; // with pushedOut: the chunk that was dropped
};

// One recognition run over the audio of one track, on a worker thread of the
// recogniser's (which may decode other runs in turn). Input waits in a queue
// that keeps the newest chunks: a recogniser that falls behind loses the
// oldest audio instead of holding up the caller.
//
// Calling order: takeResults and start once, appends, then finalize.
// append and endInput may be called from any thread; the tasks resume on the
// thread that awaited them. Destroying a run stops its decoding (waiting for
// the chunk in progress) and ends its results without further finals.
class SpeechStreamRun {
public:
    virtual ~SpeechStreamRun() = default;

    // Loads the model and starts recognising what the queue holds. Throws
    // SpeechError when the model cannot be loaded.
    virtual QCoro::Task<> start() = 0;
    // Never blocks: a full queue drops its oldest chunk for this one.
    virtual SpeechInputOutcome append(SpeechChunk chunk) = 0;
    // No more input: what is queued is still recognised.
    virtual void endInput() = 0;
    // The results: partial ones only when the run was made for them, a final
    // one at each end of an utterance, then the end of the stream once the
    // input has ended and all of it is recognised (or after a failure).
    virtual AsyncStream<SpeechEvent> takeResults() = 0;
    // Ends the input and returns once the results have ended; at once for a
    // run that never started.
    virtual QCoro::Task<> finalize() = 0;
};

// Audio pulled by an analysis, on the recogniser's worker thread.
class SpeechAudioSource {
public:
    virtual ~SpeechAudioSource() = default;
    // The next piece of audio in the recogniser's format; nothing at the end.
    // Throws (a std::exception with a user-facing text) when reading fails.
    virtual std::optional<PcmBuffer> read() = 0;
};

class SpeechRecognizing {
public:
    virtual ~SpeechRecognizing() = default;

    virtual SpeechAuthorization authorizationStatus() const = 0;
    virtual QCoro::Task<SpeechAuthorization> requestAuthorization() = 0;
    // Whether recognition works on this machine at all.
    virtual bool isAvailable() const = 0;
    // The locale the recogniser uses for `requested` ("it-IT", "it_IT.UTF-8",
    // "it"), or nothing when it has no model for that language.
    virtual std::optional<QString> supportedLocale(const QString& requested) const = 0;
    virtual SpeechAssetStatus assetStatus(const QString& locale) const = 0;
    // Makes the locale's model installed, or throws (a SpeechModelError, with
    // a user-facing description) why it cannot be now. A model is tens of
    // megabytes: it is downloaded when the user asks for it, never because a
    // run is about to start, so a locale that is only supported or still
    // downloading is refused here.
    virtual QCoro::Task<> installAssets(const QString& locale) = 0;
    // The format runs and analyses take; nothing when the locale has no model.
    virtual std::optional<AudioFormat> preferredFormat(const QString& locale) const = 0;

    // A run for a supported locale; `inputCapacity` chunks wait at most.
    virtual std::unique_ptr<SpeechStreamRun> makeStreamRun(const QString& locale, bool volatileResults,
                                                           qint64 inputCapacity) = 0;
    // Recognises a whole source, final results only, in order, timed from
    // the source's first sample. Throws SpeechError, or what the source threw.
    virtual QCoro::Task<QList<SpeechResult>> analyze(const QString& locale,
                                                     std::unique_ptr<SpeechAudioSource> source) = 0;
};

} // namespace talvo::platform
