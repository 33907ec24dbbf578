#pragma once

// What the dual-track recorder needs of its two capture devices, and the
// recorder's own error, which the microphone device also throws. Devices and
// recorder are built against these alone, so the recorder can be driven by
// scripted devices in tests.

#include "Platform/Audio/PcmBuffer.h"
#include "Support/Coding/Enum.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo::capture {

// Which way the system track is captured.
enum class SystemAudioSource { processTap, screenCapture };

const EnumTable<SystemAudioSource>& enumTable(SystemAudioSource);
// processTap, then screenCapture: the order in which sources are offered.
const QList<SystemAudioSource>& allSystemAudioSources();
QString rawValue(SystemAudioSource source);
QString title(SystemAudioSource source);
QString explanation(SystemAudioSource source);

class RecorderError : public std::runtime_error {
public:
    enum class Kind {
        insufficientDiskSpace,
        microphonePermissionDenied,
        microphoneUnavailable,
        alreadyRecording,
        notRecording,
        invalidIdentifier, // the name of the track files is not a meeting's UUID
    };

    explicit RecorderError(Kind kind, QString message = {});

    Kind kind() const { return kind_; }
    // The refusal text of the disk check for insufficientDiskSpace; empty otherwise.
    const QString& message() const { return message_; }
    // The user-visible text in the current language, or in the one given
    // (Italian for the log); insufficientDiskSpace says the disk check's
    // refusal as it was given.
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;

    static RecorderError insufficientDiskSpace(const QString& message)
    {
        return RecorderError(Kind::insufficientDiskSpace, message);
    }

private:
    Kind kind_;
    QString message_;
};

// Called on the device's own thread with every delivery; the view is valid
// only during the call. Must not block.
using BufferHandler = std::function<void(const platform::PcmView&)>;
// Called with the reason ("configurationChange", "screenCaptureStopped",
// "defaultOutputChanged", "outputDeviceDied", "outputFormatChanged") when the
// system interrupts capture. Must not stop the device from inside the call.
using InterruptionHandler = std::function<void(const QString& reason)>;

class MicrophoneCapturing {
public:
    virtual ~MicrophoneCapturing() = default;
    // Starts delivering; returns the format of the delivered buffers. Throws
    // RecorderError (microphoneUnavailable) or another std::exception.
    // Each capturer is started at most once.
    virtual platform::AudioFormat start(BufferHandler handler, InterruptionHandler interruptionHandler) = 0;
    // Never fails; safe when not running. No handler is called once it returns.
    virtual void stop() = 0;
};

class SystemAudioCapturing {
public:
    virtual ~SystemAudioCapturing() = default;
    // The format of the delivered buffers once prepared or started.
    virtual std::optional<platform::AudioFormat> format() const = 0;
    // Starts with an interruption handler that ignores its reason.
    QCoro::Task<void> start(BufferHandler handler)
    {
        return start(std::move(handler), [](const QString&) {});
    }
    virtual QCoro::Task<void> start(BufferHandler handler, InterruptionHandler interruptionHandler) = 0;
    // Releases everything the capturer holds; safe when not running. No
    // handler is called once it returns.
    virtual void stop() = 0;
    // Builds ahead of time what start needs, so format() and
    // buffersPerSecond() can be read before buffers flow. Idempotent.
    virtual QCoro::Task<void> prepare() = 0;
    // Expected deliveries per second, when the device knows it.
    virtual std::optional<double> buffersPerSecond() const = 0;
};

} // namespace talvo::capture
