#pragma once

// The system track through the monitor of the default output: what the
// default sink plays, recorded from its monitor source on the sound server
// (PulseAudio, or PipeWire through pipewire-pulse). Everything the machine
// plays is in it, the app's own sounds included.

#include "MeetingCapture/Sources/CaptureInterfaces.h"
#include "Platform/Audio/AudioSession.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace talvo::capture {

// Turns the server events of one capture run into at most one interruption:
// the first event that reports a real change signals the gate, later ones
// and everything after close() are ignored. Shared between a capturer and the
// callbacks on the audio thread.
class ListenerGate {
public:
    // Under the gate's lock: nothing when closed or already signalled. When
    // `describe` is given it says what changed; an empty answer means nothing
    // did, and the gate stays unsignalled. Otherwise `log` (when given) gets
    // the description, the gate is signalled and `handler` is called with the
    // reason, still under the lock (so it must not call back into close()).
    // True when the handler was called.
    bool fire(const std::function<QString()>& describe, const std::function<void(const QString&)>& log,
              const QString& reason, const InterruptionHandler& handler);
    bool fire(const QString& reason, const InterruptionHandler& handler) { return fire({}, {}, reason, handler); }

    // No report after this returns (a report under way finishes first).
    void close();
    bool isOpen() const;
    bool isSignalled() const;

private:
    mutable std::mutex mutex_;
    bool open_ = true;
    bool signalled_ = false;
};

// The formats of the tap and of the output, read together.
struct OutputFormatSnapshot {
    std::optional<double> tapSampleRate;
    std::optional<quint32> tapChannelCount;
    std::optional<double> outputSampleRate;

    // From what the server reported about a capture of a sink's monitor.
    static OutputFormatSnapshot from(const platform::CaptureDeviceFormats& formats);
    // What differs between two snapshots ("tap 48000.0 → 44100.0 Hz",
    // "tap 2 → 1 canali", "uscita 48000.0 → 44100.0 Hz", joined with ", "),
    // each part only when both values are present and differ; empty when
    // nothing does.
    static QString describeDifference(const OutputFormatSnapshot& old, const OutputFormatSnapshot& now);

    friend bool operator==(const OutputFormatSnapshot&, const OutputFormatSnapshot&) = default;
};

// A sample rate in the shortest decimal form that reads back to the same
// value, always with a fractional part: 48000.0, 44100.5.
QString formatSampleRate(double rate);

// Records the monitor of the default sink. The sink is resolved by name at
// prepare and its monitor ("<sink>.monitor" as the server names it) is opened
// by name and pinned: never the "@DEFAULT_MONITOR@" alias, which on
// pipewire-pulse can silently resolve to the microphone, and never moved by
// the server. When the default output changes, the recorded sink goes away
// or stops, or its format changes, the capturer reports "defaultOutputChanged",
// "outputDeviceDied" or "outputFormatChanged" once per run and keeps
// recording the old sink until the recorder replaces it.
class ProcessTapCapturer final : public SystemAudioCapturing {
public:
    class TapError : public std::runtime_error {
    public:
        enum class Kind {
            tapCreationFailed,       // the monitor of the output could not be opened
            aggregateCreationFailed, // no Linux counterpart; never raised here
            formatUnavailable,       // the monitor's format is unusable
            ioProcFailed,            // the server refused or failed the record stream
            unsupportedSystem,       // no Linux counterpart; never raised here
            noOutputDevice,          // no sound server, no default output, or it is gone
        };

        TapError(Kind kind, qint32 code = 0);
        Kind kind() const { return kind_; }
        // The server's error number; 0 when it gave none.
        qint32 code() const { return code_; }
        // The user-visible text in the current language, or in the one given;
        // what() says it in Italian, for the log.
        QString description(std::optional<QLocale::Language> language = std::nullopt) const;

    private:
        Kind kind_;
        qint32 code_;
    };

    // Buffers handed on per second: about 10 ms of audio each.
    static constexpr int targetBuffersPerSecond = 100;
    // The server wakes this process once for this many buffers (80 ms, about
    // the microphone's 4096 frames): each wake-up costs more CPU than
    // encoding the audio it brings, and 80 ms is still below the level
    // meter's flush (125 ms), so every flush has a level of both tracks, and
    // far below what live transcription notices.
    static constexpr int buffersPerWakeup = 8;

    // `connect` opens a session on the sound server; the default connects to
    // the user's own server.
    explicit ProcessTapCapturer(platform::AudioSessionFactory connect = {});
    ~ProcessTapCapturer() override;

    std::optional<platform::AudioFormat> format() const override;
    using SystemAudioCapturing::start;
    QCoro::Task<void> start(BufferHandler handler, InterruptionHandler interruptionHandler) override;
    void stop() override;
    QCoro::Task<void> prepare() override;
    std::optional<double> buffersPerSecond() const override;

    // The sink chosen at prepare and its monitor; empty when idle.
    QString outputName() const;
    QString monitorName() const;

private:
    void prepareNow();
    void teardown();

    platform::AudioSessionFactory connect_;
    mutable std::mutex mutex_; // guards the fields below; never held across a server call
    std::unique_ptr<platform::AudioSession> session_;
    QString outputName_;
    QString monitorName_;
    qint64 framesPerBuffer_ = 0;
    std::optional<platform::AudioFormat> format_;
    std::optional<double> buffersPerSecond_;
    std::shared_ptr<ListenerGate> gate_ = std::make_shared<ListenerGate>();
};

} // namespace talvo::capture
