#pragma once

#include "Platform/Audio/PcmBuffer.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace talvo::platform {

class PipeWireError : public std::runtime_error {
public:
    enum class Kind {
        noDaemon,         // no PipeWire daemon answers on this session
        permissionDenied, // the daemon refused this client
        noOutput,         // no output could be linked to the stream in time
        failed,           // the stream failed
    };

    PipeWireError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
    {
    }
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

struct PipeWireOptions {
    QString remote; // empty: the default (PIPEWIRE_REMOTE, then "pipewire-0")
    QString clientName = QStringLiteral("Talvo Desk");
    Duration timeout = std::chrono::seconds(3); // for connecting and for the first format
    const Clock* clock = nullptr;               // capture times; the system clock when null
};

// A PipeWire-native capture of what the default output plays
// ("stream.capture.sink"): the session manager links the stream to the
// default sink and moves it when the default changes. PipeWire offers no way
// to leave out this process's own sound, so the app's own sounds are in it.
// Buffers are delivered on the stream's own thread, float32 in the sink's own
// rate and channel count; a renegotiated format reaches the handler with the
// next buffer.
class PipeWireSinkStream {
public:
    using Options = PipeWireOptions;
    struct Handlers {
        // Each delivery, on the stream's thread; the view is valid during the call only.
        std::function<void(const PcmView&)> buffer;
        // The stream was ended by the daemon (error, disconnection). Called at
        // most once per start, on the stream's thread; must not call stop().
        std::function<void()> stopped;
    };

    explicit PipeWireSinkStream(Options options = {});
    ~PipeWireSinkStream();
    PipeWireSinkStream(const PipeWireSinkStream&) = delete;
    PipeWireSinkStream& operator=(const PipeWireSinkStream&) = delete;

    // Connects and waits until the stream has its format; throws PipeWireError.
    AudioFormat start(Handlers handlers);
    // Ends the stream and the connection; no handler is called once it returns.
    void stop();

    // Whether a PipeWire daemon accepts a connection right now.
    static bool daemonAvailable(const Options& options = {});

    struct Impl;

private:
    Options options_;
    std::unique_ptr<Impl> impl_;
};

} // namespace talvo::platform
