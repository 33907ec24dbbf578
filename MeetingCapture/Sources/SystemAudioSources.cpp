/*
 * Decides which sources can record the system track, in what order, and builds the capturer for
 * one of them. The sandbox flag alone picks the first source, fallback() names its successor, and
 * availableSources() joins the two into a list whose entries make() accepts. Nothing is cached
 * here: the marker file is looked up and the daemon probed again whenever an environment is built.
 */
#include "MeetingCapture/Sources/SystemAudioSources.h"

#include "MeetingCapture/Sources/MicrophoneCapturer.h"
#include "MeetingCapture/Sources/ProcessTapSystemAudio.h"
#include "MeetingCapture/Sources/ScreenCaptureSystemAudio.h"

#include <QFileInfo>

namespace talvo::capture {

namespace SystemAudioCapturerFactory {

bool isSandboxed() { return QFileInfo::exists(QString::fromLatin1(flatpakMarker)); }

SystemAudioEnvironment currentEnvironment(const CaptureConnections& connections)
{
    SystemAudioEnvironment environment;
    environment.sandboxed = isSandboxed();
    environment.pipeWireAvailable = platform::PipeWireSinkStream::daemonAvailable(connections.pipeWire);
    return environment;
}

SystemAudioSource preferredSource(const SystemAudioEnvironment& environment)
{
    return environment.sandboxed ? SystemAudioSource::screenCapture : SystemAudioSource::processTap;
}

SystemAudioSource preferredSource()
{
    // pipeWireAvailable keeps its default, since the choice reads only the sandbox flag; this
    // spares a probe of the daemon.
    SystemAudioEnvironment environment;
    environment.sandboxed = isSandboxed();
    return preferredSource(environment);
}

std::optional<SystemAudioSource> fallback(SystemAudioSource after)
{
    if (after == SystemAudioSource::processTap)
        return SystemAudioSource::screenCapture;
    return std::nullopt;
}

QList<SystemAudioSource> availableSources(const SystemAudioEnvironment& environment)
{
    // Outside a sandbox the list is processTap, then screenCapture if a daemon answers. In a
    // sandbox fallback(screenCapture) is empty, so the list has one entry and the daemon check is
    // never reached.
    const SystemAudioSource preferred = preferredSource(environment);
    QList<SystemAudioSource> sources{preferred};
    if (const auto next = fallback(preferred)) {
        // Without a PipeWire daemon the fallback could only fail.
        if (*next != SystemAudioSource::screenCapture || environment.pipeWireAvailable)
            sources.append(*next);
    }
    return sources;
}

QList<SystemAudioSource> availableSources() { return availableSources(currentEnvironment()); }

std::unique_ptr<SystemAudioCapturing> make(SystemAudioSource source, const CaptureConnections& connections)
{
    switch (source) {
    case SystemAudioSource::processTap:
        return std::make_unique<ProcessTapCapturer>(platform::PulseAudioSession::factory(connections.pulseAudio));
    case SystemAudioSource::screenCapture:
        return std::make_unique<ScreenCaptureAudioCapturer>(connections.pipeWire);
    }
    // Reached when the value matches neither case, so the caller gets a capturer and never null.
    return std::make_unique<ScreenCaptureAudioCapturer>(connections.pipeWire);
}

} // namespace SystemAudioCapturerFactory

std::unique_ptr<MicrophoneCapturing> makeMicrophoneCapturer(const CaptureConnections& connections)
{
    return std::make_unique<EngineMicrophoneCapturer>(platform::PulseAudioSession::factory(connections.pulseAudio));
}

} // namespace talvo::capture
