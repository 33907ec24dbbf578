#pragma once

// Counting the audio that bounded capture queues drop, and the sizes of those
// queues. A queue that is full drops a buffer rather than block the audio
// thread that produced it; the drop is counted here.

#include "MeetingCapture/Recorder/Policies/DroppedAudio.h"
#include "Models/Meeting/SpeakerTrack.h"
#include "Platform/Audio/PcmBuffer.h"

#include <QString>

#include <mutex>
#include <optional>

namespace talvo::capture {

// A tally shared by the thread that drops buffers (often a capture callback)
// and its readers. The lock is held only for the two additions, so a capture
// thread never waits for long; it never allocates.
class AudioDropCounter {
public:
    AudioDropCounter() = default;
    AudioDropCounter(const AudioDropCounter&) = delete;
    AudioDropCounter& operator=(const AudioDropCounter&) = delete;

    // One more dropped buffer and its duration. Any thread.
    void record(const platform::PcmView& buffer);
    void record(const platform::PcmBuffer& buffer) { record(buffer.view()); }
    // What was dropped so far. Any thread.
    DroppedAudio snapshot() const;
    // Back to zero. Any thread.
    void reset();

private:
    mutable std::mutex mutex_;
    DroppedAudio tally_;
};

// Capacities of the capture queues, from a buffer rate (buffers per second)
// and a duration (seconds).
namespace CaptureQueueSizing {

inline constexpr double microphoneBuffersPerSecond = 12;
inline constexpr double systemBuffersPerSecond = 100;
inline constexpr double combinedBuffersPerSecond = 112; // both tracks together
inline constexpr double defaultBuffersPerSecond = 100;  // when no usable rate was observed
inline constexpr double observedRateMinimum = 100;      // an observed rate is clamped to
inline constexpr double observedRateMaximum = 1500;     //   this range, both ends included
inline constexpr double systemMinimumBuffersPerSecond = 375;
inline constexpr double trackInputSeconds = 40;    // each per-track input queue of the recorder
inline constexpr double liveFeedSeconds = 10;      // the merged buffer stream, the live analyzer feed
inline constexpr double analyzerInputSeconds = 30; // each live transcription session's analyzer input

// 12 for the microphone, 100 for the system track.
double nominalBuffersPerSecond(meeting::SpeakerTrack track);
// An absent, non-finite or non-positive rate gives 100; others are clamped to 100…1500.
double buffersPerSecond(std::optional<double> observed);
// sampleRate / frameLength when both are present and positive; otherwise nothing.
std::optional<double> buffersPerSecond(std::optional<double> sampleRate, std::optional<quint32> frameLength);
// seconds × rate rounded up, at least 1. The product must be finite and fit
// 64 bits (callers use the small constants above); beyond that it saturates.
qint64 capacity(double seconds, double buffersPerSecond);
qint64 capacity(meeting::SpeakerTrack track, double seconds);

} // namespace CaptureQueueSizing

namespace CaptureRace {
// `flag` when `first` is not empty and equals `second` exactly; otherwise false.
bool matches(const QString& first, const QString& second, bool flag);
} // namespace CaptureRace

} // namespace talvo::capture
