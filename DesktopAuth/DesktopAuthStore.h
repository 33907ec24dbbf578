#pragma once

// The signed-in account of the desktop app. It restores the session at
// launch from the stored tokens, signs the user in through the browser
// (OpenID Connect with PKCE) and out (tokens forgotten at once, the
// provider's sign-out page opened without waiting for it), publishes the
// account state, the last sign-in error and a busy flag, tells the shell
// when the account changes, and hands every HTTP client a token provider
// that also notices a session lost during use. Main thread only.

#include "DesktopAuth/AuthError.h"
#include "DesktopAuth/KindeTokenService.h"
#include "Networking/AccessTokenProvider.h"
#include "Platform/SignIn/WebAuthenticationSession.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::auth {

struct AuthUser {
    QString subject; // empty when the token has no "sub"
    std::optional<QString> email;
    std::optional<QString> name;
    // The provider says the address is the user's ("email_verified"): only
    // then may it tie this account to another one of the same person.
    bool emailVerified = false;

    // From the ID token when there is one, else from the access token.
    static AuthUser fromTokens(const TokenSet& tokens);

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

struct AuthState {
    enum class Kind { unknown, signedOut, signedIn };
    Kind kind = Kind::unknown;
    std::optional<AuthUser> user; // only when signedIn

    static AuthState signedOut() { return {Kind::signedOut, std::nullopt}; }
    static AuthState signedIn(AuthUser user) { return {Kind::signedIn, std::move(user)}; }
    bool isSignedIn() const { return kind == Kind::signedIn; }

    friend bool operator==(const AuthState&, const AuthState&) = default;
};

class DesktopAuthStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool remembersSignIn READ remembersSignIn CONSTANT)
public:
    using UserChangeHandler = std::function<void(const std::optional<AuthUser>&)>;

    // `web` must outlive the store; the service is shared with the token provider.
    DesktopAuthStore(std::shared_ptr<KindeTokenService> service, platform::WebAuthenticationSession& web,
                     const Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~DesktopAuthStore() override;

    const AuthState& state() const { return state_; }
    const std::optional<QString>& lastError() const { return lastError_; }
    bool isBusy() const { return busyFlows_ > 0; }
    bool isSignedIn() const { return state_.isSignedIn(); }
    QString userName() const;
    QString lastErrorText() const { return lastError_.value_or(QString()); }
    // False when the tokens live only as long as the app (no keychain).
    bool remembersSignIn() const { return service_->store().remembersAcrossLaunches(); }

    // Called on every change of account (sign-in of another subject, loss of
    // the account), with the new user or none, before stateChanged.
    void setOnUserChange(UserChangeHandler handler) { onUserChange_ = std::move(handler); }

    // Every later sign-in ends at once in this error, before any page opens:
    // the app as installed cannot sign in (its registration is unusable).
    void refuseSignIns(AuthError reason) { refusal_ = std::move(reason); }
    // Why a sign-in would be refused: the reason given above, or a
    // registration without a client id; nothing when it can go ahead.
    std::optional<AuthError> signInRefusal() const;

    // None of them throws: failures end in state or lastError.
    QCoro::Task<> restoreSession();
    QCoro::Task<> signIn();
    QCoro::Task<> signOut();

    // For the HTTP clients; lives as long as the store.
    net::AccessTokenProvider& tokenProvider();

signals:
    void stateChanged();
    void lastErrorChanged();
    void isBusyChanged();

private:
    class Provider;
    QCoro::Task<> signInSteps();
    void setState(AuthState state);
    void setLastError(std::optional<QString> error);
    void beginFlow();
    void endFlow();
    void checkSessionStillValid();

    std::shared_ptr<KindeTokenService> service_;
    platform::WebAuthenticationSession& web_;
    const Clock& clock_;
    AuthState state_;
    std::optional<QString> lastError_;
    std::optional<AuthError> refusal_;
    int busyFlows_ = 0;
    UserChangeHandler onUserChange_;
    std::unique_ptr<Provider> provider_;
};

} // namespace talvo::auth
