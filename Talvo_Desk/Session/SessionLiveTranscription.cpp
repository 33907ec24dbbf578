/*
 * Takes a recording's audio to the live recognisers and brings their text back into the
 * transcript. The pump reads buffers, meters them and puts them in a feed; the drain passes the
 * feed on to the session; a third task takes the final segments. Partial texts go another way,
 * collected per track and applied together by a timer. Recogniser callbacks are queued to the
 * application's thread before they touch members. Closing follows the path of the audio: pump,
 * drain, recognisers, final segments.
 */
#include "Talvo_Desk/Session/SessionLiveTranscription.h"

#include "Talvo_Desk/Session/SessionFiles.h"

#include "Support/Log.h"
#include "Support/Texts.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcSessionLive, "MeetingSession")

SessionLiveTranscription::SessionLiveTranscription(const Clock& clock, SessionProgress progress,
                                                   capture::AudioLevelMeter& meter, Setup setup, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , progress_(progress)
    , meter_(meter)
    , setup_(std::move(setup))
    , drops_(std::make_shared<capture::AudioDropCounter>())
{
}

void SessionLiveTranscription::setTranscribing(bool on)
{
    if (isTranscribing_ == on)
        return;
    isTranscribing_ = on;
    Q_EMIT transcribingChanged();
}

void SessionLiveTranscription::reset(std::function<bool()> onDeviceEngine)
{
    onDeviceEngine_ = std::move(onDeviceEngine);
    trackEndedEarly_ = false;
    trackEnds_ = capture::LiveTrackEnds({meeting::SpeakerTrack::microphone, meeting::SpeakerTrack::system});
    // A new counter, not a zeroed one: a feed from the last recording still shares the old
    // counter, so its late drops are not charged to this recording.
    drops_ = std::make_shared<capture::AudioDropCounter>();
    transcriberInputLossSeconds_ = 0;
}

// Emits nothing; the result tells the caller whether there was a change to announce.
bool SessionLiveTranscription::clearUnavailableReason()
{
    const bool had = unavailableReason_.has_value();
    unavailableReason_.reset();
    return had;
}

void SessionLiveTranscription::beginTranscript(const meeting::SpeakerRoster& roster)
{
    segments_.clear();
    segmentArrivals_.clear();
    liveFeed_ = capture::LiveTranscriptFeed(roster);
    Q_EMIT transcriptChanged();
}

void SessionLiveTranscription::clearTranscript() { beginTranscript(meeting::SpeakerRoster::empty()); }

// Copies of the task slots and the session, so cancel and close can still reach them after the
// members have been reset or taken by another recording.
SessionLiveTranscription::Closing SessionLiveTranscription::closing() const
{
    return Closing{pumpTask_, analyzerFeedTask_, segmentTask_, session_};
}

void SessionLiveTranscription::cancel(const Closing& closing)
{
    for (auto slot : {closing.pump, closing.drain, closing.finals})
        if (slot)
            slot->cancel.cancel();
}

// Leaves the drain out. It ends by itself, because cancelling the pump finishes the feed behind
// it.
void SessionLiveTranscription::stopReading()
{
    cancelSlot(pumpTask_);
    cancelSlot(segmentTask_);
}

void SessionLiveTranscription::stopFeed()
{
    cancelSlot(analyzerFeedTask_);
    if (volatileFlush_)
        volatileFlush_->cancel();
    volatileFlush_.reset();
    // drainAnalyzerFeed takes no token, so finishing the feed is what brings its loop to an end;
    // cancelling the slot alone would not.
    if (analyzerFeed_)
        analyzerFeed_->finish();
    analyzerFeed_.reset();
    pendingVolatile_.clear();
}

// Only the session and the partial texts go. The final segments stay for the meeting that is made
// from them.
void SessionLiveTranscription::release()
{
    session_.reset();
    setTranscribing(false);
    counterpartVolatile_.reset();
    liveFeed_.clearVolatile();
}

QCoro::Task<> SessionLiveTranscription::finishRecognisers()
{
    // The local copy keeps the session alive through the wait even if release resets session_
    // meanwhile.
    if (auto live = session_) {
        auto finishing = live->finish();
        co_await finishing;
    }
}

void SessionLiveTranscription::cancelTasks()
{
    for (auto* slot : {&pumpTask_, &analyzerFeedTask_, &segmentTask_})
        cancelSlot(*slot);
    if (volatileFlush_)
        volatileFlush_->cancel();
    if (analyzerFeed_)
        analyzerFeed_->finish();
}

QCoro::Task<> SessionLiveTranscription::start(AsyncStream<capture::TrackedBuffer> buffers, QString sessionID)
{
    QPointer<SessionLiveTranscription> self(this);
    // The setting as live transcription starts decides whether its failed start is worth a line.
    const bool onDeviceAtStart = onDeviceEngine();
    if (!setup_.makeSession) {
        // Levels only: the transcript comes from the transcription after the meeting.
        pumpTask_.emplace();
        pumpBuffers(std::move(buffers), nullptr, pumpTask_->cancel.token(), pumpTask_->done);
        unavailableReason_ = UnavailableReason::notSupported;
        Q_EMIT unavailableReasonChanged();
        co_return;
    }

    // The feed and its pump start before the recognisers do, so audio that arrives while a model
    // loads is held for them, up to sessionCapacity.
    auto feed = std::make_shared<capture::LiveAnalyzerFeed>(capture::LiveAnalyzerFeed::sessionCapacity, drops_);
    analyzerFeed_ = feed;
    pumpTask_.emplace();
    pumpBuffers(std::move(buffers), feed, pumpTask_->cancel.token(), pumpTask_->done);
    Q_EMIT feedOpened(sessionID);

    // Read once per start, so a change of the setting takes effect with the next one. Without a
    // getter, partials are shown.
    const bool showPartials = !setup_.showPartials || setup_.showPartials();
    auto handlePartial = [self, showPartials](const meeting::CapturedSegment& segment, bool counterpart) {
        // Posted to qApp rather than to this object, which may be gone by the time the call runs;
        // `self` is tested there, on the thread that owns the state.
        QMetaObject::invokeMethod(
            qApp,
            [self, segment, showPartials, counterpart] {
                if (!self)
                    return;
                if (counterpart) {
                    self->updateCounterpartVolatile(segment);
                    // With partials off, onVolatile stays empty and this is the one way a partial
                    // gets queued, so only the counterpart's are shown. With partials on, queueing
                    // is left to onVolatile, and doing it here as well would queue twice.
                    if (!showPartials)
                        self->queueVolatile(segment);
                } else {
                    self->queueVolatile(segment);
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
    // The session ID travels with the call so that handleTrackEnd can tell an end that arrives
    // after its recording is over.
    auto onTrackEnd = [self, sessionID](meeting::SpeakerTrack track,
                                        const capture::LiveTranscriberTermination& termination) {
        if (termination.isNormal())
            return;
        QMetaObject::invokeMethod(
            qApp,
            [self, sessionID, track, termination] {
                if (self)
                    self->handleTrackEnd(track, termination, sessionID);
            },
            Qt::QueuedConnection);
    };

    std::shared_ptr<capture::LiveTranscriptionSession> live = setup_.makeSession();
    std::optional<AsyncStream<meeting::CapturedSegment>> finals;
    std::exception_ptr failure;
    try {
        auto starting = live->start(setup_.locale, onCounterpart, onVolatile, onTrackEnd);
        finals.emplace(co_await starting);
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        // Only the feed is finished. The pump is not cancelled, so the level meter goes on working
        // without live text.
        feed->finish();
        if (!self || !progress_.isCurrent(sessionID))
            co_return;
        // A later start may have put its own feed here during the wait; that one must stay.
        if (analyzerFeed_ == feed)
            analyzerFeed_.reset();
        unavailableReason_ = UnavailableReason::modelUnavailable;
        Q_EMIT unavailableReasonChanged();
        const QString reason = describeSessionError(failure);
        qCWarning(lcSessionLive).noquote() << QStringLiteral("Trascrizione live non avviata per la riunione %1: %2")
                                                  .arg(sessionID, describeSessionError(failure, QLocale::Italian));
        // With another engine the meeting's audio is transcribed after it: the
        // reason shown where the live transcript would be says enough.
        if (onDeviceAtStart)
            Q_EMIT warningRaised(text("mac.session.liveFailed.onDevice %@", reason));
        co_return;
    }

    // Both answers are fetched before any member changes, so the one check below covers both
    // waits.
    auto readingStarted = live->startedTracks();
    const auto started = co_await readingStarted;
    auto readingAbnormal = live->abnormalEnds();
    const auto abnormal = co_await readingAbnormal;
    if (!self || !progress_.isCurrent(sessionID)) {
        // session_ has not been set yet, so nobody else can finish these recognisers; it has to
        // happen here.
        feed->finish();
        auto finishing = live->finish();
        co_await finishing;
        co_return;
    }

    session_ = live;
    // Narrows the tracks to those that really started and carries over the ends reported while
    // start was waiting. If only the microphone started and it has already ended, the old set
    // still waited for the system track, while the new one counts as all ended.
    capture::LiveTrackEnds ends(started);
    for (const auto& [track, termination] : trackEnds_.abnormal)
        ends.recordAbnormalEnd(track, termination);
    trackEnds_ = ends;
    setTranscribing(true);

    segmentTask_.emplace();
    consumeFinalSegments(std::move(*finals), segmentTask_->cancel.token(), segmentTask_->done);
    analyzerFeedTask_.emplace();
    drainAnalyzerFeed(feed, live, analyzerFeedTask_->done);

    // std::map orders the tracks by their raw value: the microphone first.
    for (const auto& [track, termination] : abnormal)
        handleTrackEnd(track, termination, sessionID);
    // An end that came in during the start found isTranscribing_ false, and handleFailure returned
    // without effect, so it is called again now. If the loop above has already handled the
    // failure, isTranscribing_ is false once more and this does nothing.
    if (trackEnds_.hasAbnormalEnd() && trackEnds_.allEnded())
        handleFailure(trackEnds_.abnormal.begin()->second);
}

QCoro::Task<> SessionLiveTranscription::pumpBuffers(AsyncStream<capture::TrackedBuffer> stream,
                                                    std::shared_ptr<capture::LiveAnalyzerFeed> feed,
                                                    CancellationToken token, WorkCompletion done)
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
        // The meter comes first because the buffer is moved into the feed below.
        if (meter)
            meter->ingest(buffer->track, buffer->buffer);
        if (feed)
            feed->yield(std::move(*buffer));
    }
    // Reached when the stream ends as well as on cancellation. Without it the drain would wait for
    // more audio, and close would wait for the drain.
    if (feed)
        feed->finish();
    done.markFinished();
}

// Passes buffers on one at a time: the next is taken only when the session has accepted the last,
// and the backlog waits in the feed. It takes no token, so it runs until the feed's stream ends.
QCoro::Task<> SessionLiveTranscription::drainAnalyzerFeed(std::shared_ptr<capture::LiveAnalyzerFeed> feed,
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

QCoro::Task<> SessionLiveTranscription::consumeFinalSegments(AsyncStream<meeting::CapturedSegment> stream,
                                                             CancellationToken token, WorkCompletion done)
{
    SessionStreamReader<meeting::CapturedSegment> finals(std::move(stream), token);
    QPointer<SessionLiveTranscription> self(this);
    while (!token.isCancelled()) {
        auto next = finals.next();
        auto segment = co_await next;
        // `self` is tested after each wait, and leaving by break still reaches markFinished, so a
        // close that waits on this task is released.
        if (!segment || token.isCancelled() || !self)
            break;
        // Taken in every state: the stop waits here for the last recognised words.
        ingestFinalSegment(*segment);
    }
    done.markFinished();
}

void SessionLiveTranscription::ingestFinalSegment(const meeting::CapturedSegment& segment)
{
    segments_.append(segment);
    // Kept in step with segments_: the arrival time at an index belongs to the segment at the same
    // index.
    segmentArrivals_.append(clock_.now());
    liveFeed_.appendFinal(segment);
    // The final text replaces the partial it was: one still waiting for the
    // next flush would bring the finished words back as a second line.
    pendingVolatile_.erase(segment.track);
    if (segment.track == meeting::SpeakerTrack::system)
        counterpartVolatile_.reset();
    Q_EMIT finalSegmentTaken(segment);
    Q_EMIT transcriptChanged();
    Q_EMIT contentArrived();
}

void SessionLiveTranscription::handleTrackEnd(meeting::SpeakerTrack track,
                                              const capture::LiveTranscriberTermination& termination,
                                              const QString& sessionID)
{
    if (termination.isNormal())
        return;
    const QString reason = termination.kind == capture::LiveTranscriberTermination::Kind::failed
        ? termination.loggedText()
        : QStringLiteral("endedEarly");
    qCWarning(lcSessionLive).noquote() << QStringLiteral("Trascrizione live della traccia %1 chiusa: %2")
                                              .arg(meeting::speakerTrackName(track), reason);
    // The end is logged before this test, so late ones leave a trace. In the finishing phase an
    // end still sets trackEndedEarly_, which makeMeeting's verdict can use, but raises no warning.
    if (sessionID != progress_.sessionID
        || (progress_.state != RecordingPhase::recording && progress_.state != RecordingPhase::finishing))
        return;
    const bool first = trackEnds_.recordAbnormalEnd(track, termination);
    trackEndedEarly_ = true;
    if (!progress_.isRecording())
        return;
    // The same end can come twice, from the callback and from the list start reads; `first` keeps
    // the repeat from raising another warning.
    if (first && onDeviceEngine())
        Q_EMIT warningRaised(text("mac.session.livePartial"));
    // While one track still runs, live transcription goes on with it. Only the end of the last one
    // is a failure.
    if (trackEnds_.allEnded())
        handleFailure(termination);
}

void SessionLiveTranscription::handleFailure(const capture::LiveTranscriberTermination& termination)
{
    // The isTranscribing_ test makes a second call harmless, since the first sets it to false.
    // session_ is kept, so close can still finish the recognisers and read their losses.
    if (!progress_.isRecording() || !isTranscribing_)
        return;
    const bool onDevice = onDeviceEngine();
    setTranscribing(false);
    unavailableReason_ = UnavailableReason::modelUnavailable;
    Q_EMIT unavailableReasonChanged();
    counterpartVolatile_.reset();
    pendingVolatile_.clear();
    liveFeed_.clearVolatile();
    if (analyzerFeed_)
        analyzerFeed_->finish();
    // With the on-device engine the partial-transcript line came at the first track end.
    if (onDevice)
        return;
    const bool failed = termination.kind == capture::LiveTranscriberTermination::Kind::failed;
    // The recogniser's own words are used only for a failure that has some; an early end or an
    // empty text gets the general model-unavailable description.
    const QString reason = failed && !termination.text.isEmpty()
        ? termination.text
        : capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelUnavailable).description();
    Q_EMIT warningRaised(text("mac.session.liveFailed %@", reason));
}

void SessionLiveTranscription::updateCounterpartVolatile(const meeting::CapturedSegment& segment)
{
    if (!progress_.isRecording() || !isTranscribing_)
        return;
    // Walks back to the newest final segment of the system track and compares with that one alone.
    // A partial posted before its final was taken can arrive after it, and would otherwise bring
    // finished words back.
    for (auto it = segments_.crbegin(); it != segments_.crend(); ++it) {
        if (it->track != meeting::SpeakerTrack::system)
            continue;
        if (capture::LiveTranscriptFeed::isCoveredByFinal(segment, it->end))
            return;
        break;
    }
    if (counterpartVolatile_ != segment)
        counterpartVolatile_ = segment;
    Q_EMIT contentArrived();
}

void SessionLiveTranscription::queueVolatile(const meeting::CapturedSegment& segment)
{
    if (!progress_.isRecording() || !isTranscribing_)
        return;
    // One place per track: a newer partial replaces the one waiting. A running timer is not
    // restarted, so three partials of a track within volatileFlushDelay give one flush with the
    // third, and steady speech cannot put the flush off.
    pendingVolatile_[segment.track] = segment;
    if (volatileFlush_)
        return;
    QPointer<SessionLiveTranscription> self(this);
    volatileFlush_ = clock_.after(seconds(volatileFlushDelay), this, [self] {
        if (self)
            self->flushVolatile();
    });
}

void SessionLiveTranscription::flushVolatile()
{
    // Emptied first so that the next partial can set a new timer. The waiting partials are taken
    // out even if the test below then drops them, so none is left for a later flush.
    volatileFlush_.reset();
    auto pending = std::exchange(pendingVolatile_, {});
    if (!progress_.isRecording() || !isTranscribing_)
        return;
    QList<meeting::CapturedSegment> ordered;
    for (const auto& [track, segment] : pending)
        ordered.append(segment);
    // Puts the tracks in the order of speech: a system partial starting at 7.5 s goes before a
    // microphone one starting at 8.2 s.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    for (const auto& segment : ordered)
        liveFeed_.applyVolatile(segment);
    if (!ordered.isEmpty())
        Q_EMIT transcriptChanged();
}

// Waits stage by stage, because each stage's end depends on the one before it. The buffer stream
// must end or the pump be cancelled, or the first wait does not return. It works on the copies in
// `closing`, and tests `self` before it writes to members.
QCoro::Task<> SessionLiveTranscription::close(Closing closing)
{
    QPointer<SessionLiveTranscription> self(this);
    auto& [pump, drain, finals, live] = closing;
    if (pump) {
        auto pumped = pump->done.finished();
        co_await pumped;
    }
    // Without a session there are no recognisers to finish and no final segments to wait for.
    if (!live)
        co_return;
    if (drain) {
        auto drained = drain->done.finished();
        co_await drained;
    }
    auto finishing = live->finish();
    co_await finishing;
    // Asked again after finish, so an end that shows only while closing still counts, whether or
    // not its queued callback has run.
    auto readingAbnormal = live->abnormalEnds();
    const auto abnormal = co_await readingAbnormal;
    if (self && !abnormal.empty())
        trackEndedEarly_ = true;
    auto readingLoss = live->transcriberInputLossSeconds();
    const double loss = co_await readingLoss;
    if (self)
        recordTranscriberInputLoss(loss);
    // Last, so that the words the recognisers give up on finishing are taken into segments_ before
    // close returns.
    if (finals) {
        auto consumed = finals->done.finished();
        co_await consumed;
    }
}

void SessionLiveTranscription::recordTranscriberInputLoss(double lossSeconds)
{
    // Replaces the earlier value rather than adding to it. A loss of 0 is stored without a log
    // line.
    transcriberInputLossSeconds_ = lossSeconds;
    if (lossSeconds > 0)
        qCWarning(lcSessionLive).noquote()
            << QStringLiteral("Audio non passato al modello dai trascrittori live: %1 s").arg(lossSeconds, 0, 'f', 1);
}

} // namespace talvo::desk

#include "moc_SessionLiveTranscription.cpp"
