#pragma once

// The action-item family: the tasks of a deal or contact (list, create,
// change under a version guard, complete, snooze, delete, LinkedIn outcome)
// and the unified task list. Stateless: every call is one request. Main
// thread, like the client.

#include "Models/Tasks/ActionItem.h"
#include "Models/Tasks/LinkedInOutcome.h"
#include "Models/Tasks/UnifiedTask.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// Body of the snooze: {"hours": n}.
struct ActionItemSnoozeBody {
    qint64 hours = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.hours, "hours");
    }
};

// Body of the LinkedIn outcome; the notes are left out when absent.
struct LinkedInOutcomeBody {
    models::LinkedInOutcome outcome = models::LinkedInOutcome::sent;
    std::optional<QString> notes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.outcome, "outcome");
        v(r.notes, "notes");
    }
};

class ActionItemEndpoints {
public:
    explicit ActionItemEndpoints(APIClient& client) : client_(client) {}

    // "includeDone" only when true. Strict: one bad item fails the list.
    QCoro::Task<QList<models::ActionItem>> actionItems(std::optional<QString> dealId, std::optional<QString> contactId,
                                                       bool includeDone, qint64 limit);
    QCoro::Task<QList<models::UnifiedTask>> unifiedTasks();

    // The caller's key text, sent even when empty; without a key no header.
    QCoro::Task<models::ActionItemMutationResponse> createActionItem(models::ActionItemInsert insert,
                                                                     std::optional<QString> idempotencyKey);
    QCoro::Task<models::ActionItemMutationResponse> createActionItem(models::ActionItemInsert insert, QUuid requestId);
    // The insert's keys with "__source": "chat".
    QCoro::Task<models::ActionItemMutationResponse> createChatSourcedActionItem(models::ActionItemInsert insert);
    QCoro::Task<models::ActionItemMutationResponse> updateActionItem(QString id, models::ActionItemPatch patch);
    // "X-CRM-If-Match" only when a version is given.
    QCoro::Task<models::ActionItemMutationResponse> updateActionItem(QString id, models::ActionItemPatch patch,
                                                                     QUuid requestId,
                                                                     std::optional<qint64> expectedUpdatedAt);

    // These three read nothing: any 2xx answer, empty or not, is success.
    QCoro::Task<> completeActionItem(QString id);
    QCoro::Task<> snoozeActionItem(QString id, qint64 hours);
    QCoro::Task<> deleteActionItem(QString id);

    QCoro::Task<models::LinkedInOutcomeResponse>
    recordLinkedInOutcome(QString actionItemId, models::LinkedInOutcome outcome, std::optional<QString> notes);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ActionItemSnoozeBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::LinkedInOutcomeBody)
