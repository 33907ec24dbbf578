#pragma once

// Checks a call's time-out against an answer the fake service holds back:
// nothing happens one second before the limit, and at the limit the call
// fails with the client's time-out.

#include "ClientFixture.h"

#include "TestSupport/Coroutines.h"

#include <QRegularExpression>

#include <chrono>
#include <functional>

namespace talvo::net::testing {

inline void expectTimeOutAt(talvo::testing::FakeCrmService& crm, talvo::testing::TestClock& clock,
                            const std::function<QCoro::Task<QString>()>& call, Duration limit)
{
    using namespace std::chrono_literals;
    talvo::testing::ReplyGate gate;
    crm.routeMatching("", QRegularExpression(QStringLiteral(".*")))
        .reply(talvo::testing::FakeReply::json(200, "{}").heldBy(gate));
    auto running = std::make_shared<Running<QString>>();
    runInto<QString>(call(), running);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    clock.advance(limit - 1s);
    EXPECT_FALSE(running->done);
    clock.advance(1s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::transport);
        EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
    }
    gate.release();
}

} // namespace talvo::net::testing
