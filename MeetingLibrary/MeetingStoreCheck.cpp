// The store check: when "Library.store" fails to open, decide between leaving
// it in place (the cause lies in the environment) and setting it aside (the
// file itself is damaged). The store and its sidecars are only ever read by
// copying them into a private folder; only the copy is examined.

#include "MeetingLibrary/MeetingStore.h"

#include "MeetingLibrary/Store/Sqlite.h"

#include <QUuid>

#include <cerrno>

namespace talvo::library {

namespace {

// Judges a failed open in two stages. The error and everything nested in it are searched first for
// known POSIX, Cocoa and SQLite codes, and a match there settles the verdict without touching the
// disk. When that says nothing, the folder, the files and the free space are checked, and then a
// copy goes through quick_check and a trial open. Doubtful outcomes fall to transient;
// unreadableFormat needs a damage code, a damaged quick_check or a copy that does not open as a
// container.
constexpr int kMaxErrorsExamined = 32;
constexpr qint64 kMinimumSpaceNeed = 52428800; // 50 MiB

// errno values of this system, by name.
bool isTransientPosix(qint64 code)
{
    switch (code) {
    case ENOSPC:
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case EAGAIN:
    case EIO:
    case EDQUOT:
    case ENOMEM:
    case EMFILE:
    case ENFILE:
    case EDEADLK:
    case ETIMEDOUT:
        return true;
    default:
        return false;
    }
}

// Codes in neither this list nor isUnreadableStoreCode leave the question open, so
// classifyOpenFailure goes on to examine the disk.
bool isTransientStoreCode(qint64 code)
{
    using C = StoreErrorCode;
    for (C c : {C::fileReadNoPermission, C::fileWriteNoPermission, C::fileWriteOutOfSpace, C::fileWriteVolumeReadOnly,
                C::fileLocking})
        if (code == static_cast<qint64>(c))
            return true;
    return false;
}

bool isUnreadableStoreCode(qint64 code)
{
    using C = StoreErrorCode;
    for (C c : {C::fileReadCorruptFile, C::persistentStoreInvalidType, C::persistentStoreTypeMismatch,
                C::persistentStoreIncompatibleSchema, C::persistentStoreIncompatibleVersionHash, C::migration,
                C::migrationConstraintViolation, C::migrationMissingSourceModel, C::migrationMissingMappingModel,
                C::migrationManagerSourceStore, C::migrationManagerDestinationStore, C::entityMigrationPolicy})
        if (code == static_cast<qint64>(c))
            return true;
    return false;
}

enum class SqliteSign { none, damage, failure };

SqliteSign judgeSqlite(qint64 code)
{
    // SQLite extended codes carry the primary code in their low byte, so 267 is judged as 11 and
    // counts as damage.
    switch (sqlite::primaryCode(code)) {
    case 0:   // SQLITE_OK
    case 100: // SQLITE_ROW
    case 101: // SQLITE_DONE
        return SqliteSign::none;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return SqliteSign::damage;
    // Codes not listed above, such as 5 (busy) or 13 (full), say that the operation failed, not
    // that the file is bad.
    default:
        return SqliteSign::failure;
    }
}

QuickCheckResult quickCheckVerdict(qint64 code)
{
    switch (judgeSqlite(code)) {
    case SqliteSign::none:
        return {QuickCheckResult::Verdict::ok, 0};
    case SqliteSign::damage:
        return {QuickCheckResult::Verdict::damaged, sqlite::primaryCode(code)};
    case SqliteSign::failure:
        break;
    }
    return {QuickCheckResult::Verdict::failed, sqlite::primaryCode(code)};
}

// The classifier passes the full code, giving "SQLite 267", while a quickCheck result carries the
// primary code, giving "SQLite 11".
QString codeText(const char* prefix, qint64 code) { return QString::fromLatin1(prefix) + QString::number(code); }

} // namespace

// Walks the error and its nested errors, keeping the first text found for each of the two
// verdicts, and chooses between them only at the end. An empty result means that no examined error
// had a known code.
std::optional<StoreOpenFailure> StoreOpenFailure::classify(const StoreError& error)
{
    std::optional<QString> transientSlot;
    std::optional<QString> unreadableSlot;
    const auto fill = [](std::optional<QString>& slot, QString text) {
        if (!slot)
            slot = std::move(text);
    };
    const auto judge = [&](qint64 code) {
        switch (judgeSqlite(code)) {
        case SqliteSign::none:
            break;
        case SqliteSign::damage:
            fill(unreadableSlot, codeText("SQLite ", code));
            break;
        case SqliteSign::failure:
            fill(transientSlot, codeText("SQLite ", code));
            break;
        }
    };

    // Taking from the end makes this a depth-first walk: detailed errors are pushed after the
    // underlying one, so they come up before it, last one first. Once 32 errors have been examined
    // the rest are ignored.
    QList<const StoreError*> work{&error};
    int examined = 0;
    while (!work.isEmpty() && examined < kMaxErrorsExamined) {
        const StoreError* current = work.takeLast();
        ++examined;
        const qint64 code = current->code();
        if (current->domain() == QLatin1String(StoreError::posixDomain)) {
            if (isTransientPosix(code))
                fill(transientSlot, codeText("POSIX ", code));
        } else if (current->domain() == QLatin1String(StoreError::cocoaDomain)) {
            if (isTransientStoreCode(code))
                fill(transientSlot, codeText("Cocoa ", code));
            else if (isUnreadableStoreCode(code))
                fill(unreadableSlot, codeText("Cocoa ", code));
        } else if (current->domain() == QLatin1String(StoreError::sqliteDomain)) {
            judge(code);
        }
        // An attached SQLite code is judged whatever the domain. A Cocoa error whose own code is
        // in neither list but which carries 11 therefore still fills the unreadable slot.
        if (const std::optional<qint64> attached = current->sqliteCode())
            judge(static_cast<qint32>(*attached));
        if (const StoreError* underlying = current->underlying())
            work.append(underlying);
        for (const StoreError& detailed : current->detailed())
            work.append(&detailed);
    }
    // A transient sign wins wherever it was found: a tree holding both SQLite 11 and ENOSPC is
    // transient, so the store stays in place.
    if (transientSlot)
        return StoreOpenFailure::transient(*transientSlot);
    if (unreadableSlot)
        return StoreOpenFailure::unreadableFormat(*unreadableSlot);
    return std::nullopt;
}

// Pass a disposable copy: the connection is opened for writing, and SQLite may replay or fold in
// the -wal file while reading.
QuickCheckResult MeetingStore::quickCheck(const QString& path)
{
    try {
        // Never creates a file: a missing copy is a failure, not an empty database.
        sqlite::Connection connection = sqlite::Connection::open(path, sqlite::Connection::OpenMode::readWrite);
        connection.setBusyTimeout(2000);
        sqlite::Statement statement = connection.prepare("PRAGMA quick_check;");
        if (!statement.step())
            return {QuickCheckResult::Verdict::ok, 0};
        // Only the first row: "ok", or the first problem found.
        if (statement.isNull(0) || statement.text(0) != QLatin1String("ok"))
            return {QuickCheckResult::Verdict::damaged, 11};
        return {QuickCheckResult::Verdict::ok, 0};
    } catch (const StoreError& error) {
        return quickCheckVerdict(error.code());
    }
}

// Runs from the cheapest evidence to the dearest and stops at the first answer. The checks before
// the copy can only yield transient; damage found on disk has to show in the copy.
StoreOpenFailure MeetingStore::classifyOpenFailure(const QString& storePath, const StoreError& error,
                                                   StoreFileSystem& files)
{
    if (std::optional<StoreOpenFailure> verdict = StoreOpenFailure::classify(error))
        return *verdict;

    const QString folder = parentFolder(storePath);
    if (!files.isWritable(folder))
        return StoreOpenFailure::transient(QStringLiteral("cartella non scrivibile"));
    // The folder is writable but holds no store, so there is no file to set aside.
    if (!files.exists(storePath))
        return StoreOpenFailure::transient(QStringLiteral("archivio non creabile"));

    const auto set = storeFileSet(storePath);
    qint64 total = 0;
    for (const QString& path : set) {
        if (!files.exists(path))
            continue;
        if (!files.isReadable(path))
            return StoreOpenFailure::transient(QStringLiteral("file non leggibile"));
        // A size that cannot be read counts as 0; the minimum below still applies.
        total += files.fileSize(path).value_or(0);
    }
    // Asks for twice the size of the set, but at least 50 MiB: a 10 MiB set needs 50 MiB, a 40 MiB
    // set needs 80 MiB. An unknown capacity skips the test.
    const qint64 need = std::max(total * 2, kMinimumSpaceNeed);
    if (const std::optional<qint64> available = files.availableCapacity(folder); available && *available < need)
        return StoreOpenFailure::transient(QStringLiteral("spazio su disco insufficiente"));

    QString checkFolder;
    // The lambda lets each early return below still pass through the removal of the check folder.
    const auto verdict = [&]() -> StoreOpenFailure {
        const StoreOpenFailure copyFailed = StoreOpenFailure::transient(QStringLiteral("copia di prova non riuscita"));
        QString copy;
        try {
            const QString base = files.temporaryDirectory();
            files.createDirectory(base);
            // The path is stored before the folder is created, so a creation that fails halfway is
            // cleaned up as well.
            checkFolder = base + QStringLiteral("/QuentaNotes-store-check-")
                + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            files.createPrivateFolder(checkFolder);
            copy = checkFolder + QLatin1Char('/') + lastComponent(storePath);
            // Both sets come from storeFileSet in the same order, so index i pairs a file with its
            // copy. SQLite finds sidecars by name, so they must follow the name of the copied
            // store.
            const auto copies = storeFileSet(copy);
            for (std::size_t i = 0; i < set.size(); ++i)
                if (files.exists(set[i]))
                    files.copy(set[i], copies[i]);
        } catch (const StoreError&) {
            return copyFailed;
        }
        const QuickCheckResult check = quickCheck(copy);
        if (check.verdict == QuickCheckResult::Verdict::damaged)
            return StoreOpenFailure::unreadableFormat(codeText("SQLite ", check.code));
        if (check.verdict == QuickCheckResult::Verdict::failed)
            return StoreOpenFailure::transient(codeText("SQLite ", check.code));
        // The pages have passed quick_check by now, so a StoreError from this open is put down to
        // the schema.
        try {
            makeContainer(copy).reset(); // released at once, nothing read
        } catch (const StoreError&) {
            return StoreOpenFailure::unreadableFormat(QStringLiteral("schema non apribile"));
        }
        // If the copy opens, the contents are usable, and the original failure is put down to the
        // surroundings.
        return StoreOpenFailure::transient(QStringLiteral("la copia si apre"));
    }();
    if (!checkFolder.isEmpty()) {
        // A StoreError during removal is dropped so that it cannot replace the verdict already
        // reached.
        try {
            if (files.exists(checkFolder))
                files.remove(checkFolder);
        } catch (const StoreError&) {
        }
    }
    return verdict;
}

} // namespace talvo::library
