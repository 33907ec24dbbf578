/*
 * Writes files so that a crash cannot leave them half written, creates private folders and checks
 * that paths stay inside a root. A write goes through a temporary sibling in a fixed order:
 * create, set the mode, write, flush, close, rename, flush the folder. The system calls report
 * through errno, so the helpers take care to read it before another call can change it. The path
 * check resolves both sides to real locations and then compares them as bytes.
 */
#include "Support/SafeFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo {

namespace {

// The error number comes in as an argument, so errno is read before decoding the path can disturb
// it.
FileError failure(FileError::Step step, const QByteArray& encodedPath, int code)
{
    return FileError{step, QFile::decodeName(encodedPath), code};
}

// For error paths: the close must not replace the errno that tells why the operation failed.
int closeKeepingErrno(int fd)
{
    const int saved = errno;
    const int result = ::close(fd);
    errno = saved;
    return result;
}

// A signal can interrupt the flush, which is then started again; after any other failure errno is
// left for the caller.
bool fsyncRetrying(int fd)
{
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// The temporary sits in the target's own folder because a rename is atomic only within one file
// system. For "x.json" the name is ".x.json.tmp-" followed by up to 16 hexadecimal digits.
QString temporaryName(const QString& folder, const QString& fileName)
{
    const quint64 random = QRandomGenerator::system()->generate64();
    return folder + QStringLiteral("/.") + fileName + QStringLiteral(".tmp-") + QString::number(random, 16);
}

} // namespace

QString FileError::description() const
{
    QString action;
    switch (step) {
    case Step::createFolder:
        action = QStringLiteral("Impossibile creare la cartella «%1»");
        break;
    case Step::createTemporary:
        action = QStringLiteral("Impossibile creare il file temporaneo «%1»");
        break;
    case Step::write:
        action = QStringLiteral("Impossibile scrivere «%1»");
        break;
    case Step::sync:
        action = QStringLiteral("Impossibile salvare su disco «%1»");
        break;
    case Step::close:
        action = QStringLiteral("Impossibile chiudere «%1»");
        break;
    case Step::rename:
        action = QStringLiteral("Impossibile sostituire «%1»");
        break;
    case Step::syncFolder:
        action = QStringLiteral("Impossibile salvare su disco la cartella di «%1»");
        break;
    }
    return action.arg(path) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
}

namespace {

// Who may read the written file.
enum class FileAccess {
    ownerOnly,     // mode 0600, whatever the umask
    asTheUsersOwn, // 0666 less the umask
};

FileStatus atomicWriteWith(const QString& path, const QByteArray& bytes, FileAccess access)
{
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // A path that ends in a slash has no file name; it is refused before anything is created.
    if (fileName.isEmpty())
        return failure(FileError::Step::createTemporary, target, EISDIR);
    const QString folder = info.absolutePath();

    QByteArray temporary;
    int fd = -1;
    // The random suffix makes a clash unlikely; O_EXCL makes it harmless.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = QFile::encodeName(temporaryName(folder, fileName));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    access == FileAccess::ownerOnly ? 0600 : 0666);
        // Only a name already taken is worth another try. After eight clashes the loop ends with
        // EEXIST still in errno, and that is what gets reported.
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failure(FileError::Step::createTemporary, temporary, errno);

    // Common exit for failures after the temporary exists: closes it if still open, removes it and
    // reports the error. A failed rename is reported against the target, the other steps against
    // the temporary.
    auto abandon = [&](FileError::Step step, int code) {
        if (fd >= 0)
            closeKeepingErrno(fd);
        ::unlink(temporary.constData());
        return FileStatus(failure(step, step == FileError::Step::rename ? target : temporary, code));
    };

    // The umask may only have narrowed 0600; make the mode exact.
    if (access == FileAccess::ownerOnly && ::fchmod(fd, 0600) != 0)
        return abandon(FileError::Step::createTemporary, errno);
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return abandon(FileError::Step::write, errno);
    // The bytes must reach the disk before the rename, or a crash could leave the final name
    // pointing at missing content.
    if (!fsyncRetrying(fd))
        return abandon(FileError::Step::sync, errno);
    const int closed = ::close(fd);
    // Forgotten even when close() failed: the number may already belong to a file another thread
    // has opened, and abandon() must not close that one.
    fd = -1;
    if (closed != 0)
        return abandon(FileError::Step::close, errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(FileError::Step::rename, errno);

    // The temporary no longer exists after the rename, so this failure is returned directly and
    // not through abandon().
    if (const int code = syncFolder(folder); code != 0)
        return failure(FileError::Step::syncFolder, target, code);
    return {};
}

} // namespace

FileStatus atomicWrite(const QString& path, const QByteArray& bytes)
{
    return atomicWriteWith(path, bytes, FileAccess::ownerOnly);
}

FileStatus atomicWriteDocument(const QString& path, const QByteArray& bytes)
{
    return atomicWriteWith(path, bytes, FileAccess::asTheUsersOwn);
}

int syncFolder(const QString& folder)
{
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return errno;
    const bool synced = fsyncRetrying(folderFd);
    // Read before the close below can overwrite it; it has a meaning only when the flush failed.
    const int code = errno;
    ::close(folderFd);
    // Some file systems cannot flush a folder at all; there is nothing more to do there.
    return synced || code == EINVAL || code == ENOTSUP ? 0 : code;
}

FileStatus ensureDirectory(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    struct stat info {};
    // Short cut for the usual case. It also spares existing folders the walk, which would need
    // nothing from them.
    if (::stat(QFile::encodeName(absolute).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return {};

    // Component by component, so that "..", "." and symlinks mean what the kernel says they mean.
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString prefix;
    // For "/a/b/c" the prefix grows as "/a", "/a/b", "/a/b/c", so a parent exists by the time its
    // child is created.
    for (const QString& part : parts) {
        prefix += u'/' + part;
        const QByteArray encoded = QFile::encodeName(prefix);
        if (::mkdir(encoded.constData(), 0700) == 0) {
            // The umask may have narrowed 0700.
            if (::chmod(encoded.constData(), 0700) != 0)
                return failure(FileError::Step::createFolder, encoded, errno);
            continue;
        }
        const int code = errno;
        // EEXIST is no failure yet: the folder may have been there before, or another process may
        // have just made it. The stat() below follows symlinks, so a link to a folder is accepted,
        // while a plain file in the way gives ENOTDIR.
        if (code != EEXIST)
            return failure(FileError::Step::createFolder, encoded, code);
        if (::stat(encoded.constData(), &info) != 0)
            return failure(FileError::Step::createFolder, encoded, errno);
        if (!S_ISDIR(info.st_mode))
            return failure(FileError::Step::createFolder, encoded, ENOTDIR);
    }
    return {};
}

bool isValidIdentifier(QStringView text)
{
    // 32 digits and 4 hyphens.
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The hyphens follow groups of 8, 4, 4 and 4 digits: 8, then 8+1+4 = 13, then 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

namespace {

// The real location of a path: the existing part resolved by the kernel, the
// rest appended as plain names. Nothing when it cannot be judged safely.
std::optional<QByteArray> resolveForConfinement(const QString& input)
{
    if (input.isEmpty())
        return std::nullopt;
    const QString absolute = QDir::isAbsolutePath(input) ? input : QDir::currentPath() + u'/' + input;
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);

    // Tries the whole path first and drops one component at a time until something exists. With no
    // components left the prefix is "/".
    for (qsizetype existing = parts.size(); existing >= 0; --existing) {
        const QByteArray prefix = QFile::encodeName(u'/' + parts.first(existing).join(u'/'));
        struct stat info {};
        // lstat() sees a symlink itself, so a dangling link counts as existing and is then refused
        // by realpath(); stat() would report it as missing and its name would be taken as a plain
        // one.
        if (::lstat(prefix.constData(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                continue;
            return std::nullopt;
        }
        // Fails for a dangling symlink or a loop: where it leads cannot be told.
        char* real = ::realpath(prefix.constData(), nullptr);
        if (!real)
            return std::nullopt;
        QByteArray resolved(real);
        std::free(real);
        // If "/a/link" leads to "/b" and "new/x" does not exist, "/a/link/new/x" becomes
        // "/b/new/x".
        for (qsizetype i = existing; i < parts.size(); ++i) {
            if (parts[i] == u"." || parts[i] == u"..")
                return std::nullopt;
            // The resolved part ends in a slash only when it is the root folder.
            if (!resolved.endsWith('/'))
                resolved += '/';
            resolved += QFile::encodeName(parts[i]);
        }
        return resolved;
    }
    return std::nullopt;
}

} // namespace

bool resolvesInside(const QString& root, const QString& path)
{
    const auto resolvedRoot = resolveForConfinement(root);
    const auto resolvedPath = resolveForConfinement(path);
    if (!resolvedRoot || !resolvedPath)
        return false;
    // The closing slash keeps a sibling out: "/a/bc" starts with "/a/b" but not with "/a/b/".
    QByteArray prefix = *resolvedRoot;
    if (!prefix.endsWith('/'))
        prefix += '/';
    // The size test keeps out the root itself, which is not strictly inside.
    return resolvedPath->size() > prefix.size() && resolvedPath->startsWith(prefix);
}

bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        // write() may take fewer bytes than asked. If 4 of 10 are taken, the next round starts 4
        // bytes further with 6 left.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace talvo
