#include "Talvo_Desk/Common/Export/SavePanel.h"

#include "Talvo_Desk/Common/DesktopDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace talvo::desk {

QString FileDialogSavePanel::startFolder()
{
    // A new profile often has no documents folder: a dialog told to start in
    // a folder that is not there picks one of its own (the working folder,
    // or the last one it saw), so the home folder stands in for it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

std::optional<QString> FileDialogSavePanel::chooseFile(const Request& request)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(startFolder());
    if (request.format == ExportFormat::pdf) {
        dialog.setMimeTypeFilters({QStringLiteral("application/pdf")});
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
    } else {
        // A system without a Markdown type offers plain text instead.
        const bool knowsMarkdown = QMimeDatabase().mimeTypeForName(QStringLiteral("text/markdown")).isValid();
        dialog.setMimeTypeFilters({knowsMarkdown ? QStringLiteral("text/markdown") : QStringLiteral("text/plain")});
        dialog.setDefaultSuffix(QStringLiteral("md"));
    }
    // The whole path: a bare name would be taken relative to the working folder.
    dialog.selectFile(QDir(startFolder()).filePath(request.proposedName));
    if (DesktopDialogs::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return chosen.front();
}

} // namespace talvo::desk
