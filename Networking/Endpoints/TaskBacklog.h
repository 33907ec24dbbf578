#pragma once

// Resetting an overgrown task list (the service's signal, a preview, the
// reset and its undo) and the backlog: listed by level, tasks moved between
// the active list and the frozen backlog, pulled back with a new due date,
// stale frozen tasks closed. Stateless: every call is one request. Main
// thread, like the client.

#include "Models/Tasks/TaskReset.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class TaskBacklogEndpoints {
public:
    explicit TaskBacklogEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::TaskResetSignal> taskResetSignal();
    QCoro::Task<models::TaskResetPreview> taskResetPreview();
    // The writes send the caller's key, so that a repeat carries the same one.
    QCoro::Task<models::TaskResetResult> resetTasks(models::TaskResetRequest request, QUuid idempotencyKey);
    QCoro::Task<models::TaskResetUndoResult> undoTaskReset(QString id, QUuid idempotencyKey);
    // "q" only when the query holds something once trimmed; sent trimmed.
    QCoro::Task<models::BacklogListResponse> listTaskBacklog(models::BacklogLevel level, std::optional<QString> query,
                                                             qint64 limit);
    QCoro::Task<models::BacklogBulkResult> moveTasksToBacklog(models::BacklogMoveRequest request, QUuid idempotencyKey);
    QCoro::Task<models::BacklogBulkResult> pullTasksFromBacklog(models::BacklogPullRequest request,
                                                                QUuid idempotencyKey);
    QCoro::Task<models::BacklogBulkResult> closeStaleFrozenTasks(models::BacklogCloseStaleRequest request,
                                                                 QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net
