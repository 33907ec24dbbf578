// The meetings read back from a library set aside as damaged: a real store
// of thirty meetings, one page of it overwritten as a failing disk leaves
// it, read through the salvage and brought into a fresh store.

#include "StorePages.h"
#include "StoreTestSupport.h"

#include "MeetingLibrary/StoreSalvage.h"
#include "Support/Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <functional>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::library::testing;

namespace {

constexpr int kMeetings = 30;

QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class StoreSalvageTest : public StoreFolderTest {
protected:
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        QDir().mkpath(location.directory);
        QDir().mkpath(files.temporary);
        pristine = path(QStringLiteral("pristine/Library.store"));
        QDir().mkpath(QFileInfo(pristine).path());
        MeetingContainerPtr container = MeetingContainer::open(pristine);
        for (int i = 0; i < kMeetings; ++i) {
            // About a kilobyte and a half a row: a few to a page.
            const StoredMeetingPtr meeting =
                sampleMeeting(QStringLiteral("meeting-%1").arg(i, 2, 10, QLatin1Char('0')), 1714557600.0 + i, 12);
            meeting->setNotes({{QUuid::createUuid(), QStringLiteral("Nota %1").arg(i), 30}});
            meeting->setSystemAudioPath(QStringLiteral("/tmp/none/meeting-%1-system.aac").arg(i));
            container->mainContext().insert(meeting);
            container->mainContext().save();
            if (i % 5 == 0) {
                // A recorded meeting's transcript, in rows of its own.
                container->mainContext().setSegmentsIncrementally(
                    meeting,
                    {{0.0, 2.0, QStringLiteral("Io"), QStringLiteral("Buongiorno %1").arg(i)},
                     {2.0, 4.0, std::nullopt, QStringLiteral("Salve")}});
                container->mainContext().save();
            }
        }
        rowOf = container->mainContext().storedRows(allIDs());
        container.reset();
        ASSERT_EQ(rowOf.size(), kMeetings);
        ASSERT_GE(pagesOf(pristine, "StoredMeeting", "leaf").size(), 4) << "the table lies on several pages";
    }

    static QStringList allIDs()
    {
        QStringList ids;
        for (int i = 0; i < kMeetings; ++i)
            ids.append(QStringLiteral("meeting-%1").arg(i, 2, 10, QLatin1Char('0')));
        return ids;
    }

    // The pristine store copied where a set-aside one lies, pages of it overwritten.
    QString damagedCopy(const QList<int>& pages)
    {
        // Beside the library it would make the next opening ask the user to choose.
        const QString copy = path(QStringLiteral("aside/Library.store.corrupt-20240501-1000"));
        QDir().mkpath(QFileInfo(copy).path());
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(pristine, copy));
        for (const int page : pages)
            overwritePage(copy, page);
        return copy;
    }

    // The ids of the meetings whose rows a leaf page holds.
    QStringList meetingsOnLeaf(int page) const
    {
        QStringList ids;
        for (const qint64 row : rowsOnLeafPage(pristine, page))
            ids.append(rowOf.key(row));
        ids.sort();
        return ids;
    }

    static QStringList idsOf(const QList<StoreSalvage::Values>& rows)
    {
        QStringList ids;
        for (const StoreSalvage::Values& values : rows)
            ids.append(std::get<QString>(values[StoredMeeting::slot(StoredMeeting::Property::id)]));
        return ids;
    }

    static QList<StoreSalvage::Values> readAll(StoreSalvage& salvage)
    {
        QList<StoreSalvage::Values> rows;
        for (QList<StoreSalvage::Values> batch = salvage.next(); !batch.isEmpty(); batch = salvage.next())
            rows += batch;
        return rows;
    }

    QString pristine;
    QHash<QString, qint64> rowOf;
};

// One page of the file overwritten: every meeting whose row lies on another
// page comes back whole, each on the damaged page is counted, and the file
// set aside is left byte for byte as it was.
TEST_F(StoreSalvageTest, EveryMeetingOnTheOtherPagesComesBackWhole)
{
    const QList<int> leaves = pagesOf(pristine, "StoredMeeting", "leaf");
    const int middle = leaves.at(leaves.size() / 2);
    const int indexPage = pagesOf(pristine, "StoredMeetingListing", "leaf").first();
    struct Case {
        const char* name;
        QList<int> pages;
        QStringList lost;
        // The listing index names every row: those it cannot read are counted.
        bool indexWhole = true;
    };
    const Case cases[] = {
        {"the table's first page", {leaves.first()}, meetingsOnLeaf(leaves.first())},
        {"a page in the middle of the table", {middle}, meetingsOnLeaf(middle)},
        {"the table's last page", {leaves.last()}, meetingsOnLeaf(leaves.last())},
        {"a page of the listing index", {indexPage}, {}},
        {"a page of the search index", {pagesOf(pristine, "StoredMeetingTranscriptText_data", "leaf").value(0)}, {}},
        // Only the walk of the table, past the damaged page, finds the rows after it.
        {"a page of the table and one of the index", {middle, indexPage}, meetingsOnLeaf(middle), false},
        {"no page", {}, {}},
    };
    const auto original = MeetingContainer::open(pristine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int page : c.pages)
            ASSERT_GT(page, 1);
        const QString setAside = damagedCopy(c.pages);
        const QByteArray before = hashOf(setAside);
        QStringList expected = allIDs();
        for (const QString& id : c.lost)
            expected.removeAll(id);

        QList<StoreSalvage::Values> rows;
        {
            StoreSalvage salvage(setAside, files);
            ASSERT_TRUE(salvage.open());
            rows = readAll(salvage);
            if (c.indexWhole) {
                EXPECT_EQ(salvage.rowsFound(), kMeetings);
                EXPECT_EQ(salvage.unreadable(), c.lost.size());
            } else {
                EXPECT_LE(salvage.unreadable(), c.lost.size());
            }
            EXPECT_TRUE(salvage.isComplete());
        }
        EXPECT_EQ(idsOf(rows), expected);
        EXPECT_EQ(hashOf(setAside), before) << "the set-aside file is only ever copied";
        EXPECT_FALSE(QFile::exists(setAside + QStringLiteral("-wal")));
        EXPECT_TRUE(QDir(files.temporary).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
            << "the copy goes with the reading";

        // Into a fresh library, each as it was: its transcript (from its
        // segment rows too), its notes, its audio.
        QDir(location.directory).remove(QStringLiteral("Library.store"));
        auto store = openStore();
        ASSERT_EQ(store->outcome().kind, MeetingStoreOutcome::Kind::opened);
        EXPECT_EQ(StoreSalvage::bringBack(rows, *store).written, expected.size());
        const StoreSalvage::Brought again = StoreSalvage::bringBack(rows, *store);
        EXPECT_EQ(again.written, 0) << "a meeting the library has is left as it is";
        EXPECT_EQ(again.present, expected.size());
        EXPECT_TRUE(store->persistFailures().isEmpty());
        store.reset();
        store = openStore();
        for (const QString& id : expected) {
            const StoredMeetingPtr back = store->mainContext().fetch(id);
            const StoredMeetingPtr was = original->mainContext().fetch(id);
            ASSERT_TRUE(back && was) << id.toStdString();
            for (const schema::Column& column : schema::columns())
                EXPECT_EQ(back->value(column.property), was->value(column.property))
                    << id.toStdString() << " " << column.name;
            EXPECT_EQ(back->segments(), was->segments()) << id.toStdString();
            EXPECT_FALSE(back->segments().isEmpty());
        }
        store.reset();
        QDir(location.directory).remove(QStringLiteral("Library.store"));
    }
}

// A reading stopped part way (the app's end) names the first row it did not
// try; a later reading of the same file that goes on from there reads the
// rest, none of the rows the first one read, and finishes whole.
TEST_F(StoreSalvageTest, AReadingStoppedPartWayGoesOnWhereItStopped)
{
    const QList<int> leaves = pagesOf(pristine, "StoredMeeting", "leaf");
    const int middle = leaves.at(leaves.size() / 2);
    const QString setAside = damagedCopy({middle});
    QStringList expected = allIDs();
    for (const QString& id : meetingsOnLeaf(middle))
        expected.removeAll(id);
    StoreSalvage::Limits small;
    small.batchRows = 4;

    StoreSalvage first(setAside, files, small);
    ASSERT_TRUE(first.open());
    QList<StoreSalvage::Values> rows = first.next();
    rows += first.next();
    ASSERT_EQ(rows.size(), 8);
    const std::optional<qint64> from = first.nextRow();
    ASSERT_TRUE(from);
    first.cancel();
    EXPECT_TRUE(first.next().isEmpty());
    EXPECT_EQ(first.nextRow(), from) << "a cancelled reading still names the row it did not reach";
    EXPECT_FALSE(first.isComplete());

    StoreSalvage second(setAside, files, small);
    ASSERT_TRUE(second.open());
    second.skipRowsBefore(*from);
    const QList<StoreSalvage::Values> rest = readAll(second);
    EXPECT_TRUE(second.isComplete());
    EXPECT_FALSE(second.nextRow());
    EXPECT_EQ(second.unreadable(), static_cast<int>(kMeetings - expected.size()));
    for (const QString& id : idsOf(rest))
        EXPECT_FALSE(idsOf(rows).contains(id)) << "read twice: " << id.toStdString();
    EXPECT_EQ(idsOf(rows + rest), expected);
}

// Damage inside the table, where the opening does not read: the library
// opens on it, and the check of the whole file finds it, marks the store
// and says so once; the next opening sets it aside. A sound file is left be.
TEST_F(StoreSalvageTest, DamageInsideTheTableIsFoundByTheWholeCheck)
{
    // Opened once as the app opens it: the search index has every meeting,
    // so that the opening reads no row of the table.
    const QString indexed = path(QStringLiteral("indexed/Library.store"));
    QDir().mkpath(QFileInfo(indexed).path());
    ASSERT_TRUE(QFile::copy(pristine, indexed));
    MeetingStore::open({QFileInfo(indexed).path(), std::nullopt}, now, files).reset();
    const QList<int> leaves = pagesOf(indexed, "StoredMeeting", "leaf");
    struct Case {
        const char* name;
        QList<int> pages;
    };
    const Case cases[] = {
        {"a page in the middle of the table", {leaves.at(leaves.size() / 2)}},
        {"two pages far apart", {leaves.at(1), leaves.at(leaves.size() - 2)}},
        {"no page", {}},
    };
    const QString store = location.storeURL();
    const QString mark = location.directory + QLatin1Char('/') + QLatin1String(MeetingStore::damageMarkName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(location.directory).entryList(QDir::Files))
            QFile::remove(location.directory + QLatin1Char('/') + name);
        ASSERT_TRUE(QFile::copy(indexed, store));
        for (const int page : c.pages)
            overwritePage(store, page);

        auto opened = openStore();
        ASSERT_EQ(opened->outcome().kind, MeetingStoreOutcome::Kind::opened);
        int told = 0;
        QObject::connect(opened.get(), &MeetingStore::damageFound, [&] { ++told; });
        opened->checkWholeFile();
        opened->checkWholeFile();
        opened->waitForWholeFileCheck();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const bool damaged = !c.pages.isEmpty();
        EXPECT_EQ(told, damaged ? 1 : 0);
        EXPECT_EQ(opened->isDamaged(), damaged);
        EXPECT_EQ(QFile::exists(mark), damaged);
        opened.reset();

        opened = openStore();
        EXPECT_EQ(opened->outcome().kind,
                  damaged ? MeetingStoreOutcome::Kind::setAside : MeetingStoreOutcome::Kind::opened);
        EXPECT_FALSE(QFile::exists(mark)) << "the mark goes with the store it named";
        opened.reset();
    }
}

// What cannot be read at all, or would cost more than the reading may
// spend, ends the reading with what it has, and says so.
TEST_F(StoreSalvageTest, AFileItCannotReadOrThatCostsTooMuchEndsTheReading)
{
    const int root =
        static_cast<int>(sqlite::Connection::open(pristine, sqlite::Connection::OpenMode::readWrite)
                             .queryInteger("SELECT rootpage FROM sqlite_schema WHERE name = 'StoredMeeting'"));
    struct Case {
        const char* name;
        int page;
        StoreSalvage::Limits limits;
        bool opens;
        int back;
        int unreadable;
        bool complete;
    };
    StoreSalvage::Limits noTime;
    noTime.seconds = 0;
    StoreSalvage::Limits smallValues;
    smallValues.valueBytes = 600;
    const Case cases[] = {
        // The schema lives on the first page.
        {"its first page", 1, {}, false, 0, 0, false},
        // Every row lies under it: the index names them, none can be reached.
        {"the table's root page", root, {}, true, 0, kMeetings, true},
        {"no time to read it", 0, noTime, false, 0, 0, false},
        // A transcript longer than any value the reading takes.
        {"values over the limit", 0, smallValues, true, 0, kMeetings, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString setAside = damagedCopy(c.page > 0 ? QList<int>{c.page} : QList<int>{});
        const QByteArray before = hashOf(setAside);
        StoreSalvage salvage(setAside, files, c.limits);
        ASSERT_EQ(salvage.open(), c.opens);
        EXPECT_EQ(readAll(salvage).size(), c.back);
        EXPECT_EQ(salvage.unreadable(), c.unreadable);
        EXPECT_EQ(salvage.isComplete(), c.complete);
        EXPECT_EQ(hashOf(setAside), before);
    }
}

} // namespace
