/*
 * Maps the account, signup, onboarding, tips, invite and marketing e-mail calls of the service
 * onto typed tasks. Each method pairs a constant route with a result type and passes both to
 * callRoute, adding an encoded body, headers or path values where the route needs them. The
 * methods are plain functions that return callRoute's task, not coroutines themselves, so their
 * parameters and local records end as soon as they return. For that reason bodies are encoded
 * while the request is put together, before callRoute is entered.
 */
#include "Networking/Endpoints/Account.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/WorkspaceHeaders.h"

namespace talvo::net {

namespace {

constexpr Route currentUserRoute{Method::get, "api/auth/me"};
constexpr Route signupRoute{Method::post, "api/self-serve/signup"};
// The braces are a hole in the path, filled from the call's holes; a route and its call have to
// agree on how many there are.
constexpr Route invitePreviewRoute{Method::get, "api/invito/{}"};
constexpr Route acceptTermsRoute{Method::post, "api/auth/accept-terms"};
constexpr Route aiDisclosureRoute{Method::post, "api/auth/ai-disclosure"};
constexpr Route accountDeletionRoute{Method::post, "api/auth/delete-account"};
constexpr Route onboardingRoute{Method::get, "api/workspaces/current/onboarding"};
// Same path as the route above with another method. Reading and changing share an address here, as
// they do for the tips, the invite and the marketing e-mail, so a changed path has to be changed
// in both.
constexpr Route onboardingChecklistRoute{Method::patch, "api/workspaces/current/onboarding"};
constexpr Route onboardingPrefillRoute{Method::post, "api/onboarding/prefill"};
constexpr Route onboardingSeedMemoryRoute{Method::post, "api/onboarding/seed-memory"};
constexpr Route onboardingSuggestPipelineRoute{Method::post, "api/onboarding/suggest-pipeline"};
constexpr Route onboardingConfigurePipelineRoute{Method::post, "api/onboarding/configure-pipeline"};
constexpr Route tipStatesRoute{Method::get, "api/tips/state"};
constexpr Route tipStatesPatchRoute{Method::patch, "api/tips/state"};
constexpr Route workspaceMembersRoute{Method::get, "api/workspace-members"};
constexpr Route myInviteRoute{Method::get, "api/my-invite"};
constexpr Route myInviteRegenerateRoute{Method::post, "api/my-invite/regenerate"};
constexpr Route myInviteShareRoute{Method::patch, "api/my-invite"};
constexpr Route marketingEmailRoute{Method::get, "api/me/marketing-email"};
constexpr Route marketingEmailPatchRoute{Method::patch, "api/me/marketing-email"};

} // namespace

QCoro::Task<models::CurrentUser> AccountEndpoints::currentUser()
{
    // The empty braces mean no body, no extra headers and no path values.
    return callRoute<models::CurrentUser>(client_, currentUserRoute, {});
}

QCoro::Task<models::CurrentUser> AccountEndpoints::currentUser(QString workspaceId)
{
    // Names the workspace in a header of this one request, so the caller can ask about a given
    // workspace; the overload above adds no such header.
    return callRoute<models::CurrentUser>(
        client_, currentUserRoute,
        {.headers = RouteHeaders().add(QByteArray(WorkspaceHeaders::workspaceIdHeader), workspaceId.toUtf8())});
}

QCoro::Task<models::SelfServeSignupResponse>
AccountEndpoints::selfServeSignup(QString workspaceName, std::optional<QString> locale, std::optional<QString> currency,
                                  std::optional<models::SignupEventRef> eventRef)
{
    models::SelfServeSignupBody body;
    body.workspaceName = std::move(workspaceName);
    body.locale = std::move(locale);
    body.currency = std::move(currency);
    body.eventRef = std::move(eventRef);
    // Picks the overload that takes a whole body, so both forms of signup send their request from
    // one place. Fields of the body not set here keep their defaults.
    return selfServeSignup(std::move(body));
}

QCoro::Task<models::SelfServeSignupResponse> AccountEndpoints::selfServeSignup(models::SelfServeSignupBody body)
{
    return callRoute<models::SelfServeSignupResponse>(client_, signupRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::InvitePreview> AccountEndpoints::invitePreview(QString code)
{
    return callRoute<models::InvitePreview>(client_, invitePreviewRoute, {.holes = {code}});
}

QCoro::Task<models::AcceptTermsResponse> AccountEndpoints::acceptTerms(QString version)
{
    // The second value is fixed to true: calling this method is itself the acceptance, and the
    // caller supplies only the version. The values are positional and have to keep the order the
    // record expects.
    const models::AcceptTermsBody body{std::move(version), true};
    return callRoute<models::AcceptTermsResponse>(client_, acceptTermsRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::AcceptTermsResponse> AccountEndpoints::acknowledgeAiDisclosure(QString version)
{
    const models::AiDisclosureBody body{std::move(version)};
    // Answers with the same record as acceptTerms, though route and body differ.
    return callRoute<models::AcceptTermsResponse>(client_, aiDisclosureRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::AccountDeletionRequestResponse>
AccountEndpoints::requestAccountDeletion(std::optional<QString> note)
{
    // The leading true is fixed, as in acceptTerms, so calling this already states the
    // confirmation; only the note is left to the caller.
    const models::AccountDeletionRequestBody body{true, std::move(note)};
    return callRoute<models::AccountDeletionRequestResponse>(client_, accountDeletionRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::OnboardingState> AccountEndpoints::onboardingState()
{
    return callRoute<models::OnboardingState>(client_, onboardingRoute, {});
}

QCoro::Task<models::OnboardingChecklist>
AccountEndpoints::updateOnboardingChecklist(models::OnboardingChecklistPatch patch)
{
    // Returns the checklist alone, while onboardingState() reads an OnboardingState from the same
    // path; a caller holding the full state has to merge the result itself.
    return callRoute<models::OnboardingChecklist>(client_, onboardingChecklistRoute, {.body = encodeJson(patch)});
}

QCoro::Task<models::OnboardingPrefillResponse> AccountEndpoints::onboardingPrefill(std::optional<QString> email)
{
    const models::OnboardingPrefillRequest body{std::move(email)};
    return callRoute<models::OnboardingPrefillResponse>(client_, onboardingPrefillRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::OnboardingSeedMemoryResponse>
AccountEndpoints::seedOnboardingMemory(models::OnboardingSeedMemoryRequest request)
{
    // Shares its route and answer type with the overload below; the two differ only in the record
    // that is encoded as the body.
    return callRoute<models::OnboardingSeedMemoryResponse>(client_, onboardingSeedMemoryRoute,
                                                           {.body = encodeJson(request)});
}

QCoro::Task<models::OnboardingSeedMemoryResponse> AccountEndpoints::seedOnboardingMemory(QString businessModel)
{
    // Sends a record made from the business model alone, instead of a full seed request with its
    // other fields at their defaults.
    const models::OnboardingBusinessModelRequest body{std::move(businessModel)};
    return callRoute<models::OnboardingSeedMemoryResponse>(client_, onboardingSeedMemoryRoute,
                                                           {.body = encodeJson(body)});
}

QCoro::Task<models::OnboardingSuggestPipelineResponse>
AccountEndpoints::suggestOnboardingPipeline(models::OnboardingSuggestPipelineRequest request)
{
    return callRoute<models::OnboardingSuggestPipelineResponse>(client_, onboardingSuggestPipelineRoute,
                                                                {.body = encodeJson(request)});
}

QCoro::Task<models::OnboardingConfigurePipelineResponse>
AccountEndpoints::configureOnboardingPipeline(models::OnboardingConfigurePipelineRequest request)
{
    return callRoute<models::OnboardingConfigurePipelineResponse>(client_, onboardingConfigurePipelineRoute,
                                                                  {.body = encodeJson(request)});
}

QCoro::Task<models::TipStatesResponse> AccountEndpoints::tipStates()
{
    return callRoute<models::TipStatesResponse>(client_, tipStatesRoute, {});
}

QCoro::Task<models::TipStatesResponse> AccountEndpoints::updateTipStates(models::TipStatePatch patch,
                                                                         QUuid idempotencyKey)
{
    // The key comes from the caller instead of being made here, so that a repeat of the same
    // change can carry the same key. A new key for each attempt would make a retry look like a new
    // change.
    return callRoute<models::TipStatesResponse>(
        client_, tipStatesPatchRoute, {.body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<models::WorkspaceMember>> AccountEndpoints::workspaceMembers()
{
    // The result type is the list itself, with no record around it.
    return callRoute<QList<models::WorkspaceMember>>(client_, workspaceMembersRoute, {});
}

QCoro::Task<models::MySignupInvite> AccountEndpoints::myInvite()
{
    return callRoute<models::MySignupInvite>(client_, myInviteRoute, {});
}

QCoro::Task<models::MySignupInvite> AccountEndpoints::regenerateMyInvite()
{
    // There is nothing to choose, yet a default-made record is encoded, so the request carries a
    // JSON body instead of none.
    return callRoute<models::MySignupInvite>(client_, myInviteRegenerateRoute,
                                             {.body = encodeJson(models::MySignupInviteRegenerateBody{})});
}

QCoro::Task<models::MySignupInvite> AccountEndpoints::setMyInviteShareContact(bool shareInviterContact)
{
    const models::MySignupInviteShareContactBody body{shareInviterContact};
    // Changes one setting but returns the invite record, the same type myInvite() gives, so the
    // caller can replace its copy without a second request.
    return callRoute<models::MySignupInvite>(client_, myInviteShareRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::MarketingEmailPreference> AccountEndpoints::marketingEmailPreference()
{
    return callRoute<models::MarketingEmailPreference>(client_, marketingEmailRoute, {});
}

QCoro::Task<models::MarketingEmailPreference> AccountEndpoints::setMarketingEmail(bool subscribed,
                                                                                  std::optional<QString> source)
{
    // One method serves both directions: true subscribes, false unsubscribes. The optional source
    // travels in the same body.
    const models::MarketingEmailPatchBody body{subscribed, std::move(source)};
    return callRoute<models::MarketingEmailPreference>(client_, marketingEmailPatchRoute, {.body = encodeJson(body)});
}

} // namespace talvo::net
