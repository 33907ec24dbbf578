#pragma once

// The meetings already offered for recording (or already handled), so that
// the meeting watcher offers each one once. A calendar meeting is remembered
// for good; one found from a running app for an hour at most and only while
// that app runs, so that the next call in the same app is offered again.
// Whether the user answered is kept beside it: a meeting only offered may be
// taken up again from the notice that offered it. A plain value, in memory
// only; the time is always passed in.

#include "MeetingCapture/Detection/DetectedMeeting.h"

#include <QHash>
#include <QSet>

namespace talvo::capture {

class MeetingSuggestionLedger {
public:
    // How long an app meeting is remembered at most.
    static constexpr double appEntryLifetimeSeconds = 3600;

    // The meeting was started or turned down. Replaces any earlier entry of the same id.
    void record(const DetectedMeeting& meeting, Date at);
    // The meeting was offered and the user has not answered yet. Replaces any
    // earlier entry of the same id.
    void recordOffer(const DetectedMeeting& meeting, Date at);
    // Whether an entry exists, expired or not: entries go only by prune().
    bool contains(const QString& meetingId) const;
    // An entry exists and the user has not answered its offer.
    bool isOnlyOffered(const QString& meetingId) const;
    // Drops the app meetings whose hour has passed or whose app no longer runs.
    void prune(Date now, const QSet<QString>& runningApps);

    bool isEmpty() const { return entries_.isEmpty(); }

private:
    struct Entry {
        std::optional<QString> bundleID;
        std::optional<Date> expiresAt;
        bool answered = true;
    };
    void store(const DetectedMeeting& meeting, Date at, bool answered);
    QHash<QString, Entry> entries_;
};

} // namespace talvo::capture
