#pragma once

// A stand-in for the OpenID Connect identity provider on a loopback
// FakeHttpServer, for a public client with PKCE (S256):
//
//     FakeIdentityProvider idp({.clientId = "desk", .redirectUri = "quenta-notes://kinde_callback"});
//     idp.setUser({"kp_1", "ada@example.com", "Ada"});
//     ... configuration with issuer idp.issuer() ...
//     idp.scriptTokenFailure(FakeIdentityProvider::TokenFailure::invalidGrant);
//     EXPECT_EQ(idp.tokenRequestCount("refresh_token"), 1);
//
// Routes: "/.well-known/openid-configuration" (discovery), "/oauth2/auth"
// (authorize: checks the client, the redirect address and the S256
// challenge, then redirects with a code and the state, or with an error on
// request), "/oauth2/token" (authorization-code grant with the verifier
// checked and codes good once; refresh-token grant), "/logout". ID tokens
// are unsigned JWTs carrying "sub", "email" and "name".
//
// Threads: as FakeHttpServer; scripting and counts are safe from any thread.

#include "TestSupport/FakeHttpServer.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace talvo::testing {

class FakeIdentityProvider {
public:
    struct Registration {
        QString clientId = QStringLiteral("talvo-desk-test");
        QString redirectUri = QStringLiteral("quenta-notes://kinde_callback");
        QString postLogoutRedirectUri = QStringLiteral("quenta-notes://kinde_logoutcallback");
    };

    struct User {
        QString subject = QStringLiteral("kp_ada");
        std::optional<QString> email = QStringLiteral("ada@example.com");
        std::optional<QString> name = QStringLiteral("Ada Lovelace");
        // The "email_verified" claim; none leaves it out.
        std::optional<bool> emailVerified;
    };

    enum class TokenFailure {
        invalidGrant,  // 400 {"error":"invalid_grant"}
        serverError,   // 500
        missingFields, // 200 with only "access_token" (no refresh or ID token, no expiry)
        malformed,     // 200 with a body that is not a token answer
    };

    FakeIdentityProvider();
    explicit FakeIdentityProvider(Registration registration);
    ~FakeIdentityProvider();

    // "http://127.0.0.1:<port>"
    QUrl issuer() const;
    FakeHttpServer& server() { return server_; }
    const Registration& registration() const;

    void setUser(User user);
    // Access tokens live this long (the "expires_in" of answers).
    void setTokenLifetime(std::chrono::seconds lifetime);
    // Discovery leaves out "end_session_endpoint".
    void setOffersEndSession(bool offered);
    // Discovery answers this status with no body.
    void setDiscoveryStatus(std::optional<int> status);

    // The next authorization redirects with this OAuth error (and the state).
    void failNextAuthorization(QString error);
    // The next token request (any grant) gets this answer instead.
    void scriptTokenFailure(TokenFailure failure);
    // Token answers wait at this gate (a slow provider).
    void holdTokenAnswers(ReplyGate gate);

    // What the browser does with the authorization address: the redirect's
    // target (the callback with code and state, or with an error), or an
    // empty URL when the provider refused the request itself (wrong client,
    // redirect address or challenge).
    QUrl authorize(const QUrl& authorizationUrl);

    qsizetype discoveryRequestCount() const;
    qsizetype authorizationRequestCount() const;
    // Token requests of the grant ("authorization_code", "refresh_token"), answered or not.
    qsizetype tokenRequestCount(const QString& grantType) const;
    // The refresh tokens still accepted.
    qsizetype liveRefreshTokenCount() const;
    // The access token of the newest answer.
    QString lastAccessToken() const;

    // An unsigned JWT with these claims.
    static QString idToken(const User& user);

    struct State;

private:
    FakeHttpServer server_;
    std::shared_ptr<State> state_;
};

} // namespace talvo::testing
