#pragma once

// What the library's lists read of a context's meetings: the listing index
// alone, and for the latest meetings the listed columns of the table's last
// rows; never their transcripts. A record in memory shows its
// values as they stand (MeetingRecords.h); records inserted and not yet
// saved come after the stored ones and removed ones are left out, in the
// order MeetingContext::fetchAll gives (MeetingChanges.h). Main thread only,
// but for the stored rows a ListingRead reads on threads of their own.

#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/MeetingTracker.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace talvo::library {

class MeetingChanges;
class MeetingRecords;

// A listing's stored rows as the file has them, in row order, before the
// records in memory are laid over them.
struct StoredListing {
    QList<ListedMeeting> meetings;
    // The row of each.
    std::vector<qint64> rows;
};

struct ListingParts;

// The meetings of a listing that share what the library's counts ask of a
// meeting, counted: its owner, whether it is in the trash, its capture and
// delivery states, and the sum of its lengths that are finite and above
// zero.
struct ListingGroup {
    std::optional<QString> ownerSubject;
    bool inTrash = false;
    CaptureState captureState = CaptureState::completed;
    DeliveryState deliveryState = DeliveryState::pending;
    int count = 0;
    double positiveSeconds = 0;

    friend bool operator==(const ListingGroup&, const ListingGroup&) = default;
};

// What the library window shows before its whole listing is in
// (MeetingContext::listingSummary).
struct ListingSummary {
    // The newest meetings that the caller keeps, newest first.
    QList<ListedMeeting> first;
    // Every meeting of the listing in its group, in no order.
    QList<ListingGroup> groups;
};

// A listing's stored rows read in parts (the meetings of a range of ids
// each) on two threads, each on a connection of its own, while the caller
// goes on (MeetingContext::startListing); the caller reads the parts no
// thread has taken when it comes for the listing. The first thread may read
// the meetings stored last before its parts. Dropped unfinished, it lets the
// threads take no more parts and waits for them.
struct ListingRead {
    ListingRead();
    ListingRead(ListingRead&& other) noexcept;
    ListingRead& operator=(ListingRead&&) = delete;
    ~ListingRead();

    std::shared_ptr<ListingParts> parts;
    std::vector<std::future<void>> readers;
    // The changes the context's connection had written when the read began.
    qint64 changesAtStart = 0;
};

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
    // The stored rows read on threads of their own (MeetingContext::startListing).
    ListingRead startListing(int latest = 0);
    // As MeetingContext::latestListing.
    QList<ListedMeeting> latestListing(ListingRead& read);
    // As listing(false), from what the read found: the parts no thread has
    // taken and those a thread failed to read are read here, and all of it
    // when this connection wrote since the read began. Waits for the read.
    // Throws StoreError.
    QList<ListedMeeting> finishListing(ListingRead read);
    // As MeetingContext::listingSummary. Throws StoreError.
    std::optional<ListingSummary> summary(int count, const std::function<bool(const ListedMeeting&)>& keeps);
    // As MeetingContext::fetchCaptureStates. Throws StoreError.
    QList<ListedCaptureState> captureStates();
    // As MeetingContext::storedRows. Throws StoreError.
    QHash<QString, qint64> storedRows(const QStringList& ids);

private:
    // The records in memory laid over the stored rows, and the records
    // inserted and not yet saved after them.
    QList<ListedMeeting> laidOver(StoredListing stored, bool trashOnly) const;

    // How long a thread's read waits for a writer's lock on the file's index.
    static constexpr int readerBusyTimeoutMs = 500;

    sqlite::Connection& connection_;
    const MeetingRecords& records_;
    const MeetingChanges& changes_;
    // How many meetings the last listing held: room for the next one.
    qsizetype sizeHint_ = 0;
};

} // namespace talvo::library
