#pragma once

// The file operations of the meeting store, behind one interface so that the
// opening, the migration, the set-aside and the store check can be driven
// through faults a test cannot make for real (the tests run as root, for
// whom every folder is writable). The standard instance works on the real
// file system; a test derives from it and overrides the step it breaks.
//
// Failing operations throw StoreError with the errno of the failed call
// (domain "POSIX"). Moves and copies never replace an existing target.

#include "MeetingLibrary/Store/StoreError.h"
#include "Support/Date.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::library {

class StoreFileSystem {
public:
    virtual ~StoreFileSystem();

    // The process-wide real file system.
    static StoreFileSystem& standard();

    // An entry of any kind exists at the path (a dangling symlink counts).
    virtual bool exists(const QString& path) const;
    // Creates the folder and its missing parents, new ones with mode 0700.
    virtual void createDirectory(const QString& path);
    // Renames; fails with EEXIST when the target exists.
    virtual void move(const QString& from, const QString& to);
    // Copies a regular file to a new file of mode 0600, flushed to disk;
    // fails with EEXIST when the target exists. A failed copy leaves no target.
    virtual void copy(const QString& from, const QString& to);
    // Removes a file, or a folder with everything in it.
    virtual void remove(const QString& path);
    virtual bool isWritable(const QString& path) const;
    virtual bool isReadable(const QString& path) const;
    virtual std::optional<qint64> fileSize(const QString& path) const;
    virtual std::optional<Date> modificationDate(const QString& path) const;
    // Names of the entries of a folder; empty when it cannot be listed.
    virtual QStringList list(const QString& folder) const;
    // Free bytes for an unprivileged user on the volume holding the path;
    // nothing when the figure cannot be read.
    virtual std::optional<qint64> availableCapacity(const QString& path) const;
    // Where trial copies go: the user's private runtime folder
    // ($XDG_RUNTIME_DIR), never a world-readable place.
    virtual QString temporaryDirectory() const;
    // Creates a new private (0700) folder; fails when it exists.
    virtual void createPrivateFolder(const QString& path);
    virtual std::optional<QByteArray> readFile(const QString& path) const;
    // Appends to an existing file; false when the file cannot be opened for writing.
    virtual bool append(const QString& path, const QByteArray& bytes);
    // Writes a whole file atomically (temporary sibling, flush, rename).
    virtual void writeAtomically(const QString& path, const QByteArray& bytes);
};

// The folder part of a path (everything before the last "/").
QString parentFolder(const QString& path);
// The last component of a path.
QString lastComponent(const QString& path);

} // namespace talvo::library
