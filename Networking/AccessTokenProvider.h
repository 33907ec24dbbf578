#pragma once

// Where the HTTP client gets the bearer token: the sign-in keeps it. Called on
// the client's thread for every request, and once more with forceRefresh after
// the service refused a token.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace talvo::net {

class AccessTokenProvider {
public:
    virtual ~AccessTokenProvider() = default;

    // The access token to send, or nothing when nobody is signed in (the
    // request then goes without "Authorization"). With forceRefresh, a token
    // newer than the one just refused. An exception reaches the caller of the
    // request unchanged, and nothing (more) is sent.
    virtual QCoro::Task<std::optional<QString>> accessToken(bool forceRefresh) = 0;
};

} // namespace talvo::net
