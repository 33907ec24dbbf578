#include "MeetingLibrary/StoreFileLength.h"

#include "MeetingLibrary/Store/StoreError.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QtEndian>

namespace talvo::library {

namespace {

quint32 bigEndian32(const char* bytes)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[i]);
    return value;
}

// What a "-wal" beside the file holds for SQLite: the pages its committed
// frames carry, and the database's page count after its last commit.
struct JournalPages {
    QSet<quint32> pages;
    quint32 pageCount = 0; // none: no commit in the journal
};

// SQLite reads a "-wal" only up to the first frame that does not belong to
// it (another salt: a frame left from before the journal last restarted; a
// checksum that fails: a write cut short) and uses only whole commits: the
// same walk here, so that a page counts only where SQLite will find it.
JournalPages readJournalPages(const QString& path, quint32 pageSize)
{
    JournalPages result;
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly))
        return result;
    const QByteArray header = journal.read(32);
    if (header.size() < 32)
        return result;
    const quint32 magic = bigEndian32(header.constData());
    if ((magic & 0xFFFFFFFEu) != 0x377f0682u || bigEndian32(header.constData() + 8) != pageSize)
        return result;
    // The checksum adds 32-bit words read in the byte order the magic names.
    const bool bigEndianWords = (magic & 1u) != 0;
    quint32 sum1 = 0;
    quint32 sum2 = 0;
    const auto addToChecksum = [&](const char* bytes, qsizetype size) {
        for (qsizetype i = 0; i + 8 <= size; i += 8) {
            quint32 first = bigEndian32(bytes + i);
            quint32 second = bigEndian32(bytes + i + 4);
            if (!bigEndianWords) {
                first = qbswap(first);
                second = qbswap(second);
            }
            sum1 += first + sum2;
            sum2 += second + sum1;
        }
    };
    addToChecksum(header.constData(), 24);
    if (sum1 != bigEndian32(header.constData() + 24) || sum2 != bigEndian32(header.constData() + 28))
        return result;
    const QByteArray salt = header.mid(16, 8);

    QSet<quint32> uncommitted;
    for (;;) {
        const QByteArray frame = journal.read(24 + pageSize);
        if (frame.size() < 24 + static_cast<qsizetype>(pageSize))
            break;
        const quint32 page = bigEndian32(frame.constData());
        if (page == 0 || frame.mid(8, 8) != salt)
            break;
        addToChecksum(frame.constData(), 8);
        addToChecksum(frame.constData() + 24, pageSize);
        if (sum1 != bigEndian32(frame.constData() + 16) || sum2 != bigEndian32(frame.constData() + 20))
            break;
        uncommitted.insert(page);
        const quint32 pageCountAfterCommit = bigEndian32(frame.constData() + 4);
        if (pageCountAfterCommit != 0) {
            result.pages.unite(uncommitted);
            uncommitted.clear();
            result.pageCount = pageCountAfterCommit;
        }
    }
    return result;
}

} // namespace

// The count comes from the journal's last commit or, with none, from the
// file's own header (the count at its last checkpoint).
void checkFileLength(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // SQLite has the file open: its own reads report what is wrong
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return;
    const auto bigEndian = [&](int offset, int size) {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<quint8>(header.at(offset + i));
        return value;
    };
    quint32 pageSize = bigEndian(16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return; // not a page size: SQLite's own reads report the file
    const quint32 changeCounter = bigEndian(24, 4);
    const quint32 validFor = bigEndian(92, 4);
    // An older writer may have left the size unkept: it counts only when valid.
    const quint32 headerPages = validFor == changeCounter ? bigEndian(28, 4) : 0;
    // A checkpoint writes the first page, with the new page count, before the
    // pages that make the file longer; until it ends they are only in the
    // "-wal". A kill in between leaves a short file that is whole with its
    // journal: the pages missing from the file must be there, each of them.
    // A journal rewriting the same pages many times over forgives no more.
    const JournalPages journal = readJournalPages(path + QStringLiteral("-wal"), pageSize);
    const quint32 pages = journal.pageCount != 0 ? journal.pageCount : headerPages;
    const qint64 pagesInFile = file.size() / pageSize;
    for (qint64 page = pagesInFile + 1; page <= pages; ++page) {
        if (!journal.pages.contains(static_cast<quint32>(page)))
            throw StoreError::sqlite(
                11,
                QStringLiteral("il file è più corto delle %1 pagine che dice di avere: la pagina %2 manca anche "
                               "dal giornale")
                    .arg(pages)
                    .arg(page),
                path);
    }
}

} // namespace talvo::library
