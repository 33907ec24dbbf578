#pragma once

// The account at the foot of the library's sidebar and in its popover: who
// is signed in (display name, e-mail line, avatar initials), the sign-in
// while nobody is, and the popover's rows (settings, review of the
// onboarding, sign-out), each of which closes the popover before it acts.
// Whether the popover is open is the library navigation's, so that the
// command palette and the tray can open it too. Main thread only.

#include "DesktopAuth/DesktopAuthStore.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class HomeEnvironment;
class LibraryNavigation;

class AccountMenuModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    // "unknown", "signedOut" or "signedIn".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    // Empty when it would repeat the display name.
    Q_PROPERTY(QString emailLine READ emailLine NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(bool isAccountPresented READ isAccountPresented WRITE setAccountPresented NOTIFY presentedChanged)
    // False where this installation can never sign in: the signed-out footer offers no sign-in.
    Q_PROPERTY(bool canSignIn READ canSignIn CONSTANT)
    // What the signed-out footer says under its title.
    Q_PROPERTY(QString signedOutSubtitle READ signedOutSubtitle CONSTANT)

public:
    AccountMenuModel(HomeEnvironment& environment, LibraryNavigation& navigation, QObject* parent = nullptr);

    // The name, else the e-mail, else the subject; a present but empty name counts.
    static QString displayName(const auth::AuthUser& user);
    // The e-mail, when the display name is the name and the e-mail differs from it.
    static QString emailLine(const auth::AuthUser& user);
    // The first letters of the first two words of the name (or, when it is
    // blank, of the e-mail's part before "@", or of the subject); "?" without any.
    static QString initials(const auth::AuthUser& user);

    QString state() const;
    bool isBusy() const;
    bool canSignIn() const;
    QString signedOutSubtitle() const;
    QString displayName() const;
    QString emailLine() const;
    QString initials() const;
    bool isAccountPresented() const;
    void setAccountPresented(bool presented);

    // The footer's account button.
    Q_INVOKABLE void presentAccount() { setAccountPresented(true); }
    // The footer's buttons: nothing to close.
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void signIn();
    // The popover's header button and rows.
    Q_INVOKABLE void popoverSignIn();
    Q_INVOKABLE void popoverOpenSettings();
    Q_INVOKABLE void popoverReviewOnboarding();
    Q_INVOKABLE void popoverSignOut();

signals:
    void changed();
    void presentedChanged();

private:
    std::optional<auth::AuthUser> user() const;

    HomeEnvironment& environment_;
    LibraryNavigation& navigation_;
};

} // namespace talvo::desk
