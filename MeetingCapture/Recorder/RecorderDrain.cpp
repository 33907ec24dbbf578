// Buffer drain, writing and gap filling: each track's buffers are written in
// arrival order, and the time a track lost is written as silence before its
// next buffer so both files keep the time that passed.

#include "MeetingCapture/Recorder/RecorderCore.h"

#include "Support/Async/ResumeOn.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace talvo::capture {

using meeting::SpeakerTrack;

using namespace recorder;

namespace {

// How long after its first audio kept a track's deliveries may still hold
// audio from before the start: the views of one delivery come in together,
// however loaded the machine.
constexpr double settlingSeconds = 1.0;

// A timer of the live hold's length, in real time, on the actor's thread.
QTimer* makeHoldTimer(QObject* actor, double holdSeconds, bool singleShot, std::function<void()> fired)
{
    auto* timer = new QTimer(actor);
    timer->setSingleShot(singleShot);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(int(std::clamp(std::ceil(holdSeconds * 1000), 1.0, 1e9)));
    QObject::connect(timer, &QTimer::timeout, actor, std::move(fired));
    return timer;
}

} // namespace

double DualTrackRecorder::Core::gapBefore(const TrackedBuffer& buffer, Duration fallback) const
{
    if (!startedAt_)
        return 0;
    const Duration at = buffer.capturedAt.value_or(fallback);
    return toSeconds(at - *startedAt_) - writtenSeconds(buffer.track) - buffer.duration();
}

std::optional<QCoro::Task<>> DualTrackRecorder::Core::consume(TrackedBuffer buffer)
{
    const auto track = buffer.track;
    if (std::exchange(lane(track).gapCarry, false))
        buffer.followsGap = true;

    const Duration current = now();
    auto& health = healthState_[track];
    health.lastBufferAt = current;
    if (health.isActive && !health.isLive) {
        health.isLive = true;
        lane(track).restartAttempts = 0;
        lane(track).nextRestartAt.reset();
        lane(track).retriedOnAnswer = false;
        publishHealth(CaptureHealthEvent::trackRecovered(track));
        if (track == SpeakerTrack::microphone)
            pairWakeups();
    }

    if ((!startedAt_ || lane(track).reachingStart) && !keepFromStart(buffer, current)) {
        // The next buffer kept is placed by its own time, as this one would have been.
        if (buffer.followsGap)
            lane(track).gapCarry = true;
        return std::nullopt;
    }

    if (lane(track).padTask) {
        holdDuringPad(std::move(buffer));
        return std::nullopt;
    }

    if (buffer.followsGap && !isStopping_ && startedAt_ && isRecorded(track)) {
        if (gapBefore(buffer, current) > tuning_.deferredPadThresholdSeconds) {
            // A long gap is filled off the drain path; the track's new
            // buffers are held meanwhile and written after the silence.
            auto done = std::make_shared<Latch>();
            lane(track).padTask = done;
            padTask(weak_from_this(), std::move(buffer), done, taskCount());
            return std::nullopt;
        }
    }

    const bool fill = buffer.followsGap;
    // Most buffers follow the one before: written at once, with nothing to wait for.
    if (!fill) {
        writeNow(std::move(buffer));
        return std::nullopt;
    }
    // A restart leaves the track as far behind as the new stream took to
    // deliver, which a device change makes up to a second or more, for the
    // rest of the meeting. The sound server's arrival times are good to
    // some 40 ms, so that gap is filled from a tenth of a second on; other
    // gaps keep the wider tolerance that absorbs the jitter of delivery.
    double tolerance = tuning_.alignmentToleranceSeconds;
    if (std::exchange(lane(track).restartGap, false))
        tolerance = std::min(tolerance, tuning_.restartAlignmentToleranceSeconds);
    return write(std::move(buffer), fill, current, tolerance);
}

bool DualTrackRecorder::Core::keepFromStart(TrackedBuffer& buffer, Duration fallback)
{
    TrackLane& starting = lane(buffer.track);
    const platform::PcmView view = buffer.buffer.view();
    // Before the start is set every buffer ended before it: the microphone
    // delivers while the system audio starts.
    if (!startedAt_) {
        starting.droppedBeforeStart += view.duration();
        return false;
    }
    // A buffer holds nothing from after its last frame came in, so a track
    // that would hold more than the time since the start holds audio from
    // before it, oldest first. A source's first delivery can carry seconds of
    // it (a source that was idle hands over all it made since its last
    // round): written, it would push the whole track late against the other.
    const double heard = toSeconds(buffer.capturedAt.value_or(fallback) - *startedAt_);
    const double ahead = writtenSeconds(buffer.track) + buffer.duration() - heard;
    const qint64 early = ahead > 0 ? qint64(std::llround(ahead * view.format.sampleRate)) : 0;
    // A delivery that comes in well after the first audio kept is the source
    // in its stride: what it is ahead by then is its clock's drift and its
    // deliveries' jitter, which no later audio makes up for.
    const bool inStride = starting.firstKeptAt && heard - *starting.firstKeptAt > settlingSeconds;
    if (early <= 0 || inStride || !isRecorded(buffer.track)) {
        starting.reachingStart = false;
        if (starting.droppedBeforeStart >= 0.1)
            qCInfo(lcDualTrackRecorder).noquote()
                << QStringLiteral("Traccia %1: scartati %2 s consegnati dal dispositivo da prima dell'inizio")
                       .arg(speakerTrackName(buffer.track), QString::number(starting.droppedBeforeStart, 'f', 2));
        return true;
    }
    const qint64 dropped = std::min(early, view.frameLength);
    starting.droppedBeforeStart += double(dropped) / std::max(view.format.sampleRate, 1.0);
    if (dropped == view.frameLength)
        return false;
    if (!starting.firstKeptAt)
        starting.firstKeptAt = heard;
    platform::PcmView rest = view;
    rest.samples += dropped * view.format.channelCount;
    rest.frameLength -= dropped;
    buffer.buffer = platform::PcmBuffer::copyOf(rest);
    return true;
}

QCoro::Task<> DualTrackRecorder::Core::padTask(std::weak_ptr<Core> weak, TrackedBuffer buffer,
                                               std::shared_ptr<Latch> done, [[maybe_unused]] TaskCount count)
{
    // Runs after the drain that started it has returned.
    co_await YieldExecutor{};
    if (auto self = weak.lock())
        co_await self->padGap(std::move(buffer));
    done->set();
}

QCoro::Task<> DualTrackRecorder::Core::padGap(TrackedBuffer buffer)
{
    const auto track = buffer.track;
    const Duration at = buffer.capturedAt.value_or(now());
    lane(track).restartGap = false;
    co_await write(std::move(buffer), true, at, tuning_.alignmentToleranceSeconds);
    co_await writeHeldDuringPad(track);
}

QCoro::Task<> DualTrackRecorder::Core::writeHeldDuringPad(SpeakerTrack track)
{
    // Buffers held while this loop awaits are written too: the list is read
    // again on every round.
    for (std::size_t i = 0;; ++i) {
        const auto& held = lane(track).heldDuringPad;
        if (i >= held.size())
            break;
        TrackedBuffer next = held[i];
        lane(track).heldSeconds -= next.duration();
        const bool fill = next.followsGap;
        const Duration fallback = next.capturedAt.value_or(now());
        // A device restarted while the fill ran: its start is placed as
        // closely as in the drain itself.
        double tolerance = tuning_.alignmentToleranceSeconds;
        if (fill && std::exchange(lane(track).restartGap, false))
            tolerance = std::min(tolerance, tuning_.restartAlignmentToleranceSeconds);
        co_await write(std::move(next), fill, fallback, tolerance);
    }
    TrackLane& padded = lane(track);
    padded.heldDuringPad.clear();
    padded.heldSeconds = 0;
    if (std::exchange(padded.heldGapPending, false))
        padded.gapCarry = true;
    padded.padTask.reset();
    handOnLive();
}

void DualTrackRecorder::Core::padWithoutSource(SpeakerTrack track)
{
    if (!startedAt_ || isStopping_ || !isRecorded(track))
        return;
    TrackLane& idle = lane(track);
    // Only a track that nothing can feed: its restart failed and none runs,
    // its queue is empty, and nothing else writes to its file. A source that
    // is merely silent may still deliver what it holds, which silence
    // written now would push late.
    if (!idle.restartFailed || restarting_.contains(track) || idle.padTask || idle.padding)
        return;
    if (idle.input && idle.input->size() > 0)
        return;
    // A track that never held audio stays empty: its file is dropped at the
    // stop, which tells that the track was not recorded.
    if (writtenSeconds(track) <= 0)
        return;
    const double lag = toSeconds(now() - *startedAt_) - writtenSeconds(track);
    if (lag <= tuning_.alignmentToleranceSeconds)
        return;
    if (!std::exchange(idle.paddedWithoutSource, true))
        qCInfo(lcDualTrackRecorder).noquote()
            << QStringLiteral("Traccia %1 senza sorgente: scrivo silenzio finché non torna")
                   .arg(speakerTrackName(track));
    auto done = std::make_shared<Latch>();
    idle.padTask = done;
    sourcelessPadTask(weak_from_this(), track, done, taskCount());
}

QCoro::Task<> DualTrackRecorder::Core::sourcelessPadTask(std::weak_ptr<Core> weak, SpeakerTrack track,
                                                         std::shared_ptr<Latch> done, [[maybe_unused]] TaskCount count)
{
    // Runs after the watchdog's round that started it.
    co_await YieldExecutor{};
    auto self = weak.lock();
    if (const TrackLane* padded = self ? self->lanes_.find(track) : nullptr; padded && padded->padTask == done) {
        // Measured when it runs, up to then: a source that comes back
        // meanwhile has its buffers held, and they follow this silence. One
        // that came back before it ran places its first buffer itself.
        if (self->startedAt_ && self->isRecorded(track) && padded->restartFailed
            && !self->restarting_.contains(track)) {
            const double lag = toSeconds(self->now() - *self->startedAt_) - self->writtenSeconds(track);
            if (lag > 0)
                co_await self->writeSilence(track, lag);
        }
        // The watchdog goes on measuring the track's silence from its last
        // buffer: the silence written here is no sign of a source.
        co_await self->writeHeldDuringPad(track);
    }
    done->set();
}

QCoro::Task<> DualTrackRecorder::Core::padToTheEnd(Duration end)
{
    if (!startedAt_)
        co_return;
    for (auto track : meeting::allSpeakerTracks) {
        if (!isRecorded(track) || writtenSeconds(track) <= 0)
            continue;
        const double lag = toSeconds(end - *startedAt_) - writtenSeconds(track);
        if (lag > tuning_.alignmentToleranceSeconds)
            co_await writeSilence(track, lag);
    }
}

void DualTrackRecorder::Core::holdDuringPad(TrackedBuffer buffer)
{
    const auto track = buffer.track;
    const double duration = buffer.duration();
    TrackLane& padded = lane(track);
    if (padded.heldSeconds + duration <= tuning_.heldDuringPadSeconds) {
        padded.heldSeconds += duration;
        if (std::exchange(padded.heldGapPending, false))
            buffer.followsGap = true;
        padded.heldDuringPad.push_back(std::move(buffer));
        return;
    }
    drops_->record(buffer.buffer);
    padded.heldGapPending = true;
}

QCoro::Task<> DualTrackRecorder::Core::write(TrackedBuffer buffer, bool fillGap, Duration fallback, double tolerance)
{
    if (fillGap && isRecorded(buffer.track))
        co_await insertSilence(buffer.track, buffer, fallback, tolerance);
    writeNow(std::move(buffer));
}

void DualTrackRecorder::Core::writeNow(TrackedBuffer buffer)
{
    const auto track = buffer.track;
    // Looked up here: the writer may have gone while silence was written before the buffer.
    if (auto* w = writer(track)) {
        buffer.timelineStart = writtenSeconds(track);
        try {
            w->write(buffer.buffer.view());
            noteWriteSuccess(track);
        } catch (...) {
            noteWriteFailure(track, std::current_exception());
        }
    }
    if (bufferContinuation_) {
        liveBatch_.push_back(std::move(buffer));
        if (liveBatch_.size() >= liveBatchLimit)
            handOnLive();
    }
}

void DualTrackRecorder::Core::liveDeliveryWritten(SpeakerTrack track)
{
    const SpeakerTrack other = track == SpeakerTrack::microphone ? SpeakerTrack::system : SpeakerTrack::microphone;
    const bool otherDue = bufferContinuation_ && !isStopping_ && isRecorded(other) && healthState_[other].isLive;
    if (!otherDue || liveBatch_.empty()
        || std::ranges::any_of(liveBatch_, [other](const TrackedBuffer& held) { return held.track == other; })) {
        handOnLive();
        return;
    }
    if (!liveHold_)
        liveHold_ = makeHoldTimer(actor_, tuning_.liveHoldSeconds, true, [this] { handOnLive(); });
    if (!liveHold_->isActive())
        liveHold_->start();
}

void DualTrackRecorder::Core::pairWakeups()
{
    auto* system = lanes_.find(SpeakerTrack::system);
    const auto* mic = lanes_.find(SpeakerTrack::microphone);
    const bool hasSystem = system && system->input;
    const bool micFlows = hasSystem && startedAt_ && !isStopping_ && mic && mic->input
        && isRecorded(SpeakerTrack::microphone) && healthState_.microphone.isLive;
    if (hasSystem)
        system->input->deferWakeups(micFlows ? tuning_.liveHoldSeconds : 0);
    if (!micFlows) {
        if (systemWake_)
            systemWake_->stop();
        return;
    }
    // A system audio delivery that came just after the microphone's drain
    // waits for the next; should that not come (a microphone that stops
    // delivering, not yet seen stalled), this takes it within the hold.
    // Restarted at every drain of the microphone, it fires only when none
    // came for that long.
    if (!systemWake_)
        systemWake_ = makeHoldTimer(actor_, tuning_.liveHoldSeconds, false, [this] { takeDeferredSystemAudio(); });
    systemWake_->start();
}

void DualTrackRecorder::Core::microphoneDrained()
{
    takeDeferredSystemAudio();
    if (systemWake_ && systemWake_->isActive())
        systemWake_->start();
}

void DualTrackRecorder::Core::takeDeferredSystemAudio()
{
    if (const auto* system = lanes_.find(SpeakerTrack::system); system && system->input)
        system->input->nudge();
}

void DualTrackRecorder::Core::handOnLive()
{
    if (liveHold_)
        liveHold_->stop();
    std::vector<TrackedBuffer> batch = std::exchange(liveBatch_, {});
    if (!bufferContinuation_)
        return;
    for (TrackedBuffer& buffer : batch) {
        auto outcome = bufferContinuation_->yield(std::move(buffer));
        if (outcome.isDropped() && outcome.dropped)
            liveDrops_.record(outcome.dropped->buffer);
    }
    // The vector's room, for the next batch.
    batch.clear();
    liveBatch_ = std::move(batch);
}

QCoro::Task<> DualTrackRecorder::Core::insertSilence(SpeakerTrack track, const TrackedBuffer& before, Duration fallback,
                                                     double tolerance)
{
    if (!startedAt_ || !isRecorded(track))
        co_return;
    const double gap = gapBefore(before, fallback);
    // Until a track has written anything its file must start at the
    // recording's start, however short the devices' start-up was: otherwise
    // the two files begin up to the tolerance apart and the mix is offset.
    if (writtenSeconds(track) <= 0)
        tolerance = 0;
    if (gap <= tolerance)
        co_return;
    if (gap > 60)
        qCInfo(lcDualTrackRecorder).noquote() << QStringLiteral("Traccia %1: riempio un buco di %2 s")
                                                     .arg(speakerTrackName(track), QString::number(gap, 'f', 0));
    co_await writeSilence(track, gap);
    finishPadding(track);
}

QCoro::Task<double> DualTrackRecorder::Core::writeSilence(SpeakerTrack track, double gap)
{
    lane(track).padding = true;
    double remaining = gap;
    double inserted = 0;
    const double slice = std::max(tuning_.alignmentSliceSeconds, 0.01);
    while (remaining >= 0.001) {
        if (gap > tuning_.deferredPadThresholdSeconds && isStopping_) {
            qCInfo(lcDualTrackRecorder).noquote()
                << QStringLiteral("Traccia %1: stop durante il riempimento, %2 s di silenzio non scritti")
                       .arg(speakerTrackName(track), QString::number(remaining, 'f', 0));
            break;
        }
        auto* w = writer(track);
        if (!w)
            break;
        const double piece = std::min(remaining, slice);
        try {
            w->writeSilence(piece);
        } catch (...) {
            noteWriteFailure(track, std::current_exception());
            break;
        }
        healthState_[track].insertedSilence += piece;
        remaining -= piece;
        inserted += piece;
        if (remaining >= 0.001)
            co_await YieldExecutor{};
    }
    if (inserted > 0)
        publishHealth(CaptureHealthEvent::silenceInserted(track, inserted));
    // Only the recording's own lanes: a stop may have reset them meanwhile.
    if (auto* padded = lanes_.find(track))
        padded->padding = false;
    co_return inserted;
}

void DualTrackRecorder::Core::finishPadding(SpeakerTrack track)
{
    lane(track).padding = false;
    healthState_[track].lastBufferAt = now();
}

void DualTrackRecorder::Core::noteWriteFailure(SpeakerTrack track, const std::exception_ptr& error)
{
    bool conversion = false;
    try {
        std::rethrow_exception(error);
    } catch (const TrackWriteError& e) {
        conversion = e.kind() == TrackWriteError::Kind::conversionFailed;
    } catch (...) {
    }
    auto& health = healthState_[track];
    if (conversion)
        health.conversionErrors += 1;
    else
        health.writeErrors += 1;
    const QString description = describe(error);
    health.lastError = description;
    TrackLane& failing = lane(track);
    // A full disk fails every buffer, a hundred times a second per track:
    // the first failure of a run is logged, then one line a minute with the
    // count, and the run's end says how many there were.
    const Duration current = now();
    if (!failing.writeFailing || !failing.failureLoggedAt
        || toSeconds(current - *failing.failureLoggedAt) >= tuning_.writeFailureLogIntervalSeconds) {
        QString line = QStringLiteral("Scrittura traccia %1 fallita: %2")
                           .arg(speakerTrackName(track), describe(error, QLocale::Italian));
        if (failing.failuresNotLogged > 0)
            line += QStringLiteral(" (altri %1 fallimenti dall'ultimo messaggio)").arg(failing.failuresNotLogged);
        qCCritical(lcDualTrackRecorder).noquote() << line;
        failing.failureLoggedAt = current;
        failing.failuresNotLogged = 0;
    } else {
        failing.failuresNotLogged += 1;
    }
    // What did not reach the file may be lost time: the next buffer of the
    // track follows a gap, and whatever the file lacks of the time that
    // passed is padded with silence, which keeps the two tracks aligned.
    failing.gapCarry = true;
    if (!std::exchange(failing.writeFailing, true))
        publishHealth(CaptureHealthEvent::writeFailing(track, description));
}

void DualTrackRecorder::Core::noteWriteSuccess(SpeakerTrack track)
{
    TrackLane& written = lane(track);
    if (!std::exchange(written.writeFailing, false))
        return;
    if (written.failuresNotLogged > 0)
        qCInfo(lcDualTrackRecorder).noquote()
            << QStringLiteral("Scrittura traccia %1 di nuovo riuscita (altri %2 fallimenti non registrati)")
                   .arg(speakerTrackName(track))
                   .arg(written.failuresNotLogged);
    written.failureLoggedAt.reset();
    written.failuresNotLogged = 0;
}

} // namespace talvo::capture
