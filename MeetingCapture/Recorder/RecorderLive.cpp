// The recorder's real dependencies.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"

#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "Platform/Audio/PulseAudioSession.h"
#include "Platform/Power/LogindPower.h"

#include <algorithm>

namespace talvo::capture {

DualTrackRecorder::Dependencies DualTrackRecorder::Dependencies::live() { return live(CaptureConnections{}); }

// The lambdas hold their own copies of the connections, so they stay usable after the argument is
// gone.
DualTrackRecorder::Dependencies DualTrackRecorder::Dependencies::live(const CaptureConnections& connections)
{
    Dependencies deps;
    // Agrees with requestMicrophoneAccess, which also grants at once.
    deps.microphoneAuthorized = [] { return true; };
    // Called again for each restart of the track, which drops the old capturer first.
    deps.makeMicrophone = [connections] { return makeMicrophoneCapturer(connections); };
    deps.makeSystemCapturer = [connections](SystemAudioSource source) {
        return SystemAudioCapturerFactory::make(source, connections);
    };
    // The environment is read afresh at each call, not fixed here.
    deps.systemSources = [connections] {
        return SystemAudioCapturerFactory::availableSources(
            SystemAudioCapturerFactory::currentEnvironment(connections));
    };
    deps.makeWriter = [](const QString& path, platform::AudioFormat format) -> std::unique_ptr<TrackWriting> {
        return std::make_unique<TrackWriter>(path, format);
    };
    // Mutable because the time-out is lowered in the closure's own copy: 5 s becomes 1 s, 300 ms
    // stays, and repeated calls change nothing more.
    deps.soundServerAnswers = [options = connections.pulseAudio]() mutable {
        // A server that is gone refuses the connection at once; one that
        // hangs is not waited for long on the recorder's thread.
        options.timeout = std::min<Duration>(options.timeout, std::chrono::seconds(1));
        try {
            return platform::PulseAudioSession::connect(options) != nullptr;
        } catch (const platform::AudioServerError&) {
            // Only this error counts as no answer; any other exception reaches the caller.
            return false;
        }
    };
    deps.powerEvents = std::make_shared<platform::WorkspacePowerEventSource>();
    deps.activity = std::make_shared<platform::ProcessActivityAssertion>();
    // A bare pointer that the watchdog loop sleeps on without holding the recorder, so the clock
    // must outlive that loop.
    deps.clock = &Clock::system();
    return deps;
}

QCoro::Task<bool> DualTrackRecorder::requestMicrophoneAccess() { co_return true; }

DualTrackRecorder::DualTrackRecorder(QString directory, RecordingBudget budget,
                                     std::shared_ptr<const DiskSpaceProbing> probe)
    : DualTrackRecorder(std::move(directory), budget, std::move(probe), Dependencies::live())
{
}

} // namespace talvo::capture
