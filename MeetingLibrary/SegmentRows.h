#pragma once

// A recording's transcript kept as rows of its own beside its meeting's row,
// so that a checkpoint of a long meeting writes what is new rather than the
// whole transcript again: what the rows on disk hold since this context
// wrote them, and what its next save makes of them (MeetingSave.h). Main
// thread only.

#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QHash>
#include <QList>

#include <optional>

namespace talvo::library {

class SegmentRows final : private MeetingTracker::Part {
public:
    // What a save did to the segment rows of one record.
    enum class Write { none, cleared, updated };

    SegmentRows(sqlite::Connection& connection, const MeetingTracker& owner) : connection_(connection), owner_(owner) {}
    SegmentRows(const SegmentRows&) = delete;
    SegmentRows& operator=(const SegmentRows&) = delete;

    // The segments the next save writes as the rows of the record; false,
    // taking nothing, when the record must take the whole value instead: it
    // has no row of the owner's yet, its row goes, a whole transcript waits,
    // or the list is empty.
    bool want(StoredMeeting& meeting, const QList<meeting::TranscriptSegment>& segments);
    // Inside the save's transaction, beside the row it wrote (`writtenRow`,
    // or 0): only the segments that differ from what the last such save
    // wrote, or none where the row now holds the whole transcript.
    Write write(StoredMeeting& meeting, qint64 writtenRow);
    // After the commit: the record reads its segments from the rows when
    // the rows are newer, unless the row it shares with others was read
    // back whole (`rowReadBack`).
    void settle(StoredMeeting& meeting, qint64 writtenRow, Write write, bool rowReadBack);
    // The meeting's row was deleted.
    void forget(qint64 row) { rows_.remove(row); }

private:
    sqlite::Connection& connection_;
    const MeetingTracker& owner_;
    // By meeting row: what the rows on disk hold since this context wrote
    // them, and what the next save makes of them.
    struct Log {
        QList<meeting::TranscriptSegment> written;
        std::optional<QList<meeting::TranscriptSegment>> wanted;
    };
    QHash<qint64, Log> rows_;
};

} // namespace talvo::library
