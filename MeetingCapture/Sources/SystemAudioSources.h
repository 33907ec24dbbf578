#pragma once

// Which ways of capturing the system track are offered, in which order, and
// the capturer for each.

#include "MeetingCapture/Sources/CaptureInterfaces.h"
#include "Platform/Audio/PipeWireSinkStream.h"
#include "Platform/Audio/PulseAudioSession.h"

#include <memory>
#include <optional>

namespace talvo::capture {

// Where the capturers connect: the user's own servers unless a test points
// them elsewhere.
struct CaptureConnections {
    platform::PulseAudioOptions pulseAudio;
    platform::PipeWireOptions pipeWire;
};

// What the source choice depends on.
struct SystemAudioEnvironment {
    bool sandboxed = false;         // running inside a Flatpak sandbox
    bool pipeWireAvailable = false; // a PipeWire daemon accepts connections
};

namespace SystemAudioCapturerFactory {

// The file a Flatpak sandbox always has at its root.
inline constexpr const char* flatpakMarker = "/.flatpak-info";

// Running inside a Flatpak sandbox, where the sound server's monitors are
// not ours to open: only the PipeWire capture is offered there.
bool isSandboxed();
SystemAudioEnvironment currentEnvironment(const CaptureConnections& connections = {});

// screenCapture in a sandbox, processTap otherwise.
SystemAudioSource preferredSource(const SystemAudioEnvironment& environment);
SystemAudioSource preferredSource();
// processTap is followed by screenCapture; screenCapture by nothing.
std::optional<SystemAudioSource> fallback(SystemAudioSource after);
// The preferred source, then its fallback. The PipeWire capture is left out
// after the monitor when no PipeWire daemon runs (the monitor works on plain
// PulseAudio); in a sandbox it is offered alone, whatever runs.
QList<SystemAudioSource> availableSources(const SystemAudioEnvironment& environment);
QList<SystemAudioSource> availableSources();

// A new capturer for the source, connected as `connections` says.
std::unique_ptr<SystemAudioCapturing> make(SystemAudioSource source, const CaptureConnections& connections = {});

} // namespace SystemAudioCapturerFactory

// A new microphone capturer, connected as `connections` says.
std::unique_ptr<MicrophoneCapturing> makeMicrophoneCapturer(const CaptureConnections& connections = {});

} // namespace talvo::capture
