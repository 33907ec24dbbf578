/*
 * Runs one meeting recording at a time through the states idle, starting, recording and finishing,
 * and back to idle. start() opens the recorder, sets up the lock, journal and store row, then
 * hands the audio buffers to the live transcription. While recording, final segments and notes go
 * to the journal, and checkpoints bring the row up to date from the same in-memory values. stop()
 * lets a timed procedure close the audio, build the meeting and save it, while discard() removes
 * what was recorded. The long operations are coroutines on one object, so they check after a
 * suspension that the session still exists before touching its members.
 */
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

namespace {

// The assembler's own gap, so that turns built here are joined as they are elsewhere in the
// capture code.
constexpr double sessionJoinGap = capture::TranscriptAssembler::meetingJoinGap;

// The shell installs its hooks after the session is made, and may leave them empty.
auto callWhenSet(const std::function<void()>& hook)
{
    // The hook is captured by reference and read again at each signal, so one installed after the
    // connection is still found; a copy taken here would stay empty for good. The function passed
    // in must therefore outlive the connection, so never pass a temporary.
    return [&hook] {
        if (hook)
            hook();
    };
}

} // namespace

// The parts receive callbacks into the session instead of copies of its data, so a checkpoint or
// summary reads the notes, turns and roster as they are when it runs. The record callback gives
// null when there is no store row, for instance in a recording started without a store.
MeetingSession::MeetingSession(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps_(std::move(dependencies))
    , clock_(*deps_.clock)
    , meter_(40, *deps_.clock)
    , audioClosing_(*deps_.clock)
    , watch_(deps_.recorder, clock_, progress())
    , live_(clock_, progress(), meter_, {deps_.makeLiveTranscription, deps_.liveLocale, deps_.showPartials})
    , checkpoints_(clock_, progress(), deps_.powerEvents, deps_.sleepDelay,
                   {
                       .record = [this] { return liveRecord_.get(); },
                       .values = [this] { return checkpointValues(); },
                       .failed = [this] { markArchiveUnavailable(); },
                       .written =
                           [this](library::MeetingStore& store) {
                               // Meetings that failed to save earlier are tried again on the store
                               // a checkpoint has just written to; with an empty list this costs
                               // nothing.
                               if (!unsaved().isEmpty())
                                   retryUnsavedMeetings(store);
                           },
                       .flushJournal = [this] { flushJournal(); },
                   })
    , summary_(clock_, progress(),
               {
                   .languageModel = deps_.languageModel,
                   .enabled = deps_.liveSummaryEnabled,
                   .remote = [this] { return remoteDigest; },
                   .turns = [this] { return transcriptTurns(); },
               })
    , finish_(deps_.recordingsDirectory, clock_, deps_.rescueWriter)
{
    wireParts();
}

void MeetingSession::wireParts()
{
    connect(&watch_, &SessionCaptureWatch::limitStatusChanged, this, &MeetingSession::limitStatusChanged);
    connect(&watch_, &SessionCaptureWatch::captureHealthChanged, this, &MeetingSession::captureHealthChanged);
    connect(&watch_, &SessionCaptureWatch::warningRaised, this, &MeetingSession::appendWarning);
    connect(&watch_, &SessionCaptureWatch::limitReached, this, callWhenSet(onLimitReached));

    connect(&live_, &SessionLiveTranscription::transcribingChanged, this, &MeetingSession::liveTranscribingChanged);
    connect(&live_, &SessionLiveTranscription::unavailableReasonChanged, this, &MeetingSession::liveStatusChanged);
    connect(&live_, &SessionLiveTranscription::transcriptChanged, this, &MeetingSession::transcriptChanged);
    connect(&live_, &SessionLiveTranscription::contentArrived, this, callWhenSet(onTranscriptChanged));
    connect(&live_, &SessionLiveTranscription::finalSegmentTaken, this,
            [this](const meeting::CapturedSegment& segment) {
                // The journal is null when it could not be created, and the recording then goes on
                // without it. The segment is journaled before the summary is asked for, so it is
                // on record whatever the summary does.
                if (journal_)
                    journal_->appendSegment(segment);
                summary_.request();
            });
    connect(&live_, &SessionLiveTranscription::feedOpened, &summary_, &SessionLiveSummary::start);
    connect(&live_, &SessionLiveTranscription::warningRaised, this, &MeetingSession::appendWarning);

    connect(&summary_, &SessionLiveSummary::digestChanged, this, &MeetingSession::liveDigestChanged);
}

MeetingSession::~MeetingSession()
{
    // The parts' tasks call back into this object, so they are cancelled while its members are
    // still alive.
    watch_.cancelTasks();
    checkpoints_.cancelTasks();
    live_.cancelTasks();
}

// ---- small operations

void MeetingSession::setState(State state)
{
    // An unchanged state emits nothing, so each stateChanged stands for a real transition.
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

void MeetingSession::appendWarning(const QString& line)
{
    // Warnings add up, one to a line: "A" followed by "B" gives "A\nB". A caller that wants to
    // replace the text uses setWarning.
    setWarning(warning_ ? *warning_ + QLatin1Char('\n') + line : line);
}

void MeetingSession::markArchiveUnavailable()
{
    // Failed checkpoints can report again and again, so the flag lets the warning in once per
    // recording. stop() and discard() clear it for the next one.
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
    // An owner passed in wins. A later header from refreshJournalHeader passes none and takes the
    // owner from the store row.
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
    // Turns are not stored: each call joins the live segments again with the current roster, so
    // checkpoints, the summary and the final meeting follow the same rule.
    return capture::TranscriptAssembler::segments(live_.segments(), roster_, sessionJoinGap);
}

// A snapshot for SessionFinish, taken at the moment of the call. The record in it is a plain
// pointer still owned by liveRecord_, so the snapshot must not be used after that is reset.
SessionFinish::Recorded MeetingSession::recorded() const
{
    SessionFinish::Recorded recorded;
    recorded.record = liveRecord_.get();
    recorded.sessionID = sessionID_;
    recorded.title = title_;
    recorded.startedAt = startedAt_;
    recorded.elapsedSeconds = elapsedSeconds();
    recorded.turns = transcriptTurns();
    recorded.notes = notes_;
    recorded.templateKey = templateKey_;
    recorded.roster = roster_;
    recorded.linkedDealID = linkedDealID_;
    recorded.liveSessionRan = live_.hasSession();
    recorded.liveTrackEndedEarly = live_.trackEndedEarly();
    recorded.liveDroppedSeconds = live_.drops().seconds;
    recorded.transcriberInputLossSeconds = live_.transcriberInputLossSeconds();
    return recorded;
}

library::LiveMeetingRecord::Checkpoint MeetingSession::checkpointValues() const
{
    library::LiveMeetingRecord::Checkpoint values;
    values.segments = transcriptTurns();
    values.notes = notes_;
    values.templateKey = templateKey_;
    values.attendees = roster_.transcriptAttendees();
    values.disclosure = roster_.counterpartDisclosure();
    values.durationSeconds = elapsedSeconds();
    return values;
}

double MeetingSession::elapsedSeconds() const
{
    // Zero before a start, and never negative: if the clock is set back from 10:00:00 to 09:59:58,
    // the difference of -2 becomes 0.
    return startedAt_ ? std::max(0.0, clock_.now().secondsSince(*startedAt_)) : 0.0;
}

QString MeetingSession::defaultTitle(Date at)
{
    return text("mac.session.defaultTitle %@",
                QLocale().toString(at.toQDateTime().toLocalTime(), QLocale::ShortFormat));
}

// ---- start

QCoro::Task<> MeetingSession::start(StartOptions options)
{
    // A call in any other state returns without effect. The state leaves idle before the first
    // suspension, so a second call made while the microphone question is open is turned away too.
    if (state_ != State::idle)
        co_return;
    setState(State::starting);
    setErrorMessage(std::nullopt);
    setWarning(std::nullopt);
    notes_.clear();
    watch_.forgetLimit();
    summary_.forget();
    markedTurnIDs_.clear();
    // Both causes are cleared before the signal, so listeners hear of the change once and find
    // neither left over.
    const bool hadLiveReason = live_.clearUnavailableReason();
    if (hadLiveReason || systemAudioMissing_) {
        systemAudioMissing_ = false;
        Q_EMIT liveStatusChanged();
    }
    live_.reset(options.onDeviceEngine);
    if (finishedMeeting_) {
        finishedMeeting_.reset();
        Q_EMIT finishedMeetingChanged();
    }
    title_ = capture::MeetingDetector::recordingTitle(options.requestedTitle, options.meeting)
                 .value_or(defaultTitle(clock_.now()));
    templateKey_ = options.templateKey;
    // The key "discovery" does not count as a choice by hand: no key gives false, "discovery"
    // gives false, any other key gives true.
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
    sessionID_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // A copy kept by the coroutine. After a suspension it is compared with the current session,
    // because this one may have been stopped and another started meanwhile.
    const QString sessionID = sessionID_;
    live_.beginTranscript(roster_);
    Q_EMIT notesChanged();

    // Turns null when the session is destroyed during a suspension. Each co_await below is
    // followed by a check of it before any member is used.
    QPointer<MeetingSession> self(this);
    auto recorder = deps_.recorder;
    auto access = recorder->requestMicrophoneAccess();
    const bool granted = co_await access;
    if (!self)
        co_return;
    // Nothing has been written by the session at this point, so going back to idle with the
    // message is all the clean-up needed.
    if (!granted) {
        setErrorMessage(capture::RecorderError(capture::RecorderError::Kind::microphonePermissionDenied).description());
        setState(State::idle);
        co_return;
    }

    // Optional because the stream comes into being inside the try block but is handed on much
    // later, after the other recorder queries.
    std::optional<AsyncStream<capture::TrackedBuffer>> buffers;
    try {
        auto starting = recorder->start(sessionID);
        buffers.emplace(co_await starting);
    } catch (...) {
        // The recorder's error also arrives after a suspension, so it is shown only if the session
        // is still there to show it.
        if (self) {
            setErrorMessage(describeSessionError(std::current_exception()));
            setState(State::idle);
        }
        co_return;
    }
    if (!self)
        co_return;

    // The time counts from the recorder's start, not from the call: if the permission question
    // stays open for 8 seconds, those are not part of the meeting.
    startedAt_ = clock_.now();
    setState(State::recording);
    beginRecording(options);
    if (options.onStarted)
        options.onStarted();

    auto readingSystem = recorder->systemAudioState();
    const auto systemState = co_await readingSystem;
    if (!self || !isCurrent(sessionID))
        co_return;
    // Without a system audio source the recording carries on with the microphone alone, and the
    // user is told why when the recorder gives an error.
    systemAudioMissing_ = !systemState.source.has_value();
    if (systemAudioMissing_) {
        Q_EMIT liveStatusChanged();
        // The archive warning must survive: the microphone-only text joins it instead of replacing it.
        const QString onlyMic = systemState.error
            ? text("mac.session.onlyMicDetail %@", asInnerClause(*systemState.error))
            : text("mac.session.onlyMic");
        appendWarning(onlyMic);
    }

    auto readingPreflight = recorder->diskPreflight();
    const auto preflight = co_await readingPreflight;
    if (!self || !isCurrent(sessionID))
        co_return;
    // A bad disk preflight only warns; the recording is already running and is not stopped for it.
    if (preflight && preflight->kind != capture::DiskPreflight::Kind::ok)
        appendWarning(preflight->message);

    // Reached only if the session is still current after the queries above, so the watch is not
    // started for a recording that was stopped in between.
    watch_.start();

    auto live = live_.start(std::move(*buffers), sessionID);
    co_await live;
}

// Sets up what survives a crash: lock, journal and store row, in that order. A lock or journal
// error is logged and the recording continues, since each of the three is useful without the
// others. Nothing here suspends, so all of it is done before start() waits again.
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
        // Writing the header can fail after the journal object was made. Resetting it means the
        // null checks elsewhere are enough to skip a journal without a header.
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
        // The paths are derived from the session ID, and stop() derives them again the same way,
        // so the row points at the audio from its first save.
        start.microphoneAudioPath = tracks.microphone;
        start.systemAudioPath = tracks.system;
        start.at = clock_.now();
        auto begun = library::LiveMeetingRecord::begin(*options.store, start, clock_);
        liveRecord_ = std::move(begun.record);
        // A failed first save does not drop the record: its row stays inserted, and the
        // checkpoints started below can still save it. The user only sees the archive warning.
        if (begun.saveError) {
            qCCritical(lcMeetingSession).noquote() << QStringLiteral("Riunione non salvata all'avvio: %1")
                                                          .arg(describeSessionError(begun.saveError, QLocale::Italian));
            markArchiveUnavailable();
        }
        checkpoints_.start();
    } else {
        // With no store there is no row and no checkpoint timer, so the journal alone keeps notes
        // and segments until the stop.
        qCCritical(lcMeetingSession) << "Riunione avviata senza archivio: resta il diario su file";
        markArchiveUnavailable();
    }
}

// ---- checkpoints

void MeetingSession::checkpoint() { checkpoints_.write(); }

// Adds a further header with the current title, template and roster to the journal, then writes
// the same values into the row. Outside a recording it does nothing, so callers need not check the
// state.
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
    // A note without an offset is placed at the present moment of the recording.
    meeting::MeetingNote note{QUuid::createUuid(), trimmed, offset.value_or(elapsedSeconds())};
    notes_.append(note);
    Q_EMIT notesChanged();
    // Outside a recording the note stays in the list in memory. During one it must already be in
    // notes_ when the checkpoint runs, because the checkpoint reads that list.
    if (state_ != State::recording)
        return;
    if (journal_)
        journal_->appendNote(note);
    checkpoint();
}

void MeetingSession::addQuoteNote(const capture::LiveTurn& turn, const QString& speaker)
{
    // The final text is preferred; a turn that has none yet is quoted as it is displayed.
    const QString quoted = turn.finalText.isEmpty() ? turn.displayText() : turn.finalText;
    if (quoted.isEmpty())
        return;
    // Whole seconds, cut and not rounded, never below zero: 125.7 becomes 125 and reads 02:05.
    // There is no hour field, so 3725 reads 62:05. The note's own offset keeps the exact turn
    // start.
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
    // The note's earlier entry stays in the journal, so the removal is added as an entry of its
    // own.
    if (journal_)
        journal_->appendNoteRemoved(id);
    checkpoint();
}

void MeetingSession::toggleMark(const QString& turnID)
{
    // remove() tells whether the ID was in the set: a marked turn loses its mark, any other gains
    // one.
    if (!markedTurnIDs_.remove(turnID))
        markedTurnIDs_.insert(turnID);
    Q_EMIT marksChanged();
}

void MeetingSession::setTemplateKey(const std::optional<QString>& key, bool byHand)
{
    // Set before the comparison, so that choosing by hand the template already in use still counts
    // as a choice. Passing false never takes the mark away.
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
    // A label without a deal is dropped, so the two fields are never left with a label alone.
    const std::optional<QString> newLabel = dealID ? label : std::nullopt;
    const bool changed = linkedDealID_ != dealID || linkedDealLabel_ != newLabel;
    linkedDealID_ = dealID;
    linkedDealLabel_ = newLabel;
    // The row gets the link before refreshJournalHeader, whose checkpoint then follows with the
    // link in place.
    if (liveRecord_)
        liveRecord_->linkDeal(dealID, recordingOrigin_);
    refreshJournalHeader();
    if (changed)
        Q_EMIT linkedDealChanged();
}

void MeetingSession::dismissFinishedMeeting()
{
    if (finishedMeeting_) {
        finishedMeeting_.reset();
        Q_EMIT finishedMeetingChanged();
    }
    notes_.clear();
    live_.clearTranscript();
    markedTurnIDs_.clear();
    setWarning(std::nullopt);
    Q_EMIT notesChanged();
    Q_EMIT marksChanged();
}

std::optional<QString> MeetingSession::activeSessionID() const
{
    // sessionID_ keeps its last value after a stop or discard, so the state has to be asked as
    // well.
    if (state_ == State::idle || sessionID_.isEmpty())
        return std::nullopt;
    return sessionID_;
}

// ---- live transcription

void MeetingSession::tearDownLiveTranscription()
{
    // Reading stops first, then the consumers, and the live session is released once nothing feeds
    // it. The segments and drop counts must survive this, since stop() reports them afterwards.
    live_.stopReading();
    summary_.stop();
    live_.stopFeed();
    watch_.stopHealth();
    live_.release();
    meter_.reset();
}

QCoro::Task<> MeetingSession::abandonLiveTranscription()
{
    QPointer<MeetingSession> self(this);
    auto finishing = live_.finishRecognisers();
    co_await finishing;
    if (!self)
        co_return;
    watch_.stopGuard();
    tearDownLiveTranscription();
}

// ---- stop

QCoro::Task<library::StoredMeetingPtr> MeetingSession::stop(StopOptions options)
{
    // Gives a null meeting unless a recording is running, also to a second call made while the
    // first is still finishing.
    if (state_ != State::recording)
        co_return library::StoredMeetingPtr();
    setState(State::finishing);
    // The guard and the checkpoints end before the row is marked as finishing, so no periodic work
    // starts on a meeting that is being completed.
    watch_.stopGuard();
    checkpoints_.stop();
    if (liveRecord_)
        liveRecord_->markFinishing();

    QPointer<MeetingSession> self(this);
    const auto tracks = capture::DualTrackRecorder::trackURLs(deps_.recordingsDirectory, sessionID_);
    // Taken before the wait, so the timeout step can cancel the live transcription from this value
    // alone, without the session.
    const SessionLiveTranscription::Closing closing = live_.closing();
    auto recorder = deps_.recorder;
    library::MeetingStore* store = options.store;
    const auto ownerSubject = options.ownerSubject;
    const bool onDeviceEngine = options.onDeviceEngine;
    const SessionFinish::Stamps stamps = options.stamps;

    capture::MeetingStopSteps<capture::DualTrackRecorderResult, library::StoredMeetingPtr> steps;
    steps.stopRecorder = [recorder] { return recorder->stop(); };
    steps.closeLiveTranscription = [this, closing](CancellationToken) { return live_.close(closing); };
    steps.onLiveTranscriptionTimeout = [closing] { SessionLiveTranscription::cancel(closing); };
    // recorded() is called when this step runs, not when it is set up, so segments that arrive
    // while the transcription closes are still part of the meeting.
    steps.makeMeeting = [this, tracks, ownerSubject, onDeviceEngine, stamps](const auto& outcome, bool timedOut) {
        return finish_.makeMeeting(recorded(), outcome, timedOut, tracks, ownerSubject, onDeviceEngine, stamps);
    };
    steps.save = [this, store](const library::StoredMeetingPtr& meeting) {
        SessionFinish::save(liveRecord_.get(), store, meeting);
    };

    capture::MeetingStopProcedure::Limits limits;
    limits.budget = options.timeLimit;
    auto running = capture::MeetingStopProcedure::perform(clock_, std::move(steps), limits);
    auto report = co_await running;
    // The meeting has been made even if the session is gone, so the caller still receives it; only
    // the session's own follow-up is left out.
    if (!self)
        co_return report.meeting;
    qCInfo(lcMeetingSession).noquote() << QStringLiteral("Registrazione fermata: riunione %1, %2 s")
                                              .arg(report.meeting->id())
                                              .arg(report.meeting->durationSeconds(), 0, 'f', 1);

    tearDownLiveTranscription();
    using RecorderKind = capture::RecorderOutcome<capture::DualTrackRecorderResult>::Kind;
    // After a timeout the audio files may still be closing, so their completion is tracked under
    // the meeting's ID.
    if (report.recorder.kind() == RecorderKind::timedOut)
        audioClosing_.track(report.meeting->id(), report.audioFinalization);
    switch (report.recorder.kind()) {
    case RecorderKind::failed:
        qCWarning(lcMeetingSession).noquote()
            << QStringLiteral("Chiusura dell'audio fallita: %1").arg(report.recorder.loggedFailure());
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
            // Rounded up to at least one second, so a real loss is never shown as zero: 0.2
            // becomes 1 and 2.3 becomes 3.
            const auto gap = std::max<qint64>(1, static_cast<qint64>(std::ceil(result->droppedAudio)));
            appendWarning(text("mac.session.audioGap %lld", gap));
        }
        break;
    }

    const bool partial = report.meeting->liveTranscriptPartial().value_or(false);
    const QString partialLine = text("mac.session.livePartial");
    if (report.liveTranscription == capture::LiveTranscriptionOutcome::timedOut) {
        qCWarning(lcMeetingSession).noquote()
            << QStringLiteral("Trascrizione live chiusa dal tetto: tenuti %1 segmenti").arg(live_.segments().size());
        // After a timeout the line is added whenever the transcript is partial; in the other
        // outcomes only if the warning does not contain it yet, which avoids showing it twice.
        if (partial)
            appendWarning(partialLine);
    } else if (partial && !warning_.value_or(QString()).contains(partialLine)) {
        appendWarning(partialLine);
    }
    const auto drops = live_.drops();
    if (drops.buffers > 0)
        qCWarning(lcMeetingSession).noquote()
            << QStringLiteral("Audio non arrivato alla trascrizione live: %1 buffer, %2 s")
                   .arg(drops.buffers)
                   .arg(drops.seconds, 0, 'f', 1);

    // Closed before the outcome of the save is handled, because a confirmed save renames the
    // journal file.
    if (journal_)
        journal_->close();
    journal_.reset();

    if (!report.save.isSaved()) {
        qCCritical(lcMeetingSession).noquote() << QStringLiteral("Salvataggio della riunione %1 fallito: %2")
                                                      .arg(report.meeting->id(), report.save.failure);
        // The sidecar files are left under their open names here, so the meeting can still be
        // recovered if no retry succeeds before the program ends.
        finish_.keepUnsaved(report.meeting, report.save.failure);
    } else {
        qCInfo(lcMeetingSession).noquote()
            << QStringLiteral("Riunione %1 salvata nella libreria").arg(report.meeting->id());
        // A save that reported success is checked against the store on disk before the sidecars
        // are archived. With a row the record does this itself; without one the store is asked
        // directly.
        if (liveRecord_)
            liveRecord_->confirmCompleted(deps_.recordingsDirectory);
        else if (store && library::storeHoldsCompleted(*store, report.meeting->id()))
            library::archiveMeetingSidecars(deps_.recordingsDirectory, report.meeting->id());
    }
    liveRecord_.reset();
    recordingStore_ = nullptr;
    archiveUnavailable_ = false;
    capture::RecordingLock::release(sessionID_, deps_.recordingsDirectory);
    // Set before the session turns idle: whoever follows the state finds the meeting there.
    finishedMeeting_ = report.meeting;
    Q_EMIT finishedMeetingChanged();
    setState(State::idle);
    startedAt_.reset();
    co_return report.meeting;
}

// ---- discard

QCoro::Task<> MeetingSession::discard()
{
    if (state_ != State::recording)
        co_return;
    // Finishing makes stop() and a second discard() return at once while this one waits.
    setState(State::finishing);
    QPointer<MeetingSession> self(this);
    auto abandoning = abandonLiveTranscription();
    co_await abandoning;
    if (!self)
        co_return;

    // An error from the recorder leaves the result empty, and the discard goes on with the
    // journal, the row and the session's values.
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
    // Ended before the row is deleted, so no checkpoint writes into a row that is gone.
    checkpoints_.stop();
    if (journal_) {
        // The path is copied first because the journal object is gone by the time the file is
        // removed; it is closed before that.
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

    live_.clearTranscript();
    notes_.clear();
    markedTurnIDs_.clear();
    summary_.clear();
    watch_.forgetLimit();
    setWarning(std::nullopt);
    setErrorMessage(std::nullopt);
    startedAt_.reset();
    sourceMeeting_.reset();
    const bool hadDeal = linkedDealID_.has_value();
    linkedDealID_.reset();
    linkedDealLabel_.reset();
    if (hadDeal)
        Q_EMIT linkedDealChanged();
    if (finishedMeeting_) {
        finishedMeeting_.reset();
        Q_EMIT finishedMeetingChanged();
    }
    Q_EMIT notesChanged();
    // Idle comes last, so whoever follows the state finds notes, transcript, warnings and deal
    // already cleared.
    setState(State::idle);
}

// ---- rescue and retry

std::optional<QString> MeetingSession::writeEmergencyRescue(const std::optional<QString>& ownerSubject)
{
    flushJournal();
    // A session that is still starting counts as in progress, since its ID is set before the first
    // wait; its elapsed time is then 0. When idle, only what SessionFinish holds itself is left to
    // rescue.
    const bool inProgress = state_ != State::idle && !sessionID_.isEmpty();
    return finish_.writeEmergencyRescue(inProgress ? std::optional(recorded()) : std::nullopt, ownerSubject);
}

bool MeetingSession::retryUnsavedMeetings(library::MeetingStore& store) { return finish_.retryUnsaved(store); }

std::optional<quit::UnsavedQuitSummary> MeetingSession::unsavedQuitSummary(const library::MeetingStore& store) const
{
    return finish_.unsavedQuitSummary(store);
}

} // namespace talvo::desk

#include "moc_MeetingSession.cpp"
