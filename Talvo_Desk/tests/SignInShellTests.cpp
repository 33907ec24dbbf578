/*
 * Drives a sign-in from the registration file to the stored tokens, with a fake identity provider
 * in place of the real one and a list in place of the browser. A test writes kinde-auth.json into
 * its temporary folder, makes the shell over that folder, and launches a sign-in on the shell's
 * store. The page the shell wants to open lands in the list; the fake provider turns it into a
 * callback address, which goes back to the shell as an "open ..." message. The last test sends
 * that message through a second process of the app and reads the tokens back from a private Secret
 * Service.
 */
#include "BuildPaths.h"
#include "DesktopAuth/TokenSet.h"
#include "Platform/Keychain/SecretServiceKeychain.h"
#include "Platform/SignIn/SingleInstance.h"
#include "Support/Coding/Json.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Identity/FakeIdentityProvider.h"
#include "TestSupport/Identity/PrivateSecretService.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QProcess>

namespace talvo::desk {
namespace {

using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;

// The issuer a shell falls back to. The registrations written here never name it, so finding it in
// the configuration shows that the file was set aside.
const QUrl productionIssuer(QStringLiteral("https://accesso.example.com"));

class SignInShellTest : public talvo::testing::TempFolderTest {
protected:
    talvo::testing::FakeIdentityProvider idp;
    talvo::testing::TestClock clock;
    QNetworkAccessManager network;
    // The pages the shell asked to open, in order. Empty means the user would have seen no browser
    // page.
    QList<QUrl> opened;

    // The registration of the fake provider, as the app's configuration file holds it.
    QByteArray registrationJson() const
    {
        const auto& r = idp.registration();
        // The fields are filled by position: issuer, client id, redirect address, address after
        // sign-out, scope.
        return encodeJson(auth::KindeConfiguration{idp.issuer(), r.clientId, r.redirectUri, r.postLogoutRedirectUri,
                                                   QStringLiteral("offline openid email profile")});
    }

    // The registration file must be written before this call, because the tests read the
    // configuration and its error straight after it. The keychain stays the caller's and may be
    // null. The page opener holds the fixture, so the shell has to go before the fixture does, as
    // a local of the test body does.
    std::unique_ptr<SignInShell> makeShell(platform::Keychain* keychain)
    {
        return std::make_unique<SignInShell>(
            SignInShell::Setup{QDir(folder()), QStringLiteral("kinde-auth"), productionIssuer,
                               QStringLiteral("it.ostrelsrl.quenta.notes.test"), keychain,
                               [this](const QUrl& url) {
                                   // Records the address and reports success, so the sign-in goes
                                   // on as if a browser had opened.
                                   opened.append(url);
                                   return true;
                               },
                               &clock},
            network);
    }
};

TEST_F(SignInShellTest, UnreadableRegistrationFallsBackWithTheReasonKept)
{
    // One state of the registration file that gives no usable registration.
    struct Case {
        const char* name;
        std::optional<QByteArray> file; // none: no file at all
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not JSON", QByteArrayLiteral("{issuer")},
        {"issuer not an address",
         QByteArrayLiteral(R"({"issuer":"","clientId":"c","redirectUri":"quenta-notes://)"
                           R"(kinde_callback","postLogoutRedirectUri":"x","scope":"s"})")},
    };
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the file of the case before has to go; otherwise a case
        // without a file would read it.
        QFile::remove(path(QStringLiteral("kinde-auth.json")));
        if (c.file)
            writeFile(QStringLiteral("kinde-auth.json"), *c.file);
        const auto shell = makeShell(nullptr);
        ASSERT_TRUE(shell->configurationError().has_value());
        EXPECT_FALSE(shell->configurationError()->isEmpty());
        EXPECT_EQ(shell->configuration().issuer, productionIssuer);
        // The third case's file has client id "c", yet the shell's is empty: an unusable file is
        // dropped whole, not merged field by field with the fallback.
        EXPECT_TRUE(shell->configuration().clientId.isEmpty());
        EXPECT_EQ(shell->configuration().redirectUri, QStringLiteral("quenta-notes://kinde_callback"));
        // Without a keychain nothing outlives the app.
        EXPECT_FALSE(shell->store().remembersSignIn());

        // The reason reaches the user: in the menu, and in the notice of a
        // sign-in that is refused without opening any page.
        EXPECT_EQ(shell->signInMenuText(), text("auth.menu.signInUnavailable.registration"));
        auto signIn = talvo::testing::launch(shell->store().signIn());
        // Waiting for either outcome lets a page opened by mistake end the wait at once, and the
        // next check then reports it.
        ASSERT_TRUE(waitUntil([&] { return signIn.done() || !opened.isEmpty(); }));
        EXPECT_TRUE(opened.isEmpty());
        const QString notice = shell->store().lastErrorText();
        EXPECT_TRUE(notice.contains(*shell->configurationError())) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(path(QStringLiteral("kinde-auth.json")))))
            << notice.toStdString();
    }
}

// The default build: the registration file is whole, its client id empty.
TEST_F(SignInShellTest, ABuildWithoutAClientIdSaysSoAndOpensNoPage)
{
    const auto& r = idp.registration();
    // The same registration as registrationJson() except for the client id, so nothing else can
    // cause the refusal.
    writeFile(QStringLiteral("kinde-auth.json"),
              encodeJson(auth::KindeConfiguration{idp.issuer(), QString(), r.redirectUri, r.postLogoutRedirectUri,
                                                  QStringLiteral("offline openid email profile")}));
    // Has to exist before the shell: the warning is looked for before any sign-in starts, so it
    // must come from making the shell.
    LogCapture log;
    const auto shell = makeShell(nullptr);
    EXPECT_FALSE(shell->configurationError().has_value());
    // How to set it up is for whoever builds the app: the log says it, once.
    EXPECT_TRUE(log.contains(u"SignIn", QtWarningMsg, u"cmake -DTALVO_KINDE_CLIENT_ID=<ID client>"))
        << log.dump().toStdString();

    auto signIn = talvo::testing::launch(shell->store().signIn());
    ASSERT_TRUE(waitUntil([&] { return signIn.done() || !opened.isEmpty(); }));
    EXPECT_TRUE(signIn.done()) << "nothing left waiting";
    EXPECT_TRUE(opened.isEmpty());
    // The refusal comes before the provider is contacted, not as an answer from it.
    EXPECT_EQ(idp.discoveryRequestCount(), 0);

    // The user reads only that sign-in is not set up (the wording in both
    // languages, where each place shows it: OnboardingTests).
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
        EXPECT_EQ(shell->signInMenuText(), text("auth.menu.signInUnavailable.clientId"));
        const auto refusal = shell->store().signInRefusal();
        ASSERT_EQ(refusal, auth::AuthError(auth::AuthError::Kind::missingClientId));
        for (const QString& said : {shell->signInMenuText(), refusal->description()}) {
            EXPECT_FALSE(said.contains(u"TALVO_KINDE_CLIENT_ID")) << said.toStdString();
            EXPECT_FALSE(said.contains(u"cmake")) << said.toStdString();
        }
    }
}

TEST_F(SignInShellTest, OnlyTheMatchingCallbackOfAnOpenMessageEndsThePendingSignIn)
{
    writeFile(QStringLiteral("kinde-auth.json"), registrationJson());
    const auto shell = makeShell(nullptr);
    ASSERT_FALSE(shell->configurationError().has_value());
    EXPECT_EQ(shell->signInMenuText(), text("auth.menu.signIn"));
    auto signIn = talvo::testing::launch(shell->store().signIn());
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    // The fake provider answers the page that was opened, so this callback belongs to the pending
    // sign-in.
    const QUrl callback = idp.authorize(opened.last());
    ASSERT_FALSE(callback.isEmpty());

    EXPECT_FALSE(shell->handleMessage(QStringLiteral("reopen")));
    // The right address with a state this sign-in never issued.
    EXPECT_FALSE(shell->handleMessage(QStringLiteral("open quenta-notes://kinde_callback?code=x&state=forged")));
    // The genuine code and state under another scheme. The replacement works on a temporary
    // string, so the callback itself stays intact for the accepted message below.
    EXPECT_FALSE(
        shell->handleMessage(QStringLiteral("open ")
                             + callback.toString().replace(QStringLiteral("quenta-notes"), QStringLiteral("other"))));
    // The refused messages must leave the sign-in waiting, or the genuine callback would find
    // nothing to end.
    EXPECT_TRUE(shell->browser().isPending());

    EXPECT_TRUE(shell->handleMessage(QStringLiteral("open ") + callback.toString()));
    // Accepting the message does not finish the sign-in, so its end is waited for.
    ASSERT_TRUE(waitUntil([&] { return signIn.done(); }));
    EXPECT_TRUE(shell->store().isSignedIn());
    EXPECT_EQ(shell->store().userName(), QStringLiteral("Ada Lovelace"));
}

// The whole road of a sign-in on this desktop: the page opens in the
// browser, the provider redirects to the app's address scheme, the desktop
// starts a second copy of the app with that address, the copy hands it to
// the running app and leaves, and the running app ends signed in with its
// tokens in a real Secret Service.
// A suite of its own: it points this process at a private session bus and runtime folder.
class SignInEndToEnd : public SignInShellTest {};

TEST_F(SignInEndToEnd, CallbackForwardedByASecondAppProcessSignsInAndStoresTheTokens)
{
    talvo::testing::PrivateSecretService secrets;
    ASSERT_TRUE(secrets.start());
    ASSERT_TRUE(platform::SecretServiceKeychain::isAvailable());

    const QString runtime = path(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    // The XDG rules want the runtime folder open to its owner alone, while mkpath leaves the mode
    // to the umask.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Set before defaultFolder() is asked, and given to the second process too, so that both look
    // for the running app in the same place.
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    platform::SingleInstance instance(platform::SingleInstance::defaultFolder());
    ASSERT_EQ(instance.start(QStringLiteral("reopen")), platform::SingleInstance::Role::primary);

    writeFile(QStringLiteral("kinde-auth.json"), registrationJson());
    // Declared before the shell, which holds a pointer to it, and so destroyed after it.
    platform::SecretServiceKeychain keychain;
    const auto shell = makeShell(&keychain);
    EXPECT_TRUE(shell->store().remembersSignIn());
    QList<bool> delivered;
    // With the shell as context the connection ends when the shell does, although the instance
    // lives longer. It must be in place before the second process starts.
    QObject::connect(&instance, &platform::SingleInstance::messageReceived, shell.get(),
                     [&](const QString& message) { delivered.append(shell->handleMessage(message)); });

    auto signIn = talvo::testing::launch(shell->store().signIn());
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    const QUrl callback = idp.authorize(opened.last());
    ASSERT_EQ(callback.scheme(), QStringLiteral("quenta-notes"));

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Lets the copy start on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    // Full encoding keeps the escapes in the query, so the copy gets the address as the provider
    // gave it.
    second.start(QStringLiteral(TALVO_DESK_BINARY), {callback.toString(QUrl::FullyEncoded)});
    // The copy's exit and the end of the sign-in can come in either order, so both are waited for
    // together.
    ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning && signIn.done(); }))
        << second.readAllStandardError().toStdString();
    // Qt gives the exit code a meaning only after a normal exit, so this is checked first.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Exactly one message arrived, and the shell accepted it.
    EXPECT_EQ(delivered, QList<bool>{true});

    EXPECT_TRUE(shell->store().isSignedIn());
    // The service name has to match the one makeShell() gives the shell.
    const auto item = runToCompletion(
        keychain.read(QStringLiteral("it.ostrelsrl.quenta.notes.test"), QStringLiteral("kinde-tokens")));
    ASSERT_TRUE(item.succeeded()) << item.describe().toStdString();
    EXPECT_EQ(decodeJson<auth::TokenSet>(item.data).accessToken, idp.lastAccessToken());
}

} // namespace
} // namespace talvo::desk
