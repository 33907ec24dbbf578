#pragma once

// Where the user wants an exported file: the desktop's save dialog, asked
// modally with a proposed name. The app uses FileDialogSavePanel; tests
// answer with a double. Main thread.

#include <QString>

#include <optional>

namespace talvo::desk {

// The two file forms a meeting is exported in.
enum class ExportFormat { markdown, pdf };

class SavePanel {
public:
    struct Request {
        QString proposedName; // the file name with its extension, no folder
        ExportFormat format = ExportFormat::markdown;
    };

    virtual ~SavePanel() = default;
    // The chosen file's path; nothing when the user cancelled.
    virtual std::optional<QString> chooseFile(const Request& request) = 0;
};

// QFileDialog in save mode: the desktop's own dialog where the platform
// theme provides one (through the XDG desktop portal where one runs), Qt's
// otherwise. It starts in the documents folder (the home folder where there
// is none), the same at every opening, may create folders, shows
// and completes the extension, and asks before replacing a file; it comes
// up over the window the user acted in (DesktopDialogs). Needs a
// QApplication.
class FileDialogSavePanel final : public SavePanel {
public:
    std::optional<QString> chooseFile(const Request& request) override;

    // Where the dialog opens: the documents folder, or the home folder.
    static QString startFolder();
};

} // namespace talvo::desk
