/*
 * Checks the calls for custom fields, pipelines, verticals and feature flags, mostly through a
 * table of rows handed one by one to the shared runner. A row pairs a call with a canned reply,
 * the request it must produce, and either the text the call returns or the kind of error it
 * raises. Each call reduces its decoded answer to a short string, so answers of different types
 * fit one table. Two further tests cover the text kept from a conflict and identifiers refused
 * before sending.
 */
#include "Networking/Endpoints/WorkspaceConfig.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using WorkspaceConfigRow = EndpointRow<WorkspaceConfigEndpoints>;

// A complete definition. It is used bare inside list replies and wrapped by the function below for
// replies to changes, so both shapes share the same content.
const QByteArray workspaceConfigField =
    R"({"id":"cf-1","workspaceId":"ws-1","entityType":"contact","key":"taglia","label":"Taglia",)"
    R"("fieldType":"select","options":["S","M"],"required":false,"sortOrder":2,"archived":false,)"
    R"("createdAt":1750000000000,"updatedAt":1750000000000})";
// Archived is true here so that the delete row can show that the flag is decoded, not left at a
// default. Used bare, this also serves as a wrong answer to a delete, which expects the wrapped
// form.
const QByteArray workspaceConfigVertical =
    R"({"id":"v-1","label":"Sanità","color":"teal","icon":"cross","sortOrder":1,"archived":true})";

// Changes are answered with the object under a named key beside an audit id, and the calls hand
// back just the object.
QByteArray workspaceConfigFieldAnswer() { return R"({"definition":)" + workspaceConfigField + R"(,"auditId":"a-1"})"; }
QByteArray workspaceConfigVerticalAnswer()
{
    return R"({"vertical":)" + workspaceConfigVertical + R"(,"auditId":"a-2"})";
}

// Sets five fields and leaves the others alone; the create row checks that the unset ones do not
// appear in the body.
models::CustomFieldDefinitionInsert workspaceConfigInsert()
{
    models::CustomFieldDefinitionInsert insert;
    insert.entityType = QStringLiteral("contact");
    insert.key = QStringLiteral("taglia");
    insert.label = QStringLiteral("Taglia");
    insert.fieldType = QStringLiteral("select");
    insert.options = QStringList{QStringLiteral("S"), QStringLiteral("M")};
    return insert;
}

class WorkspaceConfigEndpointsTable : public EndpointTableTest<WorkspaceConfigEndpoints> {
protected:
    // The client belongs to the base class, so it is already constructed when this member is
    // initialized from it.
    WorkspaceConfigEndpoints config{client};
};

TEST_F(WorkspaceConfigEndpointsTable, CallsSendWhatTheServiceExpects)
{
    using E = WorkspaceConfigEndpoints;
    // Members left out of a row keep their defaults. Those present must follow the order in which
    // the row type declares them, as designated initializers require.
    const QList<WorkspaceConfigRow> rows{
        {.name = "custom fields: empty contact and the flag off send only the entity type",
         .call = [](E& e) -> QCoro::Task<QString> {
             // An empty contact id and a false flag are both dropped from the query instead of
             // being sent as "contactId=" or "includeArchived=false". The next row expects the
             // same for an absent contact.
             co_return QString::number(
                 (co_await e.listCustomFields(QStringLiteral("contact"), QString(), false)).size());
         },
         .reply = FakeReply::json(200, "[" + workspaceConfigField + "]"),
         .method = "GET",
         .path = "/api/custom-fields",
         .query = {{"entityType", "contact"}},
         .result = QStringLiteral("1")},
        {.name = "custom fields: absent contact",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listCustomFields(QStringLiteral("deal"), std::nullopt, false)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/custom-fields",
         .query = {{"entityType", "deal"}},
         .result = QStringLiteral("0")},
        {.name = "custom fields: contact and archived",
         .call = [](E& e) -> QCoro::Task<QString> {
             // With both options given, the query holds all three pairs. The expected contact id
             // is written with its plain space, not in escaped form.
             co_return (co_await e.listCustomFields(QStringLiteral("contact"), QStringLiteral("c 1"), true))
                 .first()
                 .key;
         },
         .reply = FakeReply::json(200, "[" + workspaceConfigField + "]"),
         .method = "GET",
         .path = "/api/custom-fields",
         .query = {{"entityType", "contact"}, {"contactId", "c 1"}, {"includeArchived", "true"}},
         .result = QStringLiteral("taglia")},
        {.name = "custom fields: one bad definition fails the list",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The second definition has only an id. The whole list fails, so a caller never gets
             // a shortened list that looks complete.
             co_return QString::number(
                 (co_await e.listCustomFields(QStringLiteral("contact"), std::nullopt, false)).size());
         },
         .reply = FakeReply::json(200, "[" + workspaceConfigField + R"(,{"id":"cf-2"}])"),
         .method = "GET",
         .path = "/api/custom-fields",
         .query = {{"entityType", "contact"}},
         .error = APIError::Kind::decoding},
        {.name = "create field answers the definition",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The body must hold exactly the five fields set in the insert, and neither of the
             // two headers listed as absent may be sent.
             co_return (co_await e.createCustomField(workspaceConfigInsert())).id;
         },
         .reply = FakeReply::json(201, workspaceConfigFieldAnswer()),
         .method = "POST",
         .path = "/api/custom-fields",
         .absent = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray(R"({"entityType":"contact","key":"taglia","label":"Taglia","fieldType":"select",)"
                            R"("options":["S","M"]})"),
         .result = QStringLiteral("cf-1")},
        {.name = "update field, id with / space é % ?",
         .call = [](E& e) -> QCoro::Task<QString> {
             models::CustomFieldDefinitionPatch patch;
             patch.archived = true;
             // The id has to stay a single path segment, so its special characters are escaped:
             // the slash becomes %2F, the space %20, the percent sign %25 and the question mark
             // %3F. The letter é is two bytes in UTF-8 and becomes %C3%A9. An unescaped slash
             // would address another path, and a bare question mark would start the query.
             co_return (co_await e.updateCustomField(QStringLiteral("a/b c\u00e9%?"), patch)).label;
         },
         .reply = FakeReply::json(200, workspaceConfigFieldAnswer()),
         .method = "PATCH",
         .path = "/api/custom-fields/a%2Fb%20c%C3%A9%25%3F",
         .body = QByteArray(R"({"archived":true})"),
         .result = QStringLiteral("Taglia")},
        {.name = "delete field answers the definition it removed",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.deleteCustomField(QStringLiteral("cf-1"))).key;
         },
         .reply = FakeReply::json(200, workspaceConfigFieldAnswer()),
         .method = "DELETE",
         .path = "/api/custom-fields/cf-1",
         .result = QStringLiteral("taglia")},
        {.name = "delete field with an answer that is not a mutation answer",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A 204 is a success status, but the call promises the removed definition and an
             // empty body has none, so this is a decoding error.
             co_return (co_await e.deleteCustomField(QStringLiteral("cf-1"))).key;
         },
         .reply = FakeReply::empty(204),
         .method = "DELETE",
         .path = "/api/custom-fields/cf-1",
         .error = APIError::Kind::decoding},
        {.name = "pipelines without the flag send no query",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.listPipelines(false)).first().label; },
         .reply = FakeReply::json(200, R"([{"id":"consulting","label":"Consulenza","sortOrder":0,"stages":[]}])"),
         .method = "GET",
         .path = "/api/pipelines",
         .result = QStringLiteral("Consulenza")},
        {.name = "pipelines with archived",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The flag appears in the query only when it is true; the row before this one passes
             // false and expects no query.
             co_return QString::number((co_await e.listPipelines(true)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/pipelines",
         .query = {{"includeArchived", "true"}},
         .result = QStringLiteral("0")},
        {.name = "verticals without the flag",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.listVerticals(false)).first().label; },
         .reply = FakeReply::json(200, "[" + workspaceConfigVertical + "]"),
         .method = "GET",
         .path = "/api/verticals",
         .result = QStringLiteral("Sanit\u00e0")},
        {.name = "verticals with archived",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listVerticals(true)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/verticals",
         .query = {{"includeArchived", "true"}},
         .result = QStringLiteral("0")},
        {.name = "create vertical answers the vertical",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The fourth value is left empty, and the expected body has label, color and icon
             // without a null or a zero for it.
             co_return (co_await e.createVertical(
                            {QStringLiteral("Sanit\u00e0"), QStringLiteral("teal"), QStringLiteral("cross"), {}}))
                 .id;
         },
         .reply = FakeReply::json(201, workspaceConfigVerticalAnswer()),
         .method = "POST",
         .path = "/api/verticals",
         .body = QByteArray(R"({"label":"Sanità","color":"teal","icon":"cross"})"),
         .result = QStringLiteral("v-1")},
        {.name = "update vertical, id with / space é % ?",
         .call = [](E& e) -> QCoro::Task<QString> {
             models::VerticalPatch patch;
             // Zero is a real value for a patch, so it must be sent. Treating it as unset would
             // give the body "{}" and change nothing.
             patch.sortOrder = 0;
             co_return (co_await e.updateVertical(QStringLiteral("a/b c\u00e9%?"), patch)).id;
         },
         .reply = FakeReply::json(200, workspaceConfigVerticalAnswer()),
         .method = "PATCH",
         .path = "/api/verticals/a%2Fb%20c%C3%A9%25%3F",
         .body = QByteArray(R"({"sortOrder":0})"),
         .result = QStringLiteral("v-1")},
        {.name = "delete vertical returns the decoded vertical",
         .call = [](E& e) -> QCoro::Task<QString> {
             // Joins two fields so that one string proves both: the label alone would not show
             // whether archived was read.
             const models::Vertical removed = co_await e.deleteVertical(QStringLiteral("v-1"));
             co_return removed.label + (removed.archived ? QStringLiteral(" archived") : QString());
         },
         .reply = FakeReply::json(200, workspaceConfigVerticalAnswer()),
         .method = "DELETE",
         .path = "/api/verticals/v-1",
         .result = QStringLiteral("Sanit\u00e0 archived")},
        {.name = "delete vertical answered with the bare vertical is decoding",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteVertical(QStringLiteral("v-1"))).id; },
         .reply = FakeReply::json(200, workspaceConfigVertical),
         .method = "DELETE",
         .path = "/api/verticals/v-1",
         .error = APIError::Kind::decoding},
        {.name = "features: an unreadable flag is off",
         .call = [](E& e) -> QCoro::Task<QString> {
             const models::WorkspaceFeatures features = co_await e.workspaceFeatures();
             // The digits stand for the three flags in order. A true gives 1, the text "yes" is
             // not a boolean and gives 0, and the missing assets also gives 0, hence "100". Unlike
             // the list of definitions, one bad value here does not fail the whole answer.
             co_return QStringLiteral("%1%2%3").arg(features.priceLists).arg(features.billora).arg(features.assets);
         },
         .reply = FakeReply::json(200, R"({"priceLists":true,"billora":"yes"})"),
         .method = "GET",
         .path = "/api/settings/features",
         .result = QStringLiteral("100")},
        {.name = "404 is notFound",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A patch with no field set still sends an empty object, not an empty body. A 404 has
             // an error kind of its own, while the 409 in the next row falls under the general
             // http kind.
             co_return (co_await e.updateVertical(QStringLiteral("v-9"), models::VerticalPatch{})).id;
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "PATCH",
         .path = "/api/verticals/v-9",
         .body = QByteArray("{}"),
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](E& e) -> QCoro::Task<QString> {
             // The expected body comes from the same encoder as the request, so this row is about
             // the error alone; the exact text is fixed by the create row above.
             co_return (co_await e.createCustomField(workspaceConfigInsert())).id;
         },
         .reply = FakeReply::json(409, R"({"error":"chiave già usata"})"),
         .method = "POST",
         .path = "/api/custom-fields",
         .body = encodeJson(workspaceConfigInsert()),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](E& e) -> QCoro::Task<QString> {
             // A page in place of JSON is told apart from broken JSON: this reply is declared as
             // text/html and gives unexpectedResponse, while the next row is declared as JSON,
             // breaks off midway and gives decoding.
             co_return (co_await e.workspaceFeatures()).assets ? QStringLiteral("on") : QStringLiteral("off");
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/settings/features",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listVerticals(false)).size());
         },
         .reply = FakeReply::json(200, R"([{"id":)"),
         .method = "GET",
         .path = "/api/verticals",
         .error = APIError::Kind::decoding},
    };
    for (const WorkspaceConfigRow& row : rows)
        runRow(config, row);
}

TEST_F(WorkspaceConfigEndpointsTable, ConflictKeepsTheServiceText)
{
    crm.route("POST", "/api/verticals").reply(FakeReply::json(409, R"({"error":"etichetta già usata"})"));
    const APIError error = failureOf(config.createVertical({QStringLiteral("Sanit\u00e0"), {}, {}, {}}));
    // Stops here if the kind is wrong, since the status and body checked next describe an HTTP
    // answer.
    ASSERT_EQ(error.kind(), APIError::Kind::http);
    EXPECT_EQ(error.status(), 409);
    EXPECT_TRUE(error.body().contains("etichetta"));
}

TEST_F(WorkspaceConfigEndpointsTable, RefusedIdentifiersSendNothing)
{
    using E = WorkspaceConfigEndpoints;
    // These ids would change the address instead of naming an item: an empty one leaves the path
    // of the collection, and dot segments are resolved away, so "/api/verticals/.." would mean
    // "/api/". Escaping does not help, because a dot needs none, so such ids are refused outright.
    const QList<RefusedRow<E>> rows{
        {.name = "empty field id",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteCustomField(QString())).id; }},
        {.name = "dot field id",
         .call = [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateCustomField(QStringLiteral("."), {})).id;
         }},
        {.name = "dot dot vertical",
         .call = [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteVertical(QStringLiteral(".."))).id; }},
    };
    for (const auto& row : rows)
        runRefused(config, row);
}

} // namespace
} // namespace talvo::net::testing
