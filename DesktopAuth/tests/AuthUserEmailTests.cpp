// Whether the identity provider vouches for the account's e-mail address:
// only a JSON true in "email_verified" does.

#include "DesktopAuth/DesktopAuthStore.h"
#include "DesktopAuth/Pkce.h"

#include <gtest/gtest.h>

namespace talvo::auth {
namespace {

TEST(AuthUserEmail, OnlyATrueClaimVerifiesTheAddress)
{
    struct Case {
        const char* claims;
        bool verified;
    };
    const Case cases[] = {
        {R"({"sub":"s","email":"ada@example.com","email_verified":true})", true},
        {R"({"sub":"s","email":"ada@example.com","email_verified":false})", false},
        {R"({"sub":"s","email":"ada@example.com"})", false},
        {R"({"sub":"s","email":"ada@example.com","email_verified":"true"})", false},
        {R"({"sub":"s","email":"ada@example.com","email_verified":1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claims);
        // claims() reads just the second piece and checks no signature, so a fixed first piece and
        // an empty last one are enough.
        const QString token = QStringLiteral("e30.") + PKCE::base64Url(QByteArray(c.claims)) + QStringLiteral(".");
        // The access token "a" has no payload to read, so the claims can come only from the ID
        // token.
        const AuthUser user = AuthUser::fromTokens(TokenSet{QStringLiteral("a"), {}, token, {}});
        // Expected in every case: a missing or odd verification mark must not cost the user the
        // address itself.
        EXPECT_EQ(user.email, QStringLiteral("ada@example.com"));
        EXPECT_EQ(user.emailVerified, c.verified);
    }
}

} // namespace
} // namespace talvo::auth
