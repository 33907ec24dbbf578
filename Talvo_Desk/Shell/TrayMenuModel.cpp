#include "Talvo_Desk/Shell/TrayMenuModel.h"

#include "Talvo_Desk/Shell/AccountCommands.h"

#include "DesignKit/Palette.h"
#include "DesktopAuth/DesktopAuthStore.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/AppIdentity.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/QuitRequests.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QCoreApplication>

namespace talvo::desk {

TrayMenuModel::TrayMenuModel(Services services, SceneHost* scenes, QObject* parent)
    : QObject(parent), services_(services), scenes_(scenes)
{
    auto& store = auth();
    connect(&store, &auth::DesktopAuthStore::stateChanged, this, &TrayMenuModel::changed);
    connect(&store, &auth::DesktopAuthStore::isBusyChanged, this, &TrayMenuModel::changed);
    connect(&services_.signIn.browser(), &platform::BrowserSignIn::pendingChanged, this, &TrayMenuModel::changed);
    connect(&services_.session, &MeetingSession::stateChanged, this, &TrayMenuModel::changed);
    connect(&services_.session, &MeetingSession::captureHealthChanged, this, &TrayMenuModel::changed);
    connect(&services_.localTranscriber, &LocalTranscriber::liveTranscriptionAvailableChanged, this,
            &TrayMenuModel::changed);
    speechModel_ =
        std::make_unique<SpeechModelOfferModel>(services_.speechModels, SpeechModelOfferModel::desktopFolderPicker(),
                                                SpeechModelOfferModel::desktopArchivePicker());
    connect(speechModel_.get(), &SpeechModelOfferModel::changed, this, &TrayMenuModel::changed);
    // Nothing else on screen tells of a failure whose action was started from the menu.
    connect(speechModel_.get(), &SpeechModelOfferModel::failed, this, &TrayMenuModel::notice);
    connect(&services_.speechModels, &SpeechModelSetup::startNotice, this, &TrayMenuModel::notice);
    if (scenes_)
        connect(scenes_, &SceneHost::availableScenesChanged, this, &TrayMenuModel::changed);
}

TrayMenuModel::~TrayMenuModel() = default;

auth::DesktopAuthStore& TrayMenuModel::auth() const { return services_.signIn.store(); }

MenuBarIcon TrayMenuModel::icon() const
{
    const MeetingSession& session = services_.session;
    MenuBarIcon icon;
    icon.isRecording = session.state() == MeetingSession::State::recording;
    icon.captureTrouble = !session.captureHealth().degradedTracks().isEmpty();
    icon.liveTranscription = services_.localTranscriber.liveTranscriptionAvailable();
    return icon;
}

QString TrayMenuModel::symbol() const { return icon().symbol(); }

QColor TrayMenuModel::symbolColor(const MenuBarIcon& icon)
{
    using designkit::AppPalette;
    const designkit::PaletteColor ink = !icon.isRecording ? AppPalette::accentDeep()
        : icon.captureTrouble                             ? AppPalette::warning()
                                                          : AppPalette::danger();
    return ink.resolve(designkit::ColorScheme::noPreference);
}

QString TrayMenuModel::toolTip() const
{
    if (services_.session.state() == MeetingSession::State::recording)
        return text("mac.menu.recording %@", services_.session.title());
    return MenuBarIcon::title();
}

bool TrayMenuModel::showsAccount() const { return auth().isSignedIn(); }

QString TrayMenuModel::accountText() const { return text("auth.menu.signedInAs", auth().userName()); }

bool TrayMenuModel::showsSignIn() const { return !auth().isSignedIn() && !services_.signIn.browser().isPending(); }

QString TrayMenuModel::signInText() const { return services_.signIn.signInMenuText(); }

bool TrayMenuModel::signInEnabled() const
{
    // An installation that can never sign in names what it lacks in the entry itself, which nothing then opens.
    return !auth().isBusy() && !services_.signIn.signInUnavailableReason();
}

bool TrayMenuModel::showsCancelSignIn() const { return services_.signIn.browser().isPending(); }

bool TrayMenuModel::showsSignOut() const { return auth().isSignedIn(); }

QString TrayMenuModel::recordText() const
{
    switch (services_.session.state()) {
    case MeetingSession::State::idle:
        return text("mac.menu.startRecording");
    case MeetingSession::State::starting:
        return text("mac.menu.startingRecording");
    case MeetingSession::State::recording:
        return text("mac.menu.stopRecording");
    case MeetingSession::State::finishing:
        return text("mac.menu.savingRecording");
    }
    return {};
}

bool TrayMenuModel::recordEnabled() const
{
    const auto state = services_.session.state();
    return state == MeetingSession::State::idle || state == MeetingSession::State::recording;
}

bool TrayMenuModel::showsSpeechModel() const
{
    return !speechModel_->installed() && (speechModel_->busy() || speechModel_->canInstall());
}

QString TrayMenuModel::speechModelText() const
{
    if (speechModel_->busy())
        return text("mac.menu.speechModel.progress %@", speechModel_->progressText());
    return text("mac.menu.speechModel.install %@", speechModel_->installSize());
}

bool TrayMenuModel::speechModelEnabled() const { return !speechModel_->busy() && speechModel_->canInstall(); }

bool TrayMenuModel::showsCancelSpeechModel() const { return speechModel_->canCancel(); }

bool TrayMenuModel::showsSpeechModelFolder() const { return !speechModel_->installed(); }

bool TrayMenuModel::showsSpeechModelFile() const
{
    return !speechModel_->installed()
        && !services_.speechModels.registry()->installFolder(services_.speechModels.locale()).isEmpty();
}

bool TrayMenuModel::speechModelFilesEnabled() const { return !services_.speechModels.isBusy(); }

QStringList TrayMenuModel::windows() const { return scenes_ ? scenes_->availableScenes() : QStringList(); }

QString TrayMenuModel::windowTitle(const QString& sceneID)
{
    if (sceneID == SceneHost::library)
        return text("mac.window.library");
    if (sceneID == SceneHost::onboarding)
        return text("mac.window.onboarding");
    if (sceneID == SceneHost::settings)
        return text("mac.window.settings");
    return sceneID;
}

void TrayMenuModel::toggleRecording()
{
    [](QPointer<RecordingControl> recording) -> QCoro::Task<> {
        if (!recording)
            co_return;
        auto toggling = recording->toggleRecording();
        co_await toggling;
    }(QPointer<RecordingControl>(&services_.recording));
}

void TrayMenuModel::signIn() { startSignIn(auth()); }

void TrayMenuModel::cancelSignIn() { services_.signIn.browser().cancel(); }

void TrayMenuModel::signOut() { startSignOut(auth()); }

void TrayMenuModel::openWindow(const QString& sceneID)
{
    if (scenes_)
        scenes_->open(sceneID);
}

void TrayMenuModel::menuShown()
{
    // Read when the menu first shows rather than at launch: the catalogue's
    // TLS libraries would otherwise weigh on every start of a user who never
    // opens the menu; meanwhile the entry says the catalogue is being read.
    speechModel_->appeared();
}

void TrayMenuModel::getSpeechModel() { speechModel_->install(); }

void TrayMenuModel::cancelSpeechModel() { speechModel_->cancel(); }

void TrayMenuModel::chooseSpeechModelFolder() { speechModel_->chooseFolder(); }

void TrayMenuModel::installSpeechModelFromFile() { speechModel_->installFromFile(); }

void TrayMenuModel::quit() { services_.quit.requestQuit(); }

} // namespace talvo::desk

#include "moc_TrayMenuModel.cpp"
