#pragma once

// The end of a recording: the meeting made from what was recorded, its save
// into the store, and the meetings the store refused, kept with rescue files
// until a later save succeeds or the app must quit.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "MeetingCapture/Stop/MeetingStopProcedure.h"
#include "MeetingLibrary/UnsavedMeetings.h"
#include "QuitPolicy/UnsavedQuitSummary.h"

#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class MeetingSession;

class SessionFinish {
public:
    explicit SessionFinish(MeetingSession& owner) : owner_(owner) {}

    library::StoredMeetingPtr makeMeeting(const capture::RecorderOutcome<capture::DualTrackRecorderResult>& recorder,
                                          bool transcriptionTimedOut, const capture::TrackURLs& tracks,
                                          const std::optional<QString>& ownerSubject, bool onDeviceEngine);
    // Into the recording's store row, or as a new row; throws when there is neither.
    void save(library::MeetingStore* store, const library::StoredMeetingPtr& meeting);
    // A meeting the store refused, with the reason.
    void keepUnsaved(const library::StoredMeetingPtr& meeting, const QString& failure);
    // True when no unsaved meeting is left.
    bool retryUnsaved(library::MeetingStore& store);
    std::optional<quit::UnsavedQuitSummary> unsavedQuitSummary(const library::MeetingStore& store) const;
    // At termination: rescue files for the unsaved meetings and the recording in progress.
    std::optional<QString> writeEmergencyRescue(const std::optional<QString>& ownerSubject);

    const library::UnsavedMeetings& unsaved() const { return unsaved_; }

private:
    MeetingSession& owner_;
    library::UnsavedMeetings unsaved_;
};

} // namespace talvo::desk
