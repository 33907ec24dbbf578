#pragma once

// The end of a recording: the meeting made from what was recorded, its save
// into the store, and the meetings the store refused, kept with rescue files
// until a later save succeeds or the app must quit. Main thread only.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "MeetingCapture/Stop/MeetingStopProcedure.h"
#include "MeetingLibrary/LiveMeetingRecord.h"
#include "MeetingLibrary/MeetingRescueFile.h"
#include "MeetingLibrary/UnsavedMeetings.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "QuitPolicy/UnsavedQuitSummary.h"
#include "Support/Clock.h"

#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class SessionFinish {
public:
    // What the session holds of a recording as it ends (or as the app must quit during it).
    struct Recorded {
        // The recording's store row; none: the meeting becomes a new row.
        library::LiveMeetingRecord* record = nullptr;
        QString sessionID;
        QString title;
        std::optional<Date> startedAt;
        double elapsedSeconds = 0;
        QList<meeting::TranscriptSegment> turns;
        QList<meeting::MeetingNote> notes;
        std::optional<QString> templateKey;
        meeting::SpeakerRoster roster;
        std::optional<QString> linkedDealID;
        // What live transcription ran, saw end early and lost on its way.
        bool liveSessionRan = false;
        bool liveTrackEndedEarly = false;
        double liveDroppedSeconds = 0;
        double transcriberInputLossSeconds = 0;
    };

    // What the app knows of the finished meeting besides what was recorded,
    // written with it in its one save.
    struct Stamps {
        // The owner's verified address; an address the meeting has stays.
        std::optional<QString> ownerEmail;
        // The backend it was recorded for, on a meeting linked to the CRM and not yet delivered.
        std::optional<QString> remoteOrigin;
        // The call's stage as the coach left it.
        std::optional<meeting::MeetingCallStage> callStage;
    };

    SessionFinish(QString recordingsDirectory, const Clock& clock, library::MeetingRescueFile::Writer rescueWriter);

    library::StoredMeetingPtr makeMeeting(const Recorded& recorded,
                                          const capture::RecorderOutcome<capture::DualTrackRecorderResult>& recorder,
                                          bool transcriptionTimedOut, const capture::TrackURLs& tracks,
                                          const std::optional<QString>& ownerSubject, bool onDeviceEngine,
                                          const Stamps& stamps = {}) const;
    // Into the recording's store row, or as a new row; throws when there is neither.
    static void save(library::LiveMeetingRecord* record, library::MeetingStore* store,
                     const library::StoredMeetingPtr& meeting);
    // A meeting the store refused, with the reason.
    void keepUnsaved(const library::StoredMeetingPtr& meeting, const QString& failure);
    // True when no unsaved meeting is left.
    bool retryUnsaved(library::MeetingStore& store);
    std::optional<quit::UnsavedQuitSummary> unsavedQuitSummary(const library::MeetingStore& store) const;
    // At termination: rescue files for the unsaved meetings and `inProgress`, the recording still going.
    std::optional<QString> writeEmergencyRescue(const std::optional<Recorded>& inProgress,
                                                const std::optional<QString>& ownerSubject);

    const library::UnsavedMeetings& unsaved() const { return unsaved_; }

private:
    QString recordingsDirectory_;
    const Clock& clock_;
    library::MeetingRescueFile::Writer rescueWriter_;
    library::UnsavedMeetings unsaved_;
};

} // namespace talvo::desk
