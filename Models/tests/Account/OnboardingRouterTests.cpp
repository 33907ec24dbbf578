/*
 * Checks the two routing decisions around onboarding. preWorkspace looks at how the person signed
 * up and how long ago, and postWorkspace looks at the onboarding state and three seen flags. Both
 * are called with their inputs handed in, and the clock is a test clock, so the age limits can be
 * checked to the second.
 */
#include "Models/Account/OnboardingRouter.h"

#include "../ModelTesting.h"
#include "TestSupport/TestClock.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::TalvoOnboardingRouter;

namespace {

const QString kRouterToken = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");

// The CRM counts as empty unless a test says otherwise, since that is what sends a state without a
// flow to the wizard.
OnboardingState routerState(std::optional<OnboardingFlow> flow, bool isCrmEmpty = true)
{
    OnboardingState state;
    state.flow = flow;
    state.isCrmEmpty = isCrmEmpty;
    return state; // fresh checklist: the default steps leave the business step open
}

} // namespace

TEST(OnboardingRouterRules, BeforeTheWorkspace)
{
    talvo::testing::TestClock clock;
    const double day = 86400;
    SignupProvenance invited;
    invited.inviteRef = kRouterToken;
    // An inviter's name without any reference is not enough for the welcome.
    SignupProvenance nameOnly;
    nameOnly.inviterName = QStringLiteral("Ada");
    // Both a card and an event are set, so the row shows which one wins.
    SignupProvenance eventCard;
    eventCard.cardHandle = QStringLiteral("ada");
    eventCard.eventRef = SignupEventRef{"ada", "fiera"};

    // The limit includes its last moment: 30 days are 2,592,000 seconds and still give the
    // welcome, while 2,592,001 give the standard route.
    const struct {
        const char* name;
        std::optional<SignupProvenance> provenance;
        double ageInSeconds;
        PreWorkspace expected;
    } rows[] = {
        {"none", std::nullopt, 0, TalvoAtWork{}},
        {"name only", nameOnly, 0, TalvoAtWork{}},
        {"invite 29 days", invited, 29 * day, InvitedWelcome{OnboardingEntry::invite}},
        {"invite exactly 30 days", invited, 30 * day, InvitedWelcome{OnboardingEntry::invite}},
        {"invite 30 days and a second", invited, 30 * day + 1, TalvoAtWork{}},
        {"invite 31 days", invited, 31 * day, TalvoAtWork{}},
        {"event beats card", eventCard, 0, InvitedWelcome{OnboardingEntry::event}},
    };
    for (const auto& row : rows) {
        std::optional<SignupProvenance> provenance = row.provenance;
        // The signup time is counted back from the same clock the router reads; with real time,
        // the row at exactly 30 days could slip past the limit between the two readings.
        if (provenance)
            provenance->at = clock.now().addingSeconds(-row.ageInSeconds);
        EXPECT_EQ(preWorkspace(provenance, clock), row.expected) << row.name;
    }
}

TEST(OnboardingRouterRules, OnceTheWorkspaceExists)
{
    // The colleague flow lies under the rebrand intro, so once the rebrand is seen the route falls
    // through to the colleague welcome, without a name as no welcome is set.
    OnboardingState rebranding = routerState(OnboardingFlow::colleague);
    rebranding.rebrandIntro = OnboardingRebrandIntro{TalvoOnboarding::rebrandTipId, std::nullopt, true};
    OnboardingState colleagueWithWelcome = routerState(OnboardingFlow::colleague);
    colleagueWithWelcome.welcome = OnboardingWelcome{"workspace_invite", QStringLiteral("Ada")};
    // The flow still says wizard and the CRM flag still says empty, so the deal, the seeded memory
    // and the configured pipeline are what end the wizard.
    OnboardingState wizardDone = routerState(OnboardingFlow::wizard);
    wizardDone.signals_.dealCount = 1;
    wizardDone.checklist.memorySeeded = 1;
    wizardDone.checklist.pipelineConfigured = true;
    OnboardingState conceptSeen = routerState(OnboardingFlow::wizard);
    conceptSeen.checklist.conceptSeen = true;

    const struct {
        const char* name;
        OnboardingState state;
        bool rebrandSeen, welcomeSeen, wizardSeen;
        // The rebrand comes first, then the flow decides. An absent or unknown flow is settled by
        // the CRM: empty opens the wizard, filled gives no route. The flow none gives no route
        // even with an empty CRM. Wizard carries true while the concept is still unseen.
        PostWorkspace expected;
    } rows[] = {
        {"rebrand wins", rebranding, false, false, false, Rebrand{}},
        {"rebrand seen", rebranding, true, false, false, ColleagueWelcome{}},
        {"colleague with welcome", colleagueWithWelcome, false, false, false, ColleagueWelcome{QStringLiteral("Ada")}},
        {"colleague seen", colleagueWithWelcome, false, true, false, NoRoute{}},
        {"wizard open, concept unseen", routerState(OnboardingFlow::wizard), false, false, false, Wizard{true}},
        {"wizard open, concept seen", conceptSeen, false, false, false, Wizard{false}},
        {"wizard seen", routerState(OnboardingFlow::wizard), false, false, true, NoRoute{}},
        {"wizard over", wizardDone, false, false, false, NoRoute{}},
        {"flow none", routerState(OnboardingFlow::none), false, false, false, NoRoute{}},
        {"no flow, empty crm", routerState(std::nullopt), false, false, false, Wizard{true}},
        {"unknown flow, empty crm", routerState(OnboardingFlow::unknown), false, false, false, Wizard{true}},
        {"no flow, crm filled", routerState(std::nullopt, false), false, false, false, NoRoute{}},
        {"no flow, wizard seen", routerState(std::nullopt), false, false, true, NoRoute{}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(postWorkspace(row.state, row.rebrandSeen, row.welcomeSeen, row.wizardSeen), row.expected) << row.name;
}
