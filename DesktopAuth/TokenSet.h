#pragma once

// The tokens of one signed-in session, as kept in the keychain: JSON with
// "expiresAt" in seconds since 2001-01-01 UTC.

#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::auth {

struct TokenSet {
    QString accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> idToken;
    Date expiresAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accessToken, "accessToken");
        v(r.refreshToken, "refreshToken");
        v(r.idToken, "idToken");
        v(r.expiresAt, "expiresAt", DateCoding::secondsSince2001);
    }
    friend bool operator==(const TokenSet&, const TokenSet&) = default;

    // True when now + margin is at or after expiresAt.
    bool expiresSoon(Date now, double marginSeconds) const
    {
        return now.addingSeconds(marginSeconds).secondsSince1970 >= expiresAt.secondsSince1970;
    }
};

// Both sides that test expiry refresh this long before it.
inline constexpr double tokenExpiryMarginSeconds = 60.0;

} // namespace talvo::auth

TALVO_DECLARE_JSON_CODEC(talvo::auth::TokenSet)
