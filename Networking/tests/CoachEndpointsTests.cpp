/*
 * Checks the coach endpoints against the fake CRM service. One table of nine routes drives two
 * tests: the first compares what each route sends and gives back, the second how long the client
 * waits for it. The first test runs its rows in a loop on one fixture, while the second picks a
 * single row by index for each test. Refusals have a small table of their own.
 */
#include "Networking/Endpoints/Coach.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using CoachRow = EndpointRow<CoachEndpoints>;

// The answer's bytes as text: the coach reads them itself.
QCoro::Task<QString> coachAnswerText(QCoro::Task<QByteArray> sent)
{
    // `sent` is taken by value, so the task lives in this coroutine's frame while it is suspended,
    // even when the caller passed a temporary.
    const QByteArray answer = co_await sent;
    co_return QString::fromUtf8(answer);
}

// One route with the request it must produce; both tests read the same rows.
struct CoachRouteCase {
    const char* name;
    Route route;
    const char* method;
    const char* path;
    // How long the client must wait for an answer on this route, from 6 s for an objection to 60
    // s.
    Duration limit;
};

// Called once to count the tests and again inside each test to fetch its row, so the order and the
// number of rows must not change between calls.
QList<CoachRouteCase> coachRouteCases()
{
    return {
        {"sales gaps", CoachEndpoints::salesGapsRoute, "POST", "/api/copilot/sales-gaps", 40s},
        {"ask", CoachEndpoints::askRoute, "POST", "/api/copilot/ask", 45s},
        {"status: the client's own time-out", CoachEndpoints::statusRoute, "GET", "/api/copilot/status", 60s},
        {"objection", CoachEndpoints::objectionRoute, "POST", "/api/copilot/objection", 6s},
        {"objection cards", CoachEndpoints::objectionCardsRoute, "POST", "/api/copilot/objection-cards", 30s},
        {"context", CoachEndpoints::contextRoute, "POST", "/api/copilot/context", 15s},
        {"deal candidates", CoachEndpoints::dealCandidatesRoute, "POST", "/api/copilot/deal-candidates", 40s},
        {"prepare", CoachEndpoints::prepareRoute, "POST", "/api/copilot/prepare", 60s},
        {"live digest", CoachEndpoints::liveDigestRoute, "POST", "/api/copilot/digest", 30s},
    };
}

class CoachEndpointsTable : public EndpointTableTest<CoachEndpoints> {
protected:
    CoachEndpoints coach{client};
};

TEST_F(CoachEndpointsTable, EachRowSendsItsBodyAndGivesBackTheAnswerAsItCame)
{
    const QByteArray body = R"({"dealId":"d1","language":"it"})";
    // Not a record: the bytes come back unread, spaces and all.
    const QByteArray answer = R"( {"answer":"Sì", "bullets":[]} )";
    for (const CoachRouteCase& c : coachRouteCases()) {
        // A GET goes out without a body, and the row then expects none: `sent` serves both as the
        // argument and as the expected body.
        const bool get = QByteArray(c.method) == "GET";
        const std::optional<QByteArray> sent = get ? std::nullopt : std::optional(body);
        runRow(coach,
               {.name = c.name,
                .call = [route = c.route, sent](CoachEndpoints& e) { return coachAnswerText(e.send(route, sent)); },
                .reply = FakeReply::json(200, answer),
                .method = c.method,
                .path = c.path,
                .body = sent,
                .result = QString::fromUtf8(answer)});
    }
}

TEST_F(CoachEndpointsTable, RefusalsAreTheClientsErrors)
{
    // The status alone gives `http` for the 429, while the 403 carries a code in its body and must
    // come out as `noMembership`.
    const QList<CoachRow> rows{
        {.name = "rate limited",
         .call = [](CoachEndpoints& e) { return coachAnswerText(e.send(CoachEndpoints::askRoute, "{}")); },
         .reply = FakeReply::json(429, "{}"),
         .method = "POST",
         .path = "/api/copilot/ask",
         .body = "{}",
         .error = APIError::Kind::http},
        {.name = "no membership",
         .call = [](CoachEndpoints& e) { return coachAnswerText(e.send(CoachEndpoints::statusRoute, std::nullopt)); },
         .reply = FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"),
         .method = "GET",
         .path = "/api/copilot/status",
         .error = APIError::Kind::noMembership},
    };
    for (const CoachRow& row : rows)
        runRow(coach, row);
}

// One row a test: a request left waiting at the fake service must not hold up the next.
class CoachTimeOutTest : public EndpointTableTest<CoachEndpoints>, public ::testing::WithParamInterface<int> {
protected:
    CoachEndpoints coach{client};
};

TEST_P(CoachTimeOutTest, EachRowWaitsItsOwnTimeOut)
{
    // A copy, because the list is a temporary that is gone after this statement; a reference into
    // it would dangle.
    const CoachRouteCase c = coachRouteCases().at(GetParam());
    SCOPED_TRACE(c.name);
    const std::optional<QByteArray> body =
        QByteArray(c.method) == "GET" ? std::nullopt : std::optional(QByteArray("{}"));
    // The request is handed over as a function, so the helper decides when it starts. The lambda
    // refers to `c` and `body`, which outlive the call.
    expectTimeOutAt(
        crm, network, clock, [&] { return coachAnswerText(coach.send(c.route, body)); }, c.limit);
}

// The end of the range is exclusive: nine rows give the indexes 0 to 8, and a new row in the table
// gets its own test without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, CoachTimeOutTest, ::testing::Range(0, int(coachRouteCases().size())));

} // namespace
} // namespace talvo::net::testing
