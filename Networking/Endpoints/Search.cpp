/*
 * Maps search, the chat model catalogue and the chat bookkeeping onto six route rows. Most calls
 * only fill in a row and return the task of callRoute, which sends the request and decodes the
 * answer by the row's rule; listChats is a coroutine because its date may be refused.
 */
#include "Networking/Endpoints/Search.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route searchRoute{Method::get, "api/search"};
constexpr Route chatModelsRoute{Method::get, "api/ai/chat-models"};
constexpr Route chatListRoute{Method::get, "api/chats", AnswerRule::member, "chats"};
constexpr Route chatRoute{Method::get, "api/chats/{}"};
// Shares its path with reading and deleting, but reads only the "chat" member of the answer, where
// the plain read decodes the whole answer.
constexpr Route chatRenameRoute{Method::patch, "api/chats/{}", AnswerRule::member, "chat"};
constexpr Route chatDeleteRoute{Method::delete_, "api/chats/{}", AnswerRule::any2xx};

} // namespace

QCoro::Task<QList<models::SearchHit>> SearchEndpoints::search(QString query)
{
    Query items;
    items.text(QStringLiteral("q"), query);
    return callRoute<QList<models::SearchHit>>(client_, searchRoute, {.query = items});
}

QCoro::Task<models::ChatModelsResponse> SearchEndpoints::chatModels()
{
    return callRoute<models::ChatModelsResponse>(client_, chatModelsRoute, {});
}

QCoro::Task<QList<models::ChatSummary>> SearchEndpoints::listChats(qint64 limit, std::optional<Date> before)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    // Without a date only "limit" is sent. A throw from wireMilliseconds surfaces when the
    // returned task is awaited, not at the call.
    if (before)
        query.integer(QStringLiteral("before"),
                      wireMilliseconds(before->milliseconds(), MillisecondRounding::truncated));
    QCoro::Task<QList<models::ChatSummary>> read =
        callRoute<QList<models::ChatSummary>>(client_, chatListRoute, {.query = query});
    co_return co_await read;
}

QCoro::Task<models::ChatDetailResponse> SearchEndpoints::chat(QString id)
{
    return callRoute<models::ChatDetailResponse>(client_, chatRoute, {.holes = {id}});
}

QCoro::Task<models::ChatSummary> SearchEndpoints::renameChat(QString id, QString title)
{
    const models::RenameChatBody body{std::move(title)};
    // The body is encoded to bytes before callRoute starts, so the task does not depend on the
    // local struct.
    return callRoute<models::ChatSummary>(client_, chatRenameRoute, {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<> SearchEndpoints::deleteChat(QString id)
{
    return callRoute<void>(client_, chatDeleteRoute, {.holes = {id}});
}

} // namespace talvo::net
