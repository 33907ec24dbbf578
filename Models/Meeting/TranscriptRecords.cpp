#include "MeetingCapture/Transcript/TranscriptRecords.h"

#include "Support/Coding/Json.h"

namespace talvo::capture {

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

CapturedSegment::CapturedSegment(SpeakerTrack track, double start, double end, QString text)
    : track(track), start(start), end(start <= end ? end : start), text(std::move(text))
{
}

} // namespace talvo::capture

TALVO_DEFINE_JSON_CODEC(talvo::capture::CapturedSegment)
TALVO_DEFINE_JSON_CODEC(talvo::capture::TranscriptSegment)
TALVO_DEFINE_JSON_CODEC(talvo::capture::MeetingNote)
