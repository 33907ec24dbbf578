#pragma once

// The plain-text transcript of a meeting: one "speaker: text" line per turn,
// then the notes under a fixed Italian header. Lives beside the records so
// that the library can build the text of a meeting whose text was never
// stored, as well as the capture side that makes it.

#include "Models/Meeting/TranscriptRecords.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace talvo::meeting {

// Marks the start of the notes section (followed by one line feed in the text).
inline constexpr QStringView transcriptNotesHeader = u"--- Appunti presi durante la riunione ---";

// "speaker: text" lines, then (after an empty line) the notes section with
// one "- note" line per non-blank note.
QString transcriptText(const QList<TranscriptSegment>& segments, const QList<MeetingNote>& notes);

// The notes section alone; nothing when no note has text.
std::optional<QString> transcriptNotesText(const QList<MeetingNote>& notes);

// Everything before the notes header, trimmed (the whole text when it has none).
QString transcriptTextWithoutNotes(const QString& text);

} // namespace talvo::meeting
