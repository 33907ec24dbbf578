#include "Networking/Endpoints/Search.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route searchRoute{Method::get, "api/search"};
constexpr Route chatModelsRoute{Method::get, "api/ai/chat-models"};
constexpr Route chatListRoute{Method::get, "api/chats", AnswerRule::member, "chats"};
constexpr Route chatRoute{Method::get, "api/chats/{}"};
constexpr Route chatRenameRoute{Method::patch, "api/chats/{}", AnswerRule::member, "chat"};
constexpr Route chatDeleteRoute{Method::delete_, "api/chats/{}", AnswerRule::any2xx};

} // namespace

QCoro::Task<QList<models::SearchHit>> SearchEndpoints::search(QString query)
{
    Query items;
    items.text(QStringLiteral("q"), query);
    QCoro::Task<QByteArray> sent = sendRoute(client_, searchRoute, {{}, items, {}, {}});
    co_return readAnswer<QList<models::SearchHit>>(searchRoute, co_await sent);
}

QCoro::Task<models::ChatModelsResponse> SearchEndpoints::chatModels()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatModelsRoute, {});
    co_return readAnswer<models::ChatModelsResponse>(chatModelsRoute, co_await sent);
}

QCoro::Task<QList<models::ChatSummary>> SearchEndpoints::listChats(qint64 limit, std::optional<Date> before)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    if (before)
        query.integer(QStringLiteral("before"),
                      wireMilliseconds(before->milliseconds(), MillisecondRounding::truncated));
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::ChatSummary>>(chatListRoute, co_await sent);
}

QCoro::Task<models::ChatDetailResponse> SearchEndpoints::chat(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::ChatDetailResponse>(chatRoute, co_await sent);
}

QCoro::Task<models::ChatSummary> SearchEndpoints::renameChat(QString id, QString title)
{
    const models::RenameChatBody body{std::move(title)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatRenameRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ChatSummary>(chatRenameRoute, co_await sent);
}

QCoro::Task<> SearchEndpoints::deleteChat(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(chatDeleteRoute, co_await sent);
}

} // namespace talvo::net
