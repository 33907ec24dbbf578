/*
 * Runs the meeting stop procedure against fake steps and a clock that the tests advance by hand.
 * The recorder is stopped first, then live transcription is closed, then the meeting is built and
 * saved, and a step that overruns its limit is left behind. The fixture's perform() starts the
 * procedure and returns at once; a test then either releases a step or advances the clock, and the
 * result appears in report_. Because coroutines resume through the event loop, tests wait for
 * liveStarted_ before acting on the live step. The limits themselves are checked separately in a
 * table.
 */
#include "MeetingCapture/Stop/MeetingStopProcedure.h"

#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;
using talvo::CancellationToken;
using talvo::Duration;
using talvo::WorkCompletion;
using talvo::capture::DualTrackRecorderResult;
using talvo::capture::LiveTranscriptionOutcome;
using talvo::capture::MeetingStopProcedure;
using talvo::capture::MeetingStopReport;
using talvo::capture::MeetingStopSteps;
using talvo::capture::RecorderOutcome;
using talvo::capture::RecorderStopping;
using talvo::capture::SaveOutcome;
using talvo::testing::TestClock;
using talvo::testing::waitUntil;

namespace {

// Work that ends when the test says so.
template <class T>
QCoro::Task<T> valueWhen(WorkCompletion release, T value)
{
    // Both parameters are held by value, so the coroutine frame owns them while it is suspended.
    // Copies of a WorkCompletion share one state, so marking the test's copy wakes this one.
    co_await release.finished();
    co_return value;
}

QCoro::Task<int> failWhen(WorkCompletion release)
{
    // Waits before throwing, so the failure arrives from a step already under way rather than from
    // the call that starts it.
    co_await release.finished();
    throw std::runtime_error("disco pieno");
}

// Live transcription that ends when released or, once asked to stop, soon after.
QCoro::Task<> closeWhen(WorkCompletion release, CancellationToken token)
{
    // The registration lives in the coroutine frame for the whole wait. Cancelling marks the same
    // shared completion that the test holds, which is how a test can see that a stop was
    // requested.
    auto registration = token.onCancel([release] { release.markFinished(); });
    co_await release.finished();
}

// Runs a task and stores its result. The optional stays empty until the task ends, so has_value()
// doubles as the sign of completion. The optional is taken by reference and must outlive the task.
template <class T>
QCoro::Task<> into(QCoro::Task<T> task, std::optional<T>& out)
{
    out.emplace(co_await task);
}

// Goes round several times because a coroutine resumed in one pass can queue work that wakes
// another.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// ------------------------------------------------------------------ stop procedure

TEST(MeetingStopLimits, Table)
{
    using Limits = MeetingStopProcedure::Limits;
    // Limits holds the recorder limit, the live limit and the total budget, in that order, with
    // nullopt for one not set. The elapsed time is what the recorder step has used and enters only
    // the live limit.
    struct Case {
        const char* name;
        Limits limits;
        Duration elapsed;
        Duration recorder;
        Duration live;
    };
    // Without a budget the limits are 4 s and 15 s. The budget rows agree with one second being
    // held back: of 6 s, 5 are usable, the recorder takes 4 and live transcription gets 1. Results
    // stop at zero, and an explicit limit wins over the budget, as 30 s does over 5 s.
    const Case cases[] = {
        {"no budget", {}, 0s, 4s, 15s},
        {"budget 20 s, recorder took 3 s", {std::nullopt, std::nullopt, 20s}, 3s, 4s, 15s},
        {"budget 6 s, recorder ran its 4 s", {std::nullopt, std::nullopt, 6s}, 4s, 4s, 1s},
        {"budget 3 s", {std::nullopt, std::nullopt, 3s}, 2s, 2s, 0s},
        {"budget 0.5 s", {std::nullopt, std::nullopt, 500ms}, 0s, 0s, 0s},
        {"explicit live limit with budget", {std::nullopt, 30s, 5s}, 4s, 4s, 30s},
        {"explicit limits without budget", {2s, 7s, std::nullopt}, 2s, 2s, 7s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeetingStopProcedure::recorderLimit(c.limits), c.recorder);
        EXPECT_EQ(MeetingStopProcedure::liveTranscriptionLimit(c.limits, c.elapsed), c.live);
    }
}

namespace {

struct Meeting {
    RecorderOutcome<DualTrackRecorderResult>::Kind recorder;
    bool liveTimedOut = false;
};

using Report = MeetingStopReport<DualTrackRecorderResult, Meeting>;

// The recorder as the session holds it.
class HeldRecorder : public RecorderStopping {
public:
    // Counts the call before the first suspension, then waits for release whether it is to succeed
    // or fail.
    QCoro::Task<DualTrackRecorderResult> stop() override
    {
        ++stops;
        // Awaiting failWhen always ends in an exception, so the result below is never built in
        // this case.
        if (fails)
            co_await failWhen(release);
        DualTrackRecorderResult result;
        result.duration = 61.5;
        result.microphoneURL = QStringLiteral("/rec/x-mic.aac");
        co_return co_await valueWhen(release, result);
    }

    WorkCompletion release;
    bool fails = false;
    int stops = 0;
};

class StopProcedureTest : public ::testing::Test {
protected:
    // The steps in the order the struct takes them: stop recorder, close live transcription, note
    // a timeout, make, save. They capture this, so the fixture must outlive the running procedure.
    MeetingStopSteps<DualTrackRecorderResult, Meeting> steps()
    {
        return {
            [this] { return recorder_.stop(); },
            [this](CancellationToken token) {
                // Set when the step is called, not when it ends, so it tells a test that the
                // recorder step is over.
                liveStarted_ = true;
                return closeWhen(liveRelease_, token);
            },
            [this] { calls_.append(QStringLiteral("timeout")); },
            [this](const RecorderOutcome<DualTrackRecorderResult>& outcome, bool liveTimedOut) {
                calls_.append(QStringLiteral("make"));
                return Meeting{outcome.kind(), liveTimedOut};
            },
            [this](const Meeting&) {
                // Recorded before the possible throw, so calls_ shows the attempt even when saving
                // fails.
                calls_.append(QStringLiteral("save"));
                if (saveFails_)
                    throw std::runtime_error("archivio non scrivibile");
            },
        };
    }

    void perform(MeetingStopProcedure::Limits limits)
    {
        // Read before the procedure starts, because its first steps run within the call below.
        startedAt_ = clock_.continuousNow();
        // The returned task is dropped and the work goes on by itself as events arrive. The clock
        // and the report are members so that they are still there when it ends.
        into(MeetingStopProcedure::perform(clock_, steps(), limits), report_);
    }

    Duration elapsed() const { return clock_.continuousNow() - startedAt_; }

    // Lets whatever still runs end, so that nothing outlives the test.
    void TearDown() override
    {
        // Some tests have already marked these, so marking twice must have no further effect.
        // TearDown runs before the members are destroyed, which gives resumed coroutines valid
        // objects to finish with.
        recorder_.release.markFinished();
        liveRelease_.markFinished();
        settle();
    }

    TestClock clock_;
    HeldRecorder recorder_;
    WorkCompletion liveRelease_;
    bool liveStarted_ = false;
    bool saveFails_ = false;
    QStringList calls_;
    Duration startedAt_{};
    std::optional<Report> report_;
};

} // namespace

TEST_F(StopProcedureTest, AllStepsInTimeOnAnOrdinaryStop)
{
    perform({});
    recorder_.release.markFinished();
    // The live step begins only after the recorder's coroutine has resumed, so the loop must run
    // first.
    ASSERT_TRUE(waitUntil([&] { return liveStarted_; }));
    liveRelease_.markFinished();
    ASSERT_TRUE(waitUntil([&] { return report_.has_value(); }));
    EXPECT_EQ(report_->recorder.kind(), RecorderOutcome<DualTrackRecorderResult>::Kind::stopped);
    ASSERT_TRUE(report_->recorder.result());
    EXPECT_EQ(report_->recorder.result()->duration, 61.5);
    EXPECT_EQ(report_->liveTranscription, LiveTranscriptionOutcome::closed);
    EXPECT_EQ(report_->save, SaveOutcome::saved());
    EXPECT_FALSE(report_->meeting.liveTimedOut);
    EXPECT_TRUE(report_->audioFinalization.isFinished());
    EXPECT_EQ(calls_, (QStringList{QStringLiteral("make"), QStringLiteral("save")}));
    EXPECT_EQ(recorder_.stops, 1);
}

// Quit: both steps overrun, the whole procedure still ends inside the 20 s
// window, and the recorder's late end is reported through audioFinalization.
TEST_F(StopProcedureTest, OverrunningStepsStayWithinTheQuitBudget)
{
    // Gives the recorder 4 s and live transcription 15 s, 19 s together. Each limit is approached
    // to within 1 ms and then reached, to pin down the exact moment.
    perform({std::nullopt, std::nullopt, 20s});
    clock_.advance(3999ms);
    EXPECT_FALSE(liveStarted_) << "the recorder still has its 4 s";
    clock_.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return liveStarted_; }));
    EXPECT_EQ(elapsed(), 4s);

    clock_.advance(14999ms);
    EXPECT_FALSE(report_);
    clock_.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return report_.has_value(); }));
    EXPECT_EQ(elapsed(), 19s);
    EXPECT_LE(elapsed(), 20s);

    EXPECT_EQ(report_->recorder.kind(), RecorderOutcome<DualTrackRecorderResult>::Kind::timedOut);
    EXPECT_EQ(report_->liveTranscription, LiveTranscriptionOutcome::timedOut);
    EXPECT_EQ(report_->meeting.recorder, RecorderOutcome<DualTrackRecorderResult>::Kind::timedOut);
    EXPECT_TRUE(report_->meeting.liveTimedOut);
    // Both steps overran, yet the timeout is noted once, and before the meeting is built.
    EXPECT_EQ(calls_, (QStringList{QStringLiteral("timeout"), QStringLiteral("make"), QStringLiteral("save")}));
    EXPECT_TRUE(liveRelease_.isFinished()) << "live transcription was asked to stop";

    // The copy shares its state with the recorder's work, which goes on after the report.
    // Advancing the clock does not finish it; only the recorder's own end does.
    const WorkCompletion audio = report_->audioFinalization;
    EXPECT_FALSE(audio.isFinished()) << "the recorder is never cancelled";
    clock_.advance(30s);
    EXPECT_FALSE(audio.isFinished());
    recorder_.release.markFinished();
    ASSERT_TRUE(waitUntil([&] { return audio.isFinished(); }));
}

TEST_F(StopProcedureTest, FailuresAreReportedAndEveryStepStillRuns)
{
    recorder_.fails = true;
    saveFails_ = true;
    perform({});
    // The failing recorder also waits for its release, so without this line it would never throw.
    recorder_.release.markFinished();
    ASSERT_TRUE(waitUntil([&] { return liveStarted_; }));
    liveRelease_.markFinished();
    ASSERT_TRUE(waitUntil([&] { return report_.has_value(); }));
    EXPECT_EQ(report_->recorder.kind(), RecorderOutcome<DualTrackRecorderResult>::Kind::failed);
    // The text is the exception's own message, carried into the outcome.
    EXPECT_EQ(report_->recorder.failure(), QStringLiteral("disco pieno"));
    EXPECT_EQ(report_->save, SaveOutcome::failedWith(QStringLiteral("archivio non scrivibile")));
    EXPECT_EQ(report_->meeting.recorder, RecorderOutcome<DualTrackRecorderResult>::Kind::failed)
        << "the built meeting is still returned";
    EXPECT_EQ(calls_, (QStringList{QStringLiteral("make"), QStringLiteral("save")}));
}

TEST_F(StopProcedureTest, ZeroBudgetGivesBothStepsNoTime)
{
    perform({std::nullopt, std::nullopt, 500ms});
    // Time stays put; advancing by zero lets waits that are already due end. It is done twice
    // because the live step's wait does not exist until the recorder's has ended.
    clock_.advance(0s);
    ASSERT_TRUE(waitUntil([&] { return liveStarted_; }));
    clock_.advance(0s);
    ASSERT_TRUE(waitUntil([&] { return report_.has_value(); }));
    EXPECT_EQ(elapsed(), 0s);
    EXPECT_EQ(report_->recorder.kind(), RecorderOutcome<DualTrackRecorderResult>::Kind::timedOut);
    EXPECT_EQ(report_->liveTranscription, LiveTranscriptionOutcome::timedOut);
}
