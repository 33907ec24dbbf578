// Entry of the tray application.

#include "QuitPolicy/QuitPolicy.h"
#include "Support/AppIdentity.h"
#include "Support/HeapMemory.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include "BuildInfo.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QSystemTrayIcon>

TALVO_LOG_CATEGORY(lcMain, "AppLifecycle")

using namespace talvo;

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
    loadInterfaceTexts(QLocale::system());

    QSystemTrayIcon tray(QIcon::fromTheme(QStringLiteral("audio-input-microphone"),
                                          QIcon(QStringLiteral(":/talvo/resources/talvo-tray.svg"))));
    tray.setToolTip(QString::fromLatin1(applicationName));

    QMenu menu;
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
    qCInfo(lcMain, "Talvo Desk avviato");
    return app.exec();
}
