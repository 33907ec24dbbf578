/*
 * Reduces buffers to levels and shifts them into two histories of fixed length. ingest() measures
 * on the calling thread and leaves the maximum in pending_, which pendingMutex_ guards; a timer
 * then runs flush(), which passes each waiting level to apply(). The histories, the current level
 * and the sound times have no lock, so flush(), apply() and reset() must stay on the owner's
 * thread.
 */
#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"

#include <algorithm>
#include <cmath>

namespace talvo::capture {

using meeting::SpeakerTrack;

// capacity_ is declared before the histories, so the clamped value is ready when they are sized.
// apply() relies on at least one entry for removeFirst().
AudioLevelMeter::AudioLevelMeter(int capacity, const Clock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , capacity_(std::max(capacity, 1))
    , microphone_(capacity_, 0.0f)
    , system_(capacity_, 0.0f)
{
}

AudioLevelMeter::~AudioLevelMeter() = default;

float AudioLevelMeter::level(const platform::PcmView& buffer)
{
    const int channels = buffer.format.channelCount;
    if (buffer.samples == nullptr || buffer.frameLength <= 0 || channels <= 0)
        return 0;
    // Channel 0 only; a double sum keeps long buffers exact enough.
    double sum = 0;
    const float* sample = buffer.samples;
    // Samples are interleaved, so a step of `channels` lands on channel 0 of the next frame.
    for (qint64 frame = 0; frame < buffer.frameLength; ++frame, sample += channels)
        sum += double(*sample) * double(*sample);
    const double meanSquare = sum / double(buffer.frameLength);
    // A constant amplitude of 0.25 has mean square 0.0625, fourth root 0.5 and level 0.7.
    const double level = double(levelGain) * std::sqrt(std::sqrt(meanSquare));
    if (!(level < double(levelCeiling))) // NaN samples count as full scale rather than poisoning the history
        return levelCeiling;
    return float(level);
}

void AudioLevelMeter::ingest(SpeakerTrack track, const platform::PcmView& buffer)
{
    const float value = level(buffer);
    {
        std::lock_guard lock(pendingMutex_);
        std::optional<float>& slot = track == SpeakerTrack::microphone ? pending_.microphone : pending_.system;
        slot = std::max(value, slot.value_or(0.0f));
        // Later levels of the burst only raise the slot; the flag stays set until flush() swaps
        // pending_ out.
        if (pending_.flushScheduled)
            return;
        pending_.flushScheduled = true;
    }
    // One flush per burst, on the meter's own thread.
    clock_.after(seconds(flushDelay), this, [this] { flush(); });
}

void AudioLevelMeter::flush()
{
    Pending taken;
    {
        std::lock_guard lock(pendingMutex_);
        // Levels and flag are taken in one step, so a level arriving afterwards finds the flag
        // clear and schedules its own flush.
        taken = std::exchange(pending_, Pending{});
    }
    const Date now = clock_.now();
    if (taken.microphone)
        apply(*taken.microphone, SpeakerTrack::microphone, now);
    if (taken.system)
        apply(*taken.system, SpeakerTrack::system, now);
}

void AudioLevelMeter::apply(float level, SpeakerTrack track, Date at)
{
    QList<float>& history = track == SpeakerTrack::microphone ? microphone_ : system_;
    // One out, one in: the length stays at capacity_.
    history.removeFirst();
    history.append(level);
    if (track == SpeakerTrack::microphone) {
        emit microphoneChanged();
        if (microphoneCurrent_ != level) {
            microphoneCurrent_ = level;
            emit microphoneCurrentChanged();
        }
    } else {
        emit systemChanged();
    }
    if (level >= soundThreshold)
        (track == SpeakerTrack::microphone ? lastMicrophoneSound_ : lastSystemSound_) = at;
}

void AudioLevelMeter::reset()
{
    {
        std::lock_guard lock(pendingMutex_);
        // A flush already scheduled still runs; it finds nothing and clears the flag.
        pending_.microphone.reset();
        pending_.system.reset();
    }
    const QList<float> zeros(capacity_, 0.0f);
    // Comparing first keeps a reset of an already silent meter from emitting signals.
    if (microphone_ != zeros) {
        microphone_ = zeros;
        emit microphoneChanged();
    }
    if (system_ != zeros) {
        system_ = zeros;
        emit systemChanged();
    }
    if (microphoneCurrent_ != 0.0f) {
        microphoneCurrent_ = 0;
        emit microphoneCurrentChanged();
    }
    lastMicrophoneSound_.reset();
    lastSystemSound_.reset();
}

} // namespace talvo::capture
