/*
 * Tests the lock file by which a process marks a folder as being recorded into. One half checks
 * when a lock's owner counts as alive, first against made-up systems and then against the real
 * one, with a finished child and a zombie. The other half writes, reads, lists and releases lock
 * files in a temporary folder. The two meet in writing: a lock takes the shared name
 * .recording.lock unless another live process holds it, and otherwise goes under a name that
 * carries its own pid.
 */
#include "MeetingCapture/Journal/RecordingLock.h"

#include "Support/Coding/Json.h"
#include "TestSupport/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using talvo::Date;
using talvo::capture::RecordingLock;

namespace {

constexpr double hour = 3600;
// Fixed at 2024-05-01T10:00:00Z, so that ages and encoded dates do not depend on when the tests
// run.
const Date now = Date::fromSecondsSince1970(1714557600);

qint32 ownPid() { return static_cast<qint32>(::getpid()); }

// The system as a table row describes it.
struct System {
    // The defaults describe a live owner: the machine has been up for 24 h and the process started
    // 2 h ago. The table's variants change single facts from there.
    bool processAlive = true;
    std::optional<QString> bootSessionID = QStringLiteral("boot-B");
    std::optional<Date> bootTime = now.addingSeconds(-24 * hour);
    std::optional<Date> processStart = now.addingSeconds(-2 * hour);

    RecordingLock::SystemInfo info() const
    {
        // Each function that needs the row captures a copy of it, so the returned info stays
        // usable after the System is gone. Pids are ignored: the row speaks for whichever pid the
        // lock names.
        return {[*this] { return bootSessionID; }, [*this] { return bootTime; },
                [*this](qint32) { return processStart; }, [*this](qint32) { return processAlive; }, [] { return now; }};
    }
};

RecordingLock lockStartedAgo(double seconds, std::optional<QString> boot, std::optional<Date> processStart)
{
    return RecordingLock(4242, QStringLiteral("S"), now.addingSeconds(-seconds), std::move(boot), processStart);
}

} // namespace

TEST(RecordingLockLiveness, Table)
{
    const Date start = now.addingSeconds(-2 * hour);
    System liveSame;
    System dead = liveSame;
    dead.processAlive = false;
    System otherBoot = liveSame;
    otherBoot.bootSessionID = QStringLiteral("boot-C");
    System noBootReported = liveSame;
    noBootReported.bootSessionID = std::nullopt;
    System reused = liveSame;
    reused.processStart = start.addingSeconds(2.5);
    System slightlyOff = liveSame;
    slightlyOff.processStart = start.addingSeconds(1.5);
    System bootAfterLock = liveSame;
    // Booted 1 h ago, so locks of 11 h and 13 h are both older than this boot.
    bootAfterLock.bootTime = now.addingSeconds(-1 * hour);
    System bootUnknown = bootAfterLock;
    bootUnknown.bootTime = std::nullopt;

    struct Case {
        const char* name;
        RecordingLock lock;
        System system;
        bool alive;
    };
    // A dead process makes the lock stale, and so do differing boot IDs, even when the process
    // start matches. If the system reports no boot ID, the start decides: 1.5 s off still matches,
    // 2.5 s off means the pid was reused. A lock without either fact is stale only if it predates
    // the boot and is also old enough: 13 h is, 11 h is not. An unknown boot time leaves the owner
    // alive.
    const Case cases[] = {
        {"own live process", lockStartedAgo(hour, QStringLiteral("boot-B"), start), liveSame, true},
        {"dead process", lockStartedAgo(hour, QStringLiteral("boot-B"), start), dead, false},
        {"pid 0 with nothing else", RecordingLock(0, QStringLiteral("S"), now, std::nullopt, std::nullopt), dead,
         false},
        {"another boot, pid reused", lockStartedAgo(hour, QStringLiteral("boot-A"), start), otherBoot, false},
        {"reused pid, start 2.5 s off", lockStartedAgo(hour, QStringLiteral("boot-B"), start), reused, false},
        {"start 1.5 s off", lockStartedAgo(hour, QStringLiteral("boot-B"), start), slightlyOff, true},
        {"no boot reported, start matches", lockStartedAgo(hour, QStringLiteral("boot-A"), start), noBootReported,
         true},
        {"no boot reported, start differs", lockStartedAgo(hour, QStringLiteral("boot-A"), start),
         [&] {
             System s = reused;
             s.bootSessionID = std::nullopt;
             return s;
         }(),
         false},
        {"no facts, 13 h old, before the boot", lockStartedAgo(13 * hour, std::nullopt, std::nullopt), bootAfterLock,
         false},
        {"no facts, 13 h old, after the boot", lockStartedAgo(13 * hour, std::nullopt, std::nullopt), liveSame, true},
        {"no facts, 13 h old, boot unknown", lockStartedAgo(13 * hour, std::nullopt, std::nullopt), bootUnknown, true},
        {"no facts, 11 h old, before the boot", lockStartedAgo(11 * hour, std::nullopt, std::nullopt), bootAfterLock,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lock.isOwnerAlive(c.system.info()), c.alive);
    }
}

TEST(RecordingLockLiveness, LiveSystemFacts)
{
    const auto& live = RecordingLock::SystemInfo::live();
    const auto boot = live.bootSessionID();
    ASSERT_TRUE(boot);
    EXPECT_EQ(boot->size(), 36) << "the kernel's boot_id is a UUID";
    ASSERT_TRUE(live.bootTime());
    EXPECT_LT(*live.bootTime(), live.now());
    const auto ownStart = live.processStartTime(ownPid());
    ASSERT_TRUE(ownStart);
    EXPECT_LE(*ownStart, live.now());
    EXPECT_GE(*ownStart, *live.bootTime());
    EXPECT_FALSE(live.processStartTime(0));
    // To kill, pid 0 means the caller's process group and -1 means every process it may signal, so
    // the null signal alone could succeed for both. They have to be turned down separately.
    EXPECT_FALSE(live.isProcessAlive(0));
    EXPECT_FALSE(live.isProcessAlive(-1));
    EXPECT_TRUE(live.isProcessAlive(ownPid()));
    EXPECT_TRUE(live.isProcessAlive(1)) << "init exists (EPERM also counts as alive)";

    const RecordingLock mine(ownPid(), QStringLiteral("S"), live.now(), live);
    EXPECT_TRUE(mine.isOwnerAlive());

    // A process that has ended is not alive, and neither is its lock.
    QProcess child;
    // Runs in the child before /bin/true is started: the kernel then kills the child if its parent
    // dies first.
    child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    child.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(child.waitForStarted());
    // Taken before the wait, because QProcess gives 0 as the id once the program has finished.
    // After waitForFinished the child has been reaped, so the lock below has only a pid that is
    // gone.
    const auto pid = static_cast<qint32>(child.processId());
    ASSERT_TRUE(child.waitForFinished());
    const RecordingLock ended(pid, QStringLiteral("S"), live.now(), std::nullopt, std::nullopt);
    EXPECT_FALSE(ended.isOwnerAlive());
}

// A recording process that was killed and not yet reaped by its parent is a
// zombie: its pid still answers the null signal, yet it writes nothing any
// more. Its lock is stale, whatever facts the lock carries.
TEST(RecordingLockLiveness, AZombieOwnerIsDead)
{
    const auto& live = RecordingLock::SystemInfo::live();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and the buffers copied from the test process, which could
    // otherwise print the same output twice.
    if (child == 0)
        ::_exit(0);
    // Waits for the end without reaping: the child stays a zombie until the waitpid below.
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    // Reaps the child however the test ends, even when an ASSERT returns early.
    const auto reap = qScopeGuard([child] { ::waitpid(child, nullptr, 0); });
    QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    const QByteArray fields = stat.readAll();
    // The process name stands in parentheses and may contain one itself, so the state is looked
    // for after the last: from "123 (a) b) Z 1" this leaves ") Z 1".
    ASSERT_TRUE(fields.mid(fields.lastIndexOf(')')).startsWith(") Z")) << fields.constData();
    ASSERT_EQ(::kill(child, 0), 0) << "a zombie answers the null signal";

    const auto pid = static_cast<qint32>(child);
    EXPECT_FALSE(live.isProcessAlive(pid));
    // With every fact a lock can carry, taken while the zombie is there: the
    // same boot and the same process start, so only its state tells.
    const RecordingLock withFacts(pid, QStringLiteral("S"), live.now(), live);
    // If the boot ID were absent, the case with full facts would go untested.
    ASSERT_TRUE(withFacts.bootSessionID);
    EXPECT_FALSE(withFacts.isOwnerAlive());
    const RecordingLock withoutFacts(pid, QStringLiteral("S"), live.now(), std::nullopt, std::nullopt);
    EXPECT_FALSE(withoutFacts.isOwnerAlive());
}

// ------------------------------------------------------------------ files

namespace {

class RecordingLockFileTest : public talvo::testing::TempFolderTest {
protected:
    QString lockPath() const { return path(QStringLiteral(".recording.lock")); }
    // Carries the default System's boot ID and no process start, so with the default facts the
    // owner's liveness hangs on processAlive.
    RecordingLock ownLock(const QString& session) const
    {
        return RecordingLock(ownPid(), session, now, QStringLiteral("boot-B"), std::nullopt);
    }
};

} // namespace

TEST_F(RecordingLockFileTest, WriteTakesTheSharedNameUnlessALiveOtherProcessHoldsIt)
{
    System alive;
    System dead;
    dead.processAlive = false;
    const RecordingLock other(4242, QStringLiteral("other"), now, QStringLiteral("boot-B"), std::nullopt);

    // Empty folder (created, private).
    const QString sub = path(QStringLiteral("rec"));
    const RecordingLock mine = ownLock(QStringLiteral("mine"));
    EXPECT_EQ(mine.write(sub, alive.info()), QDir(sub).filePath(QStringLiteral(".recording.lock")));
    // The mask joins Qt's group bits (0x0070) and other bits (0x0007): nobody but the owner may
    // have access.
    EXPECT_EQ(QFileInfo(sub).permissions() & 0x0077, 0);
    EXPECT_EQ(RecordingLock::read(QDir(sub).filePath(QStringLiteral(".recording.lock"))), mine);

    struct Case {
        const char* name;
        QByteArray existing;
        System system;
        QString expected;
        bool existingKept;
    };
    const QByteArray otherBytes = talvo::encodeJson(other);
    const QString ownName = path(QStringLiteral(".recording.%1.lock").arg(ownPid()));
    // Just the first row keeps the existing file. Broken JSON names no owner, and a lock with the
    // writer's own pid is its earlier one, so both are replaced although the system reports the
    // process as alive.
    const Case cases[] = {
        {"live other process", otherBytes, alive, ownName, true},
        {"dead other process", otherBytes, dead, lockPath(), false},
        {"not JSON", "{broken", alive, lockPath(), false},
        {"this same process", talvo::encodeJson(ownLock(QStringLiteral("earlier"))), alive, lockPath(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row leaves a file under this name, which would otherwise carry over into the
        // following rows.
        QFile::remove(ownName);
        writeFile(QStringLiteral(".recording.lock"), c.existing);
        EXPECT_EQ(mine.write(folder(), c.system.info()), c.expected);
        EXPECT_EQ(RecordingLock::read(c.expected), mine);
        if (c.existingKept) {
            EXPECT_EQ(readFile(QStringLiteral(".recording.lock")), c.existing);
        }
        // Nothing is left under a temporary name.
        const QStringList names = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : names)
            EXPECT_TRUE(name.endsWith(QLatin1String(".lock"))) << name.toStdString();
    }
}

TEST_F(RecordingLockFileTest, JsonFormIsCompactWithWholeSecondDates)
{
    // The 0.4 s are dropped and the absent boot ID is left out instead of being written as null.
    // The other date is 7600 s earlier, hence 07:53:20Z.
    const RecordingLock lock(77, QStringLiteral("sess"), Date::fromSecondsSince1970(1714557600.4), std::nullopt,
                             Date::fromSecondsSince1970(1714550000));
    EXPECT_EQ(talvo::encodeJson(lock),
              R"({"pid":77,"processStartedAt":"2024-05-01T07:53:20Z",)"
              R"("sessionID":"sess","startedAt":"2024-05-01T10:00:00Z"})");
    // An unknown key is ignored and a missing boot ID is accepted, but a missing session ID, as in
    // y.lock, is an error.
    writeFile(QStringLiteral("x.lock"), R"({"pid":5,"sessionID":"s","startedAt":"2024-05-01T10:00:00Z","future":1})");
    const RecordingLock read = RecordingLock::read(path(QStringLiteral("x.lock")));
    EXPECT_EQ(read.pid, 5);
    EXPECT_FALSE(read.bootSessionID);
    writeFile(QStringLiteral("y.lock"), R"({"pid":5,"startedAt":"2024-05-01T10:00:00Z"})");
    EXPECT_THROW(RecordingLock::read(path(QStringLiteral("y.lock"))), talvo::capture::RecordingLockError);
}

TEST_F(RecordingLockFileTest, ListingAndRelease)
{
    const RecordingLock mine = ownLock(QStringLiteral("mine"));
    const RecordingLock mineOtherSession = ownLock(QStringLiteral("other-session"));
    // Same session but another pid; mineOtherSession is the reverse. Both must survive the
    // release, which shows that pid and session have to match together.
    const RecordingLock foreign(ownPid() + 100000, QStringLiteral("mine"), now, std::nullopt, std::nullopt);
    writeFile(QStringLiteral(".recording.lock"), talvo::encodeJson(mine));
    writeFile(QStringLiteral(".recording.4242.lock"), talvo::encodeJson(foreign));
    writeFile(QStringLiteral(".recording.bad.lock"), "nope");
    writeFile(QStringLiteral(".recording.%1.lock").arg(ownPid()), talvo::encodeJson(mineOtherSession));
    // Two near misses: one name lacks the leading dot, the other does not end in .lock, so neither
    // may be listed.
    writeFile(QStringLiteral("recording.lock"), talvo::encodeJson(mine));
    writeFile(QStringLiteral(".recording.lock.bak"), talvo::encodeJson(mine));

    const auto listed = RecordingLock::locks(folder());
    QStringList names;
    for (const auto& entry : listed)
        names.append(QFileInfo(entry.url).fileName());
    QStringList expected = {QStringLiteral(".recording.4242.lock"), QStringLiteral(".recording.bad.lock"),
                            QStringLiteral(".recording.lock"), QStringLiteral(".recording.%1.lock").arg(ownPid())};
    // Where the own name belongs depends on the pid: 1234 sorts before 4242, 9000 after it.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // The unreadable file is listed with an empty lock instead of being skipped, so a caller still
    // learns of it.
    for (const auto& entry : listed)
        EXPECT_EQ(entry.lock.has_value(), !entry.url.endsWith(QLatin1String(".recording.bad.lock")));

    RecordingLock::release(QStringLiteral("mine"), folder());
    EXPECT_FALSE(QFile::exists(lockPath())) << "own lock of that session";
    EXPECT_TRUE(QFile::exists(path(QStringLiteral(".recording.4242.lock")))) << "another process's lock";
    EXPECT_TRUE(QFile::exists(path(QStringLiteral(".recording.%1.lock").arg(ownPid())))) << "another session";
    EXPECT_TRUE(QFile::exists(path(QStringLiteral(".recording.bad.lock"))));

    EXPECT_TRUE(RecordingLock::locks(path(QStringLiteral("missing"))).isEmpty());
}

// Two recordings starting together: exactly one holds the shared name, the
// other writes its own, and neither lock is lost.
TEST_F(RecordingLockFileTest, ConcurrentWritersNeverBothTakeTheSharedName)
{
    // Both pids count as alive whatever runs under them, so neither writer may replace the other's
    // lock.
    System alive;
    for (int round = 0; round < 20; ++round) {
        QFile::remove(lockPath());
        // The writer that lost the previous round left a file under its own name, so clearing the
        // shared name is not enough.
        for (const QString& name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(name));
        const RecordingLock a(5001, QStringLiteral("A"), now, QStringLiteral("boot-B"), std::nullopt);
        const RecordingLock b(5002, QStringLiteral("B"), now, QStringLiteral("boot-B"), std::nullopt);
        // Each thread fills its own string, and both are read only after the joins, so no mutex is
        // needed.
        QString pathA;
        QString pathB;
        std::thread first([&] { pathA = a.write(folder(), alive.info()); });
        std::thread second([&] { pathB = b.write(folder(), alive.info()); });
        first.join();
        second.join();
        ASSERT_NE(pathA, pathB);
        EXPECT_TRUE(pathA == lockPath() || pathB == lockPath());
        EXPECT_EQ(RecordingLock::read(pathA), a);
        EXPECT_EQ(RecordingLock::read(pathB), b);
    }
}
