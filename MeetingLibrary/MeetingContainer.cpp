#include "MeetingLibrary/MeetingContainer.h"

#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/StoreFileLength.h"

namespace talvo::library {

MeetingContainer::MeetingContainer(sqlite::Connection connection)
    : connection_(std::move(connection)), mainContext_(std::make_unique<MeetingContext>(*this))
{
}

MeetingContainer::~MeetingContainer()
{
    mainContext_.reset(); // before the connection it reads through
}

MeetingContainerPtr MeetingContainer::open(const std::optional<QString>& path)
{
    sqlite::Connection connection = path
        ? sqlite::Connection::open(*path, sqlite::Connection::OpenMode::readWriteCreate)
        : sqlite::Connection::openInMemory();
    MeetingContainerPtr container(new MeetingContainer(std::move(connection)));
    container->prepareSchema();
    return container;
}

void MeetingContainer::prepareSchema()
{
    connection_.setBusyTimeout(2000);
    // Until the file has proved to be a sound library, nothing of it may go:
    // SQLite would otherwise delete the journal files of a damaged store
    // when this connection closes.
    if (!connection_.isInMemory())
        connection_.setKeepJournalFiles(true);
    // Room for the listed part of every row of a large library (about 20 MB),
    // so that the listing index the checks below read, and listing it again,
    // read no page from the file twice.
    connection_.execute("PRAGMA cache_size = -20000");

    // Read-only questions first: the first one reads the file header, so a
    // file that is not a database fails here, and a database of another
    // program is refused before anything is written to it.
    const qint64 applicationId = connection_.queryInteger("PRAGMA application_id");
    const qint64 version = connection_.queryInteger("PRAGMA user_version");
    const qint64 objects = connection_.queryInteger("SELECT count(*) FROM sqlite_schema");
    const bool empty = applicationId == 0 && version == 0 && objects == 0;
    if (!empty) {
        if (applicationId != schema::applicationId)
            throw storeError(StoreErrorCode::persistentStoreInvalidType,
                             QStringLiteral("«%1» non è una libreria delle riunioni").arg(path()), path());
        if (version > schema::schemaVersion)
            throw storeError(StoreErrorCode::persistentStoreIncompatibleVersionHash,
                             QStringLiteral("La libreria «%1» è di una versione più recente dell'app").arg(path()),
                             path());
        try {
            // Every column of the schema is there.
            connection_.prepare(QByteArray("SELECT ") + schema::eagerColumnList() + ", " + schema::deferredColumnList()
                                + " FROM " + schema::tableName + " LIMIT 0");
        } catch (const StoreError& error) {
            if (sqlite::primaryCode(error.code()) != 1) // SQLITE_ERROR: a missing table or column
                throw;
            throw storeError(StoreErrorCode::persistentStoreIncompatibleSchema,
                             QStringLiteral("La libreria «%1» non ha lo schema delle riunioni").arg(path()), path());
        }
        // The pages a launch reads anyway, so that a damaged or cut file
        // fails now and not at the first save: both ends of the table and
        // every page of its indexes. Walking every page of the table would
        // read each transcript's first page, the whole file, before the
        // window shows.
        if (!connection_.isInMemory())
            checkFileLength(path());
        connection_.queryInteger("SELECT rowid FROM StoredMeeting NOT INDEXED ORDER BY rowid LIMIT 1");
        connection_.queryInteger("SELECT rowid FROM StoredMeeting NOT INDEXED ORDER BY rowid DESC LIMIT 1");
        connection_.queryInteger("SELECT count(*) FROM StoredMeeting");
        // A bare count(*) takes the smallest index whatever INDEXED BY says;
        // the condition makes SQLite walk the listing index itself, whose
        // pages then wait in the page cache for the first listing.
        if (connection_.queryInteger(QByteArray("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = '")
                                         .append(schema::listingIndexName)
                                         .append("'")
                                         .constData())
            != 0)
            connection_.queryInteger(QByteArray("SELECT count(*) FROM StoredMeeting INDEXED BY ")
                                         .append(schema::listingIndexName)
                                         .append(" WHERE rowid IS NOT NULL")
                                         .constData());
    }
    // A file this process may not write (left, say, by a run as another user)
    // opens for reading only; every save would then fail. Refused here, the
    // library runs in memory and says so.
    if (connection_.isReadOnly())
        throw storeError(
            StoreErrorCode::fileWriteNoPermission,
            QStringLiteral("La libreria «%1» si può solo leggere: le riunioni non si salverebbero").arg(path()),
            path())
            .withSqliteCode(8); // SQLITE_READONLY

    if (!connection_.isInMemory())
        connection_.execute("PRAGMA journal_mode = WAL");
    connection_.execute("PRAGMA synchronous = FULL");
    if (empty) {
        connection_.execute("BEGIN IMMEDIATE");
        try {
            connection_.execute(schema::createTableSql().constData());
            connection_.execute(schema::createListingIndexSql().constData());
            connection_.execute(schema::createStartIndexSql().constData());
            connection_.execute(schema::createSummaryIndexSql().constData());
            connection_.execute(schema::createSegmentTableSql().constData());
            textindex::create(connection_);
            connection_.execute(
                QByteArray("PRAGMA application_id = ").append(QByteArray::number(schema::applicationId)));
            connection_.execute(QByteArray("PRAGMA user_version = ").append(QByteArray::number(schema::schemaVersion)));
            connection_.execute("COMMIT");
        } catch (const StoreError&) {
            connection_.rollbackQuietly();
            throw;
        }
    }
    if (!empty) {
        // A library written before the listing's indexes or the segment rows
        // gets them once, here.
        connection_.execute(schema::createListingIndexSql().constData());
        connection_.execute(schema::createStartIndexSql().constData());
        connection_.execute(schema::createSummaryIndexSql().constData());
        connection_.execute(schema::createSegmentTableSql().constData());
        // The search index: made for a library written before it, and given
        // the meetings whose capture ended since the last open.
        const bool indexExisted = textindex::exists(connection_);
        if (!indexExisted || !mainContext_->unindexedRows().isEmpty()) {
            connection_.execute("BEGIN IMMEDIATE");
            try {
                textindex::create(connection_);
                mainContext_->indexUnindexedTexts();
                connection_.execute("COMMIT");
            } catch (const StoreError&) {
                connection_.rollbackQuietly();
                throw;
            }
        }
        if (!indexExisted)
            qCInfo(lcMeetingStore).noquote()
                << QStringLiteral("Indice di ricerca dei testi creato per «%1»").arg(path());
        // A fill of the words cut by a crash left their table's automatic
        // merging off: the store's own setting comes back here, whether the
        // fill goes on or not.
        // Not a reason to refuse the library: the next fill tries again.
        try {
            if (textindex::restoreWordsMerging(connection_))
                qCInfo(lcMeetingStore).noquote()
                    << QStringLiteral("Fusione automatica delle parole dell'indice ripristinata per «%1»").arg(path());
        } catch (const StoreError& error) {
            qCWarning(lcMeetingStore).noquote()
                << QStringLiteral("Fusione automatica delle parole dell'indice non ripristinata per «%1»: %2")
                       .arg(path(), error.description());
        }
    }
    if (!connection_.isInMemory())
        connection_.setKeepJournalFiles(false);
}

std::optional<std::optional<QString>> MeetingContainer::storedCaptureStateRaw(const QString& id)
{
    sqlite::Statement statement =
        connection_.prepare(QByteArray("SELECT captureStateRaw FROM ") + schema::tableName + " WHERE id = ?1 LIMIT 1");
    statement.bind(1, id);
    if (!statement.step())
        return std::nullopt;
    if (statement.isNull(0))
        return std::optional<QString>{};
    return std::optional<QString>{statement.text(0)};
}

void MeetingContainer::setValueSizeLimitForTesting(int bytes) { connection_.setValueSizeLimit(bytes); }

void MeetingContainer::setReadOnlyForTesting(bool readOnly)
{
    connection_.execute(readOnly ? "PRAGMA query_only = ON" : "PRAGMA query_only = OFF");
}

} // namespace talvo::library
