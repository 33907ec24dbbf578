/*
 * Checks the parts a sign-in needs before any page opens: the registration read from a JSON file,
 * the scheme its callback arrives on, and the endpoints discovered from the issuer. Discovery runs
 * against local fake servers, and runToCompletion drives each task to its value or exception. Much
 * of the weight lies on which error comes out, since an absent file, an unusable document and a
 * refused address are told apart by exception type and detail. The last test fixes which errors
 * end a session and what their texts may reveal.
 */
#include "DesktopAuth/AuthError.h"
#include "DesktopAuth/KindeConfiguration.h"
#include "Networking/APIError.h"
#include "Support/Coding/Json.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Identity/FakeIdentityProvider.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>

using namespace std::chrono_literals;
using namespace talvo;
using namespace talvo::auth;
using talvo::testing::FakeHttpServer;
using talvo::testing::FakeReply;
using talvo::testing::runToCompletion;

namespace {

// The ASSERT leaves only this helper: when the file cannot be opened the test is marked failed,
// but the caller goes on to its next statement.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Holds every required member plus "extra", which shows that an unknown member does no harm.
const QByteArray completeFile = R"({"issuer":"https://quenta.kinde.com","clientId":"c1",
    "redirectUri":"quenta-notes://kinde_callback","postLogoutRedirectUri":"quenta-notes://kinde_logoutcallback",
    "scope":"offline openid email profile","extra":true})";

TEST(KindeConfiguration, LoadsTheNamedFileAndNamesWhatIsMissing)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("kinde-auth.json")), completeFile);
    // The name is given without ".json"; load() finds the file by adding it.
    const auto configuration = KindeConfiguration::load(QDir(folder.path()), QStringLiteral("kinde-auth"));
    EXPECT_EQ(configuration.issuer, QUrl(QStringLiteral("https://quenta.kinde.com")));
    EXPECT_EQ(configuration.clientId, QStringLiteral("c1"));
    EXPECT_EQ(configuration.scope, QStringLiteral("offline openid email profile"));

    try {
        KindeConfiguration::load(QDir(folder.path()), QStringLiteral("kinde-staging"));
        FAIL();
    } catch (const AuthError& e) {
        // The error carries the name that was asked for, and the next check wants it in the user's
        // text as well.
        EXPECT_EQ(e, AuthError::missingConfiguration(QStringLiteral("kinde-staging")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("kinde-staging")));
    }

    // A file that exists but lacks a member is a DecodeError, not missingConfiguration, so the two
    // causes stay distinguishable.
    writeFile(folder.filePath(QStringLiteral("no-scope.json")),
              R"({"issuer":"https://a.b","clientId":"c","redirectUri":"x:y","postLogoutRedirectUri":"x:z"})");
    EXPECT_THROW(KindeConfiguration::load(QDir(folder.path()), QStringLiteral("no-scope")), DecodeError);
    // "quenta" parses as a relative URL, so a check for mere validity would let it through; the
    // issuer has to be absolute.
    writeFile(folder.filePath(QStringLiteral("relative.json")),
              R"({"issuer":"quenta","clientId":"c","redirectUri":"x:y","postLogoutRedirectUri":"x:z","scope":"s"})");
    EXPECT_THROW(KindeConfiguration::load(QDir(folder.path()), QStringLiteral("relative")), DecodeError);
}

TEST(KindeConfiguration, CallbackSchemeFallsBackToTheAppsOwn)
{
    // The last three addresses yield no usable scheme: one has none, one is empty and one is
    // malformed. Each falls back instead of leaving the scheme empty.
    const std::pair<const char*, const char*> cases[] = {
        {"quenta-notes://kinde_callback", "quenta-notes"},
        {"talvo-beta://cb", "talvo-beta"},
        {"kinde_callback", "quenta-notes"},
        {"", "quenta-notes"},
        {"://broken", "quenta-notes"},
    };
    for (const auto& [redirect, scheme] : cases) {
        KindeConfiguration configuration;
        configuration.redirectUri = QString::fromUtf8(redirect);
        EXPECT_EQ(configuration.callbackScheme(), QString::fromUtf8(scheme)) << redirect;
    }
}

TEST(OIDCEndpoints, DiscoveryAddressHasOneSlash)
{
    // Both spellings of the issuer must give this address; plain joining would produce
    // "//.well-known" for the one that ends in a slash.
    const QUrl expected(QStringLiteral("https://quenta.kinde.com/.well-known/openid-configuration"));
    EXPECT_EQ(OIDCEndpoints::discoveryUrl(QUrl(QStringLiteral("https://quenta.kinde.com"))), expected);
    EXPECT_EQ(OIDCEndpoints::discoveryUrl(QUrl(QStringLiteral("https://quenta.kinde.com/"))), expected);
}

TEST(OIDCEndpoints, DiscoversTheProvidersEndpoints)
{
    talvo::testing::FakeIdentityProvider idp;
    QNetworkAccessManager network;
    const OIDCEndpoints endpoints = runToCompletion(OIDCEndpoints::discover(idp.issuer(), network));
    EXPECT_EQ(endpoints.authorization, idp.server().url(QStringLiteral("/oauth2/auth")));
    EXPECT_EQ(endpoints.token, idp.server().url(QStringLiteral("/oauth2/token")));
    EXPECT_EQ(endpoints.endSession, idp.server().url(QStringLiteral("/logout")));
    // An endpoint the document does not name stays absent and does not make discovery fail.
    EXPECT_EQ(endpoints.userInfo, std::nullopt);
}

TEST(OIDCEndpoints, DiscoveryFailures)
{
    FakeHttpServer server;
    QNetworkAccessManager network;
    const QString discovery = QStringLiteral("/.well-known/openid-configuration");
    // Kept as text because discoveryFailed carries the address that failed, and equality compares
    // it.
    const QString discoveryUrl = server.url(discovery).toString();

    // Every step below that uses this server gives the same path a new answer, so the order of
    // route and discover matters.
    server.route(QStringLiteral("GET"), discovery).reply(FakeReply::text(404, "no"));
    try {
        runToCompletion(OIDCEndpoints::discover(server.baseUrl(), network));
        FAIL();
    } catch (const AuthError& e) {
        EXPECT_EQ(e, AuthError::discoveryFailed(discoveryUrl));
    }

    // 204 counts as success, so the failure shows only when the empty body is decoded; hence a
    // DecodeError and not discoveryFailed.
    server.route(QStringLiteral("GET"), discovery).reply(FakeReply::empty(204));
    EXPECT_THROW(runToCompletion(OIDCEndpoints::discover(server.baseUrl(), network)), DecodeError);

    // Valid JSON without "token_endpoint": a document that names only one of the two needed
    // endpoints is refused as a whole.
    server.route(QStringLiteral("GET"), discovery)
        .reply(FakeReply::json(200, R"({"authorization_endpoint":"https://a.example/auth"})"));
    EXPECT_THROW(runToCompletion(OIDCEndpoints::discover(server.baseUrl(), network)), DecodeError);

    // Codes and tokens never travel in the clear, whatever the document says.
    server.route(QStringLiteral("GET"), discovery)
        .reply(FakeReply::json(200, R"({"authorization_endpoint":"https://a.example/auth",
                                        "token_endpoint":"http://a.example/token"})"));
    // The expected detail is the offending endpoint, not the discovery address as in the 404 case.
    try {
        runToCompletion(OIDCEndpoints::discover(server.baseUrl(), network));
        FAIL();
    } catch (const AuthError& e) {
        EXPECT_EQ(e, AuthError::discoveryFailed(QStringLiteral("http://a.example/token")));
    }
    // A document that never ends is cut off, not read into memory.
    server.route(QStringLiteral("GET"), discovery)
        .reply(FakeReply::json(200, "{\"pad\":\"" + QByteArray(4 << 20, 'x') + "\"}").sentInChunks(16 << 10, 2ms));
    // The body is a little over 4 MiB in pieces of 16 KiB, about 256 of them 2 ms apart, so the
    // limit is met while the answer is still arriving.
    try {
        runToCompletion(OIDCEndpoints::discover(server.baseUrl(), network));
        FAIL();
    } catch (const net::APIError& e) {
        EXPECT_EQ(e.transportError().code, net::TransportError::Code::answerTooLarge);
    }
    // The client must also hang up. The server notices that a little later, hence the wait instead
    // of a direct check.
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return server.abandonedReplies() == 1; }));
    // Here the issuer itself is plain http. Only the kind is compared, so the detail is left open.
    try {
        runToCompletion(OIDCEndpoints::discover(QUrl(QStringLiteral("http://idp.example")), network));
        FAIL();
    } catch (const AuthError& e) {
        EXPECT_EQ(e.kind(), AuthError::Kind::discoveryFailed);
    }
}

TEST(AuthError, EqualityAndTexts)
{
    EXPECT_EQ(AuthError(AuthError::Kind::userCancelled), AuthError(AuthError::Kind::userCancelled));
    // Two errors of one kind still differ when their details do; the checks on names and addresses
    // above depend on it.
    EXPECT_FALSE(AuthError::missingConfiguration(QStringLiteral("a"))
                 == AuthError::missingConfiguration(QStringLiteral("b")));
    // The provider's answer stays in the detail and out of the text shown to the user, so two
    // different rejections read the same.
    EXPECT_EQ(AuthError::tokenRejected(QStringLiteral("HTTP 400 x")).description(),
              AuthError::tokenRejected(QStringLiteral("HTTP 401 y")).description());
    EXPECT_FALSE(AuthError::tokenRejected(QStringLiteral("HTTP 400 secret")).description().contains(u"secret"));
    EXPECT_TRUE(AuthError::tokenRejected({}).isSessionEnding());
    EXPECT_TRUE(AuthError(AuthError::Kind::notAuthenticated).isSessionEnding());
    // A request that merely failed may succeed later, so it must not sign the user out as a
    // rejection does.
    EXPECT_FALSE(AuthError::tokenRequestFailed({}).isSessionEnding());
}

} // namespace
