#include "MeetingCapture/Sources/ScreenCaptureSystemAudio.h"

#include "Support/Log.h"
#include "Support/Texts.h"

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcScreenCaptureAudio, "ScreenCaptureAudio")

namespace {

QString captureErrorText(ScreenCaptureAudioCapturer::CaptureError::Kind kind, const QString& detail,
                         std::optional<QLocale::Language> language)
{
    switch (kind) {
    case ScreenCaptureAudioCapturer::CaptureError::Kind::permissionDenied:
        return textFor(language, "capture.error.screen.notAuthorised %@", detail);
    case ScreenCaptureAudioCapturer::CaptureError::Kind::noDisplay:
        return textFor(language, "capture.error.screen.noDisplay");
    }
    return {};
}

} // namespace

ScreenCaptureAudioCapturer::CaptureError::CaptureError(Kind kind, QString detail)
    : std::runtime_error(captureErrorText(kind, detail, QLocale::Italian).toStdString())
    , kind_(kind)
    , detail_(std::move(detail))
{
}

QString ScreenCaptureAudioCapturer::CaptureError::description(std::optional<QLocale::Language> language) const
{
    return captureErrorText(kind_, detail_, language);
}

ScreenCaptureAudioCapturer::ScreenCaptureAudioCapturer(platform::PipeWireOptions options) : options_(std::move(options))
{
}

ScreenCaptureAudioCapturer::~ScreenCaptureAudioCapturer() { stop(); }

std::optional<platform::AudioFormat> ScreenCaptureAudioCapturer::format() const
{
    std::lock_guard lock(mutex_);
    return format_;
}

QCoro::Task<void> ScreenCaptureAudioCapturer::prepare() { co_return; }

QCoro::Task<void> ScreenCaptureAudioCapturer::start(BufferHandler handler, InterruptionHandler interruptionHandler)
{
    stop(); // one stream at a time
    auto stream = std::make_unique<platform::PipeWireSinkStream>(options_);
    platform::PipeWireSinkStream::Handlers handlers;
    // Both run on the stream's thread and end with the stream: stop() returns
    // only once neither can be called any more.
    handlers.buffer = [handler = std::move(handler)](const platform::PcmView& view) {
        if (handler)
            handler(view);
    };
    handlers.stopped = [interruptionHandler = std::move(interruptionHandler)] {
        if (interruptionHandler)
            interruptionHandler(QStringLiteral("screenCaptureStopped"));
    };

    platform::AudioFormat started;
    try {
        started = stream->start(std::move(handlers));
    } catch (const platform::PipeWireError& error) {
        using Kind = platform::PipeWireError::Kind;
        switch (error.kind()) {
        case Kind::permissionDenied:
            throw CaptureError(CaptureError::Kind::permissionDenied, error.message());
        case Kind::noDaemon:
        case Kind::noOutput:
            // Nothing to capture from: the counterpart of a machine without a display.
            throw CaptureError(CaptureError::Kind::noDisplay);
        case Kind::failed:
            throw;
        }
        throw;
    }
    {
        std::lock_guard lock(mutex_);
        stream_ = std::move(stream);
        format_ = started;
    }
    qCInfo(lcScreenCaptureAudio).noquote() << QStringLiteral("Cattura audio via ScreenCaptureKit avviata");
    co_return;
}

void ScreenCaptureAudioCapturer::stop()
{
    std::unique_ptr<platform::PipeWireSinkStream> stream;
    {
        std::lock_guard lock(mutex_);
        stream = std::move(stream_);
        format_.reset();
    }
    // Ending the stream waits for its thread: no handler runs after this, so
    // a stop asked for here is never reported as an interruption.
    if (stream)
        stream->stop();
}

} // namespace talvo::capture
