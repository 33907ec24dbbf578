/*
 * Runs the search and chat calls of SearchEndpoints against a fake service and checks both ends:
 * the request that arrives and what the caller gets back. Each row holds a coroutine that makes
 * one call and reduces its answer to a QString, together with the reply to serve, the expected
 * request, and either a result or an error kind. runRow plays these rows one after another on the
 * same SearchEndpoints; runRefused takes the rows whose arguments cannot form a request.
 */
#include "Networking/Endpoints/Search.h"

#include "EndpointTable.h"

#include "Models/tests/Api/ApiTesting.h"

#include <cmath>
#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiChat;
using talvo::models::testing::kApiChatMessage;
using talvo::testing::FakeReply;
using SearchRow = EndpointRow<SearchEndpoints>;

// Shared by the chat list rows. It joins the ids with commas, so an empty list gives an empty
// text, and an error from listChats passes through to the row. The coroutine keeps only a
// reference to e, which must therefore live until the task ends.
QCoro::Task<QString> searchChatIds(SearchEndpoints& e, std::optional<Date> before)
{
    // The date goes out in whole milliseconds with the fraction cut off towards zero. 1.9999 s is
    // 1999.9 ms and is sent as 1999; -0.0015 s is -1.5 ms and is sent as -1, where rounding down
    // would give -2.
    QCoro::Task<QList<models::ChatSummary>> listed = e.listChats(30, before);
    const QList<models::ChatSummary> chats = co_await listed;
    QStringList ids;
    for (const models::ChatSummary& chat : chats)
        ids.append(chat.id);
    co_return ids.join(QLatin1Char(','));
}

class SearchEndpointsTable : public EndpointTableTest<SearchEndpoints> {
protected:
    // Can be built from the inherited client because base classes are constructed before members.
    SearchEndpoints searching{client};
};

TEST_F(SearchEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // The designators have to follow the order in which EndpointRow declares its fields, so a row
    // that gains a field must place it accordingly. The lambdas capture nothing: a coroutine
    // lambda reads its captures from the closure object, which may be gone by the time it resumes.
    const QList<SearchRow> rows{
        {.name = "search with an empty text still sends q",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // The expected query has q with an empty value: an empty search text is sent, not
             // dropped.
             co_return QString::number((co_await e.search(QString())).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/search",
         .query = {{"q", ""}},
         .result = QStringLiteral("0")},
        {.name = "search with reserved characters in the text",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // The row compares the query after decoding; an ampersand left bare would split the
             // text into two items and miss the expected value.
             const auto hits = co_await e.search(QStringLiteral("a+b&c=d"));
             // first() must not be called on an empty list, so an answer without hits ends as a
             // mismatch and not as a crash.
             co_return hits.isEmpty() ? QString() : hits.first().type + QLatin1Char(':') + hits.first().label;
         },
         .reply = FakeReply::json(200, R"([{"type":"contact","id":"c-1","label":"Giulia Neri","score":0.9}])"),
         .method = "GET",
         .path = "/api/search",
         .query = {{"q", "a+b&c=d"}},
         .result = QStringLiteral("contact:Giulia Neri")},
        {.name = "search: one bad hit fails the answer",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // The second hit has no label, and that one gap fails the whole answer: the good
             // first hit is not handed over alone.
             co_return QString::number((co_await e.search(QStringLiteral("neri"))).size());
         },
         .reply =
             FakeReply::json(200, R"([{"type":"contact","id":"c-1","label":"Giulia"},{"type":"deal","id":"d-1"}])"),
         .method = "GET",
         .path = "/api/search",
         .query = {{"q", "neri"}},
         .error = APIError::Kind::decoding},
        {.name = "chat models",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             const models::ChatModelsResponse answer = co_await e.chatModels();
             // Both counts are in the result, so two empty lists must decode as a valid answer.
             co_return QString::number(answer.models.size()) + QLatin1Char('/') + QString::number(answer.tiers.size());
         },
         .reply = FakeReply::json(200, R"({"models":[],"tiers":[]})"),
         .method = "GET",
         .path = "/api/ai/chat-models",
         .result = QStringLiteral("0/0")},
        {.name = "chat list without before: only limit",
         .call = [](SearchEndpoints& e) { return searchChatIds(e, std::nullopt); },
         .reply = FakeReply::json(200, R"({"chats":[)" + kApiChat + "]}"),
         .method = "GET",
         .path = "/api/chats",
         .query = {{"limit", "30"}},
         .result = QStringLiteral("chat-1")},
        {.name = "chat list before 1.9999 s sends 1999",
         .call = [](SearchEndpoints& e) { return searchChatIds(e, Date{1.9999}); },
         .reply = FakeReply::json(200, R"({"chats":[]})"),
         .method = "GET",
         .path = "/api/chats",
         .query = {{"limit", "30"}, {"before", "1999"}},
         .result = QString()},
        {.name = "chat list before -0.0015 s sends -1",
         .call = [](SearchEndpoints& e) { return searchChatIds(e, Date{-0.0015}); },
         .reply = FakeReply::json(200, R"({"chats":[]})"),
         .method = "GET",
         .path = "/api/chats",
         .query = {{"limit", "30"}, {"before", "-1"}},
         .result = QString()},
        {.name = "chat list answer without chats is decoding",
         .call = [](SearchEndpoints& e) { return searchChatIds(e, std::nullopt); },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/chats",
         .query = {{"limit", "30"}},
         .error = APIError::Kind::decoding},
        {.name = "one chat, id with / space é % ?",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // The id has to stay one segment: slash, space, percent and question mark are
             // encoded, and é becomes its two UTF-8 bytes, C3 and A9.
             const models::ChatDetailResponse detail = co_await e.chat(QStringLiteral("a/b c\u00e9%?"));
             // The id in the result is chat-1, from the reply and not from the id asked for, which
             // shows that the body was decoded; the 1 after it counts the messages.
             co_return detail.chat.id + QLatin1Char(' ') + QString::number(detail.messages.size());
         },
         .reply = FakeReply::json(200, R"({"chat":)" + kApiChat + R"(,"messages":[)" + kApiChatMessage + "]}"),
         .method = "GET",
         .path = "/api/chats/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("chat-1 1")},
        {.name = "rename answers the chat of the mutation",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // The title is optional in the model, so a chat without one reads as an empty text
             // and fails the comparison.
             co_return (co_await e.renameChat(QStringLiteral("chat-1"), QStringLiteral("Rinnovo Ostrel")))
                 .title.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"chat":)" + kApiChat + "}"),
         .method = "PATCH",
         .path = "/api/chats/chat-1",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"title":"Rinnovo Ostrel"})"),
         .result = QStringLiteral("Rinnovo Ostrel")},
        {.name = "delete with any body",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // Nothing comes back from deleteChat, so the row returns a text of its own to show
             // that the wait ended without an error. The reply is plain text and must not be held
             // to JSON.
             co_await e.deleteChat(QStringLiteral("chat-1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "ok"),
         .method = "DELETE",
         .path = "/api/chats/chat-1",
         .result = QStringLiteral("ok")},
        {.name = "404 is notFound",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // The status settles the kind of error: 404 has a kind of its own, while the 409 of
             // the next row falls under http although its body is sound JSON.
             co_return (co_await e.chat(QStringLiteral("chat-9"))).chat.id;
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/chats/chat-9",
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.renameChat(QStringLiteral("chat-1"), QStringLiteral("x"))).id;
         },
         .reply = FakeReply::json(409, R"({"error":"running"})"),
         .method = "PATCH",
         .path = "/api/chats/chat-1",
         .body = QByteArray(R"({"title":"x"})"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // A page of HTML under status 200 is kept apart from JSON that is cut short, which
             // the next row expects as decoding.
             co_return QString::number((co_await e.search(QStringLiteral("x"))).size());
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/search",
         .query = {{"q", "x"}},
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.search(QStringLiteral("x"))).size());
         },
         .reply = FakeReply::json(200, "[{"),
         .method = "GET",
         .path = "/api/search",
         .query = {{"q", "x"}},
         .error = APIError::Kind::decoding},
    };
    for (const SearchRow& row : rows)
        runRow(searching, row);
}

// These rows need no reply, as their arguments fail before anything goes out. An id must make a
// real path segment, and a date must make a count of milliseconds that fits 64 bits: -1e17 s is
// -1e20 ms, well below the lowest value of about -9.22e18.
TEST_F(SearchEndpointsTable, RefusedBeforeSending)
{
    const QList<RefusedRow<SearchEndpoints>> rows{
        {.name = "empty chat id",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.chat(QString())).chat.id; }},
        {.name = "dot chat deleted",
         .call = [](SearchEndpoints& e) -> QCoro::Task<QString> {
             // A single dot vanishes when a path is normalised, so the deletion would address
             // /api/chats itself and not one chat.
             co_await e.deleteChat(QStringLiteral("."));
             // Gives the coroutine the text its type asks for; the wait above is expected to throw
             // first.
             co_return QString();
         }},
        {.name = "before not a number",
         .call = [](SearchEndpoints& e) { return searchChatIds(e, Date{std::numeric_limits<double>::quiet_NaN()}); }},
        {.name = "before infinite",
         .call = [](SearchEndpoints& e) { return searchChatIds(e, Date{std::numeric_limits<double>::infinity()}); }},
        {.name = "before beyond 64 bits of milliseconds",
         .call = [](SearchEndpoints& e) { return searchChatIds(e, Date{-1e17}); }},
    };
    for (const auto& row : rows)
        runRefused(searching, row);
}

} // namespace
} // namespace talvo::net::testing
