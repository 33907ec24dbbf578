/*
 * Writes an entry when a meeting is offered or answered, answers the lookups by meeting id, and
 * lets prune() drop the entries that carry an expiry.
 */
#include "MeetingCapture/Detection/MeetingSuggestionLedger.h"

namespace talvo::capture {

void MeetingSuggestionLedger::record(const DetectedMeeting& meeting, Date at) { store(meeting, at, true); }

void MeetingSuggestionLedger::recordOffer(const DetectedMeeting& meeting, Date at) { store(meeting, at, false); }

void MeetingSuggestionLedger::store(const DetectedMeeting& meeting, Date at, bool answered)
{
    // An answer stored after an offer replaces the whole entry, so an app meeting's hour starts
    // again from the answer.
    Entry entry;
    if (meeting.origin == DetectedMeeting::Origin::runningApp) {
        entry.bundleID = meeting.runningAppBundleID();
        entry.expiresAt = at.addingSeconds(appEntryLifetimeSeconds);
    }
    entry.answered = answered;
    entries_.insert(meeting.id, entry);
}

bool MeetingSuggestionLedger::contains(const QString& meetingId) const { return entries_.contains(meetingId); }

bool MeetingSuggestionLedger::isOnlyOffered(const QString& meetingId) const
{
    const auto found = entries_.constFind(meetingId);
    return found != entries_.cend() && !found->answered;
}

void MeetingSuggestionLedger::prune(Date now, const QSet<QString>& runningApps)
{
    entries_.removeIf([&](const QHash<QString, Entry>::iterator& it) {
        const Entry& entry = it.value();
        if (!entry.expiresAt)
            return false;
        // The expiry itself is already too late: stored at 10:00:00, an entry is kept at 10:59:59
        // and dropped at 11:00:00, or earlier once its app is missing.
        const bool keep = now < *entry.expiresAt && (!entry.bundleID || runningApps.contains(*entry.bundleID));
        return !keep;
    });
}

} // namespace talvo::capture
