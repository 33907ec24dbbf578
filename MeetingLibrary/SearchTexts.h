#pragma once

// The search index rows (MeetingTextIndex.h) of a context's meetings: kept
// as each row now stands by the save that writes it, inside its transaction
// (MeetingSave.h), and made for the stored meetings that lack them. Main
// thread only.

#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/SegmentRows.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QList>

namespace talvo::library {

class SearchTexts final : private MeetingTracker::Part {
public:
    explicit SearchTexts(sqlite::Connection& connection) : connection_(connection) {}
    SearchTexts(const SearchTexts&) = delete;
    SearchTexts& operator=(const SearchTexts&) = delete;

    // The index rows of one record the save wrote to `writtenRow` (0: none),
    // or whose row it deleted, with what it did to its segment rows.
    void written(StoredMeeting& meeting, qint64 writtenRow, SegmentRows::Write segments);
    // The rows of the stored meetings that lack index rows and are not being
    // captured. Throws StoreError.
    QList<qint64> unindexedRows();
    // Their index rows, inside the caller's transaction. Throws StoreError.
    void indexUnindexed();

private:
    // The index rows of one stored row, made from the row as it stands.
    void indexRow(qint64 rowId);

    sqlite::Connection& connection_;
};

} // namespace talvo::library
