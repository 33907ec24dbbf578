/*
 * Builds the requests for event links, public cards, card connections and contact refreshes, and
 * unwraps some of the answers. A method takes a route from the table, fills its "{}" hole with an
 * id or handle, adds a query or encoded body, and hands all of it to callRoute. Methods that
 * return the decoded answer unchanged pass on callRoute's task, while those that return one member
 * of it are coroutines that await the answer first. No state is shared besides the client, so the
 * calls may come in any order.
 */
#include "Networking/Endpoints/Cards.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route cardEventLinksRoute{Method::get, "api/my-card/event-links"};
// Same path as the listing above; the method alone tells the two apart.
constexpr Route cardEventLinkCreateRoute{Method::post, "api/my-card/event-links"};
constexpr Route cardEventLinkPatchRoute{Method::patch, "api/my-card/event-links/{}"};
// The any2xx rule goes together with callRoute<void> in deleteCardEventLink: there is no answer
// type to decode. A switch to a typed answer has to change both places.
constexpr Route cardEventLinkDeleteRoute{Method::delete_, "api/my-card/event-links/{}", AnswerRule::any2xx};
constexpr Route cardEventExchangesRoute{Method::get, "api/my-card/event-links/{}/exchanges"};
constexpr Route cardEventImageRoute{Method::post, "api/my-card/event-links/{}/image"};
constexpr Route publicCardRoute{Method::get, "api/card/{}"};
constexpr Route cardConnectRoute{Method::post, "api/my-card/connect"};
constexpr Route cardRefreshCheckRoute{Method::post, "api/contacts/{}/card-refresh/check"};
constexpr Route cardRefreshApplyRoute{Method::post, "api/contacts/{}/card-refresh/apply"};

} // namespace

QCoro::Task<QList<models::CardEventLink>> CardLinkEndpoints::cardEventLinks()
{
    QCoro::Task<CardEventLinksResponse> read = callRoute<CardEventLinksResponse>(client_, cardEventLinksRoute, {});
    // The service wraps the list in an object, and callers get the bare list. An await is needed
    // to reach the member, so this is a coroutine and a failed read is thrown when the caller
    // awaits the task.
    co_return (co_await read).links;
}

QCoro::Task<models::CardEventLinkCreateResponse>
CardLinkEndpoints::createCardEventLinkResult(models::CardEventLinkInsert insert, QUuid idempotencyKey)
{
    // Gives the whole answer of the creation, for callers that need more than the link itself.
    return callRoute<models::CardEventLinkCreateResponse>(
        client_, cardEventLinkCreateRoute, {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CardEventLink> CardLinkEndpoints::createCardEventLink(models::CardEventLinkInsert insert,
                                                                          QUuid idempotencyKey)
{
    // Sends through createCardEventLinkResult, so both ways of creating share one route, body and
    // key handling. What the answer holds besides the link is dropped here.
    QCoro::Task<models::CardEventLinkCreateResponse> created =
        createCardEventLinkResult(std::move(insert), idempotencyKey);
    co_return (co_await created).link;
}

QCoro::Task<models::CardEventLink> CardLinkEndpoints::updateCardEventLink(QString id, models::CardEventLinkPatch patch)
{
    // A patch takes no idempotency key, unlike the creation. The designated members must stay in
    // the order in which the argument type declares them, holes before body, or the call does not
    // compile.
    QCoro::Task<CardEventLinkResponse> changed =
        callRoute<CardEventLinkResponse>(client_, cardEventLinkPatchRoute, {.holes = {id}, .body = encodeJson(patch)});
    co_return (co_await changed).link;
}

QCoro::Task<models::CardEventExchangesPage> CardLinkEndpoints::cardEventExchanges(QString linkId, qint64 limit,
                                                                                  std::optional<QString> cursor)
{
    Query query;
    // No cursor and an empty cursor give the same query: a limit of 50 is sent as limit=50 alone
    // in both cases, so a caller may start with either.
    query.integer(QStringLiteral("limit"), limit).nonEmpty(QStringLiteral("cursor"), cursor);
    return callRoute<models::CardEventExchangesPage>(client_, cardEventExchangesRoute,
                                                     {.holes = {linkId}, .query = query});
}

QCoro::Task<> CardLinkEndpoints::deleteCardEventLink(QString id)
{
    return callRoute<void>(client_, cardEventLinkDeleteRoute, {.holes = {id}});
}

QCoro::Task<models::CardEventImageResponse> CardLinkEndpoints::generateCardEventImage(QString linkId, QString preset,
                                                                                      std::optional<QString> prompt,
                                                                                      QUuid idempotencyKey)
{
    const models::CardEventImageRequest body{std::move(preset), std::move(prompt)};
    // The link id goes into the path, the preset and prompt into the body, and the key into the
    // headers.
    return callRoute<models::CardEventImageResponse>(
        client_, cardEventImageRoute,
        {.holes = {linkId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::PublicCardResponse> CardLinkEndpoints::publicCard(QString handle, std::optional<QString> event)
{
    Query query;
    // An empty event counts as none, so the card is then asked for by its handle alone.
    query.nonEmpty(QStringLiteral("e"), event);
    return callRoute<models::PublicCardResponse>(client_, publicCardRoute, {.holes = {handle}, .query = query});
}

QCoro::Task<models::CardConnectResult> CardLinkEndpoints::connectCard(QString handle, std::optional<QString> eventSlug,
                                                                      std::optional<QString> metLocation,
                                                                      QUuid idempotencyKey)
{
    models::CardConnectInput body;
    body.handle = std::move(handle);
    body.eventSlug = std::move(eventSlug);
    body.metLocation = std::move(metLocation);
    // Set here and not a parameter, so callers of connectCard cannot claim another source.
    body.source = QStringLiteral("app");
    return callRoute<models::CardConnectResult>(
        client_, cardConnectRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CardRefreshCheckResult> CardLinkEndpoints::checkCardRefresh(QString contactId, bool force)
{
    // The force flag travels in the body, not in the query. The check takes no key, while
    // applyCardRefresh below does.
    const models::CardRefreshCheckInput body{force};
    return callRoute<models::CardRefreshCheckResult>(client_, cardRefreshCheckRoute,
                                                     {.holes = {contactId}, .body = encodeJson(body)});
}

QCoro::Task<models::CardRefreshApplyResult> CardLinkEndpoints::applyCardRefresh(
    QString contactId, std::optional<QList<models::CardRefreshField>> fields,
    std::optional<QMap<models::CardRefreshField, models::CardRefreshExpectation>> expected, QUuid idempotencyKey)
{
    // Fields and expectations are handed to make unfiltered. What gets left out of the body is
    // decided with that type, not in this method.
    const models::CardRefreshApplyInput body = models::CardRefreshApplyInput::make(std::move(fields), expected);
    return callRoute<models::CardRefreshApplyResult>(
        client_, cardRefreshApplyRoute,
        {.holes = {contactId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// These stand outside the namespace and use full names, like their declarations at the end of the
// header. A further answer struct needs a line in both places.
TALVO_DEFINE_JSON_CODEC(talvo::net::CardEventLinksResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::CardEventLinkResponse)
