/*
 * Checks the one-shot flags by which a quick action asks the app to start a recording or scan a
 * card. A request stores a flag in the app group's defaults, and a consume reports it and removes
 * it, so that each request is acted on once. The fixture gives every test that touches the store
 * its own data home, which the tests also open directly to see what is really saved. The last test
 * starts further copies of this test program, which compete for one flag and report back through
 * files.
 */
#include "SharedKit/AppGroup.h"
#include "SharedKit/QuickActionIntents.h"

#include "DataHomeTest.h"
#include "Support/Texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace talvo::sharedkit {
namespace {

using testing::DataHomeTest;

// The keys come from the class under test, so the direct looks into the store concern the same
// entries that it writes.
const QString kStartRecording = QString::fromLatin1(WidgetQuickActionRequest::startRecordingKey);
const QString kScanCard = QString::fromLatin1(WidgetQuickActionRequest::scanCardKey);

// Opens the store of the same group whose folder the fixture's container() names. It lies below
// XDG_DATA_HOME, so this must be called after SetUp has redirected that variable.
GroupDefaults groupDefaults()
{
    auto defaults = GroupDefaults::open(QStringLiteral("group.it.ostrel.quenta.shared"));
    EXPECT_TRUE(defaults.has_value());
    return *defaults;
}

class QuickActionTest : public DataHomeTest {};

enum class Op { requestStart, requestScan, consumeStart, consumeScan };

// Runs the steps; returns what the consumes returned, in order.
std::vector<bool> run(const std::vector<Op>& steps)
{
    std::vector<bool> results;
    for (const Op op : steps) {
        switch (op) {
        case Op::requestStart:
            WidgetQuickActionRequest::requestStartRecording();
            break;
        case Op::requestScan:
            WidgetQuickActionRequest::requestScanCard();
            break;
        case Op::consumeStart:
            results.push_back(WidgetQuickActionRequest::consumeStartRecording());
            break;
        case Op::consumeScan:
            results.push_back(WidgetQuickActionRequest::consumeScanCard());
            break;
        }
    }
    return results;
}

TEST_F(QuickActionTest, RequestsAreConsumedOnceAndIndependently)
{
    // A flag is not a counter: two scan requests before a consume yield one true and then false.
    // Only consumes add to the results, so the four steps of the independence case give three
    // values.
    const struct {
        const char* name;
        std::vector<Op> steps;
        std::vector<bool> results;
    } cases[] = {
        {"consume without a request", {Op::consumeStart, Op::consumeScan}, {false, false}},
        {"request, consume, consume", {Op::requestStart, Op::consumeStart, Op::consumeStart}, {true, false}},
        {"two requests make one", {Op::requestScan, Op::requestScan, Op::consumeScan, Op::consumeScan}, {true, false}},
        {"flags are independent",
         {Op::requestStart, Op::consumeScan, Op::consumeStart, Op::consumeStart},
         {false, true, false}},
        {"both flags", {Op::requestStart, Op::requestScan, Op::consumeScan, Op::consumeStart}, {true, true}},
    };
    // The cases share one data home, so each sequence has to end with both flags consumed. The two
    // checks at the end of the loop also make sure that nothing leaks into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.steps), c.results);
        const GroupDefaults defaults = groupDefaults();
        EXPECT_FALSE(defaults.value(kStartRecording).has_value()) << "a consumed flag is removed, not set to false";
        EXPECT_FALSE(defaults.value(kScanCard).has_value());
    }
}

TEST_F(QuickActionTest, ConsumeWithoutRequestLeavesTheSuiteUnchanged)
{
    // Storing an unrelated value first creates the file, which must exist to be compared, and
    // gives a rewrite something to damage.
    groupDefaults().set(QStringLiteral("other"), SettingValue(QStringLiteral("kept")));
    const QString file = container() + QStringLiteral("/defaults.json");
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    const QDateTime modified = QFileInfo(file).lastModified();

    EXPECT_FALSE(WidgetQuickActionRequest::consumeStartRecording());
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // Equal bytes alone would not reveal that the file had been written again with the same
    // content; the modification time can.
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
}

TEST_F(QuickActionTest, StoredValuesReadAsThePlatformReadsABoolean)
{
    // The number 1 and the text "YES" count as true, "no" as false. A value that reads as false is
    // not a request, so it is left in the store instead of being removed.
    const struct {
        const char* name;
        SettingValue stored;
        bool consumed;
    } cases[] = {
        {"true", SettingValue(true), true},     {"false stays", SettingValue(false), false},
        {"integer 1", SettingValue(1), true},   {"text YES", SettingValue("YES"), true},
        {"text no", SettingValue("no"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This overwrites whatever the case before left behind, such as the stored false.
        groupDefaults().set(kScanCard, c.stored);
        EXPECT_EQ(WidgetQuickActionRequest::consumeScanCard(), c.consumed);
        EXPECT_EQ(groupDefaults().value(kScanCard).has_value(), !c.consumed);
    }
}

TEST_F(QuickActionTest, IntentsLeaveTheirRequest)
{
    // The other flag is checked first, to show that an intent sets only its own. Both flags are
    // clear again before the second intent runs.
    StartCRMRecordingIntent().perform();
    EXPECT_FALSE(WidgetQuickActionRequest::consumeScanCard());
    EXPECT_TRUE(WidgetQuickActionRequest::consumeStartRecording());

    ScanCardIntent().perform();
    EXPECT_FALSE(WidgetQuickActionRequest::consumeStartRecording());
    EXPECT_TRUE(WidgetQuickActionRequest::consumeScanCard());
    EXPECT_TRUE(StartCRMRecordingIntent::openAppWhenRun && ScanCardIntent::openAppWhenRun);
}

TEST_F(QuickActionTest, WithoutAContainerNothingIsRequested)
{
    // Must come after SetUp, which sets a usable data home. Requests then have nowhere to go and
    // have to return quietly, and the consumes see no flag.
    makeContainerImpossible();
    StartCRMRecordingIntent().perform();
    WidgetQuickActionRequest::requestScanCard();
    EXPECT_FALSE(WidgetQuickActionRequest::consumeStartRecording());
    EXPECT_FALSE(WidgetQuickActionRequest::consumeScanCard());
}

TEST(QuickActionIntentTextTest, TitlesAndDescriptionsInBothLanguages)
{
    // The texts are looked up when title() is called, so the same function answers in Italian now
    // and in English after the second load.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    EXPECT_EQ(StartCRMRecordingIntent::title(), u"Avvia registrazione");
    EXPECT_EQ(StartCRMRecordingIntent::description(), u"Apre Talvo SI e avvia subito una registrazione audio.");
    EXPECT_EQ(ScanCardIntent::title(), u"Scansiona un biglietto");
    EXPECT_EQ(ScanCardIntent::description(), u"Apre Talvo SI sullo scanner del biglietto da visita.");
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    EXPECT_EQ(StartCRMRecordingIntent::title(), u"Start recording");
    EXPECT_EQ(ScanCardIntent::title(), u"Scan a card");
}

// ---------------------------------------------------------------------------
// Several processes consuming one flag.

const char* const kStopFileVariable = "SHAREDKIT_CONSUMER_STOP_FILE";
// Tells a child process which file to write its count to; the child is a separate program run and
// cannot ask the parent's fixture for the path.
const char* const kResultFileVariable = "SHAREDKIT_CONSUMER_RESULT_FILE";

// Run only as a child of the test below: consumes the start-recording flag
// until the stop file appears, then writes how many requests it got.
TEST(QuickActionConsumerProcess, DISABLED_ConsumesUntilStopped)
{
    const QString stopFile = qEnvironmentVariable(kStopFileVariable);
    const QString resultFile = qEnvironmentVariable(kResultFileVariable);
    // Without this check a run started by hand would loop for ever, because a file with an empty
    // name never exists.
    ASSERT_FALSE(stopFile.isEmpty());
    ASSERT_FALSE(resultFile.isEmpty());
    qint64 consumed = 0;
    // The loop polls without a pause, so that several processes keep reading and removing while
    // the parent writes.
    while (!QFileInfo::exists(stopFile)) {
        if (WidgetQuickActionRequest::consumeStartRecording())
            ++consumed;
    }
    // The count is written only after the loop has ended, so the file holds the final number once
    // the process has exited.
    QFile result(resultFile);
    ASSERT_TRUE(result.open(QIODevice::WriteOnly));
    result.write(QByteArray::number(consumed));
}

TEST_F(QuickActionTest, ConcurrentConsumersInOtherProcessesSeeEachRequestExactlyOnce)
{
    constexpr int consumers = 3;
    constexpr int requests = 25;
    const QString stopFile = path(QStringLiteral("stop"));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < consumers; ++i) {
        auto process = std::make_unique<QProcess>();
        // The fixture has set XDG_DATA_HOME in this process, and the children inherit it from
        // here. Without it they would consume from a different store and the flag would never be
        // taken.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kStopFileVariable), stopFile);
        environment.insert(QString::fromLatin1(kResultFileVariable), path(QStringLiteral("result-%1").arg(i)));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        // The child is this same executable. The first option is needed because the consumer test
        // is disabled, and the filter keeps the child from running the other tests, this one
        // included, which would start more processes.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"),
                        QStringLiteral("--gtest_filter=QuickActionConsumerProcess.DISABLED_ConsumesUntilStopped")});
        ASSERT_TRUE(process->waitForStarted()) << process->errorString().toStdString();
        processes.push_back(std::move(process));
    }

    // Each request waits until some consumer took it, so that a lost update
    // (a request overwritten by a consumer's stale copy) or a double consume
    // shows in the totals. The deadline only guards against a hang.
    const GroupDefaults defaults = groupDefaults();
    const QDeadlineTimer deadline(120000);
    for (int i = 0; i < requests; ++i) {
        WidgetQuickActionRequest::requestStartRecording();
        // The store was opened once before the loop, but each value() call has to show what other
        // processes have removed since; otherwise this wait would end only at the deadline.
        while (defaults.value(kStartRecording).has_value() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
    }
    // The 120 seconds are shared by all 25 requests. If this fails, the test returns early and
    // destroying the QProcess objects kills the consumers, which would otherwise keep looping.
    ASSERT_FALSE(deadline.hasExpired()) << "the consumers did not take every request";

    // The stop file may appear only after the last request has been taken, since a consumer that
    // sees it stops asking.
    writeFile(QStringLiteral("stop"), "");
    qint64 total = 0;
    for (int i = 0; i < consumers; ++i) {
        QProcess& process = *processes[static_cast<std::size_t>(i)];
        // Waiting for the exit comes before reading the result, which is written as the child's
        // last step. A failed assertion in the child shows up here as an exit code other than 0.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        total += readFile(QStringLiteral("result-%1").arg(i)).toLongLong();
    }
    // A total below 25 means a flag vanished without any consumer counting it; above 25, two
    // consumers took the same request.
    EXPECT_EQ(total, requests);
}

} // namespace
} // namespace talvo::sharedkit
