#pragma once

// Archives made in a test, of the shapes a server may hand out, honest or
// not: entries of any type and name (absolute paths, "..", links, devices),
// sizes announced or not, tar with or without gzip or bzip2, or zip. Written with
// libarchive, which stays behind this header.

#include <QByteArray>
#include <QList>
#include <QString>

namespace talvo::testing {

struct ArchiveEntry {
    enum class Type { file, folder, symlink, hardlink, characterDevice, fifo };

    QString name;
    QByteArray data; // a file's bytes
    Type type = Type::file;
    QString target;            // a link's target
    bool sizeAnnounced = true; // false: zip with the size at the end of the data, unknown to a reader at first
    qint64 zeros = 0;          // a file's bytes after `data`, zeros made on the fly (a large file, small archive)
};

enum class ArchiveForm { tar, tarGzip, tarBzip2, zip };

// Writes the archive; false when libarchive refused an entry.
bool writeArchive(const QString& path, const QList<ArchiveEntry>& entries, ArchiveForm form = ArchiveForm::tarGzip);

// The files under `folder`, named `prefix` + their path below it.
QList<ArchiveEntry> folderEntries(const QString& folder, const QString& prefix);

// The SHA-256 of a file, hexadecimal.
QString sha256Of(const QString& path);

} // namespace talvo::testing
