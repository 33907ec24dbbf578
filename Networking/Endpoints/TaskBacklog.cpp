#include "Networking/Endpoints/TaskBacklog.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route taskBacklogSignalRoute{Method::get, "api/tasks/reset-signal"};
constexpr Route taskBacklogPreviewRoute{Method::get, "api/tasks/reset-preview"};
constexpr Route taskBacklogResetRoute{Method::post, "api/tasks/reset"};
constexpr Route taskBacklogUndoRoute{Method::post, "api/tasks/reset/{}/undo"};
constexpr Route taskBacklogListRoute{Method::get, "api/tasks/backlog"};
constexpr Route taskBacklogMoveRoute{Method::post, "api/tasks/backlog/move"};
constexpr Route taskBacklogPullRoute{Method::post, "api/tasks/backlog/pull"};
constexpr Route taskBacklogCloseStaleRoute{Method::post, "api/tasks/backlog/close-stale"};

} // namespace

QCoro::Task<models::TaskResetSignal> TaskBacklogEndpoints::taskResetSignal()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, taskBacklogSignalRoute, {});
    co_return readAnswer<models::TaskResetSignal>(taskBacklogSignalRoute, co_await sent);
}

QCoro::Task<models::TaskResetPreview> TaskBacklogEndpoints::taskResetPreview()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, taskBacklogPreviewRoute, {});
    co_return readAnswer<models::TaskResetPreview>(taskBacklogPreviewRoute, co_await sent);
}

QCoro::Task<models::TaskResetResult> TaskBacklogEndpoints::resetTasks(models::TaskResetRequest request,
                                                                      QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, taskBacklogResetRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::TaskResetResult>(taskBacklogResetRoute, co_await sent);
}

QCoro::Task<models::TaskResetUndoResult> TaskBacklogEndpoints::undoTaskReset(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(
        client_, taskBacklogUndoRoute, {{id}, {}, encodeJson(models::EmptyDict{}), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::TaskResetUndoResult>(taskBacklogUndoRoute, co_await sent);
}

QCoro::Task<models::BacklogListResponse>
TaskBacklogEndpoints::listTaskBacklog(models::BacklogLevel level, std::optional<QString> query, qint64 limit)
{
    Query items;
    items.text(QStringLiteral("level"), wireString(level)).integer(QStringLiteral("limit"), limit);
    if (query)
        items.nonEmpty(QStringLiteral("q"), query->trimmed());
    QCoro::Task<QByteArray> sent = sendRoute(client_, taskBacklogListRoute, {{}, items, {}, {}});
    co_return readAnswer<models::BacklogListResponse>(taskBacklogListRoute, co_await sent);
}

QCoro::Task<models::BacklogBulkResult> TaskBacklogEndpoints::moveTasksToBacklog(models::BacklogMoveRequest request,
                                                                                QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, taskBacklogMoveRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::BacklogBulkResult>(taskBacklogMoveRoute, co_await sent);
}

QCoro::Task<models::BacklogBulkResult> TaskBacklogEndpoints::pullTasksFromBacklog(models::BacklogPullRequest request,
                                                                                  QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, taskBacklogPullRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::BacklogBulkResult>(taskBacklogPullRoute, co_await sent);
}

QCoro::Task<models::BacklogBulkResult>
TaskBacklogEndpoints::closeStaleFrozenTasks(models::BacklogCloseStaleRequest request, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, taskBacklogCloseStaleRoute,
                                             {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::BacklogBulkResult>(taskBacklogCloseStaleRoute, co_await sent);
}

} // namespace talvo::net
