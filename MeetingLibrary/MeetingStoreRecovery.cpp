// Damaged stores are moved aside under a dated name, never deleted; while one
// lies beside a missing "Library.store" the user chooses what to put back.

#include "MeetingLibrary/MeetingStore.h"

#include "MeetingLibrary/MeetingStoreLog.h"

namespace talvo::library {

namespace {

// Has to agree with the ".corrupt-" name that setAsideDamagedStore builds, or latestSetAsideStore
// would not find the stores set aside there.
const QString kSetAsidePrefix = QStringLiteral("Library.store.corrupt-");
const std::array<QString, 2> kSidecars{QStringLiteral("-wal"), QStringLiteral("-shm")};

bool anyExists(const std::array<QString, 3>& set, const StoreFileSystem& files)
{
    return std::any_of(set.begin(), set.end(), [&](const QString& path) { return files.exists(path); });
}

// Takes the newest date in the store's whole file set, because SQLite in WAL mode can leave the
// latest writes in "-wal" while the main file's date stays old.
Date latestModification(const QString& store, const StoreFileSystem& files)
{
    std::optional<Date> latest;
    for (const QString& path : MeetingStore::storeFileSet(store))
        if (const std::optional<Date> date = files.modificationDate(path); date && (!latest || *date > *latest))
            latest = date;
    // With no readable date the store counts as older than any real one, yet it can still be
    // picked when it is the only candidate.
    return latest.value_or(Date::fromSecondsSince1970(-1e18));
}

} // namespace

// Sidecars share the prefix, so they are ruled out by their ending:
// "Library.store.corrupt-20250102-0930-2" passes, the same name with "-wal" after it does not.
bool MeetingStore::isSetAsideName(const QString& name)
{
    return name.startsWith(kSetAsidePrefix) && !name.endsWith(QStringLiteral("-wal"))
        && !name.endsWith(QStringLiteral("-shm"));
}

// Local time to the minute, so two calls within one minute give the same stamp; callers add a
// counter to keep names apart.
QString MeetingStore::setAsideStamp(Date now)
{
    return now.toQDateTime().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
}

QString MeetingStore::uniqueURL(const QString& path, const StoreFileSystem& files)
{
    if (!files.exists(path))
        return path;
    for (int counter = 2;; ++counter) {
        const QString candidate = path + QLatin1Char('-') + QString::number(counter);
        if (!files.exists(candidate))
            return candidate;
    }
}

// Returns the chosen path even when there was no file to move.
QString MeetingStore::setAsideDamagedStore(const QString& store, Date now, StoreFileSystem& files)
{
    const QString first = store + QStringLiteral(".corrupt-") + setAsideStamp(now);
    QString chosen = first;
    // The name must be free for the whole set: if only "X-wal" is left from before, "X" is skipped
    // for "X-2", so that a store is never paired with another one's sidecar.
    for (int counter = 2; anyExists(storeFileSet(chosen), files); ++counter)
        chosen = first + QLatin1Char('-') + QString::number(counter);

    if (files.exists(store))
        files.move(store, chosen);
    for (const QString& suffix : kSidecars)
        if (files.exists(store + suffix))
            files.move(store + suffix, chosen + suffix);
    return chosen;
}

std::optional<QString> MeetingStore::latestSetAsideStore(const QString& directory, const StoreFileSystem& files)
{
    std::optional<QString> best;
    Date bestDate;
    for (const QString& name : files.list(directory)) {
        if (!isSetAsideName(name))
            continue;
        const QString candidate = directory + QLatin1Char('/') + name;
        const Date date = latestModification(candidate, files);
        // The first candidate is taken whatever its date; after that only a strictly newer one
        // wins, so on equal dates the one listed first stays.
        if (!best || date > bestDate) {
            best = candidate;
            bestDate = date;
        }
    }
    return best;
}

// SQLite would take a leftover "-wal" for part of whatever store is put at this path. The new
// name, such as "Library.store-wal.orphan-20250102-0930", lacks the set-aside prefix, so it is
// never offered as a store. Each sidecar is tried on its own.
void MeetingStore::setAsideOrphanSidecars(const QString& store, Date now, StoreFileSystem& files)
{
    for (const QString& suffix : kSidecars) {
        const QString sidecar = store + suffix;
        if (!files.exists(sidecar))
            continue;
        try {
            files.move(sidecar, uniqueURL(sidecar + QStringLiteral(".orphan-") + setAsideStamp(now), files));
        } catch (const StoreError&) {
            // The copy or move that follows reports the leftover file if it matters.
        }
    }
}

void MeetingStore::applyRecoveryChoice(const StoreRecoveryChoice& choice, const MeetingStoreLocation& location,
                                       Date now, StoreFileSystem& files)
{
    const QString target = location.directory + QLatin1Char('/') + QLatin1String(MeetingStoreLocation::storeFileName);
    // Checked before any file is touched: both choices only fill an empty place.
    if (files.exists(target))
        throw storeError(StoreErrorCode::fileWriteFileExists,
                         QStringLiteral("«%1» esiste già: nessuna sostituzione").arg(target), target);

    if (choice.kind == StoreRecoveryChoice::Kind::useLegacy) {
        const QString legacy = location.legacyStoreURL.value_or(QString());
        if (legacy.isEmpty() || !files.exists(legacy))
            throw storeError(StoreErrorCode::fileNoSuchFile,
                             QStringLiteral("Archivio precedente «%1» non trovato").arg(legacy), legacy);
        // The copy reports failure in its result, which becomes an exception here, as with the
        // other errors.
        const LegacyStoreMigration copy = copyLegacyStore(legacy, location.directory, now, files);
        if (copy.kind == LegacyStoreMigration::Kind::failed)
            throw storeError(StoreErrorCode::fileWriteUnknown, copy.reason, target);
        return;
    }

    // Only a set-aside store of this library is put back: the choice moves
    // files, and moves stay inside the data folder.
    const QString& setAside = choice.setAsideStore;
    // The folder is compared as text, so it must be spelled just as in the location.
    if (parentFolder(setAside) != location.directory || !isSetAsideName(lastComponent(setAside))
        || !files.exists(setAside))
        throw storeError(StoreErrorCode::fileNoSuchFile,
                         QStringLiteral("Archivio messo da parte «%1» non trovato").arg(setAside), setAside);
    setAsideOrphanSidecars(target, now, files);
    // Sidecars go first and the main file last, so "Library.store" never appears without the
    // write-ahead log that may hold its latest data.
    for (const QString& suffix : kSidecars)
        if (files.exists(setAside + suffix))
            files.move(setAside + suffix, target + suffix);
    files.move(setAside, target);
    appendMigrationLog(logLineStamp(now) + QStringLiteral(" ripristinato ") + lastComponent(setAside)
                           + QStringLiteral(" come ") + QLatin1String(MeetingStoreLocation::storeFileName)
                           + QStringLiteral(" su scelta dell'utente"),
                       location.migrationLogURL(), files);
}

} // namespace talvo::library
