#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Session/SessionFiles.h"

#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/LiveTranscriptVerdict.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QUuid>

#include <cmath>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcMeetingSession, "MeetingSession")

std::atomic<MeetingSession::State> MeetingSession::currentState_{MeetingSession::State::idle};

namespace {

constexpr double sessionJoinGap = capture::TranscriptAssembler::meetingJoinGap;

// A stream whose reader can be called away: cancelling the token drops the
// stream, which wakes a waiting reader with the end. Reader and canceller
// are both on the main thread.
template <class T>
class SessionStreamReader {
public:
    SessionStreamReader(AsyncStream<T> stream, const CancellationToken& token)
        : holder_(std::make_shared<std::optional<AsyncStream<T>>>(std::move(stream)))
    {
        registration_ = token.onCancel([holder = holder_] { holder->reset(); });
    }

    QCoro::Task<std::optional<T>> next()
    {
        if (!holder_->has_value())
            co_return std::nullopt;
        auto waiting = (*holder_)->next();
        co_return co_await waiting;
    }

private:
    std::shared_ptr<std::optional<AsyncStream<T>>> holder_;
    CancellationRegistration registration_;
};

} // namespace

MeetingSession::MeetingSession(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps_(std::move(dependencies))
    , clock_(*deps_.clock)
    , meter_(40, *deps_.clock)
    , audioClosing_(*deps_.clock)
    , analyzerDrops_(std::make_shared<capture::AudioDropCounter>())
{
}

MeetingSession::~MeetingSession()
{
    for (auto* slot :
         {&limitTask_, &healthTask_, &checkpointTask_, &sleepObserver_, &pumpTask_, &analyzerFeedTask_, &segmentTask_})
        cancelSlot(*slot);
    if (liveVolatileFlush_)
        liveVolatileFlush_->cancel();
    if (analyzerFeed_)
        analyzerFeed_->finish();
}

// ---- small operations

void MeetingSession::setState(State state)
{
    currentState_.store(state, std::memory_order_relaxed);
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged();
}

void MeetingSession::setWarning(std::optional<QString> warning)
{
    if (warning_ == warning)
        return;
    warning_ = std::move(warning);
    Q_EMIT warningChanged();
}

void MeetingSession::setErrorMessage(std::optional<QString> message)
{
    if (errorMessage_ == message)
        return;
    errorMessage_ = std::move(message);
    Q_EMIT errorMessageChanged();
}

void MeetingSession::setLiveTranscribing(bool on)
{
    if (isLiveTranscribing_ == on)
        return;
    isLiveTranscribing_ = on;
    Q_EMIT liveTranscribingChanged();
}

void MeetingSession::appendWarning(const QString& line)
{
    setWarning(warning_ ? *warning_ + QLatin1Char('\n') + line : line);
}

void MeetingSession::markArchiveUnavailable()
{
    if (archiveUnavailable_)
        return;
    archiveUnavailable_ = true;
    appendWarning(text("mac.session.archiveUnavailable"));
}

capture::MeetingJournal::Header MeetingSession::makeJournalHeader(const std::optional<QString>& ownerSubject,
                                                                  const std::optional<QString>& ownerEmail) const
{
    capture::MeetingJournal::Header header;
    header.id = sessionID_;
    header.title = title_;
    header.startedAt = startedAt_.value_or(clock_.now());
    header.ownerSubject = ownerSubject ? ownerSubject
        : liveRecord_                  ? liveRecord_->meeting()->ownerSubject()
                                       : std::nullopt;
    header.ownerEmail = ownerEmail ? ownerEmail : liveRecord_ ? liveRecord_->meeting()->ownerEmail() : std::nullopt;
    header.templateKey = templateKey_;
    header.roster = roster_;
    return header;
}

QList<meeting::TranscriptSegment> MeetingSession::transcriptTurns() const
{
    return capture::TranscriptAssembler::segments(segments_, roster_, sessionJoinGap);
}

double MeetingSession::elapsedSeconds() const
{
    return startedAt_ ? std::max(0.0, clock_.now().secondsSince(*startedAt_)) : 0.0;
}

QString MeetingSession::defaultTitle(Date at)
{
    return text("mac.session.defaultTitle %@",
                QLocale().toString(at.toQDateTime().toLocalTime(), QLocale::ShortFormat));
}

void MeetingSession::cancelSlot(std::optional<TaskSlot>& slot)
{
    if (slot)
        slot->cancel.cancel();
    slot.reset();
}

// ---- start

QCoro::Task<> MeetingSession::start(StartOptions options)
{
    if (state_ != State::idle)
        co_return;
    setState(State::starting);
    setErrorMessage(std::nullopt);
    setWarning(std::nullopt);
    segments_.clear();
    segmentArrivals_.clear();
    notes_.clear();
    limitStatus_.reset();
    liveDigest_.reset();
    markedTurnIDs_.clear();
    if (liveUnavailableReason_ || systemAudioMissing_) {
        liveUnavailableReason_.reset();
        systemAudioMissing_ = false;
        Q_EMIT liveStatusChanged();
    }
    liveTrackEndedEarly_ = false;
    liveTrackEnds_ = capture::LiveTrackEnds({meeting::SpeakerTrack::microphone, meeting::SpeakerTrack::system});
    analyzerDrops_ = std::make_shared<capture::AudioDropCounter>();
    transcriberInputLossSeconds_ = 0;
    finishedMeeting_.reset();
    title_ = capture::MeetingDetector::recordingTitle(options.requestedTitle, options.meeting)
                 .value_or(defaultTitle(clock_.now()));
    templateKey_ = options.templateKey;
    templateChosenByHand_ = options.templateKey && *options.templateKey != QLatin1String("discovery");
    sourceMeeting_ = options.meeting;
    recordingOrigin_ = options.recordingOrigin ? options.recordingOrigin : deps_.recordingOrigin;
    const bool hadDeal = linkedDealID_.has_value();
    linkedDealID_.reset();
    linkedDealLabel_.reset();
    if (hadDeal)
        Q_EMIT linkedDealChanged();
    roster_ = meeting::SpeakerRoster::make(
        options.meeting ? std::optional<meeting::RosterMeeting>(options.meeting->rosterMeeting()) : std::nullopt,
        options.user, options.selfDisplayName, std::nullopt);
    liveFeed_ = capture::LiveTranscriptFeed(roster_);
    sessionID_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString sessionID = sessionID_;
    Q_EMIT transcriptChanged();
    Q_EMIT notesChanged();

    QPointer<MeetingSession> self(this);
    auto recorder = deps_.recorder;
    auto access = recorder->requestMicrophoneAccess();
    const bool granted = co_await access;
    if (!self)
        co_return;
    if (!granted) {
        setErrorMessage(capture::RecorderError(capture::RecorderError::Kind::microphonePermissionDenied).description());
        setState(State::idle);
        co_return;
    }

    std::optional<AsyncStream<capture::TrackedBuffer>> buffers;
    try {
        auto starting = recorder->start(sessionID);
        buffers.emplace(co_await starting);
    } catch (...) {
        if (self) {
            setErrorMessage(describeSessionError(std::current_exception()));
            setState(State::idle);
        }
        co_return;
    }
    if (!self)
        co_return;

    startedAt_ = clock_.now();
    setState(State::recording);
    beginRecording(options);
    if (options.onStarted)
        options.onStarted();

    auto readingSystem = recorder->systemAudioState();
    const auto systemState = co_await readingSystem;
    if (!self || !isCurrent(sessionID))
        co_return;
    systemAudioMissing_ = !systemState.source.has_value();
    if (systemAudioMissing_) {
        Q_EMIT liveStatusChanged();
        // The archive warning must survive: the microphone-only text joins it instead of replacing it.
        const QString onlyMic =
            systemState.error ? text("mac.session.onlyMicDetail %@", *systemState.error) : text("mac.session.onlyMic");
        appendWarning(onlyMic);
    }

    auto readingPreflight = recorder->diskPreflight();
    const auto preflight = co_await readingPreflight;
    if (!self || !isCurrent(sessionID))
        co_return;
    if (preflight && preflight->kind != capture::DiskPreflight::Kind::ok)
        appendWarning(preflight->message);

    limitTask_.emplace();
    watchRecordingGuard(limitTask_->cancel.token(), limitTask_->done);
    cancelSlot(healthTask_);
    healthTask_.emplace();
    watchCaptureHealth(healthTask_->cancel.token(), healthTask_->done);

    auto live = startLiveTranscription(std::move(*buffers), sessionID);
    co_await live;
}

void MeetingSession::beginRecording(const StartOptions& options)
{
    const capture::RecordingLock lock(static_cast<qint32>(QCoreApplication::applicationPid()), sessionID_, clock_.now(),
                                      *deps_.lockSystemInfo);
    try {
        lock.write(deps_.recordingsDirectory, *deps_.lockSystemInfo);
    } catch (const capture::RecordingLockError& error) {
        qCCritical(lcMeetingSession).noquote()
            << QStringLiteral("Lock della registrazione non scritto: %1").arg(error.description());
    }

    try {
        journal_ = std::make_unique<capture::MeetingJournal>(
            capture::MeetingJournal::journalURL(deps_.recordingsDirectory, sessionID_), clock_);
        journal_->appendHeader(makeJournalHeader(options.ownerSubject, options.ownerEmail));
    } catch (const capture::MeetingJournalError& error) {
        qCCritical(lcMeetingSession).noquote()
            << QStringLiteral("Diario della riunione non creato: %1").arg(error.description());
        journal_.reset();
    }

    recordingStore_ = options.store;
    if (options.store) {
        const auto tracks = capture::DualTrackRecorder::trackURLs(deps_.recordingsDirectory, sessionID_);
        library::LiveMeetingRecord::Start start;
        start.id = sessionID_;
        start.title = title_;
        start.startedAt = startedAt_.value_or(clock_.now());
        start.language = QStringLiteral("it");
        start.ownerSubject = options.ownerSubject;
        start.ownerEmail = options.ownerEmail;
        start.templateKey = templateKey_;
        start.attendees = roster_.transcriptAttendees();
        start.disclosure = roster_.counterpartDisclosure();
        start.microphoneAudioPath = tracks.microphone;
        start.systemAudioPath = tracks.system;
        start.at = clock_.now();
        auto begun = library::LiveMeetingRecord::begin(*options.store, start, clock_);
        liveRecord_ = std::move(begun.record);
        if (begun.saveError) {
            qCCritical(lcMeetingSession).noquote()
                << QStringLiteral("Riunione non salvata all'avvio: %1").arg(describeSessionError(begun.saveError));
            markArchiveUnavailable();
        }
        startCheckpointLoop();
        installSleepObserver();
    } else {
        qCCritical(lcMeetingSession) << "Riunione avviata senza archivio: resta il diario su file";
        markArchiveUnavailable();
    }
}

// ---- guard and health watches

QCoro::Task<> MeetingSession::watchRecordingGuard(CancellationToken token, WorkCompletion done)
{
    QPointer<MeetingSession> self(this);
    auto opening = deps_.recorder->guardStatusUpdates();
    SessionStreamReader<capture::RecordingGuardStatus> statuses(co_await opening, token);
    while (self && !token.isCancelled()) {
        auto next = statuses.next();
        auto status = co_await next;
        if (!status || !self || token.isCancelled())
            break;
        if (limitStatus_ != status) {
            limitStatus_ = status;
            Q_EMIT limitStatusChanged();
        }
        if (status->hasReachedLimit && status->message)
            appendWarning(*status->message);
    }
    done.markFinished();
    if (self && !token.isCancelled() && state_ == State::recording && limitStatus_ && limitStatus_->hasReachedLimit
        && onLimitReached)
        onLimitReached();
}

QCoro::Task<> MeetingSession::watchCaptureHealth(CancellationToken token, WorkCompletion done)
{
    QPointer<MeetingSession> self(this);
    auto opening = deps_.recorder->healthUpdates();
    SessionStreamReader<capture::CaptureHealthUpdate> updates(co_await opening, token);
    while (self && !token.isCancelled()) {
        auto next = updates.next();
        auto update = co_await next;
        if (!update || !self || token.isCancelled())
            break;
        captureHealth_.apply(*update, clock_.now());
        Q_EMIT captureHealthChanged();
    }
    done.markFinished();
}

// ---- checkpoints

void MeetingSession::checkpoint()
{
    if (state_ != State::recording || !liveRecord_)
        return;
    library::LiveMeetingRecord::Checkpoint values;
    values.segments = transcriptTurns();
    values.notes = notes_;
    values.templateKey = templateKey_;
    values.attendees = roster_.transcriptAttendees();
    values.disclosure = roster_.counterpartDisclosure();
    values.durationSeconds = elapsedSeconds();
    values.at = clock_.now();
    Duration cost{};
    try {
        cost = liveRecord_->checkpoint(values);
    } catch (...) {
        // The store has logged the failure and kept it for its banner.
        markArchiveUnavailable();
        return;
    }
    if (cost > seconds(slowCheckpointThreshold))
        qCInfo(lcMeetingSession).noquote() << QStringLiteral("Checkpoint lento: %1 s per %2 segmenti")
                                                  .arg(toSeconds(cost), 0, 'f', 3)
                                                  .arg(segments_.size());
    if (!unsaved_.isEmpty())
        retryUnsavedMeetings(liveRecord_->store());
}

void MeetingSession::startCheckpointLoop()
{
    cancelSlot(checkpointTask_);
    checkpointTask_.emplace();
    runCheckpointLoop(checkpointTask_->cancel.token(), checkpointTask_->done);
}

QCoro::Task<> MeetingSession::runCheckpointLoop(CancellationToken token, WorkCompletion done)
{
    QPointer<MeetingSession> self(this);
    const Clock& clock = clock_;
    while (!token.isCancelled()) {
        auto sleeping = clock.sleep(seconds(checkpointPeriod), token);
        co_await sleeping;
        if (token.isCancelled() || !self || state_ != State::recording)
            break;
        checkpoint();
    }
    done.markFinished();
}

void MeetingSession::installSleepObserver()
{
    removeSleepObserver();
    if (!deps_.powerEvents)
        return;
    sleepObserver_.emplace();
    if (deps_.sleepDelay)
        deps_.sleepDelay->begin(sleepDelayReason());
    runSleepObserver(deps_.powerEvents->events(), sleepObserver_->cancel.token());
}

void MeetingSession::removeSleepObserver()
{
    cancelSlot(sleepObserver_);
    if (deps_.sleepDelay)
        deps_.sleepDelay->end();
}

QString MeetingSession::sleepDelayReason() { return QStringLiteral("Registrazione di una riunione"); }

QCoro::Task<> MeetingSession::runSleepObserver(AsyncStream<platform::PowerEvent> stream, CancellationToken token)
{
    QPointer<MeetingSession> self(this);
    SessionStreamReader<platform::PowerEvent> events(std::move(stream), token);
    while (!token.isCancelled()) {
        auto next = events.next();
        const auto event = co_await next;
        if (!event || token.isCancelled() || !self)
            break;
        if (*event != platform::PowerEvent::willSleep) {
            // The next sleep waits for the journal and the row again.
            if (deps_.sleepDelay)
                deps_.sleepDelay->begin(sleepDelayReason());
            continue;
        }
        // What the journal holds must be on the disk before the row is written: the machine may not wake.
        if (journal_)
            journal_->flush();
        checkpoint();
        // Both are on disk (the store commits with a full sync): this part
        // of the sleep delay may go.
        if (deps_.sleepDelay)
            deps_.sleepDelay->readyToSleep();
    }
}

void MeetingSession::refreshJournalHeader()
{
    if (state_ != State::recording)
        return;
    if (journal_)
        journal_->appendHeader(makeJournalHeader(std::nullopt, std::nullopt));
    checkpoint();
}

// ---- notes, template, deal

void MeetingSession::addNote(const QString& noteText, std::optional<double> offset)
{
    const QString trimmed = noteText.trimmed();
    if (trimmed.isEmpty())
        return;
    meeting::MeetingNote note{QUuid::createUuid(), trimmed, offset.value_or(elapsedSeconds())};
    notes_.append(note);
    Q_EMIT notesChanged();
    if (state_ != State::recording)
        return;
    if (journal_)
        journal_->appendNote(note);
    checkpoint();
}

void MeetingSession::addQuoteNote(const capture::LiveTurn& turn, const QString& speaker)
{
    const QString quoted = turn.finalText.isEmpty() ? turn.displayText() : turn.finalText;
    if (quoted.isEmpty())
        return;
    const qint64 whole = turn.start > 0 ? static_cast<qint64>(turn.start) : 0;
    const QString clock =
        QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
    addNote(text("mac.live.quoteNote %@ %@ %@", quoted, speaker, clock), turn.start);
}

void MeetingSession::removeNote(const QUuid& id)
{
    const auto removed = notes_.removeIf([&](const meeting::MeetingNote& note) { return note.id == id; });
    if (removed > 0)
        Q_EMIT notesChanged();
    if (state_ != State::recording)
        return;
    if (journal_)
        journal_->appendNoteRemoved(id);
    checkpoint();
}

void MeetingSession::toggleMark(const QString& turnID)
{
    if (!markedTurnIDs_.remove(turnID))
        markedTurnIDs_.insert(turnID);
    Q_EMIT marksChanged();
}

void MeetingSession::setTemplateKey(const std::optional<QString>& key, bool byHand)
{
    if (byHand)
        templateChosenByHand_ = true;
    if (templateKey_ == key)
        return;
    templateKey_ = key;
    refreshJournalHeader();
}

void MeetingSession::linkDeal(const std::optional<QString>& dealID, const std::optional<QString>& label)
{
    if (state_ != State::recording)
        return;
    const std::optional<QString> newLabel = dealID ? label : std::nullopt;
    const bool changed = linkedDealID_ != dealID || linkedDealLabel_ != newLabel;
    linkedDealID_ = dealID;
    linkedDealLabel_ = newLabel;
    if (liveRecord_)
        liveRecord_->linkDeal(dealID, recordingOrigin_);
    refreshJournalHeader();
    if (changed)
        Q_EMIT linkedDealChanged();
}

void MeetingSession::dismissFinishedMeeting()
{
    finishedMeeting_.reset();
    notes_.clear();
    segments_.clear();
    segmentArrivals_.clear();
    liveFeed_ = capture::LiveTranscriptFeed(meeting::SpeakerRoster::empty());
    markedTurnIDs_.clear();
    setWarning(std::nullopt);
    Q_EMIT notesChanged();
    Q_EMIT transcriptChanged();
    Q_EMIT marksChanged();
}

std::optional<QString> MeetingSession::activeSessionID() const
{
    if (state_ == State::idle || sessionID_.isEmpty())
        return std::nullopt;
    return sessionID_;
}

// ---- live summary

void MeetingSession::startSummarizer(const QString& sessionID)
{
    if (!deps_.liveSummaryEnabled || !deps_.liveSummaryEnabled())
        return;
    summarizerTask_.emplace();
    prepareSummarizer(sessionID, summarizerTask_->cancel.token());
}

QCoro::Task<> MeetingSession::prepareSummarizer(QString sessionID, CancellationToken token)
{
    QPointer<MeetingSession> self(this);
    auto model = deps_.languageModel;
    bool onDevice = false;
    if (model) {
        auto checking = capture::LiveSummarizer::onDeviceAvailability(model);
        onDevice = (co_await checking).available;
    }
    if (!self || token.isCancelled() || !isCurrent(sessionID))
        co_return;
    if (!onDevice && !remoteDigest)
        co_return; // no way to make a digest: this recording has none
    summarizer_ = std::make_shared<capture::LiveSummarizer>(digestSegmentGate, digestMinimumInterval, remoteDigest,
                                                            onDevice, model, clock_);
    requestDigest(summarizer_);
}

void MeetingSession::requestDigest(const std::shared_ptr<capture::LiveSummarizer>& summarizer)
{
    // One run at a time: a request during a run is dropped, the next final segment asks again.
    if (!summarizer || state_ != State::recording || digestTask_)
        return;
    digestTask_.emplace();
    runDigest(summarizer, digestTask_->cancel.token(), digestTask_->done);
}

QCoro::Task<> MeetingSession::runDigest(std::shared_ptr<capture::LiveSummarizer> summarizer, CancellationToken token,
                                        WorkCompletion done)
{
    QPointer<MeetingSession> self(this);
    auto running = summarizer->summarize(transcriptTurns(), token);
    const auto digest = co_await running;
    done.markFinished();
    if (!self || token.isCancelled())
        co_return;
    digestTask_.reset();
    if (!digest || state_ != State::recording)
        co_return;
    LiveDigest published{digest->headline, digest->points};
    if (liveDigest_ == published)
        co_return;
    liveDigest_ = std::move(published);
    Q_EMIT liveDigestChanged();
}

// ---- live transcription

QCoro::Task<> MeetingSession::startLiveTranscription(AsyncStream<capture::TrackedBuffer> buffers, QString sessionID)
{
    QPointer<MeetingSession> self(this);
    if (!deps_.makeLiveTranscription) {
        // Levels only: the transcript comes from the transcription after the meeting.
        pumpTask_.emplace();
        pumpBuffers(std::move(buffers), nullptr, pumpTask_->cancel.token(), pumpTask_->done);
        liveUnavailableReason_ = LiveUnavailableReason::notSupported;
        Q_EMIT liveStatusChanged();
        co_return;
    }

    auto feed = std::make_shared<capture::LiveAnalyzerFeed>(capture::LiveAnalyzerFeed::sessionCapacity, analyzerDrops_);
    analyzerFeed_ = feed;
    pumpTask_.emplace();
    pumpBuffers(std::move(buffers), feed, pumpTask_->cancel.token(), pumpTask_->done);
    startSummarizer(sessionID);

    const bool showPartials = deps_.showPartials;
    auto handlePartial = [self, showPartials](const meeting::CapturedSegment& segment, bool counterpart) {
        QMetaObject::invokeMethod(
            qApp,
            [self, segment, showPartials, counterpart] {
                if (!self)
                    return;
                if (counterpart) {
                    self->updateCounterpartVolatile(segment);
                    if (!showPartials)
                        self->queueLiveVolatile(segment);
                } else {
                    self->queueLiveVolatile(segment);
                }
            },
            Qt::QueuedConnection);
    };
    capture::VolatileSegmentHandler onCounterpart = [handlePartial](const meeting::CapturedSegment& segment) {
        handlePartial(segment, true);
    };
    capture::VolatileSegmentHandler onVolatile;
    if (showPartials)
        onVolatile = [handlePartial](const meeting::CapturedSegment& segment) { handlePartial(segment, false); };
    auto onTrackEnd = [self, sessionID](meeting::SpeakerTrack track,
                                        const capture::LiveTranscriberTermination& termination) {
        if (termination.isNormal())
            return;
        QMetaObject::invokeMethod(
            qApp,
            [self, sessionID, track, termination] {
                if (self)
                    self->handleLiveTrackEnd(track, termination, sessionID);
            },
            Qt::QueuedConnection);
    };

    std::shared_ptr<capture::LiveTranscriptionSession> live = deps_.makeLiveTranscription();
    std::optional<AsyncStream<meeting::CapturedSegment>> finals;
    std::exception_ptr failure;
    try {
        auto starting = live->start(deps_.liveLocale, onCounterpart, onVolatile, onTrackEnd);
        finals.emplace(co_await starting);
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        feed->finish();
        if (!self || !isCurrent(sessionID))
            co_return;
        if (analyzerFeed_ == feed)
            analyzerFeed_.reset();
        liveUnavailableReason_ = LiveUnavailableReason::modelUnavailable;
        Q_EMIT liveStatusChanged();
        // The recogniser on this machine is the on-device one: its failure is worth a line.
        appendWarning(text("mac.session.liveFailed.onDevice %@", describeSessionError(failure)));
        co_return;
    }

    auto readingStarted = live->startedTracks();
    const auto started = co_await readingStarted;
    auto readingAbnormal = live->abnormalEnds();
    const auto abnormal = co_await readingAbnormal;
    if (!self || !isCurrent(sessionID)) {
        feed->finish();
        auto finishing = live->finish();
        co_await finishing;
        co_return;
    }

    liveSession_ = live;
    capture::LiveTrackEnds ends(started);
    for (const auto& [track, termination] : liveTrackEnds_.abnormal)
        ends.recordAbnormalEnd(track, termination);
    liveTrackEnds_ = ends;
    setLiveTranscribing(true);

    segmentTask_.emplace();
    consumeFinalSegments(std::move(*finals), segmentTask_->cancel.token(), segmentTask_->done);
    analyzerFeedTask_.emplace();
    drainAnalyzerFeed(feed, live, analyzerFeedTask_->done);

    // std::map orders the tracks by their raw value: the microphone first.
    for (const auto& [track, termination] : abnormal)
        handleLiveTrackEnd(track, termination, sessionID);
    if (liveTrackEnds_.hasAbnormalEnd() && liveTrackEnds_.allEnded())
        handleLiveTranscriptionFailure(liveTrackEnds_.abnormal.begin()->second);
}

QCoro::Task<> MeetingSession::pumpBuffers(AsyncStream<capture::TrackedBuffer> stream,
                                          std::shared_ptr<capture::LiveAnalyzerFeed> feed, CancellationToken token,
                                          WorkCompletion done)
{
    SessionStreamReader<capture::TrackedBuffer> buffers(std::move(stream), token);
    QPointer<capture::AudioLevelMeter> meter(&meter_);
    // Cancelling the pump also ends the drain behind it.
    auto registration = token.onCancel([feed] {
        if (feed)
            feed->finish();
    });
    while (!token.isCancelled()) {
        auto next = buffers.next();
        auto buffer = co_await next;
        if (!buffer || token.isCancelled())
            break;
        if (meter)
            meter->ingest(buffer->track, buffer->buffer);
        if (feed)
            feed->yield(std::move(*buffer));
    }
    if (feed)
        feed->finish();
    done.markFinished();
}

QCoro::Task<> MeetingSession::drainAnalyzerFeed(std::shared_ptr<capture::LiveAnalyzerFeed> feed,
                                                std::shared_ptr<capture::LiveTranscriptionSession> live,
                                                WorkCompletion done)
{
    auto buffers = feed->takeBuffers();
    while (true) {
        auto next = buffers.next();
        auto buffer = co_await next;
        if (!buffer)
            break;
        auto feeding = live->feed(std::move(*buffer));
        co_await feeding;
    }
    done.markFinished();
}

QCoro::Task<> MeetingSession::consumeFinalSegments(AsyncStream<meeting::CapturedSegment> stream,
                                                   CancellationToken token, WorkCompletion done)
{
    SessionStreamReader<meeting::CapturedSegment> finals(std::move(stream), token);
    QPointer<MeetingSession> self(this);
    while (!token.isCancelled()) {
        auto next = finals.next();
        auto segment = co_await next;
        if (!segment || token.isCancelled() || !self)
            break;
        // Taken in every state: the stop waits here for the last recognised words.
        ingestFinalSegment(*segment);
        requestDigest(summarizer_);
    }
    done.markFinished();
}

void MeetingSession::ingestFinalSegment(const meeting::CapturedSegment& segment)
{
    segments_.append(segment);
    segmentArrivals_.append(clock_.now());
    liveFeed_.appendFinal(segment);
    if (segment.track == meeting::SpeakerTrack::system)
        counterpartVolatile_.reset();
    if (journal_)
        journal_->appendSegment(segment);
    Q_EMIT transcriptChanged();
    if (onTranscriptChanged)
        onTranscriptChanged();
}

void MeetingSession::handleLiveTrackEnd(meeting::SpeakerTrack track,
                                        const capture::LiveTranscriberTermination& termination,
                                        const QString& sessionID)
{
    if (termination.isNormal())
        return;
    const QString reason = termination.kind == capture::LiveTranscriberTermination::Kind::failed
        ? termination.text
        : QStringLiteral("endedEarly");
    qCWarning(lcMeetingSession).noquote() << QStringLiteral("Trascrizione live della traccia %1 chiusa: %2")
                                                 .arg(meeting::speakerTrackName(track), reason);
    if (sessionID != sessionID_ || (state_ != State::recording && state_ != State::finishing))
        return;
    const bool first = liveTrackEnds_.recordAbnormalEnd(track, termination);
    liveTrackEndedEarly_ = true;
    if (state_ != State::recording)
        return;
    if (first)
        appendWarning(text("mac.session.livePartial"));
    if (liveTrackEnds_.allEnded())
        handleLiveTranscriptionFailure(termination);
}

void MeetingSession::handleLiveTranscriptionFailure(const capture::LiveTranscriberTermination&)
{
    if (state_ != State::recording || !isLiveTranscribing_)
        return;
    setLiveTranscribing(false);
    liveUnavailableReason_ = LiveUnavailableReason::modelUnavailable;
    Q_EMIT liveStatusChanged();
    counterpartVolatile_.reset();
    pendingLiveVolatile_.clear();
    liveFeed_.clearVolatile();
    if (analyzerFeed_)
        analyzerFeed_->finish();
    // The on-device recogniser's partial-transcript line was added at the first track end.
}

void MeetingSession::updateCounterpartVolatile(const meeting::CapturedSegment& segment)
{
    if (state_ != State::recording || !isLiveTranscribing_)
        return;
    for (auto it = segments_.crbegin(); it != segments_.crend(); ++it) {
        if (it->track != meeting::SpeakerTrack::system)
            continue;
        if (it->end >= segment.end)
            return; // final text already covers it
        break;
    }
    if (counterpartVolatile_ != segment)
        counterpartVolatile_ = segment;
    if (onTranscriptChanged)
        onTranscriptChanged();
}

void MeetingSession::queueLiveVolatile(const meeting::CapturedSegment& segment)
{
    if (state_ != State::recording || !isLiveTranscribing_)
        return;
    pendingLiveVolatile_[segment.track] = segment;
    if (liveVolatileFlush_)
        return;
    QPointer<MeetingSession> self(this);
    liveVolatileFlush_ = clock_.after(seconds(volatileFlushDelay), this, [self] {
        if (self)
            self->flushLiveVolatile();
    });
}

void MeetingSession::flushLiveVolatile()
{
    liveVolatileFlush_.reset();
    auto pending = std::exchange(pendingLiveVolatile_, {});
    if (state_ != State::recording || !isLiveTranscribing_)
        return;
    QList<meeting::CapturedSegment> ordered;
    for (const auto& [track, segment] : pending)
        ordered.append(segment);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    for (const auto& segment : ordered)
        liveFeed_.applyVolatile(segment);
    if (!ordered.isEmpty())
        Q_EMIT transcriptChanged();
}

QCoro::Task<> MeetingSession::closeLiveTranscription(std::optional<TaskSlot> pump, std::optional<TaskSlot> drain,
                                                     std::optional<TaskSlot> finals,
                                                     std::shared_ptr<capture::LiveTranscriptionSession> live)
{
    QPointer<MeetingSession> self(this);
    if (pump) {
        auto pumped = pump->done.finished();
        co_await pumped;
    }
    if (!live)
        co_return;
    if (drain) {
        auto drained = drain->done.finished();
        co_await drained;
    }
    auto finishing = live->finish();
    co_await finishing;
    auto readingAbnormal = live->abnormalEnds();
    const auto abnormal = co_await readingAbnormal;
    if (self && !abnormal.empty())
        liveTrackEndedEarly_ = true;
    auto readingLoss = live->transcriberInputLossSeconds();
    const double loss = co_await readingLoss;
    if (self)
        recordTranscriberInputLoss(loss);
    if (finals) {
        auto consumed = finals->done.finished();
        co_await consumed;
    }
}

void MeetingSession::recordTranscriberInputLoss(double lossSeconds)
{
    transcriberInputLossSeconds_ = lossSeconds;
    if (lossSeconds > 0)
        qCWarning(lcMeetingSession).noquote()
            << QStringLiteral("Audio non passato al modello dai trascrittori live: %1 s").arg(lossSeconds, 0, 'f', 1);
}

void MeetingSession::tearDownLiveTranscription()
{
    cancelSlot(pumpTask_);
    cancelSlot(segmentTask_);
    cancelSlot(digestTask_);
    cancelSlot(analyzerFeedTask_);
    cancelSlot(summarizerTask_);
    summarizer_.reset();
    if (liveVolatileFlush_)
        liveVolatileFlush_->cancel();
    liveVolatileFlush_.reset();
    if (analyzerFeed_)
        analyzerFeed_->finish();
    analyzerFeed_.reset();
    pendingLiveVolatile_.clear();
    cancelSlot(healthTask_);
    captureHealth_ = capture::CaptureHealthStatus();
    Q_EMIT captureHealthChanged();
    liveSession_.reset();
    setLiveTranscribing(false);
    counterpartVolatile_.reset();
    liveFeed_.clearVolatile();
    meter_.reset();
}

QCoro::Task<> MeetingSession::abandonLiveTranscription()
{
    QPointer<MeetingSession> self(this);
    if (auto live = liveSession_) {
        auto finishing = live->finish();
        co_await finishing;
    }
    if (!self)
        co_return;
    cancelSlot(limitTask_);
    tearDownLiveTranscription();
}

// ---- stop

QCoro::Task<library::StoredMeetingPtr> MeetingSession::stop(StopOptions options)
{
    if (state_ != State::recording)
        co_return library::StoredMeetingPtr();
    setState(State::finishing);
    cancelSlot(limitTask_);
    cancelSlot(checkpointTask_);
    removeSleepObserver();
    if (liveRecord_)
        liveRecord_->markFinishing();

    QPointer<MeetingSession> self(this);
    const auto tracks = capture::DualTrackRecorder::trackURLs(deps_.recordingsDirectory, sessionID_);
    auto pump = pumpTask_;
    auto drain = analyzerFeedTask_;
    auto finals = segmentTask_;
    auto live = liveSession_;
    auto recorder = deps_.recorder;
    library::MeetingStore* store = options.store;
    const auto ownerSubject = options.ownerSubject;

    capture::MeetingStopSteps<capture::DualTrackRecorderResult, library::StoredMeetingPtr> steps;
    steps.stopRecorder = [recorder] { return recorder->stop(); };
    steps.closeLiveTranscription = [this, pump, drain, finals, live](CancellationToken) {
        return closeLiveTranscription(pump, drain, finals, live);
    };
    steps.onLiveTranscriptionTimeout = [pump, drain, finals] {
        for (auto slot : {pump, drain, finals})
            if (slot)
                slot->cancel.cancel();
    };
    steps.makeMeeting = [this, tracks, ownerSubject](const auto& outcome, bool timedOut) {
        return completeMeeting(outcome, timedOut, tracks, ownerSubject);
    };
    steps.save = [this, store](const library::StoredMeetingPtr& meeting) { saveFinished(store, meeting); };

    capture::MeetingStopProcedure::Limits limits;
    limits.budget = options.timeLimit;
    auto running = capture::MeetingStopProcedure::perform(clock_, std::move(steps), limits);
    auto report = co_await running;
    if (!self)
        co_return report.meeting;

    tearDownLiveTranscription();
    using RecorderKind = capture::RecorderOutcome<capture::DualTrackRecorderResult>::Kind;
    if (report.recorder.kind() == RecorderKind::timedOut)
        audioClosing_.track(report.meeting->id(), report.audioFinalization);
    switch (report.recorder.kind()) {
    case RecorderKind::failed:
        qCWarning(lcMeetingSession).noquote()
            << QStringLiteral("Chiusura dell'audio fallita: %1").arg(report.recorder.failure());
        setErrorMessage(text("mac.session.audioStopFailed %@", report.recorder.failure()));
        break;
    case RecorderKind::timedOut:
        qCWarning(lcMeetingSession) << "Chiusura dell'audio oltre il tetto: riunione creata con i file sul disco";
        setErrorMessage(text("mac.session.audioStopTimedOut"));
        break;
    case RecorderKind::stopped:
        if (const auto& result = report.recorder.result(); result && result->droppedBuffers > 0) {
            qCWarning(lcMeetingSession).noquote()
                << QStringLiteral("Audio scartato dalla coda: %1 buffer").arg(result->droppedBuffers);
            const auto gap = std::max<qint64>(1, static_cast<qint64>(std::ceil(result->droppedAudio)));
            appendWarning(text("mac.session.audioGap %lld", gap));
        }
        break;
    }

    const bool partial = report.meeting->liveTranscriptPartial().value_or(false);
    const QString partialLine = text("mac.session.livePartial");
    if (report.liveTranscription == capture::LiveTranscriptionOutcome::timedOut) {
        qCWarning(lcMeetingSession).noquote()
            << QStringLiteral("Trascrizione live chiusa dal tetto: tenuti %1 segmenti").arg(segments_.size());
        if (partial)
            appendWarning(partialLine);
    } else if (partial && !warning_.value_or(QString()).contains(partialLine)) {
        appendWarning(partialLine);
    }
    const auto drops = analyzerDrops_->snapshot();
    if (drops.buffers > 0)
        qCWarning(lcMeetingSession).noquote()
            << QStringLiteral("Audio non arrivato alla trascrizione live: %1 buffer, %2 s")
                   .arg(drops.buffers)
                   .arg(drops.seconds, 0, 'f', 1);

    if (journal_)
        journal_->close();
    journal_.reset();

    if (!report.save.isSaved()) {
        qCCritical(lcMeetingSession).noquote()
            << QStringLiteral("Salvataggio della riunione fallito: %1").arg(report.save.failure);
        unsaved_.add(report.meeting, report.save.failure, deps_.recordingsDirectory, clock_.now(), deps_.rescueWriter);
    } else if (liveRecord_) {
        liveRecord_->confirmCompleted(deps_.recordingsDirectory);
    } else if (store && library::storeHoldsCompleted(*store, report.meeting->id())) {
        library::archiveMeetingSidecars(deps_.recordingsDirectory, report.meeting->id());
    }
    liveRecord_.reset();
    recordingStore_ = nullptr;
    archiveUnavailable_ = false;
    capture::RecordingLock::release(sessionID_, deps_.recordingsDirectory);
    setState(State::idle);
    startedAt_.reset();
    finishedMeeting_ = report.meeting;
    co_return report.meeting;
}

library::StoredMeetingPtr
MeetingSession::completeMeeting(const capture::RecorderOutcome<capture::DualTrackRecorderResult>& recorder,
                                bool transcriptionTimedOut, const capture::TrackURLs& tracks,
                                const std::optional<QString>& ownerSubject)
{
    library::StoredMeetingPtr meeting = liveRecord_
        ? liveRecord_->meeting()
        : library::StoredMeeting::make(sessionID_, title_, startedAt_.value_or(clock_.now()), QStringLiteral("it"),
                                       ownerSubject);
    meeting->setTitle(title_);
    if (ownerSubject)
        meeting->setOwnerSubject(ownerSubject);
    meeting->setLastCheckpointAt(clock_.now());
    meeting->setCaptureState(library::CaptureState::completed);
    const auto turns = transcriptTurns();
    if (liveRecord_)
        liveRecord_->setFinishedSegments(turns);
    else
        meeting->setSegments(turns);
    meeting->setNotes(notes_);
    meeting->setTemplateKey(templateKey_);
    meeting->setAttendees(roster_.transcriptAttendees());
    meeting->setSpeakerDisclosure(roster_.counterpartDisclosure());
    if (linkedDealID_)
        meeting->setLinkedDealID(linkedDealID_);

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
        meeting->setDurationSeconds(elapsedSeconds());
        meeting->setMicrophoneAudioPath(existingFile(tracks.microphone));
        meeting->setSystemAudioPath(existingFile(tracks.system));
        meeting->setSystemAudioMissing(!meeting->systemAudioPath().has_value());
    }

    // The live recogniser here is always the on-device one.
    library::LiveTranscriptVerdict::Facts facts;
    facts.onDeviceEngine = true;
    facts.hasSegments = !turns.isEmpty();
    facts.liveSessionRan = liveSession_ != nullptr;
    facts.liveTimedOut = transcriptionTimedOut;
    facts.trackEndedEarly = liveTrackEndedEarly_;
    facts.losses = {analyzerDrops_->snapshot().seconds, recorderLiveLoss, transcriberInputLossSeconds_};
    library::LiveTranscriptVerdict::decide(facts).applyTo(*meeting);
    return meeting;
}

void MeetingSession::saveFinished(library::MeetingStore* store, const library::StoredMeetingPtr& meeting)
{
    if (liveRecord_) {
        liveRecord_->save(QStringLiteral("meeting-stop"));
        return;
    }
    if (!store)
        throw library::StoreError(QStringLiteral("Talvo"), 0, text("mac.session.noStore"));
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-stop"));
}

// ---- discard

QCoro::Task<> MeetingSession::discard()
{
    if (state_ != State::recording)
        co_return;
    setState(State::finishing);
    QPointer<MeetingSession> self(this);
    auto abandoning = abandonLiveTranscription();
    co_await abandoning;
    if (!self)
        co_return;

    std::optional<capture::DualTrackRecorderResult> result;
    try {
        auto recorder = deps_.recorder;
        auto stopping = recorder->stop();
        result = co_await stopping;
    } catch (...) {
    }
    if (!self)
        co_return;
    if (result) {
        for (const auto& path : {result->microphoneURL, result->systemURL})
            if (path)
                QFile::remove(*path);
    }
    cancelSlot(checkpointTask_);
    removeSleepObserver();
    if (journal_) {
        const QString path = journal_->url();
        journal_->close();
        journal_.reset();
        QFile::remove(path);
    }
    if (liveRecord_)
        liveRecord_->discard();
    liveRecord_.reset();
    recordingStore_ = nullptr;
    archiveUnavailable_ = false;
    capture::RecordingLock::release(sessionID_, deps_.recordingsDirectory);
    removeMeetingSidecars(deps_.recordingsDirectory, sessionID_);

    segments_.clear();
    segmentArrivals_.clear();
    notes_.clear();
    liveFeed_ = capture::LiveTranscriptFeed(meeting::SpeakerRoster::empty());
    markedTurnIDs_.clear();
    if (liveDigest_) {
        liveDigest_.reset();
        Q_EMIT liveDigestChanged();
    }
    limitStatus_.reset();
    setWarning(std::nullopt);
    setErrorMessage(std::nullopt);
    startedAt_.reset();
    sourceMeeting_.reset();
    const bool hadDeal = linkedDealID_.has_value();
    linkedDealID_.reset();
    linkedDealLabel_.reset();
    if (hadDeal)
        Q_EMIT linkedDealChanged();
    finishedMeeting_.reset();
    Q_EMIT transcriptChanged();
    Q_EMIT notesChanged();
    setState(State::idle);
}

// ---- rescue and retry

std::optional<QString> MeetingSession::writeEmergencyRescue(const std::optional<QString>& ownerSubject)
{
    if (journal_)
        journal_->flush();
    std::optional<QString> rescued;
    const bool allRescued = unsaved_.writeRescueFiles(deps_.recordingsDirectory, clock_.now(), deps_.rescueWriter);
    if (!unsaved_.isEmpty() && unsaved_.entries().last().rescue)
        rescued = unsaved_.entries().last().rescue->path();

    if (state_ != State::idle && !sessionID_.isEmpty()) {
        const auto tracks = capture::DualTrackRecorder::trackURLs(deps_.recordingsDirectory, sessionID_);
        const Date now = clock_.now();
        const library::MeetingRescueFile file(sessionID_, title_, startedAt_.value_or(now), now,
                                              startedAt_ ? std::optional<double>(elapsedSeconds()) : std::nullopt,
                                              transcriptTurns(), notes_, existingFile(tracks.microphone),
                                              existingFile(tracks.system), ownerSubject, templateKey_);
        const auto outcome = file.write(deps_.recordingsDirectory, deps_.rescueWriter);
        using Kind = library::MeetingRescueFile::WriteOutcome::Kind;
        switch (outcome.kind()) {
        case Kind::full:
            qCInfo(lcMeetingSession).noquote()
                << QStringLiteral("File di recupero scritto per la riunione %1").arg(sessionID_);
            break;
        case Kind::reduced:
            qCWarning(lcMeetingSession).noquote()
                << QStringLiteral("File di recupero RIDOTTO (senza trascrizione) per la riunione %1").arg(sessionID_);
            break;
        case Kind::reducedBesideFull:
            qCWarning(lcMeetingSession).noquote()
                << QStringLiteral("File di recupero intero precedente mantenuto, ridotto accanto per la riunione %1")
                       .arg(sessionID_);
            break;
        case Kind::failed:
            qCCritical(lcMeetingSession).noquote()
                << QStringLiteral("File di recupero non scritto: %1").arg(outcome.failure());
            return std::nullopt;
        }
        rescued = outcome.path();
    }
    return allRescued ? rescued : std::nullopt;
}

bool MeetingSession::retryUnsavedMeetings(library::MeetingStore& store)
{
    if (unsaved_.isEmpty())
        return true;
    const QString folder = deps_.recordingsDirectory;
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
        qCInfo(lcMeetingSession) << "Salvataggio delle riunioni riuscito al nuovo tentativo";
    else
        qCCritical(lcMeetingSession).noquote()
            << QStringLiteral("Nuovo salvataggio fallito: %1 riunioni ancora fuori dall'archivio")
                   .arg(unsaved_.entries().size());
    return empty;
}

std::optional<quit::UnsavedQuitSummary> MeetingSession::unsavedQuitSummary(const library::MeetingStore& store) const
{
    QList<quit::UnsavedQuitSummary::Meeting> meetings;
    for (const auto& entry : unsaved_.entries()) {
        const QString id = entry.meeting->id();
        const bool rescue = entry.rescue && entry.rescue->hasFullCopy();
        bool journal = false;
        try {
            journal = QFile::exists(capture::MeetingJournal::journalURL(deps_.recordingsDirectory, id));
        } catch (const std::exception&) {
        }
        const bool checkpointed = store.isPersistent() && store.captureState(id).has_value();
        meetings.append({entry.meeting->title(), quit::unsavedProtection(rescue, journal, checkpointed)});
    }
    return quit::UnsavedQuitSummary::fromMeetings(meetings);
}

} // namespace talvo::desk
