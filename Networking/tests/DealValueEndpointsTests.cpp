#include "Networking/Endpoints/DealValue.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using DealValueRow = EndpointRow<DealValueEndpoints>;

const QUuid dealValueKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QByteArray dealValueKeyText = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

const QByteArray dealValueMap = R"({"id":"vm-1","workspaceId":"ws-1","scope":"deal","scopeId":"d-1","category":"time",)"
                                R"("description":"Due ore al giorno","quantifiedValue":4000,"currency":"EUR",)"
                                R"("createdAt":1764000000000,"updatedAt":1764000000000})";
const QByteArray dealValueWow =
    R"({"id":"w-1","workspaceId":"ws-1","dealId":"d-1","description":"Consegna in un giorno",)"
    R"("category":"velocit\u00e0","plannedFor":1765000000000,"createdAt":1764000000000,"updatedAt":1764000000000})";
const QByteArray dealValueReference =
    R"({"id":"r-1","workspaceId":"ws-1","dealId":"d-1","type":"testimonial","status":"requested",)"
    R"("createdAt":1764000000000,"updatedAt":1764000000000})";

QByteArray dealValueMapAnswer() { return R"({"valueMap":)" + dealValueMap + R"(,"auditId":"a-1"})"; }
QByteArray dealValueWowAnswer() { return R"({"wowMoment":)" + dealValueWow + R"(,"auditId":"a-2"})"; }
QByteArray dealValueReferenceAnswer() { return R"({"reference":)" + dealValueReference + R"(,"auditId":"a-3"})"; }

models::ValueMapInsert dealValueMapInsert()
{
    models::ValueMapInsert insert;
    insert.scope = models::ValueMapScope::deal;
    insert.scopeId = QStringLiteral("d-1");
    insert.category = models::ValueMapCategory::time;
    insert.description = QStringLiteral("Due ore al giorno");
    return insert;
}
const QByteArray dealValueMapInsertJson =
    R"({"scope":"deal","scopeId":"d-1","category":"time","description":"Due ore al giorno"})";

models::WowMomentInsert dealValueWowInsert()
{
    models::WowMomentInsert insert;
    insert.dealId = QStringLiteral("d-1");
    insert.description = QStringLiteral("Consegna in un giorno");
    insert.category = models::WowCategory::velocita;
    return insert;
}
const QByteArray dealValueWowInsertJson =
    R"({"dealId":"d-1","description":"Consegna in un giorno","category":"velocit\u00e0"})";

models::SalesReferenceInsert dealValueReferenceInsert()
{
    models::SalesReferenceInsert insert;
    insert.dealId = QStringLiteral("d-1");
    insert.type = models::ReferenceType::testimonial;
    return insert;
}
const QByteArray dealValueReferenceInsertJson = R"({"dealId":"d-1","type":"testimonial"})";

QString dealValueStatus(const models::SalesReference& reference) { return wireString(reference.status); }

class DealValueEndpointsTable : public EndpointTableTest<DealValueEndpoints> {
protected:
    DealValueEndpoints value{client};
};

TEST_F(DealValueEndpointsTable, CallsSendWhatTheServiceExpects)
{
    using E = DealValueEndpoints;
    const QList<DealValueRow> rows{
        {"value maps of a deal",
         [](E& e) -> QCoro::Task<QString> {
             const models::ValueMapResponse answer =
                 co_await e.listValueMaps(models::ValueMapScope::deal, QStringLiteral("d-1"));
             co_return answer.entries.first().id + QStringLiteral(" ") + QString::number(answer.totals.total);
         },
         FakeReply::json(200,
                         R"({"entries":[)" + dealValueMap + R"(],"totals":{"total":4000,"currency":"EUR","count":1}})"),
         "GET",
         "/api/value-maps",
         {{"scope", "deal"}, {"scopeId", "d-1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("vm-1 4000")},
        {"value maps with an empty scope id still send it",
         [](E& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listValueMaps(models::ValueMapScope::icp, QString())).entries.size());
         },
         FakeReply::json(200, R"({"entries":[],"totals":{"total":0,"currency":"EUR","count":0}})"),
         "GET",
         "/api/value-maps",
         {{"scope", "icp"}, {"scopeId", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"value maps of the unknown scope",
         [](E& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listValueMaps(models::ValueMapScope::unknown, QStringLiteral("x"))).totals.count);
         },
         FakeReply::json(200, R"({"entries":[],"totals":{"total":0,"currency":"EUR","count":0}})"),
         "GET",
         "/api/value-maps",
         {{"scope", "unknown"}, {"scopeId", "x"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"value map create without a key",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.createValueMap(dealValueMapInsert())).id; },
         FakeReply::json(201, dealValueMapAnswer()),
         "POST",
         "/api/value-maps",
         {},
         {},
         {"Idempotency-Key"},
         dealValueMapInsertJson,
         QStringLiteral("vm-1")},
        {"value map create with a key",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.createValueMap(dealValueMapInsert(), dealValueKey)).id;
         },
         FakeReply::json(201, dealValueMapAnswer()),
         "POST",
         "/api/value-maps",
         {},
         {"Idempotency-Key"},
         {},
         dealValueMapInsertJson,
         QStringLiteral("vm-1")},
        {"value map patch, id with / space é % ?",
         [](E& e) -> QCoro::Task<QString> {
             models::ValueMapPatch patch;
             patch.notes = QStringLiteral("rivisto");
             co_return (co_await e.updateValueMap(QStringLiteral("a/b c\u00e9%?"), patch)).description;
         },
         FakeReply::json(200, dealValueMapAnswer()),
         "PATCH",
         "/api/value-maps/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         QByteArray(R"({"notes":"rivisto"})"),
         QStringLiteral("Due ore al giorno")},
        {"value map delete reads no answer",
         [](E& e) -> QCoro::Task<QString> {
             co_await e.deleteValueMap(QStringLiteral("vm-1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::text(200, "ok"),
         "DELETE",
         "/api/value-maps/vm-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"ideal customer profile copied to a deal",
         [](E& e) -> QCoro::Task<QString> {
             const models::ValueMapMutationResponse answer =
                 co_await e.copyIdealCustomerProfile(QStringLiteral("deal"), QStringLiteral("d-1"));
             co_return answer.valueMap.id + QStringLiteral(" ") + answer.auditId.value_or(QString());
         },
         FakeReply::json(201, dealValueMapAnswer()),
         "POST",
         "/api/value-maps/copy-icp",
         {},
         {},
         {},
         QByteArray(R"({"scope":"deal","scopeId":"d-1"})"),
         QStringLiteral("vm-1 a-1")},
        {"copy answered without its value map is decoding",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.copyIdealCustomerProfile(QString(), QString())).valueMap.id;
         },
         FakeReply::json(200, R"({"auditId":"a-1"})"),
         "POST",
         "/api/value-maps/copy-icp",
         {},
         {},
         {},
         QByteArray(R"({"scope":"","scopeId":""})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"wow moments of a deal",
         [](E& e) -> QCoro::Task<QString> {
             const QList<models::WowMoment> moments = co_await e.listWowMoments(QStringLiteral("d 1"));
             co_return moments.first().isPending() ? QStringLiteral("pending") : QStringLiteral("done");
         },
         FakeReply::json(200, "[" + dealValueWow + "]"),
         "GET",
         "/api/wow-moments",
         {{"dealId", "d 1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("pending")},
        {"wow moment create with a key",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.createWowMoment(dealValueWowInsert(), dealValueKey)).id;
         },
         FakeReply::json(201, dealValueWowAnswer()),
         "POST",
         "/api/wow-moments",
         {},
         {"Idempotency-Key"},
         {},
         dealValueWowInsertJson,
         QStringLiteral("w-1")},
        {"wow moment create without a key",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.createWowMoment(dealValueWowInsert())).dealId; },
         FakeReply::json(201, dealValueWowAnswer()),
         "POST",
         "/api/wow-moments",
         {},
         {},
         {"Idempotency-Key"},
         dealValueWowInsertJson,
         QStringLiteral("d-1")},
        {"wow moment change keeps the whole answer",
         [](E& e) -> QCoro::Task<QString> {
             models::WowMomentPatch patch;
             patch.plannedFor = Date::fromMilliseconds(1766000000000);
             patch.clientReaction = QString();
             const models::WowMomentMutationResponse answer = co_await e.updateWowMoment(QStringLiteral("w/1"), patch);
             co_return answer.wowMoment.id + QStringLiteral(" ") + answer.auditId.value_or(QString());
         },
         FakeReply::json(200, dealValueWowAnswer()),
         "PATCH",
         "/api/wow-moments/w%2F1",
         {},
         {},
         {},
         QByteArray(R"({"plannedFor":1766000000000,"clientReaction":""})"),
         QStringLiteral("w-1 a-2")},
        {"wow moment change with an empty patch sends {}",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateWowMoment(QStringLiteral("w-1"), models::WowMomentPatch{})).wowMoment.dealId;
         },
         FakeReply::json(200, R"({"wowMoment":)" + dealValueWow + "}"),
         "PATCH",
         "/api/wow-moments/w-1",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("d-1")},
        {"execute with no reaction posts {}",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.executeWowMoment(QStringLiteral("w-1"), std::nullopt)).id;
         },
         FakeReply::json(200, dealValueWowAnswer()),
         "POST",
         "/api/wow-moments/w-1/execute",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("w-1")},
        {"execute with a reaction",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.executeWowMoment(QStringLiteral("w-1"), QStringLiteral("Entusiasta"))).id;
         },
         FakeReply::json(200, dealValueWowAnswer()),
         "POST",
         "/api/wow-moments/w-1/execute",
         {},
         {},
         {},
         QByteArray(R"({"clientReaction":"Entusiasta"})"),
         QStringLiteral("w-1")},
        {"wow moment delete",
         [](E& e) -> QCoro::Task<QString> {
             co_await e.deleteWowMoment(QStringLiteral("w-1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::empty(204),
         "DELETE",
         "/api/wow-moments/w-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"references of a deal",
         [](E& e) -> QCoro::Task<QString> {
             co_return dealValueStatus((co_await e.listSalesReferences(QStringLiteral("d-1"))).first());
         },
         FakeReply::json(200, "[" + dealValueReference + "]"),
         "GET",
         "/api/sales-references",
         {{"dealId", "d-1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("requested")},
        {"reference create answers the reference",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.createSalesReference(dealValueReferenceInsert())).id;
         },
         FakeReply::json(201, dealValueReferenceAnswer()),
         "POST",
         "/api/sales-references",
         {},
         {},
         {"Idempotency-Key"},
         dealValueReferenceInsertJson,
         QStringLiteral("r-1")},
        {"reference create with a key",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.createSalesReference(dealValueReferenceInsert(), dealValueKey)).id;
         },
         FakeReply::json(201, dealValueReferenceAnswer()),
         "POST",
         "/api/sales-references",
         {},
         {"Idempotency-Key"},
         {},
         dealValueReferenceInsertJson,
         QStringLiteral("r-1")},
        {"request posts {} and reads the bare reference",
         [](E& e) -> QCoro::Task<QString> {
             co_return dealValueStatus(co_await e.requestSalesReference(QStringLiteral("r-1")));
         },
         FakeReply::json(200, dealValueReference),
         "POST",
         "/api/sales-references/r-1/request",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("requested")},
        {"request answered with a mutation answer is decoding",
         [](E& e) -> QCoro::Task<QString> {
             co_return dealValueStatus(co_await e.requestSalesReference(QStringLiteral("r-1")));
         },
         FakeReply::json(200, dealValueReferenceAnswer()),
         "POST",
         "/api/sales-references/r-1/request",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"receive carries the content",
         [](E& e) -> QCoro::Task<QString> {
             co_return dealValueStatus(
                 co_await e.receiveSalesReference(QStringLiteral("r-1"), QStringLiteral("Ottimo servizio")));
         },
         FakeReply::json(200,
                         R"({"id":"r-1","workspaceId":"ws-1","dealId":"d-1","type":"testimonial",)"
                         R"("status":"received","content":"Ottimo servizio",)"
                         R"("createdAt":1764000000000,"updatedAt":1764000000000})"),
         "POST",
         "/api/sales-references/r-1/receive",
         {},
         {},
         {},
         QByteArray(R"({"content":"Ottimo servizio"})"),
         QStringLiteral("received")},
        {"decline posts {}",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.declineSalesReference(QStringLiteral("r-1"))).id; },
         FakeReply::json(200, dealValueReference),
         "POST",
         "/api/sales-references/r-1/decline",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("r-1")},
        {"use names the deal, id with / space é % ?",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.useSalesReference(QStringLiteral("a/b c\u00e9%?"), QStringLiteral("d-9"))).id;
         },
         FakeReply::json(200, dealValueReference),
         "POST",
         "/api/sales-references/a%2Fb%20c%C3%A9%25%3F/use",
         {},
         {},
         {},
         QByteArray(R"({"usedInDealId":"d-9"})"),
         QStringLiteral("r-1")},
        {"reference delete",
         [](E& e) -> QCoro::Task<QString> {
             co_await e.deleteSalesReference(QStringLiteral("r-1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::empty(204),
         "DELETE",
         "/api/sales-references/r-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"404 is notFound",
         [](E& e) -> QCoro::Task<QString> {
             co_await e.deleteWowMoment(QStringLiteral("w-9"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "DELETE",
         "/api/wow-moments/w-9",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.useSalesReference(QStringLiteral("r-1"), QStringLiteral("d-9"))).id;
         },
         FakeReply::json(409, R"({"error":"già usata"})"),
         "POST",
         "/api/sales-references/r-1/use",
         {},
         {},
         {},
         QByteArray(R"({"usedInDealId":"d-9"})"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](E& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listWowMoments(QStringLiteral("d-1"))).size());
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/wow-moments",
         {{"dealId", "d-1"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.createWowMoment(dealValueWowInsert())).id; },
         FakeReply::json(201, R"({"wowMoment":{)"),
         "POST",
         "/api/wow-moments",
         {},
         {},
         {},
         dealValueWowInsertJson,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const DealValueRow& row : rows)
        runRow(value, row);
}

TEST_F(DealValueEndpointsTable, KeyedCreationsSendTheCallersKey)
{
    crm.route("POST", "/api/value-maps").reply(FakeReply::json(201, dealValueMapAnswer()));
    crm.route("POST", "/api/sales-references").reply(FakeReply::json(201, dealValueReferenceAnswer()));
    run(value.createValueMap(dealValueMapInsert(), dealValueKey));
    run(value.createSalesReference(dealValueReferenceInsert(), dealValueKey));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Idempotency-Key"), dealValueKeyText);
}

TEST_F(DealValueEndpointsTable, RefusedIdentifiersSendNothing)
{
    using E = DealValueEndpoints;
    const QList<RefusedRow<E>> rows{
        {"empty value map",
         [](E& e) -> QCoro::Task<QString> {
             co_await e.deleteValueMap(QString());
             co_return QString();
         }},
        {"dot wow moment",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateWowMoment(QStringLiteral("."), {})).wowMoment.id;
         }},
        {"dot dot reference to use",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.useSalesReference(QStringLiteral(".."), QStringLiteral("d-1"))).id;
         }},
    };
    for (const auto& row : rows)
        runRefused(value, row);
}

} // namespace
} // namespace talvo::net::testing
