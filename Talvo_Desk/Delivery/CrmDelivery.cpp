/*
 * Sends a recorded meeting to the CRM, as text or as mixed audio, and writes the outcome on the
 * stored meeting. deliver guards ownership and the busy mark; runDelivery then passes the audio
 * gate, waits for the account's backend if the meeting depends on it, picks a route, saves the
 * sending state and only then calls deliverText or deliverAudio. After a success extractAI polls
 * for the service's results. The coroutines share busy_, holds_ and resuming_. The account, the
 * meeting or this object can change during a wait, which is why the checks are repeated after
 * waits.
 */
#include "Talvo_Desk/Delivery/CrmDelivery.h"

#include "BackendRouting/BackendProbe.h"
#include "BackendRouting/MeetingBackend.h"
#include "MeetingCapture/Mixdown/AudioDeliveryGate.h"
#include "MeetingCapture/Mixdown/AudioFileCheck.h"
#include "MeetingCapture/Mixdown/AudioMixdown.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "Networking/APIClient.h"
#include "Networking/APIError.h"
#include "Networking/ServerAddress.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/FailureText.h"
#include "Talvo_Desk/Delivery/DeliveryEndpoints.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QUuid>

#include <cmath>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcCrmDelivery, "CrmDelivery")

namespace DeliveryQueue = library::DeliveryQueue;
using library::DeliveryState;
using library::MeetingContext;
using library::StoredMeeting;
using library::StoredMeetingPtr;
namespace OwnershipPolicy = library::OwnershipPolicy;

// ---- errors

CrmDelivery::DeliveryError::DeliveryError(Kind kind, int status, QString files)
    : std::runtime_error("errore della consegna"), kind_(kind), status_(status), files_(std::move(files))
{
}

QString CrmDelivery::DeliveryError::description(std::optional<QLocale::Language> language) const
{
    switch (kind_) {
    case Kind::uploadFailed:
        return textFor(language, "mac.delivery.error.uploadFailed %lld", status_);
    case Kind::audioUnreadable:
        // The names arrive as one string joined with ", ", so the separator selects the wording
        // for several tracks.
        return files_.contains(QStringLiteral(", "))
            ? textFor(language, "mac.delivery.error.noReadableAudio %@", files_)
            : textFor(language, "mac.delivery.error.audioUnreadable %@", files_);
    case Kind::nothingToSend:
        return textFor(language, "mac.delivery.error.nothingToSend");
    case Kind::invalidUploadURL:
        return textFor(language, "mac.delivery.error.invalidUploadURL");
    case Kind::notDeliveredYet:
        return textFor(language, "mac.delivery.error.notDeliveredYet");
    case Kind::partialTranscript:
        return textFor(language, "mac.session.livePartial");
    case Kind::audioStillClosing:
        return textFor(language, "mac.delivery.error.audioClosing");
    case Kind::unknownBackend:
        return textFor(language, "mac.delivery.error.unknownBackend");
    }
    // The switch has no default, so a compiler can warn when a new kind is left without a text.
    return {};
}

namespace {

// The text of any failure of a request path: in the interface's language for
// the meeting and the user, in Italian for the log.
QString deliveryFailureDescription(const std::exception& error, std::optional<QLocale::Language> language = {})
{
    // The two error types that carry their own wording are tried first; anything else goes to
    // failureText.
    if (const auto* own = dynamic_cast<const CrmDelivery::DeliveryError*>(&error))
        return own->description(language);
    if (const auto* mix = dynamic_cast<const capture::AudioMixdownError*>(&error))
        return mix->description(language);
    return failureText(error, language);
}

QStringList deliveryTrackPaths(const StoredMeeting& meeting)
{
    // Microphone first, then system audio. Absent and empty paths are dropped, so the list holds
    // from zero to two entries.
    QStringList paths;
    for (const std::optional<QString>& path : {meeting.microphoneAudioPath(), meeting.systemAudioPath()})
        if (path && !path->isEmpty())
            paths.append(*path);
    return paths;
}

QStringList deliveryFileNames(const QStringList& paths)
{
    QStringList names;
    // Messages name the files without their folders.
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

// Removes the mix on every way out of the audio path once it exists.
class DeliveryMixCleanup {
public:
    DeliveryMixCleanup(QString resultPath, QString mixPath) : result_(std::move(resultPath)), mix_(std::move(mixPath))
    {
    }
    // Runs on return and on throw alike, also while a coroutine unwinds.
    ~DeliveryMixCleanup() { CrmDelivery::removeTemporaryMix(result_, mix_); }
    // A copy would remove the file when the first of the two objects ends, while the other still
    // needs it.
    DeliveryMixCleanup(const DeliveryMixCleanup&) = delete;
    DeliveryMixCleanup& operator=(const DeliveryMixCleanup&) = delete;

private:
    QString result_;
    QString mix_;
};

} // namespace

bool isLiveInContext(const StoredMeetingPtr& meeting, MeetingContext& context)
{
    try {
        // The store must give back the very pointer the caller holds; a meeting that was deleted,
        // or replaced under the same id, is not live.
        return context.fetch(meeting->id()) == meeting;
    } catch (const std::exception&) {
        return false; // unreadable store: nothing is sent or written on a guess
    }
}

std::optional<QString> transcriptionProviderFor(const std::optional<QString>& storedModel)
{
    // An unset model equals none of these strings and so ends at the last line, like an unknown
    // one. Only "onDevice" gives nullopt, meaning that no provider is named.
    if (storedModel == QStringLiteral("onDevice"))
        return std::nullopt;
    if (storedModel == QStringLiteral("xai"))
        return QStringLiteral("xai");
    if (storedModel == QStringLiteral("whisper"))
        return QStringLiteral("openai");
    return QStringLiteral("elevenlabs");
}

// ---- service

CrmDelivery::CrmDelivery(Dependencies dependencies, QObject* parent) : QObject(parent), deps_(std::move(dependencies))
{
}

CrmDelivery::~CrmDelivery() = default;

const Clock& CrmDelivery::clock() const { return deps_.clock ? *deps_.clock : Clock::system(); }

std::optional<QString> CrmDelivery::subject() const
{
    if (!deps_.currentOwnerSubject)
        return std::nullopt;
    std::optional<QString> current = deps_.currentOwnerSubject();
    // An empty subject counts as no account, so callers have a single form of "nobody" to handle.
    if (current && current->isEmpty())
        return std::nullopt;
    return current;
}

void CrmDelivery::setBusyMap(const QMap<QString, MeetingBusyReason>& map)
{
    // An unchanged map stays silent, so marking a meeting twice with the same reason notifies
    // nobody the second time.
    if (map == busy_)
        return;
    busy_ = map;
    emit busyChanged();
}

std::optional<MeetingBusyReason> CrmDelivery::busyReason(const QString& meetingID) const
{
    const auto it = busy_.constFind(meetingID);
    return it == busy_.cend() ? std::nullopt : std::optional<MeetingBusyReason>(*it);
}

void CrmDelivery::setBusy(std::optional<MeetingBusyReason> reason, const QString& meetingID)
{
    // The change is made on a copy, so that setBusyMap can compare the old map with the new one.
    // Without a reason the entry is removed.
    QMap<QString, MeetingBusyReason> map = busy_;
    if (reason)
        map.insert(meetingID, *reason);
    else
        map.remove(meetingID);
    setBusyMap(map);
}

bool CrmDelivery::canDeliver(const StoredMeetingPtr& meeting, MeetingContext& context,
                             const std::optional<QString>& startSubject) const
{
    // Both accounts go to the policy, the one at the start of the delivery and the one of this
    // moment, so a switch during a wait is noticed.
    return isLiveInContext(meeting, context) && OwnershipPolicy::canDeliver(*meeting, startSubject, subject());
}

bool CrmDelivery::save(MeetingContext& context, const char* label)
{
    // A failed write becomes false. runDelivery acts on it before sending and after success;
    // holdBack, liftHold and the extraction go on without looking at it.
    try {
        deps_.store->save(context, QString::fromLatin1(label));
        return true;
    } catch (const std::exception&) {
        return false; // the store logged it and keeps it as a persist failure
    }
}

std::optional<CrmDelivery::Route> CrmDelivery::route(const StoredMeeting& meeting) const
{
    // The meeting's recorded origin and CRM link are resolved first; the selected backend only
    // enters through effectiveBackend.
    const routing::MeetingBackend backend =
        routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), deps_.backendPair);
    const routing::BackendKind selected =
        deps_.selectedBackend ? deps_.selectedBackend() : routing::BackendKind::legacy;
    const std::optional<routing::BackendKind> kind = backend.effectiveBackend(selected);
    if (!kind)
        return std::nullopt;
    net::APIClient* client = *kind == routing::BackendKind::legacy ? deps_.legacyClient : deps_.newClient;
    // A backend without a client gives the same nullopt as an undecided backend, and callers
    // cannot tell the two apart.
    if (!client)
        return std::nullopt;
    return Route{*kind, client};
}

// True for a meeting bound to no backend yet. runDelivery waits for the account's backend only in
// this case, since the route of such a meeting depends on the selection.
bool CrmDelivery::followsSelection(const StoredMeeting& meeting) const
{
    return routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), deps_.backendPair).kind()
        == routing::MeetingBackend::Kind::unbound;
}

net::APIClient* CrmDelivery::apiClient(const StoredMeeting& meeting) const
{
    const std::optional<Route> chosen = route(meeting);
    return chosen ? chosen->client : nullptr;
}

// An id that parses as a UUID gives the same key at each call, in upper case and without braces,
// so a repeated send of the meeting carries the key of the first one.
QString CrmDelivery::idempotencyKey(const QString& meetingID)
{
    QUuid uuid = QUuid::fromString(meetingID);
    // Any other id gets a new random key per call, so its repeats share none.
    if (uuid.isNull())
        uuid = QUuid::createUuid();
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

// Returns the reason to hold the meeting back, or nullopt when it may go. The pointer is taken by
// value, so the coroutine frame keeps the meeting alive across the wait.
QCoro::Task<std::optional<CrmDelivery::DeliveryError>> CrmDelivery::audioGateVerdict(StoredMeetingPtr meeting,
                                                                                     bool audioClosing)
{
    // Tested first because a partial live transcript blocks both ways of sending, text as well as
    // audio.
    if (meeting->liveTranscriptPartial().value_or(false))
        co_return DeliveryError(DeliveryError::Kind::partialTranscript);
    // Text needs no tracks, so neither a closing recording nor an unreadable file can hold it
    // back.
    if (meeting->effectiveDeliverAsText())
        co_return std::nullopt;
    // Every task is named before it is awaited: GCC 12 mishandles temporaries that live across a co_await.
    QCoro::Task<capture::AudioDeliveryGate::Verdict> probing = capture::AudioDeliveryGate::verdict(
        audioClosing, deliveryTrackPaths(*meeting), &capture::AudioFileCheck::isReadable);
    const capture::AudioDeliveryGate::Verdict verdict = co_await probing;
    switch (verdict.kind) {
    case capture::AudioDeliveryGate::Verdict::Kind::audioStillClosing:
        co_return DeliveryError(DeliveryError::Kind::audioStillClosing);
    case capture::AudioDeliveryGate::Verdict::Kind::noReadableTrack:
        co_return DeliveryError::audioUnreadable(deliveryFileNames(verdict.files).join(QStringLiteral(", ")));
    case capture::AudioDeliveryGate::Verdict::Kind::ready:
        break;
    }
    co_return std::nullopt;
}

// A hold is not a failure: the meeting goes back to pending with the reason as its error text.
// holds_ remembers the kind, so that liftHold can later clear this message and no other. The log
// gets the Italian text, the meeting the one in the interface's language.
void CrmDelivery::holdBack(const StoredMeetingPtr& meeting, MeetingContext& context, const DeliveryError& error)
{
    qCCritical(lcCrmDelivery).noquote()
        << QStringLiteral("Consegna rimandata per %1: %2").arg(meeting->id(), error.description(QLocale::Italian));
    meeting->setDeliveryState(DeliveryState::pending);
    meeting->setDeliveryError(error.description());
    holds_.insert(meeting->id(), error.kind());
    save(context, "delivery-blocked");
}

bool CrmDelivery::liftHold(const StoredMeetingPtr& meeting, DeliveryError::Kind kind, MeetingContext& context,
                           const char* label)
{
    // Only a hold of the given kind is lifted: a meeting held for unknownBackend is left alone by
    // a call made for audioStillClosing.
    const auto held = holds_.constFind(meeting->id());
    if (held == holds_.constEnd() || *held != kind)
        return false;
    holds_.erase(held);
    // The entry is gone by now in any case; true is returned only if there was also a message to
    // clear.
    if (!meeting->deliveryError())
        return false;
    meeting->setDeliveryError(std::nullopt);
    save(context, label);
    return true;
}

void CrmDelivery::reportMembershipRefusal(const std::exception& error, routing::BackendKind backend)
{
    const routing::BackendKind selected =
        deps_.selectedBackend ? deps_.selectedBackend() : routing::BackendKind::legacy;
    // A meeting can be bound to a backend other than the selected one. A refusal from there says
    // nothing about the account's membership in the selected backend, so it is not reported.
    if (backend != selected)
        return;
    if (routing::BackendProbe::outcome(error) == routing::BackendProbeOutcome::notMember && deps_.onNoMembership)
        deps_.onNoMembership();
}

// Refuses what must not start, marks the meeting busy and leaves the work to runDelivery. False
// covers refusals, holds and failures alike; after a hold or a failure the meeting's own state and
// error text tell which.
QCoro::Task<bool> CrmDelivery::deliver(StoredMeetingPtr meeting, MeetingContext& context)
{
    const QString id = meeting->id();
    if (!OwnershipPolicy::isMine(*meeting, subject())) {
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna rifiutata per %1: la riunione non appartiene all'account collegato o è nel "
                              "cestino")
                   .arg(id);
        co_return false;
    }
    if (meeting->isInCapture()) {
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna rifiutata per %1: registrazione non ancora chiusa").arg(id);
        co_return false;
    }
    // There is no co_await between this check and setBusy below, so two calls on the same thread
    // cannot both pass it for one meeting.
    if (busy_.contains(id))
        co_return false;

    // Empty here, since the check above found no entry; putting it back at the end therefore
    // removes the mark.
    const std::optional<MeetingBusyReason> previous = busyReason(id);
    setBusy(MeetingBusyReason::delivering, id);
    QPointer<CrmDelivery> self(this);
    bool delivered = false;
    // Exceptions end here, so that the busy mark is taken off after an unexpected error too.
    try {
        QCoro::Task<bool> running = runDelivery(meeting, context);
        delivered = co_await running;
    } catch (const std::exception& error) {
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna di %1 finita in modo imprevisto: %2").arg(id, QString::fromUtf8(error.what()));
    }
    // The service may have been destroyed during the wait, and its busy map with it.
    if (self)
        setBusy(previous, id);
    co_return delivered;
}

// Does the delivery proper. After a wait self is tested before any member is used, and canDeliver
// or isLiveInContext before the meeting is written.
QCoro::Task<bool> CrmDelivery::runDelivery(StoredMeetingPtr meeting, MeetingContext& context)
{
    QPointer<CrmDelivery> self(this);
    const QString id = meeting->id();
    // Taken before the first wait: later checks compare the account of their moment with this one.
    const std::optional<QString> startSubject = subject();
    const bool closing = deps_.isAudioClosing ? deps_.isAudioClosing(id) : false;

    QCoro::Task<std::optional<DeliveryError>> probing = audioGateVerdict(meeting, closing);
    const std::optional<DeliveryError> gate = co_await probing;
    if (!self)
        co_return false;
    // Comes before the verdict is used, because holdBack writes to the meeting, and one that was
    // deleted or changed hands during the check must stay untouched.
    if (!canDeliver(meeting, context, startSubject)) {
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna interrotta dopo il controllo delle tracce: account cambiato, o riunione nel "
                              "cestino o eliminata");
        co_return false;
    }
    if (gate) {
        holdBack(meeting, context, *gate);
        co_return false;
    }
    // A meeting already bound to a backend skips this wait, as does a service that was given no
    // backendKnown callback.
    if (startSubject && deps_.backendKnown && followsSelection(*meeting)) {
        QCoro::Task<bool> knowing = deps_.backendKnown(*startSubject);
        const bool known = co_await knowing;
        if (!self)
            co_return false;
        if (!canDeliver(meeting, context, startSubject)) {
            qCCritical(lcCrmDelivery).noquote()
                << QStringLiteral("Consegna di %1 interrotta in attesa del backend dell'account: account cambiato, o "
                                  "riunione nel cestino o eliminata")
                       .arg(id);
            co_return false;
        }
        // The app is ending before the probe answered: the meeting stays as it
        // was, for the next launch, rather than go to a guessed backend.
        if (!known) {
            qCCritical(lcCrmDelivery).noquote()
                << QStringLiteral("Consegna di %1 non avviata: backend dell'account non ancora noto").arg(id);
            co_return false;
        }
    }
    // Chosen only after the wait above, so that an unbound meeting follows the backend that was
    // found and not an earlier assumption.
    const std::optional<Route> chosen = route(*meeting);
    if (!chosen) {
        holdBack(meeting, context, DeliveryError(DeliveryError::Kind::unknownBackend));
        co_return false;
    }

    // Kept so that both values can be put back if the save below fails.
    const DeliveryState stateBefore = meeting->deliveryState();
    const std::optional<QString> errorBefore = meeting->deliveryError();
    // This saved state is what resumeInterruptedDeliveries looks for: a meeting in sending with no
    // busy mark was cut off halfway.
    meeting->setDeliveryState(DeliveryState::sending);
    meeting->setDeliveryError(std::nullopt);
    if (!save(context, "delivery-start")) {
        // Nothing leaves the machine unless the disk knows it is on its way.
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna di %1 non avviata: lo stato di invio non è stato salvato").arg(id);
        meeting->setDeliveryState(stateBefore);
        meeting->setDeliveryError(errorBefore);
        co_return false;
    }
    // The sending has begun, so whatever held the meeting back before no longer applies.
    holds_.remove(id);

    std::optional<QString> transcriptID;
    QStringList skipped;
    bool interrupted = false;
    std::optional<QString> failure;
    QString loggedFailure;
    // Read once and kept: it picks the way of sending here and decides further down whether the
    // audio counts as backed up, even if the setting changes during the upload.
    const bool asText = meeting->effectiveDeliverAsText();
    try {
        if (asText) {
            QCoro::Task<QString> importing = deliverText(meeting, *chosen->client);
            transcriptID = co_await importing;
        } else {
            QCoro::Task<AudioDelivery> sending = deliverAudio(meeting, context, *chosen->client, startSubject);
            AudioDelivery audio = co_await sending;
            transcriptID = audio.transcriptID;
            skipped = audio.skipped;
        }
    } catch (const DeliveryInterrupted&) {
        // Kept apart from a failure: an interrupted meeting goes back to pending without an error
        // text, a failed one gets both the failed state and the reason.
        interrupted = true;
    } catch (const std::exception& error) {
        // Two texts of one error: the interface's language for the meeting, Italian for the log.
        failure = deliveryFailureDescription(error);
        loggedFailure = deliveryFailureDescription(error, QLocale::Italian);
        if (self)
            reportMembershipRefusal(error, chosen->kind);
    }
    if (!self)
        co_return false;

    // Read once for the endings below. A meeting deleted during the sending is only logged, never
    // written.
    const bool live = isLiveInContext(meeting, context);
    if (interrupted) {
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna interrotta per %1: account cambiato, o riunione nel cestino o eliminata")
                   .arg(id);
        // The state must leave sending here, or a later resumption would take the meeting for one
        // cut off halfway and mark it failed.
        if (live) {
            meeting->setDeliveryState(DeliveryState::pending);
            meeting->setDeliveryError(std::nullopt);
            holds_.remove(id);
            save(context, "delivery-interrupted");
        }
        co_return false;
    }
    if (failure) {
        qCCritical(lcCrmDelivery).noquote() << QStringLiteral("Consegna fallita per %1: %2").arg(id, loggedFailure);
        if (live) {
            meeting->setDeliveryState(DeliveryState::failed);
            meeting->setDeliveryError(*failure);
            holds_.remove(id);
            save(context, "delivery-failed");
        }
        co_return false;
    }
    // True although there is no local meeting left to update: the CRM has accepted the transcript.
    if (!live) {
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna di %1 riuscita, ma la riunione è stata eliminata nel frattempo").arg(id);
        co_return true;
    }

    std::optional<QString> note;
    // Skipped tracks are full paths. With a good microphone track and an unreadable system track
    // the list holds 1 path, equal to systemAudioPath: the system audio is marked missing, the
    // note names its file, and no backup time is set.
    if (!skipped.isEmpty()) {
        if (const std::optional<QString> system = meeting->systemAudioPath(); system && skipped.contains(*system))
            meeting->setSystemAudioMissing(true);
        note = text("mac.delivery.skippedTracks %@", deliveryFileNames(skipped).join(QStringLiteral(", ")));
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna di %1 con %2 tracce illeggibili lasciate su questo computer")
                   .arg(id)
                   .arg(skipped.size());
    } else if (!asText) {
        // Reached only when no track was left out, so the time stands for the whole audio and not
        // for a part of it.
        meeting->setAudioBackedUpAt(clock().now());
    }
    // Holds a value here: either way of sending ends with an id or throws, and throws were dealt
    // with above.
    meeting->setRemoteTranscriptID(*transcriptID);
    // Records which backend took the transcript; route reads this origin again when the results
    // are fetched.
    meeting->setRemoteOrigin(deps_.backendPair.originString(chosen->kind));
    meeting->setDeliveryState(DeliveryState::delivered);
    // The error field of a delivered meeting may carry the note about skipped tracks; without one
    // it is cleared.
    meeting->setDeliveryError(note);
    holds_.remove(id);
    // The CRM has the transcript, but the last state known to be saved is still sending. False is
    // returned, and a repeat carries the same idempotency key if the meeting's id is a UUID.
    if (!save(context, "delivery-success")) {
        qCCritical(lcCrmDelivery).noquote()
            << QStringLiteral("Consegna di %1 arrivata al CRM ma non salvata: verrà ripetuta").arg(id);
        co_return false;
    }
    // The extraction is awaited, so the caller gets its answer only when the polling ends, but its
    // outcome does not change that answer. No member is used after this wait, so self needs no
    // further test.
    if (canDeliver(meeting, context, startSubject)) {
        QCoro::Task<> extracting = extractAI(meeting, context, defaultExtractionAttempts);
        co_await extracting;
    }
    co_return true;
}

// ---- request paths

QCoro::Task<QString> CrmDelivery::deliverText(StoredMeetingPtr meeting, net::APIClient& client)
{
    models::TranscriptImportBody body;
    body.source = QStringLiteral("desktop");
    body.title = meeting->title();
    body.rawText = meeting->rawText();
    QList<models::TranscriptImportSegment> segments;
    for (const meeting::TranscriptSegment& segment : meeting->segments())
        segments.append({segment.start, segment.end, segment.speaker, segment.text});
    body.segments = segments;
    body.language = meeting->language();
    // Rounded to the nearest second: 90.6 becomes 91.
    body.durationSeconds = static_cast<qint64>(std::round(meeting->durationSeconds()));
    body.contactId = meeting->linkedContactID();
    body.dealId = meeting->linkedDealID();
    body.externalId = meeting->id();
    // The start time is cut, not rounded, to whole milliseconds: 1500.9 becomes 1500.
    body.occurredAt = static_cast<qint64>(std::trunc(meeting->startedAt().milliseconds()));
    body.templateKey = meeting->templateKey();
    // The call stage goes along only with a linked deal; a linked contact alone sends none.
    const std::optional<meeting::MeetingCallStage> stage =
        body.dealId ? meeting->callStage() : std::optional<meeting::MeetingCallStage>();

    DeliveryEndpoints endpoints(client);
    QCoro::Task<models::TranscriptImportResponse> importing =
        endpoints.importTranscriptCall(std::move(body), idempotencyKey(meeting->id()), stage);
    const models::TranscriptImportResponse answer = co_await importing;
    co_return answer.transcript.id;
}

QCoro::Task<CrmDelivery::AudioDelivery> CrmDelivery::deliverAudio(StoredMeetingPtr meeting, MeetingContext& context,
                                                                  net::APIClient& client,
                                                                  std::optional<QString> subject)
{
    QPointer<CrmDelivery> self(this);
    const QStringList tracks = deliveryTrackPaths(*meeting);
    // Delivery as audio needs at least one recorded path; without any, runDelivery marks the
    // meeting failed with this reason.
    if (tracks.isEmpty())
        throw DeliveryError(DeliveryError::Kind::nothingToSend);

    // Named after the meeting's UUID only; anything else is refused here.
    const QString mixPath = capture::AudioMixdown::outputURL(deps_.recordingsFolder, meeting->id());
    QCoro::Task<capture::AudioMixdown::Result> mixing = capture::AudioMixdown::mix(tracks, mixPath);
    const capture::AudioMixdown::Result mix = co_await mixing;
    // Created after the mix because it needs the path of the actual result. From here on each
    // return and throw removes the temporary file.
    DeliveryMixCleanup cleanup(mix.url, mixPath);

    // self is tested first because canDeliver reads members. subject is the parameter here, the
    // account at the start, and hides the method of that name.
    const auto stillMine = [&] { return self && canDeliver(meeting, context, subject); };
    // Mixing may have taken a while: no upload address is asked for if the meeting may no longer
    // be sent.
    if (!stillMine())
        throw DeliveryInterrupted();

    DeliveryEndpoints endpoints(client);
    const QString filename = meeting->id() + QStringLiteral(".m4a");
    QCoro::Task<models::TranscriptUploadUrlResponse> asking =
        endpoints.transcriptUploadURL(filename, QString::fromLatin1(contentType));
    const models::TranscriptUploadUrlResponse address = co_await asking;
    if (!self)
        throw DeliveryInterrupted();
    QCoro::Task<> uploading = putFile(mix.url, address.uploadUrl, QString::fromLatin1(contentType), client);
    co_await uploading;
    // The last point where the delivery can be dropped without leaving a transcript in the CRM:
    // the file is uploaded, but no ingest has been asked for.
    if (!stillMine())
        throw DeliveryInterrupted();

    TranscriptIngestCallBody body;
    // Ties the ingest call to the file just uploaded: the key came in the same answer as the
    // upload address.
    body.r2Key = address.r2Key;
    body.filename = filename;
    body.source = QStringLiteral("desktop");
    body.language = QStringLiteral("it");
    body.contactId = meeting->linkedContactID();
    body.dealId = meeting->linkedDealID();
    // Without the callback the provider is the one that transcriptionProviderFor gives for an
    // unset model, not an absent one.
    body.transcriptionProvider =
        deps_.transcriptionProvider ? deps_.transcriptionProvider() : transcriptionProviderFor(std::nullopt);
    body.templateKey = meeting->templateKey();
    body.userNotes = capture::TranscriptAssembler::notesText(meeting->notes());
    // Stage details need both a call stage and a linked deal, the same rule as in deliverText.
    if (const std::optional<meeting::MeetingCallStage> stage = meeting->callStage(); stage && meeting->linkedDealID()) {
        body.callStageKey = stage->callStageKey;
        body.suggestedStageKey = stage->suggestedStageKey;
        // Without objectives the field stays unset instead of being sent as an empty list.
        if (!stage->objectives.isEmpty()) {
            QList<TranscriptIngestCallBody::Objective> objectives;
            for (const meeting::MeetingCallStage::Objective& objective : stage->objectives)
                objectives.append({objective.id, objective.text});
            body.objectives = objectives;
        }
    }
    AudioDelivery result;
    QCoro::Task<QString> ingesting = endpoints.ingestTranscriptCall(std::move(body), idempotencyKey(meeting->id()));
    result.transcriptID = co_await ingesting;
    result.skipped = mix.plan.skipped;
    if (!stillMine())
        co_return result; // ingested already: only the extraction request is left out
    // A failure of this request must not escape: the transcript is already ingested, and
    // runDelivery would mark the meeting failed and lose its id.
    try {
        QCoro::Task<models::Transcript> extracting = endpoints.extractTranscript(result.transcriptID);
        co_await extracting;
    } catch (const std::exception&) {
        // The extraction is the service's own follow-up; polling picks up whatever it made.
    }
    co_return result;
}

QCoro::Task<> CrmDelivery::putFile(QString filePath, QString uploadURL, QString type, net::APIClient& client)
{
    // StrictMode rejects a malformed address instead of mending it. The address must also have a
    // scheme and a host and be acceptable as a server address before the file is sent to it.
    const QUrl destination(uploadURL, QUrl::StrictMode);
    if (!destination.isValid() || destination.scheme().isEmpty() || destination.host().isEmpty()
        || !net::isAcceptableServerAddress(destination))
        throw DeliveryError(DeliveryError::Kind::invalidUploadURL);
    // Upload errors are reworded here, so refusals by the upload server reach runDelivery as a
    // DeliveryError and not as an APIError of the CRM.
    try {
        QCoro::Task<> uploading = client.uploadFile(destination, filePath, type);
        co_await uploading;
    } catch (const net::APIError& error) {
        switch (error.kind()) {
        case net::APIError::Kind::http:
        case net::APIError::Kind::notFound:
        case net::APIError::Kind::forbidden:
        case net::APIError::Kind::forbiddenCode:
        case net::APIError::Kind::unauthorized:
        case net::APIError::Kind::noMembership:
        case net::APIError::Kind::aiConsentRequired:
            // A status above zero is kept, anything else becomes -1: 403 stays 403, 0 turns into
            // -1.
            throw DeliveryError::uploadFailed(error.status() > 0 ? error.status() : -1);
        case net::APIError::Kind::invalidURL:
            throw DeliveryError(DeliveryError::Kind::invalidUploadURL);
        case net::APIError::Kind::transport: {
            // The system's wording can quote the presigned address: keep only the reason.
            net::TransportError reason = error.transportError();
            reason.description.clear();
            // An unusable answer from the server counts as a failed upload without a status; other
            // transport errors, such as a lost connection, stay transport errors.
            if (reason.code == net::TransportError::Code::badServerResponse)
                throw DeliveryError::uploadFailed(-1);
            throw net::APIError::transport(reason);
        }
        default:
            throw DeliveryError::uploadFailed(-1);
        }
    }
}

void CrmDelivery::removeTemporaryMix(const QString& resultPath, const QString& mixPath)
{
    // If the mix returned a file other than mixPath, no temporary file is involved, and the file
    // it points to must not be deleted.
    if (resultPath == mixPath)
        QFile::remove(mixPath);
}

// ---- AI extraction

QCoro::Task<> CrmDelivery::extractAI(StoredMeetingPtr meeting, MeetingContext& context, int attempts)
{
    if (!meeting->remoteTranscriptID())
        co_return;
    const QString id = meeting->id();
    // Within a delivery this is delivering, so the mark goes from delivering to aiExtraction and
    // back; when called on its own, for an idle meeting, the mark is simply removed at the end.
    const std::optional<MeetingBusyReason> previous = busyReason(id);
    setBusy(MeetingBusyReason::aiExtraction, id);
    QPointer<CrmDelivery> self(this);
    try {
        QCoro::Task<> running = runExtraction(meeting, context, attempts);
        co_await running;
    } catch (const std::exception& error) {
        qCCritical(lcCrmDelivery).noquote() << QStringLiteral("Estrazione AI di %1 finita in modo imprevisto: %2")
                                                   .arg(id, QString::fromUtf8(error.what()));
    }
    if (self)
        setBusy(previous, id);
}

namespace {

// Merges the service's answer into the meeting. Segments and text that the meeting already has are
// kept, while a summary and an extraction in the answer replace the stored ones.
void applyDeliveredTranscript(const DeliveryEndpoints::TranscriptWithEcho& answer, StoredMeeting& meeting)
{
    const models::Transcript& transcript = answer.transcript;
    // An empty summary is ignored: it would wipe a stored one, and runExtraction would take it for
    // the end of the work.
    if (transcript.summary && !transcript.summary->isEmpty())
        meeting.setAiSummary(*transcript.summary);
    // The service's segments only fill a gap; those recorded here are never overwritten.
    if (meeting.segments().isEmpty() && !transcript.segments.isEmpty()) {
        QList<meeting::TranscriptSegment> segments;
        for (const models::TranscriptSegment& segment : transcript.segments)
            segments.append({segment.start, segment.end, segment.speaker, segment.text});
        meeting.setSegments(segments);
    }
    if (meeting.rawText().trimmed().isEmpty()) {
        meeting.setRawText(transcript.rawText);
    } else if (meeting::transcriptTextWithoutNotes(meeting.rawText()).isEmpty()) {
        // The stop wrote the notes alone (nothing was heard live): the words
        // are the service's, and the user's notes stay after them.
        const QString words = !transcript.rawText.trimmed().isEmpty()
            ? transcript.rawText.trimmed()
            : meeting::transcriptTextWithoutNotes(meeting::transcriptText(meeting.segments(), {}));
        // With the words "W" and a meeting that holds only the notes "N", the text becomes "W", a
        // blank line, "N". If there are no words either, the notes stay as they are.
        if (!words.isEmpty())
            meeting.setRawText(words + QStringLiteral("\n\n") + meeting.rawText().trimmed());
    }
    // The echo is looked at only for a meeting with a call stage or a linked deal, so others do
    // not gain a stage from it.
    if (meeting.callStage() || meeting.linkedDealID())
        CrmDelivery::applyCallEcho(answer.echo, meeting);
    if (const std::optional<models::TranscriptAiExtraction>& extraction = transcript.aiExtraction) {
        // Once an extraction is present its lists replace the stored ones, and a missing list
        // becomes an empty one. Without an extraction this block is skipped and the stored lists
        // stay.
        meeting.setAiActionItems(extraction->actionItems.value_or(QStringList()));
        QList<meeting::MeetingNoteSection> sections;
        for (const models::TranscriptAiExtraction::TemplateSection& section :
             extraction->templateSections.value_or(QList<models::TranscriptAiExtraction::TemplateSection>()))
            sections.append({section.key, section.title, section.bullets.value_or(QStringList()), section.text,
                             section.notDiscussed.value_or(false)});
        meeting.setTemplateSections(sections);
        QList<meeting::InternalItemSummary> items;
        const auto internal = extraction->internalItems.value_or(QList<models::TranscriptAiExtraction::InternalItem>());
        // Each item is stored with its place in the service's list, counted from 0, hence the loop
        // by index.
        for (qsizetype i = 0; i < internal.size(); ++i)
            items.append({i, internal[i].kind, internal[i].title, internal[i].notes, internal[i].dueDate});
        meeting.setAiInternalItems(items);
    }
}

} // namespace

// Fetches the transcript up to the given number of times until the meeting has a summary. Failures
// are not reported; the meeting keeps whatever was gathered.
QCoro::Task<> CrmDelivery::runExtraction(StoredMeetingPtr meeting, MeetingContext& context, int attempts)
{
    QPointer<CrmDelivery> self(this);
    const std::optional<QString> transcriptID = meeting->remoteTranscriptID();
    if (!transcriptID)
        co_return;
    const std::optional<Route> chosen = route(*meeting);
    if (!chosen)
        co_return;
    const std::optional<QString> startSubject = subject();
    // With no attempts allowed nothing is fetched; a live meeting is still saved.
    if (attempts <= 0) {
        if (isLiveInContext(meeting, context))
            save(context, "ai-extraction");
        co_return;
    }
    DeliveryEndpoints endpoints(*chosen->client);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Checked at the start of each round, because the account can change or the meeting be
        // deleted during the sleep before it. Without an account no request is made.
        if (!self || !startSubject || subject() != startSubject || !isLiveInContext(meeting, context))
            co_return;
        try {
            QCoro::Task<DeliveryEndpoints::TranscriptWithEcho> fetching =
                endpoints.transcriptWithCallEcho(*transcriptID);
            const DeliveryEndpoints::TranscriptWithEcho answer = co_await fetching;
            if (!self || !isLiveInContext(meeting, context))
                co_return;
            // Applied even when the summary is still missing: text or segments from an early
            // answer stay on the meeting in memory and are saved when the polling finishes.
            applyDeliveredTranscript(answer, *meeting);
            // The summary is the sign that the work is done. A meeting that had one from before
            // stops after its first successful fetch.
            if (meeting->aiSummary()) {
                save(context, "ai-extraction");
                co_return;
            }
        } catch (const std::exception&) {
            // A failed fetch counts as an attempt without a summary.
        }
        if (!self)
            co_return;
        // The last round saves what came in, with or without a summary, and does not sleep
        // afterwards.
        if (attempt == attempts - 1) {
            if (isLiveInContext(meeting, context))
                save(context, "ai-extraction");
            co_return;
        }
        // The pause grows by 3 seconds a round. Four attempts wait 3, 6 and 9 seconds between
        // them, 18 in all.
        SleepAwaitable waiting = clock().sleep(std::chrono::seconds(3 * (attempt + 1)));
        co_await waiting;
    }
}

void CrmDelivery::applyCallEcho(const TranscriptCallEcho& echo, StoredMeeting& meeting)
{
    if (echo.isEmpty())
        return;
    // Starts from the stored stage, so that parts missing from the echo keep their values.
    meeting::MeetingCallStage stage = meeting.callStage().value_or(meeting::MeetingCallStage{});
    if (echo.callStage) {
        stage.callStageKey = echo.callStage->key;
        stage.callStageLabel = echo.callStage->label;
    }
    if (echo.suggestedStage) {
        stage.suggestedStageKey = echo.suggestedStage->key;
        stage.suggestedStageLabel = echo.suggestedStage->label;
    }
    // Objectives are taken over only if the meeting has none; those without an id are left out.
    if (stage.objectives.isEmpty())
        for (const coach::CallObjectiveInput& objective : echo.objectives)
            if (objective.id)
                stage.objectives.append({*objective.id, objective.text});
    // Outcomes are replaced as a whole, but an echo without any leaves the stored ones.
    if (!echo.objectivesStatus.isEmpty()) {
        QList<meeting::MeetingCallStage::Outcome> outcomes;
        for (const coach::CallObjectiveOutcome& status : echo.objectivesStatus)
            outcomes.append({status.id,
                             [&] {
                                 // A string_view need not end in a null character, so its size is
                                 // passed along.
                                 const std::string_view wire = wireText(status.status);
                                 return QString::fromUtf8(wire.data(), static_cast<qsizetype>(wire.size()));
                             }(),
                             status.evidence});
        stage.outcomes = outcomes;
    }
    meeting.setCallStage(stage);
}

// ---- internal items

QCoro::Task<> CrmDelivery::sendInternalItems(StoredMeetingPtr meeting, std::optional<QList<qint64>> itemIndexes,
                                             MeetingContext& context)
{
    // Both preconditions throw before the busy mark is set, so there is nothing to undo, and the
    // caller gets an error it can show.
    const std::optional<QString> transcriptID = meeting->remoteTranscriptID();
    if (!transcriptID)
        throw DeliveryError(DeliveryError::Kind::notDeliveredYet);
    const std::optional<Route> chosen = route(*meeting);
    if (!chosen)
        throw DeliveryError(DeliveryError::Kind::unknownBackend);
    const QString id = meeting->id();
    const std::optional<MeetingBusyReason> previous = busyReason(id);
    setBusy(MeetingBusyReason::delivering, id);
    QPointer<CrmDelivery> self(this);
    DeliveryEndpoints endpoints(*chosen->client);
    try {
        QCoro::Task<models::SendInternalItemsResponse> sending =
            endpoints.sendInternalItems(*transcriptID, std::move(itemIndexes));
        // Failures go on to the caller, but the handler below first puts the busy mark back.
        co_await sending;
    } catch (...) {
        if (self)
            setBusy(previous, id);
        throw;
    }
    if (!self)
        co_return;
    setBusy(previous, id);
    if (!isLiveInContext(meeting, context))
        co_return;
    // Written only after the request succeeded, and only on a meeting that still exists.
    meeting->setInternalItemsSentAt(clock().now());
    save(context, "internal-items-sent");
}

// ---- resumption

QCoro::Task<> CrmDelivery::resumeInterruptedDeliveries(QList<StoredMeetingPtr> meetings, QSet<QString> excluded,
                                                       MeetingContext& context)
{
    QPointer<CrmDelivery> self(this);
    const std::optional<QString> current = subject();
    QList<StoredMeetingPtr> mine;
    for (const StoredMeetingPtr& meeting : StoredMeeting::deliveryCandidates(meetings, {}))
        if (OwnershipPolicy::isMine(*meeting, current))
            mine.append(meeting);
    for (const StoredMeetingPtr& meeting : mine) {
        // Sending without a busy mark means that nothing is working on the meeting any more, as
        // after the app ended during a delivery. One that is being sent right now has its mark and
        // is left alone.
        if (meeting->deliveryState() == DeliveryState::sending && !busy_.contains(meeting->id())) {
            meeting->setDeliveryState(DeliveryState::failed);
            meeting->setDeliveryError(text("mac.delivery.interrupted"));
            holds_.remove(meeting->id());
        }
    }
    // One save for the whole loop, made before the first wait.
    save(context, "retry-reset-sending");

    // Without the callback, automatic delivery counts as switched on.
    const DeliveryQueue::Terms terms{current, excluded,
                                     deps_.autoDeliverAfterMeeting ? deps_.autoDeliverAfterMeeting() : true};
    // A meeting that another resumption running now has taken on is its
    // business: two of them (the launch's and the library window's) would
    // otherwise both send it.
    QStringList taken;
    for (const StoredMeetingPtr& candidate : DeliveryQueue::meetingsToDeliver(mine, terms)) {
        // The whole batch is claimed before the first co_await. With A and B due, a second
        // resumption that starts while A is being sent skips B as well.
        if (resuming_.contains(candidate->id()))
            continue;
        resuming_.insert(candidate->id());
        taken.append(candidate->id());
    }
    // Goes by id and fetches each meeting when its turn comes, since the earlier deliveries may
    // have taken long enough for it to change or disappear.
    for (const QString& id : taken) {
        if (!self)
            co_return;
        StoredMeetingPtr meeting;
        try {
            // An unreadable store leaves the pointer null: the meeting is skipped, and its claim
            // is still released below.
            meeting = context.fetch(id);
        } catch (const std::exception&) {
        }
        // Sent meanwhile (the countdown, by hand), trashed, or no longer the
        // account's: what was due when the list was made may be due no more.
        if (meeting
            && DeliveryQueue::selfSend(*meeting, {subject(), excluded, terms.includePending})
                != DeliveryQueue::SelfSend::no) {
            // One meeting at a time. The result is not used here, as the outcome is written on the
            // meeting, and one failure does not stop the rest.
            QCoro::Task<bool> delivering = deliver(meeting, context);
            co_await delivering;
        }
        // Released after a skip or a failure too, so that a later resumption can take the meeting
        // again.
        if (self)
            resuming_.remove(id);
    }
}

} // namespace talvo::desk

#include "moc_CrmDelivery.cpp"
