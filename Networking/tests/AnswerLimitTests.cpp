#include "ClientFixture.h"

using namespace std::chrono_literals;
using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;

namespace {

// A client whose answers may be a few kilobytes: the fake then needs only a
// few hundred kilobytes to send past them.
class AnswerLimits : public ClientTest {
protected:
    static constexpr qint64 jsonLimit = 16 << 10;
    static constexpr qint64 downloadLimit = 64 << 10;
    static constexpr qint64 streamLimit = 32 << 10;

    APIClient::Options limitedOptions()
    {
        APIClient::Options limited = options();
        limited.answerLimits = {.json = jsonLimit, .download = downloadLimit, .stream = streamLimit};
        return limited;
    }

    // A JSON answer of `size` bytes.
    static QByteArray jsonOf(qsizetype size)
    {
        const QByteArray start = R"({"pad":")";
        const QByteArray end = R"("})";
        return start + QByteArray(size - start.size() - end.size(), 'x') + end;
    }

    // Far more than any limit, in pieces with a pause between them: sent
    // whole it would take seconds, so only an abort ends it early.
    static FakeReply endlessAnswer() { return FakeReply::json(200, jsonOf(4 << 20)).sentInChunks(8 << 10, 2ms); }

    static void expectTooLarge(const APIError& error)
    {
        EXPECT_EQ(error.kind(), APIError::Kind::transport);
        EXPECT_EQ(error.transportError().code, TransportError::Code::answerTooLarge);
        // The connection did not fail: the server answered, too much.
        EXPECT_EQ(error.errorDescription(),
                  QStringLiteral("La risposta del server era troppo grande e non è stata letta."));
    }

    APIClient limited{[this] { return crm.baseUrl(); }, tokens, network, limitedOptions()};
};

TEST_F(AnswerLimits, AnAnswerPastItsLimitFailsAtOnceAndStopsTheTransfer)
{
    struct Case {
        const char* name;
        FakeReply reply;
    };
    const Case cases[] = {
        {"sent without end in pieces", endlessAnswer()},
        {"announced larger by its length", FakeReply::json(200, jsonOf(jsonLimit + 1))},
        {"an error answer as large", FakeReply::json(500, jsonOf(4 << 20)).sentInChunks(8 << 10, 2ms)},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/api/big/%1").arg(++index);
        crm.route("GET", path).reply(c.reply);
        const qsizetype abandonedBefore = crm.server().abandonedReplies();

        // The test clock never moves: only the limit can end the transfer.
        expectTooLarge(failureOf(limited.send(APIRequest::withEncodedPath(Method::get, path.toUtf8()))));

        if (c.reply.chunkSize > 0) {
            EXPECT_TRUE(talvo::testing::waitUntil([&] { return crm.server().abandonedReplies() > abandonedBefore; }))
                << "the client stopped reading before the answer's end";
        }
    }
}

TEST_F(AnswerLimits, EachKindOfAnswerHasItsOwnLimit)
{
    crm.route("GET", "/api/exact").reply(FakeReply::json(200, jsonOf(jsonLimit)).sentInChunks(4 << 10, 0ms));
    EXPECT_EQ(run(limited.send(client.request(Method::get, {"api/exact"}))).size(), jsonLimit)
        << "an answer of exactly the limit is read";

    // Larger than a JSON answer may be, within a download's limit.
    crm.route("GET", "/files/a.png")
        .reply(FakeReply::bytes(200, QByteArray(downloadLimit, 'p'), "image/png").sentInChunks(8 << 10, 0ms));
    EXPECT_EQ(run(limited.fetchLink(QStringLiteral("/files/a.png"), 10s)).size(), downloadLimit);
    crm.route("GET", "/files/b.png")
        .reply(FakeReply::bytes(200, QByteArray(4 << 20, 'p'), "image/png").sentInChunks(8 << 10, 2ms));
    expectTooLarge(failureOf(limited.fetchLink(QStringLiteral("/files/b.png"), 10s)));

    // A multipart upload's answer is a JSON answer.
    crm.route("POST", "/api/upload").reply(endlessAnswer());
    expectTooLarge(failureOf(limited.uploadMultipart(client.request(Method::post, {"api/upload"}),
                                                     {MultipartPart{.name = "a", .data = "1"}})));
}

QCoro::Task<qint64> bytesUntilTheEnd(ByteStream stream)
{
    qint64 read = 0;
    while (std::optional<QByteArray> bytes = co_await stream.next())
        read += bytes->size();
    co_return read;
}

TEST_F(AnswerLimits, AStreamFailsOncePastItsLimitAfterTheBytesWithin)
{
    crm.route("POST", "/api/chat/within").reply(FakeReply::json(200, jsonOf(streamLimit)).sentInChunks(4 << 10, 0ms));
    ByteStream within = run(limited.openByteStream(client.request(Method::post, {"api/chat/within"}).json("{}")));
    EXPECT_EQ(run(bytesUntilTheEnd(std::move(within))), streamLimit);

    crm.route("POST", "/api/chat/endless").reply(endlessAnswer());
    ByteStream endless = run(limited.openByteStream(client.request(Method::post, {"api/chat/endless"}).json("{}")));
    expectTooLarge(failureOf(bytesUntilTheEnd(std::move(endless))));
}

} // namespace
