/*
 * Takes a recording's record through its life, from begin over checkpoint and markFinishing to
 * complete, save and confirmCompleted, and checks what each step leaves on disk. The stores are
 * either in memory or opened on a library in the test's own folder, since confirming a completion
 * depends on that difference. Two views are compared throughout: the meeting object the record
 * holds, and the store's captureState, which reads the saved row. The last test puts a second,
 * damaged meeting in the same saves, to separate a save's failure as a whole from a failure of the
 * recording's own row.
 */
#include "MeetingLibrary/LiveMeetingRecord.h"
#include "StoreTestSupport.h"

#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QFile>

#include <gtest/gtest.h>

namespace talvo::library {

class LiveMeetingRecordTest : public talvo::testing::TempFolderTest {
protected:
    // The id is fixed, so records begun in two different stores share it, and with it the name of
    // their rescue file. The completion test relies on this.
    LiveMeetingRecord::Begun beginWithOutcome(MeetingStore& store)
    {
        LiveMeetingRecord::Start start;
        start.id = QStringLiteral("0B9E4C1A-2F3D-4E5B-9A8C-7D6E5F4A3B2C");
        start.title = QStringLiteral("Rinnovo");
        start.startedAt = clock.now();
        start.language = QStringLiteral("it");
        start.at = clock.now();
        return LiveMeetingRecord::begin(store, start, clock);
    }
    // Drops the save error of the start; a test that needs it calls beginWithOutcome instead.
    std::unique_ptr<LiveMeetingRecord> begin(MeetingStore& store) { return beginWithOutcome(store).record; }

    std::unique_ptr<MeetingStore> storeInMemory()
    {
        return std::make_unique<MeetingStore>(MeetingStore::makeContainer(std::nullopt),
                                              MeetingStoreLocation{path(QStringLiteral("unused")), std::nullopt},
                                              MeetingStoreOutcome::inMemory(QStringLiteral("prova")),
                                              LegacyStoreMigration{});
    }

    talvo::testing::TestClock clock;
};

TEST_F(LiveMeetingRecordTest, DealLinkKeepsTheOriginOnlyWhileTheRowIsLinkedToTheCrm)
{
    struct Case {
        const char* name;
        std::optional<QString> remoteTranscript;
        std::optional<QString> dealID;
        std::optional<QString> origin;
        std::optional<QString> expectedOrigin;
    };
    const QString before = QStringLiteral("https://vecchio.example");
    const QString origin = QStringLiteral("https://crm.example");
    // Either id counts as a link: a remote transcript without a deal is enough to keep the origin.
    // With neither, the origin goes even though the call passes one.
    const Case cases[] = {
        {"deal with an origin", std::nullopt, QStringLiteral("deal-1"), origin, origin},
        {"deal without an origin keeps the earlier one", std::nullopt, QStringLiteral("deal-1"), std::nullopt, before},
        {"empty origin on a remote transcript keeps the earlier one", QStringLiteral("tr-9"), std::nullopt, QString(),
         before},
        {"no link at all clears the origin", std::nullopt, std::nullopt, origin, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = storeInMemory();
        const auto record = begin(*store);
        // A known earlier origin tells the three results apart: replaced by the new one, kept as
        // it was, or cleared.
        record->meeting()->setRemoteOrigin(before);
        record->meeting()->setRemoteTranscriptID(c.remoteTranscript);
        record->linkDeal(c.dealID, c.origin);
        EXPECT_EQ(record->meeting()->linkedDealID(), c.dealID);
        EXPECT_EQ(record->meeting()->remoteOrigin(), c.expectedOrigin);
    }
}

TEST_F(LiveMeetingRecordTest, CompletionIsConfirmedOnlyFromAStoreOnDisk)
{
    const QString recordings = path(QStringLiteral("Registrazioni"));
    const auto rescueName = [](const QString& id) { return QStringLiteral("Registrazioni/") + id + ".rescue.json"; };
    const auto rescue = [&](const QString& id) { return path(rescueName(id)); };

    const auto memory = storeInMemory();
    auto record = begin(*memory);
    // One rescue file serves both halves of the test: the in-memory store must leave it, and the
    // store on disk finds it again under the same id.
    writeFile(rescueName(record->meetingID()), "{}");
    record->complete([](StoredMeeting& meeting) { meeting.setTitle(QStringLiteral("Rinnovo firmato")); });
    record->save(QStringLiteral("meeting-stop"));
    // The meeting is completed and saved by now, so the refusal can come just from the store not
    // being on disk.
    EXPECT_FALSE(record->confirmCompleted(recordings));
    EXPECT_TRUE(QFile::exists(rescue(record->meetingID())));

    const auto disk = MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, clock.now());
    ASSERT_TRUE(disk->isPersistent());
    record = begin(*disk);
    EXPECT_FALSE(record->confirmCompleted(recordings)) << "still recording on disk";
    EXPECT_TRUE(QFile::exists(rescue(record->meetingID())));
    const auto& completed = record->complete([](StoredMeeting&) {});
    EXPECT_EQ(completed->captureState(), CaptureState::completed);
    // The record's meeting already says completed while the row still says recording. Until save
    // runs, a confirmation would rest on a state that a crash loses.
    EXPECT_EQ(disk->captureState(record->meetingID()), CaptureState::recording) << "complete() saves nothing";
    record->save(QStringLiteral("meeting-stop"));
    // The rescue file goes once the row on disk is completed, not before: until then it is what is
    // left to recover from.
    EXPECT_TRUE(record->confirmCompleted(recordings));
    EXPECT_FALSE(QFile::exists(rescue(record->meetingID())));
}

// Another meeting's change that fails to land (a damaged page under it) in
// the same save as the recording's row: the save is a failure for that
// meeting, kept among the store's failures, and a success for the recording,
// whose row is on disk; its record reports none of it as its own.
TEST_F(LiveMeetingRecordTest, ASaveThatLeavesOnlyAnotherMeetingUnwrittenSucceedsForTheRecording)
{
    const MeetingStoreLocation location{path(QStringLiteral("library")), std::nullopt};
    const QByteArray marker("PAGINA-DANNEGGIATA-");
    QString storeFile;
    {
        // The inner scope closes this store before the file is damaged, so the pages are changed
        // in a file that no connection holds open.
        const auto seeding = MeetingStore::open(location, clock.now());
        auto other = testing::sampleMeeting(QStringLiteral("danneggiata"));
        other->setRawText(testing::overflowingText(marker));
        seeding->mainContext().insert(other);
        seeding->save(QStringLiteral("seed"));
        storeFile = seeding->container().path();
    }
    ASSERT_GT(testing::damageOverflowPages(storeFile, marker), 1);
    const auto store = MeetingStore::open(location, clock.now());
    // The damage sits in the overflow pages of one long text, so the library still opens and the
    // meeting can still be fetched; it is the writing of its row that fails.
    ASSERT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    const StoredMeetingPtr other = store->mainContext().fetch(QStringLiteral("danneggiata"));
    ASSERT_TRUE(other);
    double otherDuration = 0;
    // Counts up so that each call is a new change. A change that already failed and stayed the
    // same is not reported again, so the later saves would book no failure without it.
    const auto changeTheOther = [&] { other->setDurationSeconds(++otherDuration); };

    // Made before begin, so that the damaged meeting is pending in the very save that writes the
    // recording's first row.
    changeTheOther();
    LiveMeetingRecord::Begun begun = beginWithOutcome(*store);
    const auto& record = begun.record;
    EXPECT_FALSE(begun.saveError);
    EXPECT_FALSE(record->lastSaveFailed());
    EXPECT_EQ(store->captureState(record->meetingID()), CaptureState::recording);

    changeTheOther();
    LiveMeetingRecord::Checkpoint values;
    values.durationSeconds = 30;
    values.at = clock.now();
    EXPECT_NO_THROW(record->checkpoint(values));
    EXPECT_FALSE(record->lastSaveFailed());

    changeTheOther();
    record->markFinishing();
    EXPECT_FALSE(record->lastSaveFailed());
    EXPECT_EQ(store->captureState(record->meetingID()), CaptureState::finishing);

    changeTheOther();
    record->complete([](StoredMeeting& meeting) { meeting.setTitle(QStringLiteral("Rinnovo firmato")); });
    EXPECT_NO_THROW(record->save(QStringLiteral("meeting-stop")));
    EXPECT_FALSE(record->lastSaveFailed());
    // This test writes no rescue file, so the confirmation rests on the completed row and not on a
    // file being there to delete.
    EXPECT_TRUE(record->confirmCompleted(path(QStringLiteral("Registrazioni"))));

    // Each of the four saves failed for the other meeting's new change.
    QStringList operations;
    for (const PersistFailure& failure : store->persistFailures())
        operations.append(failure.operation);
    EXPECT_EQ(operations,
              (QStringList{QStringLiteral("meeting-start"), QStringLiteral("meeting-checkpoint"),
                           QStringLiteral("meeting-finishing"), QStringLiteral("meeting-stop")}));
    // The recording has nothing left to write; the other meeting's last change is still waiting.
    EXPECT_EQ(store->mainContext().unsavedMeetingIDs(), QSet<QString>{QStringLiteral("danneggiata")});
}

} // namespace talvo::library
