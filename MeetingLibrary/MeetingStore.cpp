/*
 * Brings the meeting library up on a container, on disk or in memory, and watches over it while it
 * is in use. open() looks for a damage mark, lets prepareLibrary deal with the legacy store, then
 * opens the store file or decides what to do with one that will not open; with no container by
 * then, it falls back to memory. Damage met later, by the connection or by the whole-file check,
 * goes through noteDamage, which leaves the mark the next open() acts on. save() records a failure
 * in the persist failure list and rethrows it.
 */
#include "MeetingLibrary/MeetingStore.h"

#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/StoreIntegrityCheck.h"
#include "MeetingLibrary/TranscriptWordsFill.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace talvo::library {

namespace {

// An empty store file beside a journal with something in it: what is left
// when the file was cut or replaced while its meetings still sat in "-wal".
std::optional<StoreError> emptyStoreBesideJournal(const QString& store, const StoreFileSystem& files)
{
    // A missing store counts as -1, not 0, so it is not taken for an empty one; a missing journal
    // counts as 0. A store of 0 bytes beside a "-wal" of 4096 gives the error, the same store
    // beside an empty "-wal" gives nothing.
    if (files.fileSize(store).value_or(-1) != 0)
        return std::nullopt;
    if (files.fileSize(store + QStringLiteral("-wal")).value_or(0) <= 0)
        return std::nullopt;
    return storeError(StoreErrorCode::fileReadCorruptFile,
                      QStringLiteral("La libreria «%1» è vuota ma il suo giornale «-wal» contiene dati").arg(store),
                      store);
}

// A failed removal is logged: the mark then sets aside the next store opened there too.
void forgetDamageMark(const QString& mark, StoreFileSystem& files)
{
    try {
        files.remove(mark);
    } catch (const StoreError& error) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("%1 non rimosso: %2").arg(lastComponent(mark), error.logText());
    }
}

QString damageMarkPath(const QString& directory)
{
    return directory + QLatin1Char('/') + QLatin1String(MeetingStore::damageMarkName);
}

} // namespace

MeetingStore::MeetingStore(MeetingContainerPtr container, MeetingStoreLocation location, MeetingStoreOutcome outcome,
                           LegacyStoreMigration migration, QObject* parent)
    : QObject(parent)
    , container_(std::move(container))
    , location_(std::move(location))
    , outcome_(std::move(outcome))
    , migration_(std::move(migration))
    , clock_(&Clock::system())
{
    // A library in memory has no file to mark or to set aside at the next opening.
    if (!container_ || container_->isInMemory())
        return;
    // Known at once, so that whoever catches the failure can say why; told
    // on the next turn, outside the statement and the save that met it.
    container_->connection().setDamageHandler([this] {
        damaged_ = true;
        // `this` is also the context object of the queued call, so Qt drops the call if the store
        // is destroyed before its turn comes.
        QMetaObject::invokeMethod(
            this, [this] { noteDamage(QStringLiteral("da una lettura o una scrittura")); }, Qt::QueuedConnection);
    });
}

MeetingStore::~MeetingStore()
{
    // The workers end here, in the body of the destructor, while the store is still a whole
    // QObject and still holds its container: a verdict that arrives meanwhile finds a live target,
    // and its queued call goes with the store.
    wholeCheck_.reset();
    wordsFill_.reset();
    // The container may outlive the store (a caller still holds it): its damage is nobody's news then.
    if (container_)
        container_->connection().setDamageHandler({});
}

void MeetingStore::checkWholeFile()
{
    // wholeCheck_ stays set after the check has ended, which is what limits it to one run per
    // store.
    if (wholeCheck_ || !container_ || container_->isInMemory())
        return;
    const QPointer<MeetingStore> self(this);
    wholeCheck_ = std::make_unique<StoreIntegrityCheck>(
        container_->path(), [self](StoreIntegrityCheck::Verdict verdict, const QString&) {
            // A check that could not be carried out is no proof of damage and leaves the store
            // unmarked.
            if (verdict != StoreIntegrityCheck::Verdict::damaged)
                return;
            // The store ends the check before it goes: it is there when this runs.
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (!self)
                        return;
                    self->damaged_ = true;
                    self->noteDamage(QStringLiteral("dal controllo completo"));
                },
                Qt::QueuedConnection);
        });
}

// Returns at once when no check was started. The verdict comes by a queued call, so after the wait
// isDamaged() can still be false until the event loop has run.
void MeetingStore::waitForWholeFileCheck()
{
    if (wholeCheck_)
        wholeCheck_->wait();
}

void MeetingStore::noteDamage(const QString& where)
{
    // The connection and the whole check can both report, and the connection more than once. The
    // first report writes the mark and names its finder; later ones stop here.
    if (std::exchange(damageTold_, true))
        return;
    qCCritical(lcMeetingStore).noquote()
        << QStringLiteral("Libreria danneggiata (trovato %1): sarà messa da parte e riletta al prossimo avvio")
               .arg(where);
    // For people to read: open() tests only that the mark exists and does not look into it.
    const QJsonObject mark{{QStringLiteral("foundAt"), logLineStamp(clock_->now())},
                           {QStringLiteral("foundBy"), where}};
    try {
        StoreFileSystem::standard().writeAtomically(damageMarkPath(location_.directory),
                                                    QJsonDocument(mark).toJson(QJsonDocument::Compact));
    } catch (const StoreError& error) {
        // The next opening finds the damage again if it reads the page, and
        // this process goes on telling the user.
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Segno del danno non scritto accanto alla libreria: %1").arg(error.logText());
    }
    // Emitted also when the mark could not be written, since the damage is there either way.
    emit damageFound();
}

void MeetingStore::completeSearchIndex()
{
    if (wordsFill_ || !container_)
        return;
    sqlite::Connection& connection = container_->connection();
    if (connection.isInMemory())
        return;
    try {
        // Either kind of pending work starts the worker. With neither pending, or when the state
        // cannot be read, wordsFill_ stays empty and a later call asks again.
        if (!textindex::wordsFillPending(connection) && !textindex::wordsMergeDownPending(connection))
            return;
    } catch (const StoreError& error) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("Stato dell'indice di ricerca illeggibile: %1").arg(error.description());
        return;
    }
    // The worker gets the path, not this connection, which belongs to the main thread.
    wordsFill_ = std::make_unique<TranscriptWordsFill>(connection.path());
}

void MeetingStore::waitForSearchIndex()
{
    if (wordsFill_)
        wordsFill_->wait();
}

MeetingContainerPtr MeetingStore::makeContainer(const std::optional<QString>& path)
{
    return MeetingContainer::open(path);
}

std::unique_ptr<MeetingStore> MeetingStore::open(const MeetingStoreLocation& location, Date now, StoreFileSystem& files,
                                                 ContainerOpener openContainer, FailureClassifier classifyFailure)
{
    if (!openContainer)
        openContainer = &MeetingStore::makeContainer;
    const QString storePath = location.storeURL();
    // A store an earlier run found damaged goes aside before anything reads
    // it, wherever on it the damage lies; a mark without its store is stale.
    const QString mark = damageMarkPath(location.directory);
    // Looked up before prepareLibrary, which may copy the legacy store to this very path: asked
    // afterwards, a stale mark would condemn the fresh copy.
    bool markedDamaged = false;
    if (files.exists(mark)) {
        markedDamaged = files.exists(storePath);
        if (!markedDamaged)
            forgetDamageMark(mark, files);
    }

    LegacyStoreMigration migration = prepareLibrary(location, now, files);
    MeetingContainerPtr container;
    MeetingStoreOutcome outcome;

    // This branch and the next leave `container` empty, so the library runs in memory below and
    // nothing is created at the store's path while the choice or the fault is open.
    if (migration.kind == LegacyStoreMigration::Kind::awaitingChoice) {
        std::optional<QString> legacy;
        if (location.legacyStoreURL && files.exists(*location.legacyStoreURL))
            legacy = location.legacyStoreURL;
        outcome = MeetingStoreOutcome::needsRecoveryChoice(migration.setAsideStore, legacy);
    } else if (migration.kind == LegacyStoreMigration::Kind::failed) {
        // "Library.store" is not opened: no empty store takes its place.
        outcome = MeetingStoreOutcome::inMemory(migration.reason);
    } else {
        if (migration.kind != LegacyStoreMigration::Kind::alreadyMigrated
            && migration.kind != LegacyStoreMigration::Kind::copied) {
            // A new store is about to be created: sidecars left without their
            // store must not be taken for its journal.
            setAsideOrphanSidecars(storePath, now, files);
        }
        // `failure` says what went wrong, `verdict` what to do about it. The two cases found
        // without opening the file set both, and so bypass the classifier.
        std::optional<StoreError> failure;
        std::optional<StoreOpenFailure> verdict;
        if (markedDamaged) {
            failure = storeError(
                StoreErrorCode::fileReadCorruptFile,
                QStringLiteral("La libreria «%1» è stata trovata danneggiata durante l'uso").arg(storePath), storePath);
            verdict = StoreOpenFailure::unreadableFormat(QStringLiteral("danno trovato durante l'uso"));
        } else if (std::optional<StoreError> emptyStore = emptyStoreBesideJournal(storePath, files)) {
            // SQLite would open the empty file as a new database and delete the
            // journal that holds every meeting: the pair goes aside untouched.
            failure = std::move(emptyStore);
            verdict = StoreOpenFailure::unreadableFormat(QStringLiteral("archivio vuoto accanto al suo giornale"));
        } else {
            try {
                container = openContainer(storePath);
                // Only a library migrated by an earlier run is compared with the legacy store;
                // after a copy made at this open there is nothing newer to look for.
                if (migration.kind == LegacyStoreMigration::Kind::alreadyMigrated) {
                    if (std::optional<LegacyStoreMigration> found =
                            checkLegacyForNewerMeetings(*container, location, now, files))
                        migration = std::move(*found);
                }
                outcome = MeetingStoreOutcome::opened();
            } catch (const StoreError& error) {
                failure = error;
            }
        }
        if (failure) {
            const StoreError& error = *failure;
            qCCritical(lcMeetingStore).noquote() << QStringLiteral("Archivio non apribile: %1").arg(error.logText());
            const QString reason = error.description();
            if (!verdict)
                verdict =
                    classifyFailure ? classifyFailure(storePath, error) : classifyOpenFailure(storePath, error, files);
            // A full disk, for example, says nothing against the file: moving it would take the
            // meetings away from the next opening, which may well succeed.
            if (verdict->kind == StoreOpenFailure::Kind::transient) {
                qCCritical(lcMeetingStore).noquote()
                    << QStringLiteral("Causa passeggera (%1): archivio lasciato dov'è, si lavora in memoria")
                           .arg(verdict->reason);
                outcome = MeetingStoreOutcome::inMemory(reason);
            } else {
                qCCritical(lcMeetingStore).noquote()
                    << QStringLiteral("Archivio illeggibile (%1)").arg(verdict->reason);
                std::optional<QString> movedTo;
                try {
                    // If the move throws, `movedTo` stays empty and no new store is opened,
                    // because the unreadable one still occupies the path.
                    movedTo = setAsideDamagedStore(storePath, now, files);
                } catch (const StoreError& moveError) {
                    qCCritical(lcMeetingStore).noquote()
                        << QStringLiteral("Impossibile mettere da parte l'archivio: %1").arg(moveError.logText());
                    outcome = MeetingStoreOutcome::inMemory(reason);
                }
                if (movedTo) {
                    qCInfo(lcMeetingStore).noquote()
                        << QStringLiteral("Archivio illeggibile messo da parte in %1").arg(lastComponent(*movedTo));
                    // The mark goes only once the store has moved. After a failed move it stays,
                    // and the next opening tries again.
                    if (markedDamaged)
                        forgetDamageMark(mark, files);
                    try {
                        container = openContainer(storePath);
                        // `reason` is still the error of the old store, which is what the user has
                        // to be told; if the new one fails too, its own error is reported instead.
                        outcome = MeetingStoreOutcome::setAside(*movedTo, reason);
                    } catch (const StoreError& freshError) {
                        qCCritical(lcMeetingStore).noquote()
                            << QStringLiteral("Anche l'archivio nuovo non si apre: %1").arg(freshError.logText());
                        outcome = MeetingStoreOutcome::inMemory(freshError.description());
                    }
                }
            }
        }
    }

    // Reached without a container after a pending choice, a failed migration, a passing cause, a
    // failed move or a new store that would not open. `outcome` already says which.
    if (!container) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Archivio delle riunioni IN MEMORIA: le riunioni nuove non sopravvivrebbero all'uscita");
        try {
            container = openContainer(std::nullopt);
        } catch (const StoreError&) {
            // The opener passed in may be the one that fails, so the standard one gets a try
            // before the process gives up.
            try {
                container = makeContainer(std::nullopt);
            } catch (const StoreError& error) {
                // Without even a database in memory there is no library to run on.
                qFatal("Archivio in memoria non creabile: %s", qPrintable(error.logText()));
            }
        }
    }
    return std::make_unique<MeetingStore>(std::move(container), location, std::move(outcome), std::move(migration));
}

std::optional<CaptureState> MeetingStore::captureState(const QString& meetingId) const
{
    try {
        // Two levels of optional: the outer one is empty when no such meeting is stored, the inner
        // one when the meeting is there but its column is NULL. Only the first ends here; a NULL
        // goes on to captureStateFromRaw.
        const std::optional<std::optional<QString>> raw = container_->storedCaptureStateRaw(meetingId);
        if (!raw)
            return std::nullopt;
        return captureStateFromRaw(*raw);
    } catch (const StoreError&) {
        return std::nullopt; // a failed read is like a meeting that is not there
    }
}

void MeetingStore::save(MeetingContext& context, const QString& operation)
{
    // Taken before the save, because what gets written is no longer pending afterwards. After a
    // partial failure the signal therefore names the written meetings as well as the unwritten
    // ones.
    const QStringList ids = context.pendingMeetingIDs();
    try {
        context.save();
    } catch (const StoreError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Salvataggio fallito [%1]: %2 %3").arg(operation, error.domain()).arg(error.code());
        // Recorded and announced before the rethrow, so listeners have run by the time the caller
        // handles the error.
        recordPersistFailure(PersistFailure::make(operation, clock_->now(), error.domain(), error.code()));
        if (!ids.isEmpty())
            emit meetingsSaved(ids);
        throw;
    }
    if (!ids.isEmpty())
        emit meetingsSaved(ids);
}

void MeetingStore::recordPersistFailure(const PersistFailure& failure)
{
    QList<PersistFailure> failures = persistFailures_;
    failures.append(failure);
    // Passed as a copy, so `failures` is still whole for the trimming. With 50 kept, a new one
    // makes 51 and is announced; then 51 - 50 = 1 is removed from the front, the oldest, and the
    // change is announced again.
    setPersistFailures(failures);
    if (failures.size() > persistFailureLimit) {
        failures.remove(0, failures.size() - persistFailureLimit);
        setPersistFailures(std::move(failures));
    }
}

void MeetingStore::clearPersistFailures() { setPersistFailures({}); }

void MeetingStore::setPersistFailures(QList<PersistFailure> failures)
{
    // Clearing an empty list emits nothing. Two failures alike in all else still differ here, as
    // make() gives each its own id.
    if (failures == persistFailures_)
        return;
    persistFailures_ = std::move(failures);
    emit persistFailuresChanged();
}

void MeetingStore::setMigration(LegacyStoreMigration migration) { migration_ = std::move(migration); }

} // namespace talvo::library
