// Entry of the tray application: the delegate first, then the library store,
// the root environment that owns every service, and the windows with the tray.

#include "DesignKit/Appearance.h"
#include "DesignKit/DesktopFont.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Models/Common/ModelLocalization.h"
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
#include "Talvo_Desk/Delivery/ConnectivityMonitor.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppDelegate.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/AppIdentity.h"
#include "Talvo_Desk/Shell/DeskWindows.h"
#include "Talvo_Desk/Shell/LegacyAppCleanup.h"

#include "BuildInfo.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QSessionManager>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <functional>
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

// The application's end and the session manager's log-out, through the delegate.
void followApplicationEnd(QApplication& app, desk::AppDelegate& delegate)
{
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    // The log-out is a session end, answered once the meeting is saved.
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
}

// The start's milestones, read by its benchmark (bench/app-start.sh) from the log's times: the icon once the tray
// host really has it.
void announceTrayIcon() { qCInfo(lcMain, "Icona nel vassoio mostrata"); }

// The first time the main thread has nothing left to do: the start is over for the user. The event loop says it is
// about to wait at its very first turn too, with the start-up's queued work still ahead of it, so the rest is the
// last such moment before a wait of a quarter second or more; the timer makes sure that wait ends. What the
// windows' first openings need is prepared then (`prepare`).
void announceFirstRest(QCoreApplication& app, std::function<void()> prepare)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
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
    rest->awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &app, [rest, prepare] {
        if (!rest->since.isValid() || rest->since.elapsed() < 250)
            return;
        QObject::disconnect(rest->blocking);
        QObject::disconnect(rest->awake);
        rest->wake.stop();
        qCInfo(lcMain, "Avvio concluso: il thread principale è libero dalle %s",
               qPrintable(rest->at.toString(QStringLiteral("HH:mm:ss.zzz"))));
        prepare();
        // The start's building and first drawing are over: what they freed would otherwise stay with an idle app.
        releaseFreedHeap();
    });
}

// Qt Quick packs a window's small images into one texture sized from the window, the next power of two over each
// side: 1024 by 1024 (4 MiB) for the onboarding, 2048 by 1024 for the library, allocated whole with the first image.
// The views show symbols and icons of a few dozen pixels; 512 by 512 holds hundreds of them, and an image that no
// longer fits gets a texture of its own. A size set in the environment stays.
void keepImageAtlasesSmall()
{
    for (const char* side : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"})
        if (!qEnvironmentVariableIsSet(side))
            qputenv(side, "512");
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedHeapForReuse();
    keepImageAtlasesSmall();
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

    useInterfaceLanguage(QLocale::system());
    // The desktop's font size where Qt's platform theme gives none, before
    // any view takes its sizes from it.
    designkit::followDesktopFontSize(QDBusConnection::sessionBus(), std::chrono::seconds(1));

    // The user's settings: the one store the whole app reads and writes them
    // in, handed to whoever keeps one. Never destroyed.
    SettingsStore& userSettings = SettingsStore::standard();
    desk::AppSettings settings(userSettings, desk::AppConfig::globalHotKeysDefault());
    // The domain records' labels follow the workspace's language as the settings read it.
    const auto handWorkspaceLocale = [&settings] {
        models::ModelLocalization::useWorkspaceLocale(settings.workspaceLocale());
    };
    handWorkspaceLocale();
    QObject::connect(&settings, &desk::AppSettings::workspaceLocaleChanged, &settings, handWorkspaceLocale);

    // The delegate comes first: it answers SIGTERM and quit requests from now on.
    desk::MessageBoxAlerts alerts;
    platform::LogindShutdownNotices shutdown(QDBusConnection::systemBus());
    const desk::DeskWindows* windowsForDelegate = nullptr;
    desk::AppDelegate::Dependencies delegateDependencies;
    delegateDependencies.alerts = &alerts;
    delegateDependencies.exitApplication = [] { QCoreApplication::exit(0); };
    delegateDependencies.exitImmediately = [] {
        std::fflush(stderr);
        ::_exit(0);
    };
    delegateDependencies.durableFolders = {desk::AppConfig::recordingsDirectory(),
                                           desk::AppConfig::meetingStoreLocation().directory};
    delegateDependencies.hasVisibleWindows = [&windowsForDelegate] {
        return windowsForDelegate && windowsForDelegate->hasVisibleWindows();
    };
    // The app's start at login: the desktop's autostart entry for this executable.
    platform::AutostartEntry autostart(platform::AutostartEntry::thisApp());
    platform::LoginItem loginItem(autostart);
    delegateDependencies.legacyCleanup = [&alerts, &loginItem, &settings] {
        return desk::LegacyAppCleanup::run(desk::LegacyAppCleanup::Environment::live(alerts, &loginItem, settings));
    };
    delegateDependencies.shutdown = &shutdown;
    desk::AppDelegate delegate(std::move(delegateDependencies));
    delegate.applicationWillFinishLaunching();
    followApplicationEnd(app, delegate);

    auto store = library::MeetingStore::open(desk::AppConfig::meetingStoreLocation(), Clock::system().now());
    QNetworkAccessManager network;
    platform::SecretServiceKeychain secretService;
    platform::FreedesktopNotificationCenter notifications;
    const std::unique_ptr<platform::HotKeyBackend> hotKeyBackend = platform::GlobalHotKey::makeBackend();
    platform::GlobalHotKey hotKeys(*hotKeyBackend);
    net::SystemNetworkPath networkPath;
    net::NetworkMonitor networkMonitor(networkPath);
    desk::ConnectivityMonitor connectivity(networkMonitor);

    desk::AppEnvironment::LiveServices services;
    services.settings = &settings;
    services.network = &network;
    services.notifications = &notifications;
    services.alerts = &alerts;
    services.hotKeys = &hotKeys;
    services.loginItem = &loginItem;
    services.keychain = platform::SecretServiceKeychain::isAvailable() ? &secretService : nullptr;
    desk::AppEnvironment environment(desk::AppEnvironment::live(std::move(store), services));
    // From now on the quit flow and the notices' answers go through the app's services.
    delegate.attach({environment.session(), environment.library(), environment.notifications(), environment.watcher(),
                     environment.recording(), environment.ownership(), environment.quitRequests()});

    designkit::Appearance appearance(QDBusConnection::sessionBus());
    desk::DeskWindows windows({.environment = &environment,
                               .delegate = &delegate,
                               .appearance = &appearance,
                               .instance = &instance,
                               .hotKeys = &hotKeys,
                               .connectivity = &connectivity,
                               .alerts = &alerts,
                               .trayShown = [&environment] {
                                   announceTrayIcon();
                                   // What a store from before the search's words lacks, and damage
                                   // anywhere in its file (the opening read only the pages every launch
                                   // reads), now that the start is over for the user: on threads of
                                   // their own.
                                   environment.library().completeSearchIndex();
                                   environment.library().checkWholeFile();
                               }});
    windowsForDelegate = &windows;

    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    qCInfo(lcMain, "Talvo Desk avviato");
    announceFirstRest(app, [&windows] { windows.prepareAtRest(); });
    // The windows end with `windows`, before the models they show and the environment.
    return app.exec();
}
