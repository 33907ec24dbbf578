/*
 * Turns what a recording left behind into a stored meeting, saves it, and looks after the meetings
 * whose save failed. makeMeeting fills the object and save writes it. A meeting handed to
 * keepUnsaved joins unsaved_, the list that retryUnsaved, unsavedQuitSummary and
 * writeEmergencyRescue all work from. Rescue files, journals and track files are looked up under
 * recordingsDirectory_.
 */
#include "Talvo_Desk/Session/SessionFinish.h"

#include "Talvo_Desk/Session/SessionFiles.h"

#include "MeetingCapture/Journal/MeetingJournal.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/LiveTranscriptVerdict.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QFile>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcSessionFinish, "MeetingSession")

SessionFinish::SessionFinish(QString recordingsDirectory, const Clock& clock,
                             library::MeetingRescueFile::Writer rescueWriter)
    : recordingsDirectory_(std::move(recordingsDirectory)), clock_(clock), rescueWriter_(std::move(rescueWriter))
{
}

library::StoredMeetingPtr
SessionFinish::makeMeeting(const Recorded& recorded,
                           const capture::RecorderOutcome<capture::DualTrackRecorderResult>& recorder,
                           bool transcriptionTimedOut, const capture::TrackURLs& tracks,
                           const std::optional<QString>& ownerSubject, bool onDeviceEngine, const Stamps& stamps) const
{
    // With a record, the setters below change the record's own meeting in place, so values it
    // already has survive unless they are overwritten here. Without one, a new meeting is made,
    // dated now if the recording never got a start time.
    library::StoredMeetingPtr meeting = recorded.record
        ? recorded.record->meeting()
        : library::StoredMeeting::make(recorded.sessionID, recorded.title, recorded.startedAt.value_or(clock_.now()),
                                       QStringLiteral("it"), ownerSubject);
    meeting->setTitle(recorded.title);
    // An unknown owner must not wipe the one a record's meeting may already carry.
    if (ownerSubject)
        meeting->setOwnerSubject(ownerSubject);
    meeting->setLastCheckpointAt(clock_.now());
    meeting->setCaptureState(library::CaptureState::completed);
    const auto& turns = recorded.turns;
    if (recorded.record)
        recorded.record->setFinishedSegments(turns);
    else
        meeting->setSegments(turns);
    meeting->setNotes(recorded.notes);
    // The whole text in its column, as any other meeting has it: the
    // delivery, the exports and whoever reads the library find it there.
    meeting->setRawText(capture::TranscriptAssembler::text(turns, recorded.notes));
    meeting->setTemplateKey(recorded.templateKey);
    meeting->setAttendees(recorded.roster.transcriptAttendees());
    meeting->setSpeakerDisclosure(recorded.roster.counterpartDisclosure());
    if (recorded.linkedDealID)
        meeting->setLinkedDealID(recorded.linkedDealID);

    double recorderLiveLoss = 0;
    // The recorder's figures count only when it stopped and gave a result. Otherwise the session's
    // own clock and the files found on disk stand in: a recorder that failed after 600 s with only
    // a microphone file gives a 600 s meeting with system audio marked missing.
    if (recorder.kind() == capture::RecorderOutcome<capture::DualTrackRecorderResult>::Kind::stopped
        && recorder.result()) {
        const auto& result = *recorder.result();
        meeting->setDurationSeconds(result.duration);
        meeting->setMicrophoneAudioPath(result.microphoneURL);
        meeting->setSystemAudioPath(result.systemURL);
        meeting->setSystemAudioMissing(result.systemAudioUnavailable);
        recorderLiveLoss = result.droppedLive.seconds;
    } else {
        meeting->setDurationSeconds(recorded.elapsedSeconds);
        meeting->setMicrophoneAudioPath(existingFile(tracks.microphone));
        meeting->setSystemAudioPath(existingFile(tracks.system));
        // Read back from the path set just above, so the two must stay in this order.
        meeting->setSystemAudioMissing(!meeting->systemAudioPath().has_value());
    }

    library::LiveTranscriptVerdict::Facts facts;
    facts.onDeviceEngine = onDeviceEngine;
    facts.hasSegments = !turns.isEmpty();
    facts.liveSessionRan = recorded.liveSessionRan;
    facts.liveTimedOut = transcriptionTimedOut;
    facts.trackEndedEarly = recorded.liveTrackEndedEarly;
    // The three losses are kept apart for the verdict. The recorder's share stays 0 when it gave
    // no result.
    facts.losses = {recorded.liveDroppedSeconds, recorderLiveLoss, recorded.transcriberInputLossSeconds};
    library::LiveTranscriptVerdict::decide(facts).applyTo(*meeting);

    if (stamps.ownerEmail && !meeting->ownerEmail())
        meeting->setOwnerEmail(stamps.ownerEmail);
    // An origin already on the meeting is kept, and a meeting that has a remote transcript ID is
    // left alone.
    if (stamps.remoteOrigin && !meeting->remoteOrigin() && meeting->isLinkedToCrm() && !meeting->remoteTranscriptID())
        meeting->setRemoteOrigin(stamps.remoteOrigin);
    if (stamps.callStage)
        meeting->setCallStage(stamps.callStage);
    return meeting;
}

void SessionFinish::save(library::LiveMeetingRecord* record, library::MeetingStore* store,
                         const library::StoredMeetingPtr& meeting)
{
    // With a record, `store` and `meeting` are not looked at: the record saves its own meeting, so
    // `meeting` must be the one makeMeeting took from it.
    if (record) {
        record->save(QStringLiteral("meeting-stop"));
        return;
    }
    // Thrown as a StoreError so that a missing store reaches the caller the same way as a store's
    // own error.
    if (!store)
        throw library::StoreError(QStringLiteral("Talvo"), 0, text("mac.session.noStore"));
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-stop"));
}

// Gives a path only when every file that was due got written. That path is the recording's file if
// one is in progress, otherwise that of the last unsaved meeting. With two unsaved meetings of
// which one fails, the answer is empty even if the recording's file was written. It is empty too
// when there was nothing to rescue.
std::optional<QString> SessionFinish::writeEmergencyRescue(const std::optional<Recorded>& inProgress,
                                                           const std::optional<QString>& ownerSubject)
{
    std::optional<QString> rescued;
    const bool allRescued = unsaved_.writeRescueFiles(recordingsDirectory_, clock_.now(), rescueWriter_);
    // Read after the write above, which may have just given the entry its rescue file. The isEmpty
    // test comes first because last() must not be called on an empty list.
    if (!unsaved_.isEmpty() && unsaved_.entries().last().rescue)
        rescued = unsaved_.entries().last().rescue->path();

    if (inProgress) {
        const Recorded& recording = *inProgress;
        const auto tracks = capture::DualTrackRecorder::trackURLs(recordingsDirectory_, recording.sessionID);
        const Date now = clock_.now();
        // A recording that never started is dated now and carries no duration, rather than a
        // duration of 0.
        const library::MeetingRescueFile file(
            recording.sessionID, recording.title, recording.startedAt.value_or(now), now,
            recording.startedAt ? std::optional<double>(recording.elapsedSeconds) : std::nullopt, recording.turns,
            recording.notes, existingFile(tracks.microphone), existingFile(tracks.system), ownerSubject,
            recording.templateKey);
        const auto outcome = file.write(recordingsDirectory_, rescueWriter_);
        using Kind = library::MeetingRescueFile::WriteOutcome::Kind;
        switch (outcome.kind()) {
        case Kind::full:
            qCInfo(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero scritto per la riunione %1").arg(recording.sessionID);
            break;
        case Kind::reduced:
            qCWarning(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero RIDOTTO (senza trascrizione) per la riunione %1")
                       .arg(recording.sessionID);
            break;
        // Counts as a success like the two cases above: the earlier full file stays and the path
        // of this outcome is returned.
        case Kind::reducedBesideFull:
            qCWarning(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero intero precedente mantenuto, ridotto accanto per la riunione %1")
                       .arg(recording.sessionID);
            break;
        case Kind::failed:
            qCCritical(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero non scritto: %1").arg(outcome.failure());
            // Files already written for the unsaved meetings stay on disk; only the path is
            // withheld.
            return std::nullopt;
        }
        rescued = outcome.path();
    }
    return allRescued ? rescued : std::nullopt;
}

bool SessionFinish::retryUnsaved(library::MeetingStore& store)
{
    if (unsaved_.isEmpty())
        return true;
    const QString folder = recordingsDirectory_;
    // The first callback puts a meeting into the store and lets a save error escape to retry. The
    // second touches the sidecar files only after the store confirms that it holds the completed
    // meeting; until then they stay where they are.
    const bool empty = unsaved_.retry(
        [&store](const library::StoredMeetingPtr& meeting) {
            store.mainContext().insert(meeting);
            store.save(QStringLiteral("meeting-stop-retry"));
        },
        [&store, folder](const library::StoredMeetingPtr& meeting) {
            if (library::storeHoldsCompleted(store, meeting->id()))
                library::archiveMeetingSidecars(folder, meeting->id());
        });
    if (empty)
        qCInfo(lcSessionFinish) << "Salvataggio delle riunioni riuscito al nuovo tentativo";
    else
        qCCritical(lcSessionFinish).noquote()
            << QStringLiteral("Nuovo salvataggio fallito: %1 riunioni ancora fuori dall'archivio")
                   .arg(unsaved_.entries().size());
    return empty;
}

std::optional<quit::UnsavedQuitSummary> SessionFinish::unsavedQuitSummary(const library::MeetingStore& store) const
{
    QList<quit::UnsavedQuitSummary::Meeting> meetings;
    for (const auto& entry : unsaved_.entries()) {
        const QString id = entry.meeting->id();
        // Only a full copy counts here. A rescue file reduced to less than the whole meeting is no
        // protection for its transcript.
        const bool rescue = entry.rescue && entry.rescue->hasFullCopy();
        bool journal = false;
        // A journal path that cannot be formed counts as no journal, so one bad entry does not
        // cost the user the whole summary.
        try {
            journal = QFile::exists(capture::MeetingJournal::journalURL(recordingsDirectory_, id));
        } catch (const std::exception&) {
        }
        // A checkpoint in a store that is not persistent would be gone after the quit, so it does
        // not count.
        const bool checkpointed = store.isPersistent() && store.captureState(id).has_value();
        meetings.append({entry.meeting->title(), quit::unsavedProtection(rescue, journal, checkpointed)});
    }
    return quit::UnsavedQuitSummary::fromMeetings(meetings);
}

void SessionFinish::keepUnsaved(const library::StoredMeetingPtr& meeting, const QString& failure)
{
    unsaved_.add(meeting, failure, recordingsDirectory_, clock_.now(), rescueWriter_);
}

} // namespace talvo::desk
