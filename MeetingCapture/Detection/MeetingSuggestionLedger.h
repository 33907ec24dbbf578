#pragma once

// The meetings already offered for recording (or already handled), so that
// the meeting watcher offers each one once. A calendar meeting is remembered
// for good; one found from a running app for an hour at most and only while
// that app runs, so that the next call in the same app is offered again.
// A plain value, in memory only; the time is always passed in.

#include "MeetingCapture/Detection/DetectedMeeting.h"

#include <QHash>
#include <QSet>

namespace talvo::capture {

class MeetingSuggestionLedger {
public:
    // How long an app meeting is remembered at most.
    static constexpr double appEntryLifetimeSeconds = 3600;

    // Replaces any earlier entry of the same id.
    void record(const DetectedMeeting& meeting, Date at);
    // Whether an entry exists, expired or not: entries go only by prune().
    bool contains(const QString& meetingId) const;
    // Drops the app meetings whose hour has passed or whose app no longer runs.
    void prune(Date now, const QSet<QString>& runningApps);

    bool isEmpty() const { return entries_.isEmpty(); }

private:
    struct Entry {
        std::optional<QString> bundleID;
        std::optional<Date> expiresAt;
    };
    QHash<QString, Entry> entries_;
};

} // namespace talvo::capture
