/*
 * Checks how CopilotState turns events, times and server answers into cards, a queue, tallies, a
 * checklist and a final verdict. Reducer tests mostly take a started state and send it a list of
 * steps through runStateSteps, so each step depends on what the earlier ones left behind. Table
 * tests build a new state for each row and query it directly, which isolates one rule at a time.
 * Many expected times come from adding a gap or a window to an earlier event, with one check just
 * before the boundary and one exactly on it.
 */
#include "CallCoach/State/CopilotState.h"

#include "CopilotStateTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;
using Key = CopilotKey;
using Status = CopilotStatus;
using Type = CopilotObjectionType;
using Event = CopilotState::Event;
using PhaseKind = CopilotState::Phase::Kind;
using Decision = CopilotState::PresentDecision;
using Error = CopilotServiceError;
using Reason = CopilotUnavailableReason;

namespace {

// One step of a reducer sequence: the event, its time and what must hold after it.
struct StateStep {
    // The time is in seconds from t(0) and is passed to the reducer as its current time. An empty
    // expect function is allowed for steps that only prepare the next one; the shared invariants
    // are still checked for them.
    Event event;
    double at;
    std::function<void(const CopilotState&)> expect;
};

// Applies the steps in list order to the caller's state, which keeps the final result after the
// call. Inserting or moving a step therefore changes the starting point of all later ones.
void runStateSteps(CopilotState& state, const std::vector<StateStep>& steps)
{
    int index = 0;
    for (const auto& step : steps) {
        // Adds the step's index to failure messages, counted from 0, because the assertion lines
        // inside the lambdas don't say which step was running.
        SCOPED_TRACE(::testing::Message() << "step " << index++);
        state.reduce(step.event, t(step.at));
        expectStateInvariants(state);
        // A fatal assertion inside the function leaves only that function, so the remaining steps
        // still run and may report follow-on failures.
        if (step.expect)
            step.expect(state);
    }
}

// Gives an enabled state with a meeting that began at t(0). The start matters even without startup
// silence, because switching the silence on later measures it from there.
CopilotState startedState(bool startupSilence = false)
{
    CopilotState state(true);
    // Reset comes first because it clears meeting data; sent after MeetingStarted it would wipe
    // the start again. It keeps the enabled switch set by the constructor.
    state.reduce(Event::Reset{}, t(0));
    state.reduce(Event::MeetingStarted{t(0), startupSilence}, t(0));
    return state;
}

// With counterpartSpeaking set, a new card goes to the queue instead of the screen.
// sentOpenObjection is the objection type that was open when the request went out; together with a
// resolved flag in the answer it takes that objection off the screen.
Event answerWith(SalesGapsResponse response, bool counterpartSpeaking = false,
                 std::optional<Type> sentOpenObjection = std::nullopt)
{
    return Event::ResponseReceived{std::move(response), counterpartSpeaking, sentOpenObjection};
}

// Carries the initial checklist, where no key is covered, so the suggestion isn't rejected for a
// covered key.
SalesGapsResponse answerSuggesting(Key key, const char* question = "Qual è il budget?")
{
    auto response = evaluatedAnswer();
    response.suggestion = suggestionFor(key, question);
    return response;
}

SalesGapsResponse answerObjecting(Type type, const char* reply = "Rispetto a cosa?")
{
    auto response = evaluatedAnswer();
    response.objection = objectionOf(type, reply);
    return response;
}

// Combines a gate with the resolved flag because an answer with a skipped gate can still close an
// objection.
SalesGapsResponse answerWithGate(CopilotGate gate, bool objectionResolved = false)
{
    auto response = evaluatedAnswer();
    response.gate = gate;
    response.objectionResolved = objectionResolved;
    return response;
}

} // namespace

// ---------------------------------------------------------------- pacing

TEST(CopilotPacing, FloorTest)
{
    // Uses the default margin of 2.5 s, on which the times in the table depend.
    const auto pacing = CopilotPacing::defaultPacing();
    struct Case {
        const char* name;
        std::optional<double> counterpart;
        std::optional<double> seller;
        double now;
        bool holds;
    };
    // Times are seconds from t(0), and nullopt means that the speaker has not been heard. Alone,
    // the counterpart holds the floor for less than 2.5 s after the last arrival: 10 to 11 holds,
    // 10 to 12.5 does not. After a seller arrival the counterpart must be more than 2.5 s later: 3
    // against 0 holds, 2.5 against 0 does not, even 0.1 s after speaking.
    const Case cases[] = {
        {"only counterpart, 1 s ago", 10, std::nullopt, 11, true},
        {"only counterpart, 3 s ago", 10, std::nullopt, 13, false},
        {"only counterpart, exactly the margin ago", 10, std::nullopt, 12.5, false},
        {"counterpart 2 s after seller", 2, 0, 2.1, false},
        {"counterpart exactly margin after seller", 2.5, 0, 2.6, false},
        {"counterpart 3 s after seller", 3, 0, 4, true},
        {"seller spoke last", 3, 5, 4, false},
        {"no arrivals", std::nullopt, std::nullopt, 0, false},
        {"only seller", std::nullopt, 0, 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto counterpart = c.counterpart ? std::optional(t(*c.counterpart)) : std::nullopt;
        const auto seller = c.seller ? std::optional(t(*c.seller)) : std::nullopt;
        EXPECT_EQ(pacing.counterpartHoldsFloor(counterpart, seller, t(c.now)), c.holds);
        // The overload that takes a list must agree with the one that takes two times. An extra
        // counterpart arrival 30 s earlier makes sure that the latest arrival decides, not the
        // first.
        QList<SpeechArrival> arrivals;
        if (counterpart)
            arrivals = {{SpeechArrival::Speaker::counterpart, counterpart->addingSeconds(-30)},
                        {SpeechArrival::Speaker::counterpart, *counterpart}};
        if (seller)
            arrivals.append({SpeechArrival::Speaker::seller, *seller});
        EXPECT_EQ(pacing.counterpartHoldsFloor(arrivals, t(c.now)), c.holds);
    }
}

TEST(CopilotPacing, ClampsAndLatestArrival)
{
    // Negative values and NaN become 0, while the valid 2 is kept. Comparing with plain zeros also
    // catches a NaN that slips through, since NaN equals nothing.
    const auto pacing = CopilotPacing::make(-1, -5, std::numeric_limits<double>::quiet_NaN(), 2);
    EXPECT_EQ(pacing, (CopilotPacing{0, 0, 0, 2}));
    EXPECT_EQ(CopilotPacing::defaultPacing(), (CopilotPacing{4, 75, 300, 2.5}));
    // An empty list has no latest arrival, so the result is empty rather than some default date.
    EXPECT_FALSE(SpeechArrival::latest({}, std::nullopt));
    // The later time stands first on purpose: taking the last element instead of the greatest time
    // would give t(3) in the first check. An empty speaker means either speaker counts.
    const QList<SpeechArrival> arrivals = {{SpeechArrival::Speaker::seller, t(5)},
                                           {SpeechArrival::Speaker::counterpart, t(3)}};
    EXPECT_EQ(SpeechArrival::latest(arrivals, std::nullopt), t(5));
    EXPECT_EQ(SpeechArrival::latest(arrivals, SpeechArrival::Speaker::counterpart), t(3));
}

// ---------------------------------------------------------------- derived values

TEST(CopilotState, PhaseFollowsItsPrecedence)
{
    // Sets all the competing conditions at once and then removes them from the strongest down.
    // Each check thus shows both that the current condition wins and that the next one was hidden
    // beneath it.
    CopilotState state(false);
    state.unavailableReason = Reason::notSignedIn;
    state.error = Error::of(Error::Kind::invalidResponse);
    state.hasResponse = true;
    EXPECT_EQ(state.phase().kind, PhaseKind::off);
    state.isEnabled = true;
    EXPECT_EQ(state.phase().kind, PhaseKind::unavailable);
    EXPECT_EQ(state.phase().reason, Reason::notSignedIn);
    // The error was present all along but stayed hidden while a reason for unavailability was set.
    state.unavailableReason.reset();
    EXPECT_EQ(state.phase().kind, PhaseKind::pausedByError);
    state.error.reset();
    EXPECT_EQ(state.phase().kind, PhaseKind::ready);
    state.hasResponse = false;
    EXPECT_EQ(state.phase().kind, PhaseKind::listening);
}

TEST(CopilotState, OpenKeysOrder)
{
    struct Case {
        const char* name;
        QList<CopilotItem> items;
        std::optional<Key> suggestionKey;
        QList<Key> expected;
    };
    // Starts from six covered items so that each case opens only the keys it names. Position 0 is
    // goals and position 4 is budget, as the shared invariants require.
    auto allCovered = CopilotItem::initialChecklist();
    for (auto& it : allCovered)
        it.status = Status::covered;
    auto budgetMissingGoalsPartial = allCovered;
    budgetMissingGoalsPartial[0].status = Status::partial;
    budgetMissingGoalsPartial[4].status = Status::missing;
    auto goalsAndBudgetMissing = allCovered;
    goalsAndBudgetMissing[0].status = Status::missing;
    goalsAndBudgetMissing[4].status = Status::missing;
    // The expected order is the suggestion's key first if it is still open, then missing keys,
    // then partial ones, with key order inside each group. With goals partial and budget missing
    // the list is budget, goals; a suggestion on goals turns it round. A suggestion on the covered
    // urgency adds nothing.
    const Case cases[] = {
        {"all covered", allCovered, std::nullopt, {}},
        {"missing before partial", budgetMissingGoalsPartial, std::nullopt, {Key::budget, Key::goals}},
        {"key order among missing", goalsAndBudgetMissing, std::nullopt, {Key::goals, Key::budget}},
        {"suggestion key first", budgetMissingGoalsPartial, Key::goals, {Key::goals, Key::budget}},
        {"covered suggestion key stays out", budgetMissingGoalsPartial, Key::urgency, {Key::budget, Key::goals}},
        {"initial checklist",
         CopilotItem::initialChecklist(),
         Key::competition,
         {Key::competition, Key::goals, Key::decisionCriteria, Key::decisionMaker, Key::urgency, Key::budget}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotState state(true);
        state.items = c.items;
        if (c.suggestionKey)
            state.suggestion = suggestionFor(*c.suggestionKey);
        EXPECT_EQ(state.openKeys(), c.expected);
        EXPECT_EQ(state.openCount(), c.expected.size());
    }
}

TEST(CopilotState, WindowsEndStrictly)
{
    CopilotState state(true);
    // Gives each kind of window the same end, so one pair of times tests them all. The provisional
    // objection has its own expiry and uses a different type from the suppressed one.
    state.suppressedUntil[Key::budget] = t(100);
    state.ruleHoldUntil[Key::goals] = t(100);
    state.suppressedObjectionsUntil[Type::price] = t(100);
    state.startupSilenceUntil = t(100);
    state.provisionalObjection = CopilotState::ProvisionalObjection{Type::timing, QStringLiteral("q"), t(0), t(100)};
    // A window holds strictly before its end: 99.999 is inside and 100 is already outside.
    for (const auto& [at, holds] : {std::pair{99.999, true}, std::pair{100.0, false}}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(state.isKeySuppressed(Key::budget, t(at)), holds);
        EXPECT_EQ(state.isKeyOnRuleHold(Key::goals, t(at)), holds);
        EXPECT_EQ(state.isObjectionSuppressed(Type::price, t(at)), holds);
        EXPECT_EQ(state.isSilenced(t(at)), holds);
        // The two types are price, from its suppression window, and timing, from the provisional
        // objection. Both drop out at 100.
        EXPECT_EQ(state.suppressedObjectionTypes(t(at)).size(), holds ? 2u : 0u);
    }
    // Goals is only on rule hold here. Holds and suppressions are kept apart, so a hold must not
    // make a key count as suppressed.
    EXPECT_FALSE(state.isKeySuppressed(Key::goals, t(0)));
}

TEST(CopilotState, RecentlySuggested)
{
    CopilotState state(true);
    state.lastSuggestedAt[Key::budget] = t(10);
    struct Case {
        double at;
        double within;
        bool expected;
    };
    // The last suggestion was at 10, and the elapsed time must be strictly below the span: 39.9
    // gives 29.9 and counts, 40 gives 30 and does not. A negative span is treated as 0. The last
    // row shows it: at 9 the elapsed time is -1, which is below 0, whereas comparing -1 with -1
    // would give false.
    const Case cases[] = {{10, -5, false}, {10, 0, false}, {39.9, 30, true}, {40, 30, false}, {9, -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at << " within " << c.within);
        EXPECT_EQ(state.isRecentlySuggested(Key::budget, t(c.at), c.within), c.expected);
    }
    // A key that is queued or on screen counts as recent whatever the time, even with a span of 0
    // and no entry in lastSuggestedAt.
    state.queued = CopilotState::Candidate(suggestionFor(Key::urgency));
    state.suggestion = suggestionFor(Key::goals);
    EXPECT_TRUE(state.isRecentlySuggested(Key::urgency, t(1000), 0));
    EXPECT_TRUE(state.isRecentlySuggested(Key::goals, t(1000), 0));
    EXPECT_FALSE(state.isRecentlySuggested(Key::competition, t(1000), 0));
}

// Several tests compare a state with a copy taken before an event to prove that nothing changed.
// That proof covers only the fields which equality looks at, so tallies and shown questions have
// to be among them.
TEST(CopilotState, EqualityCoversTallyAndShownQuestions)
{
    const CopilotState base(true);
    auto tallied = base;
    tallied.checks.skipped = 1;
    auto asked = base;
    asked.shownQuestions.insert(QStringLiteral("qual e il budget"));
    EXPECT_EQ(base, CopilotState(true));
    EXPECT_NE(base, tallied);
    EXPECT_NE(base, asked);
}

// ---------------------------------------------------------------- reducer

TEST(CopilotStateReducer, SwitchingAvailabilityAndRetry)
{
    auto state = startedState();
    // Fills both the screen and the queue, because losing availability treats them differently.
    state.suggestion = suggestionFor(Key::budget);
    state.queued = CopilotState::Candidate(suggestionFor(Key::goals));
    runStateSteps(
        state,
        {
            {Event::AvailabilityChanged{Reason::dealExcluded}, 1,
             [](const CopilotState& s) {
                 // A queued card is discarded when the coach becomes unavailable, while a card
                 // already shown may stay.
                 EXPECT_EQ(s.phase().kind, PhaseKind::unavailable);
                 EXPECT_FALSE(s.queued);
                 EXPECT_TRUE(s.suggestion) << "cards on screen stay";
             }},
            {Event::AvailabilityChanged{Reason::salesMethodNotEnabled}, 2,
             [](const CopilotState& s) { EXPECT_EQ(s.phase().kind, PhaseKind::listening); }},
            {Event::CallFailed{Error::unavailable(Reason::notSignedIn)}, 3,
             [](const CopilotState& s) {
                 // A failure that names a blocking reason sets that reason instead of an error,
                 // yet still counts as a failed check. The Retry that follows can't lift it; only
                 // a change of availability does, which is why one comes at 5, before the next
                 // failure.
                 EXPECT_EQ(s.phase().kind, PhaseKind::unavailable);
                 EXPECT_FALSE(s.error);
                 EXPECT_EQ(s.checks.failed, 1);
             }},
            {Event::Retry{}, 4, [](const CopilotState& s) { EXPECT_EQ(s.unavailableReason, Reason::notSignedIn); }},
            {Event::AvailabilityChanged{std::nullopt}, 5, nullptr},
            {Event::CallFailed{Error::unavailable(Reason::serverUnavailable)}, 6,
             [](const CopilotState& s) {
                 // An unavailable server is treated as a passing error, not as a blocking reason,
                 // so Retry at 7 brings the state back to listening.
                 EXPECT_EQ(s.phase().kind, PhaseKind::pausedByError);
                 EXPECT_EQ(s.checks.failed, 2);
             }},
            {Event::Retry{}, 7, [](const CopilotState& s) { EXPECT_EQ(s.phase().kind, PhaseKind::listening); }},
            {Event::SetEnabled{false}, 8,
             [](const CopilotState& s) {
                 // Switching off clears the card but not the tallies. The Reset that follows must
                 // not switch the coach on again.
                 EXPECT_EQ(s.phase().kind, PhaseKind::off);
                 EXPECT_FALSE(s.suggestion);
                 EXPECT_EQ(s.checks.failed, 2) << "tallies stay";
             }},
            {Event::Reset{}, 9, [](const CopilotState& s) { EXPECT_FALSE(s.isEnabled); }},
        });
}

TEST(CopilotStateReducer, CallFailures)
{
    // A failed count of 0 marks errors that are not treated as failures. For the others, either
    // setsError is true or a reason is given, never both in this table.
    struct Case {
        const char* name;
        Error error;
        int failed;
        bool setsError;
        std::optional<Reason> reason;
    };
    const Case cases[] = {
        {"cancelled", Error::of(Error::Kind::cancelled), 0, false, std::nullopt},
        {"in flight", Error::of(Error::Kind::callInFlight), 0, false, std::nullopt},
        {"rate limited", Error::rateLimited(30), 1, true, std::nullopt},
        {"rejected", Error::rejected(500), 1, true, std::nullopt},
        {"too large", Error::of(Error::Kind::payloadTooLarge), 1, true, std::nullopt},
        {"server unavailable", Error::unavailable(Reason::serverUnavailable), 1, true, std::nullopt},
        {"method not enabled", Error::unavailable(Reason::salesMethodNotEnabled), 1, true, std::nullopt},
        {"consent missing", Error::unavailable(Reason::aiConsentMissing), 1, false, Reason::aiConsentMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = startedState();
        // Puts a shown objection, a queued card and a provisional objection in place together, to
        // see which of them each kind of failure removes.
        state.objection = objectionOf(Type::price);
        state.queued = CopilotState::Candidate(objectionOf(Type::timing));
        state.provisionalObjection = CopilotState::ProvisionalObjection{Type::trust, {}, t(0), t(50)};
        const auto before = state;
        state.reduce(Event::CallFailed{c.error}, t(10));
        // A cancelled call, or one refused because another is in flight, must leave the whole
        // state as it was, including the queued card.
        if (c.failed == 0) {
            EXPECT_EQ(state, before);
            continue;
        }
        EXPECT_EQ(state.checks.failed, 1);
        EXPECT_EQ(state.checks.lastFailure, c.error);
        EXPECT_EQ(state.error.has_value(), c.setsError);
        EXPECT_EQ(state.unavailableReason, c.reason);
        // The queue is emptied by both kinds of counted failure, whether it pauses the coach or
        // blocks it.
        EXPECT_FALSE(state.queued);
        // The provisional objection goes only when a blocking reason was set. After a plain error
        // it stays until it expires or is settled.
        EXPECT_EQ(state.provisionalObjection.has_value(), !c.reason.has_value());
        EXPECT_TRUE(state.objection) << "the card on screen stays";
    }
}

TEST(CopilotStateReducer, AnswersCountAndClearPause)
{
    auto state = startedState();
    // The first answer resolves this objection. The answer names price as the open objection it
    // was sent with, matching the type on screen.
    state.objection = objectionOf(Type::price);
    runStateSteps(state,
                  {
                      {Event::CallFailed{Error::rateLimited(std::nullopt)}, 1, nullptr},
                      {answerWith(answerWithGate(CopilotGate::skipped, true), false, Type::price), 2,
                       [](const CopilotState& s) {
                           // An answer ends the pause left by the failure at 1, even though its
                           // gate was skipped. It also resolves the objection but doesn't set
                           // hasResponse, which would move the phase to ready.
                           EXPECT_FALSE(s.error);
                           EXPECT_FALSE(s.objection) << "the sent open objection is resolved";
                           EXPECT_EQ(s.lastResolvedObjection, Type::price);
                           EXPECT_EQ(s.checks.skipped, 1);
                           EXPECT_FALSE(s.hasResponse);
                       }},
                      {answerWith(answerWithGate(CopilotGate::unavailable)), 3,
                       [](const CopilotState& s) { EXPECT_EQ(s.checks.unavailable, 1); }},
                      {answerWith(evaluatedAnswer({itemOf(Key::budget, Status::covered, "10k")})), 4,
                       [](const CopilotState& s) {
                           // Only now has an evaluated answer arrived, so the phase becomes ready.
                           // The answer lists budget alone, and the merge puts it at its fixed
                           // position, 4.
                           EXPECT_EQ(s.checks.evaluated, 1);
                           EXPECT_EQ(s.phase().kind, PhaseKind::ready);
                           EXPECT_EQ(s.items[4], itemOf(Key::budget, Status::covered, "10k"));
                       }},
                      {Event::SetEnabled{false}, 5, nullptr},
                      {answerWith(evaluatedAnswer()), 6,
                       [](const CopilotState& s) { EXPECT_EQ(s.checks.evaluated, 1) << "ignored when off"; }},
                  });
}

TEST(CopilotStateReducer, SuggestionSuppressionAndManualSuggestion)
{
    // Runs two suppressions in a row on the same key, one from a dismissal and one from marking
    // the question as asked, and then lifts the second by hand. The dismissal at 0 lasts 300 s, so
    // the same answer is refused at 299 and shown at 300.
    auto state = startedState();
    runStateSteps(
        state,
        {
            {Event::DismissSuggestion{Key::budget}, 0, nullptr},
            {answerWith(answerSuggesting(Key::budget)), 299, [](const CopilotState& s) { EXPECT_FALSE(s.suggestion); }},
            {answerWith(answerSuggesting(Key::budget)), 300, [](const CopilotState& s) { EXPECT_TRUE(s.suggestion); }},
            {Event::MarkAsked{Key::budget}, 301,
             [](const CopilotState& s) {
                 // Marking as asked takes the card away and starts a new suppression at 301, which
                 // still holds at 600. The one from the dismissal ended at 300 and could not
                 // explain this.
                 EXPECT_FALSE(s.suggestion);
                 EXPECT_TRUE(s.isKeySuppressed(Key::budget, t(600)));
             }},
            {Event::ManualSuggestion{suggestionFor(Key::budget, "Chi decide?")}, 302,
             [](const CopilotState& s) {
                 // A typed question ignores the suppression and also lifts it. The count of 1
                 // comes from the server card at 300.
                 EXPECT_TRUE(s.suggestion);
                 EXPECT_FALSE(s.isKeySuppressed(Key::budget, t(303)));
                 EXPECT_EQ(s.shownCount, 1) << "a typed question does not count";
                 // Shown questions are stored in a normalised form, here in lower case and without
                 // the question mark, so the lookup must use that form.
                 EXPECT_TRUE(s.shownQuestions.contains(QStringLiteral("chi decide")));
             }},
        });
}

TEST(CopilotStateReducer, ManualSuggestionIgnoredBesideAnObjection)
{
    auto state = startedState();
    state.objection = objectionOf(Type::price);
    // Comparing with the full copy shows that the ignored suggestion leaves no trace, such as an
    // entry among the shown questions.
    const auto before = state;
    state.reduce(Event::ManualSuggestion{suggestionFor(Key::goals)}, t(5));
    EXPECT_EQ(state, before);
}

TEST(CopilotStateReducer, ProvisionalObjectionLife)
{
    auto state = startedState();
    // Takes the lifetime in seconds, counted from the time of the step that sends the event.
    const auto suspect = [](Type type, double lifetime) {
        return Event::ObjectionSuspected{type, QStringLiteral("In che senso?"), lifetime};
    };
    runStateSteps(
        state,
        {
            {suspect(Type::price, 15), 10,
             [](const CopilotState& s) {
                 // Fatal, because the next line dereferences the optional. Suspected at 10 with 15
                 // s to live, it expires at 25: the event at 24.9 leaves it and the one at 25
                 // removes it. Further on, a lifetime of -3 is already over at the moment of
                 // suspicion.
                 ASSERT_TRUE(s.provisionalObjection);
                 EXPECT_EQ(s.provisionalObjection->expiresAt, t(25));
             }},
            {Event::ExpireProvisional{}, 24.9, [](const CopilotState& s) { EXPECT_TRUE(s.provisionalObjection); }},
            {Event::ExpireProvisional{}, 25, [](const CopilotState& s) { EXPECT_FALSE(s.provisionalObjection); }},
            {suspect(Type::timing, -3), 30, nullptr},
            {Event::ExpireProvisional{}, 30, [](const CopilotState& s) { EXPECT_FALSE(s.provisionalObjection); }},
            {suspect(Type::price, 15), 31, nullptr},
            {Event::ObjectionConfirmed{objectionOf(Type::price)}, 32,
             [](const CopilotState& s) {
                 // Confirming turns the suspicion into a real card, so the provisional one must
                 // go. The type is also recorded as raised, once.
                 EXPECT_FALSE(s.provisionalObjection);
                 ASSERT_TRUE(s.objection);
                 EXPECT_EQ(s.shownCount, 0) << "a confirmed objection is shown at once, uncounted";
                 EXPECT_EQ(s.objectionTypesRaised, QList<Type>{Type::price});
             }},
            {suspect(Type::price, 15), 33,
             [](const CopilotState& s) { EXPECT_FALSE(s.provisionalObjection) << "type on screen"; }},
            {Event::ObjectionResolved{Type::price}, 40,
             [](const CopilotState& s) {
                 // The resolution at 40 starts a 300 s window in which the same type can't be
                 // suspected again: refused at 339, accepted at 340. A refusal to confirm timing
                 // at 341 then leaves the price suspicion alone, since the types differ.
                 EXPECT_FALSE(s.objection);
                 EXPECT_EQ(s.lastResolvedAt, t(40));
             }},
            {suspect(Type::price, 15), 339,
             [](const CopilotState& s) { EXPECT_FALSE(s.provisionalObjection) << "just resolved"; }},
            {suspect(Type::price, 15), 340, [](const CopilotState& s) { EXPECT_TRUE(s.provisionalObjection); }},
            {Event::ObjectionNotConfirmed{Type::timing}, 341,
             [](const CopilotState& s) { EXPECT_TRUE(s.provisionalObjection); }},
            {Event::DismissObjection{Type::price}, 342,
             [](const CopilotState& s) {
                 // Dismissing works on a provisional objection too, with no card on screen. The
                 // suppression runs from 342 to 642, so 641.9 is still inside.
                 EXPECT_FALSE(s.provisionalObjection);
                 EXPECT_TRUE(s.isObjectionSuppressed(Type::price, t(641.9)));
             }},
        });
}

TEST(CopilotStateReducer, StartupSilence)
{
    // Built directly instead of through startedState, because the first step needs a state without
    // a meeting. There is no start to measure the silence from, so none is set.
    CopilotState state(true);
    runStateSteps(
        state,
        {
            {Event::SetStartupSilence{true}, 0,
             [](const CopilotState& s) { EXPECT_FALSE(s.startupSilenceUntil) << "no meeting yet"; }},
            {Event::MeetingStarted{t(0), true}, 0,
             [](const CopilotState& s) { EXPECT_EQ(s.startupSilenceUntil, t(300)); }},
            {Event::SetStartupSilence{false}, 10, [](const CopilotState& s) { EXPECT_FALSE(s.startupSilenceUntil); }},
            {Event::SetStartupSilence{true}, 600,
             [](const CopilotState& s) {
                 // The end is always the meeting start plus 300 s, not the switching time plus 300
                 // s. Switched on at 600, the silence is already over, and nothing is held back.
                 EXPECT_EQ(s.startupSilenceUntil, t(300)) << "measured from the start";
                 EXPECT_FALSE(s.isSilenced(t(600)));
             }},
            {Event::SilenceForCall{true}, 601, [](const CopilotState& s) { EXPECT_TRUE(s.isSilenced(t(601))); }},
        });
}

TEST(CopilotStateReducer, QueuedCardDuringStartupSilenceIsDropped)
{
    // Starts the meeting with startup silence, which would last until 300. The answer at 10 still
    // enters the queue because the counterpart is speaking; silence is applied only when the card
    // is to be presented.
    auto state = startedState(true);
    runStateSteps(
        state,
        {
            {answerWith(answerSuggesting(Key::budget), true), 10, [](const CopilotState& s) { EXPECT_TRUE(s.queued); }},
            {Event::PresentQueued{}, 11,
             [](const CopilotState& s) {
                 // The card is dropped, not kept for later, so it can't pop up out of date when
                 // the silence ends.
                 EXPECT_FALSE(s.queued);
                 EXPECT_FALSE(s.suggestion);
             }},
        });
}

TEST(CopilotStateReducer, QueuedCardWhoseKeyWasDismissedIsRemoved)
{
    // The dismissal of goals leaves the queued budget card alone; only a dismissal of the card's
    // own key removes it.
    auto state = startedState();
    runStateSteps(
        state,
        {
            {answerWith(answerSuggesting(Key::budget), true), 10, nullptr},
            {Event::DismissSuggestion{Key::goals}, 11, [](const CopilotState& s) { EXPECT_TRUE(s.queued); }},
            {Event::DismissSuggestion{Key::budget}, 12, [](const CopilotState& s) { EXPECT_FALSE(s.queued); }},
        });
    // Places the card in the queue by hand, which skips the checks made on arrival. Budget was
    // dismissed at 12, so presenting at 13 must test the card again and discard it.
    state.queued = CopilotState::Candidate(suggestionFor(Key::budget));
    state.reduce(Event::PresentQueued{}, t(13));
    EXPECT_FALSE(state.queued);
    EXPECT_FALSE(state.suggestion);
}

TEST(CopilotStateReducer, ResetKeepsSwitchAvailabilityAndPacing)
{
    auto state = startedState();
    // Uses pacing values unlike the defaults; otherwise a Reset that restored the defaults would
    // go unnoticed.
    state.pacing = CopilotPacing{2, 10, 20, 1};
    state.unavailableReason = Reason::dealForbidden;
    // Adds a card, a tally and a seed mark, so that Reset has something to clear.
    state.reduce(answerWith(answerSuggesting(Key::budget)), t(1));
    state.checks.failed = 3;
    state.seededEvidence[Key::goals] = QStringLiteral("x");
    state.reduce(Event::Reset{}, t(2));
    // Builds the expected state from scratch with only the three things that survive. Comparing
    // whole states means that a leftover in another compared field also fails the test.
    CopilotState expected(true, CopilotPacing{2, 10, 20, 1});
    expected.unavailableReason = Reason::dealForbidden;
    EXPECT_EQ(state, expected);
}

// ---------------------------------------------------------------- presentation

TEST(CopilotPresentation, DecisionOrder)
{
    struct Case {
        const char* name;
        std::function<void(CopilotState&)> setUp;
        CopilotState::Candidate candidate;
        double now;
        Decision expected;
    };
    // Puts the last card at 100. With the default gap of 75 s the next one is due at 175, so 174.9
    // holds and 175 presents.
    const auto gapAgo = [](CopilotState& s) { s.lastShownAt = t(100); };
    // Silence and the maximum are final and drop the card, objections included; the gap is
    // temporary and only holds it. Four shown cards reach the default maximum. The first objection
    // card of a type may skip the gap, but neither silence nor the maximum.
    const Case cases[] = {
        {"silenced for the call", [](CopilotState& s) { s.isSilencedForCall = true; }, objectionOf(Type::price), 0,
         Decision::drop},
        {"inside the startup silence", [](CopilotState& s) { s.startupSilenceUntil = t(300); },
         objectionOf(Type::price), 299, Decision::drop},
        {"startup silence just over", [](CopilotState& s) { s.startupSilenceUntil = t(300); },
         suggestionFor(Key::goals), 300, Decision::present},
        {"maximum reached, objections included", [](CopilotState& s) { s.shownCount = 4; }, objectionOf(Type::price), 0,
         Decision::drop},
        {"first card of a type ignores the gap", gapAgo, objectionOf(Type::price), 101, Decision::present},
        {"second card of a type waits",
         [](CopilotState& s) {
             // Price has had its card, so its exemption from the gap is used up and 1 s after the
             // last card it must wait like a suggestion.
             s.lastShownAt = t(100);
             s.shownObjectionTypes.insert(Type::price);
         },
         objectionOf(Type::price), 101, Decision::hold},
        {"nothing shown yet", [](CopilotState&) {}, suggestionFor(Key::goals), 0, Decision::present},
        {"inside the gap", gapAgo, suggestionFor(Key::goals), 174.9, Decision::hold},
        {"gap just over", gapAgo, suggestionFor(Key::goals), 175, Decision::present},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotState state(true);
        c.setUp(state);
        EXPECT_EQ(state.presentationDecision(c.candidate, t(c.now)), c.expected);
    }
}

TEST(CopilotPresentation, CandidateAndValidity)
{
    struct Case {
        const char* name;
        std::function<void(CopilotState&)> setUp;
        SalesGapsResponse response;
        std::optional<CopilotState::Candidate> expected;
    };
    // Offers both kinds of card in one answer, to show which is picked and when the other takes
    // over.
    auto both = answerObjecting(Type::price);
    both.suggestion = suggestionFor(Key::budget);
    // An objection without a reply has nothing to show, so the suggestion from the same answer is
    // used instead.
    auto emptyReply = answerObjecting(Type::price, "");
    emptyReply.suggestion = suggestionFor(Key::budget);
    auto coveredBudget = answerSuggesting(Key::budget);
    const auto noop = [](CopilotState&) {};
    // Each row runs at 10, so windows that end at 50 are active. An objection comes before a
    // suggestion, and a suggestion has to pass further checks: no objection on screen, no rule
    // hold, no covered key and no card for another key. A card for the same key does not block it,
    // which lets new wording through.
    const Case cases[] = {
        {"objection before suggestion", noop, both, CopilotState::Candidate(objectionOf(Type::price))},
        {"empty reply is ignored", noop, emptyReply, CopilotState::Candidate(suggestionFor(Key::budget))},
        {"suppressed type gives way to the suggestion",
         [](CopilotState& s) { s.suppressedObjectionsUntil[Type::price] = t(50); }, both,
         CopilotState::Candidate(suggestionFor(Key::budget))},
        {"objection on screen blocks suggestions", [](CopilotState& s) { s.objection = objectionOf(Type::trust); },
         answerSuggesting(Key::budget), std::nullopt},
        {"key on rule hold", [](CopilotState& s) { s.ruleHoldUntil[Key::budget] = t(50); },
         answerSuggesting(Key::budget), std::nullopt},
        {"covered key", [](CopilotState& s) { s.items[4].status = Status::covered; }, coveredBudget, std::nullopt},
        {"other key on screen", [](CopilotState& s) { s.suggestion = suggestionFor(Key::goals); },
         answerSuggesting(Key::budget), std::nullopt},
        {"same key on screen", [](CopilotState& s) { s.suggestion = suggestionFor(Key::budget, "Prima"); },
         answerSuggesting(Key::budget), CopilotState::Candidate(suggestionFor(Key::budget))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotState state(true);
        c.setUp(state);
        EXPECT_EQ(state.candidate(c.response, t(10)), c.expected);
    }

    CopilotState state(true);
    // Validity is asked again for cards that already exist. A covered key makes a server
    // suggestion pointless, but a nudge does not depend on the key being open.
    state.items[4].status = Status::covered;
    EXPECT_FALSE(state.isStillValid(suggestionFor(Key::budget), t(0)));
    EXPECT_TRUE(state.isStillValid(nudgeFor(Key::budget), t(0))) << "a nudge stays valid on a covered key";
    // With an objection on screen even a nudge is invalid, because the two can't be shown
    // together. Another objection remains valid.
    state.objection = objectionOf(Type::price);
    EXPECT_FALSE(state.isStillValid(nudgeFor(Key::budget), t(0)));
    EXPECT_TRUE(state.isStillValid(objectionOf(Type::timing), t(0)));
}

TEST(CopilotPresentation, LimitStopsServerCardsButNotConfirmedOrTyped)
{
    auto state = startedState();
    // Sets the count to the default maximum and the last card far enough back, 500 s before the
    // first answer, so that only the limit can stop it.
    state.shownCount = 4;
    state.lastShownAt = t(0);
    runStateSteps(
        state,
        {
            {answerWith(answerSuggesting(Key::budget)), 500, [](const CopilotState& s) { EXPECT_FALSE(s.suggestion); }},
            {Event::ManualSuggestion{suggestionFor(Key::goals, "Obiettivi?")}, 501,
             [](const CopilotState& s) { EXPECT_EQ(s.suggestion->key, Key::goals); }},
            {answerWith(answerSuggesting(Key::goals, "Quali obiettivi?")), 502,
             [](const CopilotState& s) {
                 // An answer for the key already on screen only replaces the text. It isn't a new
                 // card, so it passes at the limit and leaves both the count and the time of the
                 // last card untouched.
                 EXPECT_EQ(s.suggestion->question, QStringLiteral("Quali obiettivi?")) << "new wording";
                 EXPECT_EQ(s.shownCount, 4);
                 EXPECT_EQ(s.lastShownAt, t(0));
             }},
            {Event::ObjectionConfirmed{objectionOf(Type::price)}, 503,
             [](const CopilotState& s) {
                 // A confirmed objection also bypasses the limit, and it takes the place of the
                 // suggestion.
                 EXPECT_TRUE(s.objection);
                 EXPECT_FALSE(s.suggestion);
             }},
        });
}

TEST(CopilotPresentation, HoldReplacesOnlyAQueuedCard)
{
    // The card shown at 10 starts a gap that ends at 85. It is dismissed at 11, so that a
    // suggestion for another key isn't blocked by a card on screen and only the gap decides.
    auto state = startedState();
    runStateSteps(
        state,
        {
            {answerWith(answerSuggesting(Key::budget)), 10, [](const CopilotState& s) { EXPECT_EQ(s.shownCount, 1); }},
            {Event::DismissSuggestion{Key::budget}, 11, nullptr},
            {answerWith(answerSuggesting(Key::goals)), 20,
             [](const CopilotState& s) {
                 // A card held by the gap isn't queued by itself. It is simply lost if nothing was
                 // waiting, and a later answer has to bring it again.
                 EXPECT_FALSE(s.suggestion);
                 EXPECT_FALSE(s.queued) << "hold with an empty queue discards";
             }},
            {answerWith(answerSuggesting(Key::goals), true), 21, [](const CopilotState& s) { EXPECT_TRUE(s.queued); }},
            {answerWith(answerSuggesting(Key::urgency, "Quando?")), 22,
             [](const CopilotState& s) {
                 // Goals entered the queue at 21 because the counterpart was speaking. At 22
                 // nobody is, and the gap gives hold; since a card is waiting, the newer one takes
                 // its place. The fatal check protects the access below.
                 ASSERT_TRUE(s.queued);
                 EXPECT_EQ(std::get<CopilotSuggestion>(*s.queued).key, Key::urgency);
             }},
            {Event::PresentQueued{}, 84.9, [](const CopilotState& s) { EXPECT_TRUE(s.queued); }},
            {Event::PresentQueued{}, 85,
             [](const CopilotState& s) {
                 // At 84.9 the queued card is kept, not dropped, and at 85, which is 10 plus 75,
                 // it is shown and counted as the second.
                 EXPECT_FALSE(s.queued);
                 EXPECT_EQ(s.suggestion->key, Key::urgency);
                 EXPECT_EQ(s.shownCount, 2);
             }},
        });
}

TEST(CopilotPresentation, CoveredKeyRemovesServerSuggestionButNotANudge)
{
    QList<CopilotItem> covered = CopilotItem::initialChecklist();
    // Position 4 is budget, the key that both cards below belong to.
    covered[4].status = Status::covered;
    for (const auto& [name, shown, stays] :
         {std::tuple{"server", suggestionFor(Key::budget), false}, std::tuple{"nudge", nudgeFor(Key::budget), true}}) {
        SCOPED_TRACE(name);
        auto state = startedState();
        // Sets the card directly, so that its source is the only difference between the two runs.
        // The answer then covers the key beneath it.
        state.suggestion = shown;
        state.reduce(answerWith(evaluatedAnswer(covered)), t(10));
        EXPECT_EQ(state.suggestion.has_value(), stays);
    }
}

TEST(CopilotPresentation, ServerObjectionReplacesOnlyACardless)
{
    ObjectionCard card;
    card.type = Type::price;
    card.question = QStringLiteral("Rispetto a cosa?");
    // An objection made from a card belongs to the playbook, and a server answer of the same type
    // must not overwrite its reply. A reply that came from the server can be replaced by a newer
    // one.
    auto fromPlaybook = CopilotObjection::fromCard(Type::price, card, QStringLiteral("troppo caro"), std::nullopt);
    for (const auto& [name, shown, replaced] : {std::tuple{"playbook card", fromPlaybook, false},
                                                std::tuple{"server card", objectionOf(Type::price, "Prima"), true}}) {
        SCOPED_TRACE(name);
        auto state = startedState();
        state.objection = shown;
        state.reduce(answerWith(answerObjecting(Type::price, "Dopo")), t(10));
        // Tells a replacement by the new text, since the objection stays on screen in either case.
        EXPECT_EQ(state.objection->response == QStringLiteral("Dopo"), replaced);
    }
}

TEST(CopilotPresentation, RuleOffers)
{
    auto state = startedState();
    // Gives the suggestion a rule as its source but the kind question, so unlike a nudge it
    // competes with server suggestions for its key.
    auto ruleQuestion = suggestionFor(Key::budget, "Avete già un budget?");
    ruleQuestion.source = CopilotSuggestionSource::rule(QStringLiteral("r1"), CopilotRuleKind::question, std::nullopt);
    // An offer made while the counterpart speaks goes to the queue and still counts as accepted.
    // It puts the key on hold for 90 s, from 10 to 100, with the end excluded.
    EXPECT_TRUE(state.offerRuleSuggestion(ruleQuestion, true, t(10), 90));
    EXPECT_TRUE(state.isKeyOnRuleHold(Key::budget, t(99.9)));
    EXPECT_FALSE(state.isKeyOnRuleHold(Key::budget, t(100)));
    state.reduce(answerWith(answerSuggesting(Key::budget), true), t(50));
    EXPECT_EQ(state.queued, CopilotState::Candidate(ruleQuestion)) << "the rule's queued card is not replaced";
    // Empties the queue by hand, so that the next refusal can only come from the hold, which at 60
    // is still running.
    state.queued.reset();
    state.reduce(answerWith(answerSuggesting(Key::budget)), t(60));
    EXPECT_FALSE(state.suggestion) << "server suggestion kept away by the hold";
    // Releasing the hold at 61 opens the key before its planned end at 100, and the same answer is
    // accepted at 62.
    state.reduce(Event::ReleaseRuleHold{Key::budget}, t(61));
    state.reduce(answerWith(answerSuggesting(Key::budget)), t(62));
    EXPECT_TRUE(state.suggestion);

    // The gap applies to rule suggestions as well. At 74 the offer is refused, and a refused offer
    // must not leave a hold behind, or it would keep server suggestions away for nothing. At 75
    // the gap is over.
    auto gapped = startedState();
    gapped.lastShownAt = t(0);
    EXPECT_FALSE(gapped.offerRuleSuggestion(suggestionFor(Key::goals), false, t(74), 90));
    EXPECT_FALSE(gapped.isKeyOnRuleHold(Key::goals, t(74)));
    EXPECT_TRUE(gapped.offerRuleSuggestion(suggestionFor(Key::goals), false, t(75), -5));
    EXPECT_EQ(gapped.shownCount, 1);
    EXPECT_FALSE(gapped.isKeyOnRuleHold(Key::goals, t(75))) << "a negative hold counts as 0";

    auto objecting = startedState();
    // An accepted rule objection also marks its key as just suggested. The second offer is refused
    // while the first objection is on screen.
    EXPECT_TRUE(objecting.offerRuleObjection(objectionOf(Type::price), Key::budget, t(5), 60));
    EXPECT_EQ(objecting.lastSuggestedAt[Key::budget], t(5));
    EXPECT_FALSE(objecting.offerRuleObjection(objectionOf(Type::timing), Key::urgency, t(6), 60));
    auto suppressed = startedState();
    // A type that is suppressed until 100 is refused at 5, again without leaving a hold on the
    // key.
    suppressed.suppressedObjectionsUntil[Type::price] = t(100);
    EXPECT_FALSE(suppressed.offerRuleObjection(objectionOf(Type::price), Key::budget, t(5), 60));
    EXPECT_FALSE(suppressed.isKeyOnRuleHold(Key::budget, t(5)));
}

// ---------------------------------------------------------------- checklist

TEST(CopilotChecklist, Merge)
{
    struct Case {
        const char* name;
        QList<CopilotItem> current;
        QList<CopilotItem> incoming;
        CopilotItem expectedBudgetOrGoals;
    };
    // A status changes only with evidence: covered with A stays covered against a bare partial,
    // but B lowers it to partial. Empty evidence never erases the old text. If a key comes twice
    // in one answer, the first entry counts.
    const Case cases[] = {
        {"status kept without new evidence",
         {itemOf(Key::budget, Status::covered, "A")},
         {itemOf(Key::budget, Status::partial)},
         itemOf(Key::budget, Status::covered, "A")},
        {"new evidence may lower",
         {itemOf(Key::budget, Status::covered, "A")},
         {itemOf(Key::budget, Status::partial, "B")},
         itemOf(Key::budget, Status::partial, "B")},
        {"empty evidence keeps the old",
         {itemOf(Key::goals, Status::missing, "A")},
         {itemOf(Key::goals, Status::missing)},
         itemOf(Key::goals, Status::missing, "A")},
        {"first of two",
         {},
         {itemOf(Key::goals, Status::partial, "1"), itemOf(Key::goals, Status::covered, "2")},
         itemOf(Key::goals, Status::partial, "1")},
        {"empty incoming changes nothing",
         {itemOf(Key::budget, Status::partial, "A")},
         {},
         itemOf(Key::budget, Status::partial, "A")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto merged = CopilotState::mergedChecklist(c.current, c.incoming);
        // Inputs with a single item or none must still give six, with the absent keys filled in.
        // This also protects the lookup below, which uses the key's value as the position.
        ASSERT_EQ(merged.size(), 6);
        EXPECT_EQ(merged[static_cast<int>(c.expectedBudgetOrGoals.key)], c.expectedBudgetOrGoals);
    }
}

TEST(CopilotChecklist, SeedsClearAndRetire)
{
    auto state = startedState();
    // A suggestion on the seeded key shows at which status the card is withdrawn.
    state.suggestion = suggestionFor(Key::goals);
    runStateSteps(
        state,
        {
            {Event::SeedItems{{itemOf(Key::goals, Status::partial, "dal CRM")}}, 1,
             [](const CopilotState& s) {
                 // The seed raises goals from missing to partial, and the item it replaced is kept
                 // for a later clearing. Seeds alone are enough to make the phase ready, with no
                 // answer received.
                 EXPECT_EQ(s.items[0], itemOf(Key::goals, Status::partial, "dal CRM"));
                 EXPECT_EQ(s.seedOrigins.at(Key::goals).previous, itemOf(Key::goals, Status::missing));
                 EXPECT_EQ(s.seededEvidence.at(Key::goals), QStringLiteral("dal CRM"));
                 EXPECT_EQ(s.phase().kind, PhaseKind::ready);
                 EXPECT_TRUE(s.suggestion) << "partial is not covered";
             }},
            {Event::SeedItems{{itemOf(Key::goals, Status::covered, "firmato")}}, 2,
             [](const CopilotState& s) {
                 // A second seed must not overwrite the stored item with the first seed. Otherwise
                 // clearing would bring back the partial one instead of the untouched state.
                 EXPECT_EQ(s.seedOrigins.at(Key::goals).previous, itemOf(Key::goals, Status::missing))
                     << "the item from before any seed";
                 EXPECT_FALSE(s.suggestion) << "its key became covered";
             }},
            {Event::SeedItems{{}}, 3, [](const CopilotState& s) { EXPECT_EQ(s.items[0].status, Status::covered); }},
            {Event::ClearSeededItems{}, 4,
             [](const CopilotState& s) {
                 // Clearing restores the stored items and empties the bookkeeping, but remembers
                 // the last seed as retired. With no answer received, the phase falls back to
                 // listening.
                 EXPECT_EQ(s.items, CopilotItem::initialChecklist());
                 EXPECT_EQ(s.retiredSeeds.at(Key::goals), itemOf(Key::goals, Status::covered, "firmato"));
                 EXPECT_TRUE(s.seedOrigins.empty());
                 EXPECT_TRUE(s.seededEvidence.empty());
                 EXPECT_EQ(s.phase().kind, PhaseKind::listening);
             }},
            {answerWith(evaluatedAnswer({itemOf(Key::goals, Status::covered, "firmato")})), 5,
             [](const CopilotState& s) {
                 // The same status and evidence as the retired seed are taken for an echo of what
                 // was seeded, not for something said in the meeting, so they are ignored.
                 // Different evidence at 6 is accepted.
                 EXPECT_EQ(s.items[0], itemOf(Key::goals, Status::missing)) << "echo of a retired seed";
             }},
            {answerWith(evaluatedAnswer({itemOf(Key::goals, Status::covered, "detto ora")})), 6,
             [](const CopilotState& s) { EXPECT_EQ(s.items[0], itemOf(Key::goals, Status::covered, "detto ora")); }},
        });
}

TEST(CopilotChecklist, SeedRulesAndServerChangesSurviveClearing)
{
    auto state = startedState();
    // Gives decisionCriteria its own evidence, so the seed with an equal status has to give way.
    // Budget is still missing, so a seed without evidence may raise it.
    state.items[1] = itemOf(Key::decisionCriteria, Status::partial, "prezzo");
    state.applySeeds({itemOf(Key::decisionCriteria, Status::partial, "qualità"), itemOf(Key::budget, Status::partial)});
    EXPECT_EQ(state.items[1], itemOf(Key::decisionCriteria, Status::partial, "prezzo"))
        << "an equal status with evidence is not replaced";
    EXPECT_EQ(state.items[4], itemOf(Key::budget, Status::partial));
    EXPECT_FALSE(state.seededEvidence.count(Key::budget)) << "no evidence, no mark";
    // The server replaces the seeded budget item with its own evidence. Clearing must then leave
    // that item alone, as it no longer comes from the seed, while the seed is still recorded as
    // retired.
    state.reduce(answerWith(evaluatedAnswer({itemOf(Key::budget, Status::covered, "50k")})), t(5));
    state.reduce(Event::ClearSeededItems{}, t(6));
    EXPECT_EQ(state.items[4], itemOf(Key::budget, Status::covered, "50k"));
    EXPECT_EQ(state.retiredSeeds.at(Key::budget), itemOf(Key::budget, Status::partial));
    // Unlike seeds, a real answer outlasts the clearing.
    EXPECT_TRUE(state.hasResponse);
}

// ---------------------------------------------------------------- verdict

TEST(CopilotVerdict, Outcomes)
{
    using NR = CopilotNotEvaluatedReason;
    struct Case {
        const char* name;
        std::function<void(CopilotState&)> setUp;
        CopilotMeetingVerdict expected;
    };
    // Returns a setup function that writes the tallies directly. The last failure is filled in
    // only when there are failures, as it would be after CallFailed.
    const auto counts = [](int skipped, int unavailable, int failed) {
        return [=](CopilotState& s) {
            s.checks.skipped = skipped;
            s.checks.unavailable = unavailable;
            s.checks.failed = failed;
            if (failed)
                s.checks.lastFailure = Error::rejected(500);
        };
    };
    QList<CopilotItem> allCovered = CopilotItem::initialChecklist();
    for (auto& it : allCovered)
        it.status = Status::covered;
    // An evaluated answer gives an evaluated verdict with the open items. Without one, a blocking
    // reason decides first and then the largest tally: 3 unavailable against 2 failed gives
    // gateUnavailable. A tie with failures goes to serverFailed, as with 2 against 2.
    const Case cases[] = {
        {"evaluated, all covered", [&](CopilotState& s) { s.reduce(answerWith(evaluatedAnswer(allCovered)), t(1)); },
         CopilotMeetingVerdict::evaluated({})},
        {"evaluated, open items in openKeys order",
         [&](CopilotState& s) {
             auto items = allCovered;
             items[0].status = Status::partial;
             items[4].status = Status::missing;
             s.reduce(answerWith(evaluatedAnswer(items)), t(1));
         },
         CopilotMeetingVerdict::evaluated({itemOf(Key::budget, Status::missing), itemOf(Key::goals, Status::partial)})},
        {"one rejected failure", counts(0, 0, 1),
         CopilotMeetingVerdict::notEvaluatedBecause(NR::of(NR::Kind::serverFailed))},
        {"nothing at all", counts(0, 0, 0), CopilotMeetingVerdict::notEvaluatedBecause(NR::of(NR::Kind::noChecks))},
        {"two skipped, two failed", counts(2, 0, 2),
         CopilotMeetingVerdict::notEvaluatedBecause(NR::of(NR::Kind::serverFailed))},
        {"three skipped, two unavailable", counts(3, 2, 0),
         CopilotMeetingVerdict::notEvaluatedBecause(NR::of(NR::Kind::nothingRelevant))},
        {"two unavailable, two failed", counts(0, 2, 2),
         CopilotMeetingVerdict::notEvaluatedBecause(NR::of(NR::Kind::serverFailed))},
        {"three unavailable, two failed", counts(0, 3, 2),
         CopilotMeetingVerdict::notEvaluatedBecause(NR::of(NR::Kind::gateUnavailable))},
        {"unavailable reason wins over counts",
         [&](CopilotState& s) {
             // These tallies alone would give gateUnavailable, as the row before shows, so the
             // reason must be what decides.
             counts(0, 3, 2)(s);
             s.unavailableReason = Reason::notSignedIn;
         },
         CopilotMeetingVerdict::notEvaluatedBecause(NR::blocked(Reason::notSignedIn))},
        {"last failure blocks",
         [&](CopilotState& s) {
             // The failure sets the reason as well, so it is cleared here. Only the stored last
             // failure is left to explain the blocked verdict.
             s.reduce(Event::CallFailed{Error::unavailable(Reason::dealExcluded)}, t(1));
             s.unavailableReason.reset();
         },
         CopilotMeetingVerdict::notEvaluatedBecause(NR::blocked(Reason::dealExcluded))},
        {"server unavailable does not block",
         [&](CopilotState& s) { s.reduce(Event::CallFailed{Error::unavailable(Reason::serverUnavailable)}, t(1)); },
         CopilotMeetingVerdict::notEvaluatedBecause(NR::of(NR::Kind::serverFailed))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = startedState();
        c.setUp(state);
        EXPECT_EQ(state.meetingVerdict(), c.expected);
        // Gaps exist only for an evaluated meeting. An empty list means that all is covered, while
        // no value means that nothing was evaluated, so the two must not be mixed up.
        EXPECT_EQ(state.evaluatedGaps().has_value(), c.expected.isEvaluated());
    }
}
