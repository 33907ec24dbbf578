/*
 * Tracks records with unwritten changes in two lists, pending and refused, together with flags
 * kept on each record. New, changed and removed records go through changed into pending; a save
 * takes them out again through written or refuse, and a refused record returns to pending when it
 * next changes. The queued flag stands for membership of pending, so a flag left set after the
 * record has gone would keep changed from adding it again.
 */
#include "MeetingLibrary/MeetingChanges.h"

#include "MeetingLibrary/MeetingStoreLog.h"

#include <bitset>

namespace talvo::library {

void MeetingChanges::changed(const StoredMeetingPtr& meeting)
{
    Tracking& state = tracking(*meeting);
    // A new change: should it fail too, that is news.
    state.failureReported = false;
    // A second change before the save keeps the record's first place in the order: A, B, A again
    // leaves A, B.
    if (!state.queued) {
        refused_.removeOne(meeting); // changed again: its next save tries once more
        state.queued = true;
        pending_.append(meeting);
    }
}

void MeetingChanges::insert(const StoredMeetingPtr& meeting)
{
    if (!meeting)
        return;
    Tracking& state = tracking(*meeting);
    // Inserting an owned record takes back a removal still waiting for its save; the record stays
    // queued, without the delete mark.
    if (state.tracker == &owner_) {
        state.pendingDelete = false;
        // Asked to be written again: a failure now is this save's own.
        state.failureReported = false;
        return;
    }
    if (state.tracker) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("Riunione %1 già in un altro contesto: non inserita").arg(meeting->id());
        return;
    }
    state.tracker = &owner_;
    state.pendingInsert = true;
    state.pendingDelete = false;
    changed(meeting);
}

void MeetingChanges::remove(const StoredMeetingPtr& meeting)
{
    if (!meeting || tracking(*meeting).tracker != &owner_)
        return;
    Tracking& state = tracking(*meeting);
    // The mark outlives a refusal, so the record may be in either list. With the tracker cleared
    // it can be inserted again, into another context too.
    if (state.pendingInsert) {
        // Never written: forgetting it is enough.
        pending_.removeOne(meeting);
        refused_.removeOne(meeting);
        state.queued = false;
        state.pendingInsert = false;
        state.tracker = nullptr;
        return;
    }
    // The record keeps its values once its row is gone.
    ensureDetails(*meeting);
    state.pendingDelete = true;
    changed(meeting);
}

QStringList MeetingChanges::pendingIDs() const
{
    QStringList ids;
    ids.reserve(pending_.size());
    for (const StoredMeetingPtr& meeting : pending_)
        ids.append(meeting->id());
    return ids;
}

QSet<QString> MeetingChanges::unsavedIDs() const
{
    QSet<QString> ids;
    for (const QList<StoredMeetingPtr>* unwritten : {&pending_, &refused_})
        for (const StoredMeetingPtr& meeting : *unwritten)
            ids.insert(meeting->id());
    return ids;
}

void MeetingChanges::refuse(const StoredMeetingPtr& meeting)
{
    pending_.removeOne(meeting);
    // Without this the record's next change would find it queued and never bring it back to
    // pending.
    tracking(*meeting).queued = false;
    refused_.append(meeting);
}

void MeetingChanges::written(const QList<StoredMeetingPtr>& batch)
{
    // Equal sizes mean the same records only because a batch is drawn from pending.
    if (batch.size() == pending_.size())
        pending_.clear();
    else
        for (const StoredMeetingPtr& meeting : batch)
            pending_.removeOne(meeting);
}

MeetingContext::Snapshot MeetingChanges::snapshot(const QList<StoredMeetingPtr>& meetings) const
{
    MeetingContext::Snapshot taken;
    for (const StoredMeetingPtr& meeting : meetings)
        if (meeting)
            taken.records_.append({meeting, storedValues(*meeting), tracking(*meeting), refused_.contains(meeting)});
    return taken;
}

// Values go back even to a record of another tracker or none; lists and flags only to one this
// owner tracks.
void MeetingChanges::restore(const MeetingContext::Snapshot& snapshot)
{
    for (const MeetingContext::Snapshot::Record& record : snapshot.records_) {
        StoredMeeting& meeting = *record.meeting;
        Tracking& state = tracking(meeting);
        const bool ours = state.tracker == &owner_;
        // Written since (a save that wrote it, then failed for others): the
        // file holds the change, and the record with it.
        if (ours && !pending_.contains(record.meeting) && !refused_.contains(record.meeting))
            continue;
        std::bitset<StoredMeeting::propertyCount> differs;
        for (std::size_t slot = 0; slot < record.values.size(); ++slot)
            differs.set(slot, storedValues(meeting)[slot] != record.values[slot]);
        storedValues(meeting) = record.values;
        if (ours) {
            pending_.removeOne(record.meeting);
            refused_.removeOne(record.meeting);
            // The tracker comes back too: a record inserted after the snapshot belongs to no
            // context again. One queued then rejoins at the end, so restoring A in A, B, C gives
            // B, C, A.
            state = record.tracking;
            if (state.queued)
                pending_.append(record.meeting);
            else if (record.refused)
                refused_.append(record.meeting);
        }
        // Signals wait until values, flags and lists are back, so a listener never meets a
        // half-restored record.
        for (std::size_t slot = 0; slot < record.values.size(); ++slot)
            if (differs.test(slot))
                emit meeting.propertyChanged(static_cast<StoredMeeting::Property>(slot));
    }
}

void MeetingChanges::detach()
{
    for (const QList<StoredMeetingPtr>* unwritten : {&pending_, &refused_})
        for (const StoredMeetingPtr& meeting : *unwritten)
            tracking(*meeting).tracker = nullptr;
}

} // namespace talvo::library
