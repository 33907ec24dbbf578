/*
 * One process-wide flag, tested after the stored completion, lets open run at most once.
 */
#include "Talvo_Desk/Onboarding/OnboardingPresenter.h"

namespace talvo::desk {

namespace {
bool onboardingPresented = false;
}

bool OnboardingPresenter::present(const std::function<bool()>& hasCompleted, const std::function<void()>& open)
{
    if (hasCompleted && hasCompleted())
        return false;
    if (onboardingPresented)
        return false;
    // Set before open runs, so a call to present from inside open returns false.
    onboardingPresented = true;
    if (open)
        open();
    return true;
}

bool OnboardingPresenter::didPresent() { return onboardingPresented; }

void OnboardingPresenter::resetForTesting() { onboardingPresented = false; }

} // namespace talvo::desk
