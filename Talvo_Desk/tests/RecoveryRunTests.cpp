// Launch-time recovery over real leftovers: a recordings folder as crashes
// leave it, a real store, the capture side's own readers.

#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "MeetingCapture/Mixdown/AudioFileCheck.h"
#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Log.h"
#include "TestSupport/TempFolder.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

using library::CaptureState;
using library::MeetingRecovery::OrphanPolicy;
using meeting::CapturedSegment;
using meeting::SpeakerTrack;
using namespace recoverytest;
namespace Recovery = library::MeetingRecovery;

// Every file under a folder with its size, to show that a run changed nothing.
QMap<QString, qint64> folderState(const QString& folder)
{
    // Keyed by full path, so two states are equal just when the same files exist with the same
    // sizes. Contents and modification times are not part of the comparison.
    QMap<QString, qint64> state;
    // QDir::Hidden takes in dot files such as .recovery-held.json, which the iterator would
    // otherwise skip, and Subdirectories takes in what a run moves to Scarti.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        state.insert(it.filePath(), it.fileInfo().size());
    }
    return state;
}

// Gives each test a recordings folder and a library side by side under one temporary folder, so
// folderState(recordings) does not pick up the store's own files. Tests put leftovers in place,
// call runRecovery() as a launch would, then check the report, the files and the rows.
class RecoveryRun : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        recordings = path(QStringLiteral("recordings"));
        QDir().mkpath(recordings);
        store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, now);
    }

    void TearDown() override
    {
        // GoogleTest also calls TearDown after a failed ASSERT, so the child process is ended here
        // on that path too instead of sleeping on. Waiting for it lets QProcess be destroyed
        // without a process still attached.
        if (runningOwner.state() != QProcess::NotRunning) {
            runningOwner.kill();
            runningOwner.waitForFinished();
        }
    }

    // Builds a fresh value on each call, so a test can change single fields, as the
    // held-recordings test does with heldIDs, before it hands the input to Recovery::run itself.
    Recovery::RunInput input(OrphanPolicy policy = OrphanPolicy::recover) const
    {
        Recovery::RunInput in;
        in.recordingsDirectory = recordings;
        in.orphanPolicy = policy;
        // The date is ignored and the title is one no test stores, so a row that lost its own
        // title to this fallback fails the title checks.
        in.defaultTitle = [](Date) { return QStringLiteral("Riunione recuperata"); };
        in.ownerSubject = QStringLiteral("kp_owner");
        in.now = now;
        return in;
    }

    // Store and sources are members that outlive the call, so calling this twice in one test
    // stands for two launches over the same folder and library.
    Recovery::Report runRecovery(OrphanPolicy policy = OrphanPolicy::recover)
    {
        return Recovery::run(input(policy), *store, sources, library::StoreFileSystem::standard());
    }

    // Inserts a meeting that started 600 s before now. Both track paths are set whether or not the
    // files exist; a test that wants audio writes it separately. The returned row belongs to the
    // main context, so later changes to it need another save.
    library::StoredMeetingPtr storedRow(const QString& id, const QString& title, CaptureState state)
    {
        auto row = library::StoredMeeting::make(id, title, now.addingSeconds(-600), QStringLiteral("it"),
                                                QStringLiteral("kp_owner"));
        row->setCaptureState(state);
        row->setMicrophoneAudioPath(track(id, "mic"));
        row->setSystemAudioPath(track(id, "system"));
        store->mainContext().insert(row);
        // Saved at once, because readBack opens a connection of its own and sees just what has
        // been committed.
        store->save(QStringLiteral("test"));
        return row;
    }

    // The id goes into the name with its case unchanged: id X and kind "mic" give X-mic.aac in the
    // recordings folder. Tests pass "mic" or "system".
    QString track(const QString& id, const char* kind) const
    {
        return recordings + QLatin1Char('/') + id + QLatin1Char('-') + QLatin1String(kind) + QStringLiteral(".aac");
    }
    // The length of the longer of a meeting's two tracks, as the probe reads it.
    double longerTrack(const QString& id) const
    {
        // AAC is stored in whole frames, so a track written for 2 s need not measure exactly 2.0.
        // Tests that need an exact duration compare with this reading, not with the number they
        // asked for.
        return std::max(capture::AudioFileCheck::probe(track(id, "mic")).duration,
                        capture::AudioFileCheck::probe(track(id, "system")).duration);
    }
    // The suffix brings its own leading dot, unlike track(), which adds the hyphen and the
    // extension. The id's case matters here too, since a rescue file may carry it in small
    // letters.
    QString sidecar(const QString& id, const char* suffix) const
    {
        return recordings + QLatin1Char('/') + id + QLatin1String(suffix);
    }

    // The row as it is on disk, read through a connection of its own.
    library::StoredMeetingPtr readBack(const QString& id) const
    {
        auto reader = library::MeetingContainer::open(store->container().path());
        return reader->mainContext().fetch(id);
    }

    // One fixed instant for rows, journals, locks and the run itself, so ages such as "600 s ago"
    // do not depend on when the test runs.
    Date now = Date::fromSecondsSince1970(1'780'000'000);
    QString recordings;
    std::unique_ptr<library::MeetingStore> store;
    CaptureRecoverySources sources;
    // A member and not a local of the one test that starts it, so that TearDown can still reach it
    // when that test stops early.
    QProcess runningOwner;
};

TEST_F(RecoveryRun, CrashLeftoversComeBackOnceAndASecondRunChangesNothing)
{
    // A: the app died while recording: live row, journal, both tracks, a stale lock.
    const QString crashed = newMeetingID();
    storedRow(crashed, QStringLiteral("Trattativa Rossi"), CaptureState::recording);
    ASSERT_TRUE(writeTrack(track(crashed, "mic"), 3));
    ASSERT_TRUE(writeTrack(track(crashed, "system"), 3));
    // One segment for each track. The row was stored without any, so the two segments expected
    // after recovery can come from this journal alone.
    writeJournal(recordings, crashed, QStringLiteral("Trattativa Rossi"), now.addingSeconds(-600),
                 {CapturedSegment(SpeakerTrack::microphone, 0.5, 2.0, QStringLiteral("buongiorno")),
                  CapturedSegment(SpeakerTrack::system, 2.5, 4.0, QStringLiteral("salve a tutti"))});

    // B: a meeting the store refused, known by its rescue file alone, its id
    // written in small letters there and in capitals on the tracks.
    const QString refused = newMeetingID();
    // Three lengths disagree on purpose: the two dates lie 1000 s apart, the file counts 95 s, and
    // the tracks written below hold about 2 s. The recovered duration has to follow the tracks.
    library::MeetingRescueFile rescue(refused.toLower(), QStringLiteral("Offerta Bianchi"), now.addingSeconds(-3000),
                                      now.addingSeconds(-2000), 95.0,
                                      {meeting::TranscriptSegment{1, 3, QStringLiteral("Io"), QStringLiteral("ok")}},
                                      {}, track(refused, "mic"), track(refused, "system"), std::nullopt, std::nullopt);
    writeBytes(sidecar(refused.toLower(), ".rescue.json"), rescue.encoded());
    ASSERT_TRUE(writeTrack(track(refused, "mic"), 2));
    ASSERT_TRUE(writeTrack(track(refused, "system"), 2));

    // C: a recording that still runs in another process: left alone.
    const QString running = newMeetingID();
    storedRow(running, QStringLiteral("In corso"), CaptureState::recording);
    ASSERT_TRUE(writeTrack(track(running, "mic"), 2));
    // A real child process gives the lock below an owner that is truly alive. Waiting for the
    // start comes first, because processId() is 0 until the process runs.
    runningOwner.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(runningOwner.waitForStarted());
    const QString liveLock = capture::RecordingLock(qint32(runningOwner.processId()), running, now,
                                                    capture::RecordingLock::SystemInfo::live())
                                 .write(recordings);
    // Built with the same time and system information as the live lock, so what sets the two apart
    // is the meeting and a process id that no longer runs.
    const QString staleLock =
        capture::RecordingLock(deadProcessID(), crashed, now, capture::RecordingLock::SystemInfo::live())
            .write(recordings);
    // Two separate files are needed: the run has to remove the stale lock and leave the live one,
    // and each is checked by its own path below.
    ASSERT_NE(liveLock, staleLock);

    // D: an orphan whose only file is a track too short to hold audio.
    const QString tiny = newMeetingID();
    // The file exists and is not empty, yet zero bytes hold no AAC frame, so a rule that looked at
    // existence or at a size above zero would make a meeting of it.
    writeBytes(track(tiny, "mic"), QByteArray(512, '\0'));

    // E: a finished meeting whose journal was never archived.
    const QString finished = newMeetingID();
    storedRow(finished, QStringLiteral("Chiusa"), CaptureState::completed);
    writeJournal(recordings, finished, QStringLiteral("Chiusa"), now.addingSeconds(-900), {});

    const Recovery::Report report = runRecovery();

    // Both lists are sorted because the test cares about which meetings came back, not in what
    // order. Equality also shows that the running, the tiny and the finished one are not among
    // them.
    QStringList recovered = report.recoveredIDs;
    recovered.sort();
    QStringList expected{crashed, refused};
    expected.sort();
    EXPECT_EQ(recovered, expected);
    EXPECT_FALSE(report.saveFailed);
    EXPECT_TRUE(report.failedIDs.isEmpty());
    // The report names the new place under Scarti, not the old path, so a reader of the report can
    // find the file that was moved out of the way.
    EXPECT_EQ(report.discarded,
              QStringList{recordings + QStringLiteral("/Scarti/") + tiny + QStringLiteral("-mic.aac")});
    EXPECT_FALSE(QFile::exists(track(tiny, "mic")));

    // A, read back from disk: recovered with its journal's transcript, sidecars archived, lock gone.
    const auto rowA = readBack(crashed);
    // A null row has to end the test here, since the checks below dereference it.
    ASSERT_TRUE(rowA);
    EXPECT_EQ(rowA->captureState(), CaptureState::recovered);
    EXPECT_EQ(rowA->title(), QStringLiteral("Trattativa Rossi"));
    EXPECT_EQ(rowA->microphoneAudioPath(), track(crashed, "mic"));
    EXPECT_EQ(rowA->systemAudioPath(), track(crashed, "system"));
    EXPECT_EQ(rowA->segments().size(), 2);
    // The tracks were written for 3 s; the bound of 2.9 leaves room for what encoding does to the
    // exact length.
    EXPECT_GE(rowA->durationSeconds(), 2.9);
    // The sources are joined in a fixed order: the stored row, the journal, the tracks. A source
    // that gave nothing is left out, as in "rescue+audio" below.
    EXPECT_EQ(rowA->recoveredFrom(), QStringLiteral("checkpoint+journal+audio"));
    EXPECT_EQ(rowA->deliveryState(), library::DeliveryState::pending);
    // Archiving takes the journal away from its live name and leaves it under the .done name. That
    // is what keeps the next launch from taking it for an unfinished recording again.
    EXPECT_FALSE(QFile::exists(sidecar(crashed, ".journal.jsonl")));
    EXPECT_TRUE(QFile::exists(sidecar(crashed, ".journal.done")));
    EXPECT_FALSE(QFile::exists(staleLock));

    // B: one new meeting under its canonical id, its rescue file archived.
    const auto rowB = readBack(refused);
    ASSERT_TRUE(rowB);
    EXPECT_EQ(rowB->title(), QStringLiteral("Offerta Bianchi"));
    EXPECT_EQ(rowB->ownerSubject(), QStringLiteral("kp_owner"));
    EXPECT_EQ(rowB->recoveredFrom(), QStringLiteral("rescue+audio"));
    // Its tracks hold 2 s of the 95 the rescue file counted: what plays back.
    EXPECT_DOUBLE_EQ(rowB->durationSeconds(), longerTrack(refused));
    // The archived file keeps the small letters of the name it was found under, although the
    // tracks carry the id in capitals.
    EXPECT_FALSE(QFile::exists(sidecar(refused.toLower(), ".rescue.json")));
    EXPECT_TRUE(QFile::exists(sidecar(refused.toLower(), ".rescue.done.json")));

    // C and E untouched.
    EXPECT_EQ(store->captureState(running), CaptureState::recording);
    EXPECT_TRUE(QFile::exists(liveLock));
    EXPECT_EQ(readBack(finished)->title(), QStringLiteral("Chiusa"));
    EXPECT_TRUE(QFile::exists(sidecar(finished, ".journal.jsonl")));

    // Taken after the first run, which does move files. From here on nothing may change.
    const auto filesAfter = folderState(recordings);
    const qint64 rows = store->mainContext().fetchAll().size();
    // The live lock and the finished meeting's journal still lie in the folder, so the second run
    // meets them again and must still report nothing at all.
    EXPECT_EQ(runRecovery(), Recovery::Report::empty());
    EXPECT_EQ(folderState(recordings), filesAfter);
    // Guards against a second row for a meeting that was already brought back, which the file
    // comparison would not show.
    EXPECT_EQ(store->mainContext().fetchAll().size(), rows);
}

TEST_F(RecoveryRun, InAFullLibraryOnlyTheUnfinishedMeetingsAreReadAsRecords)
{
    // Hundreds of settled meetings around the few a crash left unfinished, and the leftovers of each kind.
    QStringList settled;
    for (int i = 0; i < 300; ++i) {
        // Each start lies one second before the previous one, from 86400 s down to 86699 s before
        // now, so no two of these rows share a start time.
        const QString id = newMeetingID();
        auto row = library::StoredMeeting::make(id, QStringLiteral("Chiusa %1").arg(i), now.addingSeconds(-86400 - i),
                                                QStringLiteral("it"), QStringLiteral("kp_owner"));
        // Both settled states occur: 100 of the 300 rows are recovered (i = 0, 3, 6 and so on) and
        // 200 are completed.
        row->setCaptureState(i % 3 == 0 ? CaptureState::recovered : CaptureState::completed);
        // Deleted rows are mixed in across both states: i = 0 is recovered and deleted, i = 7
        // completed and deleted.
        if (i % 7 == 0)
            row->setDeletedAt(now.addingSeconds(-3600));
        store->mainContext().insert(row);
        settled.append(id);
    }
    store->save(QStringLiteral("test"));
    // A finished meeting whose journal was never archived, its id in small letters in the store: no orphan.
    const QString finished = newMeetingID();
    // The store has the id in small letters and the journal's name has it in capitals. A
    // comparison that minded case would count the journal as an orphan, and the plan would hold
    // four recoveries where three are expected.
    storedRow(finished.toLower(), QStringLiteral("Chiusa ieri"), CaptureState::completed);
    writeJournal(recordings, finished, QStringLiteral("Chiusa ieri"), now.addingSeconds(-900), {});
    // The app died while recording; another one while finishing, with no file left at all.
    const QString crashed = newMeetingID();
    // This segment is the checkpoint's share of the transcript, 0.5 to 2 s; the journal adds one
    // from 2.5 to 4 s. They do not overlap, so the recovered row must hold both. storedRow has
    // already saved, hence the second save below.
    storedRow(crashed, QStringLiteral("Trattativa Rossi"), CaptureState::recording)
        ->setSegments({meeting::TranscriptSegment{0.5, 2, QStringLiteral("Io"), QStringLiteral("buongiorno")}});
    store->save(QStringLiteral("test"));
    ASSERT_TRUE(writeTrack(track(crashed, "mic"), 2));
    writeJournal(recordings, crashed, QStringLiteral("Trattativa Rossi"), now.addingSeconds(-600),
                 {CapturedSegment(SpeakerTrack::system, 2.5, 4.0, QStringLiteral("salve a tutti"))});
    const QString finishing = newMeetingID();
    // The row names two tracks, but neither is written and there is no journal, so the row itself
    // is all there is to recover from.
    storedRow(finishing, QStringLiteral("In chiusura"), CaptureState::finishing);
    // An orphan: a journal the store never heard of.
    const QString orphan = newMeetingID();
    writeJournal(recordings, orphan, QStringLiteral("Mai salvata"), now.addingSeconds(-1200), {});

    // What the run plans with: every stored meeting in fetch order, the unfinished ones as their records are,
    // the settled ones by id and state alone.
    const QList<library::StoredMeetingPtr> all = store->mainContext().fetchAll();
    const QList<Recovery::RecordSnapshot> snapshots = Recovery::launchSnapshots(store->mainContext());
    // An ASSERT, because the loop below reads both lists by the same index.
    ASSERT_EQ(snapshots.size(), all.size());
    QList<Recovery::RecordSnapshot> full;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // The record read in full is the reference that the lighter snapshot is measured against.
        const Recovery::RecordSnapshot record = Recovery::RecordSnapshot::of(*all[i]);
        full.append(record);
        SCOPED_TRACE(record.id.toStdString());
        EXPECT_EQ(snapshots[i].id, record.id);
        EXPECT_EQ(snapshots[i].captureState, record.captureState);
        if (record.isInProgress()) {
            EXPECT_EQ(snapshots[i].title, record.title);
            EXPECT_EQ(snapshots[i].startedAt, record.startedAt);
            EXPECT_EQ(snapshots[i].ownerSubject, record.ownerSubject);
            EXPECT_EQ(snapshots[i].segments, record.segments);
            EXPECT_EQ(snapshots[i].microphoneAudioPath, record.microphoneAudioPath);
            EXPECT_EQ(snapshots[i].systemAudioPath, record.systemAudioPath);
            EXPECT_EQ(snapshots[i].lastCheckpointAt, record.lastCheckpointAt);
        } else {
            // Each settled row was stored with a title, so an empty one here shows that the
            // snapshot did not carry the record's content along.
            EXPECT_TRUE(snapshots[i].title.isEmpty());
            EXPECT_FALSE(snapshots[i].microphoneAudioPath);
        }
    }
    // The same plan as from every record read in full.
    Recovery::PlanInput planInput;
    // Both plans are made before the run and from the same folder; the list of records is the one
    // input that differs between them.
    planInput.recordingsDirectory = recordings;
    planInput.now = now;
    planInput.records = full;
    const Recovery::Plan fromRecords = Recovery::plan(planInput, sources, library::StoreFileSystem::standard());
    planInput.records = snapshots;
    EXPECT_EQ(Recovery::plan(planInput, sources, library::StoreFileSystem::standard()), fromRecords);
    // The crashed one, the finishing one and the orphan. The settled meetings and the finished one
    // with its leftover journal add none.
    EXPECT_EQ(fromRecords.recoveries.size(), 3);

    const Recovery::Report report = runRecovery();
    QStringList recovered = report.recoveredIDs;
    recovered.sort();
    QStringList expected{crashed, finishing, orphan};
    expected.sort();
    EXPECT_EQ(recovered, expected);
    const auto rowA = readBack(crashed);
    ASSERT_TRUE(rowA);
    EXPECT_EQ(rowA->recoveredFrom(), QStringLiteral("checkpoint+journal+audio"));
    EXPECT_EQ(rowA->segments().size(), 2);
    // Without a track or a journal the meeting still leaves the unfinished state, so later
    // launches do not find it in progress again.
    EXPECT_EQ(readBack(finishing)->captureState(), CaptureState::recovered);
    EXPECT_EQ(readBack(finished.toLower())->title(), QStringLiteral("Chiusa ieri"));
    EXPECT_TRUE(QFile::exists(sidecar(finished, ".journal.jsonl")));
    // The settled meetings as they were.
    for (const int i : {0, 1, 299})
        EXPECT_EQ(readBack(settled[i])->captureState(), i % 3 == 0 ? CaptureState::recovered : CaptureState::completed);
}

// A kill loses the audio the recorder had not yet written, while the
// checkpoint, the journal and the transcript run on to the kill: the meeting
// lasts as long as its tracks hold, unless a track's length is unknown.
TEST_F(RecoveryRun, ARecoveredMeetingLastsAsLongAsItsTracks)
{
    struct Case {
        const char* name;
        double microphoneSeconds; // 0: a damaged file
        double systemSeconds;     // 0: none
        bool lastsAsTheLongerTrack;
    };
    // The longer track is once the microphone and once the system, so code that always read the
    // same track would fail one of the first two cases.
    const Case cases[] = {
        {"both tracks", 6.0, 5.0, true},
        {"the system track longer", 5.0, 6.0, true},
        {"the microphone alone", 6.0, 0, true},
        {"a damaged microphone track", 0, 6.0, false},
    };
    // The cases share one store and one folder. Each run archives its own journal and settles its
    // row, so the next run must report its own new id and no earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = newMeetingID();
        const auto row = storedRow(id, QStringLiteral("Interrotta"), CaptureState::recording);
        // The last checkpoint counted 6.7 s on the wall clock.
        row->setDurationSeconds(6.7);
        // storedRow has set both paths. Clearing this one makes the row describe a recording
        // without a system track, not one whose track went missing.
        if (!c.systemSeconds)
            row->setSystemAudioPath(std::nullopt);
        store->save(QStringLiteral("test"));
        if (c.microphoneSeconds) {
            ASSERT_TRUE(writeTrack(track(id, "mic"), c.microphoneSeconds));
        } else {
            // 28 bytes repeated 100 times make 2800 bytes of plain text, so the file is neither
            // missing nor empty and the probe has to judge it by its content.
            writeBytes(track(id, "mic"), QByteArray("not audio at all, just text\n").repeated(100));
        }
        // Checks the setup itself: the last case means something just when the probe calls the
        // file unreadable.
        ASSERT_EQ(capture::AudioFileCheck::probe(track(id, "mic")).kind,
                  c.microphoneSeconds ? capture::AudioFileCheck::Probe::Kind::readable
                                      : capture::AudioFileCheck::Probe::Kind::unreadable);
        if (c.systemSeconds) {
            ASSERT_TRUE(writeTrack(track(id, "system"), c.systemSeconds));
        }
        // The journal's last line came at 60 s, a segment ended at 6.5 s.
        writeJournal(recordings, id, QStringLiteral("Interrotta"), now.addingSeconds(-600),
                     {CapturedSegment(SpeakerTrack::microphone, 5.0, 6.5, QStringLiteral("arrivederci"))});

        ASSERT_EQ(runRecovery().recoveredIDs, QStringList{id});
        const auto recovered = readBack(id);
        ASSERT_TRUE(recovered);
        if (c.lastsAsTheLongerTrack) {
            double expected = 0;
            for (const char* kind : {"mic", "system"})
                if (QFile::exists(track(id, kind)))
                    expected = std::max(expected, capture::AudioFileCheck::probe(track(id, kind)).duration);
            // Without this bound a missing file would leave expected at 0 and the comparison could
            // pass for the wrong reason. It also rules out the 5 s track having been taken as the
            // longer one.
            EXPECT_GT(expected, 5.9);
            EXPECT_DOUBLE_EQ(recovered->durationSeconds(), expected);
        } else {
            // The damaged track may have held more than the 6 s of the other one, so the tracks do
            // not settle the length. Of the counts at hand, 6.7 s from the checkpoint, 6.5 s from
            // the segment and 60 s from the journal, the largest stands.
            EXPECT_DOUBLE_EQ(recovered->durationSeconds(), 60.0);
        }
    }
}

TEST_F(RecoveryRun, AnInMemoryStoreDefersEverything)
{
    // Replaces the store that SetUp opened on disk with one whose container has no path and whose
    // outcome says it lives in memory.
    store = std::make_unique<library::MeetingStore>(
        library::MeetingStore::makeContainer(std::nullopt),
        library::MeetingStoreLocation{path("library"), std::nullopt},
        library::MeetingStoreOutcome::inMemory(QStringLiteral("cartella non scrivibile")),
        library::LegacyStoreMigration{});
    ASSERT_FALSE(store->isPersistent());
    const QString crashed = newMeetingID();
    storedRow(crashed, QStringLiteral("Memoria"), CaptureState::recording);
    ASSERT_TRUE(writeTrack(track(crashed, "mic"), 2));
    // A short orphan track that a run on a persistent store would move to Scarti, as in the first
    // test. The folder comparison below thus covers discarding as well as recovering.
    writeBytes(track(newMeetingID(), "mic"), QByteArray(100, '\0'));
    writeJournal(recordings, crashed, QStringLiteral("Memoria"), now, {});
    const auto before = folderState(recordings);

    EXPECT_EQ(runRecovery(), Recovery::Report::empty());
    EXPECT_EQ(folderState(recordings), before);
    // Read through the store's own context, since readBack needs a file on disk to open.
    EXPECT_EQ(store->mainContext().fetch(crashed)->captureState(), CaptureState::recording);
}

TEST_F(RecoveryRun, AFailedSaveKeepsTheJournalForTheNextLaunch)
{
    const QString crashed = newMeetingID();
    storedRow(crashed, QStringLiteral("Sola lettura"), CaptureState::recording);
    ASSERT_TRUE(writeTrack(track(crashed, "mic"), 2));
    writeJournal(recordings, crashed, QStringLiteral("Sola lettura"), now, {});
    // Switched on after storedRow has saved, so the live row is on disk and just the save of the
    // recovery fails.
    store->container().setReadOnlyForTesting(true);

    const Recovery::Report report = runRecovery();
    // The id is listed as recovered even though the save failed, so recoveredIDs alone does not
    // prove that a meeting reached the disk; saveFailed has to be read with it.
    EXPECT_TRUE(report.saveFailed);
    EXPECT_EQ(report.recoveredIDs, QStringList{crashed});
    // The journal may be archived just after a save that worked. Archived earlier, its transcript
    // would be out of reach for the next launch.
    EXPECT_TRUE(QFile::exists(sidecar(crashed, ".journal.jsonl")));
    // last() must not be called on an empty list, so an empty one ends the test here.
    ASSERT_FALSE(store->persistFailures().isEmpty());
    EXPECT_EQ(store->persistFailures().last().operation, QStringLiteral("meeting-recovery"));

    // The next launch, with a store that writes again, brings it back.
    store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, now);
    // On disk the row still reads as recording, because the recovered state was never written. The
    // new store therefore finds it unfinished and recovers it a second time.
    EXPECT_EQ(runRecovery().recoveredIDs, QStringList{crashed});
    EXPECT_EQ(store->captureState(crashed), CaptureState::recovered);
    EXPECT_TRUE(QFile::exists(sidecar(crashed, ".journal.done")));
}

TEST_F(RecoveryRun, ALookupThatFailsNeverReplacesAFinishedMeeting)
{
    // The plan was made while the row read as "recording"; by the time it is
    // applied, the row is finished and the lookup fails.
    const QString id = newMeetingID();
    storedRow(id, QStringLiteral("Completata"), CaptureState::completed);
    writeJournal(recordings, id, QStringLiteral("Completata"), now, {});
    // Built by hand, because run() would plan from the current rows, where the meeting is already
    // completed. apply() is given the outdated plan directly.
    Recovery::Plan plan;
    Recovery::Recovery recovery;
    recovery.id = id;
    // Differs from the stored title, so an overwrite would show in the title check at the end.
    recovery.title = QStringLiteral("Sovrascritta");
    recovery.startedAt = now;
    plan.recoveries.append(recovery);

    // With the table renamed the lookup ends in an error, not in "no such row". Taking the one for
    // the other would let the plan be written as a new meeting over the finished one.
    store->container().connection().execute("ALTER TABLE StoredMeeting RENAME TO StoredMeetingAway");
    const Recovery::Report report = Recovery::apply(plan, *store, {recordings, {}, std::nullopt, false}, sources,
                                                    library::StoreFileSystem::standard());
    // The name is restored before readBack, which needs the table under its usual name.
    store->container().connection().execute("ALTER TABLE StoredMeetingAway RENAME TO StoredMeeting");

    // The failure is counted for this one meeting and kept apart from saveFailed, and the journal
    // stays in place for a later launch.
    EXPECT_EQ(report.failedIDs, QStringList{id});
    EXPECT_TRUE(report.recoveredIDs.isEmpty());
    EXPECT_FALSE(report.saveFailed);
    EXPECT_TRUE(QFile::exists(sidecar(id, ".journal.jsonl")));
    const auto row = readBack(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title(), QStringLiteral("Completata"));
    EXPECT_EQ(row->captureState(), CaptureState::completed);
}

TEST_F(RecoveryRun, RescuePathsOutsideTheRecordingsFolderAreNotUsed)
{
    const QString id = newMeetingID();
    // A folder of its own, deleted with its content when the test ends. The file in it has a
    // proper track name but lies in the wrong place.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(id + QStringLiteral("-mic.aac"));
    ASSERT_TRUE(writeTrack(outside, 2));
    // Inside the folder, but not a track file of ours.
    const QString foreign = recordings + QStringLiteral("/appunti.aac");
    ASSERT_TRUE(writeTrack(foreign, 2));
    // Each path breaks one rule: the microphone path has the right name outside the folder, the
    // system path lies inside it under a name that does not belong to this meeting.
    library::MeetingRescueFile rescue(id, QStringLiteral("Esterna"), now, now, 10.0, {}, {}, outside, foreign,
                                      std::nullopt, std::nullopt);
    writeBytes(sidecar(id, ".rescue.json"), rescue.encoded());

    const Recovery::Report report = runRecovery();
    ASSERT_EQ(report.recoveredIDs, QStringList{id});
    const auto row = readBack(id);
    ASSERT_TRUE(row);
    // Refused paths do not cost the meeting itself: it comes back without audio, and its origin
    // reads "rescue" with no "+audio".
    EXPECT_EQ(row->microphoneAudioPath(), std::nullopt);
    EXPECT_EQ(row->systemAudioPath(), std::nullopt);
    EXPECT_EQ(row->recoveredFrom(), QStringLiteral("rescue"));
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(RecoveryRun, OrphanPoliciesHoldOrDeferWithoutTouchingFiles)
{
    const QString old = newMeetingID();
    ASSERT_TRUE(writeTrack(track(old, "mic"), 2));
    // Seven hours old, so the track counts as old audio, the kind of orphan that holdUnjournaled
    // holds instead of recovering.
    setModified(track(old, "mic"), now.addingSeconds(-7 * 3600));
    const QString journaled = newMeetingID();
    writeJournal(recordings, journaled, QStringLiteral("Con diario"), now, {});

    struct Case {
        OrphanPolicy policy;
        QStringList recovered;
        QStringList held;
    };
    // deferAll comes first because it leaves both orphans as they are for the second case, which
    // then holds the track and recovers the journal.
    const Case cases[] = {
        {OrphanPolicy::deferAll, {}, {}},
        {OrphanPolicy::holdUnjournaled, {journaled}, {old}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.policy));
        const Recovery::Report report = runRecovery(c.policy);
        EXPECT_EQ(report.recoveredIDs, c.recovered);
        EXPECT_EQ(report.heldOrphanIDs, c.held);
        EXPECT_TRUE(QFile::exists(track(old, "mic")));
    }
}

TEST_F(RecoveryRun, HeldRecordingsAreListedAndRecoveredOnRequest)
{
    namespace Held = library::HeldRecordings;
    auto& files = library::StoreFileSystem::standard();
    const QString a = QStringLiteral("B0000000-0000-4000-8000-000000000001");
    const QString b = QStringLiteral("A0000000-0000-4000-8000-000000000002");
    // The returned list keeps the order and the repeated id it was given, while the file below has
    // each id once and sorted: the A id comes before the B id.
    EXPECT_EQ(Held::hold({a, b, a}, recordings, files), (QStringList{a, b, a}));
    EXPECT_EQ(readFile(QStringLiteral("recordings/.recovery-held.json")),
              QByteArray("[\"") + b.toUtf8() + "\",\"" + a.toUtf8() + "\"]");
    // Both ids are on the list already, so nothing is newly held and the result is empty.
    EXPECT_TRUE(Held::hold({b, a}, recordings, files).isEmpty());
    // Valid JSON, but an object and not an array, so it reads as no held ids.
    writeBytes(Held::fileURL(recordings), "{\"no\": 1}");
    EXPECT_TRUE(Held::heldIDs(recordings, files).isEmpty());
    // Saving an empty list removes the file instead of writing an empty array.
    Held::saveHeldIDs({}, recordings, files);
    EXPECT_FALSE(QFile::exists(Held::fileURL(recordings)));

    // A list that is not a list of identifiers is set aside once, its bytes kept.
    EXPECT_EQ(Held::setAsideIfMalformed(recordings, files, now), std::nullopt);
    Held::hold({a}, recordings, files);
    EXPECT_EQ(Held::setAsideIfMalformed(recordings, files, now), std::nullopt);
    // Two kinds of damage: an array cut off before its closing bracket, which does not parse, and
    // one that parses but holds a number among the strings.
    for (const QByteArray& damaged : {QByteArray("[\"") + a.toUtf8() + "\", 12", QByteArray("[\"x\", 12]")}) {
        SCOPED_TRACE(damaged.toStdString());
        writeBytes(Held::fileURL(recordings), damaged);
        // Created anew in each pass, so a message from the first pass cannot satisfy the check in
        // the second.
        LogCapture log;
        const auto movedTo = Held::setAsideIfMalformed(recordings, files, now);
        ASSERT_TRUE(movedTo);
        EXPECT_TRUE(QFileInfo(*movedTo).fileName().startsWith(QStringLiteral(".recovery-held.corrupt-")));
        EXPECT_EQ(readFile(QStringLiteral("recordings/") + QFileInfo(*movedTo).fileName()), damaged);
        EXPECT_FALSE(QFile::exists(Held::fileURL(recordings)));
        EXPECT_TRUE(log.contains(u"HeldRecordings", QtWarningMsg, u"messo da parte come .recovery-held.corrupt-"));
        // The file has been moved away, so a second call finds nothing to set aside.
        EXPECT_EQ(Held::setAsideIfMalformed(recordings, files, now), std::nullopt);
    }

    // A launch under the set-aside store holds an orphan with old audio only.
    const QString old = newMeetingID();
    ASSERT_TRUE(writeTrack(track(old, "mic"), 2));
    setModified(track(old, "mic"), now.addingSeconds(-7 * 3600));
    const QString journalOnly = newMeetingID();
    const QString alreadyStored = newMeetingID();
    storedRow(alreadyStored, QStringLiteral("In archivio"), CaptureState::completed);
    const auto launch = runRecovery(OrphanPolicy::holdUnjournaled);
    EXPECT_EQ(launch.heldOrphanIDs, QStringList{old});
    // Of the three ids put on the list, one has a track, one will have just a journal, and one
    // already has a row in the store.
    Held::hold(launch.heldOrphanIDs + QStringList{journalOnly, alreadyStored}, recordings, files);
    // Written after the launch, because holdUnjournaled recovers an orphan that has a journal and
    // this one has to stay held.
    writeJournal(recordings, journalOnly, QStringLiteral("Solo diario"), now, {});

    const auto items = Held::items(recordings, *store, files);
    // Three ids are held but two are listed: the one with a row in the store is left out.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, old);
    EXPECT_GT(items[0].audioBytes, 1024);
    EXPECT_TRUE(items[0].recordedAt);
    EXPECT_EQ(items[1], (Held::Item{journalOnly, std::nullopt, 0, false}));

    // The next launch leaves the held recording alone.
    auto next = input();
    // input() does not fill this in. The held ids have to be read from the file and passed along,
    // which is why the run is called directly here and not through runRecovery().
    next.heldIDs = Held::heldIDs(recordings, files);
    next.orphanPolicy = OrphanPolicy::holdUnjournaled;
    const auto secondLaunch = Recovery::run(next, *store, sources, files);
    EXPECT_FALSE(secondLaunch.recoveredIDs.contains(old));
    EXPECT_TRUE(QFile::exists(track(old, "mic")));

    Held::RecoverInput request;
    request.ids = {old};
    request.recordingsDirectory = recordings;
    // Differs from the title that input() supplies, so the check below shows that the title came
    // from this request and not from a launch.
    request.defaultTitle = [](Date) { return QStringLiteral("Registrazione trattenuta"); };
    request.now = now;
    const auto report = Held::recover(request, *store, sources, files);
    EXPECT_EQ(report.recoveredIDs, QStringList{old});
    EXPECT_EQ(store->captureState(old), CaptureState::recovered);
    EXPECT_EQ(store->mainContext().fetch(old)->title(), QStringLiteral("Registrazione trattenuta"));
    EXPECT_FALSE(Held::heldIDs(recordings, files).contains(old));
    // Recovering one recording takes its own id off the list and no other, not even that of a
    // meeting which items() no longer shows.
    EXPECT_TRUE(Held::heldIDs(recordings, files).contains(alreadyStored));
}

} // namespace
} // namespace talvo::desk
