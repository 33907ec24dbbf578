/*
 * Sends real HTTP requests to a FakeCrmService and checks the rules it applies around the scripted
 * routes: bearer tokens, workspace headers and idempotency keys, plus presigned storage that works
 * without a token. Most tests go through the fixture's call, which turns the event loop until the
 * reply finishes and hands back status and body. Tests that need two requests in flight, or an
 * upload without credentials, use QNetworkAccessManager directly. The service keeps state between
 * requests, so their order within a test matters.
 */
#include "TestSupport/Coroutines.h"
#include "TestSupport/Crm/FakeCrmService.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace talvo::testing {
namespace {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// gtest builds a new fixture for each test, so accepted tokens, stored keys, hits and recorded
// requests do not carry over.
class FakeCrmServiceTest : public ::testing::Test {
protected:
    // Status and body of one request.
    std::pair<int, QByteArray> call(const QByteArray& method, const QString& path, const Headers& headers,
                                    const QByteArray& body = {})
    {
        QNetworkRequest request(crm.server().url(path));
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        QNetworkReply* reply = network.sendCustomRequest(request, method, body);
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. If no status ever arrived, the returned status is 0.
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    Headers bearer(const char* token = FakeCrmService::defaultToken) const
    {
        return {{"Authorization", QByteArray("Bearer ") + token}};
    }

    // Declared before the network, so the client side is destroyed first.
    FakeCrmService crm;
    QNetworkAccessManager network;
};

TEST_F(FakeCrmServiceTest, RoutesAnswerOnlyAcceptedTokens)
{
    auto route = crm.route("GET", "/api/me").reply(FakeReply::json(200, R"({"id":"u1"})"));
    EXPECT_EQ(call("GET", "/api/me", bearer()), std::make_pair(200, QByteArray(R"({"id":"u1"})")));
    EXPECT_EQ(call("GET", "/api/me", {}).first, 401);
    EXPECT_EQ(call("GET", "/api/me", bearer("stale")).first, 401);
    // The header lacks the Bearer scheme, which is enough for a refusal.
    EXPECT_EQ(call("GET", "/api/me", {{"Authorization", "token-1"}}).first, 401);

    // The new list replaces the old one: the default token, good a moment ago, is now refused, and
    // token() follows the change.
    crm.acceptTokens({QStringLiteral("fresh")});
    EXPECT_EQ(call("GET", "/api/me", bearer()).first, 401);
    EXPECT_EQ(call("GET", "/api/me", bearer("fresh")).first, 200);
    EXPECT_EQ(crm.token(), QStringLiteral("fresh"));

    // These refusals take precedence over a valid token and are used up one per request, so the
    // third call gets through.
    crm.refuseNextRequests(2);
    EXPECT_EQ(call("GET", "/api/me", bearer("fresh")).first, 401);
    EXPECT_EQ(call("GET", "/api/me", bearer("fresh")).first, 401);
    EXPECT_EQ(call("GET", "/api/me", bearer("fresh")).first, 200);
    // The three hits are the first call, the first one with the fresh token and the last one. The
    // nine records are four calls before the token change, two after it and three after the
    // ordered refusals.
    EXPECT_EQ(route.hits(), 3) << "refusals are not the route's answers";
    EXPECT_EQ(crm.requests().size(), 9) << "every request is recorded";
}

TEST_F(FakeCrmServiceTest, WorkspaceHeadersAreChecked)
{
    crm.route("GET", "/api/deals").reply(FakeReply::json(200, "[]"));
    Headers headers = bearer();
    EXPECT_EQ(call("GET", "/api/deals", headers).first, 200) << "no workspace named: the default one";
    // The same list grows from call to call: a workspace alone gives 400, and adding the strict
    // header makes it pass.
    headers.emplaceBack("X-Workspace-Id", "ws-1");
    EXPECT_EQ(call("GET", "/api/deals", headers).first, 400) << "strict header missing";
    headers.emplaceBack("X-Workspace-Strict", "1");
    EXPECT_EQ(call("GET", "/api/deals", headers).first, 200);
    // The headers stay well formed; what changes is that ws-1 is no longer among the allowed
    // workspaces, hence 403 and not 400.
    crm.allowWorkspaces({QStringLiteral("ws-2")});
    const auto [status, body] = call("GET", "/api/deals", headers);
    EXPECT_EQ(status, 403);
    EXPECT_EQ(body, R"({"data":{"code":"WORKSPACE_UNAVAILABLE"}})");
}

TEST_F(FakeCrmServiceTest, IdempotencyKeyRunsARequestOnce)
{
    // Counts the runs of the reply function and goes into the body, so a replayed answer can be
    // told from a new one: the repeat with k-1 still says 1.
    int created = 0;
    auto route = crm.route("POST", "/api/notes").replyWith([&](const RecordedRequest&) {
        return FakeReply::json(201, QByteArray(R"({"n":)") + QByteArray::number(++created) + "}");
    });
    Headers headers = bearer();
    headers.emplaceBack("Idempotency-Key", "k-1");
    EXPECT_EQ(call("POST", "/api/notes", headers, "{}"), std::make_pair(201, QByteArray(R"({"n":1})")));
    EXPECT_EQ(call("POST", "/api/notes", headers, "{}"), std::make_pair(201, QByteArray(R"({"n":1})")));
    // The key was appended last, so this changes the key and leaves the Authorization header
    // alone.
    headers.last().second = "k-2";
    EXPECT_EQ(call("POST", "/api/notes", headers, "{}").second, R"({"n":2})");
    EXPECT_EQ(call("POST", "/api/notes", bearer(), "{}").second, R"({"n":3})") << "no key, no deduplication";
    // Four requests but three hits, since the replayed answer does not come from the route.
    EXPECT_EQ(route.hits(), 3);
}

TEST_F(FakeCrmServiceTest, FailedRequestWithAKeyRunsAgain)
{
    // Two different answers are queued: if the 503 were kept under the key, the second call would
    // get 503 again and not 201.
    crm.route("POST", "/api/notes").reply(FakeReply::empty(503)).reply(FakeReply::json(201, "{}"));
    Headers headers = bearer();
    headers.emplaceBack("Idempotency-Key", "k-1");
    EXPECT_EQ(call("POST", "/api/notes", headers, "{}").first, 503);
    EXPECT_EQ(call("POST", "/api/notes", headers, "{}").first, 201);
}

TEST_F(FakeCrmServiceTest, RepeatWhileTheFirstIsUnderWayIsPending)
{
    ReplyGate decided;
    // Atomic because the reply function blocks on a server thread while the test's thread goes on
    // running the event loop and reading the flag.
    std::atomic<bool> computing{false};
    crm.route("POST", "/api/notes").replyWith([&](const RecordedRequest&) {
        computing = true;
        // Holds the answer undecided until the test lets it go.
        while (!decided.isReleased())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FakeReply::json(201, "{}");
    });
    Headers headers = bearer();
    headers.emplaceBack("Idempotency-Key", "k-1");
    QNetworkRequest request(crm.server().url(QStringLiteral("/api/notes")));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* first = network.post(request, QByteArray("{}"));
    // The first request must already be inside the reply function; otherwise the second might
    // arrive earlier and claim the key.
    ASSERT_TRUE(waitUntil([&] { return computing.load(); }));
    QNetworkAccessManager other; // a second connection
    QNetworkReply* second = other.post(request, QByteArray("{}"));
    ASSERT_TRUE(waitUntil([&] { return second->isFinished(); }));
    EXPECT_EQ(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 409);
    EXPECT_EQ(second->readAll(), R"({"data":{"code":"idempotency_pending"}})");
    // The repeat has its 409 while the first was still undecided. Only after the release can the
    // first finish, and its 201 shows the repeat did not disturb it.
    decided.release();
    ASSERT_TRUE(waitUntil([&] { return first->isFinished(); }));
    EXPECT_EQ(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
}

TEST_F(FakeCrmServiceTest, PresignedStorageNeedsNoTokenAndKeepsTheFile)
{
    const QUrl address = crm.presignedUploadUrl(QStringLiteral("rec-1"));
    EXPECT_EQ(address.path(), QStringLiteral("/storage/rec-1"));
    EXPECT_TRUE(address.hasQuery());
    // No Authorization header is set, and no storage route has been scripted yet: the 200 is the
    // storage's own answer.
    QNetworkReply* reply = network.put(QNetworkRequest(address), QByteArray("audio"));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QFile stored(crm.lastRequest()->bodyFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "audio");

    // From here the scripted answer takes the place of the 200 for the same address.
    crm.storageRoute(QStringLiteral("rec-1")).reply(FakeReply::empty(403));
    QNetworkReply* refused = network.put(QNetworkRequest(address), QByteArray("audio"));
    ASSERT_TRUE(waitUntil([&] { return refused->isFinished(); }));
    EXPECT_EQ(refused->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 403);
    EXPECT_FALSE(crm.lastRequest()->bodyFile.isEmpty()) << "the scripted storage still keeps the body";
}

} // namespace
} // namespace talvo::testing
