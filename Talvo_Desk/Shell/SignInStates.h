#pragma once

// The sign-in as the windows' environments tell it: each names the three
// states in an enumeration of its own (`unknown`, `signedOut`, `signedIn`),
// read from the one sign-in store.

#include "DesktopAuth/DesktopAuthStore.h"

#include <optional>

namespace talvo::desk {

template <class SignIn>
SignIn signInStateOf(const auth::AuthState& state)
{
    switch (state.kind) {
    case auth::AuthState::Kind::unknown:
        return SignIn::unknown;
    case auth::AuthState::Kind::signedOut:
        return SignIn::signedOut;
    case auth::AuthState::Kind::signedIn:
        break;
    }
    return SignIn::signedIn;
}

// The user, while signed in.
inline std::optional<auth::AuthUser> signedInUserOf(const auth::AuthState& state)
{
    return state.kind == auth::AuthState::Kind::signedIn ? state.user : std::nullopt;
}

} // namespace talvo::desk
