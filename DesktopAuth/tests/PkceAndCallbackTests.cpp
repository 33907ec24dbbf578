/*
 * Checks the parts of sign-in that need no network: making the PKCE verifier, challenge and state,
 * reading the browser's callback address, and reading claims from a token. Verifier and state
 * start from random bytes, the challenge is computed from the verifier, and the callback is
 * accepted when it brings back the expected state. The tests share no state, so their order does
 * not matter.
 */
#include "DesktopAuth/AuthError.h"
#include "DesktopAuth/Pkce.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace talvo;
using namespace talvo::auth;

namespace {

// Pins the S256 transform with a published pair: SHA-256 runs over the verifier's ASCII text, not
// over the bytes it decodes to, and the digest is then base64url encoded without padding.
TEST(Pkce, ChallengeOfTheRfc7636AppendixBVerifier)
{
    EXPECT_EQ(PKCE::challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(Pkce, VerifierAndStateAreBase64UrlWithoutPadding)
{
    const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString verifier = PKCE::randomString(32);
    const QString state = PKCE::makeState();
    // 32 bytes are 256 bits, and at 6 bits a character that rounds up to 43; padding would make it
    // 44. The 22 characters of the state are what 16 bytes give.
    EXPECT_EQ(verifier.size(), 43);
    EXPECT_EQ(state.size(), 22);
    EXPECT_TRUE(alphabet.match(verifier).hasMatch()) << verifier.toStdString();
    EXPECT_TRUE(alphabet.match(state).hasMatch()) << state.toStdString();
    EXPECT_NE(PKCE::randomString(32), verifier);
}

TEST(Pkce, WithoutSecureRandomBytesNoVerifierIsMade)
{
    // The source reports failure by returning false, leaving the buffer unfilled. randomString
    // must then throw: a verifier built from that buffer would be predictable.
    const SecureRandomSource broken = [](std::span<std::byte>) { return false; };
    try {
        PKCE::randomString(32, broken);
        FAIL() << "a verifier was made without secure random bytes";
    } catch (const AuthError& e) {
        EXPECT_EQ(e.kind(), AuthError::Kind::secureRandomUnavailable);
    }
}

struct CallbackCase {
    const char* name;
    const char* url;
    // Either the code or the error.
    const char* code;
    // Compared when code is null, and dereferenced there without a check, so a row without a code
    // has to set it.
    std::optional<AuthError> error;
};

TEST(AuthorizationCallback, ReadsTheCodeOrTheRightError)
{
    const QString expected = QStringLiteral("s1");
    // The rows fix the order of the checks. An error parameter wins even over a wrong state, then
    // the state is compared, and the code is looked at last. A repeated state counts by its first
    // occurrence: "state&state=s1" is a mismatch because the first one is empty. The code comes
    // back fully decoded, a%2Bb%20c as "a+b c".
    const CallbackCase cases[] = {
        {"code and state", "quenta-notes://kinde_callback?code=abc&state=s1", "abc", std::nullopt},
        {"encoded code", "quenta-notes://kinde_callback?state=s1&code=a%2Bb%20c", "a+b c", std::nullopt},
        {"error before state", "quenta-notes://kinde_callback?error=access_denied&state=wrong", nullptr,
         AuthError::invalidCallback(QStringLiteral("access_denied"))},
        {"description preferred", "quenta-notes://kinde_callback?error=x&error_description=Negato&state=s1", nullptr,
         AuthError::invalidCallback(QStringLiteral("Negato"))},
        {"wrong state", "quenta-notes://kinde_callback?code=abc&state=s2", nullptr,
         AuthError(AuthError::Kind::stateMismatch)},
        {"no state", "quenta-notes://kinde_callback?code=abc", nullptr, AuthError(AuthError::Kind::stateMismatch)},
        {"first state without value", "quenta-notes://kinde_callback?code=abc&state&state=s1", nullptr,
         AuthError(AuthError::Kind::stateMismatch)},
        {"empty code", "quenta-notes://kinde_callback?code=&state=s1", nullptr,
         AuthError::invalidCallback(QStringLiteral("codice di autorizzazione assente"))},
        {"no code", "quenta-notes://kinde_callback?state=s1", nullptr,
         AuthError::invalidCallback(QStringLiteral("codice di autorizzazione assente"))},
        {"no query", "quenta-notes://kinde_callback", nullptr, AuthError(AuthError::Kind::stateMismatch)},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl url(QString::fromUtf8(c.url));
        if (c.code) {
            EXPECT_EQ(AuthorizationCallback::code(url, expected), QString::fromUtf8(c.code));
            continue;
        }
        try {
            AuthorizationCallback::code(url, expected);
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining rows still
            // run.
            ADD_FAILURE() << "no error for " << c.url;
        } catch (const AuthError& e) {
            EXPECT_EQ(e, *c.error) << e.payload().toStdString();
        }
    }
}

TEST(JWTPayloadReader, ReadsThePayloadClaimsOrNothing)
{
    // The 20 bytes of JSON encode to 27 characters, and 27 % 4 is 3, so one padding character is
    // missing. A payload whose length is a multiple of 4 would not show that the reader restores
    // it.
    const QString payload = QString::fromLatin1(
        QByteArray(R"({"sub":"kp_1","n":2})").toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const auto claims = JWTPayloadReader::claims(QStringLiteral("e30.") + payload + QStringLiteral(".sig"));
    EXPECT_EQ(claims.value(QStringLiteral("sub")).textValue(), QStringLiteral("kp_1"));
    EXPECT_EQ(claims.value(QStringLiteral("n")).integerValue(), 2);
    // Two pieces are enough; the padding is restored.
    EXPECT_NE(payload.size() % 4, 0);
    EXPECT_FALSE(JWTPayloadReader::claims(QStringLiteral("e30.") + payload).isEmpty());

    // A token that cannot be read gives an empty result and no exception, so callers test for
    // isEmpty().
    for (const char* token : {"", "abc", "e30.!!!.x", "e30.WzFd.x" /* a list */, "e30.bm90IGpzb24.x"}) {
        SCOPED_TRACE(token);
        EXPECT_TRUE(JWTPayloadReader::claims(QString::fromLatin1(token)).isEmpty());
    }
}

} // namespace
