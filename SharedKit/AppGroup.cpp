/*
 * Gives the processes of an app group a common folder and a settings file in it that they can
 * change without overwriting each other. open() resolves the folder once and keeps two paths;
 * value(), set() and remove() all go through access(), which takes the file lock, loads a new
 * SettingsStore, runs the caller's function and then lets go. The lock serialises the work, so no
 * settings are kept in memory between calls.
 */
#include "SharedKit/AppGroup.h"

#include "Support/Log.h"
#include "Support/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace talvo::sharedkit {

namespace {

TALVO_LOG_CATEGORY(lcAppGroup, "AppGroup")

bool isPlainName(const QString& name)
{
    // The identifier becomes a single folder name under the data folder. A slash or ".." would
    // lead elsewhere, an empty name or "." would mean the data folder itself, and a NUL would cut
    // the path short in C calls.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

// An exclusive flock(2) on the group's lock file, released when it goes out of
// scope or the process ends: a crashed holder never blocks the others.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path)
    {
        const QByteArray encoded = QFile::encodeName(path);
        // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited copy
        // would keep the lock alive after it is closed here.
        fd_ = ::open(encoded.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            qCWarning(lcAppGroup, "Impossibile aprire il file di blocco %s: %s", encoded.constData(),
                      std::strerror(errno));
            return;
        }
        int result = 0;
        // flock() waits without a time limit, and a signal can interrupt the wait with EINTR,
        // which is no failure, so the call is repeated.
        do {
            result = ::flock(fd_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            // Logged before close(), which may overwrite errno.
            qCWarning(lcAppGroup, "Impossibile bloccare %s: %s", encoded.constData(), std::strerror(errno));
            ::close(fd_);
            // Makes held() report failure and keeps the destructor from closing the same
            // descriptor twice.
            fd_ = -1;
        }
    }
    ~ExclusiveLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace

std::optional<QString> AppGroup::containerPath(const QString& groupIdentifier)
{
    if (!isPlainName(groupIdentifier))
        return std::nullopt;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return std::nullopt;
    const QString path = QDir(dataHome).filePath(groupIdentifier);
    const FileStatus created = ensureDirectory(path);
    if (!created.ok()) {
        qCWarning(lcAppGroup).noquote() << "Contenitore del gruppo non disponibile:" << created.error().description();
        return std::nullopt;
    }
    return path;
}

GroupDefaults::GroupDefaults(QString filePath, QString lockPath)
    : filePath_(std::move(filePath)), lockPath_(std::move(lockPath))
{
}

std::optional<GroupDefaults> GroupDefaults::open(const QString& groupIdentifier)
{
    const std::optional<QString> container = AppGroup::containerPath(groupIdentifier);
    if (!container)
        return std::nullopt;
    const QDir folder(*container);
    // The lock has its own file because a lock belongs to the opened file, not to its name: if a
    // write replaces the settings file, a lock on the old one would no longer exclude newcomers.
    return GroupDefaults(folder.filePath(QString::fromLatin1(fileName)),
                         folder.filePath(QString::fromLatin1(lockFileName)));
}

bool GroupDefaults::access(const std::function<void(SettingsStore&)>& body) const
{
    // Each call opens its own descriptor, so threads of one process exclude each other too. For
    // the same reason `body` must not call access(), value(), set() or remove() on the same group:
    // it would wait for itself forever.
    const ExclusiveLock lock(lockPath_);
    if (!lock.held())
        return false;
    // A fresh store reads the file as it is now; its changes are written
    // (atomically) by the time set() or remove() returns, so before the lock
    // is released.
    SettingsStore store(filePath_);
    body(store);
    return true;
}

std::optional<SettingValue> GroupDefaults::value(const QString& key) const
{
    // Stays empty when the lock cannot be taken, which looks the same to the caller as a missing
    // key.
    std::optional<SettingValue> result;
    access([&](SettingsStore& store) { result = store.value(key); });
    return result;
}

void GroupDefaults::set(const QString& key, const SettingValue& value) const
{
    // A value() followed by set() takes the lock twice, and another process may write in between.
    // A change that depends on the old value belongs in one access() call, which also reports
    // whether the lock was taken.
    access([&](SettingsStore& store) { store.set(key, value); });
}

void GroupDefaults::remove(const QString& key) const
{
    access([&](SettingsStore& store) { store.remove(key); });
}

} // namespace talvo::sharedkit
