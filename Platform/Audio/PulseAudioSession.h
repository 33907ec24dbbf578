#pragma once

#include "Platform/Audio/AudioSession.h"

#include <functional>
#include <memory>

namespace talvo::platform {

struct PulseAudioOptions {
    QString server; // empty: the client library's own choice (PULSE_SERVER, ...)
    QString clientName = QStringLiteral("Talvo Desk");
    Duration timeout = std::chrono::seconds(5); // for each answer of the server
    const Clock* clock = nullptr;               // capture times; the system clock when null
};

// A PulseAudio client connection with its own threaded main loop (works on
// PipeWire through pipewire-pulse). Buffers and events are delivered on the
// main loop's thread; every other operation waits for the server's answer
// with the connection's lock taken only while it talks to the server.
// Hands one delivery of the server to a capture's buffer handler: in views
// of `framesPerView` frames (the whole delivery when 0), each dated as if it
// had come alone, `pending` frames (this delivery's included) being queued
// when it `arrived`. Null `samples` is a hole in the stream, audio the
// server lost: its views carry the length and no samples.
void handOnDelivery(const std::function<void(const PcmView&)>& handler, const float* samples, qint64 frames,
                    AudioFormat format, qint64 framesPerView, Duration arrived, qint64 pending);

class PulseAudioSession final : public AudioSession {
public:
    using Options = PulseAudioOptions;

    // Connects; throws AudioServerError (noServer, timedOut). Never starts a server.
    static std::unique_ptr<PulseAudioSession> connect(const Options& options);
    static std::unique_ptr<PulseAudioSession> connect() { return connect(Options{}); }
    // A factory for capturers: each call connects a new session.
    static AudioSessionFactory factory(Options options = {});

    ~PulseAudioSession() override;

    ServerDefaults defaults() override;
    std::optional<AudioDevice> sink(const QString& name) override;
    std::optional<AudioDevice> source(const QString& name) override;
    CaptureStart startCapture(const CaptureRequest& request, CaptureHandlers handlers) override;
    void stopCapture() override;

    struct Impl;

private:
    explicit PulseAudioSession(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace talvo::platform
