/*
 * Copies shared files into a staging folder and finds those that have stayed there too long.
 * stage() checks the name before touching the disk, then creates the folder, clears an old partial
 * copy, copies and flushes, renames, and syncs the folder; the rename has to come after the flush
 * so that the final name is given to finished content. The copy helper reports failure through
 * errno, which stage() turns into a ShareStagingError. staleFiles() depends on the stamp that
 * stagedBaseName() puts at the front of a name.
 */
#include "SharedKit/ShareStaging.h"

#include "Support/Coding/Checked.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace talvo::sharedkit {

namespace {

TALVO_LOG_CATEGORY(lcShareFileStaging, "ShareFileStaging")

constexpr qsizetype maxExtensionLength = 5;

QString stagingErrorText(ShareStagingError::Kind kind, const QString& path, int code)
{
    QString action;
    switch (kind) {
    case ShareStagingError::Kind::invalidName:
        // Returns early because no system call failed, so there is no error number to put into
        // words.
        return QStringLiteral("Nome non valido per un file condiviso: «%1»").arg(path);
    case ShareStagingError::Kind::createFolder:
        action = QStringLiteral("Impossibile creare la cartella «%1»");
        break;
    case ShareStagingError::Kind::copy:
        action = QStringLiteral("Impossibile copiare «%1»");
        break;
    case ShareStagingError::Kind::move:
        action = QStringLiteral("Impossibile spostare al suo posto «%1»");
        break;
    }
    return action.arg(path) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
}

// The identifier comes from share payloads: it must not reach outside the
// staging folder or name the folder itself.
bool isPlainFileName(const QString& name)
{
    // A slash would add a path component, and a NUL would cut the path short in the C calls.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

int closeKeepingErrno(int fd)
{
    // close() may overwrite errno, which still has to describe the earlier failure.
    const int saved = errno;
    const int result = ::close(fd);
    errno = saved;
    return result;
}

// Copies `source` to the new file `target` (mode 0600) and flushes it to disk.
// On failure the incomplete target is removed and errno tells why.
bool copyFlushed(const QByteArray& source, const QByteArray& target)
{
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    // O_EXCL refuses a target that already exists, which is why stage() unlinks the leftover
    // first.
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        closeKeepingErrno(in);
        return false;
    }
    bool ok = true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        // A signal that arrives before any data is not a failure, so the read is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero is the end of the file; a negative result is a real read error.
            ok = got == 0;
            break;
        }
        if (!writeAll(out, buffer, got)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        int synced = 0;
        do {
            synced = ::fsync(out);
        } while (synced != 0 && errno == EINTR);
        ok = synced == 0;
    }
    closeKeepingErrno(in);
    // Some file systems report a delayed write error only on close, so a failure here also fails
    // the copy.
    if (::close(out) != 0)
        ok = false;
    if (!ok) {
        // unlink() may change errno, and stage() puts that number into the error it throws.
        const int saved = errno;
        ::unlink(target.constData());
        errno = saved;
    }
    return ok;
}

// A decimal integer with an optional sign and nothing else.
std::optional<qint64> decimalInteger(const QString& text)
{
    const QByteArray latin1 = text.toLatin1(); // other characters become '?' and fail below
    std::string_view digits(latin1.constData(), static_cast<std::size_t>(latin1.size()));
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand; the inner check
    // stops "+-5" from passing as -5.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-'))
            return std::nullopt;
    }
    qint64 value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must use up the whole text: "12a" yields 12 but stops at the "a" and is refused. A
    // value too large for 64 bits is refused through ec.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

// The base class is initialised first, so the message is built before path is moved into path_.
ShareStagingError::ShareStagingError(Kind kind, QString path, int code)
    : std::runtime_error(stagingErrorText(kind, path, code).toStdString())
    , kind_(kind)
    , path_(std::move(path))
    , code_(code)
{
}

QString ShareFileStaging::stagedBaseName(qint64 timestampMillis, const QString& id)
{
    return QString::number(timestampMillis) + u'_' + id;
}

QString ShareFileStaging::fileExtension(const QUrl& source, const QString& fallback)
{
    const QString name = source.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return fallback;
    const QString extension = name.mid(dot + 1).toLower();
    // Counts code points, not UTF-16 units, so a letter stored as a surrogate pair counts once
    // towards the limit. A name ending in a dot has no scalars and takes the fallback.
    const QList<uint> scalars = extension.toUcs4();
    if (scalars.isEmpty() || scalars.size() > maxExtensionLength)
        return fallback;
    for (const uint scalar : scalars) {
        if (!QChar::isLetterOrNumber(static_cast<char32_t>(scalar)))
            return fallback;
    }
    return extension;
}

QString ShareFileStaging::stage(const QUrl& source, const QUrl& directory, const QString& baseName,
                                const QString& fallbackExtension)
{
    const QString fileName = baseName + u'.' + fileExtension(source, fallbackExtension);
    // Both checks are needed. The base ".." with "jpg" becomes "...jpg", which would pass alone,
    // while the full name catches a slash in the fallback extension, which fileExtension() returns
    // unchecked.
    if (!isPlainFileName(baseName) || !isPlainFileName(fileName))
        throw ShareStagingError(ShareStagingError::Kind::invalidName, fileName, 0);

    const QString folder = directory.toLocalFile();
    // A URL that is not a local file gives an empty path. EINVAL is supplied by hand, since no
    // system call has set errno.
    if (folder.isEmpty())
        throw ShareStagingError(ShareStagingError::Kind::createFolder, directory.toString(), EINVAL);
    const QString finalPath = QDir(folder).filePath(fileName);
    const QString partialPath = finalPath + QLatin1String(partialSuffix);

    const FileStatus created = ensureDirectory(folder);
    if (!created.ok())
        throw ShareStagingError(ShareStagingError::Kind::createFolder, created.error().path, created.error().code);

    const QByteArray partial = QFile::encodeName(partialPath);
    ::unlink(partial.constData()); // a leftover of an earlier attempt
    const QString sourcePath = source.toLocalFile();
    if (sourcePath.isEmpty())
        throw ShareStagingError(ShareStagingError::Kind::copy, source.toString(), ENOENT);
    if (!copyFlushed(QFile::encodeName(sourcePath), partial))
        throw ShareStagingError(ShareStagingError::Kind::copy, sourcePath, errno);

    // rename(2) replaces an earlier file of that name in one step: there is
    // never a moment without either of them.
    if (::rename(partial.constData(), QFile::encodeName(finalPath).constData()) != 0)
        throw ShareStagingError(ShareStagingError::Kind::move, finalPath, errno);
    // The file already has its final name here, so a failed folder sync is logged and the call
    // still succeeds.
    if (const int error = syncFolder(folder); error != 0)
        qCWarning(lcShareFileStaging, "File condiviso copiato ma cartella non salvata su disco (%s): %s",
                  qUtf8Printable(folder), std::strerror(error));
    return fileName;
}

QList<QUrl> ShareFileStaging::staleFiles(const QUrl& directory, const QSet<QString>& keeping, Date now)
{
    const QString folder = directory.toLocalFile();
    if (folder.isEmpty())
        return {};
    // Through the checked conversion: a date too far off for milliseconds in
    // 64 bits finds nothing instead of an undefined cast.
    const std::optional<qint64> cutoff = checkedInteger<qint64>((now.secondsSince1970 - staleAgeSeconds) * 1000.0);
    if (!cutoff)
        return {};
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    QList<QUrl> stale;
    for (const QString& name : names) {
        // suffix() is the text after the last dot, so "x.json.partial" is not skipped as a JSON
        // file.
        if (QFileInfo(name).suffix() == u"json" || keeping.contains(name))
            continue;
        // Empty pieces are dropped, so "_1700_a" is read with the stamp 1700, and a name made only
        // of underscores has no stamp.
        const QStringList pieces = name.split(u'_', Qt::SkipEmptyParts);
        const std::optional<qint64> stamp = pieces.isEmpty() ? std::nullopt : decimalInteger(pieces.first());
        // With now at 1000000 seconds the cutoff is 913600000: a stamp of 913599999 is stale,
        // 913600000 is not.
        if (stamp && *stamp < *cutoff)
            stale.append(QUrl::fromLocalFile(dir.filePath(name)));
    }
    return stale;
}

const QStringList& WatchComplicationKind::all()
{
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const QStringList kinds{QString::fromLatin1(moves), QString::fromLatin1(pipeline)};
    return kinds;
}

} // namespace talvo::sharedkit
