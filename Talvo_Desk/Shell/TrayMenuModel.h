#pragma once

// What the tray menu shows and does, while the app has no menu-bar window
// of its own: the account (signed in as, sign in, cancel, sign out), the
// start or stop of a recording, the windows that are part of the app, and
// quit. Every condition and text is decided here; the tray only lays the
// entries out. Main thread only.

#include "Talvo_Desk/MenuBar/MenuBarIcon.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

namespace talvo::desk {

class AppEnvironment;
class SceneHost;

class TrayMenuModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY changed)
    Q_PROPERTY(bool showsAccount READ showsAccount NOTIFY changed)
    Q_PROPERTY(QString accountText READ accountText NOTIFY changed)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(QString signInText READ signInText NOTIFY changed)
    Q_PROPERTY(bool signInEnabled READ signInEnabled NOTIFY changed)
    Q_PROPERTY(bool showsCancelSignIn READ showsCancelSignIn NOTIFY changed)
    Q_PROPERTY(bool showsSignOut READ showsSignOut NOTIFY changed)
    Q_PROPERTY(QString recordText READ recordText NOTIFY changed)
    Q_PROPERTY(bool recordEnabled READ recordEnabled NOTIFY changed)
    Q_PROPERTY(QStringList windows READ windows NOTIFY changed)

public:
    // `scenes` may be null: no window is listed.
    TrayMenuModel(AppEnvironment& environment, SceneHost* scenes, QObject* parent = nullptr);

    // The tray item's label: the recording, its capture health and whether
    // live transcription can run on this machine.
    MenuBarIcon icon() const;
    // The symbol the tray icon shows (a DesignKit symbol name).
    QString symbol() const;
    // The ink of the symbol, read on light and dark panels alike (the
    // desktop tells the app nothing about the tray's background): red while
    // recording, orange while its capture is in trouble, the app's blue
    // otherwise.
    static QColor symbolColor(const MenuBarIcon& icon);
    QColor symbolColor() const { return symbolColor(icon()); }
    QString toolTip() const;
    bool showsAccount() const;
    QString accountText() const;
    bool showsSignIn() const;
    // "Sign in…", or what this installation lacks to sign in.
    QString signInText() const;
    bool signInEnabled() const;
    bool showsCancelSignIn() const;
    bool showsSignOut() const;
    QString recordText() const;
    bool recordEnabled() const;
    // The ids of the windows that can be opened, in menu order.
    QStringList windows() const;
    static QString windowTitle(const QString& sceneID);

    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void openWindow(const QString& sceneID);
    // Through the quit policy, as the user's own quit.
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void changed();

private:
    AppEnvironment& environment_;
    SceneHost* scenes_;
};

} // namespace talvo::desk
