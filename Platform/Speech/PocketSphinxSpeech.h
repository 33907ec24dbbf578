#pragma once

// The speech recogniser of the Linux build: PocketSphinx, with the models the
// registry finds (the configured folders, the one the user chose, the ones
// the app installed), read again at every question. Each streaming run and
// each analysis has its own decoder; the streaming runs of one recogniser
// (the two tracks of a recording) are decoded in turn on one thread, each
// analysis on a worker thread of its own. Partial results come from the
// decoder's running hypothesis, and a final result from each end of
// utterance, timed by the frames of its words. Before a decoder loads a
// model, the registry's guard checks it in a process of its own when its
// files changed since their last check (SpeechModelGuard.h): a model that
// fails fails the run's start, never the process. PocketSphinx's own headers
// stay inside the .cpp.

#include "Platform/Speech/SpeechModelRegistry.h"
#include "Platform/Speech/SpeechModels.h"
#include "Platform/Speech/SpeechRecognition.h"

#include <functional>
#include <memory>
#include <mutex>

namespace talvo::platform {

class PocketSphinxSpeech final : public SpeechRecognizing {
public:
    // A fixed map of folders.
    explicit PocketSphinxSpeech(SpeechModelFolders folders);
    explicit PocketSphinxSpeech(std::shared_ptr<const SpeechModelRegistry> models);

    // Loads the model once, as a run would, in a process of its own (the
    // program `modelCheckProgram`): on some broken models PocketSphinx ends
    // or crashes the process it runs in, which must not be the app. Throws
    // SpeechModelError with what failed: the language model
    // (languageModelFailed), the dictionary's phones (unknownPhones), a
    // crash (modelCrashed, naming the file it was reading, else what was
    // being loaded), the file PocketSphinx failed on (damagedFile), the
    // part it was loading when it cannot tell which file (modelFailed), or
    // no answer within `checkTimeLimitMs` (checkTimedOut). PocketSphinx's own
    // line is in the error's log text only. Blocks for a second or two: run
    // it on a worker thread.
    static void checkModel(const SpeechModelFiles& files, const QString& program = modelCheckProgram());
    // Writes the ARPA text language model `text` to `binary` in
    // PocketSphinx's binary form, read in a fraction of the time, in the same
    // program. Throws SpeechModelError (languageModelFailed, writeFailed,
    // checkTimedOut).
    static void convertLanguageModel(const QString& text, const QString& binary,
                                     const QString& program = modelCheckProgram());
    // The check's program: "talvo-speech-model-check" beside the running one.
    static QString modelCheckProgram();
    static constexpr int checkTimeLimitMs = 120'000;

    // What the check's program runs, in this process (it may end it):
    // loads the acoustic model with the dictionary, then the language model
    // into the decoder's search, as a run does, then looks up every word of
    // the dictionary (one the acoustic model's phones cannot say is left out
    // by PocketSphinx). `entering` is told each stage before it starts.
    struct Probe {
        enum class Stage { acousticModel, languageModel, search, dictionary, done };
        Stage failedAt = Stage::done; // done: nothing failed
        QString why;                  // PocketSphinx's words
        qint64 words = 0;             // the dictionary's entries read
        qint64 unknownWords = 0;      // of them, the ones the decoder left out
        QString unknownWord;          // the first of those
    };
    static Probe probeModel(const SpeechModelFiles& files, const std::function<void(Probe::Stage)>& entering = {});
    // Whether `unknownWords` of `words` make a dictionary unusable: more than
    // one in a hundred, or no word at all. A stray entry or two the decoder
    // leaves out is harmless.
    static bool refusesDictionary(qint64 words, qint64 unknownWords);
    // The conversion, in this process; with PocketSphinx's words in `why`
    // when the text does not read or the file is not written.
    enum class Conversion { done, unreadable, unwritten };
    static Conversion convertLanguageModelHere(const QString& text, const QString& binary, QString* why);
    // Loads the model here, in this process. Throws SpeechError (modelFailed); may end the process.
    static void loadModel(const SpeechModelFiles& files);
    // Called, in the thread that loads, at PocketSphinx's first errors and at
    // each fatal one, before it ends the process: the check's program says
    // then which files are open, which are the ones it fails on. Empty: none.
    static void setLoadFailureReporter(void (*report)());

    // How often a run reports the running hypothesis while someone speaks,
    // in seconds of audio (only when it changed).
    static constexpr double partialInterval = 0.25;
    // How much audio, in seconds, a run lets wait before it decodes it (all
    // of it is decoded once the input ends). Partial results within a batch
    // come out together at its end, so the running text moves on once a
    // second while someone speaks, and a final comes at most this much later.
    static constexpr double decodingBatch = 1.0;

    SpeechAuthorization authorizationStatus() const override;
    QCoro::Task<SpeechAuthorization> requestAuthorization() override;
    bool isAvailable() const override;
    std::optional<QString> supportedLocale(const QString& requested) const override;
    SpeechAssetStatus assetStatus(const QString& locale) const override;
    QCoro::Task<> installAssets(const QString& locale) override;
    std::optional<AudioFormat> preferredFormat(const QString& locale) const override;
    std::unique_ptr<SpeechStreamRun> makeStreamRun(const QString& locale, bool volatileResults,
                                                   qint64 inputCapacity) override;
    QCoro::Task<QList<SpeechResult>> analyze(const QString& locale, std::unique_ptr<SpeechAudioSource> source) override;

    class DecodingThread;

private:
    std::optional<SpeechModelFiles> model(const QString& locale) const;
    // What makes a model's files ready for a decoder: the registry's check.
    std::function<SpeechModelFiles(const SpeechModelFiles&)> preparation() const;

    std::shared_ptr<const SpeechModelRegistry> models_;
    // The thread that decodes the streaming runs, from the first run on: one
    // thread for every recording, so that each recording's decoders take
    // their memory where the last one's was (glibc gives a new thread an
    // arena of its own, which keeps what it was given).
    std::mutex decodingMutex_;
    std::shared_ptr<DecodingThread> decoding_;
};

} // namespace talvo::platform
