/*
 * Checks the quit decision against a table that states the expected action for each origin,
 * separately from the nested switches that compute it. The first test runs the full product of
 * inputs through both the table and QuitPolicy::decide, and also requires that exactly one row
 * covers each combination. The later tests pin single situations by name, the rule for requests
 * during a save, and the two prompt answers. The policy functions are static and keep no quit
 * state, so the tests can run in any order.
 */
#include "QuitPolicy/QuitPolicy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace talvo::quit {

// Readable failures: the names instead of bare integers.
void PrintTo(QuitAction action, std::ostream* os)
{
    // Indexed by the action's numeric value, so the order must be that of the QuitAction
    // declaration: cancel has value 6 and is the seventh name. An action added to the enum needs
    // its name at the same position here, or later names shift and the last index runs past the
    // array. GoogleTest finds PrintTo through the namespace of its argument, which is why it
    // stands in talvo::quit and outside the anonymous namespace.
    static constexpr const char* names[] = {
        "terminateNow",       "askUser", "saveThenQuit",     "saveThenReplyLater", "absorb",
        "joinWithLaterReply", "cancel",  "refuseExplaining", "refuseSilently",     "confirmUnsavedQuit",
        "rescueThenTerminate"};
    *os << names[static_cast<int>(action)];
}

namespace {

using A = QuitAction;
using P = RecordingPhase;

// Kept by hand beside the enums: a new origin or progress value is not tested until it is added
// here, and adding it changes the expected number of combinations below.
constexpr std::array<QuitOrigin, 3> allOrigins{QuitOrigin::user, QuitOrigin::systemSession, QuitOrigin::signal};
constexpr std::array<QuitProgress, 3> allProgress{QuitProgress::none, QuitProgress::saving, QuitProgress::approved};

// One row of the decision table. An empty phase list or an absent flag means
// the input is not looked at.
struct Row {
    QuitProgress progress;
    std::vector<RecordingPhase> phases;
    std::optional<bool> environmentAttached;
    std::optional<bool> audioClosing;
    std::optional<bool> unsavedMeetings;
    QuitAction user;
    QuitAction systemSession;
    QuitAction signal;

    // True when the progress is equal and each input the row does constrain has the given value.
    // Closing comes before unsaved here, the reverse of their order in decide.
    bool matches(RecordingPhase phase, bool attached, bool closing, bool unsaved, QuitProgress p) const
    {
        const bool phaseMatches = phases.empty() || std::find(phases.begin(), phases.end(), phase) != phases.end();
        return p == progress && phaseMatches && (!environmentAttached || *environmentAttached == attached)
            && (!audioClosing || *audioClosing == closing) && (!unsavedMeetings || *unsavedMeetings == unsaved);
    }

    // Picks the row's column for the origin, so one row holds the expectations of all three.
    QuitAction actionFor(QuitOrigin origin) const
    {
        switch (origin) {
        case QuitOrigin::user:
            return user;
        case QuitOrigin::systemSession:
            return systemSession;
        case QuitOrigin::signal:
            return signal;
        }
        // Reached only by a value outside the enum. As decide does not return cancel, the
        // comparison would then fail instead of passing by chance.
        return A::cancel;
    }
};

// Turns into an empty optional in a row, which differs from false: false demands that the flag be
// off, while this accepts both values.
constexpr auto any = std::nullopt;

// progress, phases, environment attached, audio closing, unsaved meetings -> user, systemSession, signal
const Row decisionTable[] = {
    {QuitProgress::saving, {}, any, any, any, A::absorb, A::joinWithLaterReply, A::absorb},
    {QuitProgress::approved, {}, any, any, any, A::terminateNow, A::terminateNow, A::terminateNow},
    {QuitProgress::none,
     {P::starting, P::recording},
     true,
     any,
     any,
     A::askUser,
     A::saveThenReplyLater,
     A::saveThenQuit},
    {QuitProgress::none,
     {P::starting, P::recording},
     false,
     any,
     any,
     A::refuseExplaining,
     A::refuseSilently,
     A::refuseSilently},
    {QuitProgress::none, {P::finishing}, any, any, any, A::saveThenQuit, A::saveThenReplyLater, A::saveThenQuit},
    {QuitProgress::none, {P::idle}, any, true, any, A::saveThenQuit, A::saveThenReplyLater, A::saveThenQuit},
    {QuitProgress::none,
     {P::idle},
     any,
     false,
     true,
     A::confirmUnsavedQuit,
     A::rescueThenTerminate,
     A::rescueThenTerminate},
    {QuitProgress::none, {P::idle}, any, false, false, A::terminateNow, A::terminateNow, A::terminateNow},
};

TEST(QuitDecision, everyInputCombinationFollowsTheTable)
{
    int combinations = 0;
    for (const QuitProgress progress : allProgress)
        for (const RecordingPhase phase : allRecordingPhases)
            for (const bool attached : {false, true})
                for (const bool closing : {false, true})
                    for (const bool unsaved : {false, true})
                        for (const QuitOrigin origin : allOrigins) {
                            ++combinations;
                            // Reset for each combination, since both describe the matches of this
                            // one alone.
                            const Row* row = nullptr;
                            int matchingRows = 0;
                            for (const Row& candidate : decisionTable)
                                if (candidate.matches(phase, attached, closing, unsaved, progress)) {
                                    row = &candidate;
                                    ++matchingRows;
                                }
                            SCOPED_TRACE(::testing::Message()
                                         << "progress " << int(progress) << ", phase " << int(phase) << ", attached "
                                         << attached << ", closing " << closing << ", unsaved " << unsaved
                                         << ", origin " << int(origin));
                            // Must come before the row is used: with no match the pointer is still
                            // null, and the assertion leaves the test. Two matches fail as well,
                            // so the order of the rows cannot hide an overlap.
                            ASSERT_EQ(matchingRows, 1) << "la tabella deve coprire ogni caso una volta sola";
                            const QuitAction action =
                                QuitPolicy::decide(phase, origin, attached, unsaved, closing, progress);
                            EXPECT_EQ(action, row->actionFor(origin));
                            // Not implied by the comparison above, which would pass if a row and
                            // decide both said cancel.
                            EXPECT_NE(action, QuitAction::cancel);
                        }
    // 3 progress values x 4 phases x 8 flag settings x 3 origins = 288; a shortened list of inputs
    // shows up here.
    EXPECT_EQ(combinations, 288);
}

// The argument order is easy to get wrong at a call site: these name each flag.
TEST(QuitDecision, namedSituations)
{
    // The fields follow decide's parameter order, with the expected action last, because the cases
    // are initialised by position.
    struct Case {
        const char* name;
        RecordingPhase phase;
        QuitOrigin origin;
        bool environmentAttached;
        bool hasUnsavedMeetings;
        bool isAudioClosing;
        QuitProgress progress;
        QuitAction expected;
    };
    // Cases where the two meeting flags differ reveal a swap: the signal case with unsaved
    // meetings and no closing audio expects rescueThenTerminate, but swapped flags would give
    // saveThenQuit.
    const Case cases[] = {
        {"approved passes even while recording without environment", P::recording, QuitOrigin::user, false, true, true,
         QuitProgress::approved, A::terminateNow},
        {"recording, no environment, user is told why", P::recording, QuitOrigin::user, false, false, false,
         QuitProgress::none, A::refuseExplaining},
        {"recording, no environment, signal is refused silently", P::recording, QuitOrigin::signal, false, false, false,
         QuitProgress::none, A::refuseSilently},
        {"finishing is waited for without environment", P::finishing, QuitOrigin::user, false, false, false,
         QuitProgress::none, A::saveThenQuit},
        {"closing audio wins over unsaved meetings", P::idle, QuitOrigin::user, true, true, true, QuitProgress::none,
         A::saveThenQuit},
        {"unsaved meetings on signal are rescued", P::idle, QuitOrigin::signal, true, true, false, QuitProgress::none,
         A::rescueThenTerminate},
        {"unsaved meetings on user quit are confirmed", P::idle, QuitOrigin::user, true, true, false,
         QuitProgress::none, A::confirmUnsavedQuit},
        {"starting counts as recording", P::starting, QuitOrigin::systemSession, true, false, false, QuitProgress::none,
         A::saveThenReplyLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuitPolicy::decide(c.phase, c.origin, c.environmentAttached, c.hasUnsavedMeetings, c.isAudioClosing,
                                     c.progress),
                  c.expected);
    }
}

TEST(QuitDecision, savingAbsorbsOrJoinsWhateverTheRest)
{
    for (const RecordingPhase phase : allRecordingPhases)
        for (const int flags : {0, 1, 2, 3, 4, 5, 6, 7}) {
            // Each bit drives one flag, so 0 to 7 covers the eight settings: 5 means attached and
            // closing, without unsaved meetings.
            const bool attached = flags & 1, unsaved = flags & 2, closing = flags & 4;
            EXPECT_EQ(QuitPolicy::decide(phase, QuitOrigin::user, attached, unsaved, closing, QuitProgress::saving),
                      A::absorb);
            EXPECT_EQ(QuitPolicy::decide(phase, QuitOrigin::signal, attached, unsaved, closing, QuitProgress::saving),
                      A::absorb);
            EXPECT_EQ(
                QuitPolicy::decide(phase, QuitOrigin::systemSession, attached, unsaved, closing, QuitProgress::saving),
                A::joinWithLaterReply);
        }
}

// A declined prompt cancels in both cases, but a confirmed one differs: stopping a recording still
// leads through a save, while accepting the unsaved meetings terminates at once.
TEST(QuitPrompts, onlyTheAnswersToPromptsCancel)
{
    EXPECT_EQ(QuitPolicy::actionAfterStopPrompt(true), A::saveThenQuit);
    EXPECT_EQ(QuitPolicy::actionAfterStopPrompt(false), A::cancel);
    EXPECT_EQ(QuitPolicy::actionAfterUnsavedPrompt(true), A::terminateNow);
    EXPECT_EQ(QuitPolicy::actionAfterUnsavedPrompt(false), A::cancel);
}

} // namespace
} // namespace talvo::quit
