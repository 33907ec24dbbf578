#include "MeetingLibrary/MeetingStore.h"

#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/TranscriptWordsFill.h"

namespace talvo::library {

namespace {

// An empty store file beside a journal with something in it: what is left
// when the file was cut or replaced while its meetings still sat in "-wal".
std::optional<StoreError> emptyStoreBesideJournal(const QString& store, const StoreFileSystem& files)
{
    if (files.fileSize(store).value_or(-1) != 0)
        return std::nullopt;
    if (files.fileSize(store + QStringLiteral("-wal")).value_or(0) <= 0)
        return std::nullopt;
    return storeError(StoreErrorCode::fileReadCorruptFile,
                      QStringLiteral("La libreria «%1» è vuota ma il suo giornale «-wal» contiene dati").arg(store),
                      store);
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
}

MeetingStore::~MeetingStore() { wordsFill_.reset(); }

void MeetingStore::completeSearchIndex()
{
    if (wordsFill_ || !container_)
        return;
    sqlite::Connection& connection = container_->connection();
    if (connection.isInMemory())
        return;
    try {
        if (!textindex::wordsFillPending(connection) && !textindex::wordsMergeDownPending(connection))
            return;
    } catch (const StoreError& error) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("Stato dell'indice di ricerca illeggibile: %1").arg(error.description());
        return;
    }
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

    LegacyStoreMigration migration = prepareLibrary(location, now, files);
    MeetingContainerPtr container;
    MeetingStoreOutcome outcome;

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
        std::optional<StoreError> failure;
        std::optional<StoreOpenFailure> verdict;
        if (std::optional<StoreError> emptyStore = emptyStoreBesideJournal(storePath, files)) {
            // SQLite would open the empty file as a new database and delete the
            // journal that holds every meeting: the pair goes aside untouched.
            failure = std::move(emptyStore);
            verdict = StoreOpenFailure::unreadableFormat(QStringLiteral("archivio vuoto accanto al suo giornale"));
        } else {
            try {
                container = openContainer(storePath);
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
                    movedTo = setAsideDamagedStore(storePath, now, files);
                } catch (const StoreError& moveError) {
                    qCCritical(lcMeetingStore).noquote()
                        << QStringLiteral("Impossibile mettere da parte l'archivio: %1").arg(moveError.logText());
                    outcome = MeetingStoreOutcome::inMemory(reason);
                }
                if (movedTo) {
                    qCInfo(lcMeetingStore).noquote()
                        << QStringLiteral("Archivio illeggibile messo da parte in %1").arg(lastComponent(*movedTo));
                    try {
                        container = openContainer(storePath);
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

    if (!container) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Archivio delle riunioni IN MEMORIA: le riunioni nuove non sopravvivrebbero all'uscita");
        try {
            container = openContainer(std::nullopt);
        } catch (const StoreError&) {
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
    const QStringList ids = context.pendingMeetingIDs();
    try {
        context.save();
    } catch (const StoreError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Salvataggio fallito [%1]: %2 %3").arg(operation, error.domain()).arg(error.code());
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
    setPersistFailures(failures);
    if (failures.size() > persistFailureLimit) {
        failures.remove(0, failures.size() - persistFailureLimit);
        setPersistFailures(std::move(failures));
    }
}

void MeetingStore::clearPersistFailures() { setPersistFailures({}); }

void MeetingStore::setPersistFailures(QList<PersistFailure> failures)
{
    if (failures == persistFailures_)
        return;
    persistFailures_ = std::move(failures);
    emit persistFailuresChanged();
}

void MeetingStore::setMigration(LegacyStoreMigration migration) { migration_ = std::move(migration); }

} // namespace talvo::library
