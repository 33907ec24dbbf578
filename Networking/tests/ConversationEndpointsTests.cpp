#include "Networking/Endpoints/Conversations.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Models/tests/KeyEdits.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiConversation;
using talvo::models::testing::kApiMessage;
using talvo::testing::FakeReply;
using ConversationsRow = EndpointRow<ConversationEndpoints>;

QUuid conversationsKey(int n)
{
    return QUuid::fromString(QStringLiteral("{7f000000-0000-4000-8000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0')));
}

const QByteArray conversationsTaskJson = R"({"id":"t-1","workspaceId":"ws-1","title":"Rispondere a Giulia",
    "sourceType":"conversation","createdAt":1741180800000,"updatedAt":1741180800000})";

QByteArray conversationsSentAnswer() { return R"({"ok":true,"message":)" + kApiMessage + "}"; }

QCoro::Task<QString> conversationsListed(ConversationEndpoints& e, std::optional<models::ConversationStatus> status,
                                         std::optional<models::ConversationChannel> channel,
                                         std::optional<QString> contactId)
{
    QCoro::Task<models::ConversationListResponse> listed =
        e.listConversations(status, channel, std::move(contactId), 25);
    co_return QString::number((co_await listed).conversations.size());
}

QCoro::Task<QString> conversationsCounted(ConversationEndpoints& e, std::optional<QString> category,
                                          std::optional<models::ConversationChannel> channel)
{
    QCoro::Task<models::ConversationCountsResponse> counted = e.conversationCounts(std::move(category), channel);
    co_return QString::number((co_await counted).needsReply);
}

QCoro::Task<models::ConversationReplyResponse> conversationsBareReply(ConversationEndpoints& e)
{
    return e.replyToConversation(QStringLiteral("conv-1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt, conversationsKey(1));
}

QString conversationsShareIds(const models::ConversationSharesResponse& answer)
{
    QStringList ids;
    for (const auto& share : answer.shares)
        ids.append(share.memberId);
    return QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]");
}

class ConversationEndpointsTable : public EndpointTableTest<ConversationEndpoints> {
protected:
    ConversationEndpoints conversations{client};
};

TEST_F(ConversationEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ConversationsRow> rows{
        {"list without filters: only limit",
         [](ConversationEndpoints& e) { return conversationsListed(e, std::nullopt, std::nullopt, std::nullopt); },
         FakeReply::json(200, R"({"conversations":[)" + kApiConversation + R"(],"needsReplyCount":1})"),
         "GET",
         "/api/conversations",
         {{"limit", "25"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"list with status and channel unknown and an empty contact",
         [](ConversationEndpoints& e) {
             return conversationsListed(e, models::ConversationStatus::unknown, models::ConversationChannel::unknown,
                                        QString());
         },
         FakeReply::json(200, R"({"conversations":[],"needsReplyCount":0})"),
         "GET",
         "/api/conversations",
         {{"limit", "25"}, {"status", "unknown"}, {"channel", "unknown"}, {"contactId", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list with closed, whatsapp and a contact",
         [](ConversationEndpoints& e) {
             return conversationsListed(e, models::ConversationStatus::closed, models::ConversationChannel::whatsapp,
                                        QStringLiteral("c-7"));
         },
         FakeReply::json(200, R"({"conversations":[],"needsReplyCount":0})"),
         "GET",
         "/api/conversations",
         {{"limit", "25"}, {"status", "closed"}, {"channel", "whatsapp"}, {"contactId", "c-7"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"one thread, id with / space é % ?",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             const models::ConversationThreadResponse thread = co_await e.conversation(QStringLiteral("a/b c\u00e9%?"));
             co_return thread.conversation.id + QLatin1Char(' ') + QString::number(thread.messages.size());
         },
         FakeReply::json(200, R"({"conversation":)" + kApiConversation + R"(,"messages":[)" + kApiMessage + "]}"),
         "GET",
         "/api/conversations/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("conv-1 1")},
        {"reply with every option absent: {} and the key",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await conversationsBareReply(e)).message.id;
         },
         FakeReply::json(200, conversationsSentAnswer()),
         "POST",
         "/api/conversations/conv-1/reply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("msg-1")},
        {"reply with every option",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             const QStringList cc(QStringLiteral("cc@ferretti.it"));
             const QStringList expectedTo(QStringLiteral("giulia@ferretti.it"));
             QCoro::Task<models::ConversationReplyResponse> replied =
                 e.replyToConversation(QStringLiteral("conv-2"), QStringLiteral("Grazie"), QStringLiteral("msg-1"),
                                       QList<models::InteractionAttachment>(), cc, expectedTo, conversationsKey(2));
             co_return (co_await replied).ok ? QStringLiteral("sent") : QStringLiteral("not sent");
         },
         FakeReply::json(200, conversationsSentAnswer()),
         "POST",
         "/api/conversations/conv-2/reply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"body":"Grazie","messageId":"msg-1","attachments":[],"cc":["cc@ferretti.it"],
                        "expectedTo":["giulia@ferretti.it"]})"),
         QStringLiteral("sent")},
        {"forward",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             const QStringList to(QStringLiteral("capo@talvo.it"));
             QCoro::Task<models::ConversationForwardResponse> forwarded = e.forwardConversation(
                 QStringLiteral("conv-1"), QStringLiteral("msg-1"), to, std::nullopt, false, conversationsKey(3));
             co_return (co_await forwarded).message.id;
         },
         FakeReply::json(200, conversationsSentAnswer()),
         "POST",
         "/api/conversations/conv-1/forward",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"messageId":"msg-1","to":["capo@talvo.it"],"includeAttachments":false})"),
         QStringLiteral("msg-1")},
        {"reply draft with only a tone",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.draftConversationReply(QStringLiteral("conv-1"), std::nullopt,
                                                          QStringLiteral("cordiale"), std::nullopt,
                                                          conversationsKey(4)))
                 .message.id;
         },
         FakeReply::json(200, R"({"message":)" + kApiMessage + "}"),
         "POST",
         "/api/conversations/conv-1/draft",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"tone":"cordiale"})"),
         QStringLiteral("msg-1")},
        {"counts with an empty category and no channel: no query",
         [](ConversationEndpoints& e) { return conversationsCounted(e, QString(), std::nullopt); },
         FakeReply::json(200, R"({"needsReply":3,"draftsReady":1,"unread":5})"),
         "GET",
         "/api/conversations/counts",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("3")},
        {"counts with a category and whatsapp",
         [](ConversationEndpoints& e) {
             return conversationsCounted(e, QStringLiteral("primary"), models::ConversationChannel::whatsapp);
         },
         FakeReply::json(200, R"({"needsReply":0,"draftsReady":0,"unread":0})"),
         "GET",
         "/api/conversations/counts",
         {{"category", "primary"}, {"channel", "whatsapp"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"compose draft: the caller's record, no key",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             models::ConversationComposeDraftBody body;
             body.channel = QStringLiteral("email");
             body.instruction = QStringLiteral("Proponi una call");
             body.contactId = QStringLiteral("c-7");
             co_return (co_await e.composeConversationDraft(body)).body;
         },
         FakeReply::json(200, R"({"channel":"email","subject":"Call","body":"Buongiorno"})"),
         "POST",
         "/api/conversations/compose-draft",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"channel":"email","instruction":"Proponi una call","contactId":"c-7"})"),
         QStringLiteral("Buongiorno")},
        {"patch without a version: the key only",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             models::ConversationPatch patch;
             patch.status = models::ConversationStatus::closed;
             co_return (
                 co_await e.updateConversation(QStringLiteral("conv-1"), patch, conversationsKey(5), std::nullopt))
                 .conversation.id;
         },
         FakeReply::json(200, R"({"conversation":)" + kApiConversation + R"(,"auditId":"a-1"})"),
         "PATCH",
         "/api/conversations/conv-1",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         QByteArray(R"({"status":"closed"})"),
         QStringLiteral("conv-1")},
        {"patch with version 0 sends If-Match",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateConversation(QStringLiteral("conv-2"), models::ConversationPatch{},
                                                      conversationsKey(6), 0))
                 .conversation.id;
         },
         FakeReply::json(200, R"({"conversation":)" + kApiConversation + "}"),
         "PATCH",
         "/api/conversations/conv-2",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         QByteArray("{}"),
         QStringLiteral("conv-1")},
        {"mark read returns only the count, 0 included",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             models::ConversationMarkReadBody filter;
             filter.channel = QStringLiteral("email");
             co_return QString::number(co_await e.markConversationsRead(filter, conversationsKey(7)));
         },
         FakeReply::json(200, R"({"marked":0})"),
         "POST",
         "/api/conversations/mark-read",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"channel":"email"})"),
         QStringLiteral("0")},
        {"mark read answer without marked is decoding",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(co_await e.markConversationsRead({}, conversationsKey(8)));
         },
         FakeReply::json(200, R"({"ok":true})"),
         "POST",
         "/api/conversations/mark-read",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"follow-up task",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createConversationFollowUp(QStringLiteral("conv-1"), QStringLiteral("Richiamare"),
                                                              std::nullopt, conversationsKey(9)))
                 .item.id;
         },
         FakeReply::json(201, R"({"item":)" + conversationsTaskJson + R"(,"auditId":"a-2"})"),
         "POST",
         "/api/conversations/conv-1/follow-up",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"title":"Richiamare"})"),
         QStringLiteral("t-1")},
        {"quote without lines keeps the empty list",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createConversationQuote(QStringLiteral("conv-1"), {}, QStringLiteral("Offerta"),
                                                           QStringLiteral("EUR"), std::nullopt, std::nullopt,
                                                           QStringLiteral("deal-7"), conversationsKey(10)))
                 .quoteNumber;
         },
         FakeReply::json(201, R"({"quoteId":"q-1","quoteNumber":"2026/14"})"),
         "POST",
         "/api/conversations/conv-1/quote",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"lineItems":[],"title":"Offerta","currency":"EUR","dealId":"deal-7"})"),
         QStringLiteral("2026/14")},
        {"share",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return conversationsShareIds(
                 co_await e.shareConversation(QStringLiteral("conv-1"), QStringLiteral("m-4"), conversationsKey(11)));
         },
         FakeReply::json(200, R"({"shares":[{"memberId":"m-4","name":"Marco"}]})"),
         "POST",
         "/api/conversations/conv-1/shares",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"memberId":"m-4"})"),
         QStringLiteral("[m-4]")},
        {"unshare: two segments, an empty share list is an answer",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return conversationsShareIds(
                 co_await e.unshareConversation(QStringLiteral("conv/1"), QStringLiteral("m 4")));
         },
         FakeReply::json(200, R"({"shares":[]})"),
         "DELETE",
         "/api/conversations/conv%2F1/shares/m%204",
         {},
         {},
         {"Idempotency-Key"},
         std::nullopt,
         QStringLiteral("[]")},
        {"meeting: the caller's request",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             models::ScheduleConversationMeetingRequest request;
             request.startTime = QStringLiteral("2025-03-05T09:30:00Z");
             request.durationMinutes = 30;
             co_return (co_await e.scheduleConversationMeeting(QStringLiteral("conv-1"), request, conversationsKey(12)))
                 .meetUrl.value_or(QString());
         },
         FakeReply::json(200, R"({"ok":true,"meetUrl":"https://meet.example/abc","confirmationSent":false})"),
         "POST",
         "/api/conversations/conv-1/meeting",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"startTime":"2025-03-05T09:30:00Z","durationMinutes":30})"),
         QStringLiteral("https://meet.example/abc")},
        {"discard a message, its id with ?",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.discardConversationMessage(QStringLiteral("conv-1"), QStringLiteral("msg?1")))
                 .message.id;
         },
         FakeReply::json(200, R"({"ok":true,"message":)" + kApiMessage + "}"),
         "DELETE",
         "/api/conversations/conv-1/messages/msg%3F1",
         {},
         {},
         {"Idempotency-Key"},
         std::nullopt,
         QStringLiteral("msg-1")},
        {"attachment upload address, no key",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.inboxAttachmentUploadURL(QStringLiteral("foto.jpg"), QStringLiteral("image/jpeg")))
                 .uploadUrl;
         },
         FakeReply::json(200, R"({"uploadUrl":"https://storage.example/u/2","r2Key":"inbox/2"})"),
         "POST",
         "/api/conversations/attachments/upload-url",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"filename":"foto.jpg","contentType":"image/jpeg"})"),
         QStringLiteral("https://storage.example/u/2")},
        {"404 is notFound",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.conversation(QStringLiteral("conv-404"))).conversation.id;
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/conversations/conv-404",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateConversation(QStringLiteral("conv-3"), models::ConversationPatch{},
                                                      conversationsKey(13), 1741180800000))
                 .conversation.id;
         },
         FakeReply::json(409, R"({"error":"stale"})"),
         "PATCH",
         "/api/conversations/conv-3",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](ConversationEndpoints& e) { return conversationsCounted(e, std::nullopt, std::nullopt); },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/conversations/counts",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](ConversationEndpoints& e) { return conversationsListed(e, std::nullopt, std::nullopt, std::nullopt); },
         FakeReply::json(200, R"({"conversations":[)"),
         "GET",
         "/api/conversations",
         {{"limit", "25"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const ConversationsRow& row : rows)
        runRow(conversations, row);
}

TEST_F(ConversationEndpointsTable, ReplyWaitsTwoMinutesOtherCallsOne)
{
    expectAllowedSeconds(crm, clock, conversationsBareReply(conversations), 120);
    expectAllowedSeconds(crm, clock,
                         conversations.forwardConversation(QStringLiteral("conv-1"), QStringLiteral("msg-1"), {},
                                                           std::nullopt, std::nullopt, conversationsKey(14)),
                         60);
}

TEST_F(ConversationEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<ConversationEndpoints>> rows{
        {"empty conversation",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.conversation(QString())).conversation.id;
         }},
        {"dot dot member",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return conversationsShareIds(
                 co_await e.unshareConversation(QStringLiteral("conv-1"), QStringLiteral("..")));
         }},
        {"empty message",
         [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.discardConversationMessage(QStringLiteral("conv-1"), QString())).message.id;
         }},
    };
    for (const auto& row : rows)
        runRefused(conversations, row);
}

} // namespace
} // namespace talvo::net::testing
