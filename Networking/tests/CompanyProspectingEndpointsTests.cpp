/*
 * Checks the calls around prospecting, contact links, enrichment and registry search against the
 * fake CRM service. A table pairs each call with a canned reply, the request it must produce and
 * the result or error kind it must end in, with every result reduced to a QString. Two further
 * tests cover what that table doesn't: how the enrichment mode changes the time allowed, and
 * identifiers that must be turned down before anything is sent. The enrichment helper serves both
 * the table and the time-out test.
 */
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

// Link and apply calls use the first two keys on different contacts and companies, and the
// dismissal uses the third, so no key is sent twice to the same path.
const QUuid prospectingKey = QUuid::fromString(QStringLiteral("{5a6b7c8d-9e0f-4a1b-8c2d-e3f4a5b6c7d8}"));
const QUuid prospectingOtherKey = QUuid::fromString(QStringLiteral("{6b7c8d9e-0f1a-4b2c-9d3e-f4a5b6c7d8e9}"));
const QUuid prospectingThirdKey = QUuid::fromString(QStringLiteral("{7c8d9e0f-1a2b-4c3d-8e4f-a5b6c7d8e9f0}"));

// This link says `isPrimary` true even for the row that sends false. The answer is canned, and the
// rows read only the link's id from it.
const QByteArray prospectingLinkJson = R"({"id":"cc-1","workspaceId":"ws-1","companyId":"co-3","contactId":"c-12",
  "isPrimary":true,"roleAtCompany":"CFO","createdAt":1750000000000,"updatedAt":1750000000000})";

// The company and its counts are nested here, with the outreach figures beside them. Hot, active
// and cold are 1, 2 and 0, so a mix-up between them would show in the result.
const QByteArray prospectingItemJson =
    R"({"company":{"id":"co-1","workspaceId":"ws-1","name":"Acme","createdAt":1750000000000,
        "updatedAt":1750000000000,"contactsCount":2,"openDealsCount":1,"openDealsValue":10},
        "outreach":{"hot":1,"active":2,"cold":0},"lastOutreachAt":1760000000000})";

// The provider in this answer is "tessor" whatever the request asked for, so the enrichment rows
// read the answer's value and not an echo of their own arguments.
const QByteArray prospectingEnrichmentAnswer =
    R"({"proposal":{"legalName":{"value":"Acme S.r.l.","confidence":0.9}},"provider":"tessor","spentUsd":0.12})";

// Reduces the list to the first company's id and its hot outreach count, "co-1 1" for the item
// above, or to "none" when it is empty.
QCoro::Task<QString> prospectingListed(CompanyProspectingEndpoints& e, std::optional<QString> entity,
                                       std::optional<models::CompanyLifecycleStage> stage)
{
    // The limit is fixed at 20, so each row that uses this helper expects `limit` 20.
    QCoro::Task<QList<models::CompanyProspectingItem>> listed = e.companyProspecting(std::move(entity), stage, 20);
    const QList<models::CompanyProspectingItem> items = co_await listed;
    co_return items.isEmpty() ? QStringLiteral("none")
                              : items.first().id() + QLatin1Char(' ') + QString::number(items.first().outreach.hot);
}

// Sends the mode alone, with the other three arguments absent, so a caller varies nothing but the
// mode.
QCoro::Task<QString> prospectingEnriched(CompanyProspectingEndpoints& e, QString mode)
{
    QCoro::Task<models::CompanyEnrichmentResponse> enriched =
        e.enrichCompany(QStringLiteral("co-3"), std::move(mode), std::nullopt, std::nullopt, std::nullopt);
    // The provider is optional in the answer; a missing one becomes an empty text, which doesn't
    // match the "tessor" the row expects.
    co_return (co_await enriched).provider.value_or(QString());
}

class CompanyProspectingEndpointsTable : public EndpointTableTest<CompanyProspectingEndpoints> {
protected:
    CompanyProspectingEndpoints prospecting{client};
};

TEST_F(CompanyProspectingEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ProspectingRow> rows{
        {.name = "timeline of a company, id with / space é % ?",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // The id is encoded on its own before `/timeline` follows it: its slash turns into
             // %2F, while the one in front of `timeline` stays a separator.
             const auto events = co_await e.companyTimeline(QStringLiteral("a/b c\u00e9%?"), 15);
             // An empty list gives an empty text, so the row fails on its result instead of
             // calling `first()` on nothing.
             co_return events.isEmpty() ? QString() : events.first().type;
         },
         .reply = FakeReply::json(200, R"([{"id":"ev-1","type":"call","occurredAt":1764000000000}])"),
         .method = "GET",
         .path = "/api/companies/a%2Fb%20c%C3%A9%25%3F/timeline",
         .query = {{"limit", "15"}},
         .result = QStringLiteral("call")},
        {.name = "timeline: one bad event fails the list",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // The second event lacks its type and time. Skipping it would give "1" and filling in
             // defaults would give "2"; the call must do neither and fail as a whole.
             co_return QString::number((co_await e.companyTimeline(QStringLiteral("co-3"), 15)).size());
         },
         .reply = FakeReply::json(200, R"([{"id":"ev-1","type":"call","occurredAt":1764000000000},{"id":"ev-2"}])"),
         .method = "GET",
         .path = "/api/companies/co-3/timeline",
         .query = {{"limit", "15"}},
         .error = APIError::Kind::decoding},
        {.name = "prospecting without filters: only limit",
         .call = [](CompanyProspectingEndpoints& e) { return prospectingListed(e, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, "[" + prospectingItemJson + "]"),
         .method = "GET",
         .path = "/api/companies/prospecting",
         .query = {{"limit", "20"}},
         .result = QStringLiteral("co-1 1")},
        {.name = "prospecting with an empty entity and the stage opportunity",
         .call =
             [](CompanyProspectingEndpoints& e) {
                 // An empty entity is still a filter and is sent as `entity=`, whereas `nullopt`
                 // in the row before leaves the parameter out.
                 return prospectingListed(e, QString(), models::CompanyLifecycleStage::opportunity);
             },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/companies/prospecting",
         .query = {{"limit", "20"}, {"entity", ""}, {"lifecycleStage", "opportunity"}},
         .result = QStringLiteral("none")},
        {.name = "companies of a contact",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // Each element pairs a link with its company. Reading the id from `company` gives
             // co-3; the link's own id would be cc-1.
             const auto links = co_await e.contactCompanies(QStringLiteral("c-12"));
             co_return links.isEmpty() ? QString() : links.first().company.id;
         },
         .reply =
             FakeReply::json(200, R"([{"association":)" + prospectingLinkJson + R"(,"company":)" + kCompanyJson + "}]"),
         .method = "GET",
         .path = "/api/contacts/c-12/companies",
         .result = QStringLiteral("co-3")},
        {.name = "link with isPrimary false writes it",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // False is a choice the service has to hear about, so it is written into the body;
             // only `nullopt` leaves `isPrimary` out, as the next row shows.
             co_return (co_await e.linkContactToCompany(QStringLiteral("c-12"), QStringLiteral("co-3"), false,
                                                        QStringLiteral("CFO"), prospectingKey))
                 .association.id;
         },
         .reply = FakeReply::json(201, R"({"association":)" + prospectingLinkJson + R"(,"auditId":"a-2"})"),
         .method = "POST",
         .path = "/api/contacts/c-12/companies",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"companyId":"co-3","isPrimary":false,"roleAtCompany":"CFO"})"),
         .result = QStringLiteral("cc-1")},
        {.name = "link without isPrimary and role: only companyId",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // Absent arguments must leave their members out of the body altogether, not send them
             // as null.
             co_return (co_await e.linkContactToCompany(QStringLiteral("c-13"), QStringLiteral("co-3"), std::nullopt,
                                                        std::nullopt, prospectingOtherKey))
                 .association.id;
         },
         .reply = FakeReply::json(201, R"({"association":)" + prospectingLinkJson + R"(,"auditId":"a-2"})"),
         .method = "POST",
         .path = "/api/contacts/c-13/companies",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"companyId":"co-3"})"),
         .result = QStringLiteral("cc-1")},
        {.name = "enrichment with only the mode",
         .call = [](CompanyProspectingEndpoints& e) { return prospectingEnriched(e, QStringLiteral("tessor")); },
         .reply = FakeReply::json(200, prospectingEnrichmentAnswer),
         .method = "POST",
         .path = "/api/companies/co-3/enrich",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"mode":"tessor"})"),
         .result = QStringLiteral("tessor")},
        {.name = "enrichment with every argument",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // The last three arguments are optional texts side by side, so swapping two would
             // compile; giving each a different value lets the body show which member it landed
             // in. The result is "tessor" although "apollo" was asked for, because it comes from
             // the canned answer.
             co_return (co_await e.enrichCompany(QStringLiteral("co-3"), QStringLiteral("web"),
                                                 QStringLiteral("IT01234567897"), QStringLiteral("Mario Rossi"),
                                                 QStringLiteral("apollo")))
                 .provider.value_or(QString());
         },
         .reply = FakeReply::json(200, prospectingEnrichmentAnswer),
         .method = "POST",
         .path = "/api/companies/co-3/enrich",
         .body =
             QByteArray(R"({"mode":"web","vatNumber":"IT01234567897","ceoName":"Mario Rossi","provider":"apollo"})"),
         .result = QStringLiteral("tessor")},
        {.name = "registry enrichment sends mode registry",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // The caller passes no mode: the method adds "registry" itself and posts to the same
             // path as `enrichCompany`. The answer has another shape, a list of field names,
             // joined here with commas for the comparison.
             co_return (co_await e.enrichCompanyFromRegistry(QStringLiteral("co-3"))).updatedFields.join(',');
         },
         .reply = FakeReply::json(200, R"({"updatedFields":["vatNumber","pec"]})"),
         .method = "POST",
         .path = "/api/companies/co-3/enrich",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"mode":"registry"})"),
         .result = QStringLiteral("vatNumber,pec")},
        {.name = "accepting nothing sends an empty map",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // Accepting nothing is a valid answer to a proposal, so the empty map must still be
             // sent as an `accepted` object instead of being dropped.
             co_return (co_await e.applyCompanyEnrichment(QStringLiteral("co-3"), {}, prospectingKey)).company.id;
         },
         .reply = FakeReply::json(200, R"({"company":)" + kCompanyJson + R"(,"auditId":"a-6"})"),
         .method = "POST",
         .path = "/api/companies/co-3/apply-enrichment",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"accepted":{}})"),
         .result = QStringLiteral("co-3")},
        {.name = "accepting some fields",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // A refused field is sent as false, not left out. QMap iterates by key, so `city`
             // comes before `legalName` here, although the expected body is written the other way
             // round.
             const QMap<QString, bool> accepted{{QStringLiteral("legalName"), true}, {QStringLiteral("city"), false}};
             co_return (co_await e.applyCompanyEnrichment(QStringLiteral("co-4"), accepted, prospectingOtherKey))
                 .company.id;
         },
         .reply = FakeReply::json(200, R"({"company":)" + kCompanyJson + R"(,"auditId":"a-6"})"),
         .method = "POST",
         .path = "/api/companies/co-4/apply-enrichment",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"accepted":{"legalName":true,"city":false}})"),
         .result = QStringLiteral("co-3")},
        {.name = "dismissal",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // Dismissing posts to the same path as accepting; only the body, `dismiss` instead of
             // `accepted`, tells the service which of the two is meant.
             co_return (co_await e.dismissCompanyEnrichment(QStringLiteral("co-5"), prospectingThirdKey)).ok
                 ? QStringLiteral("ok")
                 : QStringLiteral("refused");
         },
         .reply = FakeReply::json(200, R"({"ok":true,"auditId":"a-7"})"),
         .method = "POST",
         .path = "/api/companies/co-5/apply-enrichment",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"dismiss":true})"),
         .result = QStringLiteral("ok")},
        {.name = "registry search with an empty text still sends q",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // Unlike the company list, which drops an empty `q`, the registry search always sends
             // it. A registry that isn't configured is a normal 200 answer and no error, so the
             // call returns and the text is "off".
             co_return (co_await e.searchCompanyRegistry(QString())).configured ? QStringLiteral("configured")
                                                                                : QStringLiteral("off");
         },
         .reply = FakeReply::json(200, R"({"configured":false,"results":[]})"),
         .method = "GET",
         .path = "/api/companies/registry-search",
         .query = {{"q", ""}},
         .result = QStringLiteral("off")},
        {.name = "404 is notFound",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // The size is there only to turn the call into a QString; the 404 must fail before
             // there is a list to count.
             co_return QString::number((co_await e.contactCompanies(QStringLiteral("c-404"))).size());
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/contacts/c-404/companies",
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // The key is made in place, as no other row uses it. The conflict code in the body
             // doesn't lead to a kind of its own, unlike the membership code on the coach routes:
             // the 409 stays `http`.
             co_return (co_await e.dismissCompanyEnrichment(
                            QStringLiteral("co-6"),
                            QUuid::fromString(QStringLiteral("{8d9e0f1a-2b3c-4d4e-9f5a-b6c7d8e9f0a1}"))))
                 .auditId.value_or(QString());
         },
         .reply = FakeReply::json(409, R"({"data":{"code":"idempotency_conflict"}})"),
         .method = "POST",
         .path = "/api/companies/co-6/apply-enrichment",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"dismiss":true})"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // Either letter would mean that the HTML page had been taken for an answer; the row
             // expects the call to fail on the content type before that.
             co_return (co_await e.searchCompanyRegistry(QStringLiteral("acme"))).configured ? QStringLiteral("y")
                                                                                             : QStringLiteral("n");
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/companies/registry-search",
         .query = {{"q", "acme"}},
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](CompanyProspectingEndpoints& e) { return prospectingListed(e, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, "[{"),
         .method = "GET",
         .path = "/api/companies/prospecting",
         .query = {{"limit", "20"}},
         .error = APIError::Kind::decoding},
    };
    // The name in each row tells which one failed, since all of them run inside a single test.
    for (const ProspectingRow& row : rows)
        runRow(prospecting, row);
}

// The longer wait hangs on the mode's exact spelling: "tessor" gets 220 seconds, while "Tessor"
// with a capital gets the same 60 as "registry". All three go to the same path, so the path can't
// be what decides it.
TEST_F(CompanyProspectingEndpointsTable, OnlyTheExactTessorModeWaitsLonger)
{
    struct Case {
        const char* mode;
        int seconds;
    };
    for (const Case& c : {Case{"tessor", 220}, Case{"Tessor", 60}, Case{"registry", 60}}) {
        SCOPED_TRACE(c.mode);
        // The lambda builds a new QString and a new task whenever it is called, and it refers to
        // `c`, which lives until the end of this turn of the loop.
        expectAllowedSeconds(
            crm, network, clock, [&] { return prospectingEnriched(prospecting, QString::fromLatin1(c.mode)); },
            c.seconds);
    }
}

TEST_F(CompanyProspectingEndpointsTable, RefusedIdentifiersSendNothing)
{
    // An empty contact would leave /api/contacts//companies, a path without its id. Both rows must
    // fail before a request goes out, so they give no reply and no expected path.
    const QList<RefusedRow<CompanyProspectingEndpoints>> rows{
        {.name = "empty contact",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactCompanies(QString())).size());
         }},
        {.name = "dot dot company",
         .call = [](CompanyProspectingEndpoints& e) -> QCoro::Task<QString> {
             // Two dots climb one level: /api/companies/../enrich would normalise to /api/enrich,
             // outside the companies altogether. This goes through the registry shortcut, so that
             // method has to refuse a bad id as well.
             co_return (co_await e.enrichCompanyFromRegistry(QStringLiteral(".."))).updatedFields.join(',');
         }},
    };
    for (const auto& row : rows)
        runRefused(prospecting, row);
}

} // namespace
} // namespace talvo::net::testing
