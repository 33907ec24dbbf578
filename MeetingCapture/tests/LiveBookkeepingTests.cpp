// The live analyzer feed and the track-end bookkeeping rules.

#include "MeetingCapture/Transcription/LiveAnalyzerFeed.h"
#include "MeetingCapture/tests/CaptureShorthands.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

using namespace talvo::capture::shorthand;

namespace talvo::testing {
namespace {

using capture::LiveAnalyzerFeed;
using capture::LiveTrackEnds;
using capture::LiveTranscriberTermination;
using capture::TrackedBuffer;
using meeting::SpeakerTrack;

// Makes mono 48 kHz audio whose samples all hold one value, so the first sample is enough to tell
// which buffer came out of the feed. A length of 0.1 s gives 4800 samples; a length under one
// sample period would give an empty buffer, which firstSamples cannot index.
TrackedBuffer tagged(double seconds, float value)
{
    TrackedBuffer b;
    b.track = sys;
    b.buffer = platform::PcmBuffer::fromSamples({48000, 1}, std::vector<float>(std::size_t(seconds * 48000), value));
    return b;
}

std::vector<float> firstSamples(const std::vector<TrackedBuffer>& buffers)
{
    std::vector<float> out;
    for (const auto& b : buffers)
        out.push_back(b.buffer.samples()[0]);
    return out;
}

// Reads until next comes back empty, so the feed has to be finished before this is run to
// completion; otherwise the last await has nothing to wake it.
QCoro::Task<std::vector<TrackedBuffer>> readAll(AsyncStream<TrackedBuffer> stream)
{
    std::vector<TrackedBuffer> out;
    while (auto b = co_await stream.next())
        out.push_back(std::move(*b));
    co_return out;
}

TEST(LiveAnalyzerFeed, AFullFeedPushesOutItsOldestBufferAndCountsIt)
{
    // With capacity 2, buffer 3 pushes out buffer 1 and 0.1 s is lost. Capacities 0 and -5 both
    // act as 1: buffer 2 pushes out 1, then 3 pushes out 2, so 0.1 + 0.2 = 0.3 s are lost.
    struct Case {
        qint64 capacity;
        std::vector<float> kept;
        qint64 dropped;
        double droppedSeconds;
    };
    // Buffers 1, 2, 3 of 0.1, 0.2 and 0.3 s.
    for (const auto& c : {Case{2, {2, 3}, 1, 0.1}, Case{0, {3}, 2, 0.3}, Case{-5, {3}, 2, 0.3}}) {
        SCOPED_TRACE(c.capacity);
        auto drops = std::make_shared<capture::AudioDropCounter>();
        LiveAnalyzerFeed feed(c.capacity, drops);
        feed.yield(tagged(0.1, 1));
        feed.yield(tagged(0.2, 2));
        feed.yield(tagged(0.3, 3));
        feed.finish();
        feed.yield(tagged(0.4, 4)); // after the end: neither kept nor counted
        EXPECT_EQ(firstSamples(runToCompletion(readAll(feed.takeBuffers()))), c.kept);
        EXPECT_EQ(drops->snapshot().buffers, c.dropped);
        EXPECT_NEAR(drops->snapshot().seconds, c.droppedSeconds, 1e-9);
        EXPECT_EQ(feed.drops(), drops);
    }
}

TEST(LiveAnalyzerFeed, TheSessionsFeedDropsThe1121stBufferFirst)
{
    auto drops = std::make_shared<capture::AudioDropCounter>();
    LiveAnalyzerFeed feed(LiveAnalyzerFeed::sessionCapacity, drops);
    // The bound is inclusive, so one buffer more than the capacity is offered. Buffer 0 is pushed
    // out, which is why the front of the kept list holds 1.0.
    for (int i = 0; i <= LiveAnalyzerFeed::sessionCapacity; ++i)
        feed.yield(tagged(0.01, float(i)));
    feed.finish();
    const auto kept = runToCompletion(readAll(feed.takeBuffers()));
    ASSERT_EQ(qint64(kept.size()), LiveAnalyzerFeed::sessionCapacity);
    EXPECT_EQ(kept.front().buffer.samples()[0], 1.0f);
    EXPECT_EQ(drops->snapshot().buffers, 1);
    EXPECT_NEAR(drops->snapshot().seconds, 0.01, 1e-9);
}

TEST(LiveTrackEnds, KeepsTheFirstAbnormalEndOfEachTrackAndAnswersTrueOnce)
{
    LiveTrackEnds ends({mic, sys});
    EXPECT_FALSE(ends.allEnded());
    EXPECT_FALSE(ends.recordAbnormalEnd(mic, LiveTranscriberTermination::finished()));
    EXPECT_FALSE(ends.hasAbnormalEnd());
    // The true answer belongs to the first abnormal end over all tracks. The microphone's own
    // first failure, two lines down, answers false because the system track failed before it; the
    // normal end above did not use the answer up.
    EXPECT_TRUE(ends.recordAbnormalEnd(sys, LiveTranscriberTermination::endedEarly()));
    EXPECT_FALSE(ends.allEnded());
    EXPECT_FALSE(ends.recordAbnormalEnd(mic, LiveTranscriberTermination::failed(QStringLiteral("x"))));
    // A second end of the same track changes nothing: the system track keeps endedEarly, and the
    // failure "y" is discarded.
    EXPECT_FALSE(ends.recordAbnormalEnd(sys, LiveTranscriberTermination::failed(QStringLiteral("y"))));
    EXPECT_TRUE(ends.allEnded());
    EXPECT_EQ(ends.abnormal.at(sys), LiveTranscriberTermination::endedEarly());
    EXPECT_EQ(ends.abnormal.at(mic), LiveTranscriberTermination::failed(QStringLiteral("x")));

    EXPECT_FALSE(LiveTrackEnds().allEnded()) << "nothing started, nothing ended";
    LiveTrackEnds onlyMicrophone({mic});
    onlyMicrophone.recordAbnormalEnd(mic, LiveTranscriberTermination::endedEarly());
    EXPECT_TRUE(onlyMicrophone.allEnded());
}

TEST(LivePartialResults, WhichTracksGetPartials)
{
    using Set = std::set<SpeakerTrack>;
    // The second flag alone gives partials to the system track. The first flag gives them to both
    // tracks, whatever the second one says.
    EXPECT_EQ(capture::LivePartialResults::tracks(false, true), Set{sys});
    EXPECT_EQ(capture::LivePartialResults::tracks(true, false), (Set{mic, sys}));
    EXPECT_EQ(capture::LivePartialResults::tracks(true, true), (Set{mic, sys}));
    EXPECT_EQ(capture::LivePartialResults::tracks(false, false), Set{});
}

TEST(LiveTranscriptCompleteness, PartialWhenATrackEndedTheStopTimedOutOrOverASecondWasLost)
{
    struct Case {
        bool endedEarly, timedOut;
        double lost;
        bool partial;
    };
    // The loss limit is strict: exactly 1.0 s still counts as complete and 1.01 s does not. An
    // early end or a timeout makes the transcript partial even with no loss.
    for (const auto& c : {Case{false, false, 0, false}, Case{false, false, 1.0, false}, Case{false, false, 1.01, true},
                          Case{true, false, 0, true}, Case{false, true, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.endedEarly << c.timedOut << " " << c.lost);
        EXPECT_EQ(capture::LiveTranscriptCompleteness::isPartial(c.endedEarly, c.timedOut, c.lost), c.partial);
    }
}

} // namespace
} // namespace talvo::testing
