/*
 * Maps the action-item operations onto HTTP calls through callRoute: each method fills in the
 * hole, query, body and headers its route needs and returns the resulting task. Creating and
 * changing decode a mutation response, while completing, snoozing and deleting ask for void.
 * Idempotency keys come from the caller, and only some overloads take one; the other methods send
 * no such header.
 */
#include "Networking/Endpoints/Tasks.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route actionItemListRoute{Method::get, "api/action-items"};
constexpr Route unifiedTaskListRoute{Method::get, "api/tasks"};
constexpr Route actionItemCreateRoute{Method::post, "api/action-items"};
constexpr Route actionItemPatchRoute{Method::patch, "api/action-items/{}"};
// any2xx goes together with callRoute<void> below: the three routes that carry it are the three
// whose answer is not decoded. Keep the two in step.
constexpr Route actionItemCompleteRoute{Method::post, "api/action-items/{}/complete", AnswerRule::any2xx};
constexpr Route actionItemSnoozeRoute{Method::post, "api/action-items/{}/snooze", AnswerRule::any2xx};
constexpr Route actionItemDeleteRoute{Method::delete_, "api/action-items/{}", AnswerRule::any2xx};
constexpr Route actionItemLinkedInRoute{Method::post, "api/action-items/{}/linkedin-outcome"};

} // namespace

QCoro::Task<QList<models::ActionItem>> ActionItemEndpoints::actionItems(std::optional<QString> dealId,
                                                                        std::optional<QString> contactId,
                                                                        bool includeDone, qint64 limit)
{
    // Both ids may be given and then go out side by side; nothing here makes them exclusive.
    return callRoute<QList<models::ActionItem>>(client_, actionItemListRoute,
                                                {.query = Query()
                                                              .integer(QStringLiteral("limit"), limit)
                                                              .text(QStringLiteral("dealId"), dealId)
                                                              .text(QStringLiteral("contactId"), contactId)
                                                              .flag(QStringLiteral("includeDone"), includeDone)});
}

QCoro::Task<QList<models::UnifiedTask>> ActionItemEndpoints::unifiedTasks()
{
    // No query is sent, so unlike actionItems this list gets no filter and no limit from the
    // client.
    return callRoute<QList<models::UnifiedTask>>(client_, unifiedTaskListRoute, {});
}

QCoro::Task<models::ActionItemMutationResponse>
ActionItemEndpoints::createActionItem(models::ActionItemInsert insert, std::optional<QString> idempotencyKey)
{
    // The optional text goes straight to idempotencyHeaders. The next overload differs only in
    // taking a QUuid; both post to the same route.
    return callRoute<models::ActionItemMutationResponse>(
        client_, actionItemCreateRoute, {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ActionItemMutationResponse> ActionItemEndpoints::createActionItem(models::ActionItemInsert insert,
                                                                                      QUuid requestId)
{
    return callRoute<models::ActionItemMutationResponse>(
        client_, actionItemCreateRoute, {.body = encodeJson(insert), .headers = idempotencyHeaders(requestId)});
}

QCoro::Task<models::ActionItemMutationResponse>
ActionItemEndpoints::createChatSourcedActionItem(models::ActionItemInsert insert)
{
    // The wrapper adds the chat marker beside the insert's own keys, and the result goes to the
    // ordinary create route. No idempotency key is sent.
    const models::ChatSourcedBody<models::ActionItemInsert> body(std::move(insert));
    return callRoute<models::ActionItemMutationResponse>(client_, actionItemCreateRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::ActionItemMutationResponse> ActionItemEndpoints::updateActionItem(QString id,
                                                                                      models::ActionItemPatch patch)
{
    // This overload sends no headers, so the request carries neither a key nor an expected
    // version.
    return callRoute<models::ActionItemMutationResponse>(client_, actionItemPatchRoute,
                                                         {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<models::ActionItemMutationResponse>
ActionItemEndpoints::updateActionItem(QString id, models::ActionItemPatch patch, QUuid requestId,
                                      std::optional<qint64> expectedUpdatedAt)
{
    // crmIfMatch extends the same header set: with version 1700 both the key and X-CRM-If-Match go
    // out, with nullopt only the key.
    return callRoute<models::ActionItemMutationResponse>(
        client_, actionItemPatchRoute,
        {.holes = {id},
         .body = encodeJson(patch),
         .headers = idempotencyHeaders(requestId).crmIfMatch(expectedUpdatedAt)});
}

QCoro::Task<> ActionItemEndpoints::completeActionItem(QString id)
{
    return callRoute<void>(client_, actionItemCompleteRoute, {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<> ActionItemEndpoints::snoozeActionItem(QString id, qint64 hours)
{
    // The hours go out unchanged: 24 gives {"hours": 24}.
    return callRoute<void>(client_, actionItemSnoozeRoute,
                           {.holes = {id}, .body = encodeJson(ActionItemSnoozeBody{hours})});
}

QCoro::Task<> ActionItemEndpoints::deleteActionItem(QString id)
{
    // Unlike complete and snooze, delete sends no body.
    return callRoute<void>(client_, actionItemDeleteRoute, {.holes = {id}});
}

QCoro::Task<models::LinkedInOutcomeResponse> ActionItemEndpoints::recordLinkedInOutcome(QString actionItemId,
                                                                                        models::LinkedInOutcome outcome,
                                                                                        std::optional<QString> notes)
{
    // Filled by position, so the order must follow the fields of LinkedInOutcomeBody: outcome,
    // then notes.
    const LinkedInOutcomeBody body{outcome, std::move(notes)};
    return callRoute<models::LinkedInOutcomeResponse>(client_, actionItemLinkedInRoute,
                                                      {.holes = {actionItemId}, .body = encodeJson(body)});
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ActionItemSnoozeBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::LinkedInOutcomeBody)
