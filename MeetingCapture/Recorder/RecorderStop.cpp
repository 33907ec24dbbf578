// Sleep and wake while recording, the checkpoint that puts the track files
// on disk before the machine sleeps, and the stop of a recording.

#include "MeetingCapture/Recorder/RecorderCore.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace talvo::capture {

using meeting::allSpeakerTracks;
using meeting::SpeakerTrack;

using namespace recorder;

void DualTrackRecorder::Core::startPowerMonitoring()
{
    if (!deps_.powerEvents)
        return;
    powerEvents_.emplace(deps_.powerEvents->events());
    CancellationSource source;
    powerTask_ = source;
    powerLoop(weak_from_this(), source.token(), taskCount());
}

QCoro::Task<> DualTrackRecorder::Core::powerLoop(std::weak_ptr<Core> weak, CancellationToken token,
                                                 [[maybe_unused]] TaskCount count)
{
    for (;;) {
        if (token.isCancelled())
            co_return;
        std::optional<AsyncStream<platform::PowerEvent>::Next> next;
        {
            auto self = weak.lock();
            if (!self || !self->powerEvents_)
                co_return;
            next.emplace(self->powerEvents_->next());
        }
        // Ends when the stream ends, or when stop drops the stream.
        const auto event = co_await *next;
        if (!event || token.isCancelled())
            co_return;
        if (auto self = weak.lock())
            co_await self->handlePowerEvent(*event);
    }
}

QCoro::Task<> DualTrackRecorder::Core::handlePowerEvent(platform::PowerEvent event)
{
    if (!startedAt_)
        co_return;
    if (event == platform::PowerEvent::willSleep) {
        checkpoint();
        // The files are on disk: the recorder's hold on the sleep may go (in
        // the app a part of a delay that the session shares, which holds the
        // sleep until its journal and store row are on disk too).
        if (deps_.activity)
            deps_.activity->readyToSleep();
        publishHealth(CaptureHealthEvent::systemWillSleep());
        co_return;
    }
    // The next sleep waits for its checkpoint again.
    if (deps_.activity)
        deps_.activity->begin(recordingActivityReason());
    publishHealth(CaptureHealthEvent::systemDidWake());
    const qint64 generation = generation_;
    if (tuning_.wakeSettleDelaySeconds > 0)
        co_await sleep(tuning_.wakeSettleDelaySeconds);
    for (auto track : allSpeakerTracks) {
        // The recording ended (or another began) while the devices settled.
        if (generation_ != generation)
            co_return;
        if (isRecorded(track))
            co_await restartTrack(track, true);
    }
}

void DualTrackRecorder::Core::checkpoint()
{
    for (auto track : allSpeakerTracks) {
        auto* w = writer(track);
        if (!w)
            continue;
        const QString name = speakerTrackName(track);
        // Packets still in user space first, then the file itself through a
        // descriptor of its own: a file that vanished from disk is reported.
        try {
            w->flush();
        } catch (...) {
            qCCritical(lcDualTrackRecorder).noquote()
                << QStringLiteral("Checkpoint traccia %1 fallito: %2")
                       .arg(name, describe(std::current_exception(), QLocale::Italian));
            continue;
        }
        const QByteArray path = QFile::encodeName(w->path());
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int code = errno;
            if (fd >= 0)
                ::close(fd);
            qCCritical(lcDualTrackRecorder).noquote() << QStringLiteral("Checkpoint traccia %1 fallito: %2")
                                                             .arg(name, QString::fromLocal8Bit(std::strerror(code)));
            continue;
        }
        ::close(fd);
    }
}

QCoro::Task<DualTrackRecorder::Result> DualTrackRecorder::Core::stop()
{
    // A stop already under way counts as no recording: two stops must never
    // tear the same recording down twice.
    if (!startedAt_ || isStopping_)
        throw RecorderError(RecorderError::Kind::notRecording);
    const Duration started = *startedAt_;
    ++generation_;
    isStopping_ = true;
    pairWakeups();
    endRecordingTasks();
    if (micCapturer_)
        micCapturer_->stop();
    if (systemCapturer_)
        systemCapturer_->stop();

    // Every buffer queued before the devices stopped is written.
    co_await finishTrackInputs();
    // A track whose source was lost for good (a sound server that never came
    // back) is as long as the recording all the same, so that the two files
    // mix on one timeline to the end.
    const Duration end = now();
    co_await padToTheEnd(end);

    handOnLive();
    if (bufferContinuation_)
        bufferContinuation_->finish();
    bufferContinuation_.reset();
    if (deps_.activity)
        deps_.activity->end();

    PerTrack<QString> kept;
    for (auto track : allSpeakerTracks) {
        auto* w = writer(track);
        if (!w)
            continue;
        const QString& path = lanes_.find(track)->path;
        if (w->framesWritten() > 0)
            kept.set(track, path);
        else
            removeFileIfPresent(path);
    }

    Result result;
    if (const auto* url = kept.find(SpeakerTrack::microphone))
        result.microphoneURL = *url;
    if (const auto* url = kept.find(SpeakerTrack::system))
        result.systemURL = *url;
    result.systemAudioUnavailable = !result.systemURL.has_value();
    result.duration = toSeconds(end - started);

    const DroppedAudio dropped = drops_->snapshot();
    if (dropped.buffers > 0)
        qCCritical(lcDualTrackRecorder).noquote()
            << QStringLiteral("Coda verso il file piena: scartati %1 buffer (%2 s)")
                   .arg(dropped.buffers)
                   .arg(QString::number(dropped.seconds, 'f', 1));

    if (systemFailure_) {
        result.systemAudioError = systemFailure_;
        if (!result.systemAudioUnavailable)
            result.systemAudioSource = activeSystemSource_;
    } else if (result.systemAudioUnavailable) {
        result.systemAudioError = healthState_.system.lastError;
    } else {
        result.systemAudioSource = activeSystemSource_;
    }
    result.droppedBuffers = dropped.buffers;
    result.droppedAudio = dropped.seconds;
    result.droppedLive = liveDrops_;
    if (liveDrops_.buffers > 0)
        qCCritical(lcDualTrackRecorder).noquote() << QStringLiteral("Flusso live pieno: scartati %1 buffer (%2 s)")
                                                         .arg(liveDrops_.buffers)
                                                         .arg(QString::number(liveDrops_.seconds, 'f', 1));

    // Releasing the writers closes the track files.
    lanes_.clear();
    pairWakeups();
    micCapturer_.reset();
    systemCapturer_.reset();
    activeSystemSource_.reset();
    startedAt_.reset();
    startedAtDate_.reset();
    systemFailure_.reset();
    diskPreflight_.reset();

    publishHealth(CaptureHealthEvent::stopped());
    if (healthContinuation_)
        healthContinuation_->finish();
    healthContinuation_.reset();
    co_return result;
}

} // namespace talvo::capture
