#include "MeetingLibrary/MeetingListing.h"

#include "MeetingLibrary/MeetingChanges.h"
#include "MeetingLibrary/MeetingRecords.h"
#include "MeetingLibrary/MeetingSchema.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <string_view>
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

// The values read in the listing index's order, put in row order by moving
// each once; rowOrder pairs each value's row with its place in read.
template <typename Value>
QList<Value> inRowOrder(QList<Value>& read, std::vector<std::pair<qint64, qsizetype>>& rowOrder, RowSpan span)
{
    QList<Value> result;
    result.reserve(read.size());
    if (!rowOrder.empty() && span.last - span.first < 4 * static_cast<qint64>(rowOrder.size())) {
        // Row numbers are dense (SQLite hands them out in order, and only
        // deletions leave gaps): each meeting goes to its row's place.
        std::vector<qsizetype> byRow(static_cast<std::size_t>(span.last - span.first + 1), -1);
        for (const auto& [row, index] : rowOrder)
            byRow[static_cast<std::size_t>(row - span.first)] = index;
        for (const qsizetype index : byRow)
            if (index >= 0)
                result.append(std::move(read[index]));
    } else {
        std::sort(rowOrder.begin(), rowOrder.end());
        for (const auto& [row, index] : rowOrder)
            result.append(std::move(read[index]));
    }
    return result;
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
    std::vector<std::pair<qint64, qsizetype>> rowOrder;
    read.reserve(sizeHint_);
    rowOrder.reserve(static_cast<std::size_t>(sizeHint_));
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
                rowOrder.emplace_back(rowId, read.size());
                read.append({meeting->id(), meeting->captureState()});
            }
            continue;
        }
        rowOrder.emplace_back(rowId, read.size());
        read.append({statement.text(1),
                     statement.isNull(2) ? CaptureState::completed
                                         : decodeWire(captureStates, statement.textBytes(2), CaptureState::completed)});
    }
    QList<ListedCaptureState> result = inRowOrder(read, rowOrder, span);
    for (const QList<StoredMeetingPtr>* unwritten : {&changes_.pending(), &changes_.refused()})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                result.append({meeting->id(), meeting->captureState()});
    return result;
}

QList<ListedMeeting> MeetingListing::listing(bool trashOnly)
{
    const MeetingRecords::ByRow& rows = records_.byRow();
    // Read in the index's order, then put in row order by moving each
    // meeting once. The listing is what the window waits for at launch:
    // every allocation of it shows.
    QList<ListedMeeting> read;
    std::vector<std::pair<qint64, qsizetype>> rowOrder;
    if (!trashOnly) {
        read.reserve(sizeHint_);
        rowOrder.reserve(static_cast<std::size_t>(sizeHint_));
    }
    // A record in memory shows its values as they stand, in the trash or not
    // whatever its row says.
    const auto keep = [trashOnly](const ListedMeeting& listed) { return !trashOnly || listed.deletedAt.has_value(); };
    QSet<qint64> heldRowsRead;
    const QByteArray select = trashOnly
        ? selectListedSql() + " WHERE " + schema::column(P::deletedAt).name + " IS NOT NULL"
        : selectListedSql();
    sqlite::Statement statement = connection_.prepare(select);
    const auto deliveryStates = wireTexts(DeliveryState{});
    const auto captureStates = wireTexts(CaptureState{});
    RowSpan span;
    // Most meetings of a library have one owner: one string for all of them.
    std::string ownerBytes;
    std::optional<QString> owner;
    while (statement.step()) {
        const qint64 rowId = statement.integer(0);
        span.include(rowId);
        if (const StoredMeetingPtr meeting = heldRecord(rows, rowId)) {
            if (trashOnly)
                heldRowsRead.insert(rowId);
            if (ListedMeeting listed = ListedMeeting::of(*meeting); !tracking(*meeting).pendingDelete && keep(listed)) {
                rowOrder.emplace_back(rowId, read.size());
                read.append(std::move(listed));
            }
            continue;
        }
        rowOrder.emplace_back(rowId, read.size());
        // The columns in the order of schema::listedColumnList(), after the rowid.
        ListedMeeting& listed = read.emplaceBack();
        listed.id = statement.text(1);
        listed.title = statement.text(2);
        listed.startedAt = Date::fromSecondsSince2001(statement.real(3));
        listed.durationSeconds = statement.real(4);
        listed.deliveryState = decodeWire(deliveryStates, statement.textBytes(5), DeliveryState::pending);
        listed.captureState = statement.isNull(6)
            ? CaptureState::completed
            : decodeWire(captureStates, statement.textBytes(6), CaptureState::completed);
        listed.systemAudioMissing = statement.integer(7) != 0;
        if (!statement.isNull(8))
            listed.deletedAt = Date::fromSecondsSince2001(statement.real(8));
        if (!statement.isNull(9)) {
            const std::string_view bytes = statement.textBytes(9);
            if (!owner || bytes != ownerBytes) {
                ownerBytes.assign(bytes);
                owner = statement.text(9);
            }
            listed.ownerSubject = owner;
        }
    }
    if (trashOnly) {
        // Records moved to the trash since their last save, whose rows say otherwise.
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            if (heldRowsRead.contains(it.key()))
                continue;
            const StoredMeetingPtr meeting = it.value().lock();
            if (!meeting || tracking(*meeting).pendingDelete || !meeting->deletedAt())
                continue;
            span.include(it.key());
            rowOrder.emplace_back(it.key(), read.size());
            read.append(ListedMeeting::of(*meeting));
        }
    } else {
        sizeHint_ = read.size();
    }
    QList<ListedMeeting> result = inRowOrder(read, rowOrder, span);
    for (const QList<StoredMeetingPtr>* unwritten : {&changes_.pending(), &changes_.refused()})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                if (ListedMeeting listed = ListedMeeting::of(*meeting); keep(listed))
                    result.append(std::move(listed));
    return result;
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
