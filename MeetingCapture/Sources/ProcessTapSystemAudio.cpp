/*
 * Captures the system's sound from the monitor source of the default sink and reports at most one
 * interruption for each run. prepareNow picks the sink, its monitor and the buffer size, and start
 * opens the pinned stream on that choice, preparing first if nobody has. From then on the audio
 * callbacks reach the recorder through a shared TapRun: buffers go straight to the handler, while
 * device events pass through the run's ListenerGate. Format events count only when they differ
 * from the snapshot taken at the start. teardown serves stop, the destructor and a failed start,
 * and returns the capturer to idle so that it can be prepared again.
 */
#include "MeetingCapture/Sources/ProcessTapSystemAudio.h"

#include "Platform/Audio/PulseAudioSession.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QLocale>

#include <cmath>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcSystemAudioTap, "SystemAudioTap")

// ---------------------------------------------------------------------------
// ListenerGate

bool ListenerGate::fire(const std::function<QString()>& describe, const std::function<void(const QString&)>& log,
                        const QString& reason, const InterruptionHandler& handler)
{
    // The lock is held through the handler call, which is what lets close() wait for a report
    // under way. The mutex is not recursive, so a handler that stopped the capturer would deadlock
    // here.
    std::lock_guard lock(mutex_);
    if (!open_ || signalled_)
        return false;
    if (describe) {
        // An empty description returns before the gate is signalled, so a harmless event does not
        // use up the run's single report.
        const QString description = describe();
        if (description.isEmpty())
            return false;
        if (log)
            log(description);
    }
    // Set before the handler runs, and also when there is no handler: either way the gate is
    // spent.
    signalled_ = true;
    if (handler)
        handler(reason);
    return true;
}

// Nothing opens a gate again, so every run needs a gate of its own.
void ListenerGate::close()
{
    std::lock_guard lock(mutex_);
    open_ = false;
}

bool ListenerGate::isOpen() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

bool ListenerGate::isSignalled() const
{
    std::lock_guard lock(mutex_);
    return signalled_;
}

// ---------------------------------------------------------------------------
// OutputFormatSnapshot

QString formatSampleRate(double rate)
{
    if (!std::isfinite(rate))
        return QString::number(rate);
    // The 'f' format never switches to an exponent, and the shortest precision drops trailing
    // zeros: 48000 gives "48000", which then gets its ".0", while 44100.5 already has a point and
    // stays as it is. Infinity and NaN have left above, so they never get a ".0".
    QString text = QString::number(rate, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

// Unusable values stay empty instead of becoming zero. describeDifference skips empty values, so a
// source that briefly has no valid format is not reported as a change to 0 Hz.
OutputFormatSnapshot OutputFormatSnapshot::from(const platform::CaptureDeviceFormats& formats)
{
    OutputFormatSnapshot snapshot;
    if (formats.source && formats.source->isValid()) {
        snapshot.tapSampleRate = formats.source->sampleRate;
        snapshot.tapChannelCount = quint32(formats.source->channelCount);
    }
    if (formats.sinkRate && *formats.sinkRate > 0)
        snapshot.outputSampleRate = *formats.sinkRate;
    return snapshot;
}

// Going from 48000 Hz stereo to 44100 Hz mono gives "tap 48000.0 → 44100.0 Hz, tap 2 → 1 canali".
// The result doubles as the test for a change, since ListenerGate::fire takes an empty text to
// mean that nothing happened.
QString OutputFormatSnapshot::describeDifference(const OutputFormatSnapshot& old, const OutputFormatSnapshot& now)
{
    static const QString arrow = QStringLiteral(" \u2192 ");
    QStringList parts;
    if (old.tapSampleRate && now.tapSampleRate && *old.tapSampleRate != *now.tapSampleRate)
        parts << QStringLiteral("tap ") + formatSampleRate(*old.tapSampleRate) + arrow
                + formatSampleRate(*now.tapSampleRate) + QStringLiteral(" Hz");
    if (old.tapChannelCount && now.tapChannelCount && *old.tapChannelCount != *now.tapChannelCount)
        parts << QStringLiteral("tap ") + QString::number(*old.tapChannelCount) + arrow
                + QString::number(*now.tapChannelCount) + QStringLiteral(" canali");
    if (old.outputSampleRate && now.outputSampleRate && *old.outputSampleRate != *now.outputSampleRate)
        parts << QStringLiteral("uscita ") + formatSampleRate(*old.outputSampleRate) + arrow
                + formatSampleRate(*now.outputSampleRate) + QStringLiteral(" Hz");
    return parts.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------
// TapError

namespace {

// The last two texts have no place for the code; it can still be read through code().
QString tapErrorText(ProcessTapCapturer::TapError::Kind kind, qint32 code, std::optional<QLocale::Language> language)
{
    using Kind = ProcessTapCapturer::TapError::Kind;
    switch (kind) {
    case Kind::tapCreationFailed:
        return textFor(language, "capture.error.tap.creationFailed %d", code);
    case Kind::aggregateCreationFailed:
        return textFor(language, "capture.error.tap.aggregateFailed %d", code);
    case Kind::formatUnavailable:
        return textFor(language, "capture.error.tap.formatUnreadable %d", code);
    case Kind::ioProcFailed:
        return textFor(language, "capture.error.tap.startFailed %d", code);
    case Kind::unsupportedSystem:
        return textFor(language, "capture.error.tap.unsupportedOS");
    case Kind::noOutputDevice:
        return textFor(language, "capture.error.tap.noOutputDevice");
    }
    return {};
}

} // namespace

// what() is fixed in Italian here, while description() builds its text anew from kind and code, so
// it can follow a later change of language.
ProcessTapCapturer::TapError::TapError(Kind kind, qint32 code)
    : std::runtime_error(tapErrorText(kind, code, QLocale::Italian).toStdString()), kind_(kind), code_(code)
{
}

QString ProcessTapCapturer::TapError::description(std::optional<QLocale::Language> language) const
{
    return tapErrorText(kind_, code_, language);
}

// ---------------------------------------------------------------------------
// ProcessTapCapturer

namespace {

// What the server callbacks of one run share with the capturer.
struct TapRun {
    // The gate and both handlers are set before the stream starts and not changed afterwards, so
    // the audio thread reads them without a lock. Only startSnapshot is replaced while events may
    // already be arriving.
    std::shared_ptr<ListenerGate> gate;
    BufferHandler handler;
    InterruptionHandler interruptionHandler;
    std::mutex mutex; // guards startSnapshot
    OutputFormatSnapshot startSnapshot;

    OutputFormatSnapshot snapshot()
    {
        std::lock_guard lock(mutex);
        return startSnapshot;
    }

    void onEvent(const platform::CaptureEvent& event)
    {
        using Kind = platform::CaptureEvent::Kind;
        switch (event.kind) {
        case Kind::defaultSinkChanged:
            // One change of device can raise several events, and the reason reported is that of
            // whichever reaches the gate first.
            gate->fire(QStringLiteral("defaultOutputChanged"), interruptionHandler);
            break;
        case Kind::deviceRemoved:
        case Kind::streamFailed:
        // A suspended sink plays nothing into its monitor until the server
        // resumes it: for the track that is an output that stopped working.
        case Kind::suspended:
            gate->fire(QStringLiteral("outputDeviceDied"), interruptionHandler);
            break;
        case Kind::formatsChanged: {
            const OutputFormatSnapshot now = OutputFormatSnapshot::from(event.formats);
            // Compared with the start of the run, not with the previous event. The gate calls this
            // under its own lock and snapshot() then takes the run's mutex, so no code may call
            // the gate while holding that mutex.
            gate->fire([&] { return OutputFormatSnapshot::describeDifference(snapshot(), now); },
                       [](const QString& description) {
                           qCInfo(lcSystemAudioTap).noquote()
                               << QStringLiteral("Formato dell'uscita cambiato: %1").arg(description);
                       },
                       QStringLiteral("outputFormatChanged"), interruptionHandler);
            break;
        }
        case Kind::defaultSourceChanged: // the microphone's business
        case Kind::moved:                // a pinned stream is never moved
            break;
        }
    }
};

qint32 codeOf(const platform::AudioServerError& error) { return qint32(error.code()); }

} // namespace

ProcessTapCapturer::ProcessTapCapturer(platform::AudioSessionFactory connect)
    : connect_(connect ? std::move(connect) : platform::PulseAudioSession::factory())
{
}

ProcessTapCapturer::~ProcessTapCapturer() { teardown(); }

std::optional<platform::AudioFormat> ProcessTapCapturer::format() const
{
    std::lock_guard lock(mutex_);
    return format_;
}

std::optional<double> ProcessTapCapturer::buffersPerSecond() const
{
    std::lock_guard lock(mutex_);
    return buffersPerSecond_;
}

QString ProcessTapCapturer::outputName() const
{
    std::lock_guard lock(mutex_);
    return outputName_;
}

QString ProcessTapCapturer::monitorName() const
{
    std::lock_guard lock(mutex_);
    return monitorName_;
}

// Nothing is awaited inside: the server calls run to completion on the calling thread, and a
// TapError reaches the caller through the task.
QCoro::Task<void> ProcessTapCapturer::prepare()
{
    prepareNow();
    co_return;
}

void ProcessTapCapturer::prepareNow()
{
    {
        // An existing session marks the capturer as prepared. The fields are filled only after
        // every check has passed, so a failed attempt leaves them untouched and can be repeated.
        std::lock_guard lock(mutex_);
        if (session_)
            return; // already prepared
    }
    using Kind = TapError::Kind;
    std::unique_ptr<platform::AudioSession> session;
    try {
        session = connect_();
    } catch (const platform::AudioServerError& error) {
        throw TapError(Kind::noOutputDevice, codeOf(error));
    }

    // The output is fixed here: the default sink by its name, and its monitor
    // as the server names it.
    std::optional<platform::AudioDevice> sink;
    std::optional<platform::AudioDevice> monitor;
    try {
        const platform::ServerDefaults defaults = session->defaults();
        if (!defaults.sinkName.isEmpty())
            sink = session->sink(defaults.sinkName);
        // Not caught by the handler below, which takes only AudioServerError, so this error keeps
        // its code of 0.
        if (!sink)
            throw TapError(Kind::noOutputDevice);
        const QString monitorName =
            sink->monitorSourceName.isEmpty() ? sink->name + QStringLiteral(".monitor") : sink->monitorSourceName;
        monitor = session->source(monitorName);
    } catch (const platform::AudioServerError& error) {
        throw TapError(Kind::noOutputDevice, codeOf(error));
    }
    // A source found under the expected name is accepted only if the server ties it to this very
    // sink; otherwise some other input could be recorded as system audio.
    if (!monitor || monitor->monitorOfSink != sink->index)
        throw TapError(Kind::tapCreationFailed);
    if (!monitor->format.isValid())
        throw TapError(Kind::formatUnavailable);

    // About 10 ms a delivery, whatever the rate.
    const qint64 frames =
        std::max<qint64>(1, qint64(std::llround(monitor->format.sampleRate / targetBuffersPerSecond)));
    std::lock_guard lock(mutex_);
    session_ = std::move(session);
    outputName_ = sink->name;
    monitorName_ = monitor->name;
    framesPerBuffer_ = frames;
    format_ = monitor->format;
    // Worked out from the rounded frame count, so it may differ from the target: 48000 Hz gives
    // 480 frames and exactly 100 a second, 11025 Hz gives 110 frames and about 100.2.
    buffersPerSecond_ = monitor->format.sampleRate / double(frames);
}

QCoro::Task<void> ProcessTapCapturer::start(BufferHandler handler, InterruptionHandler interruptionHandler)
{
    prepareNow();

    platform::AudioSession* session = nullptr;
    platform::CaptureRequest request;
    QString output;
    auto run = std::make_shared<TapRun>();
    {
        std::lock_guard lock(mutex_);
        // prepareNow has just set the format, so it is empty here only if a stop came in between.
        if (!format_)
            throw TapError(TapError::Kind::formatUnavailable);
        session = session_.get();
        output = outputName_;
        request.sourceName = monitorName_;
        request.pinned = true;
        request.framesPerBuffer = framesPerBuffer_;
        request.buffersPerWakeup = buffersPerWakeup;
        request.streamName = QStringLiteral("Talvo Desk – audio di sistema");
        // A provisional snapshot for events that arrive before startCapture returns. The output
        // rate is not known yet and stays empty, so it cannot count as a difference.
        run->startSnapshot.tapSampleRate = format_->sampleRate;
        run->startSnapshot.tapChannelCount = quint32(format_->channelCount);
        // A fresh gate for this run.
        gate_ = std::make_shared<ListenerGate>();
        run->gate = gate_;
    }
    run->handler = std::move(handler);
    run->interruptionHandler = std::move(interruptionHandler);

    platform::CaptureHandlers handlers;
    // The audio path: the server's memory goes straight to the handler, which
    // copies what it keeps.
    handlers.buffer = [run](const platform::PcmView& view) {
        // Calling an empty std::function would throw on the audio thread.
        if (run->handler)
            run->handler(view);
    };
    handlers.event = [run](const platform::CaptureEvent& event) { run->onEvent(event); };

    platform::CaptureStart started;
    QString defaultSink;
    try {
        started = session->startCapture(request, std::move(handlers));
        // Read after the stream is up, so that a change of default made during the set-up is
        // noticed below.
        defaultSink = session->defaults().sinkName;
    } catch (const platform::AudioServerError& error) {
        // Also reached when the stream started but reading the defaults failed. The capturer goes
        // back to idle, and the next start chooses the output afresh.
        teardown();
        throw TapError(TapError::Kind::ioProcFailed, codeOf(error));
    }
    {
        std::lock_guard lock(run->mutex);
        run->startSnapshot = OutputFormatSnapshot::from(started.formats);
    }
    {
        std::lock_guard lock(mutex_);
        // The stream's actual format replaces the one expected at prepare.
        format_ = started.format;
    }
    qCInfo(lcSystemAudioTap).noquote()
        << QStringLiteral("Tap audio di sistema avviato su aggregate %1").arg(started.sourceName);
    // The output was chosen at prepare: a default that moved on since then is
    // already a change of output.
    if (defaultSink != output)
        run->gate->fire(QStringLiteral("defaultOutputChanged"), run->interruptionHandler);
    co_return;
}

void ProcessTapCapturer::stop() { teardown(); }

void ProcessTapCapturer::teardown()
{
    std::unique_ptr<platform::AudioSession> session;
    std::shared_ptr<ListenerGate> gate;
    {
        std::lock_guard lock(mutex_);
        session = std::move(session_);
        // Copied, not moved: gate_ is never null, so a capturer that is idle or already stopped
        // can be torn down again. The closed gate stays until the next start replaces it.
        gate = gate_;
        outputName_.clear();
        monitorName_.clear();
        framesPerBuffer_ = 0;
        format_.reset();
        buffersPerSecond_.reset();
    }
    // Closed first: a report already under way finishes, none starts after.
    gate->close();
    // Runs outside mutex_, so format() and the other getters do not wait for the server.
    if (session) {
        try {
            session->stopCapture();
        } catch (const platform::AudioServerError&) {
            // The stream goes with the connection below.
        }
        session.reset();
    }
}

} // namespace talvo::capture
