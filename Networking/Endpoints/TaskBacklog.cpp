/*
 * Turns each reset or backlog operation into one callRoute on the shared client, pairing a route
 * constant with a query, body or headers. The three reads send no idempotency header; the five
 * writes encode their request and add the caller's key. The methods return callRoute's task
 * directly and are not coroutines themselves. Nothing is kept between calls, so the sequence of
 * signal, preview, reset and undo is up to the caller.
 */
#include "Networking/Endpoints/TaskBacklog.h"

#include "Models/Api/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

namespace talvo::net {

namespace {

constexpr Route taskBacklogSignalRoute{Method::get, "api/tasks/reset-signal"};
constexpr Route taskBacklogPreviewRoute{Method::get, "api/tasks/reset-preview"};
constexpr Route taskBacklogResetRoute{Method::post, "api/tasks/reset"};
// The only route here with a hole: undoTaskReset puts its id in place of {}.
constexpr Route taskBacklogUndoRoute{Method::post, "api/tasks/reset/{}/undo"};
constexpr Route taskBacklogListRoute{Method::get, "api/tasks/backlog"};
constexpr Route taskBacklogMoveRoute{Method::post, "api/tasks/backlog/move"};
constexpr Route taskBacklogPullRoute{Method::post, "api/tasks/backlog/pull"};
constexpr Route taskBacklogCloseStaleRoute{Method::post, "api/tasks/backlog/close-stale"};

} // namespace

QCoro::Task<models::TaskResetSignal> TaskBacklogEndpoints::taskResetSignal()
{
    return callRoute<models::TaskResetSignal>(client_, taskBacklogSignalRoute, {});
}

QCoro::Task<models::TaskResetPreview> TaskBacklogEndpoints::taskResetPreview()
{
    return callRoute<models::TaskResetPreview>(client_, taskBacklogPreviewRoute, {});
}

QCoro::Task<models::TaskResetResult> TaskBacklogEndpoints::resetTasks(models::TaskResetRequest request,
                                                                      QUuid idempotencyKey)
{
    // encodeJson runs before callRoute is entered, so an encoding exception leaves from this call
    // itself, not through the returned task.
    return callRoute<models::TaskResetResult>(
        client_, taskBacklogResetRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::TaskResetUndoResult> TaskBacklogEndpoints::undoTaskReset(QString id, QUuid idempotencyKey)
{
    return callRoute<models::TaskResetUndoResult>(
        client_, taskBacklogUndoRoute,
        {.holes = {id}, .body = encodeJson(models::EmptyDict{}), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::BacklogListResponse>
TaskBacklogEndpoints::listTaskBacklog(models::BacklogLevel level, std::optional<QString> query, qint64 limit)
{
    Query items;
    items.text(QStringLiteral("level"), wireString(level)).integer(QStringLiteral("limit"), limit);
    // Trimming cuts only the outer whitespace: "  acme corp " is sent as "acme corp", while "   "
    // becomes empty and q is left out, the same request as with no query at all.
    if (query)
        items.nonEmpty(QStringLiteral("q"), query->trimmed());
    return callRoute<models::BacklogListResponse>(client_, taskBacklogListRoute, {.query = items});
}

QCoro::Task<models::BacklogBulkResult> TaskBacklogEndpoints::moveTasksToBacklog(models::BacklogMoveRequest request,
                                                                                QUuid idempotencyKey)
{
    // Move, pull and close-stale share one result type, so a change to BacklogBulkResult touches
    // all three.
    return callRoute<models::BacklogBulkResult>(
        client_, taskBacklogMoveRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::BacklogBulkResult> TaskBacklogEndpoints::pullTasksFromBacklog(models::BacklogPullRequest request,
                                                                                  QUuid idempotencyKey)
{
    return callRoute<models::BacklogBulkResult>(
        client_, taskBacklogPullRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::BacklogBulkResult>
TaskBacklogEndpoints::closeStaleFrozenTasks(models::BacklogCloseStaleRequest request, QUuid idempotencyKey)
{
    return callRoute<models::BacklogBulkResult>(
        client_, taskBacklogCloseStaleRoute,
        {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net
