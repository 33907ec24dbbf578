/*
 * Answers every question the tray menu asks by deriving it afresh from the environment and the
 * speech model offer; the one layout it stores is the set of entries held while the menu is open.
 * Signals from the environment and the offer model funnel into `changed`, which also runs
 * `update()` to keep the held texts recent. Opening the menu takes the held set and hiding it
 * drops it. Between the two, the getters that say whether an entry shows read the held set, while
 * the enabled states read the present state.
 */
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"

#include "DesignKit/Palette.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/MenuBar/TrayMenuEnvironment.h"

namespace talvo::desk {

TrayMenuModel::TrayMenuModel(TrayMenuEnvironment& environment, SpeechModelSetup& speechModels, QObject* parent)
    : QObject(parent), environment_(environment), speechModels_(speechModels)
{
    // Connected first, and Qt calls direct connections in the order they were made, so the held
    // texts are renewed before a listener outside the model hears of the change.
    connect(this, &TrayMenuModel::changed, this, &TrayMenuModel::update);
    connect(&environment_, &TrayMenuEnvironment::signInChanged, this, &TrayMenuModel::changed);
    connect(&environment_, &TrayMenuEnvironment::recordingChanged, this, &TrayMenuModel::changed);
    connect(&environment_, &TrayMenuEnvironment::windowsChanged, this, &TrayMenuModel::changed);
    speechModel_ = std::make_unique<SpeechModelOfferModel>(speechModels_, SpeechModelOfferModel::desktopFolderPicker(),
                                                           SpeechModelOfferModel::desktopArchivePicker());
    connect(speechModel_.get(), &SpeechModelOfferModel::changed, this, &TrayMenuModel::changed);
    // Nothing else on screen tells of a failure whose action was started from the menu.
    connect(speechModel_.get(), &SpeechModelOfferModel::failed, this, &TrayMenuModel::notice);
    // The setup raises this one itself and not through the offer model, so it needs its own
    // connection to reach the tray.
    connect(&speechModels_, &SpeechModelSetup::startNotice, this, &TrayMenuModel::notice);
}

// Defined here because the header only forward-declares SpeechModelOfferModel, and the unique_ptr
// needs the complete type to delete it.
TrayMenuModel::~TrayMenuModel() = default;

MenuBarIcon TrayMenuModel::icon() const
{
    MenuBarIcon icon;
    // Starting and finishing count as not recording, so the icon changes only once the recording
    // runs and changes back as soon as it is being saved.
    icon.isRecording = environment_.recordingPhase() == RecordingPhase::recording;
    icon.captureTrouble = !environment_.captureHealth().degradedTracks().isEmpty();
    icon.liveTranscription = environment_.liveTranscriptionAvailable();
    return icon;
}

QString TrayMenuModel::symbol() const { return icon().symbol(); }

QColor TrayMenuModel::symbolColor(const MenuBarIcon& icon)
{
    using designkit::AppPalette;
    // Recording is tested first: trouble reported while nothing records still gives the accent
    // ink.
    const designkit::PaletteColor ink = !icon.isRecording ? AppPalette::accentDeep()
        : icon.captureTrouble                             ? AppPalette::warning()
                                                          : AppPalette::danger();
    return ink.resolve(designkit::ColorScheme::noPreference);
}

QString TrayMenuModel::toolTip() const
{
    if (environment_.recordingPhase() == RecordingPhase::recording)
        return text("mac.menu.recording %@", environment_.recordingTitle());
    return MenuBarIcon::title();
}

// Reads the live state and never `held_`, so it can serve both as the next layout and as the
// measure of what still applies in the present one.
TrayMenuModel::Entries TrayMenuModel::current() const
{
    Entries entries;
    const std::optional<auth::AuthUser> user = environment_.signedInUser();
    const bool signedIn = user.has_value();
    const bool pending = environment_.isSignInPending();
    entries.account = signedIn;
    // Signed out and waiting for the browser, the menu offers only the cancel: signIn is false,
    // cancelSignIn true, account and signOut false.
    entries.signIn = !signedIn && !pending;
    entries.cancelSignIn = pending;
    entries.signOut = signedIn;
    const bool installed = speechModel_->installed();
    // Running work keeps the entry shown even when nothing can be installed at that moment, since
    // its text is where the progress appears.
    entries.speechModel = !installed && (speechModel_->busy() || speechModel_->canInstall());
    entries.cancelSpeechModel = speechModel_->canCancel();
    entries.speechModelFolder = !installed;
    entries.speechModelFile = !installed && !speechModels_.registry()->installFolder(speechModels_.locale()).isEmpty();
    entries.windows = environment_.windows();
    // The name, else the email, else nothing. Signed out, this gives a text without a name, which
    // `accountText()` passes over for the held one while the menu is open.
    entries.accountText =
        text("auth.menu.signedInAs", user ? user->name.value_or(user->email.value_or(QString())) : QString());
    entries.signInText = environment_.signInMenuText();
    entries.speechModelText = speechModel_->busy()
        ? text("mac.menu.speechModel.progress %@", speechModel_->progressText())
        : text("mac.menu.speechModel.install %@", speechModel_->installSize());
    return entries;
}

// Renews texts only. The held flags and the window list stay as they were at the opening, which
// keeps the entries in place.
void TrayMenuModel::update()
{
    if (!held_)
        return;
    // An entry held on screen after it stopped applying keeps the last text it had.
    const Entries now = current();
    if (now.account)
        held_->accountText = now.accountText;
    if (now.signIn)
        held_->signInText = now.signInText;
    // If the progress last read 40 MB of 48 MB and the model is then installed, `now.speechModel`
    // turns false and the held entry keeps the 40 MB text instead of turning into an install
    // offer.
    if (now.speechModel)
        held_->speechModelText = now.speechModelText;
}

bool TrayMenuModel::showsAccount() const { return laidOut().account; }

QString TrayMenuModel::accountText() const
{
    const Entries now = current();
    // The held text serves only an entry that no longer applies; with the menu closed, or the
    // entry still valid, the present text is given.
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
    return current().signIn && !environment_.isSignInBusy() && !environment_.signInUnavailableReason();
}

bool TrayMenuModel::showsCancelSignIn() const { return laidOut().cancelSignIn; }

bool TrayMenuModel::cancelSignInEnabled() const { return current().cancelSignIn; }

bool TrayMenuModel::showsSignOut() const { return laidOut().signOut; }

bool TrayMenuModel::signOutEnabled() const { return current().signOut; }

QString TrayMenuModel::recordText() const
{
    // There is no default case, so a compiler can warn when a phase is added; the empty return
    // below is for a value outside the enumeration.
    switch (environment_.recordingPhase()) {
    case RecordingPhase::idle:
        return text("mac.menu.startRecording");
    case RecordingPhase::starting:
        return text("mac.menu.startingRecording");
    case RecordingPhase::recording:
        return text("mac.menu.stopRecording");
    case RecordingPhase::finishing:
        return text("mac.menu.savingRecording");
    }
    return {};
}

bool TrayMenuModel::recordEnabled() const
{
    const RecordingPhase phase = environment_.recordingPhase();
    // While a recording starts or is being saved the entry shows that state but cannot be pressed,
    // so a toggle is taken only from a settled phase.
    return phase == RecordingPhase::idle || phase == RecordingPhase::recording;
}

bool TrayMenuModel::showsSpeechModel() const { return laidOut().speechModel; }

QString TrayMenuModel::speechModelText() const
{
    const Entries now = current();
    return held_ && !now.speechModel ? held_->speechModelText : now.speechModelText;
}

bool TrayMenuModel::speechModelEnabled() const
{
    // Stricter than the condition for showing the entry: during a download it stays visible with
    // its progress, but disabled.
    return !speechModel_->installed() && !speechModel_->busy() && speechModel_->canInstall();
}

bool TrayMenuModel::showsCancelSpeechModel() const { return laidOut().cancelSpeechModel; }

bool TrayMenuModel::cancelSpeechModelEnabled() const { return speechModel_->canCancel(); }

bool TrayMenuModel::showsSpeechModelFolder() const { return laidOut().speechModelFolder; }

bool TrayMenuModel::showsSpeechModelFile() const { return laidOut().speechModelFile; }

// Asks the setup and not the offer model, because reading the catalogue must not block these two
// entries.
bool TrayMenuModel::speechModelFilesEnabled() const { return !speechModel_->installed() && !speechModels_.isBusy(); }

QStringList TrayMenuModel::windows() const { return laidOut().windows; }

// A window that went away since the opening is still listed but gives false here; one that has
// just become available gives true but is not listed until the next opening.
bool TrayMenuModel::windowEnabled(const QString& id) const { return current().windows.contains(id); }

void TrayMenuModel::toggleRecording() { environment_.toggleRecording(); }

void TrayMenuModel::signIn() { environment_.signIn(); }

void TrayMenuModel::cancelSignIn() { environment_.cancelSignIn(); }

void TrayMenuModel::signOut() { environment_.signOut(); }

void TrayMenuModel::openWindow(const QString& id) { environment_.openWindow(id); }

void TrayMenuModel::readCatalogueOnce()
{
    // Read when the menu first shows rather than at launch: the catalogue's
    // TLS libraries would otherwise weigh on every start of a user who never
    // opens the menu. Once a run: a menu opened offline does not ask the
    // vendor at every opening; the places that show the model's card ask
    // again after a failure when they show.
    if (catalogueAsked_ || speechModel_->installed())
        return;
    // Set before the call, so a failed reading is not repeated from here. When the model is
    // already installed the flag stays clear, and a later opening that finds it missing can still
    // ask.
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
    Q_EMIT changed();
}

void TrayMenuModel::menuHidden()
{
    if (!held_)
        return;
    // Cleared before the signal, so listeners that read the entries again get the present state
    // and not the old layout.
    held_.reset();
    Q_EMIT changed();
}

void TrayMenuModel::iconActivated() { readCatalogueOnce(); }

void TrayMenuModel::getSpeechModel() { speechModel_->install(); }

void TrayMenuModel::cancelSpeechModel() { speechModel_->cancel(); }

void TrayMenuModel::chooseSpeechModelFolder() { speechModel_->chooseFolder(); }

void TrayMenuModel::installSpeechModelFromFile() { speechModel_->installFromFile(); }

void TrayMenuModel::quit() { environment_.quit(); }

} // namespace talvo::desk

#include "moc_TrayMenuModel.cpp"
