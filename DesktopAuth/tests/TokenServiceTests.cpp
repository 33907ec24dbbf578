/*
 * Follows a session through KindeTokenService: authorization address, code exchange, refresh,
 * clearing and logout address. Results are checked in three places: what the call returns, what
 * the service holds in memory and what lies in the keychain. Time moves when a test advances the
 * clock, and a ReplyGate holds the provider's answer so that other calls can happen in between.
 * The failure tests separate errors that keep the session from those that end it.
 */
#include "DesktopAuth/AuthError.h"
#include "Networking/APIError.h"
#include "SignInFixture.h"

#include <QUrlQuery>

using namespace talvo;
using namespace talvo::auth;
using namespace talvo::auth::testing;
using talvo::testing::FakeIdentityProvider;
using talvo::testing::ReplyGate;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;

namespace {

using TokenServiceTest = SignInFixture;

// The names are compared as a list, so an extra, missing or moved item fails the test.
TEST_F(TokenServiceTest, AuthorizationRequestCarriesExactlySevenItemsInOrder)
{
    auto service = makeService();
    const auto request = runToCompletion(service->authorizationRequest());
    const QList<std::pair<QString, QString>> items = QUrlQuery(request.url).queryItems(QUrl::FullyDecoded);
    QStringList names;
    for (const auto& item : items)
        names.append(item.first);
    EXPECT_EQ(names,
              (QStringList{"client_id", "redirect_uri", "response_type", "scope", "state", "code_challenge",
                           "code_challenge_method"}));
    // Looks at the encoded query because the spaces between scopes must travel as %20; the decoded
    // form would hide a plus sign used in their place.
    EXPECT_TRUE(request.url.query(QUrl::FullyEncoded).contains(u"scope=offline%20openid%20email%20profile"));
    // The address carries the challenge, while the verifier stays in the returned request until
    // the exchange needs it.
    EXPECT_EQ(QUrlQuery(request.url).queryItemValue(QStringLiteral("code_challenge")),
              PKCE::challenge(request.verifier));
    EXPECT_EQ(QUrlQuery(request.url).queryItemValue(QStringLiteral("state")), request.state);
    EXPECT_EQ(request.verifier.size(), 43);
    // Discovery happened once and is kept.
    runToCompletion(service->authorizationRequest());
    EXPECT_EQ(idp.discoveryRequestCount(), 1);
}

TEST_F(TokenServiceTest, SignInFailsWithoutSecureRandomBytes)
{
    auto service = makeService([](std::span<std::byte>) { return false; });
    try {
        runToCompletion(service->authorizationRequest());
        FAIL();
    } catch (const AuthError& e) {
        EXPECT_EQ(e.kind(), AuthError::Kind::secureRandomUnavailable);
    }
}

TEST_F(TokenServiceTest, NoAuthorizationRequestWithoutAClientId)
{
    // An id made of blanks counts as missing, just like an empty one.
    for (const QString& clientId : {QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE(clientId.toStdString());
        KindeConfiguration registration = configuration();
        registration.clientId = clientId;
        auto service = makeServiceWith(registration);
        try {
            runToCompletion(service->authorizationRequest());
            FAIL() << "an authorization address without a client id";
        } catch (const AuthError& e) {
            EXPECT_EQ(e, AuthError(AuthError::Kind::missingClientId));
        }
    }
    // Stands after the loop, so the count covers both client ids.
    EXPECT_EQ(idp.discoveryRequestCount(), 0) << "refused before any network call";
}

TEST_F(TokenServiceTest, ExchangeStoresTheSessionAndCodesWorkOnce)
{
    auto service = makeService();
    const auto request = runToCompletion(service->authorizationRequest());
    const QString code = QUrlQuery(idp.authorize(request.url)).queryItemValue(QStringLiteral("code"));
    // Without this stop, an empty code would make the next exchange fail for the wrong reason and
    // the verifier check would prove nothing.
    ASSERT_FALSE(code.isEmpty());
    // A verifier that does not match the challenge is refused by the provider.
    EXPECT_THROW(runToCompletion(service->exchange(code, PKCE::randomString(32))), AuthError);
    EXPECT_FALSE(service->hasTokens());

    // Starts over with a new request, so the successful exchange does not depend on what the
    // refused one did to the first code.
    const auto second = runToCompletion(service->authorizationRequest());
    const QString code2 = QUrlQuery(idp.authorize(second.url)).queryItemValue(QStringLiteral("code"));
    const TokenSet tokens = runToCompletion(service->exchange(code2, second.verifier));
    EXPECT_EQ(tokens.accessToken, idp.lastAccessToken());
    // The clock has not moved since the exchange, so the expiry can be compared exactly.
    EXPECT_EQ(tokens.expiresAt, clock.now().addingSeconds(3600));
    EXPECT_EQ(storedTokens(), tokens);
    EXPECT_EQ(service->currentTokens(), tokens);
    try {
        runToCompletion(service->exchange(code2, second.verifier));
        FAIL() << "a code was accepted twice";
    } catch (const AuthError& e) {
        EXPECT_EQ(e.kind(), AuthError::Kind::tokenRejected);
    }
    // A code refused as already used leaves the running session alone. The same error kind during
    // a refresh empties it, as RefreshFailuresSortedBySeverity shows.
    EXPECT_EQ(service->currentTokens(), tokens);
}

// A code is good once and a refresh token may be rotated by its first use: an
// exchange whose connection closed before the answer is not sent again behind
// the caller's back.
TEST_F(TokenServiceTest, AnExchangeGoesOutOnceWhenTheConnectionDropsBeforeTheAnswer)
{
    auto service = makeService();
    const auto request = runToCompletion(service->authorizationRequest());
    const QString code = QUrlQuery(idp.authorize(request.url)).queryItemValue(QStringLiteral("code"));
    idp.server()
        .route(QStringLiteral("POST"), QStringLiteral("/oauth2/token"))
        .reply(talvo::testing::FakeReply::dropped());

    // A lost connection surfaces as a network error, not as an AuthError, so callers can tell it
    // from a refusal by the provider.
    EXPECT_THROW(runToCompletion(service->exchange(code, request.verifier)), net::APIError);

    // The server also records the discovery request, so the count is limited to the token path.
    qsizetype exchanges = 0;
    for (const talvo::testing::RecordedRequest& recorded : idp.server().requests())
        exchanges += recorded.path == u"/oauth2/token";
    EXPECT_EQ(exchanges, 1);
    EXPECT_FALSE(service->hasTokens());
}

TEST_F(TokenServiceTest, AccessTokenIsRefreshedWithinSixtySecondsOfExpiry)
{
    auto service = makeService();
    // Having no session is not an error: the result is empty and no request goes out, not even
    // discovery.
    EXPECT_EQ(runToCompletion(service->validAccessToken(false)), std::nullopt);
    EXPECT_EQ(idp.server().requestCount(), 0);

    // Must come before signIn, because the expiry is fixed when the tokens are issued.
    idp.setTokenLifetime(std::chrono::seconds(120));
    const TokenSet first = signIn(*service);
    // 120 - 59 leaves 61 seconds, so the held token is returned. One second later exactly 60 are
    // left and the refresh happens: the limit itself belongs to the refresh side.
    clock.advance(std::chrono::seconds(59)); // 61 s left
    EXPECT_EQ(runToCompletion(service->validAccessToken(false)), first.accessToken);
    EXPECT_EQ(idp.tokenRequestCount(QStringLiteral("refresh_token")), 0);
    clock.advance(std::chrono::seconds(1)); // exactly 60 s left
    const auto refreshed = runToCompletion(service->validAccessToken(false));
    EXPECT_EQ(idp.tokenRequestCount(QStringLiteral("refresh_token")), 1);
    EXPECT_NE(refreshed, first.accessToken);
    EXPECT_EQ(storedTokens()->accessToken, refreshed);
}

TEST_F(TokenServiceTest, ThreeConcurrentRefreshesReachTheProviderOnce)
{
    auto service = makeService();
    signIn(*service);
    ReplyGate gate;
    // Set after signIn, whose own exchange would otherwise wait at the gate.
    idp.holdTokenAnswers(gate);
    // Passing true asks for a refresh although the token has most of its hour left. The calls
    // start at once, before anything awaits them, so the three overlap while the answer is held.
    // The later two must join the refresh under way: with a rotated refresh token, separate
    // requests could invalidate one another.
    auto a = service->validAccessToken(true);
    auto b = service->validAccessToken(true);
    auto c = service->validAccessToken(true);
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    gate.release();
    const auto tokenA = runToCompletion(std::move(a));
    EXPECT_EQ(runToCompletion(std::move(b)), tokenA);
    EXPECT_EQ(runToCompletion(std::move(c)), tokenA);
    // Counted after the three have finished, so a second request sent after the release would show
    // up too.
    EXPECT_EQ(idp.tokenRequestCount(QStringLiteral("refresh_token")), 1);
    EXPECT_EQ(tokenA, idp.lastAccessToken());
}

// An answer may leave out the refresh and id tokens; the previous ones are then carried over.
// Dropping the refresh token would end the session at the next expiry, as
// ExpiredSetWithoutRefreshTokenEndsTheSession shows.
TEST_F(TokenServiceTest, RefreshAnswerWithoutTokensKeepsTheOldOnes)
{
    auto service = makeService();
    const TokenSet first = signIn(*service);
    idp.scriptTokenFailure(FakeIdentityProvider::TokenFailure::missingFields);
    const TokenSet refreshed = runToCompletion(service->refresh(*first.refreshToken));
    EXPECT_EQ(refreshed.refreshToken, first.refreshToken);
    EXPECT_EQ(refreshed.idToken, first.idToken);
    EXPECT_EQ(refreshed.expiresAt, clock.now().addingSeconds(3600));
    EXPECT_EQ(storedTokens(), refreshed);
}

// A server error or an unreadable answer says nothing about the session, so the tokens stay and a
// later refresh can succeed. The refused grant comes last because it empties the session that the
// earlier steps need.
TEST_F(TokenServiceTest, RefreshFailuresSortedBySeverity)
{
    auto service = makeService();
    const TokenSet first = signIn(*service);

    idp.scriptTokenFailure(FakeIdentityProvider::TokenFailure::serverError);
    try {
        runToCompletion(service->validAccessToken(true));
        FAIL();
    } catch (const AuthError& e) {
        EXPECT_EQ(e, AuthError::tokenRequestFailed(QStringLiteral("HTTP 500 errore interno")));
    }
    EXPECT_EQ(storedTokens(), first);

    idp.scriptTokenFailure(FakeIdentityProvider::TokenFailure::malformed);
    EXPECT_THROW(runToCompletion(service->validAccessToken(true)), DecodeError);
    EXPECT_EQ(service->currentTokens(), first);

    // invalid_grant ends the session: memory and keychain are emptied.
    idp.scriptTokenFailure(FakeIdentityProvider::TokenFailure::invalidGrant);
    try {
        runToCompletion(service->validAccessToken(true));
        FAIL();
    } catch (const AuthError& e) {
        EXPECT_EQ(e.kind(), AuthError::Kind::tokenRejected);
        EXPECT_TRUE(e.payload().startsWith(u"HTTP 400 "));
    }
    EXPECT_FALSE(service->hasTokens());
    EXPECT_EQ(storedTokens(), std::nullopt);
}

TEST_F(TokenServiceTest, ClearDuringARefreshDropsTheLateAnswer)
{
    auto service = makeService();
    signIn(*service);
    ReplyGate gate;
    idp.holdTokenAnswers(gate);
    // The wait below makes sure that the request has reached the provider; clearing earlier would
    // not test a late answer.
    auto refreshing = service->validAccessToken(true);
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    // Completes while the answer is still held, so clearing does not wait for the refresh under
    // way.
    runToCompletion(service->clear());
    gate.release();
    try {
        runToCompletion(std::move(refreshing));
        FAIL();
    } catch (const AuthError& e) {
        // The late answer must not be stored, or it would bring back the session just cleared. The
        // waiting caller gets an error of its own kind, distinct from a refusal.
        EXPECT_EQ(e.kind(), AuthError::Kind::sessionChanged);
    }
    EXPECT_FALSE(service->hasTokens());
    EXPECT_EQ(storedTokens(), std::nullopt);
    // Even a forced refresh gives an empty result once there is no session.
    EXPECT_EQ(runToCompletion(service->validAccessToken(true)), std::nullopt);
}

// Unlike an empty keychain, which gives an empty result, a stored set that has expired and cannot
// be refreshed throws, and the useless item is removed.
TEST_F(TokenServiceTest, ExpiredSetWithoutRefreshTokenEndsTheSession)
{
    storeTokens(TokenSet{QStringLiteral("old"), std::nullopt, std::nullopt, clock.now().addingSeconds(-5)});
    auto service = makeService();
    try {
        runToCompletion(service->validAccessToken(false));
        FAIL();
    } catch (const AuthError& e) {
        EXPECT_EQ(e.kind(), AuthError::Kind::notAuthenticated);
    }
    EXPECT_EQ(storedTokens(), std::nullopt);
}

TEST_F(TokenServiceTest, LogoutAddressNeedsAnEndSessionEndpoint)
{
    auto service = makeService();
    const auto url = runToCompletion(service->logoutURL());
    ASSERT_TRUE(url);
    EXPECT_EQ(url->path(), QStringLiteral("/logout"));
    EXPECT_EQ(QUrlQuery(*url).queryItemValue(QStringLiteral("post_logout_redirect_uri"), QUrl::FullyDecoded),
              idp.registration().postLogoutRedirectUri);

    // A second provider, so its changed settings do not touch the one the fixture's service uses.
    FakeIdentityProvider other;
    other.setOffersEndSession(false);
    KindeTokenService withoutEndSession(
        KindeConfiguration{other.issuer(), QStringLiteral("c"), QStringLiteral("a:b"), QStringLiteral("a:c"), {}},
        network, store);
    EXPECT_EQ(runToCompletion(withoutEndSession.logoutURL()), std::nullopt);
    other.setDiscoveryStatus(503);
    // A new service is needed here: the previous one has already done its discovery and may answer
    // from what it kept, without meeting the 503. Either way a missing logout address is an empty
    // result, not an exception.
    KindeTokenService withoutDiscovery(
        KindeConfiguration{other.issuer(), QStringLiteral("c"), QStringLiteral("a:b"), QStringLiteral("a:c"), {}},
        network, store);
    EXPECT_EQ(runToCompletion(withoutDiscovery.logoutURL()), std::nullopt);
}

// A bare plus would be read as a space by a form decoder, so it becomes %2B, and a space becomes
// %20. The tilde, hyphen, dot and underscore pass unchanged.
TEST(TokenForm, EncodesReservedCharacters)
{
    const QByteArray body =
        KindeTokenService::formBody({{QStringLiteral("code_verifier"), QStringLiteral("a+b/c=d:e f~g-h.i_j")}});
    EXPECT_EQ(body, QByteArray("code_verifier=a%2Bb%2Fc%3Dd%3Ae%20f~g-h.i_j"));
}

} // namespace
