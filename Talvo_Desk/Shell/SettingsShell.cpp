/*
 * Answers what the settings window's view model asks of the rest of the app, by passing each
 * request to the service that holds the answer. The constructor settles which login item is used,
 * relays two outside signals, makes the models and hands the view model to the scene host; the
 * destructor takes the window down again. Account, backend and library state are read from the
 * services when asked for, not copied here. Cleaning up recordings takes two steps: prunePlan()
 * works out what may go, and prune() acts on the plan it is given.
 */
#include "Talvo_Desk/Shell/SettingsShell.h"

#include "MeetingCapture/Summary/LiveSummarizer.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Desktop/FileManager.h"
#include "Platform/LanguageModel/OnDeviceLanguageModel.h"
#include "Platform/LoginItem/AutostartEntry.h"
#include "Platform/Permissions/PermissionCatalog.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/DesktopDialogs.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Shell/AccountCommands.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/ShellLog.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QDir>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>

namespace talvo::desk {

namespace {

// The file manager selects the folder in its parent where it offers to;
// otherwise the folder opens in whatever the desktop opens folders with. The
// call does not hold the window while the file manager starts.
void showFolderInFileManager(const QString& path)
{
    // The path is a parameter by value and not a capture: it is copied into the coroutine's frame
    // and lasts through the wait, while the lambda object is gone when this statement ends. Nobody
    // awaits the task, so the caller goes on at the first suspension.
    [](QString folder) -> QCoro::Task<> {
        const platform::FileManager files;
        const QStringList items(folder);
        co_await files.showItems(items, folder);
    }(path);
}

} // namespace

SettingsShell::SettingsShell(Services services, SceneHost* scenes, LiveTranscriptPreferences& preferences,
                             std::function<void()> openOnboarding, platform::LoginItemService* loginItems,
                             QObject* parent)
    : SettingsEnvironment(parent)
    , services_(std::move(services))
    , scenes_(scenes)
    , openOnboarding_(std::move(openOnboarding))
{
    // A `loginItems` given by the caller wins over the services' login item. Without it, the
    // services' item is used as it is and nothing is made here; with neither, an autostart entry
    // is made first and a login item over it.
    loginItem_ = loginItems ? nullptr : services_.loginItem;
    if (!loginItem_) {
        if (!loginItems) {
            ownLoginItems_ = std::make_unique<platform::AutostartEntry>(platform::AutostartEntry::thisApp());
            loginItems = ownLoginItems_.get();
        }
        // Declared after ownLoginItems_, so it is destroyed before the service it was made over.
        ownLoginItem_ = std::make_unique<platform::LoginItem>(*loginItems);
        loginItem_ = ownLoginItem_.get();
    }
    connect(&services_.signIn.store(), &auth::DesktopAuthStore::stateChanged, this,
            &SettingsEnvironment::accountChanged);
    connect(&services_.localTranscriber, &LocalTranscriber::liveTranscriptionAvailableChanged, this,
            &SettingsEnvironment::onDeviceTranscriptionChanged);
    speechModel_ =
        std::make_unique<SpeechModelOfferModel>(services_.speechModels, SpeechModelOfferModel::desktopFolderPicker(),
                                                SpeechModelOfferModel::desktopArchivePicker());
    // Made after the login item and the speech model because it is given this shell as its
    // environment: loginItem() and speechModel() must already have something to return.
    viewModel_ = std::make_unique<SettingsWindowModel>(*this, services_.settings, preferences, services_.copilot);
    if (scenes_)
        scenes_->setContent(SceneHost::settings, QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/SettingsView.qml")),
                            {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel_.get())}});
}

SettingsShell::~SettingsShell()
{
    // The window's view holds the view model: the window goes first.
    if (scenes_)
        delete scenes_->window(SceneHost::settings);
}

std::optional<auth::AuthUser> SettingsShell::signedInUser() const
{
    const auth::AuthState& state = services_.signIn.store().state();
    return state.kind == auth::AuthState::Kind::signedIn ? state.user : std::nullopt;
}

void SettingsShell::signIn() { startSignIn(services_.signIn.store()); }

std::optional<QString> SettingsShell::signInUnavailableReason() const
{
    return services_.signIn.signInUnavailableReason();
}

void SettingsShell::signOut() { startSignOut(services_.signIn.store()); }

void SettingsShell::openOnboarding()
{
    // Calling an empty std::function throws, so without a callback the request does nothing.
    if (openOnboarding_)
        openOnboarding_();
}

void SettingsShell::revealRecordingsFolder() { showFolderInFileManager(services_.recordingsDirectory); }

void SettingsShell::setPendingTemplateKey(const std::optional<QString>& key)
{
    services_.recording.setPendingTemplateKey(key);
}

NoteTemplateList* SettingsShell::templates() const { return &services_.templates; }

QString SettingsShell::backendHost() const
{
    const BackendSelectionStore& backend = services_.backend;
    // Only `legacy` is compared for; whatever else is selected gives the new backend. The host
    // alone is returned, without scheme, port or path.
    const QUrl& origin =
        backend.selected() == routing::BackendKind::legacy ? backend.pair().legacy : backend.pair().newBackend;
    return origin.host();
}

bool SettingsShell::onDeviceTranscriptionAvailable() const
{
    return services_.localTranscriber.liveTranscriptionAvailable();
}

QCoro::Task<std::optional<QString>> SettingsShell::onDeviceSummaryUnavailableReason()
{
    auto checking = capture::LiveSummarizer::onDeviceAvailability(std::make_shared<platform::SystemLanguageModel>());
    // Nothing of the shell is read after this wait; the answer comes from the check's result
    // alone, and no value means that summaries can be made on this machine.
    const capture::LiveSummarizer::Availability availability = co_await checking;
    if (availability.available)
        co_return std::nullopt;
    co_return availability.reason;
}

library::RecordingArchive::Footprint SettingsShell::recordingsUsage()
{
    try {
        return library::RecordingArchive::audioFootprint(services_.library.mainContext());
    } catch (const std::exception&) {
        // An unreadable library holds no audio the settings could count.
        return {};
    }
}

library::PrunePlan SettingsShell::prunePlan(library::AudioRetention retention)
{
    try {
        // Only reads: the plan is limited by the current account's subject and email and by the
        // time of this call.
        return library::RecordingArchive::prunePlan(services_.library.mainContext(), retention,
                                                    services_.ownership.currentOwnerSubject(),
                                                    services_.ownership.currentEmail(), services_.clock.now());
    } catch (const std::exception&) {
        // When the library cannot be read, the plan is an empty one and not an error.
        return {};
    }
}

qint64 SettingsShell::prune(const library::PrunePlan& plan, library::AudioRetention retention)
{
    // Takes the items from the plan but the time anew, so the clock may have moved on since
    // prunePlan(). Exceptions are not caught here, unlike in the two reads above: they reach the
    // caller.
    return library::RecordingArchive::prune(plan.items, retention, services_.clock.now(), services_.library,
                                            services_.recordingsDirectory);
}

platform::PermissionCatalog& SettingsShell::permissions() { return services_.permissions; }

platform::CalendarStore& SettingsShell::calendar() { return services_.calendar; }

QStringList SettingsShell::chooseCalendarLocations(CalendarChoice choice)
{
    // A folder choice gives a list of one path, or an empty list when the dialog returns none; the
    // other choice may give several files.
    if (choice == CalendarChoice::folder) {
        const auto folder = DesktopDialogs::chooseFolder(text("mac.settings.calendars.folderDialog"), QDir::homePath());
        return folder ? QStringList{*folder} : QStringList();
    }
    return DesktopDialogs::chooseFiles(text("mac.settings.calendars.filesDialog"), QDir::homePath(),
                                       text("mac.settings.calendars.filter"));
}

} // namespace talvo::desk

#include "moc_SettingsShell.cpp"
