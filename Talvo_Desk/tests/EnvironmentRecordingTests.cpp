// Starting and stopping recordings through the environment, the automatic
// delivery countdown and the trash refusals of meetings in use.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingDetector.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelFooterModel.h"
#include "Talvo_Desk/Shell/NotePanelMeetingShell.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Crm/FakeTranscriptService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace talvo::desk::envtest {
namespace {

using library::DeliveryState;
using library::MeetingBusyReason;

// Fixture for recordings driven through the environment. The environment is already running when a
// test body begins, but nobody is signed in until the test calls signedIn(). Tests start and stop
// recordings over a scripted recorder and a clock they advance by hand, then read the outcome from
// the session, the stored meeting, the countdown and the requests legacyCrm has recorded. Those
// requests pile up for the whole test, so a test with several cases takes a count first and
// compares against it.
class EnvironmentRecording : public EnvironmentTest {
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        startEnvironment();
    }

    // The sign-in comes first and the probe settles after it. Tests rely on both being over: a
    // recording started right afterwards is expected to belong to kp_ada and to the legacy
    // backend.
    void signedIn()
    {
        signIn();
        settleProbe();
    }

    // Counts text imports since the test began, not since the last call. Only POST requests to the
    // exact path count, while requestsTo() takes a request of any method.
    qsizetype imports() const
    {
        qsizetype count = 0;
        for (const auto& request : legacyCrm.requests())
            if (request.method == QStringLiteral("POST") && request.path == QStringLiteral("/api/transcripts/import"))
                ++count;
        return count;
    }

    // The legacy service's requests to a transcript route ("import", "ingest", ...).
    QList<talvo::testing::RecordedRequest> requestsTo(const QString& route) const
    {
        // Keeps the order in which the service recorded the requests, so a caller can note the
        // size beforehand and later take mid(size) to see only the new ones.
        QList<talvo::testing::RecordedRequest> found;
        for (const auto& request : legacyCrm.requests())
            if (request.path == QStringLiteral("/api/transcripts/") + route)
                found.append(request);
        return found;
    }

    // Two seconds of a tone as the recorder writes a track (AAC in ADTS):
    // audio that the delivery can check, mix and upload.
    QByteArray recordedTrack()
    {
        // Needs ffmpeg on the machine. The -y flag lets a second call in the same test overwrite
        // the file instead of stopping at a question.
        const QString file = path(QStringLiteral("tone.aac"));
        const auto made = talvo::testing::runProgram(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
             QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("sine=frequency=440:sample_rate=48000:duration=2"), QStringLiteral("-c:a"),
             QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("adts"), file});
        // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
        // that returns one. After a failure the test therefore goes on, with an empty track if the
        // file cannot be opened.
        EXPECT_TRUE(made.ok) << made.errors.toStdString();
        QFile tone(file);
        return tone.open(QIODevice::ReadOnly) ? tone.readAll() : QByteArray();
    }

    // The stored transcription engine setting; nothing: the default engine.
    void setEngine(const std::optional<QString>& engine)
    {
        // The default is reached by removing the key, not by storing some value for it. Tests that
        // loop over engines share one settings store, so without the removal a default case would
        // inherit the engine of the case before.
        if (engine)
            settings->set(QStringLiteral("transcriptionModel"), *engine);
        else
            settings->remove(QStringLiteral("transcriptionModel"));
    }

    // Built over the inherited legacyCrm, so it is constructed after it and destroyed before it.
    // As a member it also exists before SetUp starts the environment.
    talvo::testing::FakeTranscriptService legacyTranscripts{legacyCrm};
};

// Runs without an account. In the first case both sources are present, a calendar event and a
// running Zoom, and the calendar must win. In the last case an event that begins in three minutes
// is not enough to give the recording a source meeting.
TEST_F(EnvironmentRecording, TheMeetingOfARecordingIsTheCalendarsOrARunningApps)
{
    // Read once, so that all event times hang on the same instant: the first event began 10
    // minutes ago and ends in 30, the second begins in 3 minutes and ends in 60.
    const Date now = clock.now();
    platform::CalendarEvent underWay;
    underWay.identifier = QStringLiteral("ev-1");
    underWay.title = QStringLiteral("Revisione contratto Rossi");
    underWay.startDate = now.addingSeconds(-600);
    underWay.endDate = now.addingSeconds(1800);
    underWay.url = QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"));
    // A copy, so the link stays the same and only identifier, title and times tell the two events
    // apart.
    platform::CalendarEvent soon = underWay;
    soon.identifier = QStringLiteral("ev-2");
    soon.title = QStringLiteral("Tra poco");
    soon.startDate = now.addingSeconds(180);
    soon.endDate = now.addingSeconds(3600);

    struct Case {
        const char* name;
        QList<platform::CalendarEvent> events;
        bool zoomRuns;
        // Nothing here means the recording must have no source meeting at all. An empty title
        // below means the title is not checked.
        std::optional<capture::DetectedMeeting::Origin> origin;
        QString title;
    };
    const Case cases[] = {
        {"a calendar meeting under way",
         {underWay},
         true,
         capture::DetectedMeeting::Origin::calendar,
         QStringLiteral("Revisione contratto Rossi")},
        {"a running meeting app", {}, true, capture::DetectedMeeting::Origin::runningApp, QString()},
        {"only a calendar suggestion", {soon}, false, std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calendar->allEvents = c.events;
        // The cases share one environment, so an app launched for the case before must go, or the
        // calendar-only case would find Zoom still running.
        applications->applications.clear();
        if (c.zoomRuns)
            applications->launch(QStringLiteral("us.zoom.xos"), QStringLiteral("zoom.us"));
        startRecording();
        ASSERT_EQ(env->session().state(), MeetingSession::State::recording);
        const auto& source = env->session().sourceMeeting();
        EXPECT_EQ(source.has_value(), c.origin.has_value());
        if (source && c.origin) {
            EXPECT_EQ(source->origin, *c.origin);
            if (!c.title.isEmpty()) {
                EXPECT_EQ(env->session().title(), c.title);
            }
        }
        // Asked again while it records, the start changes nothing.
        const QString sessionID = env->session().sessionID();
        startRecording();
        EXPECT_EQ(env->session().sessionID(), sessionID);
        stopRecording();
        // The next case depends on this: a start while the session still records changes nothing,
        // so its events would never be looked at.
        ASSERT_EQ(env->session().state(), MeetingSession::State::idle);
    }
}

// The owner and backend are fixed when the recording starts and kept by the recording control, so
// a change of account in between cannot move the meeting. The stop writes the kept owner onto the
// meeting and then clears both fields.
TEST_F(EnvironmentRecording, AStopKeepsTheOwnerOfTheStartAcrossAnAccountChange)
{
    signedIn();
    // Audio the delivery would take: only the account decides.
    recorder->trackBytes = recordedTrack();
    startRecording({QStringLiteral("Con Ada"), std::nullopt, std::nullopt});
    speak();
    EXPECT_EQ(env->recording().recordingOwnerSubject(), QStringLiteral("kp_ada"));
    EXPECT_EQ(env->recording().recordingBackend(), routing::BackendKind::legacy);

    // Someone else signs in while it records.
    talvo::testing::FakeIdentityProvider::User grace;
    grace.subject = QStringLiteral("kp_grace");
    grace.email = QStringLiteral("grace@example.com");
    // Decides whom the next sign-in yields. The session already open is still Ada's until the
    // sign-out below.
    idp.setUser(grace);
    talvo::testing::runToCompletion(env->auth().signOut());
    signIn();
    settleProbe();
    // Without this check a sign-in that failed would leave no account at all, and the missing
    // countdown below would prove nothing about a second account.
    ASSERT_EQ(env->currentOwnerSubject(), QStringLiteral("kp_grace"));

    stopRecording();
    const auto id = env->recording().lastFinishedMeetingID();
    ASSERT_TRUE(id);
    const auto meeting = env->library().mainContext().fetch(*id);
    EXPECT_EQ(meeting->ownerSubject(), QStringLiteral("kp_ada"));
    // No address of the account now signed in is put on another account's meeting.
    EXPECT_EQ(meeting->ownerEmail(), QStringLiteral("ada@example.com"));
    EXPECT_FALSE(env->recording().recordingOwnerSubject());
    EXPECT_FALSE(env->recording().recordingBackend());
    // Not the signed-in account's: no countdown, and none later, when its audio is checked again.
    EXPECT_FALSE(env->autoDelivery().countdown());
    // Called by hand to go through the second way a countdown can begin, the one taken once the
    // audio files are closed. Events are processed before the check so that queued work has had
    // its chance to start one.
    env->autoDelivery().audioDidFinalize(*id);
    QCoreApplication::processEvents();
    EXPECT_FALSE(env->autoDelivery().countdown());
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
}

// The account changes while a recording runs: recorded for Ada, signed out,
// Grace signed in, stopped. The notes panel's footer stops promising the
// automatic sending as soon as Ada leaves, and names the way; the review
// offers no send the delivery would refuse, but whose the meeting is and
// how it goes; once Ada is back, it goes.
TEST_F(EnvironmentRecording, AnotherAccountsRecordingIsNotPromisedToTheCrmNorOfferedASendThatDoesNothing)
{
    using AfterStop = NotePanelSession::AfterStop;
    using Phase = DeliveryCardModel::Phase;
    signedIn();
    recorder->trackBytes = recordedTrack();
    // Built before the recording starts, so that it has to follow the change through its signal
    // and not merely read the right state when it is created.
    AppNotePanelSession footer({env->session(), env->watcher(), env->auth(), env->ownership(), env->settings(),
                                env->recording(), env->autoDelivery()});
    int told = 0;
    QObject::connect(&footer, &NotePanelSession::afterStopChanged, [&told] { ++told; });
    startRecording({QStringLiteral("Con Ada"), std::nullopt, std::nullopt});
    speak();
    EXPECT_EQ(footer.afterStop(), AfterStop::sentByItself);
    EXPECT_GT(told, 0) << "the recording's account is known from its start";

    // Reset so that the next count can come only from the sign-out, not from the start of the
    // recording.
    told = 0;
    talvo::testing::runToCompletion(env->auth().signOut());
    EXPECT_GT(told, 0);
    EXPECT_EQ(footer.afterStop(), AfterStop::ownerSignsIn);
    talvo::testing::FakeIdentityProvider::User ada;
    // The provider's default user already is Ada, so only the verification is set. This user is
    // put back near the end to let her sign in again.
    ada.emailVerified = true;
    talvo::testing::FakeIdentityProvider::User grace;
    grace.subject = QStringLiteral("kp_grace");
    grace.email = QStringLiteral("grace@example.com");
    grace.emailVerified = true;
    idp.setUser(grace);
    signIn();
    settleProbe();
    // Another account signing in does not bring the promise back: the state depends on whether the
    // recording's owner is signed in, not on whether anyone is. The address shown is still Ada's.
    EXPECT_EQ(footer.afterStop(), AfterStop::ownerSignsIn);
    EXPECT_EQ(footer.ownerEmail(), QStringLiteral("ada@example.com"));
    EXPECT_EQ(NotePanelFooterModel::afterStopTextFor(footer.afterStop(), footer.ownerEmail()),
              text("mac.notes.afterStop.otherAccount %@", QStringLiteral("ada@example.com")));

    stopRecording();
    const auto id = env->recording().lastFinishedMeetingID();
    ASSERT_TRUE(id);
    const auto meeting = env->library().mainContext().fetch(*id);
    // Must be declared before the panel, which gets a plain pointer to it below. Locals are
    // destroyed in reverse order, so the panel goes first.
    AppFinishedMeetingEnvironment review({env->session(), env->autoDelivery(), env->delivery(), env->localTranscriber(),
                                          env->signIn(), env->ownership(), env->copilot(), env->settings(),
                                          env->library(), env->meetingBackends()},
                                         {});
    FinishedMeetingPanelModel::Dependencies panelDependencies;
    panelDependencies.environment = &review;
    panelDependencies.navigation = &env->navigation();
    panelDependencies.settings = &env->settings();
    FinishedMeetingPanelModel panel(std::move(panelDependencies));
    panel.setMeeting(meeting);
    // One card is kept through all the account changes that follow, so each new phase must reach a
    // card already on show. The reference is valid only while the panel lives.
    DeliveryCardModel& card = *panel.delivery();
    EXPECT_EQ(card.phase(), Phase::otherAccount);
    EXPECT_FALSE(card.showsSend());
    EXPECT_FALSE(card.showsRetry());
    EXPECT_FALSE(card.showsSignIn()) << "Grace is signed in: the way is a change of account";
    EXPECT_EQ(card.phaseTitle(), text("mac.finished.delivery.otherAccount.title"));
    EXPECT_EQ(card.phaseDetail(),
              text("mac.finished.delivery.otherAccount.switch %@", QStringLiteral("ada@example.com")));
    EXPECT_FALSE(card.sendShortcut()) << "Ctrl+Return sends nothing the delivery refuses";

    // With nobody signed in the phase stays the same but the way out differs: a sign-in is offered
    // now, where before, with Grace signed in, the text asked for a switch of account.
    talvo::testing::runToCompletion(env->auth().signOut());
    EXPECT_EQ(card.phase(), Phase::otherAccount);
    EXPECT_TRUE(card.showsSignIn());
    EXPECT_EQ(card.phaseDetail(),
              text("mac.finished.delivery.otherAccount.signIn %@", QStringLiteral("ada@example.com")));
    EXPECT_EQ(imports(), 0);
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);

    idp.setUser(ada);
    signIn();
    settleProbe();
    // Only the owner's return turns the card to a meeting that can be sent. It is not sent by
    // itself here, so the test presses send and waits for the stored state to change.
    ASSERT_EQ(card.phase(), Phase::notSent);
    ASSERT_TRUE(card.showsSend());
    card.send();
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return meeting->deliveryState() == DeliveryState::delivered; }))
        << "last seen: " << card.phaseKey().toStdString();
}

TEST_F(EnvironmentRecording, ClosingAudioStartsTheCountdownOnlyAfterItClosed)
{
    signedIn();
    // The default engine: the audio goes, once it can be read.
    recorder->trackBytes = recordedTrack();
    startRecording();
    speak();
    // The recorder now holds its stop until releaseStop is marked finished, which keeps the files
    // closing for as long as the test wants.
    recorder->stopMode = testing::ScriptedRecorder::StopMode::hangs;
    // Launched and not run to completion, because the stop ends only when the clock moves on, and
    // it is this test that moves it.
    auto stopping = talvo::testing::launch(env->recording().stopRecording());
    // The recorder's stop outlives its 4 s limit: the meeting is saved with its files still closing.
    for (int i = 0; i < 10 && !stopping.done(); ++i) {
        // Ten steps of one second leave ample room beyond the 4 s limit, and the loop ends early
        // once the stop is done. Events are processed after each step so that what the clock set
        // off can run before the next second.
        clock.advance(1s);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return stopping.done(); }));
    const auto id = env->recording().lastFinishedMeetingID();
    ASSERT_TRUE(id);
    EXPECT_TRUE(env->session().audioClosing().isClosing(*id));
    EXPECT_FALSE(env->autoDelivery().countdown());
    // A meeting whose files are closing is in use.
    const auto meeting = env->library().mainContext().fetch(*id);
    EXPECT_EQ(env->libraryEnvironment().moveToTrash({meeting}),
              TrashActionResult::blocked(MeetingBusyReason::recording));

    recorder->releaseStop.markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->autoDelivery().countdown().has_value(); }));
    EXPECT_EQ(env->autoDelivery().meetingID(), *id);
    // Still the full 5, since the clock has not moved after the files closed.
    EXPECT_EQ(env->autoDelivery().countdown(), 5);
}

// The countdown and the resumption ask one rule: a meeting with nothing to
// send (no words, no track file) goes by neither, where the countdown once
// counted it down to a send that could only fail.
TEST_F(EnvironmentRecording, AMeetingWithNothingToSendGoesNeitherByTheCountdownNorByTheResumption)
{
    signedIn();
    // Owned by the signed-in account and completed just below, so neither the owner nor an
    // unfinished capture can be what holds the meeting back.
    auto meeting = library::StoredMeeting::make(QStringLiteral("VUOTA"), QStringLiteral("Chiamata muta"), clock.now(),
                                                QStringLiteral("it"), QStringLiteral("kp_ada"));
    meeting->setCaptureState(library::CaptureState::completed);
    env->library().mainContext().insert(meeting);
    env->library().save(QStringLiteral("test"));

    // Consider is awaited, so the check after it sees the final decision and not one still being
    // made.
    talvo::testing::runToCompletion(env->autoDelivery().consider(meeting));
    EXPECT_FALSE(env->autoDelivery().countdown());
    talvo::testing::runToCompletion(env->delivery().resumeInterruptedDeliveries(env->library().mainContext().fetchAll(),
                                                                                {}, env->library().mainContext()));
    // A send would have left it failed, with nothing to send.
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
    EXPECT_FALSE(meeting->deliveryError());

    // With words to send, the same meeting is counted down.
    meeting->setRawText(QStringLiteral("Io: Buongiorno."));
    env->library().save(QStringLiteral("test"));
    talvo::testing::runToCompletion(env->autoDelivery().consider(meeting));
    EXPECT_EQ(env->autoDelivery().countdownFor(*meeting), 5);
    // Leaves no countdown running when the test ends.
    env->autoDelivery().cancel();
}

// The countdown starts at 5, so three seconds bring it to 2, where each case steps in. Cancelled
// there, it never shows 1 or 0. A meeting marked delivered meanwhile is still counted down to 0,
// but no import follows.
TEST_F(EnvironmentRecording, TheCountdownDeliversOnceAtZeroUnlessCancelledOrSentByHand)
{
    signedIn();
    struct Case {
        const char* name;
        // Empty for the case left alone. It is tested before the call, since calling an empty
        // std::function throws.
        std::function<void(const library::StoredMeetingPtr&)> atTwo;
        qsizetype imports;
        // Each value the countdown signalled, in order, with -1 written for no countdown. The
        // closing -1 is therefore expected in all three cases, whether it ran out or was
        // cancelled.
        QList<int> shown;
    };
    const Case cases[] = {
        {"left alone", {}, 1, {5, 4, 3, 2, 1, 0, -1}},
        {"cancelled at 2", [this](const auto& m) { env->autoDelivery().cancel(m); }, 0, {5, 4, 3, 2, -1}},
        {"sent by hand",
         [this](const auto& m) {
             m->setDeliveryState(DeliveryState::delivered);
             env->library().save(QStringLiteral("test"));
         },
         0,
         {5, 4, 3, 2, 1, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of earlier cases are still in the service's list, so each case counts from
        // here.
        const qsizetype before = imports();
        const auto meeting = storeTextMeeting();
        QList<int> shown;
        const auto connection = QObject::connect(&env->autoDelivery(), &AutoDeliveryCountdown::countdownChanged,
                                                 [&] { shown.append(env->autoDelivery().countdown().value_or(-1)); });
        env->autoDelivery().start(meeting);
        EXPECT_EQ(env->autoDelivery().countdownFor(*meeting), 5);
        for (int second = 0; second < 3; ++second)
            clock.advance(1s);
        EXPECT_EQ(env->autoDelivery().countdown(), 2);
        if (c.atTwo)
            c.atTwo(meeting);
        // Four seconds are more than the two that are left, so a countdown that failed to end or
        // sent twice would show.
        for (int second = 0; second < 4; ++second)
            clock.advance(1s);
        // Where no import is expected this holds at once. The events processed next and the second
        // count are what catch an import that comes late.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return imports() - before == c.imports; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(imports() - before, c.imports);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(env->autoDelivery().countdown());
        EXPECT_FALSE(env->autoDelivery().meetingID());
        EXPECT_FALSE(env->autoDelivery().task());
        // The slot writes to this case's own list by reference, while the countdown outlives the
        // case. It also must not hear the start of the other meeting below.
        QObject::disconnect(connection);
        // A countdown of another meeting is not cancelled for this one.
        const auto other = storeTextMeeting(QStringLiteral("Altra"));
        env->autoDelivery().start(other);
        env->autoDelivery().cancel(meeting);
        EXPECT_EQ(env->autoDelivery().meetingID(), other->id());
        env->autoDelivery().cancel();
    }
}

// The same recording is made twice with only the setting changed in between, so the countdown's
// absence and then its presence hang on the setting alone.
TEST_F(EnvironmentRecording, AutomaticDeliveryWaitsForTheSettingAndTheOwner)
{
    signedIn();
    recorder->trackBytes = recordedTrack();
    settings->set(QStringLiteral("autoDeliverAfterMeeting"), false);
    startRecording();
    speak();
    stopRecording();
    EXPECT_FALSE(env->autoDelivery().countdown());

    settings->set(QStringLiteral("autoDeliverAfterMeeting"), true);
    startRecording();
    speak();
    stopRecording();
    EXPECT_EQ(env->autoDelivery().countdown(), 5);
    // Ties the countdown to the second recording. The one made while the setting was off has not
    // been picked up afterwards.
    EXPECT_EQ(env->autoDelivery().meetingID(), env->recording().lastFinishedMeetingID());
    // A new recording stops the countdown of the last one.
    startRecording();
    EXPECT_FALSE(env->autoDelivery().countdown());
}

// The busy state is set by hand, so no delivery or extraction really runs. The trash and the
// deletion candidates must give the same reason for it, and the batch is all or nothing: one busy
// meeting keeps the idle one from being trashed too.
TEST_F(EnvironmentRecording, AMeetingInUseIsNotTrashedAndOneBusyMeetingBlocksTheBatch)
{
    signedIn();
    const auto idle = storeTextMeeting(QStringLiteral("Ferma"));
    const auto busy = storeTextMeeting(QStringLiteral("Occupata"));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::optional<MeetingBusyReason> reason;
    };
    const Case cases[] = {
        {"delivering", [&] { env->delivery().setBusy(MeetingBusyReason::delivering, busy->id()); },
         MeetingBusyReason::delivering},
        {"extracting", [&] { env->delivery().setBusy(MeetingBusyReason::aiExtraction, busy->id()); },
         MeetingBusyReason::aiExtraction},
        {"free again", [&] { env->delivery().setBusy(std::nullopt, busy->id()); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(env->trash().busyReason(*busy), c.reason);
        const auto candidates = env->libraryEnvironment().deletionCandidates({idle, busy});
        // An ASSERT, as the next line reads the second entry. Candidates are expected in the order
        // asked for, with the busy meeting second.
        ASSERT_EQ(candidates.size(), 2);
        EXPECT_EQ(candidates[1].busy, c.reason);
    }
    // The last case left the meeting free, so it is made busy again for the batch.
    env->delivery().setBusy(MeetingBusyReason::delivering, busy->id());
    // Gives the idle meeting something to lose: a batch that stopped countdowns before it looked
    // for busy meetings would be caught below.
    env->autoDelivery().start(idle);
    LibraryEnvironment& libraryEnvironment = env->libraryEnvironment();
    EXPECT_EQ(libraryEnvironment.moveToTrash({idle, busy}), TrashActionResult::blocked(MeetingBusyReason::delivering));
    EXPECT_FALSE(idle->deletedAt());
    EXPECT_EQ(env->autoDelivery().meetingID(), idle->id()) << "a refused batch cancels nothing";
    EXPECT_EQ(libraryEnvironment.purgeFromTrash({busy}), TrashActionResult::blocked(MeetingBusyReason::delivering));

    // The same batch as before, with only the busy state lifted, now goes through.
    env->delivery().setBusy(std::nullopt, busy->id());
    EXPECT_EQ(libraryEnvironment.moveToTrash({idle, busy}), TrashActionResult::done());
    EXPECT_TRUE(idle->deletedAt());
    EXPECT_FALSE(env->autoDelivery().meetingID()) << "the countdown of a trashed meeting stops";
    EXPECT_EQ(libraryEnvironment.restoreFromTrash({idle, busy}), TrashActionResult::done());
    EXPECT_FALSE(idle->deletedAt());
    // An empty batch counts as done, not as a refusal.
    EXPECT_EQ(libraryEnvironment.restoreFromTrash({}), TrashActionResult::done());
}

// Two ways a start can come to nothing: the recorder throws, or the library exists only in memory.
// Both must leave the session idle with a single alert. In the second the recorder must not even
// be given a base name.
TEST_F(EnvironmentRecording, AStartThatFailsSaysWhyAndAnInMemoryLibraryRecordsNothing)
{
    recorder->startThrows = true;
    startRecording();
    EXPECT_EQ(env->session().state(), MeetingSession::State::idle);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].message, text("mac.session.startFailed"));
    EXPECT_EQ(alerts.shown[0].informativeText, *env->session().errorMessage());
    EXPECT_FALSE(env->recording().recordingOwnerSubject());

    // The first environment is taken down before another is started over a different store.
    env.reset();
    alerts.shown.clear();
    // The recorder would start again now, so only the library in memory can be what refuses the
    // second recording.
    recorder->startThrows = false;
    startEnvironment(storeWith(library::MeetingStoreOutcome::inMemory(QStringLiteral("sola lettura")),
                               library::LegacyStoreMigration::of(library::LegacyStoreMigration::Kind::notConfigured)));
    // Cleared again after the start, so that an alert shown while the environment came up is not
    // counted as the recording's.
    alerts.shown.clear();
    startRecording();
    EXPECT_EQ(env->session().state(), MeetingSession::State::idle);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].informativeText, text("mac.library.inMemory.banner"));
    EXPECT_TRUE(recorder->baseName.isEmpty());
}

TEST_F(EnvironmentRecording, ATogglePressedWhileStartingNeverStops)
{
    // Makes the recorder hold its start until holdStart is marked finished, which keeps the
    // session in its starting state for the second press.
    recorder->holdStart.emplace();
    // Launched, not run to completion: it cannot finish before the start is let go further down.
    auto first = talvo::testing::launch(env->recording().toggleRecording());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().state() == MeetingSession::State::starting; }));
    // The second press must return by itself while the first is still waiting. It neither stops
    // the recording nor queues a stop for later, which the count of zero stop calls shows once the
    // start is through.
    talvo::testing::runToCompletion(env->recording().toggleRecording());
    EXPECT_EQ(env->session().state(), MeetingSession::State::starting);
    recorder->holdStart->markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return first.done(); }));
    EXPECT_EQ(env->session().state(), MeetingSession::State::recording);
    EXPECT_EQ(recorder->stopCalls, 0);
    // Once the recording runs, the same toggle does stop it.
    talvo::testing::runToCompletion(env->recording().toggleRecording());
    EXPECT_EQ(env->session().state(), MeetingSession::State::idle);
}

// The live track breaks off in both cases. With the default engine the delivery works from the
// audio, so the lost words cost nothing: no warning, and the countdown runs. With the engine on
// this computer the live text is the transcript, so the user is warned and nothing goes out by
// itself.
TEST_F(EnvironmentRecording, ALiveTrackThatEndsEarlyWarnsOnlyWhenTheLiveTranscriptIsTheMeetings)
{
    signedIn();
    recorder->trackBytes = recordedTrack();
    // The other side's recogniser stops after its first words.
    liveScripts.second.endEarlyOnFirstBuffer = true;
    liveTranscription = true;
    struct Case {
        const char* name;
        std::optional<QString> engine; // the stored setting; nothing: the default engine
        bool partial;
    };
    const Case cases[] = {
        {"the default engine", std::nullopt, false},
        {"on this computer", QStringLiteral("onDevice"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setEngine(c.engine);
        startRecording();
        speak();
        // Waited for in both cases, so that the absence of a warning with the default engine is
        // not simply because the track had not ended yet.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().liveTrackEndedEarly(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(env->session().warning(), c.partial ? std::optional(text("mac.session.livePartial")) : std::nullopt);

        stopRecording();
        const auto id = env->recording().lastFinishedMeetingID();
        ASSERT_TRUE(id);
        const auto meeting = env->library().mainContext().fetch(*id);
        ASSERT_TRUE(meeting);
        // A flag that was not set counts as a whole transcript.
        EXPECT_EQ(meeting->liveTranscriptPartial().value_or(false), c.partial);
        // Only a meeting whose transcript is whole counts down to its delivery.
        EXPECT_EQ(env->autoDelivery().countdownFor(*meeting), c.partial ? std::nullopt : std::optional(5));
        env->autoDelivery().cancel();
    }
}

// Follows a recording through to the request the service receives. Text is imported only when the
// engine on this computer is chosen and a model is there to serve it. Otherwise the audio is
// ingested, and the request names the engine. Chosen without a model, the engine on this computer
// falls back to elevenlabs, as the default does.
TEST_F(EnvironmentRecording, ARecordedMeetingReachesTheCrmAsItsTranscriptionEngineSays)
{
    signedIn();
    recorder->trackBytes = recordedTrack();
    struct Case {
        const char* name;
        std::optional<QString> engine; // the stored setting; nothing: the default engine
        bool modelHere;                // a speech model serves the meeting's language
        bool speaks;
        // The engine the ingest names; nothing for a text import.
        std::optional<QString> provider;
        // True for a text import, false for an audio ingest. It is checked twice: against the flag
        // stored on the meeting at the stop, and against the route really used.
        bool imported;
    };
    const Case cases[] = {
        {"the default engine, nothing recognised live", std::nullopt, false, false, QStringLiteral("elevenlabs"),
         false},
        {"the default engine beside a live transcript", std::nullopt, true, true, QStringLiteral("elevenlabs"), false},
        {"on this computer, with its live transcript", QStringLiteral("onDevice"), true, true, std::nullopt, true},
        {"on this computer chosen, but no model here", QStringLiteral("onDevice"), false, true,
         QStringLiteral("elevenlabs"), false},
        {"xAI", QStringLiteral("xai"), true, true, QStringLiteral("xai"), false},
        {"Whisper", QStringLiteral("whisper"), true, true, QStringLiteral("openai"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setEngine(c.engine);
        liveTranscription = c.modelHere;
        // Both routes are counted before the recording, so that each case can also show that the
        // other route got nothing new. The name hides the fixture's imports() inside this loop.
        const auto imports = requestsTo(QStringLiteral("import")).size();
        const auto ingests = requestsTo(QStringLiteral("ingest")).size();

        startRecording();
        if (c.speaks)
            speak();
        stopRecording();
        const auto id = env->recording().lastFinishedMeetingID();
        ASSERT_TRUE(id);
        const auto meeting = env->library().mainContext().fetch(*id);
        ASSERT_TRUE(meeting);
        EXPECT_FALSE(meeting->liveTranscriptPartial().value_or(false)) << "nothing was lost";
        EXPECT_EQ(meeting->deliverAsText(), std::optional<bool>(c.imported));

        // The countdown, then the meeting goes by itself.
        ASSERT_EQ(env->autoDelivery().countdownFor(*meeting), 5);
        for (int second = 0; second < 5; ++second)
            clock.advance(1s);
        // A longer limit than elsewhere, because on the audio route the tracks are really checked,
        // mixed and uploaded. If it fails, the meeting's own delivery error is printed.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return meeting->deliveryState() == DeliveryState::delivered; },
                                              std::chrono::seconds(60)))
            << meeting->deliveryError().value_or(QString()).toStdString();

        // Derived from the meeting's id alone and expected alike on both routes.
        const QByteArray key = CrmDelivery::idempotencyKey(*id).toLatin1();
        if (c.imported) {
            // Drops the requests of earlier cases. Exactly one may remain, so a meeting sent twice
            // fails here.
            const auto sent = requestsTo(QStringLiteral("import")).mid(imports);
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent[0].header("Idempotency-Key"), key);
            const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
            EXPECT_EQ(body.value(QStringLiteral("externalId")).toString(), *id);
            EXPECT_FALSE(body.value(QStringLiteral("rawText")).toString().isEmpty());
            EXPECT_FALSE(body.value(QStringLiteral("segments")).toArray().isEmpty());
            EXPECT_EQ(requestsTo(QStringLiteral("ingest")).size(), ingests);
        } else {
            const auto sent = requestsTo(QStringLiteral("ingest")).mid(ingests);
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent[0].header("Idempotency-Key"), key);
            const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
            EXPECT_EQ(body.value(QStringLiteral("filename")).toString(), *id + QStringLiteral(".m4a"));
            EXPECT_EQ(body.value(QStringLiteral("transcriptionProvider")).toString(), c.provider.value_or(QString()));
            EXPECT_EQ(requestsTo(QStringLiteral("import")).size(), imports) << "the audio goes, not the live text";
        }
        // The delivered state is not the end of the case: the next recording starts only when the
        // delivery no longer holds this meeting as busy.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->delivery().busyReason(*id); }));
    }
}

// A control of its own over the app's services, with the app's reactions
// counted: each turn of a recording reaches them once, its fields are its
// own and signal only real changes, and a start over a library in memory
// leaves the telling to the app.
class RecordingControlOverTheServices : public EnvironmentRecording {
protected:
    // The first four count the reactions handed to the control, the last four its change signals.
    // They are kept apart because a backend reaction and a change of the backend field are
    // different events: a plain start and stop changes the field twice and causes no reaction.
    struct Heard {
        int refusedInMemoryStore = 0;
        int saveFailed = 0;
        int callChanged = 0;
        int backendChanged = 0;
        int ownerChanged = 0;
        int backendFieldChanged = 0;
        int finishedChanged = 0;
        int templateChanged = 0;
    };

    // The control refers to the environment's own services, so it must be gone before env is reset
    // or replaced. A test that swaps the environment calls this afterwards.
    std::unique_ptr<RecordingControl> makeControl()
    {
        // Both structures are filled by position, so the order here must follow their
        // declarations. A swapped pair of reactions would still compile and count under the wrong
        // name.
        auto control = std::make_unique<RecordingControl>(
            RecordingControl::Services{env->session(), env->library(), env->detector(), env->backend(),
                                       env->ownership(), env->auth(), env->copilot(), env->autoDelivery(),
                                       env->localTranscriber(), env->settings(), alerts, clock, env->quitRequests()},
            RecordingControl::Reactions{[this] { ++heard.refusedInMemoryStore; }, [this] { ++heard.saveFailed; },
                                        [this] { ++heard.callChanged; }, [this] { ++heard.backendChanged; }});
        QObject::connect(control.get(), &RecordingControl::recordingOwnerSubjectChanged,
                         [this] { ++heard.ownerChanged; });
        QObject::connect(control.get(), &RecordingControl::recordingBackendChanged,
                         [this] { ++heard.backendFieldChanged; });
        QObject::connect(control.get(), &RecordingControl::lastFinishedMeetingIDChanged,
                         [this] { ++heard.finishedChanged; });
        QObject::connect(control.get(), &RecordingControl::pendingTemplateKeyChanged,
                         [this] { ++heard.templateChanged; });
        return control;
    }

    Heard heard;
};

// The control shares the session with the environment's own control, but not its fields. Its call
// changes add up to four: start, stop, a second start and a discard, with the refused start in the
// middle adding none.
TEST_F(RecordingControlOverTheServices, EachTurnReachesTheAppOnceAndASecondStartChangesNothing)
{
    signedIn();
    const auto control = makeControl();
    talvo::testing::runToCompletion(
        control->startRecording({QStringLiteral("Rinnovo Bianchi"), std::nullopt, std::nullopt}));
    ASSERT_EQ(env->session().state(), MeetingSession::State::recording);
    EXPECT_EQ(heard.callChanged, 1);
    EXPECT_EQ(control->recordingOwnerSubject(), QStringLiteral("kp_ada"));
    EXPECT_EQ(control->recordingBackend(), routing::BackendKind::legacy);
    EXPECT_EQ(heard.ownerChanged, 1);
    EXPECT_EQ(heard.backendFieldChanged, 1);
    EXPECT_FALSE(env->recording().recordingOwnerSubject()) << "the root's control started nothing";

    // Another title is passed on purpose: had this start been taken up, the session's title would
    // have changed.
    talvo::testing::runToCompletion(control->startRecording({QStringLiteral("Altro"), std::nullopt, std::nullopt}));
    EXPECT_EQ(env->session().title(), QStringLiteral("Rinnovo Bianchi"));
    EXPECT_EQ(heard.callChanged, 1);
    EXPECT_EQ(heard.ownerChanged, 1);
    EXPECT_EQ(heard.backendFieldChanged, 1);

    talvo::testing::runToCompletion(control->stopRecording());
    EXPECT_EQ(env->session().state(), MeetingSession::State::idle);
    EXPECT_EQ(heard.callChanged, 2);
    EXPECT_FALSE(control->recordingOwnerSubject());
    EXPECT_FALSE(control->recordingBackend());
    EXPECT_EQ(heard.ownerChanged, 2);
    EXPECT_EQ(heard.backendFieldChanged, 2);
    // An ASSERT, since the id is dereferenced below.
    ASSERT_TRUE(control->lastFinishedMeetingID());
    EXPECT_EQ(heard.finishedChanged, 1);
    // The meeting is in the shared library, yet the environment's own control does not claim to
    // have finished it.
    EXPECT_FALSE(env->recording().lastFinishedMeetingID());
    EXPECT_TRUE(env->library().mainContext().fetch(*control->lastFinishedMeetingID()));
    // No backend waited for the end, nothing failed to save.
    EXPECT_EQ(heard.backendChanged, 0);
    EXPECT_EQ(heard.saveFailed, 0);

    // Setting the value already held signals nothing. Then the same new key is set twice and only
    // the first time counts, so the total is 1.
    const std::optional<QString> pending = control->pendingTemplateKey();
    control->setPendingTemplateKey(pending);
    EXPECT_EQ(heard.templateChanged, 0);
    control->setPendingTemplateKey(QStringLiteral("bant"));
    control->setPendingTemplateKey(QStringLiteral("bant"));
    EXPECT_EQ(heard.templateChanged, 1);
    EXPECT_EQ(env->recording().pendingTemplateKey(), pending);

    talvo::testing::runToCompletion(control->startRecording());
    // A discard ends the call as a stop does, and so brings the fourth call change.
    talvo::testing::runToCompletion(control->discardRecording());
    EXPECT_EQ(env->session().state(), MeetingSession::State::idle);
    EXPECT_EQ(heard.callChanged, 4);
    EXPECT_EQ(heard.refusedInMemoryStore, 0);
}

// The environment's own control shows an alert in this situation. Here the reaction only counts,
// so an empty alert list proves that the control itself shows nothing and leaves it to whoever
// supplied the reaction.
TEST_F(RecordingControlOverTheServices, AStartOverALibraryInMemoryOnlyTellsTheApp)
{
    // Replaces the environment that SetUp started. This has to come before makeControl(), which
    // takes references to the services of the current one.
    env.reset();
    startEnvironment(storeWith(library::MeetingStoreOutcome::inMemory(QStringLiteral("sola lettura")),
                               library::LegacyStoreMigration::of(library::LegacyStoreMigration::Kind::notConfigured)));
    alerts.shown.clear();
    const auto control = makeControl();
    talvo::testing::runToCompletion(control->startRecording());
    EXPECT_EQ(heard.refusedInMemoryStore, 1);
    EXPECT_TRUE(alerts.shown.isEmpty()) << "the alert is the app's";
    EXPECT_EQ(env->session().state(), MeetingSession::State::idle);
    EXPECT_TRUE(recorder->baseName.isEmpty());
    // A refused start must not look like a call that began and ended: neither a call change nor an
    // owner is signalled.
    EXPECT_EQ(heard.callChanged, 0);
    EXPECT_EQ(heard.ownerChanged, 0);
}

} // namespace
} // namespace talvo::desk::envtest
