#pragma once

// The account tab of the settings window: who is signed in, with a way out,
// or a note and a way in; where the installation can never sign in, only a
// note that says so. It follows the sign-in as it changes; a sign-in still
// being restored shows the way in. Main thread only.

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class SettingsEnvironment;

class AccountSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString userText READ userText NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool canSignIn READ canSignIn CONSTANT)
    // What the tab says signed out.
    Q_PROPERTY(QString signedOutNote READ signedOutNote CONSTANT)

public:
    // The environment must outlive the model.
    explicit AccountSettingsModel(SettingsEnvironment& environment, QObject* parent = nullptr);

    bool signedIn() const;
    // The name, else the e-mail, else the account's subject.
    QString userText() const;
    // "" when the account has none.
    QString email() const;
    bool canSignIn() const;
    QString signedOutNote() const;

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void changed();

private:
    SettingsEnvironment& environment_;
};

} // namespace talvo::desk
