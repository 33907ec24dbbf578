#include "MeetingLibrary/SearchTexts.h"

#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/StoredRow.h"

#include <bitset>

namespace talvo::library {

using P = StoredMeeting::Property;

void SearchTexts::written(StoredMeeting& meeting, qint64 writtenRow, SegmentRows::Write segments)
{
    const Tracking& state = tracking(meeting);
    if (state.pendingDelete) {
        textindex::remove(connection_, state.rowId);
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
    if (segments == SegmentRows::Write::updated) {
        // Turns written one by one, as a capture's checkpoints and its stop
        // write them: indexing the whole transcript would make each of them
        // cost as much as the meeting is long. The meeting is indexed by the
        // next save of its texts, or when the store is next opened; until
        // then a search reads it through.
        textindex::remove(connection_, writtenRow);
        return;
    }
    if (state.pendingInsert || (state.changed & textValues).any())
        indexRow(writtenRow);
}

QList<qint64> SearchTexts::unindexedRows()
{
    // The listing index and the index's own table of document sizes, a row
    // of a few bytes per meeting, rather than the summaries themselves:
    // every open asks.
    QList<qint64> rows;
    sqlite::Statement statement = connection_.prepare(
        QByteArray("SELECT rowid FROM ") + schema::tableName + " INDEXED BY " + schema::listingIndexName
        + " WHERE coalesce(captureStateRaw, '') NOT IN ('recording', 'finishing') AND rowid NOT IN (SELECT id FROM "
        + textindex::summaryTableName + "_docsize)");
    while (statement.step())
        rows.append(statement.integer(0));
    return rows;
}

void SearchTexts::indexUnindexed()
{
    for (const qint64 row : unindexedRows())
        indexRow(row);
}

void SearchTexts::indexRow(qint64 rowId)
{
    // A capture's checkpoints change its transcript again and again, and the
    // library searches no meeting being captured: it is indexed when it ends.
    sqlite::Statement capture =
        connection_.prepare(QByteArray("SELECT captureStateRaw IN ('recording', 'finishing') FROM ") + schema::tableName
                            + " WHERE rowid = ?1");
    capture.bind(1, rowId);
    if (!capture.step() || capture.integer(0) == 1) {
        textindex::remove(connection_, rowId);
        return;
    }
    // The row as written, with its segment rows: several records may stand
    // for it, and a recorded meeting's text is made of its turns.
    const StoredMeetingPtr stored = makeForRow();
    storedValues(*stored) = storedrow::read(connection_, rowId).value_or(Values{});
    textindex::write(connection_, rowId, textindex::textsOf(*stored));
}

} // namespace talvo::library
