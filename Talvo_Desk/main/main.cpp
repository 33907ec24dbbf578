// Entry of the tray application: the delegate first, then the library store,
// the root environment that owns every service, the windows and the tray.

#include "DesignKit/Appearance.h"
#include "DesignKit/DesktopFont.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Networking/NetworkMonitor.h"
#include "Platform/HotKeys/GlobalHotKey.h"
#include "Platform/Keychain/SecretServiceKeychain.h"
#include "Platform/LoginItem/AutostartEntry.h"
#include "Platform/Notifications/FreedesktopNotificationCenter.h"
#include "Platform/Power/ShutdownNotices.h"
#include "Platform/SignIn/SingleInstance.h"
#include "QuitPolicy/QuitPolicy.h"
#include "Support/AppIdentity.h"
#include "Support/HeapMemory.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppDelegate.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/AppIdentity.h"
#include "Talvo_Desk/Shell/ConnectivityMonitor.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/LegacyAppCleanup.h"
#include "Talvo_Desk/Shell/LibraryScene.h"
#include "Talvo_Desk/Shell/MenuBarPopup.h"
#include "Talvo_Desk/Shell/MenuBarShell.h"
#include "Talvo_Desk/Shell/NotePanelShell.h"
#include "Talvo_Desk/Shell/OnboardingShell.h"
#include "Talvo_Desk/Shell/RecordingCardShell.h"
#include "Talvo_Desk/Shell/RecoveryViewsShell.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SettingsShell.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Shell/TrayMenuModel.h"
#include "Talvo_Desk/Shell/TrayShell.h"

#include "BuildInfo.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <unistd.h>

TALVO_LOG_CATEGORY(lcMain, "AppLifecycle")

using namespace talvo;

namespace {

LogDestination logDestination()
{
    // Tests and a start from a terminal read the log where they started the app.
    return qEnvironmentVariable("TALVO_LOG_DESTINATION") == QLatin1String("stderr") ? LogDestination::standardError
                                                                                    : LogDestination::automatic;
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedHeapForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvo-desk"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(applicationName));
    QApplication::setApplicationVersion(QString::fromLatin1(build::version));
    desk::setAppIdentity();
    // The app lives in the tray: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    installLogHandler(logDestination());

    // A second start hands its address (a sign-in callback from the browser) or
    // a plain reopen to the running app and leaves.
    platform::SingleInstance instance(platform::SingleInstance::defaultFolder());
    const auto role = instance.start(platform::SingleInstance::messageForArguments(app.arguments().mid(1)));
    if (role == platform::SingleInstance::Role::forwarded)
        return 0;
    if (role == platform::SingleInstance::Role::unavailable)
        qCWarning(lcMain, "Istanza unica non disponibile: gli avvii successivi non raggiungono questa");

    loadInterfaceTexts(QLocale::system());
    // The desktop's font size where Qt's platform theme gives none, before
    // any view takes its sizes from it.
    designkit::followDesktopFontSize(QDBusConnection::sessionBus(), std::chrono::seconds(1));

    // The delegate comes first: it answers SIGTERM and quit requests from now on.
    desk::MessageBoxAlerts alerts;
    platform::LogindShutdownNotices shutdown(QDBusConnection::systemBus());
    desk::SceneHost* scenesForDelegate = nullptr;
    desk::AppDelegate::Dependencies delegateDependencies;
    delegateDependencies.alerts = &alerts;
    delegateDependencies.exitApplication = [] { QCoreApplication::exit(0); };
    delegateDependencies.exitImmediately = [] {
        std::fflush(stderr);
        ::_exit(0);
    };
    delegateDependencies.hasVisibleWindows = [&scenesForDelegate] {
        return scenesForDelegate && scenesForDelegate->hasVisibleWindows();
    };
    // The app's start at login: the desktop's autostart entry for this executable.
    platform::AutostartEntry autostart(platform::AutostartEntry::thisApp());
    platform::LoginItem loginItem(autostart);
    delegateDependencies.legacyCleanup = [&alerts, &loginItem] {
        return desk::LegacyAppCleanup::run(desk::LegacyAppCleanup::Environment::live(alerts, &loginItem));
    };
    delegateDependencies.shutdown = &shutdown;
    desk::AppDelegate delegate(std::move(delegateDependencies));
    delegate.applicationWillFinishLaunching();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    // The session manager's log-out: a session end, answered once the meeting is saved.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &delegate, [&delegate](QSessionManager& manager) {
        const auto reply = delegate.applicationShouldTerminate(quit::fourCharCode("logo"));
        if (reply == desk::AppDelegate::TerminateReply::later) {
            QEventLoop saving;
            QObject::connect(&delegate, &desk::AppDelegate::terminationReplied, &saving, &QEventLoop::quit);
            saving.exec();
        } else if (reply == desk::AppDelegate::TerminateReply::cancel && manager.allowsInteraction()) {
            manager.cancel();
        }
    });

    auto store = library::MeetingStore::open(desk::AppConfig::meetingStoreLocation(), Clock::system().now());
    QNetworkAccessManager network;
    platform::SecretServiceKeychain secretService;
    platform::FreedesktopNotificationCenter notifications;
    const std::unique_ptr<platform::HotKeyBackend> hotKeyBackend = platform::GlobalHotKey::makeBackend();
    platform::GlobalHotKey hotKeys(*hotKeyBackend);
    net::SystemNetworkPath networkPath;
    net::NetworkMonitor networkMonitor(networkPath);
    desk::ConnectivityMonitor connectivity(networkMonitor);

    desk::AppSettings settings(SettingsStore::standard(), desk::AppConfig::globalHotKeysDefault());
    desk::AppEnvironment::LiveServices services;
    services.settings = &settings;
    services.network = &network;
    services.notifications = &notifications;
    services.alerts = &alerts;
    services.hotKeys = &hotKeys;
    services.loginItem = &loginItem;
    services.keychain = platform::SecretServiceKeychain::isAvailable() ? &secretService : nullptr;
    desk::AppEnvironment environment(desk::AppEnvironment::live(std::move(store), services));

    designkit::Appearance appearance(QDBusConnection::sessionBus());
    QQmlEngine engine;
    desk::installDeskViews(engine, appearance);
    desk::SceneHost scenes(engine);
    scenesForDelegate = &scenes;
    // The tray icon first: it is all a user sees of the start, and nothing it shows needs the library's
    // windows. No click reaches it before the event loop runs, and by then its click action is set.
    desk::TrayMenuModel trayModel(environment, &scenes);
    desk::TrayShell tray(trayModel, environment.auth());
    // The start's milestones, read by its benchmark (bench/app-start.sh) from the log's times: the icon once
    // the tray host really has it.
    QObject::connect(&tray, &desk::TrayShell::registered, &tray, [] { qCInfo(lcMain, "Icona nel vassoio mostrata"); });
    tray.show();
    // What launch recovery announced, the held recordings' sheet and the recovered meetings' callouts of the
    // library window, which they outlive.
    const desk::RecoveryViewsShell recoveryViews(environment.launchRecovery(), environment.recordingsDirectory());
    desk::LibraryScene library(environment, scenes);
    // The tray window: a click on the icon opens it.
    desk::MenuBarShell menuBarShell(environment, &scenes, environment.navigation(), trayModel);
    desk::MenuBarViewModel menuBar(menuBarShell, environment.library(), environment.clock());
    desk::MenuBarPopup menuBarPopup(engine, menuBar);
    tray.setClickAction(
        [&menuBarPopup](const std::optional<QRect>& icon, QPoint pointer) { menuBarPopup.toggle(icon, pointer); });

    // A new user is greeted once: at launch, or when the library or the tray window appears.
    desk::OnboardingShell onboarding(environment, &scenes, [] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    QObject::connect(&menuBarPopup, &desk::MenuBarPopup::opened, &onboarding,
                     [&onboarding] { onboarding.presentIfNeeded(); });
    QTimer::singleShot(0, &onboarding, [&onboarding] { onboarding.presentIfNeeded(); });

    // The floating notes panel comes with each recording; from here on the environment shows and hides it too.
    desk::NotePanelShell::Dependencies notePanelDependencies;
    notePanelDependencies.environment = &environment;
    notePanelDependencies.engine = &engine;
    notePanelDependencies.hotKeys = &hotKeys;
    notePanelDependencies.reduceMotion = [&appearance] { return appearance.reduceMotion(); };
    // A settings window that could not be made leaves the tray's menu as the way on.
    notePanelDependencies.openSettings = [&] {
        if (!scenes.open(desk::SceneHost::settings))
            tray.popUpMenu();
    };
    notePanelDependencies.connectivity = &connectivity;
    // The finished meeting's follow-up shows the meeting in the library window.
    notePanelDependencies.raiseLibrary = [&] {
        if (!scenes.open(desk::SceneHost::library))
            menuBarPopup.open(std::nullopt, QCursor::pos());
    };
    desk::NotePanelShell notePanel(std::move(notePanelDependencies));
    // The card of the meeting being recorded, in the library's sidebar and in the tray window.
    // The tray's finish brings up the library, where the finished meeting is listed.
    desk::RecordingCardShell recordingCards({environment.session(), environment.copilot(), environment.recording(),
                                             environment.settings(), environment.clock()},
                                            notePanel, [&menuBar]() -> QCoro::Task<> {
                                                menuBar.finish();
                                                co_return;
                                            });
    library.viewModel().setRecordingCard(&recordingCards.libraryCard());
    menuBar.setRecordingCard(&recordingCards.trayCard());
    library.setRecoveryViews(recoveryViews);
    // The settings window, from the tray window, the tray menu and the notes panel.
    const desk::SettingsShell settingsWindow(environment, &scenes, notePanel.preferences(),
                                             [&onboarding] { onboarding.open(); });

    QObject::connect(&instance, &platform::SingleInstance::messageReceived, &environment, [&](const QString& message) {
        if (environment.signIn().handleMessage(message))
            return;
        if (message == QLatin1String(platform::SingleInstance::reopenMessage))
            delegate.applicationShouldHandleReopen(scenes.hasVisibleWindows());
        else
            qCInfo(lcMain, "Messaggio di un nuovo avvio senza accesso in corso");
    });
    // A library window that could not be made leaves the tray window to the user.
    QObject::connect(&delegate, &desk::AppDelegate::reopenLibraryRequested, &scenes, [&] {
        if (!scenes.open(desk::SceneHost::library))
            menuBarPopup.open(std::nullopt, QCursor::pos());
    });
    QObject::connect(&scenes, &desk::SceneHost::quitRequested, &delegate, [&delegate] { delegate.terminate(); });

    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    qCInfo(lcMain, "Talvo Desk avviato");
    // The first time the main thread has nothing left to do: the start is over for the user. The event loop says
    // it is about to wait at its very first turn too, with the start-up's queued work still ahead of it, so the rest
    // is the last such moment before a wait of a quarter second or more; the timer makes sure that wait ends.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        struct FirstRest {
            QMetaObject::Connection blocking;
            QMetaObject::Connection awake;
            QElapsedTimer since;
            QTime at;
            QTimer wake;
        };
        auto rest = std::make_shared<FirstRest>();
        rest->wake.setSingleShot(true);
        rest->wake.setInterval(300);
        rest->blocking = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &app, [rest] {
            rest->since.start();
            rest->at = QTime::currentTime();
            rest->wake.start();
        });
        rest->awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &app, [rest] {
            if (!rest->since.isValid() || rest->since.elapsed() < 250)
                return;
            QObject::disconnect(rest->blocking);
            QObject::disconnect(rest->awake);
            rest->wake.stop();
            qCInfo(lcMain, "Avvio concluso: il thread principale è libero dalle %s",
                   qPrintable(rest->at.toString(QStringLiteral("HH:mm:ss.zzz"))));
        });
    }
    const int status = app.exec();
    // The windows go before what they show: the models above (the recording cards, the library's, the settings')
    // end before the scene host and the tray window would, and a view bound to a model that is gone fails in
    // every binding that reads it.
    scenes.destroyWindows();
    menuBarPopup.destroyWindow();
    return status;
}
