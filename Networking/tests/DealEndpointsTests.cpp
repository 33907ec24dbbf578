/*
 * Drives the deal endpoints against a fake service and compares the requests that reach it with
 * tables of expected ones. A row pairs a coroutine, which makes one call and reduces the answer to
 * a text, with a canned reply, the request that should arrive and either that text or an error
 * kind; runRow takes the rows one by one. Exact header values are checked apart, on the requests
 * logged by crm. A last table holds identifiers that must be refused before a request leaves.
 */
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
// The same key as it travels: no braces and upper-case hex digits. The comparison is exact, so the
// lower-case text that QUuid writes by itself would not match.
const QByteArray dealsKeyText = "5F0C8A1E-2B3D-4C5E-9F60-718293A4B5C6";

// The envelope around a changed deal; deal() and assignDealOwner get the bare deal instead. Being
// a function, it reads kDealJson while a test runs and not during the set-up of globals, whose
// order across source files is not fixed.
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
    // The check is needed because insert replaces an existing key: if the plain insert already
    // encoded __source, the expected body would look the same and the row would no longer show
    // that createDealFromChat adds it.
    QJsonObject object = QJsonDocument::fromJson(encodeJson(dealsInsert())).object();
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

class DealEndpointsTable : public EndpointTableTest<DealEndpoints> {
protected:
    // client belongs to the base class, which is built first and destroyed last, so it is there
    // for the whole life of deals.
    DealEndpoints deals{client};
};

TEST_F(DealEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Designated fields must keep the order in which EndpointRow declares them. The lambdas
    // capture nothing and get the endpoints as a parameter: a coroutine keeps its parameters in
    // its frame, while captures stay in the lambda object and may be gone when the coroutine
    // resumes.
    const QList<DealsRow> rows{
        {.name = "list: limit only",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listDeals(50, std::nullopt)).size());
         },
         .reply = FakeReply::json(200, "[" + kDealJson + "]"),
         .method = "GET",
         .path = "/api/deals",
         .query = {{"limit", "50"}},
         .result = QStringLiteral("1")},
        {.name = "list: a custom status sends its own text",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listDeals(5, models::DealStatus(QStringLiteral("in_prova")))).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/deals",
         .query = {{"limit", "5"}, {"status", "in_prova"}},
         .result = QStringLiteral("0")},
        {.name = "list: one malformed deal fails the whole list",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // The first deal is good and the second has just an id. The call fails as a whole, so
             // a caller cannot take a shortened list for a full one.
             co_return QString::number((co_await e.listDeals(5, std::nullopt)).size());
         },
         .reply = FakeReply::json(200, "[" + kDealJson + R"(,{"id":"x"}])"),
         .method = "GET",
         .path = "/api/deals",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::decoding},
        {.name = "one deal, id with / space é % ?",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // The id becomes one segment in UTF-8: / gives %2F, the space %20, é the two bytes
             // %C3%A9, % gives %25 and ? gives %3F. Unencoded, the slash would split the segment
             // and the question mark would start a query.
             co_return (co_await e.deal(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         .reply = FakeReply::json(200, kDealJson),
         .method = "GET",
         .path = "/api/deals/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("deal-7")},
        {.name = "AI additions of deal 42",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.aiAdditions(QStringLiteral("deal"), QStringLiteral("42"))).items.size());
         },
         .reply = FakeReply::json(200, R"({"items":[{"id":"a","kind":"k","status":"applied"}]})"),
         .method = "GET",
         .path = "/api/deals/42/ai-additions",
         .result = QStringLiteral("1")},
        {.name = "AI additions: the entity type is one segment",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // The type gets an s at its end, so deal gives deals and deal/x gives deal%2Fxs, with
             // the slash still encoded.
             co_return QString::number(
                 (co_await e.aiAdditions(QStringLiteral("deal/x"), QStringLiteral("42"))).items.size());
         },
         .reply = FakeReply::json(200, R"({"items":[]})"),
         .method = "GET",
         .path = "/api/deal%2Fxs/42/ai-additions",
         .result = QStringLiteral("0")},
        {.name = "seen: any 2xx, with a key",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             AiAdditionSeenBody body;
             body.ids = QStringList{QStringLiteral("a")};
             body.confirm = true;
             // The reply is plain text, so getting past this line shows that the body of a 200 is
             // not decoded.
             co_await e.markAiAdditionsSeen(body);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "fatto"),
         .method = "POST",
         .path = "/api/ai-additions/seen",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"ids":["a"],"confirm":true})"),
         .result = QStringLiteral("ok")},
        {.name = "create from the chat carries __source",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createDealFromChat(dealsInsert())).id;
         },
         .reply = FakeReply::json(201, dealsMutationAnswer()),
         .method = "POST",
         .path = "/api/deals",
         .absent = {"Idempotency-Key"},
         .body = dealsInsertFromChat(),
         .result = QStringLiteral("deal-7")},
        {.name = "update without a version: key, no If-Match",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // An empty patch encodes to {}: unset fields are omitted, not sent as null. With
             // nullopt as the version the X-CRM-If-Match header is left out too;
             // KeysAndVersionGuard covers the call that has one.
             co_return (co_await e.updateDeal(QStringLiteral("deal-7"), models::DealPatch{}, dealsKey, std::nullopt))
                 .id;
         },
         .reply = FakeReply::json(200, dealsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/deals/deal-7",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("deal-7")},
        {.name = "clear company: only companyId null",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // An unset field of a DealPatch is omitted, so clearing the company needs a body that
             // spells out the null.
             co_return (co_await e.clearDealCompany(QStringLiteral("deal-7"), dealsKey)).id;
         },
         .reply = FakeReply::json(200, dealsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/deals/deal-7",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"companyId":null})"),
         .result = QStringLiteral("deal-7")},
        {.name = "owner null is written",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // nullopt means no owner here and is written as null, not left out. The answer is the
             // bare deal, without the envelope of updateDeal.
             co_return (co_await e.assignDealOwner(QStringLiteral("deal-7"), std::nullopt)).id;
         },
         .reply = FakeReply::json(200, kDealJson),
         .method = "POST",
         .path = "/api/deals/deal-7/assign",
         .body = QByteArray(R"({"ownerId":null})"),
         .result = QStringLiteral("deal-7")},
        {.name = "delete with any body",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteDeal(QStringLiteral("deal-7"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "not json at all"),
         .method = "DELETE",
         .path = "/api/deals/deal-7",
         .result = QStringLiteral("ok")},
        {.name = "contact delete without a body",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteContact(QStringLiteral("c-1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "DELETE",
         .path = "/api/contacts/c-1",
         .result = QStringLiteral("ok")},
        {.name = "mutation answer without its deal is decoding",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.createDeal(dealsInsert())).id; },
         .reply = FakeReply::json(201, R"({"auditId":"a-1"})"),
         .method = "POST",
         .path = "/api/deals",
         .body = encodeJson(dealsInsert()),
         .error = APIError::Kind::decoding},
        {.name = "404 is notFound",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.deal(QStringLiteral("d9"))).id; },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/deals/d9",
         .error = APIError::Kind::notFound},
    };
    for (const DealsRow& row : rows)
        runRow(deals, row);
}

// The reads of the deal sheet: one encoded segment per id, "1" for the
// service's switches, empty texts left out.
TEST_F(DealEndpointsTable, SheetReadsSendWhatTheServiceExpects)
{
    const QByteArray timeline = R"({"deal":)" + kDealJson + R"(,"events":[{"type":"audit","op":"update"}]})";
    const QList<DealsRow> rows{
        {.name = "overview with its three extras; an id with slash, space and accent is one segment",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // The answer holds nothing but the deal, so the three extras asked for in the query
             // may be missing from it.
             co_return (co_await e.dealOverview(QStringLiteral("a/b é"))).deal.id;
         },
         .reply = FakeReply::json(200, R"({"deal":)" + kDealJson + "}"),
         .method = "GET",
         .path = "/api/deals/a%2Fb%20%C3%A9/overview",
         .query = {{"quotes", "1"}, {"progress", "1"}, {"priority", "1"}},
         .result = QStringLiteral("deal-7")},
        {.name = "overview that does not decode",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dealOverview(QStringLiteral("d-1"))).deal.id;
         },
         .reply = FakeReply::json(200, R"({"contact":{}})"),
         .method = "GET",
         .path = "/api/deals/d-1/overview",
         .query = {{"quotes", "1"}, {"progress", "1"}, {"priority", "1"}},
         .error = APIError::Kind::decoding},
        {.name = "timeline",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // lightweight is true here and 1 in the sheet's call below, and quotes gives way to
             // compact. The two calls share a path but not their query.
             co_return QString::number((co_await e.dealTimeline(QStringLiteral("d-1"), 20)).events.size());
         },
         .reply = FakeReply::json(200, timeline),
         .method = "GET",
         .path = "/api/deals/d-1/timeline",
         .query = {{"limit", "20"}, {"lightweight", "true"}, {"quotes", "1"}},
         .result = QStringLiteral("1")},
        {.name = "the sheet's compact timeline",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dealTimelineForSheet(QStringLiteral("d-1"), 6)).events.first().typeKey();
         },
         .reply = FakeReply::json(200, timeline),
         .method = "GET",
         .path = "/api/deals/d-1/timeline",
         .query = {{"limit", "6"}, {"lightweight", "1"}, {"compact", "1"}},
         .result = QStringLiteral("audit")},
        {.name = "list: empty pipeline and cursor left out, empty sort kept",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // Both flags are false and leave no active or mine item, while the empty sort still
             // goes out with an empty value. The result is the service's total of 4, not the
             // number of items, which is 0.
             co_return QString::number((co_await e.dealList(QString(), false, false, QString(), 25, QString())).total);
         },
         .reply = FakeReply::json(200, R"({"items":[],"total":4})"),
         .method = "GET",
         .path = "/api/deals/list",
         .query = {{"limit", "25"}, {"priority", "1"}, {"quotes", "1"}, {"progress", "1"}, {"sort", ""}},
         .result = QStringLiteral("4")},
        {.name = "list: every item",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // With both flags true and the texts set, four optional items join the five that the
             // row above also sends. The answer has no total, which reads as 0 instead of failing.
             co_return QString::number((co_await e.dealList(QStringLiteral("saas"), true, true, QStringLiteral("value"),
                                                            10, QStringLiteral("c2")))
                                           .total);
         },
         .reply = FakeReply::json(200, R"({"items":[]})"),
         .method = "GET",
         .path = "/api/deals/list",
         .query = {{"limit", "10"},
                   {"priority", "1"},
                   {"quotes", "1"},
                   {"progress", "1"},
                   {"sort", "value"},
                   {"active", "1"},
                   {"mine", "1"},
                   {"pipeline", "saas"},
                   {"cursor", "c2"}},
         .result = QStringLiteral("0")},
        {.name = "count: always one active deal asked for",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // 41.5 comes back as 42: a fractional total is rounded, where a plain cast to an
             // integer would give 41.
             co_return QString::number((co_await e.dealCount(std::nullopt, false)).total);
         },
         .reply = FakeReply::json(200, R"({"items":[],"total":41.5})"),
         .method = "GET",
         .path = "/api/deals/list",
         .query = {{"limit", "1"}, {"active", "1"}},
         .result = QStringLiteral("42")},
        {.name = "count: mine in a pipeline",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // The answer has a total and no items, and still decodes.
             co_return QString::number((co_await e.dealCount(QStringLiteral("saas"), true)).total);
         },
         .reply = FakeReply::json(200, R"({"total":3})"),
         .method = "GET",
         .path = "/api/deals/list",
         .query = {{"limit", "1"}, {"active", "1"}, {"mine", "1"}, {"pipeline", "saas"}},
         .result = QStringLiteral("3")},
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
    // The call is repeated with equal arguments, so a difference between the two keys has to come
    // from a new key being made per call.
    run(deals.undoAiAddition(QStringLiteral("a1"), QStringLiteral("sbagliato")));
    const auto requests = crm.requests();
    // ASSERT and not EXPECT: it ends the test when a request is missing, before requests[2] is
    // read out of range.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("X-CRM-If-Match"), "1700000000000");
    EXPECT_EQ(requests[0].header("Idempotency-Key"), dealsKeyText);
    // 32 hex digits and 4 hyphens make 36 characters; a key still in its braces would have 38.
    EXPECT_EQ(requests[1].header("Idempotency-Key").size(), 36);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), requests[1].header("Idempotency-Key").toUpper());
    EXPECT_NE(requests[1].header("Idempotency-Key"), requests[2].header("Idempotency-Key"));
}

// Empty, . and .. cannot stand as a path segment. An empty one leaves two slashes in a row, and
// dot segments are resolved away: /api/deals/../overview would become /api/overview.
TEST_F(DealEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<DealEndpoints>> rows{
        {.name = "empty deal",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.deal(QString())).id; }},
        {.name = "dot dot entity type",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             // The type is judged as given: with its s added it would be ..s, an ordinary segment,
             // yet the call must refuse it.
             co_await e.aiAdditions(QStringLiteral(".."), QStringLiteral("1"));
             co_return QString();
         }},
        {.name = "dot dot overview",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dealOverview(QStringLiteral(".."))).deal.id;
         }},
        {.name = "empty sheet timeline",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dealTimelineForSheet(QString(), 6)).deal.id;
         }},
        {.name = "dot timeline",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dealTimeline(QStringLiteral("."), 6)).deal.id;
         }},
        {.name = "dot contact",
         .call = [](DealEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteContact(QStringLiteral("."));
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(deals, row);
}

} // namespace
} // namespace talvo::net::testing
