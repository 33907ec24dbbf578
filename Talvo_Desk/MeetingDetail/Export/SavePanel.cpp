/*
 * Asks the user where to save an export, through a modal file dialog set up for the requested
 * format, and returns the chosen path without writing anything.
 */
#include "Talvo_Desk/MeetingDetail/Export/SavePanel.h"

#include <QDir>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace talvo::desk {

std::optional<QString> FileDialogSavePanel::chooseFile(const Request& request)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (request.format == ExportFormat::pdf) {
        dialog.setMimeTypeFilters({QStringLiteral("application/pdf")});
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
    } else {
        // A system without a Markdown type offers plain text instead.
        const bool knowsMarkdown = QMimeDatabase().mimeTypeForName(QStringLiteral("text/markdown")).isValid();
        // Only the filter falls back to plain text; the suffix stays "md", added when the typed
        // name has none.
        dialog.setMimeTypeFilters({knowsMarkdown ? QStringLiteral("text/markdown") : QStringLiteral("text/plain")});
        dialog.setDefaultSuffix(QStringLiteral("md"));
    }
    dialog.selectFile(request.proposedName);
    // Blocks in a nested event loop until the dialog closes. Cancelling gives nullopt, as does an
    // accepted dialog without a path.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return chosen.front();
}

} // namespace talvo::desk
