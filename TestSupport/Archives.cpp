/*
 * Writes test archives through libarchive and turns folders into entries for them. writeArchive()
 * picks the format and compression, opens the output and passes the entries in order to
 * writeEntry(), which writes a header and, for a plain file, its bytes. folderEntries() makes such
 * entries from files on disk, and sha256Of() gives a file's digest. Failures come back as false or
 * an empty string; no test failure is recorded here.
 */
#include "TestSupport/Archives.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <sys/sysmacros.h>

#include <algorithm>
#include <memory>

namespace talvo::testing {

namespace {

mode_t archiveType(ArchiveEntry::Type type)
{
    switch (type) {
    case ArchiveEntry::Type::file:
    // A hard link has no type of its own in an archive: it goes out as a regular file, and the
    // target set in writeEntry() makes it a link.
    case ArchiveEntry::Type::hardlink:
        return AE_IFREG;
    case ArchiveEntry::Type::folder:
        return AE_IFDIR;
    case ArchiveEntry::Type::symlink:
        return AE_IFLNK;
    case ArchiveEntry::Type::characterDevice:
        return AE_IFCHR;
    case ArchiveEntry::Type::fifo:
        return AE_IFIFO;
    }
    return AE_IFREG;
}

bool writeEntry(struct archive* out, const ArchiveEntry& e)
{
    std::unique_ptr<struct archive_entry, void (*)(struct archive_entry*)> entry(archive_entry_new(),
                                                                                 archive_entry_free);
    const QByteArray name = e.name.toUtf8();
    archive_entry_set_pathname(entry.get(), name.constData());
    archive_entry_set_filetype(entry.get(), archiveType(e.type));
    archive_entry_set_perm(entry.get(), e.type == ArchiveEntry::Type::folder ? 0755 : 0644);
    archive_entry_set_mtime(entry.get(), 1700000000, 0);
    const QByteArray target = e.target.toUtf8();
    if (e.type == ArchiveEntry::Type::symlink)
        archive_entry_set_symlink(entry.get(), target.constData());
    if (e.type == ArchiveEntry::Type::hardlink)
        archive_entry_set_hardlink(entry.get(), target.constData());
    if (e.type == ArchiveEntry::Type::characterDevice)
        archive_entry_set_rdev(entry.get(), makedev(1, 3));
    // Only a plain file carries bytes: 3 bytes of data and 1000 zeros give 1003, a link or a
    // device 0.
    const qint64 size = e.type == ArchiveEntry::Type::file ? e.data.size() + e.zeros : 0;
    if (e.sizeAnnounced || e.type != ArchiveEntry::Type::file)
        archive_entry_set_size(entry.get(), size);
    else
        archive_entry_unset_size(entry.get());
    // libarchive's codes fall as they get worse, so a warning still passes and only a failed or
    // fatal header stops the entry.
    if (archive_write_header(out, entry.get()) < ARCHIVE_WARN)
        return false;
    if (e.type != ArchiveEntry::Type::file)
        return true;
    if (!e.data.isEmpty() && archive_write_data(out, e.data.constData(), std::size_t(e.data.size())) < 0)
        return false;
    const QByteArray zeros(1 << 20, '\0');
    // One 1 MiB block serves for any length. With 2,500,000 zeros the pieces are 1,048,576 twice
    // and then 402,848; `left` ends below zero, which stops the loop.
    for (qint64 left = e.zeros; left > 0; left -= zeros.size()) {
        const qint64 piece = std::min<qint64>(left, zeros.size());
        if (archive_write_data(out, zeros.constData(), std::size_t(piece)) < 0)
            return false;
    }
    return true;
}

} // namespace

bool writeArchive(const QString& path, const QList<ArchiveEntry>& entries, ArchiveForm form)
{
    std::unique_ptr<struct archive, int (*)(struct archive*)> out(archive_write_new(), archive_write_free);
    if (form == ArchiveForm::zip) {
        archive_write_set_format_zip(out.get());
    } else {
        archive_write_set_format_pax_restricted(out.get());
        if (form == ArchiveForm::tarGzip)
            archive_write_add_filter_gzip(out.get());
        if (form == ArchiveForm::tarBzip2)
            archive_write_add_filter_bzip2(out.get());
    }
    const QByteArray native = QFile::encodeName(path);
    if (archive_write_open_filename(out.get(), native.constData()) != ARCHIVE_OK)
        return false;
    for (const ArchiveEntry& entry : entries) {
        if (!writeEntry(out.get(), entry))
            return false;
    }
    // Closing writes out the archive's end and what the compressor still holds, so an error can
    // first show here.
    return archive_write_close(out.get()) == ARCHIVE_OK;
}

QList<ArchiveEntry> folderEntries(const QString& folder, const QString& prefix)
{
    QList<ArchiveEntry> entries;
    const QDir root(folder);
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        // The prefix is joined as it stands, so it needs its own slash: "model/" and "a/b.bin"
        // give "model/a/b.bin". The other fields keep their defaults.
        entries.append({prefix + root.relativeFilePath(file), in.readAll()});
    }
    return entries;
}

QString sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace talvo::testing
