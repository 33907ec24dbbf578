/*
 * Carries out the store's file operations with direct system calls and a few Qt helpers. Most
 * operations that change files pass the errno of a failed step to fail(), which throws it as a
 * StoreError, while queries answer false or an empty optional instead. The object holds no state,
 * so what one call leaves for the next is only what is on disk.
 */
#include "MeetingLibrary/Store/StoreFileSystem.h"

#include "Support/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace talvo::library {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

[[noreturn]] void fail(int errorNumber, const char* operation, const QString& path)
{
    throw StoreError::posix(errorNumber, QString::fromUtf8(operation), path);
}

// Owns one descriptor and closes it on every way out, a throw included; a negative value means
// there is nothing to close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

StoreFileSystem::~StoreFileSystem() = default;

StoreFileSystem& StoreFileSystem::standard()
{
    static StoreFileSystem system;
    return system;
}

bool StoreFileSystem::exists(const QString& path) const
{
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0;
}

void StoreFileSystem::createDirectory(const QString& path)
{
    const FileStatus status = ensureDirectory(path);
    if (!status.ok())
        fail(status.error().code, "creare la cartella", path);
}

void StoreFileSystem::move(const QString& from, const QString& to)
{
    // renameat2(RENAME_NOREPLACE) refuses an existing target without a race.
    if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) == 0)
        return;
    const int error = errno;
    // EINVAL and ENOSYS can mean that the flag or the call is unsupported, so only they go on to
    // the plain rename. Anything else is final, such as EXDEV for a target on another file system:
    // nothing here falls back to copying.
    if (error != EINVAL && error != ENOSYS)
        fail(error, "spostare", from);
    // A file system without the flag: check, then rename.
    if (exists(to))
        fail(EEXIST, "spostare", from);
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        fail(errno, "spostare", from);
}

void StoreFileSystem::copy(const QString& from, const QString& to)
{
    FileDescriptor source(::open(native(from).constData(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        fail(errno, "copiare", from);
    // O_EXCL makes an existing target fail here, before abandon exists, so the cleanup can only
    // delete a file this call created.
    FileDescriptor target(::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (target.get() < 0)
        fail(errno, "copiare", to);
    // Takes the error by value, since close and unlink may overwrite errno. The descriptor is
    // released first so that the destructor does not close it again, and fail() throws, so the
    // copy loop never resumes.
    const auto abandon = [&](int error) {
        ::close(target.release());
        ::unlink(native(to).constData());
        fail(error, "copiare", to);
    };
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), static_cast<size_t>(buffer.size()));
        if (got < 0) {
            // A signal arrived before anything was read: try again.
            if (errno == EINTR)
                continue;
            abandon(errno);
        }
        if (got == 0)
            break;
        if (!writeAll(target.get(), buffer.constData(), got))
            abandon(errno);
    }
    // Flushed before closing, so a write error the system had put off still fails the copy.
    if (::fsync(target.get()) != 0)
        abandon(errno);
    // Closing can report an error too. The descriptor is already given up here, so the cleanup is
    // done by hand instead of through abandon.
    if (::close(target.release()) != 0) {
        const int error = errno;
        ::unlink(native(to).constData());
        fail(error, "copiare", to);
    }
}

void StoreFileSystem::remove(const QString& path)
{
    struct stat info {};
    if (::lstat(native(path).constData(), &info) != 0)
        fail(errno, "eliminare", path);
    // lstat does not follow links, so a symlink to a folder is unlinked itself and the folder it
    // points to stays.
    if (S_ISDIR(info.st_mode)) {
        // Qt reports only success or failure here, so EIO stands in for the unknown errno.
        if (!QDir(path).removeRecursively())
            fail(EIO, "eliminare", path);
        return;
    }
    if (::unlink(native(path).constData()) != 0)
        fail(errno, "eliminare", path);
}

bool StoreFileSystem::isWritable(const QString& path) const { return ::access(native(path).constData(), W_OK) == 0; }

bool StoreFileSystem::isReadable(const QString& path) const { return ::access(native(path).constData(), R_OK) == 0; }

std::optional<qint64> StoreFileSystem::fileSize(const QString& path) const
{
    struct stat info {};
    // Follows symlinks, unlike exists(): a dangling link exists but has no size.
    if (::stat(native(path).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<qint64>(info.st_size);
}

std::optional<Date> StoreFileSystem::modificationDate(const QString& path) const
{
    struct stat info {};
    if (::stat(native(path).constData(), &info) != 0)
        return std::nullopt;
    // Whole seconds plus the nanoseconds as a fraction: 10 s and 500000000 ns give 10.5.
    return Date::fromSecondsSince1970(static_cast<double>(info.st_mtim.tv_sec)
                                      + static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
}

QStringList StoreFileSystem::list(const QString& folder) const
{
    // Hidden and System bring in dot files and broken symlinks; the order is unspecified.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
}

std::optional<qint64> StoreFileSystem::availableCapacity(const QString& path) const
{
    struct statvfs info {};
    if (::statvfs(native(path).constData(), &info) != 0)
        return std::nullopt;
    // Blocks are counted in units of f_frsize: 1000 blocks of 4096 bytes give 4096000. Both
    // factors are widened before multiplying.
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

QString StoreFileSystem::temporaryDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

void StoreFileSystem::createPrivateFolder(const QString& path)
{
    // Makes one level only: a missing parent is an error, and success proves that the folder is
    // new.
    if (::mkdir(native(path).constData(), 0700) != 0)
        fail(errno, "creare la cartella", path);
}

std::optional<QByteArray> StoreFileSystem::readFile(const QString& path) const
{
    QFile file(path);
    // No value means the file could not be opened; an empty file gives an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool StoreFileSystem::append(const QString& path, const QByteArray& bytes)
{
    // Without O_CREAT a missing file is not created, and O_APPEND puts each write at the current
    // end.
    FileDescriptor fd(::open(native(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    // Errors of the write and of the flush are not reported: the log is advisory.
    (void)writeAll(fd.get(), bytes.constData(), bytes.size());
    (void)::fsync(fd.get());
    return true;
}

void StoreFileSystem::writeAtomically(const QString& path, const QByteArray& bytes)
{
    const FileStatus status = atomicWrite(path, bytes);
    if (!status.ok())
        fail(status.error().code, "scrivere", path);
}

QString parentFolder(const QString& path)
{
    // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result is never empty.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

// Without a slash lastIndexOf gives -1, so the whole path is returned; a trailing slash gives an
// empty name.
QString lastComponent(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

} // namespace talvo::library
