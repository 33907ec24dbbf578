/*
 * Runs the store's sign-in or sign-out as a coroutine nobody waits for, after checking that the
 * store still exists.
 */
#include "Talvo_Desk/Shell/AccountCommands.h"

#include "DesktopAuth/DesktopAuthStore.h"

#include <QPointer>

namespace talvo::desk {

void startSignIn(auth::DesktopAuthStore& store)
{
    // The guarded pointer is a parameter, so the coroutine's frame keeps its own copy after the
    // lambda is gone.
    [](QPointer<auth::DesktopAuthStore> auth) -> QCoro::Task<> {
        if (!auth)
            co_return;
        auto signingIn = auth->signIn();
        co_await signingIn;
    }(QPointer<auth::DesktopAuthStore>(&store));
}

void startSignOut(auth::DesktopAuthStore& store)
{
    [](QPointer<auth::DesktopAuthStore> auth) -> QCoro::Task<> {
        if (!auth)
            co_return;
        auto signingOut = auth->signOut();
        co_await signingOut;
    }(QPointer<auth::DesktopAuthStore>(&store));
}

} // namespace talvo::desk
