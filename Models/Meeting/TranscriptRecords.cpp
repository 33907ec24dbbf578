/*
 * Supplies the fallback speaker labels, keeps a new segment's times in order, and defines the
 * codecs of the transcript records.
 */
#include "Models/Meeting/TranscriptRecords.h"

#include "Support/Coding/Json.h"

namespace talvo::meeting {

QString defaultSpeakerLabel(SpeakerTrack track)
{
    switch (track) {
    case SpeakerTrack::microphone:
        return QStringLiteral("Io");
    case SpeakerTrack::system:
        return QStringLiteral("Interlocutore");
    }
    return QStringLiteral("Interlocutore");
}

QString counterpartsSpeakerLabel() { return QStringLiteral("Interlocutori"); }

// A segment from 5 to 3 becomes 5 to 5. Comparisons with NaN are false, so a NaN end also becomes
// the start.
CapturedSegment::CapturedSegment(SpeakerTrack track, double start, double end, QString text)
    : track(track), start(start), end(start <= end ? end : start), text(std::move(text))
{
}

} // namespace talvo::meeting

TALVO_DEFINE_JSON_CODEC(talvo::meeting::CapturedSegment)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::TranscriptSegment)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::MeetingNote)
