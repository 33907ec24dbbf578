#include "Networking/Endpoints/Lists.h"

#include "EndpointTable.h"

#include "Models/tests/Contacts/ContactTesting.h"

#include "Support/Coding/Json.h"

#include <QUuid>

#include <cmath>
#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ListsRow = EndpointRow<ListEndpoints>;
using models::CrmListEntityType;
using models::CrmListKind;

const QUuid listsKey = QUuid::fromString(QStringLiteral("{7d3e1f20-8a4b-4c5d-9e6f-0a1b2c3d4e5f}"));
const QByteArray listsKeyText = "7D3E1F20-8A4B-4C5D-9E6F-0A1B2C3D4E5F";
// The service answers a repeated key with its first answer: each row of a
// table takes a key of its own.
QUuid listsFreshKey() { return QUuid::createUuid(); }

const QByteArray listsOneList = R"({"id":"l1","name":"Clienti","createdAt":0,"updatedAt":1000})";
const QByteArray listsRunAnswer = R"({"entityType":"contact","action":"add_tag","processed":2,"succeeded":1,)"
                                  R"("failed":1,"skipped":0,"remaining":["c3"],"stoppedForBudget":false,)"
                                  R"("stoppedForRateLimit":true,"results":[{"ok":true,"id":"c1"},)"
                                  R"({"ok":false,"id":"c2","action":"add_tag","error":"bloccato","skipped":false}]})";

// Built outside the coroutines: GCC 12 cannot keep an initializer list in a
// coroutine frame.
QStringList listsOneMember() { return QStringList(QStringLiteral("c1")); }

QByteArray listsDefinitionJson() { return encodeJson(models::ListDefinition{}); }

class ListEndpointsTable : public EndpointTableTest<ListEndpoints> {
protected:
    ListEndpoints lists{client};
};

TEST_F(ListEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ListsRow> rows{
        {"lists: unknown type, no kind, empty query, archived off: only limit",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             const auto found = co_await e.listLists(CrmListEntityType::unknown, std::nullopt, QString(), false, 50);
             co_return QString::number(found.size()) + found.value(0).id;
         },
         FakeReply::json(200, "[" + listsOneList + "]"),
         "GET",
         "/api/lists",
         {{"limit", "50"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1l1")},
        {"lists: every filter, archived as 1",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listLists(CrmListEntityType::company, CrmListKind::static_,
                                                             QStringLiteral(" acme"), true, 10))
                                           .size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/lists",
         {{"limit", "10"}, {"entityType", "company"}, {"kind", "static"}, {"q", " acme"}, {"includeArchived", "1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"lists: an unknown kind is no filter",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listLists(CrmListEntityType::contact, CrmListKind::unknown, std::nullopt, false, 5))
                     .size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/lists",
         {{"limit", "5"}, {"entityType", "contact"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"lists: one bad list fails the call",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listLists(std::nullopt, std::nullopt, std::nullopt, false, 5)).size());
         },
         FakeReply::json(200, "[" + listsOneList + R"(,{"id":"l2"}])"),
         "GET",
         "/api/lists",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"lists: an object is decoding",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listLists(std::nullopt, std::nullopt, std::nullopt, false, 5)).size());
         },
         FakeReply::json(200, R"({"lists":[]})"),
         "GET",
         "/api/lists",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one list, id with / space é % ?",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getList(QStringLiteral("a/b c\u00e9%?"), 25)).list.name;
         },
         FakeReply::json(200, R"({"list":)" + listsOneList + R"(,"members":{"items":[]}})"),
         "GET",
         "/api/lists/a%2Fb%20c%C3%A9%25%3F",
         {{"limit", "25"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("Clienti")},
        {"members: an empty cursor is not sent",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listMembers(QStringLiteral("l1"), QString(), 30)).total);
         },
         FakeReply::json(200, R"({"items":[{"id":"c1"}],"total":7})"),
         "GET",
         "/api/lists/l1/members",
         {{"limit", "30"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("7")},
        {"members: the cursor of the next page",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.listMembers(QStringLiteral("l1"), QStringLiteral("p2"), 30))
                 .nextCursor.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"items":[],"total":0})"),
         "GET",
         "/api/lists/l1/members",
         {{"limit", "30"}, {"cursor", "p2"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"fields of unknown send unknown",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listFields(CrmListEntityType::unknown)).fieldDescriptors.size());
         },
         FakeReply::json(200, R"({"entityType":"unknown","fields":[{"field":"city"}]})"),
         "GET",
         "/api/lists/fields",
         {{"entityType", "unknown"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"preview: only the count",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(co_await e.previewList(CrmListEntityType::contact, models::ListDefinition{}));
         },
         FakeReply::json(200, R"({"count":12,"sample":[]})"),
         "POST",
         "/api/lists/preview",
         {},
         {},
         {"Idempotency-Key"},
         R"({"entityType":"contact","definition":)" + listsDefinitionJson() + "}",
         QStringLiteral("12")},
        {"preview record without a source: the same body",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             const auto preview =
                 co_await e.previewListResult(CrmListEntityType::contact, models::ListDefinition{}, std::nullopt);
             co_return QString::number(preview.count) + QLatin1Char('/') + QString::number(preview.sample.size());
         },
         FakeReply::json(200, R"({"count":12,"sample":[{"id":"c1"}]})"),
         "POST",
         "/api/lists/preview",
         {},
         {},
         {},
         R"({"entityType":"contact","definition":)" + listsDefinitionJson() + "}",
         QStringLiteral("12/1")},
        {"preview record with a source under __source",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.previewListResult(CrmListEntityType::company,
                                                                     models::ListDefinition{}, QStringLiteral("chat")))
                                           .count);
         },
         FakeReply::json(200, R"({"count":0})"),
         "POST",
         "/api/lists/preview",
         {},
         {},
         {},
         R"({"entityType":"company","definition":)" + listsDefinitionJson() + R"(,"__source":"chat"})",
         QStringLiteral("0")},
        {"create: name, type and kind only, with the key",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createList(QStringLiteral("Clienti"), CrmListEntityType::contact,
                                              CrmListKind::static_, std::nullopt, std::nullopt, listsFreshKey()))
                 .id;
         },
         FakeReply::json(201, R"({"list":)" + listsOneList + "}"),
         "POST",
         "/api/lists",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"name":"Clienti","entityType":"contact","kind":"static"})"),
         QStringLiteral("l1")},
        {"create: an answer without its list is decoding",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createList(QStringLiteral("Clienti"), CrmListEntityType::contact,
                                              CrmListKind::dynamic, models::ListDefinition{}, QStringLiteral("chat"),
                                              listsFreshKey()))
                 .id;
         },
         FakeReply::json(201, listsOneList),
         "POST",
         "/api/lists",
         {},
         {"Idempotency-Key"},
         {},
         R"({"name":"Clienti","entityType":"contact","kind":"dynamic","definition":)" + listsDefinitionJson()
             + R"(,"__source":"chat"})",
         std::nullopt,
         APIError::Kind::decoding},
        {"update the definition under If-Match",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                                        Date::fromSecondsSince1970(0.25), listsFreshKey()))
                 .name;
         },
         FakeReply::json(200, R"({"list":)" + listsOneList + "}"),
         "PATCH",
         "/api/lists/l1",
         {},
         {"Idempotency-Key", "If-Match"},
         {"X-CRM-If-Match"},
         R"({"definition":)" + listsDefinitionJson() + "}",
         QStringLiteral("Clienti")},
        {"archive: an empty 204",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_await e.archiveList(QStringLiteral("l1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::empty(204),
         "DELETE",
         "/api/lists/l1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"archive: JSON of any shape",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_await e.archiveList(QStringLiteral("l1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "[1,2]"),
         "DELETE",
         "/api/lists/l1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"archive: an HTML page is not success",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_await e.archiveList(QStringLiteral("l1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::bytes(200, "<html>accedi</html>", "text/html"),
         "DELETE",
         "/api/lists/l1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"remove members: an empty choice is []",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_await e.removeListMembers(QStringLiteral("l1"), {});
             co_return QStringLiteral("ok");
         },
         FakeReply::text(200, "fatto"),
         "DELETE",
         "/api/lists/l1/members",
         {},
         {},
         {},
         QByteArray(R"({"memberIds":[]})"),
         QStringLiteral("ok")},
        {"enrol the whole list: only the action",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             const auto run = co_await e.enrollListInSequence(QStringLiteral("l1"), QStringLiteral("s1"), QStringList(),
                                                              listsFreshKey());
             co_return QString::number(run.succeeded) + run.remaining.join(QLatin1Char(','));
         },
         FakeReply::json(200,
                         R"({"succeeded":3,"processed":4,"remaining":["c9"],"stoppedForBudget":false,)"
                         R"("stoppedForRateLimit":false})"),
         "POST",
         "/api/lists/l1/bulk",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1"}})"),
         QStringLiteral("3c9")},
        {"enrol chosen members",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrollListInSequence(QStringLiteral("l1"), QStringLiteral("s1"),
                                                                        listsOneMember(), listsFreshKey()))
                                           .processed);
         },
         FakeReply::json(200,
                         R"({"succeeded":1,"processed":1,"remaining":[],"stoppedForBudget":false,)"
                         R"("stoppedForRateLimit":false})"),
         "POST",
         "/api/lists/l1/bulk",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1"},"memberIds":["c1"]})"),
         QStringLiteral("1")},
        {"bulk run: an empty id list is still sent",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             const ListBulkRunResponse run = co_await e.bulkListAction(
                 QStringLiteral("contact"), {}, ListBulkActionBody::addTag(QStringLiteral("vip")), listsFreshKey());
             co_return QString::number(run.results.size()) + run.results.at(1).error.value_or(QString())
                 + (run.stoppedForRateLimit ? QStringLiteral("/stop") : QString());
         },
         FakeReply::json(200, listsRunAnswer),
         "POST",
         "/api/lists/bulk",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"entityType":"contact","ids":[],"action":{"type":"add_tag","tag":"vip"}})"),
         QStringLiteral("2bloccato/stop")},
        {"bulk run: an answer without results is decoding",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.bulkListAction(QStringLiteral("company"), QStringList(QStringLiteral("k1")),
                                                  ListBulkActionBody::resumeOutreach, listsFreshKey()))
                 .action;
         },
         FakeReply::json(200,
                         R"({"entityType":"company","action":"resume_outreach","processed":1,"succeeded":1,)"
                         R"("failed":0,"skipped":0,"remaining":[],"stoppedForBudget":false,)"
                         R"("stoppedForRateLimit":false})"),
         "POST",
         "/api/lists/bulk",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"entityType":"company","ids":["k1"],"action":{"type":"resume_outreach"}})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"auto-enrol read, id with / space é % ?",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             const ListAutoEnrollState state = co_await e.getListAutoEnroll(QStringLiteral("a/b c\u00e9%?"));
             co_return state.listId + (state.enabled ? QStringLiteral("/on") : QStringLiteral("/off"));
         },
         FakeReply::json(200, R"({"listId":"l1","enabled":"yes","sequenceId":7})"),
         "GET",
         "/api/lists/a%2Fb%20c%C3%A9%25%3F/auto-enroll",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("l1/off")},
        {"auto-enrol read without a list id is decoding",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getListAutoEnroll(QStringLiteral("l1"))).listId;
         },
         FakeReply::json(200, R"({"enabled":true})"),
         "GET",
         "/api/lists/l1/auto-enroll",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"auto-enrol off drops the sequence",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (
                 co_await e.setListAutoEnroll(QStringLiteral("l1"), false, QStringLiteral("s1"), listsFreshKey()))
                 .sequenceId.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"listId":"l1","enabled":false})"),
         "PUT",
         "/api/lists/l1/auto-enroll",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"enabled":false})"),
         QStringLiteral("none")},
        {"auto-enrol on with a sequence",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.setListAutoEnroll(QStringLiteral("l1"), true, QStringLiteral("s1"), listsFreshKey()))
                 .sequenceName.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"listId":"l1","enabled":true,"sequenceId":"s1","sequenceName":"Benvenuto"})"),
         "PUT",
         "/api/lists/l1/auto-enroll",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"enabled":true,"sequenceId":"s1"})"),
         QStringLiteral("Benvenuto")},
        {"enrol current members: an answer {} reads as nothing done",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             const ListAutoEnrollBulkResult run = co_await e.enrollCurrentListMembers(
                 QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, listsFreshKey());
             co_return QString::number(run.succeeded + run.skipped + run.remaining.size())
                 + (run.stoppedForRateLimit ? QStringLiteral("/stop") : QStringLiteral("/go"));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/lists/l1/bulk",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1","skipEnrolled":true}})"),
         QStringLiteral("0/go")},
        {"enrol current members: an array answer is decoding",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrollCurrentListMembers(QStringLiteral("l1"), QStringLiteral("s1"),
                                                                            listsOneMember(), listsFreshKey()))
                                           .succeeded);
         },
         FakeReply::json(200, "[]"),
         "POST",
         "/api/lists/l1/bulk",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1","skipEnrolled":true},"memberIds":["c1"]})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"404 is notFound",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getList(QStringLiteral("l9"), 1)).list.id;
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/lists/l9",
         {{"limit", "1"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"a stale version is the client's error for its status",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                                        Date::fromSecondsSince1970(1), listsFreshKey()))
                 .id;
         },
         FakeReply::json(409, R"({"error":"stale"})"),
         "PATCH",
         "/api/lists/l1",
         {},
         {"If-Match"},
         {},
         R"({"definition":)" + listsDefinitionJson() + "}",
         std::nullopt,
         APIError::Kind::http},
    };
    for (const ListsRow& row : rows)
        runRow(lists, row);
}

TEST_F(ListEndpointsTable, IfMatchIsMillisecondsHalvesAwayFromZero)
{
    struct Case {
        double seconds;
        QByteArray header;
    };
    const QList<Case> cases{
        {0.25, "250"}, {0.0025, "3"}, {-0.0025, "-3"}, {1700000000.1234, "1700000000123"}, {0, "0"},
    };
    crm.route("PATCH", "/api/lists/l1").reply(FakeReply::json(200, R"({"list":)" + listsOneList + "}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        run(lists.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                       Date::fromSecondsSince1970(c.seconds), listsKey));
        EXPECT_EQ(crm.requests().last().header("If-Match"), c.header);
        EXPECT_EQ(crm.requests().last().header("Idempotency-Key"), listsKeyText);
    }
}

TEST_F(ListEndpointsTable, TheSameKeyTwiceSendsTheSameText)
{
    crm.route("POST", "/api/lists/l1/bulk")
        .reply(FakeReply::json(200,
                               R"({"succeeded":0,"processed":0,"remaining":[],"stoppedForBudget":false,)"
                               R"("stoppedForRateLimit":false})"));
    run(lists.enrollListInSequence(QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, listsKey));
    run(lists.enrollListInSequence(QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, listsKey));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), listsKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), listsKeyText);
}

TEST_F(ListEndpointsTable, BulkRunsWaitTwoMinutes)
{
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        std::function<QCoro::Task<QString>(ListEndpoints&)> call;
    };
    const QList<Case> cases{
        {"bulk action",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (
                 co_await e.bulkListAction(QStringLiteral("contact"), {}, ListBulkActionBody::resumeOutreach, listsKey))
                 .action;
         }},
        {"current members",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrollCurrentListMembers(QStringLiteral("l1"), QStringLiteral("s1"),
                                                                            std::nullopt, listsKey))
                                           .succeeded);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        talvo::testing::ReplyGate gate;
        crm.routeMatching("", QRegularExpression(QStringLiteral(".*"))).reply(FakeReply::json(200, "{}").heldBy(gate));
        auto running = start(c.call(lists));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
        clock.advance(119s);
        EXPECT_FALSE(running->done) << "the client's 60 s would have given up";
        clock.advance(1s);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
        ASSERT_TRUE(running->error);
        try {
            std::rethrow_exception(running->error);
        } catch (const APIError& error) {
            EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
        }
        gate.release();
    }
}

TEST_F(ListEndpointsTable, RefusedIdentifiersAndDatesSendNothing)
{
    const auto update = [](double seconds) {
        return [seconds](ListEndpoints& e) -> QCoro::Task<QString> {
            co_return (co_await e.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                                       Date::fromSecondsSince1970(seconds), listsKey))
                .id;
        };
    };
    const QList<RefusedRow<ListEndpoints>> rows{
        {"empty list",
         [](ListEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.getList(QString(), 1)).list.id; }},
        {"dot members",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.listMembers(QStringLiteral("."), std::nullopt, 1)).nextCursor.value_or(QString());
         }},
        {"dot dot archive",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_await e.archiveList(QStringLiteral(".."));
             co_return QString();
         }},
        {"empty auto-enrol list",
         [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.setListAutoEnroll(QString(), true, std::nullopt, listsKey)).listId;
         }},
        {"If-Match not a number", update(std::nan(""))},
        {"If-Match infinite", update(std::numeric_limits<double>::infinity())},
        {"If-Match beyond 64 bits", update(1e17)},
    };
    for (const auto& row : rows)
        runRefused(lists, row);
}

TEST(ListRecords, RunAndOutreachAnswersReadAsTheServiceWrites)
{
    const auto item = decodeJson<ListBulkItemResult>(QByteArray(R"({"ok":true,"id":"c1"})"));
    EXPECT_EQ(item, (ListBulkItemResult{true, QStringLiteral("c1"), std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_THROW(decodeJson<ListBulkItemResult>(QByteArray(R"({"ok":true,"id":"c1","skipped":"no"})")), DecodeError);

    const auto empty = decodeJson<OutreachContactMutationResult>(QByteArray("{}"));
    EXPECT_EQ(empty, OutreachContactMutationResult{});
    const auto mixed = decodeJson<OutreachContactMutationResult>(
        R"({"contact":)" + models::testing::kContactJson
        + R"(,"cancelledEnrollments":"2","archivedTasks":3,"materializedTaskId":"t1"})");
    ASSERT_TRUE(mixed.contact);
    EXPECT_EQ(mixed.contact->id, QStringLiteral("c-12"));
    EXPECT_EQ(mixed.cancelledEnrollments, std::nullopt);
    EXPECT_EQ(mixed.archivedTasks, 3);
    EXPECT_EQ(mixed.materializedTaskId, QStringLiteral("t1"));
    const auto badContact =
        decodeJson<OutreachContactMutationResult>(QByteArray(R"({"contact":{"id":7},"archivedTasks":1})"));
    EXPECT_EQ(badContact.contact, std::nullopt);
    EXPECT_EQ(badContact.archivedTasks, 1);
    EXPECT_THROW(decodeJson<OutreachContactMutationResult>(QByteArray("[]")), DecodeError);

    const auto state = decodeJson<ListAutoEnrollState>(QByteArray(R"({"listId":"l1"})"));
    EXPECT_EQ(state, (ListAutoEnrollState{QStringLiteral("l1"), false, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_THROW(decodeJson<ListAutoEnrollState>(QByteArray(R"({"listId":4})")), DecodeError);

    const auto mixedRun =
        decodeJson<ListAutoEnrollBulkResult>(QByteArray(R"({"succeeded":2,"skipped":null,"remaining":["a",1,"b"],)"
                                                        R"("stoppedForRateLimit":true})"));
    EXPECT_EQ(mixedRun, (ListAutoEnrollBulkResult{2, 0, {}, true}));
    const auto keptRun = decodeJson<ListAutoEnrollBulkResult>(QByteArray(R"({"remaining":["a","b"],"skipped":"3"})"));
    EXPECT_EQ(keptRun, (ListAutoEnrollBulkResult{0, 0, {QStringLiteral("a"), QStringLiteral("b")}, false}));
}

} // namespace
} // namespace talvo::net::testing
