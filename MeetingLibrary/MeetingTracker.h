#pragma once

// How a stored meeting and the unit of work that tracks it (the context that
// fetched or inserted it) speak to each other. The record tells its tracker
// of every change and asks it for the large columns it has not read yet. The
// tracker keeps its bookkeeping on the record and reads and writes the stored
// values as they are, without announcing a change: the record's own setters
// are for everyone else. Main thread only, like the context.

#include "MeetingLibrary/StoredMeeting.h"

#include <array>
#include <memory>

namespace talvo::library {

class MeetingTracker {
public:
    // A value of `meeting` changed: the record is written at the next save.
    virtual void meetingChanged(StoredMeeting& meeting) = 0;
    // The deferred columns of `meeting` are wanted: they are read from its
    // row, except the values written since the fetch, which are newer; or
    // only its segments, when those on disk are the newer ones.
    virtual void loadDetails(StoredMeeting& meeting) = 0;

    // A part of the tracker's work kept in a unit of its own (the context's
    // change tracking, its reads, its save: MeetingContext.cpp).
    class Part;

protected:
    ~MeetingTracker() = default;

    using Tracking = StoredMeeting::Tracking;
    using Values = std::array<StoredMeeting::Value, StoredMeeting::propertyCount>;

    // What the tracker keeps on a record it tracks.
    static Tracking& tracking(StoredMeeting& meeting) { return meeting.tracking_; }
    // The record's stored values, read and written as they are.
    static Values& storedValues(StoredMeeting& meeting) { return meeting.values_; }
    // A record for a stored row: no value until the tracker reads them.
    static StoredMeetingPtr makeForRow() { return std::make_shared<StoredMeeting>(StoredMeeting::RowTag{}); }
    // The record's deferred columns, read through its tracker now if they
    // are still on disk.
    static void ensureDetails(const StoredMeeting& meeting)
    {
        meeting.ensureDetails(StoredMeeting::Property::segmentsJSON);
    }
};

// A part reaches the records as the tracker itself does.
class MeetingTracker::Part {
protected:
    using Tracking = MeetingTracker::Tracking;
    using Values = MeetingTracker::Values;

    static Tracking& tracking(StoredMeeting& meeting) { return MeetingTracker::tracking(meeting); }
    static Values& storedValues(StoredMeeting& meeting) { return MeetingTracker::storedValues(meeting); }
    static StoredMeetingPtr makeForRow() { return MeetingTracker::makeForRow(); }
    static void ensureDetails(const StoredMeeting& meeting) { MeetingTracker::ensureDetails(meeting); }
};

} // namespace talvo::library
