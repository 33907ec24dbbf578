/*
 * Lets a test run a whole sign-in in one process, without a browser. Services built here share the
 * fixture's clock, network manager and token store, so a second service in the same test sees the
 * tokens the first one saved. Tests drive the service, then look at the keychain directly to see
 * what was really stored.
 */
#pragma once

// A token service against the fake identity provider, with the tokens in a
// fake keychain and time on a TestClock.

#include "DesktopAuth/KeychainTokenStore.h"
#include "DesktopAuth/KindeTokenService.h"
#include "Platform/Testing/FakeKeychain.h"
#include "Support/Coding/Json.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Identity/FakeIdentityProvider.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QUrlQuery>

namespace talvo::auth::testing {

// Inline, so that several test sources can include the header and share one definition.
inline const QString keychainService = QStringLiteral("it.ostrelsrl.quenta.notes.test");

class SignInFixture : public ::testing::Test {
protected:
    talvo::testing::FakeIdentityProvider idp;
    talvo::testing::TestClock clock;
    QNetworkAccessManager network;
    platform::testing::FakeKeychain keychain;
    // Declared after keychain because it is built on it: members are constructed in declaration
    // order and destroyed in reverse.
    KeychainTokenStore store{keychain, keychainService};

    // Returns a fresh value on each call, so a test can change one field, such as the client id,
    // before passing it to makeServiceWith.
    KindeConfiguration configuration() const
    {
        return KindeConfiguration{idp.issuer(), idp.registration().clientId, idp.registration().redirectUri,
                                  idp.registration().postLogoutRedirectUri,
                                  QStringLiteral("offline openid email profile")};
    }

    // With no source given, the service still gets working random bytes; a test passes one to
    // simulate failure.
    std::shared_ptr<KindeTokenService> makeService(SecureRandomSource random = {})
    {
        return makeServiceWith(configuration(), std::move(random));
    }

    std::shared_ptr<KindeTokenService> makeServiceWith(KindeConfiguration registration, SecureRandomSource random = {})
    {
        KindeTokenServiceOptions options;
        // The service gets a pointer to the fixture's clock, so it must not outlive the fixture.
        options.clock = &clock;
        options.random = std::move(random);
        return std::make_shared<KindeTokenService>(std::move(registration), network, store, options);
    }

    // Signs in the way the browser would: authorize, follow the redirect, exchange.
    TokenSet signIn(KindeTokenService& service)
    {
        const auto request = talvo::testing::runToCompletion(service.authorizationRequest());
        const QUrl callback = idp.authorize(request.url);
        const QString code = QUrlQuery(callback).queryItemValue(QStringLiteral("code"));
        // The verifier must come from the same request as the code, since the provider checks it
        // against that request's challenge.
        return talvo::testing::runToCompletion(service.exchange(code, request.verifier));
    }

    std::optional<TokenSet> storedTokens() const
    {
        const auto bytes = keychain.item(keychainService, QStringLiteral("kinde-tokens"));
        if (!bytes)
            return std::nullopt;
        return decodeJson<TokenSet>(*bytes);
    }

    // Bypasses the store and the service, so seed the keychain before making the service that
    // should find the tokens.
    void storeTokens(const TokenSet& tokens)
    {
        keychain.items.insert({keychainService, QStringLiteral("kinde-tokens")}, encodeJson(tokens));
    }
};

} // namespace talvo::auth::testing
