#include "Networking/Endpoints/Deals.h"

#include "EndpointTable.h"

#include "Models/tests/Deals/DealTesting.h"

#include "Support/Coding/Json.h"

#include <QJsonObject>
#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kDealJson;
using talvo::testing::FakeReply;
using DealsRow = EndpointRow<DealEndpoints>;

const QUuid dealsKey = QUuid::fromString(QStringLiteral("{5f0c8a1e-2b3d-4c5e-9f60-718293a4b5c6}"));
const QByteArray dealsKeyText = "5F0C8A1E-2B3D-4C5E-9F60-718293A4B5C6";

QByteArray dealsMutationAnswer() { return R"({"deal":)" + kDealJson + R"(,"auditId":"a-1"})"; }

models::DealInsert dealsInsert()
{
    models::DealInsert insert;
    insert.contactId = QStringLiteral("c-1");
    insert.title = QStringLiteral("Rinnovo");
    return insert;
}

// The insert's own keys with "__source" beside them.
QByteArray dealsInsertFromChat()
{
    QJsonObject object = QJsonDocument::fromJson(encodeJson(dealsInsert())).object();
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

class DealEndpointsTable : public EndpointTableTest<DealEndpoints> {
protected:
    DealEndpoints deals{client};
};

TEST_F(DealEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<DealsRow> rows{
        {"weather with one decimal in the C locale",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.weather(45.4642, 9.19)).available ? QStringLiteral("yes") : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"available":true,"temperatureC":12})"),
         "GET",
         "/api/weather",
         {{"lat", "45.5"}, {"lon", "9.2"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("yes")},
        {"weather -0.04 keeps its sign",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.weather(-0.04, 0)).condition.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"available":false})"),
         "GET",
         "/api/weather",
         {{"lat", "-0.0"}, {"lon", "0.0"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"list: limit only",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listDeals(50, std::nullopt)).size());
         },
         FakeReply::json(200, "[" + kDealJson + "]"),
         "GET",
         "/api/deals",
         {{"limit", "50"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"list: a custom status sends its own text",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listDeals(5, models::DealStatus(QStringLiteral("in_prova")))).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/deals",
         {{"limit", "5"}, {"status", "in_prova"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list: one malformed deal fails the whole list",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listDeals(5, std::nullopt)).size());
         },
         FakeReply::json(200, "[" + kDealJson + R"(,{"id":"x"}])"),
         "GET",
         "/api/deals",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one deal, id with / space é % ?",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.deal(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         FakeReply::json(200, kDealJson),
         "GET",
         "/api/deals/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("deal-7")},
        {"AI additions of deal 42",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.aiAdditions(QStringLiteral("deal"), QStringLiteral("42"))).items.size());
         },
         FakeReply::json(200, R"({"items":[{"id":"a","kind":"k","status":"applied"}]})"),
         "GET",
         "/api/deals/42/ai-additions",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"AI additions: the entity type is one segment",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.aiAdditions(QStringLiteral("deal/x"), QStringLiteral("42"))).items.size());
         },
         FakeReply::json(200, R"({"items":[]})"),
         "GET",
         "/api/deal%2Fxs/42/ai-additions",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"seen: any 2xx, with a key",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             AiAdditionSeenBody body;
             body.ids = QStringList{QStringLiteral("a")};
             body.confirm = true;
             co_await e.markAiAdditionsSeen(body);
             co_return QStringLiteral("ok");
         },
         FakeReply::text(200, "fatto"),
         "POST",
         "/api/ai-additions/seen",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"ids":["a"],"confirm":true})"),
         QStringLiteral("ok")},
        {"create from the chat carries __source",
         [](DealEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.createDealFromChat(dealsInsert())).id; },
         FakeReply::json(201, dealsMutationAnswer()),
         "POST",
         "/api/deals",
         {},
         {},
         {"Idempotency-Key"},
         dealsInsertFromChat(),
         QStringLiteral("deal-7")},
        {"update without a version: key, no If-Match",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateDeal(QStringLiteral("deal-7"), models::DealPatch{}, dealsKey, std::nullopt))
                 .id;
         },
         FakeReply::json(200, dealsMutationAnswer()),
         "PATCH",
         "/api/deals/deal-7",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         QByteArray("{}"),
         QStringLiteral("deal-7")},
        {"clear company: only companyId null",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.clearDealCompany(QStringLiteral("deal-7"), dealsKey)).id;
         },
         FakeReply::json(200, dealsMutationAnswer()),
         "PATCH",
         "/api/deals/deal-7",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"companyId":null})"),
         QStringLiteral("deal-7")},
        {"owner null is written",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.assignDealOwner(QStringLiteral("deal-7"), std::nullopt)).id;
         },
         FakeReply::json(200, kDealJson),
         "POST",
         "/api/deals/deal-7/assign",
         {},
         {},
         {},
         QByteArray(R"({"ownerId":null})"),
         QStringLiteral("deal-7")},
        {"delete with any body",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteDeal(QStringLiteral("deal-7"));
             co_return QStringLiteral("ok");
         },
         FakeReply::text(200, "not json at all"),
         "DELETE",
         "/api/deals/deal-7",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"contact delete without a body",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteContact(QStringLiteral("c-1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::empty(204),
         "DELETE",
         "/api/contacts/c-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"mutation answer without its deal is decoding",
         [](DealEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.createDeal(dealsInsert())).id; },
         FakeReply::json(201, R"({"auditId":"a-1"})"),
         "POST",
         "/api/deals",
         {},
         {},
         {},
         encodeJson(dealsInsert()),
         std::nullopt,
         APIError::Kind::decoding},
        {"404 is notFound",
         [](DealEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.deal(QStringLiteral("d9"))).id; },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/deals/d9",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"500 with a body is http",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.health()).ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         FakeReply::json(500, R"({"error":"boom"})"),
         "GET",
         "/api/_health",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.health()).ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/_health",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.health()).ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         FakeReply::json(200, R"({"ok":tru)"),
         "GET",
         "/api/_health",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const DealsRow& row : rows)
        runRow(deals, row);
}

TEST_F(DealEndpointsTable, KeysAndVersionGuard)
{
    crm.route("PATCH", "/api/deals/deal-7").reply(FakeReply::json(200, dealsMutationAnswer()));
    crm.route("POST", "/api/ai-additions/a1/undo").reply(FakeReply::json(200, R"({"id":"a1","status":"undone"})"));
    run(deals.updateDeal(QStringLiteral("deal-7"), models::DealPatch{}, dealsKey, 1700000000000));
    run(deals.undoAiAddition(QStringLiteral("a1"), QStringLiteral("sbagliato")));
    run(deals.undoAiAddition(QStringLiteral("a1"), QStringLiteral("sbagliato")));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("X-CRM-If-Match"), "1700000000000");
    EXPECT_EQ(requests[0].header("Idempotency-Key"), dealsKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key").size(), 36);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), requests[1].header("Idempotency-Key").toUpper());
    EXPECT_NE(requests[1].header("Idempotency-Key"), requests[2].header("Idempotency-Key"));
}

TEST_F(DealEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<DealEndpoints>> rows{
        {"empty deal", [](DealEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.deal(QString())).id; }},
        {"dot dot entity type",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_await e.aiAdditions(QStringLiteral(".."), QStringLiteral("1"));
             co_return QString();
         }},
        {"dot contact",
         [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteContact(QStringLiteral("."));
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(deals, row);
}

} // namespace
} // namespace talvo::net::testing
