// Watchdog, interruptions and the restart of one track: a stalled or
// interrupted track gets a new capturer that feeds the same queue, writer and
// file, while the other track keeps recording.

#include "MeetingCapture/Recorder/RecorderCore.h"

#include "Support/Async/OnWorkerThread.h"
#include "Support/Async/ResumeOn.h"

#include <algorithm>
#include <cmath>

namespace talvo::capture {

using meeting::allSpeakerTracks;
using meeting::SpeakerTrack;

using namespace recorder;

void DualTrackRecorder::Core::startWatchdog()
{
    CancellationSource source;
    watchdogTask_ = source;
    watchdogLoop(weak_from_this(), tuning_.watchdogIntervalSeconds, source.token(), deps_.clock, taskCount());
}

QCoro::Task<> DualTrackRecorder::Core::watchdogLoop(std::weak_ptr<Core> weak, double interval, CancellationToken token,
                                                    const Clock* clock, [[maybe_unused]] TaskCount count)
{
    while (!token.isCancelled()) {
        co_await clock->sleep(seconds(interval), token);
        if (token.isCancelled())
            break;
        if (auto self = weak.lock())
            co_await self->watchdogTick();
    }
}

QCoro::Task<> DualTrackRecorder::Core::watchdogTick()
{
    if (!startedAt_)
        co_return;
    const qint64 generation = generation_;
    const Duration current = now();
    // Asked at most once a round, and only for a track whose restart failed.
    std::optional<bool> serverAnswers;
    const auto soundServerAnswers = [&] {
        if (!serverAnswers)
            serverAnswers = deps_.soundServerAnswers();
        return *serverAnswers;
    };
    for (auto track : allSpeakerTracks) {
        if (generation_ != generation || !startedAt_)
            co_return;
        if (!isRecorded(track))
            continue;
        TrackLane& trackLane = lane(track);
        // A track that lost its source keeps the recording's length meanwhile.
        padWithoutSource(track);
        auto& health = healthState_[track];
        Duration reference = *startedAt_;
        if (health.lastBufferAt)
            reference = *health.lastBufferAt;
        else if (trackLane.startedAt)
            reference = *trackLane.startedAt;
        // A capturer just restarted has a stall's time to deliver its first
        // buffer: the silence before the restart was the outage's, reported
        // as such, and the audio is back as soon as that buffer comes.
        if (trackLane.restartedAt && *trackLane.restartedAt > reference)
            reference = *trackLane.restartedAt;
        const double silent = toSeconds(current - reference);
        if (silent < tuning_.stallThresholdSeconds)
            continue;
        if (trackLane.padding)
            continue;
        if (health.isLive) {
            health.isLive = false;
            qCCritical(lcDualTrackRecorder).noquote()
                << QStringLiteral("Traccia %1 senza audio da %2 s").arg(speakerTrackName(track)).arg(qint64(silent));
            publishHealth(CaptureHealthEvent::trackStalled(track, silent));
            if (track == SpeakerTrack::microphone)
                pairWakeups();
        }
        if (trackLane.retryTask)
            continue;
        // A watch of the server, away or back with the track's device
        // awaited, has the track to itself.
        if (trackLane.serverWatch)
            continue;
        if (trackLane.restartFailed && deps_.soundServerAnswers) {
            // Without a sound server every attempt fails, and the back-off
            // grows to minutes: a long outage would cost that much audio
            // after the server came back. Its return is watched instead,
            // and the track restarted at once.
            if (!soundServerAnswers()) {
                noteServerAway(track);
                watchServerReturn(track, false);
                continue;
            }
            if (std::exchange(trackLane.serverAway, false)) {
                qCInfo(lcDualTrackRecorder).noquote()
                    << QStringLiteral("Traccia %1: il server audio è tornato").arg(speakerTrackName(track));
                trackLane.restartAttempts = 0;
                trackLane.nextRestartAt.reset();
            } else if (!std::exchange(trackLane.retriedOnAnswer, true)) {
                // Failed while no round saw the server gone (a restart that
                // timed out against a frozen server, say): once a stall, the
                // server's answer is reason enough to try again now.
                trackLane.restartAttempts = 0;
                trackLane.nextRestartAt.reset();
            }
        }
        if (trackLane.nextRestartAt && current < *trackLane.nextRestartAt)
            continue;
        const qint64 attempts = trackLane.restartAttempts;
        trackLane.restartAttempts = attempts + 1;
        const double backoff =
            std::min(tuning_.maximumRestartBackoffSeconds,
                     tuning_.stallThresholdSeconds * std::pow(2.0, double(std::min<qint64>(attempts, 62))));
        trackLane.nextRestartAt = current + seconds(backoff);
        co_await restartTrack(track, false);
        if (generation_ != generation || !startedAt_)
            co_return;
        // A restart against a server that froze runs into its time-out, and
        // the server may well answer again by the time it gives up: asked
        // afresh, an answer has the track started again at once (once a
        // stall) rather than after the back-off, which grows for devices
        // that keep failing; no answer has the rounds watch for its return.
        TrackLane& restarted = lane(track);
        if (!restarted.restartFailed || !deps_.soundServerAnswers || restarted.retriedOnAnswer)
            continue;
        serverAnswers.reset();
        if (!soundServerAnswers()) {
            noteServerAway(track);
            continue;
        }
        restarted.retriedOnAnswer = true;
        co_await restartTrack(track, false);
    }
}

void DualTrackRecorder::Core::noteServerAway(SpeakerTrack track)
{
    TrackLane& away = lane(track);
    // Its return resets the back-off anyway.
    away.retriedOnAnswer = false;
    if (!std::exchange(away.serverAway, true))
        qCInfo(lcDualTrackRecorder).noquote()
            << QStringLiteral("Traccia %1: il server audio non risponde, attendo che torni")
                   .arg(speakerTrackName(track));
}

QCoro::Task<> DualTrackRecorder::Core::handleInterruption(SpeakerTrack track, QString reason)
{
    if (!startedAt_ || !isRecorded(track))
        co_return;
    const qint64 generation = generation_;
    qCInfo(lcDualTrackRecorder).noquote()
        << QStringLiteral("Traccia %1 interrotta: %2").arg(speakerTrackName(track), reason);
    publishHealth(CaptureHealthEvent::trackInterrupted(track, reason));
    if (tuning_.interruptionSettleDelaySeconds > 0)
        co_await sleep(tuning_.interruptionSettleDelaySeconds);
    // A stop, or a stop and a new start, while the device settled: this
    // interruption belonged to a recording that is over.
    if (generation_ != generation)
        co_return;
    co_await restartTrack(track, true);
}

QCoro::Task<> DualTrackRecorder::Core::restartTrack(SpeakerTrack track, bool retryOnFailure)
{
    if (!startedAt_)
        co_return;
    if (!isRecorded(track) || !lane(track).input)
        co_return;
    const auto input = lane(track).input;
    if (!restarting_.insert(track)) {
        // Folded into the restart that runs: it goes round once more.
        lane(track).pendingRestart = true;
        co_return;
    }
    const qint64 generation = generation_;
    const QString name = speakerTrackName(track);

    do {
        lane(track).pendingRestart = false;
        std::exception_ptr failure;
        if (track == SpeakerTrack::system) {
            if (!activeSystemSource_) {
                restarting_.remove(track);
                co_return;
            }
            if (systemCapturer_)
                systemCapturer_->stop();
            systemCapturer_.reset();
            if (const auto& marker = lane(track).gapMarker)
                marker->pending.store(true);
            lane(track).restartGap = true;
            std::unique_ptr<SystemAudioCapturing> fresh;
            try {
                fresh = deps_.makeSystemCapturer(*activeSystemSource_);
                co_await fresh->start(makeBufferHandler(track, input), makeInterruptionHandler(track));
            } catch (...) {
                failure = std::current_exception();
            }
            co_await resumeOn(actor_);
            if (!adoptRestarted(fresh, failure, generation, systemCapturer_)) {
                restarting_.remove(track);
                co_return;
            }
        } else {
            if (micCapturer_)
                micCapturer_->stop();
            micCapturer_.reset();
            if (const auto& marker = lane(track).gapMarker)
                marker->pending.store(true);
            lane(track).restartGap = true;
            std::unique_ptr<MicrophoneCapturing> fresh;
            try {
                fresh = deps_.makeMicrophone();
                // The track keeps its writer, which follows a changed format.
                fresh->start(makeBufferHandler(track, input), makeInterruptionHandler(track));
            } catch (...) {
                failure = std::current_exception();
            }
            if (!adoptRestarted(fresh, failure, generation, micCapturer_)) {
                restarting_.remove(track);
                co_return;
            }
        }

        if (failure) {
            if (generation_ != generation) {
                restarting_.remove(track);
                co_return;
            }
            const QString description = describe(failure);
            TrackLane& failed = lane(track);
            failed.restartFailed = true;
            auto& health = healthState_[track];
            health.lastError = description;
            // While the device is awaited, a poll's attempt that finds it
            // still missing is no news after the first.
            if (!failed.awaitingDevice || !std::exchange(failed.awaitedFailureReported, true)) {
                health.restartFailures += 1;
                qCCritical(lcDualTrackRecorder).noquote()
                    << QStringLiteral("Riavvio traccia %1 fallito: %2").arg(name, describe(failure, QLocale::Italian));
                publishHealth(CaptureHealthEvent::trackRestartFailed(track, description));
            }
            watchServerReturn(track, retryOnFailure);
        } else {
            lane(track).restartFailed = false;
            lane(track).paddedWithoutSource = false;
            lane(track).restartedAt = now();
            healthState_[track].restarts += 1;
            qCInfo(lcDualTrackRecorder).noquote() << QStringLiteral("Traccia %1 riavviata").arg(name);
            publishHealth(CaptureHealthEvent::trackRestarted(track));
        }
    } while (lane(track).pendingRestart && generation_ == generation);

    if (retryOnFailure && generation_ == generation && lane(track).restartFailed)
        scheduleRetry(track);
    restarting_.remove(track);
}

void DualTrackRecorder::Core::watchServerReturn(SpeakerTrack track, bool awaitDevice)
{
    if (!deps_.soundServerAnswers || lane(track).serverWatch)
        return;
    CancellationSource source;
    lane(track).serverWatch = source;
    serverWatchLoop(weak_from_this(), track, generation_, awaitDevice, source.token(), taskCount());
}

QCoro::Task<> DualTrackRecorder::Core::serverWatchLoop(std::weak_ptr<Core> weak, SpeakerTrack track, qint64 generation,
                                                       bool awaitDevice, CancellationToken token,
                                                       [[maybe_unused]] TaskCount count)
{
    // A restarted sound server comes back within a second or two, and the
    // quick retries and the watchdog's rounds would find it up to seconds
    // later: all that audio lost after its return. Asked often instead, on
    // a worker thread: a server that hangs holds the question for up to a
    // second, and the recorder's thread drains the other track meanwhile.
    // A server may answer before its devices are there (pipewire-pulse
    // before the session manager has added them), and the retries' growing
    // waits would find the device seconds late too: while the server
    // answers, the track is tried once a poll until its device is back.
    bool away = false;
    std::optional<Duration> awaitingSince; // the server answers and the device is awaited, since then
    std::function<bool()> answers;
    double interval = 0;
    double longestWait = 0;
    if (auto self = weak.lock()) {
        answers = self->deps_.soundServerAnswers;
        interval = std::max(self->tuning_.serverReturnPollSeconds, 0.01);
        longestWait = self->tuning_.deviceReturnWaitSeconds;
    }
    while (answers && !token.isCancelled()) {
        if (away || awaitingSince) {
            auto self = weak.lock();
            if (!self)
                co_return;
            if (!co_await self->sleep(interval, token))
                break;
        }
        // Back on the recorder's thread when the answer comes.
        const bool answered = co_await onWorkerThread<bool>(answers);
        auto self = weak.lock();
        if (!self)
            co_return;
        if (token.isCancelled() || self->generation_ != generation || !self->startedAt_)
            break;
        TrackLane& watched = self->lane(track);
        if (!watched.restartFailed)
            break; // started again meanwhile (a retry, a wake, a poll's attempt)
        if (!answered) {
            away = true;
            awaitingSince.reset();
            watched.awaitingDevice = false;
            self->noteServerAway(track);
            continue;
        }
        const bool returned = std::exchange(away, false);
        if (returned && std::exchange(watched.serverAway, false))
            qCInfo(lcDualTrackRecorder).noquote()
                << QStringLiteral("Traccia %1: il server audio è tornato").arg(speakerTrackName(track));
        if (!awaitingSince) {
            if (!returned && !awaitDevice)
                break; // it answers: the device failed, the retries and the watchdog see to it
            awaitingSince = self->now();
            watched.awaitingDevice = true;
            // The failure that began the watch was reported; after a return,
            // the first attempt's will be.
            watched.awaitedFailureReported = !returned;
            // The quick retries would only meet the missing device between polls.
            if (watched.retryTask) {
                watched.retryTask->cancel();
                watched.retryTask.reset();
            }
            if (!returned)
                continue; // the restart that just failed was this poll's attempt
        } else if (toSeconds(self->now() - *awaitingSince) >= longestWait) {
            qCCritical(lcDualTrackRecorder).noquote()
                << QStringLiteral("Traccia %1: nessun dispositivo %2 s dopo la risposta del server audio: %3")
                       .arg(speakerTrackName(track))
                       .arg(qint64(longestWait))
                       .arg(self->healthState_[track].lastError.value_or(QString()));
            watched.awaitingDevice = false;
            watched.serverWatch.reset();
            self->scheduleRetry(track);
            co_return;
        }
        if (!self->restarting_.contains(track)) {
            // As after a watchdog round's restart: the fresh device has a stall's time to deliver before a round
            // may take its silence since the interruption for a new stall and restart it again.
            watched.restartAttempts = 1;
            watched.nextRestartAt = self->now() + seconds(self->tuning_.stallThresholdSeconds);
            co_await self->restartTrack(track, false);
            if (self->generation_ != generation || !self->startedAt_ || !self->lane(track).restartFailed)
                break;
        }
    }
    if (auto self = weak.lock(); self && self->generation_ == generation && !token.isCancelled()) {
        self->lane(track).serverWatch.reset();
        self->lane(track).awaitingDevice = false;
    }
}

void DualTrackRecorder::Core::scheduleRetry(SpeakerTrack track)
{
    const auto delays = tuning_.restartRetryDelaysSeconds;
    if (lane(track).retryTask || delays.isEmpty())
        return;
    CancellationSource source;
    lane(track).retryTask = source;
    retryLoop(weak_from_this(), delays, track, generation_, source.token(), taskCount());
}

QCoro::Task<> DualTrackRecorder::Core::retryLoop(std::weak_ptr<Core> weak, QList<double> delays, SpeakerTrack track,
                                                 qint64 generation, CancellationToken token,
                                                 [[maybe_unused]] TaskCount count)
{
    for (const double delay : delays) {
        {
            auto self = weak.lock();
            if (!self)
                co_return;
            co_await self->sleep(delay, token);
        }
        if (token.isCancelled())
            co_return;
        auto self = weak.lock();
        if (!self)
            co_return;
        if (!co_await self->retryRestart(track, generation))
            co_return;
    }
    if (auto self = weak.lock(); self && self->generation_ == generation)
        self->lane(track).retryTask.reset();
}

QCoro::Task<bool> DualTrackRecorder::Core::retryRestart(SpeakerTrack track, qint64 generation)
{
    if (generation_ != generation)
        co_return false;
    if (!startedAt_ || !lane(track).restartFailed) {
        lane(track).retryTask.reset();
        co_return false;
    }
    if (restarting_.contains(track))
        co_return true;
    co_await restartTrack(track, false);
    if (generation_ == generation && lane(track).restartFailed)
        co_return true;
    if (generation_ == generation)
        lane(track).retryTask.reset();
    co_return false;
}

} // namespace talvo::capture
