// The live transcriber and the live transcription session over a scripted
// recogniser: start checks, the bounded input and its losses, the placement
// of buffers on the track's timeline, routing of results, and how runs end.

#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"
#include "MeetingCapture/tests/CaptureShorthands.h"
#include "ScriptedSpeech.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Streams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace talvo::capture::shorthand;

namespace talvo::testing {
namespace {

using capture::LiveTranscriber;
using capture::LiveTranscriberError;
using capture::LiveTranscriberTermination;
using capture::LiveTranscriptionSession;
using capture::TrackedBuffer;
using meeting::CapturedSegment;
using meeting::SpeakerTrack;
using namespace speech;

const QString kLiveLocale = QStringLiteral("it-IT");

// Everything a handler was given, from any thread.
template <class T>
class LiveCollected {
public:
    // Handlers may run on a recogniser's thread while the test reads, so access to the list goes
    // through the mutex.
    void add(T value)
    {
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
    }
    // Returns a copy made under the lock, so a caller can compare or index it while handlers keep
    // adding.
    std::vector<T> values() const
    {
        std::lock_guard lock(mutex_);
        return values_;
    }
    std::size_t size() const
    {
        std::lock_guard lock(mutex_);
        return values_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> values_;
};

// The whole stream, up to its end.
template <class T>
QCoro::Task<std::vector<T>> drainLive(AsyncStream<T>& stream)
{
    // The stream is held by reference, so the caller's variable must live until the task is done.
    // The loop ends with the stream, so the run behind it has to be finished, ended or replaced
    // first.
    std::vector<T> out;
    while (auto value = co_await stream.next())
        out.push_back(std::move(*value));
    co_return out;
}

// The last field tells a final result from a partial one. The word final is special to C++ only in
// certain places, so it can serve as a function name here.
SpeechResult final(QString text, double start, double end) { return {std::move(text), start, end, true}; }
SpeechResult partial(QString text, double start, double end) { return {std::move(text), start, end, false}; }

class LiveTranscriberTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedSpeech> speech = std::make_shared<ScriptedSpeech>();
};

// ---------------------------------------------------------------------------
// Start

TEST_F(LiveTranscriberTest, StartChecksFailWithTheirOwnError)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedSpeech&)> script;
        LiveTranscriberError::Kind kind;
        QString description;
    };
    // Each script spoils one condition and leaves the rest at the values of a new ScriptedSpeech,
    // so the error can be traced to that condition. A language without a model has its own kind;
    // an unavailable recogniser and an unsupported asset share modelUnavailable.
    const std::vector<Case> cases{
        {"denied", [](ScriptedSpeech& s) { s.status = platform::SpeechAuthorization::denied; },
         LiveTranscriberError::Kind::permissionDenied, text("capture.error.speech.permissionDenied")},
        {"refused on request",
         [](ScriptedSpeech& s) {
             // The status is still open, so start has to ask, and it is the answer to the request
             // that refuses. The resulting error is the same as for a refusal given earlier.
             s.status = platform::SpeechAuthorization::notDetermined;
             s.answer = platform::SpeechAuthorization::restricted;
         },
         LiveTranscriberError::Kind::permissionDenied, text("capture.error.speech.permissionDenied")},
        {"not available", [](ScriptedSpeech& s) { s.available = false; }, LiveTranscriberError::Kind::modelUnavailable,
         text("capture.error.speech.modelUnavailable")},
        {"no model for the language", [](ScriptedSpeech& s) { s.locales = {QStringLiteral("en-US")}; },
         LiveTranscriberError::Kind::unsupportedLocale, text("capture.error.speech.unsupportedLocale %@", kLiveLocale)},
        {"model not installed", [](ScriptedSpeech& s) { s.assets = platform::SpeechAssetStatus::unsupported; },
         LiveTranscriberError::Kind::modelUnavailable, text("capture.error.speech.modelUnavailable")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_shared<ScriptedSpeech>();
        c.script(*scripted);
        LiveTranscriber transcriber(mic, scripted);
        try {
            runToCompletion(transcriber.start(kLiveLocale, {}, {}));
            // Reached when start returns normally. The macro records a failure and lets the loop
            // carry on with the next case.
            ADD_FAILURE() << "start did not fail";
        } catch (const LiveTranscriberError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.description(), c.description);
        }
        EXPECT_EQ(scripted->runCount(), 0) << "no run is made when a check fails";
        // A transcriber whose start failed ignores buffers.
        runToCompletion(transcriber.append(tone(0.1), 0.0));
        EXPECT_EQ(runToCompletion(transcriber.inputLoss()), capture::LiveTrackInputLoss{});
    }
}

// A model that is only offered, or still arriving, is asked for once more;
// its refusal is the start's failure, with the reason the speech layer gave.
TEST_F(LiveTranscriberTest, AModelNotYetInstalledIsAskedForAndItsRefusalEndsTheStart)
{
    using platform::SpeechAssetStatus;
    using platform::SpeechModelError;
    const SpeechModelError notAsked(SpeechModelError::Kind::notRequested, kLiveLocale);
    const SpeechModelError arriving(SpeechModelError::Kind::stillDownloading, kLiveLocale);
    struct Case {
        const char* name;
        SpeechAssetStatus status;
        std::optional<SpeechModelError> refusal;
        int requests;
        std::optional<QString> failure; // the start's description; none: it starts
    };
    // An installed model needs no request; an offered or arriving one is requested exactly once,
    // and start goes on if there is no refusal. A refusal becomes a modelDownloadFailed error
    // whose text wraps the description of the speech layer's own error.
    const std::vector<Case> cases{
        {"installed: nothing to ask", SpeechAssetStatus::installed, std::nullopt, 0, std::nullopt},
        {"offered and installed on request", SpeechAssetStatus::supported, std::nullopt, 1, std::nullopt},
        {"arriving and in by now", SpeechAssetStatus::downloading, std::nullopt, 1, std::nullopt},
        {"offered, never asked for", SpeechAssetStatus::supported, notAsked, 1,
         text("capture.error.speech.downloadFailed %@", notAsked.description())},
        {"still arriving", SpeechAssetStatus::downloading, arriving, 1,
         text("capture.error.speech.downloadFailed %@", arriving.description())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_shared<ScriptedSpeech>();
        scripted->assets = c.status;
        scripted->installRefusal = c.refusal;
        LiveTranscriber transcriber(mic, scripted);
        std::optional<QString> failure;
        try {
            runToCompletion(transcriber.start(kLiveLocale, {}, {}));
        } catch (const LiveTranscriberError& error) {
            EXPECT_EQ(error.kind(), LiveTranscriberError::Kind::modelDownloadFailed);
            failure = error.description();
        }
        EXPECT_EQ(scripted->installRequests.load(), c.requests);
        // Both sides are optional: an empty one means that start went through, so this also fails
        // when a case throws that should have started.
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(scripted->runCount(), c.failure ? 0 : 1);
        // Called after failed starts too, so finish has to return even when there is no run to
        // end.
        runToCompletion(transcriber.finish());
    }
}

TEST_F(LiveTranscriberTest, AuthorisationNotYetAskedIsAskedAndGranted)
{
    speech->status = platform::SpeechAuthorization::notDetermined;
    LiveTranscriber transcriber(mic, speech);
    runToCompletion(transcriber.start(kLiveLocale, {}, {}));
    EXPECT_EQ(speech->authorizationRequests.load(), 1);
    // Stops the test on a null run, because the next line dereferences it.
    ASSERT_NE(speech->run(0), nullptr);
    EXPECT_TRUE(speech->run(0)->started());
}

TEST_F(LiveTranscriberTest, PartialResultsAreAskedForOnlyWithAHandler)
{
    for (bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler);
        auto scripted = std::make_shared<ScriptedSpeech>();
        LiveTranscriber transcriber(sys, scripted);
        // Left empty in the first round. An empty handler tells the transcriber not to ask the
        // recogniser for partials, since nobody would receive them.
        capture::VolatileSegmentHandler handler;
        if (withHandler)
            handler = [](const CapturedSegment&) {};
        runToCompletion(transcriber.start(kLiveLocale, handler, {}));
        EXPECT_EQ(scripted->run(0)->volatileResults, withHandler);
        EXPECT_EQ(scripted->run(0)->capacity, LiveTranscriber::systemInputCapacity);
    }
}

TEST_F(LiveTranscriberTest, ARunThatFailsToStartThrowsTheRecognisersErrorAndTakesNoInput)
{
    // The numbers are positions in the order in which runs are made, so 0 makes the first one
    // fail. The start checks pass here, which is why the recogniser's SpeechError comes through
    // and not a LiveTranscriberError.
    speech->failingStarts = {0};
    LiveTranscriber transcriber(mic, speech);
    EXPECT_THROW(runToCompletion(transcriber.start(kLiveLocale, {}, {})), platform::SpeechError);
    runToCompletion(transcriber.append(tone(0.1), 0.0));
    EXPECT_EQ(runToCompletion(transcriber.inputLoss()), capture::LiveTrackInputLoss{});
}

// ---------------------------------------------------------------------------
// Input

TEST_F(LiveTranscriberTest, AFullQueueDropsItsOldestBufferAndCountsIt)
{
    struct Case {
        SpeakerTrack track;
        qint64 capacity;
    };
    for (const auto& c :
         {Case{mic, LiveTranscriber::microphoneInputCapacity}, Case{sys, LiveTranscriber::systemInputCapacity}}) {
        SCOPED_TRACE(meeting::speakerTrackName(c.track).toStdString());
        auto scripted = std::make_shared<ScriptedSpeech>();
        LiveTranscriber transcriber(c.track, scripted);
        runToCompletion(transcriber.start(kLiveLocale, {}, {}));
        // One buffer more than the queue holds. The scripted run takes nothing out of the queue,
        // so the last append has to push out the first buffer.
        for (qint64 i = 0; i < c.capacity + 1; ++i)
            runToCompletion(transcriber.append(tone(0.1), std::nullopt));

        const auto loss = runToCompletion(transcriber.inputLoss());
        EXPECT_EQ(loss.droppedInput.buffers, 1);
        EXPECT_NEAR(loss.droppedInput.seconds, 0.1, 1e-9);
        EXPECT_EQ(loss.conversionFailures, capture::DroppedAudio{});
        const auto queued = scripted->run(0)->queued();
        ASSERT_EQ(qint64(queued.size()), c.capacity);
        // The dropped buffer still moved the clock: the first kept chunk
        // starts where the second buffer really began, not at zero.
        EXPECT_NEAR(queued.front().start, 0.1, 1e-9);
        // The last buffer has index c.capacity, and that many buffers of 0.1 s come before it, the
        // dropped one included. The tolerance is wider than above to leave room for rounding over
        // a long queue.
        EXPECT_NEAR(queued.back().start, 0.1 * double(c.capacity), 1e-6);
    }
}

TEST_F(LiveTranscriberTest, TimelineStartsReanchorOnlyWhenMoreThanHalfASecondAhead)
{
    struct Case {
        const char* name;
        double clockBefore; // seconds appended before, without timeline starts
        std::optional<double> timelineStart;
        double expectedStart;
    };
    // A start is followed only when it is more than 0.5 s ahead of the track's clock: 10.5 against
    // 10 stays at 10, while 10.6 moves the buffer to 10.6. Smaller leads, starts in the past,
    // values that are not finite and missing values let the buffer follow the clock. 10.5 has an
    // exact binary form, so the limit itself is really tested.
    const std::vector<Case> cases{
        {"first buffer slightly ahead", 0, 0.3, 0},
        {"first buffer well ahead", 0, 2.0, 2.0},
        {"0.4 s ahead", 10, 10.4, 10},
        {"exactly 0.5 s ahead", 10, 10.5, 10},
        {"0.6 s ahead", 10, 10.6, 10.6},
        {"behind", 10, 9.0, 10},
        {"not a number", 10, std::nan(""), 10},
        {"infinite", 10, std::numeric_limits<double>::infinity(), 10},
        {"unknown", 10, std::nullopt, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_shared<ScriptedSpeech>();
        LiveTranscriber transcriber(sys, scripted);
        runToCompletion(transcriber.start(kLiveLocale, {}, {}));
        if (c.clockBefore > 0)
            runToCompletion(transcriber.append(tone(c.clockBefore), std::nullopt));
        runToCompletion(transcriber.append(tone(0.2), c.timelineStart));
        // Has no start of its own, so its place shows where the clock stood after the buffer under
        // test.
        runToCompletion(transcriber.append(tone(0.2), std::nullopt));
        const auto queued = scripted->run(0)->queued();
        ASSERT_EQ(queued.size(), c.clockBefore > 0 ? 3u : 2u);
        // The buffer under test is last but one, whether or not a 10 s buffer was queued before
        // it.
        const auto& placed = queued[queued.size() - 2];
        EXPECT_NEAR(placed.start, c.expectedStart, 1e-9);
        // The clock goes on from the placed buffer.
        EXPECT_NEAR(queued.back().start, c.expectedStart + 0.2, 1e-9);
    }
}

// append works on its caller's thread: buffers offered from two threads at
// once, while a third asks for the losses and then finishes the run, are
// each queued once or ignored after the end, and the queued ones follow one
// another on the track's timeline without a gap or an overlap.
TEST_F(LiveTranscriberTest, BuffersFromSeveralThreadsAtOnceKeepTheTimelineWhole)
{
    for (const bool finishMeanwhile : {false, true}) {
        SCOPED_TRACE(finishMeanwhile ? "finished while buffers come" : "all buffers in");
        auto scripted = std::make_shared<ScriptedSpeech>();
        LiveTranscriber transcriber(sys, scripted);
        auto finals = runToCompletion(transcriber.start(kLiveLocale, {}, {}));
        // Two threads offer 1200 buffers in all. Nothing empties the queue, so the system track's
        // queue must hold them all for the checks on losses and size to pass.
        constexpr int perThread = 600;
        constexpr double seconds = 0.02;
        std::atomic<int> offered{0};
        std::vector<std::thread> feeders;
        for (int t = 0; t < 2; ++t) {
            feeders.emplace_back([&] {
                for (int i = 0; i < perThread; ++i) {
                    runToCompletion(transcriber.append(tone(seconds), std::nullopt));
                    // Raised after append has completed, so a counted buffer is already in the
                    // queue.
                    ++offered;
                }
            });
        }
        // Waits until 600 buffers from the two threads together are in, which gives the lower
        // bound used after an early finish. A failed check here must not leave the function:
        // destroying threads that are not yet joined would terminate the program.
        while (offered < perThread)
            EXPECT_EQ(runToCompletion(transcriber.inputLoss()).droppedInput, capture::DroppedAudio{});
        // The feeders may still be appending at this point. Buffers that arrive after the end are
        // ignored, so the queue may hold any number from 600 to 1200.
        if (finishMeanwhile)
            runToCompletion(transcriber.finish());
        for (auto& feeder : feeders)
            feeder.join();
        const auto queued = scripted->run(0)->queued();
        if (finishMeanwhile) {
            EXPECT_GE(queued.size(), std::size_t(perThread));
            EXPECT_LE(queued.size(), std::size_t(2 * perThread));
        } else {
            EXPECT_EQ(queued.size(), std::size_t(2 * perThread));
        }
        // Chunk i has to start at i times 0.02 s, so chunk 100 starts at 2 s. A buffer placed
        // twice, or a clock moved on without a buffer, would shift the chunks after it.
        for (std::size_t i = 0; i < queued.size(); ++i)
            ASSERT_NEAR(queued[i].start, double(i) * seconds, 1e-6) << "chunk " << i;
        if (!finishMeanwhile)
            runToCompletion(transcriber.finish());
        runToCompletion(drainLive(finals));
    }
}

TEST_F(LiveTranscriberTest, BuffersAreConvertedToTheRecognisersFormatAndFailuresCounted)
{
    LiveTranscriber transcriber(mic, speech);
    runToCompletion(transcriber.start(kLiveLocale, {}, {}));
    // One second at 48 kHz stereo comes out as 16 kHz mono, a few frames held
    // back by the resampler.
    for (int i = 0; i < 50; ++i)
        runToCompletion(transcriber.append(tone(0.02, AudioFormat{48000, 2}), std::nullopt));
    // A buffer whose format no converter takes (no channels).
    const std::vector<float> none;
    // The view claims 24000 frames at 48 kHz, which is 0.5 s, but with zero channels it holds no
    // samples, so the empty vector is enough behind it. The conversion fails and the half second
    // is booked as lost.
    runToCompletion(transcriber.append(
        platform::PcmBuffer::copyOf(platform::PcmView{none.data(), 24000, AudioFormat{48000, 0}}), std::nullopt));

    const auto queued = speech->run(0)->queued();
    ASSERT_FALSE(queued.empty());
    double total = 0;
    for (const auto& chunk : queued) {
        EXPECT_EQ(chunk.buffer.format(), kSpeechFormat);
        total += chunk.buffer.duration();
    }
    // The sum may fall short by up to 10 ms, for the frames still inside the resampler.
    EXPECT_NEAR(total, 1.0, 0.01);
    EXPECT_EQ(runToCompletion(transcriber.conversionFailureCount()), 1);
    const auto loss = runToCompletion(transcriber.inputLoss());
    EXPECT_EQ(loss.conversionFailures.buffers, 1);
    EXPECT_NEAR(loss.conversionFailures.seconds, 0.5, 1e-9);
    // The total adds dropped input and failed conversions; nothing was dropped here, so it equals
    // the 0.5 s of the failed buffer.
    EXPECT_NEAR(loss.seconds(), 0.5, 1e-9);
}

// ---------------------------------------------------------------------------
// Results and ends

TEST_F(LiveTranscriberTest, FinalsGoToTheStreamAndPartialsToTheHandlerWithSafeTimes)
{
    // Declared before the transcriber and so destroyed after it, because the handler refers to
    // this list.
    LiveCollected<CapturedSegment> partials;
    LiveTranscriber transcriber(sys, speech);
    auto finals =
        runToCompletion(transcriber.start(kLiveLocale, [&](const CapturedSegment& s) { partials.add(s); }, {}));
    auto* run = speech->run(0);
    run->report(partial(QStringLiteral(" buon"), 1, 1.5));
    // Blank text yields no segment, so three of the four finals reach the stream.
    run->report(final(QStringLiteral("  \n "), 1, 2));
    // A negative start is raised to 0, the end of 2.5 is kept, and the line break after the text
    // is removed.
    run->report(final(QStringLiteral("buongiorno a tutti\n"), -3, 2.5));
    // The end lies before the start and is raised to it, giving a segment from 4 to 4 and not a
    // negative length.
    run->report(final(QStringLiteral("prezzi"), 4, 3));
    // Times that are not finite become 0, and the text is still delivered.
    run->report(final(QStringLiteral("ieri"), std::numeric_limits<double>::infinity(), std::nan("")));
    // Closes the stream of finals; without it the drain below would wait for more.
    run->end();

    const auto segments = runToCompletion(drainLive(finals));
    const std::vector<CapturedSegment> expected{
        CapturedSegment(sys, 0, 2.5, QStringLiteral("buongiorno a tutti")),
        CapturedSegment(sys, 4, 4, QStringLiteral("prezzi")),
        CapturedSegment(sys, 0, 0, QStringLiteral("ieri")),
    };
    EXPECT_EQ(segments, expected);
    ASSERT_EQ(partials.size(), 1u);
    EXPECT_EQ(partials.values()[0], CapturedSegment(sys, 1, 1.5, QStringLiteral("buon")));
}

TEST_F(LiveTranscriberTest, EveryRunEndsOnceWithTheRightTermination)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedRun&)> beforeFinish;
        LiveTranscriberTermination expected;
    };
    const std::vector<Case> cases{
        {"finish asked", [](ScriptedRun&) {}, LiveTranscriberTermination::finished()},
        {"results stopped first", [](ScriptedRun& run) { run.end(); }, LiveTranscriberTermination::endedEarly()},
        {"recogniser failed", [](ScriptedRun& run) { run.fail(QStringLiteral("decoder rotto")); },
         LiveTranscriberTermination::failed(QStringLiteral("decoder rotto"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_shared<ScriptedSpeech>();
        LiveCollected<LiveTranscriberTermination> ends;
        LiveTranscriber transcriber(mic, scripted);
        auto finals = runToCompletion(
            transcriber.start(kLiveLocale, {}, [&](const LiveTranscriberTermination& t) { ends.add(t); }));
        c.beforeFinish(*scripted->run(0));
        // An abnormal end must have arrived before finish is called, or it could be taken for the
        // end that finish asks for. For the normal case the second condition is true at once,
        // since nothing ends until finish.
        ASSERT_TRUE(waitUntil([&] { return ends.size() == 1 || c.expected.isNormal(); }));
        runToCompletion(transcriber.finish());
        runToCompletion(drainLive(finals));
        ASSERT_TRUE(waitUntil([&] { return ends.size() >= 1; }));
        // Comparing the whole list shows both that the termination is the right one and that
        // finish did not report a second one after an abnormal end.
        EXPECT_EQ(ends.values(), std::vector<LiveTranscriberTermination>{c.expected});
        EXPECT_EQ(runToCompletion(transcriber.termination()), c.expected);
        // After the end, buffers are ignored and counted nowhere.
        for (int i = 0; i < 400; ++i)
            runToCompletion(transcriber.append(tone(0.1), std::nullopt));
        EXPECT_EQ(runToCompletion(transcriber.inputLoss()).droppedInput, capture::DroppedAudio{});
    }
}

TEST_F(LiveTranscriberTest, ASecondStartReplacesTheRunAndTheOldRunsEndIsNotReported)
{
    LiveCollected<LiveTranscriberTermination> firstEnds;
    LiveCollected<LiveTranscriberTermination> secondEnds;
    LiveTranscriber transcriber(mic, speech);
    auto first = runToCompletion(
        transcriber.start(kLiveLocale, {}, [&](const LiveTranscriberTermination& t) { firstEnds.add(t); }));
    // The start of 5.0 is far enough ahead to move the first run's clock to 5. If the clock
    // survived the second start, the next buffer would be placed near 5.1.
    runToCompletion(transcriber.append(tone(0.1), 5.0));
    auto second = runToCompletion(
        transcriber.start(kLiveLocale, {}, [&](const LiveTranscriberTermination& t) { secondEnds.add(t); }));
    EXPECT_TRUE(runToCompletion(drainLive(first)).empty()) << "the replaced run's stream ends";
    runToCompletion(transcriber.append(tone(0.1), std::nullopt));
    const auto queued = speech->run(1)->queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].start, 0.0) << "the new run's clock starts again";
    // The end of the replaced run is not taken for the end of the new one, which is still going.
    EXPECT_FALSE(runToCompletion(transcriber.termination()));
    runToCompletion(transcriber.finish());
    runToCompletion(drainLive(second));
    ASSERT_TRUE(waitUntil([&] { return secondEnds.size() == 1; }));
    EXPECT_EQ(secondEnds.values()[0], LiveTranscriberTermination::finished());
    // Checked after the new run has ended and been reported, with the old run long gone; its
    // handler was not called at any point.
    EXPECT_EQ(firstEnds.size(), 0u);
}

// ---------------------------------------------------------------------------
// The session

class LiveTranscriptionSessionTest : public LiveTranscriberTest {
protected:
    // Without a timeline start the buffer simply follows its track's clock.
    TrackedBuffer buffer(SpeakerTrack track, double seconds, std::optional<double> timelineStart = std::nullopt)
    {
        TrackedBuffer b;
        b.track = track;
        b.buffer = tone(seconds);
        b.timelineStart = timelineStart;
        return b;
    }
};

TEST_F(LiveTranscriptionSessionTest, PartialsReachTheirHandlersAndFinalsMergeInArrivalOrder)
{
    LiveCollected<std::pair<QString, CapturedSegment>> partials;
    LiveTranscriptionSession session(speech);
    // The first handler is for the system track's partials alone, the second for the partials of
    // both tracks. The names stored with the segments tell the two apart.
    auto merged = runToCompletion(session.start(
        kLiveLocale,
        [&](const CapturedSegment& s) {
            partials.add({QStringLiteral("counterpart"), s});
        },
        [&](const CapturedSegment& s) {
            partials.add({QStringLiteral("display"), s});
        },
        {}));
    // The microphone is started first, so it owns run 0 and the system track run 1. The tests
    // below depend on this order too.
    auto* micRun = speech->run(0);
    auto* sysRun = speech->run(1);
    ASSERT_TRUE(micRun && sysRun);
    EXPECT_TRUE(micRun->volatileResults);
    EXPECT_EQ(micRun->capacity, LiveTranscriber::microphoneInputCapacity);
    EXPECT_EQ(sysRun->capacity, LiveTranscriber::systemInputCapacity);

    // Buffers go to their own track's recogniser.
    runToCompletion(session.feed(buffer(sys, 0.1, 0)));
    runToCompletion(session.feed(buffer(mic, 0.2, 0)));
    runToCompletion(session.feed(buffer(mic, 0.2, 0.2)));
    EXPECT_EQ(micRun->queued().size(), 2u);
    EXPECT_EQ(sysRun->queued().size(), 1u);

    sysRun->report(partial(QStringLiteral("salve"), 0, 0.5));
    // One system partial makes two entries, as both handlers get it, counterpart first. Waiting
    // for them before the microphone speaks fixes the order of the three entries compared at the
    // end.
    ASSERT_TRUE(waitUntil([&] { return partials.size() == 2; }));
    micRun->report(partial(QStringLiteral("buon"), 0, 0.4));
    ASSERT_TRUE(waitUntil([&] { return partials.size() == 3; }));
    // Later start first: the merged stream does not sort.
    sysRun->report(final(QStringLiteral("salve a tutti"), 5, 6));
    std::vector<CapturedSegment> segments;
    // Takes what has already arrived without waiting for the stream to end, until the system
    // segment is out. The microphone speaks after that, so the arrival order is certain: the
    // segment starting at 5 comes before the one starting at 1.
    ASSERT_TRUE(waitUntil([&] {
        for (auto& s : available(merged))
            segments.push_back(s);
        return segments.size() == 1;
    }));
    micRun->report(final(QStringLiteral("buongiorno"), 1, 2));
    // Finishing ends both runs and with them the merged stream, so the drain that follows returns
    // with what was left.
    runToCompletion(session.finish());
    for (auto& s : runToCompletion(drainLive(merged)))
        segments.push_back(s);

    const std::vector<CapturedSegment> expectedFinals{CapturedSegment(sys, 5, 6, QStringLiteral("salve a tutti")),
                                                      CapturedSegment(mic, 1, 2, QStringLiteral("buongiorno"))};
    EXPECT_EQ(segments, expectedFinals);
    const auto got = partials.values();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, QStringLiteral("counterpart"));
    EXPECT_EQ(got[1].first, QStringLiteral("display"));
    EXPECT_EQ(got[0].second.text, QStringLiteral("salve"));
    EXPECT_EQ(got[1].second.text, QStringLiteral("salve"));
    EXPECT_EQ(got[2], (std::pair{QStringLiteral("display"), CapturedSegment(mic, 0, 0.4, QStringLiteral("buon"))}));
    EXPECT_TRUE(runToCompletion(session.abnormalEnds()).empty());
}

TEST_F(LiveTranscriptionSessionTest, WithOnlyTheCounterpartHandlerTheMicrophoneGetsNoPartials)
{
    LiveTranscriptionSession session(speech);
    // The display handler is empty and the counterpart handler has no use for the microphone's
    // speech, so the microphone's recogniser is not asked for partials.
    runToCompletion(session.start(kLiveLocale, [](const CapturedSegment&) {}, {}, {}));
    EXPECT_FALSE(speech->run(0)->volatileResults);
    EXPECT_TRUE(speech->run(1)->volatileResults);
    runToCompletion(session.finish());
}

TEST_F(LiveTranscriptionSessionTest, AMicrophoneThatCannotStartFailsTheWholeStart)
{
    // The refusal applies to both tracks, but the microphone is checked first and its error leaves
    // start directly.
    speech->status = platform::SpeechAuthorization::denied;
    LiveTranscriptionSession session(speech);
    try {
        runToCompletion(session.start(kLiveLocale, {}, {}, {}));
        ADD_FAILURE() << "start did not fail";
    } catch (const LiveTranscriberError& error) {
        EXPECT_EQ(error.kind(), LiveTranscriberError::Kind::permissionDenied);
    }
    EXPECT_EQ(speech->runCount(), 0) << "the system transcriber is never started";
    EXPECT_TRUE(runToCompletion(session.startedTracks()).empty());
}

TEST_F(LiveTranscriptionSessionTest, AFailingSystemTrackIsToleratedAndFinishWaitsForOneEnd)
{
    // Run 1 is the system track's. Its failure is booked as an abnormal end and does not reach the
    // caller as an exception, in contrast to a failure of the microphone.
    speech->failingStarts = {1};
    LiveCollected<std::pair<SpeakerTrack, LiveTranscriberTermination>> ends;
    LiveTranscriptionSession session(speech);
    auto merged =
        runToCompletion(session.start(kLiveLocale, {}, {}, [&](SpeakerTrack t, const LiveTranscriberTermination& e) {
            ends.add({t, e});
        }));
    EXPECT_EQ(runToCompletion(session.startedTracks()), std::set<SpeakerTrack>{mic});
    const auto abnormal = runToCompletion(session.abnormalEnds());
    ASSERT_EQ(abnormal.size(), 1u);
    EXPECT_EQ(abnormal.at(sys).kind, LiveTranscriberTermination::Kind::failed);
    // The recorded text is the full description of the recogniser's error and not the bare
    // message.
    EXPECT_EQ(
        abnormal.at(sys).text,
        platform::SpeechError(platform::SpeechError::Kind::modelFailed, QStringLiteral("modello rotto")).description());

    // The system track's buffers go nowhere and count as no loss.
    runToCompletion(session.feed(buffer(sys, 0.1)));
    runToCompletion(session.feed(buffer(mic, 0.1)));
    EXPECT_EQ(speech->run(0)->queued().size(), 1u);

    speech->run(0)->report(final(QStringLiteral("solo io"), 0, 1));
    runToCompletion(session.finish());
    const auto segments = runToCompletion(drainLive(merged));
    EXPECT_EQ(segments, std::vector<CapturedSegment>{CapturedSegment(mic, 0, 1, QStringLiteral("solo io"))});
    // The handler hears of the one track that ran. The failed start of the system track is found
    // through abnormalEnds and is not reported here.
    EXPECT_EQ(ends.values(),
              (std::vector<std::pair<SpeakerTrack, LiveTranscriberTermination>>{
                  {mic, LiveTranscriberTermination::finished()}}));
    EXPECT_EQ(runToCompletion(session.abnormalEnds()).size(), 1u);
    const auto losses = runToCompletion(session.inputLosses());
    // Losses are kept for started tracks, so the system track has no entry at all, not even one of
    // zero.
    EXPECT_EQ(losses.size(), 1u);
    EXPECT_TRUE(losses.contains(mic));
}

TEST_F(LiveTranscriptionSessionTest, ATrackEndingEarlyIsReportedAtOnceWhileTheOtherGoesOn)
{
    LiveCollected<std::pair<SpeakerTrack, LiveTranscriberTermination>> ends;
    LiveTranscriptionSession session(speech);
    auto merged =
        runToCompletion(session.start(kLiveLocale, {}, {}, [&](SpeakerTrack t, const LiveTranscriberTermination& e) {
            ends.add({t, e});
        }));
    speech->run(1)->end();
    // finish has not been called yet, so this end can have come from nothing but the run that
    // stopped.
    ASSERT_TRUE(waitUntil([&] { return ends.size() == 1; }));
    EXPECT_EQ(ends.values()[0], (std::pair{sys, LiveTranscriberTermination::endedEarly()}));

    speech->run(0)->report(final(QStringLiteral("continuo io"), 3, 4));
    runToCompletion(session.finish());
    EXPECT_EQ(runToCompletion(drainLive(merged)).size(), 1u);
    const auto abnormal = runToCompletion(session.abnormalEnds());
    ASSERT_EQ(abnormal.size(), 1u);
    EXPECT_EQ(abnormal.at(sys), LiveTranscriberTermination::endedEarly());
    EXPECT_EQ(ends.size(), 2u) << "the microphone's normal end is reported too, once";
}

TEST_F(LiveTranscriptionSessionTest, EveryEndIsReportedBeforeFinishReturns)
{
    LiveCollected<std::pair<SpeakerTrack, LiveTranscriberTermination>> ends;
    LiveTranscriptionSession session(speech);
    auto merged =
        runToCompletion(session.start(kLiveLocale, {}, {}, [&](SpeakerTrack t, const LiveTranscriberTermination& e) {
            // A slow listener on the transcriber's thread: the session may not finish past it.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ends.add({t, e});
        }));
    runToCompletion(session.finish());
    // There is no waiting before this check on purpose: both calls of the slow handler must be
    // complete by the time finish returns.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(LiveTranscriptionSessionTest, FinishWaitsForBothTracksToEnd)
{
    // Keeps a run from completing its finish until the test releases it, so the steps of the
    // session's finish can be watched one by one.
    speech->holdFinalize = true;
    LiveTranscriptionSession session(speech);
    auto merged = runToCompletion(session.start(kLiveLocale, {}, {}, {}));
    auto finishing = session.finish();
    auto outcome = std::make_shared<detail::Outcome<void>>();
    // Runs finish in the background; running it to completion here would block, as the releases
    // come later in this same test.
    detail::awaitInto<void>(std::move(finishing), outcome);

    ASSERT_TRUE(waitUntil([&] { return speech->run(0)->inputEnded(); }));
    EXPECT_FALSE(speech->run(1)->inputEnded()) << "the system track is finished after the microphone";
    speech->run(0)->releaseFinalize();
    ASSERT_TRUE(waitUntil([&] { return speech->run(1)->inputEnded(); }));
    // The microphone is through but the system track is still held, so finish has to stay open.
    // This wait is expected to run out, which costs the test 200 ms.
    EXPECT_FALSE(waitUntil([&] { return outcome->done; }, std::chrono::milliseconds(200)));
    speech->run(1)->releaseFinalize();
    ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
    EXPECT_TRUE(runToCompletion(drainLive(merged)).empty());
    EXPECT_TRUE(runToCompletion(session.abnormalEnds()).empty());
}

TEST_F(LiveTranscriptionSessionTest, InputLossesAddUpPerStartedTrack)
{
    LiveTranscriptionSession session(speech);
    EXPECT_TRUE(runToCompletion(session.inputLosses()).empty()) << "nothing before start";
    runToCompletion(session.start(kLiveLocale, {}, {}, {}));
    // Two buffers more than the queue holds, so the two oldest are lost: 2 times 0.1 s gives the
    // 0.2 s expected below.
    for (qint64 i = 0; i < LiveTranscriber::microphoneInputCapacity + 2; ++i)
        runToCompletion(session.feed(buffer(mic, 0.1)));
    EXPECT_NEAR(runToCompletion(session.transcriberInputLossSeconds()), 0.2, 1e-9);
    const auto losses = runToCompletion(session.inputLosses());
    EXPECT_EQ(losses.at(mic).droppedInput.buffers, 2);
    // The system track was started, so it has an entry even though it lost nothing.
    EXPECT_EQ(losses.at(sys), capture::LiveTrackInputLoss{});
    runToCompletion(session.finish());
}

} // namespace
} // namespace talvo::testing
