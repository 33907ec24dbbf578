#include "MeetingCapture/Journal/RecordingLock.h"

#include "Support/Coding/Json.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"
#include "Support/TextRules.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcRecordingLock, "RecordingLock")

RecordingLockError::RecordingLockError(Kind kind, QString path, QString detail)
    : std::runtime_error("errore del lock della registrazione")
    , kind_(kind)
    , path_(std::move(path))
    , detail_(std::move(detail))
{
}

QString RecordingLockError::description() const
{
    switch (kind_) {
    case Kind::createFolder:
    case Kind::write:
        return detail_;
    case Kind::encode:
        return QStringLiteral("Lock della registrazione non codificabile: %1").arg(detail_);
    case Kind::read:
        return QStringLiteral("Impossibile leggere il lock «%1»: %2").arg(path_, detail_);
    case Kind::decode:
        return QStringLiteral("Lock non valido «%1»: %2").arg(path_, detail_);
    }
    return {};
}

RecordingLock::RecordingLock(qint32 pid, QString sessionID, Date startedAt, std::optional<QString> bootSessionID,
                             std::optional<Date> processStartedAt)
    : pid(pid)
    , sessionID(std::move(sessionID))
    , startedAt(startedAt)
    , bootSessionID(std::move(bootSessionID))
    , processStartedAt(processStartedAt)
{
}

RecordingLock::RecordingLock(qint32 pid, QString sessionID, Date startedAt, const SystemInfo& systemInfo)
    : RecordingLock(pid, std::move(sessionID), startedAt, systemInfo.bootSessionID(), systemInfo.processStartTime(pid))
{
}

// ------------------------------------------------------------------ liveness

bool RecordingLock::isOwnerAlive(const SystemInfo& systemInfo) const
{
    if (!systemInfo.isProcessAlive(pid))
        return false;
    if (bootSessionID) {
        if (const auto current = systemInfo.bootSessionID(); current && *current != *bootSessionID)
            return false;
    }
    if (processStartedAt) {
        if (const auto actual = systemInfo.processStartTime(pid);
            actual && std::abs(actual->secondsSince(*processStartedAt)) > processStartTolerance)
            return false;
    }
    if (bootSessionID || processStartedAt)
        return true;
    if (systemInfo.now().secondsSince(startedAt) <= ageLimitWithoutFacts)
        return true;
    const auto bootTime = systemInfo.bootTime();
    return !bootTime || !(startedAt < *bootTime);
}

namespace {

std::optional<QString> liveBootSessionID()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

double timespecSeconds(const timespec& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The wall-clock instant of the boot: now minus the time since boot, which
// counts through suspend like the kernel's process start times do.
std::optional<Date> liveBootTime()
{
    timespec wall{};
    timespec sinceBoot{};
    if (::clock_gettime(CLOCK_REALTIME, &wall) != 0 || ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return std::nullopt;
    const double seconds = timespecSeconds(wall) - timespecSeconds(sinceBoot);
    if (!(seconds > 0))
        return std::nullopt;
    return Date::fromSecondsSince1970(seconds);
}

// The fields of /proc/<pid>/stat from field 3 (the state) on; nothing when
// the process has no entry there or it cannot be read. The command name
// (field 2) may hold blanks and parentheses, so the fields are counted from
// its closing parenthesis.
std::optional<QList<QByteArray>> processStatFields(qint32 pid)
{
    if (pid < 1)
        return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    return stat.mid(close + 1).simplified().split(' ');
}

// Field 22 of /proc/<pid>/stat: the start in clock ticks after the boot.
std::optional<Date> computeProcessStartTime(qint32 pid)
{
    const std::optional<QList<QByteArray>> fields = processStatFields(pid);
    constexpr qsizetype startTimeIndex = 22 - 3; // the fields begin with field 3
    if (!fields || fields->size() <= startTimeIndex)
        return std::nullopt;
    bool ok = false;
    const qulonglong ticks = fields->at(startTimeIndex).toULongLong(&ok);
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!ok || ticksPerSecond <= 0)
        return std::nullopt;
    const auto boot = liveBootTime();
    if (!boot)
        return std::nullopt;
    return boot->addingSeconds(static_cast<double>(ticks) / static_cast<double>(ticksPerSecond));
}

// A start time derived from the boot time moves when the wall clock is set.
// This process's own start is read once, so that a step of the clock during
// a long recording never makes the process judge its own lock stale.
std::optional<Date> liveProcessStartTime(qint32 pid)
{
    static const qint32 ownPid = static_cast<qint32>(::getpid());
    if (pid == ownPid) {
        static const std::optional<Date> ownStart = computeProcessStartTime(ownPid);
        return ownStart;
    }
    return computeProcessStartTime(pid);
}

bool liveIsProcessAlive(qint32 pid)
{
    if (pid <= 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) // EPERM: it exists but belongs to someone else
        return false;
    // A process killed and not yet reaped by its parent (a zombie, or one
    // being reaped) still answers the null signal, but it runs no more: its
    // recording is over. Where /proc hides the process, the signal decides.
    const std::optional<QList<QByteArray>> fields = processStatFields(pid);
    if (!fields || fields->isEmpty())
        return true;
    const QByteArray& state = fields->first();
    return state != "Z" && state != "X" && state != "x";
}

Date liveNow()
{
    timespec wall{};
    ::clock_gettime(CLOCK_REALTIME, &wall);
    return Date::fromSecondsSince1970(timespecSeconds(wall));
}

// Holds an exclusive advisory lock on a folder for the life of the guard, so
// that reading the existing lock file and writing ours are one step for every
// process that writes locks there. Released by the kernel if the process dies.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
    {
        fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            qCWarning(lcRecordingLock).noquote()
                << QStringLiteral("Cartella delle registrazioni non bloccabile: %1").arg(folder);
            return;
        }
        int result;
        do {
            result = ::flock(fd_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            qCWarning(lcRecordingLock).noquote()
                << QStringLiteral("Cartella delle registrazioni non bloccabile: %1").arg(folder);
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the flock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// Moves `from` to `to` only when nothing is at `to`; false with errno
// EEXIST when something is. File systems without an exclusive rename get the
// same effect from a hard link, which also refuses an existing name.
bool renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

} // namespace

const RecordingLock::SystemInfo& RecordingLock::SystemInfo::live()
{
    static const SystemInfo info{liveBootSessionID, liveBootTime, liveProcessStartTime, liveIsProcessAlive, liveNow};
    return info;
}

// ------------------------------------------------------------------ files

QString RecordingLock::write(const QString& folder, const SystemInfo& systemInfo) const
{
    if (const FileStatus status = ensureDirectory(folder); !status)
        throw RecordingLockError(RecordingLockError::Kind::createFolder, folder, status.error().description());

    QByteArray bytes;
    try {
        bytes = encodeJson(*this);
    } catch (const EncodeError& error) {
        throw RecordingLockError(RecordingLockError::Kind::encode, folder,
                                 error.path() + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }

    const QDir dir(folder);
    const FolderLock guard(folder);

    // The complete lock is made durable under a private name first, so that
    // taking the shared name is a single rename that either creates it or
    // finds it already there: two recordings that start together can never
    // both believe they hold ".recording.lock".
    const QString pending =
        dir.filePath(QStringLiteral(".recording-%1.pending").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    if (const FileStatus status = atomicWrite(pending, bytes); !status)
        throw RecordingLockError(RecordingLockError::Kind::write, pending, status.error().description());

    const QString shared = dir.filePath(QLatin1String(fileName));
    QString target = shared;
    bool placed = renameWithoutReplacing(pending, shared);
    if (!placed && errno != EEXIST) {
        const int code = errno;
        QFile::remove(pending);
        throw RecordingLockError(RecordingLockError::Kind::write, shared, systemErrorText(code));
    }
    if (!placed) {
        try {
            const RecordingLock existing = read(shared);
            if (existing.pid != pid && existing.isOwnerAlive(systemInfo))
                target = dir.filePath(QStringLiteral(".recording.%1.lock").arg(pid));
        } catch (const RecordingLockError&) {
            // One nobody can read: ours replaces it.
        }
        // Either our own name, or the shared one held by ourselves, by a dead
        // process or by nobody readable: replacing it is what is wanted.
        if (::rename(QFile::encodeName(pending).constData(), QFile::encodeName(target).constData()) != 0) {
            const int code = errno;
            QFile::remove(pending);
            throw RecordingLockError(RecordingLockError::Kind::write, target, systemErrorText(code));
        }
    }
    (void)talvo::syncFolder(folder);
    return target;
}

RecordingLock RecordingLock::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RecordingLockError(RecordingLockError::Kind::read, path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RecordingLockError(RecordingLockError::Kind::read, path, file.errorString());
    try {
        return decodeJson<RecordingLock>(bytes);
    } catch (const DecodeError& error) {
        throw RecordingLockError(RecordingLockError::Kind::decode, path,
                                 error.path().isEmpty() ? error.message()
                                                        : error.path() + QStringLiteral(": ") + error.message());
    }
}

QList<RecordingLock::Listed> RecordingLock::locks(const QString& folder)
{
    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeIf([](const QString& name) {
        return !name.startsWith(QLatin1String(".recording")) || !name.endsWith(QLatin1String(".lock"));
    });
    std::sort(names.begin(), names.end());
    QList<Listed> result;
    result.reserve(names.size());
    for (const QString& name : std::as_const(names)) {
        Listed listed{dir.filePath(name), std::nullopt};
        try {
            listed.lock = read(listed.url);
        } catch (const RecordingLockError&) {
        }
        result.append(std::move(listed));
    }
    return result;
}

void RecordingLock::release(const QString& sessionID, const QString& folder)
{
    const qint32 ownPid = static_cast<qint32>(::getpid());
    for (const Listed& listed : locks(folder)) {
        if (listed.lock && listed.lock->sessionID == sessionID && listed.lock->pid == ownPid)
            QFile::remove(listed.url);
    }
}

} // namespace talvo::capture

TALVO_DEFINE_JSON_CODEC(talvo::capture::RecordingLock)
