#include "DesktopAuth/DesktopAuthStore.h"
#include "Platform/SignIn/BrowserSignIn.h"
#include "SignInFixture.h"
#include "Support/Log.h"

#include <QUrlQuery>

using namespace talvo;
using namespace talvo::auth;
using namespace talvo::auth::testing;
using talvo::testing::FakeIdentityProvider;
using talvo::testing::ReplyGate;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;

namespace {

// The browser of these tests: it remembers what it was asked to open; the
// test then plays the provider's page and hands the callback back.
class StoreTest : public SignInFixture {
protected:
    // Grows with each page and is never emptied within a test, so tests wait for a certain size
    // and take last() as the current page.
    QList<QUrl> opened;
    // Returning true tells BrowserSignIn that the page opened. It shares the fixture's clock, so
    // its time limit passes only when a test advances that clock.
    platform::BrowserSignIn browser{[this](const QUrl& url) {
                                        opened.append(url);
                                        return true;
                                    },
                                    clock};
    // One entry per report, with nothing standing for a sign-out; its size shows whether a change
    // was reported at all.
    QList<std::optional<AuthUser>> userChanges;

    // The service is shared so that a test can keep its own hold on it and inspect or clear it
    // behind the store's back. All stores made here use the same browser.
    std::unique_ptr<DesktopAuthStore> makeStore(std::shared_ptr<KindeTokenService> service)
    {
        auto authStore = std::make_unique<DesktopAuthStore>(std::move(service), browser, clock);
        authStore->setOnUserChange([this](const std::optional<AuthUser>& user) { userChanges.append(user); });
        return authStore;
    }

    // Lets the provider answer the page last opened and delivers its redirect.
    void completeInBrowser()
    {
        // These ASSERTs end only this helper; the calling test runs on with the failure recorded.
        ASSERT_FALSE(opened.isEmpty());
        const QUrl callback = idp.authorize(opened.last());
        ASSERT_TRUE(callback.isValid()) << opened.last().toString().toStdString() << " requests "
                                        << idp.authorizationRequestCount();
        // deliver() answers true only when a pending sign-in accepted the callback, so this also
        // proves that the state matched.
        ASSERT_TRUE(browser.deliver(callback));
    }
};

TEST_F(StoreTest, RestoreWithoutTokensIsSilentlySignedOut)
{
    auto authStore = makeStore(makeService());
    runToCompletion(authStore->restoreSession());
    EXPECT_EQ(authStore->state(), AuthState::signedOut());
    // Nobody was signed in before either, so there is no change to report.
    EXPECT_TRUE(userChanges.isEmpty());
}

TEST_F(StoreTest, RestoreRefreshesOnlyWhenTheTokenExpiresWithinAMinute)
{
    const auto idToken = FakeIdentityProvider::idToken({QStringLiteral("kp_1"), std::nullopt, QStringLiteral("Ada")});
    // Both sides of the 60 s margin: with 61 s left, now + 60 is still before the expiry; with 60
    // s left it equals the expiry, which already counts as expiring. The request count below runs
    // on through both rounds, so the round without a refresh has to come first.
    for (const int secondsLeft : {61, 60}) {
        SCOPED_TRACE(secondsLeft);
        FakeIdentityProvider provider;
        // The provider never issued this refresh token, so the state after a refresh is not what
        // this test is about; it is compared only when none took place.
        storeTokens(TokenSet{QStringLiteral("a"), QStringLiteral("unknown-refresh"), idToken,
                             clock.now().addingSeconds(secondsLeft)});
        auto authStore = makeStore(makeService());
        runToCompletion(authStore->restoreSession());
        const bool refreshed = idp.tokenRequestCount(QStringLiteral("refresh_token")) > 0;
        EXPECT_EQ(refreshed, secondsLeft == 60);
        if (!refreshed) {
            EXPECT_EQ(authStore->state(),
                      AuthState::signedIn({QStringLiteral("kp_1"), std::nullopt, QStringLiteral("Ada")}));
        }
    }
}

TEST_F(StoreTest, RestoreWithARejectedRefreshEndsSignedOut)
{
    // Expires at this very moment, so the restore has to refresh, and the provider does not know
    // the token.
    storeTokens(TokenSet{QStringLiteral("a"), QStringLiteral("revoked"),
                         FakeIdentityProvider::idToken({QStringLiteral("kp_1"), {}, {}}), clock.now()});
    LogCapture log;
    auto authStore = makeStore(makeService());
    runToCompletion(authStore->restoreSession());
    EXPECT_EQ(authStore->state(), AuthState::signedOut());
    // Two reports show the order: the stored user appears first, without waiting for the provider,
    // and is withdrawn once the refresh is refused.
    ASSERT_EQ(userChanges.size(), 2);
    EXPECT_EQ(userChanges[0]->subject, QStringLiteral("kp_1"));
    EXPECT_EQ(userChanges[1], std::nullopt);
    EXPECT_EQ(storedTokens(), std::nullopt);
    EXPECT_FALSE(log.entries(u"auth").isEmpty());
}

TEST_F(StoreTest, RestoreWhoseRefreshFailsOtherwiseStaysSignedIn)
{
    // With no ID token and an unreadable access token the user has no name or subject; being
    // signed in must not depend on them.
    storeTokens(TokenSet{QStringLiteral("a"), QStringLiteral("r"), std::nullopt, clock.now()});
    // A server error says nothing about the session, unlike a rejection, so the tokens must
    // survive for a later attempt.
    idp.scriptTokenFailure(FakeIdentityProvider::TokenFailure::serverError);
    LogCapture log;
    auto authStore = makeStore(makeService());
    runToCompletion(authStore->restoreSession());
    EXPECT_TRUE(authStore->isSignedIn());
    ASSERT_EQ(log.entries(u"auth").size(), 1);
    // Only the beginning is compared; what follows is the error's own detail.
    EXPECT_TRUE(log.entries(u"auth").first().message.startsWith(u"Rinnovo della sessione rimandato: AuthError "));
    EXPECT_TRUE(storedTokens().has_value());
}

TEST_F(StoreTest, SignInThroughTheBrowser)
{
    auto authStore = makeStore(makeService());
    runToCompletion(authStore->restoreSession());
    auto signingIn = authStore->signIn();
    // Lets the event loop run until the page opens; the sign-in then waits for its callback and
    // the store has to show itself busy.
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_TRUE(authStore->isBusy());
    completeInBrowser();
    runToCompletion(std::move(signingIn));
    EXPECT_FALSE(authStore->isBusy());
    EXPECT_EQ(authStore->lastError(), std::nullopt);
    EXPECT_EQ(authStore->state(),
              AuthState::signedIn(
                  {QStringLiteral("kp_ada"), QStringLiteral("ada@example.com"), QStringLiteral("Ada Lovelace")}));
    ASSERT_EQ(userChanges.size(), 1);
    // The new session must be in the store as well as in memory, or the next launch would not find
    // it.
    EXPECT_EQ(storedTokens()->accessToken, idp.lastAccessToken());
    EXPECT_EQ(runToCompletion(authStore->tokenProvider().accessToken(false)), idp.lastAccessToken());

    // The same account again, with another e-mail: no account change.
    idp.setUser({QStringLiteral("kp_ada"), QStringLiteral("ada@quenta.it"), QStringLiteral("Ada")});
    auto again = authStore->signIn();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 2; }));
    completeInBrowser();
    runToCompletion(std::move(again));
    // Still the one report from the first sign-in, because the subject is the same; the state
    // nevertheless takes over the new address.
    EXPECT_EQ(userChanges.size(), 1);
    EXPECT_EQ(authStore->state().user->email, QStringLiteral("ada@quenta.it"));
}

TEST_F(StoreTest, CallbacksThatDoNotBelongAreIgnored)
{
    auto authStore = makeStore(makeService());
    // No sign-in is pending yet, so there is nothing this callback could belong to.
    EXPECT_FALSE(browser.deliver(QUrl(QStringLiteral("quenta-notes://kinde_callback?code=x&state=y"))));
    auto signingIn = authStore->signIn();
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    // The real state is read from the opened page so that the second attempt below is wrong in its
    // scheme alone.
    const QString state = QUrlQuery(opened.last()).queryItemValue(QStringLiteral("state"));
    EXPECT_FALSE(browser.deliver(QUrl(QStringLiteral("quenta-notes://kinde_callback?code=x&state=forged"))));
    EXPECT_FALSE(browser.deliver(QUrl(QStringLiteral("other://kinde_callback?code=x&state=") + state)));
    // Refused callbacks must not use up the pending sign-in, or anything able to open such an
    // address could end it.
    EXPECT_TRUE(browser.isPending());
    completeInBrowser();
    runToCompletion(std::move(signingIn));
    EXPECT_TRUE(authStore->isSignedIn());
}

TEST_F(StoreTest, CancelTimeLimitAndASecondSignInEndTheFirstSilently)
{
    auto authStore = makeStore(makeService());
    runToCompletion(authStore->restoreSession());

    auto cancelled = authStore->signIn();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    // The user's own cancelling. Like the time limit below, it must leave no error behind, since
    // nothing went wrong that needs telling.
    browser.cancel();
    runToCompletion(std::move(cancelled));

    auto timedOut = authStore->signIn();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 2; }));
    // Moves the test clock by the whole limit at once; no real time is spent waiting.
    clock.advance(platform::BrowserSignIn::defaultTimeLimit);
    runToCompletion(std::move(timedOut));
    EXPECT_EQ(authStore->lastError(), std::nullopt);
    EXPECT_FALSE(authStore->isBusy());

    auto first = authStore->signIn();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 3; }));
    // Started while the first still waits for its page. The newer one takes over the browser and
    // the older one ends.
    auto second = authStore->signIn();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 4; }));
    runToCompletion(std::move(first));
    // The first sign-in finishes while the second is under way, so its ending must not reset a
    // busy mark that now belongs to the other.
    EXPECT_TRUE(authStore->isBusy()) << "the second sign-in still runs";
    completeInBrowser();
    runToCompletion(std::move(second));
    EXPECT_FALSE(authStore->isBusy());
    EXPECT_EQ(authStore->lastError(), std::nullopt);
    EXPECT_TRUE(authStore->isSignedIn());
}

TEST_F(StoreTest, FailedSignInsLeaveTheStateAndSayWhy)
{
    auto authStore = makeStore(makeService());
    runToCompletion(authStore->restoreSession());

    // The refusal travels as an ordinary callback with an "error" item, so the browser accepts it
    // and only reading the code turns it into an exception.
    idp.failNextAuthorization(QStringLiteral("access_denied"));
    auto refused = authStore->signIn();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    completeInBrowser();
    runToCompletion(std::move(refused));
    EXPECT_EQ(authStore->lastError(), AuthError::invalidCallback(QStringLiteral("access_denied")).description());
    EXPECT_EQ(authStore->state(), AuthState::signedOut());

    // A random source that always fails: randomString() throws, and the attempt ends before there
    // is an address to open.
    auto noRandom = makeStore(makeService([](std::span<std::byte>) { return false; }));
    runToCompletion(noRandom->signIn());
    EXPECT_EQ(noRandom->lastError(), AuthError(AuthError::Kind::secureRandomUnavailable).description());
    // The one page is from the refused attempt above.
    EXPECT_EQ(opened.size(), 1) << "no page opens without a secure state";
    EXPECT_FALSE(noRandom->isBusy());

    // An opener that returns false stands for a system without a browser. The store is built
    // directly because makeStore() always hands out the fixture's browser.
    platform::BrowserSignIn noBrowser([](const QUrl&) { return false; }, clock);
    DesktopAuthStore withoutBrowser(makeService(), noBrowser, clock);
    runToCompletion(withoutBrowser.signIn());
    EXPECT_EQ(
        withoutBrowser.lastError(),
        platform::WebAuthenticationError(platform::WebAuthenticationError::Kind::browserUnavailable).description());
}

// A build without a client id, or an installation whose registration
// cannot be read: the sign-in ends at once with what is missing, and no page
// opens that could only fail at the provider and leave the app waiting.
TEST_F(StoreTest, ASignInTheAppCannotMakeOpensNoPageAndSaysWhy)
{
    // A copy of the fixture's registration, complete but for the client id, so nothing else can be
    // the cause of the refusal.
    KindeConfiguration withoutClientId = configuration();
    withoutClientId.clientId.clear();
    auto unregistered = makeStore(makeServiceWith(withoutClientId));

    auto refusedByShell = makeStore(makeService());
    const AuthError unreadable(AuthError::Kind::unreadableRegistration, QStringLiteral("/opt/kinde-auth.json: vuoto"));
    // The refusal is given once and has to hold for every later attempt, as the two rounds below
    // check.
    refusedByShell->refuseSignIns(unreadable);

    struct Case {
        const char* name;
        DesktopAuthStore* store;
        QString error;
    };
    const Case cases[] = {
        {"no client id", unregistered.get(), AuthError(AuthError::Kind::missingClientId).description()},
        {"registration refused by the shell", refusedByShell.get(), unreadable.description()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two attempts give three signals: the first sets the error, the second clears it and then
        // sets it again. Without the clearing, the equal second error would be no change and would
        // raise no signal.
        int errorSignals = 0;
        const auto connection =
            QObject::connect(c.store, &DesktopAuthStore::lastErrorChanged, [&] { errorSignals += 1; });
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto signingIn = talvo::testing::launch(c.store->signIn());
            // Waits for either outcome, so a sign-in that wrongly opens a page fails the checks
            // below instead of waiting for a callback that never comes.
            ASSERT_TRUE(waitUntil([&] { return signingIn.done() || !opened.isEmpty(); }));
            EXPECT_TRUE(signingIn.done());
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_FALSE(browser.isPending());
            EXPECT_FALSE(c.store->isBusy());
            EXPECT_EQ(c.store->lastError(), c.error);
        }
        // Each attempt says it again, so each shows its notice.
        EXPECT_EQ(errorSignals, 3);
        // The lambda holds a reference to this round's counter, so the connection must not outlive
        // the round.
        QObject::disconnect(connection);
    }
    // The refusal comes before any discovery, so it works without a network.
    EXPECT_EQ(idp.discoveryRequestCount(), 0);
    EXPECT_EQ(unregistered->signInRefusal(), AuthError(AuthError::Kind::missingClientId));
    EXPECT_EQ(refusedByShell->signInRefusal(), unreadable);
}

TEST_F(StoreTest, SignOutForgetsAtOnceAndOpensTheProvidersPage)
{
    auto service = makeService();
    // Signs in on the service itself, without the browser, which leaves opened empty for the count
    // further down.
    signIn(*service);
    auto authStore = makeStore(service);
    runToCompletion(authStore->restoreSession());
    ASSERT_TRUE(authStore->isSignedIn());

    // The task is not awaited yet: the next two checks show that the user is signed out as soon as
    // the call returns, before the store or the provider has been waited for.
    auto signingOut = authStore->signOut();
    EXPECT_FALSE(authStore->isSignedIn());
    EXPECT_FALSE(service->hasTokens());
    runToCompletion(std::move(signingOut));
    EXPECT_EQ(storedTokens(), std::nullopt);
    // This single page is the provider's logout page.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last().path(), QStringLiteral("/logout"));
    EXPECT_FALSE(browser.isPending()) << "sign-out waits for nothing";
    EXPECT_FALSE(authStore->isBusy());
    EXPECT_EQ(userChanges.last(), std::nullopt);
}

TEST_F(StoreTest, SignOutDuringARefreshEndsSignedOut)
{
    auto service = makeService();
    signIn(*service);
    auto authStore = makeStore(service);
    runToCompletion(authStore->restoreSession());
    ReplyGate gate;
    idp.holdTokenAnswers(gate);
    // Forced, because the token is still fresh and would otherwise be handed out without a
    // request.
    auto request = authStore->tokenProvider().accessToken(true);
    // The refresh must have reached the provider before the sign-out starts; otherwise the two
    // would not overlap.
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    runToCompletion(authStore->signOut());
    // Only now does the answer to the earlier session's refresh arrive. It holds usable tokens,
    // yet the service must drop them.
    gate.release();
    // The waiting caller gets an error, not a token of the session that has ended.
    EXPECT_THROW(runToCompletion(std::move(request)), AuthError);
    EXPECT_EQ(authStore->state(), AuthState::signedOut());
    EXPECT_FALSE(service->hasTokens());
    // Shows that the late answer was not written back after the removal either.
    EXPECT_EQ(storedTokens(), std::nullopt);
}

TEST_F(StoreTest, TokenProviderNoticesALostSession)
{
    auto service = makeService();
    signIn(*service);
    auto authStore = makeStore(service);
    runToCompletion(authStore->restoreSession());

    idp.scriptTokenFailure(FakeIdentityProvider::TokenFailure::serverError);
    EXPECT_THROW(runToCompletion(authStore->tokenProvider().accessToken(true)), AuthError);
    EXPECT_TRUE(authStore->isSignedIn()) << "a failing provider is not a lost session";

    // Clears the service without telling the store, which goes on believing that somebody is
    // signed in until the next request for a token.
    runToCompletion(service->clear()); // elsewhere
    // Set up after the server error above, so the single entry expected below is the one about the
    // lost session.
    LogCapture log;
    // With no tokens the service answers with nothing instead of throwing, and the store takes
    // that as the end of the session.
    EXPECT_EQ(runToCompletion(authStore->tokenProvider().accessToken(false)), std::nullopt);
    EXPECT_EQ(authStore->state(), AuthState::signedOut());
    ASSERT_EQ(log.entries(u"auth").size(), 1);
    EXPECT_EQ(log.entries(u"auth").first().message,
              QStringLiteral("Sessione persa durante l'uso: serve un nuovo accesso"));
}

TEST(AuthUser, NameFromTheClaims)
{
    struct Case {
        const char* claims;
        std::optional<QString> name;
    };
    // "name" wins whenever it is present, even empty; otherwise the given and family names are
    // joined with a space. An empty family name therefore leaves "Ada " with the space at its end,
    // while a given name of only blanks counts as no name at all.
    const Case cases[] = {
        {R"({"sub":"s","name":""})", QString()},
        {R"({"sub":"s","name":"Ada L","given_name":"X"})", QStringLiteral("Ada L")},
        {R"({"sub":"s","given_name":"Ada"})", QStringLiteral("Ada")},
        {R"({"sub":"s","given_name":"Ada","family_name":""})", QStringLiteral("Ada ")},
        {R"({"sub":"s","given_name":"Ada","family_name":"Lovelace"})", QStringLiteral("Ada Lovelace")},
        {R"({"sub":"s","given_name":" "})", std::nullopt},
        {R"({"sub":"s"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claims);
        const QString token = QStringLiteral("e30.") + PKCE::base64Url(QByteArray(c.claims)) + QStringLiteral(".");
        // Compared as optionals, so an empty name and no name are different results.
        EXPECT_EQ(AuthUser::fromTokens(TokenSet{QStringLiteral("a"), {}, token, {}}).name, c.name);
    }
    // Without an ID token the access token names the user; an unreadable one names nobody.
    const QString access = QStringLiteral("e30.") + PKCE::base64Url(R"({"sub":"kp_9","email":"x@y"})");
    // Two pieces without a final dot are enough for claims(), which asks for no signature.
    EXPECT_EQ(AuthUser::fromTokens(TokenSet{access, {}, {}, {}}),
              (AuthUser{QStringLiteral("kp_9"), QStringLiteral("x@y"), std::nullopt}));
    // "opaque" has no dot and so only one piece; claims() returns an empty map and every member
    // keeps its default.
    EXPECT_EQ(AuthUser::fromTokens(TokenSet{QStringLiteral("opaque"), {}, {}, {}}), AuthUser{});
}

} // namespace
