#include "MeetingLibrary/MeetingRecords.h"

#include "MeetingLibrary/MeetingChanges.h"
#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/StoredRow.h"

#include <QSet>

#include <algorithm>

namespace talvo::library {

using P = StoredMeeting::Property;

namespace {

const QByteArray& selectListingSql()
{
    static const QByteArray sql = QByteArray("SELECT rowid, ") + schema::eagerColumnList() + " FROM "
        + schema::tableName + " INDEXED BY " + schema::listingIndexName;
    return sql;
}

} // namespace

StoredMeetingPtr MeetingRecords::materialise(sqlite::Statement& row)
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
    tracking(*meeting).tracker = &owner_;
    rows_.insert(rowId, meeting);
    return meeting;
}

std::vector<std::pair<qint64, StoredMeetingPtr>> MeetingRecords::heldRecords() const
{
    // Entries of records no one holds stay until the next fetchAll: let go
    // here, they and the records' memory cost a listing more than the
    // lookups this spares it.
    std::vector<std::pair<qint64, StoredMeetingPtr>> held;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
        if (StoredMeetingPtr meeting = it->lock())
            held.emplace_back(it.key(), std::move(meeting));
    return held;
}

QList<StoredMeetingPtr> MeetingRecords::fetchAll()
{
    // Entries of records that no one holds any more.
    for (auto it = rows_.begin(); it != rows_.end();)
        it = it->expired() ? rows_.erase(it) : std::next(it);

    QList<StoredMeetingPtr> result;
    // Read from the listing index alone, in its order, then put in row order:
    // sorting ten thousand pointers costs less than reading the table.
    sqlite::Statement statement = connection_.prepare(selectListingSql());
    while (statement.step()) {
        StoredMeetingPtr meeting = materialise(statement);
        if (!tracking(*meeting).pendingDelete)
            result.append(meeting);
    }
    std::sort(result.begin(), result.end(), [](const StoredMeetingPtr& a, const StoredMeetingPtr& b) {
        return tracking(*a).rowId < tracking(*b).rowId;
    });
    for (const QList<StoredMeetingPtr>* unwritten : {&changes_.pending(), &changes_.refused()})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert)
                result.append(meeting);
    return result;
}

StoredMeetingPtr MeetingRecords::fetch(const QString& id)
{
    for (const QList<StoredMeetingPtr>* unwritten : {&changes_.pending(), &changes_.refused()})
        for (auto it = unwritten->crbegin(); it != unwritten->crend(); ++it)
            if (tracking(**it).pendingInsert && (*it)->id() == id)
                return *it;
    // The listing index holds every eager column, id first: the row itself,
    // which its transcript fills, is not read.
    sqlite::Statement statement = connection_.prepare(selectListingSql() + " WHERE id = ?1");
    statement.bind(1, id);
    if (!statement.step())
        return nullptr;
    StoredMeetingPtr meeting = materialise(statement);
    return tracking(*meeting).pendingDelete ? nullptr : meeting;
}

QList<StoredMeetingPtr> MeetingRecords::fetch(const QStringList& ids)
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
    sqlite::Statement statement = connection_.prepare(selectListingSql());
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
    for (const QList<StoredMeetingPtr>* unwritten : {&changes_.refused(), &changes_.pending()})
        for (const StoredMeetingPtr& meeting : *unwritten)
            if (tracking(*meeting).pendingInsert && wanted.contains(meeting->id()))
                byID.insert(meeting->id(), meeting);
    found.reserve(ids.size());
    for (const QString& id : ids)
        if (StoredMeetingPtr meeting = byID.value(id))
            found.append(std::move(meeting));
    return found;
}

void MeetingRecords::loadDetails(StoredMeeting& meeting)
{
    Tracking& state = tracking(meeting);
    if ((state.detailsLoaded && !state.segmentRowsNewer) || state.rowId == 0)
        return;
    const auto segmentsSlot = StoredMeeting::slot(P::segmentsJSON);
    try {
        if (!state.detailsLoaded) {
            sqlite::Statement statement = connection_.prepare(QByteArray("SELECT ") + schema::deferredColumnList()
                                                              + " FROM " + schema::tableName + " WHERE rowid = ?1");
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
            std::optional<QByteArray> rows = storedrow::segmentRowsJSON(connection_, state.rowId);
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

void MeetingRecords::detach()
{
    for (const auto& weak : std::as_const(rows_)) {
        if (const StoredMeetingPtr meeting = weak.lock()) {
            ensureDetails(*meeting);
            tracking(*meeting).tracker = nullptr;
        }
    }
}

} // namespace talvo::library
