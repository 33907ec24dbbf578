// A process killed inside a checkpoint, at a chosen write to the store file:
// SQLite writes the first page (with the new page count) before the pages
// that make the file longer, so a kill in between leaves a file shorter than
// its header says, whole together with its "-wal". The next launch must open
// it with every saved meeting, not set it aside.

#include "StoreTestSupport.h"

#include "Support/Log.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <iostream>

#include <sys/prctl.h>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::library::testing;

namespace {

constexpr const char* checkpointKillFolderVariable = "TALVO_CHECKPOINT_KILL_FOLDER";
constexpr const char* checkpointKillRoundVariable = "TALVO_CHECKPOINT_KILL_ROUND";
constexpr int checkpointKillMeetingsPerRound = 30;

// The child side, started by the test below under strace: saves a round of
// meetings into the journal alone, says so, then checkpoints. Not run on its own.
TEST(CheckpointKillChild, DISABLED_SavesThenCheckpoints)
{
    const QString folder = qEnvironmentVariable(checkpointKillFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "only started by CheckpointKillTest";
    const int round = qEnvironmentVariableIntValue(checkpointKillRoundVariable);
    MeetingStoreLocation location;
    location.directory = folder;
    auto store = MeetingStore::open(location, Date::fromSecondsSince1970(1714557600.0));
    ASSERT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    // Only the explicit checkpoint below writes to the store file.
    store->container().connection().execute("PRAGMA wal_autocheckpoint = 0");
    for (int i = 0; i < checkpointKillMeetingsPerRound; ++i)
        store->mainContext().insert(
            sampleMeeting(QStringLiteral("giro-%1-%2").arg(round).arg(i), 1714557600.0 + i, 80));
    store->save(QStringLiteral("kill-loop"));
    std::cout << "saved" << std::endl;
    store->container().connection().execute("PRAGMA wal_checkpoint(PASSIVE)");
    std::cout << "checkpointed" << std::endl;
}

// The header's page count and the file's own, in pages.
std::pair<qint64, qint64> checkpointKillPageCounts(const QString& store)
{
    QFile file(store);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return {-1, -1};
    const auto bigEndian = [&](int offset, int size) {
        qint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<quint8>(header.at(offset + i));
        return value;
    };
    return {bigEndian(28, 4), file.size() / bigEndian(16, 2)};
}

class CheckpointKillTest : public StoreFolderTest {};

TEST_F(CheckpointKillTest, killInsideACheckpointLosesNoSavedMeetingAndSetsNothingAside)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    ASSERT_FALSE(strace.isEmpty()) << "strace is missing (scripts/install-deps.sh installs it)";
    {
        auto store = openStore();
        for (int i = 0; i < 20; ++i)
            store->mainContext().insert(sampleMeeting(QStringLiteral("base-%1").arg(i), 1714557600.0 + i, 80));
        store->save(QStringLiteral("seed"));
    }
    const QString storeFile = QFileInfo(location.storeURL()).absoluteFilePath();
    int expected = 20;
    // The kill lands at this write of the checkpoint to the store file: the
    // second is the first page past the header page.
    const int killAtWrite[] = {2, 3, 5, 9, 17, 33};
    for (int round = 0; round < static_cast<int>(std::size(killAtWrite)); ++round) {
        SCOPED_TRACE(QStringLiteral("kill at write %1").arg(killAtWrite[round]).toStdString());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(checkpointKillFolderVariable), location.directory);
        environment.insert(QLatin1String(checkpointKillRoundVariable), QString::number(round));
        // The leak check cannot run under a tracer; the child is killed anyway.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        child.setProcessEnvironment(environment);
        child.setStandardErrorFile(path(QStringLiteral("child-%1.err").arg(round)));
        child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        child.start(strace,
                    {QStringLiteral("-f"), QStringLiteral("-qqq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                     QStringLiteral("-e"), QStringLiteral("trace=pwrite64"), QStringLiteral("-e"),
                     QStringLiteral("signal=none"), QStringLiteral("-e"),
                     QStringLiteral("inject=pwrite64:signal=SIGKILL:when=%1").arg(killAtWrite[round]),
                     QStringLiteral("-P"), storeFile, QCoreApplication::applicationFilePath(),
                     QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=CheckpointKillChild.DISABLED_SavesThenCheckpoints")});
        ASSERT_TRUE(child.waitForStarted(30'000));
        ASSERT_TRUE(child.waitForFinished(120'000));
        const QByteArray output = child.readAllStandardOutput();
        ASSERT_TRUE(output.contains("saved\n")) << output.toStdString();
        ASSERT_FALSE(output.contains("checkpointed")) << "the child was not killed inside its checkpoint";
        expected += checkpointKillMeetingsPerRound;

        // The kill left the file shorter than its header says, the rest in the journal.
        const auto [headerPages, filePages] = checkpointKillPageCounts(storeFile);
        EXPECT_GT(headerPages, filePages);
        EXPECT_GT(QFileInfo(storeFile + QStringLiteral("-wal")).size(), 0);

        LogCapture log;
        auto store = openStore();
        ASSERT_EQ(store->outcome(), MeetingStoreOutcome::opened()) << log.dump().toStdString();
        EXPECT_EQ(store->container().connection().queryText("PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(store->mainContext().fetchAll().size(), expected);
        const StoredMeetingPtr last =
            store->mainContext().fetch(QStringLiteral("giro-%1-%2").arg(round).arg(checkpointKillMeetingsPerRound - 1));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->segments().size(), 80);
        // Closing folds the journal in: the next round starts from a whole file.
    }
}

} // namespace
