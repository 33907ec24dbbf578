// The trash over a real store and real files: moving out and back, roll-back
// of a failed move, repair after a crash and the 30-day purge.

#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "MeetingLibrary/tests/StorePages.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryStoreActions.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

using library::MeetingTrashError;
using library::StoredMeetingPtr;
using namespace recoverytest;
namespace Trash = library::MeetingTrash;

// The real file system, with moves of chosen files failing and every move and
// removal written down in order.
class RecordingFiles final : public library::StoreFileSystem {
public:
    QSet<QString> refusedMoves; // file names
    QStringList log;

    void move(const QString& from, const QString& to) override
    {
        if (refusedMoves.contains(library::lastComponent(from)))
            throw library::StoreError(QStringLiteral("POSIX"), EACCES, QStringLiteral("Permission denied"), from);
        StoreFileSystem::move(from, to);
        log.append(QStringLiteral("move ") + library::lastComponent(from));
    }
    void remove(const QString& path) override
    {
        StoreFileSystem::remove(path);
        log.append(QStringLiteral("remove ") + library::lastComponent(path));
    }
};

class MeetingTrashTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        recordings = path(QStringLiteral("recordings"));
        QDir().mkpath(recordings);
        store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, now);
    }

    Trash::Environment env() { return {recordings, files, sources}; }

    StoredMeetingPtr meetingWithTracks(const QString& id, bool system = true)
    {
        auto meeting = library::StoredMeeting::make(id, QStringLiteral("Riunione"), now.addingSeconds(-86400),
                                                    QStringLiteral("it"), QStringLiteral("kp_me"));
        writeBytes(track(id, "mic"), QByteArray(4096, 'm'));
        meeting->setMicrophoneAudioPath(track(id, "mic"));
        if (system) {
            writeBytes(track(id, "system"), QByteArray(4096, 's'));
            meeting->setSystemAudioPath(track(id, "system"));
        }
        store->mainContext().insert(meeting);
        store->save(QStringLiteral("test"));
        return meeting;
    }

    QString track(const QString& id, const char* kind) const
    {
        return recordings + QLatin1Char('/') + id + QLatin1Char('-') + QLatin1String(kind) + QStringLiteral(".aac");
    }
    QString inTrash(const QString& id, const QString& name) const
    {
        return Trash::folder(id, recordings) + QLatin1Char('/') + name;
    }

    library::StoredMeetingPtr readBack(const QString& id) const
    {
        auto reader = library::MeetingContainer::open(store->container().path());
        return reader->mainContext().fetch(id);
    }

    Date now = Date::fromSecondsSince1970(1'780'000'000);
    QString recordings;
    std::unique_ptr<library::MeetingStore> store;
    RecordingFiles files;
    CaptureRecoverySources sources;
};

TEST_F(MeetingTrashTest, TrashingMovesTheTracksWithTheirOriginsAndRestoreBringsThemBack)
{
    const QString id = newMeetingID();
    const auto meeting = meetingWithTracks(id);
    writeJournal(recordings, id, QStringLiteral("Riunione"), now, {});

    Trash::moveToTrash({meeting}, *store, now, env());
    EXPECT_EQ(meeting->deletedAt(), now);
    EXPECT_EQ(meeting->microphoneAudioPath(), inTrash(id, id + QStringLiteral("-mic.aac")));
    EXPECT_EQ(meeting->systemAudioPath(), inTrash(id, id + QStringLiteral("-system.aac")));
    EXPECT_FALSE(QFile::exists(track(id, "mic")));
    const QMap<QString, QString> origins{{QStringLiteral("microphone"), track(id, "mic")},
                                         {QStringLiteral("system"), track(id, "system")}};
    EXPECT_EQ(Trash::readOrigins(Trash::folder(id, recordings), files), origins);
    EXPECT_EQ(readBack(id)->deletedAt(), now);
    EXPECT_TRUE(QFile::exists(recordings + QLatin1Char('/') + id + QStringLiteral(".journal.done")));

    // Trashing again changes nothing.
    Trash::moveToTrash({meeting}, *store, now.addingSeconds(100), env());
    EXPECT_EQ(meeting->deletedAt(), now);

    // A file of the same name took the place of the microphone track meanwhile.
    writeBytes(track(id, "mic"), QByteArray(10, 'x'));
    Trash::restore({meeting}, *store, env());
    EXPECT_EQ(meeting->deletedAt(), std::nullopt);
    EXPECT_EQ(meeting->microphoneAudioPath(), recordings + QLatin1Char('/') + id + QStringLiteral("-mic-2.aac"));
    EXPECT_EQ(meeting->systemAudioPath(), track(id, "system"));
    EXPECT_FALSE(QFile::exists(Trash::folder(id, recordings)));
    EXPECT_EQ(readBack(id)->deletedAt(), std::nullopt);
}

TEST_F(MeetingTrashTest, AFailedMoveRollsBackEveryMeetingOfTheCall)
{
    const QString first = newMeetingID();
    const QString second = newMeetingID();
    const auto a = meetingWithTracks(first);
    const auto b = meetingWithTracks(second);
    files.refusedMoves.insert(second + QStringLiteral("-system.aac"));

    try {
        Trash::moveToTrash({a, b}, *store, now, env());
        FAIL() << "the move should have failed";
    } catch (const MeetingTrashError& error) {
        EXPECT_EQ(error.kind(), MeetingTrashError::Kind::fileMove);
    }
    for (const auto& [meeting, id] : {std::pair{a, first}, std::pair{b, second}}) {
        EXPECT_EQ(meeting->deletedAt(), std::nullopt);
        EXPECT_EQ(meeting->microphoneAudioPath(), track(id, "mic"));
        EXPECT_EQ(meeting->systemAudioPath(), track(id, "system"));
        EXPECT_TRUE(QFile::exists(track(id, "mic")));
        EXPECT_TRUE(QFile::exists(track(id, "system")));
        EXPECT_EQ(readBack(id)->deletedAt(), std::nullopt);
    }
    // Moved back last moved first.
    EXPECT_EQ(files.log,
              (QStringList{QStringLiteral("move ") + first + QStringLiteral("-mic.aac"),
                           QStringLiteral("move ") + first + QStringLiteral("-system.aac"),
                           QStringLiteral("move ") + second + QStringLiteral("-mic.aac"),
                           QStringLiteral("move ") + second + QStringLiteral("-mic.aac"),
                           QStringLiteral("move ") + first + QStringLiteral("-system.aac"),
                           QStringLiteral("move ") + first + QStringLiteral("-mic.aac")}));

    // A failed save rolls back as well, and keeps the journal live.
    writeJournal(recordings, first, QStringLiteral("Riunione"), now, {});
    files.refusedMoves.clear();
    store->container().setReadOnlyForTesting(true);
    EXPECT_THROW(Trash::moveToTrash({a}, *store, now, env()), MeetingTrashError);
    EXPECT_EQ(a->deletedAt(), std::nullopt);
    EXPECT_TRUE(QFile::exists(track(first, "mic")));
    EXPECT_TRUE(QFile::exists(recordings + QLatin1Char('/') + first + QStringLiteral(".journal.jsonl")));
}

// The window's actions over the same trash: a failure of any kind comes
// back as the text to show, never as an exception, and a purge that could
// not archive the journal says so in the user's words.
TEST_F(MeetingTrashTest, TheWindowActionsReportEveryFailureAsItsText)
{
    talvo::testing::TestClock clock{now};
    std::optional<library::MeetingBusyReason> busy;
    QStringList countdownsCancelled;
    LibraryStoreActions::Hooks hooks;
    hooks.cancelAutoDelivery = [&](const StoredMeetingPtr& meeting) { countdownsCancelled.append(meeting->id()); };
    LibraryStoreActions actions(
        *store, env(), clock, [&](const library::StoredMeeting&) { return busy; }, std::move(hooks));
    const QString id = newMeetingID();
    const auto meeting = meetingWithTracks(id);

    busy = library::MeetingBusyReason::delivering;
    EXPECT_EQ(actions.moveToTrash({meeting}), TrashActionResult::blocked(library::MeetingBusyReason::delivering));
    EXPECT_TRUE(countdownsCancelled.isEmpty()) << "a refused batch stops no countdown";
    busy.reset();

    files.refusedMoves.insert(id + QStringLiteral("-system.aac"));
    const TrashActionResult refused = actions.moveToTrash({meeting});
    EXPECT_EQ(refused, TrashActionResult::failed(text("mac.trash.failed.fileMove")))
        << "the interface's words, not the file system's";
    EXPECT_EQ(countdownsCancelled, QStringList{id}) << "the countdown stops before the move";
    EXPECT_EQ(meeting->deletedAt(), std::nullopt);

    files.refusedMoves.clear();
    ASSERT_EQ(actions.moveToTrash({meeting}), TrashActionResult::done());
    // A journal written again after the move cannot be archived: nothing is deleted.
    writeJournal(recordings, id, QStringLiteral("Riunione"), now, {});
    files.refusedMoves.insert(id + QStringLiteral(".journal.jsonl"));
    EXPECT_EQ(actions.purgeFromTrash({meeting}), TrashActionResult::failed(text("mac.trash.failed.sidecars")));
    EXPECT_TRUE(readBack(id));

    store->container().setReadOnlyForTesting(true);
    const TrashActionResult unsaved = actions.restoreFromTrash({meeting});
    EXPECT_EQ(unsaved, TrashActionResult::failed(text("mac.trash.failed.persist")));
    EXPECT_TRUE(readBack(id)->deletedAt());
}

// A page of the library damaged while the app runs (a failing disk): the
// trash of a meeting whose row lies on it fails, and is reported once, as
// the trash's own failure in the interface's words. What it put back is no
// change of the meeting: the next save, of a meeting that has nothing to do
// with it, writes and reports nothing. The meeting's unreadable details are
// news once, however often a view reads them.
TEST_F(MeetingTrashTest, AMeetingOnADamagedPageFailsItsOwnTrashOnly)
{
    // Rows of about 1.5 KB: two or three to a page, the table on several.
    QStringList ids;
    for (int i = 0; i < 12; ++i) {
        const QString id = newMeetingID();
        const auto meeting = meetingWithTracks(id);
        meeting->setSegments({{0.0, 30.0, QStringLiteral("Io"), QString(1500, QLatin1Char('a' + i))}});
        store->save(QStringLiteral("test"));
        ids.append(id);
    }
    const QString file = store->container().path();
    const QHash<QString, qint64> rows = store->mainContext().storedRows(ids);
    store.reset(); // its journal folded into the file
    const QList<int> leaves = library::testing::pagesOf(file, "StoredMeeting", "leaf");
    ASSERT_GE(leaves.size(), 4);
    const int damaged = leaves.at(leaves.size() / 2);
    const QList<qint64> rowsThere = library::testing::rowsOnLeafPage(file, damaged);
    ASSERT_FALSE(rowsThere.isEmpty());
    const QString victim = rows.key(rowsThere.first());
    ASSERT_FALSE(victim.isEmpty());
    // Only what a listing reads is in memory: the library window's state.
    store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, now);
    ASSERT_EQ(store->outcome().kind, library::MeetingStoreOutcome::Kind::opened);
    const StoredMeetingPtr meeting = store->mainContext().fetch(victim);
    ASSERT_TRUE(meeting);
    ASSERT_NO_FATAL_FAILURE(library::testing::overwritePage(file, damaged));
    talvo::testing::TestClock clock{now};
    LibraryStoreActions actions(*store, env(), clock, [](const library::StoredMeeting&) { return std::nullopt; }, {});

    LogCapture log;
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    const TrashActionResult trashed = actions.moveToTrash({meeting});
    // Which meeting, and that the library is damaged where it lies.
    EXPECT_EQ(trashed, TrashActionResult::failed(text("mac.library.failed.damaged %@", meeting->title())));
    EXPECT_FALSE(trashed.message.contains(file)) << trashed.message.toStdString();
    EXPECT_TRUE(store->isDamaged());
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy)));
    ASSERT_EQ(store->persistFailures().size(), 1);
    EXPECT_EQ(store->persistFailures().first().operation, QStringLiteral("trash-meetings"));
    EXPECT_EQ(meeting->deletedAt(), std::nullopt);
    EXPECT_EQ(meeting->microphoneAudioPath(), track(victim, "mic"));
    EXPECT_TRUE(QFile::exists(track(victim, "mic")));
    EXPECT_FALSE(store->mainContext().hasChanges()) << "what the trash put back is no change";

    log.clear();
    const auto started = library::StoredMeeting::make(newMeetingID(), QStringLiteral("Nuova"), now,
                                                      QStringLiteral("it"), QStringLiteral("kp_me"));
    started->setCaptureState(library::CaptureState::recording);
    store->mainContext().insert(started);
    EXPECT_NO_THROW(store->save(QStringLiteral("meeting-start")));
    EXPECT_EQ(store->persistFailures().size(), 1);
    EXPECT_FALSE(log.contains(u"MeetingStore", QtCriticalMsg)) << log.dump().toStdString();
    EXPECT_EQ(store->captureState(started->id()), library::CaptureState::recording) << "on disk";

    log.clear();
    for (int read = 0; read < 50; ++read)
        EXPECT_TRUE(meeting->segments().isEmpty());
    EXPECT_EQ(log.count(u"MeetingStore", QtWarningMsg), 1) << log.dump().toStdString();
    EXPECT_TRUE(meeting->isUnreadable());

    // Told once, and marked beside the store: the next opening sets it
    // aside whatever pages it reads itself.
    int told = 0;
    QObject::connect(store.get(), &library::MeetingStore::damageFound, [&] { ++told; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 1);
    const QString mark = path(QStringLiteral("library/")) + QLatin1String(library::MeetingStore::damageMarkName);
    EXPECT_TRUE(QFile::exists(mark));
    store.reset();
    store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, now);
    EXPECT_EQ(store->outcome().kind, library::MeetingStoreOutcome::Kind::setAside);
    EXPECT_FALSE(QFile::exists(mark));
    EXPECT_FALSE(store->isDamaged());
}

TEST_F(MeetingTrashTest, ACrashMidMoveIsReconciledAtLaunch)
{
    const QString id = newMeetingID();
    meetingWithTracks(id, false);
    // The file reached the trash with its origins; the app died before the save.
    const QString folder = Trash::folder(id, recordings);
    QDir().mkpath(folder);
    writeBytes(folder + QStringLiteral("/origine.json"),
               QJsonDocument(QJsonObject{{QStringLiteral("microphone"), track(id, "mic")}}).toJson());
    ASSERT_TRUE(QFile::rename(track(id, "mic"), inTrash(id, id + QStringLiteral("-mic.aac"))));

    store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, now);
    const auto report = Trash::purgeExpired(*store, now, {}, env());
    EXPECT_EQ(report, library::TrashPurgeReport{});
    EXPECT_TRUE(QFile::exists(track(id, "mic")));
    EXPECT_FALSE(QFile::exists(folder));
    EXPECT_EQ(readBack(id)->microphoneAudioPath(), track(id, "mic"));
}

TEST_F(MeetingTrashTest, OriginsOutsideTheRecordingsFolderAreNeverUsed)
{
    const QString id = newMeetingID();
    const auto meeting = meetingWithTracks(id, false);
    Trash::moveToTrash({meeting}, *store, now, env());
    // The origins file now names a place outside the recordings folder.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(id + QStringLiteral("-mic.aac"));
    writeBytes(Trash::folder(id, recordings) + QStringLiteral("/origine.json"),
               QJsonDocument(QJsonObject{{QStringLiteral("microphone"), outside}}).toJson());

    Trash::restore({meeting}, *store, env());
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_EQ(meeting->microphoneAudioPath(), track(id, "mic"));
    EXPECT_TRUE(QFile::exists(track(id, "mic")));
}

TEST_F(MeetingTrashTest, ThePurgeAfterThirtyDaysDeletesInOrderAndKeepsWhatWouldBeLost)
{
    struct Kind {
        const char* name;
        bool delivered;
        bool backedUp;
    };
    const Kind kinds[] = {{"backed up", true, true}, {"undelivered", false, false}, {"only local", true, false}};
    QMap<QString, QString> idOf;
    QList<StoredMeetingPtr> meetings;
    for (const Kind& kind : kinds) {
        const QString id = newMeetingID();
        idOf.insert(QString::fromUtf8(kind.name), id);
        auto meeting = meetingWithTracks(id);
        // Files written before the backup.
        for (const QString& file : {track(id, "mic"), track(id, "system")})
            setModified(file, now.addingSeconds(-86400));
        meeting->setDeliveryState(kind.delivered ? library::DeliveryState::delivered : library::DeliveryState::pending);
        if (kind.delivered)
            meeting->setRemoteTranscriptID(QStringLiteral("tr-1"));
        if (kind.backedUp)
            meeting->setAudioBackedUpAt(now.addingSeconds(-3600));
        meetings.append(meeting);
    }
    store->save(QStringLiteral("test"));
    Trash::moveToTrash(meetings, *store, now, env());
    const QString gone = idOf.value(QStringLiteral("backed up"));
    writeJournal(recordings, gone, QStringLiteral("Riunione"), now, {});
    files.log.clear();

    // Not yet expired after 29 days.
    EXPECT_EQ(Trash::purgeExpired(*store, now.addingSeconds(29 * 86400), {}, env()), library::TrashPurgeReport{});
    // Busy meetings wait.
    EXPECT_EQ(Trash::purgeExpired(
                  *store, now.addingSeconds(31 * 86400), [](const QString&) { return true; }, env()),
              library::TrashPurgeReport{});

    const auto report = Trash::purgeExpired(*store, now.addingSeconds(31 * 86400), {}, env());
    EXPECT_EQ(report, (library::TrashPurgeReport{1, 1, 1, 0}));
    EXPECT_FALSE(readBack(gone));
    EXPECT_TRUE(readBack(idOf.value(QStringLiteral("undelivered"))));
    EXPECT_FALSE(QFile::exists(Trash::folder(gone, recordings)));
    // The journal is archived before the record goes, the audio after the save,
    // then the trash folder, then the archived sidecars.
    EXPECT_EQ(
        files.log,
        (QStringList{QStringLiteral("move ") + gone + QStringLiteral(".journal.jsonl"),
                     QStringLiteral("remove ") + gone + QStringLiteral("-mic.aac"),
                     QStringLiteral("remove ") + gone + QStringLiteral("-system.aac"), QStringLiteral("remove ") + gone,
                     QStringLiteral("remove ") + gone + QStringLiteral(".journal.done")}));
}

TEST(TrashPolicyRules, DaysLeftAndVerdictFollowTheThirtyDays)
{
    const Date trashed = Date::fromSecondsSince1970(1'700'000'000);
    using library::TrashPolicy::daysLeft;
    EXPECT_EQ(daysLeft(trashed, trashed), 30);
    EXPECT_EQ(daysLeft(trashed, trashed.addingSeconds(30 * 86400 - 1)), 1);
    EXPECT_EQ(daysLeft(trashed, trashed.addingSeconds(30 * 86400)), 0);
    EXPECT_EQ(daysLeft(trashed, trashed.addingSeconds(40 * 86400)), 0);

    using V = library::TrashPolicy::PurgeVerdict;
    using library::TrashPolicy::KeepReason;
    using library::TrashPolicy::verdict;
    EXPECT_EQ(verdict(std::nullopt, true, false, false, trashed), V::of(V::Kind::notTrashed));
    EXPECT_EQ(verdict(trashed, true, false, true, trashed.addingSeconds(29 * 86400)), V::of(V::Kind::notExpired));
    EXPECT_EQ(verdict(trashed, true, false, true, trashed.addingSeconds(30 * 86400)), V::of(V::Kind::busy));
    EXPECT_EQ(verdict(trashed, false, true, false, trashed.addingSeconds(30 * 86400)),
              V::keep(KeepReason::notDelivered));
    EXPECT_EQ(verdict(trashed, true, true, false, trashed.addingSeconds(30 * 86400)),
              V::keep(KeepReason::audioOnlyLocal));
    EXPECT_EQ(verdict(trashed, true, false, false, trashed.addingSeconds(30 * 86400)), V::of(V::Kind::purge));
}

TEST_F(MeetingTrashTest, InAFullLibraryThePurgeAndTheRepairFindTheMeetingsOfTheTrash)
{
    // Meetings outside the trash, as most of a library is; one with its tracks where they belong.
    for (int i = 0; i < 40; ++i) {
        auto meeting =
            library::StoredMeeting::make(newMeetingID(), QStringLiteral("Riunione"), now.addingSeconds(-86400.0 * i),
                                         QStringLiteral("it"), QStringLiteral("kp_me"));
        meeting->setDeliveryState(library::DeliveryState::delivered);
        store->mainContext().insert(meeting);
    }
    store->save(QStringLiteral("test"));
    const QString kept = newMeetingID();
    meetingWithTracks(kept);

    // Trashed 31 days ago, delivered, its audio backed up: due. Its id holds a colon, which its folder does not.
    const QString due = QStringLiteral("call:") + newMeetingID();
    // Trashed 29 days ago: not yet.
    const QString recent = newMeetingID();
    // Due on disk, but restored in memory and not saved yet: the record as it stands decides.
    const QString restored = newMeetingID();
    QList<StoredMeetingPtr> trashed;
    for (const QString& id : {due, recent, restored}) {
        auto meeting = meetingWithTracks(id);
        // Backed up after the tracks were written: nothing only here.
        for (const QString& file : {track(id, "mic"), track(id, "system")})
            setModified(file, now.addingSeconds(-86400));
        meeting->setDeliveryState(library::DeliveryState::delivered);
        meeting->setRemoteTranscriptID(QStringLiteral("tr-1"));
        meeting->setAudioBackedUpAt(now.addingSeconds(-3600));
        trashed.append(meeting);
    }
    store->save(QStringLiteral("test"));
    Trash::moveToTrash({trashed[0], trashed[2]}, *store, now.addingSeconds(-31 * 86400.0), env());
    Trash::moveToTrash({trashed[1]}, *store, now.addingSeconds(-29 * 86400.0), env());
    trashed[2]->setDeletedAt(std::nullopt);

    // A move cut short by a crash, among them: the file in the trash, the record never saved as trashed.
    const QString cut = newMeetingID();
    meetingWithTracks(cut, false);
    QDir().mkpath(Trash::folder(cut, recordings));
    writeBytes(Trash::folder(cut, recordings) + QStringLiteral("/origine.json"),
               QJsonDocument(QJsonObject{{QStringLiteral("microphone"), track(cut, "mic")}}).toJson());
    ASSERT_TRUE(QFile::rename(track(cut, "mic"), inTrash(cut, cut + QStringLiteral("-mic.aac"))));

    const auto report = Trash::purgeExpired(*store, now, {}, env());
    EXPECT_EQ(report, (library::TrashPurgeReport{1, 0, 0, 0}));
    EXPECT_FALSE(readBack(due));
    EXPECT_TRUE(readBack(recent));
    EXPECT_TRUE(QFile::exists(inTrash(recent, recent + QStringLiteral("-mic.aac"))));
    // The restored one's tracks come back out of the trash with it, and the record is saved as it stands.
    const StoredMeetingPtr back = readBack(restored);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->deletedAt());
    EXPECT_EQ(back->microphoneAudioPath(), track(restored, "mic"));
    EXPECT_TRUE(QFile::exists(track(restored, "mic")));
    EXPECT_EQ(readBack(cut)->microphoneAudioPath(), track(cut, "mic"));
    EXPECT_TRUE(QFile::exists(track(cut, "mic")));
    EXPECT_FALSE(QFile::exists(Trash::folder(cut, recordings)));
    EXPECT_EQ(readBack(kept)->microphoneAudioPath(), track(kept, "mic"));
    // Only the due one is gone: the 40, the one with its tracks, the recent, the restored and the repaired one.
    EXPECT_EQ(store->mainContext().fetchListing().size(), 40 + 4);
}

} // namespace
} // namespace talvo::desk
