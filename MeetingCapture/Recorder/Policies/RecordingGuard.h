#pragma once

// Limits how long a recording may run and keeps it from filling the disk:
// a preflight before a start (enough space for a useful meeting?) and, while
// it runs, a status every poll interval with the time left before the
// duration limit or the disk limit, and the message to show.

#include "Support/Async/AsyncStream.h"
#include "Support/Clock.h"
#include "Support/Coding/Enum.h"
#include "Support/Date.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class QThread;

namespace talvo::capture {

// The limits of a recording. The constructor clamps every argument.
struct RecordingBudget {
    inline static constexpr qint64 bytesPerTrackHour = 15728640; // 15 MiB of compressed audio per track and hour

    int trackCount = 2;                 // track files written at once, at least 1
    double maximumDuration = 14400;     // seconds, at least 60 (NaN gives 60)
    double warningLead = 300;           // seconds, at least 0
    qint64 reservedBytes = 1073741824;  // free space never used for recording, at least 0
    double minimumViableDuration = 900; // seconds, at least 0: refuse to start below this

    RecordingBudget() = default;
    RecordingBudget(int trackCount, double maximumDuration, double warningLead, qint64 reservedBytes,
                    double minimumViableDuration);

    // 2 tracks, 4 h, warning 5 min ahead, 1 GiB reserved, at least 15 min.
    static RecordingBudget defaults() { return {}; }

    // trackCount × 15 MiB ÷ 3600.
    double bytesPerSecond() const;
    // bytesPerSecond × max(duration, 0), rounded (halves away from zero).
    qint64 bytesNeeded(double duration) const;
    // Seconds that fit in the free bytes above the reserve; 0 when none do.
    double recordableDuration(qint64 availableBytes) const;

    friend bool operator==(const RecordingBudget&, const RecordingBudget&) = default;
};

// The answer before a start.
struct DiskPreflight {
    enum class Kind {
        ok,      // enough for a full-length recording
        warning, // possible, but the disk will cut it short (message, recordable)
        refused, // not enough for a useful recording (message)
    };

    Kind kind = Kind::ok;
    double recordableSeconds = 0; // ok and warning; 0 for refused
    QString message;              // warning and refused

    DiskPreflight() = default;
    // The preflight for that many free bytes.
    DiskPreflight(qint64 availableBytes, const RecordingBudget& budget);

    static DiskPreflight ok(double recordable) { return make(Kind::ok, recordable, {}); }
    static DiskPreflight warning(const QString& message, double recordable)
    {
        return make(Kind::warning, recordable, message);
    }
    static DiskPreflight refused(const QString& message) { return make(Kind::refused, 0, message); }

    double recordable() const { return kind == Kind::refused ? 0 : recordableSeconds; }
    bool canRecord() const { return kind != Kind::refused; }

    friend bool operator==(const DiskPreflight&, const DiskPreflight&) = default;

private:
    static DiskPreflight make(Kind kind, double recordable, QString message)
    {
        DiskPreflight p;
        p.kind = kind;
        p.recordableSeconds = recordable;
        p.message = std::move(message);
        return p;
    }
};

// Which limit is nearer. Wire texts "duration" and "diskSpace"; any other
// text fails to decode.
enum class RecordingLimit { duration, diskSpace };
const EnumTable<RecordingLimit>& enumTable(RecordingLimit);

// The guard's view of a running recording.
struct RecordingGuardStatus {
    double elapsed = 0;                              // seconds since the recording started
    double remaining = 0;                            // seconds before the nearer limit
    RecordingLimit limit = RecordingLimit::duration; // diskSpace only when the disk allows less time
    bool isWarning = false;                          // remaining ≤ warningLead
    bool hasReachedLimit = false;                    // remaining ≤ 0
    std::optional<QString> message;                  // absent while no warning is due

    RecordingGuardStatus() = default;
    // The status for an elapsed time and a number of free bytes.
    RecordingGuardStatus(double elapsed, qint64 availableBytes, const RecordingBudget& budget);

    QString remainingText() const { return durationText(remaining); }

    // "45 s", "1 min", "59 min", "1 h", "1 h 30 min": whole seconds (halves
    // away from zero, negatives as 0), minutes truncated.
    static QString durationText(double seconds);

    friend bool operator==(const RecordingGuardStatus&, const RecordingGuardStatus&) = default;
};

namespace RecordingGuard {
// A byte count in megabytes or gigabytes (decimal units, as file sizes are
// shown), in the user's locale: "1,08 GB", "500 MB". Negative counts as 0.
QString byteCountText(qint64 bytes, const QLocale& locale);
QString byteCountText(qint64 bytes);
// True only when `enabled`, days > 0, `since` is present and `now` is at
// least days × 86400 seconds after it.
bool isOlderThan(int days, std::optional<Date> since, Date now, bool enabled);
} // namespace RecordingGuard

// The free space of a volume could not be read.
class DiskSpaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Measures free space.
class DiskSpaceProbing {
public:
    virtual ~DiskSpaceProbing() = default;
    // Free bytes on the volume that holds `path`. Throws DiskSpaceError.
    // May be called from any thread.
    virtual qint64 availableBytes(const QString& path) const = 0;
};

// statvfs on the nearest existing folder of the path (a recordings folder
// that does not exist yet is measured on its nearest existing parent): the
// blocks available to unprivileged users times the fragment size.
class VolumeDiskSpaceProbe final : public DiskSpaceProbing {
public:
    qint64 availableBytes(const QString& path) const override;
};

// Measures the recordings folder for the preflight and, while a recording
// runs, delivers a status every poll interval on a stream. An actor: probe
// calls and polling run on its own thread, one at a time; every member may be
// called from any thread. The stream ends after the first status that
// reached its limit, on stop(), on a new statusUpdates() call, or when the
// monitor is destroyed.
class RecordingGuardMonitor {
public:
    RecordingGuardMonitor(QString directory, RecordingBudget budget, std::shared_ptr<const DiskSpaceProbing> probe,
                          Duration pollInterval = std::chrono::seconds(20), const Clock& clock = Clock::system());
    ~RecordingGuardMonitor();
    RecordingGuardMonitor(const RecordingGuardMonitor&) = delete;
    RecordingGuardMonitor& operator=(const RecordingGuardMonitor&) = delete;

    const RecordingBudget& budget() const { return budget_; }
    const QString& directory() const { return directory_; }

    // Free bytes of the folder's volume. When the probe fails, logs
    // "Spazio su disco non leggibile: %s" at error level (category
    // "RecordingGuard") and returns the largest value, so an unreadable volume
    // never blocks or stops a recording on disk grounds.
    qint64 availableBytes() const;
    // The preflight for the current free space.
    DiskPreflight preflight() const;

    // Statuses of the recording started at `startedAt` (on the clock's
    // continuous time, so a wall-clock step changes no elapsed time): one at
    // once, then one every poll interval, ending after the first that reached
    // its limit. Replaces (and ends) the stream of an earlier call.
    AsyncStream<RecordingGuardStatus> statusUpdates(Duration startedAt);
    // Ends polling; the current stream finishes.
    void stop();

    struct Core;

private:
    QString directory_;
    RecordingBudget budget_;
    std::shared_ptr<Core> core_;
};

} // namespace talvo::capture
