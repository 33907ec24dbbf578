/*
 * Transcribes the audio tracks of one stored meeting, replaces its segments and text with the
 * result, and tells whether the recogniser is ready. A run passes the guard, claims the single
 * slot by setting the meeting's id, awaits the file transcriber, then either keeps the failure or
 * writes the turns, saves the store and frees the slot. Readiness is worked out afresh at each
 * call; the remembered answer serves only to detect a change worth signalling.
 */
#include "Talvo_Desk/Shell/LocalTranscriber.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingCapture/Transcription/FileTranscriber.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Speech/SpeechRecognition.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/TranscriptionModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <QPointer>

namespace talvo::desk {

namespace {

constexpr double localTranscriptionJoinGap = 1.5;

// The tracks a local transcription could not read, and their distinct reasons.
struct FailedTracks {
    // Counts failed tracks, not reasons: two tracks that fail for the same reason give a count of
    // 2 and a single entry in the lists.
    qsizetype count = 0;
    QStringList reasons;
    QStringList loggedReasons; // the same, in Italian
};

} // namespace

// The argument is moved into the member first, so the body and what it calls must read services_.
// The first answer is stored without a signal and is the baseline for later changes.
LocalTranscriber::LocalTranscriber(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
    lastAvailability_ = liveTranscriptionAvailable();
}

void LocalTranscriber::readAvailabilityAgain()
{
    const bool available = liveTranscriptionAvailable();
    if (available == lastAvailability_)
        return;
    // Stored before the signal, so a slot that calls back in here finds nothing changed and the
    // signal is not repeated.
    lastAvailability_ = available;
    qCInfo(lcLocalTranscription, "Modello vocale per %s %s", qUtf8Printable(services_.session.liveLocale()),
           available ? "disponibile" : "non più disponibile");
    Q_EMIT liveTranscriptionAvailableChanged();
}

LocalTranscriber::~LocalTranscriber() = default;

QCoro::Task<std::optional<QString>> LocalTranscriber::transcribeLocally(library::StoredMeetingPtr meeting)
{
    // A refused run returns the same empty value as a successful one. Nothing suspends between
    // this check and the setting of the id below, so a second call on the main thread cannot slip
    // in.
    if (!canTranscribeLocally() || locallyTranscribingMeetingID_)
        co_return std::nullopt;
    // The object can be destroyed while the transcription is awaited; this pointer then turns
    // null, and no member may be touched after the await until it has been tested.
    QPointer<LocalTranscriber> self(this);
    // The countdown is stopped before the work starts, so it does not run on for a meeting whose
    // transcript is about to be replaced.
    services_.autoDelivery.cancel(meeting);
    setLocallyTranscribingMeetingID(meeting->id());
    setLocalTranscriptionFailure(std::nullopt);

    // A track without a recorded path is left out, so the list holds two, one or no files. Its
    // size is later compared with the number of failures.
    QList<capture::FileTranscriber::TrackFile> files;
    if (const auto path = meeting->microphoneAudioPath())
        files.append({*path, meeting::SpeakerTrack::microphone});
    if (const auto path = meeting->systemAudioPath())
        files.append({*path, meeting::SpeakerTrack::system});

    const QString id = meeting->id();
    const QString locale = services_.session.liveLocale();
    qCInfo(lcLocalTranscription, "Trascrizione locale di %s avviata: %lld tracce, lingua %s", qUtf8Printable(id),
           qlonglong(files.size()), qUtf8Printable(locale));
    // Why each track gave nothing, for the user and the log: without it a failure only says nothing was heard.
    const auto failedTracks = std::make_shared<FailedTracks>();
    // The callback shares ownership of the tally and copies the id, so both stay valid for as long
    // as the transcriber keeps it.
    const auto onFileFailure = [failedTracks, id](const capture::FileTranscriber::TrackFile& file,
                                                  const QString& reason, const QString& loggedReason) {
        qCWarning(lcLocalTranscription, "Trascrizione locale di %s: traccia %s non trascritta (%s): %s",
                  qUtf8Printable(id), qUtf8Printable(meeting::speakerTrackName(file.second)),
                  qUtf8Printable(file.first), qUtf8Printable(loggedReason));
        ++failedTracks->count;
        // Duplicates are judged by the user's text alone, and both lists grow together, so equal
        // indexes speak of the same reason.
        if (!failedTracks->reasons.contains(reason)) {
            failedTracks->reasons.append(reason);
            failedTracks->loggedReasons.append(loggedReason);
        }
    };
    QList<meeting::CapturedSegment> captured;
    std::optional<QString> failure;
    QString loggedFailure; // in Italian, whatever the interface's language
    try {
        auto transcribing = capture::FileTranscriber::transcribe(files, locale, services_.speech, onFileFailure);
        captured = co_await transcribing;
    } catch (const capture::FileTranscriberError& error) {
        failure = error.description();
        loggedFailure = error.description(QLocale::Italian);
    } catch (const std::exception& error) {
        failure = loggedFailure = QString::fromUtf8(error.what());
    }
    // Reached only when the whole run failed; if one track failed and another gave words, the
    // failed one is just logged. With two files and two failures the message is the joined
    // reasons; with two files and one failure it is the general error, a full stop, then the
    // single reason.
    if (failure && failedTracks->count > 0) {
        // Every track failed: their reasons are the whole story; otherwise the rest held no words.
        const bool allFailed = failedTracks->count >= files.size();
        const auto told = [allFailed](const QString& whole, const QStringList& reasons) {
            return allFailed ? reasons.join(u' ') : whole + QStringLiteral(". ") + reasons.join(u' ');
        };
        failure = told(*failure, failedTracks->reasons);
        loggedFailure = told(loggedFailure, failedTracks->loggedReasons);
    }
    if (failure)
        qCWarning(lcLocalTranscription, "Trascrizione locale di %s non riuscita: %s", qUtf8Printable(id),
                  qUtf8Printable(loggedFailure));
    else
        qCInfo(lcLocalTranscription, "Trascrizione locale di %s completata: %lld segmenti", qUtf8Printable(id),
               qlonglong(captured.size()));
    // Up to here only locals were used after the await. With the object gone, the outcome goes
    // back to the caller but neither the meeting nor the store is changed.
    if (!self)
        co_return failure;
    if (failure) {
        // The failure is set before the slot is freed, so a listener told that the run ended can
        // already read why.
        setLocalTranscriptionFailure(LocalTranscriptionFailure{id, *failure});
        setLocallyTranscribingMeetingID(std::nullopt);
        co_return failure;
    }
    const meeting::SpeakerRoster roster(meeting->attendees());
    const auto turns = capture::TranscriptAssembler::segments(captured, roster, localTranscriptionJoinGap);
    meeting->setSegments(turns);
    meeting->setRawText(capture::TranscriptAssembler::text(turns, meeting->notes()));
    // An unset flag counts as false and leaves the delivery fields alone. For a partial live
    // transcript, the full text now replaces it: the mark goes, the meeting is to be delivered as
    // text, and the error is cleared only if it is the one about the partial transcript.
    if (meeting->liveTranscriptPartial().value_or(false)) {
        meeting->setLiveTranscriptPartial(std::nullopt);
        meeting->setDeliverAsText(true);
        if (meeting->deliveryError() == text("mac.session.livePartial"))
            meeting->setDeliveryError(std::nullopt);
    }
    try {
        services_.store.save(QStringLiteral("local-transcription"));
    } catch (const std::exception&) {
        // Logged and recorded by the store.
    }
    // Freed last, when the meeting already has its new transcript. A save that threw also ends
    // here and counts as success for the caller.
    setLocallyTranscribingMeetingID(std::nullopt);
    co_return std::nullopt;
}

std::optional<QString> LocalTranscriber::localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const
{
    // The failure belongs to one meeting, so another meeting gets nothing even while it is kept.
    if (localTranscriptionFailure_ && localTranscriptionFailure_->meetingID == meeting.id())
        return localTranscriptionFailure_->message;
    return std::nullopt;
}

bool LocalTranscriber::canTranscribeLocally() const { return liveTranscriptionAvailable(); }

bool LocalTranscriber::transcribesOnDevice() const
{
    // The model in force depends on the settings, on readiness here and on whether sign-in is
    // possible, which is the case when the auth store gives no refusal.
    return TranscriptionModels::current(services_.settings, liveTranscriptionAvailable(),
                                        !services_.auth.signInRefusal().has_value())
        == TranscriptionModel::onDevice;
}

bool LocalTranscriber::liveTranscriptionAvailable() const
{
    const auto& speech = services_.speech;
    if (!speech || !speech->isAvailable())
        return false;
    // The recogniser may answer with a different locale from the one asked for, so the installed
    // check uses its answer. A supported locale whose model is not installed still gives false.
    const std::optional<QString> locale = speech->supportedLocale(services_.session.liveLocale());
    return locale && speech->assetStatus(*locale) == platform::SpeechAssetStatus::installed;
}

void LocalTranscriber::setLocallyTranscribingMeetingID(const std::optional<QString>& id)
{
    // Setting the same value again emits nothing; listeners hear real changes only.
    if (locallyTranscribingMeetingID_ == id)
        return;
    locallyTranscribingMeetingID_ = id;
    Q_EMIT locallyTranscribingMeetingIDChanged();
}

void LocalTranscriber::setLocalTranscriptionFailure(const std::optional<LocalTranscriptionFailure>& failure)
{
    if (localTranscriptionFailure_ == failure)
        return;
    localTranscriptionFailure_ = failure;
    Q_EMIT localTranscriptionFailureChanged();
}

} // namespace talvo::desk

#include "moc_LocalTranscriber.cpp"
