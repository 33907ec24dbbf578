#pragma once

// The booking of one save's failures (MeetingContext::save). Each failure of
// a record is logged as the save meets it; at its end the save throws only
// when one of them is news. A change that failed an earlier save and has not
// changed since (MeetingChanges.h) was booked by that save: it is tried
// again with every later one and logged while it still fails, but it fails
// none of them, whatever they are for. What is thrown names the meetings the
// save left unwritten; the store books it, once, under the operation of the
// save (MeetingStore::save). Main thread only.

#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/Store/StoreError.h"

#include <QList>

#include <optional>
#include <utility>

namespace talvo::library {

class SaveFailures final : private MeetingTracker::Part {
public:
    // SQLite refuses the values of the record: the others are written without it.
    void refused(const StoredMeetingPtr& meeting, const StoreError& error);
    // Written together, the records met a fault under one of them or in the
    // machine: each is written on its own next.
    void sharedWriteFailed(const StoreError& error);
    // The record, written on its own, failed.
    void failedAlone(const StoredMeetingPtr& meeting, const StoreError& error);
    // How many records failed so far.
    qsizetype count() const { return failures_.size(); }
    // Nothing of what the save had pending was written: the fault lies
    // outside any one record. The failures after the first `kept` were that
    // fault met by each record on its own, and are one failure of the save.
    void failedWhole(const StoreError& error, qsizetype kept);
    void failedWhole(const StoreError& error) { failedWhole(error, count()); }

    // The end of the save, which leaves `stillPending` pending: throws
    // StoreError when any failure is news, else logs those tried again.
    void conclude(const QList<StoredMeetingPtr>& stillPending);

private:
    // The records the save could not write, each with the error it met.
    QList<std::pair<StoredMeetingPtr, StoreError>> failures_;
    // Set when nothing of the records still pending was written: the fault
    // was met outside any one record, or by the one left, or by each alone.
    std::optional<StoreError> whole_;
    bool loggedEach_ = false; // each record that failed has a log line of its own
};

} // namespace talvo::library
