/*
 * Works out how long a recording can go on, from free disk space and a maximum duration, and
 * reports it while the recording runs. RecordingBudget converts between bytes and seconds, and
 * DiskPreflight and RecordingGuardStatus judge the result. The monitor polls on a thread of its
 * own: each poll yields a status and books the next, until a limit is reached or stop() is called.
 * Everything the polls share sits in Core, where a generation number under pollMutex tells whether
 * a poll or callback still belongs to the current stream.
 */
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"

#include "Support/Coding/Checked.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include <sys/statvfs.h>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcRecordingGuard, "RecordingGuard")

// ---- budget ----------------------------------------------------------------

RecordingBudget::RecordingBudget(int trackCount, double maximumDuration, double warningLead, qint64 reservedBytes,
                                 double minimumViableDuration)
    : trackCount(std::max(trackCount, 1))
    , maximumDuration(std::isnan(maximumDuration) ? 60.0 : std::max(maximumDuration, 60.0))
    , warningLead(std::isnan(warningLead) ? 0.0 : std::max(warningLead, 0.0))
    , reservedBytes(std::max<qint64>(reservedBytes, 0))
    , minimumViableDuration(std::isnan(minimumViableDuration) ? 0.0 : std::max(minimumViableDuration, 0.0))
{
}

double RecordingBudget::bytesPerSecond() const { return double(trackCount) * double(bytesPerTrackHour) / 3600.0; }

qint64 RecordingBudget::bytesNeeded(double duration) const
{
    const double bytes = bytesPerSecond() * std::max(duration, 0.0);
    // std::max(NaN, 0.0) returns NaN, so a NaN duration gets this far and ends as 0, while a
    // product too large for 64 bits becomes the largest count.
    return roundedInteger<qint64>(bytes).value_or(std::isnan(bytes) ? 0 : std::numeric_limits<qint64>::max());
}

double RecordingBudget::recordableDuration(qint64 availableBytes) const
{
    // In doubles: the largest free count minus a reserve must not overflow.
    const double usable = double(availableBytes) - double(reservedBytes);
    // A reserve larger than the free space makes this negative: 3 GB free with 5 GB reserved
    // leaves 0 seconds.
    if (usable <= 0)
        return 0;
    return usable / bytesPerSecond();
}

// ---- preflight and status ----------------------------------------------------

DiskPreflight::DiskPreflight(qint64 availableBytes, const RecordingBudget& budget)
{
    const double recordable = budget.recordableDuration(availableBytes);
    // The minimum is tested first, as too little space for it usually misses the maximum too. With
    // a minimum of 300 s and a maximum of 3600 s, 200 s is refused, 600 s gives a warning and
    // exactly 3600 s is ok.
    if (budget.minimumViableDuration > recordable) {
        *this = refused(talvo::text(QT_TRID_NOOP("capture.guard.preflight.refused"),
                                    RecordingGuard::byteCountText(availableBytes),
                                    RecordingGuardStatus::durationText(recordable)));
    } else if (budget.maximumDuration > recordable) {
        *this = warning(talvo::text(QT_TRID_NOOP("capture.guard.preflight.warning"),
                                    RecordingGuardStatus::durationText(recordable)),
                        recordable);
    } else {
        *this = ok(recordable);
    }
}

const EnumTable<RecordingLimit>& enumTable(RecordingLimit)
{
    // Built once, on the first call, even when several threads make that call together.
    static const auto table = EnumTable<RecordingLimit>::strict(
        {{RecordingLimit::duration, "duration"}, {RecordingLimit::diskSpace, "diskSpace"}});
    return table;
}

RecordingGuardStatus::RecordingGuardStatus(double elapsed, qint64 availableBytes, const RecordingBudget& budget)
    : elapsed(elapsed)
{
    // With a maximum of 3600 s, 3000 s elapsed and disk space for 900 s, 600 s remain and duration
    // is the limit; with space for 400 s the disk is. Past the maximum this stays at 0 rather than
    // going negative.
    const double byDuration = std::max(0.0, budget.maximumDuration - elapsed);
    const double byDisk = budget.recordableDuration(availableBytes);
    remaining = std::min(byDisk, byDuration);
    // A tie counts as duration.
    limit = byDuration > byDisk ? RecordingLimit::diskSpace : RecordingLimit::duration;
    isWarning = budget.warningLead >= remaining;
    hasReachedLimit = remaining <= 0;
    // The exact opposite of the isWarning test, so a message is chosen just when the status is a
    // warning.
    if (remaining > budget.warningLead)
        return;
    if (limit == RecordingLimit::diskSpace) {
        message = remaining > 0 ? talvo::text(QT_TRID_NOOP("capture.guard.status.diskLow"), durationText(byDisk))
                                : talvo::text(QT_TRID_NOOP("capture.guard.status.diskFull"));
    } else {
        message = remaining > 0
            ? talvo::text(QT_TRID_NOOP("capture.guard.status.durationSoon"), durationText(byDuration),
                          durationText(budget.maximumDuration))
            : talvo::text(QT_TRID_NOOP("capture.guard.status.durationReached"), durationText(budget.maximumDuration));
    }
}

QString RecordingGuardStatus::durationText(double seconds)
{
    // std::max lets NaN through, hence the separate fallback to 0; a value too large for the
    // integer saturates.
    const qint64 s = roundedInteger<qint64>(std::max(seconds, 0.0))
                         .value_or(std::isnan(seconds) ? 0 : std::numeric_limits<qint64>::max());
    if (s < 60)
        return QStringLiteral("%1 s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1 min").arg(s / 60);
    // Divisions cut off the rest: 5430 s gives 1 h 30 min, and 3659 s gives 1 h because 59 s make
    // no full minute.
    const qint64 hours = s / 3600;
    const qint64 minutes = (s % 3600) / 60;
    if (minutes == 0)
        return QStringLiteral("%1 h").arg(hours);
    return QStringLiteral("%1 h %2 min").arg(hours).arg(minutes);
}

// ---- formatting ----------------------------------------------------------------

QString RecordingGuard::byteCountText(qint64 bytes, const QLocale& locale)
{
    // Decimal units as file sizes are shown; megabytes with one decimal,
    // gigabytes with two, trailing zeros left out.
    const double count = double(std::max<qint64>(bytes, 0));
    // With a point as decimal sign, 1500000000 bytes go from 1.50 to "1.5 GB", and 2000000 bytes
    // from 2.0 to "2 MB".
    const bool gigabytes = count >= 1e9;
    const double value = gigabytes ? count / 1e9 : count / 1e6;
    QString number = locale.toString(value, 'f', gigabytes ? 2 : 1);
    const QString point = locale.decimalPoint();
    // Only zeros after a decimal sign may go; without this check 100 would shrink to 1.
    if (number.contains(point)) {
        while (number.endsWith(locale.zeroDigit()))
            number.chop(locale.zeroDigit().size());
        if (number.endsWith(point))
            number.chop(point.size());
    }
    return number + (gigabytes ? QStringLiteral(" GB") : QStringLiteral(" MB"));
}

QString RecordingGuard::byteCountText(qint64 bytes) { return byteCountText(bytes, QLocale()); }

bool RecordingGuard::isOlderThan(int days, std::optional<Date> since, Date now, bool enabled)
{
    // Days are fixed spans of 86400 s, not calendar days: 7 days are reached at exactly 604800 s.
    // No start date means not older.
    return enabled && days > 0 && since.has_value() && now.secondsSince(*since) >= double(days) * 86400.0;
}

// ---- probe -------------------------------------------------------------------

qint64 VolumeDiskSpaceProbe::availableBytes(const QString& path) const
{
    // The nearest folder that exists: a recordings folder not yet created is
    // measured on the volume it will be created on.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        // The root is its own parent, which ends the climb.
        if (parent == existing)
            break;
        existing = parent;
    }
    struct statvfs volume {};
    const QByteArray encoded = QFile::encodeName(existing);
    int result;
    // A signal can interrupt the call before it has a result, so EINTR means try again, not
    // failure.
    do {
        result = ::statvfs(encoded.constData(), &volume);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        throw DiskSpaceError(std::string(std::strerror(errno)) + " (" + encoded.toStdString() + ")");
    // Blocks available to an unprivileged user: the space a recording may really use.
    const long double bytes = static_cast<long double>(volume.f_bavail) * static_cast<long double>(volume.f_frsize);
    // Converting a floating-point value beyond the qint64 range is undefined, so huge volumes are
    // capped before the cast. f_bavail counts in units of f_frsize, not f_bsize.
    if (bytes >= static_cast<long double>(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(bytes);
}

// ---- monitor -----------------------------------------------------------------

struct RecordingGuardMonitor::Core : std::enable_shared_from_this<Core> {
    QString directory;
    RecordingBudget budget;
    std::shared_ptr<const DiskSpaceProbing> probe;
    Duration pollInterval{};
    const Clock* clock = nullptr;

    QThread thread;
    QObject* worker = nullptr; // lives on `thread`: the context of every poll

    // Separate from pollMutex so that a slow disk query does not make stop() wait.
    std::mutex probeMutex; // one probe call at a time

    std::mutex pollMutex; // guards what follows
    // Raised by every effective stop(). A poll, timer or callback that carries an older number
    // finds the mismatch and does nothing.
    quint64 generation = 0;
    std::optional<AsyncStreamProducer<RecordingGuardStatus>> producer;
    TimerHandle timer;

    qint64 availableBytes()
    {
        std::lock_guard lock(probeMutex);
        try {
            return probe->availableBytes(directory);
        } catch (const std::exception& error) {
            qCCritical(lcRecordingGuard, "Spazio su disco non leggibile: %s", error.what());
        }
        // A failed reading counts as the largest possible space, so it is never mistaken for a
        // full disk and does not end a recording.
        return std::numeric_limits<qint64>::max();
    }

    // Ends the polling of `ofGeneration` (any polling when absent).
    void stop(std::optional<quint64> ofGeneration)
    {
        std::optional<AsyncStreamProducer<RecordingGuardStatus>> ended;
        {
            std::lock_guard lock(pollMutex);
            // The termination callback of an earlier stream may come late; its old number keeps it
            // from ending the newer stream.
            if (ofGeneration && *ofGeneration != generation)
                return;
            // Cancelling the timer cannot recall a poll that is already running; the new number
            // makes that poll give up at its next check.
            generation += 1;
            timer.cancel();
            // Emptying the slot under the lock lets only one caller finish a given producer.
            ended = std::exchange(producer, std::nullopt);
        }
        if (ended)
            ended->finish(); // outside the lock: its termination callback comes back here
    }

    static void poll(const std::weak_ptr<Core>& weak, quint64 ofGeneration, Duration startedAt)
    {
        // Timers and queued calls hold only a weak pointer, so a waiting poll does not keep the
        // core alive.
        const std::shared_ptr<Core> core = weak.lock();
        if (!core)
            return;
        std::optional<AsyncStreamProducer<RecordingGuardStatus>> current;
        {
            std::lock_guard lock(core->pollMutex);
            if (ofGeneration != core->generation)
                return;
            // Copied out so that the probe and yield() run without the lock, which stop() needs.
            current = core->producer;
        }
        if (!current)
            return;
        // startedAt must be a reading of the same continuous clock, not a wall-clock time.
        const double elapsed = toSeconds(core->clock->continuousNow() - startedAt);
        const RecordingGuardStatus status(elapsed, core->availableBytes(), core->budget);
        current->yield(status);
        // The status that reports the limit has already been yielded, so the consumer receives the
        // reason before the stream finishes.
        if (status.hasReachedLimit) {
            core->stop(ofGeneration);
            return;
        }
        std::lock_guard lock(core->pollMutex);
        // Checked again because stop() may have run during the probe or yield(); otherwise a timer
        // would be booked after its cancellation. The interval counts from the end of this poll,
        // so a slow probe delays the next one instead of piling polls up.
        if (ofGeneration != core->generation)
            return;
        core->timer = core->clock->after(core->pollInterval, core->worker,
                                         [weak, ofGeneration, startedAt] { poll(weak, ofGeneration, startedAt); });
    }
};

RecordingGuardMonitor::RecordingGuardMonitor(QString directory, RecordingBudget budget,
                                             std::shared_ptr<const DiskSpaceProbing> probe, Duration pollInterval,
                                             const Clock& clock)
    : directory_(std::move(directory)), budget_(budget), core_(std::make_shared<Core>())
{
    core_->directory = directory_;
    core_->budget = budget_;
    // A null probe selects the real volume query.
    core_->probe = probe ? std::move(probe) : std::make_shared<VolumeDiskSpaceProbe>();
    core_->pollInterval = pollInterval;
    // Only the address is kept, so the clock must outlive the monitor.
    core_->clock = &clock;
    core_->thread.setObjectName(QStringLiteral("RecordingGuard"));
    // moveToThread() needs an object without a parent, so the destructor has to delete it.
    core_->worker = new QObject;
    core_->worker->moveToThread(&core_->thread);
    core_->thread.start();
}

RecordingGuardMonitor::~RecordingGuardMonitor()
{
    // Order matters: stop() prevents further polls from being booked, then wait() lets a running
    // one finish before the worker goes. The monitor must not be destroyed on its own polling
    // thread, which would wait for itself.
    core_->stop(std::nullopt);
    core_->thread.quit();
    core_->thread.wait();
    delete core_->worker; // its thread has ended: no event can reach it any more
    core_->worker = nullptr;
}

qint64 RecordingGuardMonitor::availableBytes() const { return core_->availableBytes(); }

// Runs the probe on the calling thread, and waits if a poll is using it.
DiskPreflight RecordingGuardMonitor::preflight() const { return DiskPreflight(core_->availableBytes(), budget_); }

AsyncStream<RecordingGuardStatus> RecordingGuardMonitor::statusUpdates(Duration startedAt)
{
    // Raises the generation even when nothing was polling, so every stream starts with a fresh
    // number.
    core_->stop(std::nullopt); // the earlier stream ends
    auto [stream, producer] = AsyncStream<RecordingGuardStatus>::create(StreamBuffering::unbounded());
    quint64 generation;
    {
        std::lock_guard lock(core_->pollMutex);
        generation = core_->generation;
        core_->producer = producer;
    }
    // The core stores the producer, so a shared pointer in its callback could keep the core alive
    // through itself.
    const std::weak_ptr<Core> weak = core_;
    // A consumer that goes away ends the polling.
    producer.onTermination([weak, generation] {
        if (const auto core = weak.lock())
            core->stop(generation);
    });
    // Queued without a delay: the first status does not wait for pollInterval, and the disk query
    // stays off the caller's thread.
    QMetaObject::invokeMethod(
        core_->worker, [weak, generation, startedAt] { Core::poll(weak, generation, startedAt); },
        Qt::QueuedConnection);
    return std::move(stream);
}

void RecordingGuardMonitor::stop() { core_->stop(std::nullopt); }

} // namespace talvo::capture
