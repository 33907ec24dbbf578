/*
 * Checks the tally of dropped audio, the arithmetic that sizes the capture queues, and a small
 * text match. DroppedAudio is the plain tally, and AudioDropCounter keeps one that several threads
 * may add to while another reads it. Sizing goes in steps: a format or an observed rate gives
 * buffers per second, and seconds times that rate gives a capacity.
 */
#include "MeetingCapture/Recorder/Policies/AudioDropCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;
namespace Sizing = talvo::capture::CaptureQueueSizing;

namespace {
platform::PcmView silentView(qint64 frames, double rate, int channels = 1)
{
    // The view only points at its samples, so they must outlive the call. Being static and const,
    // they can also be shared by the producer threads below. Frames times channels must stay
    // within these 192000 samples.
    static const std::vector<float> zeros(96000 * 2, 0.0f);
    platform::PcmView view;
    view.samples = zeros.data();
    view.frameLength = frames;
    view.format = {rate, channels};
    return view;
}
} // namespace

TEST(DropCounter, CountsBuffersAndTheirDuration)
{
    DroppedAudio tally = DroppedAudio::zero();
    tally.record(silentView(4800, 48000));
    EXPECT_EQ(tally.buffers, 1);
    EXPECT_DOUBLE_EQ(tally.seconds, 0.1);
    tally.record(silentView(300, 0)); // a broken rate counts as 1 Hz
    EXPECT_EQ(tally.buffers, 2);
    // 300 frames at 1 Hz last 300 s, added to the 0.1 s from before.
    EXPECT_DOUBLE_EQ(tally.seconds, 300.1);

    AudioDropCounter counter;
    // Duration follows frames, not samples: 4800 stereo frames are still 0.1 s, and 2400 more add
    // 0.05 s.
    counter.record(silentView(4800, 48000, 2));
    counter.record(platform::PcmBuffer::copyOf(silentView(2400, 48000)));
    EXPECT_EQ(counter.snapshot().buffers, 2);
    EXPECT_DOUBLE_EQ(counter.snapshot().seconds, 0.15);
    counter.reset();
    EXPECT_EQ(counter.snapshot(), DroppedAudio::zero());
}

TEST(DropCounter, ConcurrentProducersLoseNoCount)
{
    AudioDropCounter counter;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&counter] {
            for (int i = 0; i < 5000; ++i)
                counter.record(silentView(480, 48000));
        });
    }
    // These reads may overlap the producers' writes; their values are dropped because no
    // particular count can be expected yet.
    for (int i = 0; i < 1000; ++i)
        (void)counter.snapshot();
    for (auto& producer : producers)
        producer.join();
    EXPECT_EQ(counter.snapshot().buffers, 20000);
    // 20000 buffers of 480 / 48000 = 0.01 s make 200 s. The tolerance absorbs the rounding of that
    // many additions.
    EXPECT_NEAR(counter.snapshot().seconds, 200.0, 1e-6);
}

TEST(CaptureQueueSizing, ObservedRatesAreClamped)
{
    // A missing, non-finite or non-positive rate falls back to 100, and real rates are held
    // between 100 and 1500.
    const std::pair<std::optional<double>, double> cases[] = {
        {std::nullopt, 100},
        {0.0, 100},
        {-3.0, 100},
        {std::numeric_limits<double>::infinity(), 100},
        {std::numeric_limits<double>::quiet_NaN(), 100},
        {50.0, 100},
        {93.75, 100},
        {750.0, 750},
        {1500.0, 1500},
        {4000.0, 1500},
    };
    for (const auto& [observed, expected] : cases)
        EXPECT_EQ(Sizing::buffersPerSecond(observed), expected) << observed.value_or(-999);
}

TEST(CaptureQueueSizing, RateFromFormat)
{
    EXPECT_EQ(Sizing::buffersPerSecond(48000.0, quint32(480)), 100.0);
    // This overload does not clamp: 93.75 stays below the 100 that the other one would raise it
    // to.
    EXPECT_EQ(Sizing::buffersPerSecond(48000.0, quint32(512)), 93.75);
    EXPECT_FALSE(Sizing::buffersPerSecond(48000.0, quint32(0)).has_value());
    EXPECT_FALSE(Sizing::buffersPerSecond(0.0, quint32(480)).has_value());
    EXPECT_FALSE(Sizing::buffersPerSecond(std::nullopt, quint32(480)).has_value());
    EXPECT_FALSE(Sizing::buffersPerSecond(48000.0, std::nullopt).has_value());
}

TEST(CaptureQueueSizing, Capacities)
{
    struct Case {
        double seconds;
        double rate;
        qint64 capacity;
    };
    // Capacities round up and never drop below 1: 40.01 s at 12 per second is 480.12, hence 481.
    // The 15000 over 40 s means 375 per second, so there the system minimum wins over the clamped
    // 100.
    const Case cases[] = {
        {0, 12, 1},
        {0.01, 12, 1},
        {40.01, 12, 481},
        {40, 12, 480},
        {40, std::max(Sizing::systemMinimumBuffersPerSecond, Sizing::buffersPerSecond(93.75)), 15000},
        {40, std::max(Sizing::systemMinimumBuffersPerSecond, Sizing::buffersPerSecond(4000.0)), 60000},
        {Sizing::liveFeedSeconds, Sizing::combinedBuffersPerSecond, 1120},
        {-5, 12, 1},
        {std::numeric_limits<double>::quiet_NaN(), 12, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sizing::capacity(c.seconds, c.rate), c.capacity) << c.seconds << " s at " << c.rate;
    EXPECT_EQ(Sizing::capacity(SpeakerTrack::microphone, Sizing::trackInputSeconds), 480);
    EXPECT_EQ(Sizing::capacity(SpeakerTrack::microphone, Sizing::analyzerInputSeconds), 360);
    EXPECT_EQ(Sizing::capacity(SpeakerTrack::system, Sizing::analyzerInputSeconds), 3000);
    // The product overflows a double to infinity, so the result has to saturate instead of being
    // converted to an integer.
    EXPECT_EQ(Sizing::capacity(1e300, 1e10), std::numeric_limits<qint64>::max());
}

TEST(CaptureRace, MatchesOnlyNonEmptyEqualTexts)
{
    // The flag can only veto: equal non-empty texts return it unchanged, and two empty texts do
    // not match even when it is true.
    for (bool flag : {true, false}) {
        EXPECT_FALSE(CaptureRace::matches("", "", flag));
        EXPECT_FALSE(CaptureRace::matches("", "a", flag));
        EXPECT_FALSE(CaptureRace::matches("a", "b", flag));
        EXPECT_EQ(CaptureRace::matches("abc", "abc", flag), flag);
    }
}
