/*
 * Adds up lost buffers under a mutex and turns buffer rates into queue lengths. For a measured
 * rate the caller chains the steps: sample rate over frame length, the fallback and clamp, then
 * capacity(). Only the track overload of capacity() picks a rate itself.
 */
#include "MeetingCapture/Recorder/Policies/AudioDropCounter.h"

#include <cmath>
#include <limits>

namespace talvo::capture {

using meeting::SpeakerTrack;

void AudioDropCounter::record(const platform::PcmView& buffer)
{
    const double seconds = buffer.duration(); // read before the lock: the lock covers only the additions
    std::lock_guard lock(mutex_);
    tally_.buffers += 1;
    tally_.seconds += seconds;
}

DroppedAudio AudioDropCounter::snapshot() const
{
    // Both fields are copied under one lock, so a reader never sees a buffer counted without its
    // seconds.
    std::lock_guard lock(mutex_);
    return tally_;
}

void AudioDropCounter::reset()
{
    std::lock_guard lock(mutex_);
    tally_ = DroppedAudio::zero();
}

namespace CaptureQueueSizing {

double nominalBuffersPerSecond(SpeakerTrack track)
{
    return track == SpeakerTrack::microphone ? microphoneBuffersPerSecond : systemBuffersPerSecond;
}

double buffersPerSecond(std::optional<double> observed)
{
    if (!observed || !std::isfinite(*observed) || *observed <= 0)
        return defaultBuffersPerSecond;
    // A slow but valid rate is raised: 48000 / 4800 = 10 per second becomes 100.
    return std::clamp(*observed, observedRateMinimum, observedRateMaximum);
}

std::optional<double> buffersPerSecond(std::optional<double> sampleRate, std::optional<quint32> frameLength)
{
    // The negated comparison also rejects NaN, which `<= 0` would let through.
    if (!sampleRate || !(*sampleRate > 0) || !frameLength || *frameLength == 0)
        return std::nullopt;
    return *sampleRate / double(*frameLength);
}

qint64 capacity(double seconds, double buffersPerSecond)
{
    // 40 s at 12 per second gives 480; 0.01 s gives 0.12, rounded up to 1.
    const double product = std::ceil(seconds * buffersPerSecond);
    if (std::isnan(product) || product < 1)
        return 1;
    // Out of contract, but a saturated capacity beats undefined behaviour.
    if (product >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    return qint64(product);
}

qint64 capacity(SpeakerTrack track, double seconds) { return capacity(seconds, nominalBuffersPerSecond(track)); }

} // namespace CaptureQueueSizing

namespace CaptureRace {
bool matches(const QString& first, const QString& second, bool flag)
{
    return !first.isEmpty() && first == second && flag;
}
} // namespace CaptureRace

} // namespace talvo::capture
