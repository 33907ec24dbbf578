#include "MeetingLibrary/MeetingContext.h"

#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/StoredRow.h"
#include "Support/Coding/Json.h"

#include <QByteArrayList>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace talvo::library {

using P = StoredMeeting::Property;
using K = schema::ColumnKind;

namespace {

// Times are stored as seconds since 2001-01-01T00:00:00Z, the form the
// library has always kept; the record holds seconds since 1970.
void bindValue(sqlite::Statement& statement, int index, const schema::Column& column, const StoredMeeting::Value& value)
{
    if (std::holds_alternative<std::monostate>(value)) {
        switch (column.kind) {
        case K::text:
            statement.bind(index, QString());
            return;
        case K::real:
            statement.bind(index, 0.0);
            return;
        case K::time:
            statement.bind(index, -Date::referenceDateOffset);
            return;
        case K::boolean:
            statement.bind(index, qint64{0});
            return;
        default:
            statement.bindNull(index);
            return;
        }
    }
    switch (column.kind) {
    case K::text:
    case K::optionalText:
        statement.bind(index, std::get<QString>(value));
        return;
    case K::real:
        statement.bind(index, std::get<double>(value));
        return;
    case K::time:
    case K::optionalTime:
        statement.bind(index, Date::fromSecondsSince1970(std::get<double>(value)).secondsSince2001());
        return;
    case K::boolean:
    case K::optionalBoolean:
        statement.bind(index, qint64{std::get<bool>(value) ? 1 : 0});
        return;
    case K::json:
        statement.bindBlob(index, std::get<QByteArray>(value));
        return;
    }
}

quint32 bigEndian32(const char* bytes)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[i]);
    return value;
}

// What a "-wal" beside the file holds for SQLite: the pages its committed
// frames carry, and the database's page count after its last commit.
struct JournalPages {
    QSet<quint32> pages;
    quint32 pageCount = 0; // none: no commit in the journal
};

// SQLite reads a "-wal" only up to the first frame that does not belong to
// it (another salt: a frame left from before the journal last restarted; a
// checksum that fails: a write cut short) and uses only whole commits: the
// same walk here, so that a page counts only where SQLite will find it.
JournalPages readJournalPages(const QString& path, quint32 pageSize)
{
    JournalPages result;
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly))
        return result;
    const QByteArray header = journal.read(32);
    if (header.size() < 32)
        return result;
    const quint32 magic = bigEndian32(header.constData());
    if ((magic & 0xFFFFFFFEu) != 0x377f0682u || bigEndian32(header.constData() + 8) != pageSize)
        return result;
    // The checksum adds 32-bit words read in the byte order the magic names.
    const bool bigEndianWords = (magic & 1u) != 0;
    quint32 sum1 = 0;
    quint32 sum2 = 0;
    const auto addToChecksum = [&](const char* bytes, qsizetype size) {
        for (qsizetype i = 0; i + 8 <= size; i += 8) {
            quint32 first = bigEndian32(bytes + i);
            quint32 second = bigEndian32(bytes + i + 4);
            if (!bigEndianWords) {
                first = qbswap(first);
                second = qbswap(second);
            }
            sum1 += first + sum2;
            sum2 += second + sum1;
        }
    };
    addToChecksum(header.constData(), 24);
    if (sum1 != bigEndian32(header.constData() + 24) || sum2 != bigEndian32(header.constData() + 28))
        return result;
    const QByteArray salt = header.mid(16, 8);

    QSet<quint32> uncommitted;
    for (;;) {
        const QByteArray frame = journal.read(24 + pageSize);
        if (frame.size() < 24 + static_cast<qsizetype>(pageSize))
            break;
        const quint32 page = bigEndian32(frame.constData());
        if (page == 0 || frame.mid(8, 8) != salt)
            break;
        addToChecksum(frame.constData(), 8);
        addToChecksum(frame.constData() + 24, pageSize);
        if (sum1 != bigEndian32(frame.constData() + 16) || sum2 != bigEndian32(frame.constData() + 20))
            break;
        uncommitted.insert(page);
        const quint32 pageCountAfterCommit = bigEndian32(frame.constData() + 4);
        if (pageCountAfterCommit != 0) {
            result.pages.unite(uncommitted);
            uncommitted.clear();
            result.pageCount = pageCountAfterCommit;
        }
    }
    return result;
}

// A database file cut short (a failed copy, a full disk): each page the
// database has must be in the file or in the journal beside it. The count
// comes from the journal's last commit or, with none, from the file's own
// header (the count at its last checkpoint). Cheaper than reading every page
// to find the hole. Throws StoreError (SQLITE_CORRUPT).
void checkFileLength(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // SQLite has the file open: its own reads report what is wrong
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return;
    const auto bigEndian = [&](int offset, int size) {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<quint8>(header.at(offset + i));
        return value;
    };
    quint32 pageSize = bigEndian(16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return; // not a page size: SQLite's own reads report the file
    const quint32 changeCounter = bigEndian(24, 4);
    const quint32 validFor = bigEndian(92, 4);
    // An older writer may have left the size unkept: it counts only when valid.
    const quint32 headerPages = validFor == changeCounter ? bigEndian(28, 4) : 0;
    // A checkpoint writes the first page, with the new page count, before the
    // pages that make the file longer; until it ends they are only in the
    // "-wal". A kill in between leaves a short file that is whole with its
    // journal: the pages missing from the file must be there, each of them.
    // A journal rewriting the same pages many times over forgives no more.
    const JournalPages journal = readJournalPages(path + QStringLiteral("-wal"), pageSize);
    const quint32 pages = journal.pageCount != 0 ? journal.pageCount : headerPages;
    const qint64 pagesInFile = file.size() / pageSize;
    for (qint64 page = pagesInFile + 1; page <= pages; ++page) {
        if (!journal.pages.contains(static_cast<quint32>(page)))
            throw StoreError::sqlite(
                11,
                QStringLiteral("il file è più corto delle %1 pagine che dice di avere: la pagina %2 manca anche "
                               "dal giornale")
                    .arg(pages)
                    .arg(page),
                path);
    }
}

const QByteArray& selectListingSql()
{
    static const QByteArray sql = QByteArray("SELECT rowid, ") + schema::eagerColumnList() + " FROM "
        + schema::tableName + " INDEXED BY " + schema::listingIndexName;
    return sql;
}

// An enum's wire texts, measured once for a whole listing rather than at
// every row, and a stored text read through them.
template <typename E>
std::vector<std::pair<std::string_view, E>> wireTexts(E)
{
    std::vector<std::pair<std::string_view, E>> texts;
    for (const auto& c : enumTable(E{}).cases())
        texts.emplace_back(c.wire, c.value);
    return texts;
}

template <typename E>
E decodeWire(const std::vector<std::pair<std::string_view, E>>& texts, std::string_view wire, E fallback)
{
    for (const auto& [text, value] : texts)
        if (text == wire)
            return value;
    return fallback;
}

// The places of the values read in the listing index's order, in row order;
// rowOf gives the row of the value at a place.
template <typename RowOf>
std::vector<qsizetype> placesInRowOrder(qsizetype count, qint64 firstRow, qint64 lastRow, RowOf rowOf)
{
    std::vector<qsizetype> places;
    places.reserve(static_cast<std::size_t>(count));
    if (count > 0 && lastRow - firstRow < 4 * static_cast<qint64>(count)) {
        // Row numbers are dense (SQLite hands them out in order, and only
        // deletions leave gaps): each meeting goes to its row's place.
        std::vector<qsizetype> byRow(static_cast<std::size_t>(lastRow - firstRow + 1), -1);
        for (qsizetype i = 0; i < count; ++i)
            byRow[static_cast<std::size_t>(rowOf(i) - firstRow)] = i;
        for (const qsizetype index : byRow)
            if (index >= 0)
                places.push_back(index);
    } else {
        std::vector<std::pair<qint64, qsizetype>> byRow;
        byRow.reserve(static_cast<std::size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            byRow.emplace_back(rowOf(i), i);
        std::sort(byRow.begin(), byRow.end());
        for (const auto& [row, index] : byRow)
            places.push_back(index);
    }
    return places;
}

const QByteArray& selectListedSql()
{
    static const QByteArray sql = QByteArray("SELECT rowid, ") + schema::listedColumnList() + " FROM "
        + schema::tableName + " INDEXED BY " + schema::listingIndexName;
    return sql;
}

const QByteArray& upsertSql()
{
    static const QByteArray sql = [] {
        QByteArrayList names;
        QByteArrayList marks;
        QByteArrayList updates;
        for (P p : schema::rowOrder()) {
            const QByteArray name = schema::column(p).name;
            names.append(name);
            marks.append("?");
            if (p != P::id)
                updates.append(name + " = excluded." + name);
        }
        return QByteArray("INSERT INTO ") + schema::tableName + " (" + names.join(", ") + ") VALUES ("
            + marks.join(", ") + ") ON CONFLICT(id) DO UPDATE SET " + updates.join(", ") + " RETURNING rowid";
    }();
    return sql;
}

} // namespace

// ---------------------------------------------------------------- MeetingContext

MeetingContext::MeetingContext(MeetingContainer& container) : container_(container) {}

MeetingContext::~MeetingContext()
{
    // Records may outlive the context: they keep their values, large columns
    // included, and stop reporting to it.
    for (const auto& weak : std::as_const(rows_)) {
        if (const StoredMeetingPtr meeting = weak.lock()) {
            ensureDetails(*meeting);
            tracking(*meeting).tracker = nullptr;
        }
    }
    for (const StoredMeetingPtr& meeting : std::as_const(pending_))
        tracking(*meeting).tracker = nullptr;
    for (const StoredMeetingPtr& meeting : std::as_const(refused_))
        tracking(*meeting).tracker = nullptr;
}

void MeetingContext::adopt(const StoredMeetingPtr& meeting)
{
    // A new change: should it fail too, that is news.
    tracking(*meeting).failureReported = false;
    if (!tracking(*meeting).queued) {
        refused_.removeOne(meeting); // changed again: its next save tries once more
        tracking(*meeting).queued = true;
        pending_.append(meeting);
    }
}

void MeetingContext::insert(const StoredMeetingPtr& meeting)
{
    if (!meeting)
        return;
    if (tracking(*meeting).tracker == this) {
        tracking(*meeting).pendingDelete = false;
        // Asked to be written again: a failure now is this save's own.
        tracking(*meeting).failureReported = false;
        return;
    }
    if (tracking(*meeting).tracker) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("Riunione %1 già in un altro contesto: non inserita").arg(meeting->id());
        return;
    }
    tracking(*meeting).tracker = this;
    tracking(*meeting).pendingInsert = true;
    tracking(*meeting).pendingDelete = false;
    adopt(meeting);
}

void MeetingContext::remove(const StoredMeetingPtr& meeting)
{
    if (!meeting || tracking(*meeting).tracker != this)
        return;
    if (tracking(*meeting).pendingInsert) {
        // Never written: forgetting it is enough.
        pending_.removeOne(meeting);
        refused_.removeOne(meeting);
        tracking(*meeting).queued = false;
        tracking(*meeting).pendingInsert = false;
        tracking(*meeting).tracker = nullptr;
        return;
    }
    ensureDetails(*meeting);
    tracking(*meeting).pendingDelete = true;
    adopt(meeting);
}

void MeetingContext::meetingChanged(StoredMeeting& meeting) { adopt(meeting.shared_from_this()); }

StoredMeetingPtr MeetingContext::materialise(sqlite::Statement& row)
{
    const qint64 rowId = row.integer(0);
    if (const StoredMeetingPtr known = rows_.value(rowId).lock())
        return known; // the record in memory, with any change not yet saved
    auto meeting = makeForRow();
    int index = 1;
    for (P p : schema::rowOrder()) {
        const schema::Column& column = schema::column(p);
        if (column.deferred)
            continue;
        storedValues(*meeting)[StoredMeeting::slot(p)] = storedrow::readValue(row, index++, column);
    }
    tracking(*meeting).rowId = rowId;
    tracking(*meeting).detailsLoaded = false;
    tracking(*meeting).tracker = this;
    rows_.insert(rowId, meeting);
    return meeting;
}

QList<StoredMeetingPtr> MeetingContext::fetchAll()
{
    // Entries of records that no one holds any more.
    for (auto it = rows_.begin(); it != rows_.end();)
        it = it->expired() ? rows_.erase(it) : std::next(it);

    QList<StoredMeetingPtr> result;
    // Read from the listing index alone, in its order, then put in row order:
    // sorting ten thousand pointers costs less than reading the table.
    sqlite::Statement statement = container_.connection().prepare(selectListingSql());
    while (statement.step()) {
        StoredMeetingPtr meeting = materialise(statement);
        if (!tracking(*meeting).pendingDelete)
            result.append(meeting);
    }
    std::sort(result.begin(), result.end(), [](const StoredMeetingPtr& a, const StoredMeetingPtr& b) {
        return tracking(*a).rowId < tracking(*b).rowId;
    });
    for (const QList<StoredMeetingPtr>* unwritten : {&pending_, &refused_})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                result.append(meeting);
    return result;
}

StoredMeetingPtr MeetingContext::fetch(const QString& id)
{
    for (const QList<StoredMeetingPtr>* unwritten : {&pending_, &refused_})
        for (auto it = unwritten->crbegin(); it != unwritten->crend(); ++it)
            if (tracking(**it).pendingInsert && (*it)->id() == id)
                return *it;
    // The listing index holds every eager column, id first: the row itself,
    // which its transcript fills, is not read.
    sqlite::Statement statement = container_.connection().prepare(selectListingSql() + " WHERE id = ?1");
    statement.bind(1, id);
    if (!statement.step())
        return nullptr;
    StoredMeetingPtr meeting = materialise(statement);
    return tracking(*meeting).pendingDelete ? nullptr : meeting;
}

QList<StoredMeetingPtr> MeetingContext::fetch(const QStringList& ids)
{
    QList<StoredMeetingPtr> found;
    if (ids.size() <= 64) {
        for (const QString& id : ids)
            if (StoredMeetingPtr meeting = fetch(id))
                found.append(std::move(meeting));
        return found;
    }
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    QHash<QString, StoredMeetingPtr> byID;
    byID.reserve(wanted.size());
    sqlite::Statement statement = container_.connection().prepare(selectListingSql());
    while (statement.step()) {
        // The first listed column is the id.
        QString id = statement.text(1);
        if (!wanted.contains(id))
            continue;
        StoredMeetingPtr meeting = materialise(statement);
        if (!tracking(*meeting).pendingDelete)
            byID.insert(std::move(id), std::move(meeting));
    }
    // A record inserted and not yet saved stands for its id, as in fetch(id).
    for (const QList<StoredMeetingPtr>* unwritten : {&refused_, &pending_})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert && wanted.contains(meeting->id()))
                byID.insert(meeting->id(), meeting);
    found.reserve(ids.size());
    for (const QString& id : ids)
        if (StoredMeetingPtr meeting = byID.value(id))
            found.append(std::move(meeting));
    return found;
}

QList<ListedMeeting> MeetingContext::fetchListing() { return listing(false); }

QList<ListedMeeting> MeetingContext::fetchTrashListing() { return listing(true); }

QList<ListedCaptureState> MeetingContext::fetchCaptureStates()
{
    QList<ListedCaptureState> read;
    // The row of each value read.
    std::vector<qint64> rows;
    read.reserve(listingSizeHint_);
    rows.reserve(static_cast<std::size_t>(listingSizeHint_));
    sqlite::Statement statement = container_.connection().prepare(
        QByteArray("SELECT rowid, ") + schema::column(P::id).name + ", " + schema::column(P::captureStateRaw).name
        + " FROM " + schema::tableName + " INDEXED BY " + schema::listingIndexName);
    const auto captureStates = wireTexts(CaptureState{});
    qint64 firstRow = std::numeric_limits<qint64>::max();
    qint64 lastRow = 0;
    while (statement.step()) {
        const qint64 rowId = statement.integer(0);
        firstRow = std::min(firstRow, rowId);
        lastRow = std::max(lastRow, rowId);
        if (const auto known = rows_.constFind(rowId); known != rows_.cend()) {
            if (const StoredMeetingPtr meeting = known->lock()) {
                if (!tracking(*meeting).pendingDelete) {
                    rows.push_back(rowId);
                    read.append({meeting->id(), meeting->captureState()});
                }
                continue;
            }
        }
        rows.push_back(rowId);
        read.append({statement.text(1),
                     statement.isNull(2) ? CaptureState::completed
                                         : decodeWire(captureStates, statement.textBytes(2), CaptureState::completed)});
    }
    QList<ListedCaptureState> result;
    result.reserve(read.size());
    for (const qsizetype index : placesInRowOrder(read.size(), firstRow, lastRow,
                                                  [&rows](qsizetype i) { return rows[static_cast<std::size_t>(i)]; }))
        result.append(std::move(read[index]));
    for (const QList<StoredMeetingPtr>* unwritten : {&pending_, &refused_})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                result.append({meeting->id(), meeting->captureState()});
    return result;
}

QList<ListedMeeting> MeetingContext::listing(bool trashOnly)
{
    // Read in the index's order (the meetings' ids), kept as plain values and
    // the texts' UTF-8 bytes, then made into meetings in row order. The
    // listing is what the window waits for at launch, and the listing it
    // replaces is freed at each refresh: strings made in the order they are
    // kept lie in the heap in that order, and are later read and freed in
    // it, where strings made in the index's order were each a cache miss to
    // free (1.5 ms of the 8 ms of a listing of 10,000).
    struct ReadRow {
        qint64 rowId = 0;
        double startedAt = 0;
        double durationSeconds = 0;
        double deletedAt = 0;
        // Where the id's UTF-8 bytes start in texts, the title's right after
        // them; a size of -1 is a NULL (SQLite's texts are shorter than 2 GiB).
        qsizetype textsAt = 0;
        qint32 idSize = -1;
        qint32 titleSize = -1;
        // Into owners, -1 for none; into held, -1 for a row read from the index.
        qint32 owner = -1;
        qint32 held = -1;
        DeliveryState deliveryState : 8 = DeliveryState::pending;
        CaptureState captureState : 8 = CaptureState::completed;
        bool systemAudioMissing = false;
        bool inTrash = false;
    };
    std::vector<ReadRow> rows;
    std::string texts;
    // A record in memory shows its values as they stand, in the trash or not
    // whatever its row says.
    QList<ListedMeeting> held;
    // Most meetings of a library have one owner: one string for all of them.
    std::vector<std::pair<std::string, QString>> owners;
    qint32 lastOwner = -1;
    if (!trashOnly) {
        rows.reserve(static_cast<std::size_t>(listingSizeHint_));
        texts.reserve(static_cast<std::size_t>(listingSizeHint_) * 64);
    }
    const auto keep = [trashOnly](const ListedMeeting& listed) { return !trashOnly || listed.deletedAt.has_value(); };
    const auto appendText = [&texts](std::string_view bytes, bool isNull, qint32& size) {
        if (isNull)
            return;
        size = static_cast<qint32>(bytes.size());
        texts.append(bytes);
    };
    QSet<qint64> heldRowsRead;
    sqlite::Statement statement = container_.connection().prepare(
        trashOnly ? selectListedSql() + " WHERE " + schema::column(P::deletedAt).name + " IS NOT NULL"
                  : selectListedSql());
    const auto deliveryStates = wireTexts(DeliveryState{});
    const auto captureStates = wireTexts(CaptureState{});
    qint64 firstRow = std::numeric_limits<qint64>::max();
    qint64 lastRow = 0;
    while (statement.step()) {
        ReadRow row;
        row.rowId = statement.integer(0);
        firstRow = std::min(firstRow, row.rowId);
        lastRow = std::max(lastRow, row.rowId);
        if (const auto known = rows_.constFind(row.rowId); known != rows_.cend()) {
            if (const StoredMeetingPtr meeting = known->lock()) {
                if (trashOnly)
                    heldRowsRead.insert(row.rowId);
                if (ListedMeeting listed = ListedMeeting::of(*meeting);
                    !tracking(*meeting).pendingDelete && keep(listed)) {
                    row.held = static_cast<qint32>(held.size());
                    held.append(std::move(listed));
                    rows.push_back(row);
                }
                continue;
            }
        }
        // The columns in the order of schema::listedColumnList(), after the rowid.
        row.textsAt = static_cast<qsizetype>(texts.size());
        appendText(statement.textBytes(1), statement.isNull(1), row.idSize);
        appendText(statement.textBytes(2), statement.isNull(2), row.titleSize);
        row.startedAt = statement.real(3);
        row.durationSeconds = statement.real(4);
        row.deliveryState = decodeWire(deliveryStates, statement.textBytes(5), DeliveryState::pending);
        row.captureState = statement.isNull(6)
            ? CaptureState::completed
            : decodeWire(captureStates, statement.textBytes(6), CaptureState::completed);
        row.systemAudioMissing = statement.integer(7) != 0;
        row.inTrash = !statement.isNull(8);
        if (row.inTrash)
            row.deletedAt = statement.real(8);
        if (!statement.isNull(9)) {
            const std::string_view bytes = statement.textBytes(9);
            if (lastOwner < 0 || owners[static_cast<std::size_t>(lastOwner)].first != bytes) {
                // A few accounts are looked for; past them each change of owner is a string of its own.
                const auto searched = owners.cend() - std::min<std::ptrdiff_t>(std::ssize(owners), 8);
                const auto found =
                    std::find_if(searched, owners.cend(), [bytes](const auto& owner) { return owner.first == bytes; });
                if (found == owners.cend()) {
                    owners.emplace_back(std::string(bytes), statement.text(9));
                    lastOwner = static_cast<qint32>(owners.size()) - 1;
                } else {
                    lastOwner = static_cast<qint32>(found - owners.cbegin());
                }
            }
            row.owner = lastOwner;
        }
        rows.push_back(row);
    }
    if (trashOnly) {
        // Records moved to the trash since their last save, whose rows say otherwise.
        for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
            if (heldRowsRead.contains(it.key()))
                continue;
            const StoredMeetingPtr meeting = it.value().lock();
            if (!meeting || tracking(*meeting).pendingDelete || !meeting->deletedAt())
                continue;
            firstRow = std::min(firstRow, it.key());
            lastRow = std::max(lastRow, it.key());
            ReadRow row;
            row.rowId = it.key();
            row.held = static_cast<qint32>(held.size());
            held.append(ListedMeeting::of(*meeting));
            rows.push_back(row);
        }
    } else {
        listingSizeHint_ = static_cast<qsizetype>(rows.size());
    }

    const auto text = [&texts](qsizetype at, qint32 size) {
        return size < 0 ? QString() : QString::fromUtf8(texts.data() + at, size);
    };
    QList<ListedMeeting> result;
    result.reserve(static_cast<qsizetype>(rows.size()));
    const auto append = [&](ReadRow& row) {
        if (row.held >= 0) {
            result.append(std::move(held[row.held]));
            return;
        }
        ListedMeeting& listed = result.emplaceBack();
        listed.id = text(row.textsAt, row.idSize);
        listed.title = text(row.textsAt + std::max(row.idSize, 0), row.titleSize);
        listed.startedAt = Date::fromSecondsSince2001(row.startedAt);
        listed.durationSeconds = row.durationSeconds;
        listed.deliveryState = row.deliveryState;
        listed.captureState = row.captureState;
        listed.systemAudioMissing = row.systemAudioMissing;
        if (row.inTrash)
            listed.deletedAt = Date::fromSecondsSince2001(row.deletedAt);
        if (row.owner >= 0)
            listed.ownerSubject = owners[static_cast<std::size_t>(row.owner)].second;
    };
    const std::vector<qsizetype> order =
        placesInRowOrder(static_cast<qsizetype>(rows.size()), firstRow, lastRow,
                         [&rows](qsizetype i) { return rows[static_cast<std::size_t>(i)].rowId; });
    // Rows and texts are read at random from a megabyte or so, past the
    // processor's nearer caches: each is asked for a few meetings ahead.
    constexpr std::size_t ahead = 8;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + 2 * ahead < order.size())
            __builtin_prefetch(&rows[static_cast<std::size_t>(order[k + 2 * ahead])]);
        if (k + ahead < order.size()) {
            const ReadRow& next = rows[static_cast<std::size_t>(order[k + ahead])];
            __builtin_prefetch(texts.data() + next.textsAt);
            __builtin_prefetch(texts.data() + next.textsAt + std::max(next.idSize, 0));
        }
        append(rows[static_cast<std::size_t>(order[k])]);
    }
    for (const QList<StoredMeetingPtr>* unwritten : {&pending_, &refused_})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                if (ListedMeeting listed = ListedMeeting::of(*meeting); keep(listed))
                    result.append(std::move(listed));
    return result;
}

void MeetingContext::setSegmentsIncrementally(const StoredMeetingPtr& meeting,
                                              const QList<meeting::TranscriptSegment>& segments)
{
    if (!meeting)
        return;
    const Tracking& state = tracking(*meeting);
    if (state.tracker != this || state.rowId == 0 || state.pendingInsert || state.pendingDelete
        || state.changed.test(StoredMeeting::slot(P::segmentsJSON)) || segments.isEmpty()) {
        // The whole value, which takes the place of any segment rows when it is saved.
        meeting->setSegments(segments);
        return;
    }
    segmentRows_[state.rowId].wanted = segments;
    adopt(meeting);
}

auto MeetingContext::writeSegmentRows(StoredMeeting& meeting, qint64 writtenRow) -> SegmentRowsWrite
{
    sqlite::Connection& connection = container_.connection();
    const Tracking& state = tracking(meeting);
    const auto clearFrom = [&](qint64 row, qsizetype position) {
        sqlite::Statement statement = connection.prepare(QByteArray("DELETE FROM ") + schema::segmentTableName
                                                         + " WHERE meetingRow = ?1 AND position >= ?2");
        statement.bind(1, row);
        statement.bind(2, static_cast<qint64>(position));
        statement.step();
    };
    if (state.pendingDelete) {
        clearFrom(state.rowId, 0);
        return SegmentRowsWrite::cleared;
    }
    if (state.pendingInsert || state.changed.test(StoredMeeting::slot(P::segmentsJSON))) {
        // The row now holds the whole transcript.
        if (writtenRow != 0)
            clearFrom(writtenRow, 0);
        return SegmentRowsWrite::cleared;
    }
    const auto log = segmentRows_.constFind(state.rowId);
    if (log == segmentRows_.cend() || !log->wanted)
        return SegmentRowsWrite::none;
    const QList<meeting::TranscriptSegment>& written = log->written;
    const QList<meeting::TranscriptSegment>& wanted = *log->wanted;
    // What this context wrote and still stands stays; the rest is written
    // again. Segments are compared whole: the last turn grows as words come.
    qsizetype kept = 0;
    const qsizetype common = std::min(written.size(), wanted.size());
    while (kept < common && written.at(kept) == wanted.at(kept))
        ++kept;
    clearFrom(state.rowId, kept);
    sqlite::Statement insert = connection.prepare(QByteArray("INSERT INTO ") + schema::segmentTableName
                                                  + " (meetingRow, position, segment) VALUES (?1, ?2, ?3)");
    for (qsizetype position = kept; position < wanted.size(); ++position) {
        QByteArray encoded;
        try {
            encoded = encodeJson(wanted.at(position));
        } catch (const EncodeError&) {
            // A segment that cannot be written (a number JSON cannot hold) is
            // left out alone, not with the whole transcript.
            qCWarning(lcMeetingStore).noquote()
                << QStringLiteral("Segmento %1 della riunione %2 non scrivibile: tralasciato")
                       .arg(position)
                       .arg(meeting.id());
            continue;
        }
        insert.reset();
        insert.bind(1, state.rowId);
        insert.bind(2, static_cast<qint64>(position));
        insert.bindBlob(3, encoded);
        insert.step();
    }
    return SegmentRowsWrite::updated;
}

void MeetingContext::loadDetails(StoredMeeting& meeting)
{
    Tracking& state = tracking(meeting);
    if ((state.detailsLoaded && !state.segmentRowsNewer) || state.rowId == 0)
        return;
    const auto segmentsSlot = StoredMeeting::slot(P::segmentsJSON);
    try {
        if (!state.detailsLoaded) {
            sqlite::Statement statement =
                container_.connection().prepare(QByteArray("SELECT ") + schema::deferredColumnList() + " FROM "
                                                + schema::tableName + " WHERE rowid = ?1");
            statement.bind(1, state.rowId);
            if (statement.step()) {
                int index = 0;
                for (P p : schema::rowOrder()) {
                    const schema::Column& column = schema::column(p);
                    if (!column.deferred)
                        continue;
                    // A value written since the fetch is newer than the row.
                    if (!state.changed.test(StoredMeeting::slot(p)))
                        storedValues(meeting)[StoredMeeting::slot(p)] = storedrow::readValue(statement, index, column);
                    ++index;
                }
            }
        }
        // Segments kept as rows of their own stand for the column.
        if (!state.changed.test(segmentsSlot)) {
            std::optional<QByteArray> rows = storedrow::segmentRowsJSON(container_.connection(), state.rowId);
            state.segmentsInRows = rows.has_value();
            if (rows)
                storedValues(meeting)[segmentsSlot] = std::move(*rows);
        }
        state.detailsLoaded = true;
        state.segmentRowsNewer = false;
        state.detailsUnreadable = false;
    } catch (const StoreError& error) {
        // Left unloaded: the next read tries again. The views read a record
        // at every redraw: a row that stays unreadable (a damaged page) is
        // news once, not at each of them.
        if (!std::exchange(state.detailsUnreadable, true))
            qCWarning(lcMeetingStore).noquote()
                << QStringLiteral("Dettagli della riunione %1 non letti: %2").arg(meeting.id(), error.logText());
    }
}

void MeetingContext::writeSearchTexts(const StoredMeeting& meeting, qint64 writtenRow, SegmentRowsWrite segments)
{
    const Tracking& state = tracking(const_cast<StoredMeeting&>(meeting));
    if (state.pendingDelete) {
        textindex::remove(container_.connection(), state.rowId);
        return;
    }
    if (writtenRow == 0)
        return;
    // What the indexed texts are made of; a rename, a trash or a delivery
    // leaves them as they are.
    static const std::bitset<StoredMeeting::propertyCount> textValues = [] {
        std::bitset<StoredMeeting::propertyCount> textSlots;
        for (P p : {P::aiSummary, P::rawText, P::segmentsJSON, P::notesJSON, P::captureStateRaw})
            textSlots.set(StoredMeeting::slot(p));
        return textSlots;
    }();
    if (segments == SegmentRowsWrite::updated) {
        // Turns written one by one, as a capture's checkpoints and its stop
        // write them: indexing the whole transcript would make each of them
        // cost as much as the meeting is long. The meeting is indexed by the
        // next save of its texts, or when the store is next opened; until
        // then a search reads it through.
        textindex::remove(container_.connection(), writtenRow);
        return;
    }
    if (state.pendingInsert || (state.changed & textValues).any())
        indexRowTexts(writtenRow);
}

void MeetingContext::indexRowTexts(qint64 rowId)
{
    sqlite::Connection& connection = container_.connection();
    // A capture's checkpoints change its transcript again and again, and the
    // library searches no meeting being captured: it is indexed when it ends.
    sqlite::Statement capture =
        connection.prepare(QByteArray("SELECT captureStateRaw IN ('recording', 'finishing') FROM ") + schema::tableName
                           + " WHERE rowid = ?1");
    capture.bind(1, rowId);
    if (!capture.step() || capture.integer(0) == 1) {
        textindex::remove(connection, rowId);
        return;
    }
    // The row as written, with its segment rows: several records may stand
    // for it, and a recorded meeting's text is made of its turns.
    const StoredMeetingPtr stored = makeForRow();
    storedValues(*stored) = storedrow::read(container_.connection(), rowId).value_or(Values{});
    textindex::write(connection, rowId, textindex::textsOf(*stored));
}

QList<qint64> MeetingContext::unindexedRows()
{
    // The listing index and the index's own table of document sizes, a row
    // of a few bytes per meeting, rather than the summaries themselves:
    // every open asks.
    QList<qint64> rows;
    sqlite::Statement statement = container_.connection().prepare(
        QByteArray("SELECT rowid FROM ") + schema::tableName + " INDEXED BY " + schema::listingIndexName
        + " WHERE coalesce(captureStateRaw, '') NOT IN ('recording', 'finishing') AND rowid NOT IN (SELECT id FROM "
        + textindex::summaryTableName + "_docsize)");
    while (statement.step())
        rows.append(statement.integer(0));
    return rows;
}

void MeetingContext::indexUnindexedTexts()
{
    for (const qint64 row : unindexedRows())
        indexRowTexts(row);
}

QHash<QString, qint64> MeetingContext::storedRows(const QStringList& ids)
{
    QHash<QString, qint64> rows;
    if (ids.isEmpty())
        return rows;
    rows.reserve(ids.size());
    const QByteArray select =
        QByteArray("SELECT rowid, id FROM ") + schema::tableName + " INDEXED BY " + schema::listingIndexName;
    // Beyond a few ids one pass over the index costs less than a look-up each.
    if (ids.size() > 64) {
        const QSet<QString> wanted(ids.cbegin(), ids.cend());
        sqlite::Statement statement = container_.connection().prepare(select);
        while (statement.step()) {
            QString id = statement.text(1);
            if (wanted.contains(id))
                rows.insert(std::move(id), statement.integer(0));
        }
        return rows;
    }
    sqlite::Statement statement = container_.connection().prepare(select + " WHERE id = ?1");
    for (const QString& id : ids) {
        statement.reset();
        statement.bind(1, id);
        if (statement.step())
            rows.insert(id, statement.integer(0));
    }
    return rows;
}

QSet<QString> MeetingContext::unsavedMeetingIDs() const
{
    QSet<QString> ids;
    for (const QList<StoredMeetingPtr>* unwritten : {&pending_, &refused_})
        for (const StoredMeetingPtr& meeting : *unwritten)
            ids.insert(meeting->id());
    return ids;
}

auto MeetingContext::snapshot(const QList<StoredMeetingPtr>& meetings) const -> Snapshot
{
    Snapshot taken;
    for (const StoredMeetingPtr& meeting : meetings)
        if (meeting)
            taken.records_.append({meeting, storedValues(*meeting), tracking(*meeting), refused_.contains(meeting)});
    return taken;
}

void MeetingContext::restore(const Snapshot& snapshot)
{
    for (const Snapshot::Record& record : snapshot.records_) {
        StoredMeeting& meeting = *record.meeting;
        Tracking& state = tracking(meeting);
        const bool ours = state.tracker == this;
        // Written since (a save that wrote it, then failed for others): the
        // file holds the change, and the record with it.
        if (ours && !pending_.contains(record.meeting) && !refused_.contains(record.meeting))
            continue;
        std::bitset<StoredMeeting::propertyCount> differs;
        for (std::size_t slot = 0; slot < record.values.size(); ++slot)
            differs.set(slot, storedValues(meeting)[slot] != record.values[slot]);
        storedValues(meeting) = record.values;
        if (ours) {
            pending_.removeOne(record.meeting);
            refused_.removeOne(record.meeting);
            state = record.tracking;
            if (state.queued)
                pending_.append(record.meeting);
            else if (record.refused)
                refused_.append(record.meeting);
        }
        for (std::size_t slot = 0; slot < record.values.size(); ++slot)
            if (differs.test(slot))
                emit meeting.propertyChanged(static_cast<StoredMeeting::Property>(slot));
    }
}

bool MeetingContext::hasChanges() const { return !pending_.isEmpty(); }

QStringList MeetingContext::pendingMeetingIDs() const
{
    QStringList ids;
    ids.reserve(pending_.size());
    for (const StoredMeetingPtr& meeting : pending_)
        ids.append(meeting->id());
    return ids;
}

namespace {

// Results that come from the values of one record (too large for SQLite, of
// the wrong type, against a constraint) rather than from the file or the
// machine: writing the other records cannot meet them.
bool isRefusalOfTheRecord(qint64 resultCode)
{
    switch (sqlite::primaryCode(resultCode)) {
    case 18: // SQLITE_TOOBIG
    case 19: // SQLITE_CONSTRAINT
    case 20: // SQLITE_MISMATCH
        return true;
    default:
        return false;
    }
}

} // namespace

void MeetingContext::save()
{
    if (pending_.isEmpty())
        return;
    // The records this save could not write, each with the error it met.
    QList<std::pair<StoredMeetingPtr, StoreError>> failures;
    // Set when nothing of the records still pending was written: the fault
    // was met outside any one record, or by the one left, or by each alone.
    std::optional<StoreError> wholeFailure;
    bool loggedEach = false; // each record that failed has a log line of its own
    // One record SQLite will never take: the others are written without it,
    // and its change waits, unwritten, until the record changes again,
    // instead of failing every later save.
    const auto refuse = [&](StoredMeetingPtr meeting, const StoreError& error) { // a copy: it leaves pending_
        pending_.removeOne(meeting);
        tracking(*meeting).queued = false;
        refused_.append(meeting);
        failures.append({meeting, error});
        qCCritical(lcMeetingStore).noquote() << QStringLiteral("Riunione %1 non salvabile (%2): le altre si salvano")
                                                    .arg(meeting->id(), error.logText());
    };
    for (;;) {
        qsizetype failedAt = -1;
        try {
            writePending(pending_, failedAt);
            break;
        } catch (const StoreError& error) {
            // Nothing of this attempt reached the file.
            container_.connection().rollbackQuietly();
            if (failedAt < 0) {
                wholeFailure = error; // every change stays pending for a later save
                break;
            }
            if (isRefusalOfTheRecord(error.code())) {
                refuse(pending_.at(failedAt), error);
                if (pending_.isEmpty())
                    break;
                continue;
            }
            if (pending_.size() == 1) {
                wholeFailure = error;
                break;
            }
            // Not the values of a record but what lies under one (a damaged
            // page) or the machine (a full disk): written all together, one
            // damaged row would hold back every meeting at every later save.
            // Each is written on its own, so that only those that meet the
            // fault stay pending.
            qCWarning(lcMeetingStore).noquote()
                << QStringLiteral("Salvataggio comune fallito (%1): le riunioni si salvano una per una")
                       .arg(error.logText());
            const qsizetype failedBefore = failures.size();
            qsizetype written = 0;
            for (const StoredMeetingPtr& meeting : QList<StoredMeetingPtr>(pending_)) {
                qsizetype failedAlone = -1;
                try {
                    writePending({meeting}, failedAlone);
                    ++written;
                } catch (const StoreError& alone) {
                    container_.connection().rollbackQuietly();
                    if (failedAlone >= 0 && isRefusalOfTheRecord(alone.code())) {
                        refuse(meeting, alone);
                        continue;
                    }
                    failures.append({meeting, alone});
                    if (tracking(*meeting).failureReported)
                        qCWarning(lcMeetingStore).noquote()
                            << QStringLiteral("Riunione %1 ancora non salvata (%2): resta da salvare")
                                   .arg(meeting->id(), alone.logText());
                    else
                        qCCritical(lcMeetingStore).noquote()
                            << QStringLiteral("Riunione %1 non salvata (%2): resta da salvare")
                                   .arg(meeting->id(), alone.logText());
                }
            }
            loggedEach = true;
            if (written == 0 && failures.size() - failedBefore == pending_.size()) {
                // The fault is not under one record: as one failed save.
                failures.resize(failedBefore);
                wholeFailure = error;
            }
            break;
        }
    }

    // What the save left unwritten, and whether any of it is news. A change
    // that failed an earlier save and has not changed since was reported by
    // that save; it stays pending and is tried again with every save (the
    // fault may pass: a full disk, say), but it fails none of them: the
    // others they wrote are on disk, and nothing they were asked for failed.
    QList<StoredMeetingPtr> unsaved;
    for (const auto& [meeting, error] : std::as_const(failures))
        unsaved.append(meeting);
    if (wholeFailure)
        for (const StoredMeetingPtr& meeting : std::as_const(pending_))
            if (!unsaved.contains(meeting))
                unsaved.append(meeting);
    if (unsaved.isEmpty())
        return;
    QStringList ids;
    bool news = false;
    for (const StoredMeetingPtr& meeting : std::as_const(unsaved)) {
        ids.append(meeting->id());
        news = !std::exchange(tracking(*meeting).failureReported, true) || news;
    }
    if (!news) {
        if (!loggedEach) {
            const QString cause = (wholeFailure ? *wholeFailure : failures.first().second).logText();
            qCWarning(lcMeetingStore).noquote()
                << (ids.size() == 1 ? QStringLiteral("Riunione %1 ancora non salvata (%2): resta da salvare")
                                          .arg(ids.first(), cause)
                                    : QStringLiteral("Riunioni %1 ancora non salvate (%2): restano da salvare")
                                          .arg(ids.join(QStringLiteral(", ")), cause));
        }
        return;
    }
    if (wholeFailure)
        throw StoreError(*wholeFailure).withUnsavedMeetings(ids);
    const StoreError& first = failures.first().second;
    const QString text = ids.size() == 1
        ? QStringLiteral("La riunione %1 non si può salvare: %2").arg(ids.first(), first.description())
        : QStringLiteral("Le riunioni %1 non si possono salvare: %2")
              .arg(ids.join(QStringLiteral(", ")), first.description());
    throw StoreError(first.domain(), first.code(), text, first.path()).withUnderlying(first).withUnsavedMeetings(ids);
}

void MeetingContext::writePending(QList<StoredMeetingPtr> batch, qsizetype& failedAt)
{
    sqlite::Connection& connection = container_.connection();
    QList<qint64> writtenRows(batch.size(), 0);
    QList<SegmentRowsWrite> segmentWrites(batch.size(), SegmentRowsWrite::none);
    connection.execute("BEGIN IMMEDIATE");
    for (qsizetype i = 0; i < batch.size(); ++i) {
        failedAt = i;
        StoredMeeting& meeting = *batch.at(i);
        const Tracking& state = tracking(meeting);
        if (state.pendingDelete) {
            sqlite::Statement statement =
                connection.prepare(QByteArray("DELETE FROM ") + schema::tableName + " WHERE rowid = ?1");
            statement.bind(1, state.rowId);
            statement.step();
        } else if (state.pendingInsert) {
            sqlite::Statement statement = connection.prepare(upsertSql());
            int index = 1;
            for (P p : schema::rowOrder())
                bindValue(statement, index++, schema::column(p), storedValues(meeting)[StoredMeeting::slot(p)]);
            if (statement.step())
                writtenRows[i] = statement.integer(0);
            while (statement.step()) {}
        } else if (state.changed.any()) {
            QByteArrayList assignments;
            QList<P> written;
            for (const schema::Column& column : schema::columns()) {
                if (state.changed.test(StoredMeeting::slot(column.property))) {
                    written.append(column.property);
                    assignments.append(QByteArray(column.name) + " = ?" + QByteArray::number(written.size()));
                }
            }
            sqlite::Statement statement =
                connection.prepare(QByteArray("UPDATE ") + schema::tableName + " SET " + assignments.join(", ")
                                   + " WHERE rowid = ?" + QByteArray::number(written.size() + 1));
            int index = 1;
            for (P p : written)
                bindValue(statement, index++, schema::column(p), storedValues(meeting)[StoredMeeting::slot(p)]);
            statement.bind(index, state.rowId);
            statement.step();
            writtenRows[i] = state.rowId;
        }
        segmentWrites[i] = writeSegmentRows(meeting, writtenRows.at(i));
        if (segmentWrites.at(i) == SegmentRowsWrite::updated)
            writtenRows[i] = state.rowId;
        writeSearchTexts(meeting, writtenRows.at(i), segmentWrites.at(i));
    }
    failedAt = -1;

    // A row that more than one record in memory stands for (a new record
    // inserted under the id of a loaded one, changed or not): what is on disk
    // depends on the order of the writes, so every such record takes the row
    // as it was written.
    QHash<qint64, int> writers;
    for (qint64 row : std::as_const(writtenRows))
        if (row != 0)
            ++writers[row];
    QHash<qint64, Values> sharedRows;
    for (qsizetype i = 0; i < batch.size(); ++i) {
        const qint64 row = writtenRows.at(i);
        if (row == 0 || sharedRows.contains(row))
            continue;
        const StoredMeetingPtr held = rows_.value(row).lock();
        if (writers.value(row) > 1 || (held && held != batch.at(i)))
            sharedRows.insert(row, storedrow::read(container_.connection(), row).value_or(Values{}));
    }
    connection.execute("COMMIT");

    const QList<StoredMeetingPtr>& written = batch;
    if (batch.size() == pending_.size())
        pending_.clear();
    else
        for (const StoredMeetingPtr& meeting : batch)
            pending_.removeOne(meeting);
    const auto takeRow = [](StoredMeeting& meeting, const Values& values) {
        storedValues(meeting) = values;
        tracking(meeting).detailsLoaded = true;
        tracking(meeting).segmentRowsNewer = false;
        tracking(meeting).changed.reset();
        for (const schema::Column& column : schema::columns())
            emit meeting.propertyChanged(column.property);
    };
    for (qsizetype i = 0; i < written.size(); ++i) {
        StoredMeeting& meeting = *written.at(i);
        Tracking& state = tracking(meeting);
        state.queued = false;
        state.changed.reset();
        if (state.pendingDelete) {
            rows_.remove(state.rowId);
            segmentRows_.remove(state.rowId);
            state.rowId = 0;
            state.pendingDelete = false;
            state.tracker = nullptr;
            continue;
        }
        const qint64 row = writtenRows.at(i);
        if (const auto shared = sharedRows.constFind(row); shared != sharedRows.cend()) {
            if (const StoredMeetingPtr held = rows_.value(row).lock(); held && held.get() != &meeting)
                takeRow(*held, *shared);
            takeRow(meeting, *shared);
        }
        if (state.pendingInsert) {
            state.pendingInsert = false;
            state.rowId = row;
            rows_.insert(row, written.at(i));
        }
        if (segmentWrites.at(i) == SegmentRowsWrite::cleared) {
            segmentRows_.remove(row);
            state.segmentRowsNewer = false;
            state.segmentsInRows = false;
        } else if (segmentWrites.at(i) == SegmentRowsWrite::updated) {
            SegmentRows& log = segmentRows_[state.rowId];
            if (log.wanted)
                log.written = *std::exchange(log.wanted, std::nullopt);
            // The record's own copy of the transcript is the older one: a
            // read of it takes the rows from the file, and only then.
            if (!sharedRows.contains(row))
                state.segmentRowsNewer = true;
            state.segmentsInRows = true;
        }
    }
}

// ---------------------------------------------------------------- MeetingContainer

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
        // A library written before the listing index or the segment rows
        // gets them once, here.
        connection_.execute(schema::createListingIndexSql().constData());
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
