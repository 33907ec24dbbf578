/*
 * Streams captured audio to the recogniser during a meeting and turns its events into timed
 * segments. start() checks permission, model and language, then installs a new run with its input,
 * converter and clock; append() converts and queues buffers, while resultLoop carries results
 * back, finals to the output stream and partials to the handler. finish() closes the input and
 * waits for the run to finalize, and the end of the results records a single termination. These
 * calls share one State, and its generation number keeps the loop of a replaced run from acting on
 * its successor.
 */
#include "MeetingCapture/Transcription/LiveTranscriber.h"

#include "MeetingCapture/Media/BufferConversion.h"
#include "Platform/Speech/SpeechModelError.h"
#include "Support/Async/ActorThread.h"
#include "Support/Texts.h"

#include <cmath>
#include <mutex>

namespace talvo::capture {

// ---------------------------------------------------------------------------
// Errors

LiveTranscriberError::LiveTranscriberError(Kind kind, QString argument)
    : std::runtime_error(argument.toStdString()), kind_(kind), argument_(std::move(argument))
{
}

// Only description() in Italian uses the second text; what() and argument_ keep the first.
LiveTranscriberError::LiveTranscriberError(Kind kind, QString argument, QString argumentInItalian)
    : LiveTranscriberError(kind, std::move(argument))
{
    argumentInItalian_ = std::move(argumentInItalian);
}

QString LiveTranscriberError::description(std::optional<QLocale::Language> language) const
{
    // An empty `language` does not equal Italian, so the default call uses argument_, as does an
    // Italian call when no Italian text was stored.
    const QString& argument = language == QLocale::Italian && argumentInItalian_ ? *argumentInItalian_ : argument_;
    switch (kind_) {
    case Kind::unsupportedLocale:
        return textFor(language, "capture.error.speech.unsupportedLocale %@", argument);
    case Kind::modelDownloadFailed:
        return textFor(language, "capture.error.speech.downloadFailed %@", argument);
    case Kind::permissionDenied:
        return textFor(language, "capture.error.speech.permissionDenied");
    case Kind::modelUnavailable:
        return textFor(language, "capture.error.speech.modelUnavailable");
    }
    return textFor(language, "capture.error.speech.modelUnavailable");
}

// Rethrows to recover the concrete type, from the specific errors to the general ones. `error`
// must hold an exception, since rethrowing a null pointer is undefined. Plain exceptions give
// their own what(), the same in every language.
QString describeSpeechError(const std::exception_ptr& error, std::optional<QLocale::Language> language)
{
    try {
        std::rethrow_exception(error);
    } catch (const LiveTranscriberError& e) {
        return e.description(language);
    } catch (const platform::SpeechError& e) {
        return e.description(language);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return textFor(language, "capture.error.speech.modelUnavailable");
    }
}

// ---------------------------------------------------------------------------
// Conversion

LiveAudioConverter::LiveAudioConverter(platform::AudioFormat target) : target_(target) {}

LiveAudioConverter::~LiveAudioConverter() = default;

// Buffers already in the target format pass through without touching source_ or the converter.
// With a 16 kHz target, the sequence 48, 16, 48 kHz therefore keeps the same converter and counts
// no format change, while 48 then 44.1 kHz counts one. The first source format is not a change.
std::optional<platform::PcmBuffer> LiveAudioConverter::convert(const platform::PcmBuffer& buffer)
{
    const platform::AudioFormat& format = buffer.format();
    if (format == target_)
        return buffer;
    if (!source_ || *source_ != format) {
        if (source_)
            ++formatChanges_;
        source_ = format;
        // source_ is set even when no converter can be made, so the attempt is not repeated for
        // each buffer of that format; these buffers count as failures until the format changes.
        converter_ = media::PcmConverter::make(format, target_);
    }
    if (!converter_) {
        recordFailure(buffer);
        return std::nullopt;
    }
    try {
        return media::convertBuffer(buffer.view(), *converter_, target_);
    } catch (const std::exception&) {
        recordFailure(buffer);
        return std::nullopt;
    }
}

void LiveAudioConverter::recordFailure(const platform::PcmBuffer& buffer)
{
    // Counted twice over: as a number of buffers for failures(), and as audio for failedAudio().
    ++failures_;
    failedAudio_.record(buffer);
}

// ---------------------------------------------------------------------------
// Input queue

bool BoundedAnalyzerInput::yield(platform::SpeechChunk chunk)
{
    // A chunk offered after the close is refused and not counted as lost. The return value tells
    // whether the input still takes chunks, so it is true even when an older chunk was pushed out
    // to make room.
    if (isClosed_)
        return false;
    auto outcome = run_->append(std::move(chunk));
    switch (outcome.kind) {
    case platform::SpeechInputOutcome::Kind::enqueued:
        return true;
    case platform::SpeechInputOutcome::Kind::pushedOut:
        if (outcome.dropped)
            dropped_.record(outcome.dropped->buffer);
        return true;
    case platform::SpeechInputOutcome::Kind::closed:
        // Remembered, so that later chunks are refused here without asking the run again.
        isClosed_ = true;
        return false;
    }
    return false;
}

void BoundedAnalyzerInput::close()
{
    isClosed_ = true;
    run_->endInput();
}

// ---------------------------------------------------------------------------
// The transcriber

// Touched only on the transcriber's thread, but for the input side: append
// converts and queues each buffer on its caller's thread (a hop to this
// thread and back for every 20 ms buffer cost more than the conversion), so
// `input`, `converter` and `analyzerClock` change under `inputMutex`, and
// `run` is replaced only under it.
struct LiveTranscriber::State {
    meeting::SpeakerTrack track = meeting::SpeakerTrack::microphone;
    std::shared_ptr<platform::SpeechRecognizing> speech;
    std::mutex inputMutex;
    std::unique_ptr<platform::SpeechStreamRun> run;
    std::optional<BoundedAnalyzerInput> input;
    std::optional<LiveAudioConverter> converter;
    double analyzerClock = 0;
    bool started = false;
    // Set by finish(); decides whether results that end without an error count as finished or as
    // ended early.
    bool finishRequested = false;
    bool closing = false;  // the transcriber is being destroyed: nobody is told anything any more
    // After a second start() the first loop still holds 1 while this is 2, so it delivers no
    // partials and records no end.
    qint64 generation = 0; // one per start: the result loop of a replaced run reports nothing
    TerminationHandler onEnd;
    // Empty until the current run's results end; start() clears it.
    std::optional<LiveTranscriberTermination> termination;

    // The first end wins until the next start(). Results that stop without a failure before
    // finish() was called give endedEarly.
    void recordTermination(const std::optional<platform::SpeechFailure>& error)
    {
        if (termination)
            return;
        if (error)
            termination = LiveTranscriberTermination::failed(error->description, error->logText);
        else
            termination =
                finishRequested ? LiveTranscriberTermination::finished() : LiveTranscriberTermination::endedEarly();
        // The input is closed before the handler runs, so by then append ignores new buffers.
        // closeInput() has also released the mutex, which the handler would otherwise be called
        // under.
        closeInput();
        auto handler = std::exchange(onEnd, {});
        if (handler && !closing)
            handler(*termination);
    }

    void closeInput()
    {
        // The mutex is not recursive: no caller may hold inputMutex here or in releaseRun().
        std::lock_guard lock(inputMutex);
        if (input && !input->isClosed())
            input->close();
    }

    // Takes the input and the run away from append; the caller destroys the
    // run (which waits for its worker) outside the lock.
    std::unique_ptr<platform::SpeechStreamRun> releaseRun()
    {
        std::lock_guard lock(inputMutex);
        // The input refers to the run, so it has to go before the run can be destroyed. Moving the
        // pointer out leaves `run` null.
        input.reset();
        return std::move(run);
    }

    // On the caller's thread.
    void offer(const platform::PcmBuffer& buffer, std::optional<double> timelineStart)
    {
        // Held through conversion and queueing, so concurrent callers cannot mix up the clock, and
        // start() cannot swap the run halfway through a buffer.
        std::lock_guard lock(inputMutex);
        // Buffers that arrive before start(), after the close, or when the recogniser named no
        // preferred format are ignored without being counted.
        if (!input || input->isClosed() || !converter)
            return;
        auto converted = converter->convert(buffer);
        if (!converted)
            return;
        // Every chunk carries its own start: one pushed out of the full queue
        // still moves the clock, and the chunks after it keep their true
        // place on the track's timeline instead of closing up behind it.
        const double clock = analyzerClock;
        double base = clock;
        // Only a jump ahead larger than the threshold moves the base; small jitter and starts
        // behind the clock keep chunks end to end. If a jump of 3 s exceeds the threshold, a 0.02
        // s buffer stamped 15.0 with the clock at 12.0 is placed at 15.0 and leaves the clock at
        // 15.02. An infinite stamp has to be excluded, as the clock could never come back from it.
        if (timelineStart && std::isfinite(*timelineStart) && *timelineStart - clock > reanchorThreshold)
            base = *timelineStart;
        // The duration must be read here, before the next line moves the buffer away.
        analyzerClock = base + converted->duration();
        input->yield(platform::SpeechChunk{std::move(*converted), base});
    }
};

namespace {

// Results of the recogniser to segments: finals to the output stream,
// partials to the handler. Runs on the transcriber's thread (it awaits there)
// but holds the transcriber only weakly.
QCoro::Task<> resultLoop(std::weak_ptr<LiveTranscriber::State> weak, qint64 generation,
                         AsyncStream<platform::SpeechEvent> results,
                         AsyncStreamProducer<meeting::CapturedSegment> output, meeting::SpeakerTrack track,
                         VolatileSegmentHandler onVolatile)
{
    std::optional<platform::SpeechFailure> error;
    while (auto event = co_await results.next()) {
        // A failure ends the loop at once; it is kept so that the termination can be recorded
        // after the output is closed.
        if (const auto* failure = std::get_if<platform::SpeechFailure>(&*event)) {
            error = *failure;
            break;
        }
        const auto& result = std::get<platform::SpeechResult>(*event);
        QString text = result.text.trimmed();
        if (text.isEmpty())
            continue;
        // Times that are not finite or are negative become 0, so segments hold usable numbers.
        const auto safe = [](double seconds) { return std::isfinite(seconds) && seconds >= 0 ? seconds : 0.0; };
        meeting::CapturedSegment segment(track, safe(result.start), safe(result.end), std::move(text));
        if (result.isFinal) {
            output.yield(std::move(segment));
        } else if (onVolatile) {
            // Locked anew for each partial and released straight after, so the loop does not keep
            // the state alive while it waits. Finals need no such check, because each start() has
            // its own output stream.
            const auto state = weak.lock();
            if (state && !state->closing && state->generation == generation)
                onVolatile(segment);
        }
    }
    // Finished before the termination is recorded: when the end handler is called, the segment
    // stream has already been closed.
    output.finish();
    // Without the generation check, the end of a replaced run would close the input of the new one
    // and be recorded as its termination.
    if (auto state = weak.lock(); state && state->generation == generation)
        state->recordTermination(error);
}

} // namespace

LiveTranscriber::LiveTranscriber(meeting::SpeakerTrack track, std::shared_ptr<platform::SpeechRecognizing> speech)
    : track_(track)
    , thread_(std::make_unique<ActorThread>(QStringLiteral("talvo.transcriber.") + speakerTrackName(track)))
    , state_(std::make_shared<State>())
{
    state_->track = track;
    state_->speech = std::move(speech);
}

LiveTranscriber::~LiveTranscriber()
{
    // Stopping the run ends its results, which wakes the result loop on this
    // thread; the thread's end then lets it finish.
    thread_->runAndWait([state = state_] {
        // `closing` silences partials and clearing onEnd silences the termination; both come
        // before the run is destroyed, since that ends the results.
        state->closing = true;
        state->onEnd = {};
        state->releaseRun().reset();
    });
    // Ended here, while state_ still exists.
    thread_.reset();
}

QCoro::Task<AsyncStream<meeting::CapturedSegment>>
LiveTranscriber::start(QString locale, VolatileSegmentHandler onVolatile, TerminationHandler onEnd)
{
    auto state = state_;
    return onExecutor<AsyncStream<meeting::CapturedSegment>>(
        thread_->context(),
        [state, locale = std::move(locale), onVolatile = std::move(onVolatile),
         onEnd = std::move(onEnd)]() mutable -> QCoro::Task<AsyncStream<meeting::CapturedSegment>> {
            // Up to the generation change below, these steps can throw or suspend without touching
            // a run that is already going.
            auto& speech = *state->speech;
            // Authorisation.
            auto status = speech.authorizationStatus();
            // Only an undecided status asks the user; an earlier refusal leads straight to
            // permissionDenied.
            if (status == platform::SpeechAuthorization::notDetermined)
                status = co_await speech.requestAuthorization();
            if (status != platform::SpeechAuthorization::authorized)
                throw LiveTranscriberError(LiveTranscriberError::Kind::permissionDenied);
            if (!speech.isAvailable())
                throw LiveTranscriberError(LiveTranscriberError::Kind::modelUnavailable);
            const auto supported = speech.supportedLocale(locale);
            if (!supported)
                throw LiveTranscriberError(LiveTranscriberError::Kind::unsupportedLocale, locale);
            // A model still downloading is treated like one not yet installed: installAssets is
            // awaited before the start goes on.
            switch (speech.assetStatus(*supported)) {
            case platform::SpeechAssetStatus::installed:
                break;
            case platform::SpeechAssetStatus::supported:
            case platform::SpeechAssetStatus::downloading:
                try {
                    co_await speech.installAssets(*supported);
                } catch (const platform::SpeechModelError& error) {
                    // This error brings separate wording for the user and the log; the general
                    // handler below has one text for both.
                    throw LiveTranscriberError(LiveTranscriberError::Kind::modelDownloadFailed, error.description(),
                                               error.logText());
                } catch (const std::exception& error) {
                    throw LiveTranscriberError(LiveTranscriberError::Kind::modelDownloadFailed,
                                               QString::fromUtf8(error.what()));
                }
                break;
            case platform::SpeechAssetStatus::unsupported:
                throw LiveTranscriberError(LiveTranscriberError::Kind::modelUnavailable);
            }
            const auto format = speech.preferredFormat(*supported);

            // The input.
            ++state->generation;
            const qint64 capacity =
                state->track == meeting::SpeakerTrack::system ? systemInputCapacity : microphoneInputCapacity;
            // Taken out now but destroyed only after the new run is in place. The generation has
            // already been raised, so the old loop finds itself outdated when its results end.
            auto replaced = state->releaseRun();
            {
                std::lock_guard lock(state->inputMutex);
                // Partials are requested only when there is a handler to receive them.
                state->run = speech.makeStreamRun(*supported, bool(onVolatile), capacity);
                state->converter.reset();
                if (format)
                    state->converter.emplace(*format);
                state->input.emplace(*state->run);
                // Each start has its own timeline from 0; keeping the old clock would shift all
                // new segments.
                state->analyzerClock = 0;
            }
            // Outside the lock, because destroying a run waits for its worker and append would be
            // held up for that long.
            replaced.reset();
            state->finishRequested = false;
            state->termination.reset();
            state->onEnd = std::move(onEnd);

            auto results = state->run->takeResults();
            // The caller learns of a failed start from the exception alone, so the end handler is
            // dropped before the run is released.
            try {
                co_await state->run->start();
            } catch (...) {
                // A run that never started takes no input: later buffers are ignored.
                state->onEnd = {};
                state->releaseRun().reset();
                throw;
            }
            state->started = true;

            // Unbounded, so a slow reader does not cost any final segment.
            auto [output, producer] = AsyncStream<meeting::CapturedSegment>::create(StreamBuffering::unbounded());
            // Deliberately not awaited: a QCoro coroutine starts at once and runs on after its
            // Task object is dropped. Passing `state` here makes a weak pointer.
            resultLoop(state, state->generation, std::move(results), producer, state->track, std::move(onVolatile));
            co_return std::move(output);
        });
}

// Does its work on the calling thread and never suspends, so the buffer is converted and queued,
// or ignored, before the call returns.
QCoro::Task<> LiveTranscriber::append(platform::PcmBuffer buffer, std::optional<double> timelineStart)
{
    state_->offer(buffer, timelineStart);
    co_return;
}

QCoro::Task<> LiveTranscriber::finish()
{
    auto state = state_;
    return onExecutor<void>(thread_->context(), [state]() -> QCoro::Task<> {
        // Must precede the close: the results may end as soon as the input does, and would then be
        // recorded as ended early.
        state->finishRequested = true;
        state->closeInput();
        // Null when nothing was started or the start failed; finish() then returns without
        // waiting. The run and input stay in place afterwards, so inputLoss() can still be read.
        if (auto* run = state->run.get())
            co_await run->finalize();
        state->started = false;
    });
}

QCoro::Task<LiveTrackInputLoss> LiveTranscriber::inputLoss()
{
    auto state = state_;
    return onExecutor<LiveTrackInputLoss>(thread_->context(), [state]() -> QCoro::Task<LiveTrackInputLoss> {
        LiveTrackInputLoss loss;
        {
            // append changes both counters from other threads, so they are read together under the
            // lock. The figures cover the current start, because the next one replaces input and
            // converter.
            std::lock_guard lock(state->inputMutex);
            if (state->input)
                loss.droppedInput = state->input->dropped();
            if (state->converter)
                loss.conversionFailures = state->converter->failedAudio();
        }
        co_return loss;
    });
}

QCoro::Task<std::optional<LiveTranscriberTermination>> LiveTranscriber::termination()
{
    auto state = state_;
    return onExecutor<std::optional<LiveTranscriberTermination>>(
        thread_->context(), [state]() -> QCoro::Task<std::optional<LiveTranscriberTermination>> {
            // Wrapping an optional this way copies it and does not nest it, so an empty result
            // means that no end has been recorded.
            co_return std::optional(state->termination);
        });
}

QCoro::Task<qint64> LiveTranscriber::conversionFailureCount()
{
    auto state = state_;
    return onExecutor<qint64>(thread_->context(), [state]() -> QCoro::Task<qint64> {
        qint64 failures = 0;
        {
            std::lock_guard lock(state->inputMutex);
            // A number of buffers, where inputLoss() reports the audio they held; 0 when there is
            // no converter.
            failures = state->converter ? state->converter->failures() : 0;
        }
        co_return failures;
    });
}

} // namespace talvo::capture
