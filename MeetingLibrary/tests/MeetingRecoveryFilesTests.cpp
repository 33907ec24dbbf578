/*
 * Checks the file side of meeting recovery against real files in a temporary folder: grouping a
 * folder's files by meeting, renaming sidecars once they are done with, finding a free name and
 * recognising audio tracks. Two further suites need no folder and check identifiers and the
 * merging of transcripts on values alone. The file tests create files by name, call the function
 * under test, then compare paths or the names left on disk. Failures are provoked by a file system
 * that refuses one chosen move.
 */
#include "MeetingLibrary/MeetingRecovery.h"

#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace talvo::library {
namespace {

namespace Recovery = MeetingRecovery;
using meeting::TranscriptSegment;

// Already in canonical upper case, so it can stand as the expected result too. The identifier test
// edits it by position (an F at 1, an E at 34, hyphens at 8 and 23) and swaps its F for G, so
// another value must keep those places.
const QString kID = QStringLiteral("6F1C2B3A-4D5E-4F60-8172-93A4B5C6D7E8");

// A file system whose moves of one name fail, as on a read-only entry.
class RefusingMoves final : public StoreFileSystem {
public:
    explicit RefusingMoves(QString refused) : refused_(std::move(refused)) {}
    void move(const QString& from, const QString& to) override
    {
        // Only the source's last component is compared, and the throw comes before the real move,
        // so the refused file stays under its old name.
        if (lastComponent(from) == refused_)
            throw StoreError(QStringLiteral("POSIX"), 13, QStringLiteral("Permission denied"), from);
        StoreFileSystem::move(from, to);
    }

private:
    QString refused_;
};

class RecoveryFiles : public talvo::testing::TempFolderTest {
protected:
    // The content is filler: these tests go by names and places.
    void touch(const QString& name, qsizetype bytes = 4) { writeFile(name, QByteArray(bytes, 'x')); }
    QStringList names() const
    {
        QStringList list = QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        // Sorted by character code, so expected lists must be written in that order: "-" comes
        // before ".", which puts ".journal-2.done" ahead of ".journal.done".
        list.sort();
        return list;
    }
};

TEST_F(RecoveryFiles, TheScanGroupsFilesByMeetingAndIgnoresTheRest)
{
    // Only the journal is written in lower case. Its group must still be found under the
    // upper-case key, while its path keeps the spelling on disk.
    const QString lower = kID.toLower();
    for (const QString& name :
         {kID + "-mic.aac", kID + "-mic.M4A", kID + "-system.aac", lower + ".journal.jsonl", kID + ".rescue.json",
          kID + ".rescue-reduced.json", kID + "-mix.m4a", kID + "-mic.wav", QStringLiteral(".recording.lock"),
          QStringLiteral(".recovery-held.json"), QStringLiteral(".journal.jsonl"),
          QStringLiteral("not-a-uuid.journal.jsonl"), QStringLiteral("meeting-mic.aac")})
        touch(name);
    QDir(folder()).mkdir(QStringLiteral("Scarti"));
    QDir(folder()).mkdir(QStringLiteral("Cestino"));
    // A second meeting with nothing but done names: it still gets a group, with the flag set and
    // no paths.
    const QString archivedOnly = QStringLiteral("0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9");
    touch(archivedOnly + ".journal.done");
    touch(archivedOnly + ".rescue.done.json");
    touch(archivedOnly + ".rescue-reduced.done.json");

    const auto groups = Recovery::filesByMeeting(folder(), StoreFileSystem::standard());
    ASSERT_EQ(groups.size(), 2);
    // One identifier in two letter cases is one recording.
    const Recovery::SessionFiles& files = groups.value(kID);
    QStringList microphone = files.microphone;
    // The order within a group is not part of what is checked. Sorted, "M4A" precedes "aac"
    // because capitals have lower codes.
    microphone.sort();
    EXPECT_EQ(microphone, (QStringList{path(kID + "-mic.M4A"), path(kID + "-mic.aac")}));
    EXPECT_EQ(files.system, QStringList{path(kID + "-system.aac")});
    EXPECT_EQ(files.journal, path(lower + ".journal.jsonl"));
    EXPECT_EQ(files.rescue, path(kID + ".rescue.json"));
    EXPECT_EQ(files.reducedRescue, path(kID + ".rescue-reduced.json"));
    EXPECT_FALSE(files.hasArchivedSidecar);

    const Recovery::SessionFiles& archived = groups.value(archivedOnly);
    EXPECT_TRUE(archived.hasArchivedSidecar);
    EXPECT_EQ(archived, (Recovery::SessionFiles{{}, {}, std::nullopt, std::nullopt, std::nullopt, true}));

    // A folder that does not exist gives an empty result, not an error.
    EXPECT_TRUE(Recovery::filesByMeeting(path(QStringLiteral("missing")), StoreFileSystem::standard()).isEmpty());
}

TEST_F(RecoveryFiles, ArchivingTakesTheDoneNamesAndKeepsGoingPastAFailure)
{
    struct Case {
        const char* name;
        QStringList present;
        QString refusedMove;
        // False as soon as one move fails, even though the other sidecars have been renamed.
        bool result;
        QStringList after;
    };
    // A taken done name is not reused: with ".journal.done" present, the journal becomes
    // ".journal-2.done" and both remain.
    const Case cases[] = {
        {"nothing to archive", {}, {}, true, {}},
        {"all three",
         {kID + ".journal.jsonl", kID + ".rescue.json", kID + ".rescue-reduced.json"},
         {},
         true,
         {kID + ".journal.done", kID + ".rescue-reduced.done.json", kID + ".rescue.done.json"}},
        {"done name taken",
         {kID + ".journal.jsonl", kID + ".journal.done", kID + ".rescue.json"},
         {},
         true,
         {kID + ".journal-2.done", kID + ".journal.done", kID + ".rescue.done.json"}},
        {"journal refused",
         {kID + ".journal.jsonl", kID + ".rescue.json", kID + ".rescue-reduced.json"},
         kID + ".journal.jsonl",
         false,
         {kID + ".journal.jsonl", kID + ".rescue-reduced.done.json", kID + ".rescue.done.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so each starts by emptying it; a leftover done name would
        // change the next case's numbering.
        for (const QString& name : names())
            QFile::remove(path(name));
        for (const QString& name : c.present)
            touch(name);
        RefusingMoves files(c.refusedMove);
        EXPECT_EQ(Recovery::archiveSidecarFiles(kID, folder(), files), c.result);
        EXPECT_EQ(names(), c.after);
    }
}

TEST_F(RecoveryFiles, AFreeDestinationCountsUpBeforeTheExtension)
{
    touch(QStringLiteral("call-mic.aac"));
    touch(QStringLiteral("call-mic-2.aac"));
    // "call-mic.aac" and "-2" are both taken, so the count goes on to 3. A free path comes back
    // unchanged.
    EXPECT_EQ(Recovery::uniqueDestination(path(QStringLiteral("call-mic.aac")), StoreFileSystem::standard()),
              path(QStringLiteral("call-mic-3.aac")));
    EXPECT_EQ(Recovery::uniqueDestination(path(QStringLiteral("free.aac")), StoreFileSystem::standard()),
              path(QStringLiteral("free.aac")));
}

TEST_F(RecoveryFiles, OnlyTrackFilesOfOursInsideTheFolderAreTrusted)
{
    touch(kID + "-mic.aac");
    touch(kID + "-system-2.m4a");
    touch(QStringLiteral("notes.aac"));
    // The outside file has a valid track name, so only its location can be the reason for refusing
    // it.
    QTemporaryDir other;
    QFile outside(other.filePath(kID + "-mic.aac"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // The link's own path and name would pass; it is refused only if the link is followed to its
    // target.
    ASSERT_TRUE(QFile::link(outside.fileName(), path(kID + "-system.aac")));

    struct Case {
        QString path;
        bool trusted;
    };
    const Case cases[] = {
        {path(kID + "-mic.aac"), true},
        {path(kID + "-system-2.m4a"), true},
        {path(QStringLiteral("notes.aac")), false},
        {outside.fileName(), false},
        {path(kID + "-system.aac"), false}, // a link that leads outside
        {folder() + QStringLiteral("/../") + kID + "-mic.aac", false},
        {QStringLiteral("relative/") + kID + "-mic.aac", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Recovery::isAppAudioFile(c.path, {folder()}), c.trusted) << c.path.toStdString();
}

TEST(RecoveryIDs, AnIDIsAHyphenatedUUIDInUpperCaseAndNothingElse)
{
    struct Case {
        QString text;
        std::optional<QString> canonical;
    };
    const QString lower = kID.toLower();
    QString mixed = kID;
    mixed[1] = QLatin1Char('f');
    mixed[34] = QLatin1Char('e');
    // The edits from here on keep the length at 36, so a length check alone would not refuse them.
    QString wideDigit = kID;
    wideDigit[2] = QChar(0xFF11); // a fullwidth one
    QString accented = kID;
    // A letter, but not a hexadecimal digit.
    accented[35] = QChar(0x00C8);
    QString movedHyphen = kID;
    // The hyphen moves from position 8 to 9: the count of hyphens is right, their places are not.
    std::swap(movedHyphen[8], movedHyphen[9]);
    QString spaceForHyphen = kID;
    spaceForHyphen[23] = QLatin1Char(' ');
    // The all-zero identifier is refused while the one ending in 1 passes. The brace followed by
    // 35 characters is again 36 long, unlike the plain 35 and the 37.
    const Case cases[] = {
        {kID, kID},
        {lower, kID},
        {mixed, kID},
        {QStringLiteral("00000000-0000-0000-0000-000000000001"),
         QStringLiteral("00000000-0000-0000-0000-000000000001")},
        {QStringLiteral("00000000-0000-0000-0000-000000000000"), std::nullopt},
        {QLatin1Char('{') + kID + QLatin1Char('}'), std::nullopt},
        {QLatin1Char('{') + kID.left(35), std::nullopt},
        {kID.left(35), std::nullopt},
        {kID + QLatin1Char('0'), std::nullopt},
        {QString(kID).remove(QLatin1Char('-')), std::nullopt},
        {QString(kID).replace(QLatin1Char('F'), QLatin1Char('G')), std::nullopt},
        {wideDigit, std::nullopt},
        {accented, std::nullopt},
        {movedHyphen, std::nullopt},
        {spaceForHyphen, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("not-a-uuid"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Recovery::canonicalID(c.text), c.canonical);
    }
    // Two cases of one recording are one meeting.
    EXPECT_EQ(Recovery::canonicalID(mixed), Recovery::canonicalID(kID));
}

TEST(RecoveryMerge, TheLongestTranscriptIsTheBaseAndOverlapsAreDropped)
{
    const auto segment = [](double start, double end, const char* text) {
        return TranscriptSegment{start, end, std::nullopt, QString::fromUtf8(text)};
    };
    struct Case {
        const char* name;
        // The order matters: between lists that end at nearly the same time, the earlier one is
        // the base.
        QList<QList<TranscriptSegment>> lists;
        QList<TranscriptSegment> merged;
    };
    // A list reaching 600 beats one reaching 300, and "record" (0 to 300) is dropped whole because
    // it overlaps "a" and "b". An end later by 0.04 does not win over the earlier list. Touching
    // by 0.03, from 19.97 to 20, does not count as an overlap, so "b" and "c" both stay.
    const Case cases[] = {
        {"none", {{}, {}}, {}},
        {"journal reaches further",
         {{segment(0, 300, "record")}, {segment(0, 10, "a"), segment(290, 600, "b")}},
         {segment(0, 10, "a"), segment(290, 600, "b")}},
        {"ties within the tolerance keep the earlier base",
         {{segment(0, 600, "first")}, {segment(0.01, 600.04, "second")}},
         {segment(0, 600, "first")}},
        {"disjoint segments of later lists join, sorted",
         {{segment(10, 20, "b")}, {segment(0, 5, "a"), segment(19.97, 30, "c")}},
         {segment(0, 5, "a"), segment(10, 20, "b"), segment(19.97, 30, "c")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Recovery::mergeSegments(c.lists), c.merged);
    }
}

} // namespace
} // namespace talvo::library
