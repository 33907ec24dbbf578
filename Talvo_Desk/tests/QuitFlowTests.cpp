// The quit flow of the delegate over the real environment: the user's quit,
// the end of the session, SIGTERM, the protected quit with its watchdog, the
// backstop that ends a quit the interface thread cannot, and the wording of
// the unsaved-meetings question.

#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "Platform/Process/TerminationSignal.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Shell/QuitBackstop.h"

#include <QDirIterator>
#include <QThread>

#include <csignal>
#include <mutex>

namespace talvo::desk::envtest {
namespace {

using Reply = AppDelegate::TerminateReply;
using quit::QuitProgress;

// Passed to `applicationShouldTerminate`, this reason marks a request that comes from the end of
// the session. While a meeting is being saved the delegate answers it with `Reply::later` and no
// question; the same call without a reason counts as the user's own quit and gets `Reply::cancel`.
constexpr std::uint32_t logOutReason = quit::fourCharCode("logo");

// Two counters tell the ways out apart in these tests: `exits` goes up when the delegate ends the
// app in the normal way, `immediateExits` when the watchdog or the backstop forces the end.
// Neither ends the test process, so a test can go on and check what happens afterwards.
// `alerts.answers` holds the index of the button to press, and `alerts.shown` keeps growing
// through a test, so the checks on it count from the start of the test.
class QuitFlow : public EnvironmentTest {
protected:
    // The delegate is made before the environment starts, and the last line checks that the two
    // are joined by then. A fatal failure here makes GoogleTest skip the test body, so no test
    // runs with a delegate that has nothing to save through.
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        makeDelegate();
        startEnvironment();
        ASSERT_TRUE(delegate->isAttached());
    }

    // Brings the session to `recording` with something said in it. The title matters beyond this
    // helper: the unsaved-meetings question quotes it, so a change here must be made in that test
    // too.
    void record()
    {
        startRecording({QStringLiteral("Chiamata Rossi"), std::nullopt, std::nullopt});
        ASSERT_EQ(env->session().state(), MeetingSession::State::recording);
        speak();
    }

    // Asks the library and not the session, so it is true only once the finished meeting has
    // reached storage as completed. With no finished meeting there is no ID, and the answer is
    // false.
    bool storedCompleted() const
    {
        const auto id = env->recording().lastFinishedMeetingID();
        return id && env->library().captureState(*id) == library::CaptureState::completed;
    }

    // Looks only in the recordings folder itself, since the iterator is not told to enter
    // subfolders. The pattern lets text stand between `.rescue` and `.json`, so both
    // `a.rescue.json` and `a.rescue-2.json` would match. The order of the result is that of the
    // file system; callers use only its size.
    QStringList rescueFiles() const
    {
        QStringList found;
        QDirIterator it(recordings, {QStringLiteral("*.rescue*.json")}, QDir::Files);
        while (it.hasNext())
            found.append(it.next());
        return found;
    }
};

// Both answers to the question give `Reply::cancel`. Keeping the recording leaves everything as it
// was; stopping it starts a save that outlasts the call, so the delegate turns this request down
// and ends the app itself when the save is done.
TEST_F(QuitFlow, QuitWhileRecordingAsksThenKeepsOrStopsSavesAndQuits)
{
    record();
    alerts.answers = {1}; // keep recording
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].message, text("mac.quit.title"));
    EXPECT_EQ(alerts.shown[0].buttons, (QStringList{text("mac.quit.stopAndQuit"), text("mac.quit.keepRecording")}));
    EXPECT_EQ(env->session().state(), MeetingSession::State::recording);
    EXPECT_EQ(delegate->progress(), QuitProgress::none);

    // Opened after the first request, so the messages checked below can only come from the second.
    LogCapture log;
    alerts.answers = {0}; // stop and quit
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    EXPECT_EQ(delegate->progress(), QuitProgress::saving);
    EXPECT_TRUE(env->quitRequests().isSavingBeforeQuit());
    // The save runs on after the call has returned, so the exit has to be waited for. The checks
    // on the stored meeting, the progress and the watchdog hold only from this point on.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return exits == 1; }));
    EXPECT_TRUE(storedCompleted());
    EXPECT_EQ(delegate->progress(), QuitProgress::approved);
    // A watchdog left behind could still force an exit after the normal one, hence this check
    // together with the one on `immediateExits`.
    EXPECT_FALSE(delegate->hasWatchdog());
    EXPECT_EQ(immediateExits, 0);
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtInfoMsg, u"Uscita protetta avviata (user)"));
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtInfoMsg, u"Uscita dopo il salvataggio"));
    // Once approved, every request passes.
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::now);
}

// The session's end cannot be refused and then taken up again by the app, as the user's quit is:
// the delegate promises an answer and sends it through `terminationReplied` once the meeting is
// stored.
TEST_F(QuitFlow, ALogOutWhileRecordingIsAnsweredLaterOnceTheMeetingIsSaved)
{
    record();
    QList<bool> replies;
    // Connected before the request, so that no reply can be sent while nobody listens. The list,
    // unlike a flag, would also show a second reply.
    QObject::connect(delegate.get(), &AppDelegate::terminationReplied, [&](bool ok) { replies.append(ok); });
    EXPECT_EQ(delegate->applicationShouldTerminate(logOutReason), Reply::later);
    EXPECT_TRUE(delegate->pendingLaterReply());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !replies.isEmpty(); }));
    EXPECT_EQ(replies, QList<bool>{true});
    // Read straight after the wait for the reply, with no wait of its own: the exit must have been
    // asked for by the time the reply is seen.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(storedCompleted());
    EXPECT_TRUE(alerts.shown.isEmpty()) << "the end of the session asks nothing";
    EXPECT_FALSE(delegate->pendingLaterReply());
}

// Four requests meet in one save: the user's first, the user's second, a SIGTERM and a log-out.
// They must lead to one question, one reply and one exit.
TEST_F(QuitFlow, RequestsDuringTheSaveAreAbsorbedOrAnsweredWhenItEnds)
{
    record();
    // The recorder's stop does not return until `releaseStop` is marked finished, which keeps the
    // delegate in its saving state for as long as the test needs.
    recorder->stopMode = testing::ScriptedRecorder::StopMode::hangs;
    LogCapture log;
    alerts.answers = {0};
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    // Makes sure the stop is really under way, so that the requests that follow arrive in the
    // middle of the save and not before it.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return recorder->stopCalls == 1; }));

    // No answer is scripted for this request, because none must be needed: it is turned down
    // without a second question, and the save under way goes on.
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtInfoMsg, u"Richiesta di uscita assorbita"));
    delegate->handleTerminationSignal();
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtInfoMsg, u"SIGTERM durante il salvataggio"));
    QList<bool> replies;
    QObject::connect(delegate.get(), &AppDelegate::terminationReplied, [&](bool ok) { replies.append(ok); });
    // Even during a save begun by the user, the end of the session gets its own promise of an
    // answer, which the end of that same save must keep.
    EXPECT_EQ(delegate->applicationShouldTerminate(logOutReason), Reply::later);
    EXPECT_EQ(alerts.shown.size(), 1) << "only the first request asked";
    EXPECT_EQ(exits, 0);

    // Letting the recorder stop completes the one save, and with it everything that was waiting.
    recorder->releaseStop.markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !replies.isEmpty(); }));
    EXPECT_EQ(replies, QList<bool>{true});
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(storedCompleted());
}

// Covers the forced way out: with the start held, the save cannot begin, and only the limit can
// end the quit. `exits` must stay at 0 throughout, as the normal exit belongs to a save that ended
// in time.
TEST_F(QuitFlow, AQuitThatCannotSaveWithinTwentySecondsEndsAtTheLimitWithARescue)
{
    // The recording never gets past its start: the quit waits for it, and the watchdog ends the wait.
    recorder->holdStart.emplace();
    // The start is launched without waiting for it, since it cannot finish while `holdStart` is in
    // place. The task is kept so that the test can wait for its end further down.
    auto starting = talvo::testing::launch(env->recording().startRecording());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().state() == MeetingSession::State::starting; }));
    LogCapture log;
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    EXPECT_EQ(alerts.shown.size(), 1);
    // Runs what the request has left in the event queue before the clock moves, so that time is
    // counted from the request.
    QCoreApplication::processEvents();
    // 79 steps of 250 ms make 19.75 s. The single step after the checks is the 80th and brings the
    // total to exactly 20 s, so the limit is pinned from both sides.
    for (int tick = 0; tick < 79; ++tick)
        clock.advance(250ms);
    EXPECT_EQ(delegate->progress(), QuitProgress::saving) << "19.75 s: still saving";
    EXPECT_EQ(immediateExits, 0);
    clock.advance(250ms);
    EXPECT_EQ(delegate->gate().outcome, quit::TerminationGate::Outcome::safetyLimitReached);
    EXPECT_EQ(immediateExits, 1);
    EXPECT_EQ(delegate->progress(), QuitProgress::approved);
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtCriticalMsg, u"Tetto di sicurezza scaduto (stato starting)"));
    // The forced end still writes what it has of the meeting: exactly one rescue file, although
    // the recording never got past its start.
    EXPECT_EQ(rescueFiles().size(), 1);

    // The save that ends later changes nothing.
    recorder->holdStart->markFinished();
    // Waits for the held start to run to its end, then gives the delegate another second in which
    // a late result could show. The outcome of the gate is settled once and must not turn into a
    // success.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return starting.done(); }));
    clock.advance(1s);
    EXPECT_EQ(delegate->gate().outcome, quit::TerminationGate::Outcome::safetyLimitReached);
    EXPECT_EQ(exits, 0);
}

// Here the recording has ended but the meeting could not be stored. There is nothing left to wait
// for, so the quit is decided on the spot by the user's answer: `cancel` to stay, `now` to leave.
TEST_F(QuitFlow, AnUnsavedMeetingIsRescuedAndTheUserAskedBeforeQuitting)
{
    record();
    // Set after `record()`, so that the recording starts as usual and it is the save at its end
    // that fails.
    env->library().container().setReadOnlyForTesting(true);
    alerts.answers = {1}; // close the save-failure alert
    stopRecording();
    ASSERT_TRUE(env->session().unsaved().lastError());
    // The alert about the failed save comes on its own and must be there first. Otherwise it could
    // take the answer meant for the quit question, and the question would not stand at index 1.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown[0].message, text("mac.session.saveFailed.title"));

    alerts.answers = {0}; // stay
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    ASSERT_EQ(alerts.shown.size(), 2);
    // A reference into the list of alerts, read only before the next request: another alert added
    // to the list could move its elements.
    const Alert& question = alerts.shown[1];
    EXPECT_EQ(question.style, Alert::Style::critical);
    EXPECT_EQ(question.buttons, (QStringList{text("mac.quit.stay"), text("mac.quit.quitAnyway")}));
    // The message has three paragraphs with an empty line between them: which meeting is
    // concerned, what is left of it, and the question. The title goes through the text for quoted
    // names, so the quotation marks follow the language.
    EXPECT_EQ(question.informativeText,
              text("mac.quit.unsaved.one %@", text("mac.quit.unsaved.quoted %@", QStringLiteral("Chiamata Rossi")))
                  + QStringLiteral("\n\n") + text("mac.quit.unsaved.single.rescue") + QStringLiteral("\n\n")
                  + text("mac.quit.unsaved.question"));
    EXPECT_FALSE(rescueFiles().isEmpty());

    LogCapture log;
    alerts.answers = {1}; // quit anyway
    // `now` lets the caller end the app, with no save to wait for, unlike the `cancel` given while
    // a recording is being stopped.
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::now);
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtCriticalMsg, u"Uscita confermata"));
    // SIGTERM does not ask: it rescues and ends.
    delegate->handleTerminationSignal();
    // The number in the message counts the meetings that have a rescue; with the one failed save
    // it is 1.
    EXPECT_TRUE(
        log.contains(u"AppLifecycle", QtCriticalMsg, u"SIGTERM con una riunione fuori dall'archivio (recupero: 1)"));
    EXPECT_EQ(exits, 1);
}

TEST_F(QuitFlow, SigtermEndsAnIdleAppAndSavesARecordingFirst)
{
    // Must come before the signal is raised. This is a real SIGTERM to the test's own process, and
    // one that nothing handles ends that process.
    delegate->applicationWillFinishLaunching();
    LogCapture log;
    record();
    ::raise(SIGTERM);
    // Raising the signal does not mean the delegate has already acted on it, so the test waits,
    // with the event loop running, until the progress leaves `none`.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return delegate->progress() != QuitProgress::none; }));
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtInfoMsg, u"SIGTERM ricevuto"));
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtInfoMsg, u"Uscita protetta avviata (signal)"));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return exits == 1; }));
    EXPECT_TRUE(storedCompleted());
    EXPECT_TRUE(alerts.shown.isEmpty());
}

// The delay follows the recording: off while idle, on as soon as a meeting records, and still on
// after the exit has been asked for.
TEST_F(QuitFlow, AShutdownWaitsWhileAMeetingRecordsAndEndsOnceItIsSaved)
{
    EXPECT_FALSE(shutdownNotices.isDelaying());
    record();
    EXPECT_TRUE(shutdownNotices.isDelaying());
    EXPECT_EQ(shutdownNotices.lastReason, text("mac.shutdown.delayReason"));
    QList<bool> replies;
    QObject::connect(delegate.get(), &AppDelegate::terminationReplied, [&](bool ok) { replies.append(ok); });
    shutdownNotices.announceShutdown();
    // Checked with no wait: the save must have begun by the time the announcement returns.
    EXPECT_EQ(delegate->progress(), QuitProgress::saving);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return exits == 1; }));
    EXPECT_EQ(replies, QList<bool>{true});
    EXPECT_TRUE(storedCompleted());
    EXPECT_TRUE(alerts.shown.isEmpty());
    // Held until the process ends: nothing may cut the exit short.
    EXPECT_TRUE(shutdownNotices.isDelaying());
}

// The recording is made and ended first, so the test also shows that the delay is lifted once the
// meeting is stored. With nothing to save, the exit is asked for inside the announcement itself,
// hence no wait.
TEST_F(QuitFlow, AShutdownOfAnIdleAppEndsItAtOnce)
{
    record();
    stopRecording();
    EXPECT_FALSE(shutdownNotices.isDelaying()) << "nothing left to save";
    shutdownNotices.announceShutdown();
    EXPECT_EQ(exits, 1);
}

// SIGTERM that the interface thread answers while it records: the meeting is
// saved and the app ends on its own, and the backstop, which heard the signal
// on its thread, stays quiet long after its limit.
TEST_F(QuitFlow, ASigtermTheInterfaceThreadAnswersLeavesTheBackstopQuiet)
{
    delegate->applicationWillFinishLaunching();
    // The backstop exists from the launch step on; the checks below use the pointer without
    // looking at it again.
    ASSERT_TRUE(delegate->backstop());
    record();
    ::raise(SIGTERM);
    // The delegate and the backstop hear the signal on different threads, in either order. Waiting
    // for the exit alone could move the clock before the backstop had heard anything, and its
    // silence would then prove nothing.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return exits == 1 && delegate->backstop()->signalsHeard() > 0; }));
    EXPECT_TRUE(storedCompleted());
    // The save took no time on the test clock; the protected quit's own limit passes too.
    clock.advance(QuitBackstop::defaultLimit + 10s);
    EXPECT_EQ(immediateExits, 0) << "the interface thread ended it, the backstop did not";
    EXPECT_FALSE(delegate->backstop()->hasEnded());
}

// A protected quit arms the backstop: had the interface thread been too busy
// to end the process at its own limit (20 s), the backstop ends it 5 s
// later, from its own thread.
TEST_F(QuitFlow, AProtectedQuitArmsTheBackstopAtItsStart)
{
    delegate->applicationWillFinishLaunching();
    recorder->holdStart.emplace();
    auto starting = talvo::testing::launch(env->recording().startRecording());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().state() == MeetingSession::State::starting; }));
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    QCoreApplication::processEvents();
    // The two limits are met one after the other: 20 s bring the watchdog, then 5 s less 1 ms
    // bring nothing, and the last millisecond reaches the backstop's 25 s. The first forced exit
    // is only counted, so the backstop still gets its turn and raises the count to 2.
    clock.advance(quit::TerminationGate::safetyLimit);
    EXPECT_EQ(immediateExits, 1) << "the interface thread's watchdog, where it can run";
    clock.advance(QuitBackstop::defaultLimit - quit::TerminationGate::safetyLimit - 1ms);
    EXPECT_FALSE(delegate->backstop()->hasEnded());
    clock.advance(1ms);
    EXPECT_TRUE(delegate->backstop()->hasEnded());
    EXPECT_EQ(immediateExits, 2);
    // Lets the held start finish, so that its coroutine is over before the fixture it works on
    // goes.
    recorder->holdStart->markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return starting.done(); }));
}

// Calls the handler directly, with no real signal. With nothing to save, approval and exit both
// happen before the call returns, so no wait is needed.
TEST_F(QuitFlow, SigtermWhileIdleApprovesAndTerminatesAtOnce)
{
    delegate->handleTerminationSignal();
    EXPECT_EQ(delegate->progress(), QuitProgress::approved);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(alerts.shown.isEmpty());
}

TEST_F(QuitFlow, TheUnsavedMeetingsAreNamedInTheUsersLanguage)
{
    using quit::UnsavedProtection;
    // Builds the summary from plain pairs. The result is an optional taken without a check, so a
    // case must hold at least one meeting that gives a summary.
    const auto summaryOf = [](QList<std::pair<QString, UnsavedProtection>> meetings) {
        QList<quit::UnsavedQuitSummary::Meeting> list;
        for (const auto& [title, protection] : meetings)
            list.append({title, protection});
        return *quit::UnsavedQuitSummary::fromMeetings(list);
    };
    struct Case {
        QLocale locale;
        QList<std::pair<QString, UnsavedProtection>> meetings;
        QString expected;
    };
    // Single meetings cover the three kinds of protection, each with its own sentence, and an
    // empty title replaced by the language's word for untitled. With five meetings three are named
    // and 5 - 3 = 2 are counted; the second paragraph then speaks only of the worst kind, audio
    // only, which B and D make 2.
    const Case cases[] = {
        {QLocale(QLocale::Italian, QLocale::Italy),
         {{QStringLiteral("Rossi"), UnsavedProtection::rescueCopy}},
         QStringLiteral("La riunione «Rossi» non è nella libreria.\n\nNe è stata scritta una copia di recupero, che "
                        "verrà ripresa al prossimo avvio.\n\nVuoi uscire comunque?")},
        {QLocale(QLocale::Italian, QLocale::Italy),
         {{QString(), UnsavedProtection::journalOrCheckpoint}},
         QStringLiteral("La riunione «Senza titolo» non è nella libreria.\n\nIl testo è salvato nel diario della "
                        "registrazione e verrà recuperato al prossimo avvio.\n\nVuoi uscire comunque?")},
        {QLocale(QLocale::Italian, QLocale::Italy),
         {{QStringLiteral("A"), UnsavedProtection::rescueCopy},
          {QStringLiteral("B"), UnsavedProtection::audioOnly},
          {QStringLiteral("C"), UnsavedProtection::journalOrCheckpoint},
          {QStringLiteral("D"), UnsavedProtection::audioOnly},
          {QStringLiteral("E"), UnsavedProtection::rescueCopy}},
         QStringLiteral("5 riunioni non sono nella libreria: «A», «B», «C» e altre 2.\n\nDi 2 di esse resta solo "
                        "l'audio: il loro testo andrebbe perso.\n\nVuoi uscire comunque?")},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {{QStringLiteral("A"), UnsavedProtection::rescueCopy},
          {QStringLiteral("B"), UnsavedProtection::audioOnly},
          {QStringLiteral("C"), UnsavedProtection::journalOrCheckpoint},
          {QStringLiteral("D"), UnsavedProtection::audioOnly},
          {QStringLiteral("E"), UnsavedProtection::rescueCopy}},
         QStringLiteral("5 meetings are not in the library: “A”, “B”, “C”, and 2 more.\n\nFor 2 of them only the "
                        "audio is left: their text would be lost.\n\nDo you want to quit anyway?")},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {{QString(), UnsavedProtection::audioOnly}},
         QStringLiteral("The meeting “Untitled” is not in the library.\n\nOnly its audio is left: its text would be "
                        "lost.\n\nDo you want to quit anyway?")},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.meetings.size()));
        // The default locale and the interface texts are two separate settings of the whole
        // process, and a message in the case's language needs both.
        QLocale::setDefault(c.locale);
        loadInterfaceTexts(c.locale);
        EXPECT_EQ(AppDelegate::unsavedQuitMessage(summaryOf(c.meetings)), c.expected);
    }
    // Both are put back, since later tests in the same process read them.
    QLocale::setDefault(before);
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
}

// The backstop alone, its interface thread never answering: what a thread
// caught in a loop does.
class QuitBackstopTest : public ::testing::Test {
protected:
    // Each test makes its own backstop over the same clock and list of calls. These belong to the
    // fixture and so outlive a backstop held in a test body.
    std::unique_ptr<QuitBackstop> make()
    {
        QuitBackstop::Dependencies deps;
        deps.clock = &clock;
        // The empty name stands for a folder that is not set: it must be skipped, so the expected
        // calls hold two syncs and not three. `/library` reports a failure, to show that the end
        // comes all the same.
        deps.durableFolders = {QStringLiteral("/recordings"), QString(), QStringLiteral("/library")};
        deps.syncFileSystem = [this](const QString& folder) {
            note(QStringLiteral("sync ") + folder);
            return folder == QLatin1String("/library") ? -1 : 0;
        };
        deps.endProcess = [this] { note(QStringLiteral("end")); };
        return std::make_unique<QuitBackstop>(std::move(deps));
    }

    // Called from the backstop's thread while the test may be reading, so the list is written
    // under the lock. The thread is noted too, which lets a test show that none of the calls came
    // from its own.
    void note(const QString& call)
    {
        std::lock_guard lock(mutex);
        calls.append(call);
        threads.insert(QThread::currentThread());
    }
    // Gives back a copy made under the lock, so that the caller can compare it while the backstop
    // goes on.
    QStringList noted()
    {
        std::lock_guard lock(mutex);
        return calls;
    }

    talvo::testing::TestClock clock;
    std::mutex mutex;
    QStringList calls;
    QSet<QThread*> threads;
};

TEST_F(QuitBackstopTest, ASigtermNobodyAnswersEndsTheProcessAtTheLimitWithTheDisksSyncedFirst)
{
    auto backstop = make();
    LogCapture log;
    ::raise(SIGTERM);
    // The clock stands still until the backstop has heard the signal. Moved earlier, the limit
    // would count from a later moment and the check to the millisecond would fail.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return backstop->signalsHeard() > 0; }));
    clock.advance(QuitBackstop::defaultLimit - 1ms);
    EXPECT_EQ(noted(), QStringList()) << "within the limit the interface thread may still answer";
    clock.advance(1ms);
    // The order is part of the rule: every folder is synced before the process ends, as nothing
    // can be written after that.
    EXPECT_EQ(noted(),
              (QStringList{QStringLiteral("sync /recordings"), QStringLiteral("sync /library"), QStringLiteral("end")}))
        << "a failed sync does not keep the process";
    EXPECT_TRUE(backstop->hasEnded());
    EXPECT_FALSE(threads.contains(QThread::currentThread())) << "on the backstop's own thread";
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtCriticalMsg, u"Interfaccia bloccata"));
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtCriticalMsg, u"/library"));

    // A second signal, or the quit's own arming, ends nothing twice.
    ::raise(SIGTERM);
    backstop->arm();
    QCoreApplication::processEvents();
    clock.advance(QuitBackstop::defaultLimit * 2);
    EXPECT_EQ(noted().count(QStringLiteral("end")), 1);
}

// An answer settles only the signals heard so far. After it, 50 s pass with no effect, and the
// next SIGTERM gets a full limit of its own.
TEST_F(QuitBackstopTest, AnAnsweredSigtermLeavesItQuietAndALaterUnansweredOneCounts)
{
    auto backstop = make();
    ::raise(SIGTERM);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return backstop->signalsHeard() > 0; }));
    backstop->signalAnswered();
    clock.advance(QuitBackstop::defaultLimit * 2);
    EXPECT_EQ(noted(), QStringList()) << "the interface thread answered and chose to live on";

    // Read before the second signal is raised. The wait below then ends only when that one has
    // been heard; a plain test for more than 0 would already be true because of the first.
    const quint64 before = platform::TerminationSignal::deliveredCount();
    ::raise(SIGTERM);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return backstop->signalsHeard() > before; }));
    clock.advance(QuitBackstop::defaultLimit);
    EXPECT_TRUE(backstop->hasEnded()) << "the second signal went unanswered";
}

TEST_F(QuitBackstopTest, AnArmedQuitEndsAtTheLimitUnlessTheProcessEndedOrTheMeetingWasSavedFirst)
{
    {
        auto backstop = make();
        // Ten seconds pass before arming, to show that the limit counts from `arm()` and not from
        // the making of the backstop.
        clock.advance(10s);
        backstop->arm();
        clock.advance(QuitBackstop::defaultLimit - 1ms);
        EXPECT_EQ(noted(), QStringList());
        clock.advance(1ms);
        EXPECT_EQ(noted().last(), QStringLiteral("end"));
    }
    // Emptied once the first backstop has gone with its block, so the empty list expected below
    // speaks for the second one alone.
    calls.clear();
    {
        auto backstop = make();
        backstop->arm();
        // The backstop is destroyed here with 20 s still to run, and the full limit that passes
        // afterwards must find nothing left to fire.
        clock.advance(5s);
    }
    clock.advance(QuitBackstop::defaultLimit);
    EXPECT_EQ(noted(), QStringList()) << "the quit ended the process first: its backstop went with it";

    // The quit saved the meeting and the app lives on (or ends at its own pace); a later quit counts afresh.
    auto backstop = make();
    backstop->arm();
    clock.advance(5s);
    // Disarmed 5 s into the limit. The time already counted is dropped as well: after the next
    // `arm()` a whole limit has to pass again.
    backstop->disarm();
    clock.advance(QuitBackstop::defaultLimit * 2);
    EXPECT_EQ(noted(), QStringList()) << "disarmed";
    backstop->arm();
    clock.advance(QuitBackstop::defaultLimit);
    EXPECT_EQ(noted().count(QStringLiteral("end")), 1) << "armed again";
}

// Without an environment nothing can be saved: the delegate refuses, and
// says why only to the user.
class QuitWithoutEnvironment : public EnvironmentTest {};

// The delegate decides on the state it last saw of the session it was handed:
// a session gone while it recorded leaves a recording nothing can save.
TEST_F(QuitWithoutEnvironment, ARecordingWithoutEnvironmentIsNeverCutShort)
{
    // Unlike the tests above, the environment is not started here, so the delegate begins with
    // nothing attached.
    makeDelegate();
    EXPECT_EQ(delegate->mirroredPhase(), quit::RecordingPhase::idle) << "nothing handed over yet";
    makeEnvironment();
    MeetingSession::Dependencies deps;
    deps.recorder = recorder;
    deps.recordingsDirectory = recordings;
    deps.clock = &clock;
    deps.liveSummaryEnabled = [] { return false; };
    // A session apart from the environment's, so that the test can destroy it alone while the
    // library and the other services handed over with it stay alive.
    auto lone = std::make_unique<MeetingSession>(std::move(deps));
    delegate->attach({*lone, env->library(), env->notifications(), env->watcher(), env->recording(), env->ownership(),
                      env->quitRequests()});
    MeetingSession::StartOptions options;
    options.requestedTitle = QStringLiteral("Senza ambiente");
    talvo::testing::runToCompletion(lone->start(options));
    ASSERT_EQ(delegate->mirroredPhase(), quit::RecordingPhase::recording);
    // The session goes in the middle of a recording. The delegate must notice that it is detached,
    // yet keep the phase it saw last; falling back to `idle` would let the next quit through.
    lone.reset();
    ASSERT_FALSE(delegate->isAttached());
    EXPECT_EQ(delegate->mirroredPhase(), quit::RecordingPhase::recording) << "the last state seen stays";

    LogCapture log;
    delegate->handleTerminationSignal();
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtCriticalMsg, u"SIGTERM ignorato: refuseSilently"));
    // Only the user's request brings up an alert. The signal is refused with a log message alone,
    // and the log-out gets `cancel`, not `later`, since no save will ever end and bring the
    // promised answer.
    EXPECT_EQ(delegate->applicationShouldTerminate(), Reply::cancel);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].informativeText, text("mac.quit.unavailable"));
    EXPECT_EQ(delegate->applicationShouldTerminate(logOutReason), Reply::cancel);
    EXPECT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(exits, 0);

    // Five seconds after launch the missing environment is reported once; the clean-up runs after three.
    int cleanups = 0;
    // The first delegate goes before its successor is made with dependencies of its own. Nothing
    // is attached to the new one, which is the state reported after launch.
    delegate.reset();
    AppDelegate::Dependencies withCleanup;
    withCleanup.alerts = &alerts;
    withCleanup.clock = &clock;
    withCleanup.legacyCleanup = [&cleanups]() -> QCoro::Task<> {
        ++cleanups;
        co_return;
    };
    delegate = std::make_unique<AppDelegate>(std::move(withCleanup));
    delegate->applicationDidFinishLaunching();
    clock.advance(3s);
    EXPECT_EQ(cleanups, 1);
    EXPECT_FALSE(log.contains(u"AppLifecycle", QtCriticalMsg, u"Ambiente mai agganciato"));
    // Brings the time since launch to 3 + 2 = 5 s; the check just before shows that at 3 s the
    // report had not yet been made.
    clock.advance(2s);
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtCriticalMsg, u"Ambiente mai agganciato al delegate"));
}

} // namespace
} // namespace talvo::desk::envtest
