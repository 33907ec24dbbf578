/*
 * Exercises file helpers against a real temporary folder: an atomic write, private folder
 * creation, a check on identifier text and a check that a path stays under a root. The write and
 * folder tests inspect the disk after the call, comparing content, permission bits and the full
 * folder listing, so a leftover temporary file fails them as surely as wrong bytes. Failure cases
 * look at the reported step and, where asserted, the errno value, then confirm that the existing
 * files are untouched. The path tests build a small tree of symlinks first and judge every path
 * against it.
 */
#include "Support/SafeFiles.h"

#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo {
namespace {

// Keeps the permission bits along with setuid, setgid and sticky, and drops the file type. A
// failed stat gives -1, which equals no real mode, so a missing file fails the comparison in the
// caller.
int modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

// Hidden and system entries are included so that a dot-named temporary or a broken symlink would
// show up in the listing. Sorting by name lets callers compare with a fixed list.
QStringList everyEntry(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class AtomicWriteTest : public testing::TempFolderTest {};

TEST_F(AtomicWriteTest, ReplacesTheContentAndLeavesNoTemporaryBehind)
{
    // The old text is longer than the new one, so overwriting in place without truncation would
    // leave a visible tail. The file is then opened up to 0644 to make the mode check below
    // meaningful.
    writeFile(QStringLiteral("meeting.json"), "vecchio contenuto, più lungo del nuovo");
    ::chmod(QFile::encodeName(path(QStringLiteral("meeting.json"))).constData(), 0644);

    const FileStatus status = atomicWrite(path(QStringLiteral("meeting.json")), "nuovo");
    ASSERT_TRUE(status.ok()) << status.error().description().toStdString();
    EXPECT_EQ(readFile(QStringLiteral("meeting.json")), "nuovo");
    // The mode goes from 0644 to 0600: the replacement is private and does not inherit the
    // permissions of the file it replaces.
    EXPECT_EQ(modeOf(path(QStringLiteral("meeting.json"))), 0600);
    EXPECT_EQ(everyEntry(folder()), QStringList{QStringLiteral("meeting.json")});
}

TEST_F(AtomicWriteTest, CreatesAMissingFileWithAnyContent)
{
    // 3 MiB plus 17 bytes is 3145745, so the size is no multiple of a power-of-two buffer and the
    // last chunk is a short one.
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, a prime, so it does not line up with power-of-two
    // chunks: bytes 0 and 4096 hold 0 and 221. A chunk written twice or out of order would
    // therefore differ.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 31 % 251);

    // The rows cover no bytes at all, bytes that a C string would cut off at once, more data than
    // a small buffer holds, and a name with a space and a non-ASCII letter.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.bin", QByteArray()},
        {"zeros.bin", QByteArray(5, '\0')},
        {"large.bin", large},
        {"spazio e àccenti.json", QByteArray("{}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path(QString::fromUtf8(c.name));
        ASSERT_TRUE(atomicWrite(target, c.bytes).ok());
        EXPECT_EQ(readFile(QString::fromUtf8(c.name)), c.bytes);
        EXPECT_EQ(modeOf(target), 0600);
    }
    EXPECT_EQ(everyEntry(folder()).size(), 4);
}

TEST_F(AtomicWriteTest, FailsWhereNoFileCanBeCreatedAndTouchesNothing)
{
    writeFile(QStringLiteral("regular"), "contenuto");
    // The parent folder is absent in the first row and is a regular file in the second, so the two
    // errno values differ. The first row also shows that atomicWrite does not create parent
    // folders.
    const struct {
        const char* target;
        int code;
    } cases[] = {
        {"missing/settings.json", ENOENT},
        {"regular/settings.json", ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const FileStatus status = atomicWrite(path(QString::fromUtf8(c.target)), "nuovo");
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().step, FileError::Step::createTemporary);
        EXPECT_EQ(status.error().code, c.code);
        EXPECT_TRUE(status.error().description().startsWith(u"Impossibile creare il file temporaneo"))
            << status.error().description().toStdString();
    }
    EXPECT_EQ(readFile(QStringLiteral("regular")), "contenuto");
    EXPECT_EQ(everyEntry(folder()), QStringList{QStringLiteral("regular")});
}

TEST_F(AtomicWriteTest, FailedRenameRemovesTheTemporaryAndKeepsTheTarget)
{
    // A folder cannot be replaced by a file: every step before the rename succeeds.
    writeFile(QStringLiteral("target/inside.txt"), "resto");
    // The error must name the requested target, since the caller knows nothing of the temporary
    // file's name. The listing then proves that the temporary is gone.
    const FileStatus status = atomicWrite(path(QStringLiteral("target")), "nuovo");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().step, FileError::Step::rename);
    EXPECT_EQ(status.error().path, path(QStringLiteral("target")));
    EXPECT_EQ(everyEntry(folder()), QStringList{QStringLiteral("target")});
    EXPECT_EQ(readFile(QStringLiteral("target/inside.txt")), "resto");
}

class EnsureDirectoryTest : public testing::TempFolderTest {};

TEST_F(EnsureDirectoryTest, CreatesMissingFoldersPrivately)
{
    // With the mask cleared, the 0700 checked below has to come from ensureDirectory itself; a
    // strict mask such as 077 would turn even 0777 into 0700. The mask belongs to the whole
    // process, so it is put back before the first ASSERT, which could leave the test early.
    const mode_t previousMask = ::umask(0);
    const FileStatus status = ensureDirectory(path(QStringLiteral("a/b/c")));
    ::umask(previousMask);
    ASSERT_TRUE(status.ok()) << status.error().description().toStdString();
    for (const char* created : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(modeOf(path(QString::fromLatin1(created))), 0700) << created;
}

TEST_F(EnsureDirectoryTest, LeavesExistingFoldersAsTheyAre)
{
    // An existing folder keeps its 0755 both when it is the target and when it is merely the
    // parent of a new one. The new child alone gets 0700.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("shared"))));
    ::chmod(QFile::encodeName(path(QStringLiteral("shared"))).constData(), 0755);

    ASSERT_TRUE(ensureDirectory(path(QStringLiteral("shared"))).ok());
    ASSERT_TRUE(ensureDirectory(path(QStringLiteral("shared/own"))).ok());
    EXPECT_EQ(modeOf(path(QStringLiteral("shared"))), 0755);
    EXPECT_EQ(modeOf(path(QStringLiteral("shared/own"))), 0700);
}

TEST_F(EnsureDirectoryTest, RefusesAFileInTheWay)
{
    writeFile(QStringLiteral("file"), "x");
    // The file is the target itself in one row and a parent in the other. Both must report
    // ENOTDIR, although a bare mkdir on the first would say EEXIST.
    for (const char* target : {"file", "file/below"}) {
        SCOPED_TRACE(target);
        const FileStatus status = ensureDirectory(path(QString::fromLatin1(target)));
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().step, FileError::Step::createFolder);
        EXPECT_EQ(status.error().code, ENOTDIR);
    }
    EXPECT_EQ(readFile(QStringLiteral("file")), "x");
}

TEST(IdentifierTest, OnlyTheUuidFormIsValid)
{
    // Valid text is exactly 8-4-4-4-12 hex digits in either letter case, with no braces or
    // surrounding spaces. The rows with a shifted hyphen, a "g" and a slash still have 36
    // characters, so a length check alone would let them through.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"0b7e3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7c", true},
        {"0B7E3C1A-9F2D-4E6B-8A1C-2D3E4F5A6B7C", true},
        {"0b7E3c1A-9f2D-4e6B-8a1C-2d3E4f5A6b7C", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {"{0b7e3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7c}", false},
        {" 0b7e3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7c", false},
        {"0b7e3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7c ", false},
        {"0b7e3c1a9f2d4e6b8a1c2d3e4f5a6b7c", false},
        {"0b7e3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7", false},
        {"0b7e3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7c0", false},
        {"0b7e3c1a-9f2d-4e6b-8a1c2-d3e4f5a6b7c", false},
        {"0b7e3c1g-9f2d-4e6b-8a1c-2d3e4f5a6b7c", false},
        {"../../3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7c", false},
        {"0b7e3c1a/9f2d-4e6b-8a1c-2d3e4f5a6b7c", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidIdentifier(QString::fromLatin1(c.text)), c.valid) << c.text;
    // Full-width digits are digits to Unicode but not to a file name.
    EXPECT_FALSE(isValidIdentifier(QStringLiteral("０b7e3c1a-9f2d-4e6b-8a1c-2d3e4f5a6b7c")));
}

class ResolvesInsideTest : public testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // "root-other" starts with the same letters as "root", so comparing paths as plain text
        // prefixes would wrongly place it inside.
        writeFile(QStringLiteral("root/inside/file"), "x");
        writeFile(QStringLiteral("root-other/secret"), "x");
        link(QStringLiteral("root-other"), QStringLiteral("root/escape"));
        link(QStringLiteral("root/inside"), QStringLiteral("root/alias"));
        link(QStringLiteral("root-other/secret"), QStringLiteral("root/secret-link"));
        // Nothing named "nowhere" is created, which leaves this link dangling.
        link(QStringLiteral("nowhere"), QStringLiteral("root/dangling"));
        link(QStringLiteral("root"), QStringLiteral("root-link"));
    }

    // Both ends are made absolute, so a link means the same wherever it sits. An ASSERT in this
    // helper returns from the helper alone; SetUp goes on to its next line.
    void link(const QString& target, const QString& name)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(path(target)).constData(), QFile::encodeName(path(name)).constData()), 0);
    }
};

TEST_F(ResolvesInsideTest, JudgesPathsAfterResolvingSymlinksAndDots)
{
    // Inside is strict: the root itself does not count, however it is spelled. Missing tails are
    // accepted under a real folder, but a dot component after a missing one is refused:
    // "root/./inside" passes while "root/not-yet/./file" does not. Links are judged by where they
    // lead, so "alias" passes and "escape" fails.
    const struct {
        const char* root;
        const char* path;
        bool inside;
    } cases[] = {
        {"root", "root/inside/file", true},
        {"root", "root/inside", true},
        {"root", "root/not-yet/created.json", true},
        {"root", "root/inside/../new", true},
        {"root", "root/alias/file", true},
        {"root", "root/./inside", true},
        {"root-link", "root/inside/file", true},
        {"root", "root-link/inside/file", true},
        {"root", "root", false},
        {"root", "root/", false},
        {"root", "root/inside/..", false},
        {"root", "root-other/secret", false},
        {"root", "root/../root-other/secret", false},
        {"root", "root/inside/../../root-other", false},
        {"root", "root/not-yet/../../root-other", false},
        {"root", "root/not-yet/./file", false},
        {"root", "root/escape", false},
        {"root", "root/escape/secret", false},
        {"root", "root/escape/not-yet", false},
        {"root", "root/secret-link", false},
        {"root", "root/dangling", false},
        {"root", "root/dangling/below", false},
        {"root/inside", "root/inside-sibling", false},
        {"root", "", false},
    };
    for (const auto& c : cases) {
        const QString rootPath = path(QString::fromLatin1(c.root));
        // The empty row has to arrive as an empty path rather than as one built from the test
        // folder.
        const QString target = *c.path ? path(QString::fromLatin1(c.path)) : QString();
        EXPECT_EQ(resolvesInside(rootPath, target), c.inside) << c.root << " ⊃ " << c.path;
    }
}

TEST_F(ResolvesInsideTest, RelativePathsStartFromTheCurrentFolder)
{
    // The current folder is shared by the whole process. The checks after the switch are EXPECTs,
    // so a failing one still reaches the line that restores it.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("root"))));
    EXPECT_TRUE(resolvesInside(path(QStringLiteral("root")), QStringLiteral("inside/file")));
    EXPECT_FALSE(resolvesInside(path(QStringLiteral("root")), QStringLiteral("../root-other/secret")));
    EXPECT_FALSE(resolvesInside(path(QStringLiteral("root")), QStringLiteral("escape/secret")));
    QDir::setCurrent(previous);
}

} // namespace
} // namespace talvo
