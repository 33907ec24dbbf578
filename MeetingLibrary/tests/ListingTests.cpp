#include "StoreTestSupport.h"

#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/MeetingListing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::library::testing;

namespace {

class ListingTest : public StoreFolderTest {
protected:
    // What the launch's recovery reads must be the listing's own meetings and states.
    static QList<ListedCaptureState> captureStatesOf(const QList<ListedMeeting>& listed)
    {
        QList<ListedCaptureState> states;
        for (const ListedMeeting& meeting : listed)
            states.append({meeting.id, meeting.captureState});
        return states;
    }

    QList<ListedMeeting> listedFromRecords(MeetingStore& from)
    {
        QList<ListedMeeting> listed;
        for (const StoredMeetingPtr& meeting : from.mainContext().fetchAll())
            listed.append(ListedMeeting::of(*meeting));
        return listed;
    }

    // Meetings whose listed values take every form a row can hold.
    void seedVariedLibrary(MeetingStore& into)
    {
        struct Case {
            const char* id;
            std::optional<QString> captureRaw;
            QString deliveryRaw;
            std::optional<Date> deletedAt;
            std::optional<QString> owner;
            bool systemAudioMissing;
        };
        const Case cases[] = {
            {"c-completed", QStringLiteral("completed"), QStringLiteral("delivered"), {}, QStringLiteral("s1"), false},
            {"a-recording", QStringLiteral("recording"), QStringLiteral("pending"), {}, {}, true},
            {"b-finishing", QStringLiteral("finishing"), QStringLiteral("sending"), {}, QStringLiteral("s2"), false},
            {"e-recovered", QStringLiteral("recovered"), QStringLiteral("failed"), {}, {}, false},
            // An absent or unknown capture state reads as completed, an unknown delivery state as pending.
            {"d-absent", {}, QStringLiteral("spedita"), {}, {}, false},
            {"f-unknown", QStringLiteral("Recording"), QString(), {}, {}, false},
            {"g-trashed", QStringLiteral("completed"), QStringLiteral("delivered"),
             Date::fromSecondsSince1970(1714600000.5), QStringLiteral("s1"), false},
            {"h-accents", QStringLiteral("completed"), QStringLiteral("pending"), {}, QStringLiteral("sübject"), false},
        };
        double start = 1714557600.0;
        for (const Case& c : cases) {
            auto meeting = sampleMeeting(QString::fromLatin1(c.id), start += 3600.25, 40);
            meeting->setTitle(QStringLiteral("Riunione «%1» — è così").arg(QString::fromLatin1(c.id)));
            meeting->setCaptureStateRaw(c.captureRaw);
            meeting->setDeliveryStateRaw(c.deliveryRaw);
            meeting->setDeletedAt(c.deletedAt);
            meeting->setOwnerSubject(c.owner);
            meeting->setSystemAudioMissing(c.systemAudioMissing);
            meeting->setDurationSeconds(start / 1e6);
            into.mainContext().insert(meeting);
        }
        into.save(QStringLiteral("seed"));
    }
};

TEST_F(ListingTest, listingFromTheIndexShowsWhatTheRecordsShow)
{
    {
        auto store = openStore();
        seedVariedLibrary(*store);
    }
    const auto listingStore = openStore();
    const QList<ListedMeeting> listed = listingStore->mainContext().fetchListing();
    const auto recordStore = openStore();
    const QList<ListedMeeting> expected = listedFromRecords(*recordStore);
    ASSERT_EQ(listed.size(), 8);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(openStore()->mainContext().fetchCaptureStates(), captureStatesOf(expected));

    // The fallbacks, spelled out.
    const auto find = [&](const QString& id) {
        return *std::find_if(listed.cbegin(), listed.cend(), [&](const ListedMeeting& m) { return m.id == id; });
    };
    EXPECT_EQ(find(QStringLiteral("d-absent")).captureState, CaptureState::completed);
    EXPECT_EQ(find(QStringLiteral("d-absent")).deliveryState, DeliveryState::pending);
    EXPECT_EQ(find(QStringLiteral("f-unknown")).captureState, CaptureState::completed);
    EXPECT_EQ(find(QStringLiteral("g-trashed")).deletedAt, Date::fromSecondsSince1970(1714600000.5));
    EXPECT_EQ(find(QStringLiteral("h-accents")).ownerSubject, QStringLiteral("sübject"));
    EXPECT_FALSE(find(QStringLiteral("a-recording")).ownerSubject.has_value());

    QStringList shown;
    for (const ListedMeeting& meeting : ListedMeeting::excludingCaptureInProgress(listed))
        shown.append(meeting.id);
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("c-completed"), QStringLiteral("e-recovered"), QStringLiteral("d-absent"),
                           QStringLiteral("f-unknown"), QStringLiteral("g-trashed"), QStringLiteral("h-accents")}));
}

TEST_F(ListingTest, listingShowsUnsavedChangesInsertsAndRemovalsAsFetchAllDoes)
{
    auto store = openStore();
    seedVariedLibrary(*store);
    store.reset();
    store = openStore();
    MeetingContext& context = store->mainContext();
    context.fetch(QStringLiteral("c-completed"))->setTitle(QStringLiteral("Rinominata, non salvata"));
    context.remove(context.fetch(QStringLiteral("e-recovered")));
    context.insert(sampleMeeting(QStringLiteral("z-new")));
    // A changed record its caller let go of: held by the context until saved.
    context.fetch(QStringLiteral("h-accents"))->setTitle(QStringLiteral("Dimenticata"));
    // Capture states changed in memory, as the recovery finds them after a failed save.
    context.fetch(QStringLiteral("a-recording"))->setCaptureStateRaw(QStringLiteral("recovered"));
    context.fetch(QStringLiteral("d-absent"))->setCaptureStateRaw(QStringLiteral("finishing"));
    auto recordingInserted = sampleMeeting(QStringLiteral("y-recording"));
    recordingInserted->setCaptureStateRaw(QStringLiteral("recording"));
    context.insert(recordingInserted);

    const QList<ListedMeeting> listed = context.fetchListing();
    EXPECT_EQ(listed, listedFromRecords(*store));
    EXPECT_EQ(context.fetchCaptureStates(), captureStatesOf(listed));
    ASSERT_EQ(listed.size(), 9);
    EXPECT_EQ(listed.last().id, QStringLiteral("y-recording"));
    EXPECT_TRUE(std::any_of(listed.cbegin(), listed.cend(), [](const ListedMeeting& m) {
        return m.title == QStringLiteral("Rinominata, non salvata");
    }));
    EXPECT_TRUE(std::none_of(listed.cbegin(), listed.cend(),
                             [](const ListedMeeting& m) { return m.id == QStringLiteral("e-recovered"); }));
}

// The trash's listing is the listing's meetings in the trash, as they stand
// in memory: moved there or back out since the last save, inserted there,
// removed, as well as stored.
TEST_F(ListingTest, theTrashListingIsTheListingOfTheMeetingsInTheTrash)
{
    const auto inTrash = [](const QList<ListedMeeting>& listed) {
        QList<ListedMeeting> trashed;
        for (const ListedMeeting& meeting : listed)
            if (meeting.deletedAt)
                trashed.append(meeting);
        return trashed;
    };
    const auto ids = [](const QList<ListedMeeting>& listed) {
        QStringList found;
        for (const ListedMeeting& meeting : listed)
            found.append(meeting.id);
        return found;
    };
    auto store = openStore();
    seedVariedLibrary(*store);
    const Date trashedAt = Date::fromSecondsSince1970(1714700000.0);
    store->mainContext().fetch(QStringLiteral("b-finishing"))->setDeletedAt(trashedAt);
    store->save(QStringLiteral("trash"));
    store.reset();
    store = openStore();
    MeetingContext& context = store->mainContext();
    EXPECT_EQ(ids(context.fetchTrashListing()),
              (QStringList{QStringLiteral("b-finishing"), QStringLiteral("g-trashed")}));
    EXPECT_EQ(context.fetchTrashListing(), inTrash(context.fetchListing()));

    context.fetch(QStringLiteral("c-completed"))->setDeletedAt(trashedAt);  // moved there, not saved
    context.fetch(QStringLiteral("g-trashed"))->setDeletedAt(std::nullopt); // moved back out, not saved
    context.fetch(QStringLiteral("b-finishing"))->setTitle(QStringLiteral("Rinominata nel cestino"));
    auto inserted = sampleMeeting(QStringLiteral("z-inserted"));
    inserted->setDeletedAt(trashedAt);
    context.insert(inserted);
    context.insert(sampleMeeting(QStringLiteral("y-inserted")));
    // Held by the context alone, its caller gone.
    context.fetch(QStringLiteral("h-accents"))->setDeletedAt(trashedAt);
    const QList<ListedMeeting> trashed = context.fetchTrashListing();
    EXPECT_EQ(ids(trashed),
              (QStringList{QStringLiteral("c-completed"), QStringLiteral("b-finishing"), QStringLiteral("h-accents"),
                           QStringLiteral("z-inserted")}));
    EXPECT_EQ(trashed, inTrash(context.fetchListing()));
    EXPECT_EQ(trashed.at(1).title, QStringLiteral("Rinominata nel cestino"));

    context.remove(context.fetch(QStringLiteral("b-finishing")));
    EXPECT_EQ(context.fetchTrashListing(), inTrash(context.fetchListing()));
    store->save(QStringLiteral("after"));
    store.reset();
    store = openStore();
    EXPECT_EQ(ids(store->mainContext().fetchTrashListing()),
              (QStringList{QStringLiteral("c-completed"), QStringLiteral("h-accents"), QStringLiteral("z-inserted")}));
    EXPECT_EQ(store->mainContext().fetchTrashListing(), inTrash(store->mainContext().fetchListing()));
}

// Records in memory at the listing's ends and among its rows, beside records
// fetched and let go, whose rows another store then changed.
TEST_F(ListingTest, recordsInMemoryAreLaidOverTheirRowsWhereverTheyAre)
{
    auto store = openStore();
    QStringList ids;
    for (int i = 0; i < 40; ++i) {
        ids.append(QStringLiteral("m%1").arg(i + 10));
        store->mainContext().insert(sampleMeeting(ids.last(), 1714557600.0 + 60 * i));
    }
    store->save(QStringLiteral("seed"));
    store.reset();
    store = openStore();
    MeetingContext& context = store->mainContext();
    // Fetched and let go: nothing of them is in memory any more.
    context.fetchAll();
    {
        const auto other = openStore();
        for (const int i : {5, 6, 30})
            other->mainContext().fetch(ids.at(i))->setTitle(QStringLiteral("Salvata altrove %1").arg(i));
        other->save(QStringLiteral("elsewhere"));
    }
    for (const int i : {0, 20, 39})
        context.remove(context.fetch(ids.at(i)));
    QList<StoredMeetingPtr> kept;
    for (const int i : {1, 19, 21, 38}) {
        kept.append(context.fetch(ids.at(i)));
        kept.last()->setTitle(QStringLiteral("In memoria %1").arg(i));
    }

    const QList<ListedMeeting> listed = context.fetchListing();
    EXPECT_EQ(listed, listedFromRecords(*store));
    ASSERT_EQ(listed.size(), 37);
    EXPECT_EQ(listed.first().id, ids.at(1));
    EXPECT_EQ(listed.first().title, QStringLiteral("In memoria 1"));
    EXPECT_EQ(listed.last().title, QStringLiteral("In memoria 38"));
    EXPECT_EQ(listed.at(4).title, QStringLiteral("Salvata altrove 5"));
    EXPECT_EQ(listed.at(18).title, QStringLiteral("In memoria 19"));
    EXPECT_EQ(listed.at(19).title, QStringLiteral("In memoria 21"));
    EXPECT_EQ(listed.at(28).title, QStringLiteral("Salvata altrove 30"));
    EXPECT_EQ(context.fetchListing(), listed) << "listed again";
}

TEST_F(ListingTest, listingKeepsRowOrderWithDenseAndSparseRowNumbers)
{
    // Ids against their row order, so that the index's own order would show.
    auto store = openStore();
    QStringList ids;
    for (int i = 0; i < 40; ++i) {
        ids.append(QStringLiteral("m%1").arg(99 - i));
        store->mainContext().insert(sampleMeeting(ids.last()));
    }
    store->save(QStringLiteral("seed"));
    const auto listedIds = [&] {
        const auto reader = openStore();
        QStringList listed;
        for (const ListedMeeting& meeting : reader->mainContext().fetchListing())
            listed.append(meeting.id);
        QStringList withStates;
        for (const ListedCaptureState& meeting : reader->mainContext().fetchCaptureStates())
            withStates.append(meeting.id);
        EXPECT_EQ(withStates, listed);
        return listed;
    };
    const QStringList inRowOrder = ids; // m99, m98, ...: the reverse of the index's order
    EXPECT_EQ(listedIds(), inRowOrder);

    // Few rows left far apart.
    for (int i = 1; i < 39; ++i)
        if (i != 20)
            store->mainContext().remove(store->mainContext().fetch(inRowOrder.at(i)));
    store->save(QStringLiteral("trash-purge"));
    EXPECT_EQ(listedIds(), (QStringList{inRowOrder.at(0), inRowOrder.at(20), inRowOrder.at(39)}));

    // Row numbers too far apart to give each one a place: sorted instead.
    store.reset();
    {
        auto writer = openStore();
        writer->container().connection().execute(
            QStringLiteral("UPDATE StoredMeeting SET rowid = 5000000 WHERE id = '%1'")
                .arg(inRowOrder.at(20))
                .toUtf8()
                .constData());
    }
    EXPECT_EQ(listedIds(), (QStringList{inRowOrder.at(0), inRowOrder.at(39), inRowOrder.at(20)}));
}

// The listing a window reads on threads of their own while its views are
// made is the listing, however the store stands meanwhile: ids in every part
// the threads and the caller share and on each part's edges (UUIDs in either
// case, and ids of no UUID at all) against their row order, records changed
// in memory, a save between the read's start and its end, a read dropped
// unfinished, a file the threads cannot open, a store in memory.
TEST_F(ListingTest, theListingReadOnThreadsIsTheListing)
{
    const auto listedInTwoSteps = [](MeetingContext& context) { return context.finishListing(context.startListing()); };
    auto store = openStore();
    seedVariedLibrary(*store);
    const QStringList ids{QStringLiteral("F3A1C2D4-0000-4000-8000-000000000001"),
                          QStringLiteral("0b2e6c1a-0000-4000-8000-000000000002"),
                          QStringLiteral("7FFFFFFF-0000-4000-8000-000000000003"),
                          QStringLiteral("80000000-0000-4000-8000-000000000004"),
                          QStringLiteral("a9d0e1f2-0000-4000-8000-000000000005"),
                          QStringLiteral("0000"),
                          QStringLiteral("8"),
                          QStringLiteral("~"),
                          QStringLiteral("1"),
                          QStringLiteral("0fff"),
                          QStringLiteral("9~"),
                          QStringLiteral(":"),
                          QStringLiteral("A"),
                          QStringLiteral("Bzzz"),
                          QStringLiteral("C"),
                          QStringLiteral("E"),
                          QStringLiteral("Z"),
                          QStringLiteral("`"),
                          QStringLiteral("a"),
                          QStringLiteral("c3d4e5f6-0000-4000-8000-000000000006"),
                          QStringLiteral("e"),
                          QStringLiteral("f")};
    for (const QString& id : ids)
        store->mainContext().insert(sampleMeeting(id));
    store->save(QStringLiteral("seed"));
    store.reset();

    store = openStore();
    MeetingContext& context = store->mainContext();
    const QList<ListedMeeting> stored = context.fetchListing();
    ASSERT_EQ(stored.size(), 8 + ids.size());
    EXPECT_EQ(listedInTwoSteps(context), stored) << "a store as it is on disk";

    context.fetch(QStringLiteral("c-completed"))->setTitle(QStringLiteral("Rinominata, non salvata"));
    context.remove(context.fetch(QStringLiteral("80000000-0000-4000-8000-000000000004")));
    context.insert(sampleMeeting(QStringLiteral("z-new")));
    context.fetch(QStringLiteral("0000"))->setCaptureStateRaw(QStringLiteral("recovered"));
    const QList<ListedMeeting> unsaved = context.fetchListing();
    ASSERT_NE(unsaved, stored);
    EXPECT_EQ(listedInTwoSteps(context), unsaved) << "records changed in memory, removed, inserted";

    {
        ListingRead read = context.startListing();
        store->save(QStringLiteral("between"));
        context.fetch(QStringLiteral("~"))->setTitle(QStringLiteral("Salvata durante la lettura"));
        store->save(QStringLiteral("between"));
        const QList<ListedMeeting> listed = context.finishListing(std::move(read));
        EXPECT_EQ(listed, context.fetchListing()) << "saves between the read's start and its end";
        EXPECT_TRUE(std::any_of(listed.cbegin(), listed.cend(), [](const ListedMeeting& m) {
            return m.title == QStringLiteral("Salvata durante la lettura");
        }));
    }

    for (int i = 0; i < 3; ++i) {
        // Dropped as the threads read, as a window closed at once drops it.
        const ListingRead dropped = context.startListing();
    }
    EXPECT_EQ(listedInTwoSteps(context), context.fetchListing()) << "after reads dropped unfinished";

    // The threads open the file by its name, which is gone: the context's
    // own connection, which holds the file open, reads it instead.
    const QString file = store->container().path();
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".aside")));
    EXPECT_EQ(listedInTwoSteps(context), context.fetchListing()) << "a file the threads cannot open";
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".aside"), file));

    const MeetingContainerPtr inMemory = MeetingContainer::open(std::nullopt);
    for (const QString& id : ids)
        inMemory->mainContext().insert(sampleMeeting(id));
    inMemory->mainContext().save();
    inMemory->mainContext().insert(sampleMeeting(QStringLiteral("unsaved")));
    EXPECT_EQ(listedInTwoSteps(inMemory->mainContext()), inMemory->mainContext().fetchListing()) << "a store in memory";
    EXPECT_EQ(inMemory->mainContext().fetchListing().size(), ids.size() + 1);
}

TEST_F(ListingTest, theLatestMeetingsAreTheListingsLastStoredRowsAsItShowsThem)
{
    // What the read's first thread has, once it has it: the latest never waits.
    const auto latestOf = [](MeetingContext& context, ListingRead& read) {
        QList<ListedMeeting> latest;
        QElapsedTimer waited;
        waited.start();
        while (latest.isEmpty() && waited.elapsed() < 10'000) {
            latest = context.latestListing(read);
            if (latest.isEmpty())
                QThread::msleep(1);
        }
        return latest;
    };
    auto store = openStore();
    seedVariedLibrary(*store);
    for (int i = 0; i < 6; ++i)
        store->mainContext().insert(sampleMeeting(QStringLiteral("m-%1").arg(i), 1714557600.0 - i * 86400.0, 30));
    store->save(QStringLiteral("seed"));
    store.reset();

    store = openStore();
    MeetingContext& context = store->mainContext();
    context.fetch(QStringLiteral("m-4"))->setTitle(QStringLiteral("Rinominata, non salvata"));
    context.insert(sampleMeeting(QStringLiteral("z-new")));
    const QList<ListedMeeting> listing = context.fetchListing();
    ASSERT_EQ(listing.size(), 8 + 6 + 1);
    {
        ListingRead read = context.startListing(3);
        const QList<ListedMeeting> latest = latestOf(context, read);
        // The last three stored, in row order, the record in memory as it stands, then the unsaved insert.
        EXPECT_EQ(latest, listing.mid(listing.size() - 4));
        EXPECT_EQ(latest[1].title, QStringLiteral("Rinominata, non salvata"));
        EXPECT_TRUE(context.latestListing(read).isEmpty()) << "given once";
        EXPECT_EQ(context.finishListing(std::move(read)), listing) << "the listing itself is whole";
    }
    {
        // More asked for than stored: every row.
        ListingRead read = context.startListing(100);
        EXPECT_EQ(latestOf(context, read), listing);
        EXPECT_EQ(context.finishListing(std::move(read)), listing);
    }
    {
        ListingRead read = context.startListing();
        QThread::msleep(50);
        EXPECT_TRUE(context.latestListing(read).isEmpty()) << "none asked for";
        EXPECT_EQ(context.finishListing(std::move(read)), listing);
    }
    {
        // A save after the read began may be missing from them: none are given.
        ListingRead read = context.startListing(3);
        store->save(QStringLiteral("between"));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 200) {
            EXPECT_TRUE(context.latestListing(read).isEmpty());
            QThread::msleep(5);
        }
        EXPECT_EQ(context.finishListing(std::move(read)), context.fetchListing());
    }
}

TEST_F(ListingTest, theSummaryIsTheListingsNewestAndItsMeetingsCounted)
{
    {
        auto store = openStore();
        seedVariedLibrary(*store);
        // Stored out of the order of their starts, three of one start, and
        // lengths of every kind the welcome panel adds up or leaves out.
        const double day = 1714557600.0;
        const struct {
            const char* id;
            double start;
            double length;
        } more[] = {
            {"n-tie-b", day + 5 * 86400.0, -3},
            {"n-later", day + 10 * 86400.0, 60.5},
            {"n-tie-a", day + 5 * 86400.0, std::numeric_limits<double>::infinity()},
            {"n-earlier", day - 86400.0, 0},
            {"n-tie-c", day + 5 * 86400.0, 120},
        };
        for (const auto& m : more) {
            auto meeting = sampleMeeting(QString::fromLatin1(m.id), m.start, 2);
            meeting->setDurationSeconds(m.length);
            store->mainContext().insert(meeting);
        }
        store->save(QStringLiteral("seed"));
    }
    auto store = openStore();
    MeetingContext& context = store->mainContext();
    const QList<ListedMeeting> listing = context.fetchListing();
    ASSERT_EQ(listing.size(), 13);

    // The listing newest first, as the library sorts it: among meetings of
    // one start, in row order.
    QList<ListedMeeting> newest = listing;
    std::stable_sort(newest.begin(), newest.end(), [](const ListedMeeting& a, const ListedMeeting& b) {
        return a.startedAt.secondsSince1970 > b.startedAt.secondsSince1970;
    });
    const auto keeps = [](const ListedMeeting& meeting) {
        return !meeting.deletedAt && !meeting.isInCapture() && meeting.ownerSubject != QStringLiteral("s1");
    };
    QList<ListedMeeting> kept;
    for (const ListedMeeting& meeting : newest)
        if (keeps(meeting))
            kept.append(meeting);
    ASSERT_GE(kept.size(), 9);
    for (const int count : {1, 2, 3, 4, 9, 100}) {
        const auto summary = context.listingSummary(count, keeps);
        ASSERT_TRUE(summary) << count;
        EXPECT_EQ(summary->first, kept.first(std::min<qsizetype>(count, kept.size()))) << count;
    }

    // Its groups count every meeting of the listing, in the trash or not,
    // and add up the lengths as the welcome panel does.
    struct Tally {
        int count = 0;
        double seconds = 0;
    };
    using Key = std::tuple<std::optional<QString>, bool, CaptureState, DeliveryState>;
    std::map<Key, Tally> expected;
    for (const ListedMeeting& meeting : listing) {
        Tally& tally = expected[{meeting.ownerSubject, meeting.deletedAt.has_value(), meeting.captureState,
                                 meeting.deliveryState}];
        ++tally.count;
        if (std::isfinite(meeting.durationSeconds) && meeting.durationSeconds > 0)
            tally.seconds += meeting.durationSeconds;
    }
    std::map<Key, Tally> counted;
    const auto summary = context.listingSummary(3, keeps);
    ASSERT_TRUE(summary);
    for (const ListingGroup& group : summary->groups) {
        // Two stored texts may read as one state.
        Tally& tally = counted[{group.ownerSubject, group.inTrash, group.captureState, group.deliveryState}];
        tally.count += group.count;
        tally.seconds += group.positiveSeconds;
    }
    ASSERT_EQ(counted.size(), expected.size());
    for (const auto& [key, tally] : expected) {
        ASSERT_TRUE(counted.contains(key));
        EXPECT_EQ(counted[key].count, tally.count);
        EXPECT_DOUBLE_EQ(counted[key].seconds, tally.seconds);
    }

    // Where the file may not be what the listing shows, or the newest are
    // not enough to find what is asked for: nothing.
    {
        const StoredMeetingPtr held = context.fetch(QStringLiteral("n-later"));
        const auto withHeld = context.listingSummary(3, keeps);
        ASSERT_TRUE(withHeld) << "a record in memory that reads as its row";
        EXPECT_EQ(withHeld->first, kept.first(3));
        held->setTitle(QStringLiteral("Rinominata, non salvata"));
        EXPECT_FALSE(context.listingSummary(3, keeps)) << "a change not saved";
        store->save(QStringLiteral("rename"));
        EXPECT_EQ(context.listingSummary(1, keeps)->first.first().title, QStringLiteral("Rinominata, non salvata"));
        // Its row written by another hand since: the listing shows the record as it stands.
        context.container().connection().execute(
            "UPDATE StoredMeeting SET title = 'Scritta altrove' WHERE id = 'n-later'");
        EXPECT_FALSE(context.listingSummary(3, keeps)) << "a record that no longer reads as its row";
    }
    EXPECT_TRUE(context.listingSummary(3, keeps)) << "the record let go";
    context.insert(sampleMeeting(QStringLiteral("z-new")));
    EXPECT_FALSE(context.listingSummary(3, keeps)) << "an insert not saved";
    store->save(QStringLiteral("insert"));
    EXPECT_TRUE(context.listingSummary(3, keeps));
    context.container().connection().execute("BEGIN");
    EXPECT_FALSE(context.listingSummary(3, keeps)) << "a transaction open";
    context.container().connection().execute("ROLLBACK");
    const auto none = [](const ListedMeeting&) { return false; };
    EXPECT_FALSE(context.listingSummary(1, none)) << "eight of the newest read, none kept, more stored";
    const auto all = context.listingSummary(2, none);
    ASSERT_TRUE(all) << "every meeting read, none kept";
    EXPECT_TRUE(all->first.isEmpty());
    EXPECT_EQ(std::accumulate(all->groups.cbegin(), all->groups.cend(), 0,
                              [](int sum, const ListingGroup& group) { return sum + group.count; }),
              14);
}

TEST_F(ListingTest, everyMeetingListsItsOwnOwnerWhereOwnersTakeTurns)
{
    // In the index's order (by id): accounts coming back after others, none between, and more accounts than the
    // listing looks back over for a string it made already.
    const QStringList owners{"s1", "s2", "s1", "",    "s3", "s2",  "s1",  "s4", "s5", "s6",
                             "s7", "s8", "s9", "s10", "s1", "s10", "s11", "s3", ""};
    auto store = openStore();
    for (int i = 0; i < owners.size(); ++i) {
        auto meeting = sampleMeeting(QStringLiteral("m%1").arg(10 + i));
        meeting->setOwnerSubject(owners.at(i).isEmpty() ? std::nullopt : std::optional<QString>(owners.at(i)));
        store->mainContext().insert(meeting);
    }
    store->save(QStringLiteral("seed"));
    store.reset();
    const QList<ListedMeeting> listed = openStore()->mainContext().fetchListing();
    EXPECT_EQ(listed, listedFromRecords(*openStore()));
    QStringList listedOwners;
    for (const ListedMeeting& meeting : listed)
        listedOwners.append(meeting.ownerSubject.value_or(QString()));
    EXPECT_EQ(listedOwners, owners);
}

TEST_F(ListingTest, listingIsReadFromTheCoveringIndexAlone)
{
    auto store = openStore();
    seedVariedLibrary(*store);
    sqlite::Statement plan = store->container().connection().prepare(
        QByteArray("EXPLAIN QUERY PLAN SELECT rowid, ") + schema::listedColumnList()
        + " FROM StoredMeeting INDEXED BY StoredMeetingListing");
    ASSERT_TRUE(plan.step());
    EXPECT_TRUE(plan.text(3).contains(QStringLiteral("COVERING INDEX"))) << plan.text(3).toStdString();
    EXPECT_FALSE(plan.step()); // one step: no look-up of the table's rows
}

} // namespace
