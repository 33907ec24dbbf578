#pragma once

// The sign-in as the windows' ports tell it. The state is the sign-in
// store's own (`unknown` while it is restored at launch, then `signedOut` or
// `signedIn`), so no window names it again. The library's home, the tray
// window and the tray menu read the whole sign-in part below; the library's
// listing the state alone. Main thread only.

#include "DesktopAuth/DesktopAuthStore.h"

#include <QObject>
#include <QString>

#include <optional>

namespace talvo::desk {

using SignIn = auth::AuthState::Kind;

class SignInEnvironment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual SignIn signInState() const = 0;
    // The signed-in user; nothing unless signed in.
    virtual std::optional<auth::AuthUser> signedInUser() const = 0;
    // A sign-in, sign-out or restore is running.
    virtual bool isSignInBusy() const = 0;
    virtual std::optional<QString> signInError() const = 0;
    // Why this installation can never sign in; none when it can.
    virtual std::optional<QString> signInUnavailableReason() const = 0;

    // These start their work and return at once; it runs to its end on the
    // main thread and reports through the state above.
    virtual void signIn() = 0;
    virtual void signOut() = 0;

Q_SIGNALS:
    void signInChanged();
};

} // namespace talvo::desk
