#include "Talvo_Desk/Common/Export/MeetingDocument.h"

#include "BackendRouting/MeetingBackend.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Models/Meeting/TranscriptText.h"
#include "Support/Coding/Checked.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Common/TranslationLanguage.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <cmath>
#include <limits>

namespace talvo::desk {

namespace {
constexpr QChar documentEmDash(0x2014);

// The title cut, at the end of a whole character, to what a file name holds
// once the date, its space and the longest extension (".pdf") are around
// it: 255 bytes of UTF-8 on Linux's file systems, which also keeps it under
// the 255 UTF-16 units of FAT, exFAT and NTFS.
QString withinNameLength(const QString& title)
{
    constexpr qsizetype room = 255 - qsizetype(sizeof("yyyy-MM-dd ") - 1) - qsizetype(sizeof(".pdf") - 1);
    if (title.toUtf8().size() <= room)
        return title;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    for (qsizetype next = characters.toNextBoundary(); next != -1; next = characters.toNextBoundary()) {
        bytes += QStringView(title).mid(kept, next - kept).toUtf8().size();
        if (bytes > room)
            break;
        kept = next;
    }
    return title.left(kept).trimmed();
}
} // namespace

MeetingDocument::MeetingDocument(const library::StoredMeeting& meeting,
                                 std::optional<meeting::StoredTranslation> shownTranslation,
                                 const routing::BackendPair& pair)
    : title(meeting.title())
    , startedAt(meeting.startedAt())
    , duration(meeting.durationSeconds())
    , summary(meeting.aiSummary())
    , sections(meeting.templateSections())
    , actionItems(meeting.aiActionItems())
    , internalItems(meeting.aiInternalItems())
    , notes(meeting.notes())
    , segments(meeting.segments())
    , rawText(meeting.rawText())
    , crmURL(transcriptLink(meeting, pair))
    , translation(std::move(shownTranslation))
{
}

MeetingDocument::MeetingDocument(const library::StoredMeeting& meeting,
                                 std::optional<meeting::StoredTranslation> shownTranslation)
    : MeetingDocument(meeting, std::move(shownTranslation), AppConfig::backendPair())
{
}

QString MeetingDocument::displayTitle() const
{
    if (translation && translation->title) {
        const QString translated = translation->title->trimmed();
        if (!translated.isEmpty())
            return translated;
    }
    return title;
}

QString MeetingDocument::suggestedFileName() const
{
    // What a FAT or exFAT stick and a Windows share refuse in a name, besides
    // the folder separator; control characters are no name's either.
    QString cleaned = displayTitle();
    for (QChar& c : cleaned) {
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
        else if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty())
        cleaned = qtTrId("mac.export.untitled");
    const QString day = QLocale::c().toString(startedAt.toQDateTime().toLocalTime(), QStringLiteral("yyyy-MM-dd"));
    return day + QLatin1Char(' ') + withinNameLength(cleaned);
}

QString MeetingDocument::metaLine() const
{
    const QString when =
        formatDateSkeleton(startedAt.toQDateTime().toLocalTime(), QString::fromLatin1(metaDateSkeleton), QLocale());
    return text("mac.export.metaLine %@ %@", when, clock(duration));
}

std::optional<QString> MeetingDocument::translatedNote() const
{
    if (!translation)
        return std::nullopt;
    const std::optional<TranslationLanguage> language = translationLanguage(translation->lang);
    return text("mac.export.translatedNote %@", language ? label(*language) : translation->lang.toUpper());
}

std::optional<QString> MeetingDocument::chosenSummary() const
{
    if (translation && translation->summary && !translation->summary->isEmpty())
        return translation->summary;
    return summary;
}

QStringList MeetingDocument::chosenActionItems() const
{
    if (translation && !translation->actionItems.isEmpty())
        return translation->actionItems;
    return actionItems;
}

QStringList MeetingDocument::markdownTranscriptLines() const
{
    QStringList lines;
    if (!segments.isEmpty()) {
        for (const meeting::TranscriptSegment& segment : segments)
            lines.append(QStringLiteral("**") + speakerOrDash(segment.speaker) + QStringLiteral("**: ") + segment.text);
        return lines;
    }
    const QString spoken = meeting::transcriptTextWithoutNotes(rawText);
    if (!spoken.isEmpty())
        lines.append(spoken);
    return lines;
}

QString MeetingDocument::markdown() const
{
    QStringList lines;
    const QString blank;
    lines << QStringLiteral("# ") + displayTitle() << blank << metaLine();
    if (crmURL)
        lines << QStringLiteral("[Apri nel CRM](") + crmURL->toString(QUrl::FullyEncoded) + QLatin1Char(')');
    if (const std::optional<QString> note = translatedNote())
        lines << QLatin1Char('_') + *note + QLatin1Char('_');
    lines << blank;

    if (const std::optional<QString> chosen = chosenSummary(); chosen && !chosen->isEmpty())
        lines << QStringLiteral("## ") + qtTrId("mac.common.summary") << blank << *chosen << blank;

    for (const meeting::MeetingNoteSection& section : sections) {
        lines << QStringLiteral("## ") + section.title << blank;
        if (section.notDiscussed || section.isEmpty()) {
            lines << QLatin1Char('_') + qtTrId("mac.common.notDiscussed") + QLatin1Char('_');
        } else {
            if (section.text && !section.text->isEmpty())
                lines << *section.text;
            for (const QString& bullet : section.bullets)
                lines << QStringLiteral("- ") + bullet;
        }
        lines << blank;
    }

    if (const QStringList steps = chosenActionItems(); !steps.isEmpty()) {
        lines << QStringLiteral("## ") + qtTrId("mac.common.nextSteps") << blank;
        for (const QString& step : steps)
            lines << QStringLiteral("- ") + step;
        lines << blank;
    }

    if (!internalItems.isEmpty()) {
        lines << QStringLiteral("## ") + qtTrId("mac.common.internalWork") << blank;
        for (const meeting::InternalItemSummary& item : internalItems) {
            QString line = QStringLiteral("- **") + internalItemKindLabel(item.kind) + QStringLiteral("** ")
                + documentEmDash + QLatin1Char(' ') + item.title;
            if (item.dueDate)
                line += dueSuffix(*item.dueDate);
            lines << line;
        }
        lines << blank;
    }

    if (!notes.isEmpty()) {
        lines << QStringLiteral("## ") + qtTrId("mac.common.yourNotes") << blank;
        for (const meeting::MeetingNote& note : notes)
            lines << QStringLiteral("- `") + clock(note.offset) + QStringLiteral("` ") + note.text;
        lines << blank;
    }

    if (const QStringList transcript = markdownTranscriptLines(); !transcript.isEmpty())
        lines << QStringLiteral("## ") + qtTrId("mac.common.transcript") << blank << transcript << blank;

    return lines.join(QLatin1Char('\n'));
}

QString MeetingDocument::plainTranscript(const QList<meeting::TranscriptSegment>& transcript)
{
    QStringList lines;
    lines.reserve(transcript.size());
    for (const meeting::TranscriptSegment& segment : transcript)
        lines.append(QLatin1Char('[') + clock(segment.start) + QStringLiteral("] ") + speakerOrDash(segment.speaker)
                     + QStringLiteral(": ") + segment.text);
    return lines.join(QLatin1Char('\n'));
}

QString MeetingDocument::clock(double seconds)
{
    qint64 whole = 0;
    if (seconds > 0) // NaN fails this too
        whole = checkedInteger<qint64>(seconds).value_or(std::numeric_limits<qint64>::max());
    const auto minutes = static_cast<long long>(whole % 3600 / 60);
    const auto rest = static_cast<long long>(whole % 60);
    if (whole < 3600)
        return QString::asprintf("%02lld:%02lld", minutes, rest);
    return QString::asprintf("%lld:%02lld:%02lld", static_cast<long long>(whole / 3600), minutes, rest);
}

QString MeetingDocument::dueSuffix(const QString& dueDate)
{
    return QStringLiteral(" (") + text("mac.common.dueBy %@", dueDate) + QLatin1Char(')');
}

std::optional<QUrl> MeetingDocument::transcriptLink(const library::StoredMeeting& meeting,
                                                    const routing::BackendPair& pair)
{
    const routing::MeetingBackend backend =
        routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), pair);
    return routing::BackendLinks::transcriptURL(backend, meeting.remoteTranscriptID(), pair);
}

QString MeetingDocument::speakerOrDash(const std::optional<QString>& speaker)
{
    return speaker ? speakerName(*speaker) : QString(documentEmDash);
}

} // namespace talvo::desk
