#pragma once

// The sign-in and the sign-out as the app's windows start them: the work
// begins and the call returns at once; the outcome arrives through the
// store's state, and nothing runs once the store is gone. Main thread only.

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::desk {

void startSignIn(auth::DesktopAuthStore& store);
void startSignOut(auth::DesktopAuthStore& store);

} // namespace talvo::desk
