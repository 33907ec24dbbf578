/*
 * Reads the app's registration from a JSON file, or builds a substitute without a client id, and
 * turns its issuer into the provider's endpoints. discover() derives the discovery address, checks
 * it, fetches the document, and checks each address found in it before handing the set back.
 * Nothing is cached here: each discover() call makes its own request.
 */
#include "DesktopAuth/KindeConfiguration.h"

#include "DesktopAuth/AuthError.h"
#include "DesktopAuth/HttpExchange.h"
#include "Networking/ServerAddress.h"
#include "Support/Coding/Json.h"

#include <QFile>
#include <QNetworkRequest>

#include <stdexcept>

TALVO_DEFINE_JSON_CODEC(talvo::auth::KindeConfiguration)
TALVO_DEFINE_JSON_CODEC(talvo::auth::OIDCEndpoints::Document)

namespace talvo::auth {

void KindeConfiguration::afterDecode() const
{
    // An address is relative when it has no scheme, so an empty issuer is refused as well.
    if (issuer.isRelative())
        throw DecodeFailure(QStringLiteral("l'emittente deve essere un indirizzo assoluto"));
}

QString KindeConfiguration::callbackScheme() const
{
    const QUrl url(redirectUri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QString::fromLatin1(defaultCallbackScheme);
    return url.scheme();
}

QString KindeConfiguration::filePath(const QDir& folder, const QString& name)
{
    return folder.filePath(name + QStringLiteral(".json"));
}

KindeConfiguration KindeConfiguration::load(const QDir& folder, const QString& name)
{
    QFile file(filePath(folder, name));
    // Existence is tested separately so that a missing file gets its own error, distinct from one
    // that exists but cannot be opened.
    if (!file.exists())
        throw AuthError::missingConfiguration(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    return decodeJson<KindeConfiguration>(file.readAll());
}

KindeConfiguration KindeConfiguration::fallback(const QUrl& productionIssuer)
{
    // The values are matched to the fields by position. The empty client id makes hasClientId()
    // false, so authorizationRequest() stops before any network call.
    return KindeConfiguration{productionIssuer, QString(), QStringLiteral("quenta-notes://kinde_callback"),
                              QStringLiteral("quenta-notes://kinde_logoutcallback"),
                              QStringLiteral("offline openid email profile")};
}

namespace {

// The document hands out where codes and tokens go: https, or the issuer's
// own origin.
void refuseUnsafeEndpoints(const OIDCEndpoints& endpoints, const QUrl& discovery)
{
    // Wrapping the two mandatory addresses in optionals lets one loop cover all four; an endpoint
    // the provider does not offer is skipped.
    for (const std::optional<QUrl>& endpoint :
         {std::optional<QUrl>(endpoints.authorization), std::optional<QUrl>(endpoints.token), endpoints.endSession,
          endpoints.userInfo}) {
        if (endpoint && !net::isAcceptableHandedOutAddress(*endpoint, discovery))
            throw AuthError::discoveryFailed(endpoint->toString(QUrl::FullyEncoded));
    }
}

OIDCEndpoints endpointsOf(const OIDCEndpoints::Document& document)
{
    // Positional too: the last two fields share a type, so reordering them in either struct would
    // swap the addresses without a compile error.
    return OIDCEndpoints{document.authorization_endpoint, document.token_endpoint, document.end_session_endpoint,
                         document.userinfo_endpoint};
}

} // namespace

QUrl OIDCEndpoints::discoveryUrl(const QUrl& issuer)
{
    QUrl url = issuer;
    QString path = url.path();
    // An issuer path of "/tenant" or "/tenant/" gives "/tenant/.well-known/openid-configuration",
    // and an empty path gives "/.well-known/openid-configuration".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral(".well-known/openid-configuration"));
    return url;
}

QCoro::Task<OIDCEndpoints> OIDCEndpoints::discover(QUrl issuer, QNetworkAccessManager& network)
{
    const QUrl url = discoveryUrl(issuer);
    if (!net::isAcceptableServerAddress(url))
        throw AuthError::discoveryFailed(url.toString(QUrl::FullyEncoded));
    QNetworkRequest request(url);
    request.setTransferTimeout(60'000);
    const HttpAnswer answer = co_await exchangeHttp(network, request, false, {});
    // Redirects are not followed, so a 301 arrives here as an answer and counts as a failed
    // discovery.
    if (answer.status < 200 || answer.status > 299)
        throw AuthError::discoveryFailed(url.toString(QUrl::FullyEncoded));
    const auto document = decodeJson<Document>(answer.body);
    OIDCEndpoints endpoints = endpointsOf(document);
    refuseUnsafeEndpoints(endpoints, url);
    co_return std::move(endpoints);
}

} // namespace talvo::auth
