#pragma once

// The local library of meetings: one SQLite database, "Library.store", in the
// app's data folder. Opening never fails: whatever lies on disk, the store
// comes up on a container (on disk or in memory) and says how it came up and
// what became of the legacy store. No file of the library is ever deleted or
// overwritten by the opening: a store that will not open is left in place or
// moved aside under a dated name. Main thread only.

#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStoreLocation.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "MeetingLibrary/Store/StoreFileSystem.h"
#include "Support/Clock.h"
#include "Support/Date.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace talvo::library {

// How the store opened. Fixed for the life of the process.
struct MeetingStoreOutcome {
    enum class Kind {
        opened,              // on "Library.store", existing or just created
        setAside,            // the file was unreadable, moved to `movedTo`; a fresh store opened
        inMemory,            // the library runs in memory; `reason` says why
        needsRecoveryChoice, // "Library.store" is missing beside a set-aside or migrated store
    };

    Kind kind = Kind::opened;
    QString movedTo;                      // setAside
    QString reason;                       // setAside, inMemory: description of the error
    std::optional<QString> setAsideStore; // needsRecoveryChoice
    std::optional<QString> legacyStore;   // needsRecoveryChoice

    static MeetingStoreOutcome opened() { return {}; }
    static MeetingStoreOutcome setAside(QString movedTo, QString reason)
    {
        return {Kind::setAside, std::move(movedTo), std::move(reason), {}, {}};
    }
    static MeetingStoreOutcome inMemory(QString reason) { return {Kind::inMemory, {}, std::move(reason), {}, {}}; }
    static MeetingStoreOutcome needsRecoveryChoice(std::optional<QString> setAside, std::optional<QString> legacy)
    {
        return {Kind::needsRecoveryChoice, {}, {}, std::move(setAside), std::move(legacy)};
    }

    bool isPersistent() const { return kind == Kind::opened || kind == Kind::setAside; }

    friend bool operator==(const MeetingStoreOutcome&, const MeetingStoreOutcome&) = default;
};

// What became of the legacy store ("default.store") at this open.
struct LegacyStoreMigration {
    enum class Kind {
        copied,                 // copied into "Library.store" at this open; `path` is the legacy store
        failed,                 // folder not creatable or copy failed; `reason`
        awaitingChoice,         // the user must choose; `setAsideStore` when there is one
        legacyHasNewerMeetings, // `ids`, ascending
        notConfigured,
        nothingToMigrate,
        alreadyMigrated,
        legacyChangedButUnreadable,
    };

    Kind kind = Kind::notConfigured;
    QString path;
    QString reason;
    std::optional<QString> setAsideStore;
    QStringList ids;

    static LegacyStoreMigration of(Kind kind) { return {kind, {}, {}, {}, {}}; }
    static LegacyStoreMigration copied(QString from) { return {Kind::copied, std::move(from), {}, {}, {}}; }
    static LegacyStoreMigration failed(QString reason) { return {Kind::failed, {}, std::move(reason), {}, {}}; }
    static LegacyStoreMigration awaitingChoice(std::optional<QString> setAside)
    {
        return {Kind::awaitingChoice, {}, {}, std::move(setAside), {}};
    }
    static LegacyStoreMigration legacyHasNewerMeetings(QStringList ids)
    {
        return {Kind::legacyHasNewerMeetings, {}, {}, {}, std::move(ids)};
    }

    friend bool operator==(const LegacyStoreMigration&, const LegacyStoreMigration&) = default;
};

// The verdict on a failed open of the library store.
struct StoreOpenFailure {
    enum class Kind {
        unreadableFormat, // the file is damaged or not of this schema: set it aside
        transient,        // the cause lies outside the file: leave it, work in memory
    };
    Kind kind = Kind::transient;
    QString reason; // "POSIX 28", "SQLite 26", "Cocoa 640" or one of the check's own texts

    static StoreOpenFailure unreadableFormat(QString reason) { return {Kind::unreadableFormat, std::move(reason)}; }
    static StoreOpenFailure transient(QString reason) { return {Kind::transient, std::move(reason)}; }

    // Reads an error chain (the error, its SQLite code, the underlying error
    // and the detailed ones, depth first, at most 32 errors); a transient sign
    // anywhere outweighs any sign of damage. Nothing when the chain holds no
    // known sign.
    static std::optional<StoreOpenFailure> classify(const StoreError& error);

    friend bool operator==(const StoreOpenFailure&, const StoreOpenFailure&) = default;
};

// One failed save, kept for the library window's storage banner.
struct PersistFailure {
    QUuid id;
    QString operation; // the save's label: "meeting-start", "legacy-merge", ...
    Date occurredAt;
    QString errorDomain;
    qint64 errorCode = 0;

    static PersistFailure make(QString operation, Date occurredAt, QString errorDomain, qint64 errorCode)
    {
        return {QUuid::createUuid(), std::move(operation), occurredAt, std::move(errorDomain), errorCode};
    }

    friend bool operator==(const PersistFailure&, const PersistFailure&) = default;
};

// What the user chose when the store needed a recovery choice.
struct StoreRecoveryChoice {
    enum class Kind {
        restoreSetAside, // put the set-aside store at `setAsideStore` back as "Library.store"
        useLegacy,       // copy the legacy store into "Library.store"
    };
    Kind kind = Kind::useLegacy;
    QString setAsideStore;

    static StoreRecoveryChoice restore(QString setAside) { return {Kind::restoreSetAside, std::move(setAside)}; }
    static StoreRecoveryChoice useLegacy() { return {Kind::useLegacy, {}}; }

    friend bool operator==(const StoreRecoveryChoice&, const StoreRecoveryChoice&) = default;
};

// What the quick integrity check of a database file found.
struct QuickCheckResult {
    enum class Verdict { ok, damaged, failed };
    Verdict verdict = Verdict::ok;
    int code = 0; // primary SQLite code of the deciding result; 11 for an answer other than "ok"

    friend bool operator==(const QuickCheckResult&, const QuickCheckResult&) = default;
};

class StoreIntegrityCheck;
class TranscriptWordsFill;

class MeetingStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPersistent READ isPersistent CONSTANT)
    Q_PROPERTY(int persistFailureCount READ persistFailureCount NOTIFY persistFailuresChanged)

public:
    // Opens a container on a path, or in memory when no path is given.
    using ContainerOpener = std::function<MeetingContainerPtr(const std::optional<QString>&)>;
    using FailureClassifier = std::function<StoreOpenFailure(const QString& storePath, const StoreError&)>;

    static constexpr int persistFailureLimit = 50;

    // Never fails. `openContainer` defaults to makeContainer; without a
    // classifier the store check (classifyOpenFailure) gives the verdict.
    static std::unique_ptr<MeetingStore> open(const MeetingStoreLocation& location, Date now,
                                              StoreFileSystem& files = StoreFileSystem::standard(),
                                              ContainerOpener openContainer = {},
                                              FailureClassifier classifyFailure = {});
    static MeetingContainerPtr makeContainer(const std::optional<QString>& path);

    MeetingStore(MeetingContainerPtr container, MeetingStoreLocation location, MeetingStoreOutcome outcome,
                 LegacyStoreMigration migration, QObject* parent = nullptr);
    ~MeetingStore() override;

    MeetingContainer& container() const { return *container_; }
    MeetingContext& mainContext() const { return container_->mainContext(); }
    const MeetingStoreLocation& location() const { return location_; }
    const MeetingStoreOutcome& outcome() const { return outcome_; }
    const LegacyStoreMigration& migration() const { return migration_; }
    const QList<PersistFailure>& persistFailures() const { return persistFailures_; }
    int persistFailureCount() const { return static_cast<int>(persistFailures_.size()); }
    bool isPersistent() const { return outcome_.isPersistent(); }

    // The capture state of the stored meeting with that id as it is on disk
    // (unsaved changes are not seen); nothing when there is none or the read fails.
    std::optional<CaptureState> captureState(const QString& meetingId) const;

    // Saves the context under a label. A failure is logged, recorded as a
    // PersistFailure (the newest 50 are kept) and rethrown; the context keeps
    // its pending changes. The error names the meetings left unwritten, the
    // others are on disk; a change that failed an earlier save and is only
    // tried again fails no later one (MeetingContext::save). Either way
    // `meetingsSaved` names the meetings the save was for.
    void save(MeetingContext& context, const QString& operation);
    void save(const QString& operation) { save(mainContext(), operation); }

    // Adds the search index's words for a store that indexed its
    // transcripts before it kept them, on a thread of its own
    // (TranscriptWordsFill.h), once the app is up: the opening leaves that
    // to this. Nothing for any other store; a second call changes nothing.
    void completeSearchIndex();
    // Waits until that work ends by itself (the benchmarks and tests).
    void waitForSearchIndex();

    // ---- damage found while the app runs
    // The name of the mark a store found damaged leaves beside it, so that
    // the next opening sets it aside and reads its meetings back whatever
    // pages that opening reads.
    static constexpr const char* damageMarkName = "Library.damaged.json";
    // Reads the whole file through on a thread of its own
    // (StoreIntegrityCheck.h), once: damage anywhere in it is found. Nothing
    // for a store in memory; a second call changes nothing.
    void checkWholeFile();
    // Waits until that check ends by itself (the benchmarks and tests).
    void waitForWholeFileCheck();
    // Whether the file was found damaged: by the whole check, or by a read or
    // a write of this process that met a damaged page (known at once, while
    // its failure is being thrown).
    bool isDamaged() const { return damaged_; }

    // The clock that dates failed saves; the system clock unless a test sets one.
    void setClock(const Clock& clock) { clock_ = &clock; }

    void recordPersistFailure(const PersistFailure& failure);
    void clearPersistFailures();

    // ---- legacy store migration
    static LegacyStoreMigration prepareLibrary(const MeetingStoreLocation& location, Date now, StoreFileSystem& files);
    static LegacyStoreMigration copyLegacyStore(const QString& legacyStore, const QString& directory, Date now,
                                                StoreFileSystem& files);
    // After an open with `alreadyMigrated`: nothing, the changed-but-unreadable
    // mark, or the legacy ids the library lacks.
    static std::optional<LegacyStoreMigration> checkLegacyForNewerMeetings(MeetingContainer& container,
                                                                           const MeetingStoreLocation& location,
                                                                           Date now, StoreFileSystem& files);
    // Copies the wanted legacy meetings the library lacks; returns how many.
    // Throws StoreError.
    int mergeLegacyMeetings(const QStringList& ids, Date now, StoreFileSystem& files = StoreFileSystem::standard());
    // Opens a private copy of a store and hands its meetings to `body`.
    // Throws StoreError.
    static void readLegacyStore(const QString& legacyStore, StoreFileSystem& files,
                                const std::function<void(const QList<StoredMeetingPtr>&)>& body);
    // The store file and its "-wal" and "-shm" sidecars.
    static std::array<QString, 3> storeFileSet(const QString& store);
    // "<size>@<mtime ms>/<size>@<mtime ms>" of the store and its "-wal"; "-" for a missing file.
    static QString legacyFingerprint(const QString& legacyStore, const StoreFileSystem& files);
    static QString fileSignature(const QString& path, const StoreFileSystem& files);
    static void appendMigrationLog(const QString& line, const QString& logPath, StoreFileSystem& files);
    static QString logLineStamp(Date date);
    static std::optional<Date> logLineDate(const QString& line);

    // ---- set-aside and recovery choice
    // Moves the store and its sidecars to "Library.store.corrupt-<stamp>[-n]";
    // returns the new store path. Throws StoreError.
    static QString setAsideDamagedStore(const QString& store, Date now, StoreFileSystem& files);
    static std::optional<QString> latestSetAsideStore(const QString& directory, const StoreFileSystem& files);
    // A file name of a set-aside store ("Library.store.corrupt-…", not one of its sidecars).
    static bool isSetAsideName(const QString& name);
    static void setAsideOrphanSidecars(const QString& store, Date now, StoreFileSystem& files);
    static QString uniqueURL(const QString& path, const StoreFileSystem& files);
    static QString setAsideStamp(Date now);
    // Carries out the choice on disk. Throws StoreError.
    static void applyRecoveryChoice(const StoreRecoveryChoice& choice, const MeetingStoreLocation& location, Date now,
                                    StoreFileSystem& files = StoreFileSystem::standard());

    // ---- store check
    static StoreOpenFailure classifyOpenFailure(const QString& storePath, const StoreError& error,
                                                StoreFileSystem& files);
    static QuickCheckResult quickCheck(const QString& path);

signals:
    void persistFailuresChanged();
    // After every save, written or failed, with the ids of the meetings it
    // had to write (changed, inserted or removed): what the stored meetings
    // read like may have changed for them, in memory at least.
    void meetingsSaved(const QStringList& ids);
    // Once a process, on the turn after the damage was met, once its mark is
    // beside the store.
    void damageFound();

private:
    void setMigration(LegacyStoreMigration migration);
    void setPersistFailures(QList<PersistFailure> failures);
    // Marks the file damaged beside it and tells it, once.
    void noteDamage(const QString& where);

    MeetingContainerPtr container_;
    MeetingStoreLocation location_;
    MeetingStoreOutcome outcome_;
    LegacyStoreMigration migration_;
    QList<PersistFailure> persistFailures_;
    const Clock* clock_;
    bool damaged_ = false;
    bool damageTold_ = false;
    // End before the container: their threads read and write the same file.
    std::unique_ptr<TranscriptWordsFill> wordsFill_;
    std::unique_ptr<StoreIntegrityCheck> wholeCheck_;
};

} // namespace talvo::library
