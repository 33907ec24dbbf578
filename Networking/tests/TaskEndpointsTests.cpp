/*
 * Checks the action item calls: the path, query, headers and body each one sends, and what it
 * makes of the answer. The table covers one request per row and compares a short text taken from
 * the result, or the kind of error. Exact header values are left to a second test, which sends
 * several requests and reads them back from the fake service in order. The helpers at the top
 * build the inserts and answers once, so that a request and its expected body start from the same
 * data. A last table holds the ids that must be refused without sending.
 */
#include "Networking/Endpoints/Tasks.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QJsonObject>
#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ActionItemsRow = EndpointRow<ActionItemEndpoints>;

// The key as a value, and below it the text expected in the header, written out by hand so that
// the check does not depend on the conversion it tests.
const QUuid actionItemsKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QByteArray actionItemsKeyText = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

// An item that decodes, used by itself in the list rows and inside the answer to a create or
// update.
const QByteArray actionItemsTask = R"({"id":"t1","workspaceId":"w1","title":"Richiamare Rossi",)"
                                   R"("sourceType":"manual","createdAt":1714550400000,"updatedAt":1714550400000})";

// Wraps the item as {"item":{...},"auditId":"a-1"}. Rows read "t1" or "a-1" out of it, whatever
// title they sent, so the result must come from the answer.
QByteArray actionItemsMutation() { return R"({"item":)" + actionItemsTask + R"(,"auditId":"a-1"})"; }

// Builds an equal insert on each call: one goes into the request, another is encoded as the
// expected body.
models::ActionItemInsert actionItemsInsert()
{
    models::ActionItemInsert insert;
    insert.title = QStringLiteral("Richiamare");
    insert.sourceType = QStringLiteral("manual");
    return insert;
}

// Adds "__source":"chat" to the encoded insert by parsing it and writing it again. QJsonObject
// keeps its keys sorted, so the fields may come out in another order than encodeJson wrote them.
QByteArray actionItemsInsertFromChat()
{
    QJsonObject object = QJsonDocument::fromJson(encodeJson(actionItemsInsert())).object();
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Gives calls without a result a text to compare. If the task throws, the error passes through
// co_await and "ok" is not returned.
QCoro::Task<QString> actionItemsDone(QCoro::Task<> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

class ActionItemEndpointsTable : public EndpointTableTest<ActionItemEndpoints> {
protected:
    ActionItemEndpoints items{client};
};

TEST_F(ActionItemEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Rows with "{}" as the body check that an empty JSON object is sent, not an empty body.
    const QList<ActionItemsRow> rows{
        {.name = "list: includeDone false sends only the limit and the ids",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // A limit of 0 is sent as it is and does not mean "no limit given". The contact id
             // that was not given and the false includeDone are left out of the query.
             co_return QString::number((co_await e.actionItems(QStringLiteral("d1"), std::nullopt, false, 0)).size());
         },
         .reply = FakeReply::json(200, "[" + actionItemsTask + "]"),
         .method = "GET",
         .path = "/api/action-items",
         .query = {{"limit", "0"}, {"dealId", "d1"}},
         .result = QStringLiteral("1")},
        {.name = "list: includeDone true",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // With includeDone true the parameter does appear. The space in "c 1" checks that the
             // value arrives whole after escaping.
             co_return QString::number((co_await e.actionItems(std::nullopt, QStringLiteral("c 1"), true, 20)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/action-items",
         .query = {{"limit", "20"}, {"contactId", "c 1"}, {"includeDone", "true"}},
         .result = QStringLiteral("0")},
        {.name = "list: one bad item fails the whole list",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The list has one good item and one with nothing but an id. The bad one is not
             // skipped: the call throws, so no size is returned.
             co_return QString::number((co_await e.actionItems(std::nullopt, std::nullopt, false, 5)).size());
         },
         .reply = FakeReply::json(200, "[" + actionItemsTask + R"(,{"id":"x"}])"),
         .method = "GET",
         .path = "/api/action-items",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::decoding},
        {.name = "unified tasks, empty",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.unifiedTasks()).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/tasks",
         .result = QStringLiteral("0")},
        {.name = "create with the caller's key text",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // Any text can serve as the key, not only a UUID. The row checks that the header is
             // there; KeysAndVersionGuard checks that such a text is sent unchanged.
             co_return (co_await e.createActionItem(actionItemsInsert(), QStringLiteral("riga-1"))).item.id;
         },
         .reply = FakeReply::json(201, actionItemsMutation()),
         .method = "POST",
         .path = "/api/action-items",
         .present = {"Idempotency-Key"},
         .body = encodeJson(actionItemsInsert()),
         .result = QStringLiteral("t1")},
        {.name = "create without a key sends no header",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The type is spelled out to choose the form that takes a text key, since
             // createActionItem is also called with a QUuid. An empty optional means no header,
             // rather than a header with an empty value.
             co_return (co_await e.createActionItem(actionItemsInsert(), std::optional<QString>())).item.id;
         },
         .reply = FakeReply::json(201, actionItemsMutation()),
         .method = "POST",
         .path = "/api/action-items",
         .absent = {"Idempotency-Key"},
         .body = encodeJson(actionItemsInsert()),
         .result = QStringLiteral("t1")},
        {.name = "create from the chat carries __source",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // auditId is optional; "none" would show that it was lost in decoding.
             co_return (co_await e.createChatSourcedActionItem(actionItemsInsert())).auditId.value_or("none");
         },
         .reply = FakeReply::json(201, actionItemsMutation()),
         .method = "POST",
         .path = "/api/action-items",
         .absent = {"Idempotency-Key"},
         .body = actionItemsInsertFromChat(),
         .result = QStringLiteral("a-1")},
        {.name = "update, id with / space é % ?",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // Only title is set, and only title is in the expected body, so unset fields are left
             // out and cannot clear anything on the service.
             models::ActionItemPatch patch;
             patch.title = QStringLiteral("Nuovo");
             co_return (co_await e.updateActionItem(QStringLiteral("a/b c\u00e9%?"), patch)).item.id;
         },
         .reply = FakeReply::json(200, actionItemsMutation()),
         .method = "PATCH",
         .path = "/api/action-items/a%2Fb%20c%C3%A9%25%3F",
         .absent = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray(R"({"title":"Nuovo"})"),
         .result = QStringLiteral("t1")},
        {.name = "update without a version: key only",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The longer form takes the key and the version separately: with no version the key
             // is still sent and X-CRM-If-Match is left out. The empty patch is written as {}.
             co_return (co_await e.updateActionItem(QStringLiteral("t1"), {}, actionItemsKey, std::nullopt)).item.id;
         },
         .reply = FakeReply::json(200, actionItemsMutation()),
         .method = "PATCH",
         .path = "/api/action-items/t1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("t1")},
        {.name = "complete sends {} and takes a 204",
         .call = [](ActionItemEndpoints& e) { return actionItemsDone(e.completeActionItem(QStringLiteral("t1"))); },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/action-items/t1/complete",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "snooze sends the hours and takes a 204",
         .call = [](ActionItemEndpoints& e) { return actionItemsDone(e.snoozeActionItem(QStringLiteral("t1"), 24)); },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/action-items/t1/snooze",
         .body = QByteArray(R"({"hours":24})"),
         .result = QStringLiteral("ok")},
        {.name = "delete takes any body",
         .call = [](ActionItemEndpoints& e) { return actionItemsDone(e.deleteActionItem(QStringLiteral("t1"))); },
         .reply = FakeReply::text(200, "cancellato"),
         .method = "DELETE",
         .path = "/api/action-items/t1",
         .result = QStringLiteral("ok")},
        {.name = "a 204 to an operation with a result is decoding",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The same 204 that completing or snoozing accepts is an error here, because an item
             // has to be decoded and there is no body to read it from.
             co_return (co_await e.updateActionItem(QStringLiteral("t1"), {})).item.id;
         },
         .reply = FakeReply::empty(204),
         .method = "PATCH",
         .path = "/api/action-items/t1",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "LinkedIn no response without notes",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // noResponse is written as "no_response", and the missing notes leave no field in the
             // body.
             const auto answer = co_await e.recordLinkedInOutcome(QStringLiteral("t1"),
                                                                  models::LinkedInOutcome::noResponse, std::nullopt);
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/action-items/t1/linkedin-outcome",
         .body = QByteArray(R"({"outcome":"no_response"})"),
         .result = QStringLiteral("ok")},
        {.name = "LinkedIn replied with notes",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The notes are sent as UTF-8, with the accent kept. dealId is missing from the
             // answer in the row above, so it is optional, and "none" would mean it was not read.
             const auto answer = co_await e.recordLinkedInOutcome(
                 QStringLiteral("t1"), models::LinkedInOutcome::replied, QStringLiteral("sì"));
             co_return answer.dealId.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"ok":true,"dealId":"d9"})"),
         .method = "POST",
         .path = "/api/action-items/t1/linkedin-outcome",
         .body = QByteArray(R"({"outcome":"replied","notes":"sì"})"),
         .result = QStringLiteral("d9")},
        {.name = "404 is notFound",
         .call = [](ActionItemEndpoints& e) { return actionItemsDone(e.deleteActionItem(QStringLiteral("t9"))); },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "DELETE",
         .path = "/api/action-items/t9",
         .error = APIError::Kind::notFound},
    };
    for (const ActionItemsRow& row : rows)
        runRow(items, row);
}

TEST_F(ActionItemEndpointsTable, KeysAndVersionGuard)
{
    // Each route answers as many requests as reach it: three updates and two creates.
    crm.route("PATCH", "/api/action-items/t1").reply(FakeReply::json(200, actionItemsMutation()));
    crm.route("POST", "/api/action-items").reply(FakeReply::json(201, actionItemsMutation()));
    // 0 must still send a header, as a version of zero is not the same as no version. The negative
    // one checks the sign, and 1700000000000 does not fit in 32 bits.
    const std::vector<std::optional<qint64>> versions{0, -12, 1700000000000};
    for (const auto& version : versions)
        run(items.updateActionItem(QStringLiteral("t1"), {}, actionItemsKey, version));
    // The two creates differ in the key's type: a QUuid here, plain text in the next call.
    run(items.createActionItem(actionItemsInsert(), actionItemsKey));
    run(items.createActionItem(actionItemsInsert(), QStringLiteral("chiave-1")));
    const auto requests = crm.requests();
    // Three updates plus two creates. Stopping here keeps the indexes below within the list.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].header("X-CRM-If-Match"), "0");
    EXPECT_EQ(requests[1].header("X-CRM-If-Match"), "-12");
    EXPECT_EQ(requests[2].header("X-CRM-If-Match"), "1700000000000");
    // Requests 0 to 2 are the updates and 3 is the create with the UUID, so both kinds of call
    // must write the key in the same form.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(requests[i].header("Idempotency-Key"), actionItemsKeyText);
    // A text key goes out exactly as given, without the change to upper case that a UUID gets.
    EXPECT_EQ(requests[4].header("Idempotency-Key"), "chiave-1");
}

TEST_F(ActionItemEndpointsTable, RefusedIdentifiersSendNothing)
{
    // The ids would end up as path segments, where an empty one, "." or ".." changes which address
    // is meant: deleting ".." would point at /api/ instead of an item.
    const QList<RefusedRow<ActionItemEndpoints>> rows{
        {.name = "empty id",
         .call = [](ActionItemEndpoints& e) { return actionItemsDone(e.completeActionItem(QString())); }},
        {.name = "dot dot",
         .call = [](ActionItemEndpoints& e) { return actionItemsDone(e.deleteActionItem(QStringLiteral(".."))); }},
        {.name = "dot",
         .call = [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The text after the call only serves to give the lambda a QString; a refused id
             // throws before it is reached.
             co_return (
                 co_await e.recordLinkedInOutcome(QStringLiteral("."), models::LinkedInOutcome::sent, std::nullopt))
                 .completedId.value_or(QString());
         }},
    };
    for (const auto& row : rows)
        runRefused(items, row);
}

} // namespace
} // namespace talvo::net::testing
