/*
 * Checks the account endpoints against a fake service, from the request sent to the value decoded
 * from the answer. Most cases are rows of one table: each holds a call, the canned reply, the
 * expected method, path, headers and body, and either a result or an error kind. The fixture's
 * base supplies the client, the fake service and the selected workspace. Separate tests cover what
 * a row cannot show: calls refused because of their argument, and headers compared across two
 * requests.
 */
#include "Networking/Endpoints/Account.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using AccountRow = EndpointRow<AccountEndpoints>;

// Written here in lower case with braces; the header is expected in upper case without them, as
// the test of the repeated key spells out.
const QUuid accountKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

const QByteArray accountUser =
    R"({"uid":"u-1","email":"ada@ostrel.it","role":"admin","workspaceId":"w1","allowedVerticals":[]})";
// memorySeeded is a number among booleans. Its 3 is what the checklist row expects back, so a
// change here must be made there too.
const QByteArray accountChecklist = R"({"conceptSeen":true,"memorySeeded":3,"pipelineConfigured":false,
  "firstDeal":false,"teamInvited":false,"senderReady":false,"mcpConnected":false,"firstSequence":false})";
// Holds no remaining count, although the row for the own invitation link expects 2: that number
// has to come from the decoding, not from the service. The same answer serves the rows that renew
// and share the link.
const QByteArray accountInvite = R"({"token":"t-1","url":"https://talvo.example/j/t-1","useCount":1,"totalJoined":1})";

// Wraps the shared checklist in the larger onboarding answer. dealCount is 2 while memorySeeded is
// 3, so a result read from the wrong field shows.
QByteArray accountState()
{
    return R"({"checklist":)" + accountChecklist
        + R"(,"signals":{"dealCount":2,"memorySeeded":3,"dismissed":false},"isCrmEmpty":false})";
}

// A single file name, so that joining the list with commas gives the bare name the two seeding
// rows expect.
QByteArray accountSeedAnswer() { return R"({"checklist":)" + accountChecklist + R"(,"files":["chi-siamo.md"]})"; }

class AccountEndpointsTable : public EndpointTableTest<AccountEndpoints> {
protected:
    // Built after the base class, whose client it is given.
    AccountEndpoints account{client};
};

TEST_F(AccountEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Each call reduces its answer to one string, so that endpoints with different answer types
    // fit one row type. A row that expects a failure names an error kind instead of a result; the
    // string its call would return is then only there to complete the coroutine. Of the failing
    // statuses, 404 has a kind of its own, notFound, while 500 is reported as the general http
    // kind. Designated initializers must follow the order of the row's fields, so a new row has to
    // keep the order used here.
    const QList<AccountRow> rows{
        {.name = "the signed-in user",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.currentUser()).uid; },
         .reply = FakeReply::json(200, accountUser),
         .method = "GET",
         .path = "/api/auth/me",
         .absent = {"X-Workspace-Strict"},
         .result = QStringLiteral("u-1")},
        {.name = "sign-up with only a workspace name",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The three absent arguments must leave their keys out of the body altogether, not
             // send them as null.
             co_return (co_await e.selfServeSignup(QStringLiteral("Ostrel"), std::nullopt, std::nullopt, std::nullopt))
                 .workspaceId;
         },
         .reply = FakeReply::json(200, R"({"workspaceId":"w-new"})"),
         .method = "POST",
         .path = "/api/self-serve/signup",
         .body = R"({"workspaceName":"Ostrel"})",
         .result = QStringLiteral("w-new")},
        {.name = "sign-up with locale, currency and event",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The members are filled by position, handle before slug; the expected body would
             // show them swapped. The event travels as a nested object under eventRef.
             const models::SignupEventRef event{QStringLiteral("ada"), QStringLiteral("fiera-2026")};
             co_return (co_await e.selfServeSignup(QStringLiteral("Ostrel"), QStringLiteral("it-IT"),
                                                   QStringLiteral("EUR"), event))
                 .workspaceId;
         },
         .reply = FakeReply::json(200, R"({"workspaceId":"w-new","name":"Ostrel"})"),
         .method = "POST",
         .path = "/api/self-serve/signup",
         .body = R"({"workspaceName":"Ostrel","locale":"it-IT","currency":"EUR",
             "eventRef":{"handle":"ada","slug":"fiera-2026"}})",
         .result = QStringLiteral("w-new")},
        {.name = "invitation code of letters and digits unchanged",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The counterpart of the next row: escaping must not touch characters that need none,
             // nor change the case of the code.
             co_return (co_await e.invitePreview(QStringLiteral("AB12cd"))).workspaceName.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"inviterName":"Ada","workspaceName":"Ostrel"})"),
         .method = "GET",
         .path = "/api/invito/AB12cd",
         .result = QStringLiteral("Ostrel")},
        {.name = "invitation code with a slash, a space and more stays one segment",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // Traces the escaping character by character: the slash becomes %2F, the space %20,
             // the question mark %3F, the é its two UTF-8 bytes %C3%A9, and the percent sign %25.
             // A bare slash would split the code into two segments, and a bare question mark would
             // start a query and cut the path short.
             co_return (co_await e.invitePreview(QStringLiteral("a/b c?é%"))).inviterName.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"inviterName":"Ada"})"),
         .method = "GET",
         .path = "/api/invito/a%2Fb%20c%3F%C3%A9%25",
         .result = QStringLiteral("Ada")},
        {.name = "terms accepted with the specific clauses",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The caller gives only the version; acceptSpecificClauses is added by the endpoint,
             // and the expected body pins it to true.
             co_return (co_await e.acceptTerms(QStringLiteral("3"))).termsAcceptedVersion.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"ok":true,"termsAcceptedVersion":"3"})"),
         .method = "POST",
         .path = "/api/auth/accept-terms",
         .body = R"({"version":"3","acceptSpecificClauses":true})",
         .result = QStringLiteral("3")},
        {.name = "notice on the assistant",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The answer has nothing but a flag, so the flag itself is turned into the text to
             // compare.
             co_return (co_await e.acknowledgeAiDisclosure(QStringLiteral("2"))).ok ? QStringLiteral("ok")
                                                                                    : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/auth/ai-disclosure",
         .body = R"({"version":"2"})",
         .result = QStringLiteral("ok")},
        {.name = "deletion without a note: confirmed, no note key",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // confirm is sent without the caller asking for it. completionDueAt is an ISO date
             // string in this answer and a number of milliseconds in the next row's, so the two
             // rows together show that either form decodes.
             co_return (co_await e.requestAccountDeletion(std::nullopt)).requestId;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"requestId":"r-1","status":"pending","requestedAt":1700000000000,
                                 "completionDueAt":"2026-12-31T00:00:00Z","alreadyPending":false})"),
         .method = "POST",
         .path = "/api/auth/delete-account",
         .body = R"({"confirm":true})",
         .result = QStringLiteral("r-1")},
        {.name = "deletion with a note",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // alreadyPending is true here, and a request that was already waiting is still an
             // ordinary answer, not an error.
             co_return (co_await e.requestAccountDeletion(QStringLiteral("chiudo"))).status;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"requestId":"r-1","status":"pending","requestedAt":1700000000000,
                                 "completionDueAt":1700000000000,"alreadyPending":true})"),
         .method = "POST",
         .path = "/api/auth/delete-account",
         .body = R"({"confirm":true,"note":"chiudo"})",
         .result = QStringLiteral("pending")},
        {.name = "onboarding state",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // Qt defines signals as a macro, so the member for the JSON key of that name carries
             // a trailing underscore.
             co_return QString::number((co_await e.onboardingState()).signals_.dealCount);
         },
         .reply = FakeReply::json(200, accountState()),
         .method = "GET",
         .path = "/api/workspaces/current/onboarding",
         .result = QStringLiteral("2")},
        {.name = "checklist change",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // Only the field that was set may appear in the body: a false sent for each of the
             // others would undo steps already completed.
             models::OnboardingChecklistPatch patch;
             patch.firstDeal = true;
             // Read from the answer, since the patch never set it: the call returns the service's
             // checklist and not an echo of the change.
             co_return QString::number((co_await e.updateOnboardingChecklist(patch)).memorySeeded);
         },
         .reply = FakeReply::json(200, accountChecklist),
         .method = "PATCH",
         .path = "/api/workspaces/current/onboarding",
         .body = R"({"firstDeal":true})",
         .result = QStringLiteral("3")},
        {.name = "prefill without an address sends an empty object",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // Without an address the body is still a JSON object, not an empty one of zero bytes.
             co_return (co_await e.onboardingPrefill(std::nullopt)).source;
         },
         .reply = FakeReply::json(200, R"({"source":"none"})"),
         .method = "POST",
         .path = "/api/onboarding/prefill",
         .body = "{}",
         .result = QStringLiteral("none")},
        {.name = "prefill with an address",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The answer's prefill object is empty, which must decode as well as the previous
             // row's answer, where it is missing.
             co_return (co_await e.onboardingPrefill(QStringLiteral("ada@ostrel.it"))).domain.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"source":"web","domain":"ostrel.it","prefill":{}})"),
         .method = "POST",
         .path = "/api/onboarding/prefill",
         .body = R"({"email":"ada@ostrel.it"})",
         .result = QStringLiteral("ostrel.it")},
        {.name = "memory seeded from the whole request",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // Fills three fields and leaves businessModel unset; the body must hold those three
             // and no key for the one left out.
             models::OnboardingSeedMemoryRequest request;
             request.sector = QStringLiteral("nautica");
             request.services = QStringLiteral("rimessaggio");
             request.idealCustomer = QStringLiteral("armatori");
             co_return (co_await e.seedOnboardingMemory(request)).files.join(',');
         },
         .reply = FakeReply::json(200, accountSeedAnswer()),
         .method = "POST",
         .path = "/api/onboarding/seed-memory",
         .body = R"({"sector":"nautica","services":"rimessaggio","idealCustomer":"armatori"})",
         .result = QStringLiteral("chi-siamo.md")},
        {.name = "memory seeded from the business model only: same path and answer",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The overload that takes a string sends it as businessModel, and the other keys stay
             // out of the body.
             co_return (co_await e.seedOnboardingMemory(QStringLiteral("b2b"))).files.join(',');
         },
         .reply = FakeReply::json(200, accountSeedAnswer()),
         .method = "POST",
         .path = "/api/onboarding/seed-memory",
         .body = R"({"businessModel":"b2b"})",
         .result = QStringLiteral("chi-siamo.md")},
        {.name = "pipeline configured",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The braces stand for an empty request. Unlike the optional fields of other rows,
             // its two lists are sent even when empty, as [] each.
             co_return (co_await e.configureOnboardingPipeline({})).pipelineId;
         },
         .reply = FakeReply::json(200, R"({"pipelineId":"p-1"})"),
         .method = "POST",
         .path = "/api/onboarding/configure-pipeline",
         .body = R"({"stages":[],"verticals":[]})",
         .result = QStringLiteral("p-1")},
        {.name = "tips state",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // A read carries no idempotency key, which the row checks along with the count of
             // states.
             co_return QString::number((co_await e.tipStates()).states.size());
         },
         .reply = FakeReply::json(200, R"({"states":[{"tipId":"t1","status":"seen"}],"tipsEnabled":true})"),
         .method = "GET",
         .path = "/api/tips/state",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("1")},
        {.name = "tips switched off under the caller's key",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // False is a value to send, not the same as unset: a patch that dropped it could
             // never switch the tips off. This row checks only that the key's header is present;
             // its exact text is compared in a test of its own below.
             models::TipStatePatch patch;
             patch.tipsEnabled = false;
             co_return (co_await e.updateTipStates(patch, accountKey)).tipsEnabled ? QStringLiteral("on")
                                                                                   : QStringLiteral("off");
         },
         .reply = FakeReply::json(200, R"({"states":[],"tipsEnabled":false})"),
         .method = "PATCH",
         .path = "/api/tips/state",
         .present = {"Idempotency-Key"},
         .body = R"({"tipsEnabled":false})",
         .result = QStringLiteral("off")},
        {.name = "workspace members",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The awaited list lives until the loop ends, because the range-based for keeps its
             // range alive. The first member has a name and the second has none, so displayName()
             // gives Ada for one and falls back to the e-mail address for the other.
             QStringList names;
             for (const models::WorkspaceMember& member : co_await e.workspaceMembers())
                 names.append(member.displayName());
             co_return names.join(',');
         },
         .reply =
             FakeReply::json(200, R"([{"id":"m1","email":"ada@ostrel.it","role":"admin","status":"active","name":"Ada"},
                                 {"id":"m2","email":"bo@ostrel.it","role":"member","status":"active"}])"),
         .method = "GET",
         .path = "/api/workspace-members",
         .result = QStringLiteral("Ada,bo@ostrel.it")},
        {.name = "one malformed member fails the whole list",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The second entry has only an id. Skipping it would return 1; the row demands a
             // decoding error instead, so that a shortened list is never taken for the complete
             // one.
             co_return QString::number((co_await e.workspaceMembers()).size());
         },
         .reply = FakeReply::json(
             200, R"([{"id":"m1","email":"ada@ostrel.it","role":"admin","status":"active"},{"id":"m2"}])"),
         .method = "GET",
         .path = "/api/workspace-members",
         .error = APIError::Kind::decoding},
        {.name = "own invitation link",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // No such field is in the answer, so 2 shows that decoding supplies a value rather
             // than failing.
             co_return QString::number((co_await e.myInvite()).remaining);
         },
         .reply = FakeReply::json(200, accountInvite),
         .method = "GET",
         .path = "/api/my-invite",
         .result = QStringLiteral("2")},
        {.name = "invitation link renewed with an empty object",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.regenerateMyInvite()).token; },
         .reply = FakeReply::json(200, accountInvite),
         .method = "POST",
         .path = "/api/my-invite/regenerate",
         .absent = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("t-1")},
        {.name = "inviter's contact shared",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // Changes the link's setting with PATCH on the path that GET reads, and gets the
             // whole invitation back.
             co_return (co_await e.setMyInviteShareContact(true)).token;
         },
         .reply = FakeReply::json(200, accountInvite),
         .method = "PATCH",
         .path = "/api/my-invite",
         .body = R"({"shareInviterContact":true})",
         .result = QStringLiteral("t-1")},
        {.name = "marketing e-mail: an unreadable flag is not subscribed",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The service's "si" is a string where a boolean belongs. It is read as false rather
             // than failing the call, so a doubtful answer never counts as consent.
             co_return (co_await e.marketingEmailPreference()).subscribed ? QStringLiteral("yes")
                                                                          : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"subscribed":"si"})"),
         .method = "GET",
         .path = "/api/me/marketing-email",
         .result = QStringLiteral("no")},
        {.name = "marketing e-mail set without a source",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // An absent source leaves its key out of the body; the next row shows the key when
             // one is given.
             co_return (co_await e.setMarketingEmail(true, std::nullopt)).subscribed ? QStringLiteral("yes")
                                                                                     : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"subscribed":true})"),
         .method = "PATCH",
         .path = "/api/me/marketing-email",
         .body = R"({"subscribed":true})",
         .result = QStringLiteral("yes")},
        {.name = "marketing e-mail set with a source",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // Both the flag and the answer are false here, so the pair of rows covers subscribing
             // and unsubscribing.
             co_return (co_await e.setMarketingEmail(false, QStringLiteral("settings"))).subscribed
                 ? QStringLiteral("yes")
                 : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"subscribed":false})"),
         .method = "PATCH",
         .path = "/api/me/marketing-email",
         .body = R"({"subscribed":false,"source":"settings"})",
         .result = QStringLiteral("no")},
        {.name = "404",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.currentUser()).uid; },
         .reply = FakeReply::json(404, R"({"error":"not found"})"),
         .method = "GET",
         .path = "/api/auth/me",
         .error = APIError::Kind::notFound},
        {.name = "500 with a body",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.myInvite()).token; },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "GET",
         .path = "/api/my-invite",
         .error = APIError::Kind::http},
        {.name = "an HTML page with 200",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // A login page served with status 200 passes for success by its status alone. It has
             // to be told apart from broken JSON, hence unexpectedResponse here and decoding in
             // the next row.
             co_return (co_await e.tipStates()).tipsEnabled ? "1" : "0";
         },
         .reply = FakeReply::bytes(200, "<html><body>login</body></html>", "text/html"),
         .method = "GET",
         .path = "/api/tips/state",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON",
         .call = [](AccountEndpoints& e) -> QCoro::Task<QString> {
             // The reply is announced as JSON but stops after the first key, so the failure arises
             // in parsing and not in the check of the content type.
             co_return (co_await e.onboardingState()).isCrmEmpty ? "1" : "0";
         },
         .reply = FakeReply::json(200, R"({"checklist":)"),
         .method = "GET",
         .path = "/api/workspaces/current/onboarding",
         .error = APIError::Kind::decoding},
    };
    // All rows share one fixture, and with it the same client and fake service.
    for (const AccountRow& row : rows)
        runRow(account, row);
}

// An empty code would leave the path ending at the slash, and the dot codes are path segments that
// URL resolution removes, .. along with the segment before it. Percent-encoding does not help,
// since a dot is an unreserved character, so these codes have to be refused.
TEST_F(AccountEndpointsTable, RefusesAnInvitationCodeThatIsNotOneSegment)
{
    for (const char* code : {"", ".", ".."}) {
        // A coroutine lambda reads its captures from the closure and not from its own frame. The
        // row holding the closure is a temporary that lives until runRefused returns, so the call
        // must be finished by then.
        runRefused(account, {.name = code, .call = [code](AccountEndpoints& e) -> QCoro::Task<QString> {
                                 co_return (co_await e.invitePreview(QString::fromUtf8(code))).inviterName.value_or("");
                             }});
    }
}

// The chosen workspace travels even when the app has selected another one,
// and the client marks the choice strict instead of putting its own in.
TEST_F(AccountEndpointsTable, UserOfAChosenWorkspaceIsReadStrictly)
{
    // Differs from the w-9 passed below, so that each header value shows where it came from.
    workspace = QStringLiteral("w-selected");
    crm.route("GET", "/api/auth/me").reply(FakeReply::json(200, accountUser));

    // The order matters: the recorded requests are told apart by position, the explicit choice at
    // 0 and the selected workspace at 1.
    run(account.currentUser(QStringLiteral("w-9")));
    run(account.currentUser());

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // Stops the test on a wrong count, because the lines below index both requests.
    ASSERT_EQ(requests.size(), 2);
    // Compares the full list of values, so a second header with the selected workspace beside w-9
    // would fail, which reading a single value might not reveal.
    EXPECT_EQ(requests[0].headerValues("X-Workspace-Id"), QList<QByteArray>{"w-9"});
    EXPECT_EQ(requests[0].header("X-Workspace-Strict"), "1");
    // Without an argument the call falls back to the app's selection, and the earlier choice of
    // w-9 leaves no trace on the client.
    EXPECT_EQ(requests[1].header("X-Workspace-Id"), "w-selected");
}

// The service can recognise a repeated change only when the key stays the same, so the client must
// pass on the caller's key and not make a new one for each call.
TEST_F(AccountEndpointsTable, TipsUpdateSendsTheCallersKeyEachTime)
{
    crm.route("PATCH", "/api/tips/state").reply(FakeReply::json(200, R"({"states":[],"tipsEnabled":true})"));
    models::TipStatePatch patch;
    patch.tipsEnabled = true;

    // Patch and key are identical in both calls, as when a caller tries again after an unclear
    // failure.
    run(account.updateTipStates(patch, accountKey));
    run(account.updateTipStates(patch, accountKey));

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    // The expected text fixes the form: QUuid::toString() by default would give lower case within
    // braces.
    EXPECT_EQ(requests[0].header("Idempotency-Key"), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // Compared with the first request, so this line checks only that the key is stable; its form
    // is settled above.
    EXPECT_EQ(requests[1].header("Idempotency-Key"), requests[0].header("Idempotency-Key"));
}

} // namespace
} // namespace talvo::net::testing
