/*
 * Runs the analytics, memory and voice calls against a fake server and checks both what is sent
 * and what comes back. Most cases are table rows: each makes one call, reduces its answer to a
 * single string, and states the reply to serve, the request expected and either a result or an
 * error kind. Separate tests cover what a row does not express: the exact value of the voice token
 * header, the time limit of the CRM tool, and the document paths that are refused. They share the
 * fixture's client, its fake server and its test clock.
 */
#include "Networking/Endpoints/AnalyticsMemoryVoice.h"

#include "EndpointTable.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using MemoryVoiceRow = EndpointRow<AnalyticsMemoryVoiceEndpoints>;
using MemoryVoiceTask = QCoro::Task<QString>;

const QUuid memoryVoiceKey = QUuid::fromString(QStringLiteral("{9b8a7c6d-5e4f-4321-a0b1-c2d3e4f5a6b7}"));

// The two sums come as a whole number and as a fraction (12000 and 8000.5), and the decoder has to
// take both forms.
const QByteArray memoryVoiceAnalytics =
    R"({"healthDistribution":[{"label":"healthy","count":3}],"winRate":40,"wonCount":4,"wonValue":12000,)"
    R"("lostCount":6,"lostValue":8000.5,"avgCycleDays":31,"monthlyTrend":[]})";
// Served to the plain command and to the confirmed plan, since both calls return the same kind of
// result and the rows read its summary.
const QByteArray memoryVoiceResult = R"({"summary":"Fatto","actions":[],"warnings":[]})";

class AnalyticsMemoryVoiceEndpointsTable : public EndpointTableTest<AnalyticsMemoryVoiceEndpoints> {
protected:
    // The base fixture is constructed before this member, so its client already exists when this
    // initialiser uses it.
    AnalyticsMemoryVoiceEndpoints endpoints{client};
};

// A row that expects an error has no result: the call throws at its co_await, so the lambda never
// gets to build its string.
TEST_F(AnalyticsMemoryVoiceEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<MemoryVoiceRow> rows{
        {.name = "analytics",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             co_return QString::number((co_await e.analytics()).wonCount);
         },
         .reply = FakeReply::json(200, memoryVoiceAnalytics),
         .method = "GET",
         .path = "/api/analytics",
         .result = QStringLiteral("4")},
        {.name = "analytics that do not decode",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The count arrives as the text "many", so decoding fails before there is a number to
             // convert.
             co_return QString::number((co_await e.analytics()).wonCount);
         },
         .reply = FakeReply::json(200, R"({"wonCount":"many"})"),
         .method = "GET",
         .path = "/api/analytics",
         .error = APIError::Kind::decoding},
        {.name = "pipeline summary without a year",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // Without a year the query stays empty. The two years in the reply give "2", which
             // shows that the list was decoded and not just accepted.
             co_return QString::number((co_await e.pipelineSummary(std::nullopt)).years.size());
         },
         .reply = FakeReply::json(200, R"({"summary":[],"years":[2025,2026]})"),
         .method = "GET",
         .path = "/api/pipeline-summary",
         .result = QStringLiteral("2")},
        {.name = "pipeline summary of 2025",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             co_return QString::number((co_await e.pipelineSummary(2025)).years.size());
         },
         .reply = FakeReply::json(200, R"({"summary":[],"years":[]})"),
         .method = "GET",
         .path = "/api/pipeline-summary",
         .query = {{"year", "2025"}},
         .result = QStringLiteral("0")},
        {.name = "memory list of every scope",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // With no scope the scope key is left out of the query, but includeProposed is sent
             // even when it is false.
             const auto documents = co_await e.listMemoryDocuments(std::nullopt, false);
             // The guard keeps first() off an empty list; an empty answer then shows up as a wrong
             // result.
             co_return documents.isEmpty() ? QString() : documents.first().path;
         },
         .reply = FakeReply::json(200, R"([{"path":"company.md","scope":"company","proposed":false}])"),
         .method = "GET",
         .path = "/api/memory",
         .query = {{"includeProposed", "false"}},
         .result = QStringLiteral("company.md")},
        {.name = "memory list of the competitors with proposals",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The scope goes out under its lower-case name. An empty array is a valid answer and
             // gives a list of size 0.
             co_return QString::number((co_await e.listMemoryDocuments(models::MemoryScope::competitors, true)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/memory",
         .query = {{"includeProposed", "true"}, {"scope", "competitors"}},
         .result = QStringLiteral("0")},
        {.name = "memory list: one bad document fails the list",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The first document is complete and the second has no path and a number for its
             // scope. The call fails as a whole; it does not skip the bad entry and answer "1".
             co_return QString::number((co_await e.listMemoryDocuments(std::nullopt, false)).size());
         },
         .reply = FakeReply::json(200, R"([{"path":"company.md","scope":"company","proposed":false},{"scope":1}])"),
         .method = "GET",
         .path = "/api/memory",
         .query = {{"includeProposed", "false"}},
         .error = APIError::Kind::decoding},
        {.name = "memory document: each segment encoded on its own",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The slash separates two segments and stays as it is, while the space, é, % and ?
             // inside the second become %20, %C3%A9, %25 and %3F. A raw ? would start the query.
             // The reply names a different path from the one asked for, so the result shows that
             // the answer is read and the argument is not echoed.
             co_return (co_await e.memoryDocument(QStringLiteral("competitors/acme é%?.md"))).path;
         },
         .reply = FakeReply::json(200, R"({"path":"competitors/acme.md","sections":[]})"),
         .method = "GET",
         .path = "/api/memory/competitors/acme%20%C3%A9%25%3F.md",
         .result = QStringLiteral("competitors/acme.md")},
        {.name = "memory document missing",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // A 404 has an error kind of its own, so callers can tell a missing document from
             // other failures.
             co_return (co_await e.memoryDocument(QStringLiteral("voice.md"))).path;
         },
         .reply = FakeReply::json(404, R"({"error":"not found"})"),
         .method = "GET",
         .path = "/api/memory/voice.md",
         .error = APIError::Kind::notFound},
        {.name = "memory replaced whole",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The path travels in the body here, so it is not percent-encoded. The call takes no
             // key, and the row lists Idempotency-Key as absent.
             const auto answer = co_await e.replaceMemoryDocument(QStringLiteral("voice.md"), QStringLiteral("# V"));
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"ok":true,"path":"voice.md"})"),
         .method = "POST",
         .path = "/api/memory/replace",
         .absent = {"Idempotency-Key"},
         .body = R"({"path":"voice.md","content":"# V"})",
         .result = QStringLiteral("ok")},
        {.name = "section appended without a slug, from the chat",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // A slug that is not given is left out of the body, not written as null. The caller
             // passes no source: the "__source" entry is added by the endpoint.
             const auto answer = co_await e.appendMemory(models::MemoryScope::pricing, std::nullopt,
                                                         QStringLiteral("Sconti"), QStringLiteral("Max 10%"));
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/memory/append",
         .body = R"({"scope":"pricing","heading":"Sconti","body":"Max 10%","__source":"chat"})",
         .result = QStringLiteral("ok")},
        {.name = "section superseded with slug and reason",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // Five strings follow the scope: slug, old heading, new heading, new body and reason.
             // The compiler cannot notice two of them swapped, so each has a different value and a
             // swap would change the body.
             const auto answer = co_await e.supersedeMemory(models::MemoryScope::competitors, QStringLiteral("acme"),
                                                            QStringLiteral("Prezzi"), QStringLiteral("Prezzi 2026"),
                                                            QStringLiteral("Nuovi"), QStringLiteral("listino"));
             // The reply has status 200 but says ok is false. That is an answer and not an error,
             // so the call returns and the row expects "no".
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"ok":false})"),
         .method = "POST",
         .path = "/api/memory/supersede",
         .body = R"({"scope":"competitors","slug":"acme","oldHeading":"Prezzi","newHeading":"Prezzi 2026",)"
                 R"("newBody":"Nuovi","reason":"listino","__source":"chat"})",
         .result = QStringLiteral("no")},
        {.name = "section archived in the unknown scope",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The unknown scope is sent under its own name and not refused. Slug and reason are
             // both missing here, and neither leaves a key in the body.
             const auto answer = co_await e.archiveMemory(models::MemoryScope::unknown, std::nullopt,
                                                          QStringLiteral("Vecchio"), std::nullopt);
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/memory/archive",
         .body = R"({"scope":"unknown","heading":"Vecchio","__source":"chat"})",
         .result = QStringLiteral("ok")},
        {.name = "voice command without a mode",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The key is new on each run, so the row can only ask for the header to be present
             // and cannot compare its value.
             co_return (co_await e.voiceCommand(QStringLiteral("chiama Marta"), QUuid::createUuid())).summary;
         },
         .reply = FakeReply::json(200, memoryVoiceResult),
         .method = "POST",
         .path = "/api/voice-command",
         .present = {"Idempotency-Key"},
         .body = R"({"text":"chiama Marta"})",
         .result = QStringLiteral("Fatto")},
        {.name = "voice proposal on the same path with its mode",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // This call shares its path with voiceCommand; only the "mode" entry in the body
             // tells the service to propose and not to act.
             const auto proposal = co_await e.proposeVoiceCommand(QStringLiteral("chiama Marta"), QUuid::createUuid());
             // The proposal is a variant, and the "kind" in the reply decides which alternative it
             // holds. Any alternative but Answer gives "other" and fails the row.
             co_return std::holds_alternative<models::VoiceCommandProposal::Answer>(proposal.value)
                 ? QStringLiteral("answer")
                 : QStringLiteral("other");
         },
         .reply = FakeReply::json(200, R"({"kind":"answer","summary":"Ok"})"),
         .method = "POST",
         .path = "/api/voice-command",
         .present = {"Idempotency-Key"},
         .body = R"({"text":"chiama Marta","mode":"propose"})",
         .result = QStringLiteral("answer")},
        {.name = "voice plan confirmed",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // Confirming sends only the plan's identifier, not the spoken text again.
             co_return (co_await e.confirmVoiceCommand(QStringLiteral("p1"), QUuid::createUuid())).summary;
         },
         .reply = FakeReply::json(200, memoryVoiceResult),
         .method = "POST",
         .path = "/api/voice-command/confirm",
         .present = {"Idempotency-Key"},
         .body = R"({"plan":"p1"})",
         .result = QStringLiteral("Fatto")},
        {.name = "voice token",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The call has nothing to say but still posts an empty JSON object, not an empty
             // body.
             co_return (co_await e.elevenLabsToken()).agentId;
         },
         .reply = FakeReply::json(200, R"({"token":"t","agentId":"ag-1"})"),
         .method = "POST",
         .path = "/api/elevenlabs/token",
         .body = "{}",
         .result = QStringLiteral("ag-1")},
        {.name = "voice token without its agent",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The agent is required: a reply with a token alone is a decoding failure, not a
             // result with an empty agent.
             co_return (co_await e.elevenLabsToken()).agentId;
         },
         .reply = FakeReply::json(200, R"({"token":"t"})"),
         .method = "POST",
         .path = "/api/elevenlabs/token",
         .body = "{}",
         .error = APIError::Kind::decoding},
        {.name = "voice session",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The tool name is optional in the answer. The empty fallback differs from "crm", so
             // a name lost in decoding fails the row.
             co_return (co_await e.voiceSession()).toolName.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"provider":"openai","clientSecret":"cs","toolName":"crm"})"),
         .method = "POST",
         .path = "/api/voice/session",
         .body = "{}",
         .result = QStringLiteral("crm")},
        {.name = "CRM tool with the voice token",
         .call = [](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
             // The second argument must end up in its own header, beside the usual authorization,
             // and stay out of the body.
             co_return (co_await e.voiceCrmTool(QStringLiteral("trattative aperte"), QStringLiteral("vt-1"))).summary;
         },
         .reply = FakeReply::json(200, R"({"summary":"Tre"})"),
         .method = "POST",
         .path = "/api/elevenlabs/crm-tool",
         .present = {"x-crm-voice-token", "Authorization"},
         .body = R"({"query":"trattative aperte"})",
         .result = QStringLiteral("Tre")},
    };
    for (const auto& row : rows)
        runRow(endpoints, row);
}

// The table names only the headers that have to be present; this test compares their values.
TEST_F(AnalyticsMemoryVoiceEndpointsTable, VoiceTokenGoesUnchangedBesideTheBearer)
{
    crm.route("POST", "/api/elevenlabs/crm-tool").reply(FakeReply::json(200, R"({"summary":"Tre"})"));
    // The space, slash, plus, equals sign, question mark and percent sign would all be changed by
    // URL encoding. The header has to carry them as they are.
    run(endpoints.voiceCrmTool(QStringLiteral("q"), QStringLiteral("vt 1/+=?%")));
    const auto request = crm.requests().last();
    EXPECT_EQ(request.header("x-crm-voice-token"), "vt 1/+=?%");
    EXPECT_EQ(request.header("Authorization"), "Bearer token-1");

    // An empty token still makes the call (the loopback server records no
    // header whose value is empty, so only the outcome is observable here).
    EXPECT_EQ(run(endpoints.voiceCrmTool(QStringLiteral("q"), QString())).summary, QStringLiteral("Tre"));
    EXPECT_EQ(crm.requests().last().header("Authorization"), "Bearer token-1");
}

// Time is moved by hand: the call must still be running after 44 seconds and end at 45, so the
// test never really waits that long.
TEST_F(AnalyticsMemoryVoiceEndpointsTable, CrmToolWaitsFortyFiveSeconds)
{
    talvo::testing::ReplyGate gate;
    crm.route("POST", "/api/elevenlabs/crm-tool").reply(FakeReply::json(200, R"({"summary":"Tre"})").heldBy(gate));
    auto running = start(endpoints.voiceCrmTool(QStringLiteral("q"), QStringLiteral("vt")));
    // The clock may move only once the server holds the request. If it moved earlier, the 44
    // seconds could pass before the call had begun to count.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    clock.advance(std::chrono::seconds(44));
    EXPECT_FALSE(running->done);
    clock.advance(std::chrono::seconds(1));
    // Moving the clock only makes the limit fall due; the failure reaches the task afterwards, so
    // the test waits for it.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->error);
    try {
        // Rethrowing gives back the typed error. An exception of another type would pass the
        // handler below and fail the test.
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::transport);
        EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
    }
    // The reply is still held at this point, so it is let go before the gate leaves scope.
    gate.release();
}

TEST_F(AnalyticsMemoryVoiceEndpointsTable, DocumentPathsThatWouldLeaveTheMemoryAreRefused)
{
    // The list covers an empty path, empty segments from a leading, trailing or doubled slash, and
    // dot segments. Resolved under /api/memory/, "competitors/../../admin" would become
    // /api/admin, and "../settings" would become /api/settings.
    const QList<QString> paths{QString(),
                               QStringLiteral("/voice.md"),
                               QStringLiteral("voice.md/"),
                               QStringLiteral("competitors//acme.md"),
                               QStringLiteral("../settings"),
                               QStringLiteral("competitors/../../admin"),
                               QStringLiteral("./voice.md")};
    for (const QString& path : paths) {
        // The lambda is a coroutine and reads the path from its closure, not from its own frame,
        // so the closure has to outlive the task. The temporary row lasts until runRefused
        // returns.
        runRefused(endpoints,
                   {.name = "document path", .call = [path](AnalyticsMemoryVoiceEndpoints& e) -> MemoryVoiceTask {
                        co_return (co_await e.memoryDocument(path)).path;
                    }});
    }
}

} // namespace
} // namespace talvo::net::testing
