/*
 * Tests how free disk space and elapsed time decide whether a recording may start, when a warning
 * appears and when it must stop. The plain calculations come first: a budget turns bytes into
 * seconds, and the preflight and the running status compare those seconds with their thresholds.
 * The monitor tests then run the same rules over time, with a fake probe for the bytes and a test
 * clock for the waits. Order counts there: a status is read, the next timer must be pending, and
 * only then does the clock move on by 20 s.
 */
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Support/Coding/Json.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

using namespace talvo;
using namespace talvo::capture;
using namespace std::chrono_literals;

namespace {

constexpr qint64 GiB = 1073741824;
constexpr qint64 MiB = 1048576;
constexpr qint64 plenty = 4000 * GiB;

// Expected messages hold both translated words and numbers such as 1,08, so the texts and the
// default locale must both be Italian. TearDown puts the C locale back, or the number format would
// leak into later tests.
class GuardTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// The fields are atomic so that the test may change them while a poll reads them on another
// thread. A probe that throws is counted too.
class FakeProbe final : public DiskSpaceProbing {
public:
    std::atomic<qint64> bytes{plenty};
    std::atomic<bool> fails{false};
    mutable std::atomic<int> calls{0};

    qint64 availableBytes(const QString&) const override
    {
        calls += 1;
        if (fails)
            throw DiskSpaceError("Permission denied");
        return bytes;
    }
};

// Wraps one read in a task that runToCompletion can drive; an empty result means the stream has
// ended. The stream is held by reference and must outlive the task.
QCoro::Task<std::optional<RecordingGuardStatus>> nextStatus(AsyncStream<RecordingGuardStatus>& stream)
{
    co_return co_await stream.next();
}

} // namespace

TEST(RecordingBudget, ClampsItsArguments)
{
    const RecordingBudget defaults = RecordingBudget::defaults();
    EXPECT_EQ(defaults.trackCount, 2);
    EXPECT_EQ(defaults.maximumDuration, 14400);
    EXPECT_EQ(defaults.warningLead, 300);
    EXPECT_EQ(defaults.reservedBytes, GiB);
    EXPECT_EQ(defaults.minimumViableDuration, 900);

    const RecordingBudget clamped(0, 10, -5, -1, -2);
    EXPECT_EQ(clamped, RecordingBudget(1, 60, 0, 0, 0));
    // NaN fails every ordered comparison, so a careless minimum or maximum could let it through;
    // it has to end at the 60 s floor.
    EXPECT_EQ(RecordingBudget(2, std::nan(""), 300, GiB, 900).maximumDuration, 60);
}

TEST(RecordingBudget, SizeModel)
{
    const RecordingBudget budget;
    EXPECT_DOUBLE_EQ(budget.bytesPerSecond(), 2 * 15728640 / 3600.0);
    EXPECT_EQ(budget.bytesNeeded(3600), 2 * 15728640);
    EXPECT_EQ(budget.bytesNeeded(-10), 0);
    EXPECT_EQ(budget.bytesNeeded(1), 8738); // 8738.13 rounds down
    // Only bytes above the reserve count: 5 MiB are 5242880 bytes, and at 8738.13 bytes per second
    // they last 600 s. At or below the reserve the result is 0, not negative.
    EXPECT_DOUBLE_EQ(budget.recordableDuration(GiB + 5 * MiB), 600);
    EXPECT_EQ(budget.recordableDuration(GiB), 0);
    EXPECT_EQ(budget.recordableDuration(-5), 0);
    // The monitor reports this same value for an unreadable volume, so it must give a huge
    // duration and not overflow.
    EXPECT_GT(budget.recordableDuration(std::numeric_limits<qint64>::max()), 1e9);
    EXPECT_DOUBLE_EQ(RecordingBudget(1, 14400, 300, 0, 900).recordableDuration(15728640), 3600);
}

TEST(RecordingGuardTexts, Durations)
{
    // Seconds are rounded first, then cut to whole minutes: 59.6 becomes 60 and reads 1 min, while
    // 3599 stays at 59 min. Negative and NaN durations read 0 s.
    const std::pair<double, const char*> cases[] = {
        {45, "45 s"},   {59.6, "1 min"}, {900, "15 min"}, {3599, "59 min"}, {3600, "1 h"},         {5400, "1 h 30 min"},
        {14400, "4 h"}, {-5, "0 s"},     {59.4, "59 s"},  {0.5, "1 s"},     {std::nan(""), "0 s"}, {7260, "2 h 1 min"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RecordingGuardStatus::durationText(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(RecordingGuardTexts, ByteCounts)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy), english(QLocale::English, QLocale::UnitedStates);
    // Units are decimal although the budget counts in MiB and GiB: GiB + 5 MiB is 1078984704
    // bytes, hence 1.08 GB. The locale sets the decimal and grouping signs.
    const std::tuple<qint64, QLocale, const char*> cases[] = {
        {GiB + 5 * MiB, italian, "1,08 GB"},      {GiB + 5 * MiB, english, "1.08 GB"}, {500'000'000, italian, "500 MB"},
        {12'340'000, english, "12.3 MB"},         {2'000'000'000, english, "2 GB"},    {-7, english, "0 MB"},
        {1'500'000'000'000, english, "1,500 GB"},
    };
    for (const auto& [bytes, locale, text] : cases)
        EXPECT_EQ(RecordingGuard::byteCountText(bytes, locale), QString::fromUtf8(text)) << bytes;
}

TEST(RecordingGuardRules, IsOlderThan)
{
    const Date now = Date::fromSecondsSince1970(1'800'000'000);
    // The bound is inclusive: an age of exactly 172800 s counts as older than 2 days, one second
    // less does not.
    EXPECT_TRUE(RecordingGuard::isOlderThan(2, now.addingSeconds(-2 * 86400), now, true));
    EXPECT_FALSE(RecordingGuard::isOlderThan(2, now.addingSeconds(-2 * 86400 + 1), now, true));
    EXPECT_FALSE(RecordingGuard::isOlderThan(2, now.addingSeconds(-9 * 86400), now, false));
    EXPECT_FALSE(RecordingGuard::isOlderThan(0, now.addingSeconds(-9 * 86400), now, true));
    EXPECT_FALSE(RecordingGuard::isOlderThan(2, std::nullopt, now, true));
}

TEST(RecordingGuardRules, LimitWireTexts)
{
    EXPECT_EQ(encodeJson(RecordingLimit::diskSpace), "\"diskSpace\"");
    EXPECT_EQ(decodeJson<RecordingLimit>(QByteArray("\"duration\"")), RecordingLimit::duration);
    EXPECT_THROW(decodeJson<RecordingLimit>(QByteArray("\"space\"")), DecodeError);
}

TEST_F(GuardTextsTest, Preflight)
{
    const RecordingBudget budget;
    // 5 MiB above the reserve last 600 s, under the 900 s minimum, so recording is refused. The
    // message still names the 10 min the space would allow, while recordable() is 0.
    const DiskPreflight refused(GiB + 5 * MiB, budget);
    EXPECT_EQ(refused.kind, DiskPreflight::Kind::refused);
    EXPECT_FALSE(refused.canRecord());
    EXPECT_EQ(refused.recordable(), 0);
    EXPECT_EQ(refused.message,
              "Spazio su disco insufficiente per registrare: liberi 1,08 GB, bastano per 10 min. "
              "Libera spazio e riprova.");

    // 60 MiB above the reserve last 7200 s: more than the 900 s minimum but short of the 14400 s
    // maximum, which gives a warning.
    const DiskPreflight warning(GiB + 60 * MiB, budget);
    EXPECT_EQ(warning, DiskPreflight::warning("Con lo spazio libero attuale posso registrare circa 2 h.", 7200));
    EXPECT_TRUE(warning.canRecord());

    EXPECT_EQ(DiskPreflight(plenty, budget).kind, DiskPreflight::Kind::ok);
    EXPECT_EQ(DiskPreflight(GiB + 120 * MiB, budget), DiskPreflight::ok(14400)) << "exactly the full length is ok";

    const DiskPreflight below(100 * MiB, budget);
    EXPECT_EQ(below.kind, DiskPreflight::Kind::refused);
    EXPECT_TRUE(below.message.contains("liberi 104,9 MB, bastano per 0 s.")) << below.message.toStdString();
    EXPECT_TRUE(DiskPreflight(-3, budget).message.contains("liberi 0 MB,"));
}

TEST_F(GuardTextsTest, RunningStatus)
{
    const RecordingBudget budget;
    struct Case {
        double elapsed;
        qint64 bytes;
        RecordingGuardStatus expected;
    };
    // Sets the expected fields one by one instead of using the constructor under test, so the
    // rules are not checked against themselves.
    auto status = [](double elapsed, double remaining, RecordingLimit limit, bool warning, bool reached,
                     std::optional<QString> message) {
        RecordingGuardStatus s;
        s.elapsed = elapsed;
        s.remaining = remaining;
        s.limit = limit;
        s.isWarning = warning;
        s.hasReachedLimit = reached;
        s.message = std::move(message);
        return s;
    };
    using L = RecordingLimit;
    // The remaining time is the smaller of 14400 minus elapsed and what the disk allows, and not
    // below 0. At 14150 s there are 250 s left, within the 300 s lead, so a warning reads 4 min;
    // at 15000 s the result is 0, not -600. With 5 MiB / 4 above the reserve, 1310720 / 8738.13
    // gives 150 s and the disk is the limit.
    const Case cases[] = {
        {13800, plenty, status(13800, 600, L::duration, false, false, std::nullopt)},
        {14150, plenty,
         status(14150, 250, L::duration, true, false,
                QString("Fermo la registrazione tra 4 min: limite di 4 h per riunione."))},
        {14400, plenty,
         status(14400, 0, L::duration, true, true,
                QString("Limite di durata raggiunto (4 h): registrazione fermata."))},
        {15000, plenty,
         status(15000, 0, L::duration, true, true,
                QString("Limite di durata raggiunto (4 h): registrazione fermata."))},
        {60, GiB / 2,
         status(60, 0, L::diskSpace, true, true,
                QString("Spazio su disco esaurito: registrazione fermata per non riempire il volume."))},
        {60, GiB + 5 * MiB / 4,
         status(60, 150, L::diskSpace, true, false,
                QString("Spazio su disco quasi esaurito: posso registrare ancora 2 min."))},
        {0, GiB + 120 * MiB, status(0, 14400, L::duration, false, false, std::nullopt)}, // a tie goes to duration
        {100, GiB + 60 * MiB, status(100, 7200, L::diskSpace, false, false, std::nullopt)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordingGuardStatus(c.elapsed, c.bytes, budget), c.expected)
            << c.elapsed << " s, " << c.bytes << " B";
    EXPECT_EQ(RecordingGuardStatus(14150, plenty, budget).remainingText(), "4 min");
}

TEST(VolumeDiskSpaceProbe, MeasuresTheNearestExistingFolder)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const VolumeDiskSpaceProbe probe;
    const qint64 existing = probe.availableBytes(temp.path());
    const qint64 missing = probe.availableBytes(temp.filePath("not/yet/created"));
    EXPECT_GT(existing, 0);
    // Other programs may write to the volume between the two measurements, hence the tolerance.
    EXPECT_NEAR(double(missing), double(existing), double(256 * MiB));
    EXPECT_FALSE(QDir(temp.filePath("not")).exists()) << "measuring creates nothing";
}

class GuardMonitorTest : public GuardTextsTest {
protected:
    talvo::testing::TestClock clock;
    std::shared_ptr<FakeProbe> probe = std::make_shared<FakeProbe>();
    // Declared last and so destroyed first, before the probe pointer and the clock it was built
    // with.
    std::optional<RecordingGuardMonitor> monitor;

    void SetUp() override
    {
        // The override hides the base SetUp, so it is called by hand; without it the Italian texts
        // would not be loaded.
        GuardTextsTest::SetUp();
        monitor.emplace("/recordings", RecordingBudget(), probe, 20s, clock);
    }

    // Waits for the monitor to schedule its next poll, then lets the poll interval pass.
    void nextPoll()
    {
        // If the clock moved before the timer was set, the timer would count its 20 s from the
        // later time and the expected poll would not come.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return clock.pendingTimerCount() == 1; }));
        clock.advance(20s);
    }
};

TEST_F(GuardMonitorTest, UnreadableVolumeNeverBlocksARecording)
{
    // The monitor answers a throwing probe with the largest qint64 instead of passing the error
    // on, so the preflight sees ample space and the failure shows in the log.
    probe->fails = true;
    LogCapture log;
    EXPECT_EQ(monitor->availableBytes(), std::numeric_limits<qint64>::max());
    EXPECT_TRUE(log.contains(u"RecordingGuard", QtCriticalMsg, u"Spazio su disco non leggibile: Permission denied"))
        << log.dump().toStdString();
    EXPECT_EQ(monitor->preflight().kind, DiskPreflight::Kind::ok);
}

TEST_F(GuardMonitorTest, PollsUntilTheDurationLimit)
{
    clock.advance(100s);
    // A start 14090 s in the past leaves 310 s, just outside the 300 s warning lead. The poll 20 s
    // later leaves 290 s and brings the warning.
    auto stream = monitor->statusUpdates(clock.continuousNow() - 14090s);
    auto first = talvo::testing::runToCompletion(nextStatus(stream));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->elapsed, 14090);
    EXPECT_FALSE(first->message.has_value());

    clock.stepWallClock(-2h); // a wall-clock step moves no recording time
    nextPoll();
    auto second = talvo::testing::runToCompletion(nextStatus(stream));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->elapsed, 14110);
    EXPECT_EQ(second->message, "Fermo la registrazione tra 4 min: limite di 4 h per riunione.");

    // These 14 polls take the elapsed time from 14110 to 14390 s, still 10 s short of the limit.
    // The poll after them, at 14410 s, reports it.
    for (int i = 0; i < 14; ++i) {
        nextPoll();
        ASSERT_TRUE(talvo::testing::runToCompletion(nextStatus(stream)).has_value());
    }
    nextPoll();
    auto last = talvo::testing::runToCompletion(nextStatus(stream));
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(last->hasReachedLimit);
    EXPECT_EQ(last->message, "Limite di durata raggiunto (4 h): registrazione fermata.");
    EXPECT_FALSE(talvo::testing::runToCompletion(nextStatus(stream)).has_value()) << "the stream ends after the limit";
    EXPECT_EQ(clock.pendingTimerCount(), 0) << "nothing more is polled";
}

TEST_F(GuardMonitorTest, DiskRunningOutEndsTheStream)
{
    auto stream = monitor->statusUpdates(clock.continuousNow());
    ASSERT_TRUE(talvo::testing::runToCompletion(nextStatus(stream)).has_value());
    // One byte below the reserve makes the recordable time 0, so the limit is reached although
    // almost 1 GiB is still free.
    probe->bytes = GiB - 1;
    nextPoll();
    auto status = talvo::testing::runToCompletion(nextStatus(stream));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->limit, RecordingLimit::diskSpace);
    EXPECT_TRUE(status->hasReachedLimit);
    EXPECT_FALSE(talvo::testing::runToCompletion(nextStatus(stream)).has_value());
}

TEST_F(GuardMonitorTest, StopAndReplacementEndTheStream)
{
    auto first = monitor->statusUpdates(clock.continuousNow());
    ASSERT_TRUE(talvo::testing::runToCompletion(nextStatus(first)).has_value());
    auto second = monitor->statusUpdates(clock.continuousNow());
    EXPECT_FALSE(talvo::testing::runToCompletion(nextStatus(first)).has_value()) << "a new request ends the old stream";
    ASSERT_TRUE(talvo::testing::runToCompletion(nextStatus(second)).has_value());

    monitor->stop();
    EXPECT_FALSE(talvo::testing::runToCompletion(nextStatus(second)).has_value());
    clock.advance(60s);
    // Read after a first 60 s, so that a poll finished by then is not held against the monitor.
    // The next 60 s span three poll intervals and must add nothing.
    const int calls = probe->calls;
    clock.advance(60s);
    EXPECT_EQ(probe->calls, calls) << "a stopped monitor polls no more";

    auto third = monitor->statusUpdates(clock.continuousNow());
    ASSERT_TRUE(talvo::testing::runToCompletion(nextStatus(third)).has_value());
    monitor.reset();
    EXPECT_FALSE(talvo::testing::runToCompletion(nextStatus(third)).has_value()) << "destroying the monitor ends it";
}

TEST_F(GuardMonitorTest, AConsumerThatLeavesEndsThePolling)
{
    {
        auto stream = monitor->statusUpdates(clock.continuousNow());
        ASSERT_TRUE(talvo::testing::runToCompletion(nextStatus(stream)).has_value());
        // Without this wait, the 0 after the block could just mean that no poll had been scheduled
        // yet.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return clock.pendingTimerCount() == 1; }));
    }
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}
