// The recorder's real dependencies.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"

#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "Platform/Power/LogindPower.h"

namespace talvo::capture {

DualTrackRecorder::Dependencies DualTrackRecorder::Dependencies::live() { return live(CaptureConnections{}); }

DualTrackRecorder::Dependencies DualTrackRecorder::Dependencies::live(const CaptureConnections& connections)
{
    Dependencies deps;
    deps.microphoneAuthorized = [] { return true; };
    deps.makeMicrophone = [connections] { return makeMicrophoneCapturer(connections); };
    deps.makeSystemCapturer = [connections](SystemAudioSource source) {
        return SystemAudioCapturerFactory::make(source, connections);
    };
    deps.systemSources = [connections] {
        return SystemAudioCapturerFactory::availableSources(
            SystemAudioCapturerFactory::currentEnvironment(connections));
    };
    deps.makeWriter = [](const QString& path, platform::AudioFormat format) -> std::unique_ptr<TrackWriting> {
        return std::make_unique<TrackWriter>(path, format);
    };
    deps.powerEvents = std::make_shared<platform::WorkspacePowerEventSource>();
    deps.activity = std::make_shared<platform::ProcessActivityAssertion>();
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
