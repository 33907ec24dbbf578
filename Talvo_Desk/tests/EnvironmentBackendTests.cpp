// Which backend the environment talks to: the probe of the new backend and
// its schedule, account changes, a choice that waits for the end of a
// recording, and the routing of stored meetings.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "Networking/APIClient.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingChatViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingChatViewState.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"
#include "Talvo_Desk/Shell/MeetingDetailSections.h"
#include "TestSupport/Crm/FakeTranscriptService.h"

namespace talvo::desk::envtest {
namespace {

using routing::BackendKind;
using talvo::testing::FakeReply;

// Shared by the routes and by probes(), so the path that is answered is also the path that is
// counted.
const QString statusPath = QStringLiteral("/api/copilot/status");

// Adds to the environment fixture the means to follow a probe from the request, through its end,
// to the record it leaves in the settings.
class EnvironmentBackend : public EnvironmentTest {
protected:
    // The fake service outlives an environment that is reset within a test, so this count runs on
    // across environments.
    qsizetype probes() const
    {
        qsizetype count = 0;
        for (const auto& request : newCrm.requests())
            if (request.path == statusPath)
                ++count;
        return count;
    }

    // Reads the settings and not the environment's state, so it shows what was really persisted.
    // The record is decoded for the subject kp_ada, the account these tests sign in.
    std::optional<routing::BackendSelectionRecord> storedRecord() const
    {
        return routing::BackendSelectionRecord::decode(settings->dataValue(QStringLiteral("backendSelection")),
                                                       QStringLiteral("kp_ada"));
    }

    // The probe the clock starts has reached the service and ended.
    void awaitProbe(qsizetype count)
    {
        // The count alone is already right while the answer is still out, and a missing task alone
        // is right before the probe starts, so both are needed. The count has to match exactly:
        // one probe too many fails the wait as well. A failed ASSERT leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return probes() == count && !env->backendProber().task(); }));
    }
};

// Runs each answer against a fresh environment and checks the selection, the origin that requests
// go to, the stored record and the retry count together, since one answer has to move them all
// consistently.
TEST_F(EnvironmentBackend, TheStatusAnswerDecidesTheBackend)
{
    struct Case {
        const char* name;
        FakeReply reply;
        BackendKind selected;
        bool recorded;
        int inconclusive;
    };
    // An answer is conclusive when it says where the account lives. Being unavailable for a reason
    // other than the sign-in still means the new backend, while a missing membership means the
    // legacy one. A server error says nothing: no record is written, the legacy default stays and
    // the inconclusive count becomes 1.
    const Case cases[] = {
        {"available", FakeReply::json(200, R"({"available":true})"), BackendKind::newBackend, true, 0},
        {"not signed in", FakeReply::json(200, R"({"available":false,"reason":"not_signed_in"})"), BackendKind::legacy,
         true, 0},
        {"another reason", FakeReply::json(200, R"({"available":false,"reason":"maintenance"})"),
         BackendKind::newBackend, true, 0},
        {"no membership", FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"), BackendKind::legacy, true, 0},
        {"server error", FakeReply::json(500, R"({"statusMessage":"boom"})"), BackendKind::legacy, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old environment goes before its record is removed, so it cannot write to the
        // settings afterwards. A record left in place would give the next case a selection it did
        // not earn.
        env.reset();
        settings->remove(QStringLiteral("backendSelection"));
        newCrm.route(QStringLiteral("GET"), statusPath).reply(c.reply);
        startEnvironment();
        LogCapture log;
        // Earlier cases have left their requests in the count, so each case waits for one more
        // than it found.
        const qsizetype before = probes();
        signIn();
        awaitProbe(before + 1);
        EXPECT_EQ(env->backend().selected(), c.selected);
        EXPECT_EQ(env->backend().originBox().origin(),
                  c.selected == BackendKind::newBackend ? newCrm.baseUrl() : legacyCrm.baseUrl());
        EXPECT_EQ(storedRecord().has_value(), c.recorded);
        // The record may only be dereferenced in the cases that write one; the server error leaves
        // none.
        if (c.recorded) {
            EXPECT_EQ(storedRecord()->backend, c.selected);
        }
        EXPECT_EQ(env->backendProber().inconclusiveProbes(), c.inconclusive);
        // A conclusive answer is not final either: a next probe is planned in every case.
        EXPECT_TRUE(env->backendProber().nextProbe().has_value());
        EXPECT_TRUE(log.contains(u"Backend", QtInfoMsg, u"Prova del backend: "));
    }
}

// Holds the probe's answer back to look at the time in between, when the damaged record is all the
// environment has.
TEST_F(EnvironmentBackend, AnUnreadableRecordCountsAsNoneAndIsReportedOnce)
{
    // Cut off in the middle of a string, so it does not parse although the subject is still
    // readable.
    const QByteArray damaged = R"({"subject":"kp_ada","backend":"ne)";
    settings->set(QStringLiteral("backendSelection"), damaged);
    talvo::testing::ReplyGate gate;
    newCrm.route(QStringLiteral("GET"), statusPath).reply(FakeReply::json(200, R"({"available":true})").heldBy(gate));
    // Starts before the environment, so a report made while the record is first read is captured
    // too.
    LogCapture log;
    startEnvironment();
    signIn();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_EQ(env->backend().selected(), BackendKind::legacy);
    EXPECT_EQ(env->backend().state().storedBackend(QStringLiteral("kp_ada")), std::nullopt);
    // Failing to read the record does not erase it; the bytes stay until a conclusive answer
    // replaces them.
    EXPECT_EQ(settings->dataValue(QStringLiteral("backendSelection")), damaged);
    const auto reports = [&] {
        qsizetype count = 0;
        for (const auto& entry : log.entries(u"Backend"))
            if (entry.message.contains(u"Scelta del backend registrata illeggibile"))
                ++count;
        return count;
    };
    EXPECT_EQ(reports(), 1) << log.dump().toStdString();
    // The probe's answer is recorded in its place.
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->backendProber().task(); }));
    ASSERT_TRUE(storedRecord().has_value());
    EXPECT_EQ(storedRecord()->backend, BackendKind::newBackend);
    // Still the same single report: writing the new record and reading it back adds none.
    EXPECT_EQ(reports(), 1);
}

// The service never answers in time, so only the test clock can end the probe: after 14 s it is
// still running, and one second more ends it.
TEST_F(EnvironmentBackend, FifteenSecondsOfSilenceAreInconclusive)
{
    talvo::testing::ReplyGate gate;
    newCrm.route(QStringLiteral("GET"), statusPath).reply(FakeReply::json(200, R"({"available":true})").heldBy(gate));
    startEnvironment();
    signIn();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    clock.advance(14s);
    // Lets anything the clock has triggered take effect; without it a timeout that came too early
    // could go unseen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(env->backendProber().task().has_value());
    clock.advance(1s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->backendProber().task(); }));
    // A timeout counts like a server error: one more inconclusive probe, with the selection left
    // alone.
    EXPECT_EQ(env->backendProber().inconclusiveProbes(), 1);
    EXPECT_EQ(env->backend().selected(), BackendKind::legacy);
    gate.release();
}

// The service gives its four answers in turn, three failures and then a conclusive one, so each
// failure leads to the next, longer wait.
TEST_F(EnvironmentBackend, InconclusiveProbesRetryAfterFiveMinutesThenHalfAnHourThenADay)
{
    newCrm.route(QStringLiteral("GET"), statusPath)
        .reply(FakeReply::json(500, "{}"))
        .reply(FakeReply::json(500, "{}"))
        .reply(FakeReply::json(500, "{}"))
        .reply(FakeReply::json(200, R"({"available":true})"));
    startEnvironment();
    signIn();
    awaitProbe(1);
    // Each pair is a wait in seconds and the number of probes once it is over: 300 s leads to the
    // second probe, 1800 s to the third and 86400 s to the fourth.
    const std::pair<int, int> waits[] = {{300, 2}, {1800, 3}, {86400, 4}};
    for (const auto& [seconds, count] : waits) {
        SCOPED_TRACE(seconds);
        // Stops one second short of the wait, at 299 s in the first round, where the count must
        // still be 1. The clock stands still while a probe runs, so the waits do not drift.
        clock.advance(std::chrono::seconds(seconds - 1));
        QCoreApplication::processEvents();
        EXPECT_EQ(probes(), count - 1);
        clock.advance(1s);
        awaitProbe(count);
    }
    // The fourth answer is conclusive: the count starts again and the next probe is a day away.
    EXPECT_EQ(env->backendProber().inconclusiveProbes(), 0);
    EXPECT_EQ(env->backend().selected(), BackendKind::newBackend);
    // One second short of a day. Had the failures still counted, a probe would have gone out
    // sooner.
    clock.advance(std::chrono::seconds(86399));
    QCoreApplication::processEvents();
    EXPECT_EQ(probes(), 4);
}

// A refused delivery is a hint that the account may have moved, but it may not lead to a probe
// more often than every five minutes.
TEST_F(EnvironmentBackend, ARefusalProbesAgainOnlyFiveMinutesAfterTheLastProbe)
{
    // This answer selects the legacy backend, which is why the delivery below meets the refusal
    // set on the legacy service.
    newCrm.route(QStringLiteral("GET"), statusPath)
        .reply(FakeReply::json(200, R"({"available":false,"reason":"not_signed_in"})"));
    legacyCrm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"))
        .reply(FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"));
    startEnvironment();
    signIn();
    awaitProbe(1);

    // A delivery refused for membership fires the relay: 299 s after the last probe it is too early.
    auto meeting = library::StoredMeeting::make(recoverytest::newMeetingID(), QStringLiteral("Rossi"), clock.now(),
                                                QStringLiteral("it"), QStringLiteral("kp_ada"));
    meeting->setCaptureState(library::CaptureState::completed);
    meeting->setDeliverAsText(true);
    meeting->setRawText(QStringLiteral("Io: Buongiorno."));
    env->library().mainContext().insert(meeting);
    env->library().save(QStringLiteral("test"));
    clock.advance(299s);
    // The delivery fails and asks for a probe on its way. At 299 s the last one still counts as
    // fresh, so the number of probes stays at 1.
    EXPECT_FALSE(talvo::testing::runToCompletion(env->delivery().deliver(meeting, env->library().mainContext())));
    QCoreApplication::processEvents();
    EXPECT_EQ(probes(), 1);
    // Now exactly 300 s have passed, and the limit itself already counts as stale.
    clock.advance(1s);
    env->backendProber().probeIfStale();
    awaitProbe(2);
}

// Signing out has to end the probe at once; neither its late answer nor its timeout may have an
// effect on the signed-out state.
TEST_F(EnvironmentBackend, AProbeOfAnAccountThatLeftIsDropped)
{
    talvo::testing::ReplyGate gate;
    newCrm.route(QStringLiteral("GET"), statusPath).reply(FakeReply::json(200, R"({"available":true})").heldBy(gate));
    startEnvironment();
    signIn();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    // Starts once the probe is under way, so it captures whatever the abandoned probe would report
    // about its result.
    LogCapture log;
    talvo::testing::runToCompletion(env->auth().signOut());
    EXPECT_FALSE(env->backendProber().task());
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return newCrm.requests().size() >= 1; }));
    // Takes the clock past the 15 s limit, so a timeout still running for the dropped probe would
    // show itself now.
    clock.advance(15s);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(env->backend().selected(), BackendKind::legacy);
    EXPECT_FALSE(storedRecord());
    // With nobody signed in there is no account to ask about, so no later probe is planned.
    EXPECT_FALSE(env->backendProber().nextProbe());
    EXPECT_FALSE(log.contains(u"Backend", QtInfoMsg, u"Prova del backend"));
}

// Signed out, the account's record is gone and the selection is back to the
// legacy default: the library window resumes the held meeting as soon as the
// account is back, before the probe that says where the account lives has
// answered. The meeting waits for that answer.
TEST_F(EnvironmentBackend, AHeldMeetingResumedAtTheNextSignInGoesWhereTheProbeSaysTheAccountIs)
{
    // Both services can take an import, so a meeting sent to the wrong one would be accepted there
    // and show up in its hit count.
    talvo::testing::FakeTranscriptService newTranscripts{newCrm};
    talvo::testing::FakeTranscriptService legacyTranscripts{legacyCrm};
    // The first sign-in is answered at once. Only the second probe is held, which opens the gap
    // between signing in and knowing the backend.
    talvo::testing::ReplyGate secondProbe;
    newCrm.route(QStringLiteral("GET"), statusPath)
        .reply(FakeReply::json(200, R"({"available":true})"))
        .reply(FakeReply::json(200, R"({"available":true})").heldBy(secondProbe));
    startEnvironment();
    signIn();
    awaitProbe(1);
    ASSERT_EQ(env->backend().selected(), BackendKind::newBackend);

    talvo::testing::runToCompletion(env->auth().signOut());
    ASSERT_EQ(env->backend().selected(), BackendKind::legacy);
    auto held = storeTextMeeting();
    // Saved as failed, the state from which the library resumes a delivery. It also serves as the
    // mark that nothing has been sent yet.
    held->setDeliveryState(library::DeliveryState::failed);
    env->library().save(QStringLiteral("test"));
    LibraryViewModel library(env->library(), env->navigation(), env->libraryEnvironment(), env->clock());
    library.windowShown();
    (void)library.settledMeetings(); // read, as the shown window's list is

    signIn();
    // The probe is out but unanswered, and the selection is still legacy. A delivery that did not
    // wait would now go to the legacy service.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return secondProbe.waitingCount() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(held->deliveryState(), library::DeliveryState::failed)
        << "nothing goes out before the account's backend is known";
    EXPECT_EQ(newTranscripts.importRoute().hits() + legacyTranscripts.importRoute().hits(), 0);

    secondProbe.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return held->deliveryState() == library::DeliveryState::delivered; }));
    EXPECT_EQ(newTranscripts.importRoute().hits(), 1);
    EXPECT_EQ(legacyTranscripts.importRoute().hits(), 0);
    EXPECT_EQ(held->remoteOrigin(), env->backend().pair().originString(BackendKind::newBackend));
    EXPECT_EQ(probes(), 2) << "the delivery waited for the sign-in's own probe";
    // The row on disk says where it went.
    const auto container = library::MeetingContainer::open(
        library::MeetingStoreLocation{path(QStringLiteral("data")), std::nullopt}.storeURL());
    const library::StoredMeetingPtr row = container->mainContext().fetch(held->id());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->deliveryState(), library::DeliveryState::delivered);
    EXPECT_EQ(row->remoteOrigin(), env->backend().pair().originString(BackendKind::newBackend));
    EXPECT_EQ(row->remoteTranscriptID(), held->remoteTranscriptID());
}

// The app ends while the sign-in's probe is still out: the held meeting is not
// sent to the default backend meanwhile, and stays as it was for the next launch.
TEST_F(EnvironmentBackend, AHeldMeetingGoesNowhereWhenTheAppEndsBeforeTheProbeAnswers)
{
    // Again both sides could accept the import, so a count of zero over the two shows that the
    // meeting stayed at home.
    talvo::testing::FakeTranscriptService newTranscripts{newCrm};
    talvo::testing::FakeTranscriptService legacyTranscripts{legacyCrm};
    talvo::testing::ReplyGate probe;
    newCrm.route(QStringLiteral("GET"), statusPath).reply(FakeReply::json(200, R"({"available":true})").heldBy(probe));
    startEnvironment();
    auto held = storeTextMeeting();
    held->setDeliveryState(library::DeliveryState::failed);
    env->library().save(QStringLiteral("test"));
    signIn();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return probe.waitingCount() == 1; }));
    ASSERT_EQ(env->backend().selected(), BackendKind::legacy);

    LogCapture log;
    // Starts the delivery without waiting for it, because it cannot finish until the probe has
    // ended one way or the other.
    auto delivering = talvo::testing::launch(env->delivery().deliver(held, env->library().mainContext()));
    QCoreApplication::processEvents();
    ASSERT_FALSE(delivering.done()) << "the delivery waits for the probe";
    // Halted before the answer is released. In the other order the answer could still settle the
    // backend and the delivery would go out.
    env->backendProber().halt();
    probe.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return delivering.done(); }));
    // The waiting delivery ends with false instead of hanging, and the meeting keeps the state it
    // had, ready to be resumed.
    EXPECT_EQ(delivering.outcome->value, false);
    EXPECT_EQ(held->deliveryState(), library::DeliveryState::failed);
    EXPECT_EQ(newTranscripts.importRoute().hits() + legacyTranscripts.importRoute().hits(), 0);
    EXPECT_TRUE(log.contains(u"CrmDelivery", QtCriticalMsg, u"backend dell'account non ancora noto"))
        << log.dump().toStdString();
}

// The detail's chat talks about the shown meeting's transcript on the backend
// that holds it: a send from the open detail gives the meeting both while it
// is shown, and the chat follows.
TEST_F(EnvironmentBackend, TheOpenDetailsChatFollowsTheTranscriptASendGivesItsMeeting)
{
    // Set before the environment starts, which builds its clients and its origin from this pair.
    backendPair = routing::BackendPair{QUrl(QStringLiteral("https://nuovo.example.com")),
                                       QUrl(QStringLiteral("https://app.example.com"))};
    startEnvironment();
    AppMeetingDetailEnvironment detailEnvironment(detailServices());
    MeetingDetailViewModel::Dependencies deps;
    deps.environment = &detailEnvironment;
    deps.store = &env->library();
    deps.navigation = &env->navigation();
    deps.delivery = &env->delivery();
    deps.clock = &env->clock();
    deps.settings = &env->settings();
    // The detail points to the environment above and the sections to the detail, so they are
    // declared in this order and destroyed in the reverse one.
    MeetingDetailViewModel detail(std::move(deps));
    MeetingDetailSections sections(reviewServices(), env->api(), detail);
    const struct {
        const char* name;
        const char* origin;
        bool chats;
    } cases[] = {
        {"delivered to the new backend", "https://nuovo.example.com", true},
        {"delivered to a backend this build does not reach", "https://altro.example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto meeting = storeTextMeeting();
        // Selecting the meeting in the navigation is what opens it in the detail; the test never
        // hands it over directly.
        env->navigation().setSelectedMeetingID(meeting->id());
        ASSERT_EQ(detail.meeting(), meeting);
        ASSERT_FALSE(sections.chat()->hasTranscript());

        // What a delivery writes on the meeting it sent.
        meeting->setRemoteTranscriptID(QStringLiteral("tr-") + meeting->id());
        meeting->setRemoteOrigin(QString::fromLatin1(c.origin));
        meeting->setDeliveryState(library::DeliveryState::delivered);
        // The save makes the open detail look at its meeting again. The chat is checked directly
        // afterwards, with no turn of the event loop in between.
        env->library().save(QStringLiteral("delivery-success"));
        // A transcript id alone is not enough. In the second case it is set as well, but its
        // origin belongs to neither side of the pair, so there is no backend to chat with.
        ASSERT_EQ(sections.chat()->hasTranscript(), c.chats);
        if (c.chats) {
            EXPECT_EQ(sections.chat()->model()->transcriptID(), *meeting->remoteTranscriptID());
        }
    }
}

// Starts the recording while the probe is held, so that the answer arrives in the middle of it.
// The choice is stored at once but waits as pending until the recording ends.
TEST_F(EnvironmentBackend, AChoiceMadeWhileRecordingAppliesAfterTheStop)
{
    talvo::testing::ReplyGate gate;
    newCrm.route(QStringLiteral("GET"), statusPath).reply(FakeReply::json(200, R"({"available":true})").heldBy(gate));
    startEnvironment();
    signIn();
    startRecording();
    // No answer has come yet, so the recording is tied to the legacy default.
    ASSERT_EQ(env->recording().recordingBackend(), BackendKind::legacy);
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->backendProber().task(); }));
    // Recorded for the account, but the recording and the shared client stay where they started.
    ASSERT_TRUE(storedRecord());
    EXPECT_EQ(storedRecord()->backend, BackendKind::newBackend);
    EXPECT_EQ(env->backend().selected(), BackendKind::legacy);
    EXPECT_EQ(env->backend().state().pending, BackendKind::newBackend);
    // Requests made during the recording still go to the side it began on; switching now would
    // split one call between two backends.
    EXPECT_EQ(env->backend().originBox().origin(), legacyCrm.baseUrl());

    LogCapture log;
    // The end of the recording applies the pending choice: selection, origin and the cleared
    // pending value change together.
    stopRecording();
    EXPECT_EQ(env->backend().selected(), BackendKind::newBackend);
    EXPECT_FALSE(env->backend().state().pending);
    EXPECT_EQ(env->backend().originBox().origin(), newCrm.baseUrl());
    EXPECT_FALSE(env->recording().recordingBackend());
    EXPECT_TRUE(log.contains(u"Backend", QtInfoMsg, u"Backend scelto: 127.0.0.1"));

    // Signing out while recording resets the choice only once the recording is thrown away.
    startRecording();
    talvo::testing::runToCompletion(env->auth().signOut());
    EXPECT_EQ(env->backend().selected(), BackendKind::newBackend);
    // Throwing the recording away ends it just as a stop does, so the reset that waited since the
    // sign-out is applied here.
    talvo::testing::runToCompletion(env->recording().discardRecording());
    EXPECT_EQ(env->backend().selected(), BackendKind::legacy);
    EXPECT_FALSE(storedRecord());
}

// The two services offer templates with different keys, so the key that turns up tells which
// backend was asked.
TEST_F(EnvironmentBackend, ABackendChangeReloadsTheNoteTemplatesFromTheChosenBackend)
{
    const QString templatesPath = QStringLiteral("/api/transcripts/templates");
    newCrm.route(QStringLiteral("GET"), templatesPath)
        .reply(FakeReply::json(200, R"({"templates":[{"key":"demo-nuovo","name":"Demo"}]})"));
    legacyCrm.route(QStringLiteral("GET"), templatesPath)
        .reply(FakeReply::json(200, R"({"templates":[{"key":"bant-storico","name":"BANT"}]})"));
    newCrm.route(QStringLiteral("GET"), statusPath).reply(FakeReply::json(200, R"({"available":true})"));
    // Takes the service as a parameter, because the test has to know both that one side was asked
    // and that the other was not.
    const auto asked = [&](const talvo::testing::FakeCrmService& crm) {
        qsizetype count = 0;
        for (const auto& request : crm.requests())
            if (request.path == templatesPath)
                ++count;
        return count;
    };
    startEnvironment();
    signIn();
    settleProbe();
    ASSERT_EQ(env->backend().selected(), BackendKind::newBackend);
    // Waits for the end of loading as well as for the template, so the request counts below are
    // taken when nothing is under way.
    ASSERT_TRUE(talvo::testing::waitUntil([&] {
        return env->templates().templateForKey(QStringLiteral("demo-nuovo")) && !env->templates().isLoading();
    })) << "the chosen backend's list";
    // One request to the new side and none to the legacy one: the list was not first fetched from
    // the default while the probe was still out.
    EXPECT_EQ(asked(newCrm), 1);
    EXPECT_EQ(asked(legacyCrm), 0);

    // Signed out, the legacy backend again: the list needs an account, so the last one stays.
    talvo::testing::runToCompletion(env->auth().signOut());
    ASSERT_EQ(env->backend().selected(), BackendKind::legacy);
    // A reload set off by the sign-out would need the event loop to get going, so it gets a turn
    // before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked(legacyCrm), 0);
    EXPECT_FALSE(env->templates().isLoading());
    EXPECT_TRUE(env->templates().templateForKey(QStringLiteral("demo-nuovo")));
}

// Nobody signs in here, so no probe runs and the legacy backend stays selected throughout. That is
// what the last column of the table is measured against.
TEST_F(EnvironmentBackend, AStoredMeetingIsServedByTheBackendItWasRecordedAgainst)
{
    backendPair = routing::BackendPair{QUrl(QStringLiteral("https://nuovo.example.com")),
                                       QUrl(QStringLiteral("https://app.example.com"))};
    startEnvironment();
    // Sets only the two fields that decide the routing, the origin and the transcript id; either
    // may be empty.
    auto meetingWith = [&](std::optional<QString> origin, std::optional<QString> transcript) {
        auto meeting = library::StoredMeeting::make(recoverytest::newMeetingID(), QStringLiteral("M"), clock.now(),
                                                    QStringLiteral("it"), std::nullopt);
        meeting->setRemoteOrigin(origin);
        meeting->setRemoteTranscriptID(transcript);
        return meeting;
    };
    struct Case {
        const char* name;
        library::StoredMeetingPtr meeting;
        // Compared as a pointer, so the environment has to return the very client of that side.
        // Null means no backend of the pair holds the meeting.
        net::APIClient* client;
        bool onSelected;
    };
    const BackendClients& clients = env->backendClients();
    // The origin decides when there is one. Without it the meeting goes to the legacy client and
    // counts as being on the selected backend, whether or not it has a transcript. An origin
    // outside the pair gets no client at all, instead of falling back to one that does not know
    // the meeting.
    const Case cases[] = {
        {"never delivered", meetingWith(std::nullopt, std::nullopt), clients.legacy, true},
        {"delivered to the new backend", meetingWith(QStringLiteral("https://nuovo.example.com"), QStringLiteral("t")),
         clients.newBackend, false},
        {"delivered before origins were kept", meetingWith(std::nullopt, QStringLiteral("t")), clients.legacy, true},
        {"an origin of neither side", meetingWith(QStringLiteral("https://altro.example.com"), std::nullopt), nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(env->apiClient(*c.meeting), c.client);
        EXPECT_EQ(env->isOnSelectedBackend(*c.meeting), c.onSelected);
    }

    // A meeting linked to a deal during its recording keeps the backend of the recording.
    startRecording();
    env->session().linkDeal(QStringLiteral("deal-7"), QStringLiteral("Rossi"));
    stopRecording();
    // Fetched from the store by the id of the finished recording, so the check is on the meeting
    // that was stored and not on the session's own state.
    const auto stored = env->library().mainContext().fetch(*env->recording().lastFinishedMeetingID());
    // The origin is written although nothing was delivered: the deal belongs to the backend of the
    // recording, and a later delivery has to go to the same one.
    EXPECT_EQ(stored->remoteOrigin(), QStringLiteral("https://app.example.com"));
}

} // namespace
} // namespace talvo::desk::envtest
