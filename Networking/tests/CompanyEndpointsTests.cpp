#include "Networking/Endpoints/Companies.h"

#include "EndpointTable.h"

#include "Models/tests/Companies/CompanyTesting.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kCompanyJson;
using talvo::testing::FakeReply;
using CompaniesRow = EndpointRow<CompanyEndpoints>;

const QUuid companiesKey = QUuid::fromString(QStringLiteral("{2c3d4e5f-6a7b-4c8d-9e0f-a1b2c3d4e5f6}"));
const QUuid companiesOtherKey = QUuid::fromString(QStringLiteral("{3d4e5f6a-7b8c-4d9e-8f0a-b1c2d3e4f5a6}"));

const QByteArray companiesRowJson =
    R"({"id":"co-1","workspaceId":"ws-1","name":"Acme","createdAt":1750000000000,"updatedAt":1750000000000,
        "contactsCount":2,"openDealsCount":1,"openDealsValue":18500.5})";

QByteArray companiesMutationAnswer()
{
    return R"({"company":)" + kCompanyJson + R"(,"auditId":"a-4","duplicate":{"id":"co-9","name":"Ferretti"}})";
}

QByteArray companiesOverviewAnswer()
{
    return R"({"company":)" + kCompanyJson
        + R"(,"contacts":[],"deals":[],"stats":{"openDealsCount":0,"openDealsValue":0,"wonDealsValue":1200}})";
}

models::CompanyInsert companiesInsert()
{
    models::CompanyInsert insert;
    insert.name = QStringLiteral("Ferretti Nautica Srl");
    insert.city = QStringLiteral("Milano");
    return insert;
}

QCoro::Task<QString> companiesListed(CompanyEndpoints& e, std::optional<QString> entity,
                                     std::optional<models::CompanyLifecycleStage> stage, std::optional<QString> query)
{
    QCoro::Task<QList<models::CompanyListItem>> listed =
        e.listCompanies(std::move(entity), stage, std::move(query), 30);
    const QList<models::CompanyListItem> items = co_await listed;
    co_return items.isEmpty() ? QStringLiteral("none")
                              : items.first().id() + QLatin1Char(' ') + QString::number(items.first().contactsCount);
}

class CompanyEndpointsTable : public EndpointTableTest<CompanyEndpoints> {
protected:
    CompanyEndpoints companies{client};
};

TEST_F(CompanyEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<CompaniesRow> rows{
        {"list with nothing optional: only limit",
         [](CompanyEndpoints& e) { return companiesListed(e, std::nullopt, std::nullopt, std::nullopt); },
         FakeReply::json(200, "[" + companiesRowJson + "]"),
         "GET",
         "/api/companies",
         {{"limit", "30"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("co-1 2")},
        {"list with an empty entity sends it; an empty query sends no q",
         [](CompanyEndpoints& e) { return companiesListed(e, QString(), std::nullopt, QString()); },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/companies",
         {{"limit", "30"}, {"entity", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"list with every filter",
         [](CompanyEndpoints& e) {
             return companiesListed(e, QStringLiteral("srl"), models::CompanyLifecycleStage::churned,
                                    QStringLiteral("ferr"));
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/companies",
         {{"limit", "30"}, {"entity", "srl"}, {"lifecycleStage", "churned"}, {"q", "ferr"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"list with the stage unknown",
         [](CompanyEndpoints& e) {
             return companiesListed(e, std::nullopt, models::CompanyLifecycleStage::unknown, std::nullopt);
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/companies",
         {{"limit", "30"}, {"lifecycleStage", "unknown"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"list: one bad row fails the list",
         [](CompanyEndpoints& e) { return companiesListed(e, std::nullopt, std::nullopt, std::nullopt); },
         FakeReply::json(200, "[" + companiesRowJson + R"(,{"name":"senza id"}])"),
         "GET",
         "/api/companies",
         {{"limit", "30"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one company, id with / space é % ?",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.company(QStringLiteral("a/b c\u00e9%?"))).company.id;
         },
         FakeReply::json(200, companiesOverviewAnswer()),
         "GET",
         "/api/companies/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("co-3")},
        {"keyed create answers the company of the mutation",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createCompany(companiesInsert(), companiesKey)).name;
         },
         FakeReply::json(201, companiesMutationAnswer()),
         "POST",
         "/api/companies",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         encodeJson(companiesInsert()),
         QStringLiteral("Ferretti Nautica Srl")},
        {"update without a version: the key only",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (
                 co_await e.updateCompany(QStringLiteral("co-3"), models::CompanyPatch{}, companiesKey, std::nullopt))
                 .id;
         },
         FakeReply::json(200, companiesMutationAnswer()),
         "PATCH",
         "/api/companies/co-3",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         encodeJson(models::CompanyPatch{}),
         QStringLiteral("co-3")},
        {"update with version 0 sends If-Match",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateCompany(QStringLiteral("co-4"), models::CompanyPatch{}, companiesOtherKey, 0))
                 .id;
         },
         FakeReply::json(200, companiesMutationAnswer()),
         "PATCH",
         "/api/companies/co-4",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         encodeJson(models::CompanyPatch{}),
         QStringLiteral("co-3")},
        {"purchases without months: no query at all",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.companyPurchases(QStringLiteral("co-3"), std::nullopt)).kpis.net12m.value_or(-1));
         },
         FakeReply::json(200, R"({"kpis":{"net12m":1500}})"),
         "GET",
         "/api/companies/co-3/purchases",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("1500")},
        {"purchases over 12 months",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.companyPurchases(QStringLiteral("co-3"), 12)).kpis.net12m.value_or(-1));
         },
         FakeReply::json(200, R"({"kpis":{"net12m":0}})"),
         "GET",
         "/api/companies/co-3/purchases",
         {{"months", "12"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"merge keeps the company of the path",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             const models::CompanyMergeResult merged =
                 co_await e.mergeCompany(QStringLiteral("co-3"), QStringLiteral("co-9"), companiesKey);
             co_return merged.target.id + QLatin1Char(' ') + QString::number(merged.relinked.deals);
         },
         FakeReply::json(200, R"({"target":)" + kCompanyJson + R"(,"auditId":"a-5","relinked":{"deals":2,
             "interactions":14,"associations":3,"quotes":1,"legacyContacts":0}})"),
         "POST",
         "/api/companies/co-3/merge",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"sourceId":"co-9"})"),
         QStringLiteral("co-3 2")},
        {"a mutation answer without its company is decoding",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createCompany(companiesInsert(), companiesOtherKey)).id;
         },
         FakeReply::json(201, R"({"auditId":"a-4"})"),
         "POST",
         "/api/companies",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(companiesInsert()),
         std::nullopt,
         APIError::Kind::decoding},
        {"404 is notFound",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.company(QStringLiteral("co-404"))).company.id;
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/companies/co-404",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateCompany(
                            QStringLiteral("co-5"), models::CompanyPatch{},
                            QUuid::fromString(QStringLiteral("{4e5f6a7b-8c9d-4e0f-9a1b-c2d3e4f5a6b7}")), 1700000000000))
                 .id;
         },
         FakeReply::json(409, R"({"error":"stale"})"),
         "PATCH",
         "/api/companies/co-5",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         encodeJson(models::CompanyPatch{}),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.company(QStringLiteral("co-3"))).company.id;
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/companies/co-3",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.company(QStringLiteral("co-3"))).company.id;
         },
         FakeReply::json(200, R"({"company":)"),
         "GET",
         "/api/companies/co-3",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const CompaniesRow& row : rows)
        runRow(companies, row);
}

TEST_F(CompanyEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<CompanyEndpoints>> rows{
        {"empty company",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.company(QString())).company.id; }},
        {"dot company merged",
         [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.mergeCompany(QStringLiteral("."), QStringLiteral("co-9"), companiesKey)).auditId;
         }},
    };
    for (const auto& row : rows)
        runRefused(companies, row);
}

} // namespace
} // namespace talvo::net::testing
