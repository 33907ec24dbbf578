/*
 * Writes the pending meetings to the SQLite store in one transaction and narrows the work down
 * when that fails. Each attempt has two halves: write() changes the rows and commits, then
 * settle() brings the records in memory and their tracking flags into line with what was
 * committed. A record refused for its own values is set aside and the rest are tried again, while
 * another fault met in a batch of several leads to one transaction per record. The failedAt index,
 * passed by reference, tells run() which record was being written when an error was thrown.
 */
#include "MeetingLibrary/MeetingSave.h"

#include "MeetingLibrary/MeetingChanges.h"
#include "MeetingLibrary/MeetingRecords.h"
#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/SaveFailures.h"
#include "MeetingLibrary/SearchTexts.h"
#include "MeetingLibrary/StoredRow.h"

#include <QByteArrayList>

namespace talvo::library {

using P = StoredMeeting::Property;
using K = schema::ColumnKind;

namespace {

// Times are stored as seconds since 2001-01-01T00:00:00Z, the form the
// library has always kept; the record holds seconds since 1970.
void bindValue(sqlite::Statement& statement, int index, const schema::Column& column, const StoredMeeting::Value& value)
{
    // An unset value in a required column is bound as a default: an empty QString, zero, false, or
    // for a time the negated epoch offset. Optional and JSON columns get NULL.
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
    // The held type must match the column kind, since std::get throws std::bad_variant_access on a
    // mismatch.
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
        // The two epochs lie 978307200 seconds apart, so a record value of 978307200 is stored as
        // 0.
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

const QByteArray& upsertSql()
{
    // Built once, on the first call. For columns id and a it reads INSERT INTO t (id, a) VALUES
    // (?, ?) ON CONFLICT(id) DO UPDATE SET a = excluded.a RETURNING rowid. The placeholders follow
    // rowOrder(), so write() must bind in that same order. An insert that meets an existing id
    // returns the rowid of the row already there.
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

// Results that come from the values of one record (too large for SQLite, of
// the wrong type, against a constraint) rather than from the file or the
// machine: writing the other records cannot meet them.
bool isRefusalOfTheRecord(qint64 resultCode)
{
    // Extended result codes keep the primary code in their low byte: 2067, a unique constraint, is
    // 8 * 256 + 19 and so counts as 19.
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

void MeetingSave::run(SaveFailures& failures)
{
    // Another round starts only after a record was refused; the other paths leave the loop.
    for (;;) {
        qsizetype failedAt = -1;
        try {
            writePending(changes_.pending(), failedAt);
            break;
        } catch (const StoreError& error) {
            // Nothing of this attempt reached the file.
            connection_.rollbackQuietly();
            // A negative index means that the error came from opening the transaction or from the
            // steps after the last record, so no single record can be blamed.
            if (failedAt < 0) {
                failures.failedWhole(error); // every change stays pending for a later save
                break;
            }
            if (isRefusalOfTheRecord(error.code())) {
                // The batch was a copy of pending(), and changes_ is told of written records only
                // in settle(), so the index still names the same record here.
                refuse(changes_.pending().at(failedAt), error, failures);
                if (!changes_.hasChanges())
                    break;
                continue;
            }
            // Writing a lone record on its own would only repeat the attempt that has just failed.
            if (changes_.pending().size() == 1) {
                failures.failedWhole(error);
                break;
            }
            // Not the values of a record but what lies under one (a damaged
            // page) or the machine (a full disk): written all together, one
            // damaged row would hold back every meeting at every later save.
            // Each is written on its own, so that only those that meet the
            // fault stay pending.
            failures.sharedWriteFailed(error);
            const qsizetype failedBefore = failures.count();
            qsizetype written = 0;
            // Iterates over a copy, because each success or refusal is passed to changes_ while
            // the loop runs.
            for (const StoredMeetingPtr& meeting : QList<StoredMeetingPtr>(changes_.pending())) {
                qsizetype failedAlone = -1;
                try {
                    // Each call is its own transaction, so a record committed here stays written
                    // even if the next one fails.
                    writePending({meeting}, failedAlone);
                    ++written;
                } catch (const StoreError& alone) {
                    connection_.rollbackQuietly();
                    if (failedAlone >= 0 && isRefusalOfTheRecord(alone.code())) {
                        refuse(meeting, alone, failures);
                        continue;
                    }
                    failures.failedAlone(meeting, alone);
                }
            }
            // With three records still pending, none written and the failure count up from 4 to 7,
            // 7 - 4 equals 3 and the failures are reported as one. A single success keeps them
            // separate.
            if (written == 0 && failures.count() - failedBefore == changes_.pending().size()) {
                // The fault is not under one record: as one failed save.
                failures.failedWhole(error, failedBefore);
            }
            break;
        }
    }
}

// The pointer is taken by value, so the record stays alive for the report even if changes_ lets go
// of its own reference.
void MeetingSave::refuse(StoredMeetingPtr meeting, const StoreError& error, SaveFailures& failures)
{
    changes_.refuse(meeting);
    failures.refused(meeting, error);
}

void MeetingSave::writePending(QList<StoredMeetingPtr> batch, qsizetype& failedAt)
{
    // If write() throws, settle() is skipped and the pending flags keep their values, which lets
    // the same records be tried again.
    const Written written = write(batch, failedAt);
    settle(batch, written);
}

auto MeetingSave::write(const QList<StoredMeetingPtr>& batch, qsizetype& failedAt) -> Written
{
    Written result;
    // rows and segments run parallel to the batch. A row of 0 means that no row is known for that
    // record, as after a delete.
    result.rows.resize(batch.size(), 0);
    result.segments.resize(batch.size(), SegmentRows::Write::none);
    QList<qint64>& writtenRows = result.rows;
    // IMMEDIATE takes the write lock at once, so a busy database fails here, while failedAt is
    // still negative, and not in the middle of a record.
    connection_.execute("BEGIN IMMEDIATE");
    for (qsizetype i = 0; i < batch.size(); ++i) {
        failedAt = i;
        StoredMeeting& meeting = *batch.at(i);
        const Tracking& state = tracking(meeting);
        // A delete takes precedence over the other states, and an insert over the changed flags,
        // since it writes every column in rowOrder() anyway.
        if (state.pendingDelete) {
            sqlite::Statement statement =
                connection_.prepare(QByteArray("DELETE FROM ") + schema::tableName + " WHERE rowid = ?1");
            statement.bind(1, state.rowId);
            statement.step();
        } else if (state.pendingInsert) {
            sqlite::Statement statement = connection_.prepare(upsertSql());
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
                    // The property is appended first, so numbering starts at 1. Two changed
                    // columns a and b give SET a = ?1, b = ?2 WHERE rowid = ?3, and the loop below
                    // binds them in the order kept in written.
                    assignments.append(QByteArray(column.name) + " = ?" + QByteArray::number(written.size()));
                }
            }
            sqlite::Statement statement =
                connection_.prepare(QByteArray("UPDATE ") + schema::tableName + " SET " + assignments.join(", ")
                                    + " WHERE rowid = ?" + QByteArray::number(written.size() + 1));
            int index = 1;
            for (P p : written)
                bindValue(statement, index++, schema::column(p), storedValues(meeting)[StoredMeeting::slot(p)]);
            statement.bind(index, state.rowId);
            statement.step();
            writtenRows[i] = state.rowId;
        }
        // Runs even when no column changed. The row is then still 0, and an updated result fills
        // it in from the tracking state, so that the search texts, the shared-row check and
        // settle() see the right row.
        result.segments[i] = segmentRows_.write(meeting, writtenRows.at(i));
        if (result.segments.at(i) == SegmentRows::Write::updated)
            writtenRows[i] = state.rowId;
        searchTexts_.written(meeting, writtenRows.at(i), result.segments.at(i));
    }
    // Faults from here on belong to no single record, so run() must treat them as a failure of the
    // whole batch.
    failedAt = -1;

    // A row that more than one record in memory stands for (a new record
    // inserted under the id of a loaded one, changed or not): what is on disk
    // depends on the order of the writes, so every such record takes the row
    // as it was written.
    QHash<qint64, int> writers;
    for (qint64 row : std::as_const(writtenRows))
        if (row != 0)
            ++writers[row];
    for (qsizetype i = 0; i < batch.size(); ++i) {
        const qint64 row = writtenRows.at(i);
        if (row == 0 || result.sharedRows.contains(row))
            continue;
        const StoredMeetingPtr held = records_.held(row);
        // With rows 7, 7, 0 and 9, row 7 has two writers and is read back; row 9 is read only if
        // records_ holds a different object for it. Reading after the last write but before COMMIT
        // gives the final values of the batch.
        if (writers.value(row) > 1 || (held && held != batch.at(i)))
            result.sharedRows.insert(row, storedrow::read(connection_, row).value_or(Values{}));
    }
    connection_.execute("COMMIT");
    return result;
}

void MeetingSave::settle(const QList<StoredMeetingPtr>& batch, const Written& written)
{
    changes_.written(batch);
    // The values and flags are replaced before the first signal, so a directly connected slot sees
    // the whole new row. The signal goes out for every column, whether or not its value differs.
    const auto takeRow = [](StoredMeeting& meeting, const Values& values) {
        storedValues(meeting) = values;
        tracking(meeting).detailsLoaded = true;
        tracking(meeting).segmentRowsNewer = false;
        tracking(meeting).changed.reset();
        for (const schema::Column& column : schema::columns())
            emit meeting.propertyChanged(column.property);
    };
    for (qsizetype i = 0; i < batch.size(); ++i) {
        StoredMeeting& meeting = *batch.at(i);
        Tracking& state = tracking(meeting);
        state.queued = false;
        state.changed.reset();
        if (state.pendingDelete) {
            // Both calls need the old rowId, so they come before it is cleared.
            records_.release(state.rowId);
            segmentRows_.forget(state.rowId);
            state.rowId = 0;
            state.pendingDelete = false;
            state.tracker = nullptr;
            continue;
        }
        const qint64 row = written.rows.at(i);
        // Row 0 is never entered in sharedRows, so a record without a known row finds nothing
        // here.
        const auto shared = written.sharedRows.constFind(row);
        const bool readBack = shared != written.sharedRows.cend();
        if (readBack) {
            // The record already held for this row may be outside the batch, so it is brought to
            // the committed values here as well.
            if (const StoredMeetingPtr held = records_.held(row); held && held.get() != &meeting)
                takeRow(*held, *shared);
            takeRow(meeting, *shared);
        }
        if (state.pendingInsert) {
            state.pendingInsert = false;
            state.rowId = row;
            // The new record is registered only after the lookup above, which has to find whoever
            // held the row before.
            records_.hold(row, batch.at(i));
        }
        // Comes last, once takeRow() has reset the flags and an inserted record has its rowId.
        segmentRows_.settle(meeting, row, written.segments.at(i), readBack);
    }
}

} // namespace talvo::library
