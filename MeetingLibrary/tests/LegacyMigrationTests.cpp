/*
 * Carries an old default.store over into Library.store with real files in a test folder, and
 * checks how the store opens afterwards. The fixture sets the legacy path, a test fills that store
 * and opens the library, then compares the migration result, the outcome, the meetings and the
 * migration log. The inherited location, files and now steer an open, so a test changes them
 * before the open they are meant to affect. Tests that open twice release the first store in
 * between, because the library and log it left decide what the next open reports.
 */
#include "StoreTestSupport.h"

#include "Support/Log.h"

#include <QFile>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::library::testing;
using MK = LegacyStoreMigration::Kind;

namespace {

// The migration is switched on here, as in a build configured to carry the
// old store over.
class LegacyMigrationTest : public StoreFolderTest {
protected:
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        // Only the folder is made here. Until addLegacyMeetings runs there is no legacy file,
        // which an open reports as nothingToMigrate.
        QDir().mkpath(path(QStringLiteral("support")));
        legacy = MeetingStoreLocation::defaultLegacyStoreURL(path(QStringLiteral("support")));
        location.legacyStoreURL = legacy;
    }

    // Writes through an ordinary MeetingContainer, so the legacy store has the library's own
    // format. A second call adds to the same store, which is how a test makes it change after the
    // migration. The container handle is local and is let go on return, before the library opens.
    void addLegacyMeetings(const QList<std::pair<QString, double>>& meetings)
    {
        MeetingContainerPtr container = MeetingContainer::open(legacy);
        for (const auto& [id, startedAt] : meetings)
            container->mainContext().insert(sampleMeeting(id, startedAt));
        container->mainContext().save();
    }

    // Sorted, so expected lists must be in id order, whatever order the rows were stored in.
    QStringList ids(MeetingStore& store)
    {
        QStringList result;
        for (const StoredMeetingPtr& meeting : store.mainContext().fetchAll())
            result.append(meeting->id());
        result.sort();
        return result;
    }

    QStringList logLines()
    {
        return QString::fromUtf8(readFile(QStringLiteral("data/Library-migration.log")))
            .split(u'\n', Qt::SkipEmptyParts);
    }

    // The same path as location.legacyStoreURL, kept apart so that a test can reset that one and
    // still write the legacy store.
    QString legacy;
};

TEST_F(LegacyMigrationTest, firstOpenCopiesTheLegacyStoreAndLeavesItIntact)
{
    addLegacyMeetings(
        {{QStringLiteral("old-1"), now.secondsSince1970 - 86400}, {QStringLiteral("old-2"), now.secondsSince1970}});
    // Remains of an interrupted copy must neither stop a new one nor outlive it.
    writeFile(QStringLiteral("data/Library.store.migrating"), "resto di una copia interrotta");
    // Read after seeding and before the open, so the comparison below shows that the copy changed
    // no byte of the source.
    const QByteArray original = readFile(QStringLiteral("support/default.store"));

    LogCapture log;
    auto store = openStore();
    EXPECT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    EXPECT_EQ(store->migration(), LegacyStoreMigration::copied(legacy));
    EXPECT_EQ(ids(*store), (QStringList{QStringLiteral("old-1"), QStringLiteral("old-2")}));
    EXPECT_TRUE(readFile(QStringLiteral("support/default.store")) == original);
    EXPECT_FALSE(QFile::exists(location.storeURL() + QStringLiteral(".migrating")));
    EXPECT_TRUE(log.contains(u"MeetingStore", QtInfoMsg,
                             u"default.store copiato in Library.store (1 file); originale intatto"));

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(),
              MeetingStore::logLineStamp(now) + QStringLiteral(" copiato ") + legacy + QStringLiteral(" -> ")
                  + location.storeURL() + QStringLiteral(" [Library.store]; originale lasciato intatto; impronta=")
                  + MeetingStore::legacyFingerprint(legacy, files));
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("/-")));

    // Later opens find it migrated while the legacy store stays as it was.
    store.reset();
    EXPECT_EQ(openStore()->migration().kind, MK::alreadyMigrated);
}

TEST_F(LegacyMigrationTest, noLegacyFileOrSwitchedOffCreatesAnEmptyStore)
{
    EXPECT_EQ(openStore()->migration().kind, MK::nothingToMigrate);
    // The open above created an empty library; without removing it the next open would not start
    // from nothing.
    QFile::remove(location.storeURL());
    location.legacyStoreURL.reset();
    // The legacy store does hold a meeting here, so the empty library below shows that it was left
    // unread, not that there was nothing to read.
    addLegacyMeetings({{QStringLiteral("old-1"), now.secondsSince1970}});
    auto store = openStore();
    EXPECT_EQ(store->migration().kind, MK::notConfigured);
    EXPECT_TRUE(ids(*store).isEmpty());
}

TEST_F(LegacyMigrationTest, failedCopyRunsInMemoryAndLeavesNoFile)
{
    addLegacyMeetings({{QStringLiteral("old-1"), now.secondsSince1970}});
    files.failCopies = true;
    auto store = openStore();
    EXPECT_EQ(store->migration().kind, MK::failed);
    EXPECT_EQ(store->outcome().kind, MeetingStoreOutcome::Kind::inMemory);
    // Neither a partial copy nor an empty Library.store may stay behind after the failure.
    EXPECT_TRUE(QDir(location.directory).entryList(QDir::Files).isEmpty());
}

TEST_F(LegacyMigrationTest, removedLibraryAfterAMigrationWaitsForTheUser)
{
    addLegacyMeetings({{QStringLiteral("old-1"), now.secondsSince1970}});
    openStore().reset();
    // The store's files go but the migration log stays. That log sets this case apart from a first
    // open, which would copy at once.
    for (const QString& file : MeetingStore::storeFileSet(location.storeURL()))
        QFile::remove(file);

    auto store = openStore();
    EXPECT_EQ(store->migration(), LegacyStoreMigration::awaitingChoice(std::nullopt));
    EXPECT_EQ(store->outcome(), MeetingStoreOutcome::needsRecoveryChoice(std::nullopt, legacy));
    EXPECT_FALSE(QFile::exists(location.storeURL()));

    // The choice is applied with the waiting store still held; it takes effect at the next open,
    // which copies the legacy store again.
    MeetingStore::applyRecoveryChoice(StoreRecoveryChoice::useLegacy(), location, now, files);
    store.reset();
    auto next = openStore();
    EXPECT_EQ(next->outcome(), MeetingStoreOutcome::opened());
    EXPECT_EQ(ids(*next), QStringList{QStringLiteral("old-1")});
    EXPECT_EQ(logLines().size(), 2); // two copy lines
}

TEST_F(LegacyMigrationTest, newerLegacyMeetingsAreReportedAndMerged)
{
    addLegacyMeetings({{QStringLiteral("old-1"), now.secondsSince1970}});
    openStore().reset();

    // The old app kept writing: one meeting from long before the migration, two after.
    addLegacyMeetings({{QStringLiteral("ancient"), now.secondsSince1970 - 7 * 3600},
                       {QStringLiteral("new-b"), now.secondsSince1970 + 3600},
                       {QStringLiteral("new-a"), now.secondsSince1970 - 5 * 3600}});
    // Moved only after the legacy meetings were added, so their start times stay relative to the
    // moment of the copy.
    now = now.addingSeconds(86400);
    LogCapture log;
    auto store = openStore();
    // The cut-off lies before the copy itself: new-a, five hours earlier, is reported, while
    // ancient, seven hours earlier, is not. The ids do not follow insertion order, as new-b went
    // in first.
    EXPECT_EQ(store->migration(),
              LegacyStoreMigration::legacyHasNewerMeetings({QStringLiteral("new-a"), QStringLiteral("new-b")}));
    EXPECT_TRUE(log.contains(u"MeetingStore", QtInfoMsg, u"default.store ha 2 riunioni che Library.store non ha"));

    // Already in the library: never overwritten.
    auto kept =
        StoredMeeting::make(QStringLiteral("new-b"), QStringLiteral("Mia"), now, QStringLiteral("it"), std::nullopt);
    store->mainContext().insert(kept);
    store->save(QStringLiteral("meeting-start"));

    // Two ids are passed but new-b is in the library by now, so only new-a is copied and the count
    // is 1. The merge also updates the store's own migration state.
    EXPECT_EQ(store->mergeLegacyMeetings(store->migration().ids, now, files), 1);
    EXPECT_EQ(store->migration().kind, MK::alreadyMigrated);
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("new-b"))->title(), QStringLiteral("Mia"));
    const StoredMeetingPtr merged = store->mainContext().fetch(QStringLiteral("new-a"));
    ASSERT_TRUE(merged);
    // Uses the original value of now, which has since moved on a day: 1714557600 - 18000 =
    // 1714539600.
    EXPECT_EQ(merged->startedAt(), Date::fromSecondsSince1970(1714557600.0 - 5 * 3600)); // copied values win
    EXPECT_EQ(merged->segments().size(), 3);
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral(" unite 1 riunioni da default.store; impronta=")
                                           + MeetingStore::legacyFingerprint(legacy, files)));

    // The merge recorded the fingerprint: the next launch reports nothing.
    store.reset();
    EXPECT_EQ(openStore()->migration().kind, MK::alreadyMigrated);
}

TEST_F(LegacyMigrationTest, changedButUnreadableLegacyIsReported)
{
    addLegacyMeetings({{QStringLiteral("old-1"), now.secondsSince1970}});
    openStore().reset();
    QFile file(legacy);
    // Replacing the content after the migration changes the fingerprint, so the next open tries to
    // read the file and fails. The library itself must still open normally.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("non più un archivio");
    file.close();
    auto store = openStore();
    EXPECT_EQ(store->migration().kind, MK::legacyChangedButUnreadable);
    EXPECT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    EXPECT_EQ(logLines().size(), 1); // nothing added to the migration log
    // The private read folder is gone.
    EXPECT_TRUE(QDir(files.temporary).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Without a fingerprint in the log, the date of the copy line is compared with the legacy file's
// modification time. The two stamps, in 2100 and 2001, fall on either side of it whenever the test
// runs.
TEST_F(LegacyMigrationTest, logWrittenBeforeFingerprintsComparesModificationTimes)
{
    addLegacyMeetings({{QStringLiteral("old-1"), now.secondsSince1970}});
    openStore().reset();
    // Only an old-style copy line, dated after the legacy store's last change.
    const QString line = MeetingStore::logLineStamp(Date::fromSecondsSince1970(4102444800.0))
        + QStringLiteral(" copiato ") + legacy + QStringLiteral(" -> ") + location.storeURL()
        + QStringLiteral(" [Library.store]\n");
    writeFile(QStringLiteral("data/Library-migration.log"), line.toUtf8());
    EXPECT_EQ(openStore()->migration().kind, MK::alreadyMigrated);

    // Dated before it: the store counts as changed, but nothing is missing, so a check line is written.
    const QString older = MeetingStore::logLineStamp(Date::fromSecondsSince1970(1000000000.0))
        + QStringLiteral(" copiato ") + legacy + QStringLiteral(" -> x [Library.store]\n");
    writeFile(QStringLiteral("data/Library-migration.log"), older.toUtf8());
    // Both routes end in alreadyMigrated; the check line, with its new fingerprint, is what shows
    // that this time the legacy store was really compared.
    EXPECT_EQ(openStore()->migration().kind, MK::alreadyMigrated);
    EXPECT_TRUE(
        logLines().last().contains(QStringLiteral(" verificato default.store: nessuna riunione mancante; impronta=")));
}

} // namespace
