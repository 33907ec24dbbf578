#pragma once

// Turns recorded buffers into level histories for the live waveforms and
// level bars, and remembers when each track last carried sound. Buffers come
// in from any thread many times a second; the meter keeps only the loudest
// level per track since the last update and updates the observed values on
// its own (main) thread at most once per flushDelay.

#include "Models/Meeting/SpeakerTrack.h"
#include "Platform/Audio/PcmBuffer.h"
#include "Support/Clock.h"
#include "Support/Date.h"

#include <QList>
#include <QObject>

#include <mutex>
#include <optional>

namespace talvo::capture {

class AudioLevelMeter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<float> microphone READ microphone NOTIFY microphoneChanged)
    Q_PROPERTY(QList<float> system READ system NOTIFY systemChanged)
    Q_PROPERTY(float microphoneCurrent READ microphoneCurrent NOTIFY microphoneCurrentChanged)

public:
    inline static constexpr float soundThreshold = 0.12f; // a level at least this counts as sound
    inline static constexpr double flushDelay = 0.125;    // seconds from the first level of a burst to its flush
    inline static constexpr float levelGain = 1.4f;
    inline static constexpr float levelCeiling = 1.0f;

    // `capacity` (at least 1; smaller values count as 1) levels per history,
    // all zero. Lives on the thread that creates it (the main thread).
    explicit AudioLevelMeter(int capacity, const Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~AudioLevelMeter() override;

    // 1.4 × the fourth root of the mean square of channel 0 (the square root
    // of its RMS), at most 1. Zero for a buffer without data or frames.
    static float level(const platform::PcmView& buffer);

    // Any thread: keeps the buffer's level if it is the loudest of its track
    // since the last flush, and schedules a flush when none is pending.
    // Never touches the observed values.
    void ingest(meeting::SpeakerTrack track, const platform::PcmView& buffer);
    void ingest(meeting::SpeakerTrack track, const platform::PcmBuffer& buffer) { ingest(track, buffer.view()); }

    // Owner's thread: drops pending levels, zeroes the histories and the
    // current level, forgets the last-sound times. A flush already scheduled
    // still runs (and finds nothing to apply).
    void reset();

    // Owner's thread. Oldest first, exactly capacity() entries.
    QList<float> microphone() const { return microphone_; }
    QList<float> system() const { return system_; }
    float microphoneCurrent() const { return microphoneCurrent_; }
    // When the track last reached soundThreshold, on the wall clock of the meter's clock.
    std::optional<Date> lastMicrophoneSound() const { return lastMicrophoneSound_; }
    std::optional<Date> lastSystemSound() const { return lastSystemSound_; }
    int capacity() const { return capacity_; }

signals:
    void microphoneChanged();
    void systemChanged();
    void microphoneCurrentChanged();

private:
    struct Pending {
        std::optional<float> microphone;
        std::optional<float> system;
        bool flushScheduled = false;
    };

    void flush();
    void apply(float level, meeting::SpeakerTrack track, Date at);

    const Clock& clock_;
    int capacity_;
    QList<float> microphone_;
    QList<float> system_;
    float microphoneCurrent_ = 0;
    std::optional<Date> lastMicrophoneSound_;
    std::optional<Date> lastSystemSound_;

    std::mutex pendingMutex_;
    Pending pending_;
};

} // namespace talvo::capture
