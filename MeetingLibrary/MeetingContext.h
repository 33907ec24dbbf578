#pragma once

// The model context of the library's container (one SQLite database, on
// disk or in memory: MeetingContainer.h), the unit of work over the stored
// meetings.
//
// Records fetched through the context are the same objects for as long as
// anyone holds them: a second fetch of a row gives back the record already in
// memory, with its unsaved changes. Changes, insertions and removals are
// pending until save(), which writes them all in one transaction. A save that
// fails rolls the transaction back and keeps every pending change, so that a
// later save writes them; only a record whose values SQLite refuses (too
// large, say) is left out, so that it cannot fail every later save too. The
// context is the MeetingTracker of every record it hands out or takes in.
// Main thread only.
//
// The context composes parts with one job each, so that a change to one of
// them is made in one place: the change tracking (MeetingChanges.h), the
// records in memory and their reads (MeetingRecords.h), the listing index's
// reads (MeetingListing.h), the save (MeetingSave.h) with the segment rows
// and search texts it writes beside a row (SegmentRows.h, SearchTexts.h),
// and the booking of a save's failures (SaveFailures.h).

#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/MeetingContainer.h"
#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::library {

struct ListingRead;
struct ListingSummary;

class MeetingContext final : private MeetingTracker {
public:
    explicit MeetingContext(MeetingContainer& container);
    ~MeetingContext();
    MeetingContext(const MeetingContext&) = delete;
    MeetingContext& operator=(const MeetingContext&) = delete;

    // Takes a new record into the context; it is written at the next save.
    // A record whose id is already stored replaces the values of that row.
    void insert(const StoredMeetingPtr& meeting);
    // The record's row goes at the next save.
    void remove(const StoredMeetingPtr& meeting);

    // Every stored meeting, in row order, plus the records inserted and not yet
    // saved; records removed and not yet saved are left out. Throws StoreError.
    QList<StoredMeetingPtr> fetchAll();
    // The meeting with that id, pending records included; nothing when absent.
    StoredMeetingPtr fetch(const QString& id);
    // The meetings with these ids, in that order, as fetch(id) gives each;
    // ids without one are left out. Many are read in one pass over the
    // listing index, without the records of the others. Throws StoreError.
    QList<StoredMeetingPtr> fetch(const QStringList& ids);

    // What the library list shows of the meetings fetchAll() gives, in the
    // same order: read from the listing index alone, except that a record in
    // memory shows its values as they stand. Throws StoreError.
    QList<ListedMeeting> fetchListing();
    // fetchListing() in two steps: the stored rows read on threads of their
    // own while the caller goes on (the window's views made meanwhile), then
    // the rows no thread has read yet read by the caller, and the records in
    // memory laid over them. A write of this context between the two, a
    // database in memory, or a thread's read that fails has the second step
    // read them itself. finishListing throws StoreError.
    // With `latest` above 0 the first thread reads, before its share of the
    // listing, what fetchListing() gives of the `latest` meetings stored last
    // (the newest, as meetings are stored as they are recorded), for
    // latestListing.
    ListingRead startListing(int latest = 0);
    QList<ListedMeeting> finishListing(ListingRead read);
    // Those latest meetings, with the records in memory laid over them and
    // the records inserted and not yet saved after them, once the read's
    // first thread has them; never waits for it: empty until then, after a
    // write of this context since the read began, or when it could not read
    // them. Given once. What a list can show first, before the whole listing
    // is in.
    QList<ListedMeeting> latestListing(ListingRead& read);
    // What a list can show of fetchListing() before reading it: the first
    // `count` meetings that `keeps` keeps, in the order of
    // LibraryLists::sortNewestFirst (newest first; among meetings of the
    // same start, as stored), and every meeting counted in its group. Read
    // from two small indexes, in well under what the listing costs. Nothing
    // where the file may not be what the listing shows: a change, insert or
    // removal not saved, a record in memory that reads otherwise than its
    // row, a transaction open; nor when `keeps` keeps fewer than `count` of
    // the newest 8 * `count` meetings and more are stored (reading on would
    // cost a listing). Throws StoreError.
    std::optional<ListingSummary> listingSummary(int count, const std::function<bool(const ListedMeeting&)>& keeps);
    // The same of the meetings in the trash alone, in the same order: the
    // others' rows are passed over in the listing index, not read into
    // values (the trash's purge at every launch). Throws StoreError.
    QList<ListedMeeting> fetchTrashListing();
    // The id and capture state of each meeting fetchListing() gives, in the
    // same order and as it stands in memory; the titles and owners, which
    // most of a listing's reading goes to, are not read. Throws StoreError.
    QList<ListedCaptureState> fetchCaptureStates();

    // The transcript of a meeting that has a row, written at the next save
    // segment by segment beside the row: only the segments that differ from
    // what the last such save wrote go to disk (the first save writes them
    // all), so that a checkpoint of a long meeting costs what is new. A record
    // without a row, with a whole transcript waiting, or an empty list, takes
    // the whole value instead (StoredMeeting::setSegments). Reading the
    // record's segments afterwards reads them back from the file.
    void setSegmentsIncrementally(const StoredMeetingPtr& meeting, const QList<meeting::TranscriptSegment>& segments);

    // The rows of the stored meetings with these ids, by id, read from the
    // listing index alone (the search index is keyed by row); an id without
    // a row is left out. Throws StoreError.
    QHash<QString, qint64> storedRows(const QStringList& ids);
    // The ids of the records whose changes are not on disk yet: pending, or
    // refused until they change again.
    QSet<QString> unsavedMeetingIDs() const;
    // The search index rows (MeetingTextIndex.h) of every stored meeting
    // that lacks them and is not being captured, inside the caller's
    // transaction: all of them in a store written before the index, and the
    // meetings whose capture ended since (its stop writes no index rows).
    void indexUnindexedTexts();
    // The rows of those meetings. Throws StoreError.
    QList<qint64> unindexedRows();

    // What some records held before an operation changed them: their values
    // and whether they had anything to save. An operation that fails puts
    // them back (restore) as if it had never run, and that is no change of
    // theirs: a record that had nothing to save has nothing again, and a
    // change that failed an earlier save stays as that save reported it, so
    // that the next save, whatever it is for, meets no failure of theirs.
    class Snapshot {
    private:
        friend class MeetingChanges;
        struct Record {
            StoredMeetingPtr meeting;
            Values values;
            Tracking tracking;
            bool refused = false;
        };
        QList<Record> records_;
    };
    Snapshot snapshot(const QList<StoredMeetingPtr>& meetings) const;
    // The records of the snapshot whose change is still unwritten go back to
    // what it holds, each value that differs announced; a record a save
    // wrote since keeps what it wrote.
    void restore(const Snapshot& snapshot);

    bool hasChanges() const;
    // The ids of the records the next save has to write, in the order they changed.
    QStringList pendingMeetingIDs() const;
    // One transaction. Throws StoreError; the pending changes then stay.
    // When SQLite refuses the values of one record, the others are written
    // without it and the save throws that error, naming the meeting; the
    // refused change stays in the record, unwritten, and is tried again once
    // the record changes again. When the fault lies under some records (a
    // damaged page), each is written on its own and only those that meet it
    // stay pending. A thrown error names the meetings the save left
    // unwritten (StoreError::unsavedMeetingIDs). A change that failed a save
    // and has not changed (nor been inserted again) since fails no later
    // save: it is tried again with each, and logged while it still fails.
    // Records that stand for one row (a new one inserted under the id of a
    // loaded one) all hold the row as written.
    void save();

    MeetingContainer& container() { return container_; }

private:
    void meetingChanged(StoredMeeting& meeting) override;
    void loadDetails(StoredMeeting& meeting) override;

    MeetingContainer& container_;
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace talvo::library
