#pragma once

// Where the token service keeps the tokens between launches. Operations
// never fail towards the caller: failures are logged, and what cannot be read
// reads as no tokens. Operations run one after another in the order they
// were called, so a sign-out's removal can never overtake a save made before
// it. Thread of the token service.

#include "DesktopAuth/TokenSet.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace talvo::auth {

class TokenStore {
public:
    virtual ~TokenStore() = default;

    virtual QCoro::Task<std::optional<TokenSet>> load() = 0;
    virtual QCoro::Task<> save(TokenSet tokens) = 0;
    virtual QCoro::Task<> remove() = 0;
    // False when the tokens last only as long as the process.
    virtual bool remembersAcrossLaunches() const = 0;
};

} // namespace talvo::auth
