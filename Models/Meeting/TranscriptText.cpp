/*
 * Builds the plain text of a meeting and cuts its notes off again. transcriptNotesText reuses
 * transcriptText with no segments, and transcriptTextWithoutNotes cuts at the header constant that
 * transcriptText writes, so both directions depend on that one text.
 */
#include "Models/Meeting/TranscriptText.h"

namespace talvo::meeting {

QString transcriptText(const QList<TranscriptSegment>& segments, const QList<MeetingNote>& notes)
{
    QString body;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const TranscriptSegment& segment = segments[i];
        // Decided by the index, not by whether body is empty, so a first segment without speaker
        // or text still keeps its own line.
        if (i > 0)
            body += u'\n';
        if (segment.speaker) {
            body += *segment.speaker;
            body += u": ";
        }
        body += segment.text;
    }

    QString bullets;
    for (const MeetingNote& note : notes) {
        const QString trimmed = note.text.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!bullets.isEmpty())
            bullets += u'\n';
        bullets += u"- ";
        bullets += trimmed;
    }
    if (bullets.isEmpty())
        return body;

    QString section = transcriptNotesHeader.toString();
    section += u'\n';
    section += bullets;
    if (body.isEmpty())
        return section;
    return body + QStringLiteral("\n\n") + section;
}

std::optional<QString> transcriptNotesText(const QList<MeetingNote>& notes)
{
    // With no segments body is empty, so the section comes back without the blank line before it.
    QString section = transcriptText({}, notes);
    if (section.isEmpty())
        return std::nullopt;
    return section;
}

QString transcriptTextWithoutNotes(const QString& text)
{
    const qsizetype marker = text.indexOf(transcriptNotesHeader, 0, Qt::CaseSensitive);
    if (marker < 0)
        return text.trimmed();
    return text.left(marker).trimmed();
}

} // namespace talvo::meeting
