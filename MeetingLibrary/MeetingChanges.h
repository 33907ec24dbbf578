#pragma once

// The change tracking of a context (MeetingContext.h): which of its records
// have something to write since the last save (changed, inserted or
// removed), in the order they changed, and which hold a change SQLite
// refused, unwritten until they change again. What some records held before
// an operation is taken here, and put back when the operation fails. A new
// change is news to the booking of failures (SaveFailures.h): it clears the
// mark of a failure the record's last change met. Main thread only.

#include "MeetingLibrary/MeetingContext.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace talvo::library {

class MeetingChanges final : private MeetingTracker::Part {
public:
    // `owner`: the tracker of the records taken in, the context.
    explicit MeetingChanges(MeetingTracker& owner) : owner_(owner) {}
    MeetingChanges(const MeetingChanges&) = delete;
    MeetingChanges& operator=(const MeetingChanges&) = delete;

    // A new record, written at the next save; one the owner holds already is
    // asked to be written again. A record of another tracker is refused.
    void insert(const StoredMeetingPtr& meeting);
    // The record's row goes at the next save; a record never written is forgotten.
    void remove(const StoredMeetingPtr& meeting);
    // The record has something new to write.
    void changed(const StoredMeetingPtr& meeting);

    // The records the next save writes, in the order they changed.
    const QList<StoredMeetingPtr>& pending() const { return pending_; }
    // The records whose change SQLite refused.
    const QList<StoredMeetingPtr>& refused() const { return refused_; }
    bool hasChanges() const { return !pending_.isEmpty(); }
    QStringList pendingIDs() const;
    // Pending or refused.
    QSet<QString> unsavedIDs() const;

    // SQLite refuses the values of a pending record: it leaves the pending
    // ones, so that it fails no later save, until it changes again.
    void refuse(const StoredMeetingPtr& meeting);
    // A save committed these records (its batch, a copy: the pending ones
    // change here).
    void written(const QList<StoredMeetingPtr>& batch);

    MeetingContext::Snapshot snapshot(const QList<StoredMeetingPtr>& meetings) const;
    void restore(const MeetingContext::Snapshot& snapshot);

    // The owner goes: its unwritten records stop reporting to it.
    void detach();

private:
    MeetingTracker& owner_;
    // Records with something to write, held until it is written.
    QList<StoredMeetingPtr> pending_;
    // Records whose change SQLite refused, held (unwritten) until they change again.
    QList<StoredMeetingPtr> refused_;
};

} // namespace talvo::library
