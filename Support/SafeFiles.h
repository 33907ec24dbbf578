#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace talvo {

// Why a file operation failed: the step, the path it was working on and the
// system's error number.
struct FileError {
    enum class Step {
        createFolder,
        createTemporary,
        write,
        sync,
        close,
        rename,
        syncFolder,
    };

    Step step = Step::write;
    QString path;
    int code = 0; // errno

    // An Italian sentence for the log: "Impossibile scrivere «/…/x.json»: No space left on device".
    QString description() const;
};

// The outcome of a file operation: success, or the error that stopped it.
class [[nodiscard]] FileStatus {
public:
    FileStatus() = default;
    FileStatus(FileError error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // Only meaningful when !ok().
    const FileError& error() const { return *error_; }

private:
    std::optional<FileError> error_;
};

// Replaces the file at `path` with `bytes` so that a crash leaves either the
// old or the new content: a temporary sibling (created exclusively, with the
// final mode) receives the bytes and is flushed, renamed over the target, and
// the folder is flushed. Any failure before the rename removes the temporary
// and leaves the old file untouched. A failure to flush the folder after the
// rename is still reported (step syncFolder): the content is in place but
// may not survive a power loss. The final file has mode 0600.
FileStatus atomicWrite(const QString& path, const QByteArray& bytes);

// atomicWrite for a document the user saves to keep or pass on, as an
// export: the file gets the mode the umask leaves of 0666, as the user's
// other new files do, instead of 0600.
FileStatus atomicWriteDocument(const QString& path, const QByteArray& bytes);

// Makes the creations, renames and removals in `folder` durable (fsync of the
// folder). 0 on success or where the file system cannot flush folders, the
// errno of the failure otherwise.
int syncFolder(const QString& folder);

// Creates the folder and its missing parents with mode 0700. Folders that
// already exist keep their mode.
FileStatus ensureDirectory(const QString& path);

// True only for the UUID form: 8-4-4-4-12 hexadecimal digits, either case.
bool isValidIdentifier(QStringView text);

// True only when `path` lies strictly inside `root` once every symlink of the
// existing part of both is resolved. A path that does not exist yet is judged
// by its nearest existing ancestor plus the remaining components, which must
// hold no "." or "..". A dangling symlink or an unresolvable component gives
// false. Relative paths are taken from the current folder.
bool resolvesInside(const QString& root, const QString& path);

// Writes every byte to `fd`, going on after short writes and EINTR; false
// (errno set) on the first real failure.
bool writeAll(int fd, const char* data, qsizetype size);

} // namespace talvo
