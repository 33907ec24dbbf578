/*
 * Checks runToCompletion and waitUntil, which let a plain synchronous test drive work that needs
 * the Qt event loop. Small coroutines supply the kinds of task a caller may pass: suspending,
 * immediate, move-only, void, throwing and bound to a network reply. A test hands one to
 * runToCompletion and looks at the value, exception or timeout that comes out, while the WaitUntil
 * tests poll a condition that a timer changes or that never holds.
 */
#include "TestSupport/Coroutines.h"
#include "TestSupport/FakeHttpServer.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace talvo::testing {
namespace {

// A type of its own, so that the catch in the rethrow test shows the exception keeps its type and
// does not arrive as a bare std::runtime_error.
class NotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QCoro::Task<int> answerAfterATimer()
{
    co_await QCoro::sleepFor(1ms);
    co_return 42;
}

// With no co_await in it, the task is already complete when runToCompletion receives it, because
// QCoro tasks start eagerly.
QCoro::Task<int> answerAtOnce() { co_return 7; }

QCoro::Task<std::unique_ptr<QString>> moveOnlyAnswer()
{
    co_await QCoro::sleepFor(1ms);
    co_return std::make_unique<QString>("solo spostabile");
}

// The reference is used after the suspension, so the flag must outlive the task; the caller
// ensures that by blocking in runToCompletion.
QCoro::Task<> setAfterATimer(bool& flag)
{
    co_await QCoro::sleepFor(1ms);
    flag = true;
}

QCoro::Task<int> failAfterATimer()
{
    co_await QCoro::sleepFor(1ms);
    throw NotFound("contatto non trovato");
}

QCoro::Task<int> statusOf(QNetworkAccessManager& network, QUrl url)
{
    QNetworkReply* reply = co_await network.get(QNetworkRequest(url));
    // Deletion waits for the event loop, so the attribute can still be read on the next line.
    reply->deleteLater();
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

TEST(RunToCompletion, ReturnsTheValueOfATaskThatSuspends) { EXPECT_EQ(runToCompletion(answerAfterATimer()), 42); }

TEST(RunToCompletion, ReturnsTheValueOfATaskThatNeverSuspends) { EXPECT_EQ(runToCompletion(answerAtOnce()), 7); }

TEST(RunToCompletion, ReturnsAMoveOnlyValue)
{
    const std::unique_ptr<QString> value = runToCompletion(moveOnlyAnswer());
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "solo spostabile");
}

TEST(RunToCompletion, WaitsForAVoidTask)
{
    bool flag = false;
    runToCompletion(setAfterATimer(flag));
    EXPECT_TRUE(flag);
}

TEST(RunToCompletion, RethrowsTheExceptionOfTheTask)
{
    try {
        runToCompletion(failAfterATimer());
        FAIL() << "nessuna eccezione";
    } catch (const NotFound& error) {
        EXPECT_STREQ(error.what(), "contatto non trovato");
    }
}

TEST(RunToCompletion, DrivesANetworkReplyToItsEnd)
{
    FakeHttpServer server;
    server.route("GET", "/ping").reply(FakeReply::empty(204).withDelay(20ms));
    QNetworkAccessManager network;

    EXPECT_EQ(runToCompletion(statusOf(network, server.url("/ping"))), 204);
}

// gtest's failure-expecting macros take no local variables: the task that
// outlives the ceiling lives here, and is let finish afterwards so that
// nothing of it is left for the next test.
void runPastTheCeiling()
{
    FakeHttpServer server;
    ReplyGate gate;
    server.route("GET", "/held").reply(FakeReply::empty(200).heldBy(gate));
    QNetworkAccessManager network;
    auto result = std::make_shared<int>(0);
    // The lambda captures nothing: parameters are kept in the coroutine frame, while captures
    // would live in the lambda object. The shared integer lets the task write its result after
    // runToCompletion has given up on it.
    auto task = [](QNetworkAccessManager& network, QUrl url, std::shared_ptr<int> result) -> QCoro::Task<int> {
        *result = co_await statusOf(network, url);
        co_return *result;
    };

    EXPECT_THROW(runToCompletion(task(network, server.url("/held"), result), 20ms), EventLoopTimeout);

    EXPECT_EQ(*result, 0);
    // The abandoned task resumes here, while the server and the network it refers to still exist,
    // and turns the 0 into 200.
    gate.release();
    EXPECT_TRUE(waitUntil([&] { return *result == 200; }));
}

TEST(RunToCompletion, FailsTheTestInsteadOfHangingPastTheCeiling)
{
    // The macro wants exactly one non-fatal failure, so the other expectations in
    // runPastTheCeiling must hold. The 20 in the text is the ceiling passed there.
    EXPECT_NONFATAL_FAILURE(runPastTheCeiling(), "Il task non è terminato entro 20 ms");
}

TEST(WaitUntil, ReturnsOnceTheEventLoopMakesTheConditionTrue)
{
    bool fired = false;
    QTimer::singleShot(5ms, [&] { fired = true; });
    EXPECT_TRUE(waitUntil([&] { return fired; }));
}

TEST(WaitUntil, GivesUpAtTheCeiling)
{
    EXPECT_FALSE(waitUntil([] { return false; }, 20ms));
}

// A wait on a service says, when it gives up, what it saw last: the state at
// the end, not at the start.
TEST(WaitUntil, GivingUpSaysWhatItLastSaw)
{
    int looks = 0;
    const auto seen = [&] { return QStringLiteral("%1 sguardi").arg(looks); };
    // The count is never negative, so the wait runs to its ceiling. The expected text is built
    // from the count after the wait; a description taken at the start would say 0.
    const ::testing::AssertionResult missed = waitUntil([&] { return ++looks < 0; }, 20ms, seen);
    EXPECT_FALSE(missed);
    EXPECT_THAT(missed.message(),
                ::testing::HasSubstr(QStringLiteral("visto per ultimo: %1 sguardi").arg(looks).toStdString()));
    EXPECT_GT(looks, 1);

    bool fired = false;
    QTimer::singleShot(5ms, [&] { fired = true; });
    EXPECT_TRUE(waitUntil([&] { return fired; }, 10s, seen));
}

} // namespace
} // namespace talvo::testing
