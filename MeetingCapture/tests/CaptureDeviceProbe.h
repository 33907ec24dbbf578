/*
 * Collects buffers and interruption reasons through two handlers given to a capturer, and hands
 * them back to the test as copies. One mutex guards all the state, so a test can poll while the
 * device's thread is still writing. The handlers capture this, so the probe must outlive their
 * last call.
 */
#pragma once

// What a capture device handed to the recorder, gathered from the device's
// own thread for the capture-device tests.

#include "MeetingCapture/Sources/CaptureInterfaces.h"

#include <QStringList>

#include <mutex>
#include <vector>

namespace talvo::testing {

class CaptureProbe {
public:
    capture::BufferHandler bufferHandler()
    {
        return [this](const platform::PcmView& view) {
            std::lock_guard lock(mutex_);
            format_ = view.format;
            deliveries_.push_back(view.frameLength);
            // Keeps channel zero of the interleaved samples: in stereo, frame 3 is read from
            // samples[6]. A null buffer counts as silence, so the frame count stays right.
            for (qint64 frame = 0; frame < view.frameLength; ++frame)
                channelZero_.push_back(view.samples ? view.samples[frame * view.format.channelCount] : 0.0f);
        };
    }
    capture::InterruptionHandler interruptionHandler()
    {
        return [this](const QString& reason) {
            std::lock_guard lock(mutex_);
            reasons_.append(reason);
        };
    }

    std::vector<float> samples() const
    {
        std::lock_guard lock(mutex_);
        return channelZero_;
    }
    qint64 frames() const
    {
        std::lock_guard lock(mutex_);
        return qint64(channelZero_.size());
    }
    std::vector<qint64> deliveries() const
    {
        std::lock_guard lock(mutex_);
        return deliveries_;
    }
    platform::AudioFormat format() const
    {
        std::lock_guard lock(mutex_);
        return format_;
    }
    QStringList reasons() const
    {
        std::lock_guard lock(mutex_);
        return reasons_;
    }
    // The format and the reasons are kept, so a test can drop old audio without forgetting an
    // interruption.
    void clearSamples()
    {
        std::lock_guard lock(mutex_);
        channelZero_.clear();
        deliveries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<float> channelZero_;
    std::vector<qint64> deliveries_;
    platform::AudioFormat format_;
    QStringList reasons_;
};

} // namespace talvo::testing
