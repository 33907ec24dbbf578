/*
 * Checks the interaction, attachment and WhatsApp calls against a fake service. A table pairs a
 * call and a canned reply with the method, path, query, headers and body expected and with the
 * text or error kind that must come out; a second, shorter one lists identifiers that must be
 * refused before a request is made. The expected create bodies come from the same insert the calls
 * send, so they follow the model's encoder, while the other bodies are written out by hand. The
 * rows reduce an answer to a short string, often the id found in the reply.
 */
#include "Networking/Endpoints/Interactions.h"

#include "EndpointTable.h"

#include "Models/tests/Api/ApiTesting.h"

#include "Support/Coding/Json.h"

#include <QJsonObject>
#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiInteraction;
using talvo::testing::FakeReply;
using InteractionsRow = EndpointRow<InteractionEndpoints>;

const QUuid interactionsKey = QUuid::fromString(QStringLiteral("{2c3d4e5f-6a7b-4c8d-8e9f-0a1b2c3d4e5f}"));
// A second key for the update with version 0, so that it does not share one with the guarded
// update just before it.
const QUuid interactionsOtherKey = QUuid::fromString(QStringLiteral("{3d4e5f6a-7b8c-4d9e-9f0a-1b2c3d4e5f6a}"));

// Creates and updates answer with the interaction wrapped beside an audit id, while the read calls
// get it bare. The rows still read the id straight from the result, so the client has to unwrap
// it.
QByteArray interactionsMutationAnswer() { return R"({"interaction":)" + kApiInteraction + R"(,"auditId":"a-1"})"; }

// Called once for the request and again for the expected body, so it must give equal values on
// each call: a current time or a random id here would make the two differ.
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
    // If the model ever gained this field itself, the insert below would silently overwrite it and
    // the expected body would hide the change.
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    // QJsonObject keeps its keys sorted, so "__source" is written first although it was added
    // last.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Shared by the list rows, with the limit fixed at 20. The two filters have three states: nullopt
// leaves the filter out of the query, a text is sent as it is, and an empty string is still sent,
// as contactId with an empty value. Testing the string for emptiness instead of the optional would
// lose that last case.
QCoro::Task<QString> interactionsListed(InteractionEndpoints& e, std::optional<QString> dealId,
                                        std::optional<QString> contactId)
{
    QCoro::Task<QList<models::Interaction>> listed = e.listInteractions(std::move(dealId), std::move(contactId), 20);
    // Only the number of interactions comes back, so the list rows check that decoding worked and
    // how many there are, not what is in them.
    co_return QString::number((co_await listed).size());
}

class InteractionEndpointsTable : public EndpointTableTest<InteractionEndpoints> {
protected:
    InteractionEndpoints interactions{client};
};

// In the list row with a bad entry, the first interaction is complete and the second has only an
// id. The whole call must fail with decoding; handing back the one good entry would hide the loss
// from the caller.
TEST_F(InteractionEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<InteractionsRow> rows{
        {.name = "list without filters: only limit",
         .call = [](InteractionEndpoints& e) { return interactionsListed(e, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, "[" + kApiInteraction + "]"),
         .method = "GET",
         .path = "/api/interactions",
         .query = {{"limit", "20"}},
         .result = QStringLiteral("1")},
        {.name = "list with both filters, one empty",
         .call = [](InteractionEndpoints& e) { return interactionsListed(e, QStringLiteral("deal-7"), QString()); },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/interactions",
         .query = {{"limit", "20"}, {"dealId", "deal-7"}, {"contactId", ""}},
         .result = QStringLiteral("0")},
        {.name = "list: one bad interaction fails the list",
         .call = [](InteractionEndpoints& e) { return interactionsListed(e, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, "[" + kApiInteraction + R"(,{"id":"int-2"}])"),
         .method = "GET",
         .path = "/api/interactions",
         .query = {{"limit", "20"}},
         .error = APIError::Kind::decoding},
        {.name = "one interaction, id with / space é % ?",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The % in the id is itself written as %25, so decoding the path once gives the id
             // back exactly. The result "int-1" comes from the reply and has nothing to do with
             // the id asked for.
             co_return (co_await e.interaction(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         .reply = FakeReply::json(200, kApiInteraction),
         .method = "GET",
         .path = "/api/interactions/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("int-1")},
        {.name = "an interaction without its required type is decoding",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The reply has an empty notes but no type at all: an empty text is a value, while a
             // required field that is missing must fail the call.
             co_return (co_await e.interaction(QStringLiteral("int-1"))).id;
         },
         .reply = FakeReply::json(200, R"({"id":"int-1","workspaceId":"ws-1","notes":"","occurredAt":1714642200000,
             "createdAt":1714642200000,"updatedAt":1714642200000})"),
         .method = "GET",
         .path = "/api/interactions/int-1",
         .error = APIError::Kind::decoding},
        {.name = "plain create",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // Without a key the header must be left out altogether, not sent empty.
             co_return (co_await e.createInteraction(interactionsInsert())).id;
         },
         .reply = FakeReply::json(201, interactionsMutationAnswer()),
         .method = "POST",
         .path = "/api/interactions",
         .absent = {"Idempotency-Key"},
         .body = encodeJson(interactionsInsert()),
         .result = QStringLiteral("int-1")},
        {.name = "keyed create",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The expected body is the same as in the plain create: the key goes in the header
             // and leaves no trace in the JSON.
             co_return (co_await e.createInteraction(interactionsInsert(), interactionsKey)).id;
         },
         .reply = FakeReply::json(201, interactionsMutationAnswer()),
         .method = "POST",
         .path = "/api/interactions",
         .present = {"Idempotency-Key"},
         .body = encodeJson(interactionsInsert()),
         .result = QStringLiteral("int-1")},
        {.name = "create from the chat: one flat object with __source",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The marker sits among the insert's own fields; an insert nested under a key of its
             // own would not match the expected body.
             co_return (co_await e.createInteractionFromChat(interactionsInsert())).id;
         },
         .reply = FakeReply::json(201, interactionsMutationAnswer()),
         .method = "POST",
         .path = "/api/interactions",
         .absent = {"Idempotency-Key"},
         .body = interactionsInsertFromChat(),
         .result = QStringLiteral("int-1")},
        {.name = "plain update",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // One field is set and the body has just that one. Unset fields must not be sent as
             // null, which would be something other than leaving them alone.
             models::InteractionPatch patch;
             patch.notes = QStringLiteral("fatto");
             co_return (co_await e.updateInteraction(QStringLiteral("int-1"), patch)).id;
         },
         .reply = FakeReply::json(200, interactionsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/interactions/int-1",
         .absent = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray(R"({"notes":"fatto"})"),
         .result = QStringLiteral("int-1")},
        {.name = "guarded update without a version: key, no If-Match",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The key and the version are independent: with nullopt for the version the key's
             // header is still sent and X-CRM-If-Match is not. The untouched patch becomes {}.
             co_return (co_await e.updateInteraction(QStringLiteral("int-1"), models::InteractionPatch{},
                                                     interactionsKey, std::nullopt))
                 .id;
         },
         .reply = FakeReply::json(200, interactionsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/interactions/int-1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("int-1")},
        {.name = "guarded update with version 0",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // Zero is a version like the others, so the header must be there. Code that tested
             // the number instead of the optional would drop it and send the update unguarded.
             co_return (co_await e.updateInteraction(QStringLiteral("int-2"), models::InteractionPatch{},
                                                     interactionsOtherKey, 0))
                 .id;
         },
         .reply = FakeReply::json(200, interactionsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/interactions/int-2",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("int-1")},
        {.name = "delete with any body",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The reply is plain text, which would not decode as JSON. The call has no result, so
             // reaching the return is the whole check.
             co_await e.deleteInteraction(QStringLiteral("int-1"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "cancellata"),
         .method = "DELETE",
         .path = "/api/interactions/int-1",
         .result = QStringLiteral("ok")},
        {.name = "attachment upload address",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.interactionAttachmentUploadURL(QStringLiteral("offerta.pdf"),
                                                                  QStringLiteral("application/pdf")))
                 .r2Key;
         },
         .reply = FakeReply::json(200, R"({"uploadUrl":"https://storage.example/u/1","r2Key":"att/1/offerta.pdf"})"),
         .method = "POST",
         .path = "/api/interactions/attachments/upload-url",
         .body = QByteArray(R"({"filename":"offerta.pdf","contentType":"application/pdf"})"),
         .result = QStringLiteral("att/1/offerta.pdf")},
        {.name = "attachment key with / is one segment, the bytes come back raw",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The slashes belong to the key, so they become %2F and the key stays one path
             // segment. The reply is built with an explicit length of 6, because it holds a zero
             // byte at which a plain C string would end after four. Hex makes all six visible: 25
             // 50 44 46 for %PDF, then 00 and 01.
             co_return QString::fromLatin1(
                 (co_await e.interactionAttachment(QStringLiteral("att/1/offerta.pdf"))).toHex());
         },
         .reply = FakeReply::bytes(200, QByteArray("%PDF\x00\x01", 6), "application/pdf"),
         .method = "GET",
         .path = "/api/interactions/attachments/att%2F1%2Fofferta.pdf",
         .result = QStringLiteral("255044460001")},
        {.name = "attachment key of plain characters goes unchanged; an empty body is kept",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // Letters, digits, dash, underscore and dot need no encoding, and a dot within a
             // longer name is fine, unlike the lone dots refused in the last test. An attachment
             // of zero bytes is a valid answer.
             co_return QString::number((co_await e.interactionAttachment(QStringLiteral("a-Z_0.9"))).size());
         },
         .reply = FakeReply::empty(200),
         .method = "GET",
         .path = "/api/interactions/attachments/a-Z_0.9",
         .result = QStringLiteral("0")},
        {.name = "WhatsApp templates",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             const models::WhatsappTemplatesResponse answer = co_await e.whatsappTemplates();
             // Keeps two cases apart that both have nothing to show: configured with no templates
             // gives "0", not configured gives "off".
             co_return answer.configured ? QString::number(answer.templates.size()) : QStringLiteral("off");
         },
         .reply = FakeReply::json(200, R"({"configured":true,"templates":[]})"),
         .method = "GET",
         .path = "/api/whatsapp/templates",
         .result = QStringLiteral("0")},
        {.name = "WhatsApp sync posts {}",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             const models::WhatsappTemplateSyncResponse answer = co_await e.syncWhatsappTemplates();
             // Both counters are in the result and differ, so swapping them would give "1/4" and
             // fail.
             co_return QString::number(answer.synced) + QLatin1Char('/') + QString::number(answer.removed);
         },
         .reply = FakeReply::json(200, R"({"synced":4,"removed":1})"),
         .method = "POST",
         .path = "/api/whatsapp/templates/sync",
         .body = QByteArray("{}"),
         .result = QStringLiteral("4/1")},
        {.name = "WhatsApp template sent as the caller built it",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // Only the fields set here may appear in the JSON, and the variables must stay an
             // array even with a single entry.
             models::SendWhatsappTemplateBody body;
             body.contactId = QStringLiteral("c-1");
             body.templateName = QStringLiteral("promemoria");
             body.variables = QStringList{QStringLiteral("Giulia")};
             co_return (co_await e.sendWhatsappTemplate(body, interactionsKey)).conversationId;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"conversationId":"conv-1"})"),
         .method = "POST",
         .path = "/api/whatsapp/send-template",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-1","templateName":"promemoria","variables":["Giulia"]})"),
         .result = QStringLiteral("conv-1")},
        {.name = "404 is notFound",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The 404 has a body too. This call returns raw bytes, so the status must be looked
             // at first, or the error text would come back as if it were the attachment.
             co_return QString::number((co_await e.interactionAttachment(QStringLiteral("gone"))).size());
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/interactions/attachments/gone",
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The version, 1714642200000, does not fit in 32 bits, so it needs a 64-bit type all
             // the way to the header. A conflict comes out as http, not as a kind of its own like
             // the 404 above.
             co_return (co_await e.updateInteraction(
                            QStringLiteral("int-3"), models::InteractionPatch{},
                            QUuid::fromString(QStringLiteral("{4e5f6a7b-8c9d-4e0f-8a1b-2c3d4e5f6a7b}")), 1714642200000))
                 .id;
         },
         .reply = FakeReply::json(409, R"({"error":"version"})"),
         .method = "PATCH",
         .path = "/api/interactions/int-3",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // Same path as the templates row above, but with a web page as the answer: a 200 that
             // is not JSON must not pass for "not configured".
             co_return (co_await e.whatsappTemplates()).configured ? QStringLiteral("y") : QStringLiteral("n");
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/whatsapp/templates",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // The JSON ends before the value of id. It gives the same error kind as the reply
             // without a type above, so callers see one kind for broken text and for missing
             // fields.
             co_return (co_await e.interaction(QStringLiteral("int-1"))).id;
         },
         .reply = FakeReply::json(200, R"({"id":)"),
         .method = "GET",
         .path = "/api/interactions/int-1",
         .error = APIError::Kind::decoding},
    };
    for (const InteractionsRow& row : rows)
        runRow(interactions, row);
}

// Each of these ids would turn the path into that of something else, so the call must fail before
// a request is made. The values returned after the awaits are there for the return type.
TEST_F(InteractionEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<InteractionEndpoints>> rows{
        {.name = "empty interaction",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // An empty id would leave /api/interactions/, which names the collection and not one
             // interaction.
             co_return (co_await e.interaction(QString())).id;
         }},
        {.name = "dot dot attachment key",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // Resolved as a URL, the path would climb out of attachments to /api/interactions/.
             co_return QString::fromLatin1(co_await e.interactionAttachment(QStringLiteral("..")));
         }},
        {.name = "dot interaction deleted",
         .call = [](InteractionEndpoints& e) -> QCoro::Task<QString> {
             // A single dot stands for the current level, so this DELETE would be aimed at the
             // whole collection.
             co_await e.deleteInteraction(QStringLiteral("."));
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(interactions, row);
}

} // namespace
} // namespace talvo::net::testing
