/*
 * Pins the HTTP traffic of DealValueEndpoints for value maps, wow moments and sales references
 * without a real server. Shared JSON records are wrapped in answer envelopes and served as fake
 * replies, while insert builders and their JSON twins give the input and the expected body of a
 * creation. The main test is a table: a row runs one call, checks the request that went out, and
 * compares either a short string drawn from the decoded answer or the kind of error raised. Two
 * smaller tests cover what the table leaves open: the exact value of the idempotency key, and
 * identifiers that are refused before a request exists.
 */
#include "Networking/Endpoints/DealValue.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using DealValueRow = EndpointRow<DealValueEndpoints>;

// QUuid reads the text with its braces and in lower case, but keeps just the 128-bit value, so the
// spelling used here has no influence on what is sent.
const QUuid dealValueKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
// The same key as it must appear in the header: upper case and without braces. QUuid's own
// toString() gives lower case, and QByteArray compares case-sensitively, so the two constants have
// to be changed together and this one kept in capitals.
const QByteArray dealValueKeyText = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

// One record as the service returns it, with times in milliseconds since the epoch. Its id,
// description and scopeId are repeated as literals in the rows below, so a change here has to be
// carried into their results.
const QByteArray dealValueMap = R"({"id":"vm-1","workspaceId":"ws-1","scope":"deal","scopeId":"d-1","category":"time",)"
                                R"("description":"Due ore al giorno","quantifiedValue":4000,"currency":"EUR",)"
                                R"("createdAt":1764000000000,"updatedAt":1764000000000})";
const QByteArray dealValueWow =
    R"({"id":"w-1","workspaceId":"ws-1","dealId":"d-1","description":"Consegna in un giorno",)"
    R"("category":"velocit\u00e0","plannedFor":1765000000000,"createdAt":1764000000000,"updatedAt":1764000000000})";
// Status "requested" is what the list and request rows expect to read back. The receive row brings
// a record of its own because it needs another status.
const QByteArray dealValueReference =
    R"({"id":"r-1","workspaceId":"ws-1","dealId":"d-1","type":"testimonial","status":"requested",)"
    R"("createdAt":1764000000000,"updatedAt":1764000000000})";

// Creations and changes are answered with the record under a named member next to an audit id,
// whereas lists and the reference steps return bare records. The three envelopes use different
// audit ids, a-1 to a-3, so that a result showing one also tells which answer was read.
QByteArray dealValueMapAnswer() { return R"({"valueMap":)" + dealValueMap + R"(,"auditId":"a-1"})"; }
QByteArray dealValueWowAnswer() { return R"({"wowMoment":)" + dealValueWow + R"(,"auditId":"a-2"})"; }
QByteArray dealValueReferenceAnswer() { return R"({"reference":)" + dealValueReference + R"(,"auditId":"a-3"})"; }

// Sets four members and leaves everything else at its default. It must stay in step with the JSON
// constant below it, which is the body expected from this value.
models::ValueMapInsert dealValueMapInsert()
{
    models::ValueMapInsert insert;
    insert.scope = models::ValueMapScope::deal;
    insert.scopeId = QStringLiteral("d-1");
    insert.category = models::ValueMapCategory::time;
    insert.description = QStringLiteral("Due ore al giorno");
    return insert;
}
// Names exactly the four members set above. An optional member left unset must therefore be
// missing from the body, not sent as null.
const QByteArray dealValueMapInsertJson =
    R"({"scope":"deal","scopeId":"d-1","category":"time","description":"Due ore al giorno"})";

// The enumerator is spelled velocita, without the accent, while the service's word is velocità.
// The create rows thus also check that the category goes out in its wire spelling and not as the
// C++ name.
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

// No status is given for a new reference, and the JSON below has none either; the status first
// appears in the service's answer.
models::SalesReferenceInsert dealValueReferenceInsert()
{
    models::SalesReferenceInsert insert;
    insert.dealId = QStringLiteral("d-1");
    insert.type = models::ReferenceType::testimonial;
    return insert;
}
const QByteArray dealValueReferenceInsertJson = R"({"dealId":"d-1","type":"testimonial"})";

// Rows compare strings, so the enum is turned back into its wire word. A row can then state
// "requested" or "received" just as the JSON spells it.
QString dealValueStatus(const models::SalesReference& reference) { return wireString(reference.status); }

// Gives the tests a DealValueEndpoints built on the client of the base fixture. The base is
// constructed before this member, so the client already exists when the endpoints take it.
class DealValueEndpointsTable : public EndpointTableTest<DealValueEndpoints> {
protected:
    DealValueEndpoints value{client};
};

// Each row has either a result or an error, not both. The members are designated initialisers,
// which C++ requires in declaration order: name, call, reply, method, path, then what is checked
// of the request, then the outcome. A member added out of order does not compile.
TEST_F(DealValueEndpointsTable, CallsSendWhatTheServiceExpects)
{
    using E = DealValueEndpoints;
    // The lambdas below are coroutines without captures. That matters if one is edited: a
    // coroutine does not copy its closure into its frame, so captured values would be lost if the
    // closure died before the coroutine finished.
    const QList<DealValueRow> rows{
        {.name = "value maps of a deal",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The enum goes into the query as its wire word, so scope deal and id d-1 become
             // scope=deal and scopeId=d-1.
             const models::ValueMapResponse answer =
                 co_await e.listValueMaps(models::ValueMapScope::deal, QStringLiteral("d-1"));
             // Joins a value from the list with one from the totals, giving "vm-1 4000", so the
             // row fails if either half of the answer is misread. first() needs a non-empty list,
             // which the reply guarantees with its single entry.
             co_return answer.entries.first().id + QStringLiteral(" ") + QString::number(answer.totals.total);
         },
         .reply = FakeReply::json(
             200, R"({"entries":[)" + dealValueMap + R"(],"totals":{"total":4000,"currency":"EUR","count":1}})"),
         .method = "GET",
         .path = "/api/value-maps",
         .query = {{"scope", "deal"}, {"scopeId", "d-1"}},
         .result = QStringLiteral("vm-1 4000")},
        {.name = "value maps with an empty scope id still send it",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A null QString counts as an empty value, not as a missing one: the query still
             // carries scopeId with nothing after it. Leaving the parameter out would be a
             // different request.
             co_return QString::number(
                 (co_await e.listValueMaps(models::ValueMapScope::icp, QString())).entries.size());
         },
         .reply = FakeReply::json(200, R"({"entries":[],"totals":{"total":0,"currency":"EUR","count":0}})"),
         .method = "GET",
         .path = "/api/value-maps",
         .query = {{"scope", "icp"}, {"scopeId", ""}},
         .result = QStringLiteral("0")},
        {.name = "value maps of the unknown scope",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The unknown scope is passed on under its own word rather than refused or dropped.
             // This row reads totals.count where the previous one reads the size of the list.
             co_return QString::number(
                 (co_await e.listValueMaps(models::ValueMapScope::unknown, QStringLiteral("x"))).totals.count);
         },
         .reply = FakeReply::json(200, R"({"entries":[],"totals":{"total":0,"currency":"EUR","count":0}})"),
         .method = "GET",
         .path = "/api/value-maps",
         .query = {{"scope", "unknown"}, {"scopeId", "x"}},
         .result = QStringLiteral("0")},
        {.name = "value map create without a key",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.createValueMap(dealValueMapInsert())).id; },
         .reply = FakeReply::json(201, dealValueMapAnswer()),
         .method = "POST",
         .path = "/api/value-maps",
         .absent = {"Idempotency-Key"},
         .body = dealValueMapInsertJson,
         .result = QStringLiteral("vm-1")},
        {.name = "value map create with a key",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Only the presence of the header is checked here; its value is compared in
             // KeyedCreationsSendTheCallersKey. The call returns the value map itself, already
             // taken out of its envelope, so .id can be read directly.
             co_return (co_await e.createValueMap(dealValueMapInsert(), dealValueKey)).id;
         },
         .reply = FakeReply::json(201, dealValueMapAnswer()),
         .method = "POST",
         .path = "/api/value-maps",
         .present = {"Idempotency-Key"},
         .body = dealValueMapInsertJson,
         .result = QStringLiteral("vm-1")},
        {.name = "value map patch, id with / space é % ?",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Only notes is set, and the expected body holds notes alone. A patch must leave
             // untouched members out, since a null or empty value would read as a change to them.
             models::ValueMapPatch patch;
             patch.notes = QStringLiteral("rivisto");
             // The id has to stay one path segment. The slash becomes %2F, the space %20, é its
             // two UTF-8 bytes %C3%A9, the percent sign %25 and the question mark %3F. An
             // unescaped slash would split the segment and an unescaped question mark would start
             // the query.
             co_return (co_await e.updateValueMap(QStringLiteral("a/b c\u00e9%?"), patch)).description;
         },
         .reply = FakeReply::json(200, dealValueMapAnswer()),
         .method = "PATCH",
         .path = "/api/value-maps/a%2Fb%20c%C3%A9%25%3F",
         .body = QByteArray(R"({"notes":"rivisto"})"),
         .result = QStringLiteral("Due ore al giorno")},
        {.name = "value map delete reads no answer",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The reply is the plain text "ok", which is not JSON. The delete has to complete on
             // the status alone; if it tried to decode the body, this row would end in an error.
             co_await e.deleteValueMap(QStringLiteral("vm-1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "ok"),
         .method = "DELETE",
         .path = "/api/value-maps/vm-1",
         .result = QStringLiteral("ok")},
        {.name = "ideal customer profile copied to a deal",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Unlike createValueMap, this call hands back the whole envelope, so the audit id
             // stays available to the caller.
             const models::ValueMapMutationResponse answer =
                 co_await e.copyIdealCustomerProfile(QStringLiteral("deal"), QStringLiteral("d-1"));
             // The audit id is optional. Should it get lost in decoding, value_or gives "vm-1 "
             // and the comparison with "vm-1 a-1" fails cleanly, where dereferencing an empty
             // optional would be undefined.
             co_return answer.valueMap.id + QStringLiteral(" ") + answer.auditId.value_or(QString());
         },
         .reply = FakeReply::json(201, dealValueMapAnswer()),
         .method = "POST",
         .path = "/api/value-maps/copy-icp",
         .body = QByteArray(R"({"scope":"deal","scopeId":"d-1"})"),
         .result = QStringLiteral("vm-1 a-1")},
        {.name = "copy answered without its value map is decoding",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Two things are pinned at once. Null strings are written as "" in the body, not as
             // null and not left out. An answer holding just an audit id is a decoding error even
             // with status 200, because the value map is a required part of it.
             co_return (co_await e.copyIdealCustomerProfile(QString(), QString())).valueMap.id;
         },
         .reply = FakeReply::json(200, R"({"auditId":"a-1"})"),
         .method = "POST",
         .path = "/api/value-maps/copy-icp",
         .body = QByteArray(R"({"scope":"","scopeId":""})"),
         .error = APIError::Kind::decoding},
        {.name = "wow moments of a deal",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The id contains a space, and the row states the query value in its plain form, d 1.
             const QList<models::WowMoment> moments = co_await e.listWowMoments(QStringLiteral("d 1"));
             // The record has plannedFor but no sign of execution, so a plan alone must leave the
             // moment pending.
             co_return moments.first().isPending() ? QStringLiteral("pending") : QStringLiteral("done");
         },
         .reply = FakeReply::json(200, "[" + dealValueWow + "]"),
         .method = "GET",
         .path = "/api/wow-moments",
         .query = {{"dealId", "d 1"}},
         .result = QStringLiteral("pending")},
        {.name = "wow moment create with a key",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Body and answer are the same as in the row without a key, so the header is the one
             // difference the key may make.
             co_return (co_await e.createWowMoment(dealValueWowInsert(), dealValueKey)).id;
         },
         .reply = FakeReply::json(201, dealValueWowAnswer()),
         .method = "POST",
         .path = "/api/wow-moments",
         .present = {"Idempotency-Key"},
         .body = dealValueWowInsertJson,
         .result = QStringLiteral("w-1")},
        {.name = "wow moment create without a key",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Without the key argument the header must be missing altogether, not present with an
             // empty value. The result reads dealId instead of id, which checks a second member of
             // the decoded moment.
             co_return (co_await e.createWowMoment(dealValueWowInsert())).dealId;
         },
         .reply = FakeReply::json(201, dealValueWowAnswer()),
         .method = "POST",
         .path = "/api/wow-moments",
         .absent = {"Idempotency-Key"},
         .body = dealValueWowInsertJson,
         .result = QStringLiteral("d-1")},
        {.name = "wow moment change keeps the whole answer",
         .call = [](E& e) -> QCoro::Task<QString> {
             models::WowMomentPatch patch;
             // The date travels as a plain number of milliseconds: 1766000000000 goes in and the
             // same figure is expected in the body.
             patch.plannedFor = Date::fromMilliseconds(1766000000000);
             // Assigning a null QString still makes the member present, so it is sent as "". This
             // is how a caller clears a reaction; leaving the member alone keeps it out of the
             // body.
             patch.clientReaction = QString();
             // The update returns the envelope, not the bare moment as createWowMoment does, hence
             // the extra wowMoment step in the rows that use it.
             const models::WowMomentMutationResponse answer = co_await e.updateWowMoment(QStringLiteral("w/1"), patch);
             co_return answer.wowMoment.id + QStringLiteral(" ") + answer.auditId.value_or(QString());
         },
         .reply = FakeReply::json(200, dealValueWowAnswer()),
         .method = "PATCH",
         .path = "/api/wow-moments/w%2F1",
         .body = QByteArray(R"({"plannedFor":1766000000000,"clientReaction":""})"),
         .result = QStringLiteral("w-1 a-2")},
        {.name = "wow moment change with an empty patch sends {}",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A patch with nothing set still sends a body, the empty object {}. The reply here
             // has no auditId, so the row also shows that the envelope decodes without one.
             co_return (co_await e.updateWowMoment(QStringLiteral("w-1"), models::WowMomentPatch{})).wowMoment.dealId;
         },
         .reply = FakeReply::json(200, R"({"wowMoment":)" + dealValueWow + "}"),
         .method = "PATCH",
         .path = "/api/wow-moments/w-1",
         .body = QByteArray("{}"),
         .result = QStringLiteral("d-1")},
        {.name = "execute with no reaction posts {}",
         .call = [](E& e) -> QCoro::Task<QString> {
             // No reaction means the member is absent: the body is {}, not
             // {"clientReaction":null}. The answer is an envelope, but the call returns the moment
             // inside it.
             co_return (co_await e.executeWowMoment(QStringLiteral("w-1"), std::nullopt)).id;
         },
         .reply = FakeReply::json(200, dealValueWowAnswer()),
         .method = "POST",
         .path = "/api/wow-moments/w-1/execute",
         .body = QByteArray("{}"),
         .result = QStringLiteral("w-1")},
        {.name = "execute with a reaction",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The same route with a reaction given: the text now appears under clientReaction and
             // nothing else is added.
             co_return (co_await e.executeWowMoment(QStringLiteral("w-1"), QStringLiteral("Entusiasta"))).id;
         },
         .reply = FakeReply::json(200, dealValueWowAnswer()),
         .method = "POST",
         .path = "/api/wow-moments/w-1/execute",
         .body = QByteArray(R"({"clientReaction":"Entusiasta"})"),
         .result = QStringLiteral("w-1")},
        {.name = "wow moment delete",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Status 204 has no body at all, which must count as success just as the text answer
             // to the value map delete does.
             co_await e.deleteWowMoment(QStringLiteral("w-1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "DELETE",
         .path = "/api/wow-moments/w-1",
         .result = QStringLiteral("ok")},
        {.name = "references of a deal",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The list is a bare JSON array with no envelope or totals, unlike the list of value
             // maps.
             co_return dealValueStatus((co_await e.listSalesReferences(QStringLiteral("d-1"))).first());
         },
         .reply = FakeReply::json(200, "[" + dealValueReference + "]"),
         .method = "GET",
         .path = "/api/sales-references",
         .query = {{"dealId", "d-1"}},
         .result = QStringLiteral("requested")},
        {.name = "reference create answers the reference",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Creation unwraps the reference from its envelope, while the later steps on a
             // reference expect it bare. The next rows keep these two shapes apart.
             co_return (co_await e.createSalesReference(dealValueReferenceInsert())).id;
         },
         .reply = FakeReply::json(201, dealValueReferenceAnswer()),
         .method = "POST",
         .path = "/api/sales-references",
         .absent = {"Idempotency-Key"},
         .body = dealValueReferenceInsertJson,
         .result = QStringLiteral("r-1")},
        {.name = "reference create with a key",
         .call = [](E& e) -> QCoro::Task<QString> {
             // As with the other creations, a key adds the header and leaves the body unchanged.
             co_return (co_await e.createSalesReference(dealValueReferenceInsert(), dealValueKey)).id;
         },
         .reply = FakeReply::json(201, dealValueReferenceAnswer()),
         .method = "POST",
         .path = "/api/sales-references",
         .present = {"Idempotency-Key"},
         .body = dealValueReferenceInsertJson,
         .result = QStringLiteral("r-1")},
        {.name = "request posts {} and reads the bare reference",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The step needs no data, yet it posts {} and not an empty body. The answer is the
             // reference itself at the top level.
             co_return dealValueStatus(co_await e.requestSalesReference(QStringLiteral("r-1")));
         },
         .reply = FakeReply::json(200, dealValueReference),
         .method = "POST",
         .path = "/api/sales-references/r-1/request",
         .body = QByteArray("{}"),
         .result = QStringLiteral("requested")},
        {.name = "request answered with a mutation answer is decoding",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The counterpart of the row above: here the reference sits under "reference", so its
             // members are missing at the top level. The call must report decoding and not quietly
             // accept the envelope of a creation.
             co_return dealValueStatus(co_await e.requestSalesReference(QStringLiteral("r-1")));
         },
         .reply = FakeReply::json(200, dealValueReferenceAnswer()),
         .method = "POST",
         .path = "/api/sales-references/r-1/request",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "receive carries the content",
         .call = [](E& e) -> QCoro::Task<QString> {
             // This reply is written out because the shared record says "requested". With that
             // record the row could not tell a status read from the answer from one left
             // unchanged.
             co_return dealValueStatus(
                 co_await e.receiveSalesReference(QStringLiteral("r-1"), QStringLiteral("Ottimo servizio")));
         },
         .reply = FakeReply::json(200,
                                  R"({"id":"r-1","workspaceId":"ws-1","dealId":"d-1","type":"testimonial",)"
                                  R"("status":"received","content":"Ottimo servizio",)"
                                  R"("createdAt":1764000000000,"updatedAt":1764000000000})"),
         .method = "POST",
         .path = "/api/sales-references/r-1/receive",
         .body = QByteArray(R"({"content":"Ottimo servizio"})"),
         .result = QStringLiteral("received")},
        {.name = "decline posts {}",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The shared record still says "requested" after the decline, so the row compares the
             // id and makes no statement about the status.
             co_return (co_await e.declineSalesReference(QStringLiteral("r-1"))).id;
         },
         .reply = FakeReply::json(200, dealValueReference),
         .method = "POST",
         .path = "/api/sales-references/r-1/decline",
         .body = QByteArray("{}"),
         .result = QStringLiteral("r-1")},
        {.name = "use names the deal, id with / space é % ?",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Two identifiers travel in different places: the reference in the path,
             // percent-encoded, and the deal in the body under usedInDealId, as plain JSON text.
             co_return (co_await e.useSalesReference(QStringLiteral("a/b c\u00e9%?"), QStringLiteral("d-9"))).id;
         },
         .reply = FakeReply::json(200, dealValueReference),
         .method = "POST",
         .path = "/api/sales-references/a%2Fb%20c%C3%A9%25%3F/use",
         .body = QByteArray(R"({"usedInDealId":"d-9"})"),
         .result = QStringLiteral("r-1")},
        {.name = "reference delete",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_await e.deleteSalesReference(QStringLiteral("r-1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "DELETE",
         .path = "/api/sales-references/r-1",
         .result = QStringLiteral("ok")},
        {.name = "404 is notFound",
         .call = [](E& e) -> QCoro::Task<QString> {
             // If the call swallowed the 404, the coroutine would go on to return "ok" and the row
             // would see a result where it expects an error.
             co_await e.deleteWowMoment(QStringLiteral("w-9"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "DELETE",
         .path = "/api/wow-moments/w-9",
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A conflict has no kind of its own like notFound; it falls under the general http
             // kind. The reply has a JSON body with a non-ASCII letter, and that must not turn the
             // failure into a decoding one.
             co_return (co_await e.useSalesReference(QStringLiteral("r-1"), QStringLiteral("d-9"))).id;
         },
         .reply = FakeReply::json(409, R"({"error":"già usata"})"),
         .method = "POST",
         .path = "/api/sales-references/r-1/use",
         .body = QByteArray(R"({"usedInDealId":"d-9"})"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A success status is not enough when the content type is text/html, as it might be
             // from a login or proxy page. The kind differs from decoding, so callers can tell a
             // wrong sort of answer from broken JSON.
             co_return QString::number((co_await e.listWowMoments(QStringLiteral("d-1"))).size());
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/wow-moments",
         .query = {{"dealId", "d-1"}},
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.createWowMoment(dealValueWowInsert())).id; },
         .reply = FakeReply::json(201, R"({"wowMoment":{)"),
         .method = "POST",
         .path = "/api/wow-moments",
         .body = dealValueWowInsertJson,
         .error = APIError::Kind::decoding},
    };
    // The rows run in list order on the one endpoints object of the fixture, so several of them
    // exercise the same route one after another.
    for (const DealValueRow& row : rows)
        runRow(value, row);
}

// The table checks that the header is there; this test checks that it holds the caller's own key
// in the expected spelling, and not one generated inside the call.
TEST_F(DealValueEndpointsTable, KeyedCreationsSendTheCallersKey)
{
    // Both routes get their replies before either call is run, since the calls need an answer
    // waiting for them.
    crm.route("POST", "/api/value-maps").reply(FakeReply::json(201, dealValueMapAnswer()));
    crm.route("POST", "/api/sales-references").reply(FakeReply::json(201, dealValueReferenceAnswer()));
    run(value.createValueMap(dealValueMapInsert(), dealValueKey));
    run(value.createSalesReference(dealValueReferenceInsert(), dealValueKey));
    const auto requests = crm.requests();
    // ASSERT ends the test when the count is wrong. With EXPECT, an empty list would skip the loop
    // below and leave the header comparison undone.
    ASSERT_EQ(requests.size(), 2);
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Idempotency-Key"), dealValueKeyText);
}

// An id that is empty or made of dots alone cannot be a path segment, and percent-encoding does
// not help because the dot is an unreserved character. Such ids have to be refused before a
// request is built.
TEST_F(DealValueEndpointsTable, RefusedIdentifiersSendNothing)
{
    using E = DealValueEndpoints;
    const QList<RefusedRow<E>> rows{
        {.name = "empty value map",
         .call = [](E& e) -> QCoro::Task<QString> {
             // With an empty id the path would end in /api/value-maps/ and address the collection
             // instead of one record, which matters most for a delete.
             co_await e.deleteValueMap(QString());
             co_return QString();
         }},
        {.name = "dot wow moment",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A segment of one dot is dropped when a URL is normalised, so /api/wow-moments/.
             // would no longer name a record. The empty braces are a patch with nothing set; the
             // refusal comes from the id.
             co_return (co_await e.updateWowMoment(QStringLiteral("."), {})).wowMoment.id;
         }},
        {.name = "dot dot reference to use",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Two dots climb a level: /api/sales-references/../use would normalise to /api/use,
             // another route altogether.
             co_return (co_await e.useSalesReference(QStringLiteral(".."), QStringLiteral("d-1"))).id;
         }},
    };
    for (const auto& row : rows)
        runRefused(value, row);
}

} // namespace
} // namespace talvo::net::testing
