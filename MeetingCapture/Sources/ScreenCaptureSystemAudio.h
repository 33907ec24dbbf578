#pragma once

// The system track through a PipeWire-native capture of the default output
// ("stream.capture.sink"): the fallback when the monitor of the default sink
// cannot be recorded, and the only source inside a Flatpak sandbox.

#include "MeetingCapture/Sources/CaptureInterfaces.h"
#include "Platform/Audio/PipeWireSinkStream.h"

#include <QLocale>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace talvo::capture {

// PipeWire's session manager links the stream to the default sink. Unlike
// the capture this source is named after, Linux offers no way to leave out
// the app's own sounds: whatever the app plays is recorded too. Buffers come
// in the sink's own rate and channel count on the stream's thread; when
// PipeWire ends the stream by itself (the daemon went away, the stream
// failed) the capturer reports "screenCaptureStopped", once per start.
class ScreenCaptureAudioCapturer final : public SystemAudioCapturing {
public:
    class CaptureError : public std::runtime_error {
    public:
        enum class Kind {
            permissionDenied, // the daemon refused this client; the payload is its reason
            noDisplay,        // no PipeWire daemon, or no output to capture
        };

        CaptureError(Kind kind, QString detail = {});
        Kind kind() const { return kind_; }
        const QString& detail() const { return detail_; }
        // The user-visible text in the current language, or in the one given;
        // what() says it in Italian, for the log.
        QString description(std::optional<QLocale::Language> language = std::nullopt) const;

    private:
        Kind kind_;
        QString detail_;
    };

    explicit ScreenCaptureAudioCapturer(platform::PipeWireOptions options = {});
    ~ScreenCaptureAudioCapturer() override;

    std::optional<platform::AudioFormat> format() const override;
    using SystemAudioCapturing::start;
    // Throws CaptureError, or platform::PipeWireError (failed) unchanged.
    QCoro::Task<void> start(BufferHandler handler, InterruptionHandler interruptionHandler) override;
    void stop() override;
    // Nothing to build ahead of time.
    QCoro::Task<void> prepare() override;
    // Unknown: PipeWire chooses the quantum.
    std::optional<double> buffersPerSecond() const override { return std::nullopt; }

private:
    platform::PipeWireOptions options_;
    mutable std::mutex mutex_; // guards format_ and stream_; never held across a PipeWire call
    std::unique_ptr<platform::PipeWireSinkStream> stream_;
    std::optional<platform::AudioFormat> format_;
};

} // namespace talvo::capture
