/*
 * Checks how the store layer judges a failed opening and how it puts a damaged store aside or
 * brings one back. The first suite classifies error chains alone, with no files. The second puts
 * files in a test folder and has them examined, expecting either a passing problem or an
 * unreadable format, with the store's folder unchanged when its copy is examined. The last moves
 * stores with their -wal and -shm sidecars between the live name and dated .corrupt- names. Both
 * file suites build on the fixture's location and files objects, whose switches simulate missing
 * rights, failed copies and free space.
 */
#include "StoreTestSupport.h"

#include <QFile>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::library::testing;

namespace {

StoreError posix(int code) { return StoreError::posix(code, QStringLiteral("aprire"), QStringLiteral("/x")); }
StoreError sqliteError(int code) { return StoreError::sqlite(code, QStringLiteral("errore")); }
StoreError cocoa(qint64 code)
{
    return StoreError(QString::fromLatin1(StoreError::cocoaDomain), code, QStringLiteral("errore"));
}
// Both errors come by value, so the outer one is changed and returned without touching the
// caller's.
StoreError wrapping(StoreError outer, StoreError inner)
{
    outer.withUnderlying(std::move(inner));
    return outer;
}

// The chain is a function, so each error is built when its test runs rather than when the suite is
// registered. An empty verdict means that nothing in the chain tells what went wrong.
struct ChainCase {
    const char* name;
    std::function<StoreError()> chain;
    std::optional<StoreOpenFailure> verdict;
};

class ErrorChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ErrorChainTest, givesItsVerdict)
{
    EXPECT_EQ(StoreOpenFailure::classify(GetParam().chain()), GetParam().verdict);
}

// Puts `depth` wrappers of Cocoa 1, which give no verdict themselves, on top of `bottom`. The
// bottom error is therefore at level depth + 1: deepChain(31, e) has it at level 32, the last one
// read, and deepChain(32, e) at level 33, which is ignored.
StoreError deepChain(int depth, StoreError bottom)
{
    StoreError error = std::move(bottom);
    for (int i = 0; i < depth; ++i)
        error = wrapping(cocoa(1), std::move(error));
    return error;
}

// SQLite's extended codes keep the primary code in their low byte: 267 is 256 + 11 and counts as
// damage like 11, while 266 is 256 + 10, an I/O error. The reason still quotes the full code. When
// a chain holds signs of both kinds, the passing one wins even below a damage code, so a full disk
// does not condemn the store.
INSTANTIATE_TEST_SUITE_P(
    Chains, ErrorChainTest,
    ::testing::Values(
        ChainCase{"damagedPage", [] { return sqliteError(11); }, StoreOpenFailure::unreadableFormat("SQLite 11")},
        ChainCase{"textFile", [] { return sqliteError(26); }, StoreOpenFailure::unreadableFormat("SQLite 26")},
        ChainCase{"extendedCorruption", [] { return sqliteError(267); },
                  StoreOpenFailure::unreadableFormat("SQLite 267")},
        ChainCase{"extendedIoError", [] { return sqliteError(266); }, StoreOpenFailure::transient("SQLite 266")},
        ChainCase{"doneIsNoSign", [] { return sqliteError(101); }, std::nullopt},
        ChainCase{"attachedSqliteCodeInAnyDomain",
                  [] {
                      // Cocoa 1 decides nothing, so the verdict can come only from the attached
                      // SQLite code.
                      StoreError error = cocoa(1);
                      error.withSqliteCode(26);
                      return error;
                  },
                  StoreOpenFailure::unreadableFormat("SQLite 26")},
        ChainCase{"transientDeeperOutweighsDamage", [] { return wrapping(sqliteError(11), posix(ENOSPC)); },
                  StoreOpenFailure::transient(QStringLiteral("POSIX %1").arg(ENOSPC))},
        ChainCase{"cocoaMigrationWrappingOutOfSpace", [] { return wrapping(cocoa(134110), cocoa(640)); },
                  StoreOpenFailure::transient("Cocoa 640")},
        ChainCase{"cocoaCorruptFile", [] { return cocoa(259); }, StoreOpenFailure::unreadableFormat("Cocoa 259")},
        ChainCase{"posixByNameNotNumber", [] { return posix(EDQUOT); },
                  StoreOpenFailure::transient(QStringLiteral("POSIX %1").arg(EDQUOT))},
        ChainCase{"posixNotListed", [] { return posix(ENOENT); }, std::nullopt},
        ChainCase{"detailedErrorsAreRead",
                  [] {
                      StoreError error = cocoa(1);
                      // The telling error is second in the list, after one that gives no sign, so
                      // reading only the first detail would miss it.
                      error.withDetailed({cocoa(2), sqliteError(26)});
                      return error;
                  },
                  StoreOpenFailure::unreadableFormat("SQLite 26")},
        ChainCase{"signAtDepth32IsRead", [] { return deepChain(31, posix(EIO)); },
                  StoreOpenFailure::transient(QStringLiteral("POSIX %1").arg(EIO))},
        ChainCase{"signBelowDepth32IsNot", [] { return deepChain(32, posix(EIO)); }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the check of a failed open

class StoreCheckTest : public StoreFolderTest {
protected:
    // Makes the folders but no store file; each test writes the store it needs, and the absence of
    // one is a case in itself.
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        QDir().mkpath(location.directory);
        QDir().mkpath(files.temporary);
        store = location.storeURL();
    }

    // The opening error handed over carries no sign of its own, so the verdict has to come from
    // examining the files.
    StoreOpenFailure check() { return MeetingStore::classifyOpenFailure(store, cocoa(1), files); }

    // Leaves a sound library of one saved meeting. The container is local, so this function's hold
    // on the file ends before the caller damages or checks it.
    void writeDatabase(const QString& path)
    {
        MeetingContainerPtr container = MeetingContainer::open(path);
        container->mainContext().insert(sampleMeeting(QStringLiteral("a")));
        container->mainContext().save();
    }

    void expectNoCheckFolderLeft()
    {
        EXPECT_TRUE(QDir(files.temporary).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    QString store;
};

TEST_F(StoreCheckTest, environmentProblemsAreTransient)
{
    files.unwritable.insert(location.directory);
    EXPECT_EQ(check(), StoreOpenFailure::transient("cartella non scrivibile")); // even with no store file
    // With the folder writable again and still no store in it, the failure is put down to creating
    // the store.
    files.unwritable.clear();
    EXPECT_EQ(check(), StoreOpenFailure::transient("archivio non creabile"));

    // The content "x" is no database, yet the expected verdict is transient: whether the files can
    // be read is settled before what they hold, and one unreadable sidecar is enough.
    writeFile(QStringLiteral("data/Library.store"), "x");
    writeFile(QStringLiteral("data/Library.store-wal"), "y");
    files.unreadable.insert(store + QStringLiteral("-wal"));
    EXPECT_EQ(check(), StoreOpenFailure::transient("file non leggibile"));
    expectNoCheckFolderLeft();
}

// The space needed is the larger of 50 MiB and twice the store. A 10 MiB store would need only 20,
// but 45 free is under the floor; a 40 MiB store needs 80, so 70 fails and exactly 80 passes.
TEST_F(StoreCheckTest, freeSpaceMustCoverTwiceTheStoreAndAtLeastFiftyMiB)
{
    constexpr qint64 MiB = 1024 * 1024;
    struct Case {
        qint64 storeSize;
        qint64 free;
        bool enough;
    };
    for (const Case& c :
         {Case{10 * MiB, 45 * MiB, false}, Case{40 * MiB, 70 * MiB, false}, Case{40 * MiB, 80 * MiB, true}}) {
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(file.resize(c.storeSize));
        file.close();
        files.capacity = std::optional<qint64>(c.free);
        const StoreOpenFailure verdict = check();
        // With enough room the check goes on to the file's content, which is no library here, so
        // only the shortage is ruled out and no particular verdict is expected.
        if (c.enough)
            EXPECT_NE(verdict.reason, QStringLiteral("spazio su disco insufficiente")) << c.storeSize;
        else
            EXPECT_EQ(verdict, StoreOpenFailure::transient("spazio su disco insufficiente")) << c.storeSize;
    }
    files.capacity = std::optional<qint64>(); // unknown: the test is skipped
    EXPECT_NE(check().reason, QStringLiteral("spazio su disco insufficiente"));
    expectNoCheckFolderLeft();
}

// The store is sound, so the verdict can come only from the failed copy, which proves nothing
// against the store itself.
TEST_F(StoreCheckTest, aCopyThatCannotBeMadeIsTransient)
{
    writeDatabase(store);
    files.failCopies = true;
    EXPECT_EQ(check(), StoreOpenFailure::transient("copia di prova non riuscita"));
    expectNoCheckFolderLeft();
}

TEST_F(StoreCheckTest, theCopyDecidesAndTheStoreIsNeverTouched)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        StoreOpenFailure verdict;
    };
    // A copy that opens means the store is sound and the failure was a passing one. The other
    // three cases are a file that is no database, a valid database without the library's tables,
    // and a library with one broken page.
    const Case cases[] = {
        {"textFile", [&] { writeFile(QStringLiteral("data/Library.store"), "non un archivio\n"); },
         StoreOpenFailure::unreadableFormat("SQLite 26")},
        {"soundStore", [&] { writeDatabase(store); }, StoreOpenFailure::transient("la copia si apre")},
        {"foreignSchema",
         [&] {
             sqlite::Connection db = sqlite::Connection::open(store, sqlite::Connection::OpenMode::readWriteCreate);
             db.execute("CREATE TABLE other (x)");
         },
         StoreOpenFailure::unreadableFormat("schema non apribile")},
        {"damagedIndexPage",
         [&] {
             writeDatabase(store);
             qint64 root = 0;
             {
                 // The inner scope closes the connection before the raw write below, so SQLite
                 // neither holds the file nor writes to it afterwards.
                 sqlite::Connection db = sqlite::Connection::open(store, sqlite::Connection::OpenMode::readWrite);
                 root = db.queryInteger("SELECT rootpage FROM sqlite_schema WHERE type = 'index'");
             }
             QFile file(store);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Page n starts at (n - 1) * 4096, which relies on 4096-byte pages, and the 8 skipped
             // bytes are a leaf page's header. For root 5 the write starts at 16392. The 64 bytes
             // overwrite up to 32 two-byte pointers with 0x7F7F, or 32639, far past the page's
             // end, while the page's type stays valid.
             file.seek((root - 1) * 4096 + 8); // cell pointers of the index's page
             file.write(QByteArray(64, '\x7F'));
         },
         StoreOpenFailure::unreadableFormat("SQLite 11")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sidecars go too: a -wal left by the previous case could otherwise be applied to the next
        // store.
        for (const QString& path : MeetingStore::storeFileSet(store))
            QFile::remove(path);
        c.make();
        const QMap<QString, QByteArray> before = snapshot(location.directory);
        EXPECT_EQ(check(), c.verdict);
        // The maps must match in names and bytes, so a sidecar newly created beside the store
        // fails this as well as a changed store.
        EXPECT_TRUE(snapshot(location.directory) == before);
        expectNoCheckFolderLeft();
        // The copy went into a private folder of the runtime folder.
        ASSERT_FALSE(files.createdPrivateFolders.isEmpty());
        EXPECT_TRUE(
            lastComponent(files.createdPrivateFolders.last()).startsWith(QStringLiteral("QuentaNotes-store-check-")));
        EXPECT_EQ(parentFolder(files.createdPrivateFolders.last()), files.temporary);
    }
}

// An opening that may create would leave an empty database at the missing path, and that would
// pass as sound.
TEST_F(StoreCheckTest, quickCheckNeverCreatesAFile)
{
    const QString missing = path(QStringLiteral("nothing.store"));
    EXPECT_EQ(MeetingStore::quickCheck(missing).verdict, QuickCheckResult::Verdict::failed);
    EXPECT_EQ(MeetingStore::quickCheck(missing).code, 14); // SQLITE_CANTOPEN
    EXPECT_FALSE(QFile::exists(missing));
}

// ---------------------------------------------------------------- set-aside names and the recovery choice

class SetAsideTest : public StoreFolderTest {
protected:
    // The stamp comes from the same `now` that the tests pass on, so `first` is the name the first
    // store set aside must get.
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        QDir().mkpath(location.directory);
        store = location.storeURL();
        first = store + QStringLiteral(".corrupt-") + MeetingStore::setAsideStamp(now);
    }
    QString store;
    QString first;
};

TEST_F(SetAsideTest, secondStoreInTheSameMinuteGetsACounter)
{
    writeFile(QStringLiteral("data/Library.store"), "uno");
    EXPECT_EQ(MeetingStore::setAsideDamagedStore(store, now, files), first);
    writeFile(QStringLiteral("data/Library.store"), "due");
    writeFile(QStringLiteral("data/Library.store-wal"), "due-wal");
    writeFile(QStringLiteral("data/Library.store-shm"), "due-shm");
    // The counter goes before the sidecar suffix, giving names that end in -2-wal, so SQLite still
    // finds the sidecars next to the renamed store.
    EXPECT_EQ(MeetingStore::setAsideDamagedStore(store, now, files), first + QStringLiteral("-2"));
    EXPECT_EQ(readFile(QStringLiteral("data/") + lastComponent(first) + QStringLiteral("-2-wal")),
              QByteArray("due-wal"));
    EXPECT_EQ(readFile(QStringLiteral("data/") + lastComponent(first) + QStringLiteral("-2-shm")),
              QByteArray("due-shm"));

    // A name is taken when only a sidecar of it exists.
    QFile::remove(first);
    writeFile(QStringLiteral("data/") + lastComponent(first) + QStringLiteral("-shm"), "resto");
    writeFile(QStringLiteral("data/Library.store-wal"), "solo diario");
    // The plain name is blocked by the leftover -shm and -2 by the store moved before, so -3 is
    // the first free one. The name is returned although only a -wal was there to move.
    EXPECT_EQ(MeetingStore::setAsideDamagedStore(store, now, files), first + QStringLiteral("-3"));
    EXPECT_EQ(readFile(QStringLiteral("data/") + lastComponent(first) + QStringLiteral("-3-wal")),
              QByteArray("solo diario"));
    EXPECT_FALSE(QFile::exists(first + QStringLiteral("-3"))); // the store file was missing
}

// The choice follows the modification time, not the date in the name: the January file is given
// the later time and wins over the March one. The -wal is newest of all, yet is passed over.
TEST_F(SetAsideTest, newestSetAsideStoreIsOfferedAndSidecarsAreNotStores)
{
    EXPECT_FALSE(MeetingStore::latestSetAsideStore(location.directory, files));
    writeFile(QStringLiteral("data/Library.store.corrupt-20240101-0900"), "a");
    writeFile(QStringLiteral("data/Library.store.corrupt-20240301-0900"), "b");
    writeFile(QStringLiteral("data/Library.store.corrupt-20240401-0900-wal"), "c");
    // Times are set explicitly because files written one after another would be too close to tell
    // apart; setFileTime needs the file open.
    const auto touch = [&](const char* name, qint64 secs) {
        QFile file(path(QStringLiteral("data/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::fromSecsSinceEpoch(secs), QFileDevice::FileModificationTime);
    };
    touch("Library.store.corrupt-20240101-0900", 2000000000);
    touch("Library.store.corrupt-20240301-0900", 1000000000);
    touch("Library.store.corrupt-20240401-0900-wal", 2100000000);
    EXPECT_EQ(MeetingStore::latestSetAsideStore(location.directory, files),
              path(QStringLiteral("data/Library.store.corrupt-20240101-0900")));
}

TEST_F(SetAsideTest, recoveryChoiceRefusesToReplaceOrToReachOutside)
{
    writeFile(QStringLiteral("data/Library.store.corrupt-20240101-0900"), "vecchio");
    writeFile(QStringLiteral("data/Library.store"), "attuale");
    // Gives the code of the error thrown, or 0 when the choice was carried out, so a choice
    // wrongly accepted fails the comparison.
    const auto codeOf = [&](const StoreRecoveryChoice& choice, MeetingStoreLocation where) -> qint64 {
        try {
            MeetingStore::applyRecoveryChoice(choice, where, now, files);
        } catch (const StoreError& error) {
            EXPECT_EQ(error.domain(), QString::fromLatin1(StoreError::cocoaDomain));
            return error.code();
        }
        return 0;
    };
    EXPECT_EQ(codeOf(StoreRecoveryChoice::restore(path(QStringLiteral("data/Library.store.corrupt-20240101-0900"))),
                     location),
              516); // the file exists
    EXPECT_EQ(readFile(QStringLiteral("data/Library.store")), QByteArray("attuale"));

    // With the live store gone, the refusals below cannot be due to an existing file.
    QFile::remove(store);
    EXPECT_EQ(codeOf(StoreRecoveryChoice::useLegacy(), location), 4); // no legacy store configured
    writeFile(QStringLiteral("elsewhere/secret"), "non spostare");
    // The file exists, but outside the store's folder, so it is refused and must stay where it
    // was.
    EXPECT_EQ(codeOf(StoreRecoveryChoice::restore(path(QStringLiteral("elsewhere/secret"))), location), 4);
    EXPECT_EQ(readFile(QStringLiteral("elsewhere/secret")), QByteArray("non spostare"));
    EXPECT_FALSE(QFile::exists(store));
}

// The set-aside store has a -wal but no -shm, while a stray -shm lies under the live name. Left
// there, it would be taken for the restored store's own, so it is renamed with .orphan- and the
// stamp, its content kept.
TEST_F(SetAsideTest, restoreMovesOnlyTheSidecarsThatExist)
{
    writeFile(QStringLiteral("data/Library.store.corrupt-20240101-0900"), "vecchio");
    writeFile(QStringLiteral("data/Library.store.corrupt-20240101-0900-wal"), "diario");
    writeFile(QStringLiteral("data/Library.store-shm"), "orfano");
    MeetingStore::applyRecoveryChoice(
        StoreRecoveryChoice::restore(path(QStringLiteral("data/Library.store.corrupt-20240101-0900"))), location, now,
        files);
    EXPECT_EQ(readFile(QStringLiteral("data/Library.store")), QByteArray("vecchio"));
    EXPECT_EQ(readFile(QStringLiteral("data/Library.store-wal")), QByteArray("diario"));
    EXPECT_FALSE(QFile::exists(store + QStringLiteral("-shm")));
    EXPECT_EQ(readFile(QStringLiteral("data/Library.store-shm.orphan-") + MeetingStore::setAsideStamp(now)),
              QByteArray("orfano"));
}

} // namespace
