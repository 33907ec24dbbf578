#pragma once

// The app's registration with its identity provider (a public OpenID Connect
// client that proves itself with PKCE, so the file holds no secret), and the
// provider's endpoints found through discovery. Pure values, any thread;
// discover() runs on the thread of the network manager.

#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace talvo::auth {

struct KindeConfiguration {
    QUrl issuer;
    QString clientId;
    QString redirectUri;
    QString postLogoutRedirectUri;
    QString scope;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.issuer, "issuer");
        v(r.clientId, "clientId");
        v(r.redirectUri, "redirectUri");
        v(r.postLogoutRedirectUri, "postLogoutRedirectUri");
        v(r.scope, "scope");
    }
    // The issuer must be an absolute address.
    void afterDecode() const;

    friend bool operator==(const KindeConfiguration&, const KindeConfiguration&) = default;

    // The scheme of redirectUri; "quenta-notes" when it has none or does not parse.
    QString callbackScheme() const;

    // False for a build made without the deployment's client id: the
    // provider would refuse every sign-in.
    bool hasClientId() const { return !clientId.trimmed().isEmpty(); }

    // Reads "<name>.json" from the folder. Throws AuthError missingConfiguration
    // (carrying the name) when there is no such file, std::runtime_error when it
    // cannot be read, DecodeError when it does not decode.
    static KindeConfiguration load(const QDir& folder, const QString& name);
    // The file load() reads.
    static QString filePath(const QDir& folder, const QString& name);

    // What the app signs in with when its configuration cannot be read: the
    // provider's production issuer and the app's own addresses, no client id.
    static KindeConfiguration fallback(const QUrl& productionIssuer);

    static constexpr const char* defaultCallbackScheme = "quenta-notes";
};

struct OIDCEndpoints {
    QUrl authorization;
    QUrl token;
    std::optional<QUrl> endSession;
    std::optional<QUrl> userInfo;

    friend bool operator==(const OIDCEndpoints&, const OIDCEndpoints&) = default;

    // The answer of discovery; other keys are ignored.
    struct Document {
        QUrl authorization_endpoint;
        QUrl token_endpoint;
        std::optional<QUrl> end_session_endpoint;
        std::optional<QUrl> userinfo_endpoint;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.authorization_endpoint, "authorization_endpoint");
            v(r.token_endpoint, "token_endpoint");
            v(r.end_session_endpoint, "end_session_endpoint");
            v(r.userinfo_endpoint, "userinfo_endpoint");
        }
    };

    // "<issuer>/.well-known/openid-configuration", one slash between them.
    static QUrl discoveryUrl(const QUrl& issuer);

    // Fetches the provider's discovery document. Throws APIError (transport)
    // when the transfer fails; AuthError discoveryFailed with the discovery
    // address for a status outside 200-299, and with the offending address when
    // the issuer or an endpoint is not https (loopback http aside), so that no
    // code or token ever travels in the clear; DecodeError for a body that does
    // not decode.
    static QCoro::Task<OIDCEndpoints> discover(QUrl issuer, QNetworkAccessManager& network);
};

} // namespace talvo::auth

TALVO_DECLARE_JSON_CODEC(talvo::auth::KindeConfiguration)
TALVO_DECLARE_JSON_CODEC(talvo::auth::OIDCEndpoints::Document)
