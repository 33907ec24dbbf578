#pragma once

// The save of a context (MeetingContext::save): its pending changes
// (MeetingChanges.h) turned into SQL and written in one transaction,
// committed, each written record then holding what its row holds. When
// SQLite refuses the values of one record, the others are written without
// it; when the fault lies under some records (a damaged page) or in the
// machine, each is written on its own, so that only those that meet it stay
// pending. Beside a row the save writes its segment rows (SegmentRows.h) and
// its search texts (SearchTexts.h), in the same transaction. What fails is
// booked in the save's SaveFailures. Main thread only.

#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/SegmentRows.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QHash>
#include <QList>

namespace talvo::library {

class MeetingChanges;
class MeetingRecords;
class SaveFailures;
class SearchTexts;

class MeetingSave final : private MeetingTracker::Part {
public:
    MeetingSave(sqlite::Connection& connection, MeetingChanges& changes, MeetingRecords& records,
                SegmentRows& segmentRows, SearchTexts& searchTexts)
        : connection_(connection)
        , changes_(changes)
        , records_(records)
        , segmentRows_(segmentRows)
        , searchTexts_(searchTexts)
    {
    }
    MeetingSave(const MeetingSave&) = delete;
    MeetingSave& operator=(const MeetingSave&) = delete;

    // Writes what is pending; what it leaves unwritten is in `failures`.
    void run(SaveFailures& failures);

private:
    // What one transaction wrote, record by record of its batch.
    struct Written {
        QList<qint64> rows; // the row each was written to; 0: none (deleted, or nothing to write)
        QList<SegmentRows::Write> segments;
        // The rows more than one record in memory stands for, read back as written.
        QHash<qint64, Values> sharedRows;
    };

    // One attempt at writing these records (a copy: the pending ones change
    // once it is committed); `failedAt` is the index of the record being
    // written when it throws, or -1.
    void writePending(QList<StoredMeetingPtr> batch, qsizetype& failedAt);
    // The transaction, committed.
    Written write(const QList<StoredMeetingPtr>& batch, qsizetype& failedAt);
    // After the commit: the records hold what was written.
    void settle(const QList<StoredMeetingPtr>& batch, const Written& written);
    // SQLite will never take this record's values: the others are written
    // without it, and its change waits, unwritten, until the record changes
    // again, instead of failing every later save.
    void refuse(StoredMeetingPtr meeting, const StoreError& error, SaveFailures& failures);

    sqlite::Connection& connection_;
    MeetingChanges& changes_;
    MeetingRecords& records_;
    SegmentRows& segmentRows_;
    SearchTexts& searchTexts_;
};

} // namespace talvo::library
