/*
 * Turns four typed calls about sales calls, objections and next deal steps into requests through
 * the shared client. Each method pairs one of the fixed routes below with a query or a JSON body
 * and names the answer type as the template argument of callRoute, which yields the task. Nothing
 * is kept between calls, so they need no order. Logging an outcome is the one write, and it
 * carries the caller's request id in its headers.
 */
#include "Networking/Endpoints/CallOutcome.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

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
    // Built member by member: dealId, taskId, durationSec and notes pass on unset when the caller
    // gave none.
    models::CallOutcomeBody body;
    body.contactId = std::move(contactId);
    body.dealId = std::move(dealId);
    body.taskId = std::move(taskId);
    body.outcome = wireString(outcome);
    body.durationSec = durationSec;
    body.notes = std::move(notes);
    // Without a date the member stays unset. With one, 1500.9 ms goes out as 1500 and -1500.9 as
    // -1500.
    if (occurredAt)
        body.occurredAt = wireMilliseconds(occurredAt->milliseconds(), MillisecondRounding::truncated);
    QCoro::Task<models::CallOutcomeResponse> read = callRoute<models::CallOutcomeResponse>(
        client_, callOutcomeLogRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(requestId)});
    co_return co_await read;
}

QCoro::Task<QList<models::Objection>> CallOutcomeEndpoints::objections(std::optional<QString> category)
{
    // The optional goes to the query as it is; an empty category gets no special treatment here.
    return callRoute<QList<models::Objection>>(client_, objectionListRoute,
                                               {.query = Query().text(QStringLiteral("category"), category)});
}

QCoro::Task<QList<models::Objection>> CallOutcomeEndpoints::searchObjections(QString text, qint64 limit,
                                                                             std::optional<QString> category)
{
    // Neither the text nor the limit is trimmed or clamped here, so callers pass the values they
    // want sent.
    return callRoute<QList<models::Objection>>(client_, objectionSearchRoute,
                                               {.query = Query()
                                                             .text(QStringLiteral("q"), text)
                                                             .integer(QStringLiteral("limit"), limit)
                                                             .text(QStringLiteral("category"), category)});
}

QCoro::Task<QList<models::DealNextAction>> CallOutcomeEndpoints::dealNextActions()
{
    return callRoute<QList<models::DealNextAction>>(client_, dealNextActionsRoute, {});
}

} // namespace talvo::net
