#include "Talvo_Desk/Shell/DeskWindows.h"

#include "DesignKit/Appearance.h"
#include "Platform/SignIn/SingleInstance.h"
#include "Talvo_Desk/Common/DesktopDialogs.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/MenuBar/MenuBarPopup.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppDelegate.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/LibraryScene.h"
#include "Talvo_Desk/Shell/MenuBarShell.h"
#include "Talvo_Desk/Shell/NotePanelShell.h"
#include "Talvo_Desk/Shell/OnboardingShell.h"
#include "Talvo_Desk/Shell/RecordingCardShell.h"
#include "Talvo_Desk/Shell/RecoveryViewsShell.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SettingsShell.h"
#include "Talvo_Desk/Shell/ShellLog.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Shell/TrayShell.h"

#include <QCursor>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QTimer>

namespace talvo::desk {

DeskWindows::DeskWindows(Dependencies dependencies)
    : environment_(*dependencies.environment), delegate_(*dependencies.delegate), alerts_(dependencies.alerts)
{
    designkit::Appearance& appearance = *dependencies.appearance;
    // Before any window shows: a dialog comes up over the window the user acted in.
    DesktopDialogs::followInput();
    engine_ = std::make_unique<QQmlEngine>();
    installDeskViews(*engine_, appearance);
    scenes_ = std::make_unique<SceneHost>(*engine_);
    // The tray icon first: nothing it shows needs the library's windows. No click reaches it before the event
    // loop runs, and by then its click action is set.
    tray_ = std::make_unique<TrayShell>(
        TrayMenuShell::Services{environment_.signIn(), environment_.session(), environment_.localTranscriber(),
                                environment_.speechModels(), environment_.recording(), environment_.quitRequests()},
        scenes_.get(), environment_.auth());
    if (dependencies.trayShown)
        QObject::connect(tray_.get(), &TrayShell::registered, tray_.get(), std::move(dependencies.trayShown));
    tray_->show();
    // What launch recovery announced, the held recordings' sheet and the recovered meetings' callouts of the
    // library window, which they outlive.
    recoveryViews_ =
        std::make_unique<RecoveryViewsShell>(environment_.launchRecovery(), environment_.recordingsDirectory());
    library_ = std::make_unique<LibraryScene>(
        LibraryScene::Services{environment_.signIn(), environment_.session(), environment_.watcher(),
                               environment_.detector(), environment_.calendar(), environment_.launchRecovery(),
                               environment_.settings(), environment_.recording(), environment_.library(),
                               environment_.delivery(), environment_.autoDelivery(), environment_.localTranscriber(),
                               environment_.templates(), environment_.meetingBackends(),
                               environment_.dealSheetServices(), environment_.navigation(),
                               environment_.libraryEnvironment(), environment_.api(), environment_.clock()},
        *scenes_);
    // The tray window: a click on the icon opens it.
    menuBarShell_ = std::make_unique<MenuBarShell>(
        MenuBarShell::Services{environment_.signIn(), environment_.ownership(), environment_.session(),
                               environment_.recording(), environment_.copilot(), environment_.watcher(),
                               environment_.detector(), environment_.templates(), environment_.updates(),
                               environment_.library(), environment_.clock(), environment_.quitRequests()},
        scenes_.get(), environment_.navigation(), tray_->model());
    menuBarPopup_ = std::make_unique<MenuBarPopup>(*engine_, menuBarShell_->viewModel());
    tray_->setClickAction([popup = menuBarPopup_.get()](const std::optional<QRect>& icon, QPoint pointer) {
        popup->toggle(icon, pointer);
    });

    // A new user is greeted once: at launch, or when the library or the tray window appears.
    onboarding_ = std::make_unique<OnboardingShell>(
        OnboardingShell::Services{environment_.signIn(), environment_.speechModels(), environment_.templates(),
                                  environment_.permissions(), environment_.settings(), environment_.recording()},
        scenes_.get(), [] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    OnboardingShell* onboarding = onboarding_.get();
    if (alerts_)
        alerts_->setWindowHost(onboarding);
    QObject::connect(menuBarPopup_.get(), &MenuBarPopup::opened, onboarding,
                     [onboarding] { onboarding->presentIfNeeded(); });
    // The tray window is the way to the library: the library window is loaded while the user is there, so that its
    // first opening makes its objects only. Not at launch: an app that stays in the tray keeps it out of memory.
    QObject::connect(menuBarPopup_.get(), &MenuBarPopup::opened, scenes_.get(),
                     [scenes = scenes_.get()] { scenes->prepare(SceneHost::library); });
    QTimer::singleShot(0, onboarding, [onboarding] { onboarding->presentIfNeeded(); });

    // The floating notes panel comes with each recording; from here on the environment shows and hides it too.
    NotePanelShell::Dependencies notePanel;
    notePanel.engine = engine_.get();
    notePanel.hotKeys = dependencies.hotKeys;
    notePanel.reduceMotion = [&appearance] { return appearance.reduceMotion(); };
    notePanel.openSettings = [this] { openSettings(); };
    notePanel.connectivity = dependencies.connectivity;
    // The finished meeting's follow-up shows the meeting in the library window.
    notePanel.raiseLibrary = [this] { raiseLibrary(); };
    notePanel_ = std::make_unique<NotePanelShell>(
        NotePanelShell::Services{environment_.session(), environment_.watcher(), environment_.signIn(),
                                 environment_.ownership(), environment_.settings(), environment_.recording(),
                                 environment_.shortcuts(), environment_.localTranscriber(), environment_.speechModels(),
                                 environment_.copilot(), environment_.navigation(), environment_.autoDelivery(),
                                 environment_.delivery(), environment_.library(), environment_.meetingBackends(),
                                 environment_.dealSheetServices()},
        std::move(notePanel));
    // The card of the meeting being recorded, in the library's sidebar and in the tray window.
    // The tray's finish brings up the library, where the finished meeting is listed.
    MenuBarViewModel& menuBar = menuBarShell_->viewModel();
    recordingCards_ = std::make_unique<RecordingCardShell>(
        RecordingCardShell::Services{environment_.session(), environment_.copilot(), environment_.recording(),
                                     environment_.settings(), environment_.clock()},
        *notePanel_, [&menuBar]() -> QCoro::Task<> {
            menuBar.recording()->finish();
            co_return;
        });
    library_->viewModel().setRecordingCard(&recordingCards_->libraryCard());
    menuBar.recording()->setRecordingCard(&recordingCards_->trayCard());
    library_->setRecoveryViews(*recoveryViews_);
    // The settings window, from the tray window, the tray menu and the notes panel.
    settings_ = std::make_unique<SettingsShell>(
        SettingsShell::Services{environment_.signIn(), environment_.recording(), environment_.templates(),
                                environment_.backend(), environment_.localTranscriber(), environment_.speechModels(),
                                environment_.settings(), environment_.copilot(), environment_.library(),
                                environment_.ownership(), environment_.permissions(), environment_.calendar(),
                                environment_.loginItem(), environment_.recordingsDirectory(), environment_.clock()},
        scenes_.get(), notePanel_->preferences(), [onboarding] { onboarding->open(); });

    if (dependencies.instance)
        QObject::connect(dependencies.instance, &platform::SingleInstance::messageReceived, scenes_.get(),
                         [this](const QString& message) { handleInstanceMessage(message); });
    QObject::connect(&delegate_, &AppDelegate::reopenLibraryRequested, scenes_.get(), [this] { raiseLibrary(); });
    QObject::connect(scenes_.get(), &SceneHost::quitRequested, &delegate_, [this] { delegate_.terminate(); });
}

DeskWindows::~DeskWindows()
{
    // The windows go before what they show: the models (the recording cards, the library's, the settings')
    // end before the scene host and the tray window would, and a view bound to a model that is gone fails in
    // every binding that reads it.
    if (alerts_ && alerts_->windowHost() == onboarding_.get())
        alerts_->setWindowHost(nullptr);
    scenes_->destroyWindows();
    menuBarPopup_->destroyWindow();
}

bool DeskWindows::hasVisibleWindows() const { return scenes_->hasVisibleWindows(); }

void DeskWindows::prepareAtRest()
{
    // The library window is the one a later start, the launcher or the tray window opens: loaded now, its first
    // opening makes its objects and no more, where loading its views cost that opening some 40 ms. An idle app's
    // memory is well within its goal; a first start's, with the onboarding open, is not, and the onboarding's
    // last page prepares the library itself.
    if (onboarding_->hasCompletedOnboarding())
        scenes_->prepare(SceneHost::library);
    else
        SceneHost::prepareFontsAndIcons();
}

void DeskWindows::raiseLibrary()
{
    if (!scenes_->open(SceneHost::library, std::exchange(messageIn_, {})))
        menuBarPopup_->open(std::nullopt, QCursor::pos());
}

void DeskWindows::openSettings()
{
    if (!scenes_->open(SceneHost::settings))
        tray_->popUpMenu();
}

void DeskWindows::handleInstanceMessage(const QString& message)
{
    messageIn_.start();
    const auto handled = qScopeGuard([this] { messageIn_.invalidate(); });
    if (environment_.signIn().handleMessage(message))
        return;
    if (message == QLatin1String(platform::SingleInstance::reopenMessage))
        delegate_.applicationShouldHandleReopen(scenes_->hasVisibleWindows());
    else
        qCInfo(lcAppLifecycle, "Messaggio di un nuovo avvio senza accesso in corso");
}

} // namespace talvo::desk
