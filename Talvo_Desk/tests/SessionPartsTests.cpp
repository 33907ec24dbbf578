// Each part of the meeting session on its own: made with the clock, the
// progress it reads and small fakes, without a session around it.

#include "Talvo_Desk/Session/SessionCaptureWatch.h"
#include "Talvo_Desk/Session/SessionCheckpoints.h"
#include "Talvo_Desk/Session/SessionFiles.h"
#include "Talvo_Desk/Session/SessionFinish.h"
#include "Talvo_Desk/Session/SessionLiveSummary.h"
#include "Talvo_Desk/Session/SessionLiveTranscription.h"
#include "Talvo_Desk/tests/SessionDoubles.h"

#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Testing/FakePower.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QFile>
#include <array>
#include <type_traits>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talvo::meeting::SpeakerTrack;
using talvo::testing::runToCompletion;
using talvo::testing::TestClock;
using talvo::testing::waitUntil;

namespace talvo::desk {
namespace {

// A signal's text argument, or nothing for one without.
template <class... Args>
QString heardText(const Args&... args)
{
    // Only a signal with exactly one QString argument yields its text; the comma fold over that
    // single pack element is the argument itself. Two strings, or one double, take the other
    // branch and give a null string, so such an emission still counts as one entry.
    if constexpr (sizeof...(Args) == 1 && (std::is_same_v<Args, QString> && ...))
        return (args, ...);
    else
        return ((void)args, ..., QString());
}

// Every emission of a part's signal, each as its text argument (empty when it has none).
template <class Sender, class... Args>
std::shared_ptr<QStringList> heardFrom(Sender* sender, void (Sender::*signal)(Args...))
{
    // The list is shared between the caller and the connected lambda, so an emission after the
    // caller has dropped its pointer still appends to live memory. The connection has no context
    // object and lasts until the sender is destroyed.
    auto heard = std::make_shared<QStringList>();
    QObject::connect(sender, signal, [heard](Args... args) { heard->append(heardText(args...)); });
    return heard;
}

// The progress a part reads, written by the test as the session would.
class SessionPartsTest : public talvo::testing::TempFolderTest {
protected:
    // Tests change state and sessionID after a part is built and expect the part to act on the new
    // values, so what is returned here has to follow the members and not freeze them.
    SessionProgress progress() const { return {state, sessionID}; }

    // Final segments of alternating speakers, three seconds apart, as the assembler turns them into turns.
    static QList<meeting::TranscriptSegment> turnsOf(int count)
    {
        // Even indexes speak on the microphone, odd ones on the system track, so no two neighbours
        // share a speaker. Index 1 gives a system segment from 3 to 5 seconds saying "riga 2".
        // Callers count on getting as many turns as they ask for.
        QList<meeting::CapturedSegment> segments;
        for (int i = 0; i < count; ++i)
            segments.append(meeting::CapturedSegment(i % 2 ? SpeakerTrack::system : SpeakerTrack::microphone, 3.0 * i,
                                                     3.0 * i + 2, QStringLiteral("riga %1").arg(i + 1)));
        return capture::TranscriptAssembler::segments(segments, meeting::SpeakerRoster::empty(),
                                                      capture::TranscriptAssembler::meetingJoinGap);
    }

    // As fixture members these outlive the parts, which are locals of the test bodies and go on
    // using the clock and the progress until they are destroyed.
    TestClock clock;
    RecordingPhase state = RecordingPhase::recording;
    QString sessionID = QStringLiteral("SESSION-1");
};

using SessionLiveTranscriptionTest = SessionPartsTest;

// Fills in just the session factory. The scripts are captured by value, so the factory stays
// usable after this call returns, and each call of it builds a new session with two new
// transcribers.
SessionLiveTranscription::Setup echoSetup(testing::EchoTranscriber::Script microphone,
                                          testing::EchoTranscriber::Script system)
{
    SessionLiveTranscription::Setup setup;
    setup.makeSession = [microphone, system] {
        return std::make_unique<capture::LiveTranscriptionSession>(
            std::make_unique<testing::EchoTranscriber>(SpeakerTrack::microphone, microphone),
            std::make_unique<testing::EchoTranscriber>(SpeakerTrack::system, system));
    };
    return setup;
}

TEST_F(SessionLiveTranscriptionTest, AFinalSegmentReplacesThePartialOfItsTrack)
{
    // Both tracks get the same script, so the replacement of a partial is checked for each speaker
    // and not for one side alone.
    testing::EchoTranscriber::Script script;
    script.partialThenFinal = true;
    capture::AudioLevelMeter meter(40, clock);
    SessionLiveTranscription live(clock, progress(), meter, echoSetup(script, script));
    // The listeners are connected before the start, because feedOpened is expected to have fired
    // by the time the start has completed.
    const auto taken = heardFrom(&live, &SessionLiveTranscription::finalSegmentTaken);
    const auto opened = heardFrom(&live, &SessionLiveTranscription::feedOpened);
    // The callback answers whether the engine is the on-device one, as the table of the next test
    // shows by varying it.
    live.reset([] { return true; });
    live.beginTranscript(meeting::SpeakerRoster::empty());

    // The unbounded stream keeps whatever is yielded before the reader gets to it, so neither of
    // the two buffers below can be dropped.
    auto [buffers, producer] = AsyncStream<capture::TrackedBuffer>::create(StreamBuffering::unbounded());
    runToCompletion(live.start(std::move(buffers), sessionID));
    ASSERT_TRUE(live.isTranscribing());
    // An assertion and not an expectation, since first() on an empty list is undefined.
    ASSERT_EQ(opened->size(), 1);
    EXPECT_EQ(opened->first(), sessionID);

    // Each side says one line; each line's partial comes before its final text.
    (void)producer.yield(testing::tenthOfASecond(SpeakerTrack::microphone, 0.5));
    (void)producer.yield(testing::tenthOfASecond(SpeakerTrack::system, 3.0));
    // Recognition runs asynchronously, so the test waits for both final segments. Without two of
    // them the checks below would have nothing to say, hence the assertion.
    ASSERT_TRUE(waitUntil([&] { return live.segments().size() == 2; }));
    QCoreApplication::processEvents();
    // The partials' window passes: a partial still queued would come back as a second line.
    clock.advance(1s);
    QCoreApplication::processEvents();

    const auto turns = live.liveFeed().visibleTurns(true);
    ASSERT_EQ(turns.size(), 2);
    // A turn whose partial had survived its final text would display something other than the
    // final text alone.
    for (const auto& turn : turns) {
        EXPECT_EQ(turn.displayText(), turn.finalText) << "still shown as being recognised: " << turn.id.toStdString();
        EXPECT_FALSE(turn.finalText.isEmpty());
    }
    EXPECT_FALSE(live.counterpartVolatile());
    EXPECT_EQ(live.segmentArrivals().size(), 2);
    // Each final segment is handed on once, for the journal and the summary.
    EXPECT_EQ(taken->size(), 2);

    // The stream is ended first, so that the awaited close can run to the end of the input.
    // Reading, the feed and the session are let go after that, and the segments must still be
    // readable once the session is released.
    producer.finish();
    runToCompletion(live.close(live.closing()));
    live.stopReading();
    live.stopFeed();
    live.release();
    EXPECT_FALSE(live.isTranscribing());
    EXPECT_EQ(live.segments().size(), 2);
    // An end that comes from finishing the stream is an ordinary one and must not be taken for a
    // track that broke off.
    EXPECT_FALSE(live.trackEndedEarly());
}

// Why no live transcript comes, and whether the session's warning hears of it:
// only with the on-device engine is the live transcript the meeting's.
TEST_F(SessionLiveTranscriptionTest, ALiveTranscriptThatCannotStartSaysWhyAndWarnsOnlyForTheOnDeviceEngine)
{
    // With none the setup has no session factory at all; with failsToStart the factory works but
    // its transcribers fail on start. The two must end in different reasons.
    enum class Recogniser { none, failsToStart };
    struct Case {
        const char* name;
        Recogniser recogniser;
        bool onDeviceEngine;
        SessionLiveTranscription::UnavailableReason reason;
        bool warns;
    };
    // The same kind of error that the failing start is expected to report. The expected warning is
    // built from it with describeSessionError, so the test does not hold a second copy of the
    // wording.
    const auto noModel =
        std::make_exception_ptr(capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelUnavailable));
    // A warning needs both a failed start and the on-device engine. Having no recogniser is a
    // reason but no failure, so the first row stays silent even with that engine.
    const Case cases[] = {
        {"no recogniser, on-device engine", Recogniser::none, true,
         SessionLiveTranscription::UnavailableReason::notSupported, false},
        {"no model, on-device engine", Recogniser::failsToStart, true,
         SessionLiveTranscription::UnavailableReason::modelUnavailable, true},
        {"no model, another engine", Recogniser::failsToStart, false,
         SessionLiveTranscription::UnavailableReason::modelUnavailable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EchoTranscriber::Script failing;
        failing.failStart = true;
        capture::AudioLevelMeter meter(40, clock);
        SessionLiveTranscription live(clock, progress(), meter,
                                      c.recogniser == Recogniser::none ? SessionLiveTranscription::Setup{}
                                                                       : echoSetup(failing, failing));
        const auto reasons = heardFrom(&live, &SessionLiveTranscription::unavailableReasonChanged);
        const auto warnings = heardFrom(&live, &SessionLiveTranscription::warningRaised);
        // The flag is copied into the callback, so the callback does not depend on the loop's
        // case.
        live.reset([onDevice = c.onDeviceEngine] { return onDevice; });

        auto [buffers, producer] = AsyncStream<capture::TrackedBuffer>::create(StreamBuffering::unbounded());
        runToCompletion(live.start(std::move(buffers), sessionID));
        EXPECT_FALSE(live.isTranscribing());
        EXPECT_EQ(live.unavailableReason(), c.reason);
        // Counted before the reason is cleared below, so this is the start's announcement alone.
        EXPECT_EQ(reasons->size(), 1);
        // Asserted because the text of the first warning is read next, which needs a list that is
        // not empty.
        ASSERT_EQ(warnings->size(), c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_EQ(warnings->first(), text("mac.session.liveFailed.onDevice %@", describeSessionError(noModel)));
        }
        // The result is true because there was a reason to take away; afterwards the optional is
        // empty.
        EXPECT_TRUE(live.clearUnavailableReason());
        EXPECT_FALSE(live.unavailableReason());

        producer.finish();
        live.cancelTasks();
        // The pump wakes to the stream's end from the event loop: let it end before the session goes.
        QCoreApplication::processEvents();
    }
}

using SessionFinishTest = SessionPartsTest;

// The meeting the finish makes of a recording without a store row: the
// recorder's figures, the transcript and its text, and the verdict on the
// live transcript, from the engine and the three counts of lost live audio.
TEST_F(SessionFinishTest, TheMeetingCarriesTheVerdictOnItsLiveTranscriptPerEngine)
{
    // In the table deliverAsText is true exactly where the engine is the on-device one and partial
    // is unset. An unset partial means no verdict was recorded, which is also what another engine
    // gets whatever it lost.
    struct Case {
        const char* name;
        bool onDeviceEngine;
        bool speaks;
        bool trackEndedEarly;
        bool timedOut;
        // Seconds lost by the analyser feed, the recorder's live feed and the recognisers' input.
        std::array<double, 3> lost;
        std::optional<bool> partial;
        bool deliverAsText;
    };
    // The three losses are judged by their sum. 0.5 + 0.4 + 0.3 = 1.2 seconds makes the transcript
    // partial although each count is small, while 0.5 + 0.2 + 0.3 = 1.0 passes, so the tolerance
    // lies between those sums.
    const Case cases[] = {
        {"on-device, whole", true, true, false, false, {0, 0, 0}, std::nullopt, true},
        {"on-device, nothing recognised", true, false, false, false, {0, 0, 0}, true, false},
        {"on-device, a track ended early", true, true, true, false, {0, 0, 0}, true, false},
        {"on-device, the close timed out", true, true, false, true, {0, 0, 0}, true, false},
        {"on-device, each count small, their sum too much", true, true, false, false, {0.5, 0.4, 0.3}, true, false},
        {"on-device, losses within the tolerance", true, true, false, false, {0.5, 0.2, 0.3}, std::nullopt, true},
        {"another engine, whole", false, true, false, false, {0, 0, 0}, std::nullopt, false},
        {"another engine, losses and an early end", false, true, true, false, {2, 2, 2}, std::nullopt, false},
    };
    // One finish serves all cases: it is const, and what differs from case to case goes in through
    // the arguments of makeMeeting.
    const SessionFinish finish(folder(), clock, atomicWrite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionFinish::Recorded recorded;
        recorded.sessionID = sessionID;
        recorded.title = QStringLiteral("Rinnovo contratto");
        recorded.startedAt = clock.now();
        // Differs on purpose from the recorder's 42 seconds below, so the duration check shows
        // which of the two figures wins when the recorder stopped properly.
        recorded.elapsedSeconds = 40;
        // Without turns the meeting has no segments, but the note is still there, so the raw text
        // is built from the notes alone.
        if (c.speaks)
            recorded.turns = turnsOf(2);
        recorded.notes = {{QUuid::createUuid(), QStringLiteral("Richiamare giovedì"), 5}};
        recorded.linkedDealID = QStringLiteral("deal-7");
        recorded.liveSessionRan = true;
        recorded.liveTrackEndedEarly = c.trackEndedEarly;
        // The losses reach the finish by two routes: the first and third come with the session's
        // figures here, the second with the recorder's result below. Dropping either route would
        // break the case that relies on the sum.
        recorded.liveDroppedSeconds = c.lost[0];
        recorded.transcriberInputLossSeconds = c.lost[2];

        capture::DualTrackRecorderResult result;
        const auto tracks = capture::trackURLs(folder(), sessionID);
        result.microphoneURL = tracks.microphone;
        result.systemURL = tracks.system;
        result.duration = 42;
        result.droppedLive.seconds = c.lost[1];
        const auto meeting =
            finish.makeMeeting(recorded, capture::RecorderOutcome<capture::DualTrackRecorderResult>::stopped(result),
                               c.timedOut, tracks, QStringLiteral("kp_owner"), c.onDeviceEngine);

        ASSERT_TRUE(meeting);
        EXPECT_EQ(meeting->liveTranscriptPartial(), c.partial);
        // Compared as an optional, so an unset value fails where false is expected: the meeting
        // must carry an explicit answer for every engine.
        EXPECT_EQ(meeting->deliverAsText(), std::optional<bool>(c.deliverAsText));
        EXPECT_EQ(meeting->id(), sessionID);
        EXPECT_EQ(meeting->captureState(), library::CaptureState::completed);
        EXPECT_DOUBLE_EQ(meeting->durationSeconds(), 42);
        EXPECT_EQ(meeting->microphoneAudioPath(), tracks.microphone);
        EXPECT_EQ(meeting->linkedDealID(), QStringLiteral("deal-7"));
        EXPECT_EQ(meeting->segments().size(), c.speaks ? 2 : 0);
        // Expected from the same turns and notes with the assembler's own text function, so a
        // change of the text format does not break this check.
        EXPECT_EQ(meeting->rawText(), capture::TranscriptAssembler::text(recorded.turns, recorded.notes));
    }
}

// A recorder that could not close its tracks: the meeting keeps what the disk
// holds and the time the session counted.
TEST_F(SessionFinishTest, ARecorderThatDidNotCloseLeavesTheFilesOnDiskAndTheSessionsTime)
{
    // This covers the other recorder outcome, which is given no result: paths and duration have to
    // come from the tracks argument, the disk and the session's figures.
    const SessionFinish finish(folder(), clock, atomicWrite);
    const auto tracks = capture::trackURLs(folder(), sessionID);
    // Just the microphone's file is created. The system path is passed in as well but has no file
    // behind it, which is what separates the two path checks below.
    QFile microphone(tracks.microphone);
    ASSERT_TRUE(microphone.open(QIODevice::WriteOnly));
    microphone.write("ADTS");
    // Closing writes out the buffered bytes, so the file has its content on disk before the finish
    // looks at it.
    microphone.close();

    SessionFinish::Recorded recorded;
    recorded.sessionID = sessionID;
    recorded.title = QStringLiteral("Demo");
    // The sole duration available here, since the timed out outcome brings none.
    recorded.elapsedSeconds = 75;
    const auto meeting =
        finish.makeMeeting(recorded, capture::RecorderOutcome<capture::DualTrackRecorderResult>::timedOut(), false,
                           tracks, std::nullopt, true);
    EXPECT_DOUBLE_EQ(meeting->durationSeconds(), 75);
    EXPECT_EQ(meeting->microphoneAudioPath(), tracks.microphone);
    // A path without a file is not kept, and the absence is recorded as missing system audio.
    EXPECT_FALSE(meeting->systemAudioPath());
    EXPECT_TRUE(meeting->systemAudioMissing());
}

using SessionCaptureWatchTest = SessionPartsTest;

// The guard's limit warns and asks for the stop only while the recording goes
// on: a stop already under way needs no second one.
TEST_F(SessionCaptureWatchTest, TheGuardsLimitAsksForTheStopOnlyWhileRecording)
{
    // Each round uses a new recorder and watch, so the signal counts start from zero for both
    // phases.
    for (const RecordingPhase during : {RecordingPhase::recording, RecordingPhase::finishing}) {
        SCOPED_TRACE(during == RecordingPhase::recording ? "recording" : "finishing");
        // The first status is always posted while recording; the phase under test is set later,
        // just before the limit arrives.
        state = RecordingPhase::recording;
        auto recorder = std::make_shared<testing::ScriptedRecorder>(folder());
        (void)runToCompletion(recorder->start(sessionID));
        SessionCaptureWatch watch(recorder, clock, progress());
        const auto statuses = heardFrom(&watch, &SessionCaptureWatch::limitStatusChanged);
        const auto warnings = heardFrom(&watch, &SessionCaptureWatch::warningRaised);
        const auto reached = heardFrom(&watch, &SessionCaptureWatch::limitReached);
        watch.start();

        // A status that warns but has neither a message nor a reached limit changes the shown
        // status and raises no warning.
        capture::RecordingGuardStatus warningOnly;
        warningOnly.remaining = 300;
        warningOnly.isWarning = true;
        recorder->postGuardStatus(warningOnly);
        // Statuses reach the watch asynchronously. Waiting for this one before posting the next
        // lets the test count two separate changes below.
        ASSERT_TRUE(waitUntil([&] { return watch.limitStatus() == warningOnly; }));
        EXPECT_EQ(warnings->size(), 0);

        // Changed after the watch was built, so the watch must read the phase when the limit
        // arrives and not when it was made.
        state = during;
        capture::RecordingGuardStatus atLimit;
        atLimit.hasReachedLimit = true;
        atLimit.message = QStringLiteral("Durata massima raggiunta");
        recorder->postGuardStatus(atLimit);
        ASSERT_TRUE(waitUntil([&] { return watch.limitStatus() == atLimit; }));
        // The request for the stop may follow the status change, so it gets its own wait. While
        // finishing none is expected, and a wait for it would just run out.
        if (during == RecordingPhase::recording) {
            ASSERT_TRUE(waitUntil([&] { return reached->size() == 1; }));
        }
        // Gives a late or doubled signal the chance to arrive before the counts are checked, which
        // matters most for the zero expected while finishing.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(statuses->size(), 2);
        // The warning is raised in both phases; the phase decides just about the request for the
        // stop.
        ASSERT_EQ(warnings->size(), 1);
        EXPECT_EQ(warnings->first(), QStringLiteral("Durata massima raggiunta"));
        EXPECT_EQ(reached->size(), during == RecordingPhase::recording ? 1 : 0);

        // The stop: the guard goes first, the health with live transcription, back to nothing.
        watch.stopGuard();
        // Connected only now, so the count holds what stopHealth emits and no earlier change of
        // health.
        const auto health = heardFrom(&watch, &SessionCaptureWatch::captureHealthChanged);
        watch.stopHealth();
        EXPECT_EQ(health->size(), 1);
        watch.forgetLimit();
        EXPECT_FALSE(watch.limitStatus());
        (void)runToCompletion(recorder->stop());
    }
}

using SessionCheckpointsTest = SessionPartsTest;

// The row is written every period while recording and once before a sleep,
// after the journal reached the disk; then the sleep may go.
TEST_F(SessionCheckpointsTest, TheRowIsWrittenEveryPeriodAndBeforeASleepAfterTheJournal)
{
    // A real store in the test's temporary folder, so the checks can read back what a checkpoint
    // saved. It runs on the test clock, which makes the saved times exact.
    auto store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, clock.now());
    store->setClock(clock);
    library::LiveMeetingRecord::Start start;
    start.id = sessionID;
    start.title = QStringLiteral("Rinnovo contratto");
    start.startedAt = clock.now();
    start.language = QStringLiteral("it");
    start.at = clock.now();
    auto begun = library::LiveMeetingRecord::begin(*store, start, clock);
    // The record and the save error are separate results, so both are checked before the
    // checkpoints use the record.
    ASSERT_TRUE(begun.record);
    ASSERT_FALSE(begun.saveError);

    auto power = std::make_shared<platform::testing::ManualPowerEventSource>();
    auto sleepDelay = std::make_shared<platform::testing::ActivityAssertionProbe>();
    // The callbacks below hold these locals by reference, so they are declared before the
    // checkpoints and outlive them. The order of the entries in steps is what the test is about.
    QStringList steps;
    double duration = 0;
    SessionCheckpoints checkpoints(
        clock, progress(), power, sleepDelay,
        {
            .record = [&] { return begun.record.get(); },
            .values =
                [&] {
                    // Noted when the values are asked for, before the write; "on disk" follows
                    // from the written callback. One successful checkpoint therefore leaves
                    // exactly this pair.
                    steps.append(QStringLiteral("row"));
                    library::LiveMeetingRecord::Checkpoint values;
                    values.segments = turnsOf(3);
                    values.durationSeconds = duration;
                    return values;
                },
            .failed = [&] { steps.append(QStringLiteral("failed")); },
            .written = [&](library::MeetingStore&) { steps.append(QStringLiteral("on disk")); },
            .flushJournal = [&] { steps.append(QStringLiteral("journal")); },
        });
    // Starting already holds back sleep, so a sleep that comes before the first period is up still
    // finds the row protected.
    checkpoints.start();
    EXPECT_TRUE(sleepDelay->isDelayingSleep());

    const Date started = clock.now();
    // The duration grows before the clock moves, because the checkpoint that falls due within the
    // advance reads it. Three advances of 30 seconds give three writes.
    for (int i = 0; i < 3; ++i) {
        duration += 30;
        clock.advance(30s);
    }
    // The clock now stands at 95 seconds, short of the next period at 120, so no fourth row may
    // appear. The stored checkpoint time stays at 90, the moment of the third write.
    clock.advance(5s);
    EXPECT_EQ(steps, QStringList({"row", "on disk", "row", "on disk", "row", "on disk"}));
    EXPECT_EQ(store->mainContext().fetch(sessionID)->lastCheckpointAt(), started.addingSeconds(90));

    steps.clear();
    power->post(platform::PowerEvent::willSleep);
    // The sleep event is handled asynchronously; the readiness is reported last, so once it is
    // seen the steps are complete.
    ASSERT_TRUE(waitUntil([&] { return sleepDelay->readies() == 1; }));
    EXPECT_EQ(steps, QStringList({"journal", "row", "on disk"}));
    EXPECT_FALSE(sleepDelay->isDelayingSleep());
    EXPECT_EQ(store->mainContext().fetch(sessionID)->segments().size(), 3);
    // After the wake the next sleep waits for the journal and the row again.
    power->post(platform::PowerEvent::didWake);
    ASSERT_TRUE(waitUntil([&] { return sleepDelay->isDelayingSleep(); }));

    // Outside the recording nothing is written, on time or by hand.
    steps.clear();
    // With the phase changed, the direct write and the 60 seconds, which span two periods, must
    // both leave steps empty, without even a failure.
    state = RecordingPhase::finishing;
    checkpoints.write();
    clock.advance(60s);
    EXPECT_TRUE(steps.isEmpty());
    checkpoints.stop();
    // The wake had taken the delay up again, so stopping has to let go of it or the machine would
    // be kept from sleeping.
    EXPECT_FALSE(sleepDelay->isHeld());
}

using SessionLiveSummaryTest = SessionPartsTest;

// A digest comes once the gate's worth of turns is there, through the
// service when the device has no model, and only for the current recording.
TEST_F(SessionLiveSummaryTest, ADigestComesForTheCurrentRecordingOnceTheGateIsPassed)
{
    // A digest is expected only when the other three flags are all true; each of the later rows
    // turns off exactly one of them.
    struct Case {
        const char* name;
        bool enabled;
        bool remote;
        bool stillCurrent;
        bool digest;
    };
    const Case cases[] = {
        {"wanted, the service answers", true, true, true, true},
        {"switched off", false, true, true, false},
        {"no model and no service", true, false, true, false},
        {"another recording by the time the model was checked", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sessionID = QStringLiteral("SESSION-1");
        int remoteCalls = 0;
        // One turn short of the gate. The sources hold this list by reference, so assigning a
        // longer one later is enough for the next request to see it.
        QList<meeting::TranscriptSegment> turns = turnsOf(SessionLiveSummary::segmentGate - 1);
        SessionLiveSummary::Sources sources;
        sources.enabled = [&] { return c.enabled; };
        sources.turns = [&] { return turns; };
        // Without the service the source stays an empty function, which is how the summary learns
        // that there is none.
        if (c.remote)
            sources.remote = [&] {
                // The outer function hands out the call and the inner coroutine is the call. Its
                // input is taken by value and so lives in the coroutine's own frame.
                return [&remoteCalls](
                           capture::RemoteDigestInput input) -> QCoro::Task<capture::LiveSummarizer::Generated> {
                    ++remoteCalls;
                    co_return capture::LiveSummarizer::Generated{
                        QStringLiteral("Spedizione martedì"),
                        {QStringLiteral("%1 righe nuove").arg(input.lines.size())}};
                };
            };
        SessionLiveSummary summary(clock, progress(), sources);
        const auto changes = heardFrom(&summary, &SessionLiveSummary::digestChanged);
        // The recording changes after the summary is built but before the start for SESSION-1, so
        // the model check finds another session current and must set up no summarizer.
        if (!c.stillCurrent)
            sessionID = QStringLiteral("SESSION-2");
        summary.start(QStringLiteral("SESSION-1"));
        // The check of the model completes through the event loop; hasSummarizer says nothing
        // useful before that.
        QCoreApplication::processEvents();
        EXPECT_EQ(summary.hasSummarizer(), c.digest);

        // One turn short of the gate: no run yet.
        summary.request();
        QCoreApplication::processEvents();
        EXPECT_FALSE(summary.digest());
        turns = turnsOf(SessionLiveSummary::segmentGate);
        summary.request();
        if (c.digest) {
            // Asserted before the digest is dereferenced. The point's text counts the lines the
            // service was given, so "6 righe nuove" shows that the full gate of turns went in at
            // once.
            ASSERT_TRUE(waitUntil([&] { return summary.digest().has_value(); }));
            EXPECT_EQ(summary.digest()->headline, QStringLiteral("Spedizione martedì"));
            EXPECT_EQ(summary.digest()->points, QStringList{QStringLiteral("6 righe nuove")});
            EXPECT_EQ(changes->size(), 1);
            EXPECT_EQ(remoteCalls, 1);
            // A discard takes the digest away, and says so.
            summary.stop();
            summary.clear();
            EXPECT_FALSE(summary.digest());
            EXPECT_EQ(changes->size(), 2);
        } else {
            // There is nothing to wait for when no digest is due, so the event loop runs once to
            // let an unwanted run show itself.
            QCoreApplication::processEvents();
            EXPECT_FALSE(summary.digest());
            EXPECT_EQ(changes->size(), 0);
            EXPECT_EQ(remoteCalls, 0);
        }
        // In the case with a digest this is the second stop, so stopping has to be repeatable.
        summary.stop();
    }
}

} // namespace
} // namespace talvo::desk
