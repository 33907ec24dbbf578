/*
 * Holds one table of column definitions and derives from it the SQL that creates the library's
 * tables and indexes, and the column lists that queries name. kColumns gives a property its name,
 * kind and deferral; makeRowOrder turns that into the order of a row, and rowOrder hands the same
 * order to the table and to the eager and deferred lists, so that these agree on position. The
 * functions only build text: the caller runs it, the meeting table before the indexes on it.
 */
#include "MeetingLibrary/MeetingSchema.h"

#include <QByteArrayList>

namespace talvo::library::schema {

namespace {

using P = StoredMeeting::Property;
using K = ColumnKind;

// column() indexes this array by the enum value, so an entry's place must equal the value of its
// property. The compiler refuses too many entries but not a swapped or a missing one: a swap gives
// one property the name and kind of another, a missing one leaves a null name at the end.
constexpr std::array<Column, StoredMeeting::propertyCount> kColumns{{
    {P::id, "id", K::text, false},
    {P::title, "title", K::text, false},
    {P::startedAt, "startedAt", K::time, false},
    {P::durationSeconds, "durationSeconds", K::real, false},
    {P::language, "language", K::text, false},
    {P::rawText, "rawText", K::text, true},
    {P::segmentsJSON, "segmentsJSON", K::json, true},
    {P::notesJSON, "notesJSON", K::json, true},
    {P::microphoneAudioPath, "microphoneAudioPath", K::optionalText, false},
    {P::systemAudioPath, "systemAudioPath", K::optionalText, false},
    {P::deliveryStateRaw, "deliveryStateRaw", K::text, false},
    {P::deliveryError, "deliveryError", K::optionalText, false},
    {P::remoteTranscriptID, "remoteTranscriptID", K::optionalText, false},
    {P::linkedDealID, "linkedDealID", K::optionalText, false},
    {P::linkedContactID, "linkedContactID", K::optionalText, false},
    {P::aiSummary, "aiSummary", K::optionalText, true},
    {P::aiActionItemsJSON, "aiActionItemsJSON", K::json, true},
    {P::aiInternalItemsJSON, "aiInternalItemsJSON", K::json, true},
    {P::internalItemsSentAt, "internalItemsSentAt", K::optionalTime, false},
    {P::systemAudioMissing, "systemAudioMissing", K::boolean, false},
    {P::templateKey, "templateKey", K::optionalText, false},
    {P::templateSectionsJSON, "templateSectionsJSON", K::json, true},
    {P::translationsJSON, "translationsJSON", K::json, true},
    {P::attendeesJSON, "attendeesJSON", K::json, true},
    {P::speakerDisclosure, "speakerDisclosure", K::optionalText, false},
    {P::deliverAsText, "deliverAsText", K::optionalBoolean, false},
    {P::audioBackedUpAt, "audioBackedUpAt", K::optionalTime, false},
    {P::liveTranscriptPartial, "liveTranscriptPartial", K::optionalBoolean, false},
    {P::ownerSubject, "ownerSubject", K::optionalText, false},
    {P::captureStateRaw, "captureStateRaw", K::optionalText, false},
    {P::deletedAt, "deletedAt", K::optionalTime, false},
    {P::ownerEmail, "ownerEmail", K::optionalText, false},
    {P::lastCheckpointAt, "lastCheckpointAt", K::optionalTime, false},
    {P::recoveredFrom, "recoveredFrom", K::optionalText, false},
    {P::callStageJSON, "callStageJSON", K::json, true},
    {P::remoteOrigin, "remoteOrigin", K::optionalText, false},
}};

// What one row of the library list shows, first in every row.
constexpr std::array<P, 9> kListed{P::id,
                                   P::title,
                                   P::startedAt,
                                   P::durationSeconds,
                                   P::deliveryStateRaw,
                                   P::captureStateRaw,
                                   P::systemAudioMissing,
                                   P::deletedAt,
                                   P::ownerSubject};

// Places each column once: the 9 listed ones at 0 to 8, the 17 other eager ones at 9 to 25, the 10
// deferred ones at 26 to 35. kListed must hold eager columns only, none twice: a deferred one
// would be placed by the first loop and again by the last, and `next` would run past the end of
// the array.
std::array<P, StoredMeeting::propertyCount> makeRowOrder()
{
    std::array<P, StoredMeeting::propertyCount> order{};
    std::size_t next = 0;
    const auto listed = [](P p) { return std::find(kListed.begin(), kListed.end(), p) != kListed.end(); };
    for (P p : kListed)
        order[next++] = p;
    for (const Column& c : kColumns)
        if (!c.deferred && !listed(c.property))
            order[next++] = c.property;
    for (const Column& c : kColumns)
        if (c.deferred)
            order[next++] = c.property;
    return order;
}

// A STRICT table accepts few type names, and these are among them. The kinds without NOT NULL can
// hold NULL; json is one of them, though its name does not say optional.
const char* sqlType(ColumnKind kind)
{
    switch (kind) {
    case K::text:
        return "TEXT NOT NULL";
    case K::optionalText:
        return "TEXT";
    case K::real:
        return "REAL NOT NULL";
    case K::time:
        return "REAL NOT NULL";
    case K::optionalTime:
        return "REAL";
    case K::boolean:
        return "INTEGER NOT NULL";
    case K::optionalBoolean:
        return "INTEGER";
    case K::json:
        return "BLOB";
    }
    return "ANY";
}

// Walks rowOrder() rather than kColumns, so that a statement names the columns as the row stores
// them; code that reads the values by position must walk the same order.
QByteArray columnList(bool deferred)
{
    QByteArrayList names;
    for (P p : rowOrder())
        if (column(p).deferred == deferred)
            names.append(column(p).name);
    return names.join(", ");
}

} // namespace

const std::array<Column, StoredMeeting::propertyCount>& columns() { return kColumns; }

const Column& column(StoredMeeting::Property property) { return kColumns[static_cast<std::size_t>(property)]; }

const std::array<StoredMeeting::Property, StoredMeeting::propertyCount>& rowOrder()
{
    static const auto order = makeRowOrder();
    return order;
}

// Without IF NOT EXISTS it fails on a database that already has the table. The text begins "CREATE
// TABLE StoredMeeting (id TEXT NOT NULL UNIQUE, title TEXT NOT NULL". No primary key is declared,
// so the rowid stays an integer key apart from the id, and segment rows refer to that.
QByteArray createTableSql()
{
    QByteArray sql = QByteArray("CREATE TABLE ") + tableName + " (";
    bool first = true;
    for (P p : rowOrder()) {
        const Column& c = column(p);
        if (!first)
            sql += ", ";
        first = false;
        sql += c.name;
        sql += ' ';
        sql += sqlType(c.kind);
        if (p == P::id)
            sql += " UNIQUE";
    }
    sql += ") STRICT";
    return sql;
}

// IF NOT EXISTS looks at the name alone: an index already there under this name keeps its columns
// when the eager ones or their order change here.
QByteArray createListingIndexSql()
{
    return QByteArray("CREATE INDEX IF NOT EXISTS ") + listingIndexName + " ON " + tableName + " (" + eagerColumnList()
        + ")";
}

QByteArray createStartIndexSql()
{
    return QByteArray("CREATE INDEX IF NOT EXISTS ") + startIndexName + " ON " + tableName + " ("
        + column(P::startedAt).name + ")";
}

// The grouping columns come first and durationSeconds last, so the rows of one group lie together
// and their lengths can be added up from the index alone.
QByteArray createSummaryIndexSql()
{
    return QByteArray("CREATE INDEX IF NOT EXISTS ") + summaryIndexName + " ON " + tableName + " ("
        + column(P::deletedAt).name + ", " + column(P::ownerSubject).name + ", " + column(P::captureStateRaw).name
        + ", " + column(P::deliveryStateRaw).name + ", " + column(P::durationSeconds).name + ")";
}

QByteArray listedColumnList()
{
    static const QByteArray list = [] {
        QByteArrayList names;
        for (P p : kListed)
            names.append(column(p).name);
        return names.join(", ");
    }();
    return list;
}

// WITHOUT ROWID keeps the rows in key order, so one meeting's segments lie together by position
// and need no sort. The key also refuses a second segment at the same position of a meeting.
QByteArray createSegmentTableSql()
{
    return QByteArray("CREATE TABLE IF NOT EXISTS ") + segmentTableName
        + " (meetingRow INTEGER NOT NULL, position INTEGER NOT NULL, segment BLOB NOT NULL,"
          " PRIMARY KEY (meetingRow, position)) WITHOUT ROWID, STRICT";
}

QByteArray eagerColumnList()
{
    static const QByteArray list = columnList(false);
    return list;
}

QByteArray deferredColumnList()
{
    static const QByteArray list = columnList(true);
    return list;
}

} // namespace talvo::library::schema
