#pragma once

// The export form of one stored meeting: what the Markdown file, the PDF,
// the copied document and the copied transcript print, gathered from the
// stored record and from the translation the detail view shows at that
// moment (which replaces the title, the summary and the next steps, never
// the sections, internal items, notes or transcript). A plain value, built
// afresh for every copy or export and never kept. Its texts follow the
// interface's language and the current locale and time zone; otherwise every
// operation is a pure function of the value. Main thread (the text tables).

#include "Models/Meeting/StoredMeetingValues.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Date.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace talvo::library {
class StoredMeeting;
}
namespace talvo::routing {
struct BackendPair;
}

namespace talvo::desk {

struct MeetingDocument {
    QString title;
    Date startedAt;
    double duration = 0; // seconds
    std::optional<QString> summary;
    QList<meeting::MeetingNoteSection> sections;
    QStringList actionItems;
    QList<meeting::InternalItemSummary> internalItems;
    QList<meeting::MeetingNote> notes;
    QList<meeting::TranscriptSegment> segments;
    QString rawText;
    std::optional<QUrl> crmURL; // the transcript's page on the CRM service
    std::optional<meeting::StoredTranslation> translation;

    MeetingDocument() = default;
    // From the meeting's values; the link is the transcript's page on the
    // backend the meeting belongs to within `pair` (none for a meeting never
    // delivered or on no backend of the pair).
    MeetingDocument(const library::StoredMeeting& meeting, std::optional<meeting::StoredTranslation> translation,
                    const routing::BackendPair& pair);
    // The same within the build's backend pair.
    MeetingDocument(const library::StoredMeeting& meeting, std::optional<meeting::StoredTranslation> translation);

    // The translation's title, trimmed, when it has one that is not blank;
    // the meeting's own title otherwise.
    QString displayTitle() const;
    // "yyyy-MM-dd <title>" without extension: the start day in local time,
    // the display title with the characters a FAT stick or a Windows share
    // refuses (/ \ : * ? " < > |) turned into "-" and control characters into
    // spaces, trimmed (the untitled text when nothing is left), cut to what a
    // file name holds with its extension.
    QString suggestedFileName() const;
    // The start as weekday, day, month, year and time in the locale's own
    // form and clock, and the duration.
    QString metaLine() const;
    // The line that says which language the note was translated into; nothing
    // without a translation.
    std::optional<QString> translatedNote() const;
    // The translation's summary when it has one that is not empty, else the
    // meeting's (which may be absent or empty).
    std::optional<QString> chosenSummary() const;
    // The translation's next steps when it has any, else the meeting's.
    QStringList chosenActionItems() const;
    // "**speaker**: text" per segment, each ending in a hard line break (two
    // spaces); without segments the raw text before its notes section,
    // trimmed, as one entry when not empty, every line of it ending so.
    QStringList markdownTranscriptLines() const;
    // Every text from the user or the CRM in it (the title, the sections,
    // the notes, the transcript, ...) reads as written in any Markdown reader:
    // its marks are escaped, and its lines are kept apart by hard line breaks.
    QString markdown() const;

    // "[clock] speaker: text" per segment, "\n" between lines, none after
    // the last; an EM DASH for a missing speaker.
    static QString plainTranscript(const QList<meeting::TranscriptSegment>& segments);
    // "mm:ss" under an hour, "h:mm:ss" from one; negative or NaN reads as 0.
    static QString clock(double seconds);
    // " (due by …)" for an item's due date, printed as given (even empty).
    static QString dueSuffix(const QString& dueDate);
    // The transcript's page on the CRM service: the origin of the backend the
    // meeting belongs to within `pair`, "/transcripts/" and its remote id.
    // None without a remote id or for a meeting on no backend of the pair.
    static std::optional<QUrl> transcriptLink(const library::StoredMeeting& meeting, const routing::BackendPair& pair);
    // The speaker of a transcript line as the interface names it (speakerName),
    // an EM DASH when missing.
    static QString speakerOrDash(const std::optional<QString>& speaker);

    // The skeleton of the meta line's date.
    static constexpr char metaDateSkeleton[] = "EEEEdMMMMyyyyjmm";

    friend bool operator==(const MeetingDocument&, const MeetingDocument&) = default;
};

} // namespace talvo::desk
