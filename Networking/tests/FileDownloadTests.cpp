// A file fetched over HTTPS straight to disk, against a loopback HTTPS
// server whose certificate the process trusts: the whole file, a file
// continued with a range or started again, and every way a server can fail
// it (an address that is not https, a status, an answer longer than allowed,
// one cut short, one that stalls on the test clock, a cancel).

#include "ClientFixture.h"
#include "Networking/FileDownload.h"
#include "TestSupport/FakeHttpServer.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include "Networking/TransportErrors.h"
#include "TestSupport/Audio/SoundServers.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeHttpServer;
using talvo::testing::FakeReply;
using talvo::testing::RecordedRequest;
using talvo::testing::runToCompletion;

// Each byte follows from its position, so a piece that is lost, doubled or written at the wrong
// place changes the content. The term i * 7 alone repeats after 256 bytes; i / 251 breaks that:
// byte 0 is 0, but byte 256 is (1792 + 1) & 0xff = 1.
QByteArray sampleFile(qsizetype size)
{
    // The loop writes each position from 0 to size - 1, so nothing uninitialised is left to read.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// The file, honouring "Range: bytes=N-" as a web server does.
FakeReply servedWithRanges(const QByteArray& file, const RecordedRequest& request)
{
    // Matches the open-ended form with one start. A closed range such as "bytes=0-99", a list, or
    // no range at all does not match and gets the whole file with 200.
    static const QRegularExpression range(QStringLiteral(R"(^bytes=(\d+)-$)"));
    const auto match = range.match(QString::fromLatin1(request.header("Range")));
    if (!match.hasMatch())
        return FakeReply::bytes(200, file, "application/gzip");
    const qint64 from = match.captured(1).toLongLong();
    if (from >= file.size())
        return FakeReply::empty(416).withHeader("Content-Range", "bytes */" + QByteArray::number(file.size()));
    // The last position in Content-Range is inclusive, hence size - 1. For 10 bytes asked from 4
    // the body has 6 bytes and the header reads "bytes 4-9/10".
    return FakeReply::bytes(206, file.mid(from), "application/gzip")
        .withHeader("Content-Range",
                    "bytes " + QByteArray::number(from) + '-' + QByteArray::number(file.size() - 1) + '/'
                        + QByteArray::number(file.size()));
}

// Members are destroyed in reverse order, so the network manager goes before the clock and the
// server that its downloads use.
class FileDownloadTest : public talvo::testing::TempFolderTest {
protected:
    // The texts are needed because the tests read error descriptions. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    }

    // The options point at the fixture's clock and progress list, so a download using them must
    // end before the fixture does.
    FileDownloadOptions options(qint64 maxBytes)
    {
        FileDownloadOptions o;
        o.maxBytes = maxBytes;
        o.clock = &clock;
        // Reports are appended and not cleared between calls: two downloads in one test would
        // share one list.
        o.progress = [this](qint64 received, qint64 total) { progress.append({received, total}); };
        return o;
    }

    // The download's failure, or none.
    std::optional<DownloadError> failureOf(QCoro::Task<qint64> task)
    {
        // A success gives nullopt and its byte count is dropped. An exception of another type is
        // not caught here and so fails the test instead of passing for a download error.
        try {
            runToCompletion(std::move(task));
        } catch (const DownloadError& error) {
            return error;
        }
        return std::nullopt;
    }

    // The same name is given to readFile and writeFile in the tests; change them together, or they
    // would look at another file than the download writes.
    QString file() const { return path(QStringLiteral("model.part")); }

    FakeHttpServer server{FakeHttpServer::Scheme::https};
    // Time passes here when a test advances it, so a timeout can be tested without waiting for it.
    talvo::testing::TestClock clock;
    QNetworkAccessManager network;
    QList<std::pair<qint64, qint64>> progress;
    // More than three read buffers, with a remainder of 123 bytes, so the content cannot fit in
    // one buffer and does not end on a buffer boundary.
    const QByteArray archive = sampleFile(3 * readBufferBytes + 123);
};

// The limit passed is exactly the file's size, which shows that the limit is inclusive.
TEST_F(FileDownloadTest, TheWholeFileArrivesOnDiskWithItsProgress)
{
    server.route("GET", "/models/it.tar.gz").reply(FakeReply::bytes(200, archive, "application/gzip"));
    const qint64 size = runToCompletion(
        downloadToFile(network, server.url(QStringLiteral("/models/it.tar.gz")), file(), options(archive.size())));
    EXPECT_EQ(size, archive.size());
    EXPECT_EQ(readFile(QStringLiteral("model.part")), archive);
    ASSERT_FALSE(progress.isEmpty());
    // At the end received and total agree, so the total was taken from the length the server
    // announced.
    EXPECT_EQ(progress.last(), std::pair(qint64(archive.size()), qint64(archive.size())));
    // Equal neighbours are accepted, but the received count may not go back.
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first);
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->hasHeader("Authorization"));
    // Without this header Qt asks for compressed answers and unpacks them itself; the bytes on
    // disk and their count could then differ from what the server announced.
    EXPECT_EQ(request->header("Accept-Encoding"), "identity");
}

// The file left on disk is all that a continued download has to go on: each case prepares just its
// content, and the first request's range must start at its size.
TEST_F(FileDownloadTest, ABrokenDownloadIsContinuedOrStartedAgain)
{
    // The request count tells the two ways apart: 1 when the first answer can be used, 2 when the
    // file has to be asked for again without a range.
    struct Case {
        const char* name;
        std::function<FakeReply(const RecordedRequest&)> serve;
        QByteArray already;   // what an earlier download left in the file
        QByteArray rangeSent; // the range of the first request
        qsizetype requests;
    };
    // A true beginning of the archive, so joining it to the rest gives the archive back, while
    // appending a full answer to it would not.
    const QByteArray half = archive.left(archive.size() / 2);
    // In the third case the file holds 4 bytes more than the archive, so the range starts past the
    // end, servedWithRanges answers 416, and a second request fetches the whole. In the second
    // case a 200 must replace the kept half, not follow it.
    const QList<Case> cases{
        {"the server continues where it broke off",
         [&](const RecordedRequest& r) { return servedWithRanges(archive, r); }, half,
         "bytes=" + QByteArray::number(half.size()) + '-', 1},
        {"the server ignores ranges: the whole file again",
         [&](const RecordedRequest&) { return FakeReply::bytes(200, archive, "application/gzip"); }, half,
         "bytes=" + QByteArray::number(half.size()) + '-', 1},
        {"a file that is now shorter than what was kept: asked for whole",
         [&](const RecordedRequest& r) { return servedWithRanges(archive, r); }, archive + "tail",
         "bytes=" + QByteArray::number(archive.size() + 4) + '-', 2},
        {"a range that does not start where asked: asked for whole",
         [&](const RecordedRequest& r) {
             // The answer is a 206 from byte 10 though the range began at the half. Appending it
             // would repeat bytes, so the Content-Range has to be compared with the start that was
             // asked for.
             if (r.hasHeader("Range"))
                 return FakeReply::bytes(206, archive.mid(10), "application/gzip")
                     .withHeader("Content-Range",
                                 "bytes 10-" + QByteArray::number(archive.size() - 1) + '/'
                                     + QByteArray::number(archive.size()));
             return FakeReply::bytes(200, archive, "application/gzip");
         },
         half, "bytes=" + QByteArray::number(half.size()) + '-', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server for each case, so that its list of requests holds this case's alone.
        FakeHttpServer here(FakeHttpServer::Scheme::https);
        here.route("GET", "/it.tar.gz").replyWith(c.serve);
        writeFile(QStringLiteral("model.part"), c.already);
        // The limit allows the longer file a case keeps, so that the server decides.
        const qint64 size = runToCompletion(
            downloadToFile(network, here.url(QStringLiteral("/it.tar.gz")), file(), options(archive.size() + 4)));
        // The result counts the whole file, including what was already on disk: in the first case
        // just the second half is transferred, yet the full size is expected.
        EXPECT_EQ(size, archive.size());
        EXPECT_EQ(readFile(QStringLiteral("model.part")), archive);
        const auto requests = here.requests();
        // An ASSERT, because first() and last() below need a list that is not empty.
        ASSERT_EQ(requests.size(), c.requests);
        EXPECT_EQ(requests.first().header("Range"), c.rangeSent);
        if (c.requests > 1) {
            EXPECT_FALSE(requests.last().hasHeader("Range"));
        }
    }
}

TEST_F(FileDownloadTest, EveryFailureHasItsOwnKindAndNothingPastTheLimitIsWritten)
{
    // The status stays 0 for kinds other than a status failure, even where the server answered 200
    // before the download failed.
    struct Case {
        const char* name;
        QString address; // relative to the server, or whole
        FakeReply reply;
        qint64 maxBytes;
        DownloadError::Kind kind;
        int status = 0;
    };
    // The limit is tested at both places it can be noticed: one byte under the announced length,
    // and half the size on an answer sent in chunks, where the excess shows while bytes arrive.
    const QList<Case> cases{
        {"a server error", QStringLiteral("/a"), FakeReply::text(500, "boom"), archive.size(),
         DownloadError::Kind::status, 500},
        {"not found", QStringLiteral("/a"), FakeReply::text(404, "no"), archive.size(), DownloadError::Kind::status,
         404},
        {"longer than allowed, said ahead", QStringLiteral("/a"), FakeReply::bytes(200, archive, "x"),
         archive.size() - 1, DownloadError::Kind::tooLarge},
        {"longer than allowed, said by no length", QStringLiteral("/a"),
         FakeReply::bytes(200, archive, "x").sentInChunks(64 * 1024, std::chrono::milliseconds(0)), archive.size() / 2,
         DownloadError::Kind::tooLarge},
        {"cut short", QStringLiteral("/a"), FakeReply::bytes(200, archive.left(1000), "x").cutAfterSendingBody(),
         archive.size(), DownloadError::Kind::transport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer here(FakeHttpServer::Scheme::https);
        here.route("GET", "/a").reply(c.reply);
        // A file left by the case before would be continued with a range, and its old bytes would
        // count in the size check below.
        QFile::remove(file());
        const auto failure = failureOf(downloadToFile(network, here.url(c.address), file(), options(c.maxBytes)));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), c.kind) << failure->what();
        EXPECT_EQ(failure->statusCode(), c.status);
        // QFileInfo gives size 0 for a file that does not exist, so a failure before anything was
        // written passes too.
        EXPECT_LE(QFileInfo(file()).size(), c.maxBytes);
        EXPECT_FALSE(failure->description().startsWith(QStringLiteral("net."))) << "text missing";
    }
}

TEST_F(FileDownloadTest, OnlyHttpsAddressesAreFetched)
{
    // The route would answer, so the refusal of the http address has to come from its scheme. The
    // same goes for file:, which Qt's network manager can open itself.
    talvo::testing::FakeHttpServer plain;
    plain.route("GET", "/a").reply(FakeReply::bytes(200, archive, "x"));
    for (const QUrl& address : {plain.url(QStringLiteral("/a")), QUrl(QStringLiteral("file:///etc/passwd")),
                                QUrl(QStringLiteral("ftp://127.0.0.1/a"))}) {
        SCOPED_TRACE(address.toString().toStdString());
        const auto failure = failureOf(downloadToFile(network, address, file(), options(archive.size())));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind(), DownloadError::Kind::insecureAddress);
    }
    EXPECT_EQ(plain.requestCount(), 0);
}

TEST_F(FileDownloadTest, AStalledServerTimesOutOnTheClockAndACancelStops)
{
    talvo::testing::ReplyGate gate;
    server.route("GET", "/held").reply(FakeReply::bytes(200, archive, "x").heldBy(gate));
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "stalled");
        CancellationSource cancel;
        auto running = std::make_shared<Running<qint64>>();
        runInto<qint64>(downloadToFile(network, server.url(QStringLiteral("/held")), file(), options(archive.size()),
                                       cancel.token()),
                        running);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() >= 1; }));
        if (cancelled) {
            cancel.cancel();
        } else {
            // The limit is 60 seconds exactly: at 59 the download must still run, and one more
            // second ends it. The event turns between let an early timeout show itself.
            clock.advance(std::chrono::seconds(59));
            for (int turn = 0; turn < 10; ++turn)
                QCoreApplication::processEvents();
            EXPECT_FALSE(running->done) << "gave up early";
            clock.advance(std::chrono::seconds(1));
        }
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
        ASSERT_TRUE(running->error);
        try {
            std::rethrow_exception(running->error);
        } catch (const DownloadError& error) {
            EXPECT_EQ(error.kind(), DownloadError::Kind::transport);
            // A timeout and a cancel share the transport kind; the code is what tells them apart.
            EXPECT_EQ(error.transportError().code,
                      cancelled ? TransportError::Code::cancelled : TransportError::Code::timedOut);
            EXPECT_EQ(error.isCancelled(), cancelled);
        }
    }
    // The gate is a local and goes before the server, a fixture member, so the held answers are
    // let go while it still exists.
    gate.release();
}

TEST_F(FileDownloadTest, ASmallFileIsReadIntoMemoryUpToItsLimit)
{
    server.route("GET", "/list.json").reply(FakeReply::json(200, R"({"models": []})"));
    // The limit that counts here is the argument, not maxBytes in the options, which is 0: the 14
    // bytes of the answer fit in 1024 and not in 4.
    EXPECT_EQ(runToCompletion(downloadBytes(network, server.url(QStringLiteral("/list.json")), 1024, options(0))),
              QByteArray(R"({"models": []})"));
    // failureOf takes a task that gives a qint64, and this one gives bytes, hence a catch of its
    // own.
    const auto failure = [&]() -> std::optional<DownloadError> {
        try {
            runToCompletion(downloadBytes(network, server.url(QStringLiteral("/list.json")), 4, options(0)));
        } catch (const DownloadError& error) {
            return error;
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), DownloadError::Kind::tooLarge);
}

// The child's marker: set only when the test below runs it in a network of its own.
constexpr const char* noNetworkChild = "TALVO_NO_NETWORK_CHILD";

// Run only inside a network namespace with nothing but its loopback (started
// by the test below): the machine has no network at all, and a download
// says so, not that a connection broke off.
TEST(NoNetworkChild, ADownloadWithoutAnyNetworkSaysThereIsNoConnection)
{
    if (qEnvironmentVariableIsEmpty(noNetworkChild))
        GTEST_SKIP() << "run by the test that gives it a network of its own";
    // This test has no fixture to load the texts, and it compares descriptions word for word.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    // Confirms the surroundings first: with a network present, the error expected below would mean
    // nothing.
    EXPECT_FALSE(machineHasNetwork());
    QNetworkAccessManager network;
    FileDownloadOptions options;
    try {
        runToCompletion(downloadBytes(network, QUrl(QStringLiteral("https://modelli.example.com/catalogo.json")),
                                      64 * 1024, options));
        ADD_FAILURE() << "a download without a network";
    } catch (const DownloadError& error) {
        EXPECT_EQ(error.kind(), DownloadError::Kind::transport);
        EXPECT_EQ(error.transportError().code, TransportError::Code::notConnectedToInternet)
            << error.transportError().description.toStdString();
        EXPECT_EQ(error.description(), QStringLiteral("non c'è una connessione a Internet"));
        EXPECT_EQ(error.description(QLocale::English), QStringLiteral("there is no internet connection"));
    }
}

// A computer with no network at all (its interfaces down, the cable out, the
// Wi-Fi off): this program again in a network namespace of its own, where
// only the loopback exists and it is down, as unshare makes one without
// privileges.
TEST(NoNetwork, ADownloadWithoutAnyNetworkSaysThereIsNoConnection)
{
    if (!talvo::testing::programExists(QStringLiteral("unshare")))
        return;
    // A trial run with the same options, -r to map the user to root and -n for a new network,
    // shows whether the system allows it. A refusal skips the test with its reason.
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rn"), QStringLiteral("true")});
    if (!probe.waitForFinished(10'000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no network namespace can be made here: " << probe.readAllStandardError().toStdString();
    QProcess child;
    talvo::testing::dieWithTest(child);
    // Setting an environment replaces the inherited one, so it starts as a copy of the system's
    // and adds to that.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(noNetworkChild), QStringLiteral("1"));
    // The child's own leaks (the resolver's) are no concern of this test.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter names the child test in full. It does not match this test, so the child cannot
    // start another child.
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("-rn"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=NoNetworkChild.ADownloadWithoutAnyNetworkSaysThereIsNoConnection")});
    ASSERT_TRUE(child.waitForFinished(60'000)) << child.readAll().toStdString();
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is not enough: a skipped test also exits with 0, but is not counted as passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace talvo::net::testing
