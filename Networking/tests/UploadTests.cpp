/*
 * Drives the client's two ways of sending data against a fake server: multipart forms posted to
 * the service, and files put to a presigned storage address. The first tests pin down the
 * multipart encoder alone; the later ones start an upload, let it run, then compare what the
 * server recorded with what the caller passed. Multipart requests carry the account's token and
 * workspace, while storage requests must carry neither. The time-out tests move a test clock by
 * hand, so its steps have to be tied to progress or to a request known to be waiting.
 */
#include "ClientFixture.h"

#include "Networking/Multipart.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;

namespace {

// One part with neither file name nor type and one with both, so the two header layouts are
// covered. The explicit length 3 matters: without it QByteArray would stop at the leading zero
// byte and the content would be empty.
const QList<MultipartPart> transcriptionParts{
    {QStringLiteral("language"), std::nullopt, std::nullopt, "it"},
    {QStringLiteral("file"), QStringLiteral("a.m4a"), QStringLiteral("audio/mp4"), QByteArray("\x00\x01\x02", 3)},
};

// Spells the body out by hand instead of calling the encoder, so an encoder mistake cannot hide in
// the expectation. Each part ends with CRLF after its bytes, and the last delimiter has two more
// dashes.
QByteArray expectedBody(const QByteArray& boundary)
{
    return "--" + boundary + "\r\n" + "Content-Disposition: form-data; name=\"language\"\r\n" + "\r\n" + "it\r\n" + "--"
        + boundary + "\r\n" + "Content-Disposition: form-data; name=\"file\"; filename=\"a.m4a\"\r\n"
        + "Content-Type: audio/mp4\r\n" + "\r\n" + QByteArray("\x00\x01\x02", 3) + "\r\n" + "--" + boundary + "--\r\n";
}

// The boundary is random per request, so tests read it back from the recorded header and build the
// expected body from it. Another content type gives an empty result.
QByteArray boundaryOf(const talvo::testing::RecordedRequest& request)
{
    const QByteArray type = request.header("Content-Type");
    const QByteArray prefix = "multipart/form-data; boundary=";
    return type.startsWith(prefix) ? type.mid(prefix.size()) : QByteArray();
}

TEST(MultipartBody, LayoutByteForByte)
{
    EXPECT_EQ(multipartBody(transcriptionParts, "B0UNDARY"), expectedBody("B0UNDARY"));
    // With no parts only the closing delimiter remains; the body is not empty.
    EXPECT_EQ(multipartBody({}, "B"), "--B--\r\n");
    // Accented names go out as they are, without percent or other escapes, and a part with a file
    // name but no type gets no Content-Type line.
    EXPECT_EQ(multipartBody({{QStringLiteral("città"), QStringLiteral("é.txt"), std::nullopt, "x"}}, "B"),
              "--B\r\nContent-Disposition: form-data; name=\"città\"; filename=\"é.txt\"\r\n\r\nx\r\n--B--\r\n");

    const QByteArray boundary = newMultipartBoundary();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(QString::fromLatin1(boundary)).hasMatch())
        << boundary.constData();
    EXPECT_NE(newMultipartBoundary(), boundary);
}

TEST(MultipartBody, PartsThatWouldBreakTheirHeaderLines)
{
    struct Case {
        const char* name;
        MultipartPart part;
        bool wellFormed;
    };
    // A quote would end the quoted value early, and a CR or LF would end the header line. In the
    // line feed case the rest of the name would become a Content-Type header of its own. Spaces
    // are harmless inside the quotes, so "a b.m4a" passes.
    const Case cases[] = {
        {"plain", {"file", QStringLiteral("a b.m4a"), QStringLiteral("audio/mp4"), {}}, true},
        {"quote in the name", {"fi\"le", std::nullopt, std::nullopt, {}}, false},
        {"line feed in the file name",
         {"file", QStringLiteral("a.m4a\nContent-Type: text/html"), std::nullopt, {}},
         false},
        {"carriage return in the type", {"file", std::nullopt, QStringLiteral("audio/mp4\r"), {}}, false},
        {"quote in the file name", {"file", QStringLiteral("a\".m4a"), std::nullopt, {}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWellFormed(c.part), c.wellFormed) << c.name;
}

using Uploads = ClientTest;

TEST_F(Uploads, MultipartGoesOutByteForByte)
{
    workspace = QStringLiteral("ws-1");
    crm.route("POST", "/api/transcribe").reply(FakeReply::json(200, R"({"text":"ciao"})"));
    const QByteArray answer =
        run(client.uploadMultipart(client.request(Method::post, {"api/transcribe"}), transcriptionParts));
    EXPECT_EQ(answer, R"({"text":"ciao"})");
    const auto recorded = crm.lastRequest();
    const QByteArray boundary = boundaryOf(*recorded);
    EXPECT_EQ(boundary.size(), 32);
    // The boundary comes from the header and the delimiters from the body, so this also proves
    // that the two agree.
    EXPECT_EQ(recorded->body, expectedBody(boundary));
    EXPECT_FALSE(recorded->hasHeader("Accept"));
    EXPECT_EQ(recorded->header("Authorization"), "Bearer token-1");
    EXPECT_EQ(recorded->header("X-Workspace-Id"), "ws-1");
}

TEST_F(Uploads, MultipartRetryAfterRefusalHasANewBoundary)
{
    // Both tokens are acceptable to the server, so the one refusal comes from the next line and
    // not from the token itself.
    crm.acceptTokens({QStringLiteral("token-1"), QStringLiteral("token-2")});
    crm.refuseNextRequests(1);
    crm.route("POST", "/api/transcribe").reply(FakeReply::json(200, "{}"));
    run(client.uploadMultipart(client.request(Method::post, {"api/transcribe"}), transcriptionParts));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    // The retry has to encode the parts again: sending the old body under a new header, or the
    // reverse, would fail here or on the next line.
    EXPECT_NE(boundaryOf(requests[0]), boundaryOf(requests[1]));
    EXPECT_EQ(requests[1].body, expectedBody(boundaryOf(requests[1])));
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer token-2");
    // One entry per token request: the first passes false, and the one after the refusal passes
    // true, which yields token-2.
    EXPECT_EQ(tokens.calls, (QList<bool>{false, true}));
}

TEST_F(Uploads, MultipartAnswerMustBeJson)
{
    // The replies are used in order: the first upload gets a 200 without a body, which is a
    // decoding error despite the success status, and the second gets "{}", the smallest object
    // that passes.
    crm.route("POST", "/api/upload").reply(FakeReply::empty(200)).reply(FakeReply::json(200, "{}"));
    const APIError empty = failureOf(client.uploadMultipart(client.request(Method::post, {"api/upload"}), {}));
    EXPECT_EQ(empty.kind(), APIError::Kind::decoding);
    EXPECT_EQ(run(client.uploadMultipart(client.request(Method::post, {"api/upload"}), {})), "{}");
}

TEST_F(Uploads, MultipartCallerContentTypeWins)
{
    crm.route("POST", "/api/upload").reply(FakeReply::json(200, "{}"));
    run(client.uploadMultipart(
        client.request(Method::post, {"api/upload"}).header("Content-Type", QStringLiteral("application/zip")),
        transcriptionParts));
    // Comparing the whole list of values, not just one, also rules out a second Content-Type added
    // beside the caller's.
    EXPECT_EQ(crm.lastRequest()->headerValues("Content-Type"), QList<QByteArray>{"application/zip"});
}

TEST_F(Uploads, MultipartWithAForgedHeaderIsRefused)
{
    // The route would answer with success, so the failure below can only come from the client's
    // own check.
    crm.route("POST", "/api/upload").reply(FakeReply::json(200, "{}"));
    const QList<MultipartPart> forged{
        {QStringLiteral("file"), QStringLiteral("a.m4a\r\nX-Evil: 1"), std::nullopt, "x"}};
    const APIError error = failureOf(client.uploadMultipart(client.request(Method::post, {"api/upload"}), forged));
    EXPECT_EQ(error.kind(), APIError::Kind::invalidURL);
    EXPECT_EQ(crm.server().requestCount(), 0);
    // The parts are checked before a token is asked for, so a malformed part costs neither a token
    // request nor a connection.
    EXPECT_TRUE(tokens.calls.isEmpty());
}

// Adds a temporary folder to the client fixture. Each test gets its own, because GoogleTest builds
// a new fixture object per test, and a folder that could not be created stops the test before its
// body runs.
class FileUploads : public ClientTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The file is closed when the local QFile is destroyed, which also flushes it, so the returned
    // path can be uploaded at once. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A file of that size whose content does not matter (sparse: cheap to make).
    QString largeFile(const QString& name, qint64 size)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return file.fileName();
    }

    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The buffer
    // starts uninitialized and the loop fills every byte with a value from 0 to 255.
    static QByteArray randomBytes(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (auto& byte : bytes)
            byte = char(generator.bounded(256));
        return bytes;
    }

    QTemporaryDir folder;
};

TEST_F(FileUploads, PresignedPutStreamsTheFileAndReportsProgress)
{
    workspace = QStringLiteral("ws-1");
    const QByteArray content = randomBytes(3 << 20);
    const QString path = writeFile(QStringLiteral("meeting.m4a"), content);
    const QUrl destination = crm.presignedUploadUrl(QStringLiteral("rec-1"));
    QList<double> progress;

    run(finished(client.uploadFile(destination, path, QStringLiteral("audio/mp4"),
                                   [&](double fraction) { progress.append(fraction); })));

    const auto recorded = crm.lastRequest();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->method, QStringLiteral("PUT"));
    EXPECT_EQ(recorded->rawQuery, QStringLiteral("X-Signature=c2lnbmF0dXJh")) << "the address goes out unchanged";
    EXPECT_EQ(recorded->header("Content-Type"), "audio/mp4");
    // The address carries its own signature, and the account's token must not reach the storage.
    // The workspace is set at the top of the test so that its header would show up here if the
    // client added it.
    for (const char* absent : {"Authorization", "Accept", "X-Workspace-Id", "X-Workspace-Strict"})
        EXPECT_FALSE(recorded->hasHeader(absent)) << absent;
    QFile stored(recorded->bodyFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll() == content) << "the stored body is the file";

    // Guards first() and last() below, which need a non-empty list, and asks for at least one
    // report before the final 1.0.
    ASSERT_GE(progress.size(), 2);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.first(), 0.0);
    EXPECT_EQ(progress.last(), 1.0);
    EXPECT_TRUE(tokens.calls.isEmpty());
}

TEST_F(FileUploads, StorageAnswersOtherThanSuccessAreHttpErrors)
{
    const QString path = writeFile(QStringLiteral("a.m4a"), "abc");
    const QUrl destination = crm.presignedUploadUrl(QStringLiteral("rec-2"));
    const auto storage = [&] { return crm.storageRoute(QStringLiteral("rec-2")); };

    storage().reply(FakeReply::empty(204));
    EXPECT_TRUE(run(finished(client.uploadFile(destination, path, QStringLiteral("audio/mp4")))));

    const QByteArray denied = "<?xml version=\"1.0\"?><Error><Code>AccessDenied</Code></Error>";
    storage().reply(FakeReply::bytes(403, denied, "application/xml"));
    QList<double> progress;
    const APIError forbidden = failureOf(
        client.uploadFile(destination, path, QStringLiteral("audio/mp4"), [&](double f) { progress.append(f); }));
    EXPECT_EQ(forbidden.kind(), APIError::Kind::http);
    EXPECT_EQ(forbidden.status(), 403);
    EXPECT_EQ(forbidden.body(), QString::fromUtf8(denied));
    // Three bytes may all be sent before the 403 arrives, so 1.0 has to wait for a successful
    // answer, not just for the last byte.
    EXPECT_FALSE(progress.contains(1.0)) << "a refused upload never reports completion";

    storage().reply(FakeReply::empty(401));
    const qsizetype before = crm.server().requestCount();
    EXPECT_EQ(failureOf(client.uploadFile(destination, path, QStringLiteral("audio/mp4"))).status(), 401);
    // For the service a refusal leads to a new token and a second attempt; here the token is no
    // part of the request, so a 401 is final.
    EXPECT_EQ(crm.server().requestCount(), before + 1) << "not retried";
    EXPECT_TRUE(tokens.calls.isEmpty());
}

TEST_F(FileUploads, AddressesThatAreNotHttpsOrLoopbackAreRefused)
{
    const QString path = writeFile(QStringLiteral("a.m4a"), "abc");
    const QString refused[] = {
        QStringLiteral("http://storage.example.com/rec-1?sig=x"),
        QStringLiteral("file://%1").arg(folder.filePath(QStringLiteral("copy.m4a"))),
        QStringLiteral("ftp://127.0.0.1/rec-1"),
        QStringLiteral("http://127.0.0.1.example.com/rec-1"),
        QString(),
    };
    for (const QString& address : refused) {
        const APIError error = failureOf(client.uploadFile(QUrl(address), path, QStringLiteral("audio/mp4")));
        EXPECT_EQ(error.kind(), APIError::Kind::invalidURL) << address.toStdString();
    }
    // Qt's network access can write to file addresses, so the missing copy shows that the second
    // address was not acted on.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("copy.m4a"))));
    EXPECT_EQ(crm.server().requestCount(), 0);
}

// As the app ships, an address in the clear is taken only on the service's
// own origin: storage elsewhere on this machine, even, would get the meeting
// unencrypted from anyone who can listen there.
TEST_F(FileUploads, ReleaseBuildTakesPlainHttpOnlyOnTheServicesOwnOrigin)
{
    const QString path = writeFile(QStringLiteral("a.m4a"), "abc");
    APIClient::Options releaseOptions = options();
    releaseOptions.addressPolicy = AddressPolicy::releaseBuild;
    APIClient shipped{[this] { return crm.baseUrl(); }, tokens, network, releaseOptions};
    // Also on this machine, but a separate server and so another origin. Its route would accept
    // the file, which leaves the address policy as the only reason to fail.
    talvo::testing::FakeHttpServer elsewhere;
    elsewhere.route(QStringLiteral("PUT"), QStringLiteral("/storage/rec-1")).reply(FakeReply::empty(200));

    const APIError error = failureOf(
        shipped.uploadFile(elsewhere.url(QStringLiteral("/storage/rec-1")), path, QStringLiteral("audio/mp4")));
    EXPECT_EQ(error.kind(), APIError::Kind::invalidURL);
    EXPECT_EQ(elsewhere.requestCount(), 0);

    EXPECT_TRUE(run(finished(
        shipped.uploadFile(crm.presignedUploadUrl(QStringLiteral("rec-1")), path, QStringLiteral("audio/mp4")))));
}

TEST_F(FileUploads, UnreadableFileIsATransportFailure)
{
    // The file is never created. The failure is reported as a transport error, with no request
    // reaching the server.
    const APIError error =
        failureOf(client.uploadFile(crm.presignedUploadUrl(QStringLiteral("rec-3")),
                                    folder.filePath(QStringLiteral("missing.m4a")), QStringLiteral("audio/mp4")));
    EXPECT_EQ(error.kind(), APIError::Kind::transport);
    EXPECT_EQ(error.transportError().domain, TransportError::Domain::other);
    EXPECT_TRUE(error.errorDescription().startsWith(u"Connessione fallita: ")) << error.what();
    EXPECT_EQ(crm.server().requestCount(), 0);
}

TEST_F(FileUploads, UploadThatKeepsMovingOutlastsTheTimeOut)
{
    // 24 MB read at 8 MB/s: the body keeps going out for seconds of real time
    // while the test clock runs far past the 300 s limit, never 300 s at once.
    const QString path = largeFile(QStringLiteral("long.m4a"), 24 << 20);
    const QUrl destination = crm.presignedUploadUrl(QStringLiteral("rec-4"), 8 << 20);
    int reports = 0;
    auto running =
        start(finished(client.uploadFile(destination, path, QStringLiteral("audio/mp4"), [&](double) { ++reports; })));
    int seen = 0;
    Duration advanced{};
    // The clock moves 250 s only after a new progress report, so the idle time stays under 300 s
    // while the total grows. Three steps give 750 s, enough for the 600 s asked below; two would
    // give just 500 s. Waiting for done as well keeps the loop from hanging when the last report
    // has already been counted.
    while (!running->done) {
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return reports > seen || running->done; }));
        seen = reports;
        if (!running->done) {
            clock.advance(250s);
            advanced += 250s;
        }
    }
    ASSERT_FALSE(running->error) << "the upload failed";
    EXPECT_GE(advanced, 600s) << "the upload lasted more than twice its time-out";
    EXPECT_TRUE(crm.lastRequest()->bodyComplete);
    EXPECT_EQ(crm.lastRequest()->bodySize, 24 << 20);
}

TEST_F(FileUploads, UploadWhoseAnswerNeverComesTimesOut)
{
    const QString path = writeFile(QStringLiteral("a.m4a"), "abc");
    const QUrl destination = crm.presignedUploadUrl(QStringLiteral("rec-5"));
    ReplyGate gate;
    crm.storageRoute(QStringLiteral("rec-5")).reply(FakeReply::empty(200).heldBy(gate));
    auto running = start(finished(client.uploadFile(destination, path, QStringLiteral("audio/mp4"))));
    // Once the request waits at the gate its body has been sent, so from here no progress can
    // restart the time-out.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    // One second short of the limit the upload must still be running; the next second makes it
    // exactly 300 s and ends it.
    clock.advance(299s);
    EXPECT_FALSE(running->done);
    clock.advance(1s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->error);
    try {
        // An exception of another type would pass the handler and fail the test.
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
    }
    gate.release();
}

TEST_F(FileUploads, CancellationAbortsTheTransferOnTheServersSide)
{
    // Read at 4 MB/s: 32 MB would take 8 s.
    const qint64 size = 32 << 20;
    const QString path = largeFile(QStringLiteral("big.m4a"), size);
    const QUrl destination = crm.presignedUploadUrl(QStringLiteral("rec-6"), 4 << 20);
    CancellationSource source;
    double sent = 0;
    auto running = start(finished(client.uploadFile(
        destination, path, QStringLiteral("audio/mp4"), [&](double fraction) { sent = fraction; }, source.token())));
    // Cancelling before anything was sent would prove little, so this waits for over a tenth of
    // the file, about 3.2 MB. Should the upload end early, the wait ends too and the checks below
    // fail.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return sent > 0.1 || running->done; }));
    source.cancel();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::cancelled);
    }
    // The client finishes as soon as it is cancelled, while the server may notice the break later,
    // so its record is awaited before it is read.
    ASSERT_TRUE(crm.waitForRequests(1));
    const auto recorded = crm.lastRequest();
    EXPECT_FALSE(recorded->bodyComplete) << "the storage saw the upload break off";
    EXPECT_LT(recorded->bodySize, size);
    EXPECT_EQ(QFileInfo(recorded->bodyFile).size(), recorded->bodySize);
}

} // namespace
