/*
 * Works down ordered checks and returns the first screen that fits, keeping no state of its own.
 * Once a workspace exists, an unseen rebrand notice goes before the flow. Both the wizard flow and
 * the fallback for an unknown flow end in routerWizardCheck, which gives no route when
 * currentWizardStep() is none.
 */
#include "Models/Account/OnboardingRouter.h"

#include "Support/Clock.h"

namespace talvo::models::TalvoOnboardingRouter {

namespace {

PostWorkspace routerWizardCheck(const OnboardingState& state)
{
    if (!state.currentWizardStep())
        return NoRoute{};
    return Wizard{!state.checklist.conceptSeen};
}

} // namespace

PreWorkspace preWorkspace(const std::optional<SignupProvenance>& provenance, const Clock& clock)
{
    if (provenance && provenance->hasReference() && !provenance->isExpired(clock.now()))
        return InvitedWelcome{provenance->entry()};
    return TalvoAtWork{};
}

PostWorkspace postWorkspace(const OnboardingState& state, bool rebrandSeen, bool welcomeSeen, bool wizardSeen)
{
    if (state.rebrandIntro && state.rebrandIntro->show && !rebrandSeen)
        return Rebrand{};
    switch (state.flow.value_or(OnboardingFlow::unknown)) {
    case OnboardingFlow::wizard:
        return wizardSeen ? PostWorkspace(NoRoute{}) : routerWizardCheck(state);
    case OnboardingFlow::colleague:
        if (welcomeSeen)
            return NoRoute{};
        return ColleagueWelcome{state.welcome ? state.welcome->inviterName : std::nullopt};
    case OnboardingFlow::none:
        return NoRoute{};
    case OnboardingFlow::unknown:
        break;
    }
    // Reached when the flow is unknown or missing. isCrmEmpty counts only here: an explicit wizard
    // flow can open the wizard on a filled CRM too.
    if (!state.isCrmEmpty || wizardSeen)
        return NoRoute{};
    return routerWizardCheck(state);
}

} // namespace talvo::models::TalvoOnboardingRouter
