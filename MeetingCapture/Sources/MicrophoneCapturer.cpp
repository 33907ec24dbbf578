#include "MeetingCapture/Sources/MicrophoneCapturer.h"

#include "MeetingCapture/Sources/ProcessTapSystemAudio.h"
#include "Platform/Audio/PulseAudioSession.h"
#include "Support/Log.h"

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcMicrophoneCapture, "MicrophoneCapture")

namespace {

// What the server callbacks of one run share with the capturer.
struct MicrophoneRun {
    std::shared_ptr<ListenerGate> gate = std::make_shared<ListenerGate>();
    BufferHandler handler;
    InterruptionHandler interruptionHandler;
    std::mutex mutex; // guards startFormat
    std::optional<platform::AudioFormat> startFormat;

    void report() { gate->fire(QStringLiteral("configurationChange"), interruptionHandler); }

    void onEvent(const platform::CaptureEvent& event)
    {
        using Kind = platform::CaptureEvent::Kind;
        switch (event.kind) {
        case Kind::defaultSourceChanged:
        case Kind::moved:
        case Kind::suspended:
        case Kind::deviceRemoved:
        case Kind::streamFailed:
            report();
            break;
        case Kind::formatsChanged: {
            // The server also reports volume and port changes of the source:
            // only a different rate or channel count is a new configuration.
            std::optional<platform::AudioFormat> before;
            {
                std::lock_guard lock(mutex);
                before = startFormat;
            }
            if (before && event.formats.source && *event.formats.source != *before)
                report();
            break;
        }
        case Kind::defaultSinkChanged: // the system track's business
            break;
        }
    }
};

} // namespace

EngineMicrophoneCapturer::EngineMicrophoneCapturer(platform::AudioSessionFactory connect)
    : connect_(connect ? std::move(connect) : platform::PulseAudioSession::factory())
{
}

EngineMicrophoneCapturer::~EngineMicrophoneCapturer() { stop(); }

platform::AudioFormat EngineMicrophoneCapturer::start(BufferHandler handler, InterruptionHandler interruptionHandler)
{
    stop(); // a capturer is started once; a second start begins afresh
    using platform::AudioServerError;

    std::unique_ptr<platform::AudioSession> session;
    std::optional<platform::AudioDevice> source;
    try {
        session = connect_();
        const platform::ServerDefaults defaults = session->defaults();
        if (!defaults.sourceName.isEmpty())
            source = session->source(defaults.sourceName);
    } catch (const AudioServerError&) {
        throw RecorderError(RecorderError::Kind::microphoneUnavailable);
    }
    if (!source || !source->format.isValid())
        throw RecorderError(RecorderError::Kind::microphoneUnavailable);

    auto run = std::make_shared<MicrophoneRun>();
    run->handler = std::move(handler);
    run->interruptionHandler = std::move(interruptionHandler);
    run->startFormat = source->format;
    platform::CaptureHandlers handlers;
    // The audio path: one call of the handler a delivery, nothing else.
    handlers.buffer = [run](const platform::PcmView& view) {
        if (run->handler)
            run->handler(view);
    };
    handlers.event = [run](const platform::CaptureEvent& event) { run->onEvent(event); };

    // The source is recorded by name and pinned: the server must not carry
    // the stream to another microphone behind the recorder's back.
    platform::CaptureRequest request;
    request.sourceName = source->name;
    request.pinned = true;
    request.framesPerBuffer = requestedFramesPerBuffer;
    request.streamName = QStringLiteral("Talvo Desk – microfono");
    platform::CaptureStart started;
    QString defaultSource;
    try {
        started = session->startCapture(request, std::move(handlers));
        defaultSource = session->defaults().sourceName;
    } catch (const AudioServerError& error) {
        session.reset();
        switch (error.kind()) {
        case AudioServerError::Kind::noDevice:
            // Gone between the look-up and the stream.
            throw RecorderError(RecorderError::Kind::microphoneUnavailable);
        case AudioServerError::Kind::refused:
            qCCritical(lcMicrophoneCapture).noquote()
                << QStringLiteral("Tap del microfono rifiutato: %1").arg(error.message());
            throw RecorderError(RecorderError::Kind::microphoneUnavailable);
        case AudioServerError::Kind::noServer:
        case AudioServerError::Kind::timedOut:
            throw;
        }
        throw;
    }
    {
        std::lock_guard lock(run->mutex);
        if (started.formats.source)
            run->startFormat = started.formats.source;
    }
    {
        std::lock_guard lock(mutex_);
        session_ = std::move(session);
        gate_ = run->gate;
    }
    // The user may have picked another microphone while the stream was set up.
    if (defaultSource != source->name)
        run->report();
    return started.format;
}

void EngineMicrophoneCapturer::stop()
{
    std::unique_ptr<platform::AudioSession> session;
    std::shared_ptr<ListenerGate> gate;
    {
        std::lock_guard lock(mutex_);
        session = std::move(session_);
        gate = std::move(gate_);
    }
    if (gate)
        gate->close();
    if (session) {
        try {
            session->stopCapture();
        } catch (const platform::AudioServerError&) {
            // The stream goes with the connection below.
        }
    }
}

} // namespace talvo::capture
