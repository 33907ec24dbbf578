/*
 * Checks that LogCapture records Qt's log messages while it lives and passes them on to the
 * handler it found, and that installLogHandler writes them as lines to standard error. Qt's
 * message handler is one per process, so the fixture saves it before each test and puts it back
 * afterwards. Tests that read the written lines point descriptor 2 at a file first, log, and then
 * call finish() to get the text.
 */
#include "Support/Log.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace talvo {
namespace {

TALVO_LOG_CATEGORY(lcLogTestSession, "MeetingSession")
TALVO_LOG_CATEGORY(lcLogTestRecorder, "DualTrackRecorder")

QtMessageHandler currentHandler()
{
    // Installing a handler is what returns the previous one, so it is swapped out and put straight
    // back. Between the two calls messages go to Qt's default handler, so no other thread should
    // be logging then.
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
}

// A handler standing for whatever the process had before a capture began.
std::atomic<int> countedMessages{0};
// Prints nothing; the counter is atomic because messages may come from several threads at once.
void countingHandler(QtMsgType, const QMessageLogContext&, const QString&) { ++countedMessages; }

// Restores the handler in place when the test began.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { original_ = currentHandler(); }
    // Runs even when an ASSERT ends the test early, so no handler leaks into the next test.
    void TearDown() override { qInstallMessageHandler(original_); }

private:
    QtMessageHandler original_ = nullptr;
};

// Sends fd 2 to a file for the life of the object.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const QString& path) : path_(path)
    {
        // Text still buffered belongs to the old target and must leave before the switch.
        std::fflush(stderr);
        // A second descriptor on the original target, the only way back to it once fd 2 is
        // replaced.
        saved_ = ::dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StandardErrorToFile() { restore(); }
    QByteArray finish()
    {
        // Restoring comes first because it flushes the last lines into the file. A file that
        // cannot be opened reads as empty.
        restore();
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void restore()
    {
        // finish() and the destructor both come here; after the first call saved_ is -1 and the
        // second does nothing.
        if (saved_ < 0)
            return;
        // Flushed while fd 2 still leads to the file; later, pending lines would land on the real
        // standard error and be missing from it.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QString path_;
    int saved_ = -1;
};

TEST_F(LogTest, CaptureRecordsCategoryLevelAndMessageInOrder)
{
    LogCapture capture;
    qCDebug(lcLogTestSession) << "Sessione preparata";
    qCInfo(lcLogTestRecorder) << "Traccia aperta";
    qCWarning(lcLogTestSession).noquote() << "Riunione"
                                          << "abc"
                                          << "interrotta";
    qCCritical(lcLogTestRecorder) << "Scrittura fallita";
    // A message without a category is recorded under Qt's own name for that case, "default".
    qWarning("Messaggio senza categoria");

    const auto entries = capture.entries();
    // Has to stop the test on a wrong count, since the loop below indexes five entries.
    ASSERT_EQ(entries.size(), 5) << capture.dump().toStdString();
    const struct {
        const char* category;
        QtMsgType level;
        const char* message;
    } expected[] = {
        {"MeetingSession", QtDebugMsg, "Sessione preparata"},
        {"DualTrackRecorder", QtInfoMsg, "Traccia aperta"},
        {"MeetingSession", QtWarningMsg, "Riunione abc interrotta"},
        {"DualTrackRecorder", QtCriticalMsg, "Scrittura fallita"},
        {"default", QtWarningMsg, "Messaggio senza categoria"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].category, QLatin1String(expected[i].category));
        EXPECT_EQ(entries[i].level, expected[i].level);
        EXPECT_EQ(entries[i].message, QString::fromUtf8(expected[i].message));
    }

    EXPECT_TRUE(capture.contains(u"MeetingSession", QtWarningMsg, u"abc"));
    EXPECT_FALSE(capture.contains(u"MeetingSession", QtCriticalMsg));
    // All conditions must hold for one and the same message: "abc" was logged, but under the other
    // category.
    EXPECT_FALSE(capture.contains(u"DualTrackRecorder", QtWarningMsg, u"abc"));
    // An empty category matches any, as does a text left out.
    EXPECT_TRUE(capture.contains({}, QtCriticalMsg, u"fallita"));
    EXPECT_EQ(capture.count(u"MeetingSession", QtWarningMsg), 1);
    EXPECT_EQ(capture.entries(u"DualTrackRecorder").size(), 2);

    capture.clear();
    EXPECT_TRUE(capture.entries().isEmpty());
}

TEST_F(LogTest, CaptureCollectsMessagesOfManyThreads)
{
    qInstallMessageHandler(countingHandler); // keeps the thousand lines out of the test output
    LogCapture capture;
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // `t` is copied because the loop goes on changing it while the thread runs.
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                qCInfo(lcLogTestRecorder).noquote() << QStringLiteral("filo %1 messaggio %2").arg(t).arg(i);
        });
    }
    for (auto& worker : workers)
        worker.join();

    const auto entries = capture.entries();
    ASSERT_EQ(entries.size(), threads * perThread);
    // Each thread's messages arrive whole and in its own order.
    std::vector<int> next(threads, 0);
    // "filo 2 messaggio 17" splits into four words: the second is the thread, the fourth its
    // running number. The threads may interleave freely, but next[2] must be 17 at that point, so
    // a lost, repeated or swapped message fails.
    for (const auto& entry : entries) {
        const QStringList words = entry.message.split(u' ');
        ASSERT_EQ(words.size(), 4) << entry.message.toStdString();
        const int thread = words[1].toInt();
        EXPECT_EQ(words[3].toInt(), next[thread]++);
    }
}

TEST_F(LogTest, CapturePassesMessagesOnAndGivesBackThePreviousHandler)
{
    qInstallMessageHandler(countingHandler);
    // The counter is shared by the tests and may hold counts from an earlier one.
    countedMessages = 0;
    {
        LogCapture capture;
        qCWarning(lcLogTestSession) << "Durante la cattura";
        EXPECT_EQ(capture.count(u"MeetingSession", QtWarningMsg), 1);
        EXPECT_EQ(countedMessages.load(), 1);
    }
    EXPECT_EQ(currentHandler(), &countingHandler);
    // Exactly one more count shows the message reached the handler directly and once.
    qCWarning(lcLogTestSession) << "Dopo la cattura";
    EXPECT_EQ(countedMessages.load(), 2);
}

TEST_F(LogTest, NestedCapturesMayEndInAnyOrder)
{
    qInstallMessageHandler(countingHandler);
    // Held by pointers because scopes would force the inner capture to end first.
    auto outer = std::make_unique<LogCapture>();
    auto inner = std::make_unique<LogCapture>();
    qCInfo(lcLogTestSession) << "uno";
    outer.reset(); // ends first although it began first
    qCInfo(lcLogTestSession) << "due";

    EXPECT_TRUE(inner->contains(u"MeetingSession", QtInfoMsg, u"uno"));
    EXPECT_TRUE(inner->contains(u"MeetingSession", QtInfoMsg, u"due"));
    inner.reset();
    // The original handler is back only now that both captures have ended, whichever went first.
    EXPECT_EQ(currentHandler(), &countingHandler);
}

TEST_F(LogTest, CaptureWorksOverTheInstalledHandlerAndKeepsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Declared after the folder and so destroyed before it: fd 2 leaves the file before the folder
    // is removed.
    StandardErrorToFile redirect(folder.filePath(QStringLiteral("stderr.txt")));

    installLogHandler(LogDestination::standardError);
    const QtMessageHandler talvoHandler = currentHandler();
    {
        LogCapture capture;
        qCWarning(lcLogTestSession) << "Catturato e inoltrato";
        EXPECT_TRUE(capture.contains(u"MeetingSession", QtWarningMsg, u"inoltrato"));
    }
    EXPECT_EQ(currentHandler(), talvoHandler);
    EXPECT_TRUE(redirect.finish().contains("warning MeetingSession: Catturato e inoltrato"));
}

TEST_F(LogTest, InstallingTheHandlerDuringACaptureTakesEffectWhenItEnds)
{
    qInstallMessageHandler(countingHandler);
    QtMessageHandler replaced = nullptr;
    {
        LogCapture capture;
        replaced = installLogHandler(LogDestination::standardError);
    }
    // The handler reported as replaced is the one from before the capture, not the capture's own.
    EXPECT_EQ(replaced, &countingHandler);
    EXPECT_NE(currentHandler(), &countingHandler);
}

TEST_F(LogTest, StandardErrorGetsOneReadableLinePerMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StandardErrorToFile redirect(folder.filePath(QStringLiteral("stderr.txt")));
    installLogHandler(LogDestination::standardError);

    qCWarning(lcLogTestSession).noquote() << "Riunione"
                                          << "0b7e"
                                          << "non è stata salvata";
    qCDebug(lcLogTestRecorder) << "Buffer pieno";
    qCCritical(lcLogTestRecorder) << "Disco pieno";

    // trimmed() drops the final line break, which would otherwise make split() return a fourth,
    // empty line.
    const QList<QByteArray> lines = redirect.finish().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Only the end of each line is compared, leaving room for a prefix before the level.
    EXPECT_TRUE(lines[0].endsWith("warning MeetingSession: Riunione 0b7e non è stata salvata")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith("debug DualTrackRecorder: Buffer pieno")) << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith("critical DualTrackRecorder: Disco pieno")) << lines[2].constData();
}

TEST_F(LogTest, JournalDestinationFallsBackToStandardErrorWithoutJournald)
{
    // With journald present the message would not reach the file, so there is nothing to compare.
    if (journalAvailable())
        GTEST_SKIP() << "journald è presente: il messaggio va nel giornale";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StandardErrorToFile redirect(folder.filePath(QStringLiteral("stderr.txt")));
    installLogHandler(LogDestination::journal);
    qCWarning(lcLogTestSession) << "Senza giornale";
    EXPECT_TRUE(redirect.finish().contains("warning MeetingSession: Senza giornale"));
}

} // namespace
} // namespace talvo
