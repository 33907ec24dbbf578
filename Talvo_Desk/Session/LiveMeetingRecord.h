#pragma once

// The store row of the meeting being recorded, and the meetings whose final
// save failed. The row exists from the start of a recording, is brought up to
// date at every checkpoint and completed at the stop, so that the store always holds
// the meeting as far as it got; a meeting the store refused lives on in the
// unsaved list, with a rescue file beside its audio, until a retry saves it.
// Main thread only.

#include "MeetingLibrary/MeetingRescueFile.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "MeetingLibrary/UnsavedMeetings.h"
#include "Support/Clock.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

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
        std::optional<QString> saveError; // the first save failed; the row stays inserted
    };

    // Inserts a new row in capture state "recording" and saves it as "meeting-start".
    static Begun begin(library::MeetingStore& store, const Start& start, const Clock& clock);

    // Writes the values into the row and saves it as "meeting-checkpoint":
    // the segments new or changed since the last checkpoint, the notes and
    // the small values (the transcript text is written at completion);
    // returns what the write cost. Nothing is written, at no cost, once the
    // row has left the recording state. Throws the store's error.
    Duration checkpoint(const Checkpoint& values);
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

    const library::StoredMeetingPtr& meeting() const { return meeting_; }
    library::MeetingStore& store() const { return store_; }
    bool lastSaveFailed() const { return lastSaveFailed_; }
    std::optional<Duration> lastCheckpointCost() const { return lastCheckpointCost_; }

private:
    LiveMeetingRecord(library::MeetingStore& store, library::StoredMeetingPtr meeting, const Clock& clock);

    library::MeetingStore& store_;
    library::StoredMeetingPtr meeting_;
    const Clock& clock_;
    bool lastSaveFailed_ = false;
    std::optional<Duration> lastCheckpointCost_;
};

// The user-visible text of an error a store save, the recorder or the
// recogniser threw.
QString describeSessionError(const std::exception_ptr& error);

// Whether a file exists at `path`: the path, or nothing.
std::optional<QString> existingFile(const QString& path);

// The journal and rescue files of a meeting that the store holds as
// completed: renamed to their done names, so that recovery leaves them be.
void archiveMeetingSidecars(const QString& folder, const QString& meetingID);
// The journal (open or done) and rescue files of a thrown-away recording.
void removeMeetingSidecars(const QString& folder, const QString& meetingID);
// Whether the store on disk holds the meeting as completed.
bool storeHoldsCompleted(const library::MeetingStore& store, const QString& meetingID);

} // namespace talvo::desk
