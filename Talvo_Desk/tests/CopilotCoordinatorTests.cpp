/*
 * Drives a CopilotCoordinator through scripted meetings and checks both its state and the requests
 * that reach a fake coach server. The scripted session supplies the meeting, its spoken lines and
 * the linked deal; requests pass through the real HTTP client, and their bodies are read back from
 * the server's log. Meeting time moves just when a test moves the test clock, while answers arrive
 * in real time, so a test advances the clock and then waits for the requests under way. Answers
 * can be held by a gate, which lets a test act while a request is still open. The coordinator
 * borrows the service, session, clock and settings, so it has to be destroyed before them.
 */
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/tests/CoachNetworkFixture.h"
#include "Talvo_Desk/tests/CopilotDoubles.h"

#include "Support/Settings.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talvo::coach::CopilotUnavailableReason;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;

namespace talvo::desk {
namespace {

using testing::ScriptedCopilotSession;

// A body that is not a JSON object gives an empty object, so a check on one of its fields fails
// with a readable difference and does not crash.
QJsonObject bodyOf(const talvo::testing::FakeCoachRoutes::Logged& entry)
{
    return QJsonDocument::fromJson(entry.body).object();
}

// Holds one coordinator at a time together with what it borrows. A test starts either with make(),
// for a coordinator without a meeting, or with startMeeting(), which makes one if needed; the two
// flags can be changed at any point in between.
class CopilotCoordinatorTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        settingsStore = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        // The key ends in the account's subject, the same sub-1 that make() reports as the current
        // one.
        settingsStore->set(QStringLiteral("copilotEnabled.sub-1"), true);
        appSettings = std::make_unique<AppSettings>(*settingsStore, false);
        // The routes receive the stamp function before stampClock is set on the next line. That
        // pointer must be filled before the first request, because answering one may call stamp().
        net = std::make_unique<testing::CoachNetwork>([this] { return stamp(); });
        stampClock = &net->clock;
        // The transport inside the service refers to the client owned by the network, so the
        // service must be released before the network.
        service = std::make_unique<coach::CopilotService>(net->transport());
    }

    // Takes the objects down in the reverse order of their use. Each step relies on the later ones
    // still being there: the coordinator uses the service, the clock and the settings, the service
    // uses the network's client, and the application settings use the store.
    void TearDown() override
    {
        // Requests still under way end before the network goes away.
        if (coordinator)
            settle();
        coordinator.reset();
        // Cancelled sleeps resume through the event loop: let them end while the clock still exists.
        QCoreApplication::sendPostedEvents();
        // Run before the network is released: a sleep that resumes here may still touch the clock,
        // which is a member of the network.
        QCoreApplication::processEvents();
        service.reset();
        net.reset();
        appSettings.reset();
        settingsStore.reset();
        TempFolderTest::TearDown();
    }

    // Seconds since the meeting started, on the test clock. Read on the fake
    // server's threads, which may still answer a cancelled request while the
    // network goes at the test's end: the clock outlives them, the pointer
    // to the network does not (reset() empties it before the network's end).
    QString stamp() const { return QString::number(stampClock->now().secondsSince(meetingStart), 'f', 1); }

    // Replaces the fixture's coordinator. The new one is built before the old one is destroyed, so
    // tests that make several in a row reset the member first and do not have two alive at once.
    // References returned earlier are invalid afterwards.
    CopilotCoordinator& make()
    {
        CopilotCoordinator::Dependencies deps;
        // Plain pointers, not owned by the coordinator. All four targets belong to the fixture and
        // are released after the coordinator in TearDown().
        deps.service = service.get();
        deps.session = &session;
        deps.clock = &net->clock;
        deps.settings = appSettings.get();
        // Reads the member at the time of the call and not its value now, so a test can sign out
        // after the coordinator has been made. The flag for live transcription works in the same
        // way.
        deps.isSignedIn = [this] { return signedIn; };
        deps.currentSubject = [] { return std::optional<QString>(QStringLiteral("sub-1")); };
        deps.currentEmail = [] { return std::optional<QString>(QStringLiteral("io@talvo.it")); };
        deps.liveTranscriptionAvailable = [this] { return liveAvailable; };
        coordinator = std::make_unique<CopilotCoordinator>(deps);
        return *coordinator;
    }

    // Starts a meeting now and lets the start-up requests settle.
    CopilotCoordinator& startMeeting()
    {
        // One instant serves as the session's start and as the zero point of stamp(), so the times
        // in the fake server's answers and the session's own start agree.
        meetingStart = net->clock.now();
        session.started = meetingStart;
        // Keeps a coordinator that a test has already made, with the availability and summaries it
        // holds. That is how a second meeting on the same coordinator is tested.
        CopilotCoordinator& c = coordinator ? *coordinator : make();
        c.meetingDidStart();
        settle();
        return c;
    }

    // Lets every request under way reach its answer.
    void settle()
    {
        // Waits for the tasks listed in coordinatorSettled(). The objection check is not among
        // them, so tests that depend on it wait for hasObjectionTask() or for the state it
        // changes. A failed ASSERT leaves this method alone: the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return testing::coordinatorSettled(coordinator.get()); }));
    }

    // Advances the clock second by second, letting each tick's requests settle.
    void advance(int secondsToPass)
    {
        // Steps of one second matter: each tick's requests are answered before the next second
        // begins. A single jump would skip the moments in between. With a held answer to one of
        // the awaited requests, settle() would time out, so such tests move the clock directly.
        for (int i = 0; i < secondsToPass; ++i) {
            net->clock.advance(1s);
            settle();
        }
    }

    qsizetype count(const char* path) const { return net->coach.count(QString::fromLatin1(path)); }

    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<AppSettings> appSettings;
    std::unique_ptr<testing::CoachNetwork> net;
    // Points at the clock inside the network. It is the first member there, so it is destroyed
    // after the server and the routes that may still call stamp().
    const talvo::testing::TestClock* stampClock = nullptr;
    std::unique_ptr<coach::CopilotService> service;
    // Held by value and declared before the coordinator that keeps a pointer to it. Tests write to
    // its fields directly to play the part of the recording session.
    ScriptedCopilotSession session;
    std::unique_ptr<CopilotCoordinator> coordinator;
    bool signedIn = true;
    bool liveAvailable = true;
    Date meetingStart;
};

// The calendar side of a detected meeting: its title and attendees are what the search for deal
// candidates is built from.
capture::DetectedMeeting calendarMeeting(QList<meeting::MeetingAttendee> attendees, QString title = "Demo Q3")
{
    capture::DetectedMeeting meeting;
    meeting.title = title;
    meeting.attendees = std::move(attendees);
    return meeting;
}

// The address is stored exactly as given, spaces and capitals included, so that a test can check
// how the coordinator tidies it.
meeting::MeetingAttendee attendee(const char* email, bool isSelf = false)
{
    meeting::MeetingAttendee a;
    a.email = QString::fromLatin1(email);
    a.isSelf = isSelf;
    return a;
}

} // namespace

TEST_F(CopilotCoordinatorTest, StartWithoutStartTimeMakesNoRun)
{
    CopilotCoordinator& c = make();
    // An older summary is put in first, so that its absence after the start proves that starting
    // clears it even when no run comes of it.
    c.recordSummary(CopilotCoordinator::MeetingSummary{}, QStringLiteral("M0"));
    session.started.reset();
    c.meetingDidStart();
    settle();
    EXPECT_FALSE(c.hasRun());
    EXPECT_FALSE(c.hasLoopTask());
    EXPECT_FALSE(c.lastSummaryMeetingID());
    // Three seconds would be enough for ticks to send something. Without a loop nothing is sent,
    // and ending the meeting yields no summary.
    advance(3);
    EXPECT_EQ(count("/api/copilot/sales-gaps"), 0);
    EXPECT_EQ(count("/api/copilot/deal-candidates"), 0);
    EXPECT_FALSE(c.meetingDidEnd());
}

TEST_F(CopilotCoordinatorTest, GateOffStatusSetsTheIntervalFloor)
{
    struct Case {
        const char* status;
        std::optional<double> floor;
    };
    // Just the gate mode off brings a floor, 45 seconds. With enforce, or with no gate mode in the
    // answer, the interval has no floor.
    const QList<Case> cases = {
        {R"({"salesMethodEnabled":true,"available":true,"gateMode":"off"})", 45.0},
        {R"({"salesMethodEnabled":true,"available":true,"gateMode":"enforce"})", std::nullopt},
        {R"({"salesMethodEnabled":true,"available":true})", std::nullopt},
    };
    for (const Case& c : cases) {
        net->coach.setDefault("/api/copilot/status", FakeReply::json(200, c.status));
        CopilotCoordinator& coordinator = make();
        // The status is fetched before the meeting starts, so its gate mode is known when the run
        // and its cadence are created.
        runToCompletion(coordinator.refreshAvailability());
        startMeeting();
        ASSERT_TRUE(coordinator.run());
        EXPECT_EQ(coordinator.run()->cadence().configuration().minimumIntervalFloor, c.floor) << c.status;
        // The local reference hides the member of the same name, hence this->. The reset ends this
        // pass's coordinator and the next line lets its pending events run out before another is
        // made.
        this->coordinator.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(CopilotCoordinatorTest, WithoutLiveTranscriptionNoStatusIsAsked)
{
    // Set before make(), though the coordinator asks for it at each use through its callback. The
    // reason comes from this flag alone: no status request is sent, neither by the refresh nor by
    // the start of the meeting.
    liveAvailable = false;
    CopilotCoordinator& c = make();
    runToCompletion(c.refreshAvailability());
    EXPECT_EQ(c.unavailableReason(), CopilotUnavailableReason::needsMacOS26);
    startMeeting();
    advance(2);
    EXPECT_EQ(count("/api/copilot/status"), 0);
    EXPECT_FALSE(c.hasLoopTask());
    EXPECT_EQ(c.state().unavailableReason, CopilotUnavailableReason::needsMacOS26);
}

// The gate keeps the first request open while the second refresh is already waiting. When the one
// answer is released, both refreshes finish, and the log still shows one request.
TEST_F(CopilotCoordinatorTest, TwoRefreshesShareOneStatusRequest)
{
    ReplyGate gate;
    net->coach.script("/api/copilot/status",
                      FakeReply::json(200, R"({"salesMethodEnabled":true,"available":true})").heldBy(gate));
    CopilotCoordinator& c = make();
    auto first = talvo::testing::launch(c.refreshAvailability());
    auto second = talvo::testing::launch(c.refreshAvailability());
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    // Both must still be waiting here. A second refresh that returned at once would leave its
    // caller without an availability to read.
    EXPECT_FALSE(first.done() || second.done());
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return first.done() && second.done(); }));
    EXPECT_EQ(count("/api/copilot/status"), 1);
    ASSERT_TRUE(c.availability());
    EXPECT_FALSE(c.hasStatusTask());
}

TEST_F(CopilotCoordinatorTest, StatusAnswerOfAnEarlierAccountIsDropped)
{
    // Two answers are queued in order and differ in salesMethodEnabled: true for the request of
    // the old account, false for the one of the new account. The value read at the end therefore
    // tells which answer was taken.
    ReplyGate gate;
    net->coach.script("/api/copilot/status",
                      FakeReply::json(200, R"({"salesMethodEnabled":true,"available":true})").heldBy(gate));
    ReplyGate secondGate;
    net->coach.script("/api/copilot/status",
                      FakeReply::json(200, R"({"salesMethodEnabled":false,"available":true})").heldBy(secondGate));
    CopilotCoordinator& c = make();
    auto refresh = talvo::testing::launch(c.refreshAvailability());
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    c.accountDidChange();
    // The change of account ends the waiting refresh although its answer is still held, and no
    // availability is left behind.
    ASSERT_TRUE(waitUntil([&] { return refresh.done(); }));
    EXPECT_FALSE(c.availability());
    gate.release();
    // A test call is not needed for this second request: the change of account asks for the status
    // by itself.
    ASSERT_TRUE(waitUntil([&] { return secondGate.waitingCount() == 1; }));
    EXPECT_FALSE(c.availability());
    secondGate.release();
    ASSERT_TRUE(waitUntil([&] { return c.availability().has_value(); }));
    EXPECT_FALSE(c.availability()->salesMethodEnabled);
}

TEST_F(CopilotCoordinatorTest, ReasonPrecedence)
{
    struct Case {
        const char* name;
        QByteArray status;
        int statusCode;
        std::optional<CopilotUnavailableReason> expected;
        bool effectivelyEnabled;
    };
    // An available coach has no reason, even if the answer names one. A method that is not enabled
    // also gives no reason, yet the coach stays off. An answer without a reason becomes
    // serverUnavailable. Where the call itself fails, 401 means not signed in, while 503 gives no
    // reason at all.
    const QList<Case> cases = {
        {"available", R"({"salesMethodEnabled":true,"available":true,"reason":"not_signed_in"})", 200, std::nullopt,
         true},
        {"method not enabled reads as none", R"({"salesMethodEnabled":false,"available":false,
          "reason":"sales_method_not_enabled"})",
         200, std::nullopt, false},
        {"no reason", R"({"available":false})", 200, CopilotUnavailableReason::serverUnavailable, false},
        {"consent", R"({"available":false,"reason":"ai_consent_missing"})", 200,
         CopilotUnavailableReason::aiConsentMissing, false},
        {"401 status call", R"({})", 401, CopilotUnavailableReason::notSignedIn, false},
        {"503 status call", R"({})", 503, std::nullopt, false},
    };
    for (const Case& c : cases) {
        net->coach.setDefault("/api/copilot/status", FakeReply::json(c.statusCode, c.status));
        CopilotCoordinator& coordinator = make();
        runToCompletion(coordinator.refreshAvailability());
        EXPECT_EQ(coordinator.unavailableReason(), c.expected) << c.name;
        EXPECT_EQ(coordinator.isEffectivelyEnabled(), c.effectivelyEnabled) << c.name;
        this->coordinator.reset();
        QCoreApplication::processEvents();
    }

    // The seller's own choice counts where the method is not enabled.
    net->coach.setDefault("/api/copilot/status", FakeReply::json(200, R"({"salesMethodEnabled":false,"available":false,
        "reason":"sales_method_not_enabled"})"));
    CopilotCoordinator& chosen = make();
    chosen.setEnabled(true);
    // setEnabled() starts a status request of its own. Waiting for both the answer and the end of
    // the task makes sure the check below sees the choice together with the server's view.
    ASSERT_TRUE(waitUntil([&] { return chosen.availability().has_value() && !chosen.hasStatusTask(); }));
    EXPECT_TRUE(chosen.isEffectivelyEnabled());
    this->coordinator.reset();

    // A failed status call with 401 wins over an older successful answer.
    net->coach.setDefault("/api/copilot/status", FakeReply::json(200, R"({"available":true})"));
    CopilotCoordinator& c = make();
    runToCompletion(c.refreshAvailability());
    net->coach.setDefault("/api/copilot/status", FakeReply::json(401, "{}"));
    runToCompletion(c.refreshAvailability());
    // The failed call does not erase the earlier answer: availability keeps its value, and the
    // reason has to come from the failure.
    EXPECT_TRUE(c.availability());
    EXPECT_EQ(c.unavailableReason(), CopilotUnavailableReason::notSignedIn);

    signedIn = false;
    EXPECT_EQ(c.unavailableReason(), CopilotUnavailableReason::notSignedIn);
}

// The seller's choice written elsewhere (the settings window of another
// instance, the settings file) reaches the coach as its own would: the
// current account's alone, once.
TEST_F(CopilotCoordinatorTest, TheChoiceWrittenElsewhereReachesTheCoach)
{
    net->coach.setDefault("/api/copilot/status",
                          FakeReply::json(200, R"({"salesMethodEnabled":true,"available":true})"));
    CopilotCoordinator& c = make();
    c.setEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return c.availability().has_value() && !c.hasStatusTask(); }));
    ASSERT_TRUE(c.isEffectivelyEnabled());
    // Attached after the coordinator's own setEnabled() above, so that the count starts from zero
    // with the first write from outside.
    testing::CopilotSignalCount choices(&c, &CopilotCoordinator::enabledChoiceChanged);

    // Written to the store directly, past the coordinator, as another instance would do. The
    // change is seen at once, without waiting.
    settingsStore->set(QStringLiteral("copilotEnabled.sub-1"), false);
    EXPECT_EQ(c.enabledChoice(), std::optional(false));
    EXPECT_FALSE(c.isEffectivelyEnabled());
    EXPECT_EQ(choices.count(), 1);

    // Another account's choice is not this one's.
    settingsStore->set(QStringLiteral("copilotEnabled.sub-2"), true);
    EXPECT_EQ(c.enabledChoice(), std::optional(false));

    // The coach's own choice is one change, not two.
    c.setEnabled(true);
    EXPECT_EQ(c.enabledChoice(), std::optional(true));
    EXPECT_TRUE(c.isEffectivelyEnabled());
    // The first change came from outside, this is the second. The coordinator's own write goes to
    // the same store it listens to, and that echo must not be counted again.
    EXPECT_EQ(choices.count(), 2);
    EXPECT_EQ(settingsStore->boolValue(QStringLiteral("copilotEnabled.sub-1")), std::optional(true));
}

TEST_F(CopilotCoordinatorTest, ZefGateStopsOnlyAutomaticCalls)
{
    // The gate is enforced and the service it needs is reported as not available, the combination
    // that makes the gate active. startMeeting() fetches this answer itself.
    net->coach.setDefault("/api/copilot/status",
                          FakeReply::json(200,
                                          R"({"salesMethodEnabled":true,"available":true,"gateMode":"enforce",)"
                                          R"("zefAvailable":false})"));
    CopilotCoordinator& c = startMeeting();
    EXPECT_TRUE(c.isZefGateActive());
    // Ninety lines, alternating between the two speakers and numbered to be distinct, give the
    // automatic call plenty to work on. When none is sent in 130 seconds, it is the gate that
    // stops it and not a lack of speech.
    for (int i = 0; i < 90; ++i)
        session.say(i % 2 ? meeting::SpeakerTrack::system : meeting::SpeakerTrack::microphone,
                    QStringLiteral("Parliamo del budget per il progetto numero %1").arg(i), net->clock.now(), i);
    advance(130);
    EXPECT_EQ(count("/api/copilot/sales-gaps"), 0);
    // The cards step still ran.
    EXPECT_EQ(count("/api/copilot/objection-cards"), 1);
    // A request by the seller passes the same gate, and its body says so with the mode refresh.
    c.refreshSuggestions();
    settle();
    EXPECT_EQ(count("/api/copilot/sales-gaps"), 1);
    EXPECT_EQ(bodyOf(net->coach.logOf("/api/copilot/sales-gaps")[0]).value("mode").toString(),
              QStringLiteral("refresh"));
}

TEST_F(CopilotCoordinatorTest, AutomaticCallsCarryTheTranscript)
{
    // A language with a region: en-GB in the settings is sent as en.
    settingsStore->set(QStringLiteral("meetingLanguage"), "en-GB");
    CopilotCoordinator& c = startMeeting();
    // This line is sent without its outer spaces, and the blank line after it is left out. The
    // next line kept is the loop's first, from the other speaker, so entry 0 of the transcript is
    // Io and entry 1 Interlocutore.
    session.say(meeting::SpeakerTrack::microphone, QStringLiteral("  Buongiorno, come va?  "), net->clock.now(), 0);
    session.say(meeting::SpeakerTrack::system, QStringLiteral("   "), net->clock.now(), 1);
    // Start times go on from the two lines above: i + 2 runs from 2 to 41.
    for (int i = 0; i < 40; ++i)
        session.say(i % 2 ? meeting::SpeakerTrack::microphone : meeting::SpeakerTrack::system,
                    QStringLiteral("Il budget per il trimestre è di diecimila euro, frase %1").arg(i),
                    net->clock.now().addingSeconds(i), i + 2);
    advance(130);
    ASSERT_GE(count("/api/copilot/sales-gaps"), 1);
    const QJsonObject body = bodyOf(net->coach.logOf("/api/copilot/sales-gaps")[0]);
    EXPECT_EQ(body.value("language").toString(), QStringLiteral("en"));
    const QJsonArray transcript = body.value("transcript").toArray();
    ASSERT_FALSE(transcript.isEmpty());
    EXPECT_EQ(transcript[0].toObject().value("speaker").toString(), QStringLiteral("Io"));
    EXPECT_EQ(transcript[0].toObject().value("text").toString(), QStringLiteral("Buongiorno, come va?"));
    EXPECT_EQ(transcript[1].toObject().value("speaker").toString(), QStringLiteral("Interlocutore"));
    EXPECT_FALSE(c.isUpdating());
}

TEST_F(CopilotCoordinatorTest, CandidatesOncePerMeetingAndNotWithTheSettingOff)
{
    session.meeting = calendarMeeting({attendee("io@talvo.it", true), attendee("collega@talvo.it"),
                                       attendee(" Anna@Cliente.it "), attendee("bruno@cliente.it")});
    net->coach.script("/api/copilot/deal-candidates",
                      FakeReply::json(200,
                                      R"({"candidates":[{"dealId":"d1","title":"Rinnovo","matchedContacts":2,)"
                                      R"("copilotAllowed":true}]})"));
    CopilotCoordinator& c = startMeeting();
    ASSERT_EQ(count("/api/copilot/deal-candidates"), 1);
    const QJsonObject body = bodyOf(net->coach.logOf("/api/copilot/deal-candidates")[0]);
    EXPECT_EQ(body.value("emails").toArray(), (QJsonArray{"anna@cliente.it", "bruno@cliente.it"}));
    EXPECT_EQ(body.value("title").toString(), QStringLiteral("Demo Q3"));
    EXPECT_EQ(c.calendarTitle(), QStringLiteral("Demo Q3"));
    ASSERT_TRUE(c.dealLink().proposal());
    EXPECT_EQ(c.dealLink().proposal()->kind, coach::CopilotDealProposal::Kind::propose);

    // An explicit second request in the same meeting sends nothing, so the count stays at one.
    c.requestDealCandidates();
    settle();
    EXPECT_EQ(count("/api/copilot/deal-candidates"), 1);

    // A new meeting asks again; with the setting off it does not.
    c.meetingDidEnd();
    // Changed between two meetings of the same coordinator. The count of one below is still that
    // of the first meeting, and the flag on the link shows that the new meeting did not ask.
    settingsStore->set(QStringLiteral("copilotProposeDealFromCalendar"), false);
    startMeeting();
    EXPECT_EQ(count("/api/copilot/deal-candidates"), 1);
    EXPECT_FALSE(c.dealLink().hasRequestedCandidates);
}

TEST_F(CopilotCoordinatorTest, ConfirmPreparesWithTheBriefOnceAndHoldsTheCards)
{
    session.meeting = calendarMeeting({attendee("anna@cliente.it")});
    net->coach.script("/api/copilot/deal-candidates",
                      FakeReply::json(200,
                                      R"({"candidates":[{"dealId":"d1","title":"Rinnovo","matchedContacts":2,)"
                                      R"("copilotAllowed":true}]})"));
    CopilotCoordinator& c = startMeeting();
    ASSERT_TRUE(c.dealLink().proposal());
    EXPECT_EQ(count("/api/copilot/context"), 1); // the warm-up without a deal
    EXPECT_EQ(count("/api/copilot/objection-cards"), 1);

    // Holding the prepare answer keeps the moment open in which the deal is linked but its stage
    // is still unknown. settle() cannot be used until the gate is released, since it would wait
    // for this very request.
    ReplyGate prepareGate;
    net->coach.script("/api/copilot/prepare",
                      FakeReply::json(200,
                                      R"({"dealId":"d1","items":[{"key":"budget","status":"covered",)"
                                      R"("evidence":"10k approvati"}],"stage":{"current":{"key":"qualify"},)"
                                      R"("chosen":{"key":"discovery","label":"Scoperta"},"source":"deal"}})")
                          .heldBy(prepareGate));
    // Confirming writes the link to the session at once. The requests for the deal follow on the
    // next tick, which notices the new link.
    c.confirmDeal(c.dealLink().proposal()->candidates.first());
    EXPECT_EQ(session.linkedDeal, QStringLiteral("d1"));

    net->clock.advance(1s); // the tick that sees the link
    ASSERT_TRUE(waitUntil([&] { return prepareGate.waitingCount() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return count("/api/copilot/context") == 2; }));
    const QJsonObject prepare = bodyOf(net->coach.logOf("/api/copilot/prepare")[0]);
    EXPECT_EQ(prepare.value("dealId").toString(), QStringLiteral("d1"));
    EXPECT_TRUE(prepare.value("generateBrief").toBool());
    EXPECT_TRUE(prepare.value("includeBrief").toBool());
    EXPECT_EQ(prepare.value("calendarTitle").toString(), QStringLiteral("Demo Q3"));
    // The seller has not chosen a stage yet, so none is named and the server's answer decides.
    EXPECT_FALSE(prepare.contains("stageKey"));
    EXPECT_EQ(bodyOf(net->coach.logOf("/api/copilot/context")[1]).value("dealId").toString(), QStringLiteral("d1"));

    // The deal's cards wait for the prepare answer: not on the tick 4 s after it went out, on the one at 5 s.
    for (int i = 0; i < 4; ++i) {
        net->clock.advance(1s);
        // The condition must stay false, so the wait is expected to time out. It is kept to 100 ms
        // of real time, as it is spent in full on each of the four passes.
        EXPECT_FALSE(waitUntil([&] { return count("/api/copilot/objection-cards") == 2; }, 100ms)) << i;
    }
    // The fifth second. The cards go out although the prepare answer is still held, so a slow
    // answer delays them but does not block them.
    net->clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return count("/api/copilot/objection-cards") == 2; }));
    EXPECT_EQ(bodyOf(net->coach.logOf("/api/copilot/objection-cards")[1]).value("dealId").toString(),
              QStringLiteral("d1"));

    prepareGate.release();
    settle();
    ASSERT_TRUE(c.dealLink().stage);
    // The item that the prepare answer marks as covered fills budget before anyone has spoken of
    // it.
    EXPECT_TRUE(c.state().isSeeded(coach::CopilotKey::budget));
    // The stage now known asks for the cards of that stage.
    EXPECT_EQ(count("/api/copilot/objection-cards"), 3);
    EXPECT_EQ(bodyOf(net->coach.logOf("/api/copilot/objection-cards")[2]).value("stageKey").toString(),
              QStringLiteral("discovery"));

    // A stage choice prepares again, without a new brief request.
    net->coach.setDefault("/api/copilot/prepare",
                          FakeReply::json(200,
                                          R"({"dealId":"d1","stage":{"current":{"key":"qualify"},)"
                                          R"("chosen":{"key":"proposal","label":"Proposta"},"source":"user",)"
                                          R"("open":[{"key":"discovery","sortOrder":1},)"
                                          R"({"key":"proposal","label":"Proposta","sortOrder":2}]}})"));
    // Sent without the outer spaces. The second call below names the same stage, proposal, and so
    // makes no request: the count stays at two.
    c.chooseStage(QStringLiteral("  proposal "));
    settle();
    ASSERT_EQ(count("/api/copilot/prepare"), 2);
    const QJsonObject again = bodyOf(net->coach.logOf("/api/copilot/prepare")[1]);
    EXPECT_EQ(again.value("stageKey").toString(), QStringLiteral("proposal"));
    EXPECT_FALSE(again.value("generateBrief").toBool());
    c.chooseStage(QStringLiteral("proposal"));
    settle();
    EXPECT_EQ(count("/api/copilot/prepare"), 2);

    // Ends the run and returns what the call leaves behind. The previous stage is discovery, not
    // qualify, which the answer names as the deal's current one.
    const auto summary = c.meetingDidEnd();
    ASSERT_TRUE(summary);
    ASSERT_TRUE(summary->callStage);
    EXPECT_EQ(summary->callStage->callStageKey, QStringLiteral("proposal"));
    EXPECT_EQ(summary->callStage->callStageLabel, QStringLiteral("Proposta"));
    EXPECT_EQ(summary->callStage->previousStageKey, QStringLiteral("discovery"));
    EXPECT_FALSE(c.hasRun());
}

TEST_F(CopilotCoordinatorTest, ExcludedDealBlocksTheRunAndCancelsItsCalls)
{
    // Linked before the start, so the context request sent at the start is already about this deal
    // and its refusal blocks the run at once.
    session.linkedDeal = QStringLiteral("d9");
    net->coach.setDefault("/api/copilot/context",
                          FakeReply::json(409, R"({"data":{"code":"COPILOT_DEAL_AI_EXCLUDED"}})"));
    CopilotCoordinator& c = startMeeting();
    // The block is kept for the run, and the general reason and the state shown to the views both
    // take it over.
    EXPECT_EQ(c.runBlockedReason(), CopilotUnavailableReason::dealExcluded);
    EXPECT_EQ(c.unavailableReason(), CopilotUnavailableReason::dealExcluded);
    EXPECT_EQ(c.state().unavailableReason, CopilotUnavailableReason::dealExcluded);

    // Another deal lifts the block.
    net->coach.setDefault("/api/copilot/context", FakeReply::json(200, R"({"ready":true})"));
    session.linkedDeal = QStringLiteral("d10");
    // One tick is enough to see that the linked deal is another one, ask for its context and lift
    // the block.
    advance(1);
    EXPECT_FALSE(c.runBlockedReason());
}

TEST_F(CopilotCoordinatorTest, BriefRegenerationWaitsSixHours)
{
    session.linkedDeal = QStringLiteral("d1");
    const double generated = net->clock.now().milliseconds();
    // The brief's date is the meeting's start in milliseconds. The format with no decimals writes
    // it as a plain whole number; the default format would turn a number of this size into an
    // exponent with fewer digits.
    const QByteArray prepared = QStringLiteral(R"({"dealId":"d1","brief":{"markdown":"# Brief","generatedAt":%1}})")
                                    .arg(generated, 0, 'f', 0)
                                    .toUtf8();
    net->coach.setDefault("/api/copilot/prepare", FakeReply::json(200, prepared));
    CopilotCoordinator& c = startMeeting();
    ASSERT_TRUE(c.dealLink().brief);
    ASSERT_EQ(count("/api/copilot/prepare"), 1);

    // The clock is set straight to five hours after the brief, 18000 seconds, rather than ticked
    // there. That is within the six hours, so the request is declined without asking the server.
    net->clock.setNow(meetingStart.addingSeconds(5 * 3600));
    c.regenerateBrief();
    settle();
    EXPECT_TRUE(c.briefRegenerationDeclined());
    EXPECT_EQ(count("/api/copilot/prepare"), 1);

    // Exactly six hours, 21600 seconds, is already enough: the limit itself is allowed.
    net->clock.setNow(meetingStart.addingSeconds(6 * 3600));
    c.regenerateBrief();
    // Read before settle(), while the request is under way. The flag is set by the call itself and
    // not by a later tick.
    EXPECT_TRUE(c.isRegeneratingBrief());
    settle();
    ASSERT_EQ(count("/api/copilot/prepare"), 2);
    EXPECT_TRUE(bodyOf(net->coach.logOf("/api/copilot/prepare")[1]).value("generateBrief").toBool());
    EXPECT_FALSE(c.isRegeneratingBrief());
    // The same brief date came back: declined.
    EXPECT_TRUE(c.briefRegenerationDeclined());
}

TEST_F(CopilotCoordinatorTest, PresetAnswersDeepenSpacingAndRateLimit)
{
    // The ready-made answer arrives with the cards at the start of the meeting, so asking about
    // the same topic later needs no request.
    net->coach.setDefault(
        "/api/copilot/objection-cards",
        FakeReply::json(200, R"({"askAnswers":{"priceObjection":{"answer":"Il valore","bullets":[]}}})"));
    CopilotCoordinator& c = startMeeting();
    ASSERT_TRUE(c.presetAnswer(coach::AskTopic::priceObjection));
    advance(61);

    c.ask(coach::AskTopic::priceObjection, std::nullopt);
    EXPECT_TRUE(c.askAnswerIsPreset());
    EXPECT_EQ(count("/api/copilot/ask"), 0);

    // The last argument asks for more than the ready-made answer: the same topic now goes to the
    // server, and the answer no longer counts as preset.
    c.ask(coach::AskTopic::priceObjection, std::nullopt, true);
    settle();
    ASSERT_EQ(count("/api/copilot/ask"), 1);
    EXPECT_FALSE(c.askAnswerIsPreset());
    ASSERT_TRUE(c.askAnswer());

    // Less than 12 s later nothing is sent.
    advance(5);
    c.ask(coach::AskTopic::free, QStringLiteral("Che sconto posso fare?"));
    settle();
    EXPECT_EQ(count("/api/copilot/ask"), 1);
    // With the 5 seconds above this makes 13 since the last question, past the spacing of 12, so
    // the same question is now sent. The server refuses it with 429.
    advance(8);
    net->coach.script("/api/copilot/ask", FakeReply::json(429, "{}"));
    c.ask(coach::AskTopic::free, QStringLiteral("Che sconto posso fare?"));
    settle();
    EXPECT_EQ(count("/api/copilot/ask"), 2);
    EXPECT_TRUE(c.askFailed());
    EXPECT_TRUE(c.askRateLimited());
    advance(100);
    // A refusal for too many requests holds questions back far longer than the usual 12 seconds:
    // still closed after 100 seconds, open again after 121. A question asked in between is dropped
    // and the count stays at two.
    EXPECT_FALSE(c.canAskNow());
    c.ask(coach::AskTopic::askBudget, std::nullopt);
    settle();
    EXPECT_EQ(count("/api/copilot/ask"), 2);
    advance(21);
    EXPECT_TRUE(c.canAskNow());
}

TEST_F(CopilotCoordinatorTest, StopRunClosesTheHeldCallAtTheServer)
{
    ReplyGate gate;
    // The spaces are valid JSON before the object and make the body long enough to be sent in
    // pieces with pauses. The server is then still writing when it finds that the client has gone,
    // which it counts as an abandoned reply.
    net->coach.script("/api/copilot/sales-gaps",
                      FakeReply::json(200, QByteArray(64, ' ') + "{}").heldBy(gate).sentInChunks(4, 20ms));
    CopilotCoordinator& c = startMeeting();
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Vorremmo capire i costi del servizio"), net->clock.now(),
                0);
    c.refreshSuggestions();
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_TRUE(service->isSalesGapsInFlight());
    EXPECT_TRUE(c.isUpdating());
    const auto summary = c.meetingDidEnd();
    EXPECT_TRUE(summary);
    // Ending the meeting frees the service while the server still holds its answer. The gate is
    // opened after that, so the reply meets a closed request.
    ASSERT_TRUE(waitUntil([&] { return !service->isSalesGapsInFlight(); }));
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return net->crm.server().abandonedReplies() == 1; }));

    // The next meeting's first call is accepted, and the late answer touched nothing.
    startMeeting();
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Parliamo di tempi"), net->clock.now(), 0);
    c.refreshSuggestions();
    settle();
    // One call of the ended meeting and one of the new one. Had the cancelled call kept the
    // service busy, the second would not have been sent.
    EXPECT_EQ(count("/api/copilot/sales-gaps"), 2);
    EXPECT_FALSE(c.state().error);
}

TEST_F(CopilotCoordinatorTest, LateAnswersAfterTheMeetingEndsAreDropped)
{
    session.meeting = calendarMeeting({attendee("anna@cliente.it")});
    ReplyGate gate;
    net->coach.script("/api/copilot/deal-candidates",
                      FakeReply::json(200,
                                      R"({"candidates":[{"dealId":"d1","matchedContacts":2,)"
                                      R"("copilotAllowed":true}]})")
                          .heldBy(gate));
    // Done by hand and not with startMeeting(), whose settle() would wait for the candidates that
    // the gate holds back.
    meetingStart = net->clock.now();
    session.started = meetingStart;
    CopilotCoordinator& c = make();
    c.meetingDidStart();
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    // The meeting ends while its request is open and the answer is released afterwards. One good
    // candidate is in that answer, so an empty list shows that it was not taken over.
    c.meetingDidEnd();
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return !c.hasDealTask(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.dealLink().candidates.isEmpty());
    EXPECT_FALSE(c.dealLink().proposal());
}

TEST_F(CopilotCoordinatorTest, SummaryIsKeptForItsMeeting)
{
    CopilotCoordinator& c = make();
    // A meeting without a summary is still remembered by its id. The general getters then give
    // empty values, and asking for the items of M1 gives nothing at all, which differs from an
    // empty list.
    c.recordSummary(std::nullopt, QStringLiteral("M1"));
    EXPECT_EQ(c.lastSummaryMeetingID(), QStringLiteral("M1"));
    EXPECT_TRUE(c.lastSummaryItems().isEmpty());
    EXPECT_FALSE(c.lastSummaryNotEvaluated());
    EXPECT_FALSE(c.lastSummarySingleTrack());
    EXPECT_FALSE(c.summaryItems(QStringLiteral("M1")));

    CopilotCoordinator::MeetingSummary summary;
    // One item with default values is enough: what counts is that the list is there, not what it
    // holds.
    summary.gaps = QList<coach::CopilotItem>{coach::CopilotItem{}};
    c.recordSummary(summary, QStringLiteral("M2"));
    EXPECT_TRUE(c.summaryItems(QStringLiteral("M2")));
    // One summary is held at a time, and items are handed out just for the id it was recorded
    // with. Changing the account forgets it altogether.
    EXPECT_FALSE(c.summaryItems(QStringLiteral("M1")));
    c.accountDidChange();
    EXPECT_FALSE(c.lastSummaryMeetingID());
    EXPECT_EQ(c.objectiveScope(), QStringLiteral("none:none"));
}

TEST_F(CopilotCoordinatorTest, ProvisionalObjectionIsConfirmedOrWithdrawn)
{
    struct Case {
        const char* name;
        QByteArray answer;
        bool confirmed;
    };
    // The same sentence is judged in two ways by the server. If it agrees, the objection becomes a
    // real one; if it answers none, the provisional one disappears and no objection remains.
    const QList<Case> cases = {
        {"confirmed", R"({"decision":"objection","type":"price","confidence":0.9})", true},
        {"withdrawn", R"({"decision":"none"})", false},
    };
    for (const Case& c : cases) {
        net->coach.script("/api/copilot/objection", FakeReply::json(200, c.answer));
        CopilotCoordinator& coordinator = startMeeting();
        advance(2);
        session.say(meeting::SpeakerTrack::system, QStringLiteral("Guardi, per noi è troppo caro."), net->clock.now(),
                    2);
        // The card shows at once, before the server has answered.
        ASSERT_TRUE(coordinator.state().provisionalObjection) << c.name;
        EXPECT_EQ(coordinator.state().provisionalObjection->type, coach::CopilotObjectionType::price);
        // Waits for the objection check by name, because settle() does not cover it.
        ASSERT_TRUE(waitUntil([&] { return !coordinator.hasObjectionTask(); })) << c.name;
        // The last entry, since both passes share one server and its log keeps the request of the
        // first.
        const QJsonObject body = bodyOf(net->coach.logOf("/api/copilot/objection").last());
        EXPECT_EQ(body.value("hint").toString(), QStringLiteral("price")) << c.name;
        EXPECT_EQ(coordinator.state().objection.has_value(), c.confirmed) << c.name;
        if (c.confirmed) {
            EXPECT_EQ(coordinator.state().objection->type, coach::CopilotObjectionType::price);
        } else {
            EXPECT_FALSE(coordinator.state().provisionalObjection) << c.name;
        }
        coordinator.meetingDidEnd();
        this->coordinator.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(CopilotCoordinatorTest, ObservedFieldsNotifyOnlyOnRealChanges)
{
    CopilotCoordinator& c = make();
    int updates = 0;
    int states = 0;
    int progress = 0;
    QObject::connect(&c, &CopilotCoordinator::isStoppedForAccountChangeChanged, [&] { ++updates; });
    QObject::connect(&c, &CopilotCoordinator::stateChanged, [&] { ++states; });
    QObject::connect(&c, &CopilotCoordinator::objectiveProgressChanged, [&] { ++progress; });
    // The flag was false and stays false, so its signal must not fire.
    c.accountDidChange(); // no meeting: stays false
    EXPECT_EQ(updates, 0);
    // Taken as a base because the change of account may itself have changed the state.
    const int statesBefore = states;
    c.markAsked(coach::CopilotKey::budget); // an event always notifies
    c.markAsked(coach::CopilotKey::budget);
    EXPECT_EQ(states, statesBefore + 2);
    settle();
    startMeeting();
    // The recording phase is what makes the next change of account count as one during a meeting
    // and raises the stop flag.
    session.sessionState = RecordingPhase::recording;
    const int progressBefore = progress;
    // No objective with this id was added, yet the removal syncs the objectives and the signal
    // fires once.
    c.removeObjective(QStringLiteral("none")); // every objective sync notifies
    EXPECT_EQ(progress, progressBefore + 1);
    c.accountDidChange(); // during a recording
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(c.isStoppedForAccountChange());
    // After the stop a question is not sent, so the count of requests stays at zero.
    c.ask(coach::AskTopic::free, QStringLiteral("Come rispondo?"));
    settle();
    EXPECT_EQ(count("/api/copilot/ask"), 0);
}

TEST_F(CopilotCoordinatorTest, TickResetsTheCoachWhenTheSessionIsIdle)
{
    CopilotCoordinator& c = startMeeting();
    ASSERT_TRUE(c.hasLoopTask());
    // Finishing is not idle: the run has to survive this phase, in which the recording is being
    // wrapped up. The first tick that sees idle ends both the run and the loop, without a call of
    // meetingDidEnd().
    session.sessionState = RecordingPhase::finishing;
    advance(2);
    EXPECT_TRUE(c.hasRun());
    session.sessionState = RecordingPhase::idle;
    advance(1);
    EXPECT_FALSE(c.hasRun());
    EXPECT_FALSE(c.hasLoopTask());
}

TEST_F(CopilotCoordinatorTest, ResolvedObjectionNoticeShowsForTwoSeconds)
{
    // Two answers used in order: the first check confirms the price objection, the second finds no
    // new one and declares the open one resolved.
    net->coach.script("/api/copilot/objection", FakeReply::json(200, R"({"decision":"objection","type":"price"})"));
    net->coach.script("/api/copilot/objection", FakeReply::json(200, R"({"decision":"none","resolved":true})"));
    CopilotCoordinator& c = startMeeting();
    advance(2);
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Per noi è troppo caro."), net->clock.now(), 2);
    ASSERT_TRUE(waitUntil([&] { return c.state().objection.has_value(); }));
    advance(4);
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Adesso non è il momento."), net->clock.now(), 8);
    ASSERT_TRUE(waitUntil([&] { return c.resolvedNotice().has_value(); }));
    // The request names the objection that was open when it was sent, so the server can tell what
    // its resolved refers to.
    EXPECT_EQ(bodyOf(net->coach.logOf("/api/copilot/objection").last()).value("openObjectionType").toString(),
              QStringLiteral("price"));
    EXPECT_EQ(c.resolvedNotice(), coach::CopilotObjectionType::price);
    EXPECT_FALSE(c.state().objection);
    // The clock stood still while the notice appeared, so its two seconds are counted from here:
    // present at 1.9 seconds, gone at 2.0.
    net->clock.advance(1900ms);
    EXPECT_FALSE(waitUntil([&] { return !c.resolvedNotice().has_value(); }, 100ms));
    net->clock.advance(100ms);
    ASSERT_TRUE(waitUntil([&] { return !c.resolvedNotice().has_value(); }));
}

TEST_F(CopilotCoordinatorTest, SecondResolutionRestartsTheResolvedNotice)
{
    net->coach.script("/api/copilot/objection", FakeReply::json(200, R"({"decision":"objection","type":"price"})"));
    CopilotCoordinator& c = startMeeting();
    advance(2);
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Per noi è troppo caro."), net->clock.now(), 2);
    ASSERT_TRUE(waitUntil([&] { return c.state().objection.has_value(); }));

    // The second check, asked while the price objection is open, answers late: it resolves the price
    // objection and confirms the timing one.
    ReplyGate gate;
    net->coach.script("/api/copilot/objection",
                      FakeReply::json(200, R"({"decision":"objection","type":"timing","resolved":true})").heldBy(gate));
    advance(4);
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Adesso non è il momento."), net->clock.now(), 8);
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    // Works although an answer is held, since settle() does not wait for the objection check.
    advance(3);
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return !c.hasObjectionTask(); }));
    // One answer does two things. The notice names the price objection, which was open when the
    // question was asked, and timing takes its place as the open one.
    ASSERT_EQ(c.resolvedNotice(), coach::CopilotObjectionType::price);
    ASSERT_TRUE(c.state().objection);
    ASSERT_EQ(c.state().objection->type, coach::CopilotObjectionType::timing);

    // One second later a third check, asked while the timing objection is open, resolves that one too.
    net->coach.script("/api/copilot/objection", FakeReply::json(200, R"({"decision":"none","resolved":true})"));
    advance(1);
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Deve approvarlo il direttore."), net->clock.now(), 13);
    // The notice changes from price to timing one second after it first appeared, so the first
    // clearing is due one second from now and the second one two seconds from now.
    ASSERT_TRUE(waitUntil([&] { return c.resolvedNotice() == coach::CopilotObjectionType::timing; }));
    EXPECT_EQ(bodyOf(net->coach.logOf("/api/copilot/objection").last()).value("openObjectionType").toString(),
              QStringLiteral("timing"));
    EXPECT_FALSE(c.state().objection);

    // The first notice's clearing, due 2 s after the first resolution, no longer applies:
    // the second notice stays a full 2 s.
    net->clock.advance(1900ms);
    // By now the first clearing time has passed by 0.9 seconds. The notice is still there, and
    // still names timing, so the second resolution has taken over from the first timer.
    EXPECT_FALSE(waitUntil([&] { return !c.resolvedNotice().has_value(); }, 100ms));
    EXPECT_EQ(c.resolvedNotice(), coach::CopilotObjectionType::timing);
    net->clock.advance(100ms);
    ASSERT_TRUE(waitUntil([&] { return !c.resolvedNotice().has_value(); }));
}

// Whether the rule's question is on the strip or waiting for the counterpart to finish.
bool ruleOffered(const CopilotCoordinator& c, const QString& ruleID)
{
    // Compares the kind of source as well as the id, so that a suggestion from elsewhere does not
    // count as the rule's.
    const auto fromRule = [&](const coach::CopilotSuggestion& s) {
        return s.source.kind == coach::CopilotSuggestionSource::Kind::rule && s.source.ruleId == ruleID;
    };
    if (c.state().suggestion && fromRule(*c.state().suggestion))
        return true;
    if (!c.state().queued)
        return false;
    // The waiting entry can be of another type than a suggestion. get_if then gives null, and the
    // answer is false.
    const auto* queued = std::get_if<coach::CopilotSuggestion>(&*c.state().queued);
    return queued && fromRule(*queued);
}

TEST_F(CopilotCoordinatorTest, RulesArrivingMidCallStaySilentOnEarlierSpeech)
{
    // The silence at the start of a call is switched off, so that a rule not showing can be put
    // down to the rule itself.
    settingsStore->set(QStringLiteral("copilotStartupSilence"), false);
    const QString rule = QStringLiteral("obiettivi");
    CopilotCoordinator& c = startMeeting();
    ASSERT_EQ(count("/api/copilot/objection-cards"), 1); // the first playbook carries no rules
    advance(2);
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Il nostro obiettivo è aprire due filiali."),
                net->clock.now(), 2);
    advance(2);
    EXPECT_FALSE(ruleOffered(c, rule));

    // The deal linked now has a playbook whose rule listens for what was already said.
    net->coach.setDefault("/api/copilot/objection-cards",
                          FakeReply::json(200,
                                          R"({"rulesMode":"on","rulesVersion":"v1","rules":[{"id":"obiettivi",)"
                                          R"("kind":"question","key":"goals","when":{"say":[{"who":"client",)"
                                          R"("words":["obiettivo"]}]},"output":{"question":"Quali risultati )"
                                          R"(vi aspettate?"},"cooldown_seconds":0,"max_per_call":5}]})"));
    session.linkedDeal = QStringLiteral("d1");
    // Enough for the tick that sees the new link and for the five seconds that a deal's cards may
    // wait for the prepare answer.
    advance(7);
    ASSERT_EQ(count("/api/copilot/objection-cards"), 2);
    ASSERT_EQ(c.objectionCards().rules.size(), 1);
    advance(3);
    EXPECT_FALSE(ruleOffered(c, rule)) << "speech heard before the rule arrived fired it";

    // Only speech after the rule arrived can fire it.
    session.say(meeting::SpeakerTrack::system, QStringLiteral("Un altro obiettivo è ridurre i costi."),
                net->clock.now(), 16);
    advance(1);
    // The same word, obiettivo, in a line said after the rule arrived. One tick is enough for the
    // question to be offered or queued.
    EXPECT_TRUE(ruleOffered(c, rule));
}

TEST_F(CopilotCoordinatorTest, RulesLookBackOverTheWholeCall)
{
    settingsStore->set(QStringLiteral("copilotStartupSilence"), false);
    net->coach.setDefault("/api/copilot/objection-cards",
                          FakeReply::json(200,
                                          R"({"rulesMode":"on","rules":[{"id":"monologo","kind":"nudge",)"
                                          R"("key":"goals","when":{"seller_monologue_seconds":20},)"
                                          R"("output":{"question":"Fai parlare il cliente"},)"
                                          R"("cooldown_seconds":0,"max_per_call":1}]})"));
    const QString rule = QStringLiteral("monologo");
    CopilotCoordinator& c = startMeeting();
    ASSERT_EQ(c.objectionCards().rules.size(), 1);
    // The seller talks on, one line a second; each line alone is short, together they pass 20 s.
    struct Line {
        const char* text;
        double start;
        bool fires;
    };
    // The times are positions in the call: 0, 8 and 18 seconds. The clock itself moves one second
    // per line, three in all, so the 20 seconds of the rule can be reached just by adding up the
    // lines. The third one takes the monologue past the limit.
    const QList<Line> lines = {
        {"Le presento la nostra piattaforma.", 0, false},
        {"Gestisce ordini, magazzino e fatture.", 8, false},
        {"E si collega ai vostri sistemi in un giorno.", 18, true},
    };
    for (const Line& line : lines) {
        session.say(meeting::SpeakerTrack::microphone, QString::fromUtf8(line.text), net->clock.now(), line.start);
        // The tick after the line checks the rules, so each expectation belongs to the line just
        // said.
        advance(1);
        EXPECT_EQ(ruleOffered(c, rule), line.fires) << line.text;
    }
}

} // namespace talvo::desk
