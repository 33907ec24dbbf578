/*
 * Checks how copilot calls travel from the service through the transport to a fake coach server,
 * and how failures come back as errors. The fixture supplies the transport, the server's scripted
 * replies, a log of what arrived, a clock moved by hand and a counter of membership refusals. Some
 * tests hold a reply behind a gate, wait until the request is parked there, change something
 * (time, cancellation, workspace) and then look at how the call ended. That order matters, since a
 * change made before the request is parked would test a different moment.
 */
#include "Talvo_Desk/Copilot/APICopilotTransport.h"
#include "Talvo_Desk/tests/CoachNetworkFixture.h"

#include "Support/Coding/Json.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talvo::coach::CopilotServiceError;
using talvo::coach::CopilotTransportError;
using talvo::coach::CopilotUnavailableReason;
using talvo::testing::FakeReply;
using talvo::testing::launch;
using talvo::testing::ReplyGate;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;

namespace talvo::desk {
namespace {

using ServiceKind = CopilotServiceError::Kind;

// Runs a call that is expected to fail and returns its error for comparison. Exceptions of another
// type are not caught here and end the test. If the call succeeds, the failure is recorded and
// invalidResponse is returned only to satisfy the signature, so a caller that expects
// invalidResponse still fails through the recorded failure.
template <class T>
CopilotServiceError serviceFailure(QCoro::Task<T> task)
{
    try {
        runToCompletion(std::move(task));
    } catch (const CopilotServiceError& error) {
        return error;
    }
    ADD_FAILURE() << "the coach call succeeded";
    return CopilotServiceError::of(ServiceKind::invalidResponse);
}

// Only the language and the counterpart's text are set; the other fields keep their defaults, as
// the tests using this look at errors and timing, not at the content.
coach::ObjectionDetectRequest objectionRequest()
{
    coach::ObjectionDetectRequest request;
    request.language = coach::CopilotLanguage::it;
    request.counterpartText = QStringLiteral("Costa troppo");
    return request;
}

} // namespace

TEST(APICopilotTransport, ClientErrorsBecomeTransportErrors)
{
    using net::APIError;
    using net::TransportError;
    struct Case {
        APIError error;
        std::optional<CopilotTransportError> expected; // none: a cancellation
    };
    // Wraps the error in an optional so that the table can mix errors with the empty value;
    // without a code, the expected error carries just the status.
    const auto http = [](int status, std::optional<QString> code = std::nullopt) {
        return std::optional(CopilotTransportError::http(status, code));
    };
    // A code inside the body's data object is lifted into the error, as in the 409 row, while a
    // body of {} leaves it empty. Missing credentials map to 401 although that error has no status
    // of its own in the table. A bad URL and an unexpected response count as network failures, and
    // only a cancelled request maps to no error at all.
    const QList<Case> cases = {
        {APIError::noMembership(), http(403, QStringLiteral("NO_MEMBERSHIP"))},
        {APIError::forbiddenCode(QStringLiteral("EMAIL_NOT_VERIFIED"), std::nullopt),
         http(403, QStringLiteral("EMAIL_NOT_VERIFIED"))},
        {APIError::aiConsentRequired(std::nullopt), http(428)},
        {APIError::notFound(QStringLiteral("{}")), http(404)},
        {APIError::http(409, QStringLiteral(R"({"data":{"code":"COPILOT_DEAL_AI_EXCLUDED"}})")),
         http(409, QStringLiteral("COPILOT_DEAL_AI_EXCLUDED"))},
        {APIError::http(429, QStringLiteral("{}")), http(429)},
        {APIError::decoding(QStringLiteral("x")), CopilotTransportError::of(CopilotTransportError::Kind::decoding)},
        {APIError::transport(TransportError::network(TransportError::Code::timedOut)),
         CopilotTransportError::of(CopilotTransportError::Kind::network)},
        {APIError::transport(TransportError::network(TransportError::Code::cancelled)), std::nullopt},
        {APIError::unauthorized(), http(401)},
        {APIError::forbidden(), http(403)},
        {APIError::missingAuth(), http(401)},
        {APIError::invalidURL(), CopilotTransportError::of(CopilotTransportError::Kind::network)},
        {APIError::unexpectedResponse(), CopilotTransportError::of(CopilotTransportError::Kind::network)},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(APICopilotTransport::transportError(cases[i].error), cases[i].expected) << "case " << i;
        // The cancellation row has no error to look into. For the others, 429 included, no waiting
        // time may be made up.
        if (cases[i].expected) {
            EXPECT_FALSE(cases[i].expected->retryAfterSeconds);
        }
    }
}

TEST(APICopilotTransport, BodiesTravelWithTheRecordCoding)
{
    testing::CoachNetwork net;
    coach::CopilotService service(net.transport());
    net.coach.script(
        "/api/copilot/deal-candidates",
        FakeReply::json(200, R"({"candidates":[{"dealId":"d1","matchedContacts":2,"copilotAllowed":true}]})"));
    // The address has spaces and a capital on purpose. The body is later compared with the
    // encoding of this same object, so the test pins the coding on the wire and not how make()
    // treats the address.
    const auto request = coach::DealCandidatesRequest::make({QStringLiteral(" A@Cliente.it ")}, QStringLiteral("Demo"));
    const auto answer = runToCompletion(service.dealCandidates(request));
    ASSERT_EQ(answer.candidates.size(), 1);
    EXPECT_EQ(answer.candidates[0].matchedContacts, 2);

    const auto logged = net.coach.logOf("/api/copilot/deal-candidates");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].method, QStringLiteral("POST"));
    EXPECT_EQ(logged[0].body, encodeJson(request));
    // Taken before the status call below, which would otherwise be the last request.
    const auto sent = net.crm.lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->header("Authorization"), QByteArray("Bearer token-1"));

    // Nothing is scripted for this path, so the fixture's own answer is used. It shows the other
    // shape of a call: a GET with an empty body.
    const auto status = runToCompletion(service.status());
    EXPECT_TRUE(status.available);
    const auto statusLog = net.coach.logOf("/api/copilot/status");
    ASSERT_EQ(statusLog.size(), 1);
    EXPECT_EQ(statusLog[0].method, QStringLiteral("GET"));
    EXPECT_TRUE(statusLog[0].body.isEmpty());

    // An answer that does not decode is an invalid response; the prepare answer needs its deal.
    net.coach.script("/api/copilot/prepare", FakeReply::json(200, R"({"title":"x"})"));
    EXPECT_EQ(
        serviceFailure(service.prepare(coach::CopilotPrepareRequest::make(
            QStringLiteral("d1"), coach::CopilotLanguage::it, false, std::nullopt, std::nullopt, std::nullopt, true))),
        CopilotServiceError::of(ServiceKind::invalidResponse));
}

TEST(APICopilotTransport, PostWithoutBodyFailsBeforeAnyRequest)
{
    testing::CoachNetwork net;
    auto transport = net.transport();
    try {
        // Calls the transport directly, without the service, so the error arrives as a transport
        // error and not yet as a service error.
        runToCompletion(transport->send(net::CoachEndpoints::askRoute, std::nullopt, coach::AskResponse{}, {}));
        ADD_FAILURE() << "sent without a body";
    } catch (const CopilotTransportError& error) {
        // This 400 is made on the client's side: the checks below find no request on the server
        // and no membership refusal reported.
        EXPECT_EQ(error, CopilotTransportError::http(400));
    }
    EXPECT_TRUE(net.crm.requests().isEmpty());
    EXPECT_EQ(net.noMembershipCalls, 0);
}

TEST(APICopilotTransport, RefusalsReachTheServiceAsTheirReasons)
{
    struct Case {
        const char* name;
        FakeReply reply;
        CopilotServiceError expected;
        int noMembershipCalls;
    };
    // The status alone does not decide. Of the two 403 rows, NO_MEMBERSHIP stays a plain rejection
    // and is reported once, while VERTICAL_FORBIDDEN becomes dealForbidden and is not reported. A
    // 409 with an unknown code stays rejected(409). The Retry-After of 300 does not reach the
    // caller, who gets rateLimited without a time.
    const QList<Case> cases = {
        {"no membership", FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"),
         CopilotServiceError::rejected(403), 1},
        {"vertical forbidden", FakeReply::json(403, R"({"data":{"code":"VERTICAL_FORBIDDEN"}})"),
         CopilotServiceError::unavailable(CopilotUnavailableReason::dealForbidden), 0},
        {"deal excluded", FakeReply::json(409, R"({"data":{"code":"COPILOT_DEAL_AI_EXCLUDED"}})"),
         CopilotServiceError::unavailable(CopilotUnavailableReason::dealExcluded), 0},
        {"other conflict", FakeReply::json(409, R"({"data":{"code":"OTHER"}})"), CopilotServiceError::rejected(409), 0},
        {"rate limited with a header", FakeReply::json(429, R"({})").withHeader("Retry-After", "300"),
         CopilotServiceError::rateLimited(std::nullopt), 0},
        {"consent", FakeReply::json(428, R"({})"),
         CopilotServiceError::unavailable(CopilotUnavailableReason::aiConsentMissing), 0},
        {"server down", FakeReply::json(503, R"({})"),
         CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable), 0},
        {"dropped", FakeReply::dropped(), CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable),
         0},
    };
    for (const Case& c : cases) {
        // A new network for each row, so that the refusal counter starts again and one row's reply
        // cannot serve another.
        testing::CoachNetwork net;
        coach::CopilotService service(net.transport());
        net.coach.setDefault("/api/copilot/objection", c.reply);
        EXPECT_EQ(serviceFailure(service.detectObjection(objectionRequest())), c.expected) << c.name;
        EXPECT_EQ(net.noMembershipCalls, c.noMembershipCalls) << c.name;
    }
}

// Each limit is checked from both sides on the fixture's clock: for the 6 second row the call must
// still be waiting at 5.9 seconds and must have ended at 6.
TEST(APICopilotTransport, EachPostWaitsItsOwnTimeOut)
{
    struct Case {
        QString path;
        double seconds;
    };
    const QList<Case> cases = {{"/api/copilot/objection", 6},
                               {"/api/copilot/objection-cards", 30},
                               {"/api/copilot/status", 60},
                               {"/api/copilot/sales-gaps", 40}};
    for (const Case& c : cases) {
        testing::CoachNetwork net;
        coach::CopilotService service(net.transport());
        ReplyGate gate;
        net.coach.script(c.path, FakeReply::json(200, "{}").heldBy(gate));
        // The coroutine reaches its captures through this lambda object, so the lambda needs a
        // name that outlives the call; a temporary invoked in place would leave the suspended
        // coroutine with dangling captures.
        auto run = [&]() -> QCoro::Task<> {
            // Matching the end of the path keeps the first two rows apart: "/objection-cards" does
            // not end with "/objection".
            if (c.path.endsWith(u"/objection"))
                co_await service.detectObjection(objectionRequest());
            else if (c.path.endsWith(u"/objection-cards"))
                co_await service.objectionCards(coach::ObjectionCardsRequest{});
            else if (c.path.endsWith(u"/status"))
                co_await service.status();
            else
                co_await service.salesGaps(coach::SalesGapsRequest{});
        };
        auto call = launch(run());
        // The clock may move only once the request is held at the server and its upload is
        // reported; an earlier advance could pass before the call has begun to wait.
        ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1 && net.network.uploadsReported(); }))
            << c.path.toStdString();
        net.clock.advance(seconds(c.seconds - 0.1));
        // These 100 ms are real time, given to a call that ends too early so that it can show
        // itself.
        EXPECT_FALSE(waitUntil([&] { return call.done(); }, 100ms)) << c.path.toStdString();
        net.clock.advance(seconds(0.1));
        ASSERT_TRUE(waitUntil([&] { return call.done(); })) << c.path.toStdString();
        ASSERT_TRUE(call.outcome->error);
        // A time-out looks to the caller like a dropped connection: the server is unavailable.
        EXPECT_EQ(coach::CopilotService::mapError(call.outcome->error),
                  CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable))
            << c.path.toStdString();
        gate.release();
    }
}

TEST(APICopilotTransport, CancellationClosesTheConnectionAndEndsAsCancelled)
{
    testing::CoachNetwork net;
    coach::CopilotService service(net.transport());
    ReplyGate gate;
    // Leading spaces are valid JSON, so they lengthen the body without changing it. Sent in
    // pauses, it leaves the server still writing when it can notice that the connection is gone.
    net.coach.script("/api/copilot/sales-gaps",
                     FakeReply::json(200, QByteArray(64, ' ') + "{}").heldBy(gate).sentInChunks(4, 20ms));
    CancellationSource source;
    auto call = launch(service.salesGaps(coach::SalesGapsRequest{}, source.token()));
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_TRUE(service.isSalesGapsInFlight());
    source.cancel();
    // The gate is still closed here, so the call has to end by the cancellation itself and not by
    // an answer.
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    EXPECT_EQ(coach::CopilotService::mapError(call.outcome->error), CopilotServiceError::of(ServiceKind::cancelled));
    EXPECT_FALSE(service.isSalesGapsInFlight());

    // The server finds nobody listening on that connection any more.
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return net.crm.server().abandonedReplies() == 1; }));

    // The next call is accepted and answered.
    runToCompletion(service.salesGaps(coach::SalesGapsRequest{}));
    EXPECT_EQ(net.coach.count("/api/copilot/sales-gaps"), 2);
}

TEST(APICopilotTransport, AWorkspaceChangeEndsAsCancellation)
{
    testing::CoachNetwork net;
    coach::CopilotService service(net.transport());
    ReplyGate gate;
    net.coach.script("/api/copilot/context", FakeReply::json(200, R"({"ready":true})").heldBy(gate));
    auto call = launch(service.context(QStringLiteral("d1"), coach::CopilotLanguage::it));
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    // Switched while the request is already at the server. The reply is a valid 200, yet the call
    // must not deliver it to the new workspace.
    net.workspace = QStringLiteral("ws-2");
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    EXPECT_EQ(coach::CopilotService::mapError(call.outcome->error), CopilotServiceError::of(ServiceKind::cancelled));
}

} // namespace talvo::desk
