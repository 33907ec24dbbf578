#pragma once

// The records a context hands out: one per stored row for as long as anyone
// holds it, so that a second fetch of a row gives back the record already in
// memory, with its unsaved changes. Read from the listing index; the large
// columns of a record are read from its row when first wanted. A record
// inserted and not yet saved stands for its id (MeetingChanges.h). Main
// thread only.

#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace talvo::library {

class MeetingChanges;

class MeetingRecords final : private MeetingTracker::Part {
public:
    using ByRow = QHash<qint64, std::weak_ptr<StoredMeeting>>;

    // `owner`: the tracker of the records handed out, the context.
    MeetingRecords(sqlite::Connection& connection, MeetingTracker& owner, const MeetingChanges& changes)
        : connection_(connection), owner_(owner), changes_(changes)
    {
    }
    MeetingRecords(const MeetingRecords&) = delete;
    MeetingRecords& operator=(const MeetingRecords&) = delete;

    // As MeetingContext::fetchAll and fetch. Throw StoreError.
    QList<StoredMeetingPtr> fetchAll();
    StoredMeetingPtr fetch(const QString& id);
    QList<StoredMeetingPtr> fetch(const QStringList& ids);
    // As MeetingTracker::loadDetails; a failed read is logged once.
    void loadDetails(StoredMeeting& meeting);

    // The records handed out, by row, and the one of a row, if anyone holds it.
    const ByRow& byRow() const { return rows_; }
    StoredMeetingPtr held(qint64 row) const { return rows_.value(row).lock(); }
    // Each record someone holds, with its row, in no order.
    std::vector<std::pair<qint64, StoredMeetingPtr>> heldRecords() const;
    // A save gave the record its row, or deleted the row.
    void hold(qint64 row, const StoredMeetingPtr& meeting) { rows_.insert(row, meeting); }
    void release(qint64 row) { rows_.remove(row); }

    // The owner goes: the records keep their values, large columns included,
    // and stop reporting to it.
    void detach();

private:
    StoredMeetingPtr materialise(sqlite::Statement& row);

    sqlite::Connection& connection_;
    MeetingTracker& owner_;
    const MeetingChanges& changes_;
    ByRow rows_;
};

} // namespace talvo::library
