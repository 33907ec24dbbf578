#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "MeetingCapture/tests/CaptureShorthands.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace talvo::capture::shorthand;

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;
using namespace std::chrono_literals;

namespace {

// Counts the emissions of one signal.
class SignalCount {
public:
    template <class Signal>
    SignalCount(AudioLevelMeter* meter, Signal signal)
    {
        connection_ = QObject::connect(meter, signal, meter, [this] { ++count_; });
    }
    ~SignalCount() { QObject::disconnect(connection_); }
    int count() const { return count_; }

private:
    QMetaObject::Connection connection_;
    int count_ = 0;
};

// A mono buffer whose level is exactly `level` (constant samples: level = 1.4 × √|s|).
platform::PcmBuffer bufferAtLevel(float level, qint64 frames = 480)
{
    const float sample = std::pow(level / AudioLevelMeter::levelGain, 2.0f);
    return platform::PcmBuffer::fromSamples({48000, 1}, std::vector<float>(size_t(frames), sample));
}

class LevelMeterTest : public ::testing::Test {
protected:
    talvo::testing::TestClock clock;
    AudioLevelMeter meter{40, clock};

    void flushNow() { clock.advance(seconds(AudioLevelMeter::flushDelay)); }
};

} // namespace

TEST(AudioLevel, OfBuffers)
{
    struct Case {
        const char* name;
        std::vector<float> samples;
        int channels;
        float level;
    };
    const Case cases[] = {
        {"full scale", std::vector<float>(64, 1.0f), 1, 1.0f},
        {"negative full scale", std::vector<float>(64, -1.0f), 1, 1.0f},
        {"constant 0.0001", std::vector<float>(64, 0.0001f), 1, 0.014f},
        {"silence", std::vector<float>(64, 0.0f), 1, 0.0f},
        {"left silent, right loud", {0, 1, 0, 1, 0, 1, 0, 1}, 2, 0.0f},
        {"left loud, right silent", {0.25f, 0, 0.25f, 0, -0.25f, 0}, 2, 0.7f},
        {"NaN sample", {0.0f, std::nanf("")}, 1, 1.0f},
    };
    for (const Case& c : cases) {
        const auto buffer = platform::PcmBuffer::fromSamples({48000, c.channels}, c.samples);
        EXPECT_NEAR(AudioLevelMeter::level(buffer.view()), c.level, 1e-5) << c.name;
    }
    EXPECT_EQ(AudioLevelMeter::level(platform::PcmView{}), 0.0f);
    platform::PcmView missing;
    missing.frameLength = 10;
    missing.format = {48000, 1};
    EXPECT_EQ(AudioLevelMeter::level(missing), 0.0f);
}

TEST_F(LevelMeterTest, StartsSilent)
{
    EXPECT_EQ(meter.microphone(), QList<float>(40, 0.0f));
    EXPECT_EQ(meter.system(), QList<float>(40, 0.0f));
    EXPECT_EQ(meter.microphoneCurrent(), 0.0f);
    EXPECT_FALSE(meter.lastMicrophoneSound().has_value());
    EXPECT_EQ(AudioLevelMeter(0, clock).capacity(), 1);
}

TEST_F(LevelMeterTest, ABurstBecomesOneFlushWithItsLoudestLevel)
{
    SignalCount micSpy(&meter, &AudioLevelMeter::microphoneChanged);
    SignalCount systemSpy(&meter, &AudioLevelMeter::systemChanged);
    for (float level : {0.2f, 0.5f, 0.3f})
        meter.ingest(mic, bufferAtLevel(level));
    EXPECT_EQ(clock.pendingTimerCount(), 1) << "one flush per burst";

    clock.advance(124ms);
    EXPECT_EQ(meter.microphoneCurrent(), 0.0f) << "nothing moves before the flush delay";
    clock.advance(1ms);
    EXPECT_NEAR(meter.microphone().last(), 0.5f, 1e-6);
    EXPECT_NEAR(meter.microphoneCurrent(), 0.5f, 1e-6);
    EXPECT_EQ(meter.microphone().size(), 40);
    EXPECT_EQ(meter.system(), QList<float>(40, 0.0f)) << "the system history does not move";
    EXPECT_EQ(micSpy.count(), 1);
    EXPECT_EQ(systemSpy.count(), 0);

    // The next level starts a new burst.
    meter.ingest(sys, bufferAtLevel(0.3f));
    EXPECT_EQ(clock.pendingTimerCount(), 1);
    flushNow();
    EXPECT_NEAR(meter.system().last(), 0.3f, 1e-6);
    EXPECT_EQ(micSpy.count(), 1);
}

TEST_F(LevelMeterTest, SoundThresholdSetsLastSoundTime)
{
    for (const auto& [level, heard] : {std::pair{0.1199f, false}, std::pair{0.12f, true}}) {
        // The constant sample whose level is exactly the wanted float.
        float sample = std::pow(level / AudioLevelMeter::levelGain, 2.0f);
        auto buffer = platform::PcmBuffer::fromSamples({48000, 1}, std::vector<float>(64, sample));
        for (int step = 0; step < 1000 && AudioLevelMeter::level(buffer.view()) != level; ++step) {
            sample = std::nextafter(sample, AudioLevelMeter::level(buffer.view()) < level ? 1.0f : 0.0f);
            buffer = platform::PcmBuffer::fromSamples({48000, 1}, std::vector<float>(64, sample));
        }
        ASSERT_EQ(AudioLevelMeter::level(buffer.view()), level);
        meter.reset();
        meter.ingest(sys, buffer);
        flushNow();
        EXPECT_EQ(meter.lastSystemSound().has_value(), heard) << level;
        EXPECT_FALSE(meter.lastMicrophoneSound().has_value());
    }
    EXPECT_EQ(meter.lastSystemSound(), clock.now()) << "dated by the flush";
}

TEST_F(LevelMeterTest, HistoryKeepsTheLastLevelsInOrder)
{
    std::vector<float> sent;
    for (int i = 0; i < 41; ++i) {
        const float level = 0.01f * float(i + 1);
        sent.push_back(level);
        meter.ingest(mic, bufferAtLevel(level));
        flushNow();
    }
    const QList<float> history = meter.microphone();
    ASSERT_EQ(history.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR(history[i], sent[size_t(i + 1)], 1e-5) << i;
}

TEST_F(LevelMeterTest, ResetDuringABurstDropsItsLevels)
{
    meter.ingest(mic, bufferAtLevel(0.9f));
    flushNow();
    meter.ingest(mic, bufferAtLevel(0.6f));
    SignalCount currentSpy(&meter, &AudioLevelMeter::microphoneCurrentChanged);
    meter.reset();
    EXPECT_EQ(currentSpy.count(), 1);
    EXPECT_FALSE(meter.lastMicrophoneSound().has_value());
    flushNow();
    EXPECT_EQ(meter.microphone(), QList<float>(40, 0.0f)) << "the scheduled flush finds nothing";
    EXPECT_EQ(meter.microphoneCurrent(), 0.0f);

    // The flag was cleared by that flush: the next level schedules a new one.
    meter.ingest(mic, bufferAtLevel(0.4f));
    EXPECT_EQ(clock.pendingTimerCount(), 1);
    flushNow();
    EXPECT_NEAR(meter.microphoneCurrent(), 0.4f, 1e-6);
}

TEST_F(LevelMeterTest, IngestFromCaptureThreads)
{
    std::vector<std::thread> producers;
    for (SpeakerTrack track : allSpeakerTracks) {
        producers.emplace_back([this, track] {
            const auto quiet = bufferAtLevel(0.2f), loud = bufferAtLevel(0.8f);
            for (int i = 0; i < 2000; ++i)
                meter.ingest(track, i == 1000 ? loud : quiet);
        });
    }
    for (auto& producer : producers)
        producer.join();
    EXPECT_EQ(clock.pendingTimerCount(), 1) << "one flush for both tracks together";
    flushNow();
    EXPECT_NEAR(meter.microphone().last(), 0.8f, 1e-5);
    EXPECT_NEAR(meter.system().last(), 0.8f, 1e-5);
}
