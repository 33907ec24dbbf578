#pragma once

// The audio source layer: one connection to the sound server, its devices,
// and at most one capture stream on it. The PulseAudio backend serves both
// PulseAudio and PipeWire (through pipewire-pulse); tests use a scripted
// double (Platform/Testing/FakeAudioSession.h).

#include "Platform/Audio/PcmBuffer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace talvo::platform {

class AudioServerError : public std::runtime_error {
public:
    enum class Kind {
        noServer, // no sound server answered, or it closed the connection
        noDevice, // the named (or default) device does not exist
        timedOut, // the server did not answer in time
        refused,  // the server refused the stream or the operation
    };

    AudioServerError(Kind kind, const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), kind_(kind), code_(code), message_(message)
    {
    }

    Kind kind() const { return kind_; }
    // The server's own error number, 0 when there is none.
    int code() const { return code_; }
    // An Italian sentence for the log.
    const QString& message() const { return message_; }

private:
    Kind kind_;
    int code_;
    QString message_;
};

struct AudioDevice {
    QString name;
    quint32 index = 0;
    AudioFormat format;                   // the device's own rate and channel count
    QString monitorSourceName;            // sinks: the source that records what the sink plays
    std::optional<quint32> monitorOfSink; // sources: the sink this source monitors
};

struct ServerDefaults {
    QString sourceName;
    QString sinkName;
};

// The formats of what a capture records, read together: the recorded source
// and, when that source monitors a sink, the sink's rate.
struct CaptureDeviceFormats {
    std::optional<AudioFormat> source;
    std::optional<double> sinkRate;

    friend bool operator==(const CaptureDeviceFormats&, const CaptureDeviceFormats&) = default;
};

struct CaptureRequest {
    // Empty: the server's default source, and the stream follows the default
    // when it changes. Otherwise exactly this source.
    QString sourceName;
    // The server must never move the stream to another source; when the
    // source goes away the stream fails instead.
    bool pinned = false;
    // Frames per buffer handed to the handler; a longer delivery is handed on
    // in buffers of this size. 0 lets the server choose and hands on what it
    // delivers.
    qint64 framesPerBuffer = 0;
    QString streamName;
    // How many such buffers the server gathers before it wakes this process:
    // fewer wake-ups for a little more latency. Used with framesPerBuffer.
    int buffersPerWakeup = 1;
};

// What the server reported about a running capture.
struct CaptureEvent {
    enum class Kind {
        defaultSourceChanged, // the server's default source is another one than at the start
        defaultSinkChanged,   // the server's default sink is another one than at the start
        moved,                // the stream now records another source
        suspended,            // the recorded source was suspended
        formatsChanged,       // the recorded source or its monitored sink changed; `formats` as read now
        deviceRemoved,        // the recorded source, or the sink it monitors, is gone
        streamFailed,         // the stream or the connection failed
    };

    Kind kind = Kind::streamFailed;
    CaptureDeviceFormats formats; // with formatsChanged
};

struct CaptureHandlers {
    // Each delivery, on the session's own thread. The view's memory belongs
    // to the server: copy what you keep before returning. Must not block. A
    // view with a length and no samples is audio the server lost.
    std::function<void(const PcmView&)> buffer;
    // Each event, on the session's own thread. Must not block, and must not
    // stop the capture from inside the call.
    std::function<void(const CaptureEvent&)> event;
};

struct CaptureStart {
    AudioFormat format;           // of the delivered buffers
    QString sourceName;           // the source actually recorded
    CaptureDeviceFormats formats; // read right after the stream started
};

// Operations other than the handlers are called from one thread at a time,
// never from inside a handler. All of them throw AudioServerError.
class AudioSession {
public:
    virtual ~AudioSession() = default;

    virtual ServerDefaults defaults() = 0;
    virtual std::optional<AudioDevice> sink(const QString& name) = 0;
    virtual std::optional<AudioDevice> source(const QString& name) = 0;

    // Starts the one capture of the session, float32 at the source's own rate
    // and channel count; returns once the stream runs.
    virtual CaptureStart startCapture(const CaptureRequest& request, CaptureHandlers handlers) = 0;
    // Ends the capture; no handler is called once it returns. Safe when none runs.
    virtual void stopCapture() = 0;
};

// Connects a new session; throws AudioServerError (noServer) when no server answers.
using AudioSessionFactory = std::function<std::unique_ptr<AudioSession>()>;

} // namespace talvo::platform
