#include "Networking/Endpoints/CompanyProspecting.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Models/tests/Companies/CompanyTesting.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kCompanyJson;
using talvo::testing::FakeReply;
using ProspectingRow = EndpointRow<CompanyProspectingEndpoints>;

const QUuid prospectingKey = QUuid::fromString(QStringLiteral("{5a6b7c8d-9e0f-4a1b-8c2d-e3f4a5b6c7d8}"));
const QUuid prospectingOtherKey = QUuid::fromString(QStringLiteral("{6b7c8d9e-0f1a-4b2c-9d3e-f4a5b6c7d8e9}"));
const QUuid prospectingThirdKey = QUuid::fromString(QStringLiteral("{7c8d9e0f-1a2b-4c3d-8e4f-a5b6c7d8e9f0}"));

const QByteArray prospectingLinkJson = R"({"id":"cc-1","workspaceId":"ws-1","companyId":"co-3","contactId":"c-12",
  "isPrimary":true,"roleAtCompany":"CFO","createdAt":1750000000000,"updatedAt":1750000000000})";

const QByteArray prospectingItemJson =
    R"({"company":{"id":"co-1","workspaceId":"ws-1","name":"Acme","createdAt":1750000000000,
        "updatedAt":1750000000000,"contactsCount":2,"openDealsCount":1,"openDealsValue":10},
        "outreach":{"hot":1,"active":2,"cold":0},"lastOutreachAt":1760000000000})";

const QByteArray prospectingEnrichmentAnswer =
    R"({"proposal":{"legalName":{"value":"Acme S.r.l.","confidence":0.9}},"provider":"tessor","spentUsd":0.12})";

QCoro::Task<QString> prospectingListed(CompanyProspectingEndpoints& e, std::optional<QString> entity,
                                       std::optional<models::CompanyLifecycleStage> stage)
{
    QCoro::Task<QList<models::CompanyProspectingItem>> listed = e.companyProspecting(std::move(entity), stage, 20);
    const QList<models::CompanyProspectingItem> items = co_await listed;
    co_return items.isEmpty() ? QStringLiteral("none")
                              : items.first().id() + QLatin1Char(' ') + QString::number(items.first().outreach.hot);
}

QCoro::Task<QString> prospectingEnriched(CompanyProspectingEndpoints& e, QString mode)
{
    QCoro::Task<models::CompanyEnrichmentResponse> enriched =
        e.enrichCompany(QStringLiteral("co-3"), std::move(mode), std::nullopt, std::nullopt, std::nullopt);
    co_return (co_await enriched).provider.value_or(QString());
}

class CompanyProspectingEndpointsTable : public EndpointTableTest<CompanyProspectingEndpoints> {
protected:
    CompanyProspectingEndpoints prospecting{client};
};

TEST_F(CompanyProspectingEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ProspectingRow> rows{
        {"timeline of a company, id with / space é % ?",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             const auto events = co_await e.companyTimeline(QStringLiteral("a/b c\u00e9%?"), 15);
             co_return events.isEmpty() ? QString() : events.first().type;
         },
         FakeReply::json(200, R"([{"id":"ev-1","type":"call","occurredAt":1764000000000}])"),
         "GET",
         "/api/companies/a%2Fb%20c%C3%A9%25%3F/timeline",
         {{"limit", "15"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("call")},
        {"timeline: one bad event fails the list",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.companyTimeline(QStringLiteral("co-3"), 15)).size());
         },
         FakeReply::json(200, R"([{"id":"ev-1","type":"call","occurredAt":1764000000000},{"id":"ev-2"}])"),
         "GET",
         "/api/companies/co-3/timeline",
         {{"limit", "15"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"prospecting without filters: only limit",
         [](CompanyProspectingEndpoints& e) { return prospectingListed(e, std::nullopt, std::nullopt); },
         FakeReply::json(200, "[" + prospectingItemJson + "]"),
         "GET",
         "/api/companies/prospecting",
         {{"limit", "20"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("co-1 1")},
        {"prospecting with an empty entity and the stage opportunity",
         [](CompanyProspectingEndpoints& e) {
             return prospectingListed(e, QString(), models::CompanyLifecycleStage::opportunity);
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/companies/prospecting",
         {{"limit", "20"}, {"entity", ""}, {"lifecycleStage", "opportunity"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"companies of a contact",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             const auto links = co_await e.contactCompanies(QStringLiteral("c-12"));
             co_return links.isEmpty() ? QString() : links.first().company.id;
         },
         FakeReply::json(200, R"([{"association":)" + prospectingLinkJson + R"(,"company":)" + kCompanyJson + "}]"),
         "GET",
         "/api/contacts/c-12/companies",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("co-3")},
        {"link with isPrimary false writes it",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.linkContactToCompany(QStringLiteral("c-12"), QStringLiteral("co-3"), false,
                                                        QStringLiteral("CFO"), prospectingKey))
                 .association.id;
         },
         FakeReply::json(201, R"({"association":)" + prospectingLinkJson + R"(,"auditId":"a-2"})"),
         "POST",
         "/api/contacts/c-12/companies",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"companyId":"co-3","isPrimary":false,"roleAtCompany":"CFO"})"),
         QStringLiteral("cc-1")},
        {"link without isPrimary and role: only companyId",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.linkContactToCompany(QStringLiteral("c-13"), QStringLiteral("co-3"), std::nullopt,
                                                        std::nullopt, prospectingOtherKey))
                 .association.id;
         },
         FakeReply::json(201, R"({"association":)" + prospectingLinkJson + R"(,"auditId":"a-2"})"),
         "POST",
         "/api/contacts/c-13/companies",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"companyId":"co-3"})"),
         QStringLiteral("cc-1")},
        {"enrichment with only the mode",
         [](CompanyProspectingEndpoints& e) { return prospectingEnriched(e, QStringLiteral("tessor")); },
         FakeReply::json(200, prospectingEnrichmentAnswer),
         "POST",
         "/api/companies/co-3/enrich",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"mode":"tessor"})"),
         QStringLiteral("tessor")},
        {"enrichment with every argument",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.enrichCompany(QStringLiteral("co-3"), QStringLiteral("web"),
                                                 QStringLiteral("IT01234567897"), QStringLiteral("Mario Rossi"),
                                                 QStringLiteral("apollo")))
                 .provider.value_or(QString());
         },
         FakeReply::json(200, prospectingEnrichmentAnswer),
         "POST",
         "/api/companies/co-3/enrich",
         {},
         {},
         {},
         QByteArray(R"({"mode":"web","vatNumber":"IT01234567897","ceoName":"Mario Rossi","provider":"apollo"})"),
         QStringLiteral("tessor")},
        {"registry enrichment sends mode registry",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.enrichCompanyFromRegistry(QStringLiteral("co-3"))).updatedFields.join(',');
         },
         FakeReply::json(200, R"({"updatedFields":["vatNumber","pec"]})"),
         "POST",
         "/api/companies/co-3/enrich",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"mode":"registry"})"),
         QStringLiteral("vatNumber,pec")},
        {"accepting nothing sends an empty map",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.applyCompanyEnrichment(QStringLiteral("co-3"), {}, prospectingKey)).company.id;
         },
         FakeReply::json(200, R"({"company":)" + kCompanyJson + R"(,"auditId":"a-6"})"),
         "POST",
         "/api/companies/co-3/apply-enrichment",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"accepted":{}})"),
         QStringLiteral("co-3")},
        {"accepting some fields",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             const QMap<QString, bool> accepted{{QStringLiteral("legalName"), true}, {QStringLiteral("city"), false}};
             co_return (co_await e.applyCompanyEnrichment(QStringLiteral("co-4"), accepted, prospectingOtherKey))
                 .company.id;
         },
         FakeReply::json(200, R"({"company":)" + kCompanyJson + R"(,"auditId":"a-6"})"),
         "POST",
         "/api/companies/co-4/apply-enrichment",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"accepted":{"legalName":true,"city":false}})"),
         QStringLiteral("co-3")},
        {"dismissal",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dismissCompanyEnrichment(QStringLiteral("co-5"), prospectingThirdKey)).ok
                 ? QStringLiteral("ok")
                 : QStringLiteral("refused");
         },
         FakeReply::json(200, R"({"ok":true,"auditId":"a-7"})"),
         "POST",
         "/api/companies/co-5/apply-enrichment",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"dismiss":true})"),
         QStringLiteral("ok")},
        {"registry search with an empty text still sends q",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.searchCompanyRegistry(QString())).configured ? QStringLiteral("configured")
                                                                                : QStringLiteral("off");
         },
         FakeReply::json(200, R"({"configured":false,"results":[]})"),
         "GET",
         "/api/companies/registry-search",
         {{"q", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("off")},
        {"404 is notFound",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactCompanies(QStringLiteral("c-404"))).size());
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/contacts/c-404/companies",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dismissCompanyEnrichment(
                            QStringLiteral("co-6"),
                            QUuid::fromString(QStringLiteral("{8d9e0f1a-2b3c-4d4e-9f5a-b6c7d8e9f0a1}"))))
                 .auditId.value_or(QString());
         },
         FakeReply::json(409, R"({"data":{"code":"idempotency_conflict"}})"),
         "POST",
         "/api/companies/co-6/apply-enrichment",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"dismiss":true})"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.searchCompanyRegistry(QStringLiteral("acme"))).configured ? QStringLiteral("y")
                                                                                             : QStringLiteral("n");
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/companies/registry-search",
         {{"q", "acme"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](CompanyProspectingEndpoints& e) { return prospectingListed(e, std::nullopt, std::nullopt); },
         FakeReply::json(200, "[{"),
         "GET",
         "/api/companies/prospecting",
         {{"limit", "20"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const ProspectingRow& row : rows)
        runRow(prospecting, row);
}

TEST_F(CompanyProspectingEndpointsTable, OnlyTheExactTessorModeWaitsLonger)
{
    struct Case {
        const char* mode;
        int seconds;
    };
    for (const Case& c : {Case{"tessor", 220}, Case{"Tessor", 60}, Case{"registry", 60}}) {
        SCOPED_TRACE(c.mode);
        expectAllowedSeconds(crm, clock, prospectingEnriched(prospecting, QString::fromLatin1(c.mode)), c.seconds);
    }
}

TEST_F(CompanyProspectingEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<CompanyProspectingEndpoints>> rows{
        {"empty contact",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactCompanies(QString())).size());
         }},
        {"dot dot company",
         [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.enrichCompanyFromRegistry(QStringLiteral(".."))).updatedFields.join(',');
         }},
    };
    for (const auto& row : rows)
        runRefused(prospecting, row);
}

} // namespace
} // namespace talvo::net::testing
