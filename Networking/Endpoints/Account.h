#pragma once

// The account family: the signed-in user, self-service sign-up, invitations
// (the preview of a code and the user's own invitation link), the terms and
// the notice on the assistant, the deletion request, the onboarding checklist
// and its prefill, memory seed and pipeline calls, the in-app tips, the
// workspace members and the marketing e-mail preference. Stateless: every
// call is one request. Main thread, like the client.

#include "Models/Account/CurrentUser.h"
#include "Models/Account/OnboardingEntry.h"
#include "Models/Account/OnboardingState.h"
#include "Models/Account/OnboardingWizard.h"
#include "Models/Account/Profile.h"
#include "Models/Account/SelfServeSignup.h"
#include "Models/Account/SignupInvite.h"
#include "Models/Goals/TipState.h"
#include "Networking/APIClient.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class AccountEndpoints {
public:
    explicit AccountEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::CurrentUser> currentUser();
    // The user as seen in the given workspace, whatever workspace the app has
    // selected: the client marks the choice strict.
    QCoro::Task<models::CurrentUser> currentUser(QString workspaceId);

    // Only the given values: no invitation, card, list or share reference.
    QCoro::Task<models::SelfServeSignupResponse> selfServeSignup(QString workspaceName, std::optional<QString> locale,
                                                                 std::optional<QString> currency,
                                                                 std::optional<models::SignupEventRef> eventRef);
    QCoro::Task<models::SelfServeSignupResponse> selfServeSignup(models::SelfServeSignupBody body);
    // The code is one path segment, whatever it holds.
    QCoro::Task<models::InvitePreview> invitePreview(QString code);

    // Always states the specific clauses as accepted.
    QCoro::Task<models::AcceptTermsResponse> acceptTerms(QString version);
    QCoro::Task<models::AcceptTermsResponse> acknowledgeAiDisclosure(QString version);
    // Always confirmed; the note only when given.
    QCoro::Task<models::AccountDeletionRequestResponse> requestAccountDeletion(std::optional<QString> note);

    QCoro::Task<models::OnboardingState> onboardingState();
    QCoro::Task<models::OnboardingChecklist> updateOnboardingChecklist(models::OnboardingChecklistPatch patch);
    QCoro::Task<models::OnboardingPrefillResponse> onboardingPrefill(std::optional<QString> email);
    QCoro::Task<models::OnboardingSeedMemoryResponse> seedOnboardingMemory(models::OnboardingSeedMemoryRequest request);
    QCoro::Task<models::OnboardingSeedMemoryResponse> seedOnboardingMemory(QString businessModel);
    QCoro::Task<models::OnboardingSuggestPipelineResponse>
    suggestOnboardingPipeline(models::OnboardingSuggestPipelineRequest request);
    QCoro::Task<models::OnboardingConfigurePipelineResponse>
    configureOnboardingPipeline(models::OnboardingConfigurePipelineRequest request);

    QCoro::Task<models::TipStatesResponse> tipStates();
    QCoro::Task<models::TipStatesResponse> updateTipStates(models::TipStatePatch patch, QUuid idempotencyKey);

    // Strict: one member that does not decode fails the list.
    QCoro::Task<QList<models::WorkspaceMember>> workspaceMembers();

    // The user's own invitation link.
    QCoro::Task<models::MySignupInvite> myInvite();
    QCoro::Task<models::MySignupInvite> regenerateMyInvite();
    QCoro::Task<models::MySignupInvite> setMyInviteShareContact(bool shareInviterContact);

    QCoro::Task<models::MarketingEmailPreference> marketingEmailPreference();
    // "source" only when given.
    QCoro::Task<models::MarketingEmailPreference> setMarketingEmail(bool subscribed, std::optional<QString> source);

private:
    APIClient& client_;
};

} // namespace talvo::net
