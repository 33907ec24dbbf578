#include "MeetingCapture/Recorder/RecorderCore.h"

#include "MeetingCapture/Sources/ProcessTapSystemAudio.h"
#include "MeetingCapture/Sources/ScreenCaptureSystemAudio.h"

#include "Support/Async/ResumeOn.h"
#include "Support/Async/ThreadAnchor.h"
#include "Support/SafeFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace talvo::capture {

using meeting::allSpeakerTracks;
using meeting::SpeakerTrack;

using namespace recorder;

// ---------------------------------------------------------------------------
// Small helpers

namespace recorder {

QString describe(const std::exception_ptr& error, std::optional<QLocale::Language> language)
{
    try {
        std::rethrow_exception(error);
    } catch (const RecorderError& e) {
        return e.description(language);
    } catch (const TrackWriteError& e) {
        return e.description(language);
    } catch (const ProcessTapCapturer::TapError& e) {
        return e.description(language);
    } catch (const ScreenCaptureAudioCapturer::CaptureError& e) {
        return e.description(language);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("errore sconosciuto");
    }
}

QString recordingActivityReason() { return QStringLiteral("Registrazione di una riunione"); }

} // namespace recorder

const DualTrackRecorder::Tuning& DualTrackRecorder::Tuning::defaults()
{
    static const Tuning tuning;
    return tuning;
}

// ---------------------------------------------------------------------------
// The actor's thread and its end

DualTrackRecorder::Core::Core(QString directory, RecordingBudget budget, std::shared_ptr<const DiskSpaceProbing> probe,
                              Dependencies dependencies, Tuning tuning)
    : directory_(std::move(directory)), deps_(std::move(dependencies)), tuning_(std::move(tuning))
{
    if (!deps_.clock)
        deps_.clock = &Clock::system();
    limits_ = std::make_unique<RecordingGuardMonitor>(directory_, budget, std::move(probe),
                                                      seconds(guardPollIntervalSeconds), *deps_.clock);
}

DualTrackRecorder::Core::~Core()
{
    // The thread has ended (shutdownFromOwner); what is left is destroyed
    // here: the writers close their files.
    delete actor_;
}

void DualTrackRecorder::Core::launchThread()
{
    thread_.setObjectName(QStringLiteral("talvo.recorder"));
    actor_ = new QObject;
    actor_->moveToThread(&thread_);
    thread_.start();
}

void DualTrackRecorder::Core::endRecordingTasks()
{
    if (watchdogTask_)
        watchdogTask_->cancel();
    watchdogTask_.reset();
    for (auto track : allSpeakerTracks) {
        if (auto* lane = lanes_.find(track); lane && lane->retryTask) {
            lane->retryTask->cancel();
            lane->retryTask.reset();
        }
        if (auto* lane = lanes_.find(track); lane && lane->serverWatch) {
            lane->serverWatch->cancel();
            lane->serverWatch.reset();
        }
    }
    if (powerTask_)
        powerTask_->cancel();
    powerTask_.reset();
    // Dropping the stream wakes the power loop, which then ends.
    powerEvents_.reset();
    limits_->stop();
}

void DualTrackRecorder::Core::shutdownFromOwner()
{
    if (!thread_.isRunning())
        return;
    QMetaObject::invokeMethod(
        actor_,
        [this] {
            shutdown_.cancel();
            if (startedAt_ && !isStopping_) {
                ++generation_;
                isStopping_ = true;
            }
            pairWakeups();
            endRecordingTasks();
            if (micCapturer_)
                micCapturer_->stop();
            if (systemCapturer_)
                systemCapturer_->stop();
            for (auto track : allSpeakerTracks) {
                if (auto* lane = lanes_.find(track); lane && lane->input)
                    std::exchange(lane->input, nullptr)->close();
            }
            handOnLive();
            if (bufferContinuation_)
                bufferContinuation_->finish();
            bufferContinuation_.reset();
            if (startedAt_ && deps_.activity)
                deps_.activity->end();
            if (healthContinuation_)
                healthContinuation_->finish();
            healthContinuation_.reset();
        },
        Qt::BlockingQueuedConnection);

    // The drains write what was queued and end; sleepers wake on the
    // shutdown. A task stuck in a device that never answers is given up on.
    QElapsedTimer waited;
    waited.start();
    while (liveTasks_->load() > 0 && waited.elapsed() < 10'000) {
        QMetaObject::invokeMethod(
            actor_, [] {}, Qt::BlockingQueuedConnection);
        if (liveTasks_->load() > 0)
            QThread::msleep(1);
    }
    if (liveTasks_->load() > 0)
        qCCritical(lcDualTrackRecorder).noquote()
            << QStringLiteral("Chiusura del registratore: %1 attività non terminate").arg(liveTasks_->load());
    thread_.quit();
    thread_.wait();
}

QCoro::Task<bool> DualTrackRecorder::Core::sleep(double duration, CancellationToken token)
{
    CancellationSource local;
    auto fromToken = token.onCancel([local]() mutable { local.cancel(); });
    auto fromShutdown = shutdown_.token().onCancel([local]() mutable { local.cancel(); });
    const bool elapsed = co_await deps_.clock->sleep(seconds(duration), local.token());
    co_return elapsed;
}

// ---------------------------------------------------------------------------
// Reads

double DualTrackRecorder::Core::writtenSeconds(SpeakerTrack track) const
{
    const auto* w = writer(track);
    if (!w)
        return 0;
    const double rate = std::max(w->targetFormat().sampleRate, 1.0);
    return double(w->framesWritten()) / rate;
}

TrackWriting* DualTrackRecorder::Core::writer(SpeakerTrack track) const
{
    const auto* lane = lanes_.find(track);
    return lane ? lane->writer.get() : nullptr;
}

AsyncStream<RecordingGuardStatus> DualTrackRecorder::Core::guardStatusUpdates()
{
    if (startedAt_)
        return limits_->statusUpdates(*startedAt_);
    auto [stream, producer] = AsyncStream<RecordingGuardStatus>::create(StreamBuffering::unbounded());
    producer.finish();
    return std::move(stream);
}

AsyncStream<CaptureHealthUpdate> DualTrackRecorder::Core::healthUpdates()
{
    // One subscriber at a time: a new request ends the previous stream.
    if (healthContinuation_)
        healthContinuation_->finish();
    healthContinuation_.reset();
    auto [stream, producer] = AsyncStream<CaptureHealthUpdate>::create(StreamBuffering::keepNewest(32));
    if (!startedAt_) {
        producer.finish();
        return std::move(stream);
    }
    producer.yield({CaptureHealthEvent::started(), healthState_});
    healthContinuation_ = producer;
    return std::move(stream);
}

void DualTrackRecorder::Core::publishHealth(const CaptureHealthEvent& event)
{
    if (healthContinuation_)
        healthContinuation_->yield({event, healthState_});
}

// ---------------------------------------------------------------------------
// Start and roll-back

void DualTrackRecorder::Core::removeFileIfPresent(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

QCoro::Task<AsyncStream<TrackedBuffer>> DualTrackRecorder::Core::start(QString baseName)
{
    // 1. Checks: nothing changes before they pass.
    if (startedAt_ || isStarting_)
        throw RecorderError(RecorderError::Kind::alreadyRecording);
    // The name becomes part of two paths that are created and truncated: only
    // a meeting's UUID, as the journal, the lock and the mix accept, keeps
    // them inside the recordings folder.
    if (!isValidIdentifier(baseName)) {
        qCCritical(lcDualTrackRecorder).noquote()
            << QStringLiteral("Nome dei file di traccia non valido: «%1»").arg(baseName);
        throw RecorderError(RecorderError::Kind::invalidIdentifier);
    }
    if (!deps_.microphoneAuthorized || !deps_.microphoneAuthorized())
        throw RecorderError(RecorderError::Kind::microphonePermissionDenied);
    isStarting_ = true;
    // However the start ends, it is no longer under way.
    const auto starting = qScopeGuard([this] { isStarting_ = false; });

    // 2. Disk preflight; a warning does not stop the start.
    const DiskPreflight preflight = limits_->preflight();
    if (!preflight.canRecord())
        throw RecorderError::insufficientDiskSpace(preflight.message);
    diskPreflight_ = preflight;

    // 3. The folder, private to the user.
    if (const auto status = ensureDirectory(directory_); !status.ok())
        throw std::runtime_error(status.error().description().toStdString());

    // 4. Preparation.
    const auto files = trackURLs(directory_, baseName);
    ++generation_;
    isStopping_ = false;
    healthState_ = CaptureHealth{};
    drops_->reset();
    liveDrops_ = DroppedAudio{};
    auto [stream, producer] =
        AsyncStream<TrackedBuffer>::create(StreamBuffering::keepNewest(std::size_t(liveStreamCapacity)));
    bufferContinuation_ = producer;
    const auto micQueue = openTrackInput(SpeakerTrack::microphone, microphoneQueueCapacity);

    // 5. The tracks: the microphone must start, the system audio may not.
    co_await startMicrophone(files.microphone, micQueue);
    co_await startSystemAudio(files.system);

    // 6. Running.
    startedAt_ = now();
    startedAtDate_ = deps_.clock->now();
    // A stream delivers its first buffer some time after it started, and
    // what was played meanwhile never arrives: that time is a gap like any
    // other, so a track that starts late is padded to the common start. One
    // that hands over audio from before the start has it left out, so that
    // both files begin at the same moment.
    for (auto track : allSpeakerTracks) {
        if (isRecorded(track)) {
            lane(track).gapCarry = true;
            lane(track).reachingStart = true;
        }
    }
    pairWakeups();
    if (deps_.activity)
        deps_.activity->begin(recordingActivityReason());
    startWatchdog();
    startPowerMonitoring();
    co_return std::move(stream);
}

QCoro::Task<> DualTrackRecorder::Core::startMicrophone(QString path, std::shared_ptr<TrackInputQueue> input)
{
    // A few attempts: a device that has just been plugged in or woken often
    // needs a moment.
    qint64 attempt = 0;
    std::unique_ptr<MicrophoneCapturing> mic;
    std::optional<platform::AudioFormat> format;
    std::exception_ptr micError;
    for (;;) {
        micError = nullptr;
        try {
            mic = deps_.makeMicrophone();
            format = mic->start(makeBufferHandler(SpeakerTrack::microphone, input),
                                makeInterruptionHandler(SpeakerTrack::microphone));
            break;
        } catch (...) {
            micError = std::current_exception();
        }
        if (attempt >= tuning_.restartRetryDelaysSeconds.size() || shutdown_.isCancelled())
            break;
        qCInfo(lcDualTrackRecorder).noquote() << QStringLiteral("Microfono non pronto (tentativo %1): %2")
                                                     .arg(attempt + 1)
                                                     .arg(describe(micError, QLocale::Italian));
        co_await sleep(tuning_.restartRetryDelaysSeconds.at(attempt));
        ++attempt;
        if (shutdown_.isCancelled())
            break;
        mic.reset();
    }
    if (micError) {
        // The microphone never started: drop what is left of the last
        // attempt, remove a file it may have left, and close the track input
        // and the live stream that the preparation opened.
        mic.reset();
        removeFileIfPresent(path);
        co_await rollBackStart();
        std::rethrow_exception(micError);
    }

    std::unique_ptr<TrackWriting> micWriter;
    std::exception_ptr writerError;
    try {
        micWriter = deps_.makeWriter(path, *format);
    } catch (...) {
        writerError = std::current_exception();
    }
    if (writerError) {
        // The microphone runs but its file cannot be opened: stop the
        // device, remove what the writer left, and roll the start back.
        mic->stop();
        mic.reset();
        removeFileIfPresent(path);
        co_await rollBackStart();
        std::rethrow_exception(writerError);
    }
    TrackLane& micLane = lane(SpeakerTrack::microphone);
    micLane.writer = std::move(micWriter);
    micLane.path = path;
    micLane.startedAt = now();
    micCapturer_ = std::move(mic);
    healthState_.microphone.isActive = true;
    healthState_.microphone.isLive = true;
}

QCoro::Task<> DualTrackRecorder::Core::startSystemAudio(QString path)
{
    const QList<SystemAudioSource> sources = deps_.systemSources ? deps_.systemSources() : QList<SystemAudioSource>{};
    for (const auto source : sources) {
        if (shutdown_.isCancelled())
            break;
        std::unique_ptr<SystemAudioCapturing> capturer;
        std::exception_ptr failure;
        bool formatMissing = false;
        try {
            capturer = deps_.makeSystemCapturer(source);
            co_await capturer->prepare();
        } catch (...) {
            failure = std::current_exception();
        }
        co_await resumeOn(actor_);
        if (!failure) {
            // One input for every source tried: it is sized by the first
            // source that got this far.
            TrackLane& systemLane = lane(SpeakerTrack::system);
            if (!systemLane.input) {
                const double rate = std::max(CaptureQueueSizing::systemMinimumBuffersPerSecond,
                                             CaptureQueueSizing::buffersPerSecond(capturer->buffersPerSecond()));
                openTrackInput(SpeakerTrack::system,
                               CaptureQueueSizing::capacity(CaptureQueueSizing::trackInputSeconds, rate));
            }
            const auto systemQueue = lane(SpeakerTrack::system).input;
            try {
                co_await capturer->start(makeBufferHandler(SpeakerTrack::system, systemQueue),
                                         makeInterruptionHandler(SpeakerTrack::system));
            } catch (...) {
                failure = std::current_exception();
            }
            co_await resumeOn(actor_);
        }
        std::unique_ptr<TrackWriting> systemWriter;
        if (!failure) {
            const auto systemFormat = capturer->format();
            if (!systemFormat) {
                formatMissing = true;
            } else {
                try {
                    systemWriter = deps_.makeWriter(path, *systemFormat);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
        }
        if (formatMissing) {
            // Started without telling its format: nothing can be written
            // from it, so it is stopped and the next source is tried.
            capturer->stop();
            continue;
        }
        if (failure) {
            // This source failed to prepare, start or get its file opened:
            // stop its capturer if it got that far, remove what the writer
            // left, keep the reason, and try the next source.
            if (capturer)
                capturer->stop();
            removeFileIfPresent(path);
            systemFailure_ = describe(failure);
            qCCritical(lcDualTrackRecorder).noquote()
                << QStringLiteral("Sorgente %1 non disponibile: %2")
                       .arg(rawValue(source), describe(failure, QLocale::Italian));
            continue;
        }
        TrackLane& systemLane = lane(SpeakerTrack::system);
        systemLane.writer = std::move(systemWriter);
        systemLane.path = path;
        systemLane.startedAt = now();
        systemCapturer_ = std::move(capturer);
        activeSystemSource_ = source;
        systemFailure_.reset();
        healthState_.system.isActive = true;
        healthState_.system.isLive = true;
        break;
    }
}

QCoro::Task<> DualTrackRecorder::Core::rollBackStart()
{
    if (micCapturer_)
        micCapturer_->stop();
    micCapturer_.reset();
    co_await finishTrackInputs();
    lanes_.clear();
    pairWakeups();
    handOnLive();
    if (bufferContinuation_)
        bufferContinuation_->finish();
    bufferContinuation_.reset();
    healthState_ = CaptureHealth{};
}

// ---------------------------------------------------------------------------
// Capture handler and track inputs

BufferHandler DualTrackRecorder::Core::makeBufferHandler(SpeakerTrack track,
                                                         const std::shared_ptr<TrackInputQueue>& queue)
{
    auto marker = lane(track).gapMarker;
    if (!marker)
        marker = std::make_shared<GapMarker>();
    // Runs on the device's thread: it touches only what it holds here, never
    // the recorder's fields; it neither blocks nor allocates (the pool
    // recycles buffer memory, the queue's slots exist already). A buffer
    // keeps the time its device gave it, when its last frame came in: a
    // delivery handed on in several views carries audio that waited at the
    // server, and the time of the copy would place all of it late.
    return [track, drops = drops_, marker, queue, pool = pool_](const platform::PcmView& view) {
        if (view.frameLength > 0 && !view.samples) {
            drops->record(view);
            marker->pending.store(true, std::memory_order_relaxed);
            return;
        }
        auto copy = pool->copy(view);
        if (!copy) {
            drops->record(view);
            marker->pending.store(true, std::memory_order_relaxed);
            return;
        }
        const Duration capturedAt = copy->capturedAt();
        TrackedBuffer element{track, std::move(*copy), capturedAt, marker->pending.load(std::memory_order_relaxed),
                              std::nullopt};
        switch (queue->offer(element)) {
        case QueueOffer::queued:
            marker->pending.store(false, std::memory_order_relaxed);
            break;
        case QueueOffer::refused:
            drops->record(element.buffer);
            marker->pending.store(true, std::memory_order_relaxed);
            break;
        case QueueOffer::closed:
            break;
        }
    };
}

InterruptionHandler DualTrackRecorder::Core::makeInterruptionHandler(SpeakerTrack track)
{
    std::weak_ptr<Core> weak = weak_from_this();
    QObject* actor = actor_;
    // Only hands the interruption to the recorder's thread; the restart runs
    // there later, never inside the device's callback. The actor outlives
    // every device: devices are stopped before the recorder ends.
    return [weak, actor, track](const QString& reason) {
        QMetaObject::invokeMethod(
            actor,
            [weak, track, reason] {
                if (auto self = weak.lock())
                    interruptionTask(weak, track, reason, self->taskCount());
            },
            Qt::QueuedConnection);
    };
}

QCoro::Task<> DualTrackRecorder::Core::interruptionTask(std::weak_ptr<Core> weak, SpeakerTrack track, QString reason,
                                                        [[maybe_unused]] TaskCount count)
{
    if (auto self = weak.lock())
        co_await self->handleInterruption(track, reason);
}

std::shared_ptr<TrackInputQueue> DualTrackRecorder::Core::openTrackInput(SpeakerTrack track, qint64 capacity)
{
    auto queue = TrackInputQueue::create(capacity);
    TrackLane& trackLane = lane(track);
    trackLane.input = queue;
    trackLane.gapMarker = std::make_shared<GapMarker>();
    trackLane.drained = std::make_shared<Latch>();
    drainLoop(weak_from_this(), queue, trackLane.drained, taskCount());
    if (track == SpeakerTrack::system)
        qCInfo(lcDualTrackRecorder).noquote()
            << QStringLiteral("Coda verso il file della traccia di sistema: %1 buffer").arg(capacity);
    return queue;
}

QCoro::Task<> DualTrackRecorder::Core::drainLoop(std::weak_ptr<Core> weak, std::shared_ptr<TrackInputQueue> queue,
                                                 std::shared_ptr<Latch> done, [[maybe_unused]] TaskCount count)
{
    {
        TrackInputQueue::Reader reader(queue);
        for (;;) {
            // What a delivery brought is there at once: waited for only when none is.
            std::optional<TrackedBuffer> element = reader.take();
            if (!element)
                element = co_await reader.next();
            if (!element)
                break;
            auto self = weak.lock();
            if (!self)
                break; // the recorder is gone: the buffer is discarded
            const auto track = element->track;
            if (std::optional<QCoro::Task<>> rest = self->consume(std::move(*element)))
                co_await *rest;
            // The delivery is written: what it brought goes on live together.
            if (queue->size() == 0) {
                // What the system audio delivered meanwhile is written next.
                if (track == SpeakerTrack::microphone)
                    self->microphoneDrained();
                self->liveDeliveryWritten(track);
            }
        }
    }
    done->set();
}

QCoro::Task<> DualTrackRecorder::Core::finishTrackInputs()
{
    std::vector<std::shared_ptr<Latch>> drains;
    for (auto track : allSpeakerTracks) {
        auto* trackLane = lanes_.find(track);
        if (!trackLane)
            continue;
        if (trackLane->input)
            std::exchange(trackLane->input, nullptr)->close();
        if (trackLane->drained)
            drains.push_back(std::exchange(trackLane->drained, nullptr));
    }
    for (const auto& done : drains)
        co_await done->wait();
    for (;;) {
        std::shared_ptr<Latch> pad;
        SpeakerTrack padded = SpeakerTrack::microphone;
        for (auto track : allSpeakerTracks) {
            if (auto* trackLane = lanes_.find(track); trackLane && trackLane->padTask) {
                pad = trackLane->padTask;
                padded = track;
                break;
            }
        }
        if (!pad)
            break;
        co_await pad->wait();
        // A fill removes itself when it ends; never wait twice for one that did not.
        if (auto* trackLane = lanes_.find(padded); trackLane && trackLane->padTask == pad)
            trackLane->padTask.reset();
    }
}

// ---------------------------------------------------------------------------
// The public face: every operation hops onto the recorder's thread and back.

DualTrackRecorder::DualTrackRecorder(QString directory, RecordingBudget budget,
                                     std::shared_ptr<const DiskSpaceProbing> probe, Dependencies dependencies,
                                     Tuning tuning)
    : core_(std::make_shared<Core>(std::move(directory), budget, std::move(probe), std::move(dependencies),
                                   std::move(tuning)))
{
    core_->launchThread();
}

DualTrackRecorder::~DualTrackRecorder() { core_->shutdownFromOwner(); }

namespace {

// Runs `body` on the recorder's thread and hands its value (or its error)
// back on the caller's thread.
template <class T, class Body>
QCoro::Task<T> onRecorder(std::shared_ptr<DualTrackRecorder::Core> core, QObject* actor, Body body)
{
    QObject* home = threadAnchor();
    co_await resumeOn(actor);
    std::optional<T> value;
    std::exception_ptr error;
    try {
        value.emplace(co_await body(core));
    } catch (...) {
        error = std::current_exception();
    }
    // The answer is given; the way back may never be taken (a caller whose
    // event loop has ended), and must not keep the recorder's thread and
    // buffers alive with it.
    core.reset();
    co_await resumeOn(home);
    if (error)
        std::rethrow_exception(error);
    co_return std::move(*value);
}

template <class T>
QCoro::Task<T> ready(T value)
{
    co_return value;
}

} // namespace

QCoro::Task<AsyncStream<TrackedBuffer>> DualTrackRecorder::start(QString baseName)
{
    return onRecorder<AsyncStream<TrackedBuffer>>(core_, core_->actor(),
                                                  [baseName](auto core) { return core->start(baseName); });
}

QCoro::Task<DualTrackRecorder::Result> DualTrackRecorder::stop()
{
    return onRecorder<Result>(core_, core_->actor(), [](auto core) { return core->stop(); });
}

QCoro::Task<bool> DualTrackRecorder::isRecording() const
{
    return onRecorder<bool>(core_, core_->actor(), [](auto core) { return ready(core->isRecording()); });
}

QCoro::Task<CaptureHealth> DualTrackRecorder::health() const
{
    return onRecorder<CaptureHealth>(core_, core_->actor(), [](auto core) { return ready(core->healthState()); });
}

QCoro::Task<DualTrackRecorder::SystemAudioState> DualTrackRecorder::systemAudioState() const
{
    return onRecorder<SystemAudioState>(core_, core_->actor(),
                                        [](auto core) { return ready(core->systemAudioState()); });
}

QCoro::Task<DroppedAudio> DualTrackRecorder::liveDrops() const
{
    return onRecorder<DroppedAudio>(core_, core_->actor(), [](auto core) { return ready(core->liveDrops()); });
}

QCoro::Task<std::optional<DiskPreflight>> DualTrackRecorder::diskPreflight() const
{
    return onRecorder<std::optional<DiskPreflight>>(core_, core_->actor(),
                                                    [](auto core) { return ready(core->diskPreflight()); });
}

QCoro::Task<DiskPreflight> DualTrackRecorder::preflight() const
{
    return onRecorder<DiskPreflight>(core_, core_->actor(), [](auto core) { return ready(core->preflight()); });
}

QCoro::Task<AsyncStream<RecordingGuardStatus>> DualTrackRecorder::guardStatusUpdates() const
{
    return onRecorder<AsyncStream<RecordingGuardStatus>>(core_, core_->actor(),
                                                         [](auto core) { return ready(core->guardStatusUpdates()); });
}

QCoro::Task<AsyncStream<CaptureHealthUpdate>> DualTrackRecorder::healthUpdates()
{
    return onRecorder<AsyncStream<CaptureHealthUpdate>>(core_, core_->actor(),
                                                        [](auto core) { return ready(core->healthUpdates()); });
}

} // namespace talvo::capture
