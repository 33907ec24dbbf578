/*
 * Builds the rows of the share menu and carries out the chosen one, or the button's own click.
 * performPrimaryAction() and trigger() lead to the same copy, mail and export methods, which make
 * a fresh MeetingDocument from the meeting, the current translation and the backend pair where
 * they need one. Outcomes pass through report() to the owner's callback. Exports first store their
 * format in the settings, which the help text and the repeated export read back. Markdown is
 * written before exportAs() returns, while a PDF finishes later in a coroutine that must not count
 * on the menu still existing.
 */
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"

#include "Models/Meeting/TranscriptText.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/Export/MeetingDocument.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeySequence>
#include <QVariantMap>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcMeetingShareMenu, "MeetingShareMenu")

namespace {

// These ids go out in entries() and come back through trigger(), which ignores an id it does not
// know. A new entry needs its id handled in both places.
const QString shareEntryCopyLink = QStringLiteral("copyLink");
const QString shareEntryShareLink = QStringLiteral("shareLink");
const QString shareEntryCopyDocument = QStringLiteral("copyDocument");
const QString shareEntryCopyTranscript = QStringLiteral("copyTranscript");
const QString shareEntryMarkdown = QStringLiteral("exportMarkdown");
const QString shareEntryPdf = QStringLiteral("exportPdf");

// Sets divider to false explicitly, so the view can test the same key on any row. A divider row
// carries that key alone.
QVariantMap shareMenuEntry(const QString& id, const QString& text, const QString& symbol = {})
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("text"), text},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("divider"), false}};
}

QVariantMap shareMenuDivider() { return {{QStringLiteral("divider"), true}}; }

// The stored word is compared with "pdf" wherever it is read, and anything else counts as
// Markdown. Changing the spelling here would turn a remembered PDF into Markdown.
QString formatWord(ExportFormat format)
{
    return format == ExportFormat::pdf ? QStringLiteral("pdf") : QStringLiteral("markdown");
}

} // namespace

MeetingShareMenuModel::MeetingShareMenuModel(library::StoredMeetingPtr meeting, PrimaryAction primaryAction,
                                             bool iconOnly, Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , meeting_(std::move(meeting))
    , primaryAction_(primaryAction)
    , iconOnly_(iconOnly)
    , deps_(std::move(dependencies))
{
    // Signal to signal: any property change of the record has the view read the entries and the
    // help text again, since a link or a transcript may have come or gone.
    if (meeting_)
        connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this, &MeetingShareMenuModel::changed);
    // The assertion acts in debug builds only. The settings are used without a null check here and
    // in the export methods.
    Q_ASSERT(deps_.settings);
    connect(deps_.settings, &AppSettings::lastExportFormatChanged, this, &MeetingShareMenuModel::changed);
}

// No changed() is sent, because neither the entries nor the help text depends on the translation.
// It takes effect with the next document built.
void MeetingShareMenuModel::setTranslation(std::optional<meeting::StoredTranslation> translation)
{
    translation_ = std::move(translation);
}

QString MeetingShareMenuModel::label() const { return qtTrId("mac.share.menu"); }

// For the share action the text follows the same link test as performPrimaryAction(), so it names
// what the click will do. For a repeated export the shortcut is spelled the platform's way, giving
// "PDF (Ctrl+E)" after the menu's name on Windows. The key is only shown here, not handled.
QString MeetingShareMenuModel::helpText() const
{
    if (primaryAction_ == PrimaryAction::share)
        return crmLink() ? qtTrId("mac.share.helpLink") : qtTrId("mac.share.helpCopy");
    const QString format =
        lastExportFormatRaw() == QLatin1String("pdf") ? QStringLiteral("PDF") : QStringLiteral("Markdown");
    return qtTrId("mac.export.menu") + QLatin1Char(' ') + format + QStringLiteral(" (")
        + QKeySequence(Qt::CTRL | Qt::Key_E).toString(QKeySequence::NativeText) + QLatin1Char(')');
}

// With a link and a transcript there are eight rows: two for the link, a divider, two copies, a
// divider and two exports. With neither there are four: copy document, divider, Markdown, PDF.
QVariantList MeetingShareMenuModel::entries() const
{
    QVariantList list;
    if (crmLink()) {
        list << shareMenuEntry(shareEntryCopyLink, qtTrId("mac.share.copyLink"))
             << shareMenuEntry(shareEntryShareLink, qtTrId("mac.share.system"), symbol()) << shareMenuDivider();
    }
    list << shareMenuEntry(shareEntryCopyDocument, qtTrId("mac.export.copy"));
    if (hasTranscriptText())
        list << shareMenuEntry(shareEntryCopyTranscript, qtTrId("mac.share.copyTranscript"));
    list << shareMenuDivider() << shareMenuEntry(shareEntryMarkdown, qtTrId("mac.export.markdown"))
         << shareMenuEntry(shareEntryPdf, qtTrId("mac.export.pdf"));
    return list;
}

std::optional<QUrl> MeetingShareMenuModel::crmLink() const
{
    if (!meeting_)
        return std::nullopt;
    return MeetingDocument::transcriptLink(*meeting_, pair());
}

// Uses the same two sources as copyTranscript(), so the entry is offered when there is something
// to copy from.
bool MeetingShareMenuModel::hasTranscriptText() const
{
    return meeting_ && (!meeting_->segments().isEmpty() || !meeting_->rawText().isEmpty());
}

QString MeetingShareMenuModel::lastExportFormatRaw() const { return deps_.settings->lastExportFormat(); }

// A share click prefers the link and falls back to copying the whole document when the meeting has
// none.
void MeetingShareMenuModel::performPrimaryAction()
{
    if (primaryAction_ == PrimaryAction::repeatExport) {
        exportAs(lastExportFormatRaw() == QLatin1String("pdf") ? ExportFormat::pdf : ExportFormat::markdown);
        return;
    }
    if (const std::optional<QUrl> link = crmLink())
        copyLink(*link);
    else
        copyDocument();
}

void MeetingShareMenuModel::trigger(const QString& entryId)
{
    if (entryId == shareEntryCopyLink || entryId == shareEntryShareLink) {
        // The link is read again: an entry of a menu opened earlier may
        // outlive the link it was shown for.
        const std::optional<QUrl> link = crmLink();
        // The link went away while the menu was open, so the entry does nothing and reports
        // nothing.
        if (!link)
            return;
        if (entryId == shareEntryCopyLink)
            copyLink(*link);
        else
            shareLink(*link);
    } else if (entryId == shareEntryCopyDocument) {
        copyDocument();
    } else if (entryId == shareEntryCopyTranscript) {
        copyTranscript();
    } else if (entryId == shareEntryMarkdown) {
        exportAs(ExportFormat::markdown);
    } else if (entryId == shareEntryPdf) {
        exportAs(ExportFormat::pdf);
    }
}

void MeetingShareMenuModel::copyLink(const QUrl& link)
{
    // The fully encoded form keeps spaces and non-ASCII characters percent-encoded, so the pasted
    // address stays in one piece.
    clipboard().setText(link.toString(QUrl::FullyEncoded));
    report(qtTrId("mac.share.linkCopied"), designkit::CalloutTone::info);
}

void MeetingShareMenuModel::shareLink(const QUrl& link)
{
    const QString subject = meeting_ ? MeetingDocument(*meeting_, translation_, pair()).displayTitle() : QString();
    const QUrl address = mailAddress(subject, link);
    // Only failure is reported. A true result means the address was handed over, not that a mail
    // was sent.
    const bool opened = deps_.openUrl ? deps_.openUrl(address) : QDesktopServices::openUrl(address);
    if (!opened) {
        qCWarning(lcMeetingShareMenu) << "Nessun programma di posta ha aperto il messaggio";
        report(qtTrId("mac.share.mailUnavailable"), designkit::CalloutTone::error);
    }
}

// Without a meeting the clipboard keeps its content and no message appears.
void MeetingShareMenuModel::copyDocument()
{
    if (!meeting_)
        return;
    MeetingExporter::copyDocumentToClipboard(MeetingDocument(*meeting_, translation_, pair()), clipboard());
    report(qtTrId("mac.export.copied"), designkit::CalloutTone::info);
}

void MeetingShareMenuModel::copyTranscript()
{
    if (!meeting_)
        return;
    const MeetingDocument document(*meeting_, translation_, pair());
    // Segments win over the raw text, which serves only when there are none and is first stripped
    // of its notes.
    const QString transcript = document.segments.isEmpty() ? meeting::transcriptTextWithoutNotes(document.rawText)
                                                           : MeetingDocument::plainTranscript(document.segments);
    clipboard().setText(transcript);
    report(qtTrId("mac.share.transcriptCopied"), designkit::CalloutTone::info);
}

// Storing the format also makes the settings signal a change, which updates the help text through
// this model's changed().
void MeetingShareMenuModel::exportAs(ExportFormat format)
{
    // Remembered before the dialog opens: a cancelled or failed export still
    // decides what the next click repeats.
    deps_.settings->setLastExportFormat(formatWord(format));
    if (!meeting_ || !deps_.savePanel)
        return;
    const MeetingDocument document(*meeting_, translation_, pair());
    const std::optional<QString> path =
        deps_.savePanel->chooseFile({MeetingExporter::proposedFileName(document, format), format});
    // No path means the dialog was cancelled, which ends the export without a message.
    if (!path)
        return;
    if (format == ExportFormat::pdf) {
        // The document is read now, as the dialog answered: later edits of
        // the meeting are not in this file.
        writePdf(QPointer<MeetingShareMenuModel>(this), MeetingExporter::pdfContent(document), *path);
        return;
    }
    // The Markdown text is written in a few milliseconds even for a long meeting.
    try {
        MeetingExporter::writeMarkdown(document, *path);
        reportSaved(*path);
    } catch (const MeetingExporter::MarkdownWriteError& error) {
        report(error.description(), designkit::CalloutTone::error);
    }
}

// Static, with its arguments taken by value, so they live in the coroutine's frame and stay valid
// across the wait even when the menu is gone. Nothing may touch self before the check that follows
// the wait.
QCoro::Task<> MeetingShareMenuModel::writePdf(QPointer<MeetingShareMenuModel> self, MeetingExporter::PdfContent content,
                                              QString path)
{
    std::optional<MeetingExporter::ExportError> failure;
    try {
        // The content is moved because it is not needed again, while the path is copied for the
        // message at the end.
        auto writing = MeetingExporter::writePDFInBackground(std::move(content), path);
        co_await writing;
    } catch (const MeetingExporter::ExportError& error) {
        // Kept for later, so that success and failure pass the same check of self before anything
        // is reported.
        failure = error;
    }
    if (!self)
        co_return;
    if (failure)
        self->report(failure->description(), designkit::CalloutTone::error);
    else
        self->reportSaved(path);
}

// Names the file without its folder: "/tmp/Call.pdf" is reported as "Call.pdf".
void MeetingShareMenuModel::reportSaved(const QString& path)
{
    report(text("mac.export.saved %@", QFileInfo(path).fileName()), designkit::CalloutTone::info);
}

// Encoding the parts separately keeps their characters from being read as mailto syntax: the
// subject "Q&A" becomes "Q%26A" and does not start a new field. A "%20" already in the link
// becomes "%2520", which the mail program decodes once, back to the link as it was. Parsing the
// finished bytes in strict mode avoids a second round of correction.
QUrl MeetingShareMenuModel::mailAddress(const QString& subject, const QUrl& link)
{
    const QByteArray encoded = "mailto:?subject=" + QUrl::toPercentEncoding(subject)
        + "&body=" + QUrl::toPercentEncoding(link.toString(QUrl::FullyEncoded));
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

// Without a callback the message is dropped, and the action itself is not affected.
void MeetingShareMenuModel::report(const QString& message, designkit::CalloutTone tone)
{
    if (deps_.onFeedback)
        deps_.onFeedback(MeetingFeedback{message, tone});
}

QClipboard& MeetingShareMenuModel::clipboard() const
{
    return deps_.clipboard ? *deps_.clipboard : MeetingExporter::systemClipboard();
}

// The owner's pair, when given, decides both the link and the documents. It was copied in with the
// dependencies, so it stays the same for this menu's lifetime.
const routing::BackendPair& MeetingShareMenuModel::pair() const
{
    return deps_.backendPair ? *deps_.backendPair : AppConfig::backendPair();
}

} // namespace talvo::desk

#include "moc_MeetingShareMenuModel.cpp"
