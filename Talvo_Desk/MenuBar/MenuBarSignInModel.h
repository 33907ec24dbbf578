#pragma once

// The tray window's invitation to sign in: whether a sign-in, sign-out or
// restore runs, how the last one failed, and the sign-in itself. Signals
// only when a value reads differently. Main thread only.

#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class MenuBarEnvironment;

class MenuBarSignInModel final : public talvo::desk::MenuBarPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    Q_PROPERTY(bool isSignInBusy READ isSignInBusy NOTIFY changed)
    Q_PROPERTY(QString signInErrorText READ signInErrorText NOTIFY changed)

public:
    // The environment must outlive the model.
    explicit MenuBarSignInModel(MenuBarEnvironment& environment, QObject* parent = nullptr);

    bool isSignInBusy() const;
    QString signInErrorText() const;
    Q_INVOKABLE void signIn();
};

} // namespace talvo::desk
