#include "Networking/Endpoints/CallOutcome.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route callOutcomeLogRoute{Method::post, "api/calls/outcome"};
constexpr Route objectionListRoute{Method::get, "api/objections"};
constexpr Route objectionSearchRoute{Method::get, "api/objections/search"};
constexpr Route dealNextActionsRoute{Method::get, "api/deals/next-actions"};

} // namespace

QCoro::Task<models::CallOutcomeResponse>
CallOutcomeEndpoints::logCallOutcome(QString contactId, std::optional<QString> dealId, std::optional<QString> taskId,
                                     models::CallOutcome outcome, std::optional<qint64> durationSec,
                                     std::optional<QString> notes, std::optional<Date> occurredAt, QUuid requestId)
{
    models::CallOutcomeBody body;
    body.contactId = std::move(contactId);
    body.dealId = std::move(dealId);
    body.taskId = std::move(taskId);
    body.outcome = wireString(outcome);
    body.durationSec = durationSec;
    body.notes = std::move(notes);
    if (occurredAt)
        body.occurredAt = wireMilliseconds(occurredAt->milliseconds(), MillisecondRounding::truncated);
    const APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(requestId).toUtf8()}};
    QCoro::Task<QByteArray> sent = sendRoute(client_, callOutcomeLogRoute, {{}, {}, encodeJson(body), headers});
    co_return readAnswer<models::CallOutcomeResponse>(callOutcomeLogRoute, co_await sent);
}

QCoro::Task<QList<models::Objection>> CallOutcomeEndpoints::objections(std::optional<QString> category)
{
    Query query;
    query.text(QStringLiteral("category"), category);
    QCoro::Task<QByteArray> sent = sendRoute(client_, objectionListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Objection>>(objectionListRoute, co_await sent);
}

QCoro::Task<QList<models::Objection>> CallOutcomeEndpoints::searchObjections(QString text, qint64 limit,
                                                                             std::optional<QString> category)
{
    Query query;
    query.text(QStringLiteral("q"), text)
        .integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("category"), category);
    QCoro::Task<QByteArray> sent = sendRoute(client_, objectionSearchRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Objection>>(objectionSearchRoute, co_await sent);
}

QCoro::Task<QList<models::DealNextAction>> CallOutcomeEndpoints::dealNextActions()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealNextActionsRoute, {});
    co_return readAnswer<QList<models::DealNextAction>>(dealNextActionsRoute, co_await sent);
}

} // namespace talvo::net
