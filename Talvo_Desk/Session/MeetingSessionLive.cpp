// The live dependencies of the meeting session: the only file of the session
// that reaches the backends (logind over D-Bus; the recogniser the app made).

#include "Talvo_Desk/Session/MeetingSession.h"

#include "Platform/LanguageModel/OnDeviceLanguageModel.h"
#include "Platform/Power/LogindPower.h"
#include "Platform/Power/SharedSleepDelay.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"

#include <memory>

namespace talvo::desk {

MeetingSession::Dependencies MeetingSession::Dependencies::live(const AppSettings& settings,
                                                                std::shared_ptr<platform::SpeechRecognizing> speech)
{
    Dependencies deps;
    deps.recordingsDirectory = AppConfig::recordingsDirectory();
    // One sleep delay for the tracks, the journal and the store row: a sleep
    // goes on once all of them are on disk.
    const auto sleepDelay = platform::SharedSleepDelay::over(std::make_shared<platform::ProcessActivityAssertion>());
    auto recorderDeps = capture::DualTrackRecorder::Dependencies::live();
    recorderDeps.activity = sleepDelay->part();
    deps.sleepDelay = sleepDelay->part();
    deps.recorder = std::make_shared<DualTrackSessionRecorder>(std::make_unique<capture::DualTrackRecorder>(
        deps.recordingsDirectory, capture::RecordingBudget::defaults(),
        std::make_shared<capture::VolumeDiskSpaceProbe>(), std::move(recorderDeps)));
    if (speech)
        deps.makeLiveTranscription = [speech] { return std::make_unique<capture::LiveTranscriptionSession>(speech); };
    // The live transcript's preference, read over the same store as the windows' holder of them.
    deps.showPartials = [preferences = std::make_shared<LiveTranscriptPreferences>(settings.store())] {
        return preferences->showPartials();
    };
    deps.liveSummaryEnabled = [&settings] { return settings.liveSummaryEnabled(); };
    deps.powerEvents = std::make_shared<platform::WorkspacePowerEventSource>();
    deps.languageModel = std::make_shared<platform::SystemLanguageModel>();
    return deps;
}

} // namespace talvo::desk
