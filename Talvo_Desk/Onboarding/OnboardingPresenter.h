#pragma once

// Opens the onboarding by itself, at most once per process and never again
// once it was completed or closed. The shell asks it whenever the library
// window or the tray window appears, and once at launch; whichever comes
// first opens the window. Main thread only.

#include <functional>

namespace talvo::desk {

class OnboardingPresenter {
public:
    // Opens the window unless the onboarding is done or was presented in this
    // process; true when it opened it now.
    static bool present(const std::function<bool()>& hasCompleted, const std::function<void()>& open);
    static bool didPresent();
    // A test's fresh process.
    static void resetForTesting();
};

} // namespace talvo::desk
