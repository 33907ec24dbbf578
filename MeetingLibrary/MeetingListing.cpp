#include "MeetingLibrary/MeetingListing.h"

#include "MeetingLibrary/MeetingChanges.h"
#include "MeetingLibrary/MeetingRecords.h"
#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStoreLog.h"

#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace talvo::library {

using P = StoredMeeting::Property;

namespace {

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

// The lowest and highest row a listing read.
struct RowSpan {
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = 0;

    void include(qint64 row)
    {
        first = std::min(first, row);
        last = std::max(last, row);
    }
};

// The places of the values read in the listing index's order, in row order;
// rowOf gives the row of the value at a place.
template <typename RowOf>
std::vector<qsizetype> placesInRowOrder(qsizetype count, RowSpan span, RowOf rowOf)
{
    std::vector<qsizetype> places;
    places.reserve(static_cast<std::size_t>(count));
    if (count > 0 && span.last - span.first < 4 * static_cast<qint64>(count)) {
        // Row numbers are dense (SQLite hands them out in order, and only
        // deletions leave gaps): each meeting goes to its row's place.
        std::vector<qsizetype> byRow(static_cast<std::size_t>(span.last - span.first + 1), -1);
        for (qsizetype i = 0; i < count; ++i)
            byRow[static_cast<std::size_t>(rowOf(i) - span.first)] = i;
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

// The record of a listed row in memory, if anyone holds it: it is listed as it stands.
StoredMeetingPtr heldRecord(const MeetingRecords::ByRow& rows, qint64 row)
{
    const auto known = rows.constFind(row);
    return known != rows.cend() ? known->lock() : nullptr;
}

const QByteArray& selectListedSql()
{
    static const QByteArray sql = QByteArray("SELECT rowid, ") + schema::listedColumnList() + " FROM "
        + schema::tableName + " INDEXED BY " + schema::listingIndexName;
    return sql;
}

} // namespace

QList<ListedCaptureState> MeetingListing::captureStates()
{
    const MeetingRecords::ByRow& rows = records_.byRow();
    QList<ListedCaptureState> read;
    // The row of each value read.
    std::vector<qint64> readRows;
    read.reserve(sizeHint_);
    readRows.reserve(static_cast<std::size_t>(sizeHint_));
    sqlite::Statement statement = connection_.prepare(QByteArray("SELECT rowid, ") + schema::column(P::id).name + ", "
                                                      + schema::column(P::captureStateRaw).name + " FROM "
                                                      + schema::tableName + " INDEXED BY " + schema::listingIndexName);
    const auto captureStates = wireTexts(CaptureState{});
    RowSpan span;
    while (statement.step()) {
        const qint64 rowId = statement.integer(0);
        span.include(rowId);
        if (const StoredMeetingPtr meeting = heldRecord(rows, rowId)) {
            if (!tracking(*meeting).pendingDelete) {
                readRows.push_back(rowId);
                read.append({meeting->id(), meeting->captureState()});
            }
            continue;
        }
        readRows.push_back(rowId);
        read.append({statement.text(1),
                     statement.isNull(2) ? CaptureState::completed
                                         : decodeWire(captureStates, statement.textBytes(2), CaptureState::completed)});
    }
    QList<ListedCaptureState> result;
    result.reserve(read.size());
    for (const qsizetype index : placesInRowOrder(
             read.size(), span, [&readRows](qsizetype i) { return readRows[static_cast<std::size_t>(i)]; }))
        result.append(std::move(read[index]));
    for (const QList<StoredMeetingPtr>* unwritten : {&changes_.pending(), &changes_.refused()})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                result.append({meeting->id(), meeting->captureState()});
    return result;
}

namespace {

// The parts a listing is read in, each the meetings whose ids start from
// its text and come before the next part's. Ids are UUIDs, in upper or
// lower case, whose first digit is uniform: a part of one digit holds about
// a sixteenth of a library, one of two letters an eighth in one case and
// nothing in the other. Any other id falls in one part or another all the
// same. Small parts, so that whoever is free takes those a late thread
// would have read, and no one waits long for a part a thread holds.
constexpr std::array<const char*, 16> idPartsFrom{"",  "1", "2", "3", "4", "5", "6", "7",
                                                  "8", "9", "A", "C", "E", "a", "c", "e"};
constexpr int idPartCount = static_cast<int>(idPartsFrom.size());
constexpr int allIds = -1;

// The stored rows of a listing, in row order, as the file has them: no
// record in memory laid over them yet. Reads nothing but the connection, so
// that any thread may read it on a connection of its own.
// `latest`, when above 0, reads the rows last added alone, at most that many.
StoredListing readStored(sqlite::Connection& connection, bool trashOnly, qsizetype sizeHint, int idPart = allIds,
                         int latest = 0)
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
        // Into owners, -1 for none.
        qint32 owner = -1;
        DeliveryState deliveryState : 8 = DeliveryState::pending;
        CaptureState captureState : 8 = CaptureState::completed;
        bool systemAudioMissing = false;
        bool inTrash = false;
    };
    std::vector<ReadRow> rows;
    std::string texts;
    // Most meetings of a library have one owner: one string for all of them.
    std::vector<std::pair<std::string, QString>> owners;
    qint32 lastOwner = -1;
    if (!trashOnly) {
        rows.reserve(static_cast<std::size_t>(sizeHint));
        texts.reserve(static_cast<std::size_t>(sizeHint) * 64);
    }
    const auto appendText = [&texts](std::string_view bytes, bool isNull, qint32& size) {
        if (isNull)
            return;
        size = static_cast<qint32>(bytes.size());
        texts.append(bytes);
    };
    QByteArray select;
    if (latest > 0) {
        // From the table's end, not the index's order, which would be read whole to be sorted.
        select = QByteArray("SELECT rowid, ") + schema::listedColumnList() + " FROM " + schema::tableName
            + " ORDER BY rowid DESC LIMIT " + QByteArray::number(latest);
    } else {
        select = trashOnly ? selectListedSql() + " WHERE " + schema::column(P::deletedAt).name + " IS NOT NULL"
                           : selectListedSql();
    }
    if (latest <= 0 && idPart != allIds) {
        // The part's texts are the literals above: nothing to quote.
        const QByteArray id = schema::column(P::id).name;
        const char* joined = trashOnly ? " AND " : " WHERE ";
        if (idPart > 0) {
            select.append(joined)
                .append(id)
                .append(" >= '")
                .append(idPartsFrom[static_cast<std::size_t>(idPart)])
                .append('\'');
            joined = " AND ";
        }
        if (idPart + 1 < idPartCount)
            select.append(joined)
                .append(id)
                .append(" < '")
                .append(idPartsFrom[static_cast<std::size_t>(idPart + 1)])
                .append('\'');
    }
    sqlite::Statement statement = connection.prepare(select);
    const auto deliveryStates = wireTexts(DeliveryState{});
    const auto captureStates = wireTexts(CaptureState{});
    RowSpan span;
    while (statement.step()) {
        ReadRow& row = rows.emplace_back();
        row.rowId = statement.integer(0);
        span.include(row.rowId);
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
    }

    const auto text = [&texts](qsizetype at, qint32 size) {
        return size < 0 ? QString() : QString::fromUtf8(texts.data() + at, size);
    };
    StoredListing stored;
    stored.meetings.reserve(static_cast<qsizetype>(rows.size()));
    stored.rows.reserve(rows.size());
    const auto append = [&](const ReadRow& row) {
        stored.rows.push_back(row.rowId);
        ListedMeeting& listed = stored.meetings.emplaceBack();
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
        placesInRowOrder(static_cast<qsizetype>(rows.size()), span,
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
    return stored;
}

} // namespace

// The parts of a listing: which one is to be taken next, and each one's read.
struct ListingParts {
    enum class State { waiting, read, failed };

    ListingParts(qsizetype partHint, int latestCount) : partHint(partHint), latestCount(latestCount) {}

    // The next part no one has taken, or -1 when all are taken.
    int take()
    {
        const int part = next.fetch_add(1, std::memory_order_relaxed);
        return part < idPartCount ? part : -1;
    }
    // No part is taken after this.
    void stop() { next.store(idPartCount, std::memory_order_relaxed); }
    void finish(int part, std::optional<StoredListing> read, QString error = {})
    {
        const std::lock_guard lock(mutex);
        const auto at = static_cast<std::size_t>(part);
        states[at] = read ? State::read : State::failed;
        if (read)
            parts[at] = std::move(*read);
        errors[at] = std::move(error);
        ++finished;
        if (finished == idPartCount)
            allFinished.notify_all();
    }
    // Returns once every part was read or failed: all were taken first.
    void waitForAll()
    {
        std::unique_lock lock(mutex);
        allFinished.wait(lock, [this] { return finished == idPartCount; });
    }

    const qsizetype partHint;
    // The meetings stored last, read by the first thread before its parts
    // when latestCount is above 0; that thread's alone until it sets
    // latestDone.
    const int latestCount;
    std::optional<StoredListing> latest;
    std::atomic<bool> latestDone = false;
    std::atomic<int> next = 0;
    std::mutex mutex;
    std::condition_variable allFinished;
    int finished = 0;
    std::array<State, idPartsFrom.size()> states{};
    std::array<StoredListing, idPartsFrom.size()> parts;
    std::array<QString, idPartsFrom.size()> errors;
};

namespace {

// A thread's reads: the parts it takes, on a connection of its own, in one
// read transaction, until no part is left. A part it cannot read is left
// failed, for the listing's caller to read; one it cannot open the file for
// it leaves to the others.
void readParts(ListingParts& parts, const QString& path, int busyTimeoutMs, bool readsLatest)
{
    std::optional<sqlite::Connection> reader;
    try {
        reader = sqlite::Connection::open(path, sqlite::Connection::OpenMode::readWrite);
        reader->setBusyTimeout(busyTimeoutMs);
        reader->execute("PRAGMA query_only = ON");
        reader->execute("BEGIN");
    } catch (const StoreError& error) {
        qCWarning(lcMeetingStore).noquote() << QStringLiteral("Elenco senza un thread: %1").arg(error.description());
        return;
    }
    // Never set, when the file cannot be opened: no one waits for the latest.
    if (readsLatest && parts.latestCount > 0) {
        try {
            parts.latest = readStored(*reader, false, parts.latestCount, allIds, parts.latestCount);
        } catch (const std::exception& error) {
            // The whole listing has them all the same.
            qCWarning(lcMeetingStore).noquote()
                << QStringLiteral("Ultime riunioni non lette: %1").arg(QString::fromLocal8Bit(error.what()));
        }
        parts.latestDone.store(true, std::memory_order_release);
    }
    // Closing the connection ends its read.
    for (int part = parts.take(); part >= 0; part = parts.take()) {
        try {
            parts.finish(part, readStored(*reader, false, parts.partHint, part));
        } catch (const StoreError& error) {
            parts.finish(part, std::nullopt, error.description());
        } catch (const std::exception& error) {
            parts.finish(part, std::nullopt, QString::fromLocal8Bit(error.what()));
        }
    }
}

// A listing's parts, each in row order, as one in row order.
StoredListing mergedInRowOrder(std::array<StoredListing, idPartsFrom.size()>& parts)
{
    std::vector<qint64> rows;
    // Where each meeting is in the parts, in the order of rows.
    std::vector<std::pair<qint32, qint32>> places;
    RowSpan span;
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (std::size_t i = 0; i < parts[p].rows.size(); ++i) {
            rows.push_back(parts[p].rows[i]);
            places.emplace_back(static_cast<qint32>(p), static_cast<qint32>(i));
            span.include(parts[p].rows[i]);
        }
    StoredListing merged;
    merged.meetings.reserve(static_cast<qsizetype>(rows.size()));
    merged.rows.reserve(rows.size());
    for (const qsizetype k : placesInRowOrder(static_cast<qsizetype>(rows.size()), span,
                                              [&rows](qsizetype i) { return rows[static_cast<std::size_t>(i)]; })) {
        const auto [p, i] = places[static_cast<std::size_t>(k)];
        merged.rows.push_back(rows[static_cast<std::size_t>(k)]);
        merged.meetings.append(std::move(parts[static_cast<std::size_t>(p)].meetings[i]));
    }
    return merged;
}

} // namespace

QList<ListedMeeting> MeetingListing::listing(bool trashOnly)
{
    StoredListing stored = readStored(connection_, trashOnly, sizeHint_);
    if (!trashOnly)
        sizeHint_ = static_cast<qsizetype>(stored.rows.size());
    return laidOver(std::move(stored), trashOnly);
}

QList<ListedMeeting> MeetingListing::laidOver(StoredListing stored, bool trashOnly) const
{
    const auto keep = [trashOnly](const ListedMeeting& listed) { return !trashOnly || listed.deletedAt.has_value(); };
    QList<ListedMeeting> result = std::move(stored.meetings);
    // A record in memory shows its values as they stand, in the trash or not
    // whatever its row says; one removed and not yet saved is left out. Each
    // record is looked for among the listing's rows, which are in order,
    // rather than each row among the records: a few records are held where a
    // library lists thousands of rows.
    std::vector<std::pair<qsizetype, StoredMeetingPtr>> held;
    // Records moved to the trash since their last save, whose rows say
    // otherwise, with their rows.
    std::vector<std::pair<qint64, ListedMeeting>> moved;
    for (auto& [row, meeting] : records_.heldRecords()) {
        const auto at = std::lower_bound(stored.rows.cbegin(), stored.rows.cend(), row);
        if (at != stored.rows.cend() && *at == row)
            held.emplace_back(at - stored.rows.cbegin(), std::move(meeting));
        else if (trashOnly && !tracking(*meeting).pendingDelete && meeting->deletedAt())
            moved.emplace_back(row, ListedMeeting::of(*meeting));
    }
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // In the order of the listing.
    std::vector<qsizetype> leftOut;
    for (const auto& [i, meeting] : held) {
        ListedMeeting listed = ListedMeeting::of(*meeting);
        if (tracking(*meeting).pendingDelete || !keep(listed))
            leftOut.push_back(i);
        else
            result[i] = std::move(listed);
    }
    if (!leftOut.empty()) {
        qsizetype kept = leftOut.front();
        auto next = leftOut.cbegin();
        for (qsizetype i = kept; i < result.size(); ++i) {
            if (next != leftOut.cend() && *next == i) {
                ++next;
                continue;
            }
            result[kept] = std::move(result[i]);
            stored.rows[static_cast<std::size_t>(kept)] = stored.rows[static_cast<std::size_t>(i)];
            ++kept;
        }
        result.resize(kept);
        stored.rows.resize(static_cast<std::size_t>(kept));
    }
    if (!moved.empty()) {
        // In row order among the others.
        std::sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<ListedMeeting> merged;
        merged.reserve(result.size() + static_cast<qsizetype>(moved.size()));
        auto next = moved.begin();
        for (qsizetype i = 0; i < result.size(); ++i) {
            for (; next != moved.end() && next->first < stored.rows[static_cast<std::size_t>(i)]; ++next)
                merged.append(std::move(next->second));
            merged.append(std::move(result[i]));
        }
        for (; next != moved.end(); ++next)
            merged.append(std::move(next->second));
        result = std::move(merged);
    }
    for (const QList<StoredMeetingPtr>* unwritten : {&changes_.pending(), &changes_.refused()})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                if (ListedMeeting listed = ListedMeeting::of(*meeting); keep(listed))
                    result.append(std::move(listed));
    return result;
}

ListingRead::ListingRead() = default;
ListingRead::ListingRead(ListingRead&& other) noexcept = default;

ListingRead::~ListingRead()
{
    if (parts)
        parts->stop();
    // The readers' futures wait for their threads as they go.
}

ListingRead MeetingListing::startListing(int latest)
{
    ListingRead read;
    read.changesAtStart = sqlite3_total_changes64(connection_.handle());
    // A database in memory has no other connection, and one in a transaction
    // would show a thread's connection less than this one's reads see.
    if (connection_.isInMemory() || connection_.inTransaction())
        return read;
    read.parts = std::make_shared<ListingParts>(sizeHint_ / idPartCount + sizeHint_ / 32, std::max(latest, 0));
    try {
        for (int thread = 0; thread < 2; ++thread)
            read.readers.push_back(
                std::async(std::launch::async, [parts = read.parts, path = connection_.path(), thread] {
                    readParts(*parts, path, readerBusyTimeoutMs, thread == 0);
                }));
    } catch (const std::system_error& error) {
        // No thread to be had: finishListing reads what no thread takes.
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("Elenco senza thread propri: %1").arg(QString::fromLocal8Bit(error.what()));
    }
    return read;
}

QList<ListedMeeting> MeetingListing::latestListing(ListingRead& read)
{
    if (!read.parts || !read.parts->latestDone.load(std::memory_order_acquire) || !read.parts->latest)
        return {};
    std::optional<StoredListing> latest = std::exchange(read.parts->latest, std::nullopt);
    // A write since the read began may be missing from them.
    if (sqlite3_total_changes64(connection_.handle()) != read.changesAtStart || connection_.inTransaction())
        return {};
    return laidOver(std::move(*latest), false);
}

QList<ListedMeeting> MeetingListing::finishListing(ListingRead read)
{
    std::optional<StoredListing> stored;
    // A write since the read began may be missing from the threads' parts.
    if (read.parts
        && (sqlite3_total_changes64(connection_.handle()) != read.changesAtStart || connection_.inTransaction()))
        read.parts->stop();
    else if (read.parts) {
        ListingParts& parts = *read.parts;
        // What no thread has taken yet, here, rather than waiting for a thread that is late.
        for (int part = parts.take(); part >= 0; part = parts.take())
            parts.finish(part, readStored(connection_, false, parts.partHint, part));
        parts.waitForAll();
        for (int part = 0; part < idPartCount; ++part)
            if (parts.states[static_cast<std::size_t>(part)] == ListingParts::State::failed) {
                qCWarning(lcMeetingStore).noquote() << QStringLiteral("Elenco letto sul thread principale: %1")
                                                           .arg(parts.errors[static_cast<std::size_t>(part)]);
                parts.parts[static_cast<std::size_t>(part)] = readStored(connection_, false, parts.partHint, part);
            }
        stored = mergedInRowOrder(parts.parts);
    }
    if (!stored)
        stored = readStored(connection_, false, sizeHint_);
    sizeHint_ = static_cast<qsizetype>(stored->rows.size());
    return laidOver(std::move(*stored), false);
}

std::optional<ListingSummary> MeetingListing::summary(int count, const std::function<bool(const ListedMeeting&)>& keeps)
{
    if (connection_.inTransaction() || !changes_.pending().isEmpty() || !changes_.refused().isEmpty())
        return std::nullopt;
    const auto deliveryStates = wireTexts(DeliveryState{});
    const auto captureStates = wireTexts(CaptureState{});
    // The columns of schema::listedColumnList(), after the rowid.
    const auto listedOf = [&](const sqlite::Statement& row) {
        ListedMeeting listed;
        listed.id = row.isNull(1) ? QString() : row.text(1);
        listed.title = row.isNull(2) ? QString() : row.text(2);
        listed.startedAt = Date::fromSecondsSince2001(row.real(3));
        listed.durationSeconds = row.real(4);
        listed.deliveryState = decodeWire(deliveryStates, row.textBytes(5), DeliveryState::pending);
        listed.captureState = row.isNull(6) ? CaptureState::completed
                                            : decodeWire(captureStates, row.textBytes(6), CaptureState::completed);
        listed.systemAudioMissing = row.integer(7) != 0;
        if (!row.isNull(8))
            listed.deletedAt = Date::fromSecondsSince2001(row.real(8));
        if (!row.isNull(9))
            listed.ownerSubject = row.text(9);
        return listed;
    };
    // A record in memory shows its values as it stands: with no change left
    // to save, those its row holds, unless another context wrote the row
    // since. Each is read against its row.
    if (const auto held = records_.heldRecords(); !held.empty()) {
        sqlite::Statement stored = connection_.prepare(QByteArray("SELECT rowid, ") + schema::listedColumnList()
                                                       + " FROM " + schema::tableName + " WHERE rowid = ?1");
        for (const auto& [row, meeting] : held) {
            stored.reset();
            stored.bind(1, row);
            if (!stored.step() || listedOf(stored) != ListedMeeting::of(*meeting))
                return std::nullopt;
        }
    }
    ListingSummary summary;

    // The newest first, by the start as stored; the meetings of one start
    // come in no set order and are put in row order below, as the listing
    // sorts them. Read on past the last one kept while the start is the
    // same, and sorted by the start as the listing reads it: two starts
    // stored apart may read the same.
    struct Kept {
        qint64 row;
        ListedMeeting meeting;
    };
    std::vector<Kept> kept;
    if (count > 0) {
        sqlite::Statement newest = connection_.prepare(
            QByteArray("SELECT rowid, ") + schema::listedColumnList() + " FROM " + schema::tableName + " INDEXED BY "
            + schema::startIndexName + " ORDER BY " + schema::column(P::startedAt).name + " DESC");
        const int readAtMost = 8 * count;
        int read = 0;
        bool complete = false;
        std::optional<double> lastStart;
        for (;;) {
            if (!newest.step()) {
                complete = true;
                break;
            }
            const double start = Date::fromSecondsSince2001(newest.real(3)).secondsSince1970;
            if (std::ssize(kept) >= count && lastStart && start < *lastStart) {
                complete = true;
                break;
            }
            if (++read > readAtMost && std::ssize(kept) < count)
                break;
            ListedMeeting listed = listedOf(newest);
            if (!keeps(listed))
                continue;
            lastStart = start;
            kept.push_back({newest.integer(0), std::move(listed)});
        }
        if (!complete)
            return std::nullopt;
        std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
            const double aStart = a.meeting.startedAt.secondsSince1970, bStart = b.meeting.startedAt.secondsSince1970;
            return aStart != bStart ? aStart > bStart : a.row < b.row;
        });
        if (std::ssize(kept) > count)
            kept.resize(static_cast<std::size_t>(count));
        summary.first.reserve(std::ssize(kept));
        for (Kept& k : kept)
            summary.first.append(std::move(k.meeting));
    }

    // SQLite counts the groups as it walks the index: out of the trash in the
    // index's order; the trash, a few meetings, sorted first.
    const QByteArray owner = schema::column(P::ownerSubject).name, capture = schema::column(P::captureStateRaw).name,
                     delivery = schema::column(P::deliveryStateRaw).name,
                     length = schema::column(P::durationSeconds).name, deleted = schema::column(P::deletedAt).name;
    // 9e999 is SQLite's infinity.
    const QByteArray counted = QByteArray("SELECT ") + owner + ", " + capture + ", " + delivery
        + ", count(*), total(CASE WHEN " + length + " > 0 AND " + length + " < 9e999 THEN " + length + " END) FROM "
        + schema::tableName + " INDEXED BY " + schema::summaryIndexName + " WHERE " + deleted;
    const QByteArray grouped = QByteArray(" GROUP BY ") + owner + ", " + capture + ", " + delivery;
    for (const bool inTrash : {false, true}) {
        sqlite::Statement groups = connection_.prepare(counted + (inTrash ? " IS NOT NULL" : " IS NULL") + grouped);
        while (groups.step()) {
            ListingGroup& group = summary.groups.emplaceBack();
            if (!groups.isNull(0))
                group.ownerSubject = groups.text(0);
            group.inTrash = inTrash;
            group.captureState = groups.isNull(1)
                ? CaptureState::completed
                : decodeWire(captureStates, groups.textBytes(1), CaptureState::completed);
            group.deliveryState = decodeWire(deliveryStates, groups.textBytes(2), DeliveryState::pending);
            group.count = static_cast<int>(groups.integer(3));
            group.positiveSeconds = groups.real(4);
        }
    }
    return summary;
}

QHash<QString, qint64> MeetingListing::storedRows(const QStringList& ids)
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
        sqlite::Statement statement = connection_.prepare(select);
        while (statement.step()) {
            QString id = statement.text(1);
            if (wanted.contains(id))
                rows.insert(std::move(id), statement.integer(0));
        }
        return rows;
    }
    sqlite::Statement statement = connection_.prepare(select + " WHERE id = ?1");
    for (const QString& id : ids) {
        statement.reset();
        statement.bind(1, id);
        if (statement.step())
            rows.insert(id, statement.integer(0));
    }
    return rows;
}

} // namespace talvo::library
