/*
 * Checks how a meeting snapshot reaches disk as JSON and comes back. A write first tries the whole
 * snapshot; if encoding or the writer fails, it tries once more without segments, and what already
 * lies at the complete name decides which name that second file gets. The tests compare the
 * reported outcome with what is then in the folder. Failures are forced through a writer object
 * passed to the write, or through numbers that JSON cannot hold.
 */
#include "MeetingLibrary/MeetingRescueFile.h"

#include "Support/SafeFiles.h"
#include "TestSupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>

using talvo::Date;
using talvo::FileError;
using talvo::FileStatus;
using talvo::library::MeetingRescueFile;
using talvo::meeting::MeetingNote;
using talvo::meeting::TranscriptSegment;
using Outcome = talvo::library::MeetingRescueFile::WriteOutcome;

namespace {

const QString meetingID = QStringLiteral("0B7E9A44-1D2C-4E3F-9A8B-7C6D5E4F3A2B");

// Each call builds an equal value, so a test can change its copy and still compare with a fresh
// one.
MeetingRescueFile rescueSnapshot()
{
    return MeetingRescueFile(meetingID, QStringLiteral("Rinnovo contratto"), Date::fromSecondsSince1970(1741079700),
                             Date::fromSecondsSince1970(1741083300), 3600.5,
                             {TranscriptSegment{0, 4.5, QStringLiteral("Io"), QStringLiteral("Buongiorno")}},
                             {MeetingNote{QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}")),
                                          QStringLiteral("Sconto 10%"), 30}},
                             QStringLiteral("/rec/a-mic.aac"), QStringLiteral("/rec/a-system.aac"),
                             QStringLiteral("sub-1"), QStringLiteral("discovery"));
}

// A writer that refuses the complete name only, like a full disk that still
// takes the smaller reduced file, or refuses everything.
struct RefusingWriter {
    enum class Refuse { completeOnce, always };
    Refuse refuse;
    int calls = 0;

    FileStatus operator()(const QString& path, const QByteArray& bytes)
    {
        ++calls;
        // Refusal goes by count, not by path: the reduced retry may use the complete name as well,
        // and a check on the path would refuse that too. With completeOnce, call 1 returns ENOSPC
        // and call 2 really writes.
        if (refuse == Refuse::always || calls == 1)
            return FileError{FileError::Step::write, path, ENOSPC};
        return talvo::atomicWrite(path, bytes);
    }
};

class RescueFileTest : public talvo::testing::TempFolderTest {
protected:
    QString complete() const { return MeetingRescueFile::filePath(folder(), meetingID); }
    QString reduced() const { return MeetingRescueFile::reducedFilePath(folder(), meetingID); }
};

} // namespace

TEST_F(RescueFileTest, CompleteWriteIsSortedPrettyJsonAndRemovesAReducedCopy)
{
    writeFile(QFileInfo(reduced()).fileName(), "{}");
    const Outcome outcome = rescueSnapshot().write(folder());
    EXPECT_EQ(outcome, Outcome::full(complete()));
    EXPECT_TRUE(outcome.hasFullCopy());
    EXPECT_FALSE(QFile::exists(reduced()));
    EXPECT_EQ(QFileInfo(complete()).fileName(), meetingID + QStringLiteral(".rescue.json"));

    const QByteArray text = readFile(QFileInfo(complete()).fileName());
    const QList<const char*> keys = {
        "durationSeconds", "id",        "microphoneAudioPath", "notes",       "ownerSubject",
        "segments",        "startedAt", "systemAudioPath",     "templateKey", "title",
        "version",         "writtenAt"};
    // The pattern below is a line break, exactly two spaces and the quoted key, so only top-level
    // keys match. A missing key gives -1, which is not greater than previous even for the first
    // key, and the check fails.
    qsizetype previous = -1;
    for (const char* key : keys) {
        const qsizetype at = text.indexOf(QByteArray("\n  \"") + key + '"');
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
    EXPECT_TRUE(text.contains("\"startedAt\" : \"2025-03-04T09:15:00Z\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"/rec/a-mic.aac\"")) << "slashes are not escaped";
    EXPECT_FALSE(text.contains("segmentsOmitted"));
    EXPECT_EQ(MeetingRescueFile::read(complete()), rescueSnapshot());
}

TEST_F(RescueFileTest, MinimalSnapshotLeavesOptionalKeysOut)
{
    MeetingRescueFile minimal(meetingID, QStringLiteral("t"), Date::fromSecondsSince1970(0),
                              Date::fromSecondsSince1970(60), std::nullopt, {}, {}, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt);
    ASSERT_EQ(minimal.write(folder()).kind(), Outcome::Kind::full);
    const QByteArray text = readFile(QFileInfo(complete()).fileName());
    // The last entry looks for the word null itself, so an absent value may not be written as null
    // either.
    for (const char* key : {"durationSeconds", "microphoneAudioPath", "systemAudioPath", "ownerSubject", "templateKey",
                            "segmentsOmitted", "null"})
        EXPECT_FALSE(text.contains(key)) << key;
    EXPECT_EQ(MeetingRescueFile::read(complete()), minimal);
}

// What is already at the complete name decides where the reduced snapshot goes:
// a complete snapshot on disk is never replaced by a reduced one.
TEST_F(RescueFileTest, ReducedFallbackNeverReplacesACompleteCopy)
{
    // Built by hand the way a fallback leaves it: no segments, and the flag that tells a dropped
    // transcript from an empty one.
    MeetingRescueFile earlierReduced = rescueSnapshot();
    earlierReduced.segments.clear();
    earlierReduced.segmentsOmitted = true;

    struct Case {
        const char* name;
        std::optional<QByteArray> onDisk;
        Outcome::Kind expected;
    };
    const Case cases[] = {
        {"nothing on disk", std::nullopt, Outcome::Kind::reduced},
        {"earlier complete copy", rescueSnapshot().encoded(), Outcome::Kind::reducedBesideFull},
        {"earlier reduced copy", earlierReduced.encoded(), Outcome::Kind::reduced},
        {"earlier file that is not JSON", QByteArray("{not json"), Outcome::Kind::reduced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. The reduced file left by the second case would otherwise
        // fail the check for its absence in the third.
        QFile::remove(complete());
        QFile::remove(reduced());
        if (c.onDisk)
            writeFile(QFileInfo(complete()).fileName(), *c.onDisk);

        MeetingRescueFile current = rescueSnapshot();
        // The new title tells the snapshot written now from the one already on disk.
        current.title = QStringLiteral("ultima versione");
        RefusingWriter writer{RefusingWriter::Refuse::completeOnce};
        const Outcome outcome = current.write(folder(), std::ref(writer));
        EXPECT_EQ(outcome.kind(), c.expected);
        // The path is the complete name in each case. With a reduced file beside it, that is the
        // older copy which still has its segments.
        EXPECT_EQ(outcome.path(), std::optional<QString>(complete()));

        const QString reducedTarget = c.expected == Outcome::Kind::reducedBesideFull ? reduced() : complete();
        const MeetingRescueFile written = MeetingRescueFile::read(reducedTarget);
        EXPECT_TRUE(written.segments.isEmpty());
        EXPECT_EQ(written.segmentsOmitted, std::optional<bool>(true));
        EXPECT_EQ(written.notes, rescueSnapshot().notes);
        EXPECT_EQ(written.title, QStringLiteral("ultima versione"));
        if (c.expected == Outcome::Kind::reducedBesideFull) {
            EXPECT_EQ(outcome, Outcome::reducedBesideFull(complete(), reduced()));
            EXPECT_TRUE(outcome.hasFullCopy());
            EXPECT_EQ(readFile(QFileInfo(complete()).fileName()), *c.onDisk) << "complete copy untouched";
        } else {
            EXPECT_FALSE(outcome.hasFullCopy());
            EXPECT_FALSE(QFile::exists(reduced()));
        }
    }
}

TEST_F(RescueFileTest, NonFiniteTimeFallsBackToTheReducedSnapshot)
{
    MeetingRescueFile broken = rescueSnapshot();
    // NaN has no JSON form, so the complete snapshot cannot be encoded. The bad value sits in a
    // segment, and the reduced snapshot succeeds because it drops the segments.
    broken.segments[0].start = std::numeric_limits<double>::quiet_NaN();
    const Outcome outcome = broken.write(folder());
    EXPECT_EQ(outcome, Outcome::reduced(complete()));
    EXPECT_TRUE(MeetingRescueFile::read(complete()).segments.isEmpty());

    // The duration stays in the reduced snapshot, so now both attempts fail.
    broken.durationSeconds = std::numeric_limits<double>::infinity();
    // Without this, the file from the first write would still be there for the absence check
    // below.
    QFile::remove(complete());
    EXPECT_EQ(broken.write(folder()).kind(), Outcome::Kind::failed) << "the reduced snapshot cannot encode either";
    EXPECT_FALSE(QFile::exists(complete()));
}

TEST_F(RescueFileTest, WriterThatAlwaysFailsReportsTheSecondFailureAndWritesNothing)
{
    RefusingWriter writer{RefusingWriter::Refuse::always};
    // std::ref passes this object and not a copy, so the calls counted during the write can be
    // read here afterwards.
    const Outcome outcome = rescueSnapshot().write(folder(), std::ref(writer));
    EXPECT_EQ(outcome.kind(), Outcome::Kind::failed);
    EXPECT_FALSE(outcome.path());
    EXPECT_EQ(writer.calls, 2);
    EXPECT_TRUE(outcome.failure().contains(complete())) << outcome.failure().toStdString();
    // Hidden files are listed as well, so a leftover with a dot name would be noticed.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(RescueFileTest, IdentifierMustBeAUuid)
{
    MeetingRescueFile evil = rescueSnapshot();
    // The id becomes part of the file name, and one with separators would lead out of the folder.
    // The write has to fail as a whole, without a reduced file.
    evil.id = QStringLiteral("../../etc/x");
    const Outcome outcome = evil.write(folder());
    EXPECT_EQ(outcome.kind(), Outcome::Kind::failed);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(RescueFileTest, ReadingAcceptsMissingOrNullOptionalsAndIgnoresUnknownKeys)
{
    // Three cases at once: segmentsOmitted is missing, ownerSubject is null and extra is unknown.
    // The id also shows that the UUID rule applies to writing and not to reading.
    writeFile(
        QStringLiteral("x.rescue.json"),
        R"({"version":1,"id":"a","title":"t","startedAt":"2025-03-04T09:15:00Z","writtenAt":"2025-03-04T09:16:00Z",
                  "segments":[],"notes":[],"ownerSubject":null,"extra":true})");
    const MeetingRescueFile read = MeetingRescueFile::read(path(QStringLiteral("x.rescue.json")));
    EXPECT_FALSE(read.segmentsOmitted);
    EXPECT_FALSE(read.ownerSubject);
    EXPECT_EQ(read.writtenAt, Date::fromSecondsSince1970(1741079760));

    // writtenAt is not optional: without it, reading throws instead of filling in a date.
    writeFile(QStringLiteral("y.rescue.json"),
              R"({"version":1,"id":"a","title":"t","startedAt":"2025-03-04T09:15:00Z","segments":[],"notes":[]})");
    EXPECT_THROW(MeetingRescueFile::read(path(QStringLiteral("y.rescue.json"))),
                 talvo::library::MeetingRescueFileError);
}
