#pragma once

// Turns a meeting document into files and clipboard contents: an A4 PDF
// laid out from one styled text document (four paragraph styles, fixed
// colours that ignore a dark appearance) and a Markdown file, each written
// whole or not at all, the whole document on the clipboard (rich text for
// editors, the Markdown for plain-text fields) or the bare timestamped
// transcript. Holds no state. Main thread, but for the PDF's layout and
// writing (`writePDF` of a `PdfContent`, `writePDFInBackground`), which run on
// any thread: the save dialog and the clipboard are interface objects, the
// texts and the system font are read where the interface is.

#include "Models/Meeting/TranscriptRecords.h"
#include "Support/SafeFiles.h"
#include "Talvo_Desk/Common/Export/MeetingDocument.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class QClipboard;
class QTextDocument;

namespace talvo::desk {

class MeetingExporter {
public:
    // The PDF's own failures.
    class ExportError : public std::runtime_error {
    public:
        enum class Kind {
            // The text layout could not be made. Qt's layout always exists:
            // kept so that every reader of these errors knows both cases.
            pdfLayoutFailed,
            // The file could not be opened for writing, or is empty afterwards.
            pdfWriteFailed,
        };
        explicit ExportError(Kind kind);
        Kind kind() const { return kind_; }
        // In the interface's language.
        QString description() const;

    private:
        Kind kind_;
    };

    // A Markdown file that could not be written; the old file, if any, is untouched.
    class MarkdownWriteError : public std::runtime_error {
    public:
        explicit MarkdownWriteError(FileError error);
        const FileError& error() const { return error_; }
        // In the interface's language, with the system's reason.
        QString description() const;

    private:
        FileError error_;
    };

    enum class ParagraphStyle { title, heading, body, meta };

    struct Paragraph {
        QString text;
        ParagraphStyle style = ParagraphStyle::body;
        friend bool operator==(const Paragraph&, const Paragraph&) = default;
    };

    // How the styled document sizes its fonts: in points for the clipboard's
    // rich text, in page units (one unit a point of the PDF page) for the PDF.
    enum class FontUnits { points, pageUnits };

    // A4, 56-point margins on every side: a 483 × 730 point text area.
    static constexpr double pageWidth = 595;
    static constexpr double pageHeight = 842;
    static constexpr double pageMargin = 56;
    static constexpr double textWidth = pageWidth - 2 * pageMargin;
    static constexpr double textHeight = pageHeight - 2 * pageMargin;

    // The paragraphs of the styled document, in order: title, meta line,
    // link, translated-note line, then summary, sections, next steps,
    // internal work, notes and transcript with their headings. Blank
    // transcript lines are left out.
    static QList<Paragraph> paragraphs(const MeetingDocument& document);
    // Those paragraphs as styled text.
    static std::unique_ptr<QTextDocument> styledDocument(const MeetingDocument& document,
                                                         FontUnits units = FontUnits::points);

    // What a PDF is made of, read on the main thread: the texts are in the
    // interface's language and the font is the desktop's.
    struct PdfContent {
        QString title;
        QList<Paragraph> paragraphs;
        QFont baseFont;
    };
    static PdfContent pdfContent(const MeetingDocument& document);

    // Both files are the user's documents: written atomically, with the mode
    // the user's umask gives a new file (atomicWriteDocument).
    // Writes the PDF; throws ExportError.
    static void writePDF(const MeetingDocument& document, const QString& path);
    // The same from content already read; callable on any thread.
    static void writePDF(const PdfContent& content, const QString& path);
    // Lays out and writes the PDF on the exporter's own worker thread and
    // continues on the awaiting thread once the file is complete; throws
    // ExportError there. One file is written at a time, in the order asked,
    // so that two exports to the same path never write it together. Whoever
    // awaits may go away meanwhile: the file is finished all the same.
    static QCoro::Task<> writePDFInBackground(PdfContent content, QString path);
    // Writes the Markdown as UTF-8, atomically; throws MarkdownWriteError.
    static void writeMarkdown(const MeetingDocument& document, const QString& path);
    // Asks `panel` where to save, proposing the suggested file name with the
    // format's extension, and writes the file there. The written file's path,
    // or nothing when the user cancelled. Throws what the writers throw.
    static std::optional<QString> exportDocument(const MeetingDocument& document, ExportFormat format,
                                                 SavePanel& panel);
    static QString proposedFileName(const MeetingDocument& document, ExportFormat format);

    // Replaces the clipboard's contents with the document as HTML and its
    // Markdown as plain text.
    static void copyDocumentToClipboard(const MeetingDocument& document, QClipboard& clipboard);
    // Replaces the clipboard's contents with the timestamped transcript as
    // plain text; false, with the clipboard untouched, when there is none.
    static bool copyTranscriptToClipboard(const QList<meeting::TranscriptSegment>& segments, QClipboard& clipboard);
    // The application's clipboard.
    static QClipboard& systemClipboard();
};

} // namespace talvo::desk
