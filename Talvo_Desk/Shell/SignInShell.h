#pragma once

// The sign-in of the running app, put together the way the shell needs it:
// the provider registration read from the app's configuration folder (or the
// fallback registration, with the reason kept and every sign-in refused
// with it, since the fallback has no client id), the tokens in the desktop's
// keychain (or, without one, for this session only), the token service, the
// browser hand-off and the sign-in store. Messages of later starts of the app
// (SingleInstance) come in through handleMessage(). Main thread only.

#include "DesktopAuth/DesktopAuthStore.h"
#include "Platform/SignIn/BrowserSignIn.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace talvo::platform {
class Keychain;
}

namespace talvo::auth {
class TokenStore;
}

namespace talvo::desk {

class SignInShell final : public QObject {
    Q_OBJECT
public:
    struct Setup {
        // Where "<configurationName>.json" is read from.
        QDir configurationFolder;
        QString configurationName;
        // The issuer of the fallback registration.
        QUrl productionIssuer;
        QString keychainService;
        // Null when the desktop has no keychain: the tokens then live as long as the app.
        platform::Keychain* keychain = nullptr;
        platform::BrowserSignIn::UrlOpener opener;
        const Clock* clock = &Clock::system();
    };

    // `network` and the keychain must outlive the shell.
    SignInShell(Setup setup, QNetworkAccessManager& network, QObject* parent = nullptr);
    ~SignInShell() override;

    auth::DesktopAuthStore& store() { return *store_; }
    platform::BrowserSignIn& browser() { return *browser_; }
    const auth::KindeConfiguration& configuration() const { return configuration_; }
    // Why the registration could not be read, when the fallback is in use.
    const std::optional<QString>& configurationError() const { return configurationError_; }
    // The tray menu's sign-in entry: "Sign in…", or, when this installation
    // cannot sign in, what it lacks and how to build with it. Choosing it
    // then shows the whole reason as the store's error.
    QString signInMenuText() const;
    // Why this installation can never sign in, in the user's words; none when
    // it can. The windows say it at once instead of offering a sign-in.
    std::optional<QString> signInUnavailableReason() const;

    // A later start's message ("open <address>" or "reopen"). True when the
    // address was the callback that ended the pending sign-in.
    bool handleMessage(const QString& message);

private:
    auth::KindeConfiguration configuration_;
    std::optional<QString> configurationError_;
    std::unique_ptr<auth::TokenStore> tokens_;
    std::unique_ptr<platform::BrowserSignIn> browser_;
    std::unique_ptr<auth::DesktopAuthStore> store_;
};

} // namespace talvo::desk
