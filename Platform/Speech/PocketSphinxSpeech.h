#pragma once

// The speech recogniser of the Linux build: PocketSphinx, with the models the
// registry finds (the configured folders, the one the user chose, the ones
// the app installed), read again at every question. Each streaming run and
// each analysis has its own decoder; the streaming runs of one recogniser
// (the two tracks of a recording) are decoded in turn on one thread, each
// analysis on a worker thread of its own. Partial results come from the
// decoder's running hypothesis, and a final result from each end of
// utterance, timed by the frames of its words. PocketSphinx's own headers
// stay inside the .cpp.

#include "Platform/Speech/SpeechModelRegistry.h"
#include "Platform/Speech/SpeechModels.h"
#include "Platform/Speech/SpeechRecognition.h"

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
    // the process it runs in, which must not be the app. Throws SpeechError
    // (modelFailed) with PocketSphinx's words when it cannot use the model,
    // or when the check does not end within `checkTimeLimitMs`. Blocks for a
    // second or two: run it on a worker thread.
    static void checkModel(const SpeechModelFiles& files, const QString& program = modelCheckProgram());
    // The check's program: "talvo-speech-model-check" beside the running one.
    static QString modelCheckProgram();
    static constexpr int checkTimeLimitMs = 120'000;
    // Loads the model here, in this process; what the check's program runs.
    // Throws SpeechError (modelFailed); may end the process.
    static void loadModel(const SpeechModelFiles& files);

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

    std::shared_ptr<const SpeechModelRegistry> models_;
    // The thread that decodes the streaming runs, while any run lives.
    std::mutex decodingMutex_;
    std::weak_ptr<DecodingThread> decoding_;
};

} // namespace talvo::platform
