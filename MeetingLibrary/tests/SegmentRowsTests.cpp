#include "StoreTestSupport.h"

#include "MeetingLibrary/LiveMeetingRecord.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>

#include <csignal>
#include <iostream>
#include <sys/prctl.h>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::meeting;
using namespace talvo::library::testing;

namespace {

// The transcript of a recording after `count` checkpoints of growth: each
// one adds three turns and lengthens the last one, as arriving words do.
QList<TranscriptSegment> transcriptAt(int count)
{
    QList<TranscriptSegment> segments;
    for (int i = 0; i < count * 3; ++i)
        segments.append({i * 4.0, i * 4.0 + 3.5, i % 2 ? QStringLiteral("Interlocutore") : QStringLiteral("Io"),
                         QStringLiteral("Turno %1 è detto").arg(i)});
    if (!segments.isEmpty())
        segments.last().text += QStringLiteral(" (continua fino al checkpoint %1)").arg(count);
    return segments;
}

StoredMeetingPtr recordingMeeting(const QString& id)
{
    auto meeting = StoredMeeting::make(id, QStringLiteral("In corso"), Date::fromSecondsSince1970(1714557600.0),
                                       QStringLiteral("it"), QStringLiteral("subject-1"));
    meeting->setCaptureState(CaptureState::recording);
    return meeting;
}

class SegmentRowsTest : public StoreFolderTest {
protected:
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        store = openStore();
        ASSERT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    }

    qint64 query(const char* sql) { return store->container().connection().queryInteger(sql); }

    // The transcript as another process would read it after a crash: a
    // connection of its own on the file.
    QList<TranscriptSegment> segmentsOnDisk(const QString& id)
    {
        const auto other = openStore();
        const StoredMeetingPtr meeting = other->mainContext().fetch(id);
        return meeting ? meeting->segments() : QList<TranscriptSegment>{};
    }

    std::unique_ptr<MeetingStore> store;
};

TEST_F(SegmentRowsTest, checkpointsWriteOnlyWhatChangedAndEveryReaderSeesTheWholeTranscript)
{
    const QString id = QStringLiteral("5a3c1f0e-0000-4000-8000-000000000001");
    auto meeting = recordingMeeting(id);
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-start"));

    for (int checkpoint = 1; checkpoint <= 6; ++checkpoint) {
        SCOPED_TRACE(checkpoint);
        const QList<TranscriptSegment> wanted = transcriptAt(checkpoint);
        const qint64 changesBefore = query("SELECT total_changes()");
        store->mainContext().setSegmentsIncrementally(meeting, wanted);
        meeting->setDurationSeconds(checkpoint * 30.0);
        store->save(QStringLiteral("meeting-checkpoint"));
        const qint64 changes = query("SELECT total_changes()") - changesBefore;
        // The row's small values, then: the whole transcript the first time;
        // after that the last turn again (removed and written) and three new ones.
        EXPECT_EQ(changes, checkpoint == 1 ? 1 + 3 : 1 + 1 + 1 + 3);
        EXPECT_EQ(query("SELECT count(*) FROM StoredMeetingSegment"), wanted.size());
        EXPECT_TRUE(query("SELECT segmentsJSON IS NULL FROM StoredMeeting")) << "the row keeps no copy";
        EXPECT_EQ(meeting->segments(), wanted) << "the record in memory";
        EXPECT_EQ(segmentsOnDisk(id), wanted) << "another connection";
    }

    // The same transcript again writes nothing but the row.
    const qint64 changesBefore = query("SELECT total_changes()");
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(6));
    meeting->setDurationSeconds(200.0);
    store->save(QStringLiteral("meeting-checkpoint"));
    EXPECT_EQ(query("SELECT total_changes()") - changesBefore, 1);

    // A shorter transcript (a turn joined into another) loses its tail on disk too.
    QList<TranscriptSegment> shorter = transcriptAt(6).mid(0, 10);
    shorter.last().text = QStringLiteral("Unito");
    store->mainContext().setSegmentsIncrementally(meeting, shorter);
    store->save(QStringLiteral("meeting-checkpoint"));
    EXPECT_EQ(segmentsOnDisk(id), shorter);
}

TEST_F(SegmentRowsTest, wholeTranscriptAndRemovalTakeThePlaceOfTheSegmentRows)
{
    const QString id = QStringLiteral("5a3c1f0e-0000-4000-8000-000000000002");
    auto meeting = recordingMeeting(id);
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-start"));
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(3));
    store->save(QStringLiteral("meeting-checkpoint"));

    // Completion writes the whole value into the row, even the very
    // transcript of the last checkpoint: the rows go.
    const QList<TranscriptSegment> final = transcriptAt(3);
    meeting->setSegments(final);
    meeting->setCaptureState(CaptureState::completed);
    store->save(QStringLiteral("meeting-stop"));
    EXPECT_EQ(query("SELECT count(*) FROM StoredMeetingSegment"), 0);
    EXPECT_TRUE(query("SELECT segmentsJSON IS NOT NULL FROM StoredMeeting"));
    EXPECT_EQ(segmentsOnDisk(id), final);
    EXPECT_EQ(meeting->segments(), final);

    // Checkpointed again, then removed: a meeting that takes its row number
    // afterwards starts with no segment of it.
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(2));
    store->save(QStringLiteral("meeting-checkpoint"));
    const qint64 row = query("SELECT rowid FROM StoredMeeting");
    store->mainContext().remove(meeting);
    store->save(QStringLiteral("meeting-discard"));
    EXPECT_EQ(query("SELECT count(*) FROM StoredMeetingSegment"), 0);
    EXPECT_EQ(meeting->segments(), transcriptAt(2)) << "a removed record keeps its values";

    const QString nextId = QStringLiteral("5a3c1f0e-0000-4000-8000-000000000003");
    store->mainContext().insert(recordingMeeting(nextId));
    store->save(QStringLiteral("meeting-start"));
    EXPECT_EQ(query("SELECT rowid FROM StoredMeeting"), row) << "SQLite gave the row number again";
    EXPECT_TRUE(segmentsOnDisk(nextId).isEmpty());
}

TEST_F(SegmentRowsTest, failedSaveKeepsTheNewSegmentsForTheNextOne)
{
    const QString id = QStringLiteral("5a3c1f0e-0000-4000-8000-000000000004");
    auto meeting = recordingMeeting(id);
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-start"));
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(1));
    store->save(QStringLiteral("meeting-checkpoint"));

    store->container().setReadOnlyForTesting(true);
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(2));
    EXPECT_THROW(store->save(QStringLiteral("meeting-checkpoint")), StoreError);
    store->container().setReadOnlyForTesting(false);
    EXPECT_EQ(segmentsOnDisk(id), transcriptAt(1));

    // A later checkpoint that failed too, then one that works: the newest wins.
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(3));
    store->save(QStringLiteral("meeting-checkpoint"));
    EXPECT_EQ(segmentsOnDisk(id), transcriptAt(3));
    EXPECT_EQ(meeting->segments(), transcriptAt(3));
}

TEST_F(SegmentRowsTest, aRecordWithoutARowTakesTheWholeTranscript)
{
    const QString id = QStringLiteral("5a3c1f0e-0000-4000-8000-000000000005");
    auto meeting = recordingMeeting(id);
    store->mainContext().insert(meeting);
    // Not saved yet: the start's save failed, say.
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(2));
    store->save(QStringLiteral("meeting-checkpoint"));
    EXPECT_EQ(query("SELECT count(*) FROM StoredMeetingSegment"), 0);
    EXPECT_EQ(segmentsOnDisk(id), transcriptAt(2));
    // Saved, it goes by rows from now on.
    store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(3));
    store->save(QStringLiteral("meeting-checkpoint"));
    EXPECT_EQ(query("SELECT count(*) FROM StoredMeetingSegment"), transcriptAt(3).size());
    EXPECT_EQ(segmentsOnDisk(id), transcriptAt(3));
}

// The stop of a recorded meeting: the finished transcript goes the way of
// the checkpoints, so its cost does not grow with the meeting's length.
TEST_F(SegmentRowsTest, theStopWritesOnlyWhatChangedSinceTheLastCheckpoint)
{
    talvo::testing::TestClock clock;
    LiveMeetingRecord::Start start;
    start.id = QStringLiteral("5a3c1f0e-0000-4000-8000-000000000006");
    start.title = QStringLiteral("In corso");
    start.startedAt = clock.now();
    start.language = QStringLiteral("it");
    start.at = clock.now();
    const auto record = LiveMeetingRecord::begin(*store, start, clock).record;
    LiveMeetingRecord::Checkpoint values;
    values.segments = transcriptAt(40);
    values.at = clock.now();
    record->checkpoint(values);

    const qint64 changesBefore = query("SELECT total_changes()");
    record->setFinishedSegments(transcriptAt(41));
    record->complete([](StoredMeeting& meeting) { meeting.setRawText(QStringLiteral("testo")); });
    record->save(QStringLiteral("meeting-stop"));
    // The row, the last turn again (removed and written) and three new ones.
    EXPECT_EQ(query("SELECT total_changes()") - changesBefore, 1 + 1 + 1 + 3);
    EXPECT_TRUE(query("SELECT segmentsJSON IS NULL FROM StoredMeeting"));

    const auto other = openStore();
    const StoredMeetingPtr onDisk = other->mainContext().fetch(start.id);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->captureState(), CaptureState::completed);
    EXPECT_EQ(onDisk->segments(), transcriptAt(41));
    EXPECT_EQ(record->meeting()->segments(), transcriptAt(41));
}

// A stop whose save fails hands the meeting to the unsaved meetings and
// their rescue file: the record itself must then hold every segment, also
// those the store never got.
TEST_F(SegmentRowsTest, aFailedStopLeavesTheWholeTranscriptInTheRecord)
{
    talvo::testing::TestClock clock;
    LiveMeetingRecord::Start start;
    start.id = QStringLiteral("5a3c1f0e-0000-4000-8000-000000000007");
    start.title = QStringLiteral("In corso");
    start.startedAt = clock.now();
    start.language = QStringLiteral("it");
    start.at = clock.now();
    const auto record = LiveMeetingRecord::begin(*store, start, clock).record;
    LiveMeetingRecord::Checkpoint values;
    values.segments = transcriptAt(2);
    values.at = clock.now();
    record->checkpoint(values);

    store->container().setReadOnlyForTesting(true);
    record->setFinishedSegments(transcriptAt(3));
    record->complete([](StoredMeeting&) {});
    EXPECT_THROW(record->save(QStringLiteral("meeting-stop")), StoreError);
    EXPECT_TRUE(record->lastSaveFailed());
    EXPECT_EQ(record->meeting()->segments(), transcriptAt(3));
    EXPECT_EQ(segmentsOnDisk(start.id), transcriptAt(2));

    // The next save that works puts all of it on disk.
    store->container().setReadOnlyForTesting(false);
    record->save(QStringLiteral("meeting-stop"));
    EXPECT_EQ(segmentsOnDisk(start.id), transcriptAt(3));
}

// ------------------------------------------------------------------ crash loop

constexpr const char* segmentCrashFolderVariable = "TALVO_SEGMENT_CRASH_FOLDER";
constexpr const char* segmentCrashIdVariable = "TALVO_SEGMENT_CRASH_ID";

// The child side of the crash loop, started by the test below in a process
// of its own: checkpoints a growing transcript without end and reports each
// checkpoint whose save returned. Not run on its own.
TEST(SegmentRowsCrashChild, DISABLED_CheckpointsUntilKilled)
{
    const QString folder = qEnvironmentVariable(segmentCrashFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "only started by SegmentRowsTest";
    MeetingStoreLocation location;
    location.directory = folder;
    auto store = MeetingStore::open(location, Date::fromSecondsSince1970(1714557600.0));
    auto meeting = recordingMeeting(qEnvironmentVariable(segmentCrashIdVariable));
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-start"));
    for (int checkpoint = 1; checkpoint < 100'000; ++checkpoint) {
        store->mainContext().setSegmentsIncrementally(meeting, transcriptAt(checkpoint));
        meeting->setDurationSeconds(checkpoint);
        store->save(QStringLiteral("meeting-checkpoint"));
        std::cout << "ack " << checkpoint << std::endl;
    }
}

TEST_F(SegmentRowsTest, killedBetweenCheckpointsLosesNoAcknowledgedSegment)
{
    store.reset(); // the children write; this process only reads afterwards
    QRandomGenerator random(20240502);
    QMap<QString, int> acked;
    for (int run = 0; run < 6; ++run) {
        const QString id = QStringLiteral("5a3c1f0e-0000-4000-8000-0000000001%1").arg(run, 2, 10, QLatin1Char('0'));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(segmentCrashFolderVariable), location.directory);
        environment.insert(QLatin1String(segmentCrashIdVariable), id);
        child.setProcessEnvironment(environment);
        child.setStandardErrorFile(path(QStringLiteral("child-%1.err").arg(run)));
        child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=SegmentRowsCrashChild.DISABLED_CheckpointsUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(30'000));
        const int wanted = 2 + static_cast<int>(random.bounded(12));
        int lastAck = 0;
        QByteArray pending;
        while (lastAck < wanted) {
            ASSERT_TRUE(child.waitForReadyRead(60'000)) << "child stopped reporting";
            pending += child.readAllStandardOutput();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line.startsWith("ack "))
                    lastAck = line.mid(4).toInt();
            }
        }
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(30'000));
        acked.insert(id, lastAck);

        // Every meeting of every run holds its last acknowledged checkpoint or
        // a later one (the child runs ahead of what this side has read), whole:
        // the row and its segments from one save.
        const auto reopened = openStore();
        ASSERT_EQ(reopened->outcome(), MeetingStoreOutcome::opened());
        for (auto it = acked.cbegin(); it != acked.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const StoredMeetingPtr meeting = reopened->mainContext().fetch(it.key());
            ASSERT_TRUE(meeting);
            const int checkpoint = static_cast<int>(meeting->durationSeconds());
            EXPECT_GE(checkpoint, it.value());
            EXPECT_EQ(meeting->segments(), transcriptAt(checkpoint));
        }
    }
}

} // namespace
