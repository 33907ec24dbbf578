/*
 * Checks the company endpoints against the fake CRM service, mostly through a table in which each
 * row pairs a call with a canned reply, the request it must produce and the result or error kind
 * it must end in. Calls that return different models are reduced to a short QString, so that they
 * fit one row type. The canned answers and the insert are built by the helpers above the tests. A
 * second, smaller table holds identifiers the client must turn down before it sends anything.
 */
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

// At namespace scope, so the coroutine lambdas in the rows can use the keys without capturing
// them. In the table of calls no two rows send the same key to the same method and path; keep that
// when adding a keyed row.
const QUuid companiesKey = QUuid::fromString(QStringLiteral("{2c3d4e5f-6a7b-4c8d-9e0f-a1b2c3d4e5f6}"));
const QUuid companiesOtherKey = QUuid::fromString(QStringLiteral("{3d4e5f6a-7b8c-4d9e-8f0a-b1c2d3e4f5a6}"));

// A list row carries its counts beside the company's own fields, not in a nested object.
const QByteArray companiesRowJson =
    R"({"id":"co-1","workspaceId":"ws-1","name":"Acme","createdAt":1750000000000,"updatedAt":1750000000000,
        "contactsCount":2,"openDealsCount":1,"openDealsValue":18500.5})";

// The envelope around a created or updated company. The duplicate has another id, co-9, so a
// result of co-3 shows that the company was read from `company`.
QByteArray companiesMutationAnswer()
{
    return R"({"company":)" + kCompanyJson + R"(,"auditId":"a-4","duplicate":{"id":"co-9","name":"Ferretti"}})";
}

// Here the company is one member among contacts, deals and stats, so callers go through `.company`
// to reach its id.
QByteArray companiesOverviewAnswer()
{
    return R"({"company":)" + kCompanyJson
        + R"(,"contacts":[],"deals":[],"stats":{"openDealsCount":0,"openDealsValue":0,"wonDealsValue":1200}})";
}

// Called once for the request and once for the expected body, so it must build the same value each
// time. As the expected body comes from `encodeJson` too, the create rows show that the insert is
// sent as encoded, not how its fields are spelled.
models::CompanyInsert companiesInsert()
{
    models::CompanyInsert insert;
    insert.name = QStringLiteral("Ferretti Nautica Srl");
    insert.city = QStringLiteral("Milano");
    return insert;
}

// Reduces a list to the first item's id and contact count, for example "co-1 2", or to "none" when
// it is empty. The optional filters are passed on as they are, so a row can tell an absent filter
// from an empty one.
QCoro::Task<QString> companiesListed(CompanyEndpoints& e, std::optional<QString> entity,
                                     std::optional<models::CompanyLifecycleStage> stage, std::optional<QString> query)
{
    // The limit is fixed at 30, which is why each list row expects `limit` 30 in its query.
    QCoro::Task<QList<models::CompanyListItem>> listed =
        e.listCompanies(std::move(entity), stage, std::move(query), 30);
    const QList<models::CompanyListItem> items = co_await listed;
    // The check for an empty list comes first because `first()` needs at least one item.
    co_return items.isEmpty() ? QStringLiteral("none")
                              : items.first().id() + QLatin1Char(' ') + QString::number(items.first().contactsCount);
}

class CompanyEndpointsTable : public EndpointTableTest<CompanyEndpoints> {
protected:
    CompanyEndpoints companies{client};
};

TEST_F(CompanyEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Designated initialisers must follow the order in which the row type declares its members. A
    // row gives either `result` or `error`, depending on how the call has to end.
    const QList<CompaniesRow> rows{
        {.name = "list with nothing optional: only limit",
         .call = [](CompanyEndpoints& e) { return companiesListed(e, std::nullopt, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, "[" + companiesRowJson + "]"),
         .method = "GET",
         .path = "/api/companies",
         .query = {{"limit", "30"}},
         .result = QStringLiteral("co-1 2")},
        {.name = "list with an empty entity sends it; an empty query sends no q",
         .call = [](CompanyEndpoints& e) { return companiesListed(e, QString(), std::nullopt, QString()); },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/companies",
         .query = {{"limit", "30"}, {"entity", ""}},
         .result = QStringLiteral("none")},
        {.name = "list with every filter",
         .call =
             [](CompanyEndpoints& e) {
                 // All three filters together: the stage is written by its name, and the search
                 // text travels as `q`, not as `query`.
                 return companiesListed(e, QStringLiteral("srl"), models::CompanyLifecycleStage::churned,
                                        QStringLiteral("ferr"));
             },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/companies",
         .query = {{"limit", "30"}, {"entity", "srl"}, {"lifecycleStage", "churned"}, {"q", "ferr"}},
         .result = QStringLiteral("none")},
        {.name = "list with the stage unknown",
         .call =
             [](CompanyEndpoints& e) {
                 // `unknown` is a stage like the others and is sent as a filter; only `nullopt`
                 // leaves `lifecycleStage` out.
                 return companiesListed(e, std::nullopt, models::CompanyLifecycleStage::unknown, std::nullopt);
             },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/companies",
         .query = {{"limit", "30"}, {"lifecycleStage", "unknown"}},
         .result = QStringLiteral("none")},
        {.name = "list: one bad row fails the list",
         .call = [](CompanyEndpoints& e) { return companiesListed(e, std::nullopt, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, "[" + companiesRowJson + R"(,{"name":"senza id"}])"),
         .method = "GET",
         .path = "/api/companies",
         .query = {{"limit", "30"}},
         .error = APIError::Kind::decoding},
        {.name = "one company, id with / space é % ?",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // The id has to stay one path segment, so "/" becomes %2F, the space %20, "é" its two
             // UTF-8 bytes %C3%A9, "%" %25 and "?" %3F. Left as they are, the slash would add a
             // segment and the question mark would start a query.
             co_return (co_await e.company(QStringLiteral("a/b c\u00e9%?"))).company.id;
         },
         .reply = FakeReply::json(200, companiesOverviewAnswer()),
         .method = "GET",
         .path = "/api/companies/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("co-3")},
        {.name = "keyed create answers the company of the mutation",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // The call gives back the company itself, already taken out of the mutation envelope,
             // and a 201 counts as success just as a 200 does.
             co_return (co_await e.createCompany(companiesInsert(), companiesKey)).name;
         },
         .reply = FakeReply::json(201, companiesMutationAnswer()),
         .method = "POST",
         .path = "/api/companies",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = encodeJson(companiesInsert()),
         .result = QStringLiteral("Ferretti Nautica Srl")},
        {.name = "update without a version: the key only",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // Without a version there is nothing to match against, so the `X-CRM-If-Match` header
             // must be missing altogether, not sent empty.
             co_return (
                 co_await e.updateCompany(QStringLiteral("co-3"), models::CompanyPatch{}, companiesKey, std::nullopt))
                 .id;
         },
         .reply = FakeReply::json(200, companiesMutationAnswer()),
         .method = "PATCH",
         .path = "/api/companies/co-3",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = encodeJson(models::CompanyPatch{}),
         .result = QStringLiteral("co-3")},
        {.name = "update with version 0 sends If-Match",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // Zero is a version like any other: the header depends on whether the optional holds
             // a value, not on that value being non-zero. The result is co-3 although co-4 was
             // asked for, because the canned answer is the same for both.
             co_return (co_await e.updateCompany(QStringLiteral("co-4"), models::CompanyPatch{}, companiesOtherKey, 0))
                 .id;
         },
         .reply = FakeReply::json(200, companiesMutationAnswer()),
         .method = "PATCH",
         .path = "/api/companies/co-4",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = encodeJson(models::CompanyPatch{}),
         .result = QStringLiteral("co-3")},
        {.name = "purchases without months: no query at all",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // The -1 stands for a missing figure, so that it can't be mistaken for a real zero.
             co_return QString::number(
                 (co_await e.companyPurchases(QStringLiteral("co-3"), std::nullopt)).kpis.net12m.value_or(-1));
         },
         .reply = FakeReply::json(200, R"({"kpis":{"net12m":1500}})"),
         .method = "GET",
         .path = "/api/companies/co-3/purchases",
         .result = QStringLiteral("1500")},
        {.name = "purchases over 12 months",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // The answer holds a zero, which must come out as "0"; a figure lost in decoding
             // would show as "-1".
             co_return QString::number(
                 (co_await e.companyPurchases(QStringLiteral("co-3"), 12)).kpis.net12m.value_or(-1));
         },
         .reply = FakeReply::json(200, R"({"kpis":{"net12m":0}})"),
         .method = "GET",
         .path = "/api/companies/co-3/purchases",
         .query = {{"months", "12"}},
         .result = QStringLiteral("0")},
        {.name = "merge keeps the company of the path",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // The first id is the company that stays and goes into the path; the second is the
             // one merged into it and goes into the body as `sourceId`. Both are strings, so
             // swapping them would still compile, and the path and body catch it.
             const models::CompanyMergeResult merged =
                 co_await e.mergeCompany(QStringLiteral("co-3"), QStringLiteral("co-9"), companiesKey);
             // Two deals give "co-3 2". The other relinked counts are 14, 3, 1 and 0, so reading
             // the wrong one would change the text.
             co_return merged.target.id + QLatin1Char(' ') + QString::number(merged.relinked.deals);
         },
         .reply = FakeReply::json(200, R"({"target":)" + kCompanyJson + R"(,"auditId":"a-5","relinked":{"deals":2,
             "interactions":14,"associations":3,"quotes":1,"legacyContacts":0}})"),
         .method = "POST",
         .path = "/api/companies/co-3/merge",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"sourceId":"co-9"})"),
         .result = QStringLiteral("co-3 2")},
        {.name = "a mutation answer without its company is decoding",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // A success status is not enough: the answer has an audit id but no company, and the
             // call must fail instead of giving back an empty one.
             co_return (co_await e.createCompany(companiesInsert(), companiesOtherKey)).id;
         },
         .reply = FakeReply::json(201, R"({"auditId":"a-4"})"),
         .method = "POST",
         .path = "/api/companies",
         .present = {"Idempotency-Key"},
         .body = encodeJson(companiesInsert()),
         .error = APIError::Kind::decoding},
        {.name = "404 is notFound",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // A 404 has an error kind of its own, unlike the 409 in the next row, which stays a
             // plain `http`.
             co_return (co_await e.company(QStringLiteral("co-404"))).company.id;
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/companies/co-404",
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // The version doesn't fit in 32 bits, so this row also needs a wider integer all the
             // way to the header. A stale version gets no special kind.
             co_return (co_await e.updateCompany(
                            QStringLiteral("co-5"), models::CompanyPatch{},
                            QUuid::fromString(QStringLiteral("{4e5f6a7b-8c9d-4e0f-9a1b-c2d3e4f5a6b7}")), 1700000000000))
                 .id;
         },
         .reply = FakeReply::json(409, R"({"error":"stale"})"),
         .method = "PATCH",
         .path = "/api/companies/co-5",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = encodeJson(models::CompanyPatch{}),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // The status is fine but the content type is not JSON, and that is told apart from
             // JSON that can't be read, as in the next row.
             co_return (co_await e.company(QStringLiteral("co-3"))).company.id;
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/companies/co-3",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // This reply is declared as JSON but stops right after the colon, so the failure
             // comes from parsing it.
             co_return (co_await e.company(QStringLiteral("co-3"))).company.id;
         },
         .reply = FakeReply::json(200, R"({"company":)"),
         .method = "GET",
         .path = "/api/companies/co-3",
         .error = APIError::Kind::decoding},
    };
    // The rows run one after the other on the same client and fake service.
    for (const CompaniesRow& row : rows)
        runRow(companies, row);
}

TEST_F(CompanyEndpointsTable, RefusedIdentifiersSendNothing)
{
    // These rows have no reply and no expected request, since nothing may reach the service. An
    // empty id would leave the path of the list, and "." is a segment that URL normalisation
    // removes, which percent-encoding doesn't prevent.
    const QList<RefusedRow<CompanyEndpoints>> rows{
        {.name = "empty company",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.company(QString())).company.id;
         }},
        {.name = "dot company merged",
         .call = [](CompanyEndpoints& e) -> QCoro::Task<QString> {
             // /api/companies/./merge would shrink to /api/companies/merge, where "merge" sits in
             // the place of an id. The source co-9 is an ordinary id, so the refusal is due to the
             // path's company.
             co_return (co_await e.mergeCompany(QStringLiteral("."), QStringLiteral("co-9"), companiesKey)).auditId;
         }},
    };
    for (const auto& row : rows)
        runRefused(companies, row);
}

} // namespace
} // namespace talvo::net::testing
