#include "MeetingCapture/Journal/MeetingJournal.h"

#include "Support/Log.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using talvo::Date;
using talvo::LogCapture;
using talvo::capture::MeetingJournal;
using talvo::capture::MeetingJournalError;
using talvo::meeting::CapturedSegment;
using talvo::meeting::MeetingNote;
using talvo::meeting::SpeakerRoster;
using talvo::meeting::SpeakerTrack;
using talvo::testing::TempFolderTest;
using talvo::testing::TestClock;

namespace {

const QString meetingID = QStringLiteral("6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F");

MeetingJournal::Header header(const QString& title)
{
    MeetingJournal::Header h;
    h.id = meetingID;
    h.title = title;
    h.startedAt = Date::fromSecondsSince1970(1714557600.0);
    h.ownerEmail = QStringLiteral("anna@example.com");
    return h;
}

MeetingNote note(const QString& id, const QString& text) { return MeetingNote{QUuid::fromString(id), text, 12.5}; }

class MeetingJournalTest : public TempFolderTest {
protected:
    QString journalPath() const { return MeetingJournal::journalURL(folder(), meetingID); }

    // Counts the syncs the journal asks for and lets them through.
    MeetingJournal::SyncFunction countingSync()
    {
        return [this](int fd) {
            syncs_.fetch_add(1);
            return ::fdatasync(fd);
        };
    }

    TestClock clock_;
    std::atomic<int> syncs_{0};
};

} // namespace

TEST_F(MeetingJournalTest, LinesAreSortedCompactJsonWithWholeSecondDates)
{
    {
        MeetingJournal journal(journalPath(), clock_);
        journal.appendHeader(header(QStringLiteral("Demo/Q3")));
        journal.appendSegment(CapturedSegment(SpeakerTrack::system, 1.5, 2.25, QStringLiteral("Buongiorno")));
        clock_.advance(talvo::seconds(1.7));
        journal.appendNote(note(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000001}"), QStringLiteral("Prezzo")));
        journal.appendNoteRemoved(QUuid::fromString(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000001}")));
        journal.close();
    }
    const QList<QByteArray> lines = readFile(QFileInfo(journalPath()).fileName()).split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines and what follows the last line feed
    EXPECT_TRUE(lines[0].startsWith(R"({"at":"2024-05-01T10:00:00Z","header":{)")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(R"("title":"Demo/Q3")")) << "forward slashes are not escaped";
    EXPECT_TRUE(lines[0].endsWith(R"(},"kind":"header","v":1})"));
    EXPECT_EQ(lines[1],
              R"({"at":"2024-05-01T10:00:00Z","kind":"segment","segment":{"end":2.25,"start":1.5,"text":"Buongiorno",)"
              R"("track":"system"},"v":1})");
    EXPECT_EQ(lines[2],
              R"({"at":"2024-05-01T10:00:01Z","kind":"note","note":{"id":"0A1B2C3D-0000-4000-8000-000000000001",)"
              R"("offset":12.5,"text":"Prezzo"},"v":1})");
    EXPECT_EQ(
        lines[3],
        R"({"at":"2024-05-01T10:00:01Z","kind":"noteRemoved","noteID":"0A1B2C3D-0000-4000-8000-000000000001","v":1})");
    EXPECT_TRUE(lines[4].isEmpty());

    const MeetingJournal::Contents contents = MeetingJournal::read(journalPath());
    ASSERT_TRUE(contents.header);
    EXPECT_EQ(*contents.header, header(QStringLiteral("Demo/Q3")));
    EXPECT_EQ(contents.segments.size(), 1);
    EXPECT_TRUE(contents.notes.isEmpty());
    EXPECT_EQ(contents.validLines, 4);
    EXPECT_FALSE(contents.hadTruncatedTail);
}

TEST_F(MeetingJournalTest, FileIsPrivateAndNamedAfterAUuidOnly)
{
    {
        MeetingJournal journal(MeetingJournal::journalURL(path(QStringLiteral("rec/a")), meetingID), clock_);
    }
    EXPECT_EQ(QFileInfo(path(QStringLiteral("rec/a"))).permissions() & 0x0077, 0) << "folder is 0700";
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("rec/a/") + meetingID + QStringLiteral(".journal.jsonl")))
                         .constData(),
                     &info),
              0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(MeetingJournal::doneURL(folder(), meetingID), path(meetingID + QStringLiteral(".journal.done")));

    LogCapture log;
    for (const QString& bad :
         {QStringLiteral("../evil"), QStringLiteral("a/b"), QString(), QStringLiteral("6F1C2D3E")}) {
        try {
            MeetingJournal::journalURL(folder(), bad);
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const MeetingJournalError& error) {
            EXPECT_EQ(error.kind(), MeetingJournalError::Kind::invalidIdentifier);
        }
    }
    EXPECT_TRUE(log.contains(u"MeetingJournal", QtCriticalMsg, u"non valido"));
}

// Segment lines are the frequent ones: a burst costs one sync per interval,
// while header and note lines are made durable at once.
TEST_F(MeetingJournalTest, FiftySegmentsWithinTheIntervalCostOneSync)
{
    MeetingJournal journal(journalPath(), clock_, MeetingJournal::defaultSyncInterval, countingSync());
    journal.appendSegment(CapturedSegment(SpeakerTrack::microphone, 0, 1, QStringLiteral("0")));
    ASSERT_EQ(journal.syncCount(), 0); // also waits until the deferred sync is scheduled
    for (int i = 1; i < 50; ++i) {
        clock_.advance(100ms);
        journal.appendSegment(CapturedSegment(SpeakerTrack::microphone, i, i + 1, QString::number(i)));
    }
    EXPECT_EQ(journal.syncCount(), 0);
    clock_.advance(5s - 49 * 100ms);
    EXPECT_EQ(journal.syncCount(), 1);
    EXPECT_EQ(syncs_.load(), 1);

    journal.appendNote(note(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000002}"), QStringLiteral("n")));
    EXPECT_EQ(journal.syncCount(), 2) << "a note is synced at once";
    clock_.advance(30s);
    EXPECT_EQ(journal.syncCount(), 2) << "nothing left to sync";
    EXPECT_EQ(MeetingJournal::read(journalPath()).segments.size(), 50);
}

TEST_F(MeetingJournalTest, FailedSyncIsCountedAndRetriedByTheNext)
{
    std::atomic<bool> failSync{true};
    MeetingJournal journal(journalPath(), clock_, MeetingJournal::defaultSyncInterval, [&](int fd) {
        if (failSync.load()) {
            errno = EIO;
            return -1;
        }
        return ::fdatasync(fd);
    });
    LogCapture log;
    journal.appendHeader(header(QStringLiteral("x")));
    EXPECT_EQ(journal.writeFailures(), 1);
    EXPECT_EQ(journal.syncCount(), 0);
    EXPECT_TRUE(log.contains(u"MeetingJournal", QtCriticalMsg, u"Sincronizzazione del diario fallita"));
    failSync = false;
    journal.flush();
    EXPECT_EQ(journal.syncCount(), 1) << "the line stayed dirty and is synced by the next sync";
}

// A full disk fails every line, some a second: the log gets one line when
// the writes start failing and one when they work again, per outage.
TEST_F(MeetingJournalTest, LogsOneLinePerOutageOfWrites)
{
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, previousHandler);
    });
    // No byte more fits in the file (the size limit fails write(2) as a full disk does).
    const auto fillUp = [&] {
        rlimit full = unlimited;
        full.rlim_cur = rlim_t(QFileInfo(journalPath()).size());
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    };

    MeetingJournal journal(journalPath(), clock_);
    journal.appendHeader(header(QStringLiteral("x")));
    journal.flush();
    LogCapture log;
    for (int outage = 1; outage <= 2; ++outage) {
        SCOPED_TRACE(outage);
        fillUp();
        for (int i = 0; i < 20; ++i)
            journal.appendSegment(CapturedSegment(SpeakerTrack::microphone, i, i + 1, QStringLiteral("persa")));
        journal.appendNote(note(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000004}"), QStringLiteral("persa")));
        journal.flush();
        EXPECT_EQ(journal.writeFailures(), 21 * outage);
        EXPECT_EQ(log.count(u"MeetingJournal", QtCriticalMsg), outage) << log.dump().toStdString();

        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        journal.appendSegment(CapturedSegment(SpeakerTrack::system, 30, 31, QStringLiteral("scritta")));
        journal.flush();
        EXPECT_EQ(log.count(u"MeetingJournal", QtInfoMsg), outage);
        EXPECT_TRUE(log.contains(u"MeetingJournal", QtInfoMsg, u"21 righe non scritte")) << log.dump().toStdString();
    }
    EXPECT_EQ(journal.writeFailures(), 42);
    const auto contents = MeetingJournal::read(journalPath());
    EXPECT_EQ(contents.segments.size(), 2);
    EXPECT_EQ(contents.skippedLines, 0);
}

TEST_F(MeetingJournalTest, LineWithNonFiniteTimeIsDroppedAlone)
{
    LogCapture log;
    {
        MeetingJournal journal(journalPath(), clock_);
        journal.appendSegment(CapturedSegment(SpeakerTrack::microphone, 1, 2, QStringLiteral("prima")));
        CapturedSegment broken(SpeakerTrack::microphone, 0, 0, QStringLiteral("rotta"));
        broken.start = std::numeric_limits<double>::quiet_NaN();
        journal.appendSegment(broken);
        broken.start = std::numeric_limits<double>::infinity();
        journal.appendSegment(broken);
        journal.appendSegment(CapturedSegment(SpeakerTrack::microphone, 3, 4, QStringLiteral("dopo")));
    }
    const auto contents = MeetingJournal::read(journalPath());
    ASSERT_EQ(contents.segments.size(), 2);
    EXPECT_EQ(contents.segments[0].text, QStringLiteral("prima"));
    EXPECT_EQ(contents.segments[1].text, QStringLiteral("dopo"));
    EXPECT_EQ(contents.skippedLines, 0);
    EXPECT_EQ(log.count(u"MeetingJournal", QtCriticalMsg), 2);
    EXPECT_TRUE(log.contains(u"MeetingJournal", QtCriticalMsg, u"Riga del diario non codificabile (segment)"));
}

TEST_F(MeetingJournalTest, AppendsAfterCloseWriteNothing)
{
    MeetingJournal journal(journalPath(), clock_);
    journal.appendHeader(header(QStringLiteral("x")));
    journal.close();
    const QByteArray before = readFile(QFileInfo(journalPath()).fileName());
    LogCapture log;
    journal.appendNote(note(QStringLiteral("{0a1b2c3d-0000-4000-8000-000000000003}"), QStringLiteral("tardi")));
    journal.flush();
    EXPECT_EQ(readFile(QFileInfo(journalPath()).fileName()), before);
    EXPECT_EQ(journal.writeFailures(), 0);
    EXPECT_TRUE(log.entries().isEmpty());
}

TEST_F(MeetingJournalTest, ReopeningATornFileEndsTheBrokenLineFirst)
{
    {
        MeetingJournal journal(journalPath(), clock_);
        journal.appendHeader(header(QStringLiteral("x")));
    }
    const QString name = QFileInfo(journalPath()).fileName();
    writeFile(name, readFile(name) + R"({"at":"2024-05-01T10:00:00Z","kind":"seg)");
    EXPECT_TRUE(MeetingJournal::read(journalPath()).hadTruncatedTail);
    {
        MeetingJournal journal(journalPath(), clock_);
        journal.appendSegment(CapturedSegment(SpeakerTrack::system, 1, 2, QStringLiteral("dopo")));
    }
    const auto contents = MeetingJournal::read(journalPath());
    EXPECT_EQ(contents.validLines, 2);
    EXPECT_EQ(contents.skippedLines, 1);
    EXPECT_FALSE(contents.hadTruncatedTail);
    ASSERT_EQ(contents.segments.size(), 1);
    EXPECT_EQ(contents.segments[0].text, QStringLiteral("dopo"));
}

// ------------------------------------------------------------------ reading back

namespace {

QByteArray line(const char* kind, const char* at, const QByteArray& payload = {})
{
    QByteArray text = QByteArray(R"({"v":1,"kind":")") + kind + R"(","at":")" + at + '"';
    if (!payload.isEmpty())
        text += ',' + payload;
    return text + "}\n";
}

QByteArray noteLine(const char* at, const char* id, const char* text)
{
    return line("note", at, QByteArray(R"("note":{"id":")") + id + R"(","text":")" + text + R"(","offset":0})");
}

constexpr const char* idA = "AAAAAAAA-0000-4000-8000-000000000001";
constexpr const char* idB = "BBBBBBBB-0000-4000-8000-000000000002";

} // namespace

TEST(MeetingJournalReplay, TornTailAndBlankLines)
{
    const QByteArray good =
        line("segment", "2024-05-01T10:00:00Z", R"("segment":{"track":"microphone","start":1,"end":2,"text":"a"})");
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 valid;
        qint64 skipped;
        bool truncated;
    };
    const Case cases[] = {
        {"ends with a line feed", good + good, 2, 0, false},
        {"ends inside a line", good + good.left(20), 1, 0, true},
        {"single line without line feed", good.chopped(1), 0, 0, true},
        {"blank line in the middle", good + "\n" + good, 2, 0, false},
        {"only blank lines", "\n\n\n", 0, 0, false},
        {"unknown kind", good + line("summary", "2024-05-01T10:00:00Z"), 1, 1, false},
        {"no at",
         good
             + R"({"v":1,"kind":"header"})"
               "\n",
         1, 1, false},
        {"not JSON", "garbage\n" + good, 1, 1, false},
        {"kind without payload", line("segment", "2024-05-01T10:00:00Z"), 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contents = MeetingJournal::contents(c.bytes);
        EXPECT_EQ(contents.validLines, c.valid);
        EXPECT_EQ(contents.skippedLines, c.skipped);
        EXPECT_EQ(contents.hadTruncatedTail, c.truncated);
    }
    const auto blanks = MeetingJournal::contents("\n\n");
    EXPECT_TRUE(blanks.isEmpty());
    EXPECT_FALSE(blanks.lastEventAt);
}

TEST(MeetingJournalReplay, NotesHeadersAndLastEvent)
{
    // note A, removed, written again: present once and no longer removed.
    // note B twice: the second version at the first one's place.
    const QByteArray bytes = noteLine("2024-05-01T10:00:05Z", idA, "a1") + noteLine("2024-05-01T10:00:06Z", idB, "b1")
        + line("noteRemoved", "2024-05-01T10:00:07Z", QByteArray(R"("noteID":")") + idA + '"')
        + noteLine("2024-05-01T10:00:03Z", idA, "a2") + noteLine("2024-05-01T10:00:04Z", idB, "b2")
        + line("noteRemoved", "2024-05-01T10:00:02Z", R"("noteID":"CCCCCCCC-0000-4000-8000-000000000003")")
        + line("header", "2024-05-01T10:00:01Z",
               R"("header":{"id":"x","title":"primo","startedAt":"2024-05-01T09:00:00Z","roster":{"attendees":[],)"
               R"("knownExternalsCount":0,"counterpartIsManual":false}})")
        + line("header", "2024-05-01T10:00:00Z",
               R"("header":{"id":"x","title":"secondo","startedAt":"2024-05-01T09:00:00Z","roster":{"attendees":[],)"
               R"("knownExternalsCount":0,"counterpartIsManual":false},"ownerSubject":null})");
    const auto contents = MeetingJournal::contents(bytes);
    ASSERT_EQ(contents.notes.size(), 2);
    EXPECT_EQ(contents.notes[0].text, QStringLiteral("b2"));
    EXPECT_EQ(contents.notes[1].text, QStringLiteral("a2"));
    EXPECT_EQ(contents.removedNoteIDs,
              QSet<QUuid>{QUuid::fromString(QStringLiteral("CCCCCCCC-0000-4000-8000-000000000003"))});
    ASSERT_TRUE(contents.header);
    EXPECT_EQ(contents.header->title, QStringLiteral("secondo"));
    EXPECT_FALSE(contents.header->ownerSubject);
    ASSERT_TRUE(contents.lastEventAt);
    EXPECT_EQ(*contents.lastEventAt, *Date::fromIso8601(QStringLiteral("2024-05-01T10:00:07Z")))
        << "the latest, whatever the order";
    EXPECT_EQ(contents.validLines, 8);
    EXPECT_FALSE(contents.isEmpty());
}

// ------------------------------------------------------------------ crash loop

namespace {
constexpr const char* childFileVariable = "TALVO_JOURNAL_CRASH_FILE";
constexpr const char* childRunVariable = "TALVO_JOURNAL_CRASH_RUN";

QString label(int run, int index) { return QStringLiteral("%1:%2").arg(run).arg(index); }
} // namespace

// The child side of the crash loop, started by the test below in a process
// of its own: appends segment and note lines without end and reports, after
// each flush, how many lines are on the disk. Not run on its own.
TEST(JournalCrashChild, DISABLED_AppendsUntilKilled)
{
    const QString file = qEnvironmentVariable(childFileVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "only started by MeetingJournalCrash";
    const int run = qEnvironmentVariableIntValue(childRunVariable);
    MeetingJournal journal(file, talvo::Clock::system());
    journal.appendHeader(header(QStringLiteral("run %1").arg(run)));
    for (int index = 0; index < 1'000'000; ++index) {
        if (index % 4 == 3)
            journal.appendNote(MeetingNote{QUuid::createUuid(), label(run, index), 0});
        else
            journal.appendSegment(CapturedSegment(SpeakerTrack::microphone, index, index + 1, label(run, index)));
        if (index % 4 == 3) {
            journal.flush();
            std::cout << "ack " << index << std::endl;
        }
    }
}

TEST_F(MeetingJournalTest, LinesSurviveRepeatedKillsAndTornTails)
{
    const QString file = journalPath();
    QRandomGenerator random(20240501);
    constexpr int runs = 16;
    QList<int> acked; // the last line of each run known to be on the disk
    // Broken last lines: left as a power cut would, or by a kill that landed
    // inside a write crossing a page of the file (Linux keeps the part already
    // copied). Each becomes one unreadable line once the next run ends it.
    int tornLines = 0;

    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(childFileVariable), file);
        environment.insert(QLatin1String(childRunVariable), QString::number(run));
        child.setProcessEnvironment(environment);
        child.setStandardErrorFile(path(QStringLiteral("child-%1.err").arg(run)));
        child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=JournalCrashChild.DISABLED_AppendsUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(30'000));

        const int wanted = 1 + static_cast<int>(random.bounded(6));
        int seen = 0;
        int lastAck = -1;
        QByteArray pending;
        while (seen < wanted) {
            ASSERT_TRUE(child.waitForReadyRead(30'000)) << "child stopped reporting";
            pending += child.readAllStandardOutput();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray text = pending.left(end);
                pending.remove(0, end + 1);
                if (text.startsWith("ack ")) {
                    lastAck = text.mid(4).toInt();
                    ++seen;
                }
            }
        }
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(30'000));
        acked.append(lastAck);

        const auto contents = MeetingJournal::read(file);
        SCOPED_TRACE(QStringLiteral("run %1").arg(run).toStdString());
        const bool tornByKill = contents.hadTruncatedTail;
        EXPECT_EQ(contents.skippedLines, tornLines) << "only the torn lines are unreadable";
        ASSERT_TRUE(contents.header);
        EXPECT_EQ(contents.header->title, QStringLiteral("run %1").arg(run));

        // Every run's lines are in the file in order, without a gap, at
        // least up to its last acknowledged line.
        QList<QList<int>> indices(run + 1);
        const auto collect = [&](const QString& text) {
            const QStringList parts = text.split(u':');
            ASSERT_EQ(parts.size(), 2);
            indices[parts[0].toInt()].append(parts[1].toInt());
        };
        for (const auto& segment : contents.segments)
            collect(segment.text);
        for (const auto& n : contents.notes)
            collect(n.text);
        qint64 lines = 0;
        for (int r = 0; r <= run; ++r) {
            std::sort(indices[r].begin(), indices[r].end());
            ASSERT_GE(indices[r].size(), acked[r] + 1) << "run " << r << " lost a synced line";
            for (int i = 0; i < indices[r].size(); ++i)
                ASSERT_EQ(indices[r][i], i) << "run " << r << " has a gap";
            lines += indices[r].size();
        }
        EXPECT_EQ(contents.validLines, lines + run + 1) << "every line plus one header a run";

        if (run % 3 == 1) {
            writeFile(QFileInfo(file).fileName(),
                      readFile(QFileInfo(file).fileName()) + R"({"at":"2024-05-01T10:00:00Z","kind":"segm)");
            if (!tornByKill)
                ++tornLines;
        }
        if (tornByKill)
            ++tornLines;
    }
}
