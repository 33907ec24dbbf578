#pragma once

// The small pieces of the sign-in: PKCE verifier, state and S256 challenge
// (RFC 7636), the reader of the authorization callback, and the reader of a
// token's claims. Free of shared state; any thread.

#include "Models/Common/AnyCodable.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <functional>
#include <span>

namespace talvo::auth {

// Fills the bytes from a secure random source; false when it cannot.
using SecureRandomSource = std::function<bool(std::span<std::byte>)>;

struct PKCE {
    // The kernel's generator (getrandom).
    static bool systemRandom(std::span<std::byte> bytes);

    // byteCount secure random bytes as base64url without padding. Throws
    // AuthError secureRandomUnavailable when the source fails: a guessable
    // verifier or state would defeat their purpose.
    static QString randomString(int byteCount, const SecureRandomSource& source = systemRandom);
    // 16 bytes: 22 characters.
    static QString makeState(const SecureRandomSource& source = systemRandom);
    // base64url(SHA-256(verifier)) without padding: 43 characters.
    static QString challenge(const QString& verifier);
    static QString base64Url(const QByteArray& bytes);
};

struct AuthorizationCallback {
    // The code of the provider's answer. Throws AuthError: invalidCallback with
    // the provider's error (its description first), stateMismatch when the
    // first "state" is missing or differs, invalidCallback when the code is
    // missing or empty.
    static QString code(const QUrl& callback, const QString& expectedState);
};

struct JWTPayloadReader {
    // The claims of the token's payload, without checking its signature (they
    // only name the user). Empty on any failure.
    static models::AnyCodable::Map claims(const QString& token);
};

} // namespace talvo::auth
