/*
 * Obtains, refreshes and forgets the tokens of one session, keeping them in memory and in the
 * token store. A sign-in runs authorizationRequest(), then exchange() with the code and the
 * verifier; afterwards validAccessToken() loads the stored tokens if needed and refreshes them
 * when they are about to expire. Callers that need a refresh at the same time share one Flight.
 * generation_ rises with every exchange() and clear(), and work that was suspended meanwhile
 * compares it to learn that its result is outdated.
 */
#include "DesktopAuth/KindeTokenService.h"

#include "DesktopAuth/AuthError.h"
#include "DesktopAuth/HttpExchange.h"
#include "DesktopAuth/Settle.h"
#include "Support/Async/ThreadAnchor.h"
#include "Support/Coding/Json.h"

#include <QNetworkRequest>
#include <QStringDecoder>

#include <coroutine>

namespace {
// QStringLiteral inside a braced list in a coroutine trips GCC 12.
inline QString latin(const char* text) { return QString::fromLatin1(text); }
} // namespace

namespace talvo::auth {

namespace {

// A refresh answer may leave out the refresh token and the ID token; runRefresh() then carries
// over the previous ones.
struct TokenResponse {
    QString access_token;
    std::optional<QString> refresh_token;
    std::optional<QString> id_token;
    std::optional<double> expires_in;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.access_token, "access_token");
        v(r.refresh_token, "refresh_token");
        v(r.id_token, "id_token");
        v(r.expires_in, "expires_in");
    }
};

// Only the error code is read, since it decides whether the session is over or the request merely
// failed.
struct OAuthErrorBody {
    QString error;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.error, "error");
    }
};

QString statusText(int status, const QByteArray& body)
{
    QString text = QStringLiteral("HTTP %1 ").arg(status);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(body);
    // A body that is not valid UTF-8 is left out, leaving just "HTTP 502 "; otherwise at most 200
    // characters of it are kept.
    if (!decoder.hasError())
        text += decoded.left(200);
    return text;
}

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

// Works on UTF-8 bytes, so "è" becomes "%C3%A8", a space becomes "%20" and a plus sign "%2B",
// which a form parser would otherwise read as a space.
QByteArray percentEncoded(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (isUnreserved(c)) {
            out += c;
        } else {
            out += '%';
            // Without the cast, a byte above 0x7F could be negative where char is signed and give
            // the wrong digits. The padding turns 0x0A into "0A" rather than "A".
            out += QByteArray::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, '0');
        }
    }
    return out;
}

// Replaces the whole query, keeping the items in the given order.
QUrl withQuery(QUrl url, const QList<std::pair<QString, QString>>& items)
{
    QByteArray query;
    for (const auto& [name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

// Only the challenge travels through the browser; the verifier stays with the caller until
// exchange() sends it.
QUrl authorizationUrl(const QUrl& endpoint, const KindeConfiguration& configuration, const QString& state,
                      const QString& challenge)
{
    return withQuery(endpoint,
                     {
                         {latin("client_id"), configuration.clientId},
                         {latin("redirect_uri"), configuration.redirectUri},
                         {latin("response_type"), latin("code")},
                         {latin("scope"), configuration.scope},
                         {latin("state"), state},
                         {latin("code_challenge"), challenge},
                         {latin("code_challenge_method"), latin("S256")},
                     });
}

QUrl endSessionUrl(const QUrl& endpoint, const KindeConfiguration& configuration)
{
    return withQuery(endpoint,
                     {{latin("client_id"), configuration.clientId},
                      {latin("post_logout_redirect_uri"), configuration.postLogoutRedirectUri}});
}

} // namespace

// One refresh on the wire and everyone waiting for it.
struct KindeTokenService::Flight {
    // Set last, once result or error is filled in, so whoever sees it true can read the outcome.
    bool done = false;
    std::optional<TokenSet> result;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;

    // The waiter's own shared_ptr keeps the flight alive.
    struct Awaiter {
        Flight* flight;
        // A flight that finished before the caller got here is not waited for; its waiter list has
        // already been woken and would not be again.
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> handle) { flight->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };
};

KindeTokenService::KindeTokenService(KindeConfiguration configuration, QNetworkAccessManager& network,
                                     TokenStore& store, Options options, QObject* parent)
    : QObject(parent)
    , configuration_(std::move(configuration))
    , network_(network)
    , store_(store)
    , clock_(options.clock ? *options.clock : Clock::system())
    , random_(options.random ? std::move(options.random) : SecureRandomSource(&PKCE::systemRandom))
{
}

KindeTokenService::~KindeTokenService() = default;

QCoro::Task<> KindeTokenService::loadStoredTokens()
{
    if (loaded_)
        co_return;
    // The store read suspends, so the generation is noted first and compared afterwards. Two
    // callers may both read the store; the first to finish sets loaded_ and the second then leaves
    // tokens_ alone, as they may have been refreshed since.
    const qint64 started = generation_;
    std::optional<TokenSet> stored = co_await store_.load();
    // An exchange or a clear meanwhile is newer than what the store held.
    if (loaded_ || generation_ != started)
        co_return;
    // Set even when the store held nothing, so an empty store is not read again.
    loaded_ = true;
    tokens_ = std::move(stored);
}

QCoro::Task<OIDCEndpoints> KindeTokenService::loadEndpoints()
{
    // Only a successful discovery is kept. After a failure the next call tries again.
    if (endpoints_) {
        OIDCEndpoints cached = *endpoints_;
        co_return std::move(cached);
    }
    OIDCEndpoints found = co_await OIDCEndpoints::discover(configuration_.issuer, network_);
    endpoints_ = found;
    co_return std::move(found);
}

QCoro::Task<KindeTokenService::AuthorizationRequest> KindeTokenService::authorizationRequest()
{
    // Checked before discovery, so an app without a client id fails without touching the network.
    if (!configuration_.hasClientId())
        throw AuthError(AuthError::Kind::missingClientId);
    const OIDCEndpoints endpoints = co_await loadEndpoints();
    AuthorizationRequest request;
    request.verifier = PKCE::randomString(32, random_);
    request.state = PKCE::randomString(16, random_);
    const QString challenge = PKCE::challenge(request.verifier);
    request.url = authorizationUrl(endpoints.authorization, configuration_, request.state, challenge);
    if (!request.url.isValid())
        throw AuthError::discoveryFailed(endpoints.authorization.toString(QUrl::FullyEncoded));
    co_return std::move(request);
}

QCoro::Task<TokenSet> KindeTokenService::exchange(QString code, QString verifier)
{
    QHash<QString, QString> form;
    form.insert(latin("grant_type"), latin("authorization_code"));
    form.insert(latin("client_id"), configuration_.clientId);
    form.insert(latin("code"), code);
    // OAuth requires the same redirect address here as in the authorization request, so both take
    // it from the configuration.
    form.insert(latin("redirect_uri"), configuration_.redirectUri);
    form.insert(latin("code_verifier"), verifier);
    TokenSet tokens = co_await requestTokens(std::move(form));
    // Reached only when the provider accepted the code; a failed exchange leaves the current
    // session as it was. The new generation makes a refresh or store read still under way discard
    // its result, and the memory is updated before the save suspends.
    generation_ += 1;
    refreshFlight_.reset();
    tokens_ = tokens;
    loaded_ = true;
    co_await store_.save(tokens);
    co_return std::move(tokens);
}

// Returns nothing when nobody is signed in, and throws when there was a session but no usable
// token could be obtained. forceRefresh skips the expiry check, for a token that looks valid by
// the clock.
QCoro::Task<std::optional<QString>> KindeTokenService::validAccessToken(bool forceRefresh)
{
    co_await loadStoredTokens();
    if (!tokens_)
        co_return std::nullopt;
    if (!forceRefresh && !tokens_->expiresSoon(clock_.now(), tokenExpiryMarginSeconds))
        co_return std::optional<QString>(tokens_->accessToken);
    if (tokens_->refreshToken) {
        const TokenSet refreshed = co_await refresh(*tokens_->refreshToken);
        co_return std::optional<QString>(refreshed.accessToken);
    }
    // With no refresh token the session cannot be renewed and is dropped. This also happens on a
    // forced refresh, even if the access token has time left.
    co_await clear();
    throw AuthError(AuthError::Kind::notAuthenticated);
}

std::shared_ptr<KindeTokenService::Flight> KindeTokenService::startRefresh(const QString& refreshToken)
{
    auto flight = std::make_shared<Flight>();
    // Published before the request starts: runRefresh() resets this member when it ends, and
    // assigning it afterwards could leave a finished flight in place.
    refreshFlight_ = flight;
    runRefresh(flight, refreshToken); // ends on its own and wakes the waiters
    return flight;
}

QCoro::Task<TokenSet> KindeTokenService::refresh(QString refreshToken)
{
    // When a flight is already under way its outcome is shared and the token passed in goes
    // unused. A second request could present a refresh token that the first has just rotated away.
    const std::shared_ptr<Flight> flight = refreshFlight_ ? refreshFlight_ : startRefresh(refreshToken);
    co_await Flight::Awaiter{flight.get()};
    if (flight->error)
        std::rethrow_exception(flight->error);
    // A copy, because several waiters may read the same result.
    co_return TokenSet(*flight->result);
}

QCoro::Task<> KindeTokenService::runRefresh(std::shared_ptr<Flight> flight, QString refreshToken)
{
    const qint64 started = generation_;
    QHash<QString, QString> form;
    form.insert(latin("grant_type"), latin("refresh_token"));
    form.insert(latin("client_id"), configuration_.clientId);
    form.insert(latin("refresh_token"), refreshToken);
    // settle() hands back a failure as a value, so the code below still runs and wakes the
    // waiters.
    auto outcome = co_await settle(requestTokens(std::move(form)));
    std::optional<TokenSet> answer = std::move(outcome.value);
    const std::exception_ptr failure = outcome.error;
    const bool sameSession = generation_ == started;
    // refreshFlight_ is left alone here: exchange() or clear() has already reset it, and it may by
    // now hold a newer flight.
    if (!sameSession) {
        // A sign-out or a new sign-in came first: the answer belongs to no one now.
        flight->error = std::make_exception_ptr(AuthError(AuthError::Kind::sessionChanged));
    } else if (answer) {
        if (!answer->idToken && tokens_)
            answer->idToken = tokens_->idToken;
        if (!answer->refreshToken)
            answer->refreshToken = refreshToken;
        tokens_ = *answer;
        // Callers arriving during the save find the new tokens in memory and no flight to join,
        // while those already waiting resume only after the save.
        refreshFlight_.reset();
        flight->result = *answer;
        co_await store_.save(*answer);
    } else {
        flight->error = failure;
        // co_await is not allowed inside a catch handler, so the handler only records the verdict
        // and clear() runs after it.
        bool rejected = false;
        try {
            std::rethrow_exception(failure);
        } catch (const AuthError& e) {
            rejected = e.kind() == AuthError::Kind::tokenRejected;
        } catch (...) {
        }
        // Only a rejection by the provider ends the session. After a timeout or an HTTP 500 the
        // tokens stay and the next call can start a new refresh.
        if (rejected)
            co_await clear();
        else if (refreshFlight_ == flight)
            refreshFlight_.reset();
    }
    flight->done = true;
    for (const std::coroutine_handle<> waiter : std::exchange(flight->waiters, {}))
        postResumption(this, waiter);
}

QByteArray KindeTokenService::formBody(const QHash<QString, QString>& form)
{
    QByteArray body;
    // QHash has no fixed order, which does no harm because form fields are identified by name.
    for (auto it = form.constBegin(); it != form.constEnd(); ++it) {
        if (!body.isEmpty())
            body += '&';
        body += percentEncoded(it.key()) + '=' + percentEncoded(it.value());
    }
    return body;
}

QCoro::Task<TokenSet> KindeTokenService::requestTokens(QHash<QString, QString> form)
{
    const OIDCEndpoints endpoints = co_await loadEndpoints();
    QNetworkRequest request(endpoints.token);
    request.setTransferTimeout(60'000);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const HttpAnswer answer = co_await exchangeHttp(network_, request, true, formBody(form));
    // A 400 with "invalid_grant" is a rejection, while "invalid_request" or a body that does not
    // decode falls through to the general failure below, which does not sign the user out.
    if (answer.status == 400 || answer.status == 401) {
        std::optional<QString> code;
        try {
            code = decodeJson<OAuthErrorBody>(answer.body).error;
        } catch (const DecodeError&) {
        }
        if (code
            && (*code == QLatin1String("invalid_grant") || *code == QLatin1String("invalid_client")
                || *code == QLatin1String("unauthorized_client")))
            throw AuthError::tokenRejected(statusText(answer.status, answer.body));
    }
    if (answer.status < 200 || answer.status > 299)
        throw AuthError::tokenRequestFailed(statusText(answer.status, answer.body));
    const auto response = decodeJson<TokenResponse>(answer.body);
    TokenSet tokens;
    tokens.accessToken = response.access_token;
    tokens.refreshToken = response.refresh_token;
    tokens.idToken = response.id_token;
    // Counted from the moment the answer is processed: at 12:00:00 an expires_in of 900 gives
    // 12:15:00, and a missing one counts as an hour, giving 13:00:00.
    tokens.expiresAt = clock_.now().addingSeconds(response.expires_in.value_or(3600.0));
    co_return std::move(tokens);
}

QCoro::Task<> KindeTokenService::clear()
{
    // Everything in memory changes before the store call can suspend, so the sign-out takes effect
    // at once. Setting loaded_ keeps a later call from reading back tokens whose removal is still
    // pending.
    generation_ += 1;
    refreshFlight_.reset();
    tokens_.reset();
    loaded_ = true;
    co_await store_.remove();
}

QCoro::Task<std::optional<QUrl>> KindeTokenService::logoutURL()
{
    // A failed discovery becomes an empty result instead of an exception. No token is needed for
    // the address, so it can still be built after clear().
    auto discovered = co_await settle(loadEndpoints());
    if (discovered.error)
        co_return std::nullopt;
    const std::optional<OIDCEndpoints> endpoints = std::move(discovered.value);
    if (!endpoints->endSession)
        co_return std::nullopt;
    const QUrl url = endSessionUrl(*endpoints->endSession, configuration_);
    if (!url.isValid())
        co_return std::nullopt;
    co_return std::optional<QUrl>(url);
}

} // namespace talvo::auth
