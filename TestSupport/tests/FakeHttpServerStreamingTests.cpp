/*
 * Tests the paths where a body does not travel, or does not stay, in one piece: uploads written to
 * disk, throttled or broken off, and answers sent in chunks, cut short or abandoned by the client.
 * A route is scripted first, a request is started, and waitUntil turns the event loop until the
 * reply, the socket or the server's counters reach the expected state. Raw sockets are used where
 * the test must send a broken request or see the exact bytes of the answer.
 */
#include "TestSupport/Coroutines.h"
#include "TestSupport/FakeHttpServer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace talvo::testing {
namespace {

class FakeHttpServerStreaming : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without a usable
    // folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Returns at once with the request still under way; the caller has to wait for the reply.
    QNetworkReply* put(const QString& path, const QByteArray& body)
    {
        QNetworkRequest request(server.url(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        return network.put(request, body);
    }

    // Declared first and so destroyed last: the server that writes into the folder is gone before
    // the folder is removed.
    QTemporaryDir folder;
    FakeHttpServer server;
    QNetworkAccessManager network;
};

TEST_F(FakeHttpServerStreaming, StoredBodyGoesToDiskNotToTheRecord)
{
    // 16 bytes repeated 65,536 times make 1,048,576 bytes.
    const QByteArray body = QByteArray("0123456789abcdef").repeated(64 * 1024); // 1 MB
    server.route("PUT", "/storage/a").storeBodiesIn(folder.path()).reply(FakeReply::empty(201));
    server.route("PUT", "/memory").reply(FakeReply::empty(200));

    QNetworkReply* stored = put(QStringLiteral("/storage/a"), body);
    ASSERT_TRUE(waitUntil([&] { return stored->isFinished(); }));
    EXPECT_EQ(stored->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    const auto recorded = server.lastRequest();
    EXPECT_TRUE(recorded->body.isEmpty());
    EXPECT_EQ(recorded->bodySize, body.size());
    EXPECT_TRUE(recorded->bodyComplete);
    ASSERT_TRUE(recorded->bodyFile.startsWith(folder.path()));
    QFile file(recorded->bodyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of data.
    EXPECT_TRUE(file.readAll() == body);

    // The counterpart: a route without storeBodiesIn keeps the body in the record and names no
    // file.
    QNetworkReply* inMemory = put(QStringLiteral("/memory"), "abc");
    ASSERT_TRUE(waitUntil([&] { return inMemory->isFinished(); }));
    EXPECT_EQ(server.lastRequest()->body, "abc");
    EXPECT_EQ(server.lastRequest()->bodySize, 3);
    EXPECT_TRUE(server.lastRequest()->bodyFile.isEmpty());
}

TEST_F(FakeHttpServerStreaming, BodyThatBreaksOffIsRecordedIncompleteAndUnanswered)
{
    server.route("PUT", "/storage/b").storeBodiesIn(folder.path()).reply(FakeReply::empty(200));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    // The header promises 1000 bytes but 300 follow, so the server is still reading when the
    // connection goes.
    socket.write("PUT /storage/b HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n");
    socket.write(QByteArray(300, 'x'));
    // abort() discards what Qt has not yet written, so the buffer must be empty first or part of
    // the 300 bytes could be lost.
    ASSERT_TRUE(waitUntil([&] { return socket.bytesToWrite() == 0; }));
    socket.abort();

    ASSERT_TRUE(server.waitForRequests(1));
    const auto recorded = server.lastRequest();
    EXPECT_FALSE(recorded->bodyComplete);
    EXPECT_EQ(recorded->bodySize, 300);
    EXPECT_EQ(QFileInfo(recorded->bodyFile).size(), 300);
}

TEST_F(FakeHttpServerStreaming, ReadsStoredBodiesNoFasterThanAsked)
{
    // The limit is 1,048,576 bytes a second, so 524,288 bytes take about 500 ms. The check asks
    // for 400 to leave some slack and sets no tight upper bound, so a slow machine does not fail
    // it.
    server.route("PUT", "/storage/c").storeBodiesIn(folder.path(), 1 << 20).reply(FakeReply::empty(200));
    const auto started = std::chrono::steady_clock::now();
    QNetworkReply* reply = put(QStringLiteral("/storage/c"), QByteArray(512 * 1024, 'z'));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 400ms) << "half a megabyte at one megabyte a second";
    EXPECT_EQ(server.lastRequest()->bodySize, 512 * 1024);
}

TEST_F(FakeHttpServerStreaming, ChunkedAnswerArrivesWhole)
{
    const QByteArray body = QByteArray("riga\n").repeated(1000);
    // The 5,000 bytes do not divide evenly by 777: six full chunks carry 4,662 and a last one the
    // remaining 338.
    server.route("GET", "/feed").reply(FakeReply::bytes(200, body, "text/plain").sentInChunks(777, 1ms));
    QNetworkReply* reply = network.get(QNetworkRequest(server.url(QStringLiteral("/feed"))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->rawHeader("Transfer-Encoding"), "chunked");
    EXPECT_EQ(reply->rawHeader("Content-Type"), "text/plain");
    EXPECT_TRUE(reply->readAll() == body);
    EXPECT_EQ(server.abandonedReplies(), 0);
}

// Read off the wire: Qt's client at times takes a chunked answer whose
// connection closed before it was read for a whole one.
TEST_F(FakeHttpServerStreaming, AnswerCutAfterItsBodyBreaksOff)
{
    server.route("GET", "/feed").reply(FakeReply::bytes(200, "partial", "text/plain").cutAfterSendingBody());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("GET /feed HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray wire;
    ASSERT_TRUE(waitUntil([&] {
        wire += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    })) << "the server keeps the connection open";
    wire += socket.readAll();
    EXPECT_TRUE(wire.startsWith("HTTP/1.1 200")) << wire.toStdString();
    EXPECT_TRUE(wire.contains("Transfer-Encoding: chunked")) << wire.toStdString();
    // The 7 is the length of "partial" in hexadecimal. A complete chunked body would go on with a
    // zero-length chunk, so ending here proves the cut.
    EXPECT_TRUE(wire.endsWith("\r\n\r\n7\r\npartial\r\n")) << "no closing chunk: " << wire.toStdString();
}

TEST_F(FakeHttpServerStreaming, ClientThatLeavesAChunkedAnswerIsCounted)
{
    // 2,097,152 bytes in pieces of 4,096 make 512 chunks; at 5 ms apart the answer lasts over two
    // seconds, long enough to leave in the middle.
    server.route("GET", "/feed")
        .reply(FakeReply::bytes(200, QByteArray(2 << 20, 'y'), "text/plain").sentInChunks(4096, 5ms));
    QNetworkReply* reply = network.get(QNetworkRequest(server.url(QStringLiteral("/feed"))));
    // The first bytes must have arrived, so that the abort hits an answer already under way.
    ASSERT_TRUE(waitUntil([&] { return reply->bytesAvailable() > 0; }));
    reply->abort();
    // The server may notice the closed connection only at a later write, so the count is polled.
    EXPECT_TRUE(waitUntil([&] { return server.abandonedReplies() == 1; }));
}

} // namespace
} // namespace talvo::testing
