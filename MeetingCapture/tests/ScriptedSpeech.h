/*
 * Gives a transcriber a speech service whose answers, runs and failures are set by the test. The
 * transcriber owns each run it asks for, while ScriptedSpeech keeps a plain pointer, so the test
 * reaches the same run to inspect its queue and send results. The two directions are not linked:
 * appended audio leads to no result until the test reports one. A run's result stream finishes
 * through end, which the test, a failure, finalize and the destructor share.
 */
#pragma once

// A scripted speech recogniser for the transcriber tests. Its runs queue
// what they are given exactly like the real one (newest kept, the oldest
// pushed out) but recognise nothing by themselves: the test reads their
// queue and decides which results they report and how they end. Thread-safe:
// the transcribers call it from their own threads.

#include "Platform/Speech/SpeechModelError.h"
#include "Platform/Speech/SpeechRecognition.h"
#include "Support/Async/ThreadEvent.h"

#include <QSet>

#include <deque>
#include <mutex>
#include <vector>

namespace talvo::testing::speech {

using platform::AudioFormat;
using platform::SpeechChunk;
using platform::SpeechEvent;
using platform::SpeechResult;

inline constexpr AudioFormat kSpeechFormat{16000, 1};

class ScriptedRun final : public platform::SpeechStreamRun {
public:
    ScriptedRun(QString locale, bool volatileResults, qint64 capacity,
                std::optional<platform::SpeechError> startFailure, bool holdFinalize)
        : locale(std::move(locale))
        , volatileResults(volatileResults)
        , capacity(capacity)
        , startFailure_(std::move(startFailure))
        , holdFinalize_(holdFinalize)
    {
        // Unbounded, so that reports are not dropped when the reader is slow.
        auto [stream, producer] = AsyncStream<SpeechEvent>::create(StreamBuffering::unbounded());
        results_.emplace(std::move(stream));
        producer_.emplace(std::move(producer));
    }
    // Finishes the stream even if nothing else did, so a reader is not left waiting.
    ~ScriptedRun() override { end(); }

    const QString locale;
    const bool volatileResults;
    const qint64 capacity;

    QCoro::Task<> start() override
    {
        // Thrown inside a coroutine, the error is kept in the task and reaches whoever awaits it.
        if (startFailure_)
            throw *startFailure_;
        std::lock_guard lock(mutex_);
        started_ = true;
        co_return;
    }

    platform::SpeechInputOutcome append(SpeechChunk chunk) override
    {
        std::lock_guard lock(mutex_);
        if (ended_ || inputEnded_)
            return {platform::SpeechInputOutcome::Kind::closed, std::nullopt};
        platform::SpeechInputOutcome outcome;
        // With capacity 2 and A, B waiting, adding C hands back A as dropped and leaves B, C.
        // Nothing drains this queue, so once it is full each further accepted chunk pushes one
        // out.
        if (qint64(queue_.size()) >= capacity) {
            outcome.kind = platform::SpeechInputOutcome::Kind::pushedOut;
            outcome.dropped.emplace(std::move(queue_.front()));
            queue_.pop_front();
        }
        queue_.push_back(std::move(chunk));
        return outcome;
    }

    void endInput() override
    {
        std::lock_guard lock(mutex_);
        inputEnded_ = true;
    }

    AsyncStream<SpeechEvent> takeResults() override
    {
        // The stream is handed over once; afterwards results_ is empty.
        auto stream = std::move(*results_);
        results_.reset();
        return stream;
    }

    QCoro::Task<> finalize() override
    {
        // Input closes first, so a chunk that arrives while finalize is held is answered with
        // closed. The mutex is free again before the wait, so the test can still inspect the run
        // and report results.
        endInput();
        auto release = release_;
        if (holdFinalize_)
            co_await release.wait();
        end();
    }

    // The test's side.
    bool started() const
    {
        std::lock_guard lock(mutex_);
        return started_;
    }
    bool inputEnded() const
    {
        std::lock_guard lock(mutex_);
        return inputEnded_;
    }
    // What waits in the queue, oldest first, without taking it.
    std::vector<SpeechChunk> queued() const
    {
        std::lock_guard lock(mutex_);
        return {queue_.begin(), queue_.end()};
    }
    void report(SpeechResult result) const { producer_->yield(std::move(result)); }
    void fail(QString description) const
    {
        // The failure goes in before end finishes the stream, so that the reader still gets it.
        producer_->yield(platform::SpeechFailure{std::move(description)});
        end();
    }
    // The results end (as when the recogniser stops by itself).
    void end() const
    {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        // Called with the mutex released, so a reader woken on this thread can call back into the
        // run without a deadlock. It can be reached repeatedly, for example by finalize and then
        // the destructor.
        producer_->finish();
    }
    // Lets a held finalize end the run.
    void releaseFinalize() const { release_.set(); }

private:
    // Guards the queue and the three flags that change; the stream and its producer are used
    // without it.
    mutable std::mutex mutex_;
    std::deque<SpeechChunk> queue_;
    bool started_ = false;
    bool inputEnded_ = false;
    mutable bool ended_ = false;
    std::optional<platform::SpeechError> startFailure_;
    bool holdFinalize_;
    ThreadEvent release_;
    std::optional<AsyncStream<SpeechEvent>> results_;
    std::optional<AsyncStreamProducer<SpeechEvent>> producer_;
};

class ScriptedSpeech final : public platform::SpeechRecognizing {
public:
    // Script, set before use.
    platform::SpeechAuthorization status = platform::SpeechAuthorization::authorized;
    // Returned by the request, which leaves status untouched; a test that needs both to agree sets
    // both.
    platform::SpeechAuthorization answer = platform::SpeechAuthorization::authorized;
    bool available = true;
    QSet<QString> locales{QStringLiteral("it-IT")};
    platform::SpeechAssetStatus assets = platform::SpeechAssetStatus::installed;
    std::optional<platform::SpeechModelError> installRefusal;
    std::atomic<int> installRequests{0};
    std::optional<AudioFormat> format = kSpeechFormat;
    // Runs (in the order they are made) whose start throws.
    QSet<int> failingStarts;
    bool holdFinalize = false;

    platform::SpeechAuthorization authorizationStatus() const override { return status; }
    QCoro::Task<platform::SpeechAuthorization> requestAuthorization() override
    {
        ++authorizationRequests;
        co_return answer;
    }
    bool isAvailable() const override { return available; }
    std::optional<QString> supportedLocale(const QString& requested) const override
    {
        if (!locales.contains(requested))
            return std::nullopt;
        return requested;
    }
    platform::SpeechAssetStatus assetStatus(const QString&) const override { return assets; }
    // Installs the model (the status becomes installed), or throws `installRefusal`.
    QCoro::Task<> installAssets(const QString&) override
    {
        // Counted before the refusal, so refused requests are included. A refusal leaves the asset
        // status as it was.
        ++installRequests;
        if (installRefusal)
            throw *installRefusal;
        assets = platform::SpeechAssetStatus::installed;
        co_return;
    }
    std::optional<AudioFormat> preferredFormat(const QString&) const override { return format; }

    std::unique_ptr<platform::SpeechStreamRun> makeStreamRun(const QString& locale, bool volatileResults,
                                                             qint64 inputCapacity) override
    {
        std::lock_guard lock(mutex_);
        const int index = int(runs_.size());
        std::optional<platform::SpeechError> failure;
        // The failure is only stored in the run and thrown by its start, so making the run still
        // succeeds.
        if (failingStarts.contains(index))
            failure.emplace(platform::SpeechError::Kind::modelFailed, QStringLiteral("modello rotto"));
        auto run = std::make_unique<ScriptedRun>(locale, volatileResults, inputCapacity, failure, holdFinalize);
        runs_.push_back(run.get());
        return run;
    }

    QCoro::Task<QList<SpeechResult>> analyze(const QString&, std::unique_ptr<platform::SpeechAudioSource>) override
    {
        // The co_return below is not reached, but it makes this a coroutine: the error arrives
        // when the task is awaited, not at the call.
        throw platform::SpeechError(platform::SpeechError::Kind::noModel, QStringLiteral("non usato"));
        co_return {};
    }

    // The runs made so far (alive as long as their transcriber keeps them).
    ScriptedRun* run(int index) const
    {
        std::lock_guard lock(mutex_);
        // Null for a run not made yet, so a test can poll until it appears.
        return index < int(runs_.size()) ? runs_[std::size_t(index)] : nullptr;
    }
    int runCount() const
    {
        std::lock_guard lock(mutex_);
        return int(runs_.size());
    }

    std::atomic<int> authorizationRequests{0};

private:
    mutable std::mutex mutex_;
    std::vector<ScriptedRun*> runs_;
};

// `seconds` of a quiet tone in `format`.
inline platform::PcmBuffer tone(double seconds, AudioFormat format = kSpeechFormat)
{
    // Rounding keeps a product just below a whole number from losing a frame. For example, 0.5 s
    // at 16000 gives 8000 frames; two channels would then take 16000 samples.
    const auto frames = std::size_t(std::llround(seconds * format.sampleRate));
    return platform::PcmBuffer::fromSamples(format,
                                            std::vector<float>(frames * std::size_t(format.channelCount), 0.1f));
}

} // namespace talvo::testing::speech
