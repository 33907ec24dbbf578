/*
 * Checks that audio buffers own a copy of the samples they were made from, share it between
 * copies, and give their memory back to a pool that reuses it. Known sample values go in through a
 * PcmView and are read back from the buffer, so memory mixed up or reused too early shows as a
 * wrong value. Reuse is measured by the pool's allocation count, which must stop growing after a
 * warm-up. The last two tests release buffers after the pool is gone and from other threads.
 */
#include "Platform/Audio/PcmBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace talvo;
using namespace talvo::platform;

namespace {

// Sample i is i / count, from 0 up to just below 1. Neighbours differ, so a shifted or cut copy
// shows: the last of 960 is 959/960.
std::vector<float> ramp(qint64 count)
{
    std::vector<float> values(static_cast<std::size_t>(count));
    for (qint64 i = 0; i < count; ++i)
        values[std::size_t(i)] = float(i) / float(count);
    return values;
}

} // namespace

TEST(PcmBuffer, CopiesTheViewAndSharesItsSamplesBetweenCopies)
{
    const AudioFormat stereo{48000, 2};
    // 480 stereo frames are 960 interleaved samples.
    std::vector<float> source = ramp(960);
    const PcmView view{source.data(), 480, stereo, std::chrono::seconds(7)};

    PcmBuffer buffer = PcmBuffer::copyOf(view);
    // Same size, so the vector overwrites its memory in place, the very memory the view points to.
    source.assign(source.size(), -1.0f); // the copy does not follow the device's memory

    EXPECT_EQ(buffer.format(), stereo);
    EXPECT_EQ(buffer.frameLength(), 480);
    EXPECT_EQ(buffer.capturedAt(), std::chrono::seconds(7));
    EXPECT_DOUBLE_EQ(buffer.duration(), 0.01);
    EXPECT_FLOAT_EQ(buffer.samples()[959], 959.0f / 960.0f);

    const PcmBuffer second = buffer;
    // Compares addresses, not values: both copies read the same memory.
    EXPECT_EQ(second.samples(), buffer.samples());
    // Gives up one of the two owners; the samples must survive for the other.
    buffer = PcmBuffer();
    EXPECT_TRUE(buffer.isNull());
    EXPECT_FLOAT_EQ(second.samples()[1], 1.0f / 960.0f);
}

TEST(PcmBuffer, DurationCountsARateBelowOneHertzAsOne)
{
    // Duration needs only frames and rate, so the null data does not matter: 4800 / 48000 = 0.1 s.
    // The zero rate below counts as 1, giving 25 / 1 = 25 s instead of a division by zero.
    EXPECT_DOUBLE_EQ((PcmView{nullptr, 4800, AudioFormat{48000, 1}}).duration(), 0.1);
    EXPECT_DOUBLE_EQ((PcmView{nullptr, 25, AudioFormat{0, 1}}).duration(), 25.0);
}

TEST(PcmBufferPool, ReusesReleasedMemoryInsteadOfAllocating)
{
    PcmBufferPool pool(8);
    const std::vector<float> samples = ramp(4096);
    const PcmView view{samples.data(), 4096, AudioFormat{44100, 1}, {}};

    // Two buffers live at once and both are released at the end of each round, so 200 copies need
    // just two allocations.
    for (int round = 0; round < 100; ++round) {
        auto first = pool.copy(view);
        auto second = pool.copy(view);
        ASSERT_TRUE(first && second);
        EXPECT_FLOAT_EQ(first->samples()[4095], 4095.0f / 4096.0f);
    }
    EXPECT_EQ(pool.allocations(), 2);

    // Larger buffers than the ones kept take new memory, and are reused in turn.
    const std::vector<float> larger = ramp(8192);
    const PcmView largerView{larger.data(), 8192, AudioFormat{44100, 1}, {}};
    for (int round = 0; round < 10; ++round)
        ASSERT_TRUE(pool.copy(largerView));
    // How many allocations the change of size costs is left open; what counts is that the number
    // stays put from here on.
    const qint64 warmedUp = pool.allocations();
    for (int round = 0; round < 100; ++round) {
        auto copy = pool.copy(largerView);
        ASSERT_TRUE(copy);
        EXPECT_FLOAT_EQ(copy->samples()[8191], 8191.0f / 8192.0f);
    }
    EXPECT_EQ(pool.allocations(), warmedUp);
}

// A recording's two tracks share one pool: the microphone's mono buffers of
// 4,096 frames and the system audio's stereo ones of 480, many more of them,
// each released as its track writes it. Neither size may take and free the
// memory the other left once both were served.
TEST(PcmBufferPool, TwoSizesInTurnReuseTheirOwnMemory)
{
    PcmBufferPool pool(16);
    const std::vector<float> microphone = ramp(4096);
    const std::vector<float> system = ramp(960);
    const PcmView microphoneView{microphone.data(), 4096, AudioFormat{48000, 1}, {}};
    const PcmView systemView{system.data(), 480, AudioFormat{48000, 2}, {}};
    // One round holds eight stereo buffers while the mono one is taken, so nine are alive
    // together. They are released when the round ends, which is why nine allocations are the most
    // the warm-up may need.
    const auto deliver = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            std::vector<PcmBuffer> held;
            for (int i = 0; i < 8; ++i) {
                auto copy = pool.copy(systemView);
                ASSERT_TRUE(copy);
                EXPECT_FLOAT_EQ(copy->samples()[959], 959.0f / 960.0f);
                held.push_back(std::move(*copy));
            }
            auto copy = pool.copy(microphoneView);
            ASSERT_TRUE(copy);
            EXPECT_FLOAT_EQ(copy->samples()[4095], 4095.0f / 4096.0f);
            EXPECT_EQ(copy->frameLength(), 4096);
        }
    };
    deliver(3);
    const qint64 warmedUp = pool.allocations();
    EXPECT_LE(warmedUp, 9);
    deliver(200);
    EXPECT_EQ(pool.allocations(), warmedUp);
}

TEST(PcmBufferPool, AViewWithoutDataGivesSilenceOfItsLength)
{
    PcmBufferPool pool;
    const std::vector<float> loud(960, 1.0f);
    // The returned buffer is a temporary, released at the end of this statement. The next copy has
    // the same length and may get this memory, so silence has to be written, not assumed.
    pool.copy(PcmView{loud.data(), 960, AudioFormat{48000, 1}, {}}); // leaves loud memory in the pool
    const auto silence = pool.copy(PcmView{nullptr, 960, AudioFormat{48000, 1}, {}});
    ASSERT_TRUE(silence);
    EXPECT_EQ(silence->frameLength(), 960);
    for (qint64 i = 0; i < 960; ++i)
        ASSERT_EQ(silence->samples()[i], 0.0f);
}

TEST(PcmBufferPool, BuffersOutliveThePoolAndMayBeReleasedOnAnyThread)
{
    std::vector<PcmBuffer> kept;
    {
        // Sixteen buffers are still out when this block ends and destroys the pool, along with the
        // source samples.
        PcmBufferPool pool(4);
        const std::vector<float> samples = ramp(480);
        for (int i = 0; i < 16; ++i)
            kept.push_back(*pool.copy(PcmView{samples.data(), 480, AudioFormat{48000, 1}, {}}));
    }
    // Moving the vector into the closure makes the other thread drop the last references; mutable
    // is needed to clear it. There is no value to compare: the test passes if the release goes
    // through.
    std::thread releaser([buffers = std::move(kept)]() mutable { buffers.clear(); });
    releaser.join();
}

// One capture thread copies, other threads read and release: every buffer
// arrives intact although its memory is recycled all the time.
TEST(PcmBufferPool, KeepsItsPromisesUnderConcurrentCopiesAndReleases)
{
    PcmBufferPool pool(64);
    constexpr int buffers = 20000;
    // Shared by the producer and both consumers, and touched only under the mutex.
    std::vector<PcmBuffer> queue;
    std::mutex mutex;
    std::atomic<bool> done{false};
    std::atomic<int> corrupt{0};

    auto consumer = [&] {
        for (;;) {
            std::vector<PcmBuffer> taken;
            {
                std::lock_guard lock(mutex);
                // The swap empties the queue in one short step, so reading and releasing happen
                // outside the lock and overlap with new copies. The buffers go back when taken is
                // destroyed at the end of the pass.
                taken.swap(queue);
            }
            for (const PcmBuffer& buffer : taken) {
                // The producer fills a buffer with a single value, so a sample unlike the first
                // means the memory was rewritten while still in use.
                const float first = buffer.samples()[0];
                for (qint64 i = 0; i < buffer.frameLength(); ++i)
                    if (buffer.samples()[i] != first)
                        corrupt.fetch_add(1);
            }
            if (taken.empty() && done.load())
                return;
            std::this_thread::yield();
        }
    };
    std::thread first(consumer);
    std::thread second(consumer);
    std::vector<float> samples(256);
    for (int i = 0; i < buffers; ++i) {
        // A new value for each buffer; integers up to 20000 are exact in a float, so two buffers
        // never look alike.
        samples.assign(samples.size(), float(i));
        auto copy = pool.copy(PcmView{samples.data(), 256, AudioFormat{48000, 1}, {}});
        ASSERT_TRUE(copy);
        std::lock_guard lock(mutex);
        queue.push_back(std::move(*copy));
    }
    done.store(true);
    first.join();
    second.join();
    EXPECT_EQ(corrupt.load(), 0);
}
