#pragma once

// The store row of the meeting being recorded. The row exists from the start
// of a recording, is brought up to date at every checkpoint and completed at
// the stop, so that the store always holds the meeting as far as it got; its
// journal and rescue files are retired only once a fresh read from disk shows
// it completed. One record per recording, owned by the meeting session.
// Main thread only.

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace talvo::library {

class LiveMeetingRecord {
public:
    struct Start {
        QString id;
        QString title;
        Date startedAt;
        QString language;
        std::optional<QString> ownerSubject;
        std::optional<QString> ownerEmail;
        std::optional<QString> templateKey;
        QList<meeting::MeetingAttendee> attendees;
        std::optional<QString> disclosure;
        QString microphoneAudioPath;
        QString systemAudioPath;
        Date at;
    };

    struct Checkpoint {
        QList<meeting::TranscriptSegment> segments;
        QList<meeting::MeetingNote> notes;
        std::optional<QString> templateKey;
        QList<meeting::MeetingAttendee> attendees;
        std::optional<QString> disclosure;
        double durationSeconds = 0;
        Date at;
    };

    struct Begun {
        std::unique_ptr<LiveMeetingRecord> record;
        std::exception_ptr saveError; // the first save failed; the row stays inserted
    };

    // Inserts a new row in capture state "recording" and saves it as "meeting-start".
    static Begun begin(MeetingStore& store, const Start& start, const Clock& clock);

    // Writes the values into the row and saves it as "meeting-checkpoint":
    // the segments new or changed since the last checkpoint, the notes and
    // the small values (the transcript text is written at completion);
    // returns what the write cost. Nothing is written, at no cost, once the
    // row has left the recording state. Throws the store's error.
    Duration checkpoint(const Checkpoint& values);
    // The deal the meeting is filed under (none clears it). While the row is
    // linked to the CRM a non-empty `origin` names the backend it came from;
    // a row without any link to the CRM keeps no origin. Saved with the next
    // checkpoint or the stop.
    void linkDeal(const std::optional<QString>& dealID, const std::optional<QString>& origin);
    // Capture state "finishing", saved as "meeting-finishing"; a failed save
    // is only remembered.
    void markFinishing();
    // Saves the row under `operation`, inserting it first when needed. Throws the store's error.
    void save(const QString& operation);
    // True when a fresh read of a store on disk holds the meeting as
    // completed; its journal and rescue files have then gone under their
    // done names. Otherwise they stay for the next launch's recovery.
    bool confirmCompleted(const QString& folder);
    // Deletes the row, saved as "meeting-discard"; a failed save is ignored.
    void discard();

    // The finished meeting's transcript, written the way the checkpoints
    // write it: only the segments new or changed since the last one reach
    // the disk, so that stopping a two-hour meeting costs what stopping a
    // short one does. Saved with the next save; should that save fail, the
    // record takes the whole transcript as its value, so that whatever
    // keeps the unsaved meeting holds every segment.
    void setFinishedSegments(const QList<meeting::TranscriptSegment>& segments);

    // Lets `fill` write the finished meeting's values, then marks the row
    // completed; nothing is saved.
    const StoredMeetingPtr& complete(const std::function<void(StoredMeeting&)>& fill);

    const StoredMeetingPtr& meeting() const { return meeting_; }
    QString meetingID() const { return meeting_->id(); }
    MeetingStore& store() const { return store_; }
    bool lastSaveFailed() const { return lastSaveFailed_; }
    std::optional<Duration> lastCheckpointCost() const { return lastCheckpointCost_; }

private:
    LiveMeetingRecord(MeetingStore& store, StoredMeetingPtr meeting, const Clock& clock);

    MeetingStore& store_;
    StoredMeetingPtr meeting_;
    const Clock& clock_;
    bool lastSaveFailed_ = false;
    std::optional<Duration> lastCheckpointCost_;
    std::optional<QList<meeting::TranscriptSegment>> finishedSegments_;
};

// The journal and rescue files of a meeting that the store holds as
// completed: renamed to their done names, so that recovery leaves them be.
void archiveMeetingSidecars(const QString& folder, const QString& meetingID);
// Whether the store on disk holds the meeting as completed.
bool storeHoldsCompleted(const MeetingStore& store, const QString& meetingID);

} // namespace talvo::library
