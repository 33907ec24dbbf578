/*
 * Runs the chat action endpoints against a fake service and checks what goes over the wire and
 * what comes back, then checks two pure functions of the models and endpoints without any network.
 * The main test is a table: each row holds a coroutine to call, the canned reply, the request
 * expected for it, and either a result text or an error kind. The fixture owns the endpoints
 * object and a helper for ids that must be refused before a request leaves. Small builders at the
 * top supply the inputs, and some also supply the expected body, while other bodies are spelled
 * out as literals. The last test feeds inbox counts through an update and compares whole structs.
 */
#include "Networking/Endpoints/Chat.h"
#include "Networking/Endpoints/ErrorReaders.h"

#include "EndpointTable.h"

#include "Models/Chat/CrmEntityId.h"
#include "Models/Inbox/ConversationInbox.h"
#include "Models/Inbox/Conversations.h"
#include "Models/tests/Companies/CompanyTesting.h"
#include "Models/tests/KeyEdits.h"

#include "Support/Coding/Json.h"

#include <QJsonObject>
#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ChatActionsRow = EndpointRow<ChatActionEndpoints>;
using models::CodableJSON;

// Fixed so that a test can compare the header text exactly. The digits are written in lower case
// here, while the header is expected in upper case and without braces.
const QUuid chatActionsFixedKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

// A key of its own per call: the service answers a repeated key with the
// first call's answer.
QUuid chatActionsNewKey() { return QUuid::createUuid(); }

// The bulk rows repeat this object as literal text in their expected bodies, so a change here
// needs the same change there.
CodableJSON chatActionsEnrol()
{
    return CodableJSON::object({{QStringLiteral("type"), CodableJSON::string(QStringLiteral("enroll"))},
                                {QStringLiteral("sequenceId"), CodableJSON::string(QStringLiteral("s-1"))}});
}

// One string and one number among the arguments: days has to reach the body as a bare 2, not as
// "2".
ChatCrmActionRequest chatActionsToolCall()
{
    return {QStringLiteral("create_task"),
            {{QStringLiteral("title"), CodableJSON::string(QStringLiteral("Richiamare"))},
             {QStringLiteral("days"), CodableJSON::number(2)}}};
}

// The record's own keys with "__source": "chat" beside them.
template <class T>
QByteArray chatActionsFromChat(const T& record)
{
    // The expected body starts from the record's own encoder, so rows built on it pin the added
    // key and not the record's field names.
    QJsonObject object = QJsonDocument::fromJson(encodeJson(record)).object();
    // insert replaces an existing key without a word. Were the record to write __source itself,
    // the expected body would hide that, so its absence is checked first.
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The same builder feeds the request and the expected body of its row, so the two cannot drift
// apart.
models::CompanyInsert chatActionsCompany()
{
    models::CompanyInsert insert;
    insert.name = QStringLiteral("Ferretti Nautica Srl");
    return insert;
}

models::InteractionInsert chatActionsInteraction()
{
    models::InteractionInsert insert;
    insert.contactId = QStringLiteral("c-1");
    insert.notes = QStringLiteral("Chiamata di verifica");
    return insert;
}

// Rows compare plain text, so an absent value needs a visible form. A real value of "none" would
// read the same, which is why replies should not use that word.
QString chatActionsText(const std::optional<QString>& value) { return value.value_or(QStringLiteral("none")); }

// The processed count of a bulk run on `listId`.
QCoro::Task<QString> chatActionsBulk(ChatActionEndpoints& e, QString listId, std::optional<QStringList> memberIds)
{
    // The list id and member ids are by-value parameters, so the coroutine frame owns them across
    // the await. The endpoints object is held by reference and must outlive the task.
    const models::ListBulkChunkResponse chunk =
        co_await e.bulkListActionFromChat(listId, chatActionsEnrol(), std::move(memberIds), chatActionsNewKey());
    co_return QString::number(chunk.processed);
}

// One letter plus 127 more gives 128 characters, the longest id accepted. The refusal test uses
// one character more.
QString chatActionsLongestId() { return QStringLiteral("L") + QString(127, QLatin1Char('x')); }

// Base class members are built before those of the derived class, so client is ready when chat
// takes it. The inherited crm records requests and hands out the prepared replies.
class ChatActionEndpointsTable : public EndpointTableTest<ChatActionEndpoints> {
protected:
    ChatActionEndpoints chat{client};

    // The call throws InvalidEntityIdError with the refused text and sends nothing.
    void expectInvalidId(const char* name, const QString& refused,
                         const std::function<QCoro::Task<QString>(ChatActionEndpoints&)>& call)
    {
        // The helper is called many times from one test, and the trace puts the case name beside a
        // failure reported from these shared lines.
        SCOPED_TRACE(name);
        // The count is taken before the call because the check is on the difference, so requests
        // from earlier calls would not disturb it.
        const qsizetype before = crm.requests().size();
        try {
            run(call(chat));
            // Reached when nothing was thrown. The failure is not fatal, so the request count
            // below is still compared and shows whether the bad id also went out.
            ADD_FAILURE() << "la chiamata è riuscita";
        } catch (const models::InvalidEntityIdError& error) {
            // The exception carries the refused text as given. With a deal id and a contact id in
            // one call, this tells which of the two was rejected.
            EXPECT_EQ(error.value(), refused);
        }
        // Throwing is not enough: an unchanged count proves that the check came before the send.
        EXPECT_EQ(crm.requests().size(), before);
    }
};

TEST_F(ChatActionEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Designated initializers must follow the declaration order of the row's fields, so a new row
    // keeps name, call, reply, method, path, present, absent, body and then result or error. A row
    // sets either a result or an error, not both.
    const QList<ChatActionsRow> rows{
        {.name = "crm action: tool call, key, a numeric tool answer",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The reply's tool is the number 7. It does not fail the decoding but reads as
             // absent, while result is still an object, so the text becomes "none object".
             const ChatCrmActionResponse answer = co_await e.chatCrmAction(chatActionsToolCall(), chatActionsNewKey());
             co_return chatActionsText(answer.tool) + QStringLiteral(" ")
                 + (answer.result && answer.result->objectValue() ? QStringLiteral("object") : QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"tool":7,"result":{"taskId":"t-1"}})"),
         .method = "POST",
         .path = "/api/chat/crm-action",
         .present = {"Idempotency-Key"},
         .body = R"({"tool":"create_task","args":{"title":"Richiamare","days":2}})",
         .result = QStringLiteral("none object")},
        {.name = "crm action: an empty object answer, no arguments",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Both answer fields are optional: "{}" decodes, tool gives "none" and no " result"
             // is added. On the way out, empty arguments are still written as "args":{}.
             const ChatCrmActionResponse answer =
                 co_await e.chatCrmAction({QStringLiteral("noop"), {}}, chatActionsNewKey());
             co_return chatActionsText(answer.tool) + (answer.result ? QStringLiteral(" result") : QString());
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/chat/crm-action",
         .present = {"Idempotency-Key"},
         .body = R"({"tool":"noop","args":{}})",
         .result = QStringLiteral("none")},
        {.name = "crm action: an answer that is not an object",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Missing or odd fields are tolerated, but the top level must be an object, so the
             // array [1] is a decoding error.
             co_return chatActionsText((co_await e.chatCrmAction(chatActionsToolCall(), chatActionsNewKey())).tool);
         },
         .reply = FakeReply::json(200, "[1]"),
         .method = "POST",
         .path = "/api/chat/crm-action",
         .body = R"({"tool":"create_task","args":{"title":"Richiamare","days":2}})",
         .error = APIError::Kind::decoding},
        {.name = "preview carries no key",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The body is the same as for the real action. What differs is the path and that no
             // Idempotency-Key may be present.
             co_return chatActionsText((co_await e.chatCrmActionPreview(chatActionsToolCall())).tool);
         },
         .reply = FakeReply::json(200, R"({"tool":"create_task"})"),
         .method = "POST",
         .path = "/api/chat/crm-action-preview",
         .absent = {"Idempotency-Key"},
         .body = R"({"tool":"create_task","args":{"title":"Richiamare","days":2}})",
         .result = QStringLiteral("create_task")},
        {.name = "bulk without member ids",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The id mixes an underscore, colon, hyphen and dot, which are accepted inside an id
             // and appear in the path unescaped. Without member ids the memberIds key is left out
             // rather than sent as null.
             co_return QString::number(
                 (co_await e.bulkListActionFromChat(QStringLiteral("L1_a:b-c.d"), chatActionsEnrol(), std::nullopt,
                                                    chatActionsNewKey()))
                     .processed);
         },
         .reply = FakeReply::json(200, R"({"processed":3,"remaining":[]})"),
         .method = "POST",
         .path = "/api/lists/L1_a:b-c.d/bulk",
         .present = {"Idempotency-Key"},
         .body = R"({"action":{"type":"enroll","sequenceId":"s-1"},"__source":"chat"})",
         .result = QStringLiteral("3")},
        {.name = "bulk with an empty member list",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // An empty list gives the same body as no list at all: memberIds is omitted. A caller
             // therefore cannot express "no members" by passing an empty list.
             co_return QString::number((co_await e.bulkListActionFromChat(QStringLiteral("L1"), chatActionsEnrol(),
                                                                          QStringList{}, chatActionsNewKey()))
                                           .processed);
         },
         .reply = FakeReply::json(200, R"({"processed":0,"remaining":[]})"),
         .method = "POST",
         .path = "/api/lists/L1/bulk",
         .body = R"({"action":{"type":"enroll","sequenceId":"s-1"},"__source":"chat"})",
         .result = QStringLiteral("0")},
        {.name = "bulk with member ids, list id of 128 characters",
         .call =
             [](ChatActionEndpoints& e) {
                 // The upper length limit from its accepted side, together with the one form of
                 // the call in which memberIds does appear in the body.
                 return chatActionsBulk(e, chatActionsLongestId(),
                                        QStringList{QStringLiteral("m-1"), QStringLiteral("m-2")});
             },
         .reply = FakeReply::json(200, R"({"processed":2,"remaining":[]})"),
         .method = "POST",
         .path = QStringLiteral("/api/lists/") + chatActionsLongestId() + QStringLiteral("/bulk"),
         .body = R"({"action":{"type":"enroll","sequenceId":"s-1"},"memberIds":["m-1","m-2"],"__source":"chat"})",
         .result = QStringLiteral("2")},
        {.name = "bulk already running stays an http 409",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The conflict code sits under "data" here. The call still fails with the general
             // http kind; telling this conflict from others is left to isBulkInProgress.
             co_return QString::number((co_await e.bulkListActionFromChat(QStringLiteral("L1"), chatActionsEnrol(),
                                                                          std::nullopt, chatActionsNewKey()))
                                           .processed);
         },
         .reply = FakeReply::json(409, R"({"data":{"code":"bulk_in_progress"}})"),
         .method = "POST",
         .path = "/api/lists/L1/bulk",
         .body = R"({"action":{"type":"enroll","sequenceId":"s-1"},"__source":"chat"})",
         .error = APIError::Kind::http},
        {.name = "undo: the entity id travels unchecked in the body",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // "a/b c" would be refused as a path segment. In the body it is plain JSON text, so
             // it must arrive unchanged and unescaped.
             const ChatProposalUndoResponse answer = co_await e.undoChatProposal(
                 {QStringLiteral("deal"), QStringLiteral("a/b c"), ChatProposalUndoOp::update}, chatActionsNewKey());
             // undone is a flag, so true prints as "1". The reply has no alreadyUndone, which must
             // count as not set, hence no " known" at the end.
             co_return QString::number(answer.undone) + (answer.alreadyUndone ? QStringLiteral(" known") : QString());
         },
         .reply = FakeReply::json(200, R"({"undone":true})"),
         .method = "POST",
         .path = "/api/chat/proposals/undo",
         .present = {"Idempotency-Key"},
         .body = R"({"entityType":"deal","entityId":"a/b c","op":"update"})",
         .result = QStringLiteral("1")},
        {.name = "undo: an answer without undone fails",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The reverse of the row before: undone is required, so an answer that holds just
             // alreadyUndone is a decoding error and not a quiet false.
             co_return QString::number((co_await e.undoChatProposal({QStringLiteral("contact"), QStringLiteral("c-1"),
                                                                     ChatProposalUndoOp::create},
                                                                    chatActionsNewKey()))
                                           .undone);
         },
         .reply = FakeReply::json(200, R"({"alreadyUndone":true})"),
         .method = "POST",
         .path = "/api/chat/proposals/undo",
         .body = R"({"entityType":"contact","entityId":"c-1","op":"create"})",
         .error = APIError::Kind::decoding},
        {.name = "company from chat: __source beside the insert, no key",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The record is nested under "company" with an auditId beside it, and the id must
             // come from the nested record.
             co_return (co_await e.createCompanyFromChat(chatActionsCompany())).id;
         },
         .reply = FakeReply::json(201, R"({"company":)" + models::testing::kCompanyJson + R"(,"auditId":"au-1"})"),
         .method = "POST",
         .path = "/api/companies",
         .absent = {"Idempotency-Key"},
         .body = chatActionsFromChat(chatActionsCompany()),
         .result = QStringLiteral("co-3")},
        {.name = "interaction from chat with the key",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Unlike the company call, this one takes a key and must send it.
             co_return (co_await e.createInteractionFromChat(chatActionsInteraction(), chatActionsNewKey())).id;
         },
         .reply =
             FakeReply::json(201, R"({"interaction":)" + models::testing::kApiInteraction + R"(,"auditId":"au-2"})"),
         .method = "POST",
         .path = "/api/interactions",
         .present = {"Idempotency-Key"},
         .body = chatActionsFromChat(chatActionsInteraction()),
         .result = QStringLiteral("int-1")},
        {.name = "skill name with a hyphen stands unchanged",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.skill(QStringLiteral("follow-up"))).body;
         },
         .reply = FakeReply::json(200, R"({"name":"follow-up","body":"Scrivi breve"})"),
         .method = "GET",
         .path = "/api/skills/follow-up",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("Scrivi breve")},
        {.name = "skill created with the key",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // This body is built the same way again for the expected bytes below, so both places
             // must set the same fields.
             models::CreateSkillBody body;
             body.name = QStringLiteral("recap");
             co_return chatActionsText((co_await e.createSkill(body, chatActionsNewKey())).name);
         },
         .reply = FakeReply::json(201, R"({"name":"recap"})"),
         .method = "POST",
         .path = "/api/skills",
         .present = {"Idempotency-Key"},
         .body =
             [] {
                 // A lambda called on the spot, because the field needs a finished byte array and
                 // the body has to be filled in first.
                 models::CreateSkillBody body;
                 body.name = QStringLiteral("recap");
                 return encodeJson(body);
             }(),
         .result = QStringLiteral("recap")},
        {.name = "skill changed through the generic PATCH",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // An update with no field set is still sent, with whatever the encoder writes for an
             // empty change as its body.
             co_return chatActionsText(
                 (co_await e.updateSkill(QStringLiteral("recap"), models::UpdateSkillBody{}, chatActionsNewKey()))
                     .name);
         },
         .reply = FakeReply::json(200, R"({"name":"recap"})"),
         .method = "PATCH",
         .path = "/api/skills/recap",
         .present = {"Idempotency-Key"},
         .body = encodeJson(models::UpdateSkillBody{}),
         .result = QStringLiteral("recap")},
        {.name = "generic PATCH: the caller's path, body and headers, the answer's bytes",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Body and headers are named locals of the coroutine, so they live in its frame until
             // the awaited task is done. Unlike the entity ids elsewhere, the path argument is
             // escaped, not refused: "a/b" fills the {} as a%2Fb and stays one segment. No key is
             // added on the caller's behalf.
             const QByteArray body = QByteArrayLiteral(R"({"seen":true})");
             const APIRequest::Headers headers{{QByteArrayLiteral("X-Tip"), QByteArrayLiteral("1")}};
             QCoro::Task<QByteArray> sent = e.patch("api/account/tips/{}", {QStringLiteral("a/b")}, body, headers);
             const QByteArray answer = co_await sent;
             co_return QString::fromUtf8(answer);
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "PATCH",
         .path = "/api/account/tips/a%2Fb",
         .present = {"X-Tip"},
         .absent = {"Idempotency-Key"},
         .body = R"({"seen":true})",
         .result = QStringLiteral(R"({"ok":true})")},
        {.name = "assets created with the key",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The drafts are empty yet must appear as [], and the answer's asset objects are
             // reduced to their ids in order, giving "as-1,as-2".
             const models::CreateAssetsBody body(QStringLiteral("co-3"), {}, QStringLiteral("active"));
             co_return (co_await e.createAssets(body, chatActionsNewKey())).assetIds.join(QLatin1Char(','));
         },
         .reply = FakeReply::json(201, R"({"assets":[{"id":"as-1"},{"id":"as-2"}]})"),
         .method = "POST",
         .path = "/api/assets",
         .present = {"Idempotency-Key"},
         .body = R"({"companyId":"co-3","drafts":[],"status":"active"})",
         .result = QStringLiteral("as-1,as-2")},
        {.name = "list share status",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // activeLinks is the length of the shares array, here two empty objects, and not the
             // 4 in shareablePeople. The entries need no fields to be counted.
             co_return QString::number((co_await e.listShareStatus(QStringLiteral("L1"))).activeLinks);
         },
         .reply = FakeReply::json(200, R"({"shareablePeople":4,"shares":[{},{}]})"),
         .method = "GET",
         .path = "/api/lists/L1/shares",
         .result = QStringLiteral("2")},
        {.name = "list share created",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // An absent message goes out as an explicit null, unlike memberIds in the bulk call,
             // which is dropped.
             const models::CreateListShareBody body(true, false, std::nullopt);
             co_return (co_await e.createListShare(QStringLiteral("L1"), body, chatActionsNewKey())).shareId;
         },
         .reply = FakeReply::json(201, R"({"share":{"id":"sh-1"}})"),
         .method = "POST",
         .path = "/api/lists/L1/shares",
         .present = {"Idempotency-Key"},
         .body = R"({"confirmRightToShare":true,"includeContactDetails":false,"message":null})",
         .result = QStringLiteral("sh-1")},
        {.name = "booking link on the deal path: the unchecked contact id goes in the body",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // With a deal id the deal forms the path and the contact moves into the body, where
             // "c 1" passes with its space. The same contact id is refused when there is no deal
             // and it has to go into the path.
             co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c 1"), QStringLiteral("d-9"),
                                                           QStringLiteral("bl-1"), std::nullopt, chatActionsNewKey()))
                 .url;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"url":"https://book.example/x"})"),
         .method = "POST",
         .path = "/api/deals/d-9/send-booking-link",
         .present = {"Idempotency-Key"},
         .body = R"({"contactId":"c 1","linkId":"bl-1","templateId":null,"__source":"chat"})",
         .result = QStringLiteral("https://book.example/x")},
        {.name = "booking link on the contact path: no contact id in the body",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Without a deal the contact is already named by the path, so contactId is missing
             // from the body. linkId is still written as null.
             co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                           QStringLiteral("tpl-2"), chatActionsNewKey()))
                 .url;
         },
         .reply = FakeReply::json(200, R"({"url":"https://book.example/y"})"),
         .method = "POST",
         .path = "/api/contacts/c-1/send-booking-link",
         .present = {"Idempotency-Key"},
         .body = R"({"linkId":null,"templateId":"tpl-2","__source":"chat"})",
         .result = QStringLiteral("https://book.example/y")},
        {.name = "proposed reply saved",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The missing rationale is sent as null, and the id is read from the message nested
             // in the answer.
             const models::SaveProposedDraftBody body(QStringLiteral("Grazie, a presto"), std::nullopt);
             co_return (co_await e.saveProposedDraft(QStringLiteral("conv-1"), body, chatActionsNewKey())).message.id;
         },
         .reply = FakeReply::json(201, R"({"message":)" + models::testing::kApiMessage + "}"),
         .method = "POST",
         .path = "/api/conversations/conv-1/proposed",
         .present = {"Idempotency-Key"},
         .body = R"({"body":"Grazie, a presto","rationale":null})",
         .result = QStringLiteral("msg-1")},
        {.name = "proposed reply: an answer without message fails",
         .call = [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // A successful status does not help if message is missing: the caller needs the
             // stored message, so this is a decoding error.
             const models::SaveProposedDraftBody body(QStringLiteral("Ok"), QStringLiteral("breve"));
             co_return (co_await e.saveProposedDraft(QStringLiteral("conv-1"), body, chatActionsNewKey())).message.id;
         },
         .reply = FakeReply::json(201, R"({"saved":true})"),
         .method = "POST",
         .path = "/api/conversations/conv-1/proposed",
         .body = R"({"body":"Ok","rationale":"breve"})",
         .error = APIError::Kind::decoding},
    };
    // All rows share the one fixture, and several use the same method and path with different
    // replies, such as the three for POST /api/chat/crm-action.
    for (const ChatActionsRow& row : rows)
        runRow(chat, row);
}

TEST_F(ChatActionEndpointsTable, KeysGoOutAsTheCallersUpperCaseText)
{
    // The reply has to be set up before the call. An empty object is enough, since the answer's
    // fields are optional.
    crm.route("POST", "/api/chat/crm-action").reply(FakeReply::json(200, "{}"));
    run(chat.chatCrmAction(chatActionsToolCall(), chatActionsFixedKey));
    // Qt prints a QUuid in lower case, in braces by default, so this pins the conversion to bare
    // upper-case text.
    EXPECT_EQ(crm.lastRequest()->header("Idempotency-Key"), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
}

TEST_F(ChatActionEndpointsTable, InvalidIdentifiersAreRefusedBeforeSending)
{
    // 1 + 128 = 129 characters, one past the limit.
    const QString tooLong = QStringLiteral("L") + QString(128, QLatin1Char('x'));
    // The returned lambda is not a coroutine itself. It passes its captured id on by value, so the
    // task does not depend on the lambda's captures.
    const auto bulk = [](QString id) {
        return [id](ChatActionEndpoints& e) { return chatActionsBulk(e, id, std::nullopt); };
    };
    expectInvalidId("list id of 129 characters", tooLong, bulk(tooLong));
    // An empty segment would turn the path into /api/lists//bulk, so an empty id counts as invalid
    // too.
    expectInvalidId("empty list id", QString(), bulk(QString()));
    expectInvalidId("list id with /", QStringLiteral("L1/x"), bulk(QStringLiteral("L1/x")));
    expectInvalidId("list id with a space", QStringLiteral("L 1"), bulk(QStringLiteral("L 1")));
    // A hyphen is allowed within an id, as in L1_a:b-c.d, but not as its first character.
    expectInvalidId("list id led by a hyphen", QStringLiteral("-L1"), bulk(QStringLiteral("-L1")));
    expectInvalidId("skill name with a space", QStringLiteral("follow up"),
                    [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.skill(QStringLiteral("follow up"))).name;
                    });
    // The dot is a permitted character, yet ".." is refused: as a path segment it means the
    // parent, so /api/skills/.. would point at /api/.
    expectInvalidId("skill change with ..", QStringLiteral(".."), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
        co_return chatActionsText(
            (co_await e.updateSkill(QStringLiteral(".."), models::UpdateSkillBody{}, chatActionsNewKey())).name);
    });
    // An unescaped question mark would end the path and begin the query.
    expectInvalidId("list share status", QStringLiteral("L1?x=1"), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
        co_return QString::number((co_await e.listShareStatus(QStringLiteral("L1?x=1"))).activeLinks);
    });
    // A letter outside ASCII is refused as well, not percent-encoded.
    expectInvalidId(
        "list share created", QStringLiteral("L\u00e9"), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
            co_return (co_await e.createListShare(QStringLiteral("L\u00e9"), {}, chatActionsNewKey())).shareId;
        });
    // The contact id is valid here, so the refusal can come from the deal id alone.
    expectInvalidId("booking link: the deal id is checked", QStringLiteral("d/9"),
                    [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c-1"), QStringLiteral("d/9"),
                                                                      std::nullopt, std::nullopt, chatActionsNewKey()))
                            .url;
                    });
    expectInvalidId("booking link: without a deal the contact id is checked", QStringLiteral("c 1"),
                    [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c 1"), std::nullopt, std::nullopt,
                                                                      std::nullopt, chatActionsNewKey()))
                            .url;
                    });
    // A percent sign starts an escape in a URL, so it is not accepted in an id either.
    expectInvalidId("proposed reply", QStringLiteral("conv%1"), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
        co_return (co_await e.saveProposedDraft(QStringLiteral("conv%1"), {}, chatActionsNewKey())).message.id;
    });
}

TEST_F(ChatActionEndpointsTable, ABulkRunInProgressIsToldApart)
{
    // Here the code stands at the top level of the answer, while the 409 row of the table has it
    // under "data".
    crm.route("POST", "/api/lists/L1/bulk").reply(FakeReply::json(409, R"({"code":"bulk_in_progress"})"));
    const APIError error = failureOf(
        chat.bulkListActionFromChat(QStringLiteral("L1"), chatActionsEnrol(), std::nullopt, chatActionsNewKey()));
    EXPECT_TRUE(isBulkInProgress(error));
}

TEST(ChatProposalUndoOps, OnlyTheExactLowerCaseWords)
{
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("create")), ChatProposalUndoOp::create);
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("update")), ChatProposalUndoOp::update);
    // The match is case-sensitive: "Create" gives no value instead of being folded to create.
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("Create")), std::nullopt);
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("delete")), std::nullopt);
    // A null string is an ordinary mismatch and yields nullopt too.
    EXPECT_EQ(chatProposalUndoOp(QString()), std::nullopt);
}

TEST(ConversationInboxCountsUpdate, TheServiceCountsFillWhatTheyHold)
{
    using models::ConversationChannel;
    // Each starting count differs from the one the answers bring for it, so a kept count and a
    // replaced one cannot be confused.
    models::ConversationInboxCounts current;
    current.needsReply = 7;
    current.drafts = 5;
    current.primary = 10;
    current.other = 3;
    current.shared = 2;
    current.closed = 9;
    // The unknown entry is there to show whether a new channel map replaces the old one or is
    // merged into it.
    current.channels = {{ConversationChannel::email, 8}, {ConversationChannel::unknown, 1}};

    models::ConversationCountsResponse bare;
    bare.needsReply = 2;
    bare.draftsReady = 4;
    bare.unread = 11;
    // Copied after the three basic counts are set, so full carries them too and differs just by
    // the optional parts added below.
    models::ConversationCountsResponse full = bare;
    full.categories = models::ConversationCountsResponse::Categories{6, 1};
    full.channels = models::ConversationCountsResponse::Channels{3, 1, 0};
    // A zero that is present, as opposed to a missing value: it must replace the current 2.
    full.sharedWithMe = 0;
    full.closed = 12;

    struct Case {
        const char* name;
        // A reference, so bare and full must outlive the cases. The expected counts are held by
        // value.
        const models::ConversationCountsResponse& response;
        std::optional<qint64> needsReply;
        bool includeReplyQueues;
        models::ConversationInboxCounts expected;
    };
    // With the reply queues switched off, the given 5 and the answer's 4 drafts are both ignored
    // and the two counts become 0. The rest stays, because bare holds no optional part.
    models::ConversationInboxCounts withoutQueues = current;
    withoutQueues.needsReply = 0;
    withoutQueues.drafts = 0;
    // needsReply stays at 7 although the answer says 2, since that count is taken from the
    // argument alone. Drafts do follow the answer's draftsReady, going from 5 to 4.
    models::ConversationInboxCounts keptNeedsReply = current;
    keptNeedsReply.drafts = 4;
    // Built from scratch, not from current, so that nothing left over can slip in. needsReply is
    // the argument's 5, and the answer's unread of 11 shows up in no field.
    models::ConversationInboxCounts everything;
    everything.needsReply = 5;
    everything.drafts = 4;
    everything.primary = 6;
    everything.other = 1;
    everything.shared = 0;
    everything.closed = 12;
    // The unknown channel is gone, which shows a replacement and not a merge, while linkedin is
    // kept with its count of 0.
    everything.channels = {
        {ConversationChannel::email, 3}, {ConversationChannel::whatsapp, 1}, {ConversationChannel::linkedin, 0}};
    const Case cases[] = {
        {"without the reply queues both are 0", bare, 5, false, withoutQueues},
        {"no count given keeps the current one, not the answer's", bare, std::nullopt, true, keptNeedsReply},
        {"a full answer replaces every count and the whole channel map", full, 5, true, everything},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one current and judge the returned value, so updated must leave current
        // as it was for the next case to hold.
        EXPECT_EQ(current.updated(c.response, c.needsReply, c.includeReplyQueues), c.expected);
    }
}

} // namespace
} // namespace talvo::net::testing
