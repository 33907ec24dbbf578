#pragma once

// Shorthands the capture tests share: the two tracks, a segment said on
// each, and a meeting app's identifier.

#include "Models/Meeting/SpeakerTrack.h"
#include "Models/Meeting/TranscriptRecords.h"

#include <QString>

namespace talvo::capture::shorthand {

inline constexpr auto mic = meeting::SpeakerTrack::microphone;
inline constexpr auto sys = meeting::SpeakerTrack::system;

inline meeting::CapturedSegment micSaid(double start, double end, const char* text)
{
    return meeting::CapturedSegment(mic, start, end, QString::fromUtf8(text));
}

inline meeting::CapturedSegment sysSaid(double start, double end, const char* text)
{
    return meeting::CapturedSegment(sys, start, end, QString::fromUtf8(text));
}

inline const QString zoom = QStringLiteral("us.zoom.xos");

} // namespace talvo::capture::shorthand
