/*
 * Checks the calls of ChatActionEndpoints against a fake service, and two helpers that do without
 * it: the reading of undo words and the merging of inbox counts. The main table works through
 * runRow, with coroutines that reduce each answer to a short text. Identifiers that go into a path
 * are checked before sending, so their failures are tested apart through expectInvalidId, which
 * also proves that no request left. The bodies marked "__source":"chat" are partly built from the
 * models' own encoding, so those rows check the marker and the transport rather than the field
 * names.
 */
#include "Networking/Endpoints/ChatActions.h"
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

// Lower case here, so that the test which compares it with the header can see the conversion to
// upper case.
const QUuid chatActionsFixedKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

// A key of its own per call: the service answers a repeated key with the
// first call's answer.
QUuid chatActionsNewKey() { return QUuid::createUuid(); }

// The action that the bulk rows send. It must appear unchanged under "action" in the body, as
// {"type":"enroll","sequenceId":"s-1"}.
CodableJSON chatActionsEnrol()
{
    return CodableJSON::object({{QStringLiteral("type"), CodableJSON::string(QStringLiteral("enroll"))},
                                {QStringLiteral("sequenceId"), CodableJSON::string(QStringLiteral("s-1"))}});
}

// One text and one number, to show that argument values keep their JSON type: days goes out as 2,
// not "2".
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
    // Encoding the record with the same encoder as the models keeps the expected body in step when
    // a model gains a member.
    QJsonObject object = QJsonDocument::fromJson(encodeJson(record)).object();
    // insert() would overwrite a member of the same name without a word, so a record that already
    // had "__source" has to be reported here.
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A company with nothing but a name. The row calls this twice, once for the request and once for
// the expected body, so both must come out equal.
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

// Gives a missing value a visible text, so that it cannot be confused with an empty string in the
// answer.
QString chatActionsText(const std::optional<QString>& value) { return value.value_or(QStringLiteral("none")); }

// The processed count of a bulk run on `listId`.
QCoro::Task<QString> chatActionsBulk(ChatActionEndpoints& e, QString listId, std::optional<QStringList> memberIds)
{
    // listId and memberIds are taken by value and live in the coroutine frame, so they stay valid
    // across the wait even if the caller passed temporaries. The endpoints are held by reference
    // and must outlive the task.
    const models::ListBulkChunkResponse chunk =
        co_await e.bulkListActionFromChat(listId, chatActionsEnrol(), std::move(memberIds), chatActionsNewKey());
    co_return QString::number(chunk.processed);
}

// One letter plus 127 more gives 128 characters, the longest id that is accepted. The refusal test
// uses one more.
QString chatActionsLongestId() { return QStringLiteral("L") + QString(127, QLatin1Char('x')); }

// Adds to the table fixture a check for calls that must fail before anything is sent.
class ChatActionEndpointsTable : public EndpointTableTest<ChatActionEndpoints> {
protected:
    ChatActionEndpoints chat{client};

    // The call throws InvalidEntityIdError with the refused text and sends nothing.
    void expectInvalidId(const char* name, const QString& refused,
                         const std::function<QCoro::Task<QString>(ChatActionEndpoints&)>& call)
    {
        // Puts the case name into the failure messages, since many cases share the lines below.
        SCOPED_TRACE(name);
        // Taken before the call and compared afterwards, so requests from earlier calls in the
        // same test do not disturb the check.
        const qsizetype before = crm.requests().size();
        try {
            run(call(chat));
            // Reached only when the call did not throw. The message says in Italian that the call
            // succeeded.
            ADD_FAILURE() << "la chiamata è riuscita";
        } catch (const models::InvalidEntityIdError& error) {
            // Comparing the text, not just the type, shows that the right argument was refused
            // when a call takes several ids. An exception of another type is not caught here and
            // fails the test.
            EXPECT_EQ(error.value(), refused);
        }
        // Runs after either outcome, so a call that throws only after sending is caught as well.
        EXPECT_EQ(crm.requests().size(), before);
    }
};

TEST_F(ChatActionEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Where one endpoint has several rows, some leave both header lists empty: the key is then
    // covered by a sibling row, and these look at the body or the answer. Each call makes a new
    // key, so no row can depend on the key of another.
    const QList<ChatActionsRow> rows{
        {"crm action: tool call, key, a numeric tool answer",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The answer's tool is the number 7, not a text. That must not fail the call: the
             // tool reads as missing, "none", while the result object beside it is still
             // delivered.
             const ChatCrmActionResponse answer = co_await e.chatCrmAction(chatActionsToolCall(), chatActionsNewKey());
             co_return chatActionsText(answer.tool) + QStringLiteral(" ")
                 + (answer.result && answer.result->objectValue() ? QStringLiteral("object") : QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"tool":7,"result":{"taskId":"t-1"}})"),
         "POST",
         "/api/chat/crm-action",
         {},
         {"Idempotency-Key"},
         {},
         R"({"tool":"create_task","args":{"title":"Richiamare","days":2}})",
         QStringLiteral("none object")},
        {"crm action: an empty object answer, no arguments",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Empty arguments are sent as "args":{} and not left out. The answer "{}" is valid
             // too: both members are optional, so the text is "none" with no " result" after it.
             const ChatCrmActionResponse answer =
                 co_await e.chatCrmAction({QStringLiteral("noop"), {}}, chatActionsNewKey());
             co_return chatActionsText(answer.tool) + (answer.result ? QStringLiteral(" result") : QString());
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/chat/crm-action",
         {},
         {"Idempotency-Key"},
         {},
         R"({"tool":"noop","args":{}})",
         QStringLiteral("none")},
        {"crm action: an answer that is not an object",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Missing members are tolerated, as the row above shows, but the answer must be an
             // object. An array ends in a decoding error.
             co_return chatActionsText((co_await e.chatCrmAction(chatActionsToolCall(), chatActionsNewKey())).tool);
         },
         FakeReply::json(200, "[1]"),
         "POST",
         "/api/chat/crm-action",
         {},
         {},
         {},
         R"({"tool":"create_task","args":{"title":"Richiamare","days":2}})",
         std::nullopt,
         APIError::Kind::decoding},
        {"preview carries no key",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The preview takes no key argument, and the row makes sure that none is added on the
             // way.
             co_return chatActionsText((co_await e.chatCrmActionPreview(chatActionsToolCall())).tool);
         },
         FakeReply::json(200, R"({"tool":"create_task"})"),
         "POST",
         "/api/chat/crm-action-preview",
         {},
         {},
         {"Idempotency-Key"},
         R"({"tool":"create_task","args":{"title":"Richiamare","days":2}})",
         QStringLiteral("create_task")},
        {"bulk without member ids",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Shows the punctuation an id may contain after its first character. The colon is
             // valid yet escaped as %3A in the path; the underscore, hyphen and dot stay as they
             // are.
             co_return QString::number(
                 (co_await e.bulkListActionFromChat(QStringLiteral("L1_a:b-c.d"), chatActionsEnrol(), std::nullopt,
                                                    chatActionsNewKey()))
                     .processed);
         },
         FakeReply::json(200, R"({"processed":3,"remaining":[]})"),
         "POST",
         "/api/lists/L1_a%3Ab-c.d/bulk",
         {},
         {"Idempotency-Key"},
         {},
         R"({"action":{"type":"enroll","sequenceId":"s-1"},"__source":"chat"})",
         QStringLiteral("3")},
        {"bulk with an empty member list",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The option is set but the list in it is empty. The body must equal the one for
             // nullopt, with no "memberIds":[] in it.
             co_return QString::number((co_await e.bulkListActionFromChat(QStringLiteral("L1"), chatActionsEnrol(),
                                                                          QStringList{}, chatActionsNewKey()))
                                           .processed);
         },
         FakeReply::json(200, R"({"processed":0,"remaining":[]})"),
         "POST",
         "/api/lists/L1/bulk",
         {},
         {},
         {},
         R"({"action":{"type":"enroll","sequenceId":"s-1"},"__source":"chat"})",
         QStringLiteral("0")},
        {"bulk with member ids, list id of 128 characters",
         [](ChatActionEndpoints& e) {
             // This lambda is not a coroutine: it just hands on the task from chatActionsBulk,
             // which keeps its own copies of the arguments.
             return chatActionsBulk(e, chatActionsLongestId(),
                                    QStringList{QStringLiteral("m-1"), QStringLiteral("m-2")});
         },
         FakeReply::json(200, R"({"processed":2,"remaining":[]})"),
         "POST",
         QStringLiteral("/api/lists/") + chatActionsLongestId() + QStringLiteral("/bulk"),
         {},
         {},
         {},
         R"({"action":{"type":"enroll","sequenceId":"s-1"},"memberIds":["m-1","m-2"],"__source":"chat"})",
         QStringLiteral("2")},
        {"bulk already running stays an http 409",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The error kind stays http for a run in progress. A caller who wants to tell it from
             // other conflicts has to ask isBulkInProgress, which has its own test below.
             co_return QString::number((co_await e.bulkListActionFromChat(QStringLiteral("L1"), chatActionsEnrol(),
                                                                          std::nullopt, chatActionsNewKey()))
                                           .processed);
         },
         FakeReply::json(409, R"({"data":{"code":"bulk_in_progress"}})"),
         "POST",
         "/api/lists/L1/bulk",
         {},
         {},
         {},
         R"({"action":{"type":"enroll","sequenceId":"s-1"},"__source":"chat"})",
         std::nullopt,
         APIError::Kind::http},
        {"undo: the entity id travels unchecked in the body",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The id has a slash and a space and would be refused in a path. Here it is only data
             // in the body, so it goes out as given.
             const ChatProposalUndoResponse answer = co_await e.undoChatProposal(
                 {QStringLiteral("deal"), QStringLiteral("a/b c"), ChatProposalUndoOp::update}, chatActionsNewKey());
             // true prints as "1". The answer has no alreadyUndone, and its absence must not add "
             // known".
             co_return QString::number(answer.undone) + (answer.alreadyUndone ? QStringLiteral(" known") : QString());
         },
         FakeReply::json(200, R"({"undone":true})"),
         "POST",
         "/api/chat/proposals/undo",
         {},
         {"Idempotency-Key"},
         {},
         R"({"entityType":"deal","entityId":"a/b c","op":"update"})",
         QStringLiteral("1")},
        {"undo: an answer without undone fails",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // undone is required: alreadyUndone alone does not stand in for it, and the answer
             // fails to decode.
             co_return QString::number((co_await e.undoChatProposal({QStringLiteral("contact"), QStringLiteral("c-1"),
                                                                     ChatProposalUndoOp::create},
                                                                    chatActionsNewKey()))
                                           .undone);
         },
         FakeReply::json(200, R"({"alreadyUndone":true})"),
         "POST",
         "/api/chat/proposals/undo",
         {},
         {},
         {},
         R"({"entityType":"contact","entityId":"c-1","op":"create"})",
         std::nullopt,
         APIError::Kind::decoding},
        {"company from chat: __source beside the insert, no key",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The id is read from the "company" wrapper, and the auditId beside it is ignored.
             // This call takes no key, unlike the interaction in the next row.
             co_return (co_await e.createCompanyFromChat(chatActionsCompany())).id;
         },
         FakeReply::json(201, R"({"company":)" + models::testing::kCompanyJson + R"(,"auditId":"au-1"})"),
         "POST",
         "/api/companies",
         {},
         {},
         {"Idempotency-Key"},
         chatActionsFromChat(chatActionsCompany()),
         QStringLiteral("co-3")},
        {"interaction from chat with the key",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Unwraps "interaction" in the same way, but a key goes with the request.
             co_return (co_await e.createInteractionFromChat(chatActionsInteraction(), chatActionsNewKey())).id;
         },
         FakeReply::json(201, R"({"interaction":)" + models::testing::kApiInteraction + R"(,"auditId":"au-2"})"),
         "POST",
         "/api/interactions",
         {},
         {"Idempotency-Key"},
         {},
         chatActionsFromChat(chatActionsInteraction()),
         QStringLiteral("int-1")},
        {"skill name with a hyphen stands unchanged",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The hyphen is allowed inside a skill name and needs no escaping, so the name
             // appears in the path exactly as written.
             co_return (co_await e.skill(QStringLiteral("follow-up"))).body;
         },
         FakeReply::json(200, R"({"name":"follow-up","body":"Scrivi breve"})"),
         "GET",
         "/api/skills/follow-up",
         {},
         {},
         {"Idempotency-Key"},
         std::nullopt,
         QStringLiteral("Scrivi breve")},
        {"skill created with the key",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Only the name is set; the remaining members keep their defaults and must match the
             // body built further down.
             models::CreateSkillBody body;
             body.name = QStringLiteral("recap");
             co_return chatActionsText((co_await e.createSkill(body, chatActionsNewKey())).name);
         },
         FakeReply::json(201, R"({"name":"recap"})"),
         "POST",
         "/api/skills",
         {},
         {"Idempotency-Key"},
         {},
         [] {
             // A lambda called on the spot, because the body needs an assignment after
             // construction and the row wants a single expression. It must set the same members as
             // the call above.
             models::CreateSkillBody body;
             body.name = QStringLiteral("recap");
             return encodeJson(body);
         }(),
         QStringLiteral("recap")},
        {"skill changed through the generic PATCH",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // An update without changes is still sent, with the key, and the body is whatever the
             // encoder makes of a default UpdateSkillBody.
             co_return chatActionsText(
                 (co_await e.updateSkill(QStringLiteral("recap"), models::UpdateSkillBody{}, chatActionsNewKey()))
                     .name);
         },
         FakeReply::json(200, R"({"name":"recap"})"),
         "PATCH",
         "/api/skills/recap",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(models::UpdateSkillBody{}),
         QStringLiteral("recap")},
        {"generic PATCH: the caller's path, body and headers, the answer's bytes",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // body and headers are named locals, so they live in this coroutine's frame until the
             // answer has arrived.
             const QByteArray body = QByteArrayLiteral(R"({"seen":true})");
             const APIRequest::Headers headers{{QByteArrayLiteral("X-Tip"), QByteArrayLiteral("1")}};
             // The {} in the path is filled from the list, with "a/b" escaped to a%2Fb. No key is
             // passed, and the row checks that this call does not invent one, so a caller who
             // needs a key must put it in the headers.
             QCoro::Task<QByteArray> sent = e.patch("api/account/tips/{}", {QStringLiteral("a/b")}, body, headers);
             const QByteArray answer = co_await sent;
             // The answer is returned as bytes without being decoded into a model, so the expected
             // text is the reply itself.
             co_return QString::fromUtf8(answer);
         },
         FakeReply::json(200, R"({"ok":true})"),
         "PATCH",
         "/api/account/tips/a%2Fb",
         {},
         {"X-Tip"},
         {"Idempotency-Key"},
         R"({"seen":true})",
         QStringLiteral(R"({"ok":true})")},
        {"assets created with the key",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The empty list of drafts is sent as [], not left out, in contrast to the empty
             // member list of a bulk run.
             const models::CreateAssetsBody body(QStringLiteral("co-3"), {}, QStringLiteral("active"));
             // The ids are collected from the objects under "assets" and keep the order of the
             // answer, giving "as-1,as-2".
             co_return (co_await e.createAssets(body, chatActionsNewKey())).assetIds.join(QLatin1Char(','));
         },
         FakeReply::json(201, R"({"assets":[{"id":"as-1"},{"id":"as-2"}]})"),
         "POST",
         "/api/assets",
         {},
         {"Idempotency-Key"},
         {},
         R"({"companyId":"co-3","drafts":[],"status":"active"})",
         QStringLiteral("as-1,as-2")},
        {"list share status",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The number of links is the length of "shares", 2 here, even though its entries are
             // empty objects. It is not taken from shareablePeople, which is 4 so that a mix-up
             // would show.
             co_return QString::number((co_await e.listShareStatus(QStringLiteral("L1"))).activeLinks);
         },
         FakeReply::json(200, R"({"shareablePeople":4,"shares":[{},{}]})"),
         "GET",
         "/api/lists/L1/shares",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("2")},
        {"list share created",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The two flags go by position and are given different values, so swapping them would
             // change the body. The missing message is sent as an explicit null.
             const models::CreateListShareBody body(true, false, std::nullopt);
             co_return (co_await e.createListShare(QStringLiteral("L1"), body, chatActionsNewKey())).shareId;
         },
         FakeReply::json(201, R"({"share":{"id":"sh-1"}})"),
         "POST",
         "/api/lists/L1/shares",
         {},
         {"Idempotency-Key"},
         {},
         R"({"confirmRightToShare":true,"includeContactDetails":false,"message":null})",
         QStringLiteral("sh-1")},
        {"booking link on the deal path: the unchecked contact id goes in the body",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // With a deal, the deal id forms the path and is the one that is checked. The contact
             // id moves into the body, where "c 1" passes although its space would be refused in a
             // path.
             co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c 1"), QStringLiteral("d-9"),
                                                           QStringLiteral("bl-1"), std::nullopt, chatActionsNewKey()))
                 .url;
         },
         FakeReply::json(200, R"({"ok":true,"url":"https://book.example/x"})"),
         "POST",
         "/api/deals/d-9/send-booking-link",
         {},
         {"Idempotency-Key"},
         {},
         R"({"contactId":"c 1","linkId":"bl-1","templateId":null,"__source":"chat"})",
         QStringLiteral("https://book.example/x")},
        {"booking link on the contact path: no contact id in the body",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // Without a deal the contact id forms the path and is not repeated in the body. The
             // missing link id is sent as null, just as the missing template id is in the row
             // above.
             co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c-1"), std::nullopt, std::nullopt,
                                                           QStringLiteral("tpl-2"), chatActionsNewKey()))
                 .url;
         },
         FakeReply::json(200, R"({"url":"https://book.example/y"})"),
         "POST",
         "/api/contacts/c-1/send-booking-link",
         {},
         {"Idempotency-Key"},
         {},
         R"({"linkId":null,"templateId":"tpl-2","__source":"chat"})",
         QStringLiteral("https://book.example/y")},
        {"proposed reply saved",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // A missing rationale travels as null. The next row gives one and expects its text
             // instead.
             const models::SaveProposedDraftBody body(QStringLiteral("Grazie, a presto"), std::nullopt);
             co_return (co_await e.saveProposedDraft(QStringLiteral("conv-1"), body, chatActionsNewKey())).message.id;
         },
         FakeReply::json(201, R"({"message":)" + models::testing::kApiMessage + "}"),
         "POST",
         "/api/conversations/conv-1/proposed",
         {},
         {"Idempotency-Key"},
         {},
         R"({"body":"Grazie, a presto","rationale":null})",
         QStringLiteral("msg-1")},
        {"proposed reply: an answer without message fails",
         [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
             // The request succeeds with 201, but the caller needs the saved message, so an answer
             // without it is a decoding error and not an empty message.
             const models::SaveProposedDraftBody body(QStringLiteral("Ok"), QStringLiteral("breve"));
             co_return (co_await e.saveProposedDraft(QStringLiteral("conv-1"), body, chatActionsNewKey())).message.id;
         },
         FakeReply::json(201, R"({"saved":true})"),
         "POST",
         "/api/conversations/conv-1/proposed",
         {},
         {},
         {},
         R"({"body":"Ok","rationale":"breve"})",
         std::nullopt,
         APIError::Kind::decoding},
    };
    // The rows run in order on the same endpoints and the same fake service.
    for (const ChatActionsRow& row : rows)
        runRow(chat, row);
}

TEST_F(ChatActionEndpointsTable, KeysGoOutAsTheCallersUpperCaseText)
{
    crm.route("POST", "/api/chat/crm-action").reply(FakeReply::json(200, "{}"));
    // This test needs the fixed key: the expected header is a literal, which a random key could
    // not match.
    run(chat.chatCrmAction(chatActionsToolCall(), chatActionsFixedKey));
    EXPECT_EQ(crm.lastRequest()->header("Idempotency-Key"), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
}

TEST_F(ChatActionEndpointsTable, InvalidIdentifiersAreRefusedBeforeSending)
{
    // One letter plus 128 more gives 129 characters, one above the limit. The table holds the
    // accepted case of 128.
    const QString tooLong = QStringLiteral("L") + QString(128, QLatin1Char('x'));
    const auto bulk = [](QString id) {
        // id is captured by value because the returned lambda runs after bulk itself has returned.
        // chatActionsBulk then takes its own copy for the coroutine.
        return [id](ChatActionEndpoints& e) { return chatActionsBulk(e, id, std::nullopt); };
    };
    expectInvalidId("list id of 129 characters", tooLong, bulk(tooLong));
    // The refused text is compared as a QString, and a null one equals an empty one, so it does
    // not matter which of them the error holds.
    expectInvalidId("empty list id", QString(), bulk(QString()));
    // These ids are refused, not escaped: a slash that the card link endpoints would send as %2F
    // stops the call here.
    expectInvalidId("list id with /", QStringLiteral("L1/x"), bulk(QStringLiteral("L1/x")));
    expectInvalidId("list id with a space", QStringLiteral("L 1"), bulk(QStringLiteral("L 1")));
    // The hyphen is refused only as the first character; the table sends L1_a:b-c.d without
    // trouble.
    expectInvalidId("list id led by a hyphen", QStringLiteral("-L1"), bulk(QStringLiteral("-L1")));
    // Skill names pass through the same kind of check and raise the same error type as list ids.
    expectInvalidId("skill name with a space", QStringLiteral("follow up"),
                    [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.skill(QStringLiteral("follow up"))).name;
                    });
    // The change goes through the generic PATCH, which escapes its segments, but escaping leaves
    // dots alone. The name therefore has to be refused before it gets there.
    expectInvalidId("skill change with ..", QStringLiteral(".."), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
        co_return chatActionsText(
            (co_await e.updateSkill(QStringLiteral(".."), models::UpdateSkillBody{}, chatActionsNewKey())).name);
    });
    // Unescaped, the question mark would turn the rest of the id into a query, so reading calls
    // are checked as well as writing ones.
    expectInvalidId("list share status", QStringLiteral("L1?x=1"), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
        co_return QString::number((co_await e.listShareStatus(QStringLiteral("L1?x=1"))).activeLinks);
    });
    expectInvalidId(
        "list share created", QStringLiteral("L\u00e9"), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
            // é is a letter but not an ASCII one, and it is refused. The default body does not
            // matter, because the id is checked before anything is sent.
            co_return (co_await e.createListShare(QStringLiteral("L\u00e9"), {}, chatActionsNewKey())).shareId;
        });
    // The contact id c-1 is valid here, so the refused text d/9 proves that the deal id was the
    // one examined.
    expectInvalidId("booking link: the deal id is checked", QStringLiteral("d/9"),
                    [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c-1"), QStringLiteral("d/9"),
                                                                      std::nullopt, std::nullopt, chatActionsNewKey()))
                            .url;
                    });
    // The same "c 1" that the table sends in a body is refused now, because without a deal it
    // would have to form the path.
    expectInvalidId("booking link: without a deal the contact id is checked", QStringLiteral("c 1"),
                    [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.sendBookingLinkFromChat(QStringLiteral("c 1"), std::nullopt, std::nullopt,
                                                                      std::nullopt, chatActionsNewKey()))
                            .url;
                    });
    // A percent sign is refused too, so an id that was already escaped cannot be passed in and
    // escaped twice.
    expectInvalidId("proposed reply", QStringLiteral("conv%1"), [](ChatActionEndpoints& e) -> QCoro::Task<QString> {
        co_return (co_await e.saveProposedDraft(QStringLiteral("conv%1"), {}, chatActionsNewKey())).message.id;
    });
}

TEST_F(ChatActionEndpointsTable, ABulkRunInProgressIsToldApart)
{
    // The code stands at the top level of the body here, while the table row has it under "data".
    crm.route("POST", "/api/lists/L1/bulk").reply(FakeReply::json(409, R"({"code":"bulk_in_progress"})"));
    const APIError error = failureOf(
        chat.bulkListActionFromChat(QStringLiteral("L1"), chatActionsEnrol(), std::nullopt, chatActionsNewKey()));
    // The kind alone does not tell this conflict from others, so the helper has to look at the
    // error's content.
    EXPECT_TRUE(isBulkInProgress(error));
}

// The reading is exact: another case, an unsupported word or an empty text gives nullopt, so a
// caller has to handle the missing value rather than fall back on some default operation.
TEST(ChatProposalUndoOps, OnlyTheExactLowerCaseWords)
{
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("create")), ChatProposalUndoOp::create);
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("update")), ChatProposalUndoOp::update);
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("Create")), std::nullopt);
    EXPECT_EQ(chatProposalUndoOp(QStringLiteral("delete")), std::nullopt);
    EXPECT_EQ(chatProposalUndoOp(QString()), std::nullopt);
}

TEST(ConversationInboxCountsUpdate, TheServiceCountsFillWhatTheyHold)
{
    using models::ConversationChannel;
    // The start values differ from those in the answers below, so a wrong result shows whether a
    // count was kept, replaced or taken from the wrong member.
    models::ConversationInboxCounts current;
    current.needsReply = 7;
    current.drafts = 5;
    current.primary = 10;
    current.other = 3;
    current.shared = 2;
    current.closed = 9;
    // The unknown channel is there to show that a full answer replaces the map as a whole; a merge
    // would leave this entry behind.
    current.channels = {{ConversationChannel::email, 8}, {ConversationChannel::unknown, 1}};

    // An answer without the optional parts. Categories, channels, shared and closed are absent,
    // and the counts they would fill must keep their current values.
    models::ConversationCountsResponse bare;
    bare.needsReply = 2;
    bare.draftsReady = 4;
    bare.unread = 11;
    // Starts as a copy, so the two answers differ in the optional parts alone.
    models::ConversationCountsResponse full = bare;
    full.categories = models::ConversationCountsResponse::Categories{6, 1};
    full.channels = models::ConversationCountsResponse::Channels{3, 1, 0};
    // A zero that was sent counts as a value and must replace the current 2, which an absent
    // member would leave alone.
    full.sharedWithMe = 0;
    full.closed = 12;

    struct Case {
        const char* name;
        // A reference, so the answers above have to outlive the cases. needsReply is given apart
        // from the answer, since the two may disagree.
        const models::ConversationCountsResponse& response;
        std::optional<qint64> needsReply;
        bool includeReplyQueues;
        models::ConversationInboxCounts expected;
    };
    // Without the reply queues both counts are 0, although the case passes 5 and the answer has 4
    // drafts ready. The rest stays as it was.
    models::ConversationInboxCounts withoutQueues = current;
    withoutQueues.needsReply = 0;
    withoutQueues.drafts = 0;
    // drafts goes from 5 to the answer's 4, but needsReply stays at 7: the answer's own 2 is not
    // used when no count is given.
    models::ConversationInboxCounts keptNeedsReply = current;
    keptNeedsReply.drafts = 4;
    // Built from scratch rather than from current, because nothing of the old state may survive.
    // needsReply is the 5 passed in, not the 2 from the answer.
    models::ConversationInboxCounts everything;
    everything.needsReply = 5;
    everything.drafts = 4;
    everything.primary = 6;
    everything.other = 1;
    everything.shared = 0;
    everything.closed = 12;
    // LinkedIn keeps its entry with 0 instead of being dropped, and the unknown channel is gone.
    everything.channels = {
        {ConversationChannel::email, 3}, {ConversationChannel::whatsapp, 1}, {ConversationChannel::linkedin, 0}};
    const Case cases[] = {
        {"without the reply queues both are 0", bare, 5, false, withoutQueues},
        {"no count given keeps the current one, not the answer's", bare, std::nullopt, true, keptNeedsReply},
        {"a full answer replaces every count and the whole channel map", full, 5, true, everything},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // updated() returns the new counts and must leave current as it is, since each case starts
        // from it and the expected values were derived from it.
        EXPECT_EQ(current.updated(c.response, c.needsReply, c.includeReplyQueues), c.expected);
    }
}

} // namespace
} // namespace talvo::net::testing
