#include "Networking/Endpoints/WorkspaceConfig.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using WorkspaceConfigRow = EndpointRow<WorkspaceConfigEndpoints>;

const QByteArray workspaceConfigField =
    R"({"id":"cf-1","workspaceId":"ws-1","entityType":"contact","key":"taglia","label":"Taglia",)"
    R"("fieldType":"select","options":["S","M"],"required":false,"sortOrder":2,"archived":false,)"
    R"("createdAt":1750000000000,"updatedAt":1750000000000})";
const QByteArray workspaceConfigVertical =
    R"({"id":"v-1","label":"Sanità","color":"teal","icon":"cross","sortOrder":1,"archived":true})";

QByteArray workspaceConfigFieldAnswer() { return R"({"definition":)" + workspaceConfigField + R"(,"auditId":"a-1"})"; }
QByteArray workspaceConfigVerticalAnswer()
{
    return R"({"vertical":)" + workspaceConfigVertical + R"(,"auditId":"a-2"})";
}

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
    WorkspaceConfigEndpoints config{client};
};

TEST_F(WorkspaceConfigEndpointsTable, CallsSendWhatTheServiceExpects)
{
    using E = WorkspaceConfigEndpoints;
    const QList<WorkspaceConfigRow> rows{
        {"custom fields: empty contact and the flag off send only the entity type",
         [](E& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listCustomFields(QStringLiteral("contact"), QString(), false)).size());
         },
         FakeReply::json(200, "[" + workspaceConfigField + "]"),
         "GET",
         "/api/custom-fields",
         {{"entityType", "contact"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"custom fields: absent contact",
         [](E& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listCustomFields(QStringLiteral("deal"), std::nullopt, false)).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/custom-fields",
         {{"entityType", "deal"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"custom fields: contact and archived",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.listCustomFields(QStringLiteral("contact"), QStringLiteral("c 1"), true))
                 .first()
                 .key;
         },
         FakeReply::json(200, "[" + workspaceConfigField + "]"),
         "GET",
         "/api/custom-fields",
         {{"entityType", "contact"}, {"contactId", "c 1"}, {"includeArchived", "true"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("taglia")},
        {"custom fields: one bad definition fails the list",
         [](E& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listCustomFields(QStringLiteral("contact"), std::nullopt, false)).size());
         },
         FakeReply::json(200, "[" + workspaceConfigField + R"(,{"id":"cf-2"}])"),
         "GET",
         "/api/custom-fields",
         {{"entityType", "contact"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"create field answers the definition",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.createCustomField(workspaceConfigInsert())).id; },
         FakeReply::json(201, workspaceConfigFieldAnswer()),
         "POST",
         "/api/custom-fields",
         {},
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         QByteArray(R"({"entityType":"contact","key":"taglia","label":"Taglia","fieldType":"select",)"
                    R"("options":["S","M"]})"),
         QStringLiteral("cf-1")},
        {"update field, id with / space é % ?",
         [](E& e) -> QCoro::Task<QString> {
             models::CustomFieldDefinitionPatch patch;
             patch.archived = true;
             co_return (co_await e.updateCustomField(QStringLiteral("a/b c\u00e9%?"), patch)).label;
         },
         FakeReply::json(200, workspaceConfigFieldAnswer()),
         "PATCH",
         "/api/custom-fields/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         QByteArray(R"({"archived":true})"),
         QStringLiteral("Taglia")},
        {"delete field answers the definition it removed",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteCustomField(QStringLiteral("cf-1"))).key; },
         FakeReply::json(200, workspaceConfigFieldAnswer()),
         "DELETE",
         "/api/custom-fields/cf-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("taglia")},
        {"delete field with an answer that is not a mutation answer",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteCustomField(QStringLiteral("cf-1"))).key; },
         FakeReply::empty(204),
         "DELETE",
         "/api/custom-fields/cf-1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"pipelines without the flag send no query",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.listPipelines(false)).first().label; },
         FakeReply::json(200, R"([{"id":"consulting","label":"Consulenza","sortOrder":0,"stages":[]}])"),
         "GET",
         "/api/pipelines",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Consulenza")},
        {"pipelines with archived",
         [](E& e) -> QCoro::Task<QString> { co_return QString::number((co_await e.listPipelines(true)).size()); },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/pipelines",
         {{"includeArchived", "true"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"verticals without the flag",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.listVerticals(false)).first().label; },
         FakeReply::json(200, "[" + workspaceConfigVertical + "]"),
         "GET",
         "/api/verticals",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Sanit\u00e0")},
        {"verticals with archived",
         [](E& e) -> QCoro::Task<QString> { co_return QString::number((co_await e.listVerticals(true)).size()); },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/verticals",
         {{"includeArchived", "true"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"create vertical answers the vertical",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.createVertical(
                            {QStringLiteral("Sanit\u00e0"), QStringLiteral("teal"), QStringLiteral("cross"), {}}))
                 .id;
         },
         FakeReply::json(201, workspaceConfigVerticalAnswer()),
         "POST",
         "/api/verticals",
         {},
         {},
         {},
         QByteArray(R"({"label":"Sanità","color":"teal","icon":"cross"})"),
         QStringLiteral("v-1")},
        {"update vertical, id with / space é % ?",
         [](E& e) -> QCoro::Task<QString> {
             models::VerticalPatch patch;
             patch.sortOrder = 0;
             co_return (co_await e.updateVertical(QStringLiteral("a/b c\u00e9%?"), patch)).id;
         },
         FakeReply::json(200, workspaceConfigVerticalAnswer()),
         "PATCH",
         "/api/verticals/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         QByteArray(R"({"sortOrder":0})"),
         QStringLiteral("v-1")},
        {"delete vertical returns the decoded vertical",
         [](E& e) -> QCoro::Task<QString> {
             const models::Vertical removed = co_await e.deleteVertical(QStringLiteral("v-1"));
             co_return removed.label + (removed.archived ? QStringLiteral(" archived") : QString());
         },
         FakeReply::json(200, workspaceConfigVerticalAnswer()),
         "DELETE",
         "/api/verticals/v-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Sanit\u00e0 archived")},
        {"delete vertical answered with the bare vertical is decoding",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteVertical(QStringLiteral("v-1"))).id; },
         FakeReply::json(200, workspaceConfigVertical),
         "DELETE",
         "/api/verticals/v-1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"features: an unreadable flag is off",
         [](E& e) -> QCoro::Task<QString> {
             const models::WorkspaceFeatures features = co_await e.workspaceFeatures();
             co_return QStringLiteral("%1%2%3").arg(features.priceLists).arg(features.billora).arg(features.assets);
         },
         FakeReply::json(200, R"({"priceLists":true,"billora":"yes"})"),
         "GET",
         "/api/settings/features",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("100")},
        {"404 is notFound",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateVertical(QStringLiteral("v-9"), models::VerticalPatch{})).id;
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "PATCH",
         "/api/verticals/v-9",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.createCustomField(workspaceConfigInsert())).id; },
         FakeReply::json(409, R"({"error":"chiave già usata"})"),
         "POST",
         "/api/custom-fields",
         {},
         {},
         {},
         encodeJson(workspaceConfigInsert()),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](E& e) -> QCoro::Task<QString> {
             co_return (co_await e.workspaceFeatures()).assets ? QStringLiteral("on") : QStringLiteral("off");
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/settings/features",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](E& e) -> QCoro::Task<QString> { co_return QString::number((co_await e.listVerticals(false)).size()); },
         FakeReply::json(200, R"([{"id":)"),
         "GET",
         "/api/verticals",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const WorkspaceConfigRow& row : rows)
        runRow(config, row);
}

TEST_F(WorkspaceConfigEndpointsTable, ConflictKeepsTheServiceText)
{
    crm.route("POST", "/api/verticals").reply(FakeReply::json(409, R"({"error":"etichetta già usata"})"));
    const APIError error = failureOf(config.createVertical({QStringLiteral("Sanit\u00e0"), {}, {}, {}}));
    ASSERT_EQ(error.kind(), APIError::Kind::http);
    EXPECT_EQ(error.status(), 409);
    EXPECT_TRUE(error.body().contains("etichetta"));
}

TEST_F(WorkspaceConfigEndpointsTable, RefusedIdentifiersSendNothing)
{
    using E = WorkspaceConfigEndpoints;
    const QList<RefusedRow<E>> rows{
        {"empty field id",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteCustomField(QString())).id; }},
        {"dot field id",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.updateCustomField(QStringLiteral("."), {})).id; }},
        {"dot dot vertical",
         [](E& e) -> QCoro::Task<QString> { co_return (co_await e.deleteVertical(QStringLiteral(".."))).id; }},
    };
    for (const auto& row : rows)
        runRefused(config, row);
}

} // namespace
} // namespace talvo::net::testing
