#pragma once

// Turns the finished segments of both tracks into labelled speaker turns and
// the plain-text transcript stored with every meeting: one line per turn, then
// the notes under a fixed Italian header. Pure functions; callers pass the
// whole meeting every time.

#include "Models/Meeting/TranscriptRecords.h"
#include "Models/Meeting/TranscriptText.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace talvo::meeting {
struct SpeakerRoster;
}

namespace talvo::capture {

namespace TranscriptAssembler {

// Marks the start of the notes section (followed by one line feed in the text).
inline constexpr QStringView notesHeader = meeting::transcriptNotesHeader;

// The join gap of the meeting, the stored transcript and every view.
inline constexpr double meetingJoinGap = 1.5;

// One run of segments of the same track joined into a turn.
struct TurnGroup {
    meeting::SpeakerTrack track = meeting::SpeakerTrack::microphone;
    double start = 0; // start of the run's first segment
    double end = 0;   // largest end in the run
    QString text;     // trimmed texts joined by single spaces

    friend bool operator==(const TurnGroup&, const TurnGroup&) = default;
};

// Blank segments are dropped; the rest, in a stable order by start, join the
// running turn when it has their track and they start at most `joinGap`
// seconds after its end. A segment of the other track always closes the turn.
QList<TurnGroup> turns(const QList<meeting::CapturedSegment>& segments, double joinGap);

// The turns, each labelled by the roster.
QList<meeting::TranscriptSegment> segments(const QList<meeting::CapturedSegment>& segments,
                                           const meeting::SpeakerRoster& roster, double joinGap);

// "speaker: text" lines, then (after an empty line) the notes section with
// one "- note" line per non-blank note.
inline QString text(const QList<meeting::TranscriptSegment>& segments, const QList<meeting::MeetingNote>& notes)
{
    return meeting::transcriptText(segments, notes);
}

// The notes section alone; nothing when no note has text.
inline std::optional<QString> notesText(const QList<meeting::MeetingNote>& notes)
{
    return meeting::transcriptNotesText(notes);
}

// Everything before the notes header, trimmed (the whole text when it has none).
inline QString textWithoutNotes(const QString& text) { return meeting::transcriptTextWithoutNotes(text); }

} // namespace TranscriptAssembler

} // namespace talvo::capture
