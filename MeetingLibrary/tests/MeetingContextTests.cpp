/*
 * Checks how a store's main context moves meetings between memory and the SQLite file: inserts,
 * changes and removals stay pending until save, and each test then compares the records in memory
 * with the rows. Reopening the store is the usual way to prove that a value comes from the file
 * and not from a record still held. Much of the code is about saves that fail, because the file is
 * read-only, a value is too large or a page is damaged: which meetings still land, which stay
 * pending, and what is thrown, logged and booked in persistFailures.
 */
#include "StoreTestSupport.h"

#include "MeetingLibrary/MeetingListing.h"

#include "Support/Log.h"
#include "TestSupport/TestClock.h"

using namespace talvo;
using namespace talvo::library;
using namespace talvo::meeting;
using namespace talvo::library::testing;
using P = StoredMeeting::Property;

namespace {

// Holds one open store per test, on a library in the test's folder. Tests replace it through
// reopen, so they must fetch their records again from the new store.
class MeetingContextTest : public StoreFolderTest {
protected:
    void SetUp() override
    {
        StoreFolderTest::SetUp();
        store = openStore();
        // The store takes its times from the test clock, so a failure's occurredAt can be compared
        // exactly with clock.now().
        store->setClock(clock);
        ASSERT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    }

    void reopen()
    {
        // The old store is closed before the new one opens. Assigning directly would open the
        // second while the first still held the file.
        store.reset();
        store = openStore();
        store->setClock(clock);
    }

    // Reads a column past the context, as the bytes in the file. The row must exist. The column
    // name is joined into the SQL because SQLite binds values, not names; the id is bound.
    QByteArray storedBytes(const char* column, const QString& id)
    {
        sqlite::Statement statement = store->container().connection().prepare(QByteArray("SELECT ") + column
                                                                              + " FROM StoredMeeting WHERE id = ?1");
        statement.bind(1, id);
        EXPECT_TRUE(statement.step());
        return statement.blob(0);
    }

    // Writes behind the context's back: a record already loaded knows nothing of the new bytes, so
    // a test reopens the store before it reads them through a record.
    void storeBytes(const char* column, const QString& id, const QByteArray& bytes)
    {
        sqlite::Statement statement = store->container().connection().prepare(QByteArray("UPDATE StoredMeeting SET ")
                                                                              + column + " = ?1 WHERE id = ?2");
        statement.bindBlob(1, bytes);
        statement.bind(2, id);
        statement.step();
    }

    talvo::testing::TestClock clock;
    std::unique_ptr<MeetingStore> store;
};

TEST_F(MeetingContextTest, everyStoredValueSurvivesAReopen)
{
    auto meeting = sampleMeeting(QStringLiteral("m1"));
    meeting->setSystemAudioPath(QStringLiteral("/tmp/x-system.aac"));
    meeting->setDeliveryStateRaw(QStringLiteral("Delivered")); // kept as written
    meeting->setDeliveryError(QStringLiteral(""));
    meeting->setRemoteTranscriptID(QStringLiteral("t-9"));
    meeting->setLinkedDealID(QStringLiteral("d-1"));
    meeting->setLinkedContactID(QStringLiteral("c-1"));
    meeting->setAiSummary(QStringLiteral("  Riassunto  "));
    meeting->setAiActionItems({QStringLiteral("Chiamare"), QStringLiteral("Scrivere")});
    meeting->setSystemAudioMissing(true);
    meeting->setTemplateKey(QStringLiteral("discovery"));
    meeting->setSpeakerDisclosure(QStringLiteral("Più persone"));
    meeting->setAudioBackedUpAt(Date::fromSecondsSince1970(1714570000.5));
    meeting->setLiveTranscriptPartial(true);
    meeting->setDeletedAt(Date::fromSecondsSince1970(1714580000));
    meeting->setOwnerEmail(QStringLiteral("io@example.com"));
    meeting->setLastCheckpointAt(Date::fromSecondsSince1970(1714557700));
    meeting->setRecoveredFrom(QStringLiteral("journal+audio|damaged-audio"));
    meeting->setRemoteOrigin(QStringLiteral("https://app.talvo.it"));
    meeting->setCallStage(MeetingCallStage{});
    // Indexed by the property's number, so the numbers must run from 0 to propertyCount - 1. The
    // values are taken before the insert, so nothing the save does to the record can slip into
    // what is expected.
    std::array<StoredMeeting::Value, StoredMeeting::propertyCount> expected;
    for (const schema::Column& column : schema::columns())
        expected[static_cast<std::size_t>(column.property)] = meeting->value(column.property);

    store->mainContext().insert(meeting);
    store->save(QStringLiteral("meeting-start"));
    reopen();

    const StoredMeetingPtr read = store->mainContext().fetch(QStringLiteral("m1"));
    ASSERT_TRUE(read);
    // Walks the schema instead of a list of names, so a column added to it is compared here too,
    // with the value the sample gives it.
    for (const schema::Column& column : schema::columns())
        EXPECT_EQ(read->value(column.property), expected[static_cast<std::size_t>(column.property)]) << column.name;
    EXPECT_EQ(read->startedAt(), Date::fromSecondsSince1970(1714557600.0));
    // The raw text "Delivered", with its capital, is not read as a delivered state: the meeting
    // counts as pending, while the loop above has shown that the text itself comes back unchanged.
    EXPECT_EQ(read->deliveryState(), DeliveryState::pending);
    EXPECT_FALSE(read->deliveryError()->isNull());
    // Times are stored as seconds since 2001.
    sqlite::Statement raw = store->container().connection().prepare("SELECT startedAt FROM StoredMeeting");
    ASSERT_TRUE(raw.step());
    // 1714557600 - 978307200 = 736250400 is what the row holds. Reading the column as Unix time
    // would put the meeting 31 years too early.
    EXPECT_DOUBLE_EQ(raw.real(0), 1714557600.0 - Date::referenceDateOffset);
}

// Each JSON column type written through its accessor reads back equal after a reopen.
TEST_F(MeetingContextTest, jsonColumnsRoundTrip)
{
    meeting::MeetingAttendee self;
    self.name = QStringLiteral("Giulia");
    self.isSelf = true;
    const QList<meeting::MeetingNote> notes{{QUuid::createUuid(), QStringLiteral("Budget: 20k"), 65.5}};
    const QList<InternalItemSummary> items{
        {0, QStringLiteral("dev_task"), QStringLiteral("API"), std::nullopt, QStringLiteral("2024-06-01")}};
    // The two sections differ in each optional part: one has a bullet and no text after it, the
    // other no bullets, a text of one blank and the flag set. A blank text must not come back as
    // an absent one.
    const QList<MeetingNoteSection> sections{
        {QStringLiteral("needs"), QStringLiteral("Esigenze"), {QStringLiteral("Più velocità")}, std::nullopt, false},
        {QStringLiteral("risks"), QStringLiteral("Rischi"), {}, QStringLiteral(" "), true}};
    QMap<QString, StoredTranslation> translations;
    translations.insert(QStringLiteral("en"),
                        StoredTranslation{QStringLiteral("en"),
                                          QStringLiteral("Title"),
                                          std::nullopt,
                                          {QStringLiteral("Call")},
                                          Date::fromSecondsSince2001(86400),
                                          QStringLiteral("h1")});
    MeetingCallStage stage;
    stage.callStageKey = QStringLiteral("demo");
    stage.objectives = {{QStringLiteral("o1"), QStringLiteral("Capire il budget")}};
    stage.outcomes =
        QList<MeetingCallStage::Outcome>{{QStringLiteral("o1"), QStringLiteral("met"), QStringLiteral("20k")}};
    stage.moveDecision = MoveDecision::declined;

    auto meeting = sampleMeeting(QStringLiteral("m1"), 1714557600.0, 5);
    // Copied before the save, to compare with what the reopened store decodes.
    const QList<meeting::TranscriptSegment> segments = meeting->segments();
    meeting->setNotes(notes);
    meeting->setAttendees({self});
    meeting->setAiActionItems({QStringLiteral("Inviare offerta")});
    meeting->setAiInternalItems(items);
    meeting->setTemplateSections(sections);
    meeting->setTranslations(translations);
    meeting->setCallStage(stage);
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("delivery-success"));
    // Looks at the bytes themselves: the translations are stored as one JSON object keyed by
    // language, a form that a round trip through the accessors alone would not pin down.
    EXPECT_EQ(storedBytes("translationsJSON", QStringLiteral("m1")).left(6), QByteArray("{\"en\":"));
    reopen();

    const StoredMeetingPtr read = store->mainContext().fetch(QStringLiteral("m1"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->segments(), segments);
    EXPECT_EQ(read->notes(), notes);
    EXPECT_EQ(read->attendees().size(), 1);
    // The own speaker's name is taken from the attendee marked isSelf.
    EXPECT_EQ(read->ownSpeakerName(), QStringLiteral("Giulia"));
    EXPECT_EQ(read->aiActionItems(), QStringList{QStringLiteral("Inviare offerta")});
    EXPECT_EQ(read->aiInternalItems(), items);
    EXPECT_EQ(read->templateSections(), sections);
    EXPECT_EQ(read->translations(), translations);
    EXPECT_EQ(read->callStage(), stage);
}

TEST_F(MeetingContextTest, damagedColumnReadsEmptyAndKeepsItsBytes)
{
    store->mainContext().insert(sampleMeeting(QStringLiteral("m1")));
    store->save(QStringLiteral("meeting-start"));
    const QByteArray damaged("[{\"start\": 1, \"end\": ");
    // Valid JSON that lacks a field the section needs, so this tests the decoding of the shape,
    // not the parsing.
    const QByteArray wrongShape("{\"key\":\"k\",\"title\":\"t\",\"bullets\":[]}");
    // Four kinds of damage: JSON cut off in the middle, an object with a field missing, a
    // moveDecision with an unknown word, and an array where an object keyed by language belongs.
    storeBytes("segmentsJSON", QStringLiteral("m1"), damaged);
    storeBytes("templateSectionsJSON", QStringLiteral("m1"), "[" + wrongShape + "]"); // no "notDiscussed"
    storeBytes("callStageJSON", QStringLiteral("m1"), "{\"moveDecision\":\"maybe\",\"objectives\":[]}");
    storeBytes("translationsJSON", QStringLiteral("m1"), "[]");
    reopen();

    const StoredMeetingPtr read = store->mainContext().fetch(QStringLiteral("m1"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->segments().isEmpty());
    EXPECT_TRUE(read->templateSections().isEmpty());
    // The unknown decision costs the whole call stage, not just that one value.
    EXPECT_FALSE(read->callStage().has_value());
    EXPECT_TRUE(read->translations().isEmpty());
    EXPECT_FALSE(read->effectiveDeliverAsText()); // deliverAsText false was stored

    // Another change is saved; the damaged columns are not rewritten.
    read->setTitle(QStringLiteral("Nuovo titolo"));
    store->save(QStringLiteral("rename"));
    // Compared byte for byte. Had the save written the empty values that the accessors return, the
    // damaged text would be lost, and with it any chance to recover it.
    EXPECT_EQ(storedBytes("segmentsJSON", QStringLiteral("m1")), damaged);
    EXPECT_EQ(storedBytes("templateSectionsJSON", QStringLiteral("m1")), "[" + wrongShape + "]");
    EXPECT_EQ(storedBytes("translationsJSON", QStringLiteral("m1")), QByteArray("[]"));

    // A write replaces them.
    read->setSegments({{0, 1, std::nullopt, QStringLiteral("Ciao")}});
    store->save(QStringLiteral("meeting-checkpoint"));
    EXPECT_EQ(read->segments().size(), 1);
    // Setting the segments is an explicit write, so the new list takes the place of the damaged
    // bytes.
    EXPECT_NE(storedBytes("segmentsJSON", QStringLiteral("m1")), damaged);
}

TEST_F(MeetingContextTest, failedSaveKeepsChangesAndTheNextSaveWritesThem)
{
    auto live = sampleMeeting(QStringLiteral("live"));
    store->mainContext().insert(live);
    store->save(QStringLiteral("meeting-start"));

    // Two kinds of pending work meet in the failing save: an update of a row already on disk and,
    // below, an insert of a new one.
    live->setDurationSeconds(120);
    live->setCaptureState(CaptureState::finishing);
    auto recovered = sampleMeeting(QStringLiteral("rec"));
    store->mainContext().insert(recovered);

    store->container().setReadOnlyForTesting(true);
    LogCapture log;
    EXPECT_THROW(store->save(QStringLiteral("meeting-checkpoint")), StoreError);
    EXPECT_TRUE(log.contains(u"MeetingStore", QtCriticalMsg, u"Salvataggio fallito [meeting-checkpoint]: SQLite 8"))
        << log.dump().toStdString();
    ASSERT_EQ(store->persistFailures().size(), 1);
    const PersistFailure& failure = store->persistFailures().first();
    EXPECT_EQ(failure.operation, QStringLiteral("meeting-checkpoint"));
    EXPECT_EQ(failure.errorDomain, QStringLiteral("SQLite"));
    // SQLite may return an extended code, which carries the primary one in its low byte: 1032 is 8
    // + 4 * 256. Comparing primary codes accepts either form.
    EXPECT_EQ(sqlite::primaryCode(failure.errorCode), 8); // SQLITE_READONLY
    EXPECT_EQ(failure.occurredAt, clock.now());
    EXPECT_FALSE(failure.id.isNull());

    // Nothing of the failed save reached the file; everything is still pending.
    EXPECT_TRUE(store->mainContext().hasChanges());
    // captureState reads the row, which still has the state of the first save, although the record
    // in memory says finishing.
    EXPECT_EQ(store->captureState(QStringLiteral("live")), CaptureState::completed);
    EXPECT_FALSE(store->captureState(QStringLiteral("rec")).has_value());
    EXPECT_EQ(live->durationSeconds(), 120);

    // The changes are not made again: the next save has to write what the failed one left pending.
    store->container().setReadOnlyForTesting(false);
    store->save(QStringLiteral("meeting-checkpoint"));
    EXPECT_FALSE(store->mainContext().hasChanges());
    reopen();
    EXPECT_EQ(store->captureState(QStringLiteral("live")), CaptureState::finishing);
    EXPECT_EQ(store->captureState(QStringLiteral("rec")), CaptureState::completed);
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("live"))->durationSeconds(), 120);
}

TEST_F(MeetingContextTest, meetingSQLiteRefusesFailsItsOwnSaveOnly)
{
    auto kept = sampleMeeting(QStringLiteral("kept"));
    store->mainContext().insert(kept);
    store->save(QStringLiteral("meeting-start"));

    // SQLite refuses texts over 1e9 bytes; a lower limit shows the same refusal.
    store->container().setValueSizeLimitForTesting(64 * 1024);
    auto huge = sampleMeeting(QStringLiteral("huge"));
    // 100 * 1024 = 102400 characters of one byte each, over the limit of 65536 bytes.
    huge->setRawText(QString(100 * 1024, QLatin1Char('x')));
    auto fine = sampleMeeting(QStringLiteral("fine"));
    // An update of a stored meeting goes into the same save as two inserts, so both kinds have to
    // get past the refused one.
    kept->setDurationSeconds(77);
    store->mainContext().insert(huge);
    store->mainContext().insert(fine);

    LogCapture log;
    // A catch instead of EXPECT_THROW, as the error's code and text are checked too.
    try {
        store->save(QStringLiteral("meeting-stop"));
        ADD_FAILURE() << "the refused meeting was not reported";
    } catch (const StoreError& error) {
        EXPECT_EQ(sqlite::primaryCode(error.code()), 18); // SQLITE_TOOBIG
        EXPECT_TRUE(error.description().contains(QStringLiteral("huge"))) << error.description().toStdString();
    }
    ASSERT_EQ(store->persistFailures().size(), 1);
    EXPECT_EQ(sqlite::primaryCode(store->persistFailures().first().errorCode), 18);
    EXPECT_TRUE(log.contains(u"MeetingStore", QtCriticalMsg, u"Riunione huge non salvabile"))
        << log.dump().toStdString();
    // The others reached the disk; the refused one is still in memory.
    EXPECT_EQ(store->captureState(QStringLiteral("fine")), CaptureState::completed);
    EXPECT_FALSE(store->captureState(QStringLiteral("huge")).has_value());
    // The fetch returns the very record that was inserted: it has no row, but the context still
    // holds it.
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("huge")), huge);

    // Later saves go through: the refused change is not tried again and again.
    fine->setDurationSeconds(5);
    EXPECT_NO_THROW(store->save(QStringLiteral("meeting-checkpoint")));
    // The refused change no longer counts as pending, since the same value would be refused each
    // time. A failure from a damaged page or a read-only file is different: that change stays
    // pending and is tried again.
    EXPECT_FALSE(store->mainContext().hasChanges());
    EXPECT_EQ(store->persistFailures().size(), 1);

    // Once the meeting holds what SQLite takes, it is written.
    huge->setRawText(QStringLiteral("Riassunto breve"));
    EXPECT_NO_THROW(store->save(QStringLiteral("meeting-checkpoint")));
    reopen();
    // The 77 was set before the save that threw, and nothing changed it later, so that save did
    // write it.
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("kept"))->durationSeconds(), 77);
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("fine"))->durationSeconds(), 5);
    ASSERT_TRUE(store->mainContext().fetch(QStringLiteral("huge")));
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("huge"))->rawText(), QStringLiteral("Riassunto breve"));
}

// A damaged page under one meeting (here its text's overflow pages) fails
// that meeting's save, not the saves of every other meeting with it. Each
// failed save names the meetings it left unwritten; a change that failed and
// has not changed since stays pending, tried again with every save, but it
// fails no later save of the others: that failure was reported once.
TEST_F(MeetingContextTest, damageUnderOneMeetingFailsItsOwnSavesOnly)
{
    const QByteArray marker("PAGINA-DANNEGGIATA-");
    const QString damagedID = QStringLiteral("danneggiata");
    // The damaged meeting stands between two whole ones, so a save that stopped at the first
    // failure would miss the last.
    const QStringList ids{QStringLiteral("prima"), damagedID, QStringLiteral("ultima")};
    for (const QString& id : ids) {
        auto meeting = sampleMeeting(id);
        if (id == damagedID)
            meeting->setRawText(overflowingText(marker));
        store->mainContext().insert(meeting);
    }
    store->save(QStringLiteral("seed"));
    const QString storeFile = store->container().path();
    store.reset(); // closed: everything is in the file itself
    ASSERT_GT(damageOverflowPages(storeFile, marker), 1);

    reopen();
    ASSERT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    // Reads the row past the context; -1 means that there is no row, which the removal below
    // relies on.
    const auto durationOnDisk = [&](const QString& id) {
        sqlite::Statement row =
            store->container().connection().prepare("SELECT durationSeconds FROM StoredMeeting WHERE id = ?1");
        row.bind(1, id);
        return row.step() ? row.real(0) : -1.0;
    };
    QList<StoredMeetingPtr> meetings;
    for (const QString& id : ids) {
        meetings.append(store->mainContext().fetch(id));
        ASSERT_TRUE(meetings.last()) << id.toStdString();
        // The size already counts the record just appended, so the three get 11, 12 and 13; the
        // damaged one, second in the list, gets 12.
        meetings.last()->setDurationSeconds(10 + meetings.size());
    }
    const StoredMeetingPtr damaged = meetings.at(1);

    // With others in the save, its text names the one it left out.
    const auto expectFailureNamingTheDamagedOneOnly = [&](bool withOthers) {
        try {
            store->save(QStringLiteral("meeting-checkpoint"));
            ADD_FAILURE() << "the damaged meeting was not reported";
        } catch (const StoreError& error) {
            EXPECT_EQ(sqlite::primaryCode(error.code()), 11); // SQLITE_CORRUPT
            EXPECT_EQ(error.description().contains(damagedID), withOthers) << error.description().toStdString();
            EXPECT_FALSE(error.description().contains(QStringLiteral("prima")));
            EXPECT_FALSE(error.description().contains(QStringLiteral("ultima")));
            EXPECT_EQ(error.unsavedMeetingIDs(), QStringList{damagedID});
            EXPECT_TRUE(error.leftUnsaved(damagedID));
            EXPECT_FALSE(error.leftUnsaved(QStringLiteral("prima")));
        }
    };
    LogCapture log;
    expectFailureNamingTheDamagedOneOnly(true);
    EXPECT_TRUE(log.contains(u"MeetingStore", QtCriticalMsg, u"Riunione danneggiata non salvata"))
        << log.dump().toStdString();
    EXPECT_EQ(durationOnDisk(QStringLiteral("prima")), 11);
    EXPECT_EQ(durationOnDisk(QStringLiteral("ultima")), 13);
    // The duration the sample was made with: the failed write left the old row as it was, although
    // the record in memory says 12.
    EXPECT_EQ(durationOnDisk(damagedID), 1834.5);
    EXPECT_EQ(store->persistFailures().size(), 1);
    // Its change is kept, pending.
    EXPECT_EQ(store->mainContext().pendingMeetingIDs(), QStringList{damagedID});
    EXPECT_EQ(damaged->durationSeconds(), 12);

    // Later saves of the others: each lands and is reported as saved.
    struct Later {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    };
    const Later later[] = {
        {"another meeting changes", [&] { meetings.at(2)->setDurationSeconds(42); },
         [&] { EXPECT_EQ(durationOnDisk(QStringLiteral("ultima")), 42); }},
        {"nothing else to save", [] {}, [] {}},
        {"another meeting is removed", [&] { store->mainContext().remove(meetings.at(0)); },
         [&] { EXPECT_EQ(durationOnDisk(QStringLiteral("prima")), -1.0); }},
    };
    for (const Later& c : later) {
        SCOPED_TRACE(c.name);
        // Without this the critical entry of the first failure would still be in the log and break
        // the check below.
        log.clear();
        c.change();
        EXPECT_NO_THROW(store->save(QStringLiteral("meeting-checkpoint")));
        c.check();
        EXPECT_EQ(store->persistFailures().size(), 1);
        // The retry that failed again leaves a warning, so it can still be seen in the log, but it
        // is neither a critical entry nor a new booking.
        EXPECT_TRUE(log.contains(u"MeetingStore", QtWarningMsg, u"danneggiata ancora non salvata"))
            << log.dump().toStdString();
        EXPECT_FALSE(log.contains(u"MeetingStore", QtCriticalMsg)) << log.dump().toStdString();
        EXPECT_EQ(store->mainContext().pendingMeetingIDs(), QStringList{damagedID});
        EXPECT_EQ(durationOnDisk(damagedID), 1834.5);
    }

    // A new change of the damaged meeting is a new failure, in a save of its
    // own as in one with others, and the others still land.
    damaged->setDurationSeconds(60);
    // Alone in this save: the old change and the new one are on the same meeting, and the new
    // value is what makes it throw again.
    expectFailureNamingTheDamagedOneOnly(false);
    EXPECT_EQ(store->persistFailures().size(), 2);
    damaged->setDurationSeconds(61);
    // Changed together with the damaged meeting, to show that a save that throws has still written
    // the others.
    meetings.at(2)->setDurationSeconds(43);
    expectFailureNamingTheDamagedOneOnly(true);
    EXPECT_EQ(durationOnDisk(QStringLiteral("ultima")), 43);
    // One booking each for the changes to 12, 60 and 61; the three saves in between added none.
    EXPECT_EQ(store->persistFailures().size(), 3);
    EXPECT_EQ(damaged->durationSeconds(), 61);
    EXPECT_EQ(store->mainContext().pendingMeetingIDs(), QStringList{damagedID});
}

// A failed save is booked once, under the operation it was for. While the
// file refuses every write, its changes are tried again by each later save:
// logged as still unsaved, they fail none of those saves and book nothing
// under their operations. A new change that fails is booked under the save
// it was for. With one meeting the save fails whole; with several, each is
// written on its own first.
TEST_F(MeetingContextTest, aFailedSaveIsBookedOnceUnderItsOwnOperation)
{
    struct Case {
        const char* name;
        QStringList ids;
    };
    const Case cases[] = {
        {"one meeting", {QStringLiteral("sola")}},
        {"several meetings, each written on its own", {QStringLiteral("prima"), QStringLiteral("seconda")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are totals, so each case starts from an empty list.
        store->clearPersistFailures();
        QList<StoredMeetingPtr> meetings;
        for (const QString& id : c.ids) {
            meetings.append(sampleMeeting(id));
            store->mainContext().insert(meetings.last());
        }
        // The rows are on disk before the file becomes read-only, so the rename is an update of
        // existing rows.
        store->save(QStringLiteral("meeting-start"));
        for (const StoredMeetingPtr& meeting : std::as_const(meetings))
            meeting->setTitle(QStringLiteral("Rinominata"));

        store->container().setReadOnlyForTesting(true);
        LogCapture log;
        try {
            store->save(QStringLiteral("rename-meeting"));
            ADD_FAILURE() << "the failed save was not reported";
        } catch (const StoreError& error) {
            // One error names all the meetings left out, in the order they were inserted.
            EXPECT_EQ(error.unsavedMeetingIDs(), c.ids);
        }
        // Counts the log lines of whole failed saves, to show that several meetings failing
        // together make one booking and not one each.
        const auto bookings = [&log] {
            qsizetype lines = 0;
            for (const LogCapture::Entry& entry : log.entries(u"MeetingStore"))
                lines += entry.message.startsWith(QStringLiteral("Salvataggio fallito")) ? 1 : 0;
            return lines;
        };
        EXPECT_EQ(bookings(), 1) << log.dump().toStdString();
        ASSERT_EQ(store->persistFailures().size(), 1);
        EXPECT_EQ(store->persistFailures().last().operation, QStringLiteral("rename-meeting"));

        for (const QString& later : {QStringLiteral("meeting-checkpoint"), QStringLiteral("trash-meetings")}) {
            SCOPED_TRACE(later.toStdString());
            log.clear();
            // Nothing changed since the failed rename, so this save has just old failures to retry
            // and reports success under its own name.
            EXPECT_NO_THROW(store->save(later));
            EXPECT_EQ(store->persistFailures().size(), 1);
            // The text is cut before its last letter, so it matches the message for one meeting
            // and the one for several.
            EXPECT_TRUE(log.contains(u"MeetingStore", QtWarningMsg, u"ancora non salvat")) << log.dump().toStdString();
            EXPECT_FALSE(log.contains(u"MeetingStore", QtCriticalMsg)) << log.dump().toStdString();
            EXPECT_EQ(store->mainContext().pendingMeetingIDs(), c.ids);
        }

        // Just the last meeting changes. In the case with two, the save then mixes a new failure
        // with an old one, and the new one decides that it throws.
        meetings.last()->setDurationSeconds(99);
        EXPECT_THROW(store->save(QStringLiteral("meeting-stop")), StoreError);
        ASSERT_EQ(store->persistFailures().size(), 2);
        EXPECT_EQ(store->persistFailures().last().operation, QStringLiteral("meeting-stop"));

        // Once the file takes writes again, the next save writes them all.
        store->container().setReadOnlyForTesting(false);
        EXPECT_NO_THROW(store->save(QStringLiteral("meeting-checkpoint")));
        EXPECT_FALSE(store->mainContext().hasChanges());
        // A save that succeeds in the end does not take back the bookings of the failures before
        // it.
        EXPECT_EQ(store->persistFailures().size(), 2);
        reopen();
        for (const QString& id : c.ids) {
            const StoredMeetingPtr back = store->mainContext().fetch(id);
            ASSERT_TRUE(back) << id.toStdString();
            EXPECT_EQ(back->title(), QStringLiteral("Rinominata"));
            // Both changes survived the failed saves: the title for each meeting, and the 99 for
            // the last one. In the case with one meeting, that one is the last.
            EXPECT_EQ(back->durationSeconds(), id == c.ids.last() ? 99 : 1834.5);
        }
    }
}

TEST_F(MeetingContextTest, twoRecordsOfOneIdHoldWhatIsOnDiskAfterTheSave)
{
    // A loaded record changed and a new one inserted under its id before one
    // save, in either order.
    for (const bool changeFirst : {true, false}) {
        SCOPED_TRACE(changeFirst ? "changed, then inserted" : "inserted, then changed");
        // A separate id for each order, so that the second pass does not start from the row the
        // first one left.
        const QString id = changeFirst ? QStringLiteral("prima") : QStringLiteral("dopo");
        store->mainContext().insert(sampleMeeting(id));
        store->save(QStringLiteral("meeting-start"));
        // Makes the fetch below build a record from the row. Without it the context would give
        // back the sample just inserted.
        reopen();

        auto loaded = store->mainContext().fetch(id);
        ASSERT_TRUE(loaded);
        // A second object under the same id, as the insert of a recovered meeting would bring; it
        // shares nothing with the loaded record but the id.
        auto fresh = StoredMeeting::make(id, QStringLiteral("Recuperata"), Date::fromSecondsSince1970(1714557600.0),
                                         QStringLiteral("it"), std::nullopt);
        fresh->setCaptureState(CaptureState::recovered);
        // Touches title and duration but not the capture state or the raw text, which the
        // comparison below covers as well.
        const auto change = [&] {
            loaded->setTitle(QStringLiteral("Cambiata"));
            loaded->setDurationSeconds(99);
        };
        if (changeFirst)
            change();
        store->mainContext().insert(fresh);
        if (!changeFirst)
            change();
        store->save(QStringLiteral("recovery"));

        sqlite::Statement row = store->container().connection().prepare(
            "SELECT title, durationSeconds, captureStateRaw, rawText FROM StoredMeeting WHERE id = ?1");
        row.bind(1, id);
        ASSERT_TRUE(row.step());
        // Both records are compared with the row, not with fixed values. Which of the two wins is
        // left open; what matters is that neither shows something the disk does not hold.
        for (const StoredMeetingPtr& record : {loaded, fresh}) {
            EXPECT_EQ(record->title(), row.text(0));
            EXPECT_EQ(record->durationSeconds(), row.real(1));
            EXPECT_EQ(record->captureStateRaw(), std::optional<QString>(row.text(2)));
            EXPECT_EQ(record->rawText(), row.text(3));
        }
        EXPECT_FALSE(store->mainContext().hasChanges());
    }
}

TEST_F(MeetingContextTest, insertingAnExistingIdUpdatesItsRow)
{
    auto first = sampleMeeting(QStringLiteral("same"));
    store->mainContext().insert(first);
    store->save(QStringLiteral("meeting-start"));
    auto held = store->mainContext().fetch(QStringLiteral("same"));
    // Compares pointers: the context hands out one shared object per stored meeting, so the test
    // can later watch this one change.
    ASSERT_EQ(held, first);

    auto again = StoredMeeting::make(QStringLiteral("same"), QStringLiteral("Recuperata"),
                                     Date::fromSecondsSince1970(1714557600.0), QStringLiteral("it"), std::nullopt);
    again->setCaptureState(CaptureState::recovered);
    store->mainContext().insert(again);
    store->save(QStringLiteral("recovery"));

    // The second insert became an update; a row of its own would list the meeting twice.
    EXPECT_EQ(store->container().connection().queryInteger("SELECT count(*) FROM StoredMeeting"), 1);
    EXPECT_EQ(first->title(), QStringLiteral("Recuperata")); // the record in memory follows its row
    reopen();
    const auto all = store->mainContext().fetchAll();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first()->title(), QStringLiteral("Recuperata"));
    EXPECT_EQ(all.first()->captureState(), CaptureState::recovered);
    // The row is replaced, not merged: the inserted record has neither owner nor segments, and
    // nothing of the sample's is kept in their place.
    EXPECT_FALSE(all.first()->ownerSubject().has_value());
    EXPECT_TRUE(all.first()->segments().isEmpty());
}

TEST_F(MeetingContextTest, fetchGivesTheSameRecordsAndUnsavedStateStaysInvisibleOnDisk)
{
    auto meeting = sampleMeeting(QStringLiteral("m1"));
    store->mainContext().insert(meeting);
    // The two ways to look differ before the save: captureState asks the file, where there is no
    // row yet, while fetch also finds the pending insert.
    EXPECT_FALSE(store->captureState(QStringLiteral("m1")).has_value());
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("m1")), meeting);
    EXPECT_EQ(store->mainContext().fetchAll(), QList<StoredMeetingPtr>{meeting});
    store->save(QStringLiteral("meeting-start"));
    // The save keeps the same object, so a holder of the record need not fetch it again.
    EXPECT_EQ(store->mainContext().fetchAll(), QList<StoredMeetingPtr>{meeting});

    store->mainContext().remove(meeting);
    EXPECT_TRUE(store->mainContext().fetchAll().isEmpty());
    // The reverse of the insert: a removed meeting is gone from the listing at once, but its row
    // stays until the next save.
    EXPECT_EQ(store->captureState(QStringLiteral("m1")), CaptureState::completed);
    store->save(QStringLiteral("trash-purge"));
    EXPECT_FALSE(store->captureState(QStringLiteral("m1")).has_value());
}

TEST_F(MeetingContextTest, libraryWithoutTheListingIndexesGainsThemAndListsInRowOrder)
{
    // Ids against their row order, so that the index's own order shows.
    const QStringList ids{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")};
    for (const QString& id : ids)
        store->mainContext().insert(sampleMeeting(id));
    store->save(QStringLiteral("seed"));
    // As a library written before the index was there.
    store->container().connection().execute("DROP INDEX StoredMeetingListing");
    store->container().connection().execute("DROP INDEX StoredMeetingStart");
    store->container().connection().execute("DROP INDEX StoredMeetingSummary");
    reopen();
    ASSERT_EQ(store->outcome(), MeetingStoreOutcome::opened());
    // Opening the store made the indexes again; nothing in the test creates them.
    EXPECT_EQ(store->container().connection().queryInteger(
                  "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name IN "
                  "('StoredMeetingListing', 'StoredMeetingStart', 'StoredMeetingSummary')"),
              3);
    EXPECT_TRUE(store->mainContext().listingSummary(2, [](const ListedMeeting&) { return true; }));

    // An update after the indexes are back: it has to go through them and leave the meeting's
    // place in the listing alone.
    store->mainContext().fetch(QStringLiteral("a"))->setTitle(QStringLiteral("Rinominata"));
    store->save(QStringLiteral("rename"));
    reopen();
    QStringList listed;
    for (const StoredMeetingPtr& meeting : store->mainContext().fetchAll())
        listed.append(meeting->id());
    EXPECT_EQ(listed, ids);
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("a"))->title(), QStringLiteral("Rinominata"));
}

TEST_F(MeetingContextTest, listingReadsTranscriptsOnlyWhenAsked)
{
    for (int i = 0; i < 3; ++i)
        store->mainContext().insert(sampleMeeting(QStringLiteral("m%1").arg(i), 1714557600.0 + i, 200));
    store->save(QStringLiteral("seed"));
    reopen();
    const auto all = store->mainContext().fetchAll();
    ASSERT_EQ(all.size(), 3);
    // A change to a listed value is saved without touching the transcript.
    all[1]->setTitle(QStringLiteral("Rinominata"));
    store->save(QStringLiteral("rename"));
    reopen();
    const auto again = store->mainContext().fetch(QStringLiteral("m1"));
    EXPECT_EQ(again->title(), QStringLiteral("Rinominata"));
    // The rename was saved from a record whose segments the test had not asked for. Had the save
    // written them as empty, this would find none.
    EXPECT_EQ(again->segments().size(), 200);
}

TEST_F(MeetingContextTest, everySaveNamesTheMeetingsItWasForWrittenOrNot)
{
    QList<QStringList> saved;
    // Connected to this one store object, so the test does not reopen it: the signals of a new
    // store would not arrive here.
    QObject::connect(store.get(), &MeetingStore::meetingsSaved, [&](const QStringList& ids) { saved.append(ids); });
    auto first = sampleMeeting(QStringLiteral("a"));
    auto second = sampleMeeting(QStringLiteral("b"));
    store->mainContext().insert(first);
    store->mainContext().insert(second);
    store->save(QStringLiteral("test"));
    // Two meetings in one save give one signal that carries both ids.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.last(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    store->save(QStringLiteral("nothing-to-write"));
    EXPECT_EQ(saved.size(), 1) << "a save with nothing pending names nothing";

    // A failed save names its meetings too: they read differently in memory.
    second->setTitle(QStringLiteral("Nuovo titolo"));
    store->container().setReadOnlyForTesting(true);
    EXPECT_THROW(store->save(QStringLiteral("rename-meeting")), StoreError);
    ASSERT_EQ(saved.size(), 2);
    // Just the changed meeting is named; the first has nothing pending.
    EXPECT_EQ(saved.last(), QStringList{QStringLiteral("b")});

    store->container().setReadOnlyForTesting(false);
    store->mainContext().remove(first);
    store->save(QStringLiteral("purge-meetings"));
    ASSERT_EQ(saved.size(), 3);
    // b is here for the rename that failed before and was still pending, a for its removal. A
    // listener thus hears of removed meetings as well as changed ones.
    EXPECT_EQ(saved.last(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

} // namespace
