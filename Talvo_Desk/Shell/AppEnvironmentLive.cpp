// The app's own dependencies of the environment: the only file of the shell
// that picks the desktop's services.

#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Calendar/CombinedCalendarStore.h"
#include "Platform/Calendar/EdsCalendarStore.h"
#include "Platform/Calendar/ICalendarFileStore.h"
#include "Platform/RunningApps/ProcRunningApplications.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/InfoList.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/Relaunch.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include "BuildInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace talvo::desk {

// Assembles what the environment needs by moving, building or passing on each dependency. The
// store is taken over and ends up owned by the result. The network and settings in services are
// dereferenced here, so both must be set before the call. The order of the steps counts where one
// dependency is built from another, as the speech recogniser is from the model registry and the
// session from the recogniser.
AppEnvironment::Dependencies AppEnvironment::live(std::unique_ptr<library::MeetingStore> store,
                                                  const LiveServices& services)
{
    Dependencies deps;
    deps.store = std::move(store);
    deps.signIn = std::make_unique<SignInShell>(
        SignInShell::Setup{QFileInfo(InfoList::mainPath()).dir(), AppConfig::kindeConfigName(),
                           QUrl(QString::fromLatin1(build::kindeProductionIssuer)), AppConfig::keychainService(),
                           services.keychain, [](const QUrl& url) { return QDesktopServices::openUrl(url); },
                           &Clock::system()},
        *services.network);
    deps.appSettings = services.settings;
    // One recogniser for the live session and the transcription of stored
    // meetings, over the one registry the speech model setup adds to. No
    // model is loaded into the app unchecked: the guard checks it in its own
    // process whenever its files changed.
    auto guard = std::make_shared<platform::SpeechModelGuard>(
        QDir(AppConfig::speechModelsDirectory()).filePath(QStringLiteral(".checks")),
        [](const platform::SpeechModelFiles& files) { platform::PocketSphinxSpeech::checkModel(files); },
        [](const QString& text, const QString& binary) {
            platform::PocketSphinxSpeech::convertLanguageModel(text, binary);
        });
    // The guard is moved into the registry here, so it can't be used further down. The recogniser
    // below shares this registry instead of building a second one.
    deps.speechModels = std::make_shared<platform::SpeechModelRegistry>(
        AppConfig::speechModelFolders(), AppConfig::speechModelsDirectory(), std::move(guard));
    deps.speech = std::make_shared<platform::PocketSphinxSpeech>(deps.speechModels);
    deps.speechModelCatalogue = AppConfig::speechModelCatalogue();
    deps.updateManifests = UpdateChecker::defaultManifestURLs();
    deps.speechModelCheck = [](const platform::SpeechModelFiles& files) {
        platform::PocketSphinxSpeech::checkModel(files);
    };
    // Sits beside the guard's .checks folder, inside the speech models directory.
    deps.speechModelDownloads = QDir(AppConfig::speechModelsDirectory()).filePath(QStringLiteral(".downloads"));
    // Has to come after deps.speech is set: built earlier, the session would be handed an empty
    // pointer instead of the shared recogniser.
    deps.session =
        std::make_unique<MeetingSession>(MeetingSession::Dependencies::live(*services.settings, deps.speech));
    // Copied out so that the consent callback captures the pointer alone. The callback can run
    // long after this function has returned, when the services reference may no longer be valid;
    // the presenter itself must still exist then.
    AlertPresenter* alerts = services.alerts;
    // The desktop's calendar service and the files, the consent asked once for both.
    auto calendarFiles =
        std::make_unique<platform::ICalendarFileStore>(services.settings->store(), [alerts]() -> QCoro::Task<bool> {
            Alert alert;
            alert.message = text("mac.permissions.calendar.title");
            alert.informativeText = text("mac.permissions.calendar.message");
            // The order of the buttons carries the answer. The run gives back the index of the
            // chosen one, so allow is 0 and grants access, while deny is 1 and, like every other
            // value, counts as a refusal. Swapping the two would turn the answer round.
            alert.buttons = {text("mac.permissions.calendar.allow"), text("mac.permissions.calendar.deny")};
            co_return alerts->run(alert) == 0;
        });
    // Both calendar stores work over the same settings store, but just the file store is given the
    // callback that asks for consent.
    deps.calendar = std::make_unique<platform::CombinedCalendarStore>(
        std::move(calendarFiles), std::make_unique<platform::EdsCalendarStore>(services.settings->store()));
    deps.applications = std::make_unique<platform::ProcRunningApplications>();
    deps.network = services.network;
    deps.notifications = services.notifications;
    deps.alerts = services.alerts;
    deps.hotKeys = services.hotKeys;
    deps.loginItem = services.loginItem;
    deps.backendPair = AppConfig::backendPair();
    deps.recordingsDirectory = AppConfig::recordingsDirectory();
    deps.dataDirectory = AppConfig::appDataDirectory();
    // The environment calls this in relaunchApp, just before it asks the app to terminate.
    deps.startRelaunch = [] { startRelaunchOfThisApp(); };
    return deps;
}

} // namespace talvo::desk
