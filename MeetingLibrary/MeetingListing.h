#pragma once

// What the library's lists read of a context's meetings: the listing index
// alone, never the rows that transcripts fill. A record in memory shows its
// values as they stand (MeetingRecords.h); records inserted and not yet
// saved come after the stored ones and removed ones are left out, in the
// order MeetingContext::fetchAll gives (MeetingChanges.h). Main thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace talvo::library {

class MeetingChanges;
class MeetingRecords;

class MeetingListing final : private MeetingTracker::Part {
public:
    MeetingListing(sqlite::Connection& connection, const MeetingRecords& records, const MeetingChanges& changes)
        : connection_(connection), records_(records), changes_(changes)
    {
    }
    MeetingListing(const MeetingListing&) = delete;
    MeetingListing& operator=(const MeetingListing&) = delete;

    // As MeetingContext::fetchListing, or fetchTrashListing with `trashOnly`.
    // Throws StoreError.
    QList<ListedMeeting> listing(bool trashOnly);
    // As MeetingContext::fetchCaptureStates. Throws StoreError.
    QList<ListedCaptureState> captureStates();
    // As MeetingContext::storedRows. Throws StoreError.
    QHash<QString, qint64> storedRows(const QStringList& ids);

private:
    sqlite::Connection& connection_;
    const MeetingRecords& records_;
    const MeetingChanges& changes_;
    // How many meetings the last listing held: room for the next one.
    qsizetype sizeHint_ = 0;
};

} // namespace talvo::library
