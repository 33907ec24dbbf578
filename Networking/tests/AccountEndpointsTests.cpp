#include "Networking/Endpoints/Account.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using AccountRow = EndpointRow<AccountEndpoints>;

const QUuid accountKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

const QByteArray accountUser =
    R"({"uid":"u-1","email":"ada@ostrel.it","role":"admin","workspaceId":"w1","allowedVerticals":[]})";
const QByteArray accountChecklist = R"({"conceptSeen":true,"memorySeeded":3,"pipelineConfigured":false,
  "firstDeal":false,"teamInvited":false,"senderReady":false,"mcpConnected":false,"firstSequence":false})";
const QByteArray accountInvite = R"({"token":"t-1","url":"https://talvo.example/j/t-1","useCount":1,"totalJoined":1})";

QByteArray accountState()
{
    return R"({"checklist":)" + accountChecklist
        + R"(,"signals":{"dealCount":2,"memorySeeded":3,"dismissed":false},"isCrmEmpty":false})";
}

QByteArray accountSeedAnswer() { return R"({"checklist":)" + accountChecklist + R"(,"files":["chi-siamo.md"]})"; }

class AccountEndpointsTable : public EndpointTableTest<AccountEndpoints> {
protected:
    AccountEndpoints account{client};
};

TEST_F(AccountEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<AccountRow> rows{
        {"the signed-in user",
         [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.currentUser()).uid; },
         FakeReply::json(200, accountUser),
         "GET",
         "/api/auth/me",
         {},
         {},
         {"X-Workspace-Strict"},
         std::nullopt,
         QStringLiteral("u-1")},
        {"sign-up with only a workspace name",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.selfServeSignup(QStringLiteral("Ostrel"), std::nullopt, std::nullopt, std::nullopt))
                 .workspaceId;
         },
         FakeReply::json(200, R"({"workspaceId":"w-new"})"),
         "POST",
         "/api/self-serve/signup",
         {},
         {},
         {},
         R"({"workspaceName":"Ostrel"})",
         QStringLiteral("w-new")},
        {"sign-up with locale, currency and event",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             const models::SignupEventRef event{QStringLiteral("ada"), QStringLiteral("fiera-2026")};
             co_return (co_await e.selfServeSignup(QStringLiteral("Ostrel"), QStringLiteral("it-IT"),
                                                   QStringLiteral("EUR"), event))
                 .workspaceId;
         },
         FakeReply::json(200, R"({"workspaceId":"w-new","name":"Ostrel"})"),
         "POST",
         "/api/self-serve/signup",
         {},
         {},
         {},
         R"({"workspaceName":"Ostrel","locale":"it-IT","currency":"EUR",
             "eventRef":{"handle":"ada","slug":"fiera-2026"}})",
         QStringLiteral("w-new")},
        {"invitation code of letters and digits unchanged",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.invitePreview(QStringLiteral("AB12cd"))).workspaceName.value_or(QString());
         },
         FakeReply::json(200, R"({"inviterName":"Ada","workspaceName":"Ostrel"})"),
         "GET",
         "/api/invito/AB12cd",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Ostrel")},
        {"invitation code with a slash, a space and more stays one segment",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.invitePreview(QStringLiteral("a/b c?é%"))).inviterName.value_or(QString());
         },
         FakeReply::json(200, R"({"inviterName":"Ada"})"),
         "GET",
         "/api/invito/a%2Fb%20c%3F%C3%A9%25",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Ada")},
        {"terms accepted with the specific clauses",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.acceptTerms(QStringLiteral("3"))).termsAcceptedVersion.value_or(QString());
         },
         FakeReply::json(200, R"({"ok":true,"termsAcceptedVersion":"3"})"),
         "POST",
         "/api/auth/accept-terms",
         {},
         {},
         {},
         R"({"version":"3","acceptSpecificClauses":true})",
         QStringLiteral("3")},
        {"notice on the assistant",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.acknowledgeAiDisclosure(QStringLiteral("2"))).ok ? QStringLiteral("ok")
                                                                                    : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"ok":true})"),
         "POST",
         "/api/auth/ai-disclosure",
         {},
         {},
         {},
         R"({"version":"2"})",
         QStringLiteral("ok")},
        {"deletion without a note: confirmed, no note key",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.requestAccountDeletion(std::nullopt)).requestId;
         },
         FakeReply::json(200, R"({"ok":true,"requestId":"r-1","status":"pending","requestedAt":1700000000000,
                                 "completionDueAt":"2026-12-31T00:00:00Z","alreadyPending":false})"),
         "POST",
         "/api/auth/delete-account",
         {},
         {},
         {},
         R"({"confirm":true})",
         QStringLiteral("r-1")},
        {"deletion with a note",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.requestAccountDeletion(QStringLiteral("chiudo"))).status;
         },
         FakeReply::json(200, R"({"ok":true,"requestId":"r-1","status":"pending","requestedAt":1700000000000,
                                 "completionDueAt":1700000000000,"alreadyPending":true})"),
         "POST",
         "/api/auth/delete-account",
         {},
         {},
         {},
         R"({"confirm":true,"note":"chiudo"})",
         QStringLiteral("pending")},
        {"onboarding state",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.onboardingState()).signals_.dealCount);
         },
         FakeReply::json(200, accountState()),
         "GET",
         "/api/workspaces/current/onboarding",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("2")},
        {"checklist change",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             models::OnboardingChecklistPatch patch;
             patch.firstDeal = true;
             co_return QString::number((co_await e.updateOnboardingChecklist(patch)).memorySeeded);
         },
         FakeReply::json(200, accountChecklist),
         "PATCH",
         "/api/workspaces/current/onboarding",
         {},
         {},
         {},
         R"({"firstDeal":true})",
         QStringLiteral("3")},
        {"prefill without an address sends an empty object",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.onboardingPrefill(std::nullopt)).source;
         },
         FakeReply::json(200, R"({"source":"none"})"),
         "POST",
         "/api/onboarding/prefill",
         {},
         {},
         {},
         "{}",
         QStringLiteral("none")},
        {"prefill with an address",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.onboardingPrefill(QStringLiteral("ada@ostrel.it"))).domain.value_or(QString());
         },
         FakeReply::json(200, R"({"source":"web","domain":"ostrel.it","prefill":{}})"),
         "POST",
         "/api/onboarding/prefill",
         {},
         {},
         {},
         R"({"email":"ada@ostrel.it"})",
         QStringLiteral("ostrel.it")},
        {"memory seeded from the whole request",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             models::OnboardingSeedMemoryRequest request;
             request.sector = QStringLiteral("nautica");
             request.services = QStringLiteral("rimessaggio");
             request.idealCustomer = QStringLiteral("armatori");
             co_return (co_await e.seedOnboardingMemory(request)).files.join(',');
         },
         FakeReply::json(200, accountSeedAnswer()),
         "POST",
         "/api/onboarding/seed-memory",
         {},
         {},
         {},
         R"({"sector":"nautica","services":"rimessaggio","idealCustomer":"armatori"})",
         QStringLiteral("chi-siamo.md")},
        {"memory seeded from the business model only: same path and answer",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.seedOnboardingMemory(QStringLiteral("b2b"))).files.join(',');
         },
         FakeReply::json(200, accountSeedAnswer()),
         "POST",
         "/api/onboarding/seed-memory",
         {},
         {},
         {},
         R"({"businessModel":"b2b"})",
         QStringLiteral("chi-siamo.md")},
        {"pipeline configured",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.configureOnboardingPipeline({})).pipelineId;
         },
         FakeReply::json(200, R"({"pipelineId":"p-1"})"),
         "POST",
         "/api/onboarding/configure-pipeline",
         {},
         {},
         {},
         R"({"stages":[],"verticals":[]})",
         QStringLiteral("p-1")},
        {"tips state",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.tipStates()).states.size());
         },
         FakeReply::json(200, R"({"states":[{"tipId":"t1","status":"seen"}],"tipsEnabled":true})"),
         "GET",
         "/api/tips/state",
         {},
         {},
         {"Idempotency-Key"},
         std::nullopt,
         QStringLiteral("1")},
        {"tips switched off under the caller's key",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             models::TipStatePatch patch;
             patch.tipsEnabled = false;
             co_return (co_await e.updateTipStates(patch, accountKey)).tipsEnabled ? QStringLiteral("on")
                                                                                   : QStringLiteral("off");
         },
         FakeReply::json(200, R"({"states":[],"tipsEnabled":false})"),
         "PATCH",
         "/api/tips/state",
         {},
         {"Idempotency-Key"},
         {},
         R"({"tipsEnabled":false})",
         QStringLiteral("off")},
        {"workspace members",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             QStringList names;
             for (const models::WorkspaceMember& member : co_await e.workspaceMembers())
                 names.append(member.displayName());
             co_return names.join(',');
         },
         FakeReply::json(200, R"([{"id":"m1","email":"ada@ostrel.it","role":"admin","status":"active","name":"Ada"},
                                 {"id":"m2","email":"bo@ostrel.it","role":"member","status":"active"}])"),
         "GET",
         "/api/workspace-members",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Ada,bo@ostrel.it")},
        {"one malformed member fails the whole list",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.workspaceMembers()).size());
         },
         FakeReply::json(200, R"([{"id":"m1","email":"ada@ostrel.it","role":"admin","status":"active"},{"id":"m2"}])"),
         "GET",
         "/api/workspace-members",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"own invitation link",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.myInvite()).remaining);
         },
         FakeReply::json(200, accountInvite),
         "GET",
         "/api/my-invite",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("2")},
        {"invitation link renewed with an empty object",
         [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.regenerateMyInvite()).token; },
         FakeReply::json(200, accountInvite),
         "POST",
         "/api/my-invite/regenerate",
         {},
         {},
         {"Idempotency-Key"},
         "{}",
         QStringLiteral("t-1")},
        {"inviter's contact shared",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.setMyInviteShareContact(true)).token;
         },
         FakeReply::json(200, accountInvite),
         "PATCH",
         "/api/my-invite",
         {},
         {},
         {},
         R"({"shareInviterContact":true})",
         QStringLiteral("t-1")},
        {"marketing e-mail: an unreadable flag is not subscribed",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.marketingEmailPreference()).subscribed ? QStringLiteral("yes")
                                                                          : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"subscribed":"si"})"),
         "GET",
         "/api/me/marketing-email",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("no")},
        {"marketing e-mail set without a source",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.setMarketingEmail(true, std::nullopt)).subscribed ? QStringLiteral("yes")
                                                                                     : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"subscribed":true})"),
         "PATCH",
         "/api/me/marketing-email",
         {},
         {},
         {},
         R"({"subscribed":true})",
         QStringLiteral("yes")},
        {"marketing e-mail set with a source",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.setMarketingEmail(false, QStringLiteral("settings"))).subscribed
                 ? QStringLiteral("yes")
                 : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"subscribed":false})"),
         "PATCH",
         "/api/me/marketing-email",
         {},
         {},
         {},
         R"({"subscribed":false,"source":"settings"})",
         QStringLiteral("no")},
        {"404",
         [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.currentUser()).uid; },
         FakeReply::json(404, R"({"error":"not found"})"),
         "GET",
         "/api/auth/me",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"500 with a body",
         [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.myInvite()).token; },
         FakeReply::json(500, R"({"error":"boom"})"),
         "GET",
         "/api/my-invite",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::http},
        {"an HTML page with 200",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.tipStates()).tipsEnabled ? "1" : "0";
         },
         FakeReply::bytes(200, "<html><body>login</body></html>", "text/html"),
         "GET",
         "/api/tips/state",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON",
         [](AccountEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.onboardingState()).isCrmEmpty ? "1" : "0";
         },
         FakeReply::json(200, R"({"checklist":)"),
         "GET",
         "/api/workspaces/current/onboarding",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const AccountRow& row : rows)
        runRow(account, row);
}

TEST_F(AccountEndpointsTable, RefusesAnInvitationCodeThatIsNotOneSegment)
{
    for (const char* code : {"", ".", ".."}) {
        runRefused(account, {code, [code](AccountEndpoints& e) -> QCoro::Task<QString> {
                                 co_return (co_await e.invitePreview(QString::fromUtf8(code))).inviterName.value_or("");
                             }});
    }
}

// The chosen workspace travels even when the app has selected another one,
// and the client marks the choice strict instead of putting its own in.
TEST_F(AccountEndpointsTable, UserOfAChosenWorkspaceIsReadStrictly)
{
    workspace = QStringLiteral("w-selected");
    crm.route("GET", "/api/auth/me").reply(FakeReply::json(200, accountUser));

    run(account.currentUser(QStringLiteral("w-9")));
    run(account.currentUser());

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].headerValues("X-Workspace-Id"), QList<QByteArray>{"w-9"});
    EXPECT_EQ(requests[0].header("X-Workspace-Strict"), "1");
    EXPECT_EQ(requests[1].header("X-Workspace-Id"), "w-selected");
}

TEST_F(AccountEndpointsTable, TipsUpdateSendsTheCallersKeyEachTime)
{
    crm.route("PATCH", "/api/tips/state").reply(FakeReply::json(200, R"({"states":[],"tipsEnabled":true})"));
    models::TipStatePatch patch;
    patch.tipsEnabled = true;

    run(account.updateTipStates(patch, accountKey));
    run(account.updateTipStates(patch, accountKey));

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(requests[1].header("Idempotency-Key"), requests[0].header("Idempotency-Key"));
}

} // namespace
} // namespace talvo::net::testing
