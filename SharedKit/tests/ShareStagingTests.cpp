/*
 * Stages shared files into a temporary folder and checks what is on disk after a success, a
 * refusal or a failure. stage() takes the extension from the source, copies the bytes to a
 * .partial file and then moves that to the final name, so the names in the folder tell how far it
 * got. staleFiles() later judges a file by the time at the front of its name. The last test covers
 * the text values of the watch enums.
 */
#include "SharedKit/ShareStaging.h"

#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace talvo::sharedkit {
namespace {

using talvo::testing::TempFolderTest;

// The extension is what follows the last dot of the path, in lower case: a.tar.gz gives gz, and
// the query of Report.PDF has no effect. Letters outside ASCII pass, as in café. A hyphen, an
// underscore, an emoji, nothing after the dot or the six characters of mpeg4x give the fallback.
TEST(ShareFileExtensionTest, PlainShortExtensionsOnly)
{
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"file:///tmp/Scan.JPG", "jpg"},
        {"file:///tmp/voice.m4a", "m4a"},
        {"file:///tmp/a.tar.gz", "gz"},
        {"file:///tmp/caffè.café", "café"},
        {"https://cdn.example.com/x/Report.PDF?download=1", "pdf"},
        {"file:///tmp/archive.tar-gz", "bin"},
        {"file:///tmp/movie.mpeg4x", "bin"},
        {"file:///tmp/notes", "bin"},
        {"file:///tmp/trailing.", "bin"},
        {"file:///tmp/x.mp_3", "bin"},
        {"file:///tmp/x.a😀", "bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ShareFileStaging::fileExtension(QUrl(QString::fromUtf8(c.source)), QStringLiteral("bin")),
                  QString::fromUtf8(c.expected));
    }
    // staleFiles() depends on the milliseconds standing first, before the underscore and the id.
    EXPECT_EQ(ShareFileStaging::stagedBaseName(1700000000000, QStringLiteral("abc")), u"1700000000000_abc");
}

class ShareFileStagingTest : public TempFolderTest {
protected:
    QUrl staging() const { return QUrl::fromLocalFile(path(QStringLiteral("staging"))); }
    QUrl source(const QString& name, const QByteArray& content) const
    {
        writeFile(QStringLiteral("sources/") + name, content);
        return QUrl::fromLocalFile(path(QStringLiteral("sources/") + name));
    }
    // Hidden entries are listed too, so a leftover under a dot name would show up. A folder that
    // does not exist gives an empty list, just like an empty one.
    QStringList stagedNames() const
    {
        return QDir(path(QStringLiteral("staging")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(ShareFileStagingTest, CopiesIntoAPrivateFolderUnderTheStagedName)
{
    const QByteArray picture(300000, 'p');
    const QString name = ShareFileStaging::stage(source(QStringLiteral("Scan.JPG"), picture), staging(),
                                                 QStringLiteral("1700_abc"), QStringLiteral("bin"));
    EXPECT_EQ(name, u"1700_abc.jpg");
    EXPECT_EQ(readFile(QStringLiteral("staging/1700_abc.jpg")), picture);
    EXPECT_EQ(stagedNames(), QStringList{name}) << "no .partial is left";
    // The mask is hexadecimal, not octal: Qt's flags use one hex digit each for user, group and
    // others, and the mask drops the separate owner digit. The result must be 0x0700, so a right
    // for group or others fails the test.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("staging"))).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("staging/1700_abc.jpg"))).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(readFile(QStringLiteral("sources/Scan.JPG")), picture) << "the source stays";
}

TEST_F(ShareFileStagingTest, StagingTheSameNameAgainReplacesTheFile)
{
    ShareFileStaging::stage(source(QStringLiteral("a.m4a"), "first"), staging(), QStringLiteral("1_x"),
                            QStringLiteral("bin"));
    // The second copy has to overwrite this leftover and then move it away; otherwise old bytes or
    // a stray .partial would remain.
    writeFile(QStringLiteral("staging/1_x.m4a.partial"), "left by a crash");
    ShareFileStaging::stage(source(QStringLiteral("b.m4a"), "second"), staging(), QStringLiteral("1_x"),
                            QStringLiteral("bin"));
    EXPECT_EQ(readFile(QStringLiteral("staging/1_x.m4a")), "second");
    EXPECT_EQ(stagedNames(), QStringList{QStringLiteral("1_x.m4a")});
}

TEST_F(ShareFileStagingTest, NamesThatWouldLeaveTheFolderAreRefusedBeforeWriting)
{
    const QUrl picture = source(QStringLiteral("p.jpg"), "p");
    // A source without an extension makes the fallback part of the name, which is how the last
    // case brings its slashes in.
    const QUrl noExtension = source(QStringLiteral("note"), "n");
    const struct {
        const char* name;
        QUrl source;
        QString baseName;
        QString fallback;
    } cases[] = {
        {"empty", picture, QString(), QStringLiteral("bin")},
        {"dot", picture, QStringLiteral("."), QStringLiteral("bin")},
        {"dot dot", picture, QStringLiteral(".."), QStringLiteral("bin")},
        {"slash", picture, QStringLiteral("1_../../escape"), QStringLiteral("bin")},
        {"nul", picture, QStringLiteral("1_a") + QChar(0) + QStringLiteral("b"), QStringLiteral("bin")},
        {"slash in the fallback", noExtension, QStringLiteral("1_a"), QStringLiteral("x/../../y")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ShareFileStaging::stage(c.source, staging(), c.baseName, c.fallback);
            ADD_FAILURE() << "staged";
        } catch (const ShareStagingError& error) {
            EXPECT_EQ(error.kind(), ShareStagingError::Kind::invalidName);
        }
        // There is no staging folder before a case runs, so its absence afterwards shows that the
        // name was refused before the folder was made.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("staging")))) << "nothing was written";
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("escape.jpg"))));
    }
}

TEST_F(ShareFileStagingTest, FailedMoveLeavesThePartialCopy)
{
    // A folder in the way of the final name: rename(2) cannot replace it.
    writeFile(QStringLiteral("staging/1_x.jpg/keep.txt"), "kept");
    try {
        ShareFileStaging::stage(source(QStringLiteral("p.jpg"), "picture"), staging(), QStringLiteral("1_x"),
                                QStringLiteral("bin"));
        ADD_FAILURE() << "staged";
    } catch (const ShareStagingError& error) {
        // The copy succeeds and the last step fails, so the kind is move. The test wants a system
        // error code but leaves its value open.
        EXPECT_EQ(error.kind(), ShareStagingError::Kind::move);
        EXPECT_NE(error.code(), 0);
    }
    // The copy is complete under its .partial name, and its old number lets staleFiles() list it
    // later.
    EXPECT_EQ(readFile(QStringLiteral("staging/1_x.jpg.partial")), "picture");
    EXPECT_EQ(readFile(QStringLiteral("staging/1_x.jpg/keep.txt")), "kept") << "what was in the way is untouched";
}

TEST_F(ShareFileStagingTest, UnreadableSourceLeavesNothing)
{
    const QUrl missing = QUrl::fromLocalFile(path(QStringLiteral("sources/missing.jpg")));
    try {
        ShareFileStaging::stage(missing, staging(), QStringLiteral("1_x"), QStringLiteral("bin"));
        ADD_FAILURE() << "staged";
    } catch (const ShareStagingError& error) {
        // The folder is no obstacle here; the missing source fails the copy step, and its ENOENT
        // has to reach the caller.
        EXPECT_EQ(error.kind(), ShareStagingError::Kind::copy);
        EXPECT_EQ(error.code(), ENOENT);
    }
    EXPECT_TRUE(stagedNames().isEmpty());
}

TEST_F(ShareFileStagingTest, FolderThatCannotBeCreated)
{
    // With a regular file in the place of the parent folder, blocked/staging cannot be made,
    // whatever rights the user has.
    writeFile(QStringLiteral("blocked"), "a file, not a folder");
    try {
        ShareFileStaging::stage(source(QStringLiteral("p.jpg"), "p"),
                                QUrl::fromLocalFile(path(QStringLiteral("blocked/staging"))), QStringLiteral("1_x"),
                                QStringLiteral("bin"));
        ADD_FAILURE() << "staged";
    } catch (const ShareStagingError& error) {
        EXPECT_EQ(error.kind(), ShareStagingError::Kind::createFolder);
    }
}

// Age comes from the number in the name, not from the file's own times: these files are all
// freshly written, yet seven of them are stale.
TEST_F(ShareFileStagingTest, StaleFilesAreTheUnclaimedOnesOlderThanADay)
{
    const Date now = Date::fromSecondsSince1970(1800000000);
    // The cut-off is (now - 86400 s) in milliseconds: 1799913600000.
    const struct {
        // The comparison is strict: 1799913600000 equals the cut-off and stays, while
        // 1799913599999 is one millisecond older and is listed. An underscore in front is skipped
        // and a sign is read with the number, so -5 is a time before 1970. Twenty nines do not fit
        // 64 bits and full-width digits are not read as a number, so those files are left alone,
        // as are the .json file and the one with a leading dot.
        const char* name;
        bool stale;
    } files[] = {
        {"1700000000000_a.m4a", true},
        {"1700000000000_a.json", false},
        {"1700000000000_a.m4a.partial", true},
        {"1700000000000_kept.jpg", false},
        {"notes.txt", false},
        {"abc_1.m4a", false},
        {"1799913600000_cutoff.jpg", false},
        {"1799913599999_before.jpg", true},
        {"1799913600001_after.jpg", false},
        {"_1700000000000_lead.m4a", true},
        {"+1700000000000_plus.m4a", true},
        {"-5_negative.m4a", true},
        {"1700000000000", true},
        {"99999999999999999999_overflow.m4a", false},
        {"１７_fullwidth.m4a", false},
        {".1700000000000_hidden", false},
    };
    QStringList expected;
    for (const auto& f : files) {
        writeFile(QStringLiteral("staging/") + QString::fromUtf8(f.name), "x");
        if (f.stale)
            expected.append(path(QStringLiteral("staging/") + QString::fromUtf8(f.name)));
    }
    QStringList found;
    // The kept name is old enough to be stale; naming it in the set is what leaves it out.
    for (const QUrl& url : ShareFileStaging::staleFiles(staging(), {QStringLiteral("1700000000000_kept.jpg")}, now))
        found.append(url.toLocalFile());
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(stagedNames().size(), static_cast<qsizetype>(std::size(files))) << "nothing is deleted";
}

TEST_F(ShareFileStagingTest, StaleFilesOfAnUnusableFolderOrDateAreNone)
{
    // This file is stale by its name, as the last call shows, so the empty results before it come
    // from the missing folder and the dates. Neither NaN nor 1e300 gives a cut-off that fits a
    // 64-bit count of milliseconds.
    writeFile(QStringLiteral("staging/1_a.m4a"), "x");
    const QSet<QString> none;
    EXPECT_TRUE(ShareFileStaging::staleFiles(QUrl::fromLocalFile(path(QStringLiteral("missing"))), none,
                                             Date::fromSecondsSince1970(1800000000))
                    .isEmpty());
    EXPECT_TRUE(
        ShareFileStaging::staleFiles(staging(), none, Date{std::numeric_limits<double>::quiet_NaN()}).isEmpty());
    EXPECT_TRUE(ShareFileStaging::staleFiles(staging(), none, Date{1e300}).isEmpty());
    EXPECT_EQ(ShareFileStaging::staleFiles(staging(), none, Date::fromSecondsSince1970(1800000000)).size(), 1);
}

TEST(WatchVocabularyTest, RawValues)
{
    // Raw values match whole and with their case, so snooze and VoiceNote give nullopt instead of
    // the nearest value.
    EXPECT_EQ(allCases<WatchAction>(), (QList<WatchAction>{WatchAction::completeMove, WatchAction::snoozeMove}));
    EXPECT_EQ(fromRawValue<WatchAction>(QStringLiteral("snoozeMove")), WatchAction::snoozeMove);
    EXPECT_EQ(fromRawValue<WatchAction>(QStringLiteral("snooze")), std::nullopt);
    EXPECT_EQ(rawValue(WatchAction::completeMove), u"completeMove");
    EXPECT_EQ(fromRawValue<WatchFileKind>(QStringLiteral("voiceNote")), WatchFileKind::voiceNote);
    EXPECT_EQ(fromRawValue<WatchFileKind>(QStringLiteral("VoiceNote")), std::nullopt);
    EXPECT_EQ(WatchComplicationKind::all(),
              (QStringList{QStringLiteral("WatchMovesComplication"), QStringLiteral("WatchPipelineComplication")}));
}

} // namespace
} // namespace talvo::sharedkit
