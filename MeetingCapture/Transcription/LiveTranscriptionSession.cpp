/*
 * Two track transcribers are driven from one session thread and their final segments merged into a
 * single stream. start() launches the microphone, then the system track, and leaves a detached
 * pump coroutine per started track copying its segments across. When a run ends, its handler, on
 * the transcriber's thread, puts the outcome in a second stream, which finish() drains once the
 * pumps have stopped. The loss and end queries still answer after finish(), which leaves their
 * data in place.
 */
#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"

#include "Support/Async/ActorThread.h"
#include "Support/Async/ThreadEvent.h"

namespace talvo::capture {

using TrackEnd = std::pair<meeting::SpeakerTrack, LiveTranscriberTermination>;

// Touched only on the session's thread.
struct LiveTranscriptionSession::State {
    std::unique_ptr<LiveTrackTranscribing> microphone;
    std::unique_ptr<LiveTrackTranscribing> system;
    std::vector<ThreadEvent> pumps; // set when each pump has ended
    std::optional<AsyncStreamProducer<meeting::CapturedSegment>> continuation;
    std::optional<AsyncStream<TrackEnd>> ends;
    // How many ends finish() has to collect: 2 with both tracks running, 1 when the system one did
    // not start, 0 when no run is open.
    int expectedEnds = 0;
    // Written by start() for a system track that fails to start and by finish() for the other
    // ends, so a track that stops early is not listed until finish() has run.
    std::map<meeting::SpeakerTrack, LiveTranscriberTermination> abnormalEnds;
    std::set<meeting::SpeakerTrack> startedTracks;

    LiveTrackTranscribing& transcriber(meeting::SpeakerTrack track)
    {
        return track == meeting::SpeakerTrack::system ? *system : *microphone;
    }
};

namespace {

// Copies one transcriber's final segments into the merged stream, unchanged,
// until its stream ends or nobody reads the merged one any more.
QCoro::Task<> pump(AsyncStream<meeting::CapturedSegment> segments, AsyncStreamProducer<meeting::CapturedSegment> merged,
                   ThreadEvent done)
{
    while (auto segment = co_await segments.next()) {
        if (merged.yield(std::move(*segment)).isTerminated())
            break;
    }
    done.set();
}

} // namespace

LiveTranscriptionSession::LiveTranscriptionSession(std::shared_ptr<platform::SpeechRecognizing> speech)
    : LiveTranscriptionSession(std::make_unique<LiveTranscriber>(meeting::SpeakerTrack::microphone, speech),
                               std::make_unique<LiveTranscriber>(meeting::SpeakerTrack::system, speech))
{
}

// The raw pointers are taken in the initialiser list, before the body moves ownership into the
// state; the objects themselves stay where they are, so feed() can reach them without the
// session's thread.
LiveTranscriptionSession::LiveTranscriptionSession(std::unique_ptr<LiveTrackTranscribing> microphone,
                                                   std::unique_ptr<LiveTrackTranscribing> system)
    : thread_(std::make_unique<ActorThread>(QStringLiteral("talvo.live-transcription")))
    , state_(std::make_shared<State>())
    , microphone_(microphone.get())
    , system_(system.get())
{
    state_->microphone = std::move(microphone);
    state_->system = std::move(system);
}

LiveTranscriptionSession::~LiveTranscriptionSession()
{
    // The transcribers end their output streams as they go, which wakes the
    // pumps on this thread; its end lets them finish.
    thread_->runAndWait([state = state_] {
        state->microphone.reset();
        state->system.reset();
        state->ends.reset();
        if (state->continuation)
            state->continuation->finish();
        state->continuation.reset();
    });
    // Ended by hand, because member destruction would release state_ before thread_.
    thread_.reset();
}

QCoro::Task<AsyncStream<meeting::CapturedSegment>>
LiveTranscriptionSession::start(QString locale, VolatileSegmentHandler onSystemVolatile,
                                VolatileSegmentHandler onVolatile, TrackEndHandler onTrackEnd)
{
    auto state = state_;
    return onExecutor<AsyncStream<meeting::CapturedSegment>>(
        thread_->context(),
        [state, locale = std::move(locale), onSystemVolatile = std::move(onSystemVolatile),
         onVolatile = std::move(onVolatile),
         onTrackEnd = std::move(onTrackEnd)]() -> QCoro::Task<AsyncStream<meeting::CapturedSegment>> {
            // Cleared before anything can throw, so that after a failed microphone start
            // inputLosses() has no tracks to report. abnormalEnds is cleared later, once the
            // microphone runs, and keeps the previous run's ends until then.
            state->startedTracks.clear();
            auto [ends, endProducer] = AsyncStream<TrackEnd>::create(StreamBuffering::unbounded());
            // The handler runs on the transcriber's thread. It hears of the end
            // before finish() can: finish() returns once it has taken every end
            // from the stream, and a handler called after that would report a
            // track's end after the session had finished.
            const auto endHandler = [producer = endProducer, onTrackEnd](meeting::SpeakerTrack track) {
                return [producer, onTrackEnd, track](const LiveTranscriberTermination& termination) {
                    if (onTrackEnd)
                        onTrackEnd(track, termination);
                    producer.yield(TrackEnd{track, termination});
                };
            };

            // The microphone goes first: if it throws, the exception leaves start() before the
            // system track has been asked to run.
            auto microphoneSegments =
                co_await state->microphone->start(locale, onVolatile, endHandler(meeting::SpeakerTrack::microphone));
            state->abnormalEnds.clear();

            VolatileSegmentHandler systemVolatile;
            // With both handlers missing this one must stay empty too, as a wrapper around nothing
            // would still make the transcriber ask for partial results.
            if (onSystemVolatile || onVolatile) {
                systemVolatile = [onSystemVolatile, onVolatile](const meeting::CapturedSegment& segment) {
                    if (onSystemVolatile)
                        onSystemVolatile(segment);
                    if (onVolatile)
                        onVolatile(segment);
                };
            }
            std::optional<AsyncStream<meeting::CapturedSegment>> systemSegments;
            try {
                systemSegments.emplace(
                    co_await state->system->start(locale, systemVolatile, endHandler(meeting::SpeakerTrack::system)));
            } catch (...) {
                // A failed system start is recorded here instead of thrown, and does not go
                // through onTrackEnd.
                state->abnormalEnds[meeting::SpeakerTrack::system] =
                    LiveTranscriberTermination::failed(describeSpeechError(std::current_exception()),
                                                       describeSpeechError(std::current_exception(), QLocale::Italian));
            }

            state->ends.emplace(std::move(ends));
            state->expectedEnds = systemSegments ? 2 : 1;
            state->startedTracks = systemSegments
                ? std::set<meeting::SpeakerTrack>{meeting::SpeakerTrack::microphone, meeting::SpeakerTrack::system}
                : std::set<meeting::SpeakerTrack>{meeting::SpeakerTrack::microphone};

            auto [merged, producer] = AsyncStream<meeting::CapturedSegment>::create(StreamBuffering::unbounded());
            state->continuation.emplace(producer);
            state->pumps.clear();
            state->pumps.emplace_back();
            // The returned task is not kept: a QCoro task starts at once and runs on without it,
            // so the event is what tells finish() that the pump is done. The pump holds its own
            // copy of the event, which later growth of the vector does not disturb.
            pump(std::move(microphoneSegments), producer, state->pumps.back());
            if (systemSegments) {
                state->pumps.emplace_back();
                pump(std::move(*systemSegments), producer, state->pumps.back());
            }
            co_return std::move(merged);
        });
}

QCoro::Task<> LiveTranscriptionSession::feed(TrackedBuffer buffer)
{
    LiveTrackTranscribing& transcriber = buffer.track == meeting::SpeakerTrack::system ? *system_ : *microphone_;
    return transcriber.append(std::move(buffer.buffer), buffer.timelineStart);
}

QCoro::Task<> LiveTranscriptionSession::finish()
{
    auto state = state_;
    return onExecutor<void>(thread_->context(), [state]() -> QCoro::Task<> {
        co_await state->microphone->finish();
        co_await state->system->finish();
        // Taking the events out first leaves a second finish() nothing to wait for here. Waiting
        // suspends this coroutine and not the thread, which the pumps need for their last
        // segments.
        for (const auto& done : std::exchange(state->pumps, {}))
            co_await done.wait();
        if (state->ends && state->expectedEnds > 0) {
            int arrived = 0;
            // Normal ends count towards the total but are not stored. With the microphone finished
            // and the system failed, arrived goes from 0 to 2 and abnormalEnds gains the system
            // entry alone. An empty end means the stream has closed, so the loop stops short.
            while (arrived < state->expectedEnds) {
                auto end = co_await state->ends->next();
                if (!end)
                    break;
                ++arrived;
                if (!end->second.isNormal())
                    state->abnormalEnds[end->first] = end->second;
            }
        }
        state->ends.reset();
        state->expectedEnds = 0;
        if (state->continuation) {
            // Comes after the pumps have stopped: closing the merged stream earlier could cut off
            // final segments.
            state->continuation->finish();
            state->continuation.reset();
        }
    });
}

QCoro::Task<std::map<meeting::SpeakerTrack, LiveTrackInputLoss>> LiveTranscriptionSession::inputLosses()
{
    auto state = state_;
    return onExecutor<std::map<meeting::SpeakerTrack, LiveTrackInputLoss>>(
        thread_->context(), [state]() -> QCoro::Task<std::map<meeting::SpeakerTrack, LiveTrackInputLoss>> {
            std::map<meeting::SpeakerTrack, LiveTrackInputLoss> losses;
            // A track that did not start gets no entry at all, which differs from an entry with
            // zero loss.
            for (meeting::SpeakerTrack track : meeting::allSpeakerTracks) {
                if (state->startedTracks.contains(track))
                    losses[track] = co_await state->transcriber(track).inputLoss();
            }
            co_return losses;
        });
}

// Adds the tracks together, so losses at the same moment count twice: 1.5 s on the microphone and
// 2 s on the system track give 3.5.
QCoro::Task<double> LiveTranscriptionSession::transcriberInputLossSeconds()
{
    const auto losses = co_await inputLosses();
    double seconds = 0;
    for (const auto& [track, loss] : losses)
        seconds += loss.seconds();
    co_return seconds;
}

QCoro::Task<std::map<meeting::SpeakerTrack, LiveTranscriberTermination>> LiveTranscriptionSession::abnormalEnds()
{
    auto state = state_;
    return onExecutor<std::map<meeting::SpeakerTrack, LiveTranscriberTermination>>(
        thread_->context(), [state]() -> QCoro::Task<std::map<meeting::SpeakerTrack, LiveTranscriberTermination>> {
            // A copy: QCoro moves from an lvalue given to co_return.
            co_return std::map(state->abnormalEnds);
        });
}

// Copied for the same reason as the ends above: moving the set out would leave inputLosses()
// without tracks to ask.
QCoro::Task<std::set<meeting::SpeakerTrack>> LiveTranscriptionSession::startedTracks()
{
    auto state = state_;
    return onExecutor<std::set<meeting::SpeakerTrack>>(
        thread_->context(),
        [state]() -> QCoro::Task<std::set<meeting::SpeakerTrack>> { co_return std::set(state->startedTracks); });
}

} // namespace talvo::capture
