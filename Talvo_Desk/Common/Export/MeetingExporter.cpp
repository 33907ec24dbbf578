/*
 * Turns a MeetingDocument into a PDF or Markdown file, or into clipboard contents. The PDF and the
 * clipboard's HTML share one path: the document is flattened into styled paragraphs, these become
 * a QTextDocument, and that is either drawn page by page or turned to HTML. Markdown comes
 * straight from the document. Both file formats are built whole in memory before
 * atomicWriteDocument() puts them at the path, and failures come out as exceptions with a text for
 * the interface. Paragraphs and font are gathered apart from the PDF's layout, so that the layout
 * can run on a thread of its own.
 */
#include "Talvo_Desk/Common/Export/MeetingExporter.h"

#include "Support/Async/OnWorkerThread.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/MeetingLabels.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>

#include <algorithm>
#include <cstring>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcMeetingExporter, "MeetingExporter")

namespace {

// The bullet is part of the paragraph's text, not a list format: a wrapped line starts again at
// the left edge, under the bullet.
const QString exportBulletPrefix = QStringLiteral("\u2022  ");
constexpr QChar exportEmDash(0x2014);

// The look of one paragraph style. The size is in points or in layout units, as the caller's
// FontUnits says; the space before is in layout units.
struct ExportStyleSpec {
    double size = 11;
    QFont::Weight weight = QFont::Normal;
    QColor color;
    double spaceBefore = 0;
};

ExportStyleSpec exportStyleSpec(MeetingExporter::ParagraphStyle style)
{
    const QColor ink(Qt::black);
    switch (style) {
    case MeetingExporter::ParagraphStyle::title:
        return {20, QFont::DemiBold, ink, 0};
    case MeetingExporter::ParagraphStyle::heading:
        return {14, QFont::DemiBold, ink, 14};
    case MeetingExporter::ParagraphStyle::body:
        return {11, QFont::Normal, ink, 0};
    case MeetingExporter::ParagraphStyle::meta:
        return {10, QFont::Normal, QColor(0x55, 0x55, 0x55), 0};
    }
    return {};
}

// Blank after trimming spaces and tabs; a line break is content.
bool isBlankExportLine(const QString& line)
{
    for (const QChar c : line)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// One paragraph in its style: the document's first block for the first
// paragraph, a new block after it for every other.
void appendExportParagraph(QTextCursor& cursor, const MeetingExporter::Paragraph& paragraph, const QFont& baseFont,
                           MeetingExporter::FontUnits units, bool first)
{
    const ExportStyleSpec spec = exportStyleSpec(paragraph.style);
    QFont font = baseFont;
    // Points keep their meaning in the clipboard's HTML. For the PDF a pixel is one layout unit,
    // so 11 stays 11 page points whatever the screen's resolution; a point size would be scaled by
    // it. Pixel sizes are whole numbers: a fraction in the style table would be cut off here.
    if (units == MeetingExporter::FontUnits::points)
        font.setPointSizeF(spec.size);
    else
        font.setPixelSize(int(spec.size));
    font.setWeight(spec.weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextCharFormat characters;
    characters.setFont(font);
    characters.setForeground(spec.color);
    QTextBlockFormat block;
    // Neighbouring margins don't add up, the larger one counts: a heading stands 14 units below
    // the paragraph before it, not 6 + 14, and other paragraphs stand 6 apart.
    block.setTopMargin(spec.spaceBefore);
    block.setBottomMargin(6);
    block.setLineHeight(2, QTextBlockFormat::LineDistanceHeight);
    // A new QTextDocument already holds one empty block. Inserting another for the first paragraph
    // would leave an empty line above the title.
    if (first) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(characters);
    } else {
        cursor.insertBlock(block, characters);
    }
    // A line feed in the text starts a further block with the same formats, so a summary of three
    // lines becomes three blocks, each with its own margins.
    cursor.insertText(paragraph.text, characters);
}

std::unique_ptr<QTextDocument> styledParagraphs(const QString& title,
                                                const QList<MeetingExporter::Paragraph>& paragraphs,
                                                const QFont& baseFont, MeetingExporter::FontUnits units)
{
    auto styled = std::make_unique<QTextDocument>();
    // Design metrics, with hinting off in the fonts, keep line widths independent of the device,
    // so that lines break in the layout as they fit when drawn at the PDF's resolution.
    styled->setUseDesignMetrics(true);
    // The document's default margin would shift the text inside the page area; the PDF's margins
    // come from the writer's page layout alone.
    styled->setDocumentMargin(0);
    styled->setMetaInformation(QTextDocument::DocumentTitle, title);
    QTextCursor cursor(styled.get());
    bool first = true;
    for (const MeetingExporter::Paragraph& paragraph : paragraphs) {
        appendExportParagraph(cursor, paragraph, baseFont, units, first);
        first = false;
    }
    return styled;
}

// One thread for the PDFs: the layout of a long meeting takes a core for a
// few hundred milliseconds, and two exports to the same file must not write
// it at the same time. When the application goes, before it tears down the
// fonts, a file still being written is finished and the thread ends: the
// fonts it laid text out with are freed while they can still be.
QThreadPool& pdfWritingPool()
{
    struct SingleThreadPool final : QThreadPool {
        SingleThreadPool()
        {
            setMaxThreadCount(1);
            // Registered once, when the static pool is built. The routine reaches the pool through
            // the function, which by then returns the finished object.
            qAddPostRoutine([] { pdfWritingPool().waitForDone(); });
        }
    };
    static SingleThreadPool pool;
    return pool;
}

} // namespace

// The fixed text is what() gives; the interface's text is looked up only in description(), since
// the error may be thrown on the PDF thread and the text tables belong to the main thread.
MeetingExporter::ExportError::ExportError(Kind kind)
    : std::runtime_error(kind == Kind::pdfLayoutFailed ? "impaginazione del PDF non riuscita"
                                                       : "scrittura del PDF non riuscita")
    , kind_(kind)
{
}

QString MeetingExporter::ExportError::description() const
{
    return kind_ == Kind::pdfLayoutFailed ? qtTrId("mac.export.error.layout") : qtTrId("mac.export.error.write");
}

// The base is initialised before the member, so the description is read before `error` is moved
// from.
MeetingExporter::MarkdownWriteError::MarkdownWriteError(FileError error)
    : std::runtime_error(error.description().toStdString()), error_(std::move(error))
{
}

QString MeetingExporter::MarkdownWriteError::description() const
{
    return text("mac.export.error.markdown %@", QString::fromLocal8Bit(std::strerror(error_.code)));
}

QList<MeetingExporter::Paragraph> MeetingExporter::paragraphs(const MeetingDocument& document)
{
    QList<Paragraph> out;
    const auto add = [&out](const QString& text, ParagraphStyle style) { out.append({text, style}); };
    add(document.displayTitle(), ParagraphStyle::title);
    add(document.metaLine(), ParagraphStyle::meta);
    if (document.crmURL)
        add(document.crmURL->toString(QUrl::FullyEncoded), ParagraphStyle::meta);
    if (const std::optional<QString> note = document.translatedNote())
        add(*note, ParagraphStyle::meta);

    if (const std::optional<QString> summary = document.chosenSummary(); summary && !summary->isEmpty()) {
        add(qtTrId("mac.common.summary"), ParagraphStyle::heading);
        add(*summary, ParagraphStyle::body);
    }
    for (const meeting::MeetingNoteSection& section : document.sections) {
        add(section.title, ParagraphStyle::heading);
        // A section marked as not discussed prints this line alone, even if it holds text or
        // bullets.
        if (section.notDiscussed || section.isEmpty()) {
            add(qtTrId("mac.common.notDiscussed"), ParagraphStyle::meta);
            continue;
        }
        if (section.text && !section.text->isEmpty())
            add(*section.text, ParagraphStyle::body);
        for (const QString& bullet : section.bullets)
            add(exportBulletPrefix + bullet, ParagraphStyle::body);
    }
    if (const QStringList steps = document.chosenActionItems(); !steps.isEmpty()) {
        add(qtTrId("mac.common.nextSteps"), ParagraphStyle::heading);
        for (const QString& step : steps)
            add(exportBulletPrefix + step, ParagraphStyle::body);
    }
    if (!document.internalItems.isEmpty()) {
        add(qtTrId("mac.common.internalWork"), ParagraphStyle::heading);
        for (const meeting::InternalItemSummary& item : document.internalItems) {
            QString line = exportBulletPrefix + internalItemKindLabel(item.kind) + QLatin1Char(' ') + exportEmDash
                + QLatin1Char(' ') + item.title;
            if (item.dueDate)
                line += MeetingDocument::dueSuffix(*item.dueDate);
            add(line, ParagraphStyle::body);
        }
    }
    if (!document.notes.isEmpty()) {
        add(qtTrId("mac.common.yourNotes"), ParagraphStyle::heading);
        // A note at offset 75 reads "01:15", two spaces, then its text.
        for (const meeting::MeetingNote& note : document.notes)
            add(MeetingDocument::clock(note.offset) + QStringLiteral("  ") + note.text, ParagraphStyle::body);
    }

    QStringList lines;
    if (!document.segments.isEmpty()) {
        for (const meeting::TranscriptSegment& segment : document.segments)
            lines.append(MeetingDocument::speakerOrDash(segment.speaker) + QStringLiteral(": ") + segment.text);
    } else {
        lines = document.rawText.split(QLatin1Char('\n'));
    }
    // Only raw text loses lines here: a segment's line has at least a dash and a colon, so it
    // stays even when nothing was said in it.
    lines.removeIf(isBlankExportLine);
    if (!lines.isEmpty()) {
        add(qtTrId("mac.common.transcript"), ParagraphStyle::heading);
        for (const QString& line : std::as_const(lines))
            add(line, ParagraphStyle::body);
    }
    return out;
}

std::unique_ptr<QTextDocument> MeetingExporter::styledDocument(const MeetingDocument& document, FontUnits units)
{
    return styledParagraphs(document.displayTitle(), paragraphs(document),
                            QFontDatabase::systemFont(QFontDatabase::GeneralFont), units);
}

// Everything the layout needs from the main thread, with labels already in the interface's
// language. The result holds no reference to the document, so it can go to another thread.
MeetingExporter::PdfContent MeetingExporter::pdfContent(const MeetingDocument& document)
{
    return {document.displayTitle(), paragraphs(document), QFontDatabase::systemFont(QFontDatabase::GeneralFont)};
}

void MeetingExporter::writePDF(const MeetingDocument& document, const QString& path)
{
    writePDF(pdfContent(document), path);
}

// Content and path are taken by value and moved into the job, so the caller's own may go while the
// file is being written.
QCoro::Task<> MeetingExporter::writePDFInBackground(PdfContent content, QString path)
{
    auto writing = onWorkerThread<bool>(pdfWritingPool(), [content = std::move(content), path = std::move(path)] {
        writePDF(content, path);
        return true;
    });
    co_await writing;
}

void MeetingExporter::writePDF(const PdfContent& content, const QString& path)
{
    const std::unique_ptr<QTextDocument> styled =
        styledParagraphs(content.title, content.paragraphs, content.baseFont, FontUnits::pageUnits);
    // One layout unit is one point of the page; the layout breaks pages
    // between lines, never through one.
    styled->setPageSize(QSizeF(textWidth, textHeight));
    QAbstractTextDocumentLayout* layout = styled->documentLayout();
    if (!layout)
        throw ExportError(ExportError::Kind::pdfLayoutFailed);
    // Asking for the count lays the whole text out, so the page size must be set before this.
    const int pages = std::max(1, styled->pageCount());

    // Laid out in memory and written as the Markdown is, whole or not at all,
    // so that a full disk is a failure and not a torn file over the old one.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(content.title);
    writer.setCreator(QStringLiteral("Talvo Desk"));
    // Set before the painter begins, because that is when the first page is made.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(pageWidth, pageHeight), QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(pageMargin, pageMargin, pageMargin, pageMargin), QPageLayout::Point));
    // Declared after the buffer and the writer: on a throw the painter goes first, while what it
    // draws into still exists.
    QPainter painter;
    if (!painter.begin(&writer)) {
        qCWarning(lcMeetingExporter) << "PDF non apribile per la scrittura:" << path;
        throw ExportError(ExportError::Kind::pdfWriteFailed);
    }
    // From points to the writer's dots: at 1200 dots per inch one point is about 16.7.
    const double scale = writer.resolution() / 72.0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage()) {
            qCWarning(lcMeetingExporter) << "Nuova pagina del PDF non riuscita:" << path;
            break;
        }
        painter.save();
        painter.scale(scale, scale);
        // The text is one tall column. Page 2, counted from 0, moves it up by two text heights and
        // clips to that strip. The scale comes first, so the shift is in layout units.
        painter.translate(0, -page * textHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * textHeight, textWidth, textHeight);
        // The context's palette follows the application's, whose text may be light under a dark
        // theme.
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(context.clip);
        layout->draw(&painter, context);
        painter.restore();
    }
    // Ending the painter completes the PDF in the buffer, so it must come before the data is read.
    if (!painter.end() || pdf.data().isEmpty()) {
        qCWarning(lcMeetingExporter) << "PDF vuoto o non chiuso:" << path;
        throw ExportError(ExportError::Kind::pdfWriteFailed);
    }
    const FileStatus status = atomicWriteDocument(path, pdf.data());
    if (!status) {
        qCWarning(lcMeetingExporter).noquote() << status.error().description();
        throw ExportError(ExportError::Kind::pdfWriteFailed);
    }
}

void MeetingExporter::writeMarkdown(const MeetingDocument& document, const QString& path)
{
    const FileStatus status = atomicWriteDocument(path, document.markdown().toUtf8());
    if (!status) {
        qCWarning(lcMeetingExporter).noquote() << status.error().description();
        throw MarkdownWriteError(status.error());
    }
}

// suggestedFileName() leaves four bytes for the extension: 255 less 11 for the date and its space,
// less 4, gives the title 240. A longer extension would need that room changed too.
QString MeetingExporter::proposedFileName(const MeetingDocument& document, ExportFormat format)
{
    return document.suggestedFileName()
        + (format == ExportFormat::pdf ? QStringLiteral(".pdf") : QStringLiteral(".md"));
}

// Nothing is written when the panel gives no path. Otherwise the path is used and returned as
// chosen, and a failed write leaves as ExportError or MarkdownWriteError.
std::optional<QString> MeetingExporter::exportDocument(const MeetingDocument& document, ExportFormat format,
                                                       SavePanel& panel)
{
    const std::optional<QString> path = panel.chooseFile({proposedFileName(document, format), format});
    if (!path)
        return std::nullopt;
    if (format == ExportFormat::pdf)
        writePDF(document, *path);
    else
        writeMarkdown(document, *path);
    return path;
}

void MeetingExporter::copyDocumentToClipboard(const MeetingDocument& document, QClipboard& clipboard)
{
    auto contents = std::make_unique<QMimeData>();
    contents->setHtml(styledDocument(document, FontUnits::points)->toHtml());
    contents->setText(document.markdown());
    // The clipboard takes ownership of the data, hence the release. It carries both forms, and the
    // program pasted into takes the one it can use.
    clipboard.setMimeData(contents.release());
}

bool MeetingExporter::copyTranscriptToClipboard(const QList<meeting::TranscriptSegment>& segments,
                                                QClipboard& clipboard)
{
    const QString transcript = MeetingDocument::plainTranscript(segments);
    // Empty only for a list with no segments, since each one prints at least its clock and
    // speaker. The clipboard then keeps what it had.
    if (transcript.isEmpty())
        return false;
    clipboard.setText(transcript);
    return true;
}

// The application owns the clipboard, so a QGuiApplication must exist.
QClipboard& MeetingExporter::systemClipboard() { return *QGuiApplication::clipboard(); }

} // namespace talvo::desk
