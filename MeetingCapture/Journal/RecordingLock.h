#pragma once

// A small file in the recordings folder that says a recording runs: which
// process, which recording session, since when, and enough about the process
// and the boot to tell later whether that process is still the one that
// wrote it. Recovery and the trash leave alone what a live recording may
// still be writing; a lock whose owner died counts as stale.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo::capture {

struct ListedRecordingLock;

// Why a lock could not be written or read.
class RecordingLockError : public std::runtime_error {
public:
    enum class Kind { createFolder, encode, write, read, decode };

    RecordingLockError(Kind kind, QString path, QString detail);

    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    // An Italian sentence for the log.
    QString description() const;

private:
    Kind kind_;
    QString path_;
    QString detail_;
};

struct RecordingLock {
    // The lock of a folder; a second recording process that finds it held by
    // a live other process writes ".recording.<pid>.lock" instead. Every file
    // whose name begins with ".recording" and ends with ".lock" is a lock.
    static constexpr const char* fileName = ".recording.lock";
    // How old a lock carrying neither boot nor process facts may be and
    // still count as live without further evidence.
    static constexpr double ageLimitWithoutFacts = 43200; // seconds: 12 hours
    // How far the recorded and the actual start time of the process may differ.
    static constexpr double processStartTolerance = 2; // seconds

    // The facts of the running system that liveness needs. Every function
    // may be called from any thread.
    struct SystemInfo {
        std::function<std::optional<QString>()> bootSessionID;
        std::function<std::optional<Date>()> bootTime;
        std::function<std::optional<Date>(qint32 pid)> processStartTime;
        std::function<bool(qint32 pid)> isProcessAlive;
        std::function<Date()> now;

        // From the kernel: /proc/sys/kernel/random/boot_id, the boot time,
        // /proc/<pid>/stat (the start, and the state: a zombie is no live
        // process), the null signal, the system clock.
        static const SystemInfo& live();
    };

    qint32 pid = 0;
    QString sessionID;
    Date startedAt;
    std::optional<QString> bootSessionID;
    std::optional<Date> processStartedAt;

    RecordingLock() = default;
    RecordingLock(qint32 pid, QString sessionID, Date startedAt, std::optional<QString> bootSessionID,
                  std::optional<Date> processStartedAt);
    // The lock of process `pid`, with the boot session and the process start
    // time as `systemInfo` reports them now.
    RecordingLock(qint32 pid, QString sessionID, Date startedAt, const SystemInfo& systemInfo);

    friend bool operator==(const RecordingLock&, const RecordingLock&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.bootSessionID, "bootSessionID");
        v(r.pid, "pid");
        v(r.processStartedAt, "processStartedAt", DateCoding::iso8601);
        v(r.sessionID, "sessionID");
        v(r.startedAt, "startedAt", DateCoding::iso8601);
    }

    // Writes this lock into `folder` (created with mode 0700): as
    // ".recording.lock", or as ".recording.<pid>.lock" when that name is held
    // by a live other process. The name is taken without replacing a lock
    // that appeared meanwhile, and the writers of a folder take turns, so
    // two recordings starting together never both hold ".recording.lock".
    // Returns the path written; throws RecordingLockError.
    QString write(const QString& folder, const SystemInfo& systemInfo = SystemInfo::live()) const;

    // Throws RecordingLockError.
    static RecordingLock read(const QString& path);

    using Listed = ListedRecordingLock;
    // The lock files of `folder` in ascending name order. Never throws; an
    // unreadable folder gives an empty list.
    static QList<Listed> locks(const QString& folder);

    // Deletes this process's lock files of that session. Never throws.
    static void release(const QString& sessionID, const QString& folder);

    // Whether the process that wrote this lock is taken to be still running
    // and still the same process.
    bool isOwnerAlive(const SystemInfo& systemInfo) const;
    bool isOwnerAlive() const { return isOwnerAlive(SystemInfo::live()); }
};

// One lock file of a folder and what it holds.
struct ListedRecordingLock {
    QString url;
    std::optional<RecordingLock> lock; // nothing when unreadable or undecodable

    friend bool operator==(const ListedRecordingLock&, const ListedRecordingLock&) = default;
};

} // namespace talvo::capture

TALVO_DECLARE_JSON_CODEC(talvo::capture::RecordingLock)
