#include "TestSupport/Identity/FakeIdentityProvider.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QUuid>

#include <mutex>

namespace talvo::testing {

struct PendingCode {
    QString challenge;
    QString redirectUri;
};

struct FakeIdentityProvider::State {
    mutable std::mutex mutex;
    Registration registration;
    User user;
    std::chrono::seconds lifetime{3600};
    bool offersEndSession = true;
    std::optional<int> discoveryStatus;
    std::optional<QString> nextAuthorizationError;
    QList<TokenFailure> tokenFailures;
    std::optional<ReplyGate> tokenGate;
    QMap<QString, PendingCode> codes;
    QSet<QString> refreshTokens;
    qsizetype discoveryRequests = 0;
    qsizetype authorizationRequests = 0;
    QMap<QString, qsizetype> tokenRequests;
    QString lastAccessToken;
    int issued = 0;
};

namespace {

QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray jsonText(const QString& text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += '\\';
        out += QString(c).toUtf8();
    }
    return out + '"';
}

QMap<QString, QString> parseForm(const QByteArray& body)
{
    QMap<QString, QString> form;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        auto decode = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
        form.insert(decode(pair.left(equals)), decode(pair.mid(equals + 1)));
    }
    return form;
}

FakeReply oauthError(int status, const char* error)
{
    return FakeReply::json(status, QByteArray("{\"error\":\"") + error + "\"}");
}

} // namespace

FakeIdentityProvider::FakeIdentityProvider() : FakeIdentityProvider(Registration{}) {}

FakeIdentityProvider::FakeIdentityProvider(Registration registration) : state_(std::make_shared<State>())
{
    state_->registration = std::move(registration);
    const QString base = server_.baseUrl().toString();
    auto state = state_;

    server_.route(QStringLiteral("GET"), QStringLiteral("/.well-known/openid-configuration"))
        .replyWith([state, base](const RecordedRequest&) {
            std::lock_guard lock(state->mutex);
            state->discoveryRequests += 1;
            if (state->discoveryStatus)
                return FakeReply::empty(*state->discoveryStatus);
            QByteArray body = "{\"issuer\":" + jsonText(base)
                + ",\"authorization_endpoint\":" + jsonText(base + QStringLiteral("/oauth2/auth"))
                + ",\"token_endpoint\":" + jsonText(base + QStringLiteral("/oauth2/token"));
            if (state->offersEndSession)
                body += ",\"end_session_endpoint\":" + jsonText(base + QStringLiteral("/logout"));
            body += ",\"code_challenge_methods_supported\":[\"S256\"]}";
            return FakeReply::json(200, body);
        });

    server_.route(QStringLiteral("GET"), QStringLiteral("/oauth2/auth")).replyWith([state](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        state->authorizationRequests += 1;
        const auto value = [&r](const char* name) { return r.queryValue(QString::fromLatin1(name)); };
        if (value("client_id") != state->registration.clientId
            || value("redirect_uri") != state->registration.redirectUri || value("response_type") != u"code"
            || value("code_challenge_method") != u"S256" || value("code_challenge").value_or(QString()).size() != 43)
            return FakeReply::text(400, "richiesta di autorizzazione non valida");
        QUrl target(state->registration.redirectUri);
        QUrlQuery query;
        if (state->nextAuthorizationError) {
            query.addQueryItem(QStringLiteral("error"), *std::exchange(state->nextAuthorizationError, std::nullopt));
        } else {
            const QString code = QUuid::createUuid().toString(QUuid::WithoutBraces);
            state->codes.insert(code, {*value("code_challenge"), *value("redirect_uri")});
            query.addQueryItem(QStringLiteral("code"), code);
        }
        if (const auto sentState = value("state"))
            query.addQueryItem(QStringLiteral("state"), *sentState);
        target.setQuery(query);
        return FakeReply::empty(302).withHeader("Location", target.toString(QUrl::FullyEncoded).toUtf8());
    });

    server_.route(QStringLiteral("POST"), QStringLiteral("/oauth2/token")).replyWith([state](const RecordedRequest& r) {
        std::unique_lock lock(state->mutex);
        const QMap<QString, QString> form = parseForm(r.body);
        const QString grant = form.value(QStringLiteral("grant_type"));
        state->tokenRequests[grant] += 1;
        std::optional<ReplyGate> gate = state->tokenGate;
        const auto held = [&gate](FakeReply reply) { return gate ? reply.heldBy(*gate) : reply; };
        if (!state->tokenFailures.isEmpty()) {
            switch (state->tokenFailures.takeFirst()) {
            case TokenFailure::invalidGrant:
                return held(oauthError(400, "invalid_grant"));
            case TokenFailure::serverError:
                return held(FakeReply::text(500, "errore interno"));
            case TokenFailure::missingFields:
                state->lastAccessToken = QStringLiteral("at-%1").arg(++state->issued);
                return held(FakeReply::json(200, "{\"access_token\":" + jsonText(state->lastAccessToken) + "}"));
            case TokenFailure::malformed:
                return held(FakeReply::json(200, "{\"token\":1}"));
            }
        }
        if (form.value(QStringLiteral("client_id")) != state->registration.clientId)
            return held(oauthError(401, "invalid_client"));
        if (grant == u"authorization_code") {
            const auto it = state->codes.constFind(form.value(QStringLiteral("code")));
            if (it == state->codes.constEnd())
                return held(oauthError(400, "invalid_grant"));
            const PendingCode pending = *it;
            state->codes.erase(it); // a code is good once, whatever the outcome
            const QString challenge = base64Url(QCryptographicHash::hash(
                form.value(QStringLiteral("code_verifier")).toUtf8(), QCryptographicHash::Sha256));
            if (challenge != pending.challenge || form.value(QStringLiteral("redirect_uri")) != pending.redirectUri)
                return held(oauthError(400, "invalid_grant"));
        } else if (grant == u"refresh_token") {
            if (!state->refreshTokens.contains(form.value(QStringLiteral("refresh_token"))))
                return held(oauthError(400, "invalid_grant"));
        } else {
            return held(oauthError(400, "unsupported_grant_type"));
        }
        state->issued += 1;
        state->lastAccessToken = QStringLiteral("at-%1").arg(state->issued);
        const QString refresh = QStringLiteral("rt-%1").arg(state->issued);
        state->refreshTokens.insert(refresh);
        const QByteArray body = "{\"access_token\":" + jsonText(state->lastAccessToken)
            + ",\"refresh_token\":" + jsonText(refresh) + ",\"id_token\":" + jsonText(idToken(state->user))
            + ",\"expires_in\":" + QByteArray::number(state->lifetime.count()) + ",\"token_type\":\"bearer\"}";
        return held(FakeReply::json(200, body));
    });

    server_.route(QStringLiteral("GET"), QStringLiteral("/logout")).reply(FakeReply::text(200, "arrivederci"));
}

FakeIdentityProvider::~FakeIdentityProvider() = default;

QUrl FakeIdentityProvider::issuer() const { return server_.baseUrl(); }

const FakeIdentityProvider::Registration& FakeIdentityProvider::registration() const { return state_->registration; }

void FakeIdentityProvider::setUser(User user)
{
    std::lock_guard lock(state_->mutex);
    state_->user = std::move(user);
}

void FakeIdentityProvider::setTokenLifetime(std::chrono::seconds lifetime)
{
    std::lock_guard lock(state_->mutex);
    state_->lifetime = lifetime;
}

void FakeIdentityProvider::setOffersEndSession(bool offered)
{
    std::lock_guard lock(state_->mutex);
    state_->offersEndSession = offered;
}

void FakeIdentityProvider::setDiscoveryStatus(std::optional<int> status)
{
    std::lock_guard lock(state_->mutex);
    state_->discoveryStatus = status;
}

void FakeIdentityProvider::failNextAuthorization(QString error)
{
    std::lock_guard lock(state_->mutex);
    state_->nextAuthorizationError = std::move(error);
}

void FakeIdentityProvider::scriptTokenFailure(TokenFailure failure)
{
    std::lock_guard lock(state_->mutex);
    state_->tokenFailures.append(failure);
}

void FakeIdentityProvider::holdTokenAnswers(ReplyGate gate)
{
    std::lock_guard lock(state_->mutex);
    state_->tokenGate = std::move(gate);
}

QUrl FakeIdentityProvider::authorize(const QUrl& authorizationUrl)
{
    QNetworkAccessManager network;
    QNetworkRequest request(authorizationUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    const bool finished = waitUntil([reply] { return reply->isFinished(); });
    QUrl target;
    if (finished && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 302)
        target = QUrl(QString::fromUtf8(reply->rawHeader("Location")), QUrl::StrictMode);
    delete reply;
    return target;
}

qsizetype FakeIdentityProvider::discoveryRequestCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->discoveryRequests;
}

qsizetype FakeIdentityProvider::authorizationRequestCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->authorizationRequests;
}

qsizetype FakeIdentityProvider::tokenRequestCount(const QString& grantType) const
{
    std::lock_guard lock(state_->mutex);
    return state_->tokenRequests.value(grantType);
}

qsizetype FakeIdentityProvider::liveRefreshTokenCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->refreshTokens.size();
}

QString FakeIdentityProvider::lastAccessToken() const
{
    std::lock_guard lock(state_->mutex);
    return state_->lastAccessToken;
}

QString FakeIdentityProvider::idToken(const User& user)
{
    QByteArray payload = "{\"sub\":" + jsonText(user.subject);
    if (user.email)
        payload += ",\"email\":" + jsonText(*user.email);
    if (user.name)
        payload += ",\"name\":" + jsonText(*user.name);
    if (user.emailVerified)
        payload += *user.emailVerified ? ",\"email_verified\":true" : ",\"email_verified\":false";
    payload += "}";
    return base64Url("{\"alg\":\"none\",\"typ\":\"JWT\"}") + QLatin1Char('.') + base64Url(payload) + QLatin1Char('.');
}

} // namespace talvo::testing
