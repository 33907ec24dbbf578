// Each part of the in-call coach built on its own: the run it reads is a
// scripted view, the session a scripted one, the coach service the real
// client against the fake CRM service, time the test clock. Each test is
// about what the part alone decides.

#include "Talvo_Desk/Copilot/CopilotDealFollower.h"
#include "Talvo_Desk/Copilot/CopilotObjectionLane.h"
#include "Talvo_Desk/Copilot/CopilotPacing.h"
#include "Talvo_Desk/Copilot/CopilotPlaybook.h"
#include "Talvo_Desk/Copilot/CopilotPreparation.h"
#include "Talvo_Desk/Copilot/CopilotQuestionPane.h"
#include "Talvo_Desk/tests/CoachNetworkFixture.h"
#include "Talvo_Desk/tests/CopilotDoubles.h"

#include "TestSupport/Coroutines.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using talvo::testing::waitUntil;

namespace talvo::desk {
namespace {

using coach::CopilotState;
using testing::CopilotSignalCount;
using testing::ScriptedCopilotSession;
using testing::ScriptedRunView;
using CoachEvent = CopilotState::Event;

// Looks only at which alternative of the event variant is held, not at its contents.
template <class T>
qsizetype countOf(const QList<CoachEvent>& events)
{
    return std::count_if(events.cbegin(), events.cend(),
                         [](const CoachEvent& event) { return std::holds_alternative<T>(event.value); });
}

// The parts under test are locals of each test body, so they are destroyed before TearDown() runs
// and before the members here that they refer to.
class CopilotPartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's start, the session's start and the view's clock all come from the same test
        // clock, so elapsed times agree whichever of them a part reads.
        start = net.clock.now();
        session.started = start;
        view.clockNow = [this] { return net.clock.now(); };
    }

    // Runs after the test body's locals are gone but before net is destroyed, which is the window
    // in which leftover coroutines can still finish.
    void TearDown() override
    {
        // Cancelled sleeps and calls resume through the event loop: let them end while the clock still exists.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The run as the coordinator begins it, for the parts that only read it.
    static coach::CopilotRun makeRun(Date startedAt)
    {
        using namespace coach;
        // Only builds the run. A test whose part reads the run must store it in view.currentRun;
        // the pacing tests start theirs through CopilotPacing::begin() instead.
        return CopilotRun(
            startedAt, CopilotFrequency::everyPause,
            CopilotCadence::Configuration::make(std::nullopt, CopilotFrequency::everyPause, 2.5, 60, 30, 300),
            TranscriptDelta::Configuration::make(200, 11800, 20));
    }

    // The coordinator's `send`: the event reaches the coach state the view shows.
    std::function<void(const CoachEvent&)> recordAndReduce()
    {
        // Does two jobs: sent keeps the history for countOf(), while the reduced state is what the
        // part reads back through the view. The lambda refers to the fixture, so hooks holding it
        // must not outlive the test.
        return [this](const CoachEvent& event) {
            sent.append(event);
            view.coachState.reduce(event, net.clock.now());
        };
    }

    void say(meeting::SpeakerTrack track, const QString& text, double start)
    {
        // The arrival is the test clock's current time, while start is the position in the
        // recording. The two are independent: forty phrases said in one loop share an arrival but
        // start at 0 to 39.
        session.say(track, text, net.clock.now(), start);
    }

    void passSeconds(int count)
    {
        // Goes second by second and lets events run in between, so work that sets its next sleep
        // only after waking can do so before the clock moves again. One jump of the whole span
        // would not give it that chance.
        for (int i = 0; i < count; ++i) {
            net.clock.advance(1s);
            QCoreApplication::processEvents();
        }
    }

    qsizetype count(const char* path) const { return net.coach.count(QString::fromLatin1(path)); }
    QJsonObject lastBody(const char* path) const
    {
        // Needs at least one logged request, because last() on an empty list is invalid; callers
        // first wait until the call has reached the gate or finished. A body that is not JSON
        // gives an empty object, and its values read as empty strings.
        return QJsonDocument::fromJson(net.coach.logOf(QString::fromLatin1(path)).last().body).object();
    }

    // Declared before service, which is built from its transport: members are constructed in this
    // order and destroyed in reverse, so the network outlives the client.
    testing::CoachNetwork net;
    coach::CopilotService service{net.transport()};
    ScriptedCopilotSession session;
    ScriptedRunView view;
    // Never cleared during a test, so the counts taken from it are totals since the test began.
    QList<CoachEvent> sent;
    Date start;
};

// ---------------------------------------------------------------- pacing

TEST_F(CopilotPartTest, PacingTicksEverySecondOnlyWhileTheRunAndTheChoiceHold)
{
    int ticks = 0;
    CopilotPacing::Hooks hooks;
    hooks.tick = [&] { ++ticks; };
    CopilotPacing pacing(view, session, service, net.clock, hooks);
    // Attached before the first updateLoop(), so the count of 1 below also shows that the refused
    // start sent no signal.
    CopilotSignalCount tasks(&pacing, &CopilotPacing::tasksChanged);

    // No run: no loop.
    pacing.updateLoop();
    EXPECT_FALSE(pacing.hasLoopTask());

    pacing.begin(start, coach::CopilotFrequency::everyPause, false);
    pacing.updateLoop();
    pacing.updateLoop(); // one loop, however often asked
    ASSERT_TRUE(pacing.hasLoopTask());
    EXPECT_EQ(tasks.count(), 1);
    // Waits for each tick before moving the clock again, so a missing or doubled tick is caught at
    // the second where it happens; the streamed number names that second.
    for (int expected = 1; expected <= 3; ++expected) {
        net.clock.advance(1s);
        ASSERT_TRUE(waitUntil([&] { return ticks == expected; })) << expected;
    }

    // The seller switches the coach off: the loop ends and ticks no more.
    view.choice = false;
    // The same call that starts the loop also ends it, going by what the view says at that moment.
    pacing.updateLoop();
    EXPECT_FALSE(pacing.hasLoopTask());
    // One signal for the loop's start and one for its end.
    EXPECT_EQ(tasks.count(), 2);
    passSeconds(3);
    // Passes only if the condition stays false for the whole wait. Three ticks came before the
    // switch-off, so a fourth would be the sign of a loop still running.
    EXPECT_FALSE(waitUntil([&] { return ticks > 3; }, 100ms));
}

struct SalesGapsCase {
    const char* name;
    // Chooses whether the generation moves on while the reply is held back.
    bool runEndsMeanwhile;
};

class PacingSalesGaps : public CopilotPartTest, public ::testing::WithParamInterface<SalesGapsCase> {};

TEST_P(PacingSalesGaps, AnAnswerCountsOnlyForTheRunThatAsked)
{
    std::optional<coach::CopilotObjectionType> notice;
    CopilotPacing::Hooks hooks;
    hooks.send = recordAndReduce();
    hooks.syncObjectiveProgress = [] {};
    hooks.applyObjectiveStatus = [](auto&&...) {};
    // Any call is an error here, since both cases get a 200 answer. ADD_FAILURE marks the test
    // failed but lets it go on.
    hooks.blockRun = [](coach::CopilotUnavailableReason) { ADD_FAILURE() << "the run was blocked"; };
    hooks.showResolvedNotice = [&](coach::CopilotObjectionType type) { notice = type; };
    CopilotPacing pacing(view, session, service, net.clock, hooks);
    pacing.begin(start, coach::CopilotFrequency::everyPause, false);
    // Even indexes speak on the microphone track and odd ones on the system track, so the sides
    // alternate. The number in the text keeps the phrases different from one another.
    for (int i = 0; i < 40; ++i)
        say(i % 2 ? meeting::SpeakerTrack::system : meeting::SpeakerTrack::microphone,
            QStringLiteral("Il budget per il trimestre è di diecimila euro, frase %1").arg(i), i);
    // The phrases arrived before these steps, so they are 61 seconds old when the suggestions are
    // requested.
    passSeconds(61);

    ReplyGate gate;
    // The gate keeps the reply back until release(), which leaves a window for checking the state
    // in flight and for ending the run before the answer lands.
    net.coach.script("/api/copilot/sales-gaps",
                     FakeReply::json(200, R"({"items":[],"gate":"evaluated","consumed":true})").heldBy(gate));
    CopilotSignalCount updating(&pacing, &CopilotPacing::isUpdatingChanged);
    pacing.requestSuggestionsIfDue(coach::CopilotRun::Trigger::onRequest, coach::CopilotRequestMode::refresh,
                                   std::nullopt);
    // The request goes out through the event loop. Waiting until it stands at the gate makes sure
    // there is a logged body for lastBody() to read.
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_TRUE(pacing.isUpdating());
    EXPECT_TRUE(pacing.hasCallTask());
    EXPECT_EQ(updating.count(), 1);
    EXPECT_EQ(lastBody("/api/copilot/sales-gaps").value("mode").toString(), QStringLiteral("refresh"));

    // The view goes from generation 1 to 2 between question and answer, and that is all the part
    // gets to see of the run's end.
    if (GetParam().runEndsMeanwhile)
        ++view.runGeneration;
    gate.release();
    if (GetParam().runEndsMeanwhile) {
        // The ended run's answer changes nothing: the owner stops the waiting when it ends the run.
        EXPECT_FALSE(waitUntil([&] { return countOf<CoachEvent::ResponseReceived>(sent) > 0; }, 300ms));
        // A stale answer does not even clear the waiting flag. That is left to whoever ends the
        // run, hence the two stop calls that follow.
        EXPECT_TRUE(pacing.isUpdating());
        pacing.stopCalls();
        pacing.stopWaiting();
        EXPECT_FALSE(pacing.hasCallTask());
    } else {
        // In the same run nobody has to step in: the answer itself ends the task and clears the
        // updating flag.
        ASSERT_TRUE(waitUntil([&] { return !pacing.hasCallTask(); }));
        EXPECT_EQ(countOf<CoachEvent::ResponseReceived>(sent), 1);
        EXPECT_FALSE(pacing.inFlightOpenObjection());
    }
    EXPECT_FALSE(pacing.isUpdating());
    // Two in both cases: once when the request went out and once when the waiting ended, be it by
    // the answer or by stopWaiting().
    EXPECT_EQ(updating.count(), 2);
    // The reply carries no items, so no objection may be announced as resolved.
    EXPECT_FALSE(notice);
}

// The lambda makes the case name the test's suffix, as in
// Runs/PacingSalesGaps.AnAnswerCountsOnlyForTheRunThatAsked/SameRun. GoogleTest needs these names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, PacingSalesGaps,
                         ::testing::Values(SalesGapsCase{"SameRun", false}, SalesGapsCase{"RunEnded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- question pane

TEST_F(CopilotPartTest, QuestionPaneAnswersFromThePlaybookFirstAndDropsAnEndedRunsAnswer)
{
    view.currentRun = makeRun(start);
    // Gives a ready answer to the price topic, which the first question below asks about.
    view.cards.askAnswers.insert(coach::AskTopic::priceObjection, coach::AskResponse{QStringLiteral("Il valore"), {}});
    int asked = 0;
    QList<std::optional<coach::CopilotServiceError>> finished;
    CopilotQuestionPane::Hooks hooks;
    // The pace's permission to ask: true lets the question out, false refuses it, as the last part
    // of this test shows. Counting the calls shows which questions got as far as asking for it.
    hooks.beginAsk = [&] {
        ++asked;
        return true;
    };
    // An empty optional means the question ended well; otherwise it carries the error.
    hooks.finishAsk = [&](const std::optional<coach::CopilotServiceError>& error) { finished.append(error); };
    hooks.updateRequestFlags = [] {};
    hooks.transcript = [] {
        return QList<coach::CopilotUtterance>{{QStringLiteral("Io"), QStringLiteral("Salve"), 1}};
    };
    hooks.blockRun = [](coach::CopilotUnavailableReason) { ADD_FAILURE() << "the run was blocked"; };
    hooks.send = recordAndReduce();
    CopilotQuestionPane pane(view, session, service, hooks);
    CopilotSignalCount changes(&pane, &CopilotQuestionPane::askChanged);

    // The playbook's ready answer: no question to the service, the pace untouched.
    pane.ask(coach::AskTopic::priceObjection, std::nullopt, false);
    EXPECT_TRUE(pane.answerIsPreset());
    ASSERT_TRUE(pane.answer());
    EXPECT_EQ(pane.answer()->answer, QStringLiteral("Il valore"));
    // A ready answer never asks for permission, so it cannot use up the pace's allowance.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(changes.count(), 1);

    // A question the playbook cannot answer goes out; the run ends before its answer comes.
    ReplyGate gate;
    net.coach.script("/api/copilot/ask", FakeReply::json(200, R"({"answer":"Tardi","bullets":[]})").heldBy(gate));
    pane.ask(coach::AskTopic::free, QStringLiteral("Che sconto posso fare?"), false);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(pane.isAsking());
    // The ready answer shown before is cleared as soon as the new question goes out, so an old
    // answer never stands under a new question.
    EXPECT_FALSE(pane.answer());
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_EQ(lastBody("/api/copilot/ask").value("question").toString(), QStringLiteral("Che sconto posso fare?"));
    ++view.runGeneration;
    gate.release();
    EXPECT_FALSE(waitUntil([&] { return pane.answer().has_value(); }, 300ms));
    // The dropped answer is not reported to the pace either, neither as a success nor as a
    // failure.
    EXPECT_TRUE(finished.isEmpty());
    // As in the pacing test, the part goes on waiting after a stale answer until its owner ends
    // both the request and the waiting.
    pane.stopRequest();
    pane.stopWaiting();
    EXPECT_FALSE(pane.isAsking());

    // In the current run the answer shows and the pace hears the question ended well.
    pane.ask(coach::AskTopic::free, QStringLiteral("E il budget?"), false);
    // This question is asked under generation 2, which is still current when the answer comes, so
    // it needs no other reset after the ended run.
    ASSERT_TRUE(waitUntil([&] { return !pane.isAsking(); }));
    ASSERT_TRUE(pane.answer());
    // The held reply served the previous question only. This text is set nowhere in the test: it
    // is the network fixture's standing answer for the path.
    EXPECT_EQ(pane.answer()->answer, QStringLiteral("Risposta del coach"));
    EXPECT_FALSE(pane.answerIsPreset());
    // Two questions have gone out by now but only this one was reported, without an error.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished[0]);
    EXPECT_FALSE(pane.hasTask());

    // The pace refuses a question: nothing goes out and nothing changes.
    hooks.beginAsk = [] { return false; };
    // A second pane takes the changed hooks and starts with no topic or answer, so whatever the
    // refusal might change would show.
    CopilotQuestionPane refused(view, session, service, hooks);
    CopilotSignalCount refusedChanges(&refused, &CopilotQuestionPane::askChanged);
    refused.ask(coach::AskTopic::askBudget, std::nullopt, false);
    EXPECT_FALSE(refused.isAsking());
    EXPECT_FALSE(refused.topic());
    // The two free questions only: the ready answer and the refused question sent nothing.
    EXPECT_EQ(count("/api/copilot/ask"), 2);
    EXPECT_EQ(refusedChanges.count(), 0);
}

// One failing reply with what the pane must make of it. An empty blocked means the run goes on.
struct AskFailureCase {
    const char* name;
    FakeReply reply;
    bool failed;
    bool rateLimited;
    std::optional<coach::CopilotUnavailableReason> blocked;
};

class QuestionPaneFailures : public CopilotPartTest, public ::testing::WithParamInterface<AskFailureCase> {};

TEST_P(QuestionPaneFailures, AFailedQuestionSaysWhyAndBlocksOnlyForTheRunsOwnReasons)
{
    view.currentRun = makeRun(start);
    const AskFailureCase& c = GetParam();
    std::optional<coach::CopilotUnavailableReason> blocked;
    QList<std::optional<coach::CopilotServiceError>> finished;
    CopilotQuestionPane::Hooks hooks;
    hooks.beginAsk = [] { return true; };
    hooks.finishAsk = [&](const std::optional<coach::CopilotServiceError>& error) { finished.append(error); };
    hooks.updateRequestFlags = [] {};
    // An empty transcript does not keep the question from going out; the failures checked below
    // come from the service's reply.
    hooks.transcript = [] { return QList<coach::CopilotUtterance>(); };
    hooks.blockRun = [&](coach::CopilotUnavailableReason reason) { blocked = reason; };
    hooks.send = recordAndReduce();
    CopilotQuestionPane pane(view, session, service, hooks);
    net.coach.script("/api/copilot/ask", c.reply);

    pane.ask(coach::AskTopic::free, QStringLiteral("Che sconto posso fare?"), false);
    ASSERT_TRUE(waitUntil([&] { return !pane.isAsking(); }));
    EXPECT_EQ(pane.failed(), c.failed);
    EXPECT_EQ(pane.rateLimited(), c.rateLimited);
    EXPECT_FALSE(pane.answer());
    EXPECT_EQ(blocked, c.blocked);
    // The coach state hears of a failure only when it blocks the run: one event for the excluded
    // deal, none for 429 or 503.
    EXPECT_EQ(countOf<CoachEvent::CallFailed>(sent), c.blocked ? 1 : 0);
    // Unlike the coach state, the pace hears of each failure exactly once, so it can close the
    // question it allowed.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0]);
}

// A 429 sets both flags, a 503 only the general one. The 409 blocks the run because of the code in
// its body, which is read as dealExcluded.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuestionPaneFailures,
    ::testing::Values(AskFailureCase{"RateLimited", FakeReply::json(429, "{}"), true, true, std::nullopt},
                      AskFailureCase{"ServerDown", FakeReply::json(503, "{}"), true, false, std::nullopt},
                      AskFailureCase{"DealExcluded",
                                     FakeReply::json(409, R"({"data":{"code":"COPILOT_DEAL_AI_EXCLUDED"}})"), true,
                                     false, coach::CopilotUnavailableReason::dealExcluded}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- objection lane

TEST_F(CopilotPartTest, ObjectionLaneShowsASuspectedObjectionAtOnceAndDropsAnEndedRunsCheck)
{
    view.currentRun = makeRun(start);
    CopilotObjectionLane::Hooks hooks;
    hooks.send = recordAndReduce();
    CopilotObjectionLane lane(view, session, service, net.clock, hooks);
    lane.begin(start);
    // Two seconds pass so that the phrase said next, with start 2, also arrives two seconds into
    // the run.
    passSeconds(2);

    ReplyGate gate;
    net.coach.script("/api/copilot/objection",
                     FakeReply::json(200, R"({"decision":"objection","type":"price"})").heldBy(gate));
    say(meeting::SpeakerTrack::system, QStringLiteral("Per noi è troppo caro."), 2);
    lane.run();
    // Checked straight after run() with no event processing in between: the suspicion comes from
    // the part itself, not from the service, whose reply is still held.
    EXPECT_EQ(countOf<CoachEvent::ObjectionSuspected>(sent), 1);
    ASSERT_TRUE(view.coachState.provisionalObjection);
    EXPECT_EQ(view.coachState.provisionalObjection->type, coach::CopilotObjectionType::price);
    EXPECT_TRUE(lane.hasTask());
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));

    // The run ends before the service answers: its confirmation never shows.
    ++view.runGeneration;
    gate.release();
    EXPECT_FALSE(waitUntil([&] { return countOf<CoachEvent::ObjectionConfirmed>(sent) > 0; }, 300ms));
    // Ends the pending check and drops the lane, so the next run has to call begin() again.
    lane.stop();
    EXPECT_FALSE(lane.hasTask());
    EXPECT_FALSE(lane.lane());

    // While the coach is silenced for the call nothing is screened.
    view.coachState.isSilencedForCall = true;
    // A fresh lane is begun on purpose: without one, the silence would not be the only thing that
    // could hold back the screening.
    lane.begin(net.clock.now());
    say(meeting::SpeakerTrack::system, QStringLiteral("Costa davvero troppo per noi."), 4);
    lane.run();
    // The totals still hold the first phrase's single event and request; the second phrase added
    // nothing to either.
    EXPECT_EQ(countOf<CoachEvent::ObjectionSuspected>(sent), 1);
    EXPECT_EQ(count("/api/copilot/objection"), 1);
}

TEST_F(CopilotPartTest, ObjectionLaneResolvedNoticeLastsTwoSecondsFromItsLatestShowing)
{
    // Empty hooks are enough, because showing and clearing the notice touches only the lane's own
    // state and the clock.
    CopilotObjectionLane lane(view, session, service, net.clock, {});
    CopilotSignalCount changes(&lane, &CopilotObjectionLane::inFlightChanged);
    lane.showResolvedNotice(coach::CopilotObjectionType::price);
    EXPECT_EQ(lane.resolvedNotice(), coach::CopilotObjectionType::price);
    EXPECT_EQ(changes.count(), 1);

    // The timeline: price shows at 0 s and timing replaces it at 1.5 s. Price's clearing would
    // fall at 2 s, yet at 2.5 s timing is still there; its own two seconds end at 3.5 s.
    net.clock.advance(1500ms);
    QCoreApplication::processEvents();
    lane.showResolvedNotice(coach::CopilotObjectionType::timing);
    EXPECT_EQ(lane.resolvedNotice(), coach::CopilotObjectionType::timing);
    // The first notice's clearing, due now, no longer applies.
    net.clock.advance(1000ms);
    EXPECT_FALSE(waitUntil([&] { return !lane.resolvedNotice(); }, 100ms));
    net.clock.advance(1000ms);
    ASSERT_TRUE(waitUntil([&] { return !lane.resolvedNotice(); }));
    // One signal each for showing price, replacing it with timing and clearing it.
    EXPECT_EQ(changes.count(), 3);

    // Cleared by hand, it does not come back when its timer would have ended.
    lane.showResolvedNotice(coach::CopilotObjectionType::price);
    lane.clearNotice();
    EXPECT_FALSE(lane.resolvedNotice());
    net.clock.advance(3s);
    QCoreApplication::processEvents();
    // Showing and clearing by hand add two signals. The abandoned timer adds none, although the
    // clock has gone past its two seconds.
    EXPECT_EQ(changes.count(), 5);
}

// ---------------------------------------------------------------- deal follower

TEST_F(CopilotPartTest, DealFollowerProposesFromTheCalendarOnceAndLinksOnlyAnAllowedDeal)
{
    view.currentRun = makeRun(start);
    capture::DetectedMeeting meeting;
    meeting.title = QStringLiteral("Demo Q3");
    meeting::MeetingAttendee self;
    // The same address as the view's default email, so this attendee is the seller and the other
    // one is the client.
    self.email = QStringLiteral("io@talvo.it");
    self.isSelf = true;
    meeting::MeetingAttendee client;
    client.email = QStringLiteral("anna@cliente.it");
    meeting.attendees = {self, client};
    session.meeting = meeting;
    net.coach.script("/api/copilot/deal-candidates",
                     FakeReply::json(200,
                                     R"({"candidates":[{"dealId":"d1","title":"Rinnovo","matchedContacts":1,)"
                                     R"("copilotAllowed":true},{"dealId":"d2","title":"Escluso",)"
                                     R"("matchedContacts":1,"copilotAllowed":false}]})"));
    CopilotDealFollower deal(view, session, service);
    CopilotSignalCount links(&deal, &CopilotDealFollower::dealLinkChanged);

    deal.requestCandidates();
    ASSERT_TRUE(waitUntil([&] { return !deal.hasTask(); }));
    deal.requestCandidates();
    // With no second task started this wait ends at once; the request count below is what shows
    // that the repeat was ignored.
    ASSERT_TRUE(waitUntil([&] { return !deal.hasTask(); }));
    EXPECT_EQ(count("/api/copilot/deal-candidates"), 1);
    EXPECT_EQ(lastBody("/api/copilot/deal-candidates").value("title").toString(), QStringLiteral("Demo Q3"));
    EXPECT_EQ(deal.calendarTitle(), QStringLiteral("Demo Q3"));
    ASSERT_TRUE(deal.link().proposal());
    // The proposal offers only the deal the coach may follow.
    const QList<coach::CopilotDealCandidate> candidates = deal.link().proposal()->candidates;
    // The list is a copy, so its first candidate stays usable below even if confirm() changes the
    // link it came from.
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates[0].dealId, QStringLiteral("d1"));
    // A lower bound, so the test does not depend on exactly how many steps the link takes to reach
    // the proposal.
    EXPECT_GE(links.count(), 2);

    // A deal the coach may not follow, or any deal once the recording is over, is not linked.
    coach::CopilotDealCandidate excluded = candidates[0];
    // Starts from the candidate the coach may follow and turns off its permission, so what is
    // refused is a deal that is otherwise complete.
    excluded.dealId = QStringLiteral("d2");
    excluded.copilotAllowed = false;
    deal.confirm(excluded);
    EXPECT_FALSE(session.linkedDeal);
    // Only the view says the recording is over; the scripted session is still in its recording
    // phase and would accept the link. The refusal is therefore the follower's own.
    view.recording = false;
    deal.confirm(candidates[0]);
    EXPECT_FALSE(session.linkedDeal);
    view.recording = true;
    deal.confirm(candidates[0]);
    EXPECT_EQ(session.linkedDeal, QStringLiteral("d1"));

    // The first look at the session's deal is not a change mid-call; a later one is, once.
    EXPECT_FALSE(deal.syncLinkedDeal());
    // The first look took d1 as the starting point and this one finds it unchanged, so both give
    // false.
    EXPECT_FALSE(deal.syncLinkedDeal());
    // Set directly on the session, past the follower, as if the link had been made elsewhere. The
    // next sync compares d3 with the remembered d1 and gives true; the one after finds d3 already
    // known.
    session.linkedDeal = QStringLiteral("d3");
    EXPECT_TRUE(deal.syncLinkedDeal());
    EXPECT_FALSE(deal.syncLinkedDeal());
    EXPECT_EQ(deal.link().linkedDealID, QStringLiteral("d3"));

    // The run ends: the link and the calendar's title go.
    deal.stop();
    deal.forgetProgress();
    EXPECT_FALSE(deal.calendarTitle());
    EXPECT_FALSE(deal.link().proposal());

    // With the setting off the calendar proposes nothing.
    view.proposeDeal = false;
    // A new follower, because the first has already made its one calendar request and would stay
    // quiet whatever the setting.
    CopilotDealFollower off(view, session, service);
    off.requestCandidates();
    EXPECT_FALSE(off.hasTask());
    EXPECT_EQ(count("/api/copilot/deal-candidates"), 1);
}

// ---------------------------------------------------------------- playbook

TEST_F(CopilotPartTest, PlaybookAsksForCardsOncePerDealAndStageAndKeepsTheBuiltInOnesWhenTheRunEnds)
{
    bool allowed = false;
    CopilotPlaybook::Hooks hooks;
    hooks.send = recordAndReduce();
    hooks.replaceState = [this](CopilotState state) { view.coachState = std::move(state); };
    hooks.requestSuggestions = [](auto&&...) {};
    hooks.counterpartHoldsFloor = [](const CopilotState&) { return false; };
    // Reads the flag by reference at each call, so the test can open the gate later without
    // building a new playbook.
    hooks.allowsCards = [&](const std::optional<QString>&) { return allowed; };
    CopilotPlaybook playbook(view, session, service, hooks);
    CopilotSignalCount cards(&playbook, &CopilotPlaybook::objectionCardsChanged);
    net.coach.setDefault(
        "/api/copilot/objection-cards",
        FakeReply::json(200, R"({"askAnswers":{"priceObjection":{"answer":"Il valore","bullets":[]}}})"));

    // The preparation holds the cards back: nothing asked, and asked once it lets them go.
    playbook.requestCardsIfNeeded(QStringLiteral("d1"));
    // A held-back request does not count as made: the same deal asks again below and this time
    // goes out.
    EXPECT_FALSE(playbook.hasTask());
    allowed = true;
    playbook.requestCardsIfNeeded(QStringLiteral("d1"));
    ASSERT_TRUE(waitUntil([&] { return !playbook.hasTask(); }));
    playbook.requestCardsIfNeeded(QStringLiteral("d1"));
    // The deal already has its cards, so a repeat starts no task.
    EXPECT_FALSE(playbook.hasTask());
    EXPECT_EQ(count("/api/copilot/objection-cards"), 1);
    EXPECT_EQ(lastBody("/api/copilot/objection-cards").value("dealId").toString(), QStringLiteral("d1"));
    EXPECT_TRUE(playbook.cards().askAnswers.contains(coach::AskTopic::priceObjection));
    EXPECT_EQ(cards.count(), 1);

    // Another deal asks again; the run ends before the answer: the built-in cards stay.
    ReplyGate gate;
    // Takes the place of the default reply for the next request. Its personalized flag would show
    // in cards() if the late answer were applied.
    net.coach.script("/api/copilot/objection-cards", FakeReply::json(200, R"({"personalized":true})").heldBy(gate));
    playbook.requestCardsIfNeeded(QStringLiteral("d2"));
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    playbook.stopCards();
    playbook.forgetRules();
    ++view.runGeneration;
    // Checked before the gate opens: the return to the built-in cards comes from ending the run,
    // not from a reply.
    EXPECT_EQ(playbook.cards(), coach::ObjectionCardSet::builtIn());
    // One signal for the cards of d1 and one for the way back to the built-in set.
    EXPECT_EQ(cards.count(), 2);
    gate.release();
    EXPECT_FALSE(waitUntil([&] { return playbook.cards().personalized; }, 300ms));
    // One request for d1 and one for d2; the held-back and repeated ones never reached the
    // service.
    EXPECT_EQ(count("/api/copilot/objection-cards"), 2);
}

// ---------------------------------------------------------------- preparation

TEST_F(CopilotPartTest, PreparationHoldsTheCardsBackWithinTheLimitAndStopsTheRunForAnExcludedDeal)
{
    view.currentRun = makeRun(start);
    session.linkedDeal = QStringLiteral("d1");
    int cardsRequests = 0;
    std::optional<coach::CopilotServiceError> stoppedFor;
    CopilotPreparation::Hooks hooks;
    hooks.send = recordAndReduce();
    // Feeds deal events into the link the view shows, so the part reads back the effect of its own
    // events.
    hooks.applyDealEvent = [&](const coach::CopilotDealLink::Event& event) { view.link.reduce(event); };
    hooks.syncObjectiveProgress = [] {};
    hooks.stopForDeal = [&](const coach::CopilotServiceError& error) { stoppedFor = error; };
    hooks.requestObjectionCards = [&] { ++cardsRequests; };
    CopilotPreparation preparation(view, session, service, hooks);

    ReplyGate gate;
    net.coach.script("/api/copilot/prepare",
                     FakeReply::json(200,
                                     R"({"dealId":"d1","items":[{"key":"budget","status":"covered",)"
                                     R"("evidence":"10k approvati"}]})")
                         .heldBy(gate));
    preparation.prepareIfNeeded(QStringLiteral("d1"));
    preparation.prepareIfNeeded(QStringLiteral("d1"));
    ASSERT_TRUE(waitUntil([&] { return gate.waitingCount() == 1; }));
    // The second call finds the preparation for d1 already under way and sends nothing.
    EXPECT_EQ(count("/api/copilot/prepare"), 1);
    EXPECT_TRUE(preparation.hasPrepareTask());

    // The cards wait for the preparation, at most five seconds.
    net.clock.advance(4900ms);
    // No events need to run here, because allowsCards() judges the elapsed time when it is called.
    // At 4.9 s the cards are held; 100 ms later, at exactly 5 s, they are let go, so the limit
    // itself counts as reached.
    EXPECT_FALSE(preparation.allowsCards(QStringLiteral("d1")));
    net.clock.advance(100ms);
    EXPECT_TRUE(preparation.allowsCards(QStringLiteral("d1")));

    gate.release();
    ASSERT_TRUE(waitUntil([&] { return !preparation.hasPrepareTask(); }));
    // A preparation that outlasts the cards' limit is still used: its items reach the coach state
    // as a single event, which marks budget as seeded.
    EXPECT_EQ(countOf<CoachEvent::SeedItems>(sent), 1);
    EXPECT_TRUE(view.coachState.isSeeded(coach::CopilotKey::budget));
    // The end of the preparation asks for the cards once, even though the time limit had already
    // let them go.
    EXPECT_EQ(cardsRequests, 1);

    // The context is warmed up once per deal; an excluded deal stops the run.
    net.coach.setDefault("/api/copilot/context",
                         FakeReply::json(409, R"({"data":{"code":"COPILOT_DEAL_AI_EXCLUDED"}})"));
    preparation.warmUpContextIfNeeded(QStringLiteral("d1"));
    // Comes while the first warm-up is still pending and is ignored, as the single request below
    // shows.
    preparation.warmUpContextIfNeeded(QStringLiteral("d1"));
    ASSERT_TRUE(waitUntil([&] { return !preparation.hasContextTask(); }));
    EXPECT_EQ(count("/api/copilot/context"), 1);
    ASSERT_TRUE(stoppedFor);
    EXPECT_EQ(stoppedFor->reason, coach::CopilotUnavailableReason::dealExcluded);

    // A context answer for a deal no longer linked is dropped.
    stoppedFor.reset();
    // The session is still linked to d1 and the 409 is the path's default reply, so d2 gets the
    // same refusal. Only the mismatch of deals keeps it from stopping the run.
    preparation.warmUpContextIfNeeded(QStringLiteral("d2"));
    // Waits until the request is logged; otherwise the quiet checked next could just mean that
    // nothing had been sent yet.
    ASSERT_TRUE(waitUntil([&] { return count("/api/copilot/context") == 2; }));
    EXPECT_FALSE(waitUntil([&] { return stoppedFor.has_value(); }, 300ms));
    preparation.stopContext();
    preparation.stopPreparing();
    EXPECT_FALSE(preparation.hasContextTask());
}

} // namespace
} // namespace talvo::desk
