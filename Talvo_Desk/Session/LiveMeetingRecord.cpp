/*
 * Keeps the stored row of a running meeting in step with the session. begin() inserts the row as
 * recording, checkpoint() updates it while that state lasts, and markFinishing() ends the
 * checkpoints. After completion, confirmCompleted() asks the store whether the row is really there
 * before the journal and its companions are archived. The saving methods note their outcome in
 * lastSaveFailed_, and differ in whether a failure is thrown, returned or swallowed. The free
 * functions below them deal with error texts and sidecar files.
 */
#include "Talvo_Desk/Session/LiveMeetingRecord.h"

#include "MeetingCapture/Journal/MeetingJournal.h"
#include "MeetingCapture/Stop/MeetingStopProcedure.h"
#include "MeetingCapture/Transcription/LiveTranscriber.h"
#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/StoredMeetingRescue.h"
#include "Support/Log.h"
#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"

#include <QFile>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcLiveMeetingRecord, "MeetingSession")

LiveMeetingRecord::LiveMeetingRecord(library::MeetingStore& store, library::StoredMeetingPtr meeting,
                                     const Clock& clock)
    : store_(store), meeting_(std::move(meeting)), clock_(clock)
{
}

// Does not throw when the first save fails: the record is returned all the same, marked as failed
// and with the error's text beside it. The caller has to look at saveError to learn of it.
LiveMeetingRecord::Begun LiveMeetingRecord::begin(library::MeetingStore& store, const Start& start, const Clock& clock)
{
    auto meeting =
        library::StoredMeeting::make(start.id, start.title, start.startedAt, start.language, start.ownerSubject);
    meeting->setOwnerEmail(start.ownerEmail);
    meeting->setTemplateKey(start.templateKey);
    meeting->setAttendees(start.attendees);
    meeting->setSpeakerDisclosure(start.disclosure);
    meeting->setMicrophoneAudioPath(start.microphoneAudioPath);
    meeting->setSystemAudioPath(start.systemAudioPath);
    meeting->setCaptureState(library::CaptureState::recording);
    meeting->setLastCheckpointAt(start.at);

    Begun begun{std::unique_ptr<LiveMeetingRecord>(new LiveMeetingRecord(store, meeting, clock)), std::nullopt};
    store.mainContext().insert(meeting);
    try {
        store.save(QStringLiteral("meeting-start"));
    } catch (...) {
        begun.record->lastSaveFailed_ = true;
        begun.saveError = describeSessionError(std::current_exception());
    }
    return begun;
}

// Writes nothing and returns zero unless the row is still recording and in capture, so a late
// checkpoint cannot overwrite a meeting that is finishing. A failed save is noted and thrown on,
// and the last measured cost keeps its earlier value.
Duration LiveMeetingRecord::checkpoint(const Checkpoint& values)
{
    if (meeting_->captureState() != library::CaptureState::recording || !meeting_->isInCapture())
        return Duration::zero();
    // The monotonic clock keeps a change of the system time out of the measured cost, which covers
    // both setting the values and saving.
    const Duration began = clock_.monotonicNow();
    // Only the segments that are new or changed since the last checkpoint
    // reach the disk, and the transcript text is made once, at completion:
    // rewriting both whole at every checkpoint cost a long meeting a frame
    // and more each time. The stored segments and notes hold all the text.
    store_.mainContext().setSegmentsIncrementally(meeting_, values.segments);
    meeting_->setNotes(values.notes);
    meeting_->setTemplateKey(values.templateKey);
    meeting_->setAttendees(values.attendees);
    meeting_->setSpeakerDisclosure(values.disclosure);
    meeting_->setDurationSeconds(values.durationSeconds);
    meeting_->setLastCheckpointAt(values.at);
    store_.mainContext().insert(meeting_);
    try {
        store_.save(QStringLiteral("meeting-checkpoint"));
    } catch (...) {
        lastSaveFailed_ = true;
        throw;
    }
    lastSaveFailed_ = false;
    lastCheckpointCost_ = clock_.monotonicNow() - began;
    return *lastCheckpointCost_;
}

// A failed save is only noted, so stopping can go on. The state in memory is finishing either way,
// which turns later checkpoints into no-ops.
void LiveMeetingRecord::markFinishing()
{
    meeting_->setCaptureState(library::CaptureState::finishing);
    store_.mainContext().insert(meeting_);
    try {
        store_.save(QStringLiteral("meeting-finishing"));
        lastSaveFailed_ = false;
    } catch (...) {
        lastSaveFailed_ = true;
    }
}

// Unlike markFinishing(), passes the failure on to the caller after noting it. The flag is cleared
// only once the save has returned.
void LiveMeetingRecord::save(const QString& operation)
{
    store_.mainContext().insert(meeting_);
    try {
        store_.save(operation);
    } catch (...) {
        lastSaveFailed_ = true;
        throw;
    }
    lastSaveFailed_ = false;
}

// The journal must outlive any doubt about the row, because recovery rebuilds a meeting from it.
// On false nothing is moved, and the call can be repeated later.
bool LiveMeetingRecord::confirmCompleted(const QString& folder)
{
    if (!storeHoldsCompleted(store_, meeting_->id())) {
        qCCritical(lcLiveMeetingRecord).noquote()
            << QStringLiteral("Riunione non ancora sul disco come completata: diario lasciato al suo posto");
        return false;
    }
    archiveMeetingSidecars(folder, meeting_->id());
    return true;
}

void LiveMeetingRecord::discard()
{
    store_.mainContext().remove(meeting_);
    try {
        store_.save(QStringLiteral("meeting-discard"));
    } catch (...) {
        // The row stays until recovery or the user removes it.
    }
}

// Rethrows the stored exception so that the catch clauses can choose by type, with the general
// description as the last resort. The pointer must not be null, since rethrowing a null one is
// undefined.
QString describeSessionError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const library::StoreError& storeError) {
        return storeError.description();
    } catch (const capture::LiveTranscriberError& speechError) {
        return speechError.description();
    } catch (...) {
        return capture::errorDescription(error);
    }
}

std::optional<QString> existingFile(const QString& path)
{
    return QFile::exists(path) ? std::optional<QString>(path) : std::nullopt;
}

// A store that is not persistent gives false whatever state it holds, as its rows would not
// survive the process.
bool storeHoldsCompleted(const library::MeetingStore& store, const QString& meetingID)
{
    return store.isPersistent() && store.captureState(meetingID) == library::CaptureState::completed;
}

void archiveMeetingSidecars(const QString& folder, const QString& meetingID)
{
    library::MeetingRecovery::archiveSidecarFiles(meetingID, folder, library::StoreFileSystem::standard());
}

// Deletes where archiveMeetingSidecars() archives. The readers are made for this one call and use
// the live system information by default.
void removeMeetingSidecars(const QString& folder, const QString& meetingID)
{
    const CaptureRecoverySources sources;
    library::MeetingRecovery::removeSidecarFiles(meetingID, folder, sources, library::StoreFileSystem::standard());
}

} // namespace talvo::desk
