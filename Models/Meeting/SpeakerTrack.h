#pragma once

#include "Support/Coding/Enum.h"

#include <QString>

#include <array>

namespace talvo::meeting {

// Which track a piece of audio or text comes from. The wire text is the case
// name; the recorder walks the tracks in the order of `allSpeakerTracks`.
enum class SpeakerTrack { microphone, system };

inline constexpr std::array<SpeakerTrack, 2> allSpeakerTracks{SpeakerTrack::microphone, SpeakerTrack::system};

inline const EnumTable<SpeakerTrack>& enumTable(SpeakerTrack)
{
    static const auto table =
        EnumTable<SpeakerTrack>::strict({{SpeakerTrack::microphone, "microphone"}, {SpeakerTrack::system, "system"}});
    return table;
}

// The wire text, also the track's name in log texts.
inline QString speakerTrackName(SpeakerTrack track) { return QString::fromLatin1(enumTable(track).wire(track)); }

} // namespace talvo::meeting
