#pragma once

// The values that carry recognised speech and notes through capture, the
// journal, the rescue files and the meeting store. Files written by one version
// are read by the next, so the JSON keys below never change.

#include "Models/Meeting/SpeakerTrack.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::meeting {

// The label of whoever speaks on a track when nobody better is known:
// "Io" for the microphone, "Interlocutore" for the system audio.
QString defaultSpeakerLabel(SpeakerTrack track);
// The system track's label when several external people may be speaking.
QString counterpartsSpeakerLabel(); // "Interlocutori"

// One piece of recognised text from one track, as the transcriber finalised it.
// Times are seconds on the recording's timeline, comparable across tracks.
// The text is kept as delivered; consumers trim it.
struct CapturedSegment {
    SpeakerTrack track = SpeakerTrack::microphone;
    double start = 0;
    double end = 0;
    QString text;

    CapturedSegment() = default;
    // An end before the start (or a NaN end) is raised to the start. Decoding
    // keeps the stored values as they are.
    CapturedSegment(SpeakerTrack track, double start, double end, QString text);

    // Times compare numerically: a NaN time makes two segments unequal.
    friend bool operator==(const CapturedSegment&, const CapturedSegment&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.track, "track");
        v(r.start, "start");
        v(r.end, "end");
        v(r.text, "text");
    }
};

// One speaker turn of an assembled transcript, the form stored with a meeting.
struct TranscriptSegment {
    double start = 0;
    double end = 0;
    std::optional<QString> speaker; // left out of the JSON when absent; null reads as absent
    QString text;

    friend bool operator==(const TranscriptSegment&, const TranscriptSegment&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.start, "start");
        v(r.end, "end");
        v(r.speaker, "speaker");
        v(r.text, "text");
    }
};

// A note the user took during or after a meeting. A later version of a note
// keeps its id. The id is written upper-case; either case is read.
struct MeetingNote {
    QUuid id;
    QString text;
    double offset = 0; // seconds from the start of the meeting

    friend bool operator==(const MeetingNote&, const MeetingNote&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.text, "text");
        v(r.offset, "offset");
    }
};

} // namespace talvo::meeting

TALVO_DECLARE_JSON_CODEC(talvo::meeting::CapturedSegment)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::TranscriptSegment)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::MeetingNote)
