#include "Talvo_Desk/Session/SessionFinish.h"

#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Session/SessionFiles.h"

#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/LiveTranscriptVerdict.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QFile>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcSessionFinish, "MeetingSession")

library::StoredMeetingPtr
SessionFinish::makeMeeting(const capture::RecorderOutcome<capture::DualTrackRecorderResult>& recorder,
                           bool transcriptionTimedOut, const capture::TrackURLs& tracks,
                           const std::optional<QString>& ownerSubject, bool onDeviceEngine)
{
    library::StoredMeetingPtr meeting = owner_.liveRecord_
        ? owner_.liveRecord_->meeting()
        : library::StoredMeeting::make(owner_.sessionID_, owner_.title_,
                                       owner_.startedAt_.value_or(owner_.clock_.now()), QStringLiteral("it"),
                                       ownerSubject);
    meeting->setTitle(owner_.title_);
    if (ownerSubject)
        meeting->setOwnerSubject(ownerSubject);
    meeting->setLastCheckpointAt(owner_.clock_.now());
    meeting->setCaptureState(library::CaptureState::completed);
    const auto turns = owner_.transcriptTurns();
    if (owner_.liveRecord_)
        owner_.liveRecord_->setFinishedSegments(turns);
    else
        meeting->setSegments(turns);
    meeting->setNotes(owner_.notes_);
    // The whole text in its column, as any other meeting has it: the
    // delivery, the exports and whoever reads the library find it there.
    meeting->setRawText(capture::TranscriptAssembler::text(turns, owner_.notes_));
    meeting->setTemplateKey(owner_.templateKey_);
    meeting->setAttendees(owner_.roster_.transcriptAttendees());
    meeting->setSpeakerDisclosure(owner_.roster_.counterpartDisclosure());
    if (owner_.linkedDealID_)
        meeting->setLinkedDealID(owner_.linkedDealID_);

    double recorderLiveLoss = 0;
    if (recorder.kind() == capture::RecorderOutcome<capture::DualTrackRecorderResult>::Kind::stopped
        && recorder.result()) {
        const auto& result = *recorder.result();
        meeting->setDurationSeconds(result.duration);
        meeting->setMicrophoneAudioPath(result.microphoneURL);
        meeting->setSystemAudioPath(result.systemURL);
        meeting->setSystemAudioMissing(result.systemAudioUnavailable);
        recorderLiveLoss = result.droppedLive.seconds;
    } else {
        meeting->setDurationSeconds(owner_.elapsedSeconds());
        meeting->setMicrophoneAudioPath(existingFile(tracks.microphone));
        meeting->setSystemAudioPath(existingFile(tracks.system));
        meeting->setSystemAudioMissing(!meeting->systemAudioPath().has_value());
    }

    library::LiveTranscriptVerdict::Facts facts;
    facts.onDeviceEngine = onDeviceEngine;
    facts.hasSegments = !turns.isEmpty();
    facts.liveSessionRan = owner_.live_.hasSession();
    facts.liveTimedOut = transcriptionTimedOut;
    facts.trackEndedEarly = owner_.live_.trackEndedEarly();
    facts.losses = {owner_.live_.drops().seconds, recorderLiveLoss, owner_.live_.transcriberInputLossSeconds()};
    library::LiveTranscriptVerdict::decide(facts).applyTo(*meeting);
    return meeting;
}

void SessionFinish::save(library::MeetingStore* store, const library::StoredMeetingPtr& meeting)
{
    if (owner_.liveRecord_) {
        owner_.liveRecord_->save(QStringLiteral("meeting-stop"));
        return;
    }
    if (!store)
        throw library::StoreError(QStringLiteral("Talvo"), 0, text("mac.session.noStore"));
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-stop"));
}

std::optional<QString> SessionFinish::writeEmergencyRescue(const std::optional<QString>& ownerSubject)
{
    if (owner_.journal_)
        owner_.journal_->flush();
    std::optional<QString> rescued;
    const bool allRescued =
        unsaved_.writeRescueFiles(owner_.deps_.recordingsDirectory, owner_.clock_.now(), owner_.deps_.rescueWriter);
    if (!unsaved_.isEmpty() && unsaved_.entries().last().rescue)
        rescued = unsaved_.entries().last().rescue->path();

    if (owner_.state_ != MeetingSession::State::idle && !owner_.sessionID_.isEmpty()) {
        const auto tracks = capture::DualTrackRecorder::trackURLs(owner_.deps_.recordingsDirectory, owner_.sessionID_);
        const Date now = owner_.clock_.now();
        const library::MeetingRescueFile file(owner_.sessionID_, owner_.title_, owner_.startedAt_.value_or(now), now,
                                              owner_.startedAt_ ? std::optional<double>(owner_.elapsedSeconds())
                                                                : std::nullopt,
                                              owner_.transcriptTurns(), owner_.notes_, existingFile(tracks.microphone),
                                              existingFile(tracks.system), ownerSubject, owner_.templateKey_);
        const auto outcome = file.write(owner_.deps_.recordingsDirectory, owner_.deps_.rescueWriter);
        using Kind = library::MeetingRescueFile::WriteOutcome::Kind;
        switch (outcome.kind()) {
        case Kind::full:
            qCInfo(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero scritto per la riunione %1").arg(owner_.sessionID_);
            break;
        case Kind::reduced:
            qCWarning(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero RIDOTTO (senza trascrizione) per la riunione %1")
                       .arg(owner_.sessionID_);
            break;
        case Kind::reducedBesideFull:
            qCWarning(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero intero precedente mantenuto, ridotto accanto per la riunione %1")
                       .arg(owner_.sessionID_);
            break;
        case Kind::failed:
            qCCritical(lcSessionFinish).noquote()
                << QStringLiteral("File di recupero non scritto: %1").arg(outcome.failure());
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
    const QString folder = owner_.deps_.recordingsDirectory;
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
        const bool rescue = entry.rescue && entry.rescue->hasFullCopy();
        bool journal = false;
        try {
            journal = QFile::exists(capture::MeetingJournal::journalURL(owner_.deps_.recordingsDirectory, id));
        } catch (const std::exception&) {
        }
        const bool checkpointed = store.isPersistent() && store.captureState(id).has_value();
        meetings.append({entry.meeting->title(), quit::unsavedProtection(rescue, journal, checkpointed)});
    }
    return quit::UnsavedQuitSummary::fromMeetings(meetings);
}

void SessionFinish::keepUnsaved(const library::StoredMeetingPtr& meeting, const QString& failure)
{
    unsaved_.add(meeting, failure, owner_.deps_.recordingsDirectory, owner_.clock_.now(), owner_.deps_.rescueWriter);
}

} // namespace talvo::desk
