/*
 * Checks the calls that reset the task list and move tasks in and out of the backlog, by running
 * them against a fake service and comparing both the request and the decoded answer. Calls that
 * change something take an idempotency key from the caller. The table makes a random key for each
 * of them and can only check that the header is present, so a separate test with a fixed key
 * checks its exact text and that a repeat carries the same one. Reset ids go into the path, so the
 * tests also cover how they are escaped and which are refused.
 */
#include "Networking/Endpoints/TaskBacklog.h"

#include "EndpointTable.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using TaskBacklogRow = EndpointRow<TaskBacklogEndpoints>;
using TaskBacklogTask = QCoro::Task<QString>;

// A fixed key with letters among its hex digits, so that the upper case of the header can be seen.
const QUuid taskBacklogKey = QUuid::fromString(QStringLiteral("{11223344-5566-4778-8899-aabbccddeeff}"));
// The answer shared by the move and pull rows. It says 2 even where a row sends one id, which
// shows that the number comes from the service and is not counted from the request.
const QByteArray taskBacklogBulk = R"({"moved":2,"skipped":[]})";

class TaskBacklogEndpointsTable : public EndpointTableTest<TaskBacklogEndpoints> {
protected:
    TaskBacklogEndpoints backlog{client};
};

// Reduces a bulk answer to its moved count, as text for the row's result; skipped is not looked
// at.
QString taskBacklogMoved(const models::BacklogBulkResult& result) { return QString::number(result.moved); }

TEST_F(TaskBacklogEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // A row without a query, header or error field leaves that member at its default. For the
    // reset calls only keepIds is sent: the counts in the answers belong to the service.
    const QList<TaskBacklogRow> rows{
        {.name = "reset signal",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // Only suggestReset decides the word; openCount is in the answer but is not compared.
             co_return (co_await e.taskResetSignal()).suggestReset ? QStringLiteral("yes") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"openCount":40,"suggestReset":true})"),
         .method = "GET",
         .path = "/api/tasks/reset-signal",
         .result = QStringLiteral("yes")},
        {.name = "reset signal that is no object",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // An array is valid JSON but not the object the signal needs, so this ends as
             // decoding and neither word is returned.
             co_return (co_await e.taskResetSignal()).suggestReset ? QStringLiteral("yes") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/tasks/reset-signal",
         .error = APIError::Kind::decoding},
        {.name = "reset preview",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // Joining the ids also checks their order: "t1,t2" would differ from "t2,t1".
             co_return (co_await e.taskResetPreview()).suggestedKeepIds.join(QLatin1Char(','));
         },
         .reply = FakeReply::json(200, R"({"suggestedKeepIds":["t1","t2"]})"),
         .method = "GET",
         .path = "/api/tasks/reset-preview",
         .result = QStringLiteral("t1,t2")},
        {.name = "reset with the ids to keep",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // The outer braces fill the request, the inner ones its list of ids.
             const models::TaskResetRequest request{{QStringLiteral("t1")}};
             // A new random key for each run, hence the row asks for the header's presence and not
             // for its value.
             co_return (co_await e.resetTasks(request, QUuid::createUuid())).resetId;
         },
         .reply = FakeReply::json(200, R"({"resetId":"r-1","frozen":12,"active":1})"),
         .method = "POST",
         .path = "/api/tasks/reset",
         .present = {"Idempotency-Key"},
         .body = R"({"keepIds":["t1"]})",
         .result = QStringLiteral("r-1")},
        {.name = "reset answered without its id",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // An empty request still writes "keepIds":[] instead of leaving the field out. The
             // answer has frozen but no resetId, and that alone makes it fail.
             co_return (co_await e.resetTasks(models::TaskResetRequest{}, QUuid::createUuid())).resetId;
         },
         .reply = FakeReply::json(200, R"({"frozen":12})"),
         .method = "POST",
         .path = "/api/tasks/reset",
         .body = R"({"keepIds":[]})",
         .error = APIError::Kind::decoding},
        {.name = "undo: the reset id is one segment, the body empty",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // Each special character is escaped so that the id stays one path segment: / becomes
             // %2F, the space %20, é its two UTF-8 bytes %C3%A9, % becomes %25 and ? becomes %3F.
             // An unescaped / would add a segment, and an unescaped ? would start the query.
             co_return QString::number(
                 (co_await e.undoTaskReset(QStringLiteral("r/1 é%?"), QUuid::createUuid())).restored);
         },
         .reply = FakeReply::json(200, R"({"resetId":"r/1","restored":12})"),
         .method = "POST",
         .path = "/api/tasks/reset/r%2F1%20%C3%A9%25%3F/undo",
         .present = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("12")},
        {.name = "backlog frozen with a padded word",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // Spaces, line feeds and tabs around the word are trimmed, so "  \n ferretti \t" is
             // sent as q=ferretti.
             co_return QString::number(
                 (co_await e.listTaskBacklog(models::BacklogLevel::frozen, QStringLiteral("  \n ferretti \t"), 50))
                     .activeCap);
         },
         .reply = FakeReply::json(200, R"({"level":"frozen","items":[],"activeCap":15})"),
         .method = "GET",
         .path = "/api/tasks/backlog",
         .query = {{"level", "frozen"}, {"limit", "50"}, {"q", "ferretti"}},
         .result = QStringLiteral("15")},
        {.name = "backlog active with a blank query",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // A query of blanks is empty once trimmed, and q is then left out rather than sent
             // with no value.
             co_return QString::number(
                 (co_await e.listTaskBacklog(models::BacklogLevel::active, QStringLiteral("   "), 20)).items.size());
         },
         .reply = FakeReply::json(200, R"({"level":"active","items":[]})"),
         .method = "GET",
         .path = "/api/tasks/backlog",
         .query = {{"level", "active"}, {"limit", "20"}},
         .result = QStringLiteral("0")},
        {.name = "backlog without a query",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // No query at all sends the same parameters as a blank one. The 500 throws inside the
             // call, so items is never read.
             co_return QString::number(
                 (co_await e.listTaskBacklog(models::BacklogLevel::active, std::nullopt, 20)).items.size());
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "GET",
         .path = "/api/tasks/backlog",
         .query = {{"level", "active"}, {"limit", "20"}},
         .error = APIError::Kind::http},
        {.name = "moved to the frozen backlog",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // The level travels as the word "frozen" in the body, as it does in the backlog's
             // query.
             const models::BacklogMoveRequest request{{QStringLiteral("t1"), QStringLiteral("t2")},
                                                      models::BacklogLevel::frozen};
             co_return taskBacklogMoved(co_await e.moveTasksToBacklog(request, QUuid::createUuid()));
         },
         .reply = FakeReply::json(200, taskBacklogBulk),
         .method = "POST",
         .path = "/api/tasks/backlog/move",
         .present = {"Idempotency-Key"},
         .body = R"({"ids":["t1","t2"],"level":"frozen"})",
         .result = QStringLiteral("2")},
        {.name = "pulled without a due date",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // A missing due date leaves dueDate out of the body; it is not written as null.
             const models::BacklogPullRequest request{{QStringLiteral("t1")}, std::nullopt};
             co_return taskBacklogMoved(co_await e.pullTasksFromBacklog(request, QUuid::createUuid()));
         },
         .reply = FakeReply::json(200, taskBacklogBulk),
         .method = "POST",
         .path = "/api/tasks/backlog/pull",
         .present = {"Idempotency-Key"},
         .body = R"({"ids":["t1"]})",
         .result = QStringLiteral("2")},
        {.name = "pulled with a due date in milliseconds",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // The date is given in seconds and sent in milliseconds: 1714557600 becomes
             // 1714557600000.
             const models::BacklogPullRequest request{{QStringLiteral("t1")}, Date::fromSecondsSince1970(1714557600)};
             co_return taskBacklogMoved(co_await e.pullTasksFromBacklog(request, QUuid::createUuid()));
         },
         .reply = FakeReply::json(200, taskBacklogBulk),
         .method = "POST",
         .path = "/api/tasks/backlog/pull",
         .body = R"({"ids":["t1"],"dueDate":1714557600000})",
         .result = QStringLiteral("2")},
        {.name = "stale frozen tasks closed",
         .call = [](TaskBacklogEndpoints& e) -> TaskBacklogTask {
             // This answer has no skipped list and must still decode, with moved giving "1".
             const models::BacklogCloseStaleRequest request{{QStringLiteral("t9")}};
             co_return taskBacklogMoved(co_await e.closeStaleFrozenTasks(request, QUuid::createUuid()));
         },
         .reply = FakeReply::json(200, R"({"moved":1})"),
         .method = "POST",
         .path = "/api/tasks/backlog/close-stale",
         .present = {"Idempotency-Key"},
         .body = R"({"ids":["t9"]})",
         .result = QStringLiteral("1")},
    };
    for (const auto& row : rows)
        runRow(backlog, row);
}

TEST_F(TaskBacklogEndpointsTable, RepeatedResetCarriesTheSameKey)
{
    // The one route answers both calls below. Its answer leaves out frozen and active, so resetId
    // is enough for a reset to decode.
    crm.route("POST", "/api/tasks/reset").reply(FakeReply::json(200, R"({"resetId":"r-1"})"));
    run(backlog.resetTasks(models::TaskResetRequest{}, taskBacklogKey));
    // The second call must send a request of its own: the client does not recognise the repeated
    // key, it only passes it on.
    run(backlog.resetTasks(models::TaskResetRequest{}, taskBacklogKey));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    // The header has the key in upper case and without braces, whereas QUuid::toString() gives
    // lower case with braces by default.
    EXPECT_EQ(requests.at(0).header("Idempotency-Key"), "11223344-5566-4778-8899-AABBCCDDEEFF");
    EXPECT_EQ(requests.at(1).header("Idempotency-Key"), requests.at(0).header("Idempotency-Key"));
}

TEST_F(TaskBacklogEndpointsTable, RefusedResetIdsSendNothing)
{
    // An empty id would leave an empty segment, and dot segments are resolved away in a URL:
    // /api/tasks/reset/../undo would become /api/tasks/undo, a different path.
    for (const QString& id : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        // A coroutine lambda keeps its captures in the closure, not in the coroutine's frame, so
        // the row holding id must outlive the run. This temporary lasts until runRefused has
        // returned.
        runRefused(backlog, {.name = "reset id", .call = [id](TaskBacklogEndpoints& e) -> TaskBacklogTask {
                                 co_return (co_await e.undoTaskReset(id, taskBacklogKey)).resetId;
                             }});
    }
}

} // namespace
} // namespace talvo::net::testing
