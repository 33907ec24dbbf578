#include "Networking/Endpoints/Interactions.h"

#include "EndpointTable.h"

#include "Models/tests/KeyEdits.h"

#include "Support/Coding/Json.h"

#include <QJsonObject>
#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiInteraction;
using talvo::testing::FakeReply;
using InteractionsRow = EndpointRow<InteractionEndpoints>;

const QUuid interactionsKey = QUuid::fromString(QStringLiteral("{2c3d4e5f-6a7b-4c8d-8e9f-0a1b2c3d4e5f}"));
const QUuid interactionsOtherKey = QUuid::fromString(QStringLiteral("{3d4e5f6a-7b8c-4d9e-9f0a-1b2c3d4e5f6a}"));

QByteArray interactionsMutationAnswer() { return R"({"interaction":)" + kApiInteraction + R"(,"auditId":"a-1"})"; }

models::InteractionInsert interactionsInsert()
{
    models::InteractionInsert insert;
    insert.type = models::InteractionType::call;
    insert.notes = QStringLiteral("Richiamare lunedì");
    insert.contactId = QStringLiteral("c-1");
    return insert;
}

// The insert's own keys with "__source" beside them, in one flat object.
QByteArray interactionsInsertFromChat()
{
    QJsonObject object = QJsonDocument::fromJson(encodeJson(interactionsInsert())).object();
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QCoro::Task<QString> interactionsListed(InteractionEndpoints& e, std::optional<QString> dealId,
                                        std::optional<QString> contactId)
{
    QCoro::Task<QList<models::Interaction>> listed = e.listInteractions(std::move(dealId), std::move(contactId), 20);
    co_return QString::number((co_await listed).size());
}

class InteractionEndpointsTable : public EndpointTableTest<InteractionEndpoints> {
protected:
    InteractionEndpoints interactions{client};
};

TEST_F(InteractionEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<InteractionsRow> rows{
        {"list without filters: only limit",
         [](InteractionEndpoints& e) { return interactionsListed(e, std::nullopt, std::nullopt); },
         FakeReply::json(200, "[" + kApiInteraction + "]"),
         "GET",
         "/api/interactions",
         {{"limit", "20"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"list with both filters, one empty",
         [](InteractionEndpoints& e) { return interactionsListed(e, QStringLiteral("deal-7"), QString()); },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/interactions",
         {{"limit", "20"}, {"dealId", "deal-7"}, {"contactId", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list: one bad interaction fails the list",
         [](InteractionEndpoints& e) { return interactionsListed(e, std::nullopt, std::nullopt); },
         FakeReply::json(200, "[" + kApiInteraction + R"(,{"id":"int-2"}])"),
         "GET",
         "/api/interactions",
         {{"limit", "20"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one interaction, id with / space é % ?",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.interaction(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         FakeReply::json(200, kApiInteraction),
         "GET",
         "/api/interactions/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("int-1")},
        {"an interaction without its required type is decoding",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.interaction(QStringLiteral("int-1"))).id;
         },
         FakeReply::json(200, R"({"id":"int-1","workspaceId":"ws-1","notes":"","occurredAt":1714642200000,
             "createdAt":1714642200000,"updatedAt":1714642200000})"),
         "GET",
         "/api/interactions/int-1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"plain create",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createInteraction(interactionsInsert())).id;
         },
         FakeReply::json(201, interactionsMutationAnswer()),
         "POST",
         "/api/interactions",
         {},
         {},
         {"Idempotency-Key"},
         encodeJson(interactionsInsert()),
         QStringLiteral("int-1")},
        {"keyed create",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createInteraction(interactionsInsert(), interactionsKey)).id;
         },
         FakeReply::json(201, interactionsMutationAnswer()),
         "POST",
         "/api/interactions",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(interactionsInsert()),
         QStringLiteral("int-1")},
        {"create from the chat: one flat object with __source",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createInteractionFromChat(interactionsInsert())).id;
         },
         FakeReply::json(201, interactionsMutationAnswer()),
         "POST",
         "/api/interactions",
         {},
         {},
         {"Idempotency-Key"},
         interactionsInsertFromChat(),
         QStringLiteral("int-1")},
        {"plain update",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             models::InteractionPatch patch;
             patch.notes = QStringLiteral("fatto");
             co_return (co_await e.updateInteraction(QStringLiteral("int-1"), patch)).id;
         },
         FakeReply::json(200, interactionsMutationAnswer()),
         "PATCH",
         "/api/interactions/int-1",
         {},
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         QByteArray(R"({"notes":"fatto"})"),
         QStringLiteral("int-1")},
        {"guarded update without a version: key, no If-Match",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateInteraction(QStringLiteral("int-1"), models::InteractionPatch{},
                                                     interactionsKey, std::nullopt))
                 .id;
         },
         FakeReply::json(200, interactionsMutationAnswer()),
         "PATCH",
         "/api/interactions/int-1",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         QByteArray("{}"),
         QStringLiteral("int-1")},
        {"guarded update with version 0",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateInteraction(QStringLiteral("int-2"), models::InteractionPatch{},
                                                     interactionsOtherKey, 0))
                 .id;
         },
         FakeReply::json(200, interactionsMutationAnswer()),
         "PATCH",
         "/api/interactions/int-2",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         QByteArray("{}"),
         QStringLiteral("int-1")},
        {"delete with any body",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteInteraction(QStringLiteral("int-1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::text(200, "cancellata"),
         "DELETE",
         "/api/interactions/int-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"attachment upload address",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.interactionAttachmentUploadURL(QStringLiteral("offerta.pdf"),
                                                                  QStringLiteral("application/pdf")))
                 .r2Key;
         },
         FakeReply::json(200, R"({"uploadUrl":"https://storage.example/u/1","r2Key":"att/1/offerta.pdf"})"),
         "POST",
         "/api/interactions/attachments/upload-url",
         {},
         {},
         {},
         QByteArray(R"({"filename":"offerta.pdf","contentType":"application/pdf"})"),
         QStringLiteral("att/1/offerta.pdf")},
        {"attachment key with / is one segment, the bytes come back raw",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::fromLatin1(
                 (co_await e.interactionAttachment(QStringLiteral("att/1/offerta.pdf"))).toHex());
         },
         FakeReply::bytes(200, QByteArray("%PDF\x00\x01", 6), "application/pdf"),
         "GET",
         "/api/interactions/attachments/att%2F1%2Fofferta.pdf",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("255044460001")},
        {"attachment key of plain characters goes unchanged; an empty body is kept",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.interactionAttachment(QStringLiteral("a-Z_0.9"))).size());
         },
         FakeReply::empty(200),
         "GET",
         "/api/interactions/attachments/a-Z_0.9",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"WhatsApp templates",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             const models::WhatsappTemplatesResponse answer = co_await e.whatsappTemplates();
             co_return answer.configured ? QString::number(answer.templates.size()) : QStringLiteral("off");
         },
         FakeReply::json(200, R"({"configured":true,"templates":[]})"),
         "GET",
         "/api/whatsapp/templates",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"WhatsApp sync posts {}",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             const models::WhatsappTemplateSyncResponse answer = co_await e.syncWhatsappTemplates();
             co_return QString::number(answer.synced) + QLatin1Char('/') + QString::number(answer.removed);
         },
         FakeReply::json(200, R"({"synced":4,"removed":1})"),
         "POST",
         "/api/whatsapp/templates/sync",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("4/1")},
        {"WhatsApp template sent as the caller built it",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             models::SendWhatsappTemplateBody body;
             body.contactId = QStringLiteral("c-1");
             body.templateName = QStringLiteral("promemoria");
             body.variables = QStringList{QStringLiteral("Giulia")};
             co_return (co_await e.sendWhatsappTemplate(body, interactionsKey)).conversationId;
         },
         FakeReply::json(200, R"({"ok":true,"conversationId":"conv-1"})"),
         "POST",
         "/api/whatsapp/send-template",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-1","templateName":"promemoria","variables":["Giulia"]})"),
         QStringLiteral("conv-1")},
        {"404 is notFound",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.interactionAttachment(QStringLiteral("gone"))).size());
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/interactions/attachments/gone",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateInteraction(
                            QStringLiteral("int-3"), models::InteractionPatch{},
                            QUuid::fromString(QStringLiteral("{4e5f6a7b-8c9d-4e0f-8a1b-2c3d4e5f6a7b}")), 1714642200000))
                 .id;
         },
         FakeReply::json(409, R"({"error":"version"})"),
         "PATCH",
         "/api/interactions/int-3",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.whatsappTemplates()).configured ? QStringLiteral("y") : QStringLiteral("n");
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/whatsapp/templates",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.interaction(QStringLiteral("int-1"))).id;
         },
         FakeReply::json(200, R"({"id":)"),
         "GET",
         "/api/interactions/int-1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const InteractionsRow& row : rows)
        runRow(interactions, row);
}

TEST_F(InteractionEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<InteractionEndpoints>> rows{
        {"empty interaction",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.interaction(QString())).id; }},
        {"dot dot attachment key",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::fromLatin1(co_await e.interactionAttachment(QStringLiteral("..")));
         }},
        {"dot interaction deleted",
         [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteInteraction(QStringLiteral("."));
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(interactions, row);
}

} // namespace
} // namespace talvo::net::testing
