// Entry of the tray application.

#include "Platform/Keychain/SecretServiceKeychain.h"
#include "Platform/SignIn/SingleInstance.h"
#include "QuitPolicy/QuitPolicy.h"
#include "Support/AppIdentity.h"
#include "Support/HeapMemory.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Shell/AppConfig.h"
#include "Talvo_Desk/Shell/InfoList.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include "BuildInfo.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QSystemTrayIcon>

#include <QCoro/QCoroTask>

TALVO_LOG_CATEGORY(lcMain, "AppLifecycle")

using namespace talvo;

namespace {

// The account lines of the tray menu follow the sign-in store.
void showAccount(desk::SignInShell& signIn, QAction* account, QAction* signInAction, QAction* cancelAction,
                 QAction* signOutAction)
{
    auto& store = signIn.store();
    const bool pending = signIn.browser().isPending();
    account->setVisible(store.isSignedIn());
    account->setText(text("auth.menu.signedInAs", store.userName()));
    signInAction->setVisible(!store.isSignedIn() && !pending);
    signInAction->setEnabled(!store.isBusy());
    cancelAction->setVisible(pending);
    signOutAction->setVisible(store.isSignedIn());
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedHeapForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvo-desk"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(applicationName));
    QApplication::setApplicationVersion(QString::fromLatin1(build::version));
    // The app lives in the tray: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    installLogHandler();

    // A second start hands its address (a sign-in callback from the browser) or
    // a plain reopen to the running app and leaves.
    platform::SingleInstance instance(platform::SingleInstance::defaultFolder());
    const auto role = instance.start(platform::SingleInstance::messageForArguments(app.arguments().mid(1)));
    if (role == platform::SingleInstance::Role::forwarded)
        return 0;
    if (role == platform::SingleInstance::Role::unavailable)
        qCWarning(lcMain, "Istanza unica non disponibile: gli avvii successivi non raggiungono questa");

    loadInterfaceTexts(QLocale::system());

    QNetworkAccessManager network;
    platform::SecretServiceKeychain secretService;
    const bool hasKeychain = platform::SecretServiceKeychain::isAvailable();
    desk::SignInShell signIn(
        desk::SignInShell::Setup{QFileInfo(desk::InfoList::mainPath()).dir(), desk::AppConfig::kindeConfigName(),
                                 QUrl(QString::fromLatin1(build::kindeProductionIssuer)),
                                 desk::AppConfig::keychainService(), hasKeychain ? &secretService : nullptr,
                                 [](const QUrl& url) { return QDesktopServices::openUrl(url); }, &Clock::system()},
        network);
    QObject::connect(&instance, &platform::SingleInstance::messageReceived, &signIn, [&signIn](const QString& message) {
        if (!signIn.handleMessage(message))
            qCInfo(lcMain, "Messaggio di un nuovo avvio senza accesso in corso");
    });

    QSystemTrayIcon tray(QIcon::fromTheme(QStringLiteral("audio-input-microphone"),
                                          QIcon(QStringLiteral(":/talvo/resources/talvo-tray.svg"))));
    tray.setToolTip(QString::fromLatin1(applicationName));

    QMenu menu;
    QAction* accountAction = menu.addAction(QString());
    accountAction->setEnabled(false);
    // Says what an installation that cannot sign in lacks; choosing it then shows the whole reason.
    QAction* signInAction = menu.addAction(signIn.signInMenuText());
    QAction* cancelSignInAction = menu.addAction(text("auth.menu.cancelSignIn"));
    QAction* signOutAction = menu.addAction(text("auth.menu.signOut"));
    menu.addSeparator();
    const auto refreshAccount = [&] {
        showAccount(signIn, accountAction, signInAction, cancelSignInAction, signOutAction);
    };
    refreshAccount();
    QObject::connect(&signIn.store(), &auth::DesktopAuthStore::stateChanged, &menu, refreshAccount);
    QObject::connect(&signIn.store(), &auth::DesktopAuthStore::isBusyChanged, &menu, refreshAccount);
    QObject::connect(&signIn.browser(), &platform::BrowserSignIn::pendingChanged, &menu, refreshAccount);
    // The flows never throw; what they end in shows in the store's state and error.
    QObject::connect(signInAction, &QAction::triggered, &signIn,
                     [&signIn] { QCoro::connect(signIn.store().signIn(), &signIn, [] {}); });
    QObject::connect(cancelSignInAction, &QAction::triggered, &signIn, [&signIn] { signIn.browser().cancel(); });
    QObject::connect(signOutAction, &QAction::triggered, &signIn,
                     [&signIn] { QCoro::connect(signIn.store().signOut(), &signIn, [] {}); });
    QAction* quitAction = menu.addAction(text("mac.menu.quit"));
    QObject::connect(quitAction, &QAction::triggered, &app, [] {
        // Nothing records yet and no meeting waits to be saved: the policy lets the app go.
        const auto action = quit::QuitPolicy::decide(quit::RecordingPhase::idle, quit::QuitOrigin::user,
                                                     /*environmentAttached=*/false, /*hasUnsavedMeetings=*/false,
                                                     /*isAudioClosing=*/false, quit::QuitProgress::none);
        if (action == quit::QuitAction::terminateNow) {
            qCInfo(lcMain, "Uscita richiesta dall'utente");
            QApplication::quit();
        }
    });
    tray.setContextMenu(&menu);
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        qCWarning(lcMain, "Area di notifica non disponibile: l'icona potrebbe non essere visibile");
    tray.show();
    QObject::connect(&signIn.store(), &auth::DesktopAuthStore::lastErrorChanged, &tray, [&tray, &signIn] {
        if (!signIn.store().lastErrorText().isEmpty())
            tray.showMessage(QString::fromLatin1(applicationName), signIn.store().lastErrorText(),
                             QSystemTrayIcon::Warning);
    });
    if (!signIn.store().remembersSignIn())
        tray.showMessage(QString::fromLatin1(applicationName), text("auth.notice.notRemembered"),
                         QSystemTrayIcon::Information);
    QCoro::connect(signIn.store().restoreSession(), &signIn, [] {});
    qCInfo(lcMain, "Talvo Desk avviato");
    return app.exec();
}
