#include "Talvo_Desk/Shell/TrayMenuModel.h"

#include "Talvo_Desk/Shell/AccountCommands.h"

#include "DesignKit/Palette.h"
#include "DesktopAuth/DesktopAuthStore.h"
#include "Support/AppIdentity.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AppDelegate.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QCoreApplication>

namespace talvo::desk {

TrayMenuModel::TrayMenuModel(AppEnvironment& environment, SceneHost* scenes, QObject* parent)
    : QObject(parent), environment_(environment), scenes_(scenes)
{
    auto& store = environment_.auth();
    connect(&store, &auth::DesktopAuthStore::stateChanged, this, &TrayMenuModel::changed);
    connect(&store, &auth::DesktopAuthStore::isBusyChanged, this, &TrayMenuModel::changed);
    connect(&environment_.signIn().browser(), &platform::BrowserSignIn::pendingChanged, this, &TrayMenuModel::changed);
    connect(&environment_.session(), &MeetingSession::stateChanged, this, &TrayMenuModel::changed);
    connect(&environment_.session(), &MeetingSession::captureHealthChanged, this, &TrayMenuModel::changed);
    connect(&environment_.localTranscriber(), &LocalTranscriber::liveTranscriptionAvailableChanged, this,
            &TrayMenuModel::changed);
    speechModel_ = std::make_unique<SpeechModelOfferModel>(environment_.speechModels(),
                                                           SpeechModelOfferModel::desktopFolderPicker());
    connect(speechModel_.get(), &SpeechModelOfferModel::changed, this, &TrayMenuModel::changed);
    // The offer's size comes with the catalogue, read once the menu can show it.
    speechModel_->appeared();
    if (scenes_)
        connect(scenes_, &SceneHost::availableScenesChanged, this, &TrayMenuModel::changed);
}

TrayMenuModel::~TrayMenuModel() = default;

MenuBarIcon TrayMenuModel::icon() const
{
    const MeetingSession& session = environment_.session();
    MenuBarIcon icon;
    icon.isRecording = session.state() == MeetingSession::State::recording;
    icon.captureTrouble = !session.captureHealth().degradedTracks().isEmpty();
    icon.liveTranscription = environment_.localTranscriber().liveTranscriptionAvailable();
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
    if (environment_.session().state() == MeetingSession::State::recording)
        return text("mac.menu.recording %@", environment_.session().title());
    return MenuBarIcon::title();
}

bool TrayMenuModel::showsAccount() const { return environment_.auth().isSignedIn(); }

QString TrayMenuModel::accountText() const { return text("auth.menu.signedInAs", environment_.auth().userName()); }

bool TrayMenuModel::showsSignIn() const
{
    return !environment_.auth().isSignedIn() && !environment_.signIn().browser().isPending();
}

QString TrayMenuModel::signInText() const { return environment_.signIn().signInMenuText(); }

bool TrayMenuModel::signInEnabled() const
{
    // An installation that can never sign in names what it lacks in the entry itself, which nothing then opens.
    return !environment_.auth().isBusy() && !environment_.signIn().signInUnavailableReason();
}

bool TrayMenuModel::showsCancelSignIn() const { return environment_.signIn().browser().isPending(); }

bool TrayMenuModel::showsSignOut() const { return environment_.auth().isSignedIn(); }

QString TrayMenuModel::recordText() const
{
    switch (environment_.session().state()) {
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
    const auto state = environment_.session().state();
    return state == MeetingSession::State::idle || state == MeetingSession::State::recording;
}

bool TrayMenuModel::showsSpeechModel() const { return !speechModel_->installed(); }

QString TrayMenuModel::speechModelText() const
{
    if (speechModel_->busy())
        return text("mac.menu.speechModel.progress %@", speechModel_->progressText());
    if (speechModel_->canInstall())
        return text("mac.menu.speechModel.install %@", speechModel_->installSize());
    return text("mac.menu.speechModel.chooseFolder");
}

bool TrayMenuModel::speechModelEnabled() const { return !speechModel_->busy(); }

bool TrayMenuModel::showsCancelSpeechModel() const { return speechModel_->canCancel(); }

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
    }(QPointer<RecordingControl>(&environment_.recording()));
}

void TrayMenuModel::signIn() { startSignIn(environment_.auth()); }

void TrayMenuModel::cancelSignIn() { environment_.signIn().browser().cancel(); }

void TrayMenuModel::signOut() { startSignOut(environment_.auth()); }

void TrayMenuModel::openWindow(const QString& sceneID)
{
    if (scenes_)
        scenes_->open(sceneID);
}

void TrayMenuModel::getSpeechModel()
{
    if (speechModel_->canInstall())
        speechModel_->install();
    else
        speechModel_->chooseFolder();
}

void TrayMenuModel::cancelSpeechModel() { speechModel_->cancel(); }

void TrayMenuModel::quit()
{
    if (AppDelegate* delegate = AppDelegate::current())
        delegate->terminate();
}

} // namespace talvo::desk
