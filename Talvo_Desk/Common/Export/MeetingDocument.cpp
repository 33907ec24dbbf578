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

// ---- the user's and the CRM's texts in Markdown: every reader shows them as
// written, a "<Rossi>" not taken for a tag nor "*1|2*" for emphasis.

// "&amp;", "&#38;" or "&#x26;" from `at`: a reader shows the character it names.
bool startsEntity(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    const bool numeric = i < text.size() && text[i] == u'#';
    const bool hex = numeric && i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X');
    i += numeric ? (hex ? 2 : 1) : 0;
    const auto belongs = [numeric, hex](char16_t c) {
        const bool digit = c >= u'0' && c <= u'9';
        if (hex)
            return digit || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (numeric)
            return digit;
        return digit || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const qsizetype first = i;
    while (i < text.size() && i - first < 32 && belongs(text[i].unicode()))
        ++i;
    return i > first && i < text.size() && text[i] == u';';
}

// The marks of inline Markdown and of its common extensions (tables,
// strikethrough) taken as themselves wherever they stand.
QString escapedInline(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (QStringView(u"\\`*_[]<#|~").contains(c) || (c == u'&' && startsEntity(text, i)))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// One line that begins a block or follows a line break: its indentation
// goes (a reader takes four spaces for code), and what would make it a list
// item, a quote or a heading's underline is taken as text.
QString escapedLineStart(QStringView line)
{
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    QString out = escapedInline(line.mid(start));
    if (out.isEmpty())
        return out;
    if (QStringView(u"-+=>").contains(out.front()))
        return QLatin1Char('\\') + out;
    qsizetype digits = 0;
    while (digits < out.size() && digits < 10 && out[digits].isDigit() && out[digits].unicode() < 128)
        ++digits;
    if (digits > 0 && digits < out.size() && (out[digits] == u'.' || out[digits] == u')'))
        out.insert(digits, QLatin1Char('\\'));
    return out;
}

QStringList textLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// A text on one line: a heading's, a name, a due date.
QString markdownInline(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return escapedInline(flat);
}

// An entry of a list or of the transcript: its lines kept apart by hard
// line breaks, its blank lines dropped (they would end the list), each
// further line indented by `indent` under the entry's marker.
QString markdownEntry(const QString& text, const QString& indent = QString())
{
    QStringList kept;
    for (const QString& line : textLines(text)) {
        if (!line.trimmed().isEmpty())
            kept.append(escapedLineStart(line));
    }
    return kept.join(QStringLiteral("  \n") + indent);
}

// A text of paragraphs (a summary, a section's text, a transcript kept as
// text): its lines kept apart by hard line breaks, a blank line between
// paragraphs, `lineEnd` after the last line of each.
QString markdownParagraphs(const QString& text, const QString& lineEnd = QString())
{
    QStringList out;
    bool inParagraph = false;
    for (const QString& line : textLines(text)) {
        if (line.trimmed().isEmpty()) {
            if (inParagraph)
                out.last() += lineEnd;
            inParagraph = false;
            continue;
        }
        if (inParagraph) {
            out.last() += QStringLiteral("  ");
        } else if (!out.isEmpty()) {
            out.append(QString());
        }
        out.append(escapedLineStart(line));
        inParagraph = true;
    }
    if (inParagraph)
        out.last() += lineEnd;
    return out.join(QLatin1Char('\n'));
}

// A link's address as its destination: a ")" or a space would end it early.
QString markdownDestination(const QUrl& url)
{
    QString out = url.toString(QUrl::FullyEncoded);
    out.replace(QLatin1Char('('), QStringLiteral("%28")).replace(QLatin1Char(')'), QStringLiteral("%29"));
    return out;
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
    // Every turn ends in a hard line break: turn after turn, with no blank
    // line between them, a reader would join them into one paragraph.
    QStringList lines;
    if (!segments.isEmpty()) {
        for (const meeting::TranscriptSegment& segment : segments)
            lines.append(QStringLiteral("**") + markdownInline(speakerOrDash(segment.speaker)) + QStringLiteral("**: ")
                         + markdownEntry(segment.text) + QStringLiteral("  "));
        return lines;
    }
    const QString spoken = meeting::transcriptTextWithoutNotes(rawText);
    if (!spoken.isEmpty())
        lines.append(markdownParagraphs(spoken, QStringLiteral("  ")));
    return lines;
}

QString MeetingDocument::markdown() const
{
    QStringList lines;
    const QString blank;
    lines << QStringLiteral("# ") + markdownInline(displayTitle()) << blank << metaLine();
    if (crmURL)
        lines << QStringLiteral("[Apri nel CRM](") + markdownDestination(*crmURL) + QLatin1Char(')');
    if (const std::optional<QString> note = translatedNote())
        lines << QLatin1Char('_') + markdownInline(*note) + QLatin1Char('_');
    lines << blank;

    // A text that is only white space says nothing and would leave a heading alone.
    if (const std::optional<QString> chosen = chosenSummary(); chosen && !chosen->trimmed().isEmpty())
        lines << QStringLiteral("## ") + qtTrId("mac.common.summary") << blank << markdownParagraphs(*chosen) << blank;

    const QString bulletIndent = QStringLiteral("  ");
    for (const meeting::MeetingNoteSection& section : sections) {
        lines << QStringLiteral("## ") + markdownInline(section.title) << blank;
        if (section.notDiscussed || section.isEmpty()) {
            lines << QLatin1Char('_') + qtTrId("mac.common.notDiscussed") + QLatin1Char('_');
        } else {
            if (section.text && !section.text->trimmed().isEmpty())
                lines << markdownParagraphs(*section.text);
            for (const QString& bullet : section.bullets)
                lines << QStringLiteral("- ") + markdownEntry(bullet, bulletIndent);
        }
        lines << blank;
    }

    if (const QStringList steps = chosenActionItems(); !steps.isEmpty()) {
        lines << QStringLiteral("## ") + qtTrId("mac.common.nextSteps") << blank;
        for (const QString& step : steps)
            lines << QStringLiteral("- ") + markdownEntry(step, bulletIndent);
        lines << blank;
    }

    if (!internalItems.isEmpty()) {
        lines << QStringLiteral("## ") + qtTrId("mac.common.internalWork") << blank;
        for (const meeting::InternalItemSummary& item : internalItems) {
            QString line = QStringLiteral("- **") + markdownInline(internalItemKindLabel(item.kind))
                + QStringLiteral("** ") + documentEmDash + QLatin1Char(' ') + markdownInline(item.title);
            if (item.dueDate)
                line += dueSuffix(markdownInline(*item.dueDate));
            lines << line;
        }
        lines << blank;
    }

    if (!notes.isEmpty()) {
        lines << QStringLiteral("## ") + qtTrId("mac.common.yourNotes") << blank;
        for (const meeting::MeetingNote& note : notes)
            lines << QStringLiteral("- `") + clock(note.offset) + QStringLiteral("` ")
                    + markdownEntry(note.text, bulletIndent);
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
