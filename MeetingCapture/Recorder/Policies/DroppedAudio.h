#pragma once

#include "Platform/Audio/PcmBuffer.h"

#include <QtGlobal>

namespace talvo::capture {

// A tally of lost audio: how many buffers and how many seconds they held.
struct DroppedAudio {
    qint64 buffers = 0;
    double seconds = 0;

    // The empty tally that new tallies start from.
    static constexpr DroppedAudio zero() { return {}; }

    // One more buffer and its duration (frames over the rate, a rate below
    // 1 Hz counting as 1).
    void record(const platform::PcmView& buffer)
    {
        buffers += 1;
        seconds += buffer.duration();
    }
    void record(const platform::PcmBuffer& buffer) { record(buffer.view()); }

    friend bool operator==(const DroppedAudio&, const DroppedAudio&) = default;
};

} // namespace talvo::capture
