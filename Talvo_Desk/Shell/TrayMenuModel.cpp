/*
 * Works out which entries the tray menu has, their texts and whether they can be used, from the
 * live state of the sign-in, the session, the speech model and the windows. current() gathers that
 * state into one Entries; menuAboutToShow keeps a copy in held_ while the menu is open and
 * menuHidden drops it. The enabled checks read the live state even then, so an entry can stay on
 * screen and turn unusable. The sources' signals are forwarded to changed, which refreshes the
 * held texts before later listeners read them.
 */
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
    // Connected first on purpose of order: Qt calls slots in the order they were connected, so
    // held_ is up to date when the listeners connected later ask for the texts.
    connect(this, &TrayMenuModel::changed, this, &TrayMenuModel::update);
    auto& store = auth();
    connect(&store, &auth::DesktopAuthStore::stateChanged, this, &TrayMenuModel::changed);
    connect(&store, &auth::DesktopAuthStore::isBusyChanged, this, &TrayMenuModel::changed);
    connect(&services_.signIn.browser(), &platform::BrowserSignIn::pendingChanged, this, &TrayMenuModel::changed);
    connect(&services_.session, &MeetingSession::stateChanged, this, &TrayMenuModel::changed);
    connect(&services_.session, &MeetingSession::captureHealthChanged, this, &TrayMenuModel::changed);
    connect(&services_.localTranscriber, &LocalTranscriber::liveTranscriptionAvailableChanged, this,
            &TrayMenuModel::changed);
    // current() and the speech model entries use this model without a null test, so it has to
    // exist before any of them is called.
    speechModel_ =
        std::make_unique<SpeechModelOfferModel>(services_.speechModels, SpeechModelOfferModel::desktopFolderPicker(),
                                                SpeechModelOfferModel::desktopArchivePicker());
    connect(speechModel_.get(), &SpeechModelOfferModel::changed, this, &TrayMenuModel::changed);
    // Nothing else on screen tells of a failure whose action was started from the menu.
    connect(speechModel_.get(), &SpeechModelOfferModel::failed, this, &TrayMenuModel::notice);
    connect(&services_.speechModels, &SpeechModelSetup::startNotice, this, &TrayMenuModel::notice);
    // Without a scene host the window list stays empty and openWindow does nothing.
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
    // Set for any degraded track, whether or not a recording runs; symbolColor looks at it only
    // while recording.
    icon.captureTrouble = !session.captureHealth().degradedTracks().isEmpty();
    icon.liveTranscription = services_.localTranscriber.liveTranscriptionAvailable();
    return icon;
}

QString TrayMenuModel::symbol() const { return icon().symbol(); }

QColor TrayMenuModel::symbolColor(const MenuBarIcon& icon)
{
    using designkit::AppPalette;
    // Recording is decided first: idle with trouble still gives accentDeep, recording with trouble
    // gives warning, recording without it gives danger.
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

// A snapshot of the live state that never looks at held_, so it can be compared with what is held.
TrayMenuModel::Entries TrayMenuModel::current() const
{
    Entries entries;
    const bool signedIn = auth().isSignedIn();
    const bool pending = services_.signIn.browser().isPending();
    entries.account = signedIn;
    // Sign-in and its cancel exclude each other: signed out and pending shows only the cancel,
    // signed out and not pending only the sign-in.
    entries.signIn = !signedIn && !pending;
    entries.cancelSignIn = pending;
    entries.signOut = signedIn;
    const bool installed = speechModel_->installed();
    // Busy counts as well as canInstall, so the entry stays while an installation runs and can
    // show its progress.
    entries.speechModel = !installed && (speechModel_->busy() || speechModel_->canInstall());
    entries.cancelSpeechModel = speechModel_->canCancel();
    entries.speechModelFolder = !installed;
    // An empty install folder for the current locale means there is nowhere to put a file, so the
    // entry is left out.
    entries.speechModelFile =
        !installed && !services_.speechModels.registry()->installFolder(services_.speechModels.locale()).isEmpty();
    entries.windows = scenes_ ? scenes_->availableScenes() : QStringList();
    entries.accountText = text("auth.menu.signedInAs", auth().userName());
    entries.signInText = services_.signIn.signInMenuText();
    // The same entry carries two texts: the progress while busy, otherwise the offer with the
    // size.
    entries.speechModelText = speechModel_->busy()
        ? text("mac.menu.speechModel.progress %@", speechModel_->progressText())
        : text("mac.menu.speechModel.install %@", speechModel_->installSize());
    return entries;
}

void TrayMenuModel::update()
{
    // With nothing held the getters read the live state, so there is nothing to refresh.
    if (!held_)
        return;
    // An entry held on screen after it stopped applying keeps the last text it had.
    const Entries now = current();
    // Only texts are refreshed, never the flags, so the entries laid out stay the same. After a
    // sign-out with the menu open, now.account is false and the held text keeps the account's
    // name.
    if (now.account)
        held_->accountText = now.accountText;
    if (now.signIn)
        held_->signInText = now.signInText;
    if (now.speechModel)
        held_->speechModelText = now.speechModelText;
}

bool TrayMenuModel::showsAccount() const { return laidOut().account; }

QString TrayMenuModel::accountText() const
{
    const Entries now = current();
    // The held text is used only when the entry no longer applies; otherwise the live one is newer
    // or equal. signInText and speechModelText follow the same rule.
    return held_ && !now.account ? held_->accountText : now.accountText;
}

bool TrayMenuModel::showsSignIn() const { return laidOut().signIn; }

QString TrayMenuModel::signInText() const
{
    const Entries now = current();
    return held_ && !now.signIn ? held_->signInText : now.signInText;
}

bool TrayMenuModel::signInEnabled() const
{
    // An installation that can never sign in names what it lacks in the entry itself, which nothing then opens.
    return current().signIn && !auth().isBusy() && !services_.signIn.signInUnavailableReason();
}

bool TrayMenuModel::showsCancelSignIn() const { return laidOut().cancelSignIn; }

// Asks the live state: once the sign-in has ended, a cancel entry still on screen can no longer be
// used.
bool TrayMenuModel::cancelSignInEnabled() const { return current().cancelSignIn; }

bool TrayMenuModel::showsSignOut() const { return laidOut().signOut; }

bool TrayMenuModel::signOutEnabled() const { return current().signOut; }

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
    // Reached only by a value outside the four states above.
    return {};
}

bool TrayMenuModel::recordEnabled() const
{
    const auto state = services_.session.state();
    // While starting or finishing, the entry shows what is going on but takes no click.
    return state == MeetingSession::State::idle || state == MeetingSession::State::recording;
}

bool TrayMenuModel::showsSpeechModel() const { return laidOut().speechModel; }

QString TrayMenuModel::speechModelText() const
{
    const Entries now = current();
    return held_ && !now.speechModel ? held_->speechModelText : now.speechModelText;
}

bool TrayMenuModel::speechModelEnabled() const
{
    // Stricter than the condition for showing the entry: during an installation it is shown with
    // its progress but disabled.
    return !speechModel_->installed() && !speechModel_->busy() && speechModel_->canInstall();
}

bool TrayMenuModel::showsCancelSpeechModel() const { return laidOut().cancelSpeechModel; }

bool TrayMenuModel::cancelSpeechModelEnabled() const { return speechModel_->canCancel(); }

bool TrayMenuModel::showsSpeechModelFolder() const { return laidOut().speechModelFolder; }

bool TrayMenuModel::showsSpeechModelFile() const { return laidOut().speechModelFile; }

bool TrayMenuModel::speechModelFilesEnabled() const
{
    // Busy is asked of the shared setup here, not of this menu's own offer model.
    return !speechModel_->installed() && !services_.speechModels.isBusy();
}

QStringList TrayMenuModel::windows() const { return laidOut().windows; }

// Checked against the live list, so a window that went away while the menu was open is disabled.
bool TrayMenuModel::windowEnabled(const QString& sceneID) const { return current().windows.contains(sceneID); }

QString TrayMenuModel::windowTitle(const QString& sceneID)
{
    if (sceneID == SceneHost::library)
        return text("mac.window.library");
    if (sceneID == SceneHost::onboarding)
        return text("mac.window.onboarding");
    if (sceneID == SceneHost::settings)
        return text("mac.window.settings");
    // An id without a title of its own is shown as it is.
    return sceneID;
}

void TrayMenuModel::toggleRecording()
{
    // The pointer is passed as a parameter and not captured: a coroutine keeps its parameters in
    // its frame, while captures would go with the temporary lambda. The QPointer turns null if the
    // control is destroyed. The caller does not wait for the toggle to end.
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

void TrayMenuModel::readCatalogueOnce()
{
    // Read when the menu first shows rather than at launch: the catalogue's
    // TLS libraries would otherwise weigh on every start of a user who never
    // opens the menu. Once a run: a menu opened offline does not ask the
    // vendor at every opening; the places that show the model's card ask
    // again after a failure when they show.
    if (catalogueAsked_ || speechModel_->installed())
        return;
    // Set before the call, so a signal that leads back here finds it set. It stays unset while the
    // model is installed, so a later opening can still ask if the model is gone by then.
    catalogueAsked_ = true;
    speechModel_->appeared();
}

void TrayMenuModel::menuAboutToShow()
{
    // The reading starts first, so its entry and its cancel are laid out with the rest.
    readCatalogueOnce();
    // Taken again at every opening, as a host that never says the menu closed would otherwise keep the first forever.
    held_.reset();
    held_ = current();
    // Makes the listeners lay out the entries from the new snapshot.
    Q_EMIT changed();
}

void TrayMenuModel::menuHidden()
{
    // A second hide, or one without an opening, emits nothing.
    if (!held_)
        return;
    // Dropped before the signal, so the listeners already read the live state again.
    held_.reset();
    Q_EMIT changed();
}

// Shares the flag with the menu's opening: whichever comes first starts the reading.
void TrayMenuModel::iconActivated() { readCatalogueOnce(); }

void TrayMenuModel::getSpeechModel() { speechModel_->install(); }

void TrayMenuModel::cancelSpeechModel() { speechModel_->cancel(); }

void TrayMenuModel::chooseSpeechModelFolder() { speechModel_->chooseFolder(); }

void TrayMenuModel::installSpeechModelFromFile() { speechModel_->installFromFile(); }

// Only a request: the app may go on running after this returns.
void TrayMenuModel::quit() { services_.quit.requestQuit(); }

} // namespace talvo::desk

#include "moc_TrayMenuModel.cpp"
