/*
 * Checks the requests and decoded answers of ActionItemEndpoints against a fake server. The table
 * test pairs a call with a canned reply, the request expected on the wire and either a result text
 * or an error kind; calls with different return types are reduced to a QString so that one runner
 * can compare them. Two further tests cover what the table leaves out: the exact header values for
 * idempotency keys and version guards, and identifiers that must be refused before a request
 * leaves. The JSON builders at the top feed both replies and expected bodies, so a change there
 * moves several rows together.
 */
#include "Networking/Endpoints/ActionItems.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QJsonObject>
#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ActionItemsRow = EndpointRow<ActionItemEndpoints>;

const QUuid actionItemsKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
// QUuid::toString gives lower case with braces by default, so this spells out the header form the
// endpoints must produce from the key above: upper case, no braces.
const QByteArray actionItemsKeyText = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

// The id t1 comes back as the result text of create and update rows, while the list rows count
// this object as one element.
const QByteArray actionItemsTask = R"({"id":"t1","workspaceId":"w1","title":"Richiamare Rossi",)"
                                   R"("sourceType":"manual","createdAt":1714550400000,"updatedAt":1714550400000})";

// A create or update is answered with the item wrapped next to an auditId, not with the bare item.
// The chat row reads its a-1 from here.
QByteArray actionItemsMutation() { return R"({"item":)" + actionItemsTask + R"(,"auditId":"a-1"})"; }

// Sets just two fields and leaves the others at their defaults. The same insert is passed to the
// calls and encoded for the expected bodies, so both sides stay in step when it changes.
models::ActionItemInsert actionItemsInsert()
{
    models::ActionItemInsert insert;
    insert.title = QStringLiteral("Richiamare");
    insert.sourceType = QStringLiteral("manual");
    return insert;
}

// Starts from the encoding of the plain insert and adds one member, so the expected chat body
// differs from the ordinary create body by __source alone.
QByteArray actionItemsInsertFromChat()
{
    QJsonObject object = QJsonDocument::fromJson(encodeJson(actionItemsInsert())).object();
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Gives a call without a result the QString task that a row needs. If the awaited task throws,
// co_await rethrows and ok is never returned, so a failure such as the 404 row still reaches the
// runner as an error.
QCoro::Task<QString> actionItemsDone(QCoro::Task<> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

class ActionItemEndpointsTable : public EndpointTableTest<ActionItemEndpoints> {
protected:
    // The client belongs to the base fixture, which is constructed before this member. GoogleTest
    // builds a new fixture for each TEST_F, so the tests do not share this object.
    ActionItemEndpoints items{client};
};

TEST_F(ActionItemEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Positions in a row are name, call, reply, method, path, query, headers that must be present,
    // headers that must be absent, body, result and error kind. Empty braces hold a place:
    // dropping one would shift the later values into the wrong field. A row that expects a failure
    // has std::nullopt as its result and names the error kind last.
    const QList<ActionItemsRow> rows{
        {"list: includeDone false sends only the limit and the ids",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // A limit of 0 is still sent, while false for includeDone leaves that parameter out:
             // the query is limit=0 and dealId=d1.
             co_return QString::number((co_await e.actionItems(QStringLiteral("d1"), std::nullopt, false, 0)).size());
         },
         FakeReply::json(200, "[" + actionItemsTask + "]"),
         "GET",
         "/api/action-items",
         {{"limit", "0"}, {"dealId", "d1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"list: includeDone true",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.actionItems(std::nullopt, QStringLiteral("c 1"), true, 20)).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/action-items",
         {{"limit", "20"}, {"contactId", "c 1"}, {"includeDone", "true"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list: one bad item fails the whole list",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The second element has only an id, so decoding fails for the call as a whole and
             // the valid first element is not returned.
             co_return QString::number((co_await e.actionItems(std::nullopt, std::nullopt, false, 5)).size());
         },
         FakeReply::json(200, "[" + actionItemsTask + R"(,{"id":"x"}])"),
         "GET",
         "/api/action-items",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"unified tasks, empty",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.unifiedTasks()).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/tasks",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"create with the caller's key text",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // This row asks only for the presence of the header; the exact text of a key is
             // compared in KeysAndVersionGuard.
             co_return (co_await e.createActionItem(actionItemsInsert(), QStringLiteral("riga-1"))).item.id;
         },
         FakeReply::json(201, actionItemsMutation()),
         "POST",
         "/api/action-items",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(actionItemsInsert()),
         QStringLiteral("t1")},
        {"create without a key sends no header",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The empty optional is written with its type to say that the key text is what is
             // missing; createActionItem is also called with a QUuid further down.
             co_return (co_await e.createActionItem(actionItemsInsert(), std::optional<QString>())).item.id;
         },
         FakeReply::json(201, actionItemsMutation()),
         "POST",
         "/api/action-items",
         {},
         {},
         {"Idempotency-Key"},
         encodeJson(actionItemsInsert()),
         QStringLiteral("t1")},
        {"create from the chat carries __source",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The insert passed in has no marker. The endpoint has to add __source itself, which
             // is why the expected body comes from another helper than in the plain create rows.
             co_return (co_await e.createChatSourcedActionItem(actionItemsInsert())).auditId.value_or("none");
         },
         FakeReply::json(201, actionItemsMutation()),
         "POST",
         "/api/action-items",
         {},
         {},
         {"Idempotency-Key"},
         actionItemsInsertFromChat(),
         QStringLiteral("a-1")},
        {"update, id with / space é % ?",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // Reserved characters must stay inside one path segment: / becomes %2F, the space
             // %20, é its UTF-8 bytes %C3%A9, % becomes %25 and ? becomes %3F. Unescaped, the
             // slash would add a segment and the question mark would start a query. Only title is
             // set, so only title appears in the body.
             models::ActionItemPatch patch;
             patch.title = QStringLiteral("Nuovo");
             co_return (co_await e.updateActionItem(QStringLiteral("a/b c\u00e9%?"), patch)).item.id;
         },
         FakeReply::json(200, actionItemsMutation()),
         "PATCH",
         "/api/action-items/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         QByteArray(R"({"title":"Nuovo"})"),
         QStringLiteral("t1")},
        {"update without a version: key only",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // Key and version guard are independent: a key without a version sends the first
             // header and not the second. An empty patch still has {} as its body.
             co_return (co_await e.updateActionItem(QStringLiteral("t1"), {}, actionItemsKey, std::nullopt)).item.id;
         },
         FakeReply::json(200, actionItemsMutation()),
         "PATCH",
         "/api/action-items/t1",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         QByteArray("{}"),
         QStringLiteral("t1")},
        {"complete sends {} and takes a 204",
         [](ActionItemEndpoints& e) { return actionItemsDone(e.completeActionItem(QStringLiteral("t1"))); },
         FakeReply::empty(204),
         "POST",
         "/api/action-items/t1/complete",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"snooze sends the hours and takes a 204",
         [](ActionItemEndpoints& e) { return actionItemsDone(e.snoozeActionItem(QStringLiteral("t1"), 24)); },
         FakeReply::empty(204),
         "POST",
         "/api/action-items/t1/snooze",
         {},
         {},
         {},
         QByteArray(R"({"hours":24})"),
         QStringLiteral("ok")},
        {"delete takes any body",
         [](ActionItemEndpoints& e) { return actionItemsDone(e.deleteActionItem(QStringLiteral("t1"))); },
         FakeReply::text(200, "cancellato"),
         "DELETE",
         "/api/action-items/t1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"a 204 to an operation with a result is decoding",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The empty 204 that satisfies the complete and snooze calls is an error here,
             // because this call has an item to return.
             co_return (co_await e.updateActionItem(QStringLiteral("t1"), {})).item.id;
         },
         FakeReply::empty(204),
         "PATCH",
         "/api/action-items/t1",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"LinkedIn no response without notes",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The enum value noResponse travels as no_response, and absent notes are left out of
             // the body rather than sent as null.
             const auto answer = co_await e.recordLinkedInOutcome(QStringLiteral("t1"),
                                                                  models::LinkedInOutcome::noResponse, std::nullopt);
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         FakeReply::json(200, R"({"ok":true})"),
         "POST",
         "/api/action-items/t1/linkedin-outcome",
         {},
         {},
         {},
         QByteArray(R"({"outcome":"no_response"})"),
         QStringLiteral("ok")},
        {"LinkedIn replied with notes",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.recordLinkedInOutcome(
                 QStringLiteral("t1"), models::LinkedInOutcome::replied, QStringLiteral("sì"));
             co_return answer.dealId.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"ok":true,"dealId":"d9"})"),
         "POST",
         "/api/action-items/t1/linkedin-outcome",
         {},
         {},
         {},
         QByteArray(R"({"outcome":"replied","notes":"sì"})"),
         QStringLiteral("d9")},
        {"404 is notFound",
         [](ActionItemEndpoints& e) { return actionItemsDone(e.deleteActionItem(QStringLiteral("t9"))); },
         FakeReply::json(404, R"({"error":"no"})"),
         "DELETE",
         "/api/action-items/t9",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
    };
    // The rows share one endpoints object and run in order, so a new row should not rely on what
    // an earlier one did.
    for (const ActionItemsRow& row : rows)
        runRow(items, row);
}

TEST_F(ActionItemEndpointsTable, KeysAndVersionGuard)
{
    crm.route("PATCH", "/api/action-items/t1").reply(FakeReply::json(200, actionItemsMutation()));
    crm.route("POST", "/api/action-items").reply(FakeReply::json(201, actionItemsMutation()));
    // Only an absent version drops the header. 0 and negative numbers are real versions and must
    // be sent as they are, and 1700000000000 is beyond 32 bits, so a narrower integer on the way
    // would change it.
    const std::vector<std::optional<qint64>> versions{0, -12, 1700000000000};
    for (const auto& version : versions)
        run(items.updateActionItem(QStringLiteral("t1"), {}, actionItemsKey, version));
    // The two create calls cover both kinds of key: a QUuid, which is turned into text, and ready
    // text, which must arrive unchanged.
    run(items.createActionItem(actionItemsInsert(), actionItemsKey));
    run(items.createActionItem(actionItemsInsert(), QStringLiteral("chiave-1")));
    const auto requests = crm.requests();
    // Three updates and two creates make five. The assertion stops the test here on a different
    // count, before the indexes below could run past the end.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].header("X-CRM-If-Match"), "0");
    EXPECT_EQ(requests[1].header("X-CRM-If-Match"), "-12");
    EXPECT_EQ(requests[2].header("X-CRM-If-Match"), "1700000000000");
    // Requests 0 to 2 are the updates and 3 is the first create, and these four were given the
    // same QUuid. Request 4 carries the caller's text.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(requests[i].header("Idempotency-Key"), actionItemsKeyText);
    EXPECT_EQ(requests[4].header("Idempotency-Key"), "chiave-1");
}

TEST_F(ActionItemEndpointsTable, RefusedIdentifiersSendNothing)
{
    // An identifier becomes a path segment, and these would change which address is meant: an
    // empty one leaves a double slash, and URL normalisation removes dot segments, so a delete of
    // .. would point above action-items.
    const QList<RefusedRow<ActionItemEndpoints>> rows{
        {"empty id", [](ActionItemEndpoints& e) { return actionItemsDone(e.completeActionItem(QString())); }},
        {"dot dot", [](ActionItemEndpoints& e) { return actionItemsDone(e.deleteActionItem(QStringLiteral(".."))); }},
        {"dot",
         [](ActionItemEndpoints& e) -> QCoro::Task<QString> {
             // The conversion to QString only gives the lambda the return type of a row; a refused
             // call has no completedId to read.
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
