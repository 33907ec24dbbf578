#pragma once

// The time the client allows a call's request, measured on the test clock:
// the fake service holds its answer, the clock moves to one second short of
// the limit (the call still waits) and then to the limit (the call fails as a
// transport time-out). Nothing sleeps. The call is made once the answer is
// held: a task runs as soon as it is made, and its request could otherwise
// reach the service before the route does. The clock moves once the client has
// heard its request's body go out as well (ObservedNetwork). The answer is
// never let go: one let go as the client gives up can reach the connection
// before the give-up does (Qt hands that to its HTTP thread), and the
// connection, kept for the next call, is then closed under that call before
// its request goes out. The held request ends with the server.

#include "ClientFixture.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <chrono>
#include <functional>

namespace talvo::net::testing {

template <class MakeTask>
void expectAllowedSeconds(talvo::testing::FakeCrmService& crm, const talvo::testing::ObservedNetwork& network,
                          talvo::testing::TestClock& clock, MakeTask&& makeTask, int seconds)
{
    using T = typename decltype(makeTask())::value_type;
    talvo::testing::ReplyGate gate;
    crm.routeMatching("", QRegularExpression(QStringLiteral(".*")))
        .reply(talvo::testing::FakeReply::json(200, "{}").heldBy(gate));
    auto running = std::make_shared<Running<T>>();
    runInto<T>(makeTask(), running);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1 && network.uploadsReported(); }));
    clock.advance(std::chrono::seconds(seconds - 1));
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_FALSE(running->done) << "gave up before " << seconds << " s";
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; })) << "still waiting at " << seconds << " s";
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
    }
}

// The same, for a call made by `call` and a limit given as a duration.
inline void expectTimeOutAt(talvo::testing::FakeCrmService& crm, const talvo::testing::ObservedNetwork& network,
                            talvo::testing::TestClock& clock, const std::function<QCoro::Task<QString>()>& call,
                            Duration limit)
{
    expectAllowedSeconds(crm, network, clock, call,
                         static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
}

} // namespace talvo::net::testing
