#include "MeetingLibrary/LiveMeetingRecord.h"

#include "MeetingLibrary/MeetingRecovery.h"
#include "Support/Log.h"

namespace talvo::library {

TALVO_LOG_CATEGORY(lcLiveMeetingRecord, "LiveMeetingRecord")

namespace {

// Saves the store's main context under `operation`. A save that wrote this
// row and left only other meetings unwritten is this row's success: the
// store has logged the others and kept their failure. Throws the store's
// error when this row is among what the save left out.
void saveRow(MeetingStore& store, const QString& meetingID, const QString& operation)
{
    try {
        store.save(operation);
    } catch (const StoreError& error) {
        if (error.leftUnsaved(meetingID))
            throw;
    }
}

} // namespace

LiveMeetingRecord::LiveMeetingRecord(MeetingStore& store, StoredMeetingPtr meeting, const Clock& clock)
    : store_(store), meeting_(std::move(meeting)), clock_(clock)
{
}

LiveMeetingRecord::Begun LiveMeetingRecord::begin(MeetingStore& store, const Start& start, const Clock& clock)
{
    auto meeting = StoredMeeting::make(start.id, start.title, start.startedAt, start.language, start.ownerSubject);
    meeting->setOwnerEmail(start.ownerEmail);
    meeting->setTemplateKey(start.templateKey);
    meeting->setAttendees(start.attendees);
    meeting->setSpeakerDisclosure(start.disclosure);
    meeting->setMicrophoneAudioPath(start.microphoneAudioPath);
    meeting->setSystemAudioPath(start.systemAudioPath);
    meeting->setCaptureState(CaptureState::recording);
    meeting->setLastCheckpointAt(start.at);

    Begun begun{std::unique_ptr<LiveMeetingRecord>(new LiveMeetingRecord(store, meeting, clock)), nullptr};
    store.mainContext().insert(meeting);
    try {
        saveRow(store, meeting->id(), QStringLiteral("meeting-start"));
    } catch (...) {
        begun.record->lastSaveFailed_ = true;
        begun.saveError = std::current_exception();
    }
    return begun;
}

Duration LiveMeetingRecord::checkpoint(const Checkpoint& values)
{
    if (meeting_->captureState() != CaptureState::recording || !meeting_->isInCapture())
        return Duration::zero();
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
        saveRow(store_, meeting_->id(), QStringLiteral("meeting-checkpoint"));
    } catch (...) {
        lastSaveFailed_ = true;
        throw;
    }
    lastSaveFailed_ = false;
    lastCheckpointCost_ = clock_.monotonicNow() - began;
    return *lastCheckpointCost_;
}

void LiveMeetingRecord::markFinishing()
{
    meeting_->setCaptureState(CaptureState::finishing);
    store_.mainContext().insert(meeting_);
    try {
        saveRow(store_, meeting_->id(), QStringLiteral("meeting-finishing"));
        lastSaveFailed_ = false;
    } catch (...) {
        lastSaveFailed_ = true;
    }
}

void LiveMeetingRecord::save(const QString& operation)
{
    store_.mainContext().insert(meeting_);
    try {
        saveRow(store_, meeting_->id(), operation);
    } catch (...) {
        lastSaveFailed_ = true;
        // Segments handed over as rows live only in the store's pending
        // write; a meeting that goes elsewhere unsaved must carry them itself.
        if (finishedSegments_)
            meeting_->setSegments(*finishedSegments_);
        throw;
    }
    lastSaveFailed_ = false;
    finishedSegments_.reset();
}

void LiveMeetingRecord::setFinishedSegments(const QList<meeting::TranscriptSegment>& segments)
{
    store_.mainContext().setSegmentsIncrementally(meeting_, segments);
    finishedSegments_ = segments;
}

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

void LiveMeetingRecord::linkDeal(const std::optional<QString>& dealID, const std::optional<QString>& origin)
{
    meeting_->setLinkedDealID(dealID);
    if (!meeting_->isLinkedToCrm())
        meeting_->setRemoteOrigin(std::nullopt);
    else if (origin && !origin->isEmpty())
        meeting_->setRemoteOrigin(origin);
}

const StoredMeetingPtr& LiveMeetingRecord::complete(const std::function<void(StoredMeeting&)>& fill)
{
    fill(*meeting_);
    meeting_->setCaptureState(CaptureState::completed);
    return meeting_;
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

bool storeHoldsCompleted(const MeetingStore& store, const QString& meetingID)
{
    return store.isPersistent() && store.captureState(meetingID) == CaptureState::completed;
}

void archiveMeetingSidecars(const QString& folder, const QString& meetingID)
{
    MeetingRecovery::archiveSidecarFiles(meetingID, folder, StoreFileSystem::standard());
}

} // namespace talvo::library
