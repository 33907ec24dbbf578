/*
 * Sends requests that may already have taken effect to a fake server that drops the connection,
 * and checks that the client reports the loss and does not ask again. Each case builds its request
 * through the fixture's client, and the test compares the error and the growth of the server's
 * request count.
 */
#include "ClientFixture.h"

using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;

namespace {

using SentOnce = ClientTest;

// Joins the stream into one byte array, so that the streamed case has the same return type as the
// others and fits Case::send. The request is taken by value and lives in the coroutine frame; the
// client is a reference and must outlive the task.
QCoro::Task<QByteArray> streamedAnswer(APIClient& client, APIRequest request)
{
    ByteStream stream = co_await client.openByteStream(std::move(request));
    QByteArray answer;
    while (std::optional<QByteArray> bytes = co_await stream.next())
        answer += *bytes;
    co_return answer;
}

// The service reads the request and closes the connection without an answer:
// it may have acted on it. Whether to ask again is the caller's decision,
// never the transport's.
TEST_F(SentOnce, ARequestThatIsNotIdempotentGoesOutOnceWhenTheConnectionDropsBeforeTheAnswer)
{
    struct Case {
        const char* name;
        const char* method;
        std::function<QCoro::Task<QByteArray>(APIClient&)> send;
    };
    const Case cases[] = {
        {"a POST with a body", "POST",
         [](APIClient& c) {
             return c.send(c.request(Method::post, {"api/transcripts/t1/send-internal-items"}).json(R"({"ids":[1]})"));
         }},
        {"a POST without a body", "POST",
         [](APIClient& c) { return c.send(c.request(Method::post, {"api/transcripts/t1/send-internal-items"})); }},
        {"a POST with an idempotency key", "POST",
         [](APIClient& c) {
             // A key that lets the service recognise a repeat still gives the client no leave to
             // repeat by itself.
             return c.send(c.request(Method::post, {"api/transcripts/t1/send-internal-items"})
                               .idempotencyKey(QStringLiteral("K-1"))
                               .json("{}"));
         }},
        {"a PATCH", "PATCH",
         [](APIClient& c) {
             return c.send(c.request(Method::patch, {"api/transcripts/t1/send-internal-items"}).json("{}"));
         }},
        {"a question whose answer is read as a stream", "POST",
         [](APIClient& c) {
             return streamedAnswer(c, c.request(Method::post, {"api/transcripts/t1/send-internal-items"}).json("{}"));
         }},
        {"a multipart POST", "POST",
         [](APIClient& c) {
             return c.uploadMultipart(c.request(Method::post, {"api/transcripts/t1/send-internal-items"}),
                                      {MultipartPart{.name = "file", .data = "abc"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crm.route(c.method, "/api/transcripts/t1/send-internal-items").reply(FakeReply::dropped());
        // The cases share one server, so the count is taken before the send and the check is on
        // the difference.
        const qsizetype before = crm.server().requestCount();

        const APIError error = failureOf(c.send(client));

        EXPECT_EQ(error.kind(), APIError::Kind::transport);
        EXPECT_EQ(error.transportError().code, TransportError::Code::networkConnectionLost);
        EXPECT_EQ(crm.server().requestCount() - before, 1);
    }
}

} // namespace
