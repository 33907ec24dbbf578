/*
 * Drives the client's line and byte streams against a fake service and checks where lines are cut,
 * when a failure surfaces and what ends a download. A test sets a route on crm, opens a stream
 * through client and reads it with next() until it yields nothing or throws. Opening and reading
 * fail separately: a refused token or a 404 fails the opening, while an answer that breaks off
 * fails the reading. The timeout test moves the fixture's clock by hand instead of waiting.
 */
#include "ClientFixture.h"

using namespace std::chrono_literals;
using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;

namespace {

// Takes the stream by value, so the coroutine owns it until the last line is read. A failure in
// next() passes through to the caller, and the lines read so far are lost.
QCoro::Task<QList<QByteArray>> readAll(LineStream lines)
{
    QList<QByteArray> read;
    while (std::optional<QByteArray> line = co_await lines.next())
        read.append(*line);
    co_return read;
}

// The lines read before the stream failed, and the failure.
QCoro::Task<std::pair<QList<QByteArray>, std::exception_ptr>> readUntilFailure(LineStream lines)
{
    QList<QByteArray> read;
    try {
        while (std::optional<QByteArray> line = co_await lines.next())
            read.append(*line);
    } catch (...) {
        // The lines are kept beside the failure; a null exception_ptr in the pair means the stream
        // ended normally.
        co_return std::make_pair(read, std::current_exception());
    }
    co_return std::make_pair(read, std::exception_ptr());
}

using Streams = ClientTest;

TEST_F(Streams, OnlyTheLineFeedSplitsLines)
{
    struct Case {
        const char* name;
        QByteArray body;
        qsizetype chunkSize;
        QList<QByteArray> lines;
    };
    // A chunkSize of 0 sends the body without chunking. With 3, the last body arrives as "dat",
    // "a: ", "uno", "\nda" and so on: the first line's feed comes with the start of the second
    // line, and the piece "e\n\n" ends two lines at once.
    const Case cases[] = {
        {"final line without a line feed", "a\nb", 0, {"a\n", "b"}},
        {"carriage returns stay, empty lines count", "a\r\n\n", 0, {"a\r\n", "\n"}},
        {"empty answer", "", 0, {}},
        {"lines cut across pieces of the answer",
         "data: uno\ndata: due\n\ndata: tre",
         3,
         {"data: uno\n", "data: due\n", "\n", "data: tre"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        FakeReply reply = FakeReply::bytes(200, c.body, "text/event-stream");
        if (c.chunkSize > 0)
            reply = reply.sentInChunks(c.chunkSize, 1ms);
        const QString id = QString::number(++index);
        crm.route("POST", "/api/chat/" + id).reply(reply);
        LineStream lines = run(client.streamLines(client.request(Method::post, {"api/chat", id}).json("{}")));
        EXPECT_EQ(run(readAll(std::move(lines))), c.lines) << c.name;
    }
}

// Qt's client at times ends a chunked answer whose connection closed without
// its closing chunk as if it were whole (when its thread reads the close with
// no data left); the stream cannot tell that from a whole answer. The cut is
// then tried again, and what the client was told is checked each time.
TEST_F(Streams, AnswerThatBreaksOffLosesItsUnfinishedLine)
{
    constexpr int attempts = 5;
    bool cutSeen = false;
    for (int attempt = 1; attempt <= attempts && !cutSeen; ++attempt) {
        SCOPED_TRACE(attempt);
        const QString id = QString::number(attempt);
        crm.route("GET", "/api/feed/" + id).reply(FakeReply::bytes(200, "a\nbc", "text/plain").cutAfterSendingBody());
        auto [lines, failure] =
            run(readUntilFailure(run(client.streamLines(client.request(Method::get, {"api/feed", id})))));
        // Without a failure the unfinished "bc" must be delivered as a last line; the next attempt
        // uses a new path.
        if (!failure) {
            EXPECT_EQ(lines, (QList<QByteArray>{"a\n", "bc"})) << "taken for a whole answer";
            continue;
        }
        cutSeen = true;
        // After a failure only "a\n" may have come out: "bc" never got its line feed, so it could
        // be half a line.
        EXPECT_EQ(lines, QList<QByteArray>{"a\n"});
        try {
            std::rethrow_exception(failure);
        } catch (const APIError& error) {
            EXPECT_EQ(error.kind(), APIError::Kind::transport);
        }
    }
    EXPECT_TRUE(cutSeen) << "the client never saw the answer break off";
}

TEST_F(Streams, RefusedTokenOpensTheStreamAgain)
{
    crm.acceptTokens({QStringLiteral("token-1"), QStringLiteral("token-2")});
    crm.refuseNextRequests(1);
    crm.route("GET", "/api/feed").reply(FakeReply::bytes(200, "x\n", "text/plain"));
    EXPECT_EQ(run(readAll(run(client.streamLines(client.request(Method::get, {"api/feed"}))))),
              QList<QByteArray>{"x\n"});
    // The first token is asked for with false and, after the refusal, the second with true, which
    // makes two requests for one stream.
    EXPECT_EQ(tokens.calls, (QList<bool>{false, true}));
    EXPECT_EQ(crm.server().requestCount(), 2);

    // Two refusals use up the single retry, so the count goes from 2 to 4 and the error reaches
    // the caller.
    crm.refuseNextRequests(2);
    const APIError error = failureOf(client.streamLines(client.request(Method::get, {"api/feed"})));
    EXPECT_EQ(error.kind(), APIError::Kind::unauthorized);
    EXPECT_EQ(crm.server().requestCount(), 4);
}

TEST_F(Streams, StatusIsCheckedWithoutReadingTheBody)
{
    crm.route("GET", "/api/feed").reply(FakeReply::json(404, R"({"statusMessage":"Flusso chiuso"})"));
    const APIError error = failureOf(client.streamLines(client.request(Method::get, {"api/feed"})));
    EXPECT_EQ(error.kind(), APIError::Kind::notFound);
    EXPECT_EQ(error.body(), QStringLiteral("risorsa"));
    EXPECT_EQ(error.errorDescription(), QStringLiteral("Elemento non trovato."));

    ByteStream raw = run(client.openByteStream(client.request(Method::get, {"api/feed"})));
    EXPECT_EQ(raw.head().status, 404) << "the byte stream itself checks nothing";
}

TEST_F(Streams, ConsumerThatStopsReadingEndsTheDownload)
{
    // About 1 MB in pieces of 4096 bytes, 5 ms apart, takes over a second to send, so the download
    // is still running when the first line has been read.
    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += "data: " + QByteArray::number(i) + ' ' + QByteArray(200, 'x') + '\n';
    crm.route("GET", "/api/feed").reply(FakeReply::bytes(200, body, "text/plain").sentInChunks(4096, 5ms));
    {
        // Leaving this block destroys the stream, and that alone must end the download.
        LineStream lines = run(client.streamLines(client.request(Method::get, {"api/feed"})));
        const std::optional<QByteArray> first = run(lines.next());
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->startsWith("data: 0 "));
    }
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return crm.server().abandonedReplies() == 1; }))
        << "the service saw the client go away";
}

TEST_F(Streams, StalledStreamTimesOut)
{
    talvo::testing::ReplyGate gate;
    crm.route("GET", "/api/feed").reply(FakeReply::bytes(200, "x\n", "text/plain").heldBy(gate));
    auto running = start(client.streamLines(client.request(Method::get, {"api/feed"})));
    // The request must be waiting at the gate before the clock moves, or the 119 seconds could
    // pass before it counts them.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    clock.advance(119s);
    EXPECT_FALSE(running->done);
    // 119 + 1 reaches the limit of 120 seconds.
    clock.advance(1s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    // Rethrowing a null exception_ptr is undefined, so the test stops here if no error was stored.
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
    }
    gate.release();
}

} // namespace
