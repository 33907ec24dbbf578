#pragma once

// The one owner of the sign-in tokens. It speaks OpenID Connect with the
// identity provider for a public client that proves itself with PKCE:
// discovers and caches the provider's endpoints, builds the authorization
// request, exchanges the code for tokens, hands out a valid access token
// (refreshing it shortly before it expires, one refresh at a time), forgets
// everything at sign-out and builds the end-session address. It keeps no
// signed-in state of its own: the sign-in store drives it.
//
// Threads: lives on one thread (the main thread in the app) and every call is
// made there; operations interleave only where they wait (discovery, the
// token request, the keychain), and a generation counter, raised by every
// exchange and every clear, keeps a late refresh answer of an earlier session
// out of the current one.

#include "DesktopAuth/KindeConfiguration.h"
#include "DesktopAuth/Pkce.h"
#include "DesktopAuth/TokenSet.h"
#include "DesktopAuth/TokenStore.h"
#include "Support/Clock.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace talvo::auth {

struct KindeTokenServiceOptions {
    const Clock* clock = nullptr; // the system's when absent
    SecureRandomSource random;    // the kernel's when absent
};

class KindeTokenService final : public QObject {
    Q_OBJECT
public:
    using Options = KindeTokenServiceOptions;

    struct AuthorizationRequest {
        QUrl url;
        QString verifier;
        QString state;
    };

    // `network` and `store` must outlive the service. Nothing is read yet:
    // loadStoredTokens() reads the store.
    KindeTokenService(KindeConfiguration configuration, QNetworkAccessManager& network, TokenStore& store,
                      Options options = {}, QObject* parent = nullptr);
    ~KindeTokenService() override;

    const KindeConfiguration& configuration() const { return configuration_; }
    TokenStore& store() const { return store_; }

    // Reads the stored tokens once; later calls, and calls after an exchange
    // or a clear, change nothing.
    QCoro::Task<> loadStoredTokens();

    bool hasTokens() const { return tokens_.has_value(); }
    std::optional<TokenSet> currentTokens() const { return tokens_; }

    // Discovery, cached for the life of the service once it succeeded.
    QCoro::Task<OIDCEndpoints> loadEndpoints();
    // The authorization address with a fresh verifier and state, which the
    // caller keeps for the callback and the exchange. Throws AuthError
    // missingClientId, before any discovery, when the registration has none.
    QCoro::Task<AuthorizationRequest> authorizationRequest();
    // The code for tokens; on success they are the current session, stored.
    QCoro::Task<TokenSet> exchange(QString code, QString verifier);
    // The access token, refreshed first when forced or within 60 s of its
    // expiry; nothing when nobody is signed in. Throws AuthError
    // notAuthenticated (and forgets everything) when a refresh is needed and
    // there is no refresh token; refresh() errors otherwise.
    QCoro::Task<std::optional<QString>> validAccessToken(bool forceRefresh);
    // Single flight: a call while a refresh is under way joins it, and every
    // caller gets the same outcome. A refused refresh (tokenRejected) forgets
    // everything; an answer that arrives after an exchange or a clear is
    // dropped and reported as sessionChanged.
    QCoro::Task<TokenSet> refresh(QString refreshToken);
    // One form POST to the token endpoint.
    QCoro::Task<TokenSet> requestTokens(QHash<QString, QString> form);
    // Forgets the tokens at once (memory, before returning to the caller's
    // next statement) and removes them from the store; the task ends once
    // the store is done. A refresh under way is left to finish unheard.
    QCoro::Task<> clear();
    // The end-session address, or nothing when the provider has none or
    // discovery fails.
    QCoro::Task<std::optional<QUrl>> logoutURL();

    // The body of a token request; each name and value percent-encoded, with
    // letters, digits and "-._~" left alone.
    static QByteArray formBody(const QHash<QString, QString>& form);

private:
    struct Flight;
    std::shared_ptr<Flight> startRefresh(const QString& refreshToken);
    QCoro::Task<> runRefresh(std::shared_ptr<Flight> flight, QString refreshToken);

    KindeConfiguration configuration_;
    QNetworkAccessManager& network_;
    TokenStore& store_;
    const Clock& clock_;
    SecureRandomSource random_;
    std::optional<OIDCEndpoints> endpoints_;
    std::optional<TokenSet> tokens_;
    std::shared_ptr<Flight> refreshFlight_;
    qint64 generation_ = 0;
    bool loaded_ = false;
};

} // namespace talvo::auth
