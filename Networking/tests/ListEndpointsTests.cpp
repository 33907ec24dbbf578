/*
 * Drives the list endpoints against a fake service and pins down both directions: the request that
 * goes out, and the value or error that comes back. The large table folds each typed answer into a
 * short string, so one row type can cover calls with different return types, and a row expects
 * either that string or an error kind. Smaller tests then cover the rounding of If-Match, the text
 * of the idempotency key, the two-minute limit of bulk runs and arguments refused before anything
 * is sent. The last test needs no client and decodes answer records straight from JSON.
 */
#include "Networking/Endpoints/Lists.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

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
// The same UUID as listsKey in the form the header must carry: upper case and without braces.
// Change both together.
const QByteArray listsKeyText = "7D3E1F20-8A4B-4C5D-9E6F-0A1B2C3D4E5F";
// The service answers a repeated key with its first answer: each row of a
// table takes a key of its own.
QUuid listsFreshKey() { return QUuid::createUuid(); }

// Shared by many rows: the id l1, the name Clienti and the two dates are enough for a list to
// decode. Rows that read back "l1" or "Clienti" depend on these values.
const QByteArray listsOneList = R"({"id":"l1","name":"Clienti","createdAt":0,"updatedAt":1000})";
// A run that stopped early, with one success and one failure. The row that uses it reads the
// second result's error and the rate-limit flag, so the order of the results matters.
const QByteArray listsRunAnswer = R"({"entityType":"contact","action":"add_tag","processed":2,"succeeded":1,)"
                                  R"("failed":1,"skipped":0,"remaining":["c3"],"stoppedForBudget":false,)"
                                  R"("stoppedForRateLimit":true,"results":[{"ok":true,"id":"c1"},)"
                                  R"({"ok":false,"id":"c2","action":"add_tag","error":"bloccato","skipped":false}]})";

// Built outside the coroutines: GCC 12 cannot keep an initializer list in a
// coroutine frame.
QStringList listsOneMember() { return QStringList(QStringLiteral("c1")); }

// Expected bodies take the definition from the same encoder the models use. The rows therefore
// check where the definition sits in the body, not how a definition itself is written.
QByteArray listsDefinitionJson() { return encodeJson(models::ListDefinition{}); }

class ListEndpointsTable : public EndpointTableTest<ListEndpoints> {
protected:
    // Built from the base class's client, which exists by then because bases are initialised
    // before members.
    ListEndpoints lists{client};
};

TEST_F(ListEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Designated initializers must follow the order in which the row type declares its fields, so
    // a new row has to keep this order too. Optional parts such as the query, headers and body are
    // given only where a row has something to say about them.
    const QList<ListsRow> rows{
        {.name = "lists: unknown type, no kind, empty query, archived off: only limit",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The size is followed by the first id, so one list with id l1 gives "1l1". value(0)
             // returns a default list when nothing was found, so an empty answer fails the
             // comparison instead of reading out of range.
             const auto found = co_await e.listLists(CrmListEntityType::unknown, std::nullopt, QString(), false, 50);
             co_return QString::number(found.size()) + found.value(0).id;
         },
         .reply = FakeReply::json(200, "[" + listsOneList + "]"),
         .method = "GET",
         .path = "/api/lists",
         .query = {{"limit", "50"}},
         .result = QStringLiteral("1l1")},
        {.name = "lists: every filter, archived as 1",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The leading space of " acme" must arrive unchanged: the search text is not trimmed.
             // The flag goes out as 1 when true and is left out when false, as the other list rows
             // show.
             co_return QString::number((co_await e.listLists(CrmListEntityType::company, CrmListKind::static_,
                                                             QStringLiteral(" acme"), true, 10))
                                           .size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/lists",
         .query =
             {{"limit", "10"}, {"entityType", "company"}, {"kind", "static"}, {"q", " acme"}, {"includeArchived", "1"}},
         .result = QStringLiteral("0")},
        {.name = "lists: an unknown kind is no filter",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Passing CrmListKind::unknown and passing no kind give the same query, so a kind
             // this client cannot name does not narrow the search.
             co_return QString::number(
                 (co_await e.listLists(CrmListEntityType::contact, CrmListKind::unknown, std::nullopt, false, 5))
                     .size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/lists",
         .query = {{"limit", "5"}, {"entityType", "contact"}},
         .result = QStringLiteral("0")},
        {.name = "lists: one bad list fails the call",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The second element has an id but no name or dates. This call is strict: the good
             // first list is not returned alone, unlike with decodeLenientList.
             co_return QString::number(
                 (co_await e.listLists(std::nullopt, std::nullopt, std::nullopt, false, 5)).size());
         },
         .reply = FakeReply::json(200, "[" + listsOneList + R"(,{"id":"l2"}])"),
         .method = "GET",
         .path = "/api/lists",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::decoding},
        {.name = "lists: an object is decoding",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The array must be the top level of the answer. A wrapper object is a decoding error
             // even when the list inside it is empty.
             co_return QString::number(
                 (co_await e.listLists(std::nullopt, std::nullopt, std::nullopt, false, 5)).size());
         },
         .reply = FakeReply::json(200, R"({"lists":[]})"),
         .method = "GET",
         .path = "/api/lists",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::decoding},
        {.name = "one list, id with / space é % ?",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The id must stay a single path segment. The slash becomes %2F so it cannot split
             // the path, the question mark %3F so it cannot start a query, the percent sign %25,
             // the space %20, and é its two UTF-8 bytes, %C3%A9.
             co_return (co_await e.getList(QStringLiteral("a/b c\u00e9%?"), 25)).list.name;
         },
         .reply = FakeReply::json(200, R"({"list":)" + listsOneList + R"(,"members":{"items":[]}})"),
         .method = "GET",
         .path = "/api/lists/a%2Fb%20c%C3%A9%25%3F",
         .query = {{"limit", "25"}},
         .result = QStringLiteral("Clienti")},
        {.name = "members: an empty cursor is not sent",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The total comes from the answer and is not counted from the page: one item arrives,
             // yet the result is 7. An empty cursor is treated like no cursor, so the query holds
             // only the limit.
             co_return QString::number((co_await e.listMembers(QStringLiteral("l1"), QString(), 30)).total);
         },
         .reply = FakeReply::json(200, R"({"items":[{"id":"c1"}],"total":7})"),
         .method = "GET",
         .path = "/api/lists/l1/members",
         .query = {{"limit", "30"}},
         .result = QStringLiteral("7")},
        {.name = "members: the cursor of the next page",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The answer has no nextCursor, which reads as nullopt and marks the last page;
             // value_or turns that into "none".
             co_return (co_await e.listMembers(QStringLiteral("l1"), QStringLiteral("p2"), 30))
                 .nextCursor.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"items":[],"total":0})"),
         .method = "GET",
         .path = "/api/lists/l1/members",
         .query = {{"limit", "30"}, {"cursor", "p2"}},
         .result = QStringLiteral("none")},
        {.name = "fields of unknown send unknown",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Here the unknown type is sent as text, whereas listLists drops it. The two calls
             // must not share one rule for this value.
             co_return QString::number((co_await e.listFields(CrmListEntityType::unknown)).fieldDescriptors.size());
         },
         .reply = FakeReply::json(200, R"({"entityType":"unknown","fields":[{"field":"city"}]})"),
         .method = "GET",
         .path = "/api/lists/fields",
         .query = {{"entityType", "unknown"}},
         .result = QStringLiteral("1")},
        {.name = "preview: only the count",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The sample in the answer is ignored and the bare count is returned. A preview takes
             // no key, so the Idempotency-Key header must be missing.
             co_return QString::number(co_await e.previewList(CrmListEntityType::contact, models::ListDefinition{}));
         },
         .reply = FakeReply::json(200, R"({"count":12,"sample":[]})"),
         .method = "POST",
         .path = "/api/lists/preview",
         .absent = {"Idempotency-Key"},
         .body = R"({"entityType":"contact","definition":)" + listsDefinitionJson() + "}",
         .result = QStringLiteral("12")},
        {.name = "preview record without a source: the same body",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // A source of nullopt leaves __source out, so the body equals that of previewList.
             // The result joins count and sample size: 12 and one contact give "12/1".
             const auto preview =
                 co_await e.previewListResult(CrmListEntityType::contact, models::ListDefinition{}, std::nullopt);
             co_return QString::number(preview.count) + QLatin1Char('/') + QString::number(preview.sample.size());
         },
         .reply = FakeReply::json(200, R"({"count":12,"sample":[{"id":"c1"}]})"),
         .method = "POST",
         .path = "/api/lists/preview",
         .body = R"({"entityType":"contact","definition":)" + listsDefinitionJson() + "}",
         .result = QStringLiteral("12/1")},
        {.name = "preview record with a source under __source",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The answer carries no sample and still decodes, so only the count is needed here.
             co_return QString::number((co_await e.previewListResult(CrmListEntityType::company,
                                                                     models::ListDefinition{}, QStringLiteral("chat")))
                                           .count);
         },
         .reply = FakeReply::json(200, R"({"count":0})"),
         .method = "POST",
         .path = "/api/lists/preview",
         .body = R"({"entityType":"company","definition":)" + listsDefinitionJson() + R"(,"__source":"chat"})",
         .result = QStringLiteral("0")},
        {.name = "create: name, type and kind only, with the key",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // With no definition and no source, both keys are left out of the body instead of
             // being sent as null. The call unwraps the "list" object of the answer before it
             // returns.
             co_return (co_await e.createList(QStringLiteral("Clienti"), CrmListEntityType::contact,
                                              CrmListKind::static_, std::nullopt, std::nullopt, listsFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(201, R"({"list":)" + listsOneList + "}"),
         .method = "POST",
         .path = "/api/lists",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"name":"Clienti","entityType":"contact","kind":"static"})"),
         .result = QStringLiteral("l1")},
        {.name = "create: an answer without its list is decoding",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The reply is a valid list but lacks the outer "list" object, and the call must not
             // accept the bare form. The row also covers the full body, with definition and
             // __source in place.
             co_return (co_await e.createList(QStringLiteral("Clienti"), CrmListEntityType::contact,
                                              CrmListKind::dynamic, models::ListDefinition{}, QStringLiteral("chat"),
                                              listsFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(201, listsOneList),
         .method = "POST",
         .path = "/api/lists",
         .present = {"Idempotency-Key"},
         .body = R"({"name":"Clienti","entityType":"contact","kind":"dynamic","definition":)" + listsDefinitionJson()
             + R"(,"__source":"chat"})",
         .error = APIError::Kind::decoding},
        {.name = "update the definition under If-Match",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // This row is about which headers exist; the text of If-Match is checked in
             // IfMatchIsMillisecondsHalvesAwayFromZero. 0.25 seconds is there to show that a date
             // with a fraction is accepted.
             co_return (co_await e.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                                        Date::fromSecondsSince1970(0.25), listsFreshKey()))
                 .name;
         },
         .reply = FakeReply::json(200, R"({"list":)" + listsOneList + "}"),
         .method = "PATCH",
         .path = "/api/lists/l1",
         .present = {"Idempotency-Key", "If-Match"},
         .absent = {"X-CRM-If-Match"},
         .body = R"({"definition":)" + listsDefinitionJson() + "}",
         .result = QStringLiteral("Clienti")},
        {.name = "archive: an empty 204",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The call returns no value, so reaching the fixed "ok" is the proof that it did not
             // throw.
             co_await e.archiveList(QStringLiteral("l1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "DELETE",
         .path = "/api/lists/l1",
         .result = QStringLiteral("ok")},
        {.name = "archive: JSON of any shape",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The answer's content is not decoded into a record: an array passes just as the
             // empty 204 does.
             co_await e.archiveList(QStringLiteral("l1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "[1,2]"),
         .method = "DELETE",
         .path = "/api/lists/l1",
         .result = QStringLiteral("ok")},
        {.name = "archive: an HTML page is not success",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Status 200 is not enough. A login page served as HTML must surface as an error, or
             // the caller would take the list for archived.
             co_await e.archiveList(QStringLiteral("l1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::bytes(200, "<html>accedi</html>", "text/html"),
         .method = "DELETE",
         .path = "/api/lists/l1",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "remove members: an empty choice is []",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Removing nobody sends memberIds as an empty array and never leaves the key out. The
             // enrol call below reads a missing memberIds as the whole list, so the two must not
             // be mixed up. The answer here is a plain word, and that counts as success.
             co_await e.removeListMembers(QStringLiteral("l1"), {});
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "fatto"),
         .method = "DELETE",
         .path = "/api/lists/l1/members",
         .body = QByteArray(R"({"memberIds":[]})"),
         .result = QStringLiteral("ok")},
        {.name = "enrol the whole list: only the action",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // An empty selection means every member: memberIds is left out, not sent as []. A
             // caller whose user has chosen nobody must therefore not make this call. The result
             // joins succeeded and remaining, 3 and c9, into "3c9".
             const auto run = co_await e.enrollListInSequence(QStringLiteral("l1"), QStringLiteral("s1"), QStringList(),
                                                              listsFreshKey());
             co_return QString::number(run.succeeded) + run.remaining.join(QLatin1Char(','));
         },
         .reply = FakeReply::json(200,
                                  R"({"succeeded":3,"processed":4,"remaining":["c9"],"stoppedForBudget":false,)"
                                  R"("stoppedForRateLimit":false})"),
         .method = "POST",
         .path = "/api/lists/l1/bulk",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1"}})"),
         .result = QStringLiteral("3c9")},
        {.name = "enrol chosen members",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // One chosen member is enough to bring memberIds into the body. The processed count
             // is read here, where the row above reads succeeded.
             co_return QString::number((co_await e.enrollListInSequence(QStringLiteral("l1"), QStringLiteral("s1"),
                                                                        listsOneMember(), listsFreshKey()))
                                           .processed);
         },
         .reply = FakeReply::json(200,
                                  R"({"succeeded":1,"processed":1,"remaining":[],"stoppedForBudget":false,)"
                                  R"("stoppedForRateLimit":false})"),
         .method = "POST",
         .path = "/api/lists/l1/bulk",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1"},"memberIds":["c1"]})"),
         .result = QStringLiteral("1")},
        {.name = "bulk run: an empty id list is still sent",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Unlike the enrol calls, this one sends its empty ids as [], so an empty choice
             // stays empty and does not widen to everything.
             const ListBulkRunResponse run = co_await e.bulkListAction(
                 QStringLiteral("contact"), {}, ListBulkActionBody::addTag(QStringLiteral("vip")), listsFreshKey());
             // Two results, the error of the second and the flag give "2bloccato/stop". at(1)
             // needs two results, which listsRunAnswer supplies.
             co_return QString::number(run.results.size()) + run.results.at(1).error.value_or(QString())
                 + (run.stoppedForRateLimit ? QStringLiteral("/stop") : QString());
         },
         .reply = FakeReply::json(200, listsRunAnswer),
         .method = "POST",
         .path = "/api/lists/bulk",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"entityType":"contact","ids":[],"action":{"type":"add_tag","tag":"vip"}})"),
         .result = QStringLiteral("2bloccato/stop")},
        {.name = "bulk run: an answer without results is decoding",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The answer has its counts, flags and remaining list but no results array. For this
             // record results is required, so the whole answer is refused although the run itself
             // succeeded.
             co_return (co_await e.bulkListAction(QStringLiteral("company"), QStringList(QStringLiteral("k1")),
                                                  ListBulkActionBody::resumeOutreach, listsFreshKey()))
                 .action;
         },
         .reply = FakeReply::json(200,
                                  R"({"entityType":"company","action":"resume_outreach","processed":1,"succeeded":1,)"
                                  R"("failed":0,"skipped":0,"remaining":[],"stoppedForBudget":false,)"
                                  R"("stoppedForRateLimit":false})"),
         .method = "POST",
         .path = "/api/lists/bulk",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"entityType":"company","ids":["k1"],"action":{"type":"resume_outreach"}})"),
         .error = APIError::Kind::decoding},
        {.name = "auto-enrol read, id with / space é % ?",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // A wrongly typed setting does not fail the read. The string "yes" is not a boolean,
             // so enabled falls back to false and the text is "l1/off", and the numeric sequenceId
             // does no harm either. The path escapes the id as getList does.
             const ListAutoEnrollState state = co_await e.getListAutoEnroll(QStringLiteral("a/b c\u00e9%?"));
             co_return state.listId + (state.enabled ? QStringLiteral("/on") : QStringLiteral("/off"));
         },
         .reply = FakeReply::json(200, R"({"listId":"l1","enabled":"yes","sequenceId":7})"),
         .method = "GET",
         .path = "/api/lists/a%2Fb%20c%C3%A9%25%3F/auto-enroll",
         .result = QStringLiteral("l1/off")},
        {.name = "auto-enrol read without a list id is decoding",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // listId is the one field this record cannot do without; everything else has a
             // fallback.
             co_return (co_await e.getListAutoEnroll(QStringLiteral("l1"))).listId;
         },
         .reply = FakeReply::json(200, R"({"enabled":true})"),
         .method = "GET",
         .path = "/api/lists/l1/auto-enroll",
         .error = APIError::Kind::decoding},
        {.name = "auto-enrol off drops the sequence",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The caller passes s1 together with false, and the body must hold only enabled.
             // Sending the sequence as well would tie it to a list whose auto-enrolment is being
             // switched off.
             co_return (
                 co_await e.setListAutoEnroll(QStringLiteral("l1"), false, QStringLiteral("s1"), listsFreshKey()))
                 .sequenceId.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"listId":"l1","enabled":false})"),
         .method = "PUT",
         .path = "/api/lists/l1/auto-enroll",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"enabled":false})"),
         .result = QStringLiteral("none")},
        {.name = "auto-enrol on with a sequence",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Switched on, the same call sends the sequence too. The name is not part of the
             // request, so "Benvenuto" can only come from the answer.
             co_return (co_await e.setListAutoEnroll(QStringLiteral("l1"), true, QStringLiteral("s1"), listsFreshKey()))
                 .sequenceName.value_or(QStringLiteral("none"));
         },
         .reply =
             FakeReply::json(200, R"({"listId":"l1","enabled":true,"sequenceId":"s1","sequenceName":"Benvenuto"})"),
         .method = "PUT",
         .path = "/api/lists/l1/auto-enroll",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"enabled":true,"sequenceId":"s1"})"),
         .result = QStringLiteral("Benvenuto")},
        {.name = "enrol current members: an answer {} reads as nothing done",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Missing counts read as 0, a missing remaining as empty and a missing flag as false,
             // so the sum is 0 and the text "0/go". The request differs from enrollListInSequence
             // by skipEnrolled, which is set to true inside the action.
             const ListAutoEnrollBulkResult run = co_await e.enrollCurrentListMembers(
                 QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, listsFreshKey());
             co_return QString::number(run.succeeded + run.skipped + run.remaining.size())
                 + (run.stoppedForRateLimit ? QStringLiteral("/stop") : QStringLiteral("/go"));
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/lists/l1/bulk",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1","skipEnrolled":true}})"),
         .result = QStringLiteral("0/go")},
        {.name = "enrol current members: an array answer is decoding",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The tolerance for missing fields ends at the top level: the answer must be an
             // object. An array is a decoding error, not a run that did nothing.
             co_return QString::number((co_await e.enrollCurrentListMembers(QStringLiteral("l1"), QStringLiteral("s1"),
                                                                            listsOneMember(), listsFreshKey()))
                                           .succeeded);
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "POST",
         .path = "/api/lists/l1/bulk",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"action":{"type":"enroll","sequenceId":"s1","skipEnrolled":true},"memberIds":["c1"]})"),
         .error = APIError::Kind::decoding},
        {.name = "404 is notFound",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // 404 has an error kind of its own, unlike the 409 in the next row, so callers can
             // tell a missing list from other failures.
             co_return (co_await e.getList(QStringLiteral("l9"), 1)).list.id;
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/lists/l9",
         .query = {{"limit", "1"}},
         .error = APIError::Kind::notFound},
        {.name = "a stale version is the client's error for its status",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The conflict is not turned into a special kind: a caller that wants to reload after
             // a stale version has to look at the status behind the http kind.
             co_return (co_await e.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                                        Date::fromSecondsSince1970(1), listsFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(409, R"({"error":"stale"})"),
         .method = "PATCH",
         .path = "/api/lists/l1",
         .present = {"If-Match"},
         .body = R"({"definition":)" + listsDefinitionJson() + "}",
         .error = APIError::Kind::http},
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
    // Seconds are multiplied by 1000 and rounded to a whole number. 0.0025 gives 2.5 and must
    // become 3, and -0.0025 must become -3; cutting off the fraction or rounding halves to even
    // would give 2 and -2. 1700000000.1234 gives 1700000000123.4 and drops to 1700000000123, which
    // also shows that large values are not written with an exponent.
    const QList<Case> cases{
        {0.25, "250"}, {0.0025, "3"}, {-0.0025, "-3"}, {1700000000.1234, "1700000000123"}, {0, "0"},
    };
    // One route serves all the cases. Their replies are identical, so sharing listsKey between
    // them does no harm.
    crm.route("PATCH", "/api/lists/l1").reply(FakeReply::json(200, R"({"list":)" + listsOneList + "}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        run(lists.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                       Date::fromSecondsSince1970(c.seconds), listsKey));
        // The call above has finished, so the last recorded request belongs to this case.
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
    // Both calls must reach the service; the client may not swallow the second because its key is
    // known. The check also guards the two index reads below.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), listsKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), listsKeyText);
}

TEST_F(ListEndpointsTable, BulkRunsWaitTwoMinutes)
{
    using namespace std::chrono_literals;
    // Kept apart from the table above because these calls get no answer in time: only the call and
    // a name for the trace are needed.
    struct Case {
        const char* name;
        std::function<QCoro::Task<QString>(ListEndpoints&)> call;
    };
    const QList<Case> cases{
        {.name = "bulk action",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return (
                 co_await e.bulkListAction(QStringLiteral("contact"), {}, ListBulkActionBody::resumeOutreach, listsKey))
                 .action;
         }},
        {.name = "current members",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrollCurrentListMembers(QStringLiteral("l1"), QStringLiteral("s1"),
                                                                            std::nullopt, listsKey))
                                           .succeeded);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected limit is 120 seconds for both calls. The lambda refers to c and lists,
        // which both outlive the wait. A call that fell back to another limit would fail here.
        expectTimeOutAt(
            crm, network, clock, [&] { return c.call(lists); }, 120s);
    }
}

TEST_F(ListEndpointsTable, RefusedIdentifiersAndDatesSendNothing)
{
    // Makes a call for a given date, so three rows can differ only in the number. NaN and infinity
    // have no whole number of milliseconds, and 1e17 seconds are 1e20 milliseconds, beyond the
    // 64-bit maximum of about 9.2e18.
    const auto update = [](double seconds) {
        // The captured number lives in the lambda object, not in the coroutine it starts, so the
        // lambda must outlive the task. The rows table keeps it until the loop is done.
        return [seconds](ListEndpoints& e) -> QCoro::Task<QString> {
            co_return (co_await e.updateListDefinition(QStringLiteral("l1"), models::ListDefinition{},
                                                       Date::fromSecondsSince1970(seconds), listsKey))
                .id;
        };
    };
    const QList<RefusedRow<ListEndpoints>> rows{
        {.name = "empty list",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // An empty id would leave no segment after /api/lists/, which points at the
             // collection and no longer at one list.
             co_return (co_await e.getList(QString(), 1)).list.id;
         }},
        {.name = "dot members",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // A segment of one dot is dropped when a URL is normalised, so this would no longer
             // name a member list. Dots are unreserved characters and percent-encoding does not
             // protect them, so the id has to be refused.
             co_return (co_await e.listMembers(QStringLiteral("."), std::nullopt, 1)).nextCursor.value_or(QString());
         }},
        {.name = "dot dot archive",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // Two dots are worse, as normalising also removes the segment before them: a DELETE
             // on /api/lists/.. would end up above the lists.
             co_await e.archiveList(QStringLiteral(".."));
             co_return QString();
         }},
        {.name = "empty auto-enrol list",
         .call = [](ListEndpoints& e) -> QCoro::Task<QString> {
             // The id is empty in the middle of a path here, with auto-enroll after it, so the
             // check may not depend on the id being the last segment.
             co_return (co_await e.setListAutoEnroll(QString(), true, std::nullopt, listsKey)).listId;
         }},
        {.name = "If-Match not a number", .call = update(std::nan(""))},
        {.name = "If-Match infinite", .call = update(std::numeric_limits<double>::infinity())},
        {.name = "If-Match beyond 64 bits", .call = update(1e17)},
    };
    for (const auto& row : rows)
        runRefused(lists, row);
}

TEST(ListRecords, RunAndOutreachAnswersReadAsTheServiceWrites)
{
    // Absent optional fields stay nullopt; they do not become empty strings or false.
    const auto item = decodeJson<ListBulkItemResult>(QByteArray(R"({"ok":true,"id":"c1"})"));
    EXPECT_EQ(item, (ListBulkItemResult{true, QStringLiteral("c1"), std::nullopt, std::nullopt, std::nullopt}));
    // This record is strict even about its optional fields: a skipped of the wrong type fails the
    // decode and is not ignored.
    EXPECT_THROW(decodeJson<ListBulkItemResult>(QByteArray(R"({"ok":true,"id":"c1","skipped":"no"})")), DecodeError);

    // This record follows the opposite rule: no field is required, so {} equals a default record.
    const auto empty = decodeJson<OutreachContactMutationResult>(QByteArray("{}"));
    EXPECT_EQ(empty, OutreachContactMutationResult{});
    // One bad value must not cost the others. The string "2" is not converted to a number and
    // reads as nullopt, while archivedTasks, the task id and the contact are kept.
    const auto mixed = decodeJson<OutreachContactMutationResult>(
        R"({"contact":)" + models::testing::kContactJson
        + R"(,"cancelledEnrollments":"2","archivedTasks":3,"materializedTaskId":"t1"})");
    // Stops the test before the optional is dereferenced on the next line.
    ASSERT_TRUE(mixed.contact);
    EXPECT_EQ(mixed.contact->id, QStringLiteral("c-12"));
    EXPECT_EQ(mixed.cancelledEnrollments, std::nullopt);
    EXPECT_EQ(mixed.archivedTasks, 3);
    EXPECT_EQ(mixed.materializedTaskId, QStringLiteral("t1"));
    // A contact that cannot be decoded is dropped as a unit, and the count next to it survives.
    // Callers must be ready for a result without a contact even when the service sent one.
    const auto badContact =
        decodeJson<OutreachContactMutationResult>(QByteArray(R"({"contact":{"id":7},"archivedTasks":1})"));
    EXPECT_EQ(badContact.contact, std::nullopt);
    EXPECT_EQ(badContact.archivedTasks, 1);
    // As with the run result, the fallbacks apply to fields only; an answer that is no object
    // still throws.
    EXPECT_THROW(decodeJson<OutreachContactMutationResult>(QByteArray("[]")), DecodeError);

    // Without the enabled key the state reads as off, so a sparse answer cannot make
    // auto-enrolment look active.
    const auto state = decodeJson<ListAutoEnrollState>(QByteArray(R"({"listId":"l1"})"));
    EXPECT_EQ(state, (ListAutoEnrollState{QStringLiteral("l1"), false, std::nullopt, std::nullopt, std::nullopt}));
    // The fallback does not extend to listId: a number there throws, just as a missing id does.
    EXPECT_THROW(decodeJson<ListAutoEnrollState>(QByteArray(R"({"listId":4})")), DecodeError);

    // One element of the wrong type empties the whole remaining list: ["a",1,"b"] becomes {}, not
    // {"a","b"}. Dropping only the 1, as decodeLenientList would, breaks this expectation. The
    // null skipped reads as 0, and succeeded and the flag keep their values.
    const auto mixedRun =
        decodeJson<ListAutoEnrollBulkResult>(QByteArray(R"({"succeeded":2,"skipped":null,"remaining":["a",1,"b"],)"
                                                        R"("stoppedForRateLimit":true})"));
    EXPECT_EQ(mixedRun, (ListAutoEnrollBulkResult{2, 0, {}, true}));
    // The counterpart: with strings only, the list is kept in order. The text "3" is not
    // converted, so skipped is 0, and the absent succeeded and flag read as 0 and false.
    const auto keptRun = decodeJson<ListAutoEnrollBulkResult>(QByteArray(R"({"remaining":["a","b"],"skipped":"3"})"));
    EXPECT_EQ(keptRun, (ListAutoEnrollBulkResult{0, 0, {QStringLiteral("a"), QStringLiteral("b")}, false}));
}

} // namespace
} // namespace talvo::net::testing
