#pragma once

// Which onboarding screen a user sees: before a workspace exists, from the
// stored sign-up provenance; once it exists, from the service's onboarding
// state and what the user has already seen.

#include "Models/Account/OnboardingState.h"
#include "Models/Account/SignupProvenance.h"

#include <optional>
#include <variant>

namespace talvo {
class Clock;
}

namespace talvo::models {

namespace TalvoOnboardingRouter {

struct InvitedWelcome {
    OnboardingEntry entry = OnboardingEntry::direct;
    friend bool operator==(const InvitedWelcome&, const InvitedWelcome&) = default;
};
struct TalvoAtWork {
    friend bool operator==(const TalvoAtWork&, const TalvoAtWork&) = default;
};
using PreWorkspace = std::variant<InvitedWelcome, TalvoAtWork>;

struct ColleagueWelcome {
    std::optional<QString> inviterName;
    friend bool operator==(const ColleagueWelcome&, const ColleagueWelcome&) = default;
};
struct Wizard {
    bool startsWithScene = false;
    friend bool operator==(const Wizard&, const Wizard&) = default;
};
struct Rebrand {
    friend bool operator==(const Rebrand&, const Rebrand&) = default;
};
struct NoRoute {
    friend bool operator==(const NoRoute&, const NoRoute&) = default;
};
using PostWorkspace = std::variant<ColleagueWelcome, Wizard, Rebrand, NoRoute>;

// The invited welcome while the provenance names a reference and is at most
// 30 days old; the ordinary start otherwise. An old provenance is left as it is.
PreWorkspace preWorkspace(const std::optional<SignupProvenance>& provenance, const Clock& clock);

PostWorkspace postWorkspace(const OnboardingState& state, bool rebrandSeen, bool welcomeSeen, bool wizardSeen);

} // namespace TalvoOnboardingRouter

} // namespace talvo::models
