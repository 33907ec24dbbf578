/*
 * Checks the progress shown for a quote: four step states and the suggested next move. Both are
 * computed from the status text and the view count, and the move also takes two flags. The step
 * state has a JSON form of its own, which is checked separately.
 */
#include "Models/Quotes/QuoteProgress.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

using QuoteSteps = std::array<QuoteStepState, 4>;
constexpr auto quoteStepDone = QuoteStepState::done;
constexpr auto quoteStepNow = QuoteStepState::current;
constexpr auto quoteStepTodo = QuoteStepState::todo;

} // namespace

TEST(QuoteMoment, StepsAndNextMoveFollowStatusAndViews)
{
    // Besides finished quotes, this is the answer for a status that isn't recognised, so four done
    // steps don't prove that a quote was accepted.
    const QuoteSteps allDone{quoteStepDone, quoteStepDone, quoteStepDone, quoteStepDone};
    // The third position waits for a first view and the fourth for the decision. A view moves the
    // current step from one to the other.
    const QuoteSteps awaitingView{quoteStepDone, quoteStepDone, quoteStepNow, quoteStepTodo};
    const QuoteSteps awaitingDecision{quoteStepDone, quoteStepDone, quoteStepDone, quoteStepNow};
    // A draft ignores views and flags. For a sent quote any count above zero means viewed, so -2
    // behaves like 0. An accepted quote asks to be marked won until the won flag is set; rejected
    // and expired ones offer a new version only if newVersion is set. Expired keeps the steps of a
    // sent quote. The status has to match exactly: "Draft", "SENT" and " sent" are unrecognised
    // and give no move.
    const struct {
        QString status;
        qint64 views;
        bool won;
        bool newVersion;
        QuoteMomentKind kind;
        QuoteSteps steps;
    } rows[] = {
        {"draft", 0, false, false, QuoteMomentKind::share, {quoteStepNow, quoteStepTodo, quoteStepTodo, quoteStepTodo}},
        {"draft", 5, true, true, QuoteMomentKind::share, {quoteStepNow, quoteStepTodo, quoteStepTodo, quoteStepTodo}},
        {"sent", 0, false, false, QuoteMomentKind::followUp, awaitingView},
        {"sent", 3, false, false, QuoteMomentKind::prepCall, awaitingDecision},
        {"sent", -2, true, true, QuoteMomentKind::followUp, awaitingView},
        {"accepted", 0, false, false, QuoteMomentKind::markWon, allDone},
        {"accepted", 4, true, false, QuoteMomentKind::none, allDone},
        {"rejected", 1, false, true, QuoteMomentKind::newVersion, allDone},
        {"rejected", 0, false, false, QuoteMomentKind::none, allDone},
        {"expired", 0, false, true, QuoteMomentKind::newVersion, awaitingView},
        {"expired", 2, true, false, QuoteMomentKind::none, awaitingDecision},
        {"Draft", 0, false, false, QuoteMomentKind::none, allDone},
        {"SENT", 3, false, false, QuoteMomentKind::none, allDone},
        {"", 0, false, true, QuoteMomentKind::none, allDone},
        {"archived", 9, true, true, QuoteMomentKind::none, allDone},
        {" sent", 0, false, false, QuoteMomentKind::none, allDone},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status.toStdString() + " / " + std::to_string(row.views));
        EXPECT_EQ(QuoteMoment::kind(row.status, row.views, row.won, row.newVersion), row.kind);
        // The flags aren't passed here: they change the move but not the steps.
        EXPECT_EQ(QuoteMoment::steps(row.status, row.views), row.steps);
    }
}

TEST(QuoteStepState, ReadsOnlyItsThreeTexts)
{
    EXPECT_EQ(decode<QuoteStepState>(R"("done")"), QuoteStepState::done);
    EXPECT_EQ(decode<QuoteStepState>(R"("current")"), QuoteStepState::current);
    EXPECT_EQ(decode<QuoteStepState>(R"("todo")"), QuoteStepState::todo);
    // There is no unknown state to fall back on, unlike QuoteSignal and QuoteMomentKind. Other
    // letter case, an empty text, a number and null are all errors.
    for (const char* bad : {R"("DONE")", R"("Current")", R"("")", R"("unknown")", "1", "null"}) {
        SCOPED_TRACE(bad);
        decodeFailure<QuoteStepState>(bad);
    }
    EXPECT_EQ(encodeJson(QuoteStepState::current), R"("current")");
    // The order is part of the check, so reordering the states fails here.
    EXPECT_EQ(allCases<QuoteStepState>(),
              (QList<QuoteStepState>{QuoteStepState::done, QuoteStepState::current, QuoteStepState::todo}));
}
