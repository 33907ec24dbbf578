/*
 * Joins the parts that track, load, list and save meetings into one context, and passes nearly
 * every call straight to one of them. A record's change arrives through meetingChanged, waits in
 * the change tracking and is written by save. The little logic held here chooses how segments are
 * written, skips empty saves and orders the teardown.
 */
#include "MeetingLibrary/MeetingContext.h"

#include "MeetingLibrary/MeetingChanges.h"
#include "MeetingLibrary/MeetingListing.h"
#include "MeetingLibrary/MeetingRecords.h"
#include "MeetingLibrary/MeetingSave.h"
#include "MeetingLibrary/SaveFailures.h"
#include "MeetingLibrary/SearchTexts.h"
#include "MeetingLibrary/SegmentRows.h"

namespace talvo::library {

// Each part keeps a reference to those it reads or writes; none outlives
// the context.
struct MeetingContext::Parts {
    Parts(sqlite::Connection& connection, MeetingTracker& owner)
        : changes(owner)
        , records(connection, owner, changes)
        , listing(connection, records, changes)
        , segmentRows(connection, owner)
        , searchTexts(connection)
        , save(connection, changes, records, segmentRows, searchTexts)
    {
    }

    // Members are built in this order, whatever the initialiser list says, and destroyed in
    // reverse. A part must stay below those it is given: records after changes, listing after
    // both, save last.
    MeetingChanges changes;
    MeetingRecords records;
    MeetingListing listing;
    SegmentRows segmentRows;
    SearchTexts searchTexts;
    MeetingSave save;
};

// The container builds its context before it prepares the schema, so only the connection can be
// counted on here, not the tables.
MeetingContext::MeetingContext(MeetingContainer& container)
    : container_(container)
    , parts_(std::make_unique<Parts>(container.connection(), static_cast<MeetingTracker&>(*this)))
{
}

MeetingContext::~MeetingContext()
{
    // Records may outlive the context: they keep their values, large columns
    // included, and stop reporting to it.
    parts_->records.detach();
    // Reaches records that are still pending or refused. Nothing is saved here: their changes live
    // on only in the record objects.
    parts_->changes.detach();
}

void MeetingContext::insert(const StoredMeetingPtr& meeting) { parts_->changes.insert(meeting); }

void MeetingContext::remove(const StoredMeetingPtr& meeting) { parts_->changes.remove(meeting); }

// The record must already be held by a shared pointer, or shared_from_this throws. The pending
// list then keeps it alive even if the caller lets go of it.
void MeetingContext::meetingChanged(StoredMeeting& meeting) { parts_->changes.changed(meeting.shared_from_this()); }

void MeetingContext::loadDetails(StoredMeeting& meeting) { parts_->records.loadDetails(meeting); }

QList<StoredMeetingPtr> MeetingContext::fetchAll() { return parts_->records.fetchAll(); }

StoredMeetingPtr MeetingContext::fetch(const QString& id) { return parts_->records.fetch(id); }

QList<StoredMeetingPtr> MeetingContext::fetch(const QStringList& ids) { return parts_->records.fetch(ids); }

QList<ListedMeeting> MeetingContext::fetchListing() { return parts_->listing.listing(false); }

ListingRead MeetingContext::startListing(int latest) { return parts_->listing.startListing(latest); }

QList<ListedMeeting> MeetingContext::latestListing(ListingRead& read) { return parts_->listing.latestListing(read); }

std::optional<ListingSummary> MeetingContext::listingSummary(int count,
                                                             const std::function<bool(const ListedMeeting&)>& keeps)
{
    return parts_->listing.summary(count, keeps);
}

// Takes the read by value and uses it up, so any latestListing call on the same read comes before
// this one.
QList<ListedMeeting> MeetingContext::finishListing(ListingRead read)
{
    return parts_->listing.finishListing(std::move(read));
}

QList<ListedMeeting> MeetingContext::fetchTrashListing() { return parts_->listing.listing(true); }

QList<ListedCaptureState> MeetingContext::fetchCaptureStates() { return parts_->listing.captureStates(); }

QHash<QString, qint64> MeetingContext::storedRows(const QStringList& ids) { return parts_->listing.storedRows(ids); }

void MeetingContext::setSegmentsIncrementally(const StoredMeetingPtr& meeting,
                                              const QList<meeting::TranscriptSegment>& segments)
{
    if (!meeting)
        return;
    if (!parts_->segmentRows.want(*meeting, segments)) {
        // The whole value, which takes the place of any segment rows when it is saved.
        meeting->setSegments(segments);
        return;
    }
    // Queued by hand: with nothing else pending, save would return at once and leave the segments
    // unwritten.
    parts_->changes.changed(meeting);
}

QSet<QString> MeetingContext::unsavedMeetingIDs() const { return parts_->changes.unsavedIDs(); }

// The container calls this inside its own transaction while opening, and SQLite does not nest
// BEGIN.
void MeetingContext::indexUnindexedTexts() { parts_->searchTexts.indexUnindexed(); }

QList<qint64> MeetingContext::unindexedRows() { return parts_->searchTexts.unindexedRows(); }

auto MeetingContext::snapshot(const QList<StoredMeetingPtr>& meetings) const -> Snapshot
{
    return parts_->changes.snapshot(meetings);
}

void MeetingContext::restore(const Snapshot& snapshot) { parts_->changes.restore(snapshot); }

// Refused records do not count: with one refused and none pending this is false and save does
// nothing, while unsavedMeetingIDs still names it.
bool MeetingContext::hasChanges() const { return parts_->changes.hasChanges(); }

QStringList MeetingContext::pendingMeetingIDs() const { return parts_->changes.pendingIDs(); }

void MeetingContext::save()
{
    if (!parts_->changes.hasChanges())
        return;
    SaveFailures failures;
    parts_->save.run(failures);
    // Pending is read after the run, so records written or refused by then are no longer in it.
    failures.conclude(parts_->changes.pending());
}

} // namespace talvo::library
