#pragma once

#include "Models/Meeting/SpeakerTrack.h"
#include "Platform/Audio/PcmBuffer.h"
#include "Support/Clock.h"

#include <optional>

namespace talvo::capture {

// One captured buffer on its way from a capture device to its track file and
// to live transcription.
struct TrackedBuffer {
    meeting::SpeakerTrack track = meeting::SpeakerTrack::microphone;
    // The recorder's own copy of the captured audio, never the device's memory.
    platform::PcmBuffer buffer;
    // When the capture handler received it, on the continuous clock: the
    // track files follow the time that passes, sleep included, so gaps are
    // measured on that clock and never on the wall clock, which can jump.
    std::optional<Duration> capturedAt;
    // Audio of this track was lost right before this buffer (dropped, not
    // copied, or a gap that was filled with silence).
    bool followsGap = false;
    // Where the buffer starts in its track file, in seconds (frames written
    // before it over the file's rate); set once it is written.
    std::optional<double> timelineStart;

    double duration() const { return buffer.duration(); }
};

} // namespace talvo::capture
