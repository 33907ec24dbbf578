/*
 * Sends requests to a FakeHttpServer on the loopback interface and checks both sides of the
 * exchange: what the client receives from the scripted routes and what the server recorded. Routes
 * are set up first, requests start through QNetworkAccessManager or a raw socket, and waitUntil
 * turns the event loop until the awaited state is reached. Gates, delays and waits for arrival put
 * requests in a known order where timing matters. Tests outside the fixture own their server,
 * because they destroy or stop it, run two side by side or expect a reported failure.
 */
#include "TestSupport/Coroutines.h"
#include "TestSupport/FakeHttpServer.h"
#include "TestSupport/ObservedNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace talvo::testing {
namespace {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// The fixed seed gives the same bytes on every run, so a failure can be repeated. The content is
// binary, which would expose any handling of bodies as text.
QByteArray randomBytes(qsizetype size)
{
    // The content is left undefined here because the loop below writes every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20240501);
    for (auto& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Gives 0 when no status line was received, since an invalid QVariant converts to 0. Tests of cut
// connections therefore ask whether the attribute is valid.
int statusOf(QNetworkReply* reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

// The helpers build on one another: start returns a reply still under way, finished waits for it,
// and send does both. Tests need not delete the replies, which belong to the network manager and
// go with it.
class FakeHttpServerTest : public ::testing::Test {
protected:
    // Starts a request with QNetworkAccessManager, as the product sends them.
    QNetworkReply* start(const QByteArray& verb, const QUrl& url, const QByteArray& body = {},
                         const Headers& headers = {})
    {
        QNetworkRequest request(url);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        return network.sendCustomRequest(request, verb, body);
    }

    // The path is expected already percent-encoded and may carry a query, so a test decides
    // exactly what is sent.
    QNetworkReply* start(const QByteArray& verb, const QString& encodedPath, const QByteArray& body = {},
                         const Headers& headers = {})
    {
        return start(verb, server.url(encodedPath), body, headers);
    }

    // Turning the result of waitUntil into a bool drops its message, so callers that want context
    // in a failure add it themselves, as send does.
    static bool finished(QNetworkReply* reply)
    {
        return waitUntil([reply] { return reply->isFinished(); });
    }

    QNetworkReply* send(const QByteArray& verb, const QString& encodedPath, const QByteArray& body = {},
                        const Headers& headers = {})
    {
        // The expectation below is non-fatal, so the reply is returned even when it has not
        // finished.
        QNetworkReply* reply = start(verb, encodedPath, body, headers);
        EXPECT_TRUE(finished(reply)) << verb.toStdString() << ' ' << encodedPath.toStdString();
        return reply;
    }

    FakeHttpServer server;
    // Declared after the server: its connections close before the server stops.
    QNetworkAccessManager network;
};

TEST_F(FakeHttpServerTest, ScriptedReplyReachesTheClientAsScripted)
{
    // Large and compressible: httplib would gzip it for a client that accepts
    // gzip, as QNetworkAccessManager does.
    const QByteArray body = "{\"notes\":[" + QByteArray("\"una nota\",").repeated(2000) + "\"fine\"]}";
    server.route("GET", "/api/v1/notes")
        .reply(FakeReply::json(201, body).withHeader("ETag", "\"7\"").withHeader("X-Request-Id", "r-42"));

    QNetworkReply* reply = send("GET", "/api/v1/notes");

    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(statusOf(reply), 201);
    EXPECT_EQ(reply->rawHeader("ETag"), "\"7\"");
    EXPECT_EQ(reply->rawHeader("X-Request-Id"), "r-42");
    EXPECT_EQ(reply->rawHeader("Content-Type"), "application/json");
    // Checked besides the body because Qt unpacks gzip by itself: a compressed answer could give
    // the same readAll() and go unnoticed.
    EXPECT_EQ(reply->rawHeader("Content-Encoding"), QByteArray());
    EXPECT_EQ(reply->rawHeader("Content-Length"), QByteArray::number(body.size()));
    EXPECT_EQ(reply->readAll(), body);
}

TEST_F(FakeHttpServerTest, ReplyWithoutBodyAndErrorStatus)
{
    // An error status with a header and no body: the client must get the header and an empty body,
    // not a text made up by the server.
    server.route("DELETE", "/api/v1/notes/n1").reply(FakeReply::empty(409).withHeader("Retry-After", "3"));

    QNetworkReply* reply = send("DELETE", "/api/v1/notes/n1");

    EXPECT_EQ(statusOf(reply), 409);
    EXPECT_EQ(reply->rawHeader("Retry-After"), "3");
    EXPECT_EQ(reply->readAll(), QByteArray());
}

TEST_F(FakeHttpServerTest, RecordsTheRequestExactly)
{
    const QByteArray upload = randomBytes(3 * 1024 * 1024);
    // The pattern allows a single segment between notes and audio. The request's segment is
    // a%2Fb%20c, which matches only while still encoded; decoded, its slash would make two
    // segments.
    server.routeMatching("PUT", QRegularExpression("/api/v1/notes/[^/]+/audio")).reply(FakeReply::empty(204));

    QNetworkReply* reply =
        send("PUT", "/api/v1/notes/a%2Fb%20c/audio?q=caff%C3%A8+latte&tag=x%26y&tag=z&empty=&flag", upload,
             {{"Authorization", "Bearer token-1"}, {"Content-Type", "audio/mp4"}, {"X-Talvo-Client", "desk"}});
    ASSERT_EQ(statusOf(reply), 204);

    const auto recorded = server.lastRequest();
    ASSERT_TRUE(recorded);
    // Recorded requests are numbered from 0.
    EXPECT_EQ(recorded->order, 0);
    EXPECT_TRUE(recorded->matched);
    EXPECT_EQ(recorded->method, "PUT");
    EXPECT_EQ(recorded->path, "/api/v1/notes/a%2Fb%20c/audio");
    // The raw query stays as sent, while queryItems is split first and decoded afterwards: x%26y
    // remains one value, x&y, and the plus in the first value becomes a space. Both "empty=" and
    // the bare "flag" give an empty string.
    EXPECT_EQ(recorded->rawQuery, "q=caff%C3%A8+latte&tag=x%26y&tag=z&empty=&flag");
    const QList<std::pair<QString, QString>> expectedQuery{
        {"q", QString::fromUtf8("caffè latte")}, {"tag", "x&y"}, {"tag", "z"}, {"empty", ""}, {"flag", ""}};
    EXPECT_EQ(recorded->queryItems, expectedQuery);
    // For a repeated name, queryValue gives the first value and queryValues all of them in order.
    // A missing name gives nullopt, which keeps it apart from a present but empty one.
    EXPECT_EQ(recorded->queryValue(u"tag"), "x&y");
    EXPECT_EQ(recorded->queryValues(u"tag"), QStringList({"x&y", "z"}));
    EXPECT_EQ(recorded->queryValue(u"missing"), std::nullopt);

    // Header names are looked up without regard to case, whatever spelling the client used.
    EXPECT_EQ(recorded->header("authorization"), "Bearer token-1");
    EXPECT_EQ(recorded->header("AUTHORIZATION"), "Bearer token-1");
    EXPECT_EQ(recorded->header("content-type"), "audio/mp4");
    EXPECT_EQ(recorded->header("x-talvo-client"), "desk");
    EXPECT_EQ(recorded->header("Content-Length"), QByteArray::number(upload.size()));
    EXPECT_TRUE(recorded->header("X-Missing").isNull());
    EXPECT_FALSE(recorded->hasHeader("X-Missing"));
    // httplib's own bookkeeping is not part of what the client sent.
    EXPECT_FALSE(recorded->hasHeader("REMOTE_ADDR"));
    EXPECT_FALSE(recorded->hasHeader("LOCAL_PORT"));

    EXPECT_EQ(recorded->body.size(), upload.size());
    // EXPECT_TRUE keeps a mismatch from printing three megabytes; the size check above already
    // tells a truncated body from an altered one.
    EXPECT_TRUE(recorded->body == upload);
}

TEST_F(FakeHttpServerTest, RecordsBodiesAsSentWhateverTheirType)
{
    // The name is there for failure messages, and also picks out the case that gets an additional
    // header.
    struct Case {
        const char* name;
        QByteArray contentType;
        QByteArray body;
    };
    // Binary data inside the multipart body, so that the text around it cannot be the only part
    // that survives.
    const QByteArray file = randomBytes(200'000);
    const QList<Case> cases{
        // httplib would otherwise split it into parts and leave the body empty.
        {"multipart", "multipart/form-data; boundary=talvo-7",
         "--talvo-7\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\nRiunione\r\n"
         "--talvo-7\r\nContent-Disposition: form-data; name=\"audio\"; filename=\"m.m4a\"\r\n"
         "Content-Type: audio/mp4\r\n\r\n"
             + file + "\r\n--talvo-7--\r\n"},
        // httplib would otherwise refuse it above 8 KB.
        {"large form", "application/x-www-form-urlencoded", "note=" + QByteArray("a+b%26c").repeated(4000)},
        {"gzip", "application/json", "not really gzip"},
        {"empty", "application/json", QByteArray()},
    };
    server.route("POST", "/upload").reply(FakeReply::empty(200));

    for (const Case& c : cases) {
        Headers headers{{"Content-Type", c.contentType}};
        // The body is declared gzip but is not, so a server that tried to unpack it could not
        // record it unchanged.
        if (QByteArray(c.name) == "gzip")
            headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
        QNetworkReply* reply = send("POST", "/upload", c.body, headers);
        EXPECT_EQ(statusOf(reply), 200) << c.name;
        // Taken anew on each turn, since lastRequest() refers to the newest request and the turns
        // share one route.
        const auto recorded = server.lastRequest();
        ASSERT_TRUE(recorded) << c.name;
        EXPECT_EQ(recorded->header("Content-Type"), c.contentType) << c.name;
        EXPECT_TRUE(recorded->body == c.body) << c.name << ": " << recorded->body.size() << " byte registrati";
    }
}

TEST_F(FakeHttpServerTest, ReassemblesAChunkedBody)
{
    server.route("POST", "/upload").reply(FakeReply::text(200, "ok"));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));

    // Two chunks of 5 and 6 bytes and a zero-length one that ends the body; the record must hold
    // the 11 bytes joined, without the sizes. "Connection: close" makes the server hang up after
    // answering, which is the signal awaited below.
    socket.write("POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
                 "Connection: close\r\n\r\n"
                 "5\r\nciao \r\n6\r\nmondo!\r\n0\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));

    // Data received before the disconnection stays readable in the socket's buffer.
    EXPECT_TRUE(socket.readAll().startsWith("HTTP/1.1 200"));
    const auto recorded = server.lastRequest();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(recorded->body, "ciao mondo!");
}

TEST_F(FakeHttpServerTest, QueuedRepliesAreUsedInOrderAndTheLastOneRepeats)
{
    // The handle is kept so that the hits can be read after the requests.
    FakeRoute route = server.route("POST", "/api/v1/notes");
    route.reply(FakeReply::empty(503))
        .reply(FakeReply::json(201, R"({"id":"n1"})"))
        .reply(FakeReply::json(200, R"({"id":"n2"})"));

    QList<std::pair<int, QByteArray>> answers;
    // One request more than there are queued replies: the fourth gets the third reply again.
    for (int i = 0; i < 4; ++i) {
        QNetworkReply* reply = send("POST", "/api/v1/notes", "{}", {{"Content-Type", "application/json"}});
        answers.append({statusOf(reply), reply->readAll()});
    }

    const QList<std::pair<int, QByteArray>> expected{
        {503, ""}, {201, R"({"id":"n1"})"}, {200, R"({"id":"n2"})"}, {200, R"({"id":"n2"})"}};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(route.hits(), 4);
    const auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 4);
    // The order field must agree with the position in the list, 0 to 3.
    for (qsizetype i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(recorded[i].order, i);
}

TEST_F(FakeHttpServerTest, NewerRoutesWinAndPatternsMatchTheWholePath)
{
    // The order of registration is what is tested. The exact route comes after the pattern and so
    // wins for /contacts/me, and the predicate, newer than both, wins when the tenant header is
    // present.
    server.routeMatching("GET", QRegularExpression("/contacts/[^/]+")).reply(FakeReply::text(200, "pattern"));
    server.route("GET", "/contacts/me").reply(FakeReply::text(200, "exact"));
    // An empty method matches any verb, as the PATCH case below shows.
    server.route("", "/anything").reply(FakeReply::text(200, "any method"));
    server.routeWhere([](const RecordedRequest& r) { return r.header("X-Tenant") == "beta"; })
        .reply(FakeReply::text(200, "predicate"));
    // Nothing queued yet: it does not hide the older routes.
    server.route("GET", "/contacts/42");

    struct Case {
        QByteArray verb;
        QString path;
        Headers headers;
        int status;
        QByteArray body;
    };
    // /contacts/42/deals gets 404 although its beginning fits the pattern, because the whole path
    // must match and [^/]+ stops at the slash. POST /contacts/me gets 404 because both contact
    // routes are for GET.
    const QList<Case> cases{
        {"GET", "/contacts/me", {}, 200, "exact"},
        {"GET", "/contacts/42", {}, 200, "pattern"},
        {"GET", "/contacts/42/deals", {}, 404, {}},
        {"POST", "/contacts/me", {}, 404, {}},
        {"PATCH", "/anything", {}, 200, "any method"},
        {"GET", "/contacts/me", {{"X-Tenant", "beta"}}, 200, "predicate"},
    };
    for (const Case& c : cases) {
        QNetworkReply* reply = send(c.verb, c.path, {}, c.headers);
        EXPECT_EQ(statusOf(reply), c.status) << c.verb.toStdString() << ' ' << c.path.toStdString();
        // The 404 body is the server's own text, which the test for unmatched requests checks.
        if (c.status == 200) {
            EXPECT_EQ(reply->readAll(), c.body) << c.verb.toStdString() << ' ' << c.path.toStdString();
        }
    }
}

TEST_F(FakeHttpServerTest, ReplyFunctionComputesTheAnswerFromTheRequest)
{
    // The function runs for each request and sees its query and body: the first gives s1 and 3
    // bytes, the second s2 and 6. The "?" would appear only if the state were missing.
    server.route("POST", "/oauth/token").replyWith([](const RecordedRequest& request) {
        return FakeReply::json(200,
                               "{\"echo\":\"" + request.queryValue(u"state").value_or("?").toUtf8()
                                   + "\",\"size\":" + QByteArray::number(request.body.size()) + "}");
    });

    QNetworkReply* first = send("POST", "/oauth/token?state=s1", "abc", {{"Content-Type", "text/plain"}});
    QNetworkReply* second = send("POST", "/oauth/token?state=s2", "abcdef", {{"Content-Type", "text/plain"}});

    EXPECT_EQ(first->readAll(), R"({"echo":"s1","size":3})");
    EXPECT_EQ(second->readAll(), R"({"echo":"s2","size":6})");
}

TEST_F(FakeHttpServerTest, DelayedReplyComesAfterALaterImmediateOne)
{
    server.route("GET", "/slow").reply(FakeReply::text(200, "slow").withDelay(500ms));
    server.route("GET", "/fast").reply(FakeReply::text(200, "fast"));
    QStringList finishOrder;

    QNetworkReply* slow = start("GET", "/slow");
    QObject::connect(slow, &QNetworkReply::finished, [&] { finishOrder.append("slow"); });
    // Waiting until the slow request is recorded fixes the order of arrival, so the finishing
    // order below is truly the reverse and not an accident of two connections racing.
    ASSERT_TRUE(server.waitForRequests(1));
    QNetworkReply* fast = start("GET", "/fast");
    QObject::connect(fast, &QNetworkReply::finished, [&] { finishOrder.append("fast"); });
    ASSERT_TRUE(finished(slow));
    ASSERT_TRUE(finished(fast));

    // The fast answer can overtake only because the server goes on serving while a delayed reply
    // waits. The 500 ms must outlast that exchange.
    EXPECT_EQ(finishOrder, QStringList({"fast", "slow"}));
    EXPECT_EQ(slow->readAll(), "slow");
    // Records follow arrival, not the order in which the answers went out.
    const auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].path, "/slow");
    EXPECT_EQ(recorded[1].path, "/fast");
}

// A held request's body is reported to the client while the server holds the
// answer; until then, and for a request without a body, the network says so.
TEST_F(FakeHttpServerTest, TheObservedNetworkHearsABodyGoOutWhileTheAnswerIsHeld)
{
    ReplyGate gate;
    server.route("POST", "/held").reply(FakeReply::empty(204).heldBy(gate));
    server.route("GET", "/held").reply(FakeReply::empty(204).heldBy(gate));
    ObservedNetwork observed;

    // Both pointers are declared after the observed network and so delete their replies before it
    // goes. In the opposite order the network would delete its child replies first and the
    // pointers would delete them again.
    std::unique_ptr<QNetworkReply> bare(observed.get(QNetworkRequest(server.url("/held"))));
    EXPECT_TRUE(observed.uploadsReported()) << "nothing to send";
    QNetworkRequest request(server.url("/held"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    std::unique_ptr<QNetworkReply> posted(observed.post(request, QByteArray(64 * 1024, 'x')));
    EXPECT_FALSE(observed.uploadsReported()) << "not one event has run yet";
    // Both conditions are needed: the gate shows that the two requests have reached the server,
    // the other that the client has been told of the upload.
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 2 && observed.uploadsReported(); }));
    EXPECT_FALSE(posted->isFinished());

    gate.release();
    ASSERT_TRUE(waitUntil([&] { return posted->isFinished() && bare->isFinished(); }));
    EXPECT_TRUE(observed.uploadsReported());
}

TEST_F(FakeHttpServerTest, HeldRepliesAreAnsweredOnlyAfterRelease)
{
    ReplyGate gate;
    server.route("GET", "/held").reply(FakeReply::json(200, R"({"done":true})").heldBy(gate));
    server.route("GET", "/other").reply(FakeReply::empty(204));

    QNetworkReply* first = start("GET", "/held");
    QNetworkReply* second = start("GET", "/held");
    // A count of two proves that both requests have reached the server and are held there; having
    // merely been started would not.
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 2; }));
    // A full exchange on another connection while both wait: the client has
    // had every chance to see an answer.
    EXPECT_EQ(statusOf(send("GET", "/other")), 204);
    EXPECT_FALSE(first->isFinished());
    EXPECT_FALSE(second->isFinished());

    // One release frees all the replies held by the gate.
    gate.release();
    ASSERT_TRUE(finished(first));
    ASSERT_TRUE(finished(second));

    EXPECT_TRUE(gate.isReleased());
    EXPECT_EQ(gate.waitingCount(), 0);
    for (QNetworkReply* reply : {first, second}) {
        EXPECT_EQ(statusOf(reply), 200);
        EXPECT_EQ(reply->readAll(), R"({"done":true})");
    }
    // An open gate lets later requests straight through.
    EXPECT_EQ(statusOf(send("GET", "/held")), 200);
}

TEST_F(FakeHttpServerTest, DroppedConnectionGivesTheClientANetworkError)
{
    // The connection closes without a single byte of answer, so the client has an error and no
    // status at all, not even an error status.
    server.route("POST", "/upload").reply(FakeReply::dropped());

    QNetworkReply* reply = send("POST", "/upload", "data", {{"Content-Type", "text/plain"}});

    EXPECT_EQ(reply->error(), QNetworkReply::RemoteHostClosedError);
    EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    // QNetworkAccessManager retries a request whose connection closed before
    // any answer, so the server sees it more than once.
    EXPECT_GE(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest()->body, "data");
}

TEST_F(FakeHttpServerTest, UnmatchedRequestGets404AndIsRecorded)
{
    // With one route present, the 404 comes from a failed match and not from an empty server.
    server.route("GET", "/known").reply(FakeReply::empty(200));

    QNetworkReply* reply = send("GET", "/unknown?x=1");

    EXPECT_EQ(statusOf(reply), 404);
    // The text names the method and the path but leaves out the query, which is found in the
    // record.
    EXPECT_EQ(reply->readAll(), FakeHttpServer::unmatchedBodyPrefix + "GET /unknown");
    const auto recorded = server.lastRequest();
    ASSERT_TRUE(recorded);
    EXPECT_FALSE(recorded->matched);
    EXPECT_EQ(recorded->path, "/unknown");
    EXPECT_EQ(recorded->queryValue(u"x"), "1");
}

TEST_F(FakeHttpServerTest, WaitForRequestsReportsHowManyArrived)
{
    server.route("GET", "/a").reply(FakeReply::empty(200));
    // The reply is not awaited: arrival at the server is what counts here.
    start("GET", "/a");
    EXPECT_TRUE(server.waitForRequests(1));

    // No second request is ever sent, so the wait must run out after 50 ms and report one arrival
    // out of two.
    const ::testing::AssertionResult result = server.waitForRequests(2, 50ms);
    EXPECT_FALSE(result);
    EXPECT_STREQ(result.message(), "arrivate 1 richieste su 2 entro 50 ms");
}

TEST(FakeHttpServerLifetime, DestructionWithAHeldReplyDoesNotHang)
{
    // Held by pointer so that the server can be destroyed while the gate, the network and the
    // reply live on.
    auto server = std::make_unique<FakeHttpServer>();
    ReplyGate gate;
    server->route("GET", "/held").reply(FakeReply::empty(200).heldBy(gate));
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(server->url("/held")));
    // The request has to be waiting at the gate before the server goes, or the destructor would
    // have nothing to interrupt.
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));

    server.reset();

    // The held request was cut, not answered, and the gate stays closed for
    // whoever else uses it.
    EXPECT_EQ(gate.waitingCount(), 0);
    EXPECT_FALSE(gate.isReleased());
    // The client learns of the closed connection through its event loop, so it needs another wait
    // after the reset.
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
}

TEST(FakeHttpServerLifetime, StoppedServerRefusesConnections)
{
    FakeHttpServer server;
    server.route("GET", "/a").reply(FakeReply::empty(200));
    QNetworkAccessManager network;
    // A successful exchange first, so that the later error can be put down to stop() and not to a
    // server that never worked.
    QNetworkReply* before = network.get(QNetworkRequest(server.url("/a")));
    ASSERT_TRUE(waitUntil([&] { return before->isFinished(); }));
    ASSERT_EQ(before->error(), QNetworkReply::NoError);

    server.stop();
    // The URL is still available after stop() and points at the port that no longer accepts
    // connections.
    QNetworkReply* after = network.get(QNetworkRequest(server.url("/a")));
    ASSERT_TRUE(waitUntil([&] { return after->isFinished(); }));

    EXPECT_NE(after->error(), QNetworkReply::NoError);
    // The count survives stop() and remains at the one request served before it.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(FakeHttpServerLifetime, TwoServersListenOnDifferentPortsAndRecordSeparately)
{
    FakeHttpServer first;
    FakeHttpServer second;
    QNetworkAccessManager network;

    EXPECT_GT(first.port(), 0);
    EXPECT_NE(first.port(), second.port());
    EXPECT_EQ(first.baseUrl(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(first.port())));

    // No route is needed: an unmatched request gets 404 but is recorded all the same, and only by
    // the server that received it.
    QNetworkReply* reply = network.get(QNetworkRequest(second.url("/only-second")));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(first.requestCount(), 0);
    EXPECT_EQ(second.requestCount(), 1);
}

// Helpers for the failure checks: gtest's failure-expecting macros take no
// local variables.
void sendToAThrowingReplyFunction()
{
    FakeHttpServer server;
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    server.route("GET", "/boom").replyWith([](const RecordedRequest&) -> FakeReply {
        throw std::runtime_error("guasto voluto");
    });
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(server.url("/boom")));
    // ASSERT_TRUE returns from this helper only, not from the test that calls it, and requires the
    // helper to return void.
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(statusOf(reply), 500);
    // The exception's text reaches the client in the 500 body as well as the test's failure
    // message.
    EXPECT_TRUE(reply->readAll().contains("guasto voluto"));
}

TEST(FakeHttpServerReplyFunction, AnExceptionFailsTheTestAndAnswers500)
{
    // The failure is recorded on the server's thread, and the plain form of the macro intercepts
    // only those of the calling thread. Exactly one is expected, so the helper's own checks must
    // pass.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(sendToAThrowingReplyFunction(), "guasto voluto");
}

} // namespace
} // namespace talvo::testing
