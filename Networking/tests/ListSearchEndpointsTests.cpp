/*
 * Checks that a search interpretation races a time limit and ends as a value or as none, without
 * an error reaching the caller. Each test sets up a route on the fake server and starts the call
 * through the fixture; where time has to pass, the fake clock is moved by hand. A reply gate holds
 * the answer back where the timer has to win. The tests wait for the done flag before they read
 * the outcome, and several then count pending timers to show that the losing side was ended.
 */
#include "Networking/Endpoints/ListSearch.h"

#include "ClientFixture.h"
#include "EndpointTable.h"

#include "TestSupport/FakeHttpServer.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using SearchInterpretResult = std::optional<models::SearchInterpretation>;

// Three tokens, of which two are expected back: the middle one carries the number 3 as its value
// where its neighbours carry text. The remainder must survive the loss of that token.
const QByteArray searchInterpretAnswer =
    R"({"tokens":[{"kind":"city","label":"Città: Milano","value":"Milano"},{"kind":"price","label":"x","value":3},)"
    R"({"kind":"city","label":"Città: Roma","value":"Roma"}],"remainder":"sopra"})";

class SearchInterpreting : public ClientTest {
protected:
    SearchInterpretEndpoints search{client, clock};

    // Returns as soon as the call is started, so the caller can still move the clock or open a
    // gate while the request is under way.
    std::shared_ptr<Running<SearchInterpretResult>> ask(double timeoutSeconds,
                                                        QString text = QStringLiteral("deal a Milano sopra"))
    {
        return start(search.interpretSearch(models::ListSearchScope::deals, std::move(text), QStringLiteral("it_IT"),
                                            timeoutSeconds));
    }

    // The value is an optional inside an optional: the outer one says whether the call returned,
    // the inner one whether the search gave anything. value_or folds both into none, so wait for
    // done before calling this; otherwise an unfinished call looks like one that gave nothing.
    static SearchInterpretResult outcome(const std::shared_ptr<Running<SearchInterpretResult>>& running)
    {
        EXPECT_FALSE(running->error) << "the search must never throw";
        return running->value.value_or(SearchInterpretResult{});
    }
};

TEST_F(SearchInterpreting, AnAnswerInTimeGivesItsGoodTokens)
{
    crm.route("POST", "/api/search/interpret").reply(FakeReply::json(200, searchInterpretAnswer));
    auto running = ask(2.0);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    const SearchInterpretResult result = outcome(running);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->tokens.size(), 2);
    EXPECT_EQ(result->remainder, QStringLiteral("sopra"));
    EXPECT_EQ(clock.pendingTimerCount(), 0) << "the timer of the race is left running";

    const auto request = crm.requests().last();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, QStringLiteral("/api/search/interpret"));
    EXPECT_FALSE(request.hasHeader("Idempotency-Key"));
    EXPECT_EQ(endpointJson(request.body),
              endpointJson(R"({"scope":"deals","text":"deal a Milano sopra",)"
                           R"("locale":"it_IT"})"));
}

TEST_F(SearchInterpreting, NoAnswerByExactlyTheLimitGivesNoneAndEndsTheRequest)
{
    ReplyGate gate;
    crm.route("POST", "/api/search/interpret").reply(FakeReply::json(200, searchInterpretAnswer).heldBy(gate));
    auto running = ask(2.0);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));

    // 1999 ms is one short of the limit, so the next step of 1 ms lands exactly on 2000 ms and
    // shows that the limit itself is already too late.
    clock.advance(2s - 1ms);
    EXPECT_FALSE(running->done);
    clock.advance(1ms);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    EXPECT_FALSE(outcome(running));
    EXPECT_EQ(clock.pendingTimerCount(), 0) << "the cancelled request is still waiting";

    // The late answer changes nothing and nothing is sent again.
    gate.release();
    EXPECT_EQ(crm.requests().size(), 1);
}

TEST_F(SearchInterpreting, TheLimitCountsTheTimeTheMachineSlept)
{
    ReplyGate gate;
    crm.route("POST", "/api/search/interpret").reply(FakeReply::json(200, searchInterpretAnswer).heldBy(gate));
    auto running = ask(2.0);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));

    // Asleep, only continuous time moves: the request's own time-out (on
    // monotonic time) cannot have fired, so the race's timer is what ends it.
    clock.suspendSystem(2s);
    // The two seconds asleep use up the limit of 2.0, yet the call is not expected to end until
    // the clock next moves. One second more makes 3 s of continuous time but just 1 s of monotonic
    // time.
    EXPECT_FALSE(running->done);
    clock.advance(1s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    EXPECT_FALSE(outcome(running));
    EXPECT_EQ(clock.pendingTimerCount(), 0) << "the request was not cancelled";
    gate.release();
}

TEST_F(SearchInterpreting, FailuresGiveNoneAtOnce)
{
    const QList<std::pair<const char*, FakeReply>> failures{
        {"status 500", FakeReply::json(500, R"({"error":"boom"})")},
        {"not an object", FakeReply::json(200, "[1]")},
        {"not JSON", FakeReply::text(200, "tokens")},
        {"unauthorized twice", FakeReply::json(401, "{}")},
    };
    for (const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        crm.route("POST", "/api/search/interpret").reply(reply);
        // A limit of 30 s on a clock that stands still rules out the timer as the cause, so none
        // can come just from the reply.
        auto running = ask(30.0);
        // No time passes: the answer decides without waiting for the timer.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
        EXPECT_FALSE(outcome(running));
        EXPECT_EQ(clock.pendingTimerCount(), 0);
    }
}

TEST_F(SearchInterpreting, ALimitOfZeroEndsAtOnce)
{
    ReplyGate gate;
    crm.route("POST", "/api/search/interpret").reply(FakeReply::json(200, searchInterpretAnswer).heldBy(gate));
    auto running = ask(0.0);
    clock.advance(0s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    EXPECT_FALSE(outcome(running));
    gate.release();

    // A negative or broken limit is no limit at all, never a wait without end.
    for (const double limit : {-5.0, std::numeric_limits<double>::quiet_NaN()}) {
        auto late = ask(limit);
        clock.advance(0s);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return late->done; }));
        EXPECT_FALSE(outcome(late));
    }
}

TEST_F(SearchInterpreting, TheTextIsSentTrimmedAndCut)
{
    crm.route("POST", "/api/search/interpret").reply(FakeReply::json(200, R"({"tokens":[]})"));
    // The input is 3 blanks, 296 letters and 2 blanks, 301 characters in all. Trimming first and
    // then cutting gives 200 letters; cutting first would leave 197 letters after the 3 blanks,
    // which the check on the text would catch.
    const QString core = QStringLiteral("x").repeated(296);
    auto running = ask(5.0, QStringLiteral("  \n") + core + QStringLiteral("\t "));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    ASSERT_TRUE(outcome(running));
    const QJsonObject body = endpointJson(crm.requests().last().body).object();
    EXPECT_EQ(body.value(QStringLiteral("text")).toString(), core.left(200));
    EXPECT_EQ(body.value(QStringLiteral("scope")).toString(), QStringLiteral("deals"));
}

TEST_F(SearchInterpreting, PeopleScope)
{
    crm.route("POST", "/api/search/interpret").reply(FakeReply::json(200, R"({"tokens":[]})"));
    auto running =
        start(search.interpretSearch(models::ListSearchScope::people, QStringLiteral("a"), QStringLiteral("en"), 5.0));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    // An empty token list still counts as an answer: the optional holds an interpretation with no
    // tokens, which differs from none.
    EXPECT_TRUE(outcome(running));
    EXPECT_EQ(endpointJson(crm.requests().last().body), endpointJson(R"({"scope":"people","text":"a","locale":"en"})"));
}

} // namespace
} // namespace talvo::net::testing
