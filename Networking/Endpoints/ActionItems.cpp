/*
 * Sends the requests for action items, unified tasks and LinkedIn outcomes, and decodes what comes
 * back. A method first gathers its query, body or headers, then passes them with a constant route
 * to sendRoute, which yields the raw bytes, and readAnswer turns those bytes into the model. The
 * same route constant goes to both steps, because it holds the answer rule as well as the method
 * and path. Nothing is kept between calls except the client reference, so the methods can be
 * called in any order.
 */
#include "Networking/Endpoints/ActionItems.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route actionItemListRoute{Method::get, "api/action-items"};
constexpr Route unifiedTaskListRoute{Method::get, "api/tasks"};
constexpr Route actionItemCreateRoute{Method::post, "api/action-items"};
constexpr Route actionItemPatchRoute{Method::patch, "api/action-items/{}"};
// The three routes marked any2xx are those whose answer is read as EmptyResponse and then dropped.
// A route whose answer is decoded into a model leaves the rule at its default, so change the rule
// and the type passed to readAnswer together.
constexpr Route actionItemCompleteRoute{Method::post, "api/action-items/{}/complete", AnswerRule::any2xx};
constexpr Route actionItemSnoozeRoute{Method::post, "api/action-items/{}/snooze", AnswerRule::any2xx};
constexpr Route actionItemDeleteRoute{Method::delete_, "api/action-items/{}", AnswerRule::any2xx};
constexpr Route actionItemLinkedInRoute{Method::post, "api/action-items/{}/linkedin-outcome"};

// Takes the key as text, so that a caller's own string and a UUID put through idempotencyText end
// up under the same header name.
APIRequest::Headers actionItemKeyHeader(const QString& key)
{
    return {{QByteArrayLiteral("Idempotency-Key"), key.toUtf8()}};
}

} // namespace

QCoro::Task<QList<models::ActionItem>> ActionItemEndpoints::actionItems(std::optional<QString> dealId,
                                                                        std::optional<QString> contactId,
                                                                        bool includeDone, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("dealId"), dealId)
        .text(QStringLiteral("contactId"), contactId)
        .flag(QStringLiteral("includeDone"), includeDone);
    // The braces are positional: path holes, query, body, headers. Empty braces fit any of these
    // places, so a value in the wrong slot may not be caught by the compiler.
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::ActionItem>>(actionItemListRoute, co_await sent);
}

QCoro::Task<QList<models::UnifiedTask>> ActionItemEndpoints::unifiedTasks()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, unifiedTaskListRoute, {});
    co_return readAnswer<QList<models::UnifiedTask>>(unifiedTaskListRoute, co_await sent);
}

QCoro::Task<models::ActionItemMutationResponse>
ActionItemEndpoints::createActionItem(models::ActionItemInsert insert, std::optional<QString> idempotencyKey)
{
    // Without a key the request goes out with no idempotency header at all; none is made up here,
    // so a repeat of such a call carries nothing that ties it to the first.
    const APIRequest::Headers headers = idempotencyKey ? actionItemKeyHeader(*idempotencyKey) : APIRequest::Headers{};
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemCreateRoute, {{}, {}, encodeJson(insert), headers});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemCreateRoute, co_await sent);
}

// The caller owns the id: passing the same requestId again when repeating a create sends the same
// key.
QCoro::Task<models::ActionItemMutationResponse> ActionItemEndpoints::createActionItem(models::ActionItemInsert insert,
                                                                                      QUuid requestId)
{
    QCoro::Task<QByteArray> sent = sendRoute(
        client_, actionItemCreateRoute, {{}, {}, encodeJson(insert), actionItemKeyHeader(idempotencyText(requestId))});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemCreateRoute, co_await sent);
}

QCoro::Task<models::ActionItemMutationResponse>
ActionItemEndpoints::createChatSourcedActionItem(models::ActionItemInsert insert)
{
    // The wrapper, not the route, marks the item as coming from the chat; the path is that of a
    // plain create. No idempotency key is sent on this way in.
    const models::ChatSourcedBody<models::ActionItemInsert> body(std::move(insert));
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemCreateRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemCreateRoute, co_await sent);
}

QCoro::Task<models::ActionItemMutationResponse> ActionItemEndpoints::updateActionItem(QString id,
                                                                                      models::ActionItemPatch patch)
{
    // The id fills the hole in the route, so "42" gives "api/action-items/42". This overload sends
    // neither a key nor a condition.
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemPatchRoute, co_await sent);
}

QCoro::Task<models::ActionItemMutationResponse>
ActionItemEndpoints::updateActionItem(QString id, models::ActionItemPatch patch, QUuid requestId,
                                      std::optional<qint64> expectedUpdatedAt)
{
    APIRequest::Headers headers = actionItemKeyHeader(idempotencyText(requestId));
    // Tests whether a value was given, not whether it is nonzero: 0 is still sent, as "0", and
    // 1700000000000 goes out as those decimal digits. Without a value the update carries no
    // condition.
    if (expectedUpdatedAt)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*expectedUpdatedAt)});
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemPatchRoute, {{id}, {}, encodeJson(patch), headers});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemPatchRoute, co_await sent);
}

QCoro::Task<> ActionItemEndpoints::completeActionItem(QString id)
{
    // Completing needs no data, yet the body is an empty JSON object rather than nothing, unlike
    // the delete below.
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemCompleteRoute, {{id}, {}, emptyJsonObject(), {}});
    readAnswer<EmptyResponse>(actionItemCompleteRoute, co_await sent);
}

QCoro::Task<> ActionItemEndpoints::snoozeActionItem(QString id, qint64 hours)
{
    // The hours go into the body as given, so keeping them in a sensible range is up to the
    // caller.
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, actionItemSnoozeRoute, {{id}, {}, encodeJson(ActionItemSnoozeBody{hours}), {}});
    readAnswer<EmptyResponse>(actionItemSnoozeRoute, co_await sent);
}

QCoro::Task<> ActionItemEndpoints::deleteActionItem(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(actionItemDeleteRoute, co_await sent);
}

QCoro::Task<models::LinkedInOutcomeResponse> ActionItemEndpoints::recordLinkedInOutcome(QString actionItemId,
                                                                                        models::LinkedInOutcome outcome,
                                                                                        std::optional<QString> notes)
{
    const LinkedInOutcomeBody body{outcome, std::move(notes)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, actionItemLinkedInRoute, {{actionItemId}, {}, encodeJson(body), {}});
    co_return readAnswer<models::LinkedInOutcomeResponse>(actionItemLinkedInRoute, co_await sent);
}

} // namespace talvo::net

// These stand outside the namespace, hence the full type names. They cover the two bodies encoded
// by snoozeActionItem and recordLinkedInOutcome.
TALVO_DEFINE_JSON_CODEC(talvo::net::ActionItemSnoozeBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::LinkedInOutcomeBody)
