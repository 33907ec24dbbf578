#pragma once

// The commands at the foot of the tray window: the signed-in account (its
// monogram, its address, its name as help; opened in the library, signed
// out from its menu), the library, the settings where the app has them, and
// quit, off while a meeting is saved before quitting. Signals only when a
// value reads differently. Main thread only.

#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::auth {
struct AuthUser;
}

namespace talvo::desk {

class MenuBarEnvironment;

class MenuBarAccountModel final : public talvo::desk::MenuBarPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    Q_PROPERTY(bool showsAccount READ showsAccount NOTIFY changed)
    Q_PROPERTY(QString accountInitials READ accountInitials NOTIFY changed)
    Q_PROPERTY(QString accountText READ accountText NOTIFY changed)
    Q_PROPERTY(QString accountHelp READ accountHelp NOTIFY changed)
    Q_PROPERTY(bool showsSettings READ showsSettings NOTIFY changed)
    Q_PROPERTY(bool canQuit READ canQuit NOTIFY changed)

public:
    // The environment must outlive the model.
    explicit MenuBarAccountModel(MenuBarEnvironment& environment, QObject* parent = nullptr);

    bool showsAccount() const;
    QString accountInitials() const;
    QString accountText() const;
    QString accountHelp() const;
    // One or two capitals from the name, else the e-mail's part before "@", else the subject.
    static QString initials(const auth::AuthUser& user);
    bool showsSettings() const;
    bool canQuit() const;

    Q_INVOKABLE void signOut();
    Q_INVOKABLE void openLibrary();
    Q_INVOKABLE void openAccount();
    Q_INVOKABLE void openSettings();
    // Nothing while a meeting is saved before quitting.
    Q_INVOKABLE void quit();
};

} // namespace talvo::desk
