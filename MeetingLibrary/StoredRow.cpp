/*
 * Turns one meeting row into an array of typed values indexed by property slot. read() selects the
 * columns, has readValue() convert each by its kind, then lets the separately kept segment rows,
 * joined by segmentRowsJSON(), replace the transcript value. Columns are matched to properties by
 * position alone, so the SELECT list and the reading loop must keep the same order.
 */
#include "MeetingLibrary/StoredRow.h"

#include "MeetingLibrary/Store/Sqlite.h"
#include "Support/Date.h"

namespace talvo::library::storedrow {

using K = schema::ColumnKind;

StoredMeeting::Value readValue(const sqlite::Statement& row, int index, const schema::Column& column)
{
    // Checked before the kind, so a NULL stays distinct from an empty text, 0 or false.
    if (row.isNull(index))
        return std::monostate{};
    switch (column.kind) {
    case K::text:
    case K::optionalText:
        return row.text(index);
    case K::real:
        return row.real(index);
    case K::time:
    case K::optionalTime:
        // The column counts seconds from 2001, the record from 1970: a stored 0 becomes 978307200.
        return Date::fromSecondsSince2001(row.real(index)).secondsSince1970;
    case K::boolean:
    case K::optionalBoolean:
        return row.integer(index) != 0;
    case K::json: {
        QByteArray bytes = row.blob(index);
        if (bytes.isNull())
            bytes = QByteArray(""); // a present, zero-length document stays present
        return bytes;
    }
    }
    return std::monostate{};
}

std::optional<Values> read(sqlite::Connection& connection, qint64 rowId, bool withSegmentRows)
{
    sqlite::Statement statement =
        connection.prepare(QByteArray("SELECT ") + schema::eagerColumnList() + ", " + schema::deferredColumnList()
                           + " FROM " + schema::tableName + " WHERE rowid = ?1");
    statement.bind(1, rowId);
    if (!statement.step())
        return std::nullopt;
    Values values;
    int index = 0;
    // Two passes over the same row order, eager columns first and then deferred ones, mirror the
    // SELECT; index runs on across both passes.
    for (bool deferred : {false, true}) {
        for (StoredMeeting::Property p : schema::rowOrder()) {
            const schema::Column& column = schema::column(p);
            if (column.deferred == deferred)
                values[StoredMeeting::slot(p)] = readValue(statement, index++, column);
        }
    }
    if (!withSegmentRows)
        return values;
    // Without segment rows, the value read from the meeting's own column stays.
    if (std::optional<QByteArray> rows = segmentRowsJSON(connection, rowId))
        values[StoredMeeting::slot(StoredMeeting::Property::segmentsJSON)] = std::move(*rows);
    return values;
}

std::optional<QByteArray> segmentRowsJSON(sqlite::Connection& connection, qint64 rowId)
{
    sqlite::Statement statement = connection.prepare(QByteArray("SELECT segment FROM ") + schema::segmentTableName
                                                     + " WHERE meetingRow = ?1 ORDER BY position");
    statement.bind(1, rowId);
    if (!statement.step())
        return std::nullopt;
    QByteArray json("[");
    // The first row is already fetched by the check above, hence do-while. Size 1 means only the
    // bracket is there, so two rows x and y give [x,y].
    do {
        if (json.size() > 1)
            json += ',';
        json += statement.blob(0);
    } while (statement.step());
    json += ']';
    return json;
}

} // namespace talvo::library::storedrow
