#include "MeetingLibrary/SegmentRows.h"

#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStoreLog.h"
#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::library {

using P = StoredMeeting::Property;

bool SegmentRows::want(StoredMeeting& meeting, const QList<meeting::TranscriptSegment>& segments)
{
    const Tracking& state = tracking(meeting);
    if (state.tracker != &owner_ || state.rowId == 0 || state.pendingInsert || state.pendingDelete
        || state.changed.test(StoredMeeting::slot(P::segmentsJSON)) || segments.isEmpty())
        return false;
    rows_[state.rowId].wanted = segments;
    return true;
}

auto SegmentRows::write(StoredMeeting& meeting, qint64 writtenRow) -> Write
{
    const Tracking& state = tracking(meeting);
    const auto clearFrom = [&](qint64 row, qsizetype position) {
        sqlite::Statement statement = connection_.prepare(QByteArray("DELETE FROM ") + schema::segmentTableName
                                                          + " WHERE meetingRow = ?1 AND position >= ?2");
        statement.bind(1, row);
        statement.bind(2, static_cast<qint64>(position));
        statement.step();
    };
    if (state.pendingDelete) {
        clearFrom(state.rowId, 0);
        return Write::cleared;
    }
    if (state.pendingInsert || state.changed.test(StoredMeeting::slot(P::segmentsJSON))) {
        // The row now holds the whole transcript.
        if (writtenRow != 0)
            clearFrom(writtenRow, 0);
        return Write::cleared;
    }
    const auto log = rows_.constFind(state.rowId);
    if (log == rows_.cend() || !log->wanted)
        return Write::none;
    const QList<meeting::TranscriptSegment>& written = log->written;
    const QList<meeting::TranscriptSegment>& wanted = *log->wanted;
    // What this context wrote and still stands stays; the rest is written
    // again. Segments are compared whole: the last turn grows as words come.
    qsizetype kept = 0;
    const qsizetype common = std::min(written.size(), wanted.size());
    while (kept < common && written.at(kept) == wanted.at(kept))
        ++kept;
    clearFrom(state.rowId, kept);
    sqlite::Statement insert = connection_.prepare(QByteArray("INSERT INTO ") + schema::segmentTableName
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
    return Write::updated;
}

void SegmentRows::settle(StoredMeeting& meeting, qint64 writtenRow, Write write, bool rowReadBack)
{
    Tracking& state = tracking(meeting);
    if (write == Write::cleared) {
        rows_.remove(writtenRow);
        state.segmentRowsNewer = false;
        state.segmentsInRows = false;
    } else if (write == Write::updated) {
        Log& log = rows_[state.rowId];
        if (log.wanted)
            log.written = *std::exchange(log.wanted, std::nullopt);
        // The record's own copy of the transcript is the older one: a
        // read of it takes the rows from the file, and only then.
        if (!rowReadBack)
            state.segmentRowsNewer = true;
        state.segmentsInRows = true;
    }
}

} // namespace talvo::library
