#pragma once

// The speech recogniser of the Linux build: PocketSphinx, with the models of
// the locale → folder map the app is configured with. Each streaming run and
// each analysis has its own decoder; the streaming runs of one recogniser
// (the two tracks of a recording) are decoded in turn on one thread, each
// analysis on a worker thread of its own. Partial results come from the
// decoder's running hypothesis, and a final result from each end of
// utterance, timed by the frames of its words. PocketSphinx's own headers
// stay inside the .cpp.

#include "Platform/Speech/SpeechModels.h"
#include "Platform/Speech/SpeechRecognition.h"

#include <memory>
#include <mutex>

namespace talvo::platform {

class PocketSphinxSpeech final : public SpeechRecognizing {
public:
    explicit PocketSphinxSpeech(SpeechModelFolders folders);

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
    std::optional<AudioFormat> preferredFormat(const QString& locale) const override;
    std::unique_ptr<SpeechStreamRun> makeStreamRun(const QString& locale, bool volatileResults,
                                                   qint64 inputCapacity) override;
    QCoro::Task<QList<SpeechResult>> analyze(const QString& locale, std::unique_ptr<SpeechAudioSource> source) override;

    class DecodingThread;

private:
    std::optional<SpeechModelFiles> model(const QString& locale) const;

    SpeechModelFolders folders_;
    // The thread that decodes the streaming runs, while any run lives.
    std::mutex decodingMutex_;
    std::weak_ptr<DecodingThread> decoding_;
};

} // namespace talvo::platform
