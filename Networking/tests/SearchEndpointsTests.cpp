#include "Networking/Endpoints/Search.h"

#include "EndpointTable.h"

#include "Models/tests/KeyEdits.h"

#include <cmath>
#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiChat;
using talvo::models::testing::kApiChatMessage;
using talvo::testing::FakeReply;
using SearchRow = EndpointRow<SearchEndpoints>;

QCoro::Task<QString> searchChatIds(SearchEndpoints& e, std::optional<Date> before)
{
    QCoro::Task<QList<models::ChatSummary>> listed = e.listChats(30, before);
    const QList<models::ChatSummary> chats = co_await listed;
    QStringList ids;
    for (const models::ChatSummary& chat : chats)
        ids.append(chat.id);
    co_return ids.join(QLatin1Char(','));
}

class SearchEndpointsTable : public EndpointTableTest<SearchEndpoints> {
protected:
    SearchEndpoints searching{client};
};

TEST_F(SearchEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<SearchRow> rows{
        {"search with an empty text still sends q",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.search(QString())).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/search",
         {{"q", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"search with reserved characters in the text",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             const auto hits = co_await e.search(QStringLiteral("a+b&c=d"));
             co_return hits.isEmpty() ? QString() : hits.first().type + QLatin1Char(':') + hits.first().label;
         },
         FakeReply::json(200, R"([{"type":"contact","id":"c-1","label":"Giulia Neri","score":0.9}])"),
         "GET",
         "/api/search",
         {{"q", "a+b&c=d"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("contact:Giulia Neri")},
        {"search: one bad hit fails the answer",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.search(QStringLiteral("neri"))).size());
         },
         FakeReply::json(200, R"([{"type":"contact","id":"c-1","label":"Giulia"},{"type":"deal","id":"d-1"}])"),
         "GET",
         "/api/search",
         {{"q", "neri"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"chat models",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             const models::ChatModelsResponse answer = co_await e.chatModels();
             co_return QString::number(answer.models.size()) + QLatin1Char('/') + QString::number(answer.tiers.size());
         },
         FakeReply::json(200, R"({"models":[],"tiers":[]})"),
         "GET",
         "/api/ai/chat-models",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0/0")},
        {"chat list without before: only limit",
         [](SearchEndpoints& e) { return searchChatIds(e, std::nullopt); },
         FakeReply::json(200, R"({"chats":[)" + kApiChat + "]}"),
         "GET",
         "/api/chats",
         {{"limit", "30"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("chat-1")},
        {"chat list before 1.9999 s sends 1999",
         [](SearchEndpoints& e) { return searchChatIds(e, Date{1.9999}); },
         FakeReply::json(200, R"({"chats":[]})"),
         "GET",
         "/api/chats",
         {{"limit", "30"}, {"before", "1999"}},
         {},
         {},
         std::nullopt,
         QString()},
        {"chat list before -0.0015 s sends -1",
         [](SearchEndpoints& e) { return searchChatIds(e, Date{-0.0015}); },
         FakeReply::json(200, R"({"chats":[]})"),
         "GET",
         "/api/chats",
         {{"limit", "30"}, {"before", "-1"}},
         {},
         {},
         std::nullopt,
         QString()},
        {"chat list answer without chats is decoding",
         [](SearchEndpoints& e) { return searchChatIds(e, std::nullopt); },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/chats",
         {{"limit", "30"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one chat, id with / space é % ?",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             const models::ChatDetailResponse detail = co_await e.chat(QStringLiteral("a/b c\u00e9%?"));
             co_return detail.chat.id + QLatin1Char(' ') + QString::number(detail.messages.size());
         },
         FakeReply::json(200, R"({"chat":)" + kApiChat + R"(,"messages":[)" + kApiChatMessage + "]}"),
         "GET",
         "/api/chats/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("chat-1 1")},
        {"rename answers the chat of the mutation",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.renameChat(QStringLiteral("chat-1"), QStringLiteral("Rinnovo Ostrel")))
                 .title.value_or(QString());
         },
         FakeReply::json(200, R"({"chat":)" + kApiChat + "}"),
         "PATCH",
         "/api/chats/chat-1",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"title":"Rinnovo Ostrel"})"),
         QStringLiteral("Rinnovo Ostrel")},
        {"delete with any body",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteChat(QStringLiteral("chat-1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::text(200, "ok"),
         "DELETE",
         "/api/chats/chat-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"404 is notFound",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.chat(QStringLiteral("chat-9"))).chat.id;
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/chats/chat-9",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.renameChat(QStringLiteral("chat-1"), QStringLiteral("x"))).id;
         },
         FakeReply::json(409, R"({"error":"running"})"),
         "PATCH",
         "/api/chats/chat-1",
         {},
         {},
         {},
         QByteArray(R"({"title":"x"})"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.search(QStringLiteral("x"))).size());
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/search",
         {{"q", "x"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.search(QStringLiteral("x"))).size());
         },
         FakeReply::json(200, "[{"),
         "GET",
         "/api/search",
         {{"q", "x"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const SearchRow& row : rows)
        runRow(searching, row);
}

TEST_F(SearchEndpointsTable, RefusedBeforeSending)
{
    const QList<RefusedRow<SearchEndpoints>> rows{
        {"empty chat id",
         [](SearchEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.chat(QString())).chat.id; }},
        {"dot chat deleted",
         [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteChat(QStringLiteral("."));
             co_return QString();
         }},
        {"before not a number",
         [](SearchEndpoints& e) { return searchChatIds(e, Date{std::numeric_limits<double>::quiet_NaN()}); }},
        {"before infinite",
         [](SearchEndpoints& e) { return searchChatIds(e, Date{std::numeric_limits<double>::infinity()}); }},
        {"before beyond 64 bits of milliseconds", [](SearchEndpoints& e) { return searchChatIds(e, Date{-1e17}); }},
    };
    for (const auto& row : rows)
        runRefused(searching, row);
}

} // namespace
} // namespace talvo::net::testing
