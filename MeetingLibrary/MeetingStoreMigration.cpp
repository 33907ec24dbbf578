// Carrying the legacy store ("default.store") over into the library, and
// watching it afterwards for meetings the library lacks. The legacy store is
// only ever read through a private copy; it is never opened, changed or
// removed.

#include "MeetingLibrary/MeetingStore.h"

#include "MeetingLibrary/MeetingStoreLog.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace talvo::library {

namespace {

// Brings the legacy store in when the library has none, and later compares the two by meeting id.
// prepareLibrary decides whether to copy, and copyLegacyStore stages the files under temporary
// names before moving them into place. The migration log links the steps: a copy, a clean check
// and a merge each append a line ending in a fingerprint of the legacy files.
// checkLegacyForNewerMeetings compares the newest such line with the current files and reads the
// legacy store only if they differ. mergeLegacyMeetings then inserts the requested meetings and
// logs a new fingerprint.
const QString kFingerprintMark = QStringLiteral("impronta=");
constexpr double kCutoffSeconds = 21600; // six hours before the reference line

Date latestModificationDate(const QString& store, const StoreFileSystem& files)
{
    std::optional<Date> latest;
    for (const QString& path : MeetingStore::storeFileSet(store))
        if (const std::optional<Date> date = files.modificationDate(path); date && (!latest || *date > *latest))
            latest = date;
    // With no readable date the result lies before any real reference date, so the store counts as
    // unchanged.
    return latest.value_or(Date::fromSecondsSince1970(-1e18)); // the distant past
}

// The copy has the size of its source; a size that cannot be read on either side fails it.
void verifyCopy(const QString& source, const QString& copy, const StoreFileSystem& files)
{
    const std::optional<qint64> sourceSize = files.fileSize(source);
    const std::optional<qint64> copySize = files.fileSize(copy);
    if (!sourceSize || !copySize || *sourceSize != *copySize)
        throw storeError(StoreErrorCode::fileWriteUnknown,
                         QStringLiteral("La copia «%1» non ha la dimensione dell'originale").arg(copy), copy);
}

QString privateTemporaryFolder(const QString& prefix, StoreFileSystem& files)
{
    const QString base = files.temporaryDirectory();
    files.createDirectory(base);
    const QString folder =
        base + QLatin1Char('/') + prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    files.createPrivateFolder(folder);
    return folder;
}

void removeQuietly(const QString& path, StoreFileSystem& files)
{
    try {
        if (files.exists(path))
            files.remove(path);
    } catch (const StoreError&) {
    }
}

} // namespace

std::array<QString, 3> MeetingStore::storeFileSet(const QString& store)
{
    // Callers rely on this order: the store first, then -wal, then -shm. Copies are paired by
    // index, the fingerprint uses entries 0 and 1, and copyLegacyStore moves the files in reverse.
    return {store, store + QStringLiteral("-wal"), store + QStringLiteral("-shm")};
}

// Gives size@milliseconds: 4096 bytes modified at 1700000000.5 s becomes "4096@1700000000500". An
// absent file is "-", an unreadable size is -1 and an unreadable date is 0, so these states also
// compare as text.
QString MeetingStore::fileSignature(const QString& path, const StoreFileSystem& files)
{
    if (!files.exists(path))
        return QStringLiteral("-");
    const qint64 size = files.fileSize(path).value_or(-1);
    const std::optional<Date> modified = files.modificationDate(path);
    const qint64 milliseconds = modified ? static_cast<qint64>(std::trunc(modified->secondsSince1970 * 1000.0)) : 0;
    return QString::number(size) + QLatin1Char('@') + QString::number(milliseconds);
}

QString MeetingStore::legacyFingerprint(const QString& legacyStore, const StoreFileSystem& files)
{
    const auto set = storeFileSet(legacyStore);
    // The -wal file is included because recent SQLite commits may exist only there. The -shm file
    // is left out: it is a rebuildable index that can change when the store is merely read. A
    // store without a -wal file gives something like "4096@1700000000500/-".
    return fileSignature(set[0], files) + QLatin1Char('/') + fileSignature(set[1], files);
}

QString MeetingStore::logLineStamp(Date date)
{
    // Fractions of a second are dropped downwards, so a date read back from a log line is never
    // later than the moment that was logged.
    return Date::fromSecondsSince1970(std::floor(date.secondsSince1970)).iso8601();
}

std::optional<Date> MeetingStore::logLineDate(const QString& line)
{
    // The stamp is the first space-separated word of the line, so each log line has to begin with
    // logLineStamp.
    const QString token = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (token.isEmpty())
        return std::nullopt;
    return Date::fromIso8601(token);
}

void MeetingStore::appendMigrationLog(const QString& line, const QString& logPath, StoreFileSystem& files)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // A missing log and a refused append both lead to the atomic write, after which the log holds
    // this line alone.
    if (files.exists(logPath) && files.append(logPath, bytes))
        return;
    try {
        files.writeAtomically(logPath, bytes);
    } catch (const StoreError&) {
        // The log is advisory: failing to write it changes nothing else.
    }
}

// The order of the tests matters: an existing library ends the matter, signs of a lost library
// come next, and only then may the legacy store be copied. The legacy copy is thus never placed
// over a library or made silently in place of a lost one.
LegacyStoreMigration MeetingStore::prepareLibrary(const MeetingStoreLocation& location, Date now,
                                                  StoreFileSystem& files)
{
    try {
        files.createDirectory(location.directory);
    } catch (const StoreError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Cartella dell'archivio non creabile: %1").arg(error.logText());
        return LegacyStoreMigration::failed(error.description());
    }
    if (files.exists(location.storeURL()))
        return LegacyStoreMigration::of(LegacyStoreMigration::Kind::alreadyMigrated);

    const std::optional<QString> setAside = latestSetAsideStore(location.directory, files);
    const bool legacyExists = location.legacyStoreURL && files.exists(*location.legacyStoreURL);
    const bool logExists = files.exists(location.migrationLogURL());
    // The log gets its first line after a completed copy, so a log and a legacy store without
    // Library.store mean that the library has since gone missing. Copying again would quietly
    // bring back old contents, so the choice is handed to the caller. A log without a legacy store
    // does not stop here.
    if (setAside || (logExists && legacyExists)) {
        qCCritical(lcMeetingStore).noquote() << QStringLiteral("Library.store mancante dopo una migrazione o accanto a "
                                                               "un archivio messo da parte: nessuna copia automatica");
        return LegacyStoreMigration::awaitingChoice(setAside);
    }
    if (!location.legacyStoreURL)
        return LegacyStoreMigration::of(LegacyStoreMigration::Kind::notConfigured);
    if (!legacyExists)
        return LegacyStoreMigration::of(LegacyStoreMigration::Kind::nothingToMigrate);
    return copyLegacyStore(*location.legacyStoreURL, location.directory, now, files);
}

LegacyStoreMigration MeetingStore::copyLegacyStore(const QString& legacyStore, const QString& directory, Date now,
                                                   StoreFileSystem& files)
{
    const QString target = directory + QLatin1Char('/') + QLatin1String(MeetingStoreLocation::storeFileName);
    // This must precede the copy: a stale -wal file left at the target could be taken by SQLite as
    // part of the new store.
    setAsideOrphanSidecars(target, now, files);

    struct Pair {
        QString source;
        QString target;
        QString temporary;
    };
    QList<Pair> pairs;
    const auto sources = storeFileSet(legacyStore);
    const auto targets = storeFileSet(target);
    // Only files that exist get a pair, so a legacy store without sidecars yields a single pair
    // and the later loops need no existence test for sources.
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (files.exists(sources[i]))
            pairs.append({sources[i], targets[i], targets[i] + QStringLiteral(".migrating")});

    try {
        for (const Pair& pair : std::as_const(pairs)) {
            // A temporary file may remain from an interrupted run and would otherwise be in the
            // way of the copy.
            if (files.exists(pair.temporary))
                files.remove(pair.temporary);
            files.copy(pair.source, pair.temporary);
            // The whole set is copied and verified before the first move, so a short copy of any
            // file stops the migration while the final names are still untouched.
            verifyCopy(pair.source, pair.temporary, files);
        }
        // "Library.store" itself goes in place last: a store file never sits
        // beside half its sidecars.
        for (auto it = pairs.crbegin(); it != pairs.crend(); ++it)
            files.move(it->temporary, it->target);
    } catch (const StoreError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Copia di default.store fallita: %1").arg(error.logText());
        // Files already moved no longer have their temporary name, and removeQuietly skips them.
        // As the store is moved last, a failure leaves no Library.store behind, and no log line is
        // written for this attempt.
        for (const Pair& pair : std::as_const(pairs))
            removeQuietly(pair.temporary, files);
        return LegacyStoreMigration::failed(error.description());
    }

    QStringList names;
    for (const Pair& pair : std::as_const(pairs))
        names.append(lastComponent(pair.target));
    // The fingerprint has to stay at the very end of the line, because checkLegacyForNewerMeetings
    // compares it with endsWith.
    appendMigrationLog(logLineStamp(now) + QStringLiteral(" copiato ") + legacyStore + QStringLiteral(" -> ") + target
                           + QStringLiteral(" [") + names.join(QStringLiteral(", "))
                           + QStringLiteral("]; originale lasciato intatto; ") + kFingerprintMark
                           + legacyFingerprint(legacyStore, files),
                       directory + QStringLiteral("/Library-migration.log"), files);
    qCInfo(lcMeetingStore).noquote()
        << QStringLiteral("default.store copiato in Library.store (%1 file); originale intatto").arg(pairs.size());
    return LegacyStoreMigration::copied(legacyStore);
}

// Copies the legacy files to a private folder, opens the copy and hands its meetings to body. The
// container is released right after body returns, so body should take what it needs and not keep
// the meetings.
void MeetingStore::readLegacyStore(const QString& legacyStore, StoreFileSystem& files,
                                   const std::function<void(const QList<StoredMeetingPtr>&)>& body)
{
    const QString folder = privateTemporaryFolder(QStringLiteral("QuentaNotes-legacy-read-"), files);
    try {
        const QString copy = folder + QLatin1Char('/') + lastComponent(legacyStore);
        const auto sources = storeFileSet(legacyStore);
        const auto copies = storeFileSet(copy);
        for (std::size_t i = 0; i < sources.size(); ++i)
            if (files.exists(sources[i]))
                files.copy(sources[i], copies[i]);
        MeetingContainerPtr container = makeContainer(copy);
        {
            // The inner block drops the list before the container it came from is released.
            const QList<StoredMeetingPtr> meetings = container->mainContext().fetchAll();
            body(meetings);
        }
        // The container is let go before its folder is removed, so that the files are no longer in
        // use.
        container.reset();
    } catch (...) {
        // This also covers exceptions thrown by body. Unwinding has already destroyed the
        // container by now, so the folder can be removed before the exception goes on to the
        // caller.
        removeQuietly(folder, files);
        throw;
    }
    removeQuietly(folder, files);
}

// An empty result means there is nothing to report: no legacy store, no usable log line, no
// change, or a change that brought no missing meeting. Only the last case adds a line to the log.
std::optional<LegacyStoreMigration> MeetingStore::checkLegacyForNewerMeetings(MeetingContainer& container,
                                                                              const MeetingStoreLocation& location,
                                                                              Date now, StoreFileSystem& files)
{
    if (!location.legacyStoreURL || !files.exists(*location.legacyStoreURL))
        return std::nullopt;
    const QString& legacyStore = *location.legacyStoreURL;
    // Taken before the store is read: if the legacy files change during the reading, the logged
    // value will not match them and the next check looks again.
    const QString fingerprint = legacyFingerprint(legacyStore, files);

    // An unreadable log is treated as an empty one, which yields no reference and ends the check.
    const QString log = QString::fromUtf8(files.readFile(location.migrationLogURL()).value_or(QByteArray()));
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::optional<QString> reference;
    bool fingerprintLine = false;
    // Searched from the end, because the newest fingerprint describes the last state of the legacy
    // store that was dealt with.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->contains(kFingerprintMark)) {
            reference = *it;
            fingerprintLine = true;
            break;
        }
    }
    if (!reference) {
        // A log written before fingerprints were kept.
        for (const QString& line : lines) {
            if (line.contains(QStringLiteral(" copiato "))) {
                reference = line;
                break;
            }
        }
    }
    if (!reference)
        return std::nullopt;
    const std::optional<Date> referenceDate = logLineDate(*reference);
    if (!referenceDate)
        return std::nullopt;

    // With a fingerprint, any difference in the text counts: a reference ending in "/-" no longer
    // matches once a -wal file appears. Without one, a modification date later than the logged
    // date is the only sign.
    const bool changed = fingerprintLine ? !reference->endsWith(kFingerprintMark + fingerprint)
                                         : latestModificationDate(legacyStore, files) > *referenceDate;
    if (!changed)
        return std::nullopt;

    // The margin keeps meetings that began shortly before the reference: with a reference at
    // 12:00, those started from 06:00 on are considered. Any that the library already has are
    // dropped by id below.
    const Date cutoff = referenceDate->addingSeconds(-kCutoffSeconds);
    QStringList legacyIds;
    try {
        readLegacyStore(legacyStore, files, [&](const QList<StoredMeetingPtr>& meetings) {
            for (const StoredMeetingPtr& meeting : meetings)
                if (meeting->startedAt() >= cutoff)
                    legacyIds.append(meeting->id());
        });
    } catch (const StoreError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("default.store cambiato ma non leggibile: %1").arg(error.logText());
        // Nothing is logged here, so the old reference stands and the next check tries again.
        return LegacyStoreMigration::of(LegacyStoreMigration::Kind::legacyChangedButUnreadable);
    }

    QSet<QString> libraryIds;
    try {
        for (const StoredMeetingPtr& meeting : container.mainContext().fetchAll())
            libraryIds.insert(meeting->id());
    } catch (const StoreError&) {
        // A library that cannot be listed lacks them all.
    }
    QStringList missing;
    // An id that occurs twice in the legacy store is listed once; sorting then makes the result
    // independent of the fetch order.
    for (const QString& id : std::as_const(legacyIds))
        if (!libraryIds.contains(id) && !missing.contains(id))
            missing.append(id);
    std::sort(missing.begin(), missing.end());

    if (!missing.isEmpty()) {
        qCInfo(lcMeetingStore).noquote()
            << QStringLiteral("default.store ha %1 riunioni che Library.store non ha").arg(missing.size());
        // No line is logged in this case either, so the same meetings are reported again until a
        // merge records a new fingerprint.
        return LegacyStoreMigration::legacyHasNewerMeetings(missing);
    }
    // Makes the present state the new reference. The next check stops at the fingerprint
    // comparison if nothing has changed, and otherwise counts its cutoff from this date.
    appendMigrationLog(logLineStamp(now) + QStringLiteral(" verificato default.store: nessuna riunione mancante; ")
                           + kFingerprintMark + fingerprint,
                       location.migrationLogURL(), files);
    return std::nullopt;
}

// Returns how many meetings were inserted. Ids that the legacy store lacks or the library already
// has are passed over without an error, so repeating a merge adds nothing twice.
int MeetingStore::mergeLegacyMeetings(const QStringList& ids, Date now, StoreFileSystem& files)
{
    if (!location_.legacyStoreURL || !files.exists(*location_.legacyStoreURL))
        return 0;
    const QString& legacyStore = *location_.legacyStoreURL;
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    // Unlike in the check, a StoreError from this listing is not caught: without a reliable list
    // of existing ids, a merge could insert duplicates.
    QSet<QString> existing;
    for (const StoredMeetingPtr& meeting : mainContext().fetchAll())
        existing.insert(meeting->id());
    // As in the check, this is taken before the reading, so a change made meanwhile still shows up
    // later.
    const QString fingerprint = legacyFingerprint(legacyStore, files);

    int copied = 0;
    readLegacyStore(legacyStore, files, [&](const QList<StoredMeetingPtr>& meetings) {
        for (const StoredMeetingPtr& legacy : meetings) {
            const QString id = legacy->id();
            if (!wanted.contains(id) || existing.contains(id))
                continue;
            // The same meeting is the same id; an existing one is never overwritten.
            StoredMeetingPtr meeting =
                StoredMeeting::make(id, legacy->title(), now, QStringLiteral("it"), std::nullopt);
            // The values go into a new object because the legacy one belongs to the container of
            // the temporary copy, which is released when the reading ends.
            meeting->copyValues(*legacy);
            mainContext().insert(meeting);
            // Keeps a second legacy entry with the same id from being inserted as well.
            existing.insert(id);
            ++copied;
        }
    });
    // Saving comes before the log line: if it throws, no new fingerprint is written and the legacy
    // store still counts as changed.
    save(QStringLiteral("legacy-merge"));

    appendMigrationLog(logLineStamp(now) + QStringLiteral(" unite ") + QString::number(copied)
                           + QStringLiteral(" riunioni da default.store; ") + kFingerprintMark + fingerprint,
                       location_.migrationLogURL(), files);
    setMigration(LegacyStoreMigration::of(LegacyStoreMigration::Kind::alreadyMigrated));
    return copied;
}

} // namespace talvo::library
