#pragma once

// The microphone track's capture device: a record stream on the sound
// server's default source (PulseAudio, or PipeWire through pipewire-pulse),
// in the source's own rate and channel count.

#include "MeetingCapture/Sources/CaptureInterfaces.h"
#include "Platform/Audio/AudioSession.h"

#include <memory>
#include <mutex>

namespace talvo::capture {

class ListenerGate;

// Each start connects its own session (with its own audio thread), resolves
// the default source by name and records exactly that source: when the user
// picks another default microphone, or the recorded one is suspended, changes
// format, disappears or fails, the capturer reports "configurationChange" and
// keeps its stream until the recorder replaces the capturer. One device
// change arrives from the server as several events (the removal, the stream's
// failure, the new default): each run reports the first of them only.
class EngineMicrophoneCapturer final : public MicrophoneCapturing {
public:
    // Frames the server is asked to deliver at a time.
    static constexpr qint64 requestedFramesPerBuffer = 4096;

    // `connect` opens a session on the sound server; the default connects to
    // the user's own server.
    explicit EngineMicrophoneCapturer(platform::AudioSessionFactory connect = {});
    ~EngineMicrophoneCapturer() override;

    // Throws RecorderError (microphoneUnavailable) when no server answers, no
    // default source exists or its format is unusable, and
    // platform::AudioServerError when the server refuses the stream.
    platform::AudioFormat start(BufferHandler handler, InterruptionHandler interruptionHandler) override;
    void stop() override;

private:
    platform::AudioSessionFactory connect_;
    std::mutex mutex_; // guards the two fields below; never held across a server call
    std::unique_ptr<platform::AudioSession> session_;
    std::shared_ptr<ListenerGate> gate_;
};

} // namespace talvo::capture
