#include "MeetingLibrary/StoreSalvage.h"

#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QUuid>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>

namespace talvo::library {

namespace {

constexpr qint64 kFirstRow = std::numeric_limits<qint64>::min();
constexpr qint64 kLastRow = std::numeric_limits<qint64>::max();
// Room left on the copy's volume beside it.
constexpr qint64 kCopyMargin = 8 * 1024 * 1024;

// How far `to` lies past `from`, which it does not precede.
quint64 distance(qint64 from, qint64 to) { return static_cast<quint64>(to) - static_cast<quint64>(from); }

bool isInterruption(const StoreError& error)
{
    return error.domain() == QLatin1String(StoreError::sqliteDomain) && sqlite::primaryCode(error.code()) == 9;
}

qint64 valueBytes(const StoredMeeting::Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return text->size() * 2;
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return bytes->size();
    return 8;
}

// A copy is named after the process reading it: "QuentaNotes-salvage-<pid>-<uuid>".
constexpr const char* kCopyPrefix = "QuentaNotes-salvage-";

} // namespace

// The connection to the copy, with what its schema holds.
struct StoreSalvage::Reader {
    sqlite::Connection connection;
    QDeadlineTimer deadline;
    const std::atomic<bool>* cancelled = nullptr;
    bool hasListingIndex = false;
    bool hasSegmentRows = false;
    int seeksLeft = 0;

    bool shouldStop() const { return cancelled->load() || deadline.hasExpired(); }

    // SQLite asks between steps of its work: a walk that a damaged file sends
    // round and round ends with the deadline, not with the file.
    static int progress(void* reader) { return static_cast<const Reader*>(reader)->shouldStop() ? 1 : 0; }

    bool objectExists(const char* type, const char* name)
    {
        sqlite::Statement statement =
            connection.prepare("SELECT count(*) FROM sqlite_schema WHERE type = ?1 AND name = ?2");
        statement.bind(1, QString::fromLatin1(type));
        statement.bind(2, QString::fromLatin1(name));
        return statement.step() && statement.integer(0) > 0;
    }

    // The first row at or after `from`, none at the table's end; throws where
    // the page it lands on is damaged.
    std::optional<qint64> firstRowFrom(qint64 from)
    {
        --seeksLeft;
        sqlite::Statement statement = connection.prepare(QByteArray("SELECT rowid FROM ") + schema::tableName
                                                         + " NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid LIMIT 1");
        statement.bind(1, from);
        if (!statement.step())
            return std::nullopt;
        return statement.integer(0);
    }
};

void StoreSalvage::removeCopiesLeftBehind(StoreFileSystem& files)
{
    const QString base = files.temporaryDirectory();
    for (const QString& name : files.list(base)) {
        if (!name.startsWith(QLatin1String(kCopyPrefix)))
            continue;
        bool isNumber = false;
        const qint64 pid =
            name.mid(qsizetype(std::strlen(kCopyPrefix))).section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        try {
            files.remove(base + QLatin1Char('/') + name);
            qCInfo(lcMeetingStore).noquote()
                << QStringLiteral("Copia lasciata da una lettura interrotta rimossa: %1").arg(name);
        } catch (const StoreError&) {
        }
    }
}

StoreSalvage::StoreSalvage(QString setAsideStore, StoreFileSystem& files)
    : StoreSalvage(std::move(setAsideStore), files, Limits())
{
}

StoreSalvage::StoreSalvage(QString setAsideStore, StoreFileSystem& files, Limits limits)
    : setAsideStore_(std::move(setAsideStore)), files_(files), limits_(limits)
{
}

StoreSalvage::~StoreSalvage()
{
    reader_.reset(); // closed before its file goes
    if (folder_.isEmpty())
        return;
    try {
        if (files_.exists(folder_))
            files_.remove(folder_);
    } catch (const StoreError&) {
    }
}

bool StoreSalvage::pastDeadline() const { return reader_ && reader_->shouldStop(); }

bool StoreSalvage::open()
{
    if (opened_ || reader_)
        return opened_;
    auto reader = std::make_unique<Reader>();
    reader->deadline = QDeadlineTimer(static_cast<qint64>(limits_.seconds * 1000));
    reader->cancelled = &cancelled_;
    reader->seeksLeft = limits_.seeks;
    const QString name = lastComponent(setAsideStore_);
    const auto sources = MeetingStore::storeFileSet(setAsideStore_);
    if (!files_.exists(sources[0])) {
        qCWarning(lcMeetingStore).noquote() << QStringLiteral("Archivio messo da parte %1 non trovato").arg(name);
        return false;
    }
    // The store and its journal: what the journal holds of the last commits
    // is read through the copy. Its index ("-shm") is made afresh.
    qint64 bytes = 0;
    for (std::size_t i = 0; i < 2; ++i)
        bytes += files_.fileSize(sources[i]).value_or(0);
    try {
        const QString base = files_.temporaryDirectory();
        files_.createDirectory(base);
        if (const std::optional<qint64> room = files_.availableCapacity(base); room && *room < bytes + kCopyMargin) {
            qCCritical(lcMeetingStore).noquote()
                << QStringLiteral("Nessuno spazio per la copia dell'archivio messo da parte %1 (%2 byte)")
                       .arg(name)
                       .arg(bytes);
            return false;
        }
        removeCopiesLeftBehind(files_);
        folder_ = base + QLatin1Char('/') + QLatin1String(kCopyPrefix) + QString::number(::getpid()) + QLatin1Char('-')
            + QUuid::createUuid().toString(QUuid::WithoutBraces);
        files_.createPrivateFolder(folder_);
        const QString copy = folder_ + QLatin1Char('/') + lastComponent(setAsideStore_);
        const auto copies = MeetingStore::storeFileSet(copy);
        for (std::size_t i = 0; i < 2; ++i)
            if (files_.exists(sources[i]))
                files_.copy(sources[i], copies[i]);
        reader->connection = sqlite::Connection::open(copy, sqlite::Connection::OpenMode::readWrite);
    } catch (const StoreError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Copia dell'archivio messo da parte %1 non riuscita: %2").arg(name, error.logText());
        return false;
    }
    sqlite3_progress_handler(reader->connection.handle(), 1000, &Reader::progress, reader.get());
    reader_ = std::move(reader);
    Reader& r = *reader_;
    try {
        // Checks of every cell as its page is read: a damaged page fails
        // where it is met rather than feeding the reading what it holds.
        r.connection.execute("PRAGMA cell_size_check = ON");
        r.connection.execute("PRAGMA query_only = ON");
        if (r.connection.queryInteger("PRAGMA application_id") != schema::applicationId
            || r.connection.queryInteger("PRAGMA user_version") > schema::schemaVersion) {
            qCWarning(lcMeetingStore).noquote()
                << QStringLiteral("%1 non è una libreria di questa versione: nessuna riunione da riportare").arg(name);
            return false;
        }
        r.connection.prepare(QByteArray("SELECT ") + schema::eagerColumnList() + ", " + schema::deferredColumnList()
                             + " FROM " + schema::tableName + " LIMIT 0");
        r.hasListingIndex = r.objectExists("index", schema::listingIndexName);
        r.hasSegmentRows = r.objectExists("table", schema::segmentTableName);
        // The schema is read by now, and its text may well be longer than a
        // row's value may: the limit is for the rows.
        r.connection.setValueSizeLimit(limits_.valueBytes);
    } catch (const StoreError& error) {
        if (isInterruption(error))
            cutShort_ = true;
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Schema dell'archivio messo da parte %1 illeggibile: %2").arg(name, error.logText());
        return false;
    }
    if (r.shouldStop()) {
        cutShort_ = true;
        return false;
    }
    opened_ = true;
    findRows();
    qCInfo(lcMeetingStore).noquote()
        << QStringLiteral("Archivio messo da parte %1: %2 riunioni trovate").arg(name).arg(rows_.size());
    return true;
}

void StoreSalvage::findRows()
{
    Reader& r = *reader_;
    QSet<qint64> found;
    const auto full = [&] { return found.size() >= limits_.rows; };
    const auto take = [&](qint64 row) {
        if (!full())
            found.insert(row);
    };
    bool damageLogged = false;
    const auto noteDamage = [&](const char* where, const StoreError& error) {
        if (isInterruption(error)) {
            cutShort_ = true;
            return;
        }
        if (!std::exchange(damageLogged, true))
            qCWarning(lcMeetingStore).noquote() << QStringLiteral("Archivio messo da parte: pagina danneggiata %1 (%2)")
                                                       .arg(QLatin1String(where), error.logText());
    };

    // The listing index holds every row's rowid on pages of its own: rows on
    // a damaged page of the table are still named there. From its start
    // until damage stops the walk, then from its end.
    if (r.hasListingIndex) {
        bool whole = false;
        try {
            sqlite::Statement statement = r.connection.prepare(QByteArray("SELECT rowid FROM ") + schema::tableName
                                                               + " INDEXED BY " + schema::listingIndexName);
            while (!full() && statement.step())
                take(statement.integer(0));
            whole = true;
        } catch (const StoreError& error) {
            noteDamage("nell'indice", error);
        }
        if (!whole && !cutShort_) {
            try {
                sqlite::Statement statement = r.connection.prepare(
                    QByteArray("SELECT rowid FROM ") + schema::tableName + " INDEXED BY " + schema::listingIndexName
                    + " ORDER BY " + schema::column(StoredMeeting::Property::id).name + " DESC");
                while (!full() && statement.step())
                    take(statement.integer(0));
            } catch (const StoreError& error) {
                noteDamage("nell'indice", error);
            }
        }
    }

    // The table in row order. Damage spans a range of rows (those under a
    // page): a seek into it fails and one past it reads, so the first row
    // past it is found by doubling the step from the last row read, then
    // halving back between the last seek that failed and the first that read.
    qint64 from = kFirstRow;
    bool atEnd = false;
    while (!atEnd && !cutShort_ && !full()) {
        try {
            sqlite::Statement statement = r.connection.prepare(QByteArray("SELECT rowid FROM ") + schema::tableName
                                                               + " NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid");
            statement.bind(1, from);
            atEnd = true;
            while (!full() && statement.step()) {
                const qint64 row = statement.integer(0);
                take(row);
                if (row == kLastRow)
                    break;
                from = row + 1;
            }
        } catch (const StoreError& error) {
            atEnd = false;
            noteDamage("nella tabella", error);
            if (cutShort_)
                break;
            // `from` is where the walk met the damage: the first seek that reads lies past it.
            qint64 failed = from;
            std::optional<qint64> reads;
            std::optional<qint64> firstRead;
            bool interrupted = false;
            // A seek from `at`: it reads (and gives the first row from there), or meets the damage.
            const auto seek = [&](qint64 at) {
                try {
                    firstRead = r.firstRowFrom(at);
                    reads = at;
                } catch (const StoreError& missed) {
                    interrupted = isInterruption(missed);
                    failed = at;
                }
            };
            for (quint64 step = 1; !reads && r.seeksLeft > 0 && !interrupted; step *= 2) {
                const qint64 at = step >= distance(failed, kLastRow)
                    ? kLastRow
                    : static_cast<qint64>(static_cast<quint64>(failed) + step);
                seek(at);
                if (!reads && at == kLastRow)
                    break;
            }
            while (reads && distance(failed, *reads) > 1 && r.seeksLeft > 0 && !interrupted)
                seek(static_cast<qint64>(static_cast<quint64>(failed) + distance(failed, *reads) / 2));
            if (interrupted || r.shouldStop()) {
                cutShort_ = true;
                break;
            }
            if (!reads) {
                // The seeks ran out before one read, or nothing past the damage reads at all.
                walkStopped_ = r.seeksLeft <= 0;
                break;
            }
            if (distance(failed, *reads) > 1)
                walkStopped_ = true; // the seeks ran out between the two: rows there may be missed
            if (!firstRead)
                break; // nothing past the damage
            from = *reads;
        }
    }
    if (full())
        walkStopped_ = true;
    if (pastDeadline())
        cutShort_ = true;
    rows_ = QList<qint64>(found.cbegin(), found.cend());
    std::sort(rows_.begin(), rows_.end());
}

QList<StoreSalvage::Values> StoreSalvage::next()
{
    QList<Values> batch;
    if (!opened_)
        return batch;
    Reader& r = *reader_;
    if (cutShort_ || r.shouldStop())
        cutShort_ = true;
    qint64 bytes = 0;
    while (!cutShort_ && next_ < rows_.size() && batch.size() < limits_.batchRows && bytes < limits_.batchBytes) {
        if (r.shouldStop()) {
            cutShort_ = true;
            break;
        }
        const qint64 row = rows_.at(next_++);
        try {
            std::optional<Values> values = storedrow::read(r.connection, row, r.hasSegmentRows);
            if (!values)
                continue; // named by a damaged index, and no row of the table
            const auto* id = std::get_if<QString>(&(*values)[StoredMeeting::slot(StoredMeeting::Property::id)]);
            if (!id || id->isEmpty()) {
                ++unreadable_;
                continue;
            }
            for (const StoredMeeting::Value& value : *values)
                bytes += valueBytes(value);
            batch.append(std::move(*values));
        } catch (const StoreError& error) {
            if (isInterruption(error)) {
                cutShort_ = true;
                break;
            }
            if (++unreadable_ <= 3)
                qCWarning(lcMeetingStore).noquote()
                    << QStringLiteral("Riunione della riga %1 dell'archivio messo da parte illeggibile: %2")
                           .arg(row)
                           .arg(error.logText());
        }
    }
    if (cutShort_ && next_ < rows_.size()) {
        // What was not read counts as not brought back.
        cutAt_ = next_;
        notReached_ = static_cast<int>(rows_.size() - next_);
        next_ = rows_.size();
    }
    return batch;
}

void StoreSalvage::skipRowsBefore(qint64 row)
{
    if (!opened_)
        return;
    next_ = std::max(next_, std::lower_bound(rows_.cbegin(), rows_.cend(), row) - rows_.cbegin());
}

std::optional<qint64> StoreSalvage::nextRow() const
{
    const qsizetype at = notReached_ > 0 ? cutAt_ : next_;
    if (at >= rows_.size())
        return std::nullopt;
    return rows_.at(at);
}

StoreSalvage::Brought StoreSalvage::bringBack(const QList<Values>& rows, MeetingStore& store)
{
    const auto idOf = [](const Values& values) {
        const auto* id = std::get_if<QString>(&values[StoredMeeting::slot(StoredMeeting::Property::id)]);
        return id ? *id : QString();
    };
    Brought brought;
    QStringList ids;
    for (const Values& values : rows)
        ids.append(idOf(values));
    // A context of its own: a save that fails leaves nothing pending in the
    // main context for the next save to fail on.
    MeetingContext context(store.container());
    QSet<QString> present;
    try {
        for (const StoredMeetingPtr& meeting : context.fetch(ids))
            present.insert(meeting->id());
    } catch (const StoreError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Libreria nuova illeggibile: riunioni non riportate (%1)").arg(error.logText());
        brought.refused = static_cast<int>(rows.size());
        return brought;
    }
    QStringList inserted;
    for (const Values& values : rows) {
        const QString id = idOf(values);
        if (id.isEmpty()) {
            ++brought.refused;
            continue;
        }
        if (present.contains(id)) {
            ++brought.present;
            continue;
        }
        present.insert(id);
        context.insert(StoredMeeting::withStoredValues(values));
        inserted.append(id);
    }
    if (inserted.isEmpty())
        return brought;
    try {
        store.save(context, QStringLiteral("store-salvage"));
    } catch (const StoreError& error) {
        for (const QString& id : std::as_const(inserted))
            ++(error.leftUnsaved(id) ? brought.refused : brought.written);
        return brought;
    }
    brought.written = static_cast<int>(inserted.size());
    return brought;
}

} // namespace talvo::library
