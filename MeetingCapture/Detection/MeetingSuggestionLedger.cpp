#include "MeetingCapture/Detection/MeetingSuggestionLedger.h"

namespace talvo::capture {

void MeetingSuggestionLedger::record(const DetectedMeeting& meeting, Date at)
{
    Entry entry;
    if (meeting.origin == DetectedMeeting::Origin::runningApp) {
        entry.bundleID = meeting.runningAppBundleID();
        entry.expiresAt = at.addingSeconds(appEntryLifetimeSeconds);
    }
    entries_.insert(meeting.id, entry);
}

bool MeetingSuggestionLedger::contains(const QString& meetingId) const { return entries_.contains(meetingId); }

void MeetingSuggestionLedger::prune(Date now, const QSet<QString>& runningApps)
{
    entries_.removeIf([&](const QHash<QString, Entry>::iterator& it) {
        const Entry& entry = it.value();
        if (!entry.expiresAt)
            return false;
        const bool keep = now < *entry.expiresAt && (!entry.bundleID || runningApps.contains(*entry.bundleID));
        return !keep;
    });
}

} // namespace talvo::capture
