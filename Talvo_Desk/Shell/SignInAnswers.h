#pragma once

// The sign-in part of a window's port (`SignInEnvironment`), answered once
// for every adapter that has it: from the one sign-in store, whose changes
// are the port's `signInChanged`. The adapter keeps its own sign-in and
// sign-out actions, which differ by window.

#include "DesktopAuth/DesktopAuthStore.h"
#include "Talvo_Desk/Common/SignInEnvironment.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QObject>

namespace talvo::desk {

template <class Port>
class SignInAnswers : public Port {
public:
    explicit SignInAnswers(SignInShell& signIn, QObject* parent = nullptr) : Port(parent), signIn_(signIn)
    {
        auth::DesktopAuthStore& store = signIn_.store();
        QObject::connect(&store, &auth::DesktopAuthStore::stateChanged, this, &SignInEnvironment::signInChanged);
        QObject::connect(&store, &auth::DesktopAuthStore::isBusyChanged, this, &SignInEnvironment::signInChanged);
        QObject::connect(&store, &auth::DesktopAuthStore::lastErrorChanged, this, &SignInEnvironment::signInChanged);
    }

    SignIn signInState() const override { return signIn_.store().state().kind; }
    std::optional<auth::AuthUser> signedInUser() const override
    {
        const auth::AuthState& state = signIn_.store().state();
        return state.kind == SignIn::signedIn ? state.user : std::nullopt;
    }
    bool isSignInBusy() const override { return signIn_.store().isBusy(); }
    std::optional<QString> signInError() const override { return signIn_.store().lastError(); }
    std::optional<QString> signInUnavailableReason() const override { return signIn_.signInUnavailableReason(); }

private:
    SignInShell& signIn_;
};

} // namespace talvo::desk
