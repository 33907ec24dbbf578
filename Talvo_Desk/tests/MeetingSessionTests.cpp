/*
 * Drives a meeting session through starting, stopping, discarding, failing and sleeping, and
 * checks what each leaves in memory and on disk. A test sets the fixture's switches, builds the
 * session, starts it and pushes buffers into the scripted recorder; echo transcribers turn them
 * into segments, and the stop hands back the meeting. The session's time moves only when a test
 * advances the test clock, while work that finishes on the event loop or another thread is waited
 * for. Most switches are taken when the session is built, so setting them later has no effect on
 * it. Results are read from the journal, the rescue files, the store and a second database
 * connection, so that state held in memory cannot pass for saved state.
 */
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/tests/SessionDoubles.h"

#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Power/SharedSleepDelay.h"
#include "Platform/Testing/FakePower.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QDir>

#include <cerrno>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talvo::desk::MeetingSession;
using talvo::desk::testing::EchoTranscriber;
using talvo::desk::testing::ScriptedRecorder;
using talvo::meeting::SpeakerTrack;
using talvo::testing::launch;
using talvo::testing::runToCompletion;
using talvo::testing::TestClock;
using talvo::testing::waitUntil;

namespace talvo::desk {
namespace {

// A session over the scripted recorder, the echo recogniser and a real store
// in a temporary folder, on a test clock.
class SessionTest : public talvo::testing::TempFolderTest {
protected:
    // The base set-up comes before the first path() call, and the recordings folder exists before
    // the recorder that is given it.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        recordings = path(QStringLiteral("recordings"));
        QDir().mkpath(recordings);
        // The store opens at the test clock's time and then gets the clock too, so store and
        // session agree on the time and tests can compare a row's checkpoint stamp with
        // clock.now() exactly.
        store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, clock.now());
        store->setClock(clock);
        recorder = std::make_shared<ScriptedRecorder>(recordings);
        power = std::make_shared<platform::testing::ManualPowerEventSource>();
    }

    // A test can get here still recording, by design or because an ASSERT returned early. That
    // recording is stopped while its store and recorder still exist; the meeting it gives is of no
    // interest.
    void TearDown() override
    {
        if (session && session->state() == MeetingSession::State::recording)
            (void)runToCompletion(session->stop({store.get(), std::nullopt, std::nullopt}));
        // The session goes before the event loop is turned, so whatever its end queued runs now,
        // while the fixture's clock, store and recorder are still alive.
        session.reset();
        // Let the tasks that the session's end called away finish.
        QCoreApplication::processEvents();
        // A second pass picks up what handlers run by the first one may have queued in turn.
        QCoreApplication::processEvents();
    }

    // Replaces the fixture's session with one built from the current switches. The recorder, the
    // sleep delay, the transcriber scripts and the summary switch are copied here, so a test
    // changes them before this call. Two can still change during a recording: `unwritable`, shared
    // by pointer, and `onDeviceEngine`, asked for through the start options.
    MeetingSession& makeSession(bool live = true)
    {
        MeetingSession::Dependencies deps;
        deps.recorder = recorder;
        deps.recordingsDirectory = recordings;
        // The session keeps the clock's address. The clock is declared before the session in the
        // fixture, so it is destroyed after it.
        deps.clock = &clock;
        deps.powerEvents = power;
        deps.sleepDelay = sleepDelay;
        // Without `live` the factory stays empty and the session has nothing to make a live
        // transcription with, which keeps live warnings out of tests about other lines.
        if (live) {
            // The scripts are captured as a copy and not through `this`: a later change in the
            // fixture cannot reach a session already built. Each call of the factory makes two new
            // transcribers, one per track.
            const auto scripts = transcriberScripts;
            deps.makeLiveTranscription = [scripts] {
                return std::make_unique<capture::LiveTranscriptionSession>(
                    std::make_unique<EchoTranscriber>(SpeakerTrack::microphone, scripts.first),
                    std::make_unique<EchoTranscriber>(SpeakerTrack::system, scripts.second));
            };
        }
        // The value is fixed at this moment, so a test has to set it before building the session.
        deps.liveSummaryEnabled = [enabled = liveSummaryEnabled] { return enabled; };
        deps.showPartials = showPartials;
        // The rescue files of the meeting named in `unwritable` cannot be written.
        deps.rescueWriter = [unwritable = unwritable](const QString& target, const QByteArray& bytes) -> FileStatus {
            // The emptiness check has to come first: QString::contains() is true for an empty
            // string, so without it the default value would refuse every rescue file. The
            // meeting's id is part of its rescue path, so naming the id is enough to pick one
            // file.
            if (!unwritable->isEmpty() && target.contains(*unwritable))
                return FileError{FileError::Step::write, target, ENOSPC};
            // Other targets are really written, which lets tests read the rescue files back.
            return atomicWrite(target, bytes);
        };
        // The new session is constructed before the assignment destroys the old one, so both exist
        // for a moment. Tests that loop therefore finish the old recording first, and many also
        // give the new session a recorder of its own.
        session = std::make_unique<MeetingSession>(std::move(deps));
        return *session;
    }

    // Needs a session built beforehand, since the pointer is used unchecked. It reports nothing: a
    // start that fails also returns normally, so callers look at state(). A null store is accepted
    // and gives a recording without an archive row.
    void startRecording(library::MeetingStore* withStore)
    {
        MeetingSession::StartOptions options;
        options.requestedTitle = QStringLiteral("Rinnovo contratto");
        options.store = withStore;
        options.ownerSubject = QStringLiteral("kp_owner");
        // Captures the fixture, so the member is read anew whenever the session asks. That is how
        // a test changes the engine in the middle of a recording; a captured value would stay as
        // it was at the start.
        options.onDeviceEngine = [this] { return onDeviceEngine; };
        runToCompletion(session->start(options));
    }

    // The echo recogniser stands for the on-device one unless told otherwise.
    library::StoredMeetingPtr stop(library::MeetingStore* withStore, bool onDeviceEngine = true)
    {
        // The parameter hides the member of the same name, and its default is true whatever the
        // member holds. A test that switches the engine must pass the value here as well.
        return runToCompletion(session->stop({withStore, std::nullopt, std::nullopt, onDeviceEngine}));
    }

    // The row as a fresh read of the database file sees it.
    std::optional<library::CaptureState> storedState(const QString& id) const { return store->captureState(id); }

    // The row as a second connection to the database file reads it.
    library::StoredMeetingPtr storedRow(const QString& id) const
    {
        // The reader outlives the record, which loads its details through it.
        readers.push_back(library::MeetingContainer::open(store->container().path()));
        // Each call opens a new connection, so the answer cannot come from objects an earlier look
        // had loaded. The list is mutable because this method is const and still has to keep the
        // connection.
        return readers.back()->mainContext().fetch(id);
    }

    // Looks at the whole recordings folder and not just at the current meeting, so false also
    // means that earlier recordings of the same test have let go of their locks.
    bool lockLeft() const { return !capture::RecordingLock::locks(recordings).isEmpty(); }

    // The session's lines of a level that name the meeting.
    static QStringList sessionLines(const LogCapture& log, QtMsgType level, const QString& id)
    {
        // Lines keep the order of the log, so tests can expect the stop's line before the save's.
        // A line without the meeting's id is left out even if its level fits.
        QStringList lines;
        for (const LogCapture::Entry& entry : log.entries(u"MeetingSession"))
            if (entry.level == level && entry.message.contains(id))
                lines.append(entry.message);
        return lines;
    }

    // Follows the session's current id: after another start it points to the new meeting. It names
    // the working journal, not the archived one, which has its own path.
    QString journalPath() const { return capture::MeetingJournal::journalURL(recordings, session->sessionID()); }

    // First member, hence destroyed last; the session holds a pointer to it.
    TestClock clock;
    QString recordings;
    std::unique_ptr<library::MeetingStore> store;
    std::shared_ptr<ScriptedRecorder> recorder;
    // Sleep and wake are posted by hand, so the machine's own power state has no part in the
    // results.
    std::shared_ptr<platform::testing::ManualPowerEventSource> power;
    // Null unless a test sets it, and handed to the session as it is.
    std::shared_ptr<platform::RecordingActivityAsserting> sleepDelay;
    // The first script belongs to the microphone's transcriber, the second to the system track's.
    std::pair<EchoTranscriber::Script, EchoTranscriber::Script> transcriberScripts;
    // The engine setting while recording: the echo recogniser stands for the on-device one unless told otherwise.
    bool onDeviceEngine = true;
    bool liveSummaryEnabled = false;
    // The live transcript's setting; none: partials shown.
    std::function<bool()> showPartials;
    // Shared with the writer already inside the session. A meeting's id is known only once it has
    // started, so a test has to be able to fill this in, and clear it, after the session was
    // built.
    std::shared_ptr<QString> unwritable = std::make_shared<QString>();
    std::unique_ptr<MeetingSession> session;
    // Kept until the fixture goes, because records returned by storedRow() still load through
    // these connections.
    mutable std::vector<library::MeetingContainerPtr> readers;
};

// The reference case: the failure tests below differ from it in what happens to the row, the lock
// and the journal.
TEST_F(SessionTest, NormalStopLeavesCompletedRowWithBothTracksAndNoLock)
{
    makeSession();
    startRecording(store.get());
    ASSERT_EQ(session->state(), MeetingSession::State::recording);
    const QString id = session->sessionID();
    EXPECT_EQ(storedState(id), library::CaptureState::recording);
    EXPECT_TRUE(lockLeft());

    // Pushed out of time order on purpose: system at 3.0, then microphone at 0.5 and 6.0. Stored
    // turns must come back by start time, 0.5, 3.0, 6.0, which puts the system's turn in the
    // middle, at index 1.
    recorder->push(SpeakerTrack::system, 3.0);
    recorder->push(SpeakerTrack::microphone, 0.5);
    recorder->push(SpeakerTrack::microphone, 6.0);
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 3; }));

    // Capturing starts only now, so lines logged by the start do not count towards the two
    // expected below.
    LogCapture log;
    const auto meeting = stop(store.get());
    ASSERT_TRUE(meeting);
    EXPECT_EQ(session->state(), MeetingSession::State::idle);
    EXPECT_EQ(storedState(id), library::CaptureState::completed);
    EXPECT_FALSE(lockLeft());
    // One line for the stop and one for the save, each naming the meeting.
    const QStringList lines = sessionLines(log, QtInfoMsg, id);
    ASSERT_EQ(lines.size(), 2) << log.dump().toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("fermata"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("salvata"))) << lines[1].toStdString();
    EXPECT_TRUE(sessionLines(log, QtWarningMsg, id).isEmpty()) << log.dump().toStdString();
    // With the row safely in the store the journal is retired: gone from its working path, present
    // at its archived one. The tests with a store in memory and with a failing save check the
    // opposite.
    EXPECT_FALSE(QFile::exists(capture::MeetingJournal::journalURL(recordings, id)));
    EXPECT_TRUE(QFile::exists(capture::MeetingJournal::doneURL(recordings, id)));

    // Read through a separate connection, so what follows is in the database file and not just in
    // the session's objects.
    const auto row = storedRow(id);
    ASSERT_TRUE(row);
    const auto turns = row->segments();
    ASSERT_EQ(turns.size(), 3);
    EXPECT_LT(turns[0].start, turns[1].start);
    EXPECT_LT(turns[1].start, turns[2].start);
    EXPECT_TRUE(turns[1].text.startsWith(QStringLiteral("system")));
    EXPECT_EQ(row->title(), QStringLiteral("Rinnovo contratto"));
    EXPECT_EQ(row->language(), QStringLiteral("it"));
    EXPECT_EQ(row->microphoneAudioPath(), capture::trackURLs(recordings, id).microphone);
    // Compared with a set optional, so a flag that was never written fails as clearly as one
    // written false.
    EXPECT_EQ(row->deliverAsText(), std::optional<bool>(true));
    EXPECT_EQ(session->finishedMeeting(), meeting);
}

// What the app adds to the finished meeting (the owner's address, the
// backend of a meeting linked to the CRM, the call's stage) comes with the
// stop: the meeting is written once, with all of it.
TEST_F(SessionTest, TheStopWritesTheFinishedMeetingOnceWithWhatTheAppAdds)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    // Comes after the start because a link made outside a recording is ignored.
    session->linkDeal(QStringLiteral("D-7"), QStringLiteral("Rossi"));
    recorder->push(SpeakerTrack::microphone, 0.5);
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));

    meeting::MeetingCallStage stage;
    stage.callStageKey = QStringLiteral("demo");
    stage.callStageLabel = QStringLiteral("Demo");
    // The stamps travel inside the stop's options, so they are known before the final save and
    // need no second one afterwards.
    MeetingSession::StopOptions options{store.get(), std::nullopt, std::nullopt, true};
    options.stamps.ownerEmail = QStringLiteral("ada@example.com");
    options.stamps.remoteOrigin = QStringLiteral("https://app.example.com");
    options.stamps.callStage = stage;
    // The saves that wrote the meeting as finished (the stop first marks it as finishing).
    int writes = 0;
    // The signal also comes for the save that marks the meeting as finishing. Asking the store for
    // the state inside the handler counts only saves after which the row is completed, so adding
    // the stamps in a save of their own would give 2.
    QObject::connect(store.get(), &library::MeetingStore::meetingsSaved, [&](const QStringList& ids) {
        writes += ids.contains(id) && store->captureState(id) == library::CaptureState::completed ? 1 : 0;
    });
    ASSERT_TRUE(runToCompletion(session->stop(options)));
    EXPECT_EQ(writes, 1);

    // All three stamps are checked on disk: a single write that left one out would satisfy the
    // count alone.
    const auto row = storedRow(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->captureState(), library::CaptureState::completed);
    EXPECT_EQ(row->ownerEmail(), QStringLiteral("ada@example.com"));
    EXPECT_EQ(row->remoteOrigin(), QStringLiteral("https://app.example.com"));
    ASSERT_TRUE(row->callStage());
    EXPECT_EQ(row->callStage()->callStageLabel, QStringLiteral("Demo"));
}

TEST_F(SessionTest, TheLiveTranscriptCountsOnlyWithTheOnDeviceEngineAndTheRowHoldsItsWholeText)
{
    struct Case {
        const char* name;
        bool onDeviceEngine;
        bool speaks;
        std::optional<bool> partial;
        bool deliverAsText;
    };
    // An empty `partial` means the flag is not set at all, which is not the same as false. With
    // the on-device engine, silence makes the transcript partial and stops delivery as text. With
    // another engine the live text does not count: even two recognised segments leave the flag
    // unset and deliverAsText false.
    const Case cases[] = {
        {"on this computer", true, true, std::nullopt, true},
        {"on this computer, nothing recognised", true, false, true, false},
        {"another engine", false, true, std::nullopt, false},
        {"another engine, nothing recognised", false, false, std::nullopt, false},
    };
    // One session serves all four recordings, so every start must also clear what the meeting
    // before it left; otherwise old segments or notes could enter the next row's text.
    makeSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRecording(store.get());
        const QString id = session->sessionID();
        if (c.speaks) {
            recorder->push(SpeakerTrack::microphone, 0.5);
            recorder->push(SpeakerTrack::system, 3.0);
            ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 2; }));
        }
        // The note gives the silent rows some text too, so the comparison with the stored column
        // has something to compare in each case.
        session->addNote(QStringLiteral("Richiamare giovedì"));
        const auto meeting = stop(store.get(), c.onDeviceEngine);
        ASSERT_TRUE(meeting);
        EXPECT_EQ(meeting->liveTranscriptPartial(), c.partial);
        EXPECT_EQ(meeting->deliverAsText(), std::optional<bool>(c.deliverAsText));

        // The text column itself, as the database file holds it.
        const QString wanted = capture::TranscriptAssembler::text(meeting->segments(), meeting->notes());
        // Guards the next check: if the assembled text were empty, an empty column would match it
        // and prove nothing.
        ASSERT_FALSE(wanted.isEmpty());
        EXPECT_EQ(store->container().connection().queryText(
                      QStringLiteral("SELECT rawText FROM StoredMeeting WHERE id = '%1'").arg(id).toUtf8().constData()),
                  wanted);
        // Only rows with speech can contain the echo's "system 1", the first text of the system
        // track; the note must be there in every row.
        if (c.speaks) {
            EXPECT_TRUE(wanted.contains(QStringLiteral("system 1")));
        }
        EXPECT_TRUE(wanted.contains(QStringLiteral("Richiamare giovedì")));
    }
}

TEST_F(SessionTest, StopIntoALibraryInMemoryLeavesTheJournalForTheNextLaunch)
{
    // Saved, but not to disk: only the journal and the tracks can bring the
    // meeting back after a restart, so they must not be retired.
    library::MeetingStore memory(library::MeetingStore::makeContainer(std::nullopt),
                                 {path(QStringLiteral("unused")), std::nullopt},
                                 library::MeetingStoreOutcome::inMemory(QStringLiteral("disco pieno")), {});
    makeSession();
    // The same store in memory serves the start and the stop, so the session never has a database
    // on disk for this meeting.
    startRecording(&memory);
    const QString id = session->sessionID();
    recorder->push(SpeakerTrack::microphone, 0.5);
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));

    ASSERT_TRUE(stop(&memory));
    // The row counts as completed here as well, so a completed state alone is not enough to retire
    // the journal.
    EXPECT_EQ(memory.captureState(id), library::CaptureState::completed);
    EXPECT_TRUE(QFile::exists(capture::MeetingJournal::journalURL(recordings, id)));
    EXPECT_FALSE(QFile::exists(capture::MeetingJournal::doneURL(recordings, id)));
}

TEST_F(SessionTest, FailingFinalSaveLeavesRescueFileAndUnsavedEntryUntilRetry)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    recorder->push(SpeakerTrack::microphone, 1.0);
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));
    session->addNote(QStringLiteral("Chiedere lo sconto"));

    // The database turns read-only only after the start has made its row and the note has been
    // taken, so the writes that fail are those of the stop.
    store->container().setReadOnlyForTesting(true);
    LogCapture log;
    // A failed save does not cost the caller the meeting: stop() still returns it, the session
    // goes idle and the lock is released. The failure shows up in the log and in the list of
    // unsaved meetings.
    const auto meeting = stop(store.get());
    ASSERT_TRUE(meeting);
    // The stop's line, then the failed save's, and no line of a save.
    const QStringList stopped = sessionLines(log, QtInfoMsg, id);
    ASSERT_EQ(stopped.size(), 1) << log.dump().toStdString();
    EXPECT_TRUE(stopped[0].contains(QStringLiteral("fermata"))) << stopped[0].toStdString();
    // Counts the level over the whole category, whether or not a line names the meeting, so a
    // second report of the same failure would be noticed.
    EXPECT_EQ(log.count(u"MeetingSession", QtCriticalMsg), 1) << log.dump().toStdString();
    EXPECT_EQ(session->state(), MeetingSession::State::idle);
    EXPECT_EQ(session->finishedMeeting(), meeting);
    EXPECT_FALSE(lockLeft());
    ASSERT_EQ(session->unsaved().entries().size(), 1);
    const auto& entry = session->unsaved().entries().first();
    // The rescue outcome is optional, so its presence is asserted before it is used. A full copy
    // means the file alone can restore the meeting; the segment and the note are read back to
    // confirm it.
    ASSERT_TRUE(entry.rescue);
    EXPECT_TRUE(entry.rescue->hasFullCopy());
    const auto rescued = library::MeetingRescueFile::read(library::MeetingRescueFile::filePath(recordings, id));
    EXPECT_EQ(rescued.segments.size(), 1);
    ASSERT_EQ(rescued.notes.size(), 1);
    EXPECT_EQ(rescued.notes.first().text, QStringLiteral("Chiedere lo sconto"));
    // The journal stays until the store really holds the meeting.
    EXPECT_TRUE(QFile::exists(capture::MeetingJournal::journalURL(recordings, id)));
    // The summary for quitting names the weakest protection among the unsaved meetings; with a
    // full rescue file that is the rescue copy.
    const auto summary = session->unsavedQuitSummary(*store);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->worstProtection, quit::UnsavedProtection::rescueCopy);

    // The first retry runs against the read-only database and has to fail without losing the
    // entry, or the second would have nothing to save. Only the successful one completes the row
    // and archives the journal.
    EXPECT_FALSE(session->retryUnsavedMeetings(*store));
    store->container().setReadOnlyForTesting(false);
    EXPECT_TRUE(session->retryUnsavedMeetings(*store));
    EXPECT_EQ(storedState(id), library::CaptureState::completed);
    EXPECT_TRUE(QFile::exists(capture::MeetingJournal::doneURL(recordings, id)));
}

TEST_F(SessionTest, RecorderStopBeyondItsLimitIsHandedToTheClosingTracker)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    // The recorder's stop now waits for `releaseStop`, so the session's own time limit is the only
    // thing that can end its wait.
    recorder->stopMode = ScriptedRecorder::StopMode::hangs;

    // Launched and not run to completion: the stop cannot end until the clock is moved, and only
    // the lines below move it.
    auto stopping = launch(session->stop({store.get(), std::nullopt, std::nullopt}));
    // Brackets the limit: after 3 s the stop is still waiting, after 3 + 2 = 5 s it has given up.
    // The limit therefore lies above 3 s and at most at 5 s.
    clock.advance(3s);
    EXPECT_FALSE(stopping.done());
    clock.advance(2s);
    ASSERT_TRUE(waitUntil([&] { return stopping.done(); }));
    const auto meeting = *stopping.outcome->value;
    ASSERT_TRUE(meeting);
    EXPECT_EQ(session->errorMessage(), text("mac.session.audioStopTimedOut"));
    // The session moves on while the recorder is still closing its files, and the tracker
    // remembers the meeting for as long as that lasts.
    EXPECT_TRUE(session->audioClosing().isClosing(id));
    // Built from the files found on disk.
    EXPECT_EQ(meeting->microphoneAudioPath(), capture::trackURLs(recordings, id).microphone);
    EXPECT_EQ(storedState(id), library::CaptureState::completed);
    EXPECT_EQ(session->state(), MeetingSession::State::idle);

    // Lets the hanging stop return; only then may the tracker forget the meeting.
    recorder->releaseStop.markFinished();
    EXPECT_TRUE(waitUntil([&] { return !session->audioClosing().isClosing(id); }));
}

TEST_F(SessionTest, WhatTheRecorderLostOrCouldNotCloseIsReported)
{
    struct Case {
        const char* name;
        ScriptedRecorder::StopMode stop;
        qint64 droppedBuffers;
        double droppedAudio;
        std::optional<QString> error;
        std::optional<QString> warningLine;
        double duration; // of the stored meeting
    };
    // Lost audio is reported in whole seconds, rounded up: 1.2 s gives 2 and 0.01 s gives 1, so a
    // small loss never reads as 0. The durations tell the two sources apart: 12 is what the
    // recorder reports, 9 is what the clock was advanced by, used when its stop throws.
    const Case cases[] = {
        {"clean stop", ScriptedRecorder::StopMode::normal, 0, 0, std::nullopt, std::nullopt, 12},
        {"buffers dropped", ScriptedRecorder::StopMode::normal, 3, 1.2, std::nullopt,
         text("mac.session.audioGap %lld", qint64(2)), 12},
        {"a sliver dropped counts as a second", ScriptedRecorder::StopMode::normal, 1, 0.01, std::nullopt,
         text("mac.session.audioGap %lld", qint64(1)), 12},
        {"stop throws", ScriptedRecorder::StopMode::throws, 0, 0,
         text("mac.session.audioStopFailed %@",
              capture::RecorderError(capture::RecorderError::Kind::notRecording).description()),
         std::nullopt, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder per case keeps the counters and the stop mode of the row before from
        // leaking in. It must be in place before makeSession(), which copies the pointer.
        recorder = std::make_shared<ScriptedRecorder>(recordings);
        recorder->stopMode = c.stop;
        recorder->droppedBuffers = c.droppedBuffers;
        recorder->droppedAudio = c.droppedAudio;
        makeSession();
        startRecording(store.get());
        const QString id = session->sessionID();
        recorder->push(SpeakerTrack::microphone, 0.5);
        ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));
        clock.advance(9s);

        const auto meeting = stop(store.get());
        ASSERT_TRUE(meeting);
        EXPECT_EQ(session->errorMessage(), c.error);
        // Splitting with empty parts skipped turns "no warning" into an empty list, so both kinds
        // of row can be checked the same way.
        const QStringList lines = session->warning().value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // An expected line has to be among the warnings, whatever else is there; where none is
        // expected, no line at all is allowed.
        EXPECT_EQ(c.warningLine ? lines.contains(*c.warningLine) : lines.isEmpty(), true)
            << lines.join(u'|').toStdString();
        // Without the recorder's word the meeting keeps the files found on disk and the time that passed.
        EXPECT_DOUBLE_EQ(meeting->durationSeconds(), c.duration);
        EXPECT_EQ(meeting->systemAudioPath(), capture::trackURLs(recordings, id).system);
        EXPECT_EQ(storedState(id), library::CaptureState::completed);
    }
}

TEST_F(SessionTest, AnErrorsOwnSentenceInsideASessionLineKeepsOneFullStop)
{
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
    // Ends in a full stop of its own. Set inside the session's brackets it must lose it: the line
    // closes with "di sistema)." and not with "di sistema.).".
    const QString noOutput = QStringLiteral("Nessuna uscita audio da cui registrare l'audio di sistema.");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<std::optional<QString>()> line;
        QString wanted;
    };
    // Both columns are functions because the recorder and the session they use are created later,
    // inside the loop. They capture by reference and look the members up when called, so they meet
    // the objects of the current pass.
    const Case cases[] = {
        {"the recorder's stop fails", [&] { recorder->stopMode = ScriptedRecorder::StopMode::throws; },
         [&] { return session->errorMessage(); },
         QStringLiteral("La chiusura dell'audio non è riuscita: Nessuna registrazione in corso. La riunione è stata "
                        "creata con i file sul disco.")},
        {"the system audio cannot be recorded",
         [&] {
             recorder->systemState = {std::nullopt, noOutput};
         },
         // Its line comes first; the stop adds that nothing was recognised live.
         [&] { return session->warning().value_or(QString()).split(QLatin1Char('\n')).value(0); },
         QStringLiteral("Registro solo il microfono: l'audio del sistema non è disponibile (Nessuna uscita audio da "
                        "cui registrare l'audio di sistema).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = std::make_shared<ScriptedRecorder>(recordings);
        // Runs between the new recorder and the start: earlier it would change the recorder about
        // to be replaced, later the start would already have read the system state.
        c.arrange();
        makeSession();
        startRecording(store.get());
        ASSERT_TRUE(stop(store.get()));
        EXPECT_EQ(c.line(), c.wanted);
    }
}

TEST_F(SessionTest, DiscardRemovesTheRecordingAndItsTraces)
{
    struct Case {
        const char* name;
        ScriptedRecorder::StopMode stop;
        bool tracksDeleted;
    };
    // The tracks are deleted only after a clean recorder stop. When the stop throws, the audio
    // files stay on disk, although the row, the lock and the journal go in both cases.
    const Case cases[] = {
        {"recorder stops", ScriptedRecorder::StopMode::normal, true},
        {"recorder stop throws", ScriptedRecorder::StopMode::throws, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = std::make_shared<ScriptedRecorder>(recordings);
        makeSession();
        startRecording(store.get());
        const QString id = session->sessionID();
        recorder->push(SpeakerTrack::microphone, 0);
        ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));
        // Set after the start, just before the discard, which stops the recorder itself.
        recorder->stopMode = c.stop;

        runToCompletion(session->discard());
        EXPECT_EQ(session->state(), MeetingSession::State::idle);
        // No value at all, as opposed to some final state: the row made at the start has been
        // removed.
        EXPECT_FALSE(storedState(id).has_value());
        EXPECT_FALSE(lockLeft());
        EXPECT_FALSE(QFile::exists(capture::MeetingJournal::journalURL(recordings, id)));
        EXPECT_TRUE(session->segments().isEmpty());
        EXPECT_FALSE(session->warning().has_value());
        EXPECT_FALSE(session->finishedMeeting());
        const auto tracks = capture::trackURLs(recordings, id);
        // Tests absence against the flag, so the throwing case also proves that the files are
        // still there and not merely that nothing failed.
        EXPECT_EQ(!QFile::exists(tracks.microphone), c.tracksDeleted);
        EXPECT_EQ(!QFile::exists(tracks.system), c.tracksDeleted);
    }
}

TEST_F(SessionTest, EmergencyRescueWritesTheRecordingInProgress)
{
    makeSession();
    // With no recording and nothing unsaved there is no file to name, so the answer is empty.
    EXPECT_FALSE(session->writeEmergencyRescue(std::nullopt));

    startRecording(store.get());
    const QString id = session->sessionID();
    recorder->push(SpeakerTrack::system, 2.0);
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));
    session->addNote(QStringLiteral("Budget approvato"));
    // Periodic checkpoints come every 30 s and the note's was taken at 0 s, so the 20 s found in
    // the file can only be worked out at the moment of the write.
    clock.advance(20s);

    const auto written = session->writeEmergencyRescue(QStringLiteral("kp_owner"));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, library::MeetingRescueFile::filePath(recordings, id));
    const auto file = library::MeetingRescueFile::read(*written);
    EXPECT_EQ(file.id, id);
    EXPECT_EQ(file.title, QStringLiteral("Rinnovo contratto"));
    EXPECT_EQ(file.segments.size(), 1);
    EXPECT_EQ(file.notes.size(), 1);
    EXPECT_EQ(file.durationSeconds, std::optional<double>(20));
    EXPECT_EQ(file.microphoneAudioPath, capture::trackURLs(recordings, id).microphone);
    EXPECT_EQ(file.ownerSubject, std::optional<QString>(QStringLiteral("kp_owner")));
    // Nothing else changes: the recording goes on.
    EXPECT_EQ(session->state(), MeetingSession::State::recording);
}

TEST_F(SessionTest, EmergencyRescueVouchesOnlyWhenEveryMeetingIsOnDisk)
{
    makeSession();
    // A meeting the store refused and whose rescue file could not be written either.
    startRecording(store.get());
    const QString refused = session->sessionID();
    // Both ways to disk are closed for this meeting: the database refuses the save and the writer
    // refuses any path holding its id. This has to wait for the start, which gives the id.
    store->container().setReadOnlyForTesting(true);
    *unwritable = refused;
    ASSERT_TRUE(stop(store.get()));
    // Writable again, so from here on the refused rescue file is the only obstacle.
    store->container().setReadOnlyForTesting(false);
    ASSERT_EQ(session->unsaved().entries().size(), 1);
    // The failure is recorded as an outcome of its own, so the entry still has a rescue value to
    // look at.
    EXPECT_EQ(session->unsaved().entries().first().rescue->kind(),
              library::MeetingRescueFile::WriteOutcome::Kind::failed);
    // Without a rescue copy, the journal left beside the audio is what protects it.
    EXPECT_EQ(session->unsavedQuitSummary(*store)->worstProtection, quit::UnsavedProtection::journalOrCheckpoint);

    // The recording in progress is rescued, but the refused meeting is not: no vouching.
    startRecording(nullptr);
    const QString current = session->sessionID();
    // The answer speaks for all meetings together. The current recording's file is written, as the
    // next line shows, yet no path is returned, because a caller would take one to mean that the
    // refused meeting is on disk too.
    EXPECT_FALSE(session->writeEmergencyRescue(std::nullopt));
    EXPECT_TRUE(QFile::exists(library::MeetingRescueFile::filePath(recordings, current)));
    EXPECT_FALSE(QFile::exists(library::MeetingRescueFile::filePath(recordings, refused)));

    // Once every file can be written, the answer is the file of the recording in progress.
    unwritable->clear();
    // The same call tries the refused meeting again. Now both files exist, and the path returned
    // is the one of the recording in progress.
    EXPECT_EQ(session->writeEmergencyRescue(std::nullopt), library::MeetingRescueFile::filePath(recordings, current));
    EXPECT_TRUE(QFile::exists(library::MeetingRescueFile::filePath(recordings, refused)));
}

TEST_F(SessionTest, NinetyFiveSecondsGiveThreeCheckpoints)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    const Date started = *session->startedAt();
    // Opens a new connection at every look, so the stamp is the one on disk at that moment.
    const auto lastCheckpoint = [&] { return storedRow(id)->lastCheckpointAt(); };

    // Each checkpoint stamps the row; between two the stamp stays.
    const std::pair<Duration, double> steps[] = {{29s, 0}, {1s, 30}, {29s, 30}, {1s, 60}, {30s, 90}, {5s, 90}};
    for (const auto& [step, expected] : steps) {
        // The steps add up to 29, 30, 59, 60, 90 and 95 s. The stamp reads 0 at 29, 30 at 30 and
        // at 59, 60 at 60, and 90 at 90 and at 95, so the interval is 30 s, with no checkpoint
        // early or late.
        clock.advance(step);
        ASSERT_EQ(lastCheckpoint(), started.addingSeconds(expected)) << clock.now().iso8601().toStdString();
    }
    // The row knows only its last checkpoint: 90 and not the 95 s that have passed. That is the
    // duration a crash at this point would leave.
    EXPECT_DOUBLE_EQ(storedRow(id)->durationSeconds(), 90);

    stop(store.get());
    // After the stop no timer may be left running. The 60 s that follow would hold two more
    // checkpoints, and either would move the stamp of a finished meeting.
    const auto stoppedAt = lastCheckpoint();
    clock.advance(60s);
    EXPECT_EQ(lastCheckpoint(), stoppedAt);
}

TEST_F(SessionTest, NoteGivesJournalLineAndCheckpoint)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    // Ten seconds is well before the first periodic checkpoint at 30 s, so a stamp equal to the
    // current time can come only from the note.
    clock.advance(10s);
    session->addNote(QStringLiteral("Richiamare lunedì"));
    ASSERT_EQ(session->notes().size(), 1);
    const QUuid noteID = session->notes().first().id;

    // The row is read without waiting: by the time addNote() returns, the checkpoint is already on
    // disk.
    auto row = storedRow(id);
    EXPECT_EQ(row->lastCheckpointAt(), clock.now());
    ASSERT_EQ(row->notes().size(), 1);
    EXPECT_EQ(row->notes().first().text, QStringLiteral("Richiamare lunedì"));
    // Note lines are written on the journal's own thread, at once.
    ASSERT_TRUE(waitUntil([&] { return capture::MeetingJournal::read(journalPath()).notes.size() == 1; }));
    EXPECT_EQ(capture::MeetingJournal::read(journalPath()).notes.first().id, noteID);

    // Moves the clock so the removal's stamp, at 15 s, cannot be mistaken for the note's at 10 s.
    clock.advance(5s);
    session->removeNote(noteID);
    EXPECT_TRUE(storedRow(id)->notes().isEmpty());
    EXPECT_EQ(storedRow(id)->lastCheckpointAt(), clock.now());
    ASSERT_TRUE(
        waitUntil([&] { return capture::MeetingJournal::read(journalPath()).removedNoteIDs.contains(noteID); }));
    // Reading the journal applies the removal: the id is listed as removed and the note no longer
    // appears among the notes, so a recovery would not bring it back.
    EXPECT_TRUE(capture::MeetingJournal::read(journalPath()).notes.isEmpty());
}

TEST_F(SessionTest, SleepFlushesTheJournalAndCheckpoints)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    recorder->push(SpeakerTrack::microphone, 0);
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));
    // No periodic checkpoint is due at 12 s, so the stamp awaited below must come from the sleep
    // event.
    clock.advance(12s);

    // The session handles the event on the event loop, hence the wait. Once the stamp is there,
    // the journal is read with no further wait, which is what proves that it was flushed first.
    power->post(platform::PowerEvent::willSleep);
    ASSERT_TRUE(waitUntil([&] { return storedRow(id)->lastCheckpointAt() == clock.now(); }));
    EXPECT_EQ(storedRow(id)->segments().size(), 1);
    // The segment line reached the disk before the row was written.
    EXPECT_EQ(capture::MeetingJournal::read(journalPath()).segments.size(), 1);
}

// The tracks are not all that a sleep must wait for: the delay goes once the
// journal and the row are on disk too, whichever side is ready first, and
// after the wake the next sleep waits for both again.
TEST_F(SessionTest, ASleepWaitsForTheJournalAndTheRowAsWellAsTheTracks)
{
    const QString reason = QStringLiteral("Registrazione di una riunione");
    // Both orders are needed: a delay released by whichever part is ready first could pass one of
    // them by luck, but not both.
    for (const bool tracksFirst : {true, false}) {
        SCOPED_TRACE(tracksFirst ? "the tracks ready first" : "the journal and the row ready first");
        // The probe plays the system's single sleep lock. The shared delay splits it into parts
        // and lets go only when every part is ready: one part is the session's, the other is
        // worked by the test in the recorder's place.
        auto locks = std::make_shared<platform::testing::ActivityAssertionProbe>();
        auto shared = platform::SharedSleepDelay::over(locks);
        auto tracks = shared->part(); // the recorder's
        sleepDelay = shared->part();
        makeSession();
        // The recorder's part begins before the session starts, so the lock is already held when
        // the session joins.
        tracks->begin(reason);
        startRecording(store.get());
        const QString id = session->sessionID();
        recorder->push(SpeakerTrack::microphone, 0);
        ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 1; }));
        clock.advance(12s);

        // What is on disk at the moment the sleep may go on.
        std::optional<qsizetype> journalSegments;
        std::optional<Date> rowCheckpoint;
        // Runs at the very moment the lock lets the sleep go on. Reading the disk in here proves
        // the order; the same reads after the wait would also pass if the files were written a
        // little too late.
        locks->setOnReadyToSleep([&] {
            journalSegments = capture::MeetingJournal::read(journalPath()).segments.size();
            rowCheckpoint = storedRow(id)->lastCheckpointAt();
        });
        if (tracksFirst) {
            tracks->readyToSleep();
            EXPECT_TRUE(locks->isDelayingSleep()) << "the journal and the row are not on disk yet";
            // On this event the session flushes the journal, writes the row and then reports its
            // part ready. With the tracks ready already, that releases the delay.
            power->post(platform::PowerEvent::willSleep);
            ASSERT_TRUE(waitUntil([&] { return !locks->isDelayingSleep(); }));
        } else {
            power->post(platform::PowerEvent::willSleep);
            ASSERT_TRUE(waitUntil([&] { return storedRow(id)->lastCheckpointAt() == clock.now(); }));
            // The row carries the new stamp, so the session has done its work, and still the sleep
            // is held back by the other part alone.
            EXPECT_TRUE(locks->isDelayingSleep()) << "the tracks are not on disk yet";
            tracks->readyToSleep();
            EXPECT_FALSE(locks->isDelayingSleep());
        }
        // Two parts reported ready, but the lock beneath heard it just once.
        EXPECT_EQ(locks->readies(), 1);
        EXPECT_EQ(journalSegments, 1);
        EXPECT_EQ(rowCheckpoint, clock.now());
        // The callback refers to this pass's locals, and the lock is released again further down,
        // so it is taken off before the wake.
        locks->setOnReadyToSleep({});

        // The wake must make the session's part pending again by itself. The tracks go through
        // begin and ready once more, and if the session's readiness from the last sleep still
        // counted, the delay would already be gone.
        power->post(platform::PowerEvent::didWake);
        tracks->begin(reason);
        tracks->readyToSleep();
        EXPECT_TRUE(locks->isDelayingSleep()) << "the next sleep waits for the session again";

        // The session's end lets go of its part; the recorder's end of the rest.
        (void)stop(store.get());
        EXPECT_FALSE(locks->isDelayingSleep());
        EXPECT_TRUE(locks->isHeld());
        tracks->end();
        EXPECT_FALSE(locks->isHeld());
        // Destroys the session before the next pass builds a new lock and new parts.
        session.reset();
    }
}

TEST_F(SessionTest, CheckpointsKeepEveryTurnOnDiskAndTheStopAddsTheLastOnes)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    // Counts the whole table and not one meeting's rows, which works because this store holds a
    // single meeting.
    const auto segmentRows = [&] {
        return store->container().connection().queryInteger("SELECT count(*) FROM StoredMeetingSegment");
    };
    // Carried on from round to round: the first pushes 0, 2.5 and 5, the fourth ends at 27.5.
    // Every new segment thus starts later than those already saved.
    double start = 0;
    for (int checkpoint = 1; checkpoint <= 4; ++checkpoint) {
        SCOPED_TRACE(checkpoint);
        // The tracks take turns, so each segment is a turn of its own.
        for (int i = 0; i < 3; ++i, start += 2.5)
            recorder->push(i % 2 ? SpeakerTrack::system : SpeakerTrack::microphone, start);
        ASSERT_TRUE(waitUntil([&] { return session->segments().size() == checkpoint * 3; }));
        // Each pass lands exactly on the next periodic checkpoint, at 30, 60, 90 and 120 s.
        clock.advance(30s);
        const auto row = storedRow(id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->lastCheckpointAt(), clock.now());
        EXPECT_EQ(row->segments().size(), checkpoint * 3) << "every turn so far, read by another connection";
        // The raw count catches what the record might hide. A second checkpoint that wrote all
        // turns again without removing the old ones would leave 3 + 6 = 9 rows instead of 6.
        EXPECT_EQ(segmentRows(), checkpoint * 3);
    }

    const auto meeting = stop(store.get());
    ASSERT_TRUE(meeting);
    const auto row = storedRow(id);
    EXPECT_EQ(row->segments().size(), 12);
    // Compares the turns themselves, not only their number: the file holds the same ones, in the
    // same order, as the meeting handed back.
    EXPECT_EQ(row->segments(), meeting->segments());
    EXPECT_EQ(segmentRows(), 12) << "the completed row keeps its turns as rows";
    EXPECT_EQ(row->rawText().split(u'\n', Qt::SkipEmptyParts).size(), 12) << "a line per turn, made from them";
}

TEST_F(SessionTest, FailedCheckpointsWarnOnceAndTheNextGoodOneSaves)
{
    makeSession();
    startRecording(store.get());
    const QString id = session->sessionID();
    store->container().setReadOnlyForTesting(true);
    // Covers two checkpoints, at 30 and 60 s, and both fail. The warning must still equal the
    // single line, so the second failure may not add another.
    clock.advance(60s);
    EXPECT_TRUE(session->archiveUnavailable());
    EXPECT_EQ(session->warning(), text("mac.session.archiveUnavailable"));

    store->container().setReadOnlyForTesting(false);
    clock.advance(30s);
    EXPECT_EQ(storedRow(id)->lastCheckpointAt(), clock.now());
    // The good checkpoint saves the row but does not withdraw the warning already shown.
    EXPECT_EQ(session->warning(), text("mac.session.archiveUnavailable"));
}

TEST_F(SessionTest, WithoutStoreTheMicrophoneOnlyWarningKeepsTheArchiveLine)
{
    recorder->systemState = {std::nullopt, QStringLiteral("monitor assente")};
    // Live transcription is left out, so its warnings cannot mix with the two lines compared
    // below.
    makeSession(false);
    startRecording(nullptr);
    ASSERT_EQ(session->state(), MeetingSession::State::recording);
    EXPECT_TRUE(session->archiveUnavailable());
    EXPECT_TRUE(session->systemAudioMissing());
    // The second warning is added on a line of its own after the first. If it replaced the first,
    // the user would not learn that the meeting has no archive.
    EXPECT_EQ(session->warning(),
              text("mac.session.archiveUnavailable") + QLatin1Char('\n')
                  + text("mac.session.onlyMicDetail %@", QStringLiteral("monitor assente")));
    // The journal does not depend on the store, so without a row it is what protects the
    // recording.
    EXPECT_TRUE(QFile::exists(journalPath()));
    // No row, so no checkpoint can have been written.
    clock.advance(31s);
    EXPECT_FALSE(storedState(session->sessionID()).has_value());

    // The store comes only with the stop here. The row never existed during the recording, so the
    // final save has to create it, already completed.
    const auto meeting = stop(store.get());
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->language(), QStringLiteral("it"));
    EXPECT_EQ(storedState(meeting->id()), library::CaptureState::completed);
}

TEST_F(SessionTest, StartThatFailsLeavesNothingBehind)
{
    struct Case {
        const char* name;
        bool granted;
        bool throws;
    };
    // The cases fail at different points: in the first microphone access is refused, in the second
    // access is granted and the recorder itself throws.
    const Case cases[] = {{"access refused", false, false}, {"recorder refuses", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->microphoneGranted = c.granted;
        recorder->startThrows = c.throws;
        makeSession();
        startRecording(store.get());
        // The start returns normally in both cases, so a caller learns of the failure only from
        // the idle state and the error message.
        EXPECT_EQ(session->state(), MeetingSession::State::idle);
        EXPECT_TRUE(session->errorMessage().has_value());
        EXPECT_FALSE(session->startedAt().has_value());
        // Whatever the start had prepared must be undone: a lock, a row or a journal left here
        // would speak of a recording that never ran.
        EXPECT_FALSE(lockLeft());
        EXPECT_FALSE(storedState(session->sessionID()).has_value());
        EXPECT_FALSE(QFile::exists(journalPath()));
    }
}

// A stop or a discard at each point where the start waits: the start that
// resumes afterwards must not touch the state the stop left.
TEST_F(SessionTest, StartRacedWithStopOrDiscardStaysConsistent)
{
    enum class Hold { recorderStart, systemState, preflight };
    enum class Ending { stop, discard };
    struct Case {
        const char* name;
        Hold hold;
        Ending ending;
    };
    // A discard during the recorder's start has no row of its own; the other two holds are tried
    // with both endings.
    const Case cases[] = {
        {"stop while the recorder starts", Hold::recorderStart, Ending::stop},
        {"stop while the system source is read", Hold::systemState, Ending::stop},
        {"stop while the disk check is read", Hold::preflight, Ending::stop},
        {"discard while the system source is read", Hold::systemState, Ending::discard},
        {"discard while the disk check is read", Hold::preflight, Ending::discard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = std::make_shared<ScriptedRecorder>(recordings);
        // Would add warnings if the older start carried on.
        recorder->systemState = {std::nullopt, QStringLiteral("nessuna uscita")};
        recorder->preflight = capture::DiskPreflight::warning(QStringLiteral("Spazio scarso"), 600);
        // Copies of the gate share one state: the copy given to the recorder holds the start, and
        // marking this one finished lets it go on. Which of the three fields gets it decides where
        // the start waits.
        WorkCompletion gate;
        (c.hold == Hold::recorderStart     ? recorder->holdStart
             : c.hold == Hold::systemState ? recorder->holdSystemState
                                           : recorder->holdPreflight) = gate;
        makeSession();
        MeetingSession::StartOptions options;
        options.store = store.get();
        // Launched, since the start cannot finish while the gate is closed.
        auto starting = launch(session->start(options));
        // The state tells where the start is waiting: still `starting` while the recorder starts,
        // already `recording` at the two later points. Only the latter can be stopped or
        // discarded.
        const auto held =
            c.hold == Hold::recorderStart ? MeetingSession::State::starting : MeetingSession::State::recording;
        ASSERT_TRUE(waitUntil([&] { return session->state() == held; }));

        if (c.hold == Hold::recorderStart) {
            // Nothing can end a recording that is still starting.
            EXPECT_EQ(session->state(), MeetingSession::State::starting);
            // A stop this early returns no meeting and must not cancel the start either: once the
            // gate opens the recording runs, and a second stop ends it as usual.
            EXPECT_FALSE(runToCompletion(session->stop({store.get(), std::nullopt, std::nullopt})));
            gate.markFinished();
            ASSERT_TRUE(waitUntil([&] { return starting.done(); }));
            EXPECT_EQ(session->state(), MeetingSession::State::recording);
            ASSERT_TRUE(runToCompletion(session->stop({store.get(), std::nullopt, std::nullopt})));
        } else {
            ASSERT_EQ(session->state(), MeetingSession::State::recording);
            const QString id = session->sessionID();
            if (c.ending == Ending::stop)
                ASSERT_TRUE(runToCompletion(session->stop({store.get(), std::nullopt, std::nullopt})));
            else
                runToCompletion(session->discard());
            // Taken before the gate opens. The scripted missing output and the scarce disk space
            // would each add a line if the resumed start carried on, so an unchanged warning shows
            // that it gave up.
            const auto warningAfterEnding = session->warning();
            gate.markFinished();
            ASSERT_TRUE(waitUntil([&] { return starting.done(); }));
            EXPECT_EQ(session->warning(), warningAfterEnding);
            // After a stop the row must still be completed, and after a discard there must still
            // be none. A late start writing its own row would set the first back or bring the
            // second to life again.
            EXPECT_EQ(storedState(id),
                      c.ending == Ending::stop ? std::optional(library::CaptureState::completed) : std::nullopt);
        }
        EXPECT_EQ(session->state(), MeetingSession::State::idle);
        EXPECT_FALSE(lockLeft());
        // The resumed start must not begin a live transcription either, as nothing would be left
        // to end it.
        EXPECT_FALSE(session->isLiveTranscribing());
    }
}

TEST_F(SessionTest, GuardAtItsLimitWarnsAndAsksForTheStop)
{
    makeSession();
    startRecording(store.get());
    int limitCalls = 0;
    // The limit is only reported: the session calls this function, and whoever set it decides on
    // the stop.
    session->onLimitReached = [&] { ++limitCalls; };
    capture::RecordingGuardStatus warningOnly;
    warningOnly.remaining = 300;
    warningOnly.isWarning = true;
    recorder->postGuardStatus(warningOnly);
    // An early warning changes the status alone: the session keeps it for display but puts no line
    // among its warnings.
    ASSERT_TRUE(waitUntil([&] { return session->limitStatus() == warningOnly; }));
    EXPECT_FALSE(session->warning().has_value());

    capture::RecordingGuardStatus reached;
    reached.remaining = 0;
    reached.hasReachedLimit = true;
    reached.message = QStringLiteral("Durata massima raggiunta");
    // At the limit the guard's own message becomes the warning, word for word, and the function is
    // called.
    recorder->postGuardStatus(reached);
    ASSERT_TRUE(waitUntil([&] { return limitCalls == 1; }));
    EXPECT_EQ(session->warning(), QStringLiteral("Durata massima raggiunta"));
}

TEST_F(SessionTest, LiveTrackEndsWarnOnceAndMarkTheTranscriptPartial)
{
    // Only the system track's transcriber ends at its first buffer; the microphone's goes on. Set
    // before makeSession(), which copies the scripts.
    transcriberScripts.second.endEarlyOnFirstBuffer = true;
    makeSession();
    startRecording(store.get());
    ASSERT_TRUE(session->isLiveTranscribing());
    recorder->push(SpeakerTrack::system, 1.0);
    ASSERT_TRUE(waitUntil([&] { return session->liveTrackEndedEarly(); }));
    EXPECT_EQ(session->warning(), text("mac.session.livePartial"));
    EXPECT_TRUE(session->isLiveTranscribing()); // the microphone still transcribes

    recorder->push(SpeakerTrack::microphone, 2.0);
    // Two segments: the one the system track gave before it ended, and the microphone's. What was
    // recognised before the early end is kept.
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 2; }));
    const auto meeting = stop(store.get());
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->liveTranscriptPartial(), std::optional<bool>(true));
    EXPECT_EQ(meeting->deliverAsText(), std::optional<bool>(false));
    // The stop also finds the transcript partial, but the line is already there and must not
    // appear twice.
    EXPECT_EQ(session->warning(), text("mac.session.livePartial"));
}

TEST_F(SessionTest, LiveStartFailureKeepsRecordingWithAWarning)
{
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
    transcriberScripts.first.failStart = true;
    makeSession();
    // Capturing begins before the start, since that is when the failure is logged.
    LogCapture log;
    startRecording(store.get());
    EXPECT_EQ(session->state(), MeetingSession::State::recording);
    // The failure is in the log too, once, with its reason.
    const QStringList failed = sessionLines(log, QtWarningMsg, session->sessionID());
    ASSERT_EQ(failed.size(), 1) << log.dump().toStdString();
    EXPECT_TRUE(failed[0].contains(QStringLiteral("Trascrizione live non avviata"))) << failed[0].toStdString();
    EXPECT_FALSE(session->isLiveTranscribing());
    EXPECT_EQ(session->liveUnavailableReason(), MeetingSession::LiveUnavailableReason::modelUnavailable);
    // The reason is a sentence of its own, set inside the warning's: one full stop.
    const QString reason = text("capture.error.speech.modelUnavailable");
    // Makes sure there is a full stop to drop, as chopped(1) below removes the last character
    // whatever it is.
    ASSERT_TRUE(reason.endsWith(QLatin1Char('.')));
    EXPECT_EQ(session->warning(), text("mac.session.liveFailed.onDevice %@", reason.chopped(1)));
    EXPECT_FALSE(session->warning().value_or(QString()).contains(QStringLiteral("..")));
    const auto meeting = stop(store.get());
    ASSERT_TRUE(meeting);
    // Nothing was transcribed live although the on-device engine was chosen, so the stored meeting
    // says that its transcript is incomplete.
    EXPECT_EQ(meeting->liveTranscriptPartial(), std::optional<bool>(true));
}

TEST_F(SessionTest, TheLiveTranscriptionsWarningsFollowTheTranscriptionEngine)
{
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
    // What a recogniser says when it stops on an error: a sentence of its own.
    const QString stopped = QStringLiteral("Il modello vocale si è chiuso.");
    const QString unavailable = text("capture.error.speech.modelUnavailable");
    const QString partial = text("mac.session.livePartial");
    // Each reason loses its final full stop before it is set into the session's sentence, just as
    // the session is expected to do.
    const QString startFailed = text("mac.session.liveFailed.onDevice %@", unavailable.chopped(1));
    const QString ended = text("mac.session.liveFailed %@", unavailable.chopped(1));
    const QString failed = text("mac.session.liveFailed %@", stopped.chopped(1));
    enum class Fault { startFails, oneTrackEnds, bothTracksEnd, bothTracksFail };
    struct Case {
        const char* name;
        bool onDeviceAtStart;
        bool onDeviceAtFault; // the setting changed in the settings while recording
        Fault fault;
        QStringList whileRecording;
        QStringList afterStop;
        std::optional<bool> partial;
    };
    // With the on-device engine the live text is the transcript, so any fault is reported and the
    // meeting is marked partial. With another engine a failed start or one lost track passes
    // silently, and only the loss of both brings a line; the flag stays unset. In the fifth row
    // the engine changes after the start, and the setting at the time of the fault decides.
    const Case cases[] = {
        {"on this computer, start fails", true, true, Fault::startFails, {startFailed}, {startFailed, partial}, true},
        {"another engine, start fails", false, false, Fault::startFails, {}, {}, std::nullopt},
        {"on this computer, one track ends", true, true, Fault::oneTrackEnds, {partial}, {partial}, true},
        {"another engine, one track ends", false, false, Fault::oneTrackEnds, {}, {}, std::nullopt},
        {"this computer chosen later, one track ends", false, true, Fault::oneTrackEnds, {partial}, {partial}, true},
        {"on this computer, both tracks end", true, true, Fault::bothTracksEnd, {partial}, {partial}, true},
        {"another engine, both tracks end", false, false, Fault::bothTracksEnd, {ended}, {ended}, std::nullopt},
        {"another engine, both tracks fail", false, false, Fault::bothTracksFail, {failed}, {failed}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, or a failure text set for one row would still be there in the next.
        transcriberScripts = {};
        for (EchoTranscriber::Script* script : {&transcriberScripts.first, &transcriberScripts.second}) {
            script->failStart = c.fault == Fault::startFails;
            script->endEarlyOnFirstBuffer = c.fault == Fault::bothTracksEnd;
            if (c.fault == Fault::bothTracksFail)
                script->failOnFirstBuffer = stopped;
        }
        // Added after the loop, which gives both tracks the same faults; here only the system's
        // may end.
        if (c.fault == Fault::oneTrackEnds)
            transcriberScripts.second.endEarlyOnFirstBuffer = true;
        recorder = std::make_shared<ScriptedRecorder>(recordings);
        makeSession();
        // Works after makeSession() because the session asks for this member through the start
        // options.
        onDeviceEngine = c.onDeviceAtStart;
        startRecording(store.get());
        ASSERT_EQ(session->state(), MeetingSession::State::recording);
        // Changed between the start and the fault, as a user would in the settings.
        onDeviceEngine = c.onDeviceAtFault;

        switch (c.fault) {
        case Fault::startFails:
            EXPECT_FALSE(session->isLiveTranscribing());
            break;
        case Fault::oneTrackEnds:
            recorder->push(SpeakerTrack::system, 1.0);
            ASSERT_TRUE(waitUntil([&] { return session->liveTrackEndedEarly(); }));
            EXPECT_TRUE(session->isLiveTranscribing());
            break;
        case Fault::bothTracksEnd:
        case Fault::bothTracksFail:
            recorder->push(SpeakerTrack::microphone, 0.5);
            recorder->push(SpeakerTrack::system, 1.0);
            // Both tracks had to receive a buffer, as each transcriber ends or fails on its own
            // first one; live transcription is over only when neither is left.
            ASSERT_TRUE(waitUntil([&] { return !session->isLiveTranscribing(); }));
            break;
        }
        // Lets notices still in the queue reach the session, so the list of warnings is complete
        // when compared, also where it should be empty.
        QCoreApplication::processEvents();
        EXPECT_EQ(session->warning().value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  c.whileRecording);

        // The engine is passed on explicitly, since the helper's default would say on-device in
        // every row.
        const auto meeting = stop(store.get(), c.onDeviceAtFault);
        ASSERT_TRUE(meeting);
        EXPECT_EQ(meeting->liveTranscriptPartial(), c.partial);
        EXPECT_EQ(session->warning().value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), c.afterStop);
    }
    onDeviceEngine = true;
}

TEST_F(SessionTest, AFinishedLineReplacesItsPartialOnTheLiveTranscript)
{
    // Both transcribers send a partial and then the final text of the same line.
    transcriberScripts.first.partialThenFinal = true;
    transcriberScripts.second.partialThenFinal = true;
    makeSession();
    startRecording(store.get());
    // Each side says one line; each line's partial comes before its final text.
    recorder->push(SpeakerTrack::microphone, 0.5);
    recorder->push(SpeakerTrack::system, 3.0);
    // Segments count final texts, so at this point the partials have been overtaken, but one may
    // still be waiting for its display window.
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 2; }));
    QCoreApplication::processEvents();
    // The partials' window passes.
    clock.advance(1s);
    // The clock has moved past that window. A partial held back and shown now would reappear
    // beside the final text it belongs to.
    QCoreApplication::processEvents();

    const auto turns = session->liveFeed().visibleTurns(true);
    ASSERT_EQ(turns.size(), 2);
    for (const auto& turn : turns) {
        // The shown text equals the final text only if no partial is left attached to the turn.
        EXPECT_EQ(turn.displayText(), turn.finalText) << "still shown as being recognised: " << turn.id.toStdString();
        EXPECT_FALSE(turn.finalText.isEmpty());
    }
    EXPECT_FALSE(session->counterpartVolatile());
}

TEST_F(SessionTest, PartialsReachTheLiveTranscriptOncePerWindow)
{
    // No final text ever comes, so nothing but the partials can fill the live transcript.
    transcriberScripts.second.partialsOnly = true;
    makeSession();
    startRecording(store.get());
    for (double start : {0.0, 0.1, 0.2})
        recorder->push(SpeakerTrack::system, start);
    // The counterpart's running text follows every partial at once ...
    ASSERT_TRUE(waitUntil([&] {
        return session->counterpartVolatile() && session->counterpartVolatile()->text == QStringLiteral("system 3");
    }));
    // Gives the session every chance to pass the partials on, which makes their absence below
    // meaningful.
    QCoreApplication::processEvents();
    // ... the live transcript only once the window has passed, with the newest partial alone.
    EXPECT_FALSE(session->liveFeed().volatileSegment(SpeakerTrack::system).has_value());
    // The window is 250 ms: at 200 nothing is shown, and the further 50 complete it. Three
    // partials then appear as one, "system 3", without the two before it.
    clock.advance(200ms);
    EXPECT_FALSE(session->liveFeed().volatileSegment(SpeakerTrack::system).has_value());
    clock.advance(50ms);
    const auto shown = session->liveFeed().volatileSegment(SpeakerTrack::system);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, QStringLiteral("system 3"));
}

// Whether the microphone's partials reach the live transcript is read as each
// recording's live transcription starts: a change in the settings counts from
// the next recording, without a new session.
TEST_F(SessionTest, ThePartialsSettingIsReadAsEachRecordingStarts)
{
    transcriberScripts.first.partialsOnly = true;
    transcriberScripts.second.partialsOnly = true;
    // Read through a reference, so changing this variable later changes the setting for the
    // session already built.
    bool shown = false;
    showPartials = [&shown] { return shown; };
    makeSession();
    startRecording(store.get());
    recorder->push(SpeakerTrack::system, 0.0);
    recorder->push(SpeakerTrack::microphone, 0.0);
    ASSERT_TRUE(waitUntil([&] { return session->counterpartVolatile().has_value(); }));
    // Lets one window pass, so the microphone's missing partial is due to the setting and not to
    // the wait.
    clock.advance(250ms);
    EXPECT_TRUE(session->liveFeed().volatileSegment(SpeakerTrack::system).has_value()) << "the counterpart's, always";
    EXPECT_FALSE(session->liveFeed().volatileSegment(SpeakerTrack::microphone).has_value());
    ASSERT_TRUE(stop(store.get()));

    shown = true;
    // Same session, second recording: the setting must be read again here and not remembered from
    // the first start.
    startRecording(store.get());
    recorder->push(SpeakerTrack::microphone, 0.0);
    // The partial can arrive after any of these looks. Advancing the clock just once could let the
    // window pass before the partial is there, and it would then stay hidden for good.
    ASSERT_TRUE(waitUntil([&] {
        // Each look lets the partials' window pass.
        clock.advance(250ms);
        return session->liveFeed().volatileSegment(SpeakerTrack::microphone).has_value();
    }));
}

TEST_F(SessionTest, NotesQuotesMarksAndTheDealLink)
{
    makeSession();
    // Before the start there is no time to count from, so the note's offset is 0.
    session->addNote(QStringLiteral("Prima della riunione"));
    EXPECT_EQ(session->notes().first().offset, 0);
    EXPECT_FALSE(session->activeSessionID());
    session->linkDeal(QStringLiteral("D-0"), QStringLiteral("Non ora"));
    EXPECT_FALSE(session->linkedDealID()); // only while recording

    startRecording(store.get());
    const QString id = session->sessionID();
    EXPECT_EQ(session->activeSessionID(), id);
    EXPECT_TRUE(session->notes().isEmpty()); // the start empties them
    // Text made only of white space gives no note.
    session->addNote(QStringLiteral(" \n\t "));
    EXPECT_TRUE(session->notes().isEmpty());

    struct Case {
        const char* name;
        QString finalText;
        QString volatileText;
        std::optional<QString> quoted;
    };
    // Final text wins over partial text, partial text serves when there is no final one, and a
    // turn with neither gives no note.
    const Case cases[] = {
        {"final text", QStringLiteral("Arriva martedì"), QStringLiteral("forse"), QStringLiteral("Arriva martedì")},
        {"only partial text", QString(), QStringLiteral("forse mercoledì"), QStringLiteral("forse mercoledì")},
        {"no text", QString(), QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = session->notes().size();
        session->addQuoteNote(capture::LiveTurn(QStringLiteral("system-125900"), SpeakerTrack::system,
                                                QStringLiteral("Cliente"), 125.9, 127, c.finalText, c.volatileText),
                              QStringLiteral("Cliente"));
        if (!c.quoted) {
            EXPECT_EQ(session->notes().size(), before);
            continue;
        }
        ASSERT_EQ(session->notes().size(), before + 1);
        // The time in the quote is cut to whole seconds: 125.9 s is two minutes and 5.9 s, shown
        // as 02:05. The note's offset keeps the exact 125.9.
        EXPECT_EQ(session->notes().last().text,
                  text("mac.live.quoteNote %@ %@ %@", *c.quoted, QStringLiteral("Cliente"), QStringLiteral("02:05")));
        EXPECT_DOUBLE_EQ(session->notes().last().offset, 125.9);
    }

    // The first call sets the mark and the second takes it away.
    session->toggleMark(QStringLiteral("system-125900"));
    EXPECT_TRUE(session->markedTurnIDs().contains(QStringLiteral("system-125900")));
    session->toggleMark(QStringLiteral("system-125900"));
    EXPECT_TRUE(session->markedTurnIDs().isEmpty());

    // Moves the clock off the earlier stamps, so the row's new one can come only from linking the
    // deal.
    clock.advance(7s);
    session->linkDeal(QStringLiteral("D-42"), QStringLiteral("Rinnovo 2025"));
    EXPECT_EQ(session->linkedDealLabel(), QStringLiteral("Rinnovo 2025"));
    // The link reaches the row at once through the header refresh's checkpoint.
    EXPECT_EQ(storedRow(id)->linkedDealID(), QStringLiteral("D-42"));
    EXPECT_EQ(storedRow(id)->lastCheckpointAt(), clock.now());
    session->setTemplateKey(QStringLiteral("demo"), true);
    EXPECT_TRUE(session->templateChosenByHand());
    // The new header reaches the journal file without the caller waiting for it, and may still be
    // missing at first, hence the wait and the check that a header was read at all.
    ASSERT_TRUE(waitUntil([&] {
        const auto header = capture::MeetingJournal::read(journalPath()).header;
        return header && header->templateKey == QStringLiteral("demo");
    }));
    // Without an id the deal is unlinked, and the label passed along is dropped, both in the
    // session and in the row.
    session->linkDeal(std::nullopt, QStringLiteral("ignorata"));
    EXPECT_FALSE(session->linkedDealLabel());
    EXPECT_FALSE(storedRow(id)->linkedDealID());

    const auto meeting = stop(store.get());
    ASSERT_TRUE(meeting);
    // Two of the three quotes became notes; the note made before the start and the blank one must
    // not reappear.
    EXPECT_EQ(storedRow(id)->notes().size(), 2);
    EXPECT_FALSE(session->activeSessionID());
    // The finished meeting's notes and segments stay readable after the stop and are cleared by
    // this call.
    session->dismissFinishedMeeting();
    EXPECT_FALSE(session->finishedMeeting());
    EXPECT_TRUE(session->notes().isEmpty());
    EXPECT_TRUE(session->segments().isEmpty());
}

TEST_F(SessionTest, LiveSummaryIsMadeOnlyWhenWantedAndReachable)
{
    struct Case {
        const char* name;
        bool enabled;
        bool remote;
        bool digest;
    };
    // The third row has the summary enabled but no digest function set, so there is nothing to
    // make one with and no summariser is created.
    const Case cases[] = {
        {"enabled with the service's digest", true, true, true},
        {"switched off", false, true, false},
        {"no model and no service", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        liveSummaryEnabled = c.enabled;
        recorder = std::make_shared<ScriptedRecorder>(recordings);
        makeSession();
        int remoteCalls = 0;
        if (c.remote)
            session->remoteDigest =
                [&remoteCalls](capture::RemoteDigestInput input) -> QCoro::Task<capture::LiveSummarizer::Generated> {
                // Counted to show that the six segments lead to one request and not to one each.
                ++remoteCalls;
                co_return capture::LiveSummarizer::Generated{
                    QStringLiteral("Spedizione martedì"), {QStringLiteral("%1 righe nuove").arg(input.lines.size())}};
            };
        startRecording(store.get());
        // The summariser must exist before the segments are pushed, so that it sees them all.
        // Where no digest is expected the condition holds at once.
        ASSERT_TRUE(waitUntil([&] { return !c.digest || session->hasSummarizer(); }));
        // Six final segments, each a turn of its own: the summariser's gate.
        for (int i = 0; i < 6; ++i)
            recorder->push(i % 2 ? SpeakerTrack::system : SpeakerTrack::microphone, 3.0 * i);
        ASSERT_TRUE(waitUntil([&] { return session->segments().size() == 6; }));
        if (c.digest) {
            ASSERT_TRUE(waitUntil([&] { return session->liveDigest().has_value(); }));
            EXPECT_EQ(session->liveDigest()->headline, QStringLiteral("Spedizione martedì"));
            // The digest quotes the number of lines it was given: 6 means that one call received
            // every segment.
            EXPECT_EQ(session->liveDigest()->points, QStringList{QStringLiteral("6 righe nuove")});
            EXPECT_EQ(remoteCalls, 1);
        } else {
            // Absence proves something only after the event loop has had its turn; before that, a
            // summariser on its way would not be visible yet.
            QCoreApplication::processEvents();
            EXPECT_FALSE(session->hasSummarizer());
            EXPECT_FALSE(session->liveDigest());
            EXPECT_EQ(remoteCalls, 0);
        }
        stop(store.get());
        // The digest stays with the finished meeting.
        EXPECT_EQ(session->liveDigest().has_value(), c.digest);
    }
}

} // namespace
} // namespace talvo::desk
